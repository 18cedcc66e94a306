/*
 * Checks a display channel against the state it shares with its window, the object that
 * TestDisplayWindow() returns. Point counts, start index, block separators and marks live in that
 * window, while a channel holds its own display buffer, its cached units and range, and a pointer
 * to a ring owned by the test. Construction, copying, refilling and binding a ring also write the
 * shared counts, so the tests set those counts after such calls whenever a given value matters.
 * Most tests loop over a table of cases. Two tests run a worker thread, one that publishes window
 * positions and one that writes the ring while the main thread reads.
 */
#include "CCompChannelSettings.h"
#include "CDisplayChannel.h"
#include "CDisplaySettings.h"
#include "COnlineRingAccess.h"
#include "DisplayChannelTestSupport.h"
#include "FN_STRUCT.h"
#include "ZvoTestDisplayWindow.h"

#include <atomic>
#include <climits>
#include <cstring>
#include <deque>
#include <functional>
#include <limits>
#include <string>
#include <thread>
#include <vector>

using zvodisplaytest::DataChangedCounter;
using zvodisplaytest::DisplayChannelTest;
using zvodisplaytest::Fill;
using zvodisplaytest::MakeUnits;
using zvodisplaytest::Ramp;

// ---- Construction, copy and reset.

TEST_F(DisplayChannelTest, ConstructionTable)
{
    struct Case
    {
        const char* name;
        int index;
        int type;
        bool with_units;
        bool with_comp;
        int num_names;   // recording options of the units record, "Off" included
        int mode_index;  // of the units record before construction
        // An index or type out of range is replaced by index 0 of type 0 rather than clamped to
        // the nearest legal value: index 256 gives 0, not 255.
        unsigned expect_index;
        int expect_type;
        // The mapped index is the channel index plus an offset that depends on the type: 0 for
        // type 0, 65 for type 1 (2 gives 67), 96 for type 2 (31 gives 127) and 128 for type 3 (2
        // gives 130).
        int expect_mapped;
        // Mode names skip "Off", so mode 1 takes entry 2 of the options, "Mode B". The "Raw(n)"
        // fallback counts from 1 and uses the index as passed in: 300 gives "Raw(301)" although
        // the stored index becomes 0.
        const char* expect_text;
        // Validity depends on having a units record as well as a legal index and type. Index 5 of
        // type 1 without units keeps its numbers and its mapped index 70 and is still not valid.
        bool expect_valid;
        // The constructor writes through the units pointer: a mode outside the names is set to 0
        // in the caller's record. With "Off" as the only option there is no mode to fall back on,
        // so mode 3 stays 3.
        int expect_mode_index;  // of the units record afterwards
    };
    const Case cases[] = {
        {"analog input, mode 1", 4, 0, true, false, 4, 1, 4, 0, 4, "Mode B", true, 1},
        {"mode beyond the names goes to mode 0", 0, 0, true, false, 3, 7, 0, 0, 0, "Mode A", true, 0},
        {"an off input takes the first mode's name", 0, 0, true, false, 4, -1, 0, 0, 0, "Mode A", true, 0},
        {"stimulator output", 2, 1, true, false, 4, 0, 2, 1, 67, "Mode A", true, 0},
        {"digital input", 31, 2, true, false, 4, 2, 31, 2, 127, "Mode C", true, 2},
        {"computed channel", 2, 3, true, true, 4, 0, 2, 3, 130, "Smooth(C1)", true, 0},
        {"computed channel without definition", 0, 3, true, false, 4, 0, 0, 3, 128, "Raw (Channel 1)", true, 0},
        {"raw channel without units", 5, 1, false, false, 4, 0, 5, 1, 70, "Raw(6)", false, 0},
        {"index 256", 256, 0, true, false, 4, 0, 0, 0, 0, "Raw(257)", false, 0},
        {"index 300", 300, 2, true, true, 4, 0, 0, 0, 0, "Raw(301)", false, 0},
        {"negative index", -1, 0, true, false, 4, 0, 0, 0, 0, "Raw(0)", false, 0},
        {"type 4", 3, 4, true, false, 4, 0, 0, 0, 0, "Raw(4)", false, 0},
        {"negative type", 3, -1, true, false, 4, 0, 0, 0, 0, "Raw(4)", false, 0},
        {"no mode beyond Off: nothing to name", 1, 0, true, false, 1, 3, 1, 0, 1, "Raw(2)", true, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CChannelUnitsSettings units = MakeUnits(8, -2);
        const char* names[] = {"Off", "Mode A", "Mode B", "Mode C"};
        // The options must hold exactly the first num_names names, because their number decides
        // which modes count as in range.
        units.m_options.Clear();
        for (int k = 0; k < c.num_names; ++k)
            units.m_options.Add(names[k]);
        units.m_mode_index = c.mode_index;
        CCompChannelSettings comp;
        comp.m_title = "Smooth(C1)";
        // Values that differ from the expected 2, 0 and 0 show that construction itself resets the
        // shared counts.
        TestDisplayWindow().m_num_data_points = 500;
        TestDisplayWindow().m_online_num_data_points = 400;
        TestDisplayWindow().m_start_index = 9;

        CDisplayChannel channel(TestDisplayWindow(), c.index, c.type, c.with_units ? &units : nullptr,
                                c.with_comp ? &comp : nullptr);
        EXPECT_EQ(channel.m_ch_index, c.expect_index);
        EXPECT_EQ(channel.m_ch_type, c.expect_type);
        EXPECT_EQ(channel.m_mapped_index, c.expect_mapped);
        EXPECT_EQ(channel.m_fn_raw_ch_info, c.expect_text);
        EXPECT_EQ(channel.IsValid(), c.expect_valid);
        EXPECT_EQ(units.m_mode_index, c.expect_mode_index);
        // A new channel starts with two points, and the shared point count is set to the same 2,
        // also when the channel is not valid.
        EXPECT_EQ(channel.GetNumPointsInDisplayBuffer(), 2);
        EXPECT_EQ(TestDisplayWindow().m_num_data_points, 2);
        EXPECT_EQ(TestDisplayWindow().m_online_num_data_points, 0);
        EXPECT_EQ(TestDisplayWindow().m_start_index, 0);
        if (c.expect_valid) {
            EXPECT_EQ(channel.m_units, "mV");
            EXPECT_EQ(channel.m_pref_ymax, 8);
            EXPECT_EQ(channel.m_pref_ymin, -2);
            // The span is the maximum minus the minimum of the record, here 8 - (-2) = 10.
            EXPECT_EQ(channel.m_y_span, 10);
        } else {
            // A rejected channel drops the record it was given, so later code can't reach units
            // through it.
            EXPECT_EQ(channel.m_units_settings, nullptr);
        }
    }
}

TEST_F(DisplayChannelTest, CopiesStartBlankAndResetTheSharedCounts)
{
    CChannelUnitsSettings units = MakeUnits(4, 0);
    units.m_title = "Flow";
    CDisplayChannel source(TestDisplayWindow(), 1, 0, &units, nullptr);
    source.m_font.SetNativeFontInfo("Serif 10");
    source.m_value_units_str = "V1= 2.000 mV";
    Fill(source, {1, 2, 3, 4, 5});
    std::deque<float> ring = Ramp(20);
    source.SetOnlineData(&ring, 10, 10, nullptr);
    // These come after SetOnlineData, which writes the shared online count itself.
    TestDisplayWindow().m_num_data_points = 5;
    TestDisplayWindow().m_online_num_data_points = 10;
    TestDisplayWindow().m_start_index = 3;

    const CDisplayChannel copy(source);
    // The copy points at the same units record, so a later change to that record is seen through
    // both channels.
    EXPECT_EQ(copy.m_units_settings, &units);
    EXPECT_EQ(copy.GetTitle(), "Flow");
    EXPECT_EQ(copy.m_font, source.m_font);
    EXPECT_EQ(copy.m_value_units_str, "V1= 2.000 mV");
    EXPECT_EQ(copy.m_mapped_index, 1);
    // The five values of the source are not carried over: the copy has the two points of a new
    // channel, and its first value is 0 instead of 1.
    EXPECT_EQ(copy.GetNumPointsInDisplayBuffer(), 2);
    EXPECT_EQ(copy.GetRawData(0), 0);
    // The ring binding is not copied either, so a copy has to be bound again with SetOnlineData
    // before it can show online data.
    EXPECT_EQ(copy.m_online_data, nullptr);
    EXPECT_EQ(TestDisplayWindow().m_num_data_points, 2);
    EXPECT_EQ(TestDisplayWindow().m_online_num_data_points, 0);
    EXPECT_EQ(TestDisplayWindow().m_start_index, 0);

    // A vector of channels that grows copies them: every channel keeps its identity.
    std::vector<CDisplayChannel> channels;
    for (int i = 0; i < 20; ++i)
        channels.emplace_back(TestDisplayWindow(), i, 0, &units, nullptr);
    for (int i = 0; i < 20; ++i)
        EXPECT_TRUE(channels[i].ChIndexMatch(0, i));
    // The type comes first and the index second. Channel 3 of type 0 matches (0, 3) but not (3,
    // 0).
    EXPECT_FALSE(channels[3].ChIndexMatch(3, 0));

    // A source outside the index range becomes channel 0 of type 0 without records.
    CDisplayChannel broken(TestDisplayWindow(), 2, 1, &units, nullptr);
    // The field is written directly because the constructor would already have replaced 300 by 0.
    // Assignment has to check the source again.
    broken.m_ch_index = 300;
    CDisplayChannel target(TestDisplayWindow());
    target = broken;
    EXPECT_EQ(target.m_ch_index, 0u);
    EXPECT_EQ(target.m_ch_type, 0);
    EXPECT_EQ(target.m_units_settings, nullptr);

    // Going through a reference makes source and destination the same object, so this covers
    // self-assignment.
    const CDisplayChannel& same = target;
    target = same;
    EXPECT_EQ(target.m_ch_index, 0u);
}

TEST_F(DisplayChannelTest, ResetGivesTheResetValues)
{
    CChannelUnitsSettings units = MakeUnits(4, 0);
    CDisplayChannel channel(TestDisplayWindow(), 1, 0, &units, nullptr);
    std::deque<float> ring = Ramp(20);
    // The same deque serves as data and as average, so that both pointers are set and Reset can be
    // seen to clear each of them.
    channel.SetOnlineData(&ring, 10, 10, &ring);
    channel.m_average_data.assign(5, 1.0f);
    TestDisplayWindow().m_start_index = 7;
    channel.Reset();
    EXPECT_EQ(channel.m_fn_raw_ch_info, "Raw (Channel 1)");
    EXPECT_EQ(channel.m_units_settings, nullptr);
    // The trailing space belongs to the reset value and shows up in texts built from it, such as "
    // (Volts )" for a channel without a record.
    EXPECT_EQ(channel.m_units, "Volts ");
    EXPECT_EQ(channel.m_value_str, " V2-V1 = 1.00000 Volts   ");
    EXPECT_EQ(channel.m_y_span, 10.0);
    // After Reset the buffer holds 10 points while the shared count is 2, so neither number can
    // stand in for the other.
    EXPECT_EQ(channel.GetNumPointsInDisplayBuffer(), 10);
    EXPECT_TRUE(channel.m_average_data.empty());
    EXPECT_EQ(channel.m_online_data, nullptr);
    EXPECT_EQ(channel.m_online_average_data, nullptr);
    EXPECT_TRUE(channel.m_font.IsDefault());
    EXPECT_EQ(channel.m_mapped_index, 1);  // Reset keeps the identity numbers
    EXPECT_EQ(TestDisplayWindow().m_start_index, 0);
    EXPECT_EQ(TestDisplayWindow().m_num_data_points, 2);
}

// ---- Display buffer.

TEST_F(DisplayChannelTest, PaddingTable)
{
    // Padding repeats the last value held, except that a buffer with fewer than two values is
    // filled with zeros: {3} becomes {3, 0, 0, 0, 0} but {1, 2} becomes {1, 2, 2, 2, 2}. It never
    // shortens a buffer.
    struct Case
    {
        std::vector<float> held;
        long points;
        std::vector<float> expect;
    };
    const Case cases[] = {
        {{3.0f}, 5, {3, 0, 0, 0, 0}},
        {{1.0f, 2.0f}, 5, {1, 2, 2, 2, 2}},
        {{}, 2, {0, 0}},
        {{1, 2, 3}, 2, {1, 2, 3}},
        {{1, 2}, -4, {1, 2}},
    };
    for (const Case& c : cases) {
        CDisplayChannel channel(TestDisplayWindow());
        // A new channel already holds two points; reserving empties the buffer, so that just the
        // values of the case are in it.
        channel.ReserveDataSize(0, 1);
        for (float v : c.held)
            channel.AddData(v);
        channel.PadDataIfNecessary(c.points);
        // The shared count takes the requested number as it is, even -4 or a number below what the
        // buffer holds.
        EXPECT_EQ(TestDisplayWindow().m_num_data_points, c.points);
        ASSERT_EQ(channel.GetNumPointsInDisplayBuffer(), static_cast<long>(c.expect.size()));
        for (size_t i = 0; i < c.expect.size(); ++i)
            EXPECT_EQ(channel.GetRawData(static_cast<int>(i)), c.expect[i]) << "point " << i;
    }
}

TEST_F(DisplayChannelTest, AddingDataAndClosingAPass)
{
    CDisplayChannel channel(TestDisplayWindow());
    channel.m_average_data.assign(3, 1.0f);
    // Reserving 100 points adds none: the buffer and the old averages are emptied, and the second
    // argument becomes the shared sweep count.
    channel.ReserveDataSize(100, 4);
    EXPECT_EQ(channel.GetNumPointsInDisplayBuffer(), 0);
    EXPECT_TRUE(channel.m_average_data.empty());
    EXPECT_EQ(TestDisplayWindow().m_num_sweeps, 4);
    // The second argument repeats the value, and zero or a negative count adds nothing, so the
    // four calls add 3 + 0 + 0 + 1 = 4 points.
    channel.AddData(1.5f, 3);
    channel.AddData(2.5f, 0);
    channel.AddData(2.5f, -2);
    channel.AddData(9.0f);
    EXPECT_EQ(channel.GetNumPointsInDisplayBuffer(), 4);

    struct Case
    {
        int points_before;
        long added;
        int expect_points;
    };
    // Closing a pass can lower the shared count but not raise it: 50 added to a window of 100
    // gives 50, while 150 leaves 100. It also removes the last separator, so {10, 40} becomes
    // {10}.
    for (const Case& c : {Case{100, 50, 50}, Case{100, 150, 100}}) {
        TestDisplayWindow().m_num_data_points = c.points_before;
        TestDisplayWindow().m_block_separator_vector = {10, 40};
        TestDisplayWindow().OnDoneAddingData(c.added, 1000.0f);
        EXPECT_EQ(TestDisplayWindow().m_num_data_points, c.expect_points);
        EXPECT_EQ(TestDisplayWindow().m_current_display_speed, 1000.0f);
        EXPECT_EQ(TestDisplayWindow().m_block_separator_vector, std::vector<long>{10});
    }
    TestDisplayWindow().m_block_separator_vector.clear();
    TestDisplayWindow().OnDoneAddingData(10, 50.0f); // no separator to remove
    EXPECT_TRUE(TestDisplayWindow().m_block_separator_vector.empty());
}

// A refill that adds the values held before, bit for bit and by any of the ways to add
// them, keeps them and their stamp; a value that differs anywhere (a zero of the other
// sign too), fewer or more values give the new values under a new stamp.
TEST_F(DisplayChannelTest, ARefillOfTheSameValuesKeepsTheirStamp)
{
    // NaN is unequal to itself and -0.0 equals 0.0 under ==. Data with both shows that a refill
    // compares bits: with == the unchanged values would look different and the changed zero would
    // look the same.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    std::deque<float> before;
    for (int k = 0; k < 1000; ++k)
        before.push_back(k % 97 == 0           ? nan
                         : k == 500              ? -0.0f
                         : k >= 200 && k < 260 ? 3.0f
                                                 : 0.25f * static_cast<float>(k % 41));
    // The source holds the values 3 positions in, so that its blocks lie elsewhere than
    // the buffer's.
    std::deque<float> source(3, 7.0f);
    source.insert(source.end(), before.begin(), before.end());
    struct Case
    {
        const char* what;
        // The change is applied to a copy of the source, whose first 3 values are not part of the
        // data, so v[3 + k] is value k. Position 3 + 230 lies inside the run of 3.0 that covers
        // values 200 to 259.
        std::function<void(std::deque<float>&)> change;
        bool kept;
    };
    const Case cases[] = {
        {"the same values", [](std::deque<float>&) {}, true},
        {"the first value differs", [](std::deque<float>& v) { v[3] = 1.5f; }, false},
        {"a middle value differs", [](std::deque<float>& v) { v[3 + 600] += 1.0f; }, false},
        {"the last value differs", [](std::deque<float>& v) { v.back() += 1.0f; }, false},
        {"a zero of the other sign", [](std::deque<float>& v) { v[3 + 500] = 0.0f; }, false},
        {"a value inside a repeated run differs", [](std::deque<float>& v) { v[3 + 230] = 4.0f; }, false},
        {"a value fewer", [](std::deque<float>& v) { v.pop_back(); }, false},
        {"a value more", [](std::deque<float>& v) { v.push_back(1.0f); }, false},
    };
    // 0: one run from the source, 1: one value at a time, 2: runs of one repeated value
    // where the values repeat.
    for (const int way : {0, 1, 2}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + ", way " + std::to_string(way));
            CDisplayChannel channel(TestDisplayWindow());
            channel.ReserveDataSize(1000, 1);
            channel.AddData(source, 3, before.size());
            // The stamp is taken before the refill starts, since the test is whether the same
            // number is still there after EndRefill.
            const uint64_t stamp = channel.GetDisplayStamp();
            std::deque<float> again = source;
            c.change(again);
            const size_t count = again.size() - 3;
            // A refill is bracketed: BeginRefill gets the expected number of points, the values
            // are then added in order, and the result is checked after EndRefill. The count here
            // is 999, 1000 or 1001, depending on the case.
            channel.BeginRefill(static_cast<int>(count), 1);
            if (way == 0) {
                channel.AddData(again, 3, count);
            } else {
                for (size_t k = 3; k < again.size();) {
                    size_t run = 1;
                    // A NaN ends its run at once, as it is unequal to the next value, so NaNs are
                    // added one by one. The -0.0 at value 500 has 1.75 and 2.25 beside it and
                    // therefore can't merge with a zero of the other sign.
                    while (way == 2 && k + run < again.size() && again[k + run] == again[k])
                        ++run;
                    if (run == 1)
                        channel.AddData(again[k]);
                    else
                        channel.AddData(again[k], static_cast<int>(run));
                    k += run;
                }
            }
            channel.EndRefill();
            const std::deque<float>& held = channel.GetDisplayData();
            // This must stop the test on a mismatch, because the loop below indexes the held
            // values up to count.
            ASSERT_EQ(held.size(), count);
            EXPECT_EQ(channel.GetNumPointsInDisplayBuffer(), static_cast<long>(count));
            EXPECT_EQ(TestDisplayWindow().m_num_data_points, static_cast<int>(count));
            // The bytes are compared because a float comparison would fail on the NaNs and would
            // accept a zero of the wrong sign.
            for (size_t k = 0; k < count; ++k)
                ASSERT_EQ(std::memcmp(&held[k], &again[k + 3], sizeof(float)), 0) << "value " << k;
            EXPECT_EQ(channel.GetDisplayStamp() == stamp, c.kept);
        }
    }
}

// ---- Accessors never read outside the values held, whatever the shared counts say.

TEST_F(DisplayChannelTest, AccessorsAtAndPastTheirEdges)
{
    CChannelUnitsSettings units = MakeUnits(10, 0);
    CDisplayChannel channel(TestDisplayWindow(), 0, 0, &units, nullptr);
    Fill(channel, {0, 5, 10});
    // One average value against three display values shows that the average accessor checks its
    // own length: index 0 gives 2.5 / 10 = 0.25, index 1 gives 0.
    channel.m_average_data = {2.5f};
    std::deque<float> ring = {1, 2, 3, 4};
    channel.SetOnlineData(&ring, 100, 8, nullptr);  // counts beyond what the ring holds
    // This count is far above the three values held, so an accessor that trusted it would read
    // past the buffer.
    TestDisplayWindow().m_num_data_points = 1000;

    const int edges[] = {INT_MIN, -1, 0, 1, 2, 3, 4, 7, 8, 1000, INT_MAX};
    for (int i : edges) {
        SCOPED_TRACE(i);
        const bool display = i >= 0 && i < 3;
        const bool on_ring = i >= 0 && i < 4;
        EXPECT_EQ(channel.GetRawData(i), display ? 5.0f * i : 0.0f);
        EXPECT_EQ(channel.GetScaledDataForGraph(i), display ? 0.5f * i : 0.0f);
        EXPECT_EQ(channel.GetScaledAverageDataForGraph(i), i == 0 ? 0.25f : 0.0f);
        EXPECT_EQ(channel.GetOnlineRawData(i), on_ring ? i + 1.0f : 0.0f);
        EXPECT_EQ(channel.GetOnlineScaledDataForGraph(i), on_ring ? (i + 1.0f) / 10 : 0.0f);
        EXPECT_EQ(channel.GetOfflineValueAtCursor(i), display ? 5.0 * i : 0.0);
        // The cursor index must lie below the online count of 100 and is then wrapped by the ring
        // size of 8. Index 8 reads ring[0] and gives 1, index 7 falls past the four values present
        // and gives 0, and index 1000 is above the count.
        EXPECT_EQ(channel.GetOnlineValueAtCursor(i), i >= 0 && i < 100 && i % 8 < 4 ? (i % 8) + 1.0 : 0.0);
    }
    // The value at Y max scales to 1.
    EXPECT_EQ(channel.GetScaledDataForGraph(2), 1.0f);

    // Without a record the scaled and online accessors give 0.
    CDisplayChannel bare(TestDisplayWindow());
    Fill(bare, {4});
    bare.SetOnlineData(&ring, 4, 4, nullptr);
    EXPECT_EQ(bare.GetScaledDataForGraph(0), 0.0f);
    EXPECT_EQ(bare.GetOnlineRawData(0), 0.0f);
    EXPECT_EQ(bare.GetRawData(0), 4.0f);
    // The cursor accessor needs no units record and gives ring[0], unlike GetOnlineRawData above.
    EXPECT_EQ(bare.GetOnlineValueAtCursor(0), 1.0);

    // Nothing bound: the online accessors give 0.
    channel.SetOnlineData(nullptr, 0, 0, nullptr);
    EXPECT_EQ(channel.GetOnlineRawData(0), 0.0f);
    EXPECT_EQ(channel.GetOnlineValueAtCursor(0), 0.0);
}

TEST_F(DisplayChannelTest, MeanValueBounds)
{
    CDisplayChannel channel(TestDisplayWindow());
    Fill(channel, {1, 2, 3, 4, 5, 6});
    struct Case
    {
        int start;
        int points;
        long first;
        long last;
        // The mean covers the points from start + first up to, but not including, start + last.
        // With start 2, first 0 and last 4 it takes positions 2 to 5, the values 3, 4, 5, 6, and
        // gives 4.5. A rejected range gives 0.
        double expect;
    };
    const Case cases[] = {
        {0, 6, 0, 5, 3.0},     // the last display point is never included
        {0, 6, 0, 6, 0.0},     // the end must be below the point count
        {0, 6, 2, 2, 0.0},     // empty range
        {0, 6, -1, 3, 0.0},    // negative start
        {2, 6, 0, 4, 4.5},     // offset by the display start
        {2, 6, 0, 5, 0.0},     // the offset would read past the values held
        {2, 100, 1, 4, 5.0},   // the count allows more than the buffer holds
        {-3, 6, 1, 4, 0.0},    // a negative display start reads before the buffer
    };
    for (const Case& c : cases) {
        // The bounds depend on the shared start and count, so both are set anew for each case
        // after the buffer was filled.
        TestDisplayWindow().m_start_index = c.start;
        TestDisplayWindow().m_num_data_points = c.points;
        EXPECT_DOUBLE_EQ(channel.GetMeanValue(c.first, c.last), c.expect)
            << "start " << c.start << " first " << c.first << " last " << c.last;
    }
}

// ---- The shared time base with separators and marks.

TEST_F(DisplayChannelTest, StartIndexWrapsIntoTheRing)
{
    CDisplayChannel channel(TestDisplayWindow());
    std::deque<float> ring = Ramp(110);
    channel.SetOnlineData(&ring, 100, 100, nullptr);
    struct Case
    {
        int start;
        int expect_buffer_start;
    };
    // The start index is stored unwrapped, while the buffer start is brought into 0 to 99 by the
    // bound size of 100, not by the 110 values in the deque. For -205 the remainder is -5, and
    // adding 100 gives 95.
    for (const Case& c : {Case{-5, 95}, Case{250, 50}, Case{100, 0}, Case{-205, 95}, Case{99, 99}}) {
        channel.SetStartIndex(c.start, -1, true, 0);
        EXPECT_EQ(TestDisplayWindow().m_start_index, c.start);
        EXPECT_EQ(TestDisplayWindow().m_buffer_start_index, c.expect_buffer_start);
    }
    // With the third argument false the start goes to 0 whatever start is passed, and the second
    // argument becomes the number of online display points.
    channel.SetStartIndex(40, 25, false, 0);
    EXPECT_EQ(TestDisplayWindow().m_start_index, 0);
    EXPECT_EQ(TestDisplayWindow().m_online_display_points, 25);
    // Without a ring size the buffer start follows the start.
    channel.SetOnlineData(nullptr, 0, 0, nullptr);
    channel.SetStartIndex(-7, -1, true, 0);
    EXPECT_EQ(TestDisplayWindow().m_buffer_start_index, -7);
}

TEST_F(DisplayChannelTest, AdvancingTheStartMovesSeparatorsAndMarks)
{
    std::vector<CMark> marks;
    marks.emplace_back("a", 0, 1000, -1, true, MARK_ORDINARY);
    marks.emplace_back("b", 1, 1200, -1, true, MARK_ORDINARY);
    TestDisplayWindow().p_mark_vector = &marks;
    // Marks are placed only for this block: mark "a" belongs to block 0, while "b" belongs to
    // block 1 and gets -1.
    TestDisplayWindow().m_last_block_index = 0;
    CDisplayChannel channel(TestDisplayWindow());

    struct Case
    {
        const char* name;
        int from;
        int to;
        std::vector<long> separators;
        std::vector<long> expect_separators;
        bool marks_placed;
    };
    // Separators move left by the advance. Advancing 50 turns {30, 80} into {-20, 30}, and the one
    // at -20 is kept. Advancing 90 would give -60 and -10, none of them in view, and the list ends
    // up empty.
    const Case cases[] = {
        {"advance 50", 0, 50, {30, 80}, {-20, 30}, true},
        {"advance 90 scrolls all off", 0, 90, {30, 80}, {}, true},
        {"no advance", 50, 50, {30, 80}, {30, 80}, false},
        {"going back", 50, 20, {30, 80}, {30, 80}, false},
        {"advance across the 32-bit wrap", INT_MAX - 4, INT_MIN + 5, {30, 80}, {20, 70}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // This call may itself move separators and marks, so they are given their starting values
        // only after it.
        channel.SetStartIndex(c.from, -1, true, 0);
        for (CMark& m : marks)
            m.m_display_index = 12345;
        TestDisplayWindow().m_block_separator_vector = c.separators;
        channel.SetStartIndex(c.to, -1, true, 900);
        EXPECT_EQ(TestDisplayWindow().m_block_separator_vector, c.expect_separators);
        // The last argument of SetStartIndex is the display start that marks are measured from:
        // 1000 - 900 = 100. The value 12345 survives only if the marks were not touched.
        EXPECT_EQ(marks[0].m_display_index, c.marks_placed ? 100 : 12345);
        EXPECT_EQ(marks[1].m_display_index, c.marks_placed ? -1 : 12345);
    }
    // A negative block number places the marks of every block.
    TestDisplayWindow().m_last_block_index = -1;
    channel.SetStartIndex(0, -1, true, 0);
    // The start has to advance for marks to be placed, hence the call with 0 before this one.
    // Their places are 1000 - 1000 = 0 and 1200 - 1000 = 200.
    channel.SetStartIndex(10, -1, true, 1000);
    EXPECT_EQ(marks[0].m_display_index, 0);
    EXPECT_EQ(marks[1].m_display_index, 200);
}

TEST_F(DisplayChannelTest, ChangingThePointCountMovesSeparatorsAndMarks)
{
    std::vector<CMark> marks;
    marks.emplace_back("a", 0, 1000, -1, true, MARK_ORDINARY);
    marks.emplace_back("b", 3, 1500, -1, true, MARK_ORDINARY);
    TestDisplayWindow().p_mark_vector = &marks;

    TestDisplayWindow().m_num_data_points = 500;
    TestDisplayWindow().m_block_separator_vector = {100, 300};
    // The first argument is the end of the window, so the display start is 2000 - 300 = 1700.
    // Separators move by the change in the count, 300 - 500 = -200, which keeps them aligned with
    // the right edge.
    TestDisplayWindow().SetNumPoints(2000, 300); // shrinks by 200
    EXPECT_EQ(TestDisplayWindow().m_block_separator_vector, (std::vector<long>{-100, 100}));
    EXPECT_EQ(TestDisplayWindow().m_num_data_points, 300);
    EXPECT_EQ(TestDisplayWindow().m_online_display_points, 300);
    EXPECT_EQ(marks[0].m_display_index, 1000 - 1700);
    EXPECT_EQ(marks[1].m_display_index, 1500 - 1700);

    // Now the start is 2000 - 600 = 1400, which puts the second mark at 100, and the separators
    // move right by 300.
    TestDisplayWindow().SetNumPoints(2000, 600); // grows by 300
    EXPECT_EQ(TestDisplayWindow().m_block_separator_vector, (std::vector<long>{200, 400}));
    EXPECT_EQ(marks[1].m_display_index, 1500 - 1400);

    marks[0].m_display_index = 7;
    // Only a changed count has an effect here: the end moves from 2000 to 5000, yet the marks stay
    // where they were.
    TestDisplayWindow().SetNumPoints(5000, 600); // same count: nothing moves
    EXPECT_EQ(marks[0].m_display_index, 7);
    EXPECT_EQ(TestDisplayWindow().m_block_separator_vector, (std::vector<long>{200, 400}));

    // The separators would land on -300 and -100, so none is left in view and the list is emptied.
    TestDisplayWindow().SetNumPoints(5000, 100); // shrinks by 500: all scroll off
    EXPECT_TRUE(TestDisplayWindow().m_block_separator_vector.empty());
}

TEST_F(DisplayChannelTest, StoppingPausedDataKeepsTheWindowWhereTheRingStands)
{
    CDisplayChannel channel(TestDisplayWindow());
    std::deque<float> ring = Ramp(60);
    channel.SetOnlineData(&ring, 50, 50, nullptr);
    channel.SetStartIndex(130, -1, true, 0);
    // The separator is set after the advance to 130, which would otherwise have moved it.
    TestDisplayWindow().m_block_separator_vector = {10};
    Fill(channel, {1, 2, 3});
    TestDisplayWindow().m_start_index = 130;
    channel.StopPausedData();
    EXPECT_EQ(channel.GetNumPointsInDisplayBuffer(), 0);
    // The start is folded into the ring, 130 mod 50 = 30, and the display buffer is emptied. The
    // separator stays at 10, since the drop from 130 to 30 is no scrolling.
    EXPECT_EQ(TestDisplayWindow().m_start_index, 30);
    EXPECT_EQ(TestDisplayWindow().m_buffer_start_index, 30);
    EXPECT_EQ(TestDisplayWindow().m_block_separator_vector, std::vector<long>{10});
}

// ---- The ring is read in place.

TEST_F(DisplayChannelTest, ABoundRingIsReadInPlace)
{
    CChannelUnitsSettings units = MakeUnits(10, 0);
    CDisplayChannel channel(TestDisplayWindow(), 0, 0, &units, nullptr);
    std::deque<float> ring = Ramp(30);
    // The bound size of 20 is what the window takes over, although the deque holds 30 values.
    channel.SetOnlineData(&ring, 20, 20, nullptr);
    EXPECT_EQ(TestDisplayWindow().m_online_buffer_size, 20);
    EXPECT_EQ(TestDisplayWindow().m_online_num_data_points, 20);
    EXPECT_EQ(TestDisplayWindow().m_start_index, 0);
    EXPECT_EQ(channel.GetOnlineRawData(5), 5.0f);
    ring[5] = 7.5f;  // the owner writes; the channel sees it without a copy
    EXPECT_EQ(channel.GetOnlineRawData(5), 7.5f);
    EXPECT_EQ(channel.GetOnlineScaledDataForGraph(5), 0.75f);
    EXPECT_EQ(channel.m_online_data, &ring);
}

// ---- Notifications are posted, not processed.

TEST_F(DisplayChannelTest, NotificationsArePostedAndReachTheApplicationLater)
{
    ASSERT_NE(wxAppConsole::GetInstance(), nullptr);
    DataChangedCounter counter;
    CChannelUnitsSettings units = MakeUnits(10, 0);
    CDisplayChannel channel(TestDisplayWindow(), 0, 0, &units, nullptr);

    channel.SendDataChangedNotification();
    // Seen() is read first to show that sending returns before a handler has run; Processed() then
    // gives the count once the event is delivered.
    EXPECT_EQ(counter.Seen(), 0);  // queued for the event loop, not processed at once
    EXPECT_EQ(counter.Processed(), 1);

    // An offset of zero changes nothing and posts no event, so the count stays at 1.
    channel.AddTimeOffsetPoints(0);
    EXPECT_EQ(counter.Processed(), 1);
    EXPECT_EQ(TestDisplayWindow().GetTimeOffsetPoints(), 0);

    channel.AddTimeOffsetPoints(2.5);
    channel.AddTimeOffsetPoints(-1.0);
    EXPECT_EQ(counter.Processed(), 3);
    // Reading the offset also clears it: the first read gives 2.5 - 1.0 = 1.5 and the second 0, so
    // a caller has to keep the value it gets.
    EXPECT_EQ(TestDisplayWindow().GetTimeOffsetPoints(), 1.5);
    EXPECT_EQ(TestDisplayWindow().GetTimeOffsetPoints(), 0);

    // Without a channel only the shared offset changes: nothing is posted.
    TestDisplayWindow().AddSharedTimeOffsetPoints(256);
    TestDisplayWindow().AddSharedTimeOffsetPoints(0);
    EXPECT_EQ(counter.Processed(), 3);
    EXPECT_EQ(TestDisplayWindow().GetTimeOffsetPoints(), 256);

    // Writing the record does not refresh the channel, which keeps cached range and units until
    // OnChannelSettingsChanged is called. That call recomputes the span as 20 - 4 = 16 and posts
    // one event.
    units.m_display_max = 20;
    units.m_display_min = 4;
    units.m_units = "kPa";
    channel.OnChannelSettingsChanged();
    EXPECT_EQ(channel.m_pref_ymax, 20);
    EXPECT_EQ(channel.m_pref_ymin, 4);
    EXPECT_EQ(channel.m_y_span, 16);
    EXPECT_EQ(channel.m_units, "kPa");
    EXPECT_EQ(counter.Processed(), 4);

    // Without a record there is nothing to take over, and no event is posted.
    CDisplayChannel bare(TestDisplayWindow());
    bare.OnChannelSettingsChanged();
    EXPECT_EQ(counter.Processed(), 4);
}

TEST_F(DisplayChannelTest, NotificationsOfAChannelGoneBeforeTheLoopRanAreDropped)
{
    DataChangedCounter counter;
    {
        CDisplayChannel channel(TestDisplayWindow());
        // The channel is destroyed at the end of this scope with its event still queued, so
        // delivery must not reach a channel that no longer exists.
        channel.SendDataChangedNotification();
    }
    EXPECT_EQ(counter.Processed(), 0);
}

// ---- Descriptive data.

TEST_F(DisplayChannelTest, TitlesColoursAndRange)
{
    CChannelUnitsSettings units = MakeUnits(3, 1);
    units.m_default_title = "Raw Ch 1";
    units.m_hardware_label = "C1";
    units.m_colour.Set(10, 20, 30);
    CDisplayChannel channel(TestDisplayWindow(), 0, 3, &units, nullptr);
    // The default title is used until SetTitle puts one in the record.
    EXPECT_EQ(channel.GetTitle(), "Raw Ch 1");
    channel.SetTitle("Pressure");
    // The title is stored in the units record and not in the channel, so it is seen wherever that
    // record is used. The line colour and the Y limits below are written the same way.
    EXPECT_EQ(units.m_title, "Pressure");
    EXPECT_EQ(channel.GetTitleAndPrefix(), "C1:Pressure");
    EXPECT_EQ(channel.GetTitleandUnits(), "Pressure (mV)");
    EXPECT_EQ(channel.GetLineColor(), CZvoColour(10, 20, 30));
    channel.SetLineColor(CZvoColour(1, 2, 3));
    EXPECT_EQ(units.m_colour, CZvoColour(1, 2, 3));
    channel.SetYMax(9);
    channel.SetYMin(-9);
    EXPECT_EQ(units.m_display_max, 9);
    EXPECT_EQ(units.m_display_min, -9);
    EXPECT_EQ(channel.m_y_span, 2);  // the setters leave the span cache alone

    CDisplayChannel bare(TestDisplayWindow());
    EXPECT_EQ(bare.GetTitle(), "");
    EXPECT_EQ(bare.GetTitleAndPrefix(), "");
    EXPECT_EQ(bare.GetTitleandUnits(), " (Volts )");
    EXPECT_EQ(bare.GetLineColor(), CZvoColour(0, 0, 255));
    // The setters have to cope with a missing record. The Y maximum then goes to the channel's own
    // m_pref_ymax, from where GetYMax reads it.
    bare.SetTitle("x");
    bare.SetLineColor(CZvoColour(1, 1, 1));
    bare.SetYMax(7);
    EXPECT_EQ(bare.GetYMax(), 7);
    EXPECT_EQ(bare.m_pref_ymax, 7);
}

// ---- Sound output.

TEST_F(DisplayChannelTest, AudioHoldsEachPointForItsShareOfFrames)
{
    CChannelUnitsSettings units = MakeUnits(10, 0);
    CDisplayChannel channel(TestDisplayWindow(), 0, 0, &units, nullptr);
    Fill(channel, {0, 1, 2, 3, 4, 5, 6, 7});
    TestDisplayWindow().m_current_display_speed = 100;
    // The result is the number of sound frames per display point: a sound rate of 250 over a
    // display speed of 100 gives 2.5.
    EXPECT_DOUBLE_EQ(channel.SetAudioStartIndex(0, 250), 2.5);

    std::vector<float> frames(2 * 7);
    // The position has to carry over between calls, fraction included. The second call begins with
    // point 3, which is due three frames; restarting the fraction would give it two. The empty
    // call in between must not move the position.
    channel.GetAudioData(frames.data(), 7);
    channel.GetAudioData(nullptr, 0);
    std::vector<float> more(2 * 8);
    channel.GetAudioData(more.data(), 8);
    frames.insert(frames.end(), more.begin(), more.end());
    // 2, 3, 2, 3 ... frames per display point, in 0..1, left and right alike.
    const float expect[] = {0, 0, 0.1f, 0.1f, 0.1f, 0.2f, 0.2f, 0.3f, 0.3f, 0.3f, 0.4f, 0.4f, 0.5f, 0.5f, 0.5f};
    for (size_t i = 0; i < 15; ++i) {
        EXPECT_FLOAT_EQ(frames[2 * i], expect[i]) << "frame " << i;
        EXPECT_EQ(frames[2 * i], frames[2 * i + 1]);
    }
    // Past the values held the frames are 0.
    channel.SetAudioStartIndex(7, 100);
    std::vector<float> tail(2 * 3);
    channel.GetAudioData(tail.data(), 3);
    EXPECT_FLOAT_EQ(tail[0], 0.7f);
    EXPECT_EQ(tail[2], 0.0f);
    EXPECT_EQ(tail[4], 0.0f);
}

// ---- Hand-over of the online window from another thread.

TEST_F(DisplayChannelTest, TheLastPublishedWindowWins)
{
    // A mark shows which display start came with each applied window.
    std::vector<CMark> marks;
    // The mark shows the start as 5000000 - start, so the start applied with a window can be read
    // back from its display index.
    marks.emplace_back("m", 0, 5000000, -1, true, MARK_ORDINARY);
    TestDisplayWindow().p_mark_vector = &marks;
    TestDisplayWindow().m_last_block_index = -1;
    EXPECT_FALSE(TestDisplayWindow().ApplyPublishedOnlineWindow());

    constexpr int LAST = 1000000;
    std::atomic<bool> go{false};
    std::atomic<bool> done{false};
    std::thread worker([&go, &done] {
        while (!go)
            std::this_thread::yield();
        for (int i = 1; i <= LAST; ++i)
            TestDisplayWindow().PublishOnlineWindow(i, i % 500 + 1, 10L * i);
        done = true;
    });
    int previous = 0;
    go = true;
    while (!done) {
        // A false result means nothing new was published since the last call. Windows published in
        // between may be skipped, so the start is only required not to go back.
        if (!TestDisplayWindow().ApplyPublishedOnlineWindow())
            continue;
        const int start = TestDisplayWindow().m_start_index;
        ASSERT_GE(start, previous);
        previous = start;
        // The three numbers of one window always arrive together.
        ASSERT_EQ(TestDisplayWindow().m_online_display_points, start % 500 + 1);
        ASSERT_EQ(marks[0].m_display_index, 5000000 - 10L * start);
    }
    worker.join();
    // The last window may have been published after the final pass of the loop, so it is applied
    // once more after the join. The result is not checked, because the loop may already have taken
    // it.
    TestDisplayWindow().ApplyPublishedOnlineWindow();
    EXPECT_EQ(TestDisplayWindow().m_start_index, LAST);
    EXPECT_EQ(TestDisplayWindow().m_online_display_points, LAST % 500 + 1);
    EXPECT_FALSE(TestDisplayWindow().ApplyPublishedOnlineWindow());
}

// ---- Display preferences for all channels.

TEST_F(DisplayChannelTest, DisplaySettingsGiveTheValueFormatAndMarkColour)
{
    CDisplaySettings settings;
    std::vector<FN_STRUCT> functions(2);
    settings.m_mark_line_color.Set(9, 8, 7);
    struct Case
    {
        int precision;
        const char* format;
    };
    // The precision is limited to 0 to 20 decimals before it goes into the format: -4 gives "%.0f"
    // and 500 gives "%.20f".
    for (const Case& c : {Case{3, "%.3f"}, Case{2, "%.2f"}, Case{0, "%.0f"}, Case{-4, "%.0f"}, Case{500, "%.20f"}}) {
        settings.m_data_precision = c.precision;
        TestDisplayWindow().SetDisplayAndAwinSettings(&settings, &functions);
        EXPECT_EQ(TestDisplayWindow().m_value_format_str, c.format);
    }
    EXPECT_EQ(TestDisplayWindow().p_display_settings, &settings);
    EXPECT_EQ(TestDisplayWindow().p_awin_fn_struct_vector, &functions);

    CChannelUnitsSettings units = MakeUnits(10, 0);
    CDisplayChannel channel(TestDisplayWindow(), 0, 0, &units, nullptr);
    settings.m_data_precision = 2;
    // The format is built during this call, so a changed precision has no effect until the
    // settings are passed in again. The loop above left "%.20f" behind.
    TestDisplayWindow().SetDisplayAndAwinSettings(&settings, &functions);
    Fill(channel, {1, 2, 3, 4});
    TestDisplayWindow().SetNumCursors(2, false);
    units.m_cursor_value_type = 2;
    EXPECT_EQ(channel.GetValueUnitsString(false), "V2= 3.00 mV");
    // m_value_str keeps the bare number, without the label and unit that the returned text adds.
    EXPECT_EQ(channel.m_value_str, "3.00");

    TestDisplayWindow().SetDisplayAndAwinSettings(nullptr, nullptr);
    EXPECT_EQ(TestDisplayWindow().p_display_settings, nullptr);
    EXPECT_EQ(TestDisplayWindow().m_value_format_str, "%.2f");
}

// The recording worker writes the bound ring while the charts read it: every value read
// is one the worker wrote (or the value before it), never a torn one.
TEST_F(DisplayChannelTest, ARingBeingWrittenIsReadWhileTheWorkerWrites)
{
    CChannelUnitsSettings units = MakeUnits(1000, 0);
    CDisplayChannel channel(TestDisplayWindow(), 0, 0, &units, nullptr);
    // The deque keeps its size while both threads use it; only the values of existing elements
    // change, so the references the worker stores through stay valid.
    std::deque<float> ring(110, 0.5f);
    channel.SetOnlineData(&ring, 100, 100, nullptr);
    channel.SetStartIndex(0, 100, true, 0);
    std::atomic<bool> done{false};
    std::thread worker([&ring, &done] {
        for (int pass = 1; pass <= 2000; ++pass)
            for (size_t i = 0; i < 100; ++i)
                COnlineRingAccess::Store(ring[i], static_cast<float>(pass) + 0.5f);
        done = true;
    });
    while (!done) {
        for (int i = 0; i < 100; ++i) {
            const float v = channel.GetOnlineRawData(i);
            ASSERT_EQ(v - static_cast<float>(static_cast<int>(v)), 0.5f);
        }
        // Scaling also runs during the writes, so that its pass over the ring is exercised along
        // with the single reads.
        channel.AutoScale(true);
    }
    worker.join();
    // After the join the last pass is complete, so the last element holds 2000 + 0.5.
    EXPECT_EQ(channel.GetOnlineRawData(99), 2000.5f);
    // Events posted while the loop ran are delivered here, while the channel still exists.
    wxAppConsole::GetInstance()->ProcessPendingEvents();
}
