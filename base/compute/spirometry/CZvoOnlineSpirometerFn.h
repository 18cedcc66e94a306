// What the online spirometer volume evaluators share.
#pragma once

#include "CSpirometerIntegration.h"
#include "CZvoOnlineGenericFn.h"

// The baseline, reset and volume state of CSpirometerIntegration, the integration step, and
// the factors that follow from the pressure P: the expiratory factor of expired flow (fT fW,
// or fT for the mixing chamber) and the output scale (the curve's own scale times G). When
// the definition asks for the measured pressure, P is the one the start of this recording
// stored, taken at the first frame (the evaluators are built before the start learns it);
// otherwise extra parameter 0 from construction on.
class CZvoOnlineSpirometerFn : public CZvoOnlineGenericFn
{
public:
    const CSpirometerIntegration& GetIntegration() const { return m_integration; }
    double GetScale() const { return m_scale; }
    double GetExpiredFactor() const { return m_expired_factor; }

protected:
    // curve_scale: the output scale before G; measured_pressure: whether P may come from the
    // recording.
    CZvoOnlineSpirometerFn(CCompChannelSettings* settings, double step, double curve_scale, bool mixing_chamber,
                           bool measured_pressure);

    // At the first frame: the pressure of this recording, when the definition asks for it.
    void TakeRecordingPressureOnce()
    {
        if (m_pressure_pending)
            TakeRecordingPressure();
    }

    CSpirometerIntegration m_integration;
    double m_step; // 1 / (2 fs) for the trapezoid, else 1 / fs
    double m_scale = 1;
    double m_expired_factor = 1;

private:
    void TakePressure(double pressure);
    void TakeRecordingPressure();

    double m_curve_scale;
    bool m_mixing_chamber;
    bool m_pressure_pending;
};
