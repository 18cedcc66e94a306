/*
 * Computes the expired factor and output scale from P, once at construction and again at the first
 * frame when a measured pressure is awaited.
 */
#include "CZvoOnlineSpirometerFn.h"

#include "CSpirometerVolumeRules.h"

CZvoOnlineSpirometerFn::CZvoOnlineSpirometerFn(CCompChannelSettings* settings, double step, double curve_scale,
                                               bool mixing_chamber, bool measured_pressure)
    : CZvoOnlineGenericFn(settings), m_integration(*settings), m_step(step), m_curve_scale(curve_scale),
      m_mixing_chamber(mixing_chamber),
      m_pressure_pending(measured_pressure && CSpirometerVolumeRules::UsesMeasuredPressure(*settings))
{
    // Gives both factors a value before any frame; it reads members set in the initializer list,
    // so it must follow them.
    TakePressure(CSpirometerVolumeRules::Extra(*settings, CSpirometerVolumeRules::ATMOSPHERIC_PRESSURE));
}

void CZvoOnlineSpirometerFn::TakePressure(double pressure)
{
    using Rules = CSpirometerVolumeRules;
    const Rules::Corrections c =
        m_mixing_chamber ? Rules::ForMixingChamber(*m_settings, pressure) : Rules::ForSubtype(*m_settings, pressure);
    // For the mixing chamber fW stays 1, so this is fT alone.
    m_expired_factor = c.temperature_ratio * c.vapour_ratio;
    m_scale = m_curve_scale * c.gas_law;
}

void CZvoOnlineSpirometerFn::TakeRecordingPressure()
{
    // Cleared first, so later frames keep the factors computed here.
    m_pressure_pending = false;
    TakePressure(CSpirometerVolumeRules::RecordingPressure(*m_settings, CZvoOnlineGenericFn::RecordingPressure()));
}
