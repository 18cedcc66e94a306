// A data module with blocks in memory laid on the file timeline: different sampling
// speeds, lengths and clock starts (with a gap), and display channels built from the
// settings, for the display-window, cursor, find, channel and mark tests.
#pragma once

#include "../display/DisplayChannelTestSupport.h"
#include "DataModuleTestPeer.h"
#include "RecordedBlocks.h"

#include "CChannelUnitsSettings.h"
#include "CDisplayChannel.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace timeline {

using P = CDataModuleTestPeer;

// One block: its speed, its samples per channel and its clock start in seconds after the
// first block's start.
struct BlockSpec
{
    double speed;
    int64_t points;
    double clock_start;
};

// The file of most tests: 10 s at 100/s from clock 0, 5 s at 1000/s from clock 10 and,
// after a gap of 45 s, 20 s at 200/s from clock 60; 35 s of file time.
inline std::vector<BlockSpec> ThreeBlocks()
{
    return {{100, 1000, 0}, {1000, 5000, 10}, {200, 4000, 60}};
}

inline wxDateTime FileStart()
{
    return wxDateTime(1, wxDateTime::Mar, 2024, 10, 0, 0, 0);
}

// Sample i of channel c of block b; by default the block's own time of the sample in ms
// plus 10000 per channel, so each block's values are distinct and rising.
using SampleValue = std::function<double(int block, int channel, int64_t i, double speed)>;

inline double TimeValue(int, int channel, int64_t i, double speed)
{
    return channel * 10000.0 + static_cast<double>(i) * 1000.0 / speed;
}

// Analog inputs 0 .. channels - 1 in use at speed, titled "Input n", with the input labels
// "A1", "A2", ... of a unit.
inline void UseAnalogInputs(CAcquisitionSettings& s, double speed, size_t channels)
{
    zvotest::RecordedSettings(s, speed, 0, channels);
    for (size_t c = 0; c < channels; ++c) {
        s.m_ain_calibration[c].m_mode_index = 0;
        s.m_ain_calibration[c].m_hardware_label = wxString::Format("A%zu", c + 1);
    }
    s.m_start_time = FileStart();
}

class TimelineTest : public ::testing::Test
{
public:
    void SetUp() override
    {
        zvodisplaytest::ResetSharedState();
        module = std::make_unique<CDataModule>();
    }
    void TearDown() override
    {
        module.reset();
        zvodisplaytest::ResetSharedState();
    }

    // The document's settings with `channels` analog inputs, display channels built from
    // them, and the blocks appended in order.
    void Build(const std::vector<BlockSpec>& blocks, size_t channels = 2, const SampleValue& value = TimeValue)
    {
        CAcquisitionSettings& s = module->GetAcquisitionSettings();
        UseAnalogInputs(s, blocks.empty() ? 1000 : blocks.front().speed, channels);
        module->OnAcquisitionSettingsChanged(false);
        for (size_t b = 0; b < blocks.size(); ++b)
            AddBlock(static_cast<int>(b), blocks[b], channels, value);
        module->UpdateBlockList();
    }
    COnlineBlock& AddBlock(int number, const BlockSpec& spec, size_t channels, const SampleValue& value = TimeValue)
    {
        auto block = std::make_unique<COnlineBlock>();
        block->m_block_number = number;
        UseAnalogInputs(block->m_acq_settings, spec.speed, channels);
        block->m_acq_settings.m_num_points = spec.points;
        block->m_acq_settings.m_start_time =
            FileStart() + wxTimeSpan::Milliseconds(static_cast<wxLongLong_t>(spec.clock_start * 1000.0));
        block->SetupDataChannels();
        for (size_t c = 0; c < channels; ++c) {
            for (int64_t i = 0; i < spec.points; ++i)
                block->m_analog_channels[c].AppendToOfflineDisplayData(
                    value(number, static_cast<int>(c), i, spec.speed));
        }
        P::m_block_list(*module).push_back(std::move(block));
        return *P::m_block_list(*module).back();
    }
    COnlineBlock& Block(size_t k)
    {
        auto it = P::m_block_list(*module).begin();
        std::advance(it, static_cast<long>(k));
        return **it;
    }
    // Shows a window and gives back what the data module made of it.
    int Show(double& start, double& time)
    {
        float speed = 0;
        return module->SetDisplayTime(start, time, speed);
    }
    void ShowWindow(double start, double time) { ASSERT_EQ(Show(start, time), 0); }
    // Both cursors at display points; -1 for the second leaves one cursor.
    void Cursors(long c1, long c2)
    {
        module->GetDisplayWindow().m_num_cursors = c1 < 0 ? 0 : (c2 < 0 ? 1 : 2);
        module->GetDisplayWindow().m_cursor1_point_index = c1;
        module->GetDisplayWindow().m_cursor2_point_index = c2;
    }
    float DisplaySpeed() { return P::m_current_max_speed(*module).load(); }
    double DisplayStart() { return P::m_display_start_time(*module).load(); }
    double DisplayPoints() { return P::m_display_points(*module).load(); }
    std::vector<CDisplayChannel>& Displays() { return P::m_display_channels(*module); }

    std::unique_ptr<CDataModule> module;
};

} // namespace timeline
