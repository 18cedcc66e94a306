// The online temperature of a linearised sensor.
#pragma once

#include "CZvoOnlineGenericFn.h"
#include "CzvoTemperature.h"

// The temperature of ch1 through the sensor's probe table (CzvoTemperature), to hundredths
// of a degree; the table search starts at 25 degrees and carries over from frame to frame,
// so a slowly changing temperature costs a step or two.
class CZvoOnlineTemperature final : public CZvoOnlineGenericFn
{
public:
    explicit CZvoOnlineTemperature(CCompChannelSettings* settings);
    ~CZvoOnlineTemperature() override;

    float Eval(const float* frame) override
    {
        float x;
        if (!ReadFirstSource(frame, x))
            return 0.0f;
        return m_converter.Convert(x, m_index);
    }

    int GetTableIndex() const { return m_index; }

private:
    CzvoTemperature m_converter;
    int m_index;
};
