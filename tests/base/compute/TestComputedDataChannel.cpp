#include "CAcquisitionSettings.h"
#include "CBlock.h"
#include "CChannelUnitsSettings.h"
#include "CComputedDataChannel.h"
#include "CZvoOnlineCalcData.h"
#include "ZvoComputeBench.h"
#include "ZvoUiRecorder.h"

#include <gtest/gtest.h>

#include <bitset>
#include <deque>
#include <stdexcept>
#include <vector>

using zvotest::ComputedDefinition;

namespace {

CComputedDataChannel Channel(double slope = 1, double offset = 0)
{
    CComputedDataChannel channel(128);
    CChannelUnitsSettings units;
    units.m_slope = slope;
    units.m_offset = offset;
    channel.SetCalibrationFunction(units, 128);
    return channel;
}

std::vector<float> Values(const std::deque<float>* store)
{
    return store ? std::vector<float>(store->begin(), store->end()) : std::vector<float>();
}

// The block of the table tests: 200 samples per second, input 0 holding 1 to 5.
struct Pass : zvotest::ComputeBench
{
    Pass() : ComputeBench(200) { AddSource(0, {1, 2, 3, 4, 5}); }
};

} // namespace

TEST(ComputedDataChannel, OnlineTableRowsAndFallbacks)
{
    struct Case
    {
        int type, subtype, result;
        float first = 0; // the raw value of the first frame
    };
    // Rows that name no function, or name one that exists offline only, give 0 with the
    // base evaluator. The gain telegraph without a telegraph source passes ch1. The periodic measures
    // over a constant input never complete a cycle: 0 as well. The first frame of an
    // integral is the integral before it; the derivative starts from a history of zeros;
    // the sensor reads 0 (scale 0) as 75.72 degrees on the 10 kOhm table; the baseline
    // without a window is ch1 itself. A fixed flowhead's first trapezoid v is half the cubic
    // flow of 7 over fs times k = 1.3; the notch's and a one-tap smoothing's first value is the
    // input, the expressions' default "A" copies it; a 51-tap band filter starts at 0.
    const float v = static_cast<float>(7 * (9 - 1.05 * 49) / 2000 * 1.3);
    const Case first_rows[] = {
        {50, 0, 0},         {-1, 0, 0},
        {9, 0, 0},          {10, 3, 0},
        {1, 6, 0},          {1, 12, 0},
        {1, 17, 0},         {4, 5, 0},
        {4, 6, 0},          {11, 5, 0},
        {11, 9, 0},         {12, 17, 0},
        {14, 7, 0},         {17, 4, 0},
        {21, 3, 0},         {23, 1, 0},
        {24, 1, 0},         {1, 0, 0},
        {1, 5, 0},          {1, 10, 0},
        {1, 15, 0},         {1, 16, 0},
        {2, 0, 0},          {4, 3, 0},
        {4, 4, 0},          {4, 9, 0},
        {11, 0, 0},         {11, 4, 0},
        {11, 8, 0},         {11, -2, 0},
        {12, 7, 0},         {12, 16, 0},
        {13, 0, 0, 7},      {14, 6, 0},
        {17, 5, 0},         {19, 4, 0},
        {20, 1, 0, 7},      {3, 0, 0, 7000.0f / 9},
        {21, 2, 0, 75.72f}, {21, -4, 0, 31.69f},
        {24, 2, 0, 7},      {22, 0, 0, 44},
        {24, 0, 0},         {102, 0, 0},
        {103, 0, 0},        {2, 3, 0},
    };
    const Case filter_math_volume_rows[] = {
        {4, -1, 0, v}, {4, 7, 0, v}, {5, 0, 0, 7}, {6, 0, 0, 7}, {7, 1, 0, 7}, {8, 0, 0, 7}, {12, 14, 0, 0},
    };
    std::vector<Case> cases(std::begin(first_rows), std::end(first_rows));
    cases.insert(cases.end(), std::begin(filter_math_volume_rows), std::end(filter_math_volume_rows));
    float frame[256] = {};
    frame[0] = 7;
    for (const Case& c : cases) {
        CComputedDataChannel channel = Channel(2, 1);
        channel.CreateOnlineCircularBuffer(10, 1);
        EXPECT_EQ(channel.SetOnlineCompChannelSettings(ComputedDefinition(c.type, c.subtype), 1000, nullptr), c.result)
            << c.type << "/" << c.subtype;
        EXPECT_TRUE(channel.HasOnlineFunction());
        EXPECT_FLOAT_EQ(channel.WriteCompDataToOnlineBuffer(frame, 0), 2 * c.first + 1) << c.type << "/" << c.subtype;
        EXPECT_EQ(channel.GetCompSettings().m_parameters[0], 1000);
        channel.DeleteOnlineCircularBuffer();
    }
}

TEST(ComputedDataChannel, RawCopyOnlineIsCalibratedLikeAnAcquiredValue)
{
    CComputedDataChannel channel = Channel(2, 1);
    channel.CreateOnlineCircularBuffer(10, 3);
    float frame[256] = {};
    frame[3] = 5;
    ASSERT_EQ(channel.SetOnlineCompChannelSettings(ComputedDefinition(0, 0, 3), 100, nullptr), 0);
    EXPECT_EQ(channel.WriteCompDataToOnlineBuffer(frame, 2), 11.0f);
    EXPECT_EQ(channel.GetNumPointsInChannel(), 1u);
    EXPECT_EQ(channel.WriteScopeDataToOnlineBuffer(frame, 10, 4), 11.0f);
    EXPECT_EQ(channel.GetOnlineBuffer()[14], 11.0f);
    // Without a source the raw copy gives 0; a source outside the tables names none.
    ASSERT_EQ(channel.SetOnlineCompChannelSettings(ComputedDefinition(0, 0, 300), 100, nullptr), 0);
    EXPECT_EQ(channel.GetCompSettings().m_source_channels[0], -1);
    EXPECT_EQ(channel.WriteCompDataToOnlineBuffer(frame, 3), 1.0f);
    channel.DeleteOnlineCircularBuffer();
}

TEST(ComputedDataChannel, OnlineRowsAdjustTheChannelsDefinitionCopy)
{
    struct Case
    {
        int type, subtype;
        double p1, p2, p3, p4;
    };
    const Case cases[] = {
        {12, 3, 3, static_cast<double>(0.1f), 5000, 9}, // 51 taps raised to a period of 0.1 Hz
        {12, 10, 3, 1, 1, 9},
        {12, 14, 100, 30, 51, 9},
        {12, 13, 40, 18, 1, 9},
        {12, 17, -5, -6, 51, 9},
        {7, 2, -5, -6, 0, 0},
        {7, 1, -5, -6, 8, 9},
        {2, 0, -5, -6, 8, 9},
    };
    for (const Case& c : cases) {
        CCompChannelSettings d = ComputedDefinition(c.type, c.subtype);
        d.m_parameters[1] = -5;
        d.m_parameters[2] = -6;
        d.m_parameters[3] = 8;
        d.m_parameters[4] = 9;
        CComputedDataChannel channel = Channel();
        channel.SetOnlineCompChannelSettings(d, 500, nullptr);
        const double* p = channel.GetCompSettings().m_parameters;
        EXPECT_EQ(p[1], c.p1) << c.type << "/" << c.subtype;
        EXPECT_EQ(p[2], c.p2) << c.type << "/" << c.subtype;
        EXPECT_EQ(p[3], c.p3) << c.type << "/" << c.subtype;
        EXPECT_EQ(p[4], c.p4) << c.type << "/" << c.subtype;
        EXPECT_EQ(d.m_parameters[3], 8); // the caller's definition keeps its values
    }
    // The periodic rows detect cycles on the measured channel when ch2 has no record.
    CChannelUnitsSettings measured;
    CCompChannelSettings d = ComputedDefinition(1, 0, 4, 9);
    d.m_source_units[0] = &measured;
    CComputedDataChannel channel = Channel();
    channel.SetOnlineCompChannelSettings(d, 500, nullptr);
    EXPECT_EQ(channel.GetCompSettings().m_source_channels[1], 4);
    EXPECT_EQ(channel.GetCompSettings().m_source_units[1], &measured);
}

TEST(ComputedDataChannel, ValueBarFeedWithoutItsRecordFailsWithTheBaseEvaluatorInPlace)
{
    CZvoOnlineCalcData record;
    std::vector<CZvoOnlineCalcData*> list = {&record};
    float frame[256] = {};
    CComputedDataChannel channel = Channel(1, 4);
    channel.CreateOnlineCircularBuffer(10, 1);
    CCompChannelSettings d = ComputedDefinition(101, 3);
    d.m_online_calc_list = &list;
    EXPECT_THROW(channel.SetOnlineCompChannelSettings(d, 100, nullptr), std::out_of_range);
    ASSERT_TRUE(channel.HasOnlineFunction());
    EXPECT_EQ(channel.WriteCompDataToOnlineBuffer(frame, 0), 4.0f);
    d.m_function_type = 100;
    EXPECT_EQ(channel.SetOnlineCompChannelSettings(d, 100, nullptr), 0);
    d.m_online_calc_list = nullptr;
    EXPECT_THROW(channel.SetOnlineCompChannelSettings(d, 100, nullptr), std::out_of_range);
    channel.DeleteOnlineCircularBuffer();
}

TEST(ComputedDataChannel, OfflineTableRowsAndFallbacks)
{
    struct Case
    {
        int type, subtype, result;
        std::vector<float> samples;
    };
    const std::vector<float> zeros(5, 3.0f); // 0 calibrated with offset 3
    const Case cases[] = {
        {0, 0, 0, {5, 7, 9, 11, 13}},
        {50, 0, 0, {}},
        {-3, 0, 0, {}},
        {21, 3, 0, {}},
        {23, 5, 0, zeros},
        {24, 1, 0, zeros},
        {1, 0, 0, zeros}, // one cycle over a rising input: no interval
        {9, 0, 0, {}},
        {12, 16, 0, {}}, // too short for a window of one second
        {12, 7, 0, {}},
        {10, 0, 0, {}},
        {11, 5, 0, {}},
        {11, 0, 0, {}}, // no Lead II
        {11, 8, 0, {3, 3, 3, 3, 10000 * 2 + 3}},
        {4, 3, 0, {}}, // no volume channel
        {4, 5, 0, {}},
        {4, 6, 0, zeros},
        {4, 9, 0, zeros},
        {21, 2, 0, std::vector<float>(5, static_cast<float>(75.72f * 2.0 + 3))},
        {24, 2, 0, {5, 7, 9, 11, 13}},
        {3, 0, 0, {}}, // too short for the derivative's edges
        {23, 0, 0, zeros},
        {100, 0, 0, zeros}, // no online-calculation list: nothing written
        {17, 0, 0, zeros},  // volume = conductance x 0 - 0
        {17, 5, 0, {}},     // no diameter or thickness
        {17, -1, 0, {}},
    };
    for (const Case& c : cases) {
        zvotest::UiRecorder ui;
        Pass pass;
        pass.progress = &ui;
        CComputedDataChannel channel = Channel(2, 3);
        CCompChannelSettings d = ComputedDefinition(c.type, c.subtype);
        EXPECT_EQ(pass.Offline(channel, d, true), c.result) << c.type << "/" << c.subtype;
        EXPECT_EQ(Values(pass.sources[128]), c.samples) << c.type << "/" << c.subtype;
        EXPECT_TRUE(pass.changed.test(128)) << c.type << "/" << c.subtype;
        EXPECT_EQ(channel.GetCompSettings().m_parameters[0], 200);
        EXPECT_EQ(ui.gauge, std::vector<int>{100});
    }
}

TEST(ComputedDataChannel, RecomputesOnlyWhenForcedChangedOrSourceChanged)
{
    Pass pass;
    CComputedDataChannel channel = Channel();
    CCompChannelSettings d = ComputedDefinition(0, 0);
    EXPECT_EQ(pass.Offline(channel, d), 0);
    EXPECT_TRUE(pass.changed.test(128));
    pass.Source(0).push_back(6); // not seen: neither forced nor marked changed
    EXPECT_EQ(pass.Offline(channel, d, false, 6), 0);
    EXPECT_FALSE(pass.changed.test(128));
    EXPECT_EQ(channel.GetNumPointsInChannel(), 5u);
    pass.changed.set(0);
    pass.Offline(channel, d, false, 6);
    EXPECT_TRUE(pass.changed.test(128));
    EXPECT_EQ(channel.GetNumPointsInChannel(), 6u);
    pass.changed.reset();
    pass.Offline(channel, d, true, 6);
    EXPECT_TRUE(pass.changed.test(128));
    // A source shorter than the points asked for limits the channel.
    pass.Offline(channel, d, true, 1000);
    EXPECT_EQ(channel.GetNumPointsInChannel(), 6u);
    pass.Offline(channel, d, true, 2);
    EXPECT_EQ(Values(pass.sources[128]), (std::vector<float>{1, 2}));
    // A changed parameter recomputes too.
    d.m_parameters[2] = 1;
    pass.Offline(channel, d);
    EXPECT_TRUE(pass.changed.test(128));
}

TEST(ComputedDataChannel, MissingFirstSourceLeavesTheChannelEmpty)
{
    for (int source : {-1, 7, 300}) {
        Pass pass;
        pass.edges[0] = 4;
        CComputedDataChannel channel = Channel();
        CCompChannelSettings copy = ComputedDefinition(0, 0);
        pass.Offline(channel, copy); // five samples first
        CCompChannelSettings d = ComputedDefinition(0, 0, source);
        EXPECT_EQ(pass.Offline(channel, d), 0) << source;
        EXPECT_EQ(pass.sources[128], nullptr) << source;
        EXPECT_EQ(channel.GetNumPointsInChannel(), 0u);
        // Channels computed from this one learn that its samples are gone.
        EXPECT_TRUE(pass.changed.test(128)) << source;
        EXPECT_FALSE(pass.Offline(channel, d) != 0 || pass.changed.test(128)) << source;
        EXPECT_EQ(d.m_source_channels[0], source); // the caller's definition is not touched
    }
}

TEST(ComputedDataChannel, EdgeCountsFollowTheFirstSource)
{
    Pass pass;
    pass.edges[0] = 12;
    pass.edges[128] = 99;
    CComputedDataChannel channel = Channel();
    CCompChannelSettings d = ComputedDefinition(0, 0);
    pass.Offline(channel, d);
    EXPECT_EQ(pass.edges[128], 12);
}

TEST(ComputedDataChannel, EveryRecomputationStartsFromZeros)
{
    Pass pass;
    CComputedDataChannel channel = Channel();
    CCompChannelSettings raw = ComputedDefinition(0, 0);
    pass.Offline(channel, raw);
    CCompChannelSettings untouched = ComputedDefinition(24, 1);
    pass.Offline(channel, untouched);
    EXPECT_EQ(Values(pass.sources[128]), std::vector<float>(5, 0.0f));
}

TEST(ComputedDataChannel, PercentThresholdsOfThePeriodicFunction)
{
    struct Case
    {
        int type;
        bool timing_units, measured_units;
        double p3, p4, p1, p2;
    };
    // As online, the measured channel's range serves when the timing channel has no record.
    const Case cases[] = {
        {1, true, false, 50, 10, 0.1, -0.1}, {1, true, false, -1, -1, 7, 6}, {1, true, false, 50, -1, 7, 6},
        {1, false, false, 50, 10, 7, 6},     {2, true, false, 50, 10, 7, 6}, {1, false, true, 50, 10, 11, 9},
        {1, true, true, 50, 10, 0.1, -0.1},
    };
    CChannelUnitsSettings timing;
    timing.m_display_min = -1;
    timing.m_display_max = 1;
    CChannelUnitsSettings measured;
    measured.m_display_min = 0;
    measured.m_display_max = 20;
    for (const Case& c : cases) {
        CCompChannelSettings d = ComputedDefinition(c.type, 0, 0, 0);
        d.m_source_units[0] = c.measured_units ? &measured : nullptr;
        d.m_source_units[1] = c.timing_units ? &timing : nullptr;
        d.m_parameters[1] = 7;
        d.m_parameters[2] = 6;
        d.m_parameters[3] = c.p3;
        d.m_parameters[4] = c.p4;
        Pass pass;
        CComputedDataChannel channel = Channel();
        pass.Offline(channel, d);
        EXPECT_NEAR(d.m_parameters[1], c.p1, 1e-15) << c.type << " " << c.p3;
        EXPECT_NEAR(d.m_parameters[2], c.p2, 1e-15) << c.type << " " << c.p3;
    }
}

TEST(ComputedDataChannel, CopiesTakeTheDataButNeitherDefinitionNorEvaluator)
{
    Pass pass;
    CComputedDataChannel channel = Channel(2, 0);
    CCompChannelSettings d = ComputedDefinition(0, 0);
    pass.Offline(channel, d);
    channel.SetOnlineCompChannelSettings(d, 100, nullptr);
    ASSERT_TRUE(channel.HasOnlineFunction());

    const CComputedDataChannel copy(channel);
    EXPECT_FALSE(copy.HasOnlineFunction());
    EXPECT_EQ(copy.GetCompSettings().m_function_type, 0);
    EXPECT_EQ(copy.GetCompSettings().m_source_channels[0], -1);
    EXPECT_EQ(copy.GetChannelCategory(), 3);
    EXPECT_EQ(copy.GetSlope(), 2);
    EXPECT_EQ(copy.GetNumPointsInChannel(), 5u);

    CComputedDataChannel assigned = Channel();
    assigned.SetOnlineCompChannelSettings(ComputedDefinition(0, 0, 4), 100, nullptr);
    assigned = channel;
    EXPECT_FALSE(assigned.HasOnlineFunction());
    EXPECT_EQ(assigned.GetCompSettings().m_source_channels[0], 4); // its own definition stays

    // Growing a vector copies its channels by the same rule.
    std::vector<CComputedDataChannel> channels(1, Channel());
    channels[0].SetOnlineCompChannelSettings(d, 100, nullptr);
    channels.reserve(channels.capacity() + 8);
    EXPECT_FALSE(channels[0].HasOnlineFunction());
}
