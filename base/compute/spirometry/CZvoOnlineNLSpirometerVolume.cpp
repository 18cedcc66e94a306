/*
 * Passes the base a step of 1 / fs and the scale of a temporary table, as m_table is built later.
 */
#include "CZvoOnlineNLSpirometerVolume.h"

CZvoOnlineNLSpirometerVolume::CZvoOnlineNLSpirometerVolume(CCompChannelSettings* settings)
    : CZvoOnlineSpirometerFn(settings, 1 / settings->m_parameters[0], CSpirometerTable(*settings).GetScale(), false,
                             true),
      m_table(*settings)
{
}

CZvoOnlineNLSpirometerVolume::~CZvoOnlineNLSpirometerVolume() = default;
