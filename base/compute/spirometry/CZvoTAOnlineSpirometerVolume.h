// The online volume of the recorder's own spirometer, through its quartic curve.
#pragma once

#include "CSpirometerVolumeRules.h"
#include "CZvoOnlineSpirometerFn.h"

// Spirometer model 1: after the baseline phase the flow q = quartic(d) of the corrected
// signal, expired flow times fT fW, is summed per frame (q / fs); the value is the volume
// times G and the flowhead factor. With extra parameter 11 above 0 the pressure is the one
// measured at the start of this recording (760 when none was measured). Missing ch1 gives 0.
class CZvoTAOnlineSpirometerVolume final : public CZvoOnlineSpirometerFn
{
public:
    explicit CZvoTAOnlineSpirometerVolume(CCompChannelSettings* settings);

    float Eval(const float* frame) override
    {
        TakeRecordingPressureOnce();
        float x;
        if (!ReadFirstSource(frame, x) || m_integration.InBaseline(x))
            return 0.0f;
        const double d = m_integration.Corrected(x);
        double q = CSpirometerVolumeRules::ZV_TA_CURVE(d);
        if (d < 0)
            q *= m_expired_factor;
        m_integration.m_volume += q * m_step;
        return static_cast<float>(m_integration.m_volume * m_scale);
    }
};
