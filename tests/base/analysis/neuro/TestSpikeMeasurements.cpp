// The spike histogram, the intervals, the rows of the results table and the export texts.
#include "CSpikeClassifierData.h"
#include "SpikeMeasurements.h"
#include "ZvoTestSupport.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace spikemeasuretest {

// NaN makes every ordered comparison false, so a check written only as "bin <= 0" would let this
// width through.
const double kNaN = std::numeric_limits<double>::quiet_NaN();

// Height and width keep their defaults because the tests that use this helper look only at
// position and type.
CSpikeClassifierData At(int64_t position, int code)
{
    CSpikeClassifierData s;
    s.m_position = position;
    s.m_block_index = position;
    s.m_type_code = code;
    return s;
}

// The spikes and the two summary records after them (position 0).
std::vector<CSpikeClassifierData> Records(std::vector<CSpikeClassifierData> spikes)
{
    // Both records sit at position 0 with default fields. A histogram that took them for spikes
    // would start at 0 instead of at the first spike and count two spikes too many.
    spikes.push_back(CSpikeClassifierData());
    spikes.push_back(CSpikeClassifierData());
    return spikes;
}

TEST(SpikeHistogram, ThreeSpikesASecondApartInOneSecondBins)
{
    const auto records = Records({At(1000, 1), At(11000, 1), At(21000, 1)});
    const spikemeasure::SpikeHistogram h = spikemeasure::BuildSpikeHistogram(records, 2, 10000.0f, 1.0);
    // The last spike lies 20000 samples, or 2 s, after the first and falls in bin 2, so the fourth
    // bin stays empty after it.
    ASSERT_EQ(h.num_bins, 4u);
    EXPECT_EQ(h.first, 1000);
    // The counts lie type by type: slots 0 to 3 are the bins of type 0 and slots 4 to 7 those of
    // type 1. Bins are measured from the first spike, so the spike at 11000 is 1 s in and lands in
    // slot 4 + 1.
    EXPECT_EQ(h.counts, (std::vector<double>{0, 0, 0, 0, 1, 1, 1, 0}));
    EXPECT_DOUBLE_EQ(h.interval_max_ms, 1000);
    EXPECT_DOUBLE_EQ(h.interval_min_ms, 1000);
    EXPECT_EQ(h.type_positions[1], (std::vector<int64_t>{1000, 11000, 21000}));
    EXPECT_EQ(h.LargestCount(), 1);
}

TEST(SpikeHistogram, ExcludedSpikesCountAsUnsortedAndIntervalsStayWithinAType)
{
    // Neighbouring spikes are 500, 100 and 1400 ms apart here, but each pair is of different
    // types, so none of these distances may show up as an interval.
    const auto records = Records({At(0, 1), At(5000, 2), At(6000, -1), At(20000, 1)});
    const spikemeasure::SpikeHistogram h = spikemeasure::BuildSpikeHistogram(records, 3, 10000.0f, 1.0);
    ASSERT_EQ(h.num_bins, 4u);
    // The spike of code -1 is 0.6 s in and is counted in row 0, bin 0, not in the row of type 1.
    EXPECT_EQ(h.Count(0, 0), 1);
    EXPECT_EQ(h.Count(1, 0), 1);
    EXPECT_EQ(h.Count(1, 2), 1);
    EXPECT_EQ(h.Count(2, 0), 1);
    // Only type 1 has two spikes: 2 s apart.
    EXPECT_DOUBLE_EQ(h.interval_max_ms, 2000);
    EXPECT_DOUBLE_EQ(h.interval_min_ms, 2000);
}

TEST(SpikeHistogram, NoSpikeOrNoBinWidthBuildsNoHistogram)
{
    const auto spikes = Records({At(1000, 0), At(9000, 0)});
    struct Case
    {
        const char* what;
        std::vector<CSpikeClassifierData> records;
        float speed;
        double bin;
    };
    // The spikes in use are 0.8 s apart, so a bin of 1e-300 s would ask for about 8e299 bins, far
    // more than a size_t can hold. The width is positive and finite, so a check of its sign alone
    // does not stop it.
    const Case cases[] = {
        {"only the summaries", Records({}), 10000.0f, 1.0},
        {"no records", {}, 10000.0f, 1.0},
        {"a bin of 0", spikes, 10000.0f, 0.0},
        {"a negative bin", spikes, 10000.0f, -1.0},
        {"a bin that is not a number", spikes, 10000.0f, kNaN},
        {"no speed", spikes, 0.0f, 1.0},
        {"bins too small to count", spikes, 10000.0f, 1e-300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const spikemeasure::SpikeHistogram h = spikemeasure::BuildSpikeHistogram(c.records, 2, c.speed, c.bin);
        EXPECT_TRUE(h.Empty());
        EXPECT_TRUE(h.counts.empty());
    }
}

TEST(SpikeTypeRow, CountsPeriodsAndFrequenciesInTheMarkWindows)
{
    // Type 1 at 0, 1000, 2000 and 4000 samples from the first spike at 10 kS/s.
    const auto records = Records({At(500, 1), At(1500, 1), At(2500, 1), At(3000, 0), At(4500, 1)});
    const spikemeasure::MarkWindow windows[3] = {
        spikemeasure::WindowAfterMark(0.0, 0.0, 0.25, 10000.0f), // [0, 2500): three spikes
        spikemeasure::WindowAfterMark(0.1, 0.0, 0.1, 10000.0f),  // [1000, 2000): one spike (the end is out)
        spikemeasure::WindowAfterMark(-1.0, 0.0, 2.0, 10000.0f), // "None"
    };
    EXPECT_EQ(windows[1].start, 1000);
    EXPECT_EQ(windows[1].end, 2000);
    EXPECT_FALSE(windows[2].used);
    const std::deque<float> average = {0, 0.2f, 0.6f, 1.0f, 0.7f, 0.4f, 0};
    // A window of 0.0007 s is 7 samples: centre 3; above half of it 2 samples forward and 2
    // backward, the centre in both.
    const std::vector<double> row = spikemeasure::SpikeTypeRow(1, average, records, windows, 10000.0f, 0.0007);
    // From index 3 on, the row holds three columns for each quantity, one per window: frequencies
    // in 3 to 5, periods in 6 to 8 and counts in 9 to 11.
    ASSERT_EQ(row.size(), 12u);
    EXPECT_EQ(row[0], -1);
    EXPECT_FLOAT_EQ(float(row[1]), 1.0f);
    // One sample lasts 100 microseconds at 10 kS/s, so the four samples counted give 400.
    EXPECT_DOUBLE_EQ(row[2], 4 * 100.0);
    EXPECT_EQ(row[9], 3);
    // Three spikes leave two intervals of 1000 samples, a mean period of 100 ms and so 10 spikes
    // per second.
    EXPECT_DOUBLE_EQ(row[6], 100.0);
    EXPECT_DOUBLE_EQ(row[3], 10.0);
    // A single spike is counted but has no interval, so its period and frequency read -1 as
    // missing.
    EXPECT_EQ(row[10], 1);
    EXPECT_EQ(row[7], -1);
    EXPECT_EQ(row[4], -1);
    // The "None" window counts nothing: count, period and frequency missing.
    EXPECT_EQ(row[11], -1);
    EXPECT_EQ(row[8], -1);
    EXPECT_EQ(row[5], -1);
    // Without an average the height and width are missing.
    EXPECT_EQ(spikemeasure::SpikeTypeRow(1, {}, records, windows, 10000.0f, 0.0007)[1], -1);
}

TEST(SpikeExports, TheHistogramAndAverageTextsWriteCommasAndPointsInEveryLocale)
{
    const auto records = Records({At(1000, 1), At(11000, 1), At(21000, 2)});
    const spikemeasure::SpikeHistogram h = spikemeasure::BuildSpikeHistogram(records, 3, 10000.0f, 1.0);
    const std::vector<std::deque<float>> averages = {{0, 0.5f, 1, 0.5f, 0}, {0.25f, 1, 2, 1, 0}};
    // German number formatting writes a decimal comma, which would split a value over two columns
    // of this comma-separated text.
    for (const char* locale : {"C", "de_DE.UTF-8"}) {
        zvotest::ScopedNumericLocale numbers(locale);
        if (!numbers.IsOk())
            continue;
        SCOPED_TRACE(locale);
        // Each time is the bin's index times the bin width, counted from the first spike. The
        // empty last bin gets a row too, and every line ends in a comma.
        EXPECT_EQ(spikemeasure::HistogramExportText(h, 1.0),
                  "Spike Histogram Data\nTime,Unsorted,Type A,Type B,\n"
                  "0.000000,0,1,0,\n1.000000,0,1,0,\n2.000000,0,0,1,\n3.000000,0,0,0,\n");
        // Samples are 0.1 ms apart at 10 kS/s, and each row takes one sample from each average.
        EXPECT_EQ(spikemeasure::AverageExportText(averages, 10000.0f),
                  "Average SPIKE Cycle Data\nTime (ms),Group1,Group2,\n"
                  "0.000000,0.000000,0.250000,\n0.100000,0.500000,1.000000,\n0.200000,1.000000,2.000000,\n"
                  "0.300000,0.500000,1.000000,\n0.400000,0.000000,0.000000,\n");
    }
}

} // namespace spikemeasuretest
