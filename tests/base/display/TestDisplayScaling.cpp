/*
 * Checks how a CDisplayChannel sets the vertical range it shows, by scaling to its data, zooming,
 * shifting, inverting or taking a given scale. The tests hand a channel a CChannelUnitsSettings
 * record, run one operation, then look at the range in that record and the span in the channel.
 * Start index and cursors belong to the window from TestDisplayWindow(), which the channels share,
 * so they are set just before the call that depends on them. A channel built without a record
 * falls back on its own preferred pair, and several tests cover that path too.
 */
#include "CDisplayChannel.h"
#include "DisplayChannelTestSupport.h"
#include "ZvoTestDisplayWindow.h"

#include <functional>
#include <string>
#include <vector>

using zvodisplaytest::DataChangedCounter;
using zvodisplaytest::DisplayChannelTest;
using zvodisplaytest::Fill;
using zvodisplaytest::MakeUnits;
using zvodisplaytest::Ramp;

namespace {

// The span is compared with its sign, so a range set upside down must give a negative one: 1 over
// 5 expects -4.
void ExpectRange(const CChannelUnitsSettings& units, const CDisplayChannel& channel, double ymax, double ymin)
{
    EXPECT_NEAR(units.m_display_max, ymax, 1e-9);
    EXPECT_NEAR(units.m_display_min, ymin, 1e-9);
    EXPECT_NEAR(channel.m_y_span, ymax - ymin, 1e-9);
}

}  // namespace

TEST_F(DisplayChannelTest, OfflineAutoScaleMarginRule)
{
    struct Case
    {
        const char* name;
        std::vector<float> values;
        int points;
        double ymax;
        double ymin;
    };
    // The margin is a tenth of the distance between the extremes: 0 to 10 gives 1, so the range is
    // 11 to -1. For the flat and nearly flat rows it is 0.0012 instead; a tenth of 0.0015 would
    // give only 0.00015.
    const Case cases[] = {
        {"ramp 0 to 10", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 11, 11, -1},
        {"flat", {1, 1, 1, 1}, 4, 1.0012, 0.9988},
        {"nearly flat", {1.0f, 1.0015f, 1.0005f}, 3, 1.0015f + 0.0012, 0.9988},
        {"only the display's points count", {0, 10, 1000}, 2, 11, -1},
        {"a count beyond the values held", {2, 4}, 50, 4.2, 1.8},
        {"negative values", {-30, -10}, 2, -8, -32},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CChannelUnitsSettings units = MakeUnits(5, -5);
        CDisplayChannel channel(TestDisplayWindow(), 0, 0, &units, nullptr);
        // The point count limits what is scaled, not what AddData takes: with 2 points the third
        // value, 1000, is held but ignored. A count of 50 over two values stops at the values
        // held.
        channel.ReserveDataSize(c.points, 1);
        for (float v : c.values)
            channel.AddData(v);
        // A start index other than 0, so that the return to 0 below can be seen.
        TestDisplayWindow().m_start_index = 7;
        channel.AutoScale(false);
        ExpectRange(units, channel, c.ymax, c.ymin);
        EXPECT_EQ(TestDisplayWindow().m_start_index, 0);
        EXPECT_EQ(channel.m_pref_ymax, 5);  // the preferred scale stays
    }
}

TEST_F(DisplayChannelTest, OnlineAutoScaleOverAWrappedWindow)
{
    CChannelUnitsSettings units = MakeUnits(5, -5);
    CDisplayChannel channel(TestDisplayWindow(), 0, 0, &units, nullptr);
    std::deque<float> ring(110, 0.0f);
    ring[90] = 40;
    ring[99] = 80;   // last position of the ring, inside the window
    ring[9] = -50;   // inside the window after the wrap
    ring[10] = -500; // just past the window
    ring[50] = 1000; // far outside
    // Positions wrap at 100 although the deque holds 110 values, so start 190 means position 90.
    channel.SetOnlineData(&ring, 100, 100, nullptr);
    channel.SetStartIndex(190, 20, true, 0);  // positions 90..99, then 0..9
    channel.AutoScale(true);
    // The extremes are 80 and -50, 130 apart, so the margin is 13. Reading one position too far
    // would bring in the -500 and change both ends.
    ExpectRange(units, channel, 93, -63);

    channel.SetStartIndex(200, 20, true, 0);  // positions 0..19: no wrap
    channel.AutoScale(true);
    // Now position 10 is inside: the extremes are 0 and -500, which gives a margin of 50.
    ExpectRange(units, channel, 50, -550);
}

TEST_F(DisplayChannelTest, AutoScaleBetweenCursors)
{
    struct Case
    {
        const char* name;
        long c1;
        long c2;
        bool online;
        bool changes;
        double ymax;
        double ymin;
        int start_after;
    };
    // Cursor 1's point is included and cursor 2's is not: 10 and 20 cover the values 10 to 19, and
    // a margin of 0.9 gives 19.9 and 9.1. On success the start index moves to cursor 1. A cursor
    // at 0 or past the last value, or online mode, leaves range and start index as they were. With
    // cursor 2 on the left, just the value at cursor 1 counts, with the flat margin.
    const Case cases[] = {
        {"cursors 10 and 20", 10, 20, false, true, 19.9, 9.1, 10},
        {"cursor 1 at point 0", 0, 20, false, false, 5, -5, 3},
        {"cursor 2 at point 0", 10, 0, false, false, 5, -5, 3},
        {"cursor past the values held", 10, 30, false, false, 5, -5, 3},
        {"online", 10, 20, true, false, 5, -5, 3},
        {"cursor 2 left of cursor 1: one value", 15, 5, false, true, 15.0012, 14.9988, 15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CChannelUnitsSettings units = MakeUnits(5, -5);
        CDisplayChannel channel(TestDisplayWindow(), 0, 0, &units, nullptr);
        channel.ReserveDataSize(30, 1);
        for (int i = 0; i < 30; ++i)
            channel.AddData(i == 20 ? 1000.0f : static_cast<float>(i));  // cursor 2's own point is left out
        // Refused cases must leave this 3 in place.
        TestDisplayWindow().m_start_index = 3;
        TestDisplayWindow().SetCursorPositions(c.c1, c.c2);
        DataChangedCounter counter;
        channel.AutoScaleBetweenCursors(c.online);
        ExpectRange(units, channel, c.ymax, c.ymin);
        EXPECT_EQ(TestDisplayWindow().m_start_index, c.start_after);
        EXPECT_EQ(counter.Processed(), c.changes ? 1 : 0);
    }
}

TEST_F(DisplayChannelTest, OnlineAutoOffsetKeepsTheSpan)
{
    struct Case
    {
        int start;
        int width;
        double mean;  // of the positions averaged: the ring holds value = position
    };
    // The mean is taken over the second half of the window: start 0 and width 10 average positions
    // 5 to 9, which gives 7. The range is then centred on that mean.
    const Case cases[] = {
        {0, 10, 7},     // positions 5..9
        {95, 10, 2},    // positions 0..4 (unwrapped 100..104)
        {98, 10, 5},    // positions 3..7
        {190, 20, 4.5}, // positions 0..9
    };
    for (const Case& c : cases) {
        CChannelUnitsSettings units = MakeUnits(4, 0);
        CDisplayChannel channel(TestDisplayWindow(), 0, 0, &units, nullptr);
        // Positions 100 to 109 hold their own numbers as well, so a read that missed the wrap
        // would average 102 instead of 2 in the second case.
        std::deque<float> ring = Ramp(110);
        channel.SetOnlineData(&ring, 100, 100, nullptr);
        channel.SetStartIndex(c.start, c.width, true, 0);
        DataChangedCounter counter;
        channel.CalculateOnlineAutoOffset();
        EXPECT_DOUBLE_EQ(units.m_display_max, c.mean + 2) << "start " << c.start;
        EXPECT_DOUBLE_EQ(units.m_display_min, c.mean - 2) << "start " << c.start;
        EXPECT_EQ(channel.m_y_span, 4);
        // Unlike the operations in RangeChangesPostOneNotificationEach, this one posts nothing
        // although it changes the range.
        EXPECT_EQ(counter.Processed(), 0);
    }
}

TEST_F(DisplayChannelTest, ZoomScaleOffsetAndInvert)
{
    using Op = std::function<void(CDisplayChannel&, CChannelUnitsSettings&)>;
    struct Case
    {
        const char* name;
        double ymax;
        double ymin;
        Op op;
        double expect_max;
        double expect_min;
    };
    // Zooming works about the centre of the range: 12 to 4 has centre 8 and span 8, so halving the
    // span gives 10 to 6.
    const Case cases[] = {
        {"zoom in", 5, -5, [](CDisplayChannel& ch, CChannelUnitsSettings&) { ch.ZoomIn(); }, 2.5, -2.5},
        {"zoom out", 5, -5, [](CDisplayChannel& ch, CChannelUnitsSettings&) { ch.ZoomOut(); }, 10, -10},
        {"zoom in off centre", 12, 4, [](CDisplayChannel& ch, CChannelUnitsSettings&) { ch.ZoomIn(); }, 10, 6},
        {"set scale", 5, -5, [](CDisplayChannel& ch, CChannelUnitsSettings&) { ch.SetScale(3, 1); }, 3, 1},
        {"set scale upside down", 5, -5, [](CDisplayChannel& ch, CChannelUnitsSettings&) { ch.SetScale(1, 5); }, 1, 5},
        {"preferred scale after a zoom", 5, -5,
         [](CDisplayChannel& ch, CChannelUnitsSettings&) {
             // SetScale also stores the pair as the preferred scale. The zoom and the autoscale
             // change just the shown range, so 8 and 2 can come back.
             ch.SetScale(8, 2);
             ch.ZoomOut();
             ch.AutoScale(false);
             ch.SetPreferedScale();
         },
         8, 2},
        {"offset", 5, -5, [](CDisplayChannel& ch, CChannelUnitsSettings&) { ch.AddOffset(1.5f); }, 6.5, -3.5},
        {"invert", 4, -1,
         [](CDisplayChannel& ch, CChannelUnitsSettings& u) {
             // Inverting negates slope and offset and turns the range over: 4 and -1 become 1 and
             // -4, so the maximum stays the larger one.
             u.m_slope = 2;
             u.m_offset = 0.5;
             ch.Invert();
             EXPECT_EQ(u.m_slope, -2);
             EXPECT_EQ(u.m_offset, -0.5);
             EXPECT_TRUE(ch.IsInverted());
         },
         1, -4},
        {"invert twice", 4, -1,
         [](CDisplayChannel& ch, CChannelUnitsSettings&) {
             ch.Invert();
             ch.Invert();
             EXPECT_FALSE(ch.IsInverted());
         },
         4, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CChannelUnitsSettings units = MakeUnits(c.ymax, c.ymin);
        CDisplayChannel channel(TestDisplayWindow(), 0, 0, &units, nullptr);
        // The case that autoscales needs values in the buffer.
        Fill(channel, {0, 1});
        c.op(channel, units);
        ExpectRange(units, channel, c.expect_max, c.expect_min);
    }
}

TEST_F(DisplayChannelTest, SetScaleKeepsThePreferredPair)
{
    CChannelUnitsSettings units = MakeUnits(5, -5);
    CDisplayChannel channel(TestDisplayWindow(), 0, 0, &units, nullptr);
    channel.SetScale(1, 5);
    EXPECT_EQ(channel.m_pref_ymax, 1);
    EXPECT_EQ(channel.m_pref_ymin, 5);
    EXPECT_EQ(channel.m_y_span, -4);

    CDisplayChannel bare(TestDisplayWindow());
    bare.SetScale(7, 3);
    EXPECT_EQ(bare.GetYMax(), 7);
    EXPECT_EQ(bare.GetYMin(), 3);
    // The span keeps the 10 of the initial pair, 5 and -5, and so no longer matches the 7 and 3
    // just set.
    EXPECT_EQ(bare.m_y_span, 10);  // without a record only the preferred pair changes
}

// Every range change posts exactly one notification; without a record nothing changes and
// nothing is posted.
TEST_F(DisplayChannelTest, RangeChangesPostOneNotificationEach)
{
    using Op = std::function<void(CDisplayChannel&)>;
    struct Case
    {
        const char* name;
        Op op;
    };
    const Case cases[] = {
        {"AutoScale", [](CDisplayChannel& ch) { ch.AutoScale(false); }},
        {"AutoScale online", [](CDisplayChannel& ch) { ch.AutoScale(true); }},
        {"AutoScaleBetweenCursors", [](CDisplayChannel& ch) { ch.AutoScaleBetweenCursors(false); }},
        {"ZoomIn", [](CDisplayChannel& ch) { ch.ZoomIn(); }},
        {"ZoomOut", [](CDisplayChannel& ch) { ch.ZoomOut(); }},
        {"SetScale", [](CDisplayChannel& ch) { ch.SetScale(2, 1); }},
        {"SetPreferedScale", [](CDisplayChannel& ch) { ch.SetPreferedScale(); }},
        {"Invert", [](CDisplayChannel& ch) { ch.Invert(); }},
        {"AddOffset", [](CDisplayChannel& ch) { ch.AddOffset(1); }},
    };
    // The channels are given this deque's address, so it is declared outside the loop and outlives
    // them.
    std::deque<float> ring = Ramp(30);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CChannelUnitsSettings units = MakeUnits(5, -5);
        CDisplayChannel with_record(TestDisplayWindow(), 0, 0, &units, nullptr);
        CDisplayChannel bare(TestDisplayWindow());
        for (CDisplayChannel* ch : {&with_record, &bare}) {
            Fill(*ch, {1, 2, 3, 4, 5, 6, 7, 8});
            ch->SetOnlineData(&ring, 20, 20, nullptr);
        }
        // Both cursors lie above 0 and within the 8 values; otherwise AutoScaleBetweenCursors
        // would refuse and post nothing.
        TestDisplayWindow().SetCursorPositions(2, 5);
        {
            DataChangedCounter counter;
            c.op(with_record);
            EXPECT_EQ(counter.Processed(), 1);
        }
        const double ymax = bare.GetYMax();
        const double ymin = bare.GetYMin();
        DataChangedCounter counter;
        c.op(bare);
        EXPECT_EQ(counter.Processed(), 0);
        // SetScale is left out because it changes the preferred pair even without a record, and
        // GetYMax and GetYMin then return that pair. Wrapping the literal in std::string compares
        // text, not pointers.
        if (c.name != std::string("SetScale")) {
            EXPECT_EQ(bare.GetYMax(), ymax);
            EXPECT_EQ(bare.GetYMin(), ymin);
        }
    }
}

TEST_F(DisplayChannelTest, ScaleLabels)
{
    struct Case
    {
        double ymax;
        double ymin;
        int which;
        const char* text;
    };
    // Selector 0 labels the top, 1 the middle and 2 the bottom; 5 gives the label of zero. The
    // unit steps exclude their limits: 1000 stays "1000.000" while 1000.5 becomes "1.000K", and
    // 0.001 has no suffix while 0.0005 becomes "0.500m". Negative values are graded by size, so
    // -2500 reads "-2.500K".
    const Case cases[] = {
        {2500, 0, 0, "2.500K"},     {-2500, -5000, 0, "-2.500K"}, {0.0005, 0, 0, "0.500m"},
        {12, 0, 0, "12.000"},       {0, -1, 0, "0.000u"},         {2000000, 0, 0, "2.000M"},
        {5e-7, 0, 0, "0.500u"},     {10, 2, 1, "6.000"},          {10, 0.0002, 2, "0.200m"},
        {10, 2, 5, "0.000u"},       {1000, 0, 0, "1000.000"},     {1000.5, 0, 0, "1.000K"},
        {0.001, 0, 0, "0.001"},     {-1, -1200000, 2, "-1.200M"},
    };
    for (const Case& c : cases) {
        CChannelUnitsSettings units = MakeUnits(c.ymax, c.ymin);
        CDisplayChannel channel(TestDisplayWindow(), 0, 0, &units, nullptr);
        EXPECT_EQ(channel.GetScaleLabel(c.which), c.text) << c.ymax << " " << c.ymin << " " << c.which;
    }
    // Without a record the labels show the preferred pair.
    CDisplayChannel bare(TestDisplayWindow());
    EXPECT_EQ(bare.GetScaleLabel(0), "5.000");
    EXPECT_EQ(bare.GetScaleLabel(2), "-5.000");
}
