/*
 * Sizes the averaging filter and the baseline-tracking windows from the sampling rate.
 */
#include "CZvoOnlineNLSpiroMixingChamberVol.h"

#include "CSampleIndex.h"

// The base is built before m_table, so a temporary table supplies the scale. At fs = 100: 13 taps,
// then windows of 30000 and 1000 frames.
CZvoOnlineNLSpiroMixingChamberVol::CZvoOnlineNLSpiroMixingChamberVol(CCompChannelSettings* settings)
    : CZvoOnlineSpirometerFn(settings, 1 / settings->m_parameters[0], CSpirometerTable(*settings).GetScale(), true,
                             true),
      m_average(CSampleIndex::Truncated32(settings->m_parameters[0] * 12 / 100 + 1)),
      m_window(CSampleIndex::Truncated32(10 * settings->m_parameters[0])),
      m_countdown(CSampleIndex::Truncated32(300 * settings->m_parameters[0])), m_table(*settings)
{
}

CZvoOnlineNLSpiroMixingChamberVol::~CZvoOnlineNLSpiroMixingChamberVol() = default;
