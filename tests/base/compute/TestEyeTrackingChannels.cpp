// The eye-tracking channels: gaze speed, area-of-interest hits and pupil values of the
// block's eye-tracker record, placed at the block's rate; and the record's time offset.
#include "CGazePointData.h"
#include "ZvoComputeBench.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

using zvotest::ComputeBench;
using zvotest::ComputedDefinition;

namespace {

constexpr int EYE_TRACKING = 23;
constexpr int GAZE_SPEED = 0, GAZE_AREA = 1, GAZE_PUPIL = 2;
using Series = std::vector<float>;

wxDateTime GazeMillis(int64_t ms)
{
    return wxDateTime(wxLongLong(ms));
}

CEyeTrackingData GazeSample(float time, float left = 0, float right = 0, const char* user = "")
{
    CEyeTrackingData s;
    s.m_time = time;
    s.m_left_pupil = left;
    s.m_right_pupil = right;
    s.m_user_data = user;
    return s;
}

// A block of 4 samples per second over count positions, started at 1000 ms; its record
// starts record_delay ms later.
struct GazeBlock : ComputeBench
{
    explicit GazeBlock(size_t count = 12, int64_t record_delay = 500) : ComputeBench(4)
    {
        AddSource(0, Series(count, 0.0f));
        settings.m_start_time = GazeMillis(1000);
        gaze.m_start_time = GazeMillis(1000 + record_delay);
    }
    // The channel of subtype with param1 to param3, computed offline.
    Series Compute(int subtype, double p1 = 0, double p2 = 0, const char* filter = "")
    {
        CCompChannelSettings d = ComputedDefinition(EYE_TRACKING, subtype, -1);
        d.m_parameters[1] = p1;
        d.m_parameters[2] = p2;
        d.m_expression = filter;
        CComputedDataChannel channel(ComputeBench::FIRST_COMPUTED);
        EXPECT_EQ(Offline(channel, d, true), 0);
        Series values;
        for (uint64_t i = 0; i < channel.GetNumPointsInChannel(); ++i)
            values.push_back(channel.GetData(static_cast<long>(i)));
        return values;
    }
};

// A channel holding count samples of 9, to show what a routine leaves alone; its definition
// is of subtype with param1, at 4 samples per second.
struct NinesChannel
{
    explicit NinesChannel(int count, int subtype = GAZE_PUPIL, double p1 = 0) : channel(ComputeBench::FIRST_COMPUTED)
    {
        CCompChannelSettings d = ComputedDefinition(EYE_TRACKING, subtype, -1);
        d.m_parameters[1] = p1;
        channel.SetOnlineCompChannelSettings(d, 4, nullptr);
        channel.CreateOnlineCircularBuffer(count, 1);
        for (int i = 0; i < count; ++i)
            channel.WriteDataToOnlineBuffer(9.0f, i);
        channel.DeleteOnlineCircularBuffer();
    }
    Series Values() const
    {
        Series values;
        for (uint64_t i = 0; i < channel.GetNumPointsInChannel(); ++i)
            values.push_back(channel.GetData(static_cast<long>(i)));
        return values;
    }
    CComputedDataChannel channel;
};

} // namespace

// Samples at 2.0, 2.5, 3.0, 3.0 and 4.0 s of a record starting 0.5 s after the block land
// at positions 2, 4, 6, 6 and 10: each position takes the first sample after it, the
// first sample itself is never taken, the second one at the same time writes nothing, and
// the positions after the last sample hold 0.
TEST(EyeTrackingChannels, PupilValuesFillUpToTheirPositions)
{
    GazeBlock block;
    for (const auto& [time, left, right] : std::vector<std::tuple<float, float, float>>{
             {2.0f, 1, 10}, {2.5f, 2, 20}, {3.0f, 3, 0}, {3.0f, 4, 40}, {4.0f, 5, 50}})
        block.gaze.m_gaze_data.push_back(GazeSample(time, left, right));
    EXPECT_EQ(block.Compute(GAZE_PUPIL, 0), (Series{2, 2, 2, 2, 3, 3, 5, 5, 5, 5, 0, 0}));
    EXPECT_EQ(block.Compute(GAZE_PUPIL, 1), (Series{20, 20, 20, 20, 0, 0, 50, 50, 50, 50, 0, 0}));
    // One eye invalid (its value 0): half the other.
    EXPECT_EQ(block.Compute(GAZE_PUPIL, 2), (Series{11, 11, 11, 11, 1.5f, 1.5f, 27.5f, 27.5f, 27.5f, 27.5f, 0, 0}));
    EXPECT_EQ(block.Compute(GAZE_PUPIL, 3), Series(12, 0.0f));
    EXPECT_EQ(block.Compute(GAZE_PUPIL, -1), Series(12, 0.0f));
    // The shared time offset moves every sample later: 2.5 s now lands at 5.
    block.gaze.UserSettings().m_time_offset = 0.25f;
    EXPECT_EQ(block.Compute(GAZE_PUPIL, 0), (Series{2, 2, 2, 2, 2, 3, 3, 5, 5, 5, 5, 0}));
}

// A record that starts before the block loses the samples that land before position 1; one
// that runs past the block's end fills up to the last position and no further.
TEST(EyeTrackingChannels, RecordsStartingBeforeTheBlockAndRunningPastIt)
{
    GazeBlock early(8, -1000); // positions (t - 3.0) * 4
    for (const float t : {2.0f, 2.5f, 3.0f, 4.0f, 4.5f})
        early.gaze.m_gaze_data.push_back(GazeSample(t, t * 10));
    EXPECT_EQ(early.Compute(GAZE_PUPIL, 0), (Series{40, 40, 40, 40, 45, 45, 0, 0}));
    GazeBlock late(5);
    for (const float t : {2.0f, 2.5f, 3.0f, 4.0f, 9.0f})
        late.gaze.m_gaze_data.push_back(GazeSample(t, t * 10));
    EXPECT_EQ(late.Compute(GAZE_PUPIL, 0), (Series{25, 25, 25, 25, 30}));
}

// The speed of the best point of gaze over the interval from the sample before; samples at
// the same time never store a division by zero.
TEST(EyeTrackingChannels, VelocityOfTheBestPointOfGaze)
{
    GazeBlock block;
    const float points[][3] = {
        {2.0f, 0.1f, 0.1f}, {2.5f, 0.4f, 0.5f}, {3.0f, 0.4f, 0.5f}, {3.0f, 0.9f, 0.9f}, {4.0f, 0.4f, 0.5f}};
    for (const auto& p : points) {
        CEyeTrackingData s = GazeSample(p[0]);
        s.m_bpog_x = p[1];
        s.m_bpog_y = p[2];
        block.gaze.m_gaze_data.push_back(s);
    }
    const Series v = block.Compute(GAZE_SPEED);
    ASSERT_EQ(v.size(), 12u);
    for (const float x : v)
        EXPECT_TRUE(std::isfinite(x));
    EXPECT_NEAR(v[0], 1.0, 1e-6); // 0.5 of the screen in 0.5 s
    EXPECT_EQ(v[3], v[0]);
    EXPECT_EQ(v[4], 0.0f);
    EXPECT_NEAR(v[6], std::hypot(0.5, 0.4), 1e-6); // from the sample at the same time
    EXPECT_EQ(v[10], 0.0f);
    // One sample alone: 0 everywhere, also for the other subtypes.
    GazeBlock single;
    single.gaze.m_gaze_data.push_back(GazeSample(2.0f, 3));
    EXPECT_EQ(single.Compute(GAZE_SPEED), Series(12, 0.0f));
    EXPECT_EQ(single.Compute(GAZE_PUPIL), Series(12, 0.0f));
}

// Screen corner (100, 50), 1000 by 500 pixels; an image at desktop (300, 150) is at
// (200, 100) on the screen, so the fixation point (0.3, 0.4) is image pixel (100, 100).
// Samples at 2.0 to 3.75 s land at positions 2 to 9: the value of sample j shows at
// position j + 1 (samples 0 and 1 at 0 to 2), the last position is 0.
TEST(EyeTrackingChannels, AreasOfInterestRelativeToTheImageOnShow)
{
    GazeBlock block(10);
    block.gaze.m_screen_left = 100;
    block.gaze.m_screen_top = 50;
    block.gaze.m_screen_width = 1000;
    block.gaze.m_screen_height = 500;
    auto add = [&](float t, float x, float y, const char* user) {
        CEyeTrackingData s = GazeSample(t, 0, 0, user);
        s.m_fpog_x = x;
        s.m_fpog_y = y;
        block.gaze.m_gaze_data.push_back(s);
    };
    add(2.0f, 0.3f, 0.4f, "IMAGE:300:150:/pics/a.png");   // never evaluated itself
    add(2.25f, 0.3f, 0.4f, "");                           // no image known yet
    add(2.5f, 0.3f, 0.4f, "IMAGE:300:150:/pics/a.png");   // (100, 100): a corner
    add(2.75f, 0.4f, 0.4f, "");                           // (200, 100): the far edge
    add(3.0f, 0.41f, 0.4f, "");                           // (210, 100)
    add(3.25f, 0.41f, 0.4f, "IMAGE:400:150:/pics/b.png"); // the image moved: (110, 100)
    add(3.5f, 0.3f, 0.4f, "IMAGE:400:150:/pics/b.png");   // (0, 100)
    add(3.75f, 0.1f, 0.2f, "IMAGE:50:20:/pics/c.png");    // above and left of the screen
    EyeTrackingAOI& area = block.gaze.UserSettings().m_aoi[2];
    area.m_kind = 2;
    area.m_x1 = 100;
    area.m_y1 = 100;
    area.m_x2 = 200;
    area.m_y2 = 200;
    EXPECT_EQ(block.Compute(GAZE_AREA, 2), (Series{0, 0, 0, 1, 1, 0, 1, 0, 0, 0}));
    // Only the samples whose text holds the filter; the others are outside and their image
    // positions are not read.
    EXPECT_EQ(block.Compute(GAZE_AREA, 2, 1, "a.png"), (Series{0, 0, 0, 1, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(block.Compute(GAZE_AREA, 2, 1, "b.png"), (Series{0, 0, 0, 0, 0, 0, 1, 0, 0, 0}));
    EXPECT_EQ(block.Compute(GAZE_AREA, 2, 1, ""), block.Compute(GAZE_AREA, 2, 0));
    EXPECT_EQ(block.Compute(GAZE_AREA, 2, 2), Series(10, 0.0f));
    EXPECT_EQ(block.Compute(GAZE_AREA, 1), Series(10, 0.0f)); // area 1 is off
    // A circle around image pixel (150, 100) of radius 50 holds (100, 100) and (200, 100)
    // on its edge.
    area.m_kind = 1;
    area.m_x1 = 150;
    area.m_y1 = 100;
    area.m_x2 = 50;
    area.m_y2 = -7; // a circle ignores it
    EXPECT_EQ(block.Compute(GAZE_AREA, 2), (Series{0, 0, 0, 1, 1, 0, 1, 0, 0, 0}));
    area.m_x2 = 49.5f;
    EXPECT_EQ(block.Compute(GAZE_AREA, 2), (Series{0, 0, 0, 0, 0, 0, 1, 0, 0, 0}));
    // Another shape holds nothing.
    area.m_kind = 5;
    EXPECT_EQ(block.Compute(GAZE_AREA, 2), Series(10, 0.0f));
    // An area that is off, or a number outside 0 to 3, writes nothing.
    area = EyeTrackingAOI{2, 100, 100, 200, 200};
    for (const double number : {1.0, 4.0, -1.0, 1e30}) {
        NinesChannel untouched(10, GAZE_AREA, number);
        untouched.channel.GetEyeTrackingAOIData(block.settings.m_start_time, &block.gaze, 10);
        EXPECT_EQ(untouched.Values(), Series(10, 9.0f)) << number;
    }
    NinesChannel written(10, GAZE_AREA, 2);
    written.channel.GetEyeTrackingAOIData(block.settings.m_start_time, &block.gaze, 10);
    EXPECT_EQ(written.Values(), (Series{0, 0, 0, 1, 1, 0, 1, 0, 0, 0}));
    // The areas are the record's document's: another document's records do not see them.
    CGazePointData elsewhere(block.gaze);
    elsewhere.ShareUserSettings(std::make_shared<UserEyeTrackingSettings>());
    NinesChannel other_document(10, GAZE_AREA, 2);
    other_document.channel.GetEyeTrackingAOIData(block.settings.m_start_time, &elsewhere, 10);
    EXPECT_EQ(other_document.Values(), Series(10, 9.0f));
}

// Nothing is written without samples, without positions, or when the block's or the
// record's start time is unset; a count beyond the store is held to it.
TEST(EyeTrackingChannels, NothingWrittenWithoutARecordSamplesPositionsOrStartTimes)
{
    GazeBlock block;
    CGazePointData empty;
    for (const float t : {2.0f, 2.5f, 4.0f})
        block.gaze.m_gaze_data.push_back(GazeSample(t, 3, 4));
    CGazePointData unset = block.gaze;
    unset.m_start_time = wxDateTime();
    const wxDateTime start = block.settings.m_start_time;
    for (int subtype : {GAZE_SPEED, GAZE_PUPIL}) {
        NinesChannel c(12, subtype);
        auto run = [&](const wxDateTime& at, const CGazePointData* record, int count) {
            return subtype == GAZE_SPEED ? c.channel.GetEyeTrackingVelocityData(at, record, count)
                                         : c.channel.GetEyeTrackingPupilDiameterData(at, record, count);
        };
        EXPECT_EQ(run(start, nullptr, 12), 0);
        EXPECT_EQ(run(start, &empty, 12), 0);
        EXPECT_EQ(run(start, &block.gaze, 0), 0);
        EXPECT_EQ(run(start, &block.gaze, -5), 0);
        EXPECT_EQ(run(wxDateTime(), &block.gaze, 12), 0);
        EXPECT_EQ(run(start, &unset, 12), 0);
        EXPECT_EQ(c.Values(), Series(12, 9.0f));
        EXPECT_EQ(run(start, &block.gaze, 1000), 0);
        EXPECT_EQ(c.Values().size(), 12u);
        EXPECT_EQ(c.Values()[11], 0.0f);
    }
    // Through the dispatcher: the zeros it put in stay, calibrated.
    GazeBlock unset_block;
    unset_block.gaze.m_gaze_data = block.gaze.m_gaze_data;
    unset_block.settings.m_start_time = wxDateTime();
    EXPECT_EQ(unset_block.Compute(GAZE_PUPIL), Series(12, 0.0f));
    EXPECT_EQ(block.Compute(GAZE_PUPIL), (Series{3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 0, 0}));
    // Subtypes beyond the three compute nothing.
    EXPECT_EQ(block.Compute(3), Series(12, 0.0f));
}

// The tracker time at the block's first sample: the first sample's time minus the time
// offset plus the record's start after the block, summed in double and rounded to float.
TEST(EyeTrackingChannels, TimeOffsetOfTheRecordAgainstTheBlock)
{
    struct Case
    {
        int64_t record_minus_block_ms;
        float user_offset, first_time, expected;
    };
    const Case cases[] = {
        {250, 0, 10, 9.75f},
        {-3, 0, 10, 10.0f - static_cast<float>(-0.003)},
        {0, 0.5f, 1, 0.5f},
        {-1000, 0.25f, 2, 2.75f},
        // Three days: the sum 259200.1 rounds to 259200.09375 in float.
        {259200000, 0.1f, 5, -259195.09375f},
    };
    CGazePointData record;
    record.m_gaze_data.push_back(GazeSample(0));
    const wxDateTime block_start = GazeMillis(1765000000000);
    for (const Case& c : cases) {
        record.m_gaze_data.front().m_time = c.first_time;
        record.m_start_time = GazeMillis(1765000000000 + c.record_minus_block_ms);
        record.UserSettings().m_time_offset = c.user_offset;
        EXPECT_EQ(record.GetTimeOffsetwrtBlock(block_start), c.expected) << c.record_minus_block_ms;
    }
    record.UserSettings().Reset();
    EXPECT_TRUE(std::isnan(record.GetTimeOffsetwrtBlock(wxDateTime())));
    record.m_start_time = wxDateTime();
    EXPECT_TRUE(std::isnan(record.GetTimeOffsetwrtBlock(block_start)));
    EXPECT_EQ(CGazePointData().GetTimeOffsetwrtBlock(block_start), 0.0f);
}
