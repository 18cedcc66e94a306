// The online volume of the recorder's own spirometer, through its quartic curve.
#pragma once

#include "CSpirometerVolumeRules.h"
#include "CZvoOnlineGenericFn.h"

// Spirometer model 1: after the baseline phase the flow q = quartic(d) of the corrected
// signal, expired flow times fT fW, is summed per frame (q / fs); the value is the volume
// times G and the flowhead factor. With extra parameter 11 above 0 the pressure is the one
// measured at the start of this recording (760 when none was measured), taken at the first
// frame, when the start has stored it. Missing ch1 gives 0.
class CZvoTAOnlineSpirometerVolume final : public CZvoOnlineGenericFn
{
public:
    explicit CZvoTAOnlineSpirometerVolume(CCompChannelSettings* settings);

    float Eval(const float* frame) override
    {
        if (m_pressure_pending)
            TakeMeasuredPressure();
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

    const CSpirometerIntegration& GetIntegration() const { return m_integration; }
    double GetScale() const { return m_scale; }
    double GetExpiredFactor() const { return m_expired_factor; }

private:
    void TakePressure(double pressure);
    void TakeMeasuredPressure();

    CSpirometerIntegration m_integration;
    double m_step; // 1 / fs
    double m_scale = 1;
    double m_expired_factor = 1; // fT fW
    bool m_pressure_pending;
};
