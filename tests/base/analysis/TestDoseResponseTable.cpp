// The dose-response concentration table in its settings record: which rows are kept, the
// zero row, and that labels and colours stay with their concentrations on the way back.
#include "DoseResponseTable.h"

#include "COfflineCalcData.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A record as the dialog's save makes it: 13 settings, the three texts, the table, two
// channel titles, the colours.
COfflineCalcData DoseTableRecordOf(const std::vector<DoseResponseTableRow>& rows, const std::vector<wxString>& colours)
{
    COfflineCalcData record;
    record.m_parameters.assign(20, 7.0); // longer than 13: the tail goes
    record.m_text_parameters.Add("Compound");
    record.m_text_parameters.Add("mM");
    record.m_text_parameters.Add("dose");
    const DoseResponseTableRead table = ReadDoseResponseTable(rows);
    StoreDoseResponseTable(table, record);
    record.m_text_parameters.Add("Left");
    record.m_text_parameters.Add("Right");
    StoreDoseResponseColours(table, {"#000000", "#FF0000"}, colours, record);
    return record;
}

} // namespace

TEST(DoseResponseTable, ConcentrationTexts)
{
    struct Case
    {
        const char* text;
        bool taken;
        double value;
    } cases[] = {
        {"1", true, 1},    {" 2.5e-3 ", true, 0.0025}, {"+4", true, 4},    {"0", true, 0},    {"-1", true, -1},
        {"", false, 0},    {"abc", false, 0},          {"1 mM", false, 0}, {"1,5", false, 0}, {"inf", false, 0},
        {"nan", false, 0}, {"1e400", false, 0},
    };
    for (const Case& c : cases) {
        double value = 0;
        EXPECT_EQ(DoseResponseConcentrationValue(c.text, value), c.taken) << c.text;
        EXPECT_EQ(value, c.value) << c.text;
    }
}

TEST(DoseResponseTable, ZeroRowsTakeAHundredthOfTheSmallest)
{
    struct Case
    {
        std::vector<const char*> conc;
        std::vector<double> want;
        int replaced;
    } cases[] = {
        {{"0", "1", "10"}, {0.01, 1, 10}, 0},
        {{"0", "5", "0", "50"}, {0, 5, 0.05, 50}, 2}, // only the lower of two zero rows
        {{"0"}, {1e7}, 0},                            // no positive concentration
        {{"1", "x", "10"}, {1, 0, 10}, -1},           // an unparsed row keeps 0 but is no zero row
    };
    for (const Case& c : cases) {
        std::vector<DoseResponseTableRow> rows;
        for (const char* text : c.conc)
            rows.push_back({text, "L"});
        const DoseResponseTableRead table = ReadDoseResponseTable(rows);
        EXPECT_EQ(table.concentrations, c.want) << c.conc.size();
        EXPECT_EQ(table.replaced_zero_row, c.replaced);
    }
}

// A row whose concentration is not a number drops out with its label and colour, so that
// the rows after it come back with their own.
TEST(DoseResponseTable, UnparsedRowsDoNotShiftLabelsOrColours)
{
    const std::vector<DoseResponseTableRow> rows{{"1", "low"}, {"", "typo"}, {"10", "mid"}, {"100", "high"}};
    const COfflineCalcData record = DoseTableRecordOf(rows, {"#111111", "#222222", "#333333", "#444444", "#0000FF"});
    ASSERT_EQ(record.m_parameters.size(), 16u);
    EXPECT_EQ(record.m_parameters[DR_SETTING_ROW_COUNT], 3);
    EXPECT_EQ(record.m_parameters[0], 7) << "the settings before the table stay";
    const std::vector<wxString> texts(record.m_text_parameters.begin(), record.m_text_parameters.end());
    const std::vector<wxString> want{"Compound", "mM",      "dose",    "low",     "mid",     "high",    "Left",
                                     "Right",    "#000000", "#FF0000", "#111111", "#333333", "#444444", "#0000FF"};
    EXPECT_EQ(texts, want);

    const DoseResponseTableLoad load = LoadDoseResponseTable(record, 2);
    ASSERT_EQ(load.rows, 3u);
    EXPECT_EQ(load.concentrations, (std::vector<double>{1, 10, 100}));
    EXPECT_EQ(load.labels, (std::vector<wxString>{"low", "mid", "high"}));
    EXPECT_EQ(load.graph_colours, (std::vector<wxString>{"#000000", "#FF0000"}));
    EXPECT_EQ(load.row_colours, (std::vector<wxString>{"#111111", "#333333", "#444444", "#0000FF"}));
}

TEST(DoseResponseTable, ShortOrDamagedRecords)
{
    COfflineCalcData none;
    EXPECT_EQ(LoadDoseResponseTable(none, 0).rows, 0u);
    EXPECT_EQ(LoadDoseResponseTable(none, 0).row_colours.size(), 1u);

    COfflineCalcData short_numbers;
    short_numbers.m_parameters.assign(12, 3.0);
    EXPECT_EQ(LoadDoseResponseTable(short_numbers, 0).rows, 0u);

    // A count beyond the stored numbers reads only the rows stored; texts too short for
    // colours leave every colour empty but keep the labels there are.
    COfflineCalcData damaged;
    damaged.m_parameters.assign(13, 0.0);
    damaged.m_parameters[DR_SETTING_ROW_COUNT] = 1e12;
    damaged.m_parameters.push_back(0.5);
    damaged.m_parameters.push_back(5);
    for (const char* text : {"c", "u", "m", "first"})
        damaged.m_text_parameters.Add(text);
    const DoseResponseTableLoad load = LoadDoseResponseTable(damaged, 1);
    ASSERT_EQ(load.rows, 2u);
    EXPECT_EQ(load.concentrations, (std::vector<double>{0.5, 5}));
    EXPECT_EQ(load.labels, (std::vector<wxString>{"first", ""}));
    EXPECT_TRUE(load.graph_colours.empty());
    EXPECT_EQ(load.row_colours, std::vector<wxString>(3));

    damaged.m_parameters[DR_SETTING_ROW_COUNT] = -4;
    EXPECT_EQ(LoadDoseResponseTable(damaged, 1).rows, 0u);
}
