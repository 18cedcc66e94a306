/*
 * Converts the shift from seconds to whole samples: 0.25 s at 1000 samples per second gives 250.
 */
#include "CZvoOnlineTimeShiftData.h"

#include "ZvoSaturatingCast.h"

CZvoOnlineTimeShiftData::~CZvoOnlineTimeShiftData() = default;

int64_t CZvoOnlineTimeShiftData::ShiftInSamples(const CCompChannelSettings& settings)
{
    return SaturatingCast<int64_t>(settings.m_parameters[1] * settings.m_parameters[0]);
}
