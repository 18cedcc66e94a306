// The dose-response pass over one block: the marks that open selections, where a selection
// starts, its concentration from the mark's text or the channel's label, each baseline and
// response measure over its windows (empty ones included), the data vector, and the
// selections that give no record.
#include "AnalysisPassFixtures.h"
#include "CDoseResponseData.h"
#include "ZvoUiRecorder.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

// Two channels at 1000/s over 5 s: a ramp of 0.125 per sample that restarts every second,
// channel 1 raised by 64 (every value exact in single precision).
double DoseRampWave(size_t channel, int64_t i)
{
    return 64.0 * static_cast<double>(channel) + 0.125 * static_cast<double>(i % 1000);
}
double DoseRamp(int64_t i)
{
    return DoseRampWave(0, i);
}

struct DoseMark
{
    const char* text;
    long index;
    int channel;
};

// The pass's settings: channel entry 0, a 100 ms selection at the mark, no baseline, the
// response the maximum over the first 50 ms, search text "Dose", labels and channel labels
// as given.
COfflineCalcData DoseSettings()
{
    COfflineCalcData s = passtest::Record({0}, 13);
    s.m_parameters[4] = 0.1;
    s.m_parameters[11] = 0.05;
    s.m_text_parameters.Add("Histamine");
    s.m_text_parameters.Add("mM");
    s.m_text_parameters.Add("Dose");
    return s;
}

std::vector<CDoseResponseData> RunDosePass(const std::vector<DoseMark>& marks, const COfflineCalcData& settings,
                                           CProgressSink* progress = nullptr)
{
    std::unique_ptr<CBlock> block = passtest::AnalysisBlock(5000, 2, DoseRampWave);
    for (const DoseMark& m : marks)
        block->AddMark(wxString(m.text), m.index, m.channel);
    std::vector<CDoseResponseData> selections;
    COfflineCalcData copy = settings;
    EXPECT_EQ(block->FindDoseResponseSelections(selections, copy, progress), 0);
    return selections;
}

// One record per found mark: where the selection starts, the mark's place in it, the
// texts, the rate and the start time.
TEST(BlockDoseResponsePass, SelectionsAtEachMarkHoldingTheSearchText)
{
    zvotest::UiRecorder ui;
    COfflineCalcData settings = DoseSettings();
    settings.m_parameters[2] = -0.05;
    const std::vector<CDoseResponseData> r = RunDosePass(
        {{"Dose 1", 1200, -1}, {"wash", 1500, -1}, {"Dose 2", 2600, -1}, {"2nd Dose", 2600, -1}}, settings, &ui);
    ASSERT_EQ(r.size(), 2u); // the second mark at 2600 is not after the first found there
    EXPECT_EQ(r[0].m_start_index, 1150);
    EXPECT_EQ(r[1].m_start_index, 2550);
    EXPECT_EQ(r[0].m_mark_strings, std::vector<wxString>{"Dose 1"});
    EXPECT_EQ(r[1].m_mark_strings, std::vector<wxString>{"Dose 2"});
    EXPECT_EQ(r[0].m_mark_positions, std::vector<int32_t>{50});
    EXPECT_EQ(r[0].m_compound_name, "Histamine");
    EXPECT_EQ(r[0].m_compound_units, "mM");
    EXPECT_EQ(r[0].m_response_units, "N");
    EXPECT_EQ(r[0].m_sampling_rate, 1000);
    EXPECT_EQ(r[0].m_included, 1);
    EXPECT_TRUE(r[0].m_start_time.IsEqualTo(passtest::ClockStart() + wxTimeSpan::Milliseconds(1150)));
    EXPECT_TRUE(r[1].m_start_time.IsEqualTo(passtest::ClockStart() + wxTimeSpan::Milliseconds(2550)));
    ASSERT_EQ(r[0].m_data.size(), 100u);
    EXPECT_EQ(r[0].m_data.front(), DoseRamp(1150));
    EXPECT_EQ(r[0].m_data.back(), DoseRamp(1249));
    EXPECT_EQ(r[0].m_data_max, DoseRamp(1249));
    EXPECT_EQ(r[0].m_data_min, DoseRamp(1150));
    EXPECT_EQ(r[0].m_response, DoseRamp(1199));
    EXPECT_EQ(ui.texts, (std::vector<wxString>{"Analyzing selection corresponding to:Dose",
                                               "Analyzing selection corresponding to:Dose"}));
}

// A negative start before a mark near the block's start is clipped at 0; the first mark
// searched must lie after number 2 seconds from the block start.
TEST(BlockDoseResponsePass, SelectionStartsClippedAtTheBlockStart)
{
    COfflineCalcData settings = DoseSettings();
    settings.m_parameters[2] = -0.5;
    std::vector<CDoseResponseData> r = RunDosePass({{"Dose", 200, -1}}, settings);
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].m_start_index, 0);
    EXPECT_EQ(r[0].m_mark_positions, std::vector<int32_t>{200});
    EXPECT_TRUE(r[0].m_start_time.IsEqualTo(passtest::ClockStart()));

    settings.m_parameters[2] = 0.3;
    r = RunDosePass({{"Dose a", 200, -1}, {"Dose b", 300, -1}, {"Dose c", 301, -1}}, settings);
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].m_mark_strings, std::vector<wxString>{"Dose c"});
    EXPECT_EQ(r[0].m_start_index, 601);
}

// Each baseline and response measure over the windows of the selection at 1200 (baseline
// [1210, 1230), response [1250, 1300) unless the case says otherwise).
TEST(BlockDoseResponsePass, BaselineAndResponseMeasures)
{
    struct Case
    {
        const char* what;
        double baseline_kind;
        double baseline_from, baseline_to;
        double response_kind;
        double response_from, response_to;
        double baseline;
        double response;
        int included;
    };
    const double ramp_mean = (DoseRamp(1250) + DoseRamp(1299)) / 2;
    const Case cases[] = {
        {"no baseline", 0, 0.01, 0.03, 0, 0.05, 0.1, 0, DoseRamp(1299), 1},
        {"an unknown baseline kind", 5, 0.01, 0.03, 0, 0.05, 0.1, 0, DoseRamp(1299), 1},
        {"baseline maximum", 1, 0.01, 0.03, 0, 0.05, 0.1, DoseRamp(1229), DoseRamp(1299) - DoseRamp(1229), 1},
        {"baseline minimum", 2, 0.01, 0.03, 1, 0.05, 0.1, DoseRamp(1210), DoseRamp(1250) - DoseRamp(1210), 1},
        {"baseline maximum less minimum", 3, 0.01, 0.03, 2, 0.05, 0.1, DoseRamp(1229) - DoseRamp(1210),
         DoseRamp(1299) - DoseRamp(1250), 1},
        {"baseline mean", 4, 0.01, 0.03, 3, 0.05, 0.1, (DoseRamp(1210) + DoseRamp(1229)) / 2,
         ramp_mean - (DoseRamp(1210) + DoseRamp(1229)) / 2, 1},
        {"response relative to the baseline", 2, 0.01, 0.03, 4, 0.05, 0.1, DoseRamp(1210),
         (DoseRamp(1299) - DoseRamp(1250)) * 100 / DoseRamp(1210), 1},
        {"empty baseline window: maximum", 1, 0.02, 0.02, 0, 0.05, 0.1, DoseRamp(1220), DoseRamp(1299) - DoseRamp(1220),
         1},
        {"empty baseline window: minimum", 2, 0.02, 0.01, 0, 0.05, 0.1, DoseRamp(1220), DoseRamp(1299) - DoseRamp(1220),
         1},
        {"empty baseline window: maximum less minimum", 3, 0.02, 0.02, 0, 0.05, 0.1, 0, DoseRamp(1299), 1},
        {"empty baseline window: mean", 4, 0.02, 0.02, 0, 0.05, 0.1, 0, DoseRamp(1299), 1},
        {"empty response window: maximum", 0, 0, 0, 0, 0.05, 0.05, 0, DoseRamp(1250), 1},
        {"empty response window: maximum less minimum", 0, 0, 0, 2, 0.05, 0.05, 0, 0, 1},
        {"empty response window: mean is the plain sum", 2, 0.01, 0.03, 3, 0.05, 0.05, DoseRamp(1210), -DoseRamp(1210),
         1},
        {"an unknown response kind keeps the record's response", 0, 0, 0, 5, 0.05, 0.1, 0, 0, 1},
        {"a relative response to a zero baseline", 0, 0, 0, 4, 0.05, 0.1, 0, 0, 0},
        {"a relative response to an empty mean window", 4, 0.02, 0.02, 4, 0.05, 0.1, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        COfflineCalcData settings = DoseSettings();
        settings.m_parameters[6] = c.baseline_kind;
        settings.m_parameters[7] = c.baseline_from;
        settings.m_parameters[8] = c.baseline_to;
        settings.m_parameters[9] = c.response_kind;
        settings.m_parameters[10] = c.response_from;
        settings.m_parameters[11] = c.response_to;
        const std::vector<CDoseResponseData> r = RunDosePass({{"Dose", 1200, -1}}, settings);
        ASSERT_EQ(r.size(), 1u);
        EXPECT_DOUBLE_EQ(r[0].m_baseline, c.baseline);
        EXPECT_DOUBLE_EQ(r[0].m_response, c.response);
        EXPECT_EQ(r[0].m_included, c.included);
        ASSERT_EQ(r[0].m_data.size(), 100u);
        EXPECT_DOUBLE_EQ(r[0].m_data[0], DoseRamp(1200) - c.baseline);
        EXPECT_DOUBLE_EQ(r[0].m_data_max, DoseRamp(1299) - c.baseline);
        EXPECT_DOUBLE_EQ(r[0].m_data_min, DoseRamp(1200) - c.baseline);
    }
}

// A relative response to a zero baseline leaves that record out of the means only: the
// next selection with a baseline counts again. An unknown response kind keeps the response
// of the selection before.
TEST(BlockDoseResponsePass, TheWorkingRecordCarriesOverBetweenSelections)
{
    COfflineCalcData settings = DoseSettings();
    settings.m_parameters[6] = 2;
    settings.m_parameters[7] = 0;
    settings.m_parameters[8] = 0.01;
    settings.m_parameters[9] = 4;
    settings.m_parameters[11] = 0.05;
    std::vector<CDoseResponseData> r =
        RunDosePass({{"Dose", 990, -1}, {"Dose", 2990, -1}, {"Dose", 3500, -1}}, settings);
    ASSERT_EQ(r.size(), 3u);
    EXPECT_EQ(r[0].m_included, 1);
    EXPECT_DOUBLE_EQ(r[0].m_baseline, DoseRamp(990));
    EXPECT_DOUBLE_EQ(r[0].m_response, (DoseRamp(999) - DoseRamp(1000)) * 100 / DoseRamp(990));
    EXPECT_EQ(r[1].m_included, 1);
    // 10 ms later the ramp restarts: the baseline minimum at 1000 and 3000 is 0.
    settings.m_parameters[2] = 0.01;
    r = RunDosePass({{"Dose", 990, -1}, {"Dose", 2990, -1}, {"Dose", 3500, -1}}, settings);
    ASSERT_EQ(r.size(), 3u);
    EXPECT_EQ(r[0].m_baseline, 0);
    EXPECT_EQ(r[0].m_response, 0);
    EXPECT_EQ(r[0].m_included, 0);
    EXPECT_EQ(r[1].m_included, 0);
    EXPECT_EQ(r[2].m_included, 1);
    EXPECT_DOUBLE_EQ(r[2].m_response, (DoseRamp(3559) - DoseRamp(3510)) * 100 / DoseRamp(3510));

    settings.m_parameters[2] = 0;
    settings.m_parameters[9] = 0;
    settings.m_parameters[6] = 0;
    std::vector<CDoseResponseData> first = RunDosePass({{"Dose", 1200, -1}}, settings);
    settings.m_parameters[9] = 7;
    r = RunDosePass({{"Dose", 1200, -1}, {"Dose", 2400, -1}}, settings);
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0].m_response, 0);
    EXPECT_EQ(r[1].m_response, 0);
    ASSERT_EQ(first.size(), 1u);
    EXPECT_EQ(first[0].m_response, DoseRamp(1249));
}

// Concentrations by the found mark's whole text: the last matching label wins; a mark
// matching none opens no selection (it would otherwise take the concentration before it).
TEST(BlockDoseResponsePass, ConcentrationsFromMarkTexts)
{
    COfflineCalcData settings = DoseSettings();
    settings.m_parameters[12] = 3;
    settings.m_parameters.push_back(1);
    settings.m_parameters.push_back(10);
    settings.m_parameters.push_back(100);
    for (const char* label : {"Dose 1", "Dose 10", "Dose 10"})
        settings.m_text_parameters.Add(label);
    const std::vector<CDoseResponseData> r = RunDosePass(
        {{"Dose 5", 500, -1}, {"Dose 1", 1000, -1}, {"Dose 10", 2000, -1}, {"Dose 99", 3000, -1}}, settings);
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0].m_concentration, 1);
    EXPECT_EQ(r[0].m_mark_strings, std::vector<wxString>{"Dose 1"});
    EXPECT_EQ(r[1].m_concentration, 100);
    EXPECT_EQ(r[1].m_mark_strings, std::vector<wxString>{"Dose 10"});
}

// The label count (number 12) counts the rows of the concentration table, while only the
// rows that hold a number add a label and a concentration: a label or a concentration
// beyond the lists is never read, so a mark matching only such a label opens nothing.
TEST(BlockDoseResponsePass, LabelCountBeyondTheLists)
{
    COfflineCalcData settings = DoseSettings();
    settings.m_parameters[12] = 4;
    settings.m_parameters.push_back(1);
    settings.m_parameters.push_back(10);
    for (const char* label : {"Dose 1", "Dose 10", "Dose 99"})
        settings.m_text_parameters.Add(label);
    const std::vector<CDoseResponseData> r =
        RunDosePass({{"Dose 10", 1000, -1}, {"Dose 99", 2000, -1}, {"Dose 1", 3000, -1}}, settings);
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0].m_concentration, 10);
    EXPECT_EQ(r[1].m_concentration, 1);
    EXPECT_EQ(r[1].m_start_index, 3000);
}

// Study type 1: each channel entry's label (after the concentration labels) gives its
// concentration; a mark on one channel measures that channel only.
TEST(BlockDoseResponsePass, ConcentrationsFromChannelLabelsAndMarksOnOneChannel)
{
    COfflineCalcData settings = DoseSettings();
    settings.m_channels = {0, 1};
    settings.m_parameters[0] = 1;
    settings.m_parameters[12] = 2;
    settings.m_parameters.push_back(10);
    settings.m_parameters.push_back(20);
    for (const char* text : {"L1", "L2", "L2", "L1", "#000000", "#ff0000", "#0000ff"})
        settings.m_text_parameters.Add(text);
    const std::vector<CDoseResponseData> r =
        RunDosePass({{"Dose L1", 1000, -1}, {"Dose", 2000, 1}, {"Dose", 3000, 5}}, settings);
    ASSERT_EQ(r.size(), 3u);
    EXPECT_EQ(r[0].m_concentration, 20);
    EXPECT_EQ(r[0].m_data[0], DoseRampWave(0, 1000));
    EXPECT_EQ(r[1].m_concentration, 10);
    EXPECT_EQ(r[1].m_data[0], DoseRampWave(1, 1000));
    EXPECT_EQ(r[2].m_concentration, 10);
    EXPECT_EQ(r[2].m_data[0], DoseRampWave(1, 2000));

    // A channel whose label names no concentration gives no record (it would take the
    // channel's before it).
    COfflineCalcData unnamed = settings;
    unnamed.m_text_parameters[6] = "L9";
    const std::vector<CDoseResponseData> one = RunDosePass({{"Dose", 1000, -1}}, unnamed);
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(one[0].m_concentration, 20);
    EXPECT_EQ(one[0].m_data[0], DoseRampWave(0, 1000));

    // Without the colour texts after the channel labels, the labels are not read.
    settings.m_text_parameters.RemoveAt(5, 3);
    const std::vector<CDoseResponseData> none = RunDosePass({{"Dose", 1000, -1}}, settings);
    ASSERT_EQ(none.size(), 2u);
    EXPECT_EQ(none[0].m_concentration, 0);
    EXPECT_EQ(none[1].m_concentration, 0);
}

// Windows near the block's end: they stop at the channel's last sample; a measured window
// that starts past it gives no record for that selection.
TEST(BlockDoseResponsePass, SelectionsNearTheBlockEnd)
{
    COfflineCalcData settings = DoseSettings();
    settings.m_parameters[9] = 3;
    std::vector<CDoseResponseData> r = RunDosePass({{"Dose", 4980, -1}}, settings);
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].m_data.size(), 20u);
    EXPECT_DOUBLE_EQ(r[0].m_response, 20 * (DoseRamp(4980) + DoseRamp(4999)) / 2 / 50);

    struct Case
    {
        const char* what;
        std::function<void(COfflineCalcData&)> change;
    };
    const std::vector<Case> cases = {
        {"the response window", [](COfflineCalcData& s) { s.m_parameters[10] = 0.02; }},
        {"the baseline window",
         [](COfflineCalcData& s) {
             s.m_parameters[6] = 1;
             s.m_parameters[7] = 0.03;
             s.m_parameters[8] = 0.04;
         }},
        {"the selection", [](COfflineCalcData& s) { s.m_parameters[2] = 0.02; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        COfflineCalcData past = DoseSettings();
        c.change(past);
        r = RunDosePass({{"Dose", 1000, -1}, {"Dose", 4985, -1}}, past);
        ASSERT_EQ(r.size(), 1u);
        EXPECT_EQ(r[0].m_mark_positions, std::vector<int32_t>{1000 - r[0].m_start_index});
    }
    // A baseline window past the end that is not measured does not matter.
    COfflineCalcData unused = DoseSettings();
    unused.m_parameters[7] = 0.5;
    unused.m_parameters[8] = 0.6;
    EXPECT_EQ(RunDosePass({{"Dose", 4985, -1}}, unused).size(), 1u);
}

TEST(BlockDoseResponsePass, NothingWithoutAMarkStartOrChannel)
{
    zvotest::UiRecorder ui;
    COfflineCalcData settings = DoseSettings();
    settings.m_parameters[1] = 1;
    EXPECT_TRUE(RunDosePass({{"Dose", 1000, -1}}, settings, &ui).empty());
    EXPECT_TRUE(ui.texts.empty());
    settings.m_parameters[1] = 0;
    settings.m_channels = {7, 300, -1};
    EXPECT_TRUE(RunDosePass({{"Dose", 1000, -1}}, settings).empty());
    settings = COfflineCalcData();
    EXPECT_TRUE(RunDosePass({{"Dose", 1000, -1}}, settings).empty());
}

} // namespace
