/*
 * Sets up trapezoid integration with a pressure fixed at construction.
 */
#include "CZvoOnlineSpirometerVolume.h"

// The step is halved because Eval adds the previous and current flow; param4 = 0.55 gives k = 0.3.
CZvoOnlineSpirometerVolume::CZvoOnlineSpirometerVolume(CCompChannelSettings* settings)
    : CZvoOnlineSpirometerFn(settings, 1 / (2 * settings->m_parameters[0]),
                             CSpirometerVolumeRules::CubicCalibration(settings->m_parameters[4]) *
                                 CSpirometerVolumeRules::FlowheadFactor(*settings),
                             false, false)
{
}
