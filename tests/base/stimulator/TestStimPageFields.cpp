// The stimulator page's arithmetic: resolution entries, ranges that divide by unset limits,
// the derived frequency or off time, the S1-S2-S3 counts, the custom tables and the
// clipboard text.
#include "CDacChannelSettings.h"
#include "CStimPageFields.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using F = CStimPageFields;

// Joins label and index as "text=index", so one comparison checks labels, indexes and order
// together.
std::vector<std::string> Texts(const std::vector<F::Resolution>& entries)
{
    std::vector<std::string> texts;
    for (const F::Resolution& entry : entries)
        texts.push_back(entry.text.ToStdString() + "=" + std::to_string(entry.index));
    return texts;
}

TEST(StimPageFields, ResolutionEntriesFollowTheCapabilityBitsInTheirOrder)
{
    DAC_Common_Limits limits{};
    limits.update_period = 0.00001f;
    // With no capability bit set, the entry made from the update period remains: 0.00001 s is
    // shown as 0.01 msec.
    EXPECT_EQ(Texts(F::ResolutionEntries(limits, 0)), (std::vector<std::string>{"0.01 msec=0"}));
    const unsigned all =
        (1u << 5) | (1u << 6) | (1u << 7) | (1u << 10) | (1u << 11) | (1u << 12) | (1u << 13) | (1u << 14);
    // An index belongs to its entry and is not its place in the list: 5 ms has index 8 and stands
    // before 10 ms with index 5.
    EXPECT_EQ(Texts(F::ResolutionEntries(limits, all)),
              (std::vector<std::string>{"0.01 msec=0", "0.10 msec=1", "1.00 msec=2", "10.00 msec=3", "1 ms=4", "2 ms=7",
                                        "5 ms=8", "10 ms=5", "100 ms=6"}));
    EXPECT_EQ(Texts(F::ResolutionEntries(limits, (1u << 6) | (1u << 12))),
              (std::vector<std::string>{"0.01 msec=0", "1.00 msec=2", "100 ms=6"}));
}

TEST(StimPageFields, RangesOfUnsetLimitsAreLeftOut)
{
    struct Row
    {
        double periods, longest, shortest;
        bool valid;
        double min, max;
    };
    // The valid rows follow 1 / (periods x longest) and 1 / (periods x shortest): 1 / (20 x 2) =
    // 0.025 and 1 / (20 x 0.0001) = 500. A longest time of 0 or below, or a shortest time of 0,
    // gives an invalid range.
    const Row rows[] = {
        {20, 2, 0.0001, true, 0.025, 500}, {2, 2, 0.0001, true, 0.25, 5000},
        {2, 0, 0.0001, false, 0, 0},       {2, 2, 0, false, 0, 0},
        {20, -1, 0.001, false, 0, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.longest);
        const F::Range range = F::FrequencyRange(row.periods, row.longest, row.shortest, 1);
        EXPECT_EQ(range.valid, row.valid);
        if (row.valid) {
            EXPECT_NEAR(range.min, row.min, 1e-9);
            EXPECT_NEAR(range.max, row.max, 1e-6);
        }
    }
    // The limits go in as seconds; with false as the first argument the range comes back in
    // milliseconds, so 2 s becomes 2000.
    const F::Range ms = F::TimeRange(false, 0.0001, 2, 0.0001);
    EXPECT_TRUE(ms.valid);
    EXPECT_NEAR(ms.min, 0.1, 1e-12);
    EXPECT_NEAR(ms.max, 2000, 1e-9);
    EXPECT_NEAR(ms.increment, 0.1, 1e-12);
    EXPECT_FALSE(F::TimeRange(true, 0.5, 0.1, 0.1).valid);
}

TEST(StimPageFields, TheDerivedMemberKeepsItsValueWithoutADivisor)
{
    CDacChannelSettings record;
    record.m_on_time = 0.001f;
    record.m_frequency = 100;
    // The off time is what the on time leaves of a period: 1 / 100 - 0.001 = 0.009 s. The way back
    // gives 1 / (0.001 + 0.009) = 100 Hz.
    F::OffTimeFromFrequency(record);
    EXPECT_NEAR(record.m_off_time, 0.009, 1e-7);
    record.m_frequency = 0;
    F::FrequencyFromOffTime(record);
    EXPECT_NEAR(record.m_frequency, 100, 1e-3);

    // A frequency of 0 has no period, so the off time set beforehand stays. Further down, on and
    // off times that add up to 0 leave the frequency alone in the same way.
    record.m_frequency = 0;
    record.m_off_time = 0.5f;
    F::OffTimeFromFrequency(record);
    EXPECT_EQ(record.m_off_time, 0.5f);
    record.m_frequency = 7;
    record.m_on_time = 0;
    record.m_off_time = 0;
    F::FrequencyFromOffTime(record);
    EXPECT_EQ(record.m_frequency, 7.0f);
}

TEST(StimPageFields, S1S2CountsNeverFallBelowTheirLowerBounds)
{
    struct Row
    {
        int transitions, s1, s23;
    };
    // The rows fit (|n| - 8) / 2 for s1 and a third of that for s23, both cut to whole numbers: 30
    // gives 11 and 3. With 4 transitions the first would be -2, so it is held at 1 and the second
    // at 0.
    for (const Row& row : {Row{1000, 496, 165}, Row{-1000, 496, 165}, Row{10, 1, 0}, Row{4, 1, 0}, Row{0, 1, 0},
                           Row{-7, 1, 0}, Row{30, 11, 3}}) {
        SCOPED_TRACE(row.transitions);
        const F::S1S2Bounds bounds = F::S1S2Counts(row.transitions);
        EXPECT_EQ(bounds.s1_max, row.s1);
        EXPECT_EQ(bounds.s23_max, row.s23);
    }
}

TEST(StimPageFields, VoltagesAreReadUpToTheFirstCellThatIsNoNumber)
{
    bool out_of_range = true;
    EXPECT_EQ(F::ReadVoltages({"1", " -2.5 ", "0", "", "4"}, -10, 10, out_of_range), (std::vector<float>{1, -2.5f, 0}));
    EXPECT_FALSE(out_of_range);
    EXPECT_EQ(F::ReadVoltages({"1", "x", "4"}, -10, 10, out_of_range), (std::vector<float>{1}));
    // A value outside the limits is still returned; the flag alone reports it.
    EXPECT_EQ(F::ReadVoltages({"11", "2"}, -10, 10, out_of_range), (std::vector<float>{11, 2}));
    EXPECT_TRUE(out_of_range);
    EXPECT_TRUE(F::ReadVoltages({}, -10, 10, out_of_range).empty());
    EXPECT_FALSE(out_of_range);
}

TEST(StimPageFields, TimeVoltagePairsSkipRowsThatAreNoNumbers)
{
    bool too_long = true;
    bool out_of_range = true;
    // Unlike in ReadVoltages, a bad row does not end the reading: the second, third and fifth rows
    // are passed over, and the other three give six floats, each time in seconds before its
    // voltage.
    const std::vector<std::pair<wxString, wxString>> rows = {{"1", "2"},  {"abc", "3"}, {"4", ""},
                                                             {"5", "-1"}, {"", ""},     {"10", "0.5"}};
    const std::vector<float> values = F::ReadTimeVoltages(rows, 1, 0.001, -5, 5, too_long, out_of_range);
    ASSERT_EQ(values.size(), 6u);
    EXPECT_NEAR(values[0], 0.001, 1e-9);
    EXPECT_EQ(values[1], 2.0f);
    EXPECT_NEAR(values[2], 0.005, 1e-9);
    EXPECT_EQ(values[3], -1.0f);
    EXPECT_NEAR(values[4], 0.010, 1e-9);
    EXPECT_FALSE(too_long);
    EXPECT_FALSE(out_of_range);

    // One update period above the longest time is accepted; more is too long.
    F::ReadTimeVoltages({{"1001", "0"}}, 1, 0.001, -5, 5, too_long, out_of_range);
    // 1001 ms is 1.001 s, exactly the longest time of 1 s plus the period of 0.001 s.
    EXPECT_FALSE(too_long);
    F::ReadTimeVoltages({{"1002", "0"}}, 1, 0.001, -5, 5, too_long, out_of_range);
    EXPECT_TRUE(too_long);
    // A time too long whose voltage is no number still counts; the row is skipped.
    EXPECT_TRUE(F::ReadTimeVoltages({{"5000", "x"}}, 1, 0.001, -5, 5, too_long, out_of_range).empty());
    EXPECT_TRUE(too_long);
    F::ReadTimeVoltages({{"1", "6"}}, 1, 0.001, -5, 5, too_long, out_of_range);
    EXPECT_TRUE(out_of_range);
}

TEST(StimPageFields, ClipboardTextSplitsAtTabsAndEveryLineEnd)
{
    using Cells = std::vector<std::vector<wxString>>;
    EXPECT_EQ(F::CellsToText(Cells{{"0.00", "1"}, {"1.00", "2"}}), "0.00\t1\n1.00\t2");
    EXPECT_EQ(F::CellsToText(Cells{{"5"}}), "5");
    EXPECT_EQ(F::CellsToText(Cells{}), "");
    struct Row
    {
        const char* text;
        Cells cells;
    };
    // A line end closes a row, so one at the end of the text adds no row, and \r\n counts once. A
    // blank line between others is a row with one empty cell, and a tab at the end of a line adds
    // an empty cell. Empty text gives no row at all.
    const Row rows[] = {
        {"1\t2\n3\t4", {{"1", "2"}, {"3", "4"}}},
        {"1\t2\r\n3\t4\r\n", {{"1", "2"}, {"3", "4"}}},
        {"1\r2\r3", {{"1"}, {"2"}, {"3"}}},
        {"1\t2\t3\n4\n\n5\t", {{"1", "2", "3"}, {"4"}, {""}, {"5", ""}}},
        {"", {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(F::TextToCells(row.text), row.cells);
    }
}

} // namespace
