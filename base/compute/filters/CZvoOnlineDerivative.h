// The online derivative of a computed channel.
#pragma once

#include "CThreeSumSlope.h"
#include "CZvoOnlineGenericFn.h"

// The slope of ch1 in units per second between the means of its last three samples and
// of the three before, lagging the signal by 2.5 samples; the history starts at 0.
class CZvoOnlineDerivative final : public CZvoOnlineGenericFn
{
public:
    explicit CZvoOnlineDerivative(CCompChannelSettings* settings);
    ~CZvoOnlineDerivative() override;

    float Eval(const float* frame) override
    {
        float x;
        if (!ReadFirstSource(frame, x))
            return 0.0f;
        return static_cast<float>(m_slope.Advance(x) * m_factor);
    }

private:
    CThreeSumSlope m_slope;
    double m_factor; // fs / 9
};
