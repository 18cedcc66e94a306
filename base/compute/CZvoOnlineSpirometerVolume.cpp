/*
 * Computes the volume factors once, at construction, from the definition's atmospheric pressure.
 */
#include "CZvoOnlineSpirometerVolume.h"

// The step is half a sample interval: a parameter 0 of 100 gives 0.005.
CZvoOnlineSpirometerVolume::CZvoOnlineSpirometerVolume(CCompChannelSettings* settings)
    : CZvoOnlineGenericFn(settings), m_integration(*settings), m_step(1 / (2 * settings->m_parameters[0]))
{
    using Rules = CSpirometerVolumeRules;
    const Rules::Corrections c = Rules::ForSubtype(*settings, Rules::Extra(*settings, Rules::ATMOSPHERIC_PRESSURE));
    m_expired_factor = c.temperature_ratio * c.vapour_ratio;
    m_scale = Rules::CubicCalibration(settings->m_parameters[4]) * c.gas_law * Rules::FlowheadFactor(*settings);
}
