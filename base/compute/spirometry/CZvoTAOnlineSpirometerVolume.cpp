/*
 * Sets up plain summation at 1 / fs per frame, with the flowhead factor as curve scale.
 */
#include "CZvoTAOnlineSpirometerVolume.h"

CZvoTAOnlineSpirometerVolume::CZvoTAOnlineSpirometerVolume(CCompChannelSettings* settings)
    : CZvoOnlineSpirometerFn(settings, 1 / settings->m_parameters[0], CSpirometerVolumeRules::FlowheadFactor(*settings),
                             false, true)
{
}
