/*
 * Computes the two factors that Eval applies, from the definition's pressure at construction and
 * from the recording's at the first frame if one is pending.
 */
#include "CZvoTAOnlineSpirometerVolume.h"

CZvoTAOnlineSpirometerVolume::CZvoTAOnlineSpirometerVolume(CCompChannelSettings* settings)
    : CZvoOnlineGenericFn(settings), m_integration(*settings), m_step(1 / settings->m_parameters[0]),
      m_pressure_pending(CSpirometerVolumeRules::UsesMeasuredPressure(*settings))
{
    // Provisional while m_pressure_pending is set: Eval then replaces both factors before it uses
    // them.
    TakePressure(CSpirometerVolumeRules::Extra(*settings, CSpirometerVolumeRules::ATMOSPHERIC_PRESSURE));
}

void CZvoTAOnlineSpirometerVolume::TakePressure(double pressure)
{
    using Rules = CSpirometerVolumeRules;
    const Rules::Corrections c = Rules::ForSubtype(*m_settings, pressure);
    // Applied to each sample as it is summed, so a change midway would not reach the volume
    // already summed.
    m_expired_factor = c.temperature_ratio * c.vapour_ratio;
    m_scale = c.gas_law * Rules::FlowheadFactor(*m_settings);
}

// The start of a recording stores the measured pressure after the evaluators are built.
void CZvoTAOnlineSpirometerVolume::TakeMeasuredPressure()
{
    // Eval tests this flag on every frame; clearing it makes this a single step.
    m_pressure_pending = false;
    TakePressure(CSpirometerVolumeRules::RecordingPressure(*m_settings));
}
