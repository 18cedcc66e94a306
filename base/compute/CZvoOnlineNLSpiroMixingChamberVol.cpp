/*
 * Sets up the online mixing chamber volume: the constructor sizes its averaging state from
 * parameter 0 and takes the definition's atmospheric pressure, and TakeMeasuredPressure later
 * replaces that pressure through the same TakePressure.
 */
#include "CZvoOnlineNLSpiroMixingChamberVol.h"

#include "CSampleIndex.h"

// With parameter 0 at 1000, the average is built with 121 (1000 * 12 / 100 + 1), the window with
// 10000 and the countdown with 300000.
CZvoOnlineNLSpiroMixingChamberVol::CZvoOnlineNLSpiroMixingChamberVol(CCompChannelSettings* settings)
    : CZvoOnlineGenericFn(settings), m_average(CSampleIndex::Truncated32(settings->m_parameters[0] * 12 / 100 + 1)),
      m_window(CSampleIndex::Truncated32(10 * settings->m_parameters[0])),
      m_countdown(CSampleIndex::Truncated32(300 * settings->m_parameters[0])), m_integration(*settings),
      m_step(1 / settings->m_parameters[0]), m_table(*settings),
      m_pressure_pending(CSpirometerVolumeRules::UsesMeasuredPressure(*settings))
{
    // Runs after the member initialisers because it reads the scale of m_table.
    TakePressure(CSpirometerVolumeRules::Extra(*settings, CSpirometerVolumeRules::ATMOSPHERIC_PRESSURE));
}

CZvoOnlineNLSpiroMixingChamberVol::~CZvoOnlineNLSpiroMixingChamberVol() = default;

void CZvoOnlineNLSpiroMixingChamberVol::TakePressure(double pressure)
{
    using Rules = CSpirometerVolumeRules;
    // Both factors come from one set of corrections, so they always belong to the same pressure.
    const Rules::Corrections c = Rules::ForMixingChamber(*m_settings, pressure);
    m_expired_factor = c.temperature_ratio;
    m_scale = m_table.GetScale() * c.gas_law;
}

// The start of a recording stores the measured pressure after the evaluators are built.
void CZvoOnlineNLSpiroMixingChamberVol::TakeMeasuredPressure()
{
    m_pressure_pending = false;
    TakePressure(CSpirometerVolumeRules::RecordingPressure(*m_settings));
}
