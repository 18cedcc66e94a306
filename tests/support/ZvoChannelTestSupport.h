// Helpers shared by the tests of data channels: calibrations and stored samples.
#pragma once

#include "CChannelUnitsSettings.h"
#include "CDataChannel.h"

#include <cstdint>
#include <vector>

namespace zvotest {

// A calibration with the given slope and offset and every other field at its default.
inline CChannelUnitsSettings Units(double slope, double offset)
{
    CChannelUnitsSettings units;
    units.m_slope = slope;
    units.m_offset = offset;
    return units;
}

// Every sample of a channel's store, in order.
inline std::vector<float> Store(const CDataChannel& channel)
{
    std::vector<float> values;
    for (uint64_t i = 0; i < channel.GetNumPointsInChannel(); ++i)
        values.push_back(channel.GetData(static_cast<long>(i)));
    return values;
}

} // namespace zvotest
