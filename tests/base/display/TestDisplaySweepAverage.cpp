// The sweeps a scope display holds and their average: sweeps of equal and unequal lengths,
// the replacing average over every channel of a pass, the cases that leave it alone, and
// sweeps moved within the buffer.
#include "DisplayChannelTestSupport.h"

#include "CDisplayChannel.h"
#include "ZvoTestDisplayWindow.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

class SweepAverage : public ::testing::Test
{
protected:
    void SetUp() override { zvodisplaytest::ResetSharedState(); }
    void TearDown() override { zvodisplaytest::ResetSharedState(); }

    // Sweep s holds lengths[s] values BASE[s] + i, one after another; the display has
    // `points` points and a separator after each sweep. The bases differ unevenly, so that
    // a mean over the wrong sweeps shows.
    static void Load(CDisplayChannel& channel, const std::vector<long>& lengths, int points, float scale = 1.0f)
    {
        channel.ReserveDataSize(points, static_cast<int>(lengths.size()));
        TestDisplayWindow().m_block_separator_vector.clear();
        long end = 0;
        for (size_t s = 0; s < lengths.size(); ++s) {
            for (long i = 0; i < lengths[s]; ++i)
                channel.AddData(scale * static_cast<float>(BASE[s % 4] + i));
            end += lengths[s];
            TestDisplayWindow().m_block_separator_vector.push_back(end);
        }
    }
    static constexpr long BASE[4] = {0, 1200, 300, 900};
    static std::vector<float> Values(const std::deque<float>& values) { return {values.begin(), values.end()}; }
};

TEST_F(SweepAverage, EachPointAveragesTheSweepsThatReachIt)
{
    struct Case
    {
        const char* what;
        std::vector<long> lengths;
        int points;
        std::vector<std::pair<int, float>> expected; // point, mean
    };
    const Case cases[] = {
        // Point 5 of three 100-point sweeps is the mean of display indices 5, 105 and 205.
        {"three equal sweeps", {100, 100, 100}, 100, {{0, 500}, {5, 505}, {99, 599}}},
        // Sweep 1 is 50 points long: from point 50 on only sweeps 0 and 2 count.
        {"a shorter sweep between", {100, 50, 100}, 100, {{10, 510}, {49, 549}, {50, 200}, {60, 210}}},
        // A sweep longer than the display counts up to the display's last point.
        {"a longer sweep", {4, 6}, 4, {{0, 600}, {3, 603}}},
        // Points that no sweep reaches are 0.
        {"sweeps shorter than the display", {2, 3}, 5, {{1, 601}, {2, 1202}, {3, 0}, {4, 0}}},
        {"an empty sweep", {3, 0, 3}, 3, {{0, 150}, {2, 152}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CDisplayChannel channel(TestDisplayWindow());
        Load(channel, c.lengths, c.points);
        const std::vector<float> before = Values(channel.GetDisplayData());
        channel.AverageSweeps(false);
        ASSERT_EQ(channel.m_average_data.size(), static_cast<size_t>(c.points));
        for (const auto& [point, mean] : c.expected)
            EXPECT_FLOAT_EQ(channel.m_average_data[static_cast<size_t>(point)], mean) << point;
        // Overlaid: the traces and the sweep state stay.
        EXPECT_EQ(Values(channel.GetDisplayData()), before);
        TestDisplayWindow().OnDoneAveragingSweeps(false);
        EXPECT_EQ(TestDisplayWindow().m_num_sweeps, static_cast<int>(c.lengths.size()));
        EXPECT_EQ(TestDisplayWindow().m_block_separator_vector.size(), c.lengths.size());
    }
}

// The replacing average reaches every channel of the pass: the shared sweep count and
// separators change once, after the last channel.
TEST_F(SweepAverage, ReplacingAveragesEveryChannelOfThePassThenTheDisplayHoldsOneSweep)
{
    std::vector<CDisplayChannel> channels(3, CDisplayChannel(TestDisplayWindow()));
    for (size_t k = 0; k < channels.size(); ++k)
        Load(channels[k], {100, 150, 100}, 100, static_cast<float>(k + 1));
    for (CDisplayChannel& channel : channels)
        channel.AverageSweeps(true);
    TestDisplayWindow().OnDoneAveragingSweeps(true);
    for (size_t k = 0; k < channels.size(); ++k) {
        SCOPED_TRACE(k);
        const std::vector<float> shown = Values(channels[k].GetDisplayData());
        ASSERT_EQ(shown.size(), 100u);
        EXPECT_EQ(channels[k].GetNumPointsInDisplayBuffer(), 100);
        EXPECT_FLOAT_EQ(shown[7], static_cast<float>(k + 1) * 507.0f);
        EXPECT_TRUE(channels[k].m_average_data.empty());
    }
    EXPECT_EQ(TestDisplayWindow().m_num_sweeps, 1);
    EXPECT_EQ(TestDisplayWindow().m_block_separator_vector, std::vector<long>{100});
}

TEST_F(SweepAverage, FewerThanTwoSweepsOrNoSeparatorLeaveTheDisplayAsItIs)
{
    for (bool replace : {false, true}) {
        CDisplayChannel one(TestDisplayWindow());
        Load(one, {5}, 5);
        one.AverageSweeps(replace);
        TestDisplayWindow().OnDoneAveragingSweeps(replace);
        EXPECT_TRUE(one.m_average_data.empty());
        EXPECT_EQ(Values(one.GetDisplayData()), (std::vector<float>{0, 1, 2, 3, 4}));
        EXPECT_EQ(TestDisplayWindow().m_block_separator_vector, std::vector<long>{5});

        CDisplayChannel unseparated(TestDisplayWindow());
        Load(unseparated, {2, 2}, 2);
        TestDisplayWindow().m_block_separator_vector.clear();
        unseparated.AverageSweeps(replace);
        TestDisplayWindow().OnDoneAveragingSweeps(replace);
        EXPECT_TRUE(unseparated.m_average_data.empty());
        EXPECT_EQ(unseparated.GetNumPointsInDisplayBuffer(), 4);
        EXPECT_EQ(TestDisplayWindow().m_num_sweeps, 2);
    }
}

// A pass that keeps the first sweeps of the last one takes on the sums of the last averaging
// (or the one before): every pass's average is, bit for bit, that of the same sweeps averaged
// afresh, whatever sweeps come after the kept ones (shorter, longer than the display, none).
TEST_F(SweepAverage, KeptSweepsGiveTheAverageOfTheSameSweepsAveragedAfresh)
{
    struct Case
    {
        const char* what;
        int points;
        std::vector<std::vector<long>> passes;
    };
    const Case cases[] = {
        {"a sweep added after the kept ones", 100, {{100, 100}, {100, 100, 100}}},
        {"a shorter sweep added", 100, {{100, 100}, {100, 100, 40}}},
        {"two sweeps added, one longer than the display", 100, {{100, 100}, {100, 100, 30, 120}}},
        {"added, then taken away again", 100, {{100, 100}, {100, 100, 60}, {100, 100}, {100, 100, 60}}},
        {"sweeps of unequal lengths kept", 100, {{100, 70, 20}, {100, 70, 20, 100}, {100, 70}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CDisplayChannel channel(TestDisplayWindow());
        std::vector<long> last;
        for (const std::vector<long>& lengths : c.passes) {
            // The leading sweeps this pass shares with the last keep their values.
            size_t kept = 0;
            while (kept < last.size() && kept < lengths.size() && last[kept] == lengths[kept])
                ++kept;
            long kept_points = 0;
            for (size_t s = 0; s < kept; ++s)
                kept_points += lengths[s];
            const int sweeps = static_cast<int>(lengths.size());
            if (kept > 0)
                channel.KeepSweepsOf(kept_points, c.points, sweeps);
            else
                channel.ReserveDataSize(c.points, sweeps);
            TestDisplayWindow().m_block_separator_vector.clear();
            long end = 0;
            for (size_t s = 0; s < lengths.size(); ++s) {
                if (s >= kept)
                    for (long i = 0; i < lengths[s]; ++i)
                        channel.AddData(static_cast<float>(BASE[s % 4] + i) * 1.1f);
                end += lengths[s];
                TestDisplayWindow().m_block_separator_vector.push_back(end);
            }
            channel.AverageSweeps(false, kept);
            const std::vector<float> average = Values(channel.m_average_data);

            CDisplayChannel fresh(TestDisplayWindow());
            Load(fresh, lengths, c.points, 1.1f);
            fresh.AverageSweeps(false);
            EXPECT_EQ(average, Values(fresh.m_average_data)) << "pass of " << lengths.size() << " sweeps";
            last = lengths;
        }
    }
}

// A pass whose sweeps are the last averaging's, each window moved within its sweep, takes
// on the sums of the points both windows hold: every pass's average is, bit for bit, that of
// the same sweeps averaged afresh, and a move the sums cannot follow (as long as the window
// or more, a sweep cut short) is averaged afresh.
TEST_F(SweepAverage, SweepsMovedWithinThemselvesGiveTheAverageOfTheSameSweepsAveragedAfresh)
{
    // Sample t of sweep s: values whose single-precision sums round, so that sums of other
    // samples or another order show.
    const auto sample = [](size_t s, long t) {
        return static_cast<float>(std::sin(0.0137 * static_cast<double>(t) + static_cast<double>(s)) * 1000.3 +
                                  0.1 * static_cast<double>(s));
    };
    struct Pass
    {
        long start;     // the windows' first sample
        int64_t moved;  // what the pass says of it
        long last = -1; // the last sweep's length, when cut short
    };
    struct Case
    {
        const char* what;
        std::vector<Pass> passes;
    };
    const int points = 100;
    const size_t sweeps = 3;
    const Case cases[] = {
        {"moved on and back", {{0, 0}, {37, 37}, {5, -32}, {6, 1}, {105, 99}}},
        {"moved by the window or more", {{0, 0}, {100, 100}, {350, 250}, {250, -100}}},
        {"a sweep cut short", {{0, 0}, {20, 20, 60}, {30, 10}, {40, 10, 90}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CDisplayChannel channel(TestDisplayWindow());
        channel.ReserveDataSize(points, static_cast<int>(sweeps));
        for (const Pass& pass : c.passes) {
            const auto fill = [&](CDisplayChannel& into) {
                TestDisplayWindow().m_block_separator_vector.clear();
                long end = 0;
                for (size_t s = 0; s < sweeps; ++s) {
                    const long length = s + 1 == sweeps && pass.last >= 0 ? pass.last : points;
                    for (long i = 0; i < length; ++i)
                        into.AddData(sample(s, pass.start + i));
                    end += length;
                    TestDisplayWindow().m_block_separator_vector.push_back(end);
                }
                into.EndSweepsOf();
            };
            channel.KeepSweepsOf(0, points, static_cast<int>(sweeps));
            fill(channel);
            channel.AverageHeldSweeps(false, 0, pass.moved);
            const std::vector<float> average = Values(channel.m_average_data);

            CDisplayChannel fresh(TestDisplayWindow());
            fresh.ReserveDataSize(points, static_cast<int>(sweeps));
            fill(fresh);
            fresh.AverageHeldSweeps(false, 0);
            ASSERT_EQ(average.size(), static_cast<size_t>(points));
            EXPECT_EQ(average, Values(fresh.m_average_data)) << "window from " << pass.start;
        }
    }
}

// Sweeps whose windows moved within their stores by less than a window are moved within
// the buffer: it then holds, bit for bit, what adding the moved windows gives, moved on or
// back, once or again and again. A move of a window or more, none, a window past its store's
// end, or a buffer that does not hold the sweeps one window each (one cut short, one left
// out) leaves the buffer as it was and is refused; the windows are then added as ever. The
// average after each pass is, bit for bit, that of the same sweeps averaged afresh.
TEST_F(SweepAverage, SweepsMovedWithinTheirStoresHoldWhatAddingTheirWindowsGives)
{
    const long points = 100;
    const long stored = 400;
    std::vector<std::deque<float>> stores(3);
    for (size_t s = 0; s < stores.size(); ++s) {
        for (long t = 0; t < stored; ++t)
            stores[s].push_back(static_cast<float>(std::sin(0.0137 * static_cast<double>(t) + 5.0 * s) * 1000.3));
    }
    struct Pass
    {
        int64_t moved;
        bool moves; // whether the buffer is moved
    };
    struct Case
    {
        const char* what;
        std::vector<int64_t> firsts; // each sweep's window before the first pass
        std::vector<Pass> passes;
        bool cut = false; // the last sweep one value short before the first pass
    };
    const Case cases[] = {
        {"moved on and back", {10, 50, 150}, {{37, true}, {-32, true}, {1, true}, {-1, true}, {99, true}, {-99, true}}},
        {"one sweep", {100}, {{5, true}, {-60, true}, {94, true}}},
        {"two sweeps, the last one first", {150, 60}, {{-50, true}, {60, true}}},
        {"moved by the window or more", {150, 150, 150}, {{100, false}, {-100, false}, {-150, false}, {3, true}}},
        {"not moved", {20, 30, 40}, {{0, false}}},
        {"a window past its store's end", {290, 10, 10}, {{11, false}, {-1, false}, {-5, true}}},
        {"a window before its store's start", {5, 10, 10}, {{-6, false}, {1, false}, {1, true}}},
        {"a sweep cut short", {10, 20, 30}, {{10, false}, {10, true}}, true},
    };
    const auto windows = [&](const std::vector<int64_t>& firsts) {
        std::vector<CDisplayChannel::SweepWindow> made;
        for (size_t s = 0; s < firsts.size(); ++s)
            made.push_back({&stores[s], firsts[s]});
        return made;
    };
    // What adding the windows leaves, as a pass that moves nothing adds them; the
    // separators of sweeps one window each.
    const auto add = [&](CDisplayChannel& channel, const std::vector<int64_t>& firsts, bool cut) {
        channel.KeepSweepsOf(0, static_cast<int>(points), static_cast<int>(firsts.size()));
        TestDisplayWindow().m_block_separator_vector.clear();
        for (size_t s = 0; s < firsts.size(); ++s) {
            const long length = cut && s + 1 == firsts.size() ? points - 1 : points;
            if (firsts[s] >= 0 && firsts[s] + length <= stored)
                channel.AddData(stores[s], static_cast<size_t>(firsts[s]), static_cast<size_t>(length));
            TestDisplayWindow().m_block_separator_vector.push_back(static_cast<long>(s + 1) * points);
        }
        channel.EndSweepsOf();
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CDisplayChannel channel(TestDisplayWindow());
        channel.ReserveDataSize(static_cast<int>(points), static_cast<int>(c.firsts.size()));
        std::vector<int64_t> firsts = c.firsts;
        add(channel, firsts, c.cut);
        channel.AverageHeldSweeps(false, 0);
        for (const Pass& pass : c.passes) {
            SCOPED_TRACE(pass.moved);
            for (int64_t& first : firsts)
                first += pass.moved;
            channel.KeepSweepsOf(0, static_cast<int>(points), static_cast<int>(firsts.size()));
            const std::vector<float> before = Values(channel.GetDisplayData());
            ASSERT_EQ(channel.MoveHeldSweeps(windows(firsts), points, pass.moved), pass.moves);
            if (pass.moves) {
                channel.EndSweepsOf();
            } else {
                EXPECT_EQ(Values(channel.GetDisplayData()), before);
                add(channel, firsts, false);
            }
            // The average the pass takes on from the move is that of the sweeps averaged afresh.
            channel.AverageHeldSweeps(false, 0, pass.moved);
            CDisplayChannel fresh(TestDisplayWindow());
            fresh.ReserveDataSize(static_cast<int>(points), static_cast<int>(firsts.size()));
            add(fresh, firsts, false);
            fresh.AverageHeldSweeps(false, 0);
            EXPECT_EQ(Values(channel.GetDisplayData()), Values(fresh.GetDisplayData()));
            EXPECT_EQ(channel.GetNumPointsInDisplayBuffer(), fresh.GetNumPointsInDisplayBuffer());
            EXPECT_EQ(Values(channel.m_average_data), Values(fresh.m_average_data));
        }
    }
}

// Only as many sweeps count as the display was reserved for.
TEST_F(SweepAverage, OnlyTheReservedSweepsCount)
{
    CDisplayChannel channel(TestDisplayWindow());
    Load(channel, {3, 3, 3}, 3);
    TestDisplayWindow().m_num_sweeps = 2;
    channel.AverageSweeps(false);
    ASSERT_EQ(channel.m_average_data.size(), 3u);
    EXPECT_FLOAT_EQ(channel.m_average_data[1], 601.0f);
}

} // namespace
