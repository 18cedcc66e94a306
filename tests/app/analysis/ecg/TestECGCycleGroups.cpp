// Validation, grouping and the outlier page of detected ECG cycles, without a window.
#include "CECGSetupValues.h"
#include "ECGCycleGroups.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {
using namespace ecgcycles;

// A settings record with every limit at its initial value.
std::vector<double> EcgGroupSettings()
{
    // Store writes the limits into the flat settings vector, where a lower limit is followed by
    // its upper one, for example 3 and 4 for the rate or 11 and 12 for the R amplitude. The tests
    // below change limits through these indices.
    std::vector<double> settings(CECGSetupValues::NUM_SETTINGS, 0.0);
    CECGSetupValues values;
    values.limits[CECGSetupValues::LIMIT_P_AMPLITUDE] = {-100000, 100000};
    values.limits[CECGSetupValues::LIMIT_T_AMPLITUDE] = {-100000, 100000};
    values.Store(settings);
    return settings;
}

// A cycle inside every initial limit.
CECGClassifierData EcgGoodCycle(int64_t r_index = 0, int block = 0)
{
    // Tests spoil single fields of this cycle, so each value here must stay inside its limits;
    // otherwise a rejection could come from the wrong test.
    CECGClassifierData cycle;
    cycle.m_state = 1;
    cycle.m_r_index = r_index;
    cycle.m_rate = 70;
    cycle.m_r_amplitude = 1;
    cycle.m_activity = 5;
    cycle.m_noise = 2;
    cycle.m_minimum = 0.5;
    cycle.m_p_amplitude = 0.1;
    cycle.m_t_amplitude = 0.3;
    cycle.m_block_index = block;
    // With R peaks 1000 samples apart the number counts from 1: index 2000 gives cycle 3. It
    // starts again in a block whose indices start again at 0.
    cycle.m_cycle_number = int32_t(r_index / 1000) + 1;
    return cycle;
}

// The cycles followed by the two summaries the detection appends.
std::vector<CECGClassifierData> EcgWithSummaries(std::vector<CECGClassifierData> cycles)
{
    // The code under test treats the last two records as summaries, not as cycles. Without them
    // the final real cycles would be left out of the counts.
    cycles.push_back(CECGClassifierData());
    cycles.push_back(CECGClassifierData());
    return cycles;
}

std::string EcgUtf8(const wxString& text)
{
    // Plain UTF-8 strings let a failed comparison print readable text.
    return std::string(text.utf8_str());
}

TEST(ECGCycleValidation, EachLimitAtAndPastItsBounds)
{
    struct Case
    {
        int limit;
        double value;
        bool accepted;
    };
    // A NaN compares false with both bounds, so it has to be rejected explicitly or by a test
    // phrased as being inside the limits.
    const double nan = std::nan("");
    // Limits: rate 10..200.1, R amplitude 0..10000, activity and noise and minimum 0..1e6,
    // P and T amplitude -1e5..1e5 (with 200.1 showing that the rate bounds are single precision).
    const Case cases[] = {
        {CECGSetupValues::LIMIT_RATE, 10, true},
        {CECGSetupValues::LIMIT_RATE, 9.999, false},
        {CECGSetupValues::LIMIT_RATE, double(float(200.1)), true},
        {CECGSetupValues::LIMIT_RATE, double(float(200.1)) + 1e-9, false},
        {CECGSetupValues::LIMIT_RATE, nan, false},
        {CECGSetupValues::LIMIT_R_AMPLITUDE, 0, true},
        {CECGSetupValues::LIMIT_R_AMPLITUDE, -1e-9, false},
        {CECGSetupValues::LIMIT_R_AMPLITUDE, 10000, true},
        {CECGSetupValues::LIMIT_R_AMPLITUDE, 10000.001, false},
        {CECGSetupValues::LIMIT_R_AMPLITUDE, nan, false},
        {CECGSetupValues::LIMIT_ACTIVITY, 1e6, true},
        {CECGSetupValues::LIMIT_ACTIVITY, 1e6 + 1, false},
        {CECGSetupValues::LIMIT_NOISE, -1, false},
        {CECGSetupValues::LIMIT_NOISE, nan, false},
        {CECGSetupValues::LIMIT_MINIMUM, 0, true},
        {CECGSetupValues::LIMIT_MINIMUM, 1e6 + 1, false},
        {CECGSetupValues::LIMIT_P_AMPLITUDE, -100000, true},
        {CECGSetupValues::LIMIT_P_AMPLITUDE, -100000.5, false},
        {CECGSetupValues::LIMIT_T_AMPLITUDE, 100000, true},
        {CECGSetupValues::LIMIT_T_AMPLITUDE, nan, false},
    };
    std::vector<double> settings = EcgGroupSettings();
    // As a float 200.1 becomes about 200.100006. That value is accepted, though it is above the
    // double 200.1, and 1e-9 more is rejected.
    settings[4] = 200.1;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "limit " << c.limit << " value " << c.value);
        CECGClassifierData cycle = EcgGoodCycle();
        cycle.SetClassifierValue(c.limit, c.value);
        std::vector<CECGClassifierData> records = EcgWithSummaries({cycle});
        // Validation writes the verdict into m_state of the records passed in. The final false
        // means that states set by hand are not remembered.
        const ValidationOutcome outcome = ValidateCycles(records, settings, false);
        EXPECT_EQ(records[0].m_state, c.accepted ? STATE_VALID : STATE_ARTIFACT);
        EXPECT_EQ(outcome.accepted, c.accepted ? 1 : 0);
        EXPECT_EQ(outcome.rejected, c.accepted ? 0 : 1);
        // The rejection must be booked under the limit that was broken, not merely raise the
        // total.
        EXPECT_EQ(outcome.rejections[size_t(c.limit)].count, c.accepted ? 0 : 1);
    }
}

TEST(ECGCycleValidation, FirstFailingTestInOrderCountsTheCycle)
{
    using L = CECGSetupValues::Limit;
    struct Case
    {
        // The limits broken together in one cycle; their order in this list has no influence on
        // the result.
        std::vector<int> failing;
        int counted;
    };
    // Together the cases fix the precedence: R amplitude before rate, rate before activity and T
    // amplitude, noise before minimum, and minimum and T amplitude before P amplitude.
    const Case cases[] = {
        {{L::LIMIT_RATE, L::LIMIT_R_AMPLITUDE}, L::LIMIT_R_AMPLITUDE},
        {{L::LIMIT_ACTIVITY, L::LIMIT_RATE, L::LIMIT_T_AMPLITUDE}, L::LIMIT_RATE},
        {{L::LIMIT_NOISE, L::LIMIT_MINIMUM}, L::LIMIT_NOISE},
        {{L::LIMIT_P_AMPLITUDE, L::LIMIT_MINIMUM}, L::LIMIT_MINIMUM},
        {{L::LIMIT_P_AMPLITUDE, L::LIMIT_T_AMPLITUDE}, L::LIMIT_T_AMPLITUDE},
        {{L::LIMIT_P_AMPLITUDE}, L::LIMIT_P_AMPLITUDE},
    };
    for (const Case& c : cases) {
        // The value 1e9 used below exceeds all the upper limits, so each listed limit really
        // fails.
        CECGClassifierData cycle = EcgGoodCycle();
        for (int limit : c.failing)
            cycle.SetClassifierValue(limit, 1e9);
        std::vector<CECGClassifierData> records = EcgWithSummaries({cycle});
        const ValidationOutcome outcome = ValidateCycles(records, EcgGroupSettings(), false);
        // A cycle that breaks several limits is counted once, which keeps the sum of the counts
        // equal to the number of rejected cycles.
        for (int limit = 0; limit < CECGSetupValues::NUM_LIMITS; ++limit)
            EXPECT_EQ(outcome.rejections[size_t(limit)].count, limit == c.counted ? 1 : 0)
                << "case counted " << c.counted << ", limit " << limit;
    }
}

TEST(ECGCycleValidation, HandStatesAreKeptAndListedOnlyWhenRemembered)
{
    // States as the cycle list leaves them; the third cycle is an artifact by its values.
    const std::vector<int> states = {2, 3, -2, -3, -1, 1, 0};
    std::vector<CECGClassifierData> cycles;
    for (int state : states) {
        CECGClassifierData cycle = EcgGoodCycle();
        cycle.m_state = state;
        cycles.push_back(cycle);
    }
    // Two cycles get an amplitude far above the limit of 10000. Cycle 6 has state 0 and stays an
    // artifact; cycle 1 was included by hand with state 3, so its verdict depends on whether hand
    // states are remembered.
    cycles[6].m_r_amplitude = 1e9;
    cycles[1].m_r_amplitude = 1e9;

    std::vector<CECGClassifierData> remembered = EcgWithSummaries(cycles);
    const ValidationOutcome kept = ValidateCycles(remembered, EcgGroupSettings(), true);
    // The lists hold zero-based record indices, each followed by a comma. States 2 and 3 count as
    // included by hand, -2 and -3 as excluded; -1 is kept but appears in neither list.
    EXPECT_EQ(EcgUtf8(kept.included_by_hand), "0,1,");
    EXPECT_EQ(EcgUtf8(kept.excluded_by_hand), "2,3,");
    const std::vector<int> kept_states = {2, 3, -2, -3, -1, 1, 0};
    for (size_t i = 0; i < states.size(); ++i)
        EXPECT_EQ(remembered[i].m_state, kept_states[i]) << i;
    EXPECT_EQ(kept.accepted, 3); // two by hand and the valid one
    // Only cycle 6 counts as rejected. The cycles with states -2, -3 and -1 enter neither total.
    EXPECT_EQ(kept.rejected, 1);

    std::vector<CECGClassifierData> tested = EcgWithSummaries(cycles);
    // Without remembering, the values alone decide: cycle 1 drops from 3 to 0 for its amplitude,
    // and the excluded cycles 2 and 3 return to 1.
    const ValidationOutcome fresh = ValidateCycles(tested, EcgGroupSettings(), false);
    EXPECT_TRUE(fresh.included_by_hand.empty());
    EXPECT_TRUE(fresh.excluded_by_hand.empty());
    const std::vector<int> tested_states = {1, 0, 1, 1, 1, 1, 0};
    for (size_t i = 0; i < states.size(); ++i)
        EXPECT_EQ(tested[i].m_state, tested_states[i]) << i;
}

TEST(ECGCycleValidation, ReportAndResetAcceptEveryCycleOnTheSecondPass)
{
    std::vector<CECGClassifierData> cycles;
    for (double amplitude : {12000.0, 15000.5, 11000.0}) {
        CECGClassifierData cycle = EcgGoodCycle();
        cycle.m_r_amplitude = amplitude;
        cycles.push_back(cycle);
    }
    // An amplitude of 6 passes the lower limit of 5 set below, so this cycle fails by its activity
    // of 2e6 against a limit of 1e6.
    cycles[2].m_r_amplitude = 6;
    cycles[2].m_activity = 2e6; // rejected by activity instead
    std::vector<CECGClassifierData> records = EcgWithSummaries(cycles);
    std::vector<double> settings = EcgGroupSettings();
    // Lower limits other than zero make it visible that the reset brings them back to 0.
    settings[11] = 5;
    settings[13] = 3;
    const ValidationOutcome outcome = ValidateCycles(records, settings, false);
    ASSERT_EQ(outcome.accepted, 0);
    // The extremes come from the cycles each limit rejected, so the third cycle's amplitude of 6
    // does not lower the reported minimum of 12000. Limits that rejected nothing get no line.
    EXPECT_EQ(EcgUtf8(ArtifactReport(outcome)),
              "Check Artifact Settings:\n"
              "Rejected due to R amp Setting: 2 cycles\t Minimum R-Amplitude = 12000 \t Maximum R-Amplitude = 15000.5\n"
              "Rejected due to Activity Setting: 1 cycles\t Minimum Activity = 2e+06 \t Maximum Activity = 2e+06\n"
              "\n\nWould you like to Reset the Artifact settings so that all cycles are selected?");

    // An upper limit that rejected cycles moves just past the largest rejected value: 15000.5 + 1
    // for the R amplitude and 2e6 + 10 for the activity.
    ResetArtifactLimits(outcome, settings);
    EXPECT_DOUBLE_EQ(settings[12], 15001.5);
    EXPECT_DOUBLE_EQ(settings[14], 2e6 + 10);
    EXPECT_DOUBLE_EQ(settings[4], 1000); // the rate test rejected nothing
    for (size_t k : {3, 11, 13, 15, 31})
        EXPECT_EQ(settings[k], 0.0) << k;
    // The lower limits of the P and T amplitudes return to -100000 instead of 0, because these
    // amplitudes may be negative.
    EXPECT_EQ(settings[38], -100000.0);
    EXPECT_EQ(settings[40], -100000.0);
    // The same records are validated again, now with the widened limits.
    EXPECT_EQ(ValidateCycles(records, settings, false).accepted, 3);
}

TEST(ECGCycleValidation, TAmplitudeLineFollowsThePAmplitudeLine)
{
    CECGClassifierData p_fail = EcgGoodCycle();
    p_fail.m_p_amplitude = -2e5;
    CECGClassifierData t_fail = EcgGoodCycle();
    t_fail.m_t_amplitude = 3e5;
    // The T failure comes first in the records, so the order of the report lines cannot simply
    // follow the order of the cycles.
    std::vector<CECGClassifierData> records = EcgWithSummaries({t_fail, p_fail});
    const std::string report = EcgUtf8(ArtifactReport(ValidateCycles(records, EcgGroupSettings(), false)));
    const size_t p_line = report.find("Rejected due to P amplitude Value Setting: 1 cycles\t Minimum low = -200000");
    const size_t t_line = report.find(
        "Rejected due to T amplitude Value Setting: 1 cycles\t Minimum low = 300000 \t Minimum high = 300000\n");
    ASSERT_NE(p_line, std::string::npos);
    ASSERT_NE(t_line, std::string::npos);
    EXPECT_LT(p_line, t_line);
}

TEST(ECGCycleValidation, LimitPairsAreSwappedIntoOrder)
{
    std::vector<double> settings = EcgGroupSettings();
    settings[31] = 10;
    settings[32] = 5;
    settings[3] = 300;
    settings[4] = 20;
    // Pairs are put in order in place: 10 and 5 become 5 and 10, 300 and 20 become 20 and 300. The
    // pair 0 and 10000 is already in order and must stay.
    OrderLimitPairs(settings);
    EXPECT_EQ(settings[31], 5);
    EXPECT_EQ(settings[32], 10);
    EXPECT_EQ(settings[3], 20);
    EXPECT_EQ(settings[4], 300);
    EXPECT_EQ(settings[11], 0);
    EXPECT_EQ(settings[12], 10000);
}

// Cycles one second apart at 1000 samples/s, in blocks of the given sizes.
std::vector<CECGClassifierData> EcgBlockCycles(const std::vector<int>& block_sizes)
{
    // Sample indices restart at 0 in each block, so a span in seconds cannot be measured across a
    // block change.
    std::vector<CECGClassifierData> cycles;
    for (size_t b = 0; b < block_sizes.size(); ++b)
        for (int k = 0; k < block_sizes[b]; ++k)
            cycles.push_back(EcgGoodCycle(int64_t(k) * 1000, int(b)));
    return EcgWithSummaries(cycles);
}

TEST(ECGCycleGroups, StartsOfCountsAndSpans)
{
    struct Case
    {
        const char* name;
        std::vector<int> blocks;
        std::vector<int> artifacts;
        // A positive value is the number of usable cycles in a group, with 0.5 acting as a count
        // of zero; a negative value is the group's length in seconds.
        double average;
        // When this is empty, the fallback of 1000 samples/s passed below applies.
        std::vector<double> block_rates;
        std::vector<int> starts;
    };
    // A start is listed once the group before it is closed, so a last start equal to the cycle
    // count marks an end. With cycles 1 and 2 as artifacts and a count of 3, cycles 0, 3 and 4
    // fill the first group and the next starts at 5. For three seconds, cycles at 0, 1, 2 and 3 s
    // belong together and the next group starts at 4. At 500 samples/s two cycles already span two
    // seconds, giving starts 3, 5 and 7.
    const Case cases[] = {
        {"five cycles, two left over", {12}, {}, 5, {}, {0, 5, 10}},
        {"a group ending on the last cycle is listed", {10}, {}, 5, {}, {0, 5, 10}},
        {"fewer cycles than the count", {3}, {}, 5, {}, {0, 3}},
        {"artifacts are passed over", {8}, {1, 2}, 3, {}, {0, 5, 8}},
        {"each block starts a group", {7, 7, 3}, {}, 5, {}, {0, 5, 7, 12, 14}},
        {"a block change closes a short group", {2, 6}, {}, 5, {}, {0, 2, 7}},
        {"a count of zero", {4}, {}, 0.5, {}, {0, 4}},
        {"three seconds", {10}, {}, -3, {}, {0, 4, 8}},
        {"a span longer than the selection", {3}, {}, -5, {}, {0}},
        {"seconds over a block change", {3, 5}, {}, -2, {}, {0, 3, 6}},
        // The second block samples at 500/s: its cycles lie two seconds apart.
        {"seconds at each block's own rate", {3, 5}, {}, -2, {1000, 500}, {0, 3, 5, 7}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<CECGClassifierData> records = EcgBlockCycles(c.blocks);
        for (int a : c.artifacts)
            records[size_t(a)].m_state = STATE_ARTIFACT;
        // The second argument is the number of waveforms. Taking off the two summaries gives one
        // for each real cycle, so it does not limit the groups here.
        const int groupable = GroupableCycles(records, records.size() - 2);
        EXPECT_EQ(SortIntoGroups(records, groupable, c.average, 0, ecgrows::BlockRates{c.block_rates, 1000}), c.starts);
    }
}

TEST(ECGCycleGroups, NoUsableCycleGivesOnlyTheFirstStart)
{
    std::vector<CECGClassifierData> records = EcgBlockCycles({4});
    // Cycles without waveforms cannot be grouped, yet the starts still hold the 0 that opens the
    // first group.
    EXPECT_EQ(GroupableCycles(records, 0), 0);
    EXPECT_EQ(SortIntoGroups(records, 0, 5, 0, {}), std::vector<int>{0});
    // One record is fewer than the two summaries, so the cycle count must come out as 0 and not
    // wrap below zero.
    std::vector<CECGClassifierData> one_summary(1);
    EXPECT_EQ(GroupableCycles(one_summary, 10), 0);
    EXPECT_EQ(SortIntoGroups(one_summary, 10, 5, 0, {}), std::vector<int>{0});
    // Fewer waveforms than cycles limit the groups to the waveforms.
    EXPECT_EQ(GroupableCycles(records, 3), 3);
    EXPECT_EQ(SortIntoGroups(records, 3, 5, 0, {}), (std::vector<int>{0, 3}));
}

TEST(ECGCycleGroups, OutlierPageListsArtifactsThenHandChoices)
{
    std::vector<CECGClassifierData> records = EcgBlockCycles({3, 3});
    // States -2 and -3 are exclusions by hand, 2 and 3 inclusions by hand and 0 an artifact found
    // by its values. Record 3 keeps state 1 and must appear in neither section.
    records[0].m_state = -2;
    records[1].m_state = 0;
    records[2].m_state = 2;
    records[4].m_state = 3;
    records[5].m_state = -3;
    // Groups and blocks are printed from 1, and the cycle number is the one within its block:
    // record 5 becomes group 2, B2:3. "Manual" marks exclusions by hand, not the artifact in
    // record 1.
    EXPECT_EQ(EcgUtf8(OutlierText(records, {0, 3, 6}, 2, 6)), "Outliers \n\n"
                                                              "Group#:\t 1\tcycle#\tB1:1\tManual\n"
                                                              "Group#:\t 1\tcycle#\tB1:2\n"
                                                              "Group#:\t 2\tcycle#\tB2:3\tManual\n"
                                                              "\n\nCycles Marked OK.\n\n"
                                                              "Group#:\t 1\tcycle#\tB1:3\n"
                                                              "Group#:\t 2\tcycle#\tB2:2\n");
    // A group without a following start ends at the groupable count.
    EXPECT_EQ(EcgUtf8(OutlierText(records, {0, 3}, 2, 5)), "Outliers \n\n"
                                                           "Group#:\t 1\tcycle#\tB1:1\tManual\n"
                                                           "Group#:\t 1\tcycle#\tB1:2\n"
                                                           "\n\nCycles Marked OK.\n\n"
                                                           "Group#:\t 1\tcycle#\tB1:3\n"
                                                           "Group#:\t 2\tcycle#\tB2:2\n");
}

TEST(ECGCycleGroups, CurrentCycleText)
{
    CECGClassifierData cycle = EcgGoodCycle();
    // A rate with a fraction shows that the value is printed without rounding to whole beats. The
    // text is compared character by character, so its uneven spacing is part of the expectation.
    cycle.m_rate = 72.5;
    EXPECT_EQ(EcgUtf8(cycle.GetCurrentCycleParameters()),
              "Current Cycle Parameters\n Rate = 72.5 \n R Amplitude = 1\n Activity = 5\n Noise = 2\n Minimum = 0.5\n "
              "P-Amplitude = 0.1\n T-Amplitude =0.3\n");
}
} // namespace
