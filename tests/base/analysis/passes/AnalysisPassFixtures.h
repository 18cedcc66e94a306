// Blocks in memory for the tests of the analysis passes: analog channels filled from a
// function of channel and sample, at a chosen rate and clock start, with their series
// brought up to date; and the settings records the passes read.
#pragma once

#include "CBlock.h"
#include "CChannelUnitsSettings.h"
#include "COfflineCalcData.h"

#include <wx/datetime.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace passtest {

constexpr double PASS_RATE = 1000;

using Wave = std::function<double(size_t channel, int64_t i)>;

inline wxDateTime ClockStart()
{
    return wxDateTime(12, wxDateTime::Jun, 2024, 9, 30, 0, 0);
}

// Analog inputs 0 .. channels - 1 in use at rate, slope 1 and offset 0.
inline CAcquisitionSettings AnalogSettings(size_t channels, double rate, int64_t points)
{
    CAcquisitionSettings s;
    s.m_speed = rate;
    s.m_num_points = points;
    s.m_ain_calibration.clear();
    s.m_ain_used.reset();
    s.m_dac_used.reset();
    s.m_din_used.reset();
    for (size_t c = 0; c < channels; ++c) {
        CChannelUnitsSettings units;
        units.m_slope = 1;
        units.m_offset = 0;
        s.m_ain_calibration.push_back(units);
        s.m_ain_used.set(c);
    }
    s.m_start_time = ClockStart();
    return s;
}

inline std::unique_ptr<CBlock> AnalysisBlock(int64_t points, size_t channels, const Wave& wave, double rate = PASS_RATE)
{
    auto block = std::make_unique<CBlock>(0);
    block->m_acq_settings = AnalogSettings(channels, rate, points);
    block->SetupDataChannels();
    for (size_t c = 0; c < channels; ++c) {
        for (int64_t i = 0; i < points; ++i)
            block->m_analog_channels[c].AppendToOfflineDisplayData(wave(c, i));
    }
    CAcquisitionSettings document = block->m_acq_settings;
    block->UpdateChannelData(document, nullptr);
    return block;
}

inline const std::deque<float>* Store(const CBlock& block, int mapped_index)
{
    float speed = 0;
    return block.GetConstDataVector(mapped_index, speed);
}

// A record with the channel entries and numbers 0 .. size - 1 set to 0.
inline COfflineCalcData Record(std::vector<int32_t> channels, size_t numbers)
{
    COfflineCalcData settings;
    settings.m_channels = std::move(channels);
    settings.m_parameters.assign(numbers, 0.0);
    return settings;
}

} // namespace passtest
