// The action potential analysis dialog: its panel and settings record, the selection pass on
// Calculate only, the whole-document pass, the summary and the results graph.
#include "OneChannelCycleFixture.h"
#include "ZvoDialogPicture.h"

#include "../../../base/chart/BaseChartPixels.h"

#include "CAPSelectionPass.h"
#include "CAPcalculationsdialog.h"
#include "CAutoMarkCalculation.h"
#include "CAxisPanel.h"
#include "CXYDataChart.h"

#include <wx/checklst.h>
#include <wx/grid.h>
#include <wx/notebook.h>
#include <wx/spinctrl.h>
#include <wx/splitter.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace {

using APDialog = CAPcalculationsdialog;
using APRowIndex = CAutoMarkCalculation::APRow;
using zvotest::AP_TEST_PERIOD;
using zvotest::AP_TEST_UPSTROKE;

// The last bit of the column mask stands for the clock time column. The tests below expect it
// clear after a selection pass and set after a Block or File pass, together with
// m_time_display_mode 0 and 1.
constexpr size_t AP_TIME_BIT = COfflineCalcData::NUM_COLUMN_BITS - 1;

// Adds the recording and a reference run of the engine to the shared cycle fixture. The tests
// compare what the dialog shows with what the engine gives for the same input, so a change in the
// engine moves both sides, while a dialog that passes on the wrong range, settings or rows makes
// them differ.
class APDialogTest : public zvotest::OneChannelCycleTest<APDialog>
{
protected:
    // The potentials on channel 0, a flat channel 1; -100 to 50 mV on the display.
    void Record(double seconds = 5.0)
    {
        // Each pair is the upper limit and then the lower one. The dialog takes its Y range from
        // them, which is why a later test expects m_y_max 50 and m_y_min -100.
        const double ranges[2][2] = {{50, -100}, {50, -100}};
        OneChannelCycleTest::Record(zvotest::APTestSignal, {wxT("Vm"), wxT("Flat")}, ranges, seconds);
    }
    // The selection pass of the engine on what the dialog holds, between two points.
    CAPSelectionPass EnginePass(APDialog* d, int64_t start, int64_t end)
    {
        // The pass reads the settings, series and thresholds the dialog holds at the moment of the
        // call, so call it after the Calculate it is to be compared with. As the thresholds are
        // shared, an error in them would not show here; the test of the stored record checks them
        // on their own.
        CAPSelectionPass pass;
        pass.Run(d->m_calc_data, d->m_series, document.doc.GetDisplayWindow().m_current_display_speed,
                 d->m_upper_threshold, d->m_lower_threshold, start, end, document.doc.GetMarkContainer());
        return pass;
    }
};

TEST_F(APDialogTest, TheWindowOfTypeSevenWithItsPagesAndTitle)
{
    Record();
    APDialog* d = Open();
    EXPECT_EQ(d->GetId(), 11035);
    EXPECT_EQ(d->GetTitle(), "AP Calculations : cell 4 run");
    EXPECT_STREQ(d->GetClassInfo()->GetClassName(), L"CAPcalculationsdialog");
    EXPECT_STREQ(d->GetClassInfo()->GetBaseClassName1(), L"CCalculationsDialogBase");
    EXPECT_EQ(d->m_num_parameters, 16);
    EXPECT_EQ(d->m_units[4], "mV");
    ASSERT_EQ(d->m_notebook->GetPageCount(), 4u);
    const char* pages[] = {"Channels", "Settings", "Display", "Results"};
    for (size_t k = 0; k < 4; ++k)
        EXPECT_EQ(d->m_notebook->GetPageText(k), pages[k]);
    EXPECT_EQ(d->m_data_name, "cell 4 run_Vm");
    ASSERT_EQ(d->m_channel_combo->GetCount(), 2u);
    EXPECT_EQ(d->m_channel_combo->GetString(1), "Flat");
    EXPECT_EQ(d->m_ap_type_combo->GetStringSelection(), "Cardiac AP");
    EXPECT_EQ(d->m_data_range_combo->GetCount(), 3u);
    EXPECT_EQ(d->m_data_range_combo->GetStringSelection(), "Selection");
    EXPECT_EQ(d->m_recovery_spins[0]->GetValue(), 30);
    EXPECT_EQ(d->m_recovery_spins[2]->GetValue(), 90);
    // The lowest sensitivity is 2, and a stored 0 is raised to it. The thresholds divide by this
    // number, so the limit also keeps the division away from zero.
    EXPECT_EQ(d->m_sensitivity_spin->GetMin(), 2);
    ASSERT_EQ(d->m_display_list->GetCount(), 6u);
    for (unsigned k = 0; k < 6; ++k)
        EXPECT_FALSE(d->m_display_list->IsChecked(k)) << k;
    // The recovery times and the duration are missing where their level is never met.
    for (size_t c = 0; c < 16; ++c)
        EXPECT_EQ(d->m_no_value_mask.test(c), c >= 11 && c != 14) << c;
}

TEST_F(APDialogTest, TheRecordThroughTheControlsAndBack)
{
    Record();
    // One row holds a stored record and the state of the controls it must lead to. The same
    // expected numbers serve again after SaveParameterData, as what the controls show is what has
    // to be written back.
    struct Case
    {
        const char* what;
        std::vector<double> numbers;
        std::vector<int32_t> channels;
        // The controls afterwards: range, sensitivity, recoveries, the channel's item.
        int range, sensitivity, rec1, rec2, rec3, item;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // In the last row each bad value has its own fallback: range 5 is beyond the three choices and
    // becomes 0, sensitivity 0 becomes 2, NaN and -8 become 0 %, 1e300 becomes 100 %, the
    // potential type 3 becomes 0, and channel 77 gives the first item.
    const Case cases[] = {
        {"a whole record", {2, 7, 20, 50, 80, 0}, {1}, 2, 7, 20, 50, 80, 1},
        {"three numbers keep the recoveries 2 and 3", {1, 9, 40}, {0}, 1, 9, 40, 60, 90, 0},
        {"no record", {}, {}, 0, 2, 30, 60, 90, 0},
        {"an unknown channel and damaged numbers", {5, 0, nan, 1e300, -8, 3}, {77}, 0, 2, 0, 100, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The record has to be stored before Open, because the dialog fills its controls from it
        // while it opens.
        Store(c.numbers, c.channels);
        APDialog* d = Open();
        EXPECT_EQ(d->m_data_range_combo->GetSelection(), c.range);
        EXPECT_EQ(d->m_sensitivity_spin->GetValue(), c.sensitivity);
        EXPECT_EQ(d->m_recovery_spins[0]->GetValue(), c.rec1);
        EXPECT_EQ(d->m_recovery_spins[1]->GetValue(), c.rec2);
        EXPECT_EQ(d->m_recovery_spins[2]->GetValue(), c.rec3);
        EXPECT_EQ(d->m_channel_combo->GetSelection(), c.item);
        EXPECT_EQ(d->m_ap_type_combo->GetSelection(), 0);
        d->SaveParameterData();
        // Saving writes six numbers even where fewer were stored: the record {1, 9, 40} comes back
        // as {1, 9, 40, 60, 90, 0}. The damaged record is thereby replaced by its corrected
        // values.
        EXPECT_EQ(d->m_calc_data.m_parameters,
                  (std::vector<double>{double(c.range), double(c.sensitivity), double(c.rec1), double(c.rec2),
                                       double(c.rec3), 0.0}));
        // The item can be compared with the stored channel because both count alike in this
        // recording: channel 0 is item 0 and channel 1 is item 1. The unknown channel 77 is saved
        // as 0.
        EXPECT_EQ(d->m_calc_data.m_channels, std::vector<int32_t>{c.item});
        // The thresholds divide the loaded derivative's extremes by the sensitivity.
        EXPECT_EQ(d->m_upper_threshold, float(double(d->m_series.m_derivative_max) / double(c.sensitivity)));
        // The comparison is exact, so the quotient must be formed in double and rounded to float
        // once. Dividing in float could differ in the last bit.
        EXPECT_EQ(d->m_lower_threshold, float(double(d->m_series.m_derivative_min) / double(c.sensitivity)));
        // Each case needs a new dialog, since the next record is read only when one opens.
        d->Destroy();
    }
}

TEST_F(APDialogTest, ClosingStoresTheRecordOfTypeSeven)
{
    Record();
    APDialog* d = Open();
    Select(d->m_channel_combo, 1);
    // No Calculate follows these changes, so closing alone has to carry the values from the
    // controls into the stored record. The controls left alone must arrive there with their
    // defaults, 30 and 90 for the recoveries 1 and 3.
    d->m_recovery_spins[1]->SetValue(45);
    d->m_sensitivity_spin->SetValue(4);
    d->Close();
    zvotest::Settle();
    const COfflineCalcData& stored = document.Module().GetAdvAnalysisTableSettings(APDialog::ANALYSIS_TYPE);
    EXPECT_EQ(stored.m_parameters, (std::vector<double>{0, 4, 30, 45, 90, 0}));
    EXPECT_EQ(stored.m_channels, std::vector<int32_t>{1});
}

TEST_F(APDialogTest, TheSeriesIsTheDisplayWithItsRunningSlope)
{
    Record();
    APDialog* d = Open();
    const size_t n = size_t(document.doc.GetDisplayWindow().m_num_data_points);
    // An assertion and not an expectation, because the loops below index the series by n and would
    // run past its end if the sizes differed.
    ASSERT_EQ(d->m_series.m_values.size(), n);
    ASSERT_EQ(d->m_trace_points, int64_t(n));
    for (size_t i = 0; i < n; i += 37)
        EXPECT_EQ(d->m_series.m_values[i], zvotest::APTestSignal(0, int64_t(i))) << i;
    for (size_t i = 0; i < 10; ++i)
        EXPECT_EQ(d->m_series.m_derivative[i], 0.0f) << i;
    // The upper trace is the channel in the chart's upper half, the lower its slope.
    for (size_t i = 0; i < n; i += 53) {
        // The scaled value from 0 to 1 is halved and raised by 0.5, so 0 lands at 0.5 and 1 at the
        // top. The buffer holds the n points of the channel and then the n points of the slope:
        // with 5000 points the slope of point 53 is at index 5053.
        EXPECT_FLOAT_EQ(d->m_trace_buffer[i], 0.5f * d->m_chart_channel->GetScaledDataForGraph(long(i)) + 0.5f);
        EXPECT_GE(d->m_trace_buffer[n + i], 0.0f);
        EXPECT_LE(d->m_trace_buffer[n + i], 0.5f);
    }
    // The stored extremes must be those of the whole series, because the detection thresholds are
    // fractions of them. In the pair returned, first points to the minimum and second to the
    // maximum.
    const auto extremes = std::minmax_element(d->m_series.m_derivative.begin(), d->m_series.m_derivative.end());
    EXPECT_EQ(*extremes.second, d->m_series.m_derivative_max);
    EXPECT_EQ(*extremes.first, d->m_series.m_derivative_min);
    EXPECT_GT(d->m_series.m_derivative_max, 10000.0f); // the upstrokes, in mV/s
    EXPECT_EQ(d->m_y_max, 50.0);
    EXPECT_EQ(d->m_y_min, -100.0);
}

TEST_F(APDialogTest, CursorMovesCountOnlyAtTheNextCalculate)
{
    Record();
    APDialog* d = Open();
    zvotest::Settle();
    // Opening the dialog and letting it become idle analyses nothing. The blood pressure dialog
    // differs here: it has its beats after the first idle pass.
    EXPECT_EQ(d->m_num_cycles, 0);
    MoveCursors(d, 1050.0f, 3980.0f);
    zvotest::Settle();
    // A cursor move does not even leave a request for the idle pass, so the flag stays false and
    // the new range waits for the click.
    EXPECT_FALSE(d->m_raw_data_changed);
    EXPECT_EQ(d->m_num_cycles, 0);
    EXPECT_TRUE(d->m_cycle_values.empty());

    Click(d, APDialog::ID_CALCULATE);
    const CAPSelectionPass pass = EnginePass(d, 1050, 3980);
    // The upstrokes lie at 100 + 500 k. Between 1050 and 3980 these are 1100, 1600, 2100, 2600,
    // 3100 and 3600; six boundaries enclose five potentials.
    ASSERT_EQ(pass.NumCycles(), 5);
    EXPECT_EQ(d->m_num_cycles, 5);
    EXPECT_EQ(d->m_cycle_starts, pass.m_boundaries);
    EXPECT_EQ(d->m_cycle_values, pass.m_rows);
    // Each boundary is the lowest point just before an upstroke.
    for (int b : d->m_cycle_starts) {
        // The remainder within the period must fall in the twelve points before the upstroke, from
        // 88 to 99 with the upstroke at 100. A boundary on the upstroke itself would already have
        // lost the foot of the potential.
        EXPECT_GE(b % AP_TEST_PERIOD, AP_TEST_UPSTROKE - 12) << b;
        EXPECT_LT(b % AP_TEST_PERIOD, AP_TEST_UPSTROKE) << b;
    }
    // The longest potential sets the graph's window, so that it fits whole and leaves some room.
    // Writing k + 1 < size() instead of size() - 1 keeps the loop from running when the list is
    // empty.
    int longest = 0;
    for (size_t k = 0; k + 1 < d->m_cycle_starts.size(); ++k)
        longest = std::max(longest, d->m_cycle_starts[k + 1] - d->m_cycle_starts[k]);
    // The window is 1.2 times the longest potential, cut to whole points: 500 points give 600.
    EXPECT_EQ(d->m_window_length, int64_t(longest * 1.2));
    EXPECT_EQ(int(d->m_cycle_list->GetCount()), 5);
    // The table holds the units row where there is one, a row for each potential and six summary
    // rows, the first of which is the mean.
    EXPECT_EQ(d->m_results_table->GetNumberRows(), 5 + d->m_units_row + 6);
    EXPECT_FALSE(d->m_calc_data.m_column_mask.test(AP_TIME_BIT));
    EXPECT_EQ(d->m_time_display_mode, 0);
    EXPECT_TRUE(d->m_setup_splitter->IsSplit());
    // The potential's own values: 500 points at 1000 per second.
    const std::vector<double>& row = d->m_cycle_values[1];
    // The period is in seconds, 500 points at 1000 per second, and the frequency is per minute, 60
    // / 0.5 = 120. The tolerance of 0.0015 s lets a boundary shift by one point.
    EXPECT_NEAR(row[APRowIndex::AP_ROW_PERIOD], 0.5, 0.0015);
    EXPECT_NEAR(row[APRowIndex::AP_ROW_FREQUENCY], 120.0, 0.5);
    EXPECT_GT(row[APRowIndex::AP_ROW_MAX], 20.0);
    EXPECT_GE(row[APRowIndex::AP_ROW_UPSTROKE], row[APRowIndex::AP_ROW_START]);
}

TEST_F(APDialogTest, TheWholeDisplayWhenBothCursorsLieBeforeIt)
{
    Record();
    APDialog* d = Open();
    // Two cursors left of the first point do not mean an empty range. The dialog falls back to the
    // whole display, which is why the reference pass below runs from 0 to the number of points.
    MoveCursors(d, -5.0f, -2.0f);
    Click(d, APDialog::ID_CALCULATE);
    const CAPSelectionPass pass = EnginePass(d, 0, d->m_series.NumPoints());
    EXPECT_EQ(d->m_cycle_values, pass.m_rows);
    // Five seconds hold the upstrokes 100, 600 and so on to 4600. Ten boundaries enclose nine
    // potentials; the stretches before the first and after the last are not counted.
    EXPECT_EQ(d->m_num_cycles, 9);
    EXPECT_FLOAT_EQ(float(d->m_selection_length), 5.0f);
}

TEST_F(APDialogTest, ASelectionHoldingOnePotentialKeepsTheResults)
{
    Record();
    APDialog* d = Open();
    Click(d, APDialog::ID_CALCULATE);
    const std::vector<std::vector<double>> rows = d->m_cycle_values;
    const int cycles = d->m_num_cycles;
    ASSERT_GE(cycles, 2);
    // Between 1200 and 1900 there is only the upstroke at 1600. One boundary encloses no
    // potential, so the rows, the count and the table of the click before must all remain.
    MoveCursors(d, 1200.0f, 1900.0f);
    Click(d, APDialog::ID_CALCULATE);
    EXPECT_EQ(d->m_cycle_values, rows);
    EXPECT_EQ(d->m_num_cycles, cycles);
    EXPECT_EQ(d->m_results_table->GetNumberRows(), cycles + d->m_units_row + 6);
}

// The potentials are bounded at the engine's boundaries and carry the marks inside them;
// a selection holding one potential in the middle of the run keeps the results and says so.
TEST_F(APDialogTest, EachSelectionTakesTheEnginePassOverIt)
{
    Record();
    CDataModule& dm = document.doc.DataModule();
    COnlineBlock* block = CDataModuleTestPeer::m_block_list(dm).front().get();
    // Sample 1300 lies in the potential from about 1100 to 1600, and the next mark's 2750 in the
    // one from about 2600 to 3100. Both therefore fall inside the first and the last of the
    // selections below.
    block->m_marks.push_back(CMark(wxT("drug"), 0, 2 * 500 + 300, -1, true, MARK_ORDINARY));
    block->m_marks.push_back(CMark(wxT("wash"), 0, 5 * 500 + 250, -1, true, MARK_ORDINARY));
    zvotest::ShowDisplayWindow(document.doc, 0.0, 5.0);
    APDialog* d = Open();
    // The third number is the count of potentials expected. From 900 to 3800 the upstrokes 1100 to
    // 3600 give five; from 1200 to 1900 there is one boundary and so none; 3600 and 300 are given
    // in reverse and must be put in order, which gives the five between 600 and 3100.
    ExpectEachSelectionTakesItsPass(d, {{900.0f, 3800.0f, 5}, {1200.0f, 1900.0f, 0}, {3600.0f, 300.0f, 5}},
                                    &CAPSelectionPass::m_boundaries,
                                    "No action potentials found in the analysed range",
                                    [this](APDialog* dialog, int64_t start, int64_t end) {
                                        return EnginePass(dialog, start, end);
                                    });
    // The last selection holds both marks, each with its own cycle.
    const std::vector<wxString>& texts = d->m_cycle_texts;
    EXPECT_EQ(std::count(texts.begin(), texts.end(), wxString(wxT("drug"))), 1);
    EXPECT_EQ(std::count(texts.begin(), texts.end(), wxString(wxT("wash"))), 1);
}

TEST_F(APDialogTest, BlockAndFileRunTheSameDocumentPass)
{
    Record();
    for (int range : {APDialog::RANGE_BLOCK, APDialog::RANGE_FILE}) {
        SCOPED_TRACE(range);
        APDialog* d = Open();
        zvotest::Settle();
        Select(d->m_data_range_combo, range);
        Click(d, APDialog::ID_CALCULATE);
        zvotest::Settle();
        std::vector<std::vector<double>> rows;
        std::vector<wxString> texts;
        // The pass runs on a copy, so repeating it cannot alter the record of the dialog that is
        // being checked.
        COfflineCalcData settings = d->m_calc_data;
        document.Module().CalculateAPParametersDocument(settings, rows, texts, nullptr);
        ASSERT_GE(rows.size(), 8u);
        // The rows come from the data module without the marking of levels that were never met,
        // while the dialog shows them marked. The same step has to be applied here before the two
        // can be equal.
        for (std::vector<double>& row : rows)
            MarkAPValuesNotMet(row);
        EXPECT_EQ(d->m_cycle_values, rows);
        EXPECT_EQ(d->m_cycle_texts, texts);
        EXPECT_EQ(d->m_num_cycles, int(rows.size()));
        // With one of the document ranges the graph pane is closed and times are shown as clock
        // times, the reverse of what a selection pass leaves behind.
        EXPECT_FALSE(d->m_setup_splitter->IsSplit());
        EXPECT_TRUE(d->m_calc_data.m_column_mask.test(AP_TIME_BIT));
        EXPECT_EQ(d->m_time_display_mode, 1);
        EXPECT_EQ(d->m_status_text->GetLabel(), "Analyzing Block: 1");
        // No graph is drawn for the document's results.
        EXPECT_TRUE(d->m_average_points.empty());
        d->Destroy();
    }
}

TEST_F(APDialogTest, TheSummaryNamesChannelOneAndTheSelection)
{
    Record();
    Store({}, {1});
    APDialog* d = Open();
    MoveCursors(d, 1000.0f, 3500.0f);
    Click(d, APDialog::ID_CALCULATE);
    const wxDateTime start{wxLongLong(d->m_start_date_time)};
    // Start and stop are in milliseconds. At 1000 points per second the cursors at 1000 and 3500
    // are 2500 ms apart, the 2.5 sec in the text, and the start is the display's first moment plus
    // 1000 ms.
    const wxDateTime stop{wxLongLong(d->m_start_date_time + 2500)};
    const wxString expected = wxString("Action Potential Channel 1: \tSelection Start:\t") +
                              start.Format("%Y-%m-%d    %H:%M:%S.%l\n") + "Selection Duration:\t2.5\tsec\n" +
                              "Selection Stop: " + stop.Format("%Y-%m-%d    %H:%M:%S.%l\n");
    EXPECT_EQ(d->m_results_text->GetValue(), expected);
    EXPECT_EQ(d->m_start_date_time, document.doc.GetDisplayWindow().m_data_start_time.GetValue().GetValue() + 1000);
}

TEST_F(APDialogTest, TheGraphShowsTheAverageTheSelectedPotentialAndItsLandmarks)
{
    Record();
    APDialog* d = Open();
    CheckAll(d->m_display_list);
    // The size is fixed before anything is drawn, because the pixel counts at the end depend on
    // how large the chart is.
    d->m_xy_chart->SetSize(800, 500);
    Click(d, APDialog::ID_CALCULATE);
    zvotest::Settle();
    // Setting the selection from code sends no event in wxWidgets, so the redraw a user's click
    // would cause is asked for on the next line.
    d->m_cycle_list->SetSelection(2);
    d->ShowCyclesInCurrentGroup();
    zvotest::Settle();
    EXPECT_EQ(d->m_marker_texts, (std::vector<wxString>{"D", "dAmax", "dAmin", "R1", "R2", "R3"}));
    const std::vector<double>& row = d->m_cycle_values[2];
    // The window begins a tenth of its length before the upstroke, by integer division: 60 points
    // for a window of 600. Each landmark's X position is counted from this start.
    const int64_t start = int64_t(row[APRowIndex::AP_ROW_UPSTROKE]) - d->m_window_length / 10;
    EXPECT_EQ(d->m_cycle_window_start, start);
    // Positions in the row of the points that belong to the six names above, in the same order.
    // Both lists have to be changed together.
    const size_t indices[] = {21, 18, 20, 22, 23, 24};
    for (size_t k = 0; k < 6; ++k) {
        // A level that was never met has -1 as its point. The assertion stops the test before such
        // a value is used as an index into the series below.
        ASSERT_GE(row[indices[k]], 0.0) << k;
        EXPECT_FLOAT_EQ(d->m_marker_x[k], float(row[indices[k]] - double(start))) << k;
        // The height is the share of the Y range: 0 mV between -100 and 50 gives 100 / 150 =
        // 0.667. The two slope landmarks stand on the curve itself, the others 0.05 lower, here
        // 0.617, but not below 0.
        const double h = (d->m_series.m_values[size_t(row[indices[k]])] - d->m_y_min) / (d->m_y_max - d->m_y_min);
        const double offset = (k == 1 || k == 2) ? 0.0 : -0.05;
        EXPECT_NEAR(d->m_marker_y[k], std::max(0.0, h + offset), 1e-6) << k;
    }
    EXPECT_EQ(d->m_average_points.size(), size_t(d->m_window_length));
    EXPECT_EQ(d->m_graph_x_max, double(d->m_window_length));
    EXPECT_EQ(d->m_y_axis_panel->m_title, d->m_chart_channel->GetTitleandUnits());
    const wxImage image = d->m_xy_chart->GetBitmap().ConvertToImage();
    charttest::KeepPicture(image, "ap_graph");
    EXPECT_GT(charttest::CountOfColour(image, wxColour(0, 255, 0)), 300);
    EXPECT_GT(charttest::CountOfColour(image, wxColour(255, 0, 0)), 300);

    // An unchecked potential leaves the average and counts 0 in its first value.
    const std::vector<double> before = d->m_average;
    // Unchecking from code sends no event either, so the call after it is what rebuilds the
    // average. The check state is written into the first value of the potential's row, so
    // m_cycle_values changes in place and no longer equals the engine's rows.
    d->m_cycle_list->Check(0, false);
    d->ShowCyclesInCurrentGroup();
    zvotest::Settle();
    EXPECT_EQ(d->m_cycle_values[0][0], 0.0);
    EXPECT_EQ(d->m_cycle_values[1][0], 1.0);
    EXPECT_NE(d->m_average, before);
}

TEST_F(APDialogTest, EachShowOnGraphItemShowsItsOwnLandmark)
{
    Record();
    APDialog* d = Open();
    CalculateAndSelect(d, 2);
    // The first list names the items as the display list has them, the second the landmarks in
    // their order on the graph. Here the two agree; in the blood pressure dialog they do not.
    ExpectEachItemShowsItsLandmark(d, {"D", "dAmax", "dAmin", "R1", "R2", "R3"},
                                   {"D", "dAmax", "dAmin", "R1", "R2", "R3"});
}

TEST_F(APDialogTest, OnePotentialDrawsNoGraph)
{
    Record(1.2);
    APDialog* d = Open();
    Click(d, APDialog::ID_CALCULATE);
    zvotest::Settle();
    // The count must be 1 and not 0, or the empty graph would prove nothing. A single potential is
    // listed, but gives neither an average nor a curve of its own.
    ASSERT_EQ(d->m_num_cycles, 1);
    EXPECT_TRUE(d->m_average_points.empty());
    EXPECT_TRUE(d->m_cycle_points.empty());
}

TEST_F(APDialogTest, AChannelNotOnTheDisplayKeepsWhatWasRead)
{
    Record();
    APDialog* d = Open();
    const float high = d->m_series.m_derivative_max;
    const std::vector<float> chart = d->m_trace_buffer;
    // A channel of the document that the main window does not show.
    const int ghost = d->m_channel_combo->Append(wxT("Ghost"), reinterpret_cast<void*>(intptr_t(7)));
    // The item carries the channel number 7 as its client data. The number goes into the record
    // although the display has no such channel.
    Select(d->m_channel_combo, ghost);
    EXPECT_EQ(d->m_calc_data.m_channels, std::vector<int32_t>{7});
    // Code that uses m_chart_channel has to expect null in this state. The values are emptied, but
    // the extremes and the trace buffer still belong to the channel read before, so neither of
    // them tells whether a series is loaded.
    EXPECT_EQ(d->m_chart_channel, nullptr);
    EXPECT_TRUE(d->m_series.m_values.empty());
    EXPECT_EQ(d->m_series.m_derivative_max, high);
    EXPECT_EQ(d->m_trace_buffer, chart);
    // Calculate finds nothing but still writes the summary.
    Click(d, APDialog::ID_CALCULATE);
    zvotest::Settle();
    EXPECT_EQ(d->m_num_cycles, 0);
    EXPECT_TRUE(d->m_results_text->GetValue().StartsWith("Action Potential Channel 1: \t"));
}

TEST_F(APDialogTest, MarksCountByTheirDisplayPointOnADisplayStartingLater)
{
    Record();
    // The display starts 1.5 s into the block: a mark's sample lies 1500 after its point.
    CDataModule& dm = document.doc.DataModule();
    COnlineBlock* block = CDataModuleTestPeer::m_block_list(dm).front().get();
    // Sample 2800 is display point 1300, in potential 2, which runs from about 1100 to 1600. Taken
    // as a display point without the shift, 2800 would fall into potential 5.
    block->m_marks.push_back(CMark(wxT("drug"), 0, 1500 + 2 * 500 + 300, -1, true, MARK_ORDINARY));
    block->m_marks.push_back(CMark(wxT("hidden"), 0, 1500 + 3 * 500 + 300, -1, true, MARK_REMOTE_HIDDEN));
    zvotest::ShowDisplayWindow(document.doc, 1.5, 3.0);
    APDialog* d = Open();
    Click(d, APDialog::ID_CALCULATE);
    // Potentials 2 and 3 must both exist: one has to show its mark, the other has to stay without
    // text because its mark is hidden.
    ASSERT_GE(d->m_num_cycles, 4);
    // Potential k runs from just before display point 500 k + 100.
    ASSERT_EQ(d->m_cycle_starts.front() / AP_TEST_PERIOD, 0);
    for (size_t k = 0; k < d->m_cycle_texts.size(); ++k)
        EXPECT_EQ(d->m_cycle_texts[k], k == 2 ? wxT("drug") : wxT("")) << k;
}

TEST_F(APDialogTest, ARecoveryNeverMetHasNoTimeAndNoLandmark)
{
    // The resting level creeps up by 2 mV a potential, faster than it sinks between them, so
    // that no potential falls back to the value it rose from.
    const double ranges[2][2] = {{80, -100}, {80, -100}};
    OneChannelCycleTest::Record(
        [](size_t channel, int64_t i) {
            // The division is in float, so the level rises evenly. In integers it would jump by 2
            // mV every 500 samples and stay level between. At the end of the 5 s the drift is 2 *
            // 5000 / 500 = 20 mV.
            return zvotest::APTestSignal(channel, i) + 2.0f * float(i) / float(AP_TEST_PERIOD);
        },
        {wxT("Vm"), wxT("Flat")}, ranges, 5.0);
    // Recovery 3 at 100 %: back to the foot's own value.
    Store({0, 2, 30, 60, 100, 0}, {0});
    APDialog* d = Open();
    CheckAll(d->m_display_list);
    Click(d, APDialog::ID_CALCULATE);
    zvotest::Settle();
    ASSERT_GE(d->m_num_cycles, 2);
    for (const std::vector<double>& row : d->m_cycle_values) {
        // A missing recovery has -1 both as its point and as its time. The recovery at 60 % is
        // still met in the same potential, so only the unmet level may lose its values.
        ASSERT_EQ(row[APRowIndex::AP_ROW_REC1_INDEX + 2], -1.0);
        EXPECT_EQ(row[APRowIndex::AP_ROW_REC1 + 2], -1.0);
        EXPECT_GT(row[APRowIndex::AP_ROW_REC1 + 1], 0.0);
    }
    // The missing landmark is left out of the list and no empty entry stands for it. The length of
    // the list therefore varies, and a position in it is no fixed landmark number.
    EXPECT_EQ(d->m_marker_texts, (std::vector<wxString>{"D", "dAmax", "dAmin", "R1", "R2"}));
    // The table shows the missing times as missing and leaves them out of the mean.
    const int mean_row = d->m_num_cycles + d->m_units_row;
    // Column 0 serves as "not found", which the assertion after the loop rejects. Without it the
    // cells of a wrong column would be compared and could pass.
    int column = 0;
    for (int c = 0; c < d->m_results_table->GetNumberCols(); ++c)
        if (d->m_results_table->GetColLabelValue(c).StartsWith("Rec3"))
            column = c;
    ASSERT_GT(column, 0);
    EXPECT_NE(d->m_results_table->GetCellValue(0 + d->m_units_row, column), "-1.000");
    EXPECT_NE(d->m_results_table->GetCellValue(mean_row, column), "-1.000");
}

TEST_F(APDialogTest, AFlatChannelDrawsItsSlopeAtTheBottomAndFindsNothing)
{
    Record();
    Store({}, {1});
    ExpectAFlatChannelFindsNothing(Open());
}

// Over the whole file a flat channel gives no potential, and the status line says so in
// place of the last block's number.
TEST_F(APDialogTest, TheFileWithoutAPotentialSaysSo)
{
    Record();
    Store({}, {1});
    APDialog* d = Open();
    zvotest::Settle();
    Select(d->m_data_range_combo, APDialog::RANGE_FILE);
    Click(d, APDialog::ID_CALCULATE);
    EXPECT_EQ(d->m_num_cycles, 0);
    EXPECT_TRUE(d->m_cycle_values.empty());
    EXPECT_EQ(d->m_status_text->GetLabel(), "No action potentials found in the analysed range");
}

TEST_F(APDialogTest, AutoScaleWithoutAChannelChangesNothing)
{
    Record();
    APDialog* d = Open();
    ScaleByHandAndPickAMissingChannel(d, d->m_channel_combo);
    wxCommandEvent event;
    // The flag is cleared first, so that it can only be true at the end if the handler itself
    // asked for a redraw.
    d->m_update_graph = false;
    d->OnAutoScaleYAxis(event);
    // The range set by hand, 10 to -20, and its manual mode must both survive, as there is no
    // channel to take an automatic range from.
    EXPECT_FALSE(d->m_y_auto);
    EXPECT_EQ(d->m_y_max, 10.0);
    EXPECT_EQ(d->m_y_min, -20.0);
    EXPECT_FALSE(d->m_update_graph);
}

} // namespace

namespace {

// A picture of the window after a Calculate with every landmark shown, taken when asked for
// (ZVO_DIALOG_SCREENSHOT_DIR).
TEST_F(APDialogTest, ScreenshotOfTheWindowAfterACalculate)
{
    // Without the variable the test is skipped before it records or opens anything, so an ordinary
    // run writes no pictures.
    const char* pictures = std::getenv("ZVO_DIALOG_SCREENSHOT_DIR");
    if (!pictures)
        GTEST_SKIP() << "no screenshot asked for";
    Record();
    APDialog* d = Open();
    d->SetSize(1100, 750);
    CheckAll(d->m_display_list);
    Click(d, APDialog::ID_CALCULATE);
    zvotest::Settle();
    SavePictureOnCycle(d, 2, wxString(pictures) + wxT("/action-potential-dialog.png"));
    // Page 1 is the Settings page. It is brought to the front because the second picture shows the
    // window as it stands.
    d->m_notebook->SetSelection(1);
    zvotest::SaveDialogPicture(*d, wxString(pictures) + wxT("/action-potential-settings.png"));
}

} // namespace
