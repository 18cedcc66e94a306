// Computed channels recorded through the block's frame path: each one reads the values
// that the channels before it computed for the same frame, calibrated once.
#include "../acq/OnlineBlockFixtures.h"

#include <vector>

using zvoacqtest::OnlineBlockTest;
using zvoacqtest::RecordingSettings;

TEST_F(OnlineBlockTest, ComputedChannelsReadTheValuesOfTheSameFrame)
{
    // Input 0 stores 2v + 1. Computed channel 128 copies it with slope 10; 129 is the cyclic
    // maximum of 128 timed by input 0 (thresholds 4 and 2 in input 0's units); 130 copies
    // 129 with offset 0.5.
    CAcquisitionSettings settings = RecordingSettings({0}, false);
    CCompChannelSettings copy;
    copy.m_function_type = 0;
    copy.m_source_channels[0] = 0;
    CCompChannelSettings maximum;
    maximum.m_function_type = 1;
    maximum.m_subtype = 3;
    maximum.m_source_channels[0] = 128;
    maximum.m_source_channels[1] = 0;
    maximum.m_parameters[1] = 4;
    maximum.m_parameters[2] = 2;
    maximum.m_parameters[3] = maximum.m_parameters[4] = -1;
    CCompChannelSettings shifted = copy;
    shifted.m_source_channels[0] = 129;
    settings.m_comp_settings = {copy, maximum, shifted};
    settings.m_comp_calibration = {zvotest::Units(10, 0), zvotest::Units(1, 0), zvotest::Units(1, 0.5)};
    for (CCompChannelSettings& d : settings.m_comp_settings)
        for (int k = 0; k < CCompChannelSettings::NUM_SOURCES; ++k)
            d.m_source_units[k] = settings.GetChannelUnitsSettings(d.m_source_channels[k]);

    // Five cycles of 50 frames: 30 low (raw 0), then raw 3 + k at the crossing, then raw 2.
    std::vector<float> raw;
    std::vector<size_t> crossings;
    for (int k = 0; k < 5; ++k) {
        raw.insert(raw.end(), 30, 0.0f);
        crossings.push_back(raw.size());
        raw.push_back(3.0f + k);
        raw.insert(raw.end(), 19, 2.0f);
    }
    COnlineBlock block;
    ASSERT_EQ(Prepare(block, settings, 64), 0);
    int64_t count = 0;
    block.SaveOnlineData(raw.data(), static_cast<long>(raw.size()), count, run_state, -1);
    EXPECT_EQ(count, static_cast<int64_t>(raw.size()));
    block.DeleteOnlineCircularBuffer();

    // The maximum of each cycle is 128's value at its own crossing frame: 10 (2 (3 + k) + 1).
    std::vector<float> expected(raw.size(), 0.0f);
    for (size_t k = 1; k < crossings.size(); ++k)
        for (size_t i = crossings[k]; i < raw.size(); ++i)
            expected[i] = static_cast<float>(10 * (2 * (3 + k) + 1));
    EXPECT_EQ(zvotest::StoreOf(block.m_comp_channels[1]), expected);
    for (float& v : expected)
        v += 0.5f;
    EXPECT_EQ(zvotest::StoreOf(block.m_comp_channels[2]), expected);
}
