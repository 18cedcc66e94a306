/*
 * Checks what the calculation record CZvoOnlineCalcData does to its members when it is created,
 * reset, preset, copied or given new settings. Settings, results and the published row follow
 * different rules: Reset clears some settings and keeps others, PresetData sizes the output lists,
 * and CopySettings leaves the results alone. The published row is separate from m_values and is
 * reached through PublishRow and ReadPublishedRow. The tests build their own records and share no
 * state, so they can run in any order.
 */
#include "CChannelUnitsSettings.h"
#include "CZvoOnlineCalcData.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(ZvoOnlineCalcData, NewRecord)
{
    const CZvoOnlineCalcData r;
    EXPECT_TRUE(r.m_channels.empty());
    EXPECT_TRUE(r.m_params.empty());
    EXPECT_TRUE(r.m_values.empty());
    EXPECT_TRUE(r.m_widths.empty());
    EXPECT_TRUE(r.m_values_used.empty());
    EXPECT_EQ(r.m_units1, nullptr);
    EXPECT_EQ(r.m_units2, nullptr);
    EXPECT_EQ(r.m_sampling_rate, 200.0);
    EXPECT_EQ(r.m_type, 0);
    EXPECT_EQ(r.m_export_mode, 0);
    EXPECT_EQ(r.m_enabled, 0);
    EXPECT_EQ(r.m_average, 1);
    EXPECT_TRUE(r.m_export_file.empty());
}

// Every member starts away from its default, so a cleared one differs from a kept one. Afterwards
// the lists differ in length: m_values is empty while m_widths and m_values_used still hold two
// entries. PresetData brings the three back to one length.
TEST(ZvoOnlineCalcData, ResetKeepsWidthsShownOutputsSecondUnitsAndEnabled)
{
    CChannelUnitsSettings pressure, co2;
    CZvoOnlineCalcData r;
    r.m_channels = {1, 2};
    r.m_params = {1, 80, 20};
    r.m_values = {3, 4};
    r.m_widths = {40, 60};
    r.m_values_used = {1, 0};
    r.m_units1 = &pressure;
    r.m_units2 = &co2;
    r.m_sampling_rate = 1000;
    r.m_type = 7;
    r.m_export_mode = 2;
    r.m_enabled = 2;
    r.m_average = -3;
    r.m_export_file = "bp.csv";
    r.Reset();
    EXPECT_TRUE(r.m_channels.empty());
    EXPECT_TRUE(r.m_params.empty());
    EXPECT_TRUE(r.m_values.empty());
    EXPECT_EQ(r.m_units1, nullptr);
    EXPECT_EQ(r.m_sampling_rate, 200.0);
    EXPECT_EQ(r.m_type, 0);
    EXPECT_EQ(r.m_export_mode, 0);
    EXPECT_EQ(r.m_average, 1);
    EXPECT_TRUE(r.m_export_file.empty());
    EXPECT_EQ(r.m_widths, (std::vector<int32_t>{40, 60}));
    EXPECT_EQ(r.m_values_used, (std::vector<int32_t>{1, 0}));
    EXPECT_EQ(r.m_units2, &co2);
    EXPECT_EQ(r.m_enabled, 2);
}

TEST(ZvoOnlineCalcData, PresetDataSizesTheOutputs)
{
    struct Case
    {
        size_t widths_before;
        int n;
    };
    // The pairs cover shrinking, growing, starting without widths, and a count of zero or below.
    // With {5, 17} the widths 1 to 5 stay and the other twelve become 50; with {20, 17} the last
    // three are dropped.
    const Case cases[] = {{20, 17}, {5, 17}, {0, 20}, {3, 0}, {3, -4}};
    for (const Case& c : cases) {
        CZvoOnlineCalcData r;
        for (size_t i = 0; i < c.widths_before; ++i)
            r.m_widths.push_back(static_cast<int32_t>(i + 1));
        r.m_values = {9, 9, 9};
        r.m_values_used = {5, 3};
        r.PresetData(c.n);
        // A negative count means no outputs. It has to be caught before the cast, since -4 as
        // size_t would be a huge number.
        const size_t n = c.n > 0 ? static_cast<size_t>(c.n) : 0;
        EXPECT_EQ(r.m_values, std::vector<double>(n, 0.0));
        // The sizes are asserted, not just expected, because the loop below indexes both lists up
        // to n.
        ASSERT_EQ(r.m_widths.size(), n);
        ASSERT_EQ(r.m_values_used.size(), n);
        for (size_t i = 0; i < n; ++i) {
            EXPECT_EQ(r.m_widths[i], i < c.widths_before ? static_cast<int32_t>(i + 1) : 50);
            // Unlike the widths, the earlier choice {5, 3} is not kept: each position shows the
            // output of the same number.
            EXPECT_EQ(r.m_values_used[i], static_cast<int32_t>(i));
        }
    }
}

TEST(ZvoOnlineCalcData, CopiesShareUnitsRecordsAndOwnTheirLists)
{
    CChannelUnitsSettings pressure;
    CZvoOnlineCalcData r;
    r.m_channels = {4};
    r.m_units1 = &pressure;
    r.m_export_file = "a.csv";
    CZvoOnlineCalcData copy(r);
    r.m_channels.push_back(5);
    r.m_export_file = "b.csv";
    EXPECT_EQ(copy.m_channels, (std::vector<int32_t>{4}));
    // Only the pointer is copied, so the units object must outlive every record that refers to it.
    EXPECT_EQ(copy.m_units1, &pressure);
    EXPECT_EQ(copy.m_export_file, "a.csv");
    // Self-assignment must not empty the lists it is reading from.
    copy = copy;
    EXPECT_EQ(copy.m_channels, (std::vector<int32_t>{4}));
}

// A filled record: every member away from its default.
CZvoOnlineCalcData FilledOnlineRecord(CChannelUnitsSettings* first, CChannelUnitsSettings* second)
{
    CZvoOnlineCalcData r;
    r.m_channels = {4, 9};
    r.m_params = {1, 60, 50};
    r.m_values = {1, 2, 3};
    r.m_widths = {40, 55};
    r.m_values_used = {2, 0};
    r.m_units1 = first;
    r.m_units2 = second;
    r.m_sampling_rate = 512;
    r.m_type = 3;
    r.m_export_mode = 2;
    r.m_enabled = 1;
    r.m_average = -4;
    r.m_export_file = "bp2.csv";
    return r;
}

// What a set-up may change while the record's calculator runs: everything but the results.
TEST(ZvoOnlineCalcData, CopySettingsLeavesTheResultsAndTheirStorage)
{
    CChannelUnitsSettings a, b;
    const CZvoOnlineCalcData edited = FilledOnlineRecord(&a, &b);
    CZvoOnlineCalcData live;
    // 17 results against the 3 in the edited record, so copying them by mistake would show in the
    // size.
    live.PresetData(17);
    live.m_values[5] = 7.5;
    // Comparing the address also catches a reallocation that leaves equal values, which would
    // invalidate pointers into the results.
    const double* storage = live.m_values.data();
    // Widths and shown outputs take the edited lengths, so they may now differ in length from
    // m_values.
    live.CopySettings(edited);
    EXPECT_EQ(live.m_values.size(), 17u);
    EXPECT_EQ(live.m_values.data(), storage);
    EXPECT_EQ(live.m_values[5], 7.5);
    // Apart from the results, the copy is what assignment makes.
    CZvoOnlineCalcData assigned;
    assigned = edited;
    assigned.m_values = live.m_values;
    EXPECT_EQ(live.m_channels, assigned.m_channels);
    EXPECT_EQ(live.m_params, assigned.m_params);
    EXPECT_EQ(live.m_widths, assigned.m_widths);
    EXPECT_EQ(live.m_values_used, assigned.m_values_used);
    EXPECT_EQ(live.m_units1, assigned.m_units1);
    EXPECT_EQ(live.m_units2, assigned.m_units2);
    EXPECT_EQ(live.m_sampling_rate, assigned.m_sampling_rate);
    EXPECT_EQ(live.m_type, assigned.m_type);
    EXPECT_EQ(live.m_export_mode, assigned.m_export_mode);
    EXPECT_EQ(live.m_enabled, assigned.m_enabled);
    EXPECT_EQ(live.m_average, assigned.m_average);
    EXPECT_EQ(live.m_export_file, assigned.m_export_file);
    live.CopySettings(live);
    EXPECT_EQ(live.m_values[5], 7.5);
}

// The published row: whole rows out, none in a copy, none after a reset or preset, and an
// assignment leaves the target's row (only its calculator writes it).
TEST(ZvoOnlineCalcData, PublishedRow)
{
    CZvoOnlineCalcData r;
    double row[CZvoPublishedRow::CAPACITY + 5];
    EXPECT_EQ(r.ReadPublishedRow(row, CZvoPublishedRow::CAPACITY), 0);
    const double first[] = {1, 2, 3, 4, 5};
    r.PublishRow(first, 5);
    // The return value is the smaller of the values asked for and those published: 20 asked, 5
    // published, 5 read.
    ASSERT_EQ(r.ReadPublishedRow(row, 20), 5);
    EXPECT_EQ(std::vector<double>(row, row + 5), std::vector<double>(first, first + 5));
    EXPECT_EQ(r.ReadPublishedRow(row, 3), 3);
    EXPECT_EQ(r.ReadPublishedRow(row, -1), 0);
    // Rows beyond the slot keep their first 20 values.
    std::vector<double> long_row(25);
    for (size_t k = 0; k < long_row.size(); ++k)
        long_row[k] = static_cast<double>(k);
    r.PublishRow(long_row.data(), 25);
    // 25 values were published and 25 asked for, yet 20 come back; as each value equals its index,
    // the last is 19.
    ASSERT_EQ(r.ReadPublishedRow(row, 25), CZvoPublishedRow::CAPACITY);
    EXPECT_EQ(row[19], 19);

    const CZvoOnlineCalcData copy(r);
    EXPECT_EQ(copy.ReadPublishedRow(row, 20), 0);
    CZvoOnlineCalcData target;
    target.PublishRow(first, 2);
    target = r;
    // The source holds 20 values and the target 2, so the count shows whose row survived the
    // assignment.
    EXPECT_EQ(target.ReadPublishedRow(row, 20), 2);
    target.PresetData(17);
    EXPECT_EQ(target.ReadPublishedRow(row, 20), 0);
    r.Reset();
    EXPECT_EQ(r.ReadPublishedRow(row, 20), 0);
}

} // namespace
