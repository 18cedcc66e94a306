// The online volume of a fixed flowhead, through the cubic curve.
#pragma once

#include "CSpirometerVolumeRules.h"
#include "CZvoOnlineSpirometerFn.h"

// Every spirometer volume subtype that no other evaluator takes: after the baseline phase
// the flow q = cubic(d) of the corrected signal, expired flow (d < 0) times fT fW, is
// integrated by the trapezoid rule; the value is the volume times k G and the flowhead
// factor. The pressure P is always extra parameter 0. Missing ch1 gives 0.
class CZvoOnlineSpirometerVolume final : public CZvoOnlineSpirometerFn
{
public:
    explicit CZvoOnlineSpirometerVolume(CCompChannelSettings* settings);

    float Eval(const float* frame) override
    {
        float x;
        if (!ReadFirstSource(frame, x) || m_integration.InBaseline(x))
            return 0.0f;
        const double d = m_integration.Corrected(x);
        double q = CSpirometerVolumeRules::Cubic(d);
        if (d < 0)
            q *= m_expired_factor;
        m_integration.m_volume += (m_previous_flow + q) * m_step;
        m_previous_flow = q;
        return static_cast<float>(m_integration.m_volume * m_scale);
    }

private:
    double m_previous_flow = 0;
};
