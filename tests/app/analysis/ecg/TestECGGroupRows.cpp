// The averaged cycle, timing entries and TP durations of ECG group rows, and the presets.
#include "CECGSetupValues.h"
#include "ECGGroupRows.h"
#include "ECGPresets.h"

#include <gtest/gtest.h>

#include <deque>
#include <vector>

namespace {
using namespace ecgrows;

CECGClassifierData EcgRowCycle(int state, double rate, int64_t r_index, int block = 0, double offset = 0)
{
    CECGClassifierData cycle;
    cycle.m_state = state;
    cycle.m_rate = rate;
    cycle.m_r_index = r_index;
    cycle.m_block_index = block;
    cycle.m_block_time_offset = offset;
    return cycle;
}

TEST(ECGGroupRows, AverageAndTimingOfAcceptedCycles)
{
    // Cycle 0 is an artifact; 1 to 3 are accepted at 60, 120 and 60 bpm, cycle 3's waveform
    // is one point short and stays out of the average.
    const std::vector<CECGClassifierData> records = {EcgRowCycle(0, 50, 100),   EcgRowCycle(1, 60, 1100),
                                                     EcgRowCycle(2, 120, 2100), EcgRowCycle(1, 60, 2600),
                                                     CECGClassifierData(),      CECGClassifierData()};
    const std::vector<std::deque<float>> waves = {{100, 100, 100}, {1, 2, 3}, {3, 4, 8}, {50, 50}};
    BlockRates rates{{1000}, 100};
    std::deque<float> average;
    std::vector<double> row;
    const double rate = AverageGroup(records, waves, 2, 0, 4, 0, rates, average, row);
    EXPECT_EQ(rate, 1000);
    ASSERT_EQ(row.size(), 48u);
    EXPECT_EQ(average, (std::deque<float>{2, 3, 5.5f}));
    EXPECT_EQ(row[0], 2);
    EXPECT_DOUBLE_EQ(row[1], 1.1); // the first accepted R wave, not the artifact's
    const double mean_rr = (1000.0 + 500.0 + 1000.0) / 3;
    EXPECT_NEAR(row[3], mean_rr, 1e-9);
    EXPECT_NEAR(row[2], 60000.0 / mean_rr, 1e-9);
    // Cycles 2 and 3 follow accepted cycles: |500 - 1000| and |1000 - 500|.
    EXPECT_NEAR(row[4], 500.0, 1e-9);
    for (size_t k = 5; k < row.size(); ++k)
        EXPECT_EQ(row[k], 0.0) << k;
}

TEST(ECGGroupRows, PredecessorFromThePreviousGroupAndBlockRate)
{
    // Block 1 runs at 500 samples/s and starts 30 s into the analysed span.
    const std::vector<CECGClassifierData> records = {
        EcgRowCycle(1, 100, 0),          EcgRowCycle(1, 75, 250, 1, 30), EcgRowCycle(-2, 60, 650, 1, 30),
        EcgRowCycle(1, 60, 1000, 1, 30), CECGClassifierData(),           CECGClassifierData()};
    const std::vector<std::deque<float>> waves(4, std::deque<float>{1, 1});
    BlockRates rates{{1000, 500}, 100};
    std::deque<float> average;
    std::vector<double> row;
    EXPECT_EQ(AverageGroup(records, waves, 1, 1, 4, 0, rates, average, row), 500);
    EXPECT_DOUBLE_EQ(row[1], 250.0 / 500 + 30);
    EXPECT_NEAR(row[3], (800.0 + 1000.0) / 2, 1e-9);
    // Only cycle 1 follows an accepted cycle (cycle 0 of the previous group): |800 - 600|.
    EXPECT_NEAR(row[4], 200.0, 1e-9);
    // With the first group's start after cycle 0, cycle 0 was never processed.
    AverageGroup(records, waves, 0, 1, 4, 1, rates, average, row);
    EXPECT_EQ(row[4], 0.0);
}

TEST(ECGGroupRows, TooFewWaveformsAverageNothing)
{
    const std::vector<CECGClassifierData> records = {EcgRowCycle(1, 60, 500), EcgRowCycle(1, 60, 1500),
                                                     CECGClassifierData(), CECGClassifierData()};
    const std::vector<std::deque<float>> waves = {{1, 2}};
    std::deque<float> average = {9};
    std::vector<double> row;
    AverageGroup(records, waves, 0, 0, 2, 0, BlockRates{{}, 1000}, average, row);
    EXPECT_TRUE(average.empty());
    EXPECT_DOUBLE_EQ(row[1], 0.5);
    EXPECT_EQ(row[2], 0.0);
    EXPECT_EQ(row[3], 0.0);
}

std::vector<double> EcgTPRow(double rr, double p_begin, double r, double t_end)
{
    std::vector<double> row(48, 0.0);
    row[3] = rr;
    row[37] = p_begin;
    row[42] = r;
    row[47] = t_end;
    row[13] = -7; // overwritten for every row but the last
    return row;
}

TEST(ECGGroupRows, TPDurationBetweenNeighbouringGroups)
{
    std::vector<std::vector<double>> rows = {EcgTPRow(1000, 0, 100, 450), EcgTPRow(1200, 50, 200, 500)};
    CalculateTPIntervals(rows, {1000, 1000});
    EXPECT_NEAR(rows[0][13], 1100 - 500, 1e-9);
    EXPECT_EQ(rows[1][13], 0.0);

    // Rows of blocks at different rates: each span in its own row's rate.
    std::vector<std::vector<double>> mixed = {EcgTPRow(1000, 0, 100, 450), EcgTPRow(1200, 50, 125, 500),
                                              EcgTPRow(800, 10, 60, 300)};
    CalculateTPIntervals(mixed, {1000, 500, 500});
    EXPECT_NEAR(mixed[0][13], 1100 - (150 + 350), 1e-9);
    EXPECT_NEAR(mixed[1][13], 1000 - (100 + 750), 1e-9);
    EXPECT_EQ(mixed[2][13], 0.0);

    std::vector<std::vector<double>> one = {EcgTPRow(1000, 0, 100, 450)};
    CalculateTPIntervals(one, {1000});
    EXPECT_EQ(one[0][13], -7.0);
}

TEST(ECGPresets, EachRowIntoTheRecord)
{
    using ecgpresets::ANIMAL_PRESETS;
    const wxArrayString choices = ecgpresets::PresetChoices();
    ASSERT_EQ(choices.size(), 10u);
    EXPECT_EQ(choices[0], "Current");
    EXPECT_EQ(choices[6], "Guinea Pig");
    EXPECT_EQ(choices[9], "Zebrafish");
    // Record numbers of the preset's columns, in the table's order.
    const size_t numbers[] = {3, 4, 5, 6, 7, 8, 37, 9, 36, 23, 25, 1};
    for (int k = 0; k < ecgpresets::NUM_PRESETS; ++k) {
        const ecgpresets::AnimalPreset& p = ANIMAL_PRESETS[size_t(k)];
        SCOPED_TRACE(p.name);
        CECGSetupValues values;
        values.sensitivity = 7;
        values.limits[CECGSetupValues::LIMIT_NOISE] = {3, 4};
        values.methods[CECGSetupValues::P_END] = 1;
        std::vector<double> before(CECGSetupValues::NUM_SETTINGS, 0.0);
        values.Store(before);
        ecgpresets::ApplyPreset(k, values);
        std::vector<double> after = before;
        values.Store(after);
        const int expected[] = {p.rate_min, p.rate_max, p.qrs_width, p.pre_p_baseline, p.max_pr,
                                p.max_rt,   p.min_rt,   p.st_point,  p.cycle_duration, 2,
                                2,          p.sensitivity};
        for (size_t i = 0; i < std::size(numbers); ++i) {
            EXPECT_EQ(after[numbers[i]], expected[i]) << "setting " << numbers[i];
            after[numbers[i]] = before[numbers[i]];
        }
        EXPECT_EQ(after, before); // nothing else changes
    }
    EXPECT_EQ(ANIMAL_PRESETS[1].rate_max, 1000);
    EXPECT_EQ(ANIMAL_PRESETS[1].cycle_duration, 300);
    CECGSetupValues untouched;
    ecgpresets::ApplyPreset(9, untouched);
    ecgpresets::ApplyPreset(-1, untouched);
    EXPECT_EQ(untouched.qrs_width, CECGSetupValues().qrs_width);
}
} // namespace
