/*
 * Derives the pressure-dependent factors of the online volume, first from the definition's
 * atmospheric pressure and again when TakeMeasuredPressure supplies the recording's.
 */
#include "CZvoOnlineNLSpirometerVolume.h"

CZvoOnlineNLSpirometerVolume::CZvoOnlineNLSpirometerVolume(CCompChannelSettings* settings)
    : CZvoOnlineGenericFn(settings), m_integration(*settings), m_step(1 / settings->m_parameters[0]),
      m_table(*settings), m_pressure_pending(CSpirometerVolumeRules::UsesMeasuredPressure(*settings))
{
    // m_table is already built at this point, as TakePressure needs its scale.
    TakePressure(CSpirometerVolumeRules::Extra(*settings, CSpirometerVolumeRules::ATMOSPHERIC_PRESSURE));
}

CZvoOnlineNLSpirometerVolume::~CZvoOnlineNLSpirometerVolume() = default;

void CZvoOnlineNLSpirometerVolume::TakePressure(double pressure)
{
    using Rules = CSpirometerVolumeRules;
    const Rules::Corrections c = Rules::ForSubtype(*m_settings, pressure);
    // The two ratios multiply into one factor: 0.9 and 0.95 give 0.855. The gas law correction
    // goes into m_scale instead.
    m_expired_factor = c.temperature_ratio * c.vapour_ratio;
    m_scale = m_table.GetScale() * c.gas_law;
}

// The start of a recording stores the measured pressure after the evaluators are built.
void CZvoOnlineNLSpirometerVolume::TakeMeasuredPressure()
{
    m_pressure_pending = false;
    TakePressure(CSpirometerVolumeRules::RecordingPressure(*m_settings));
}
