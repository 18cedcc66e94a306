// Blocks built from settings for the tests.
#pragma once

#include "CAcquisitionSettings.h"
#include "CBlock.h"
#include "CChannelUnitsSettings.h"
#include "ZvoChannelTestSupport.h"

#include <initializer_list>
#include <vector>

namespace zvotest {

// Settings with the given numbers of units records (slope 1, offset 0) and the given
// channels in use, at 100 samples per second.
inline CAcquisitionSettings Settings(size_t analog, size_t stim, size_t digital, std::initializer_list<int> ain_used,
                                     std::initializer_list<int> dac_used = {}, std::initializer_list<int> din_used = {})
{
    CAcquisitionSettings s;
    s.m_speed = 100;
    s.m_ain_calibration.assign(analog, Units(1, 0));
    s.m_dac_calibration.assign(stim, Units(1, 0));
    s.m_din_calibration.assign(digital, Units(1, 0));
    s.m_ain_used.reset();
    s.m_dac_used.reset();
    s.m_din_used.reset();
    for (int j : ain_used)
        s.m_ain_used.set(static_cast<size_t>(j));
    for (int n : dac_used)
        s.m_dac_used.set(static_cast<size_t>(n));
    for (int n : din_used)
        s.m_din_used.set(static_cast<size_t>(n));
    return s;
}

inline std::vector<int> PointerOrder(const CBlock& block)
{
    std::vector<int> indices;
    for (const CDataChannel* channel : block.m_all_channels)
        indices.push_back(channel->GetChannelIndex());
    return indices;
}

inline std::vector<float> StoreOf(const CDataChannel& channel)
{
    std::vector<float> values;
    for (uint64_t i = 0; i < channel.GetNumPointsInChannel(); ++i)
        values.push_back(channel.GetData(static_cast<long>(i)));
    return values;
}

inline std::vector<float> StoreOf(const std::deque<float>* store)
{
    return store ? std::vector<float>(store->begin(), store->end()) : std::vector<float>();
}

// Appends raw values first, first + 1, ... to a channel.
inline void Fill(CDataChannel& channel, int count, double first = 0)
{
    for (int i = 0; i < count; ++i)
        channel.AppendToOfflineDisplayData(first + i);
}

} // namespace zvotest
