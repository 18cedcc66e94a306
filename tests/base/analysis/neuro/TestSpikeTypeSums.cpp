// Spike searches that add each window into its type's sums as they write it, against a
// sorting of their records and windows afterwards.
#include "CAutoMarkCalculation.h"
#include "CSpikeClassifierData.h"
#include "CSpikeTypeSums.h"
#include "SpikeSorting.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <deque>
#include <iterator>
#include <limits>
#include <vector>

namespace spiketypesumstest {

// A spike every 40 samples from sample 40 on, its height cycling through 6, 9 and 14 and
// its half-height run through 1, 3 and 5 samples either side (a triangle), on a ripple
// that stays below the lower threshold; seed shifts both cycles.
std::deque<float> SpikeBlock(size_t n, int seed)
{
    const float heights[3] = {6, 9, 14};
    const int64_t halves[3] = {1, 3, 5};
    std::deque<float> x;
    for (size_t i = 0; i < n; ++i)
        x.push_back(static_cast<float>((i * 37 + static_cast<size_t>(seed)) % 11) / 10.0f - 0.5f);
    for (size_t peak = 40, k = static_cast<size_t>(seed); peak + 40 < n; peak += 40, ++k) {
        const float height = heights[k % 3];
        const int64_t half = halves[(k / 3 + k) % 3];
        for (int64_t d = -2 * half; d <= 2 * half; ++d)
            x[static_cast<size_t>(static_cast<int64_t>(peak) + d)] +=
                height * (1.0f - static_cast<float>(std::abs(d)) / static_cast<float>(2 * half + 1));
    }
    return x;
}

SpikeTypeWindow Window(double height_min, double height_max, double width_min, double width_max)
{
    SpikeTypeWindow w;
    w.height_min = height_min;
    w.height_max = height_max;
    w.width_min = width_min;
    w.width_max = width_max;
    return w;
}

const SpikeTypeWindow kAll = Window(0, 1e9, 0, 1e9);

// Three blocks at 1000, 500 and 2000 samples per second with windows of 30 ms: 30, 15 and
// 60 samples, so that later windows are shorter or longer than the first. For each set of
// type windows, the averages the sums leave are those of the records and windows sorted
// after the search, bit for bit.
TEST(SpikeTypeSums, ASearchLeavesTheAveragesOfItsSpikesSortedAfterwards)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const std::vector<std::vector<SpikeTypeWindow>> cases = {
        {kAll},
        {kAll, Window(5, 8, 0, 1e9)},
        // Overlapping: the first type that holds a spike takes it.
        {kAll, Window(5, 8, 0, 1e9), Window(8, 12, 0, 1e9), Window(8, 20, 0, 1e9)},
        // By width, with a type no spike falls in and one whose bound is not a number.
        {kAll, Window(0, 100, 0, 4000), Window(0, 100, 4000, 8000), Window(50, 60, 0, 1e9), Window(0, nan, 0, 1e9)},
    };
    const std::vector<double> settings = {0, 0, 0, 5, 2, 0.03};
    const float rates[3] = {1000, 500, 2000};
    for (size_t c = 0; c < cases.size(); ++c) {
        SCOPED_TRACE(c);
        const std::vector<SpikeTypeWindow>& windows = cases[c];
        CSpikeTypeSums sums(windows);
        std::vector<int> peaks;
        std::vector<CSpikeClassifierData> records;
        std::vector<std::deque<float>> waveforms;
        CAutoMarkCalculation engine;
        double offset = 0;
        for (int b = 0; b < 3; ++b) {
            const std::deque<float> x = SpikeBlock(1500, b);
            engine.FindSpike_Location(x, peaks, records, waveforms, rates[b], 0, -1, settings, nullptr, offset, &sums);
            offset += 1.5;
        }
        ASSERT_GT(spikesorting::SpikeCount(records), 90u);
        spikesorting::SortSpikesIntoTypes(records, windows);
        const std::vector<std::deque<float>> expected =
            spikesorting::SpikeTypeAverages(records, waveforms, windows.size());
        const std::vector<std::deque<float>> averages = sums.Averages();
        ASSERT_EQ(averages.size(), windows.size());
        for (size_t k = 0; k < windows.size(); ++k) {
            ASSERT_EQ(averages[k].size(), 30u) << "type " << k;
            EXPECT_EQ(averages[k], expected[k]) << "type " << k;
        }
    }
}

// The sums stand for a sorting with the same number of types and the same user types'
// windows; UnSorted's window is never tested.
TEST(SpikeTypeSums, TheyStandOnlyForTheWindowsTheySortedBy)
{
    const std::vector<SpikeTypeWindow> made = {kAll, Window(5, 8, 0, 1e9), Window(8, 12, 100, 200)};
    const CSpikeTypeSums sums(made);
    struct Case
    {
        std::vector<SpikeTypeWindow> windows;
        bool same;
    };
    const Case cases[] = {
        {made, true},
        {{Window(1, 2, 3, 4), made[1], made[2]}, true},
        {{kAll, Window(5, 8, 0, 1e8), made[2]}, false},
        {{kAll, made[1], Window(8, 12, 101, 200)}, false},
        {{kAll, made[1]}, false},
        {{kAll, made[1], made[2], made[2]}, false},
    };
    for (size_t c = 0; c < std::size(cases); ++c)
        EXPECT_EQ(sums.SortsAs(cases[c].windows), cases[c].same) << "case " << c;
}

} // namespace spiketypesumstest
