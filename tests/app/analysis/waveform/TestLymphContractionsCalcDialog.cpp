// The lymphatic contraction analysis dialog: its panel and settings record, the pass on
// Calculate only, the summary and the graph of the highlighted contraction.
#include "OneChannelCycleFixture.h"
#include "ZvoDialogPicture.h"

#include "../../../base/chart/BaseChartPixels.h"

#include "CAutoMarkCalculation.h"
#include "CAxisPanel.h"
#include "CLCSelectionPass.h"
#include "CLymphContractionsCalcDialog.h"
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

using LCDialog = CLymphContractionsCalcDialog;
using LCRow = CAutoMarkCalculation::LCRow;
using zvotest::LC_TEST_PEAK;
using zvotest::LC_TEST_PERIOD;

// The last bit of the column mask. Bits count from 0, so its index is one less than their number.
constexpr size_t LC_TIME_BIT = COfflineCalcData::NUM_COLUMN_BITS - 1;

// Tests build on one order of calls: the record comes first, then any stored settings or marks,
// then Open, because the dialog takes all of these up as it opens. The shared document outlives
// the dialog, so a test can read there what a closed dialog has stored.
class LCDialogTest : public zvotest::OneChannelCycleTest<LCDialog>
{
protected:
    // The contractions on channel 0, a flat channel 1; 0 to 50 mN on the display.
    void Record(double seconds = 5.0)
    {
        // Each pair gives the top of a channel's display range first and the bottom second.
        const double ranges[2][2] = {{50, 0}, {50, 0}};
        // The base class name is needed here: this method hides the base's Record, and a plain
        // call would find the one with a single argument.
        OneChannelCycleTest::Record(zvotest::LCTestSignal, {wxT("Force"), wxT("Flat")}, ranges, seconds);
    }
    // Runs a separate pass over the dialog's present settings, series and thresholds, as a
    // yardstick for the rows the dialog holds. Call it after Calculate: a control changed since
    // then has not reached those members, so the two would no longer be comparable.
    CLCSelectionPass EnginePass(LCDialog* d, int64_t start, int64_t end)
    {
        CLCSelectionPass pass;
        pass.Run(d->m_calc_data, d->m_series, document.doc.GetDisplayWindow().m_current_display_speed,
                 d->m_upper_threshold, d->m_lower_threshold, start, end, document.doc.GetMarkContainer());
        return pass;
    }
    // Channel 1, sensitivity 4, a baseline of 2.5 s and a smoothing of 30, then closed.
    static void CloseWithChangedSettings(LCDialog* d)
    {
        // All four values differ from the ones the dialog opens with (channel 0, 2, 10 and 10), so
        // a setting that is not stored shows up in the record.
        Select(d->m_channel_combo, 1);
        d->m_sensitivity_spin->SetValue(4);
        d->m_baseline_spin->SetValue(2.5);
        d->m_smooth_spin->SetValue(30);
        // Closing is what puts the settings into the document. Callers check the document
        // afterwards and leave the dialog pointer alone.
        d->Close();
        zvotest::Settle();
    }
    // Takes milliseconds since the epoch; %l prints the millisecond part. The text ends in its own
    // line break, so the expected summaries add none after it.
    static wxString Clock(int64_t ms) { return wxDateTime(wxLongLong(ms)).Format("%Y-%m-%d    %H:%M:%S.%l\n"); }
};

TEST_F(LCDialogTest, TheWindowOfTypeTwelveWithItsPagesAndTitle)
{
    Record();
    LCDialog* d = Open();
    EXPECT_EQ(d->GetId(), 11040);
    EXPECT_EQ(d->GetTitle(), "LC Calculations : cell 4 run");
    EXPECT_STREQ(d->GetClassInfo()->GetClassName(), L"CLymphContractionsCalcDialog");
    EXPECT_STREQ(d->GetClassInfo()->GetBaseClassName1(), L"CCalculationsDialogBase");
    EXPECT_EQ(d->m_num_parameters, 13);
    EXPECT_EQ(d->m_short_labels, d->m_long_labels);
    EXPECT_EQ(d->m_units[4], "sec");
    EXPECT_EQ(d->m_units[11], "mN.sec");
    ASSERT_EQ(d->m_notebook->GetPageCount(), 3u);
    const char* pages[] = {"Settings", "Display", "Results"};
    for (size_t k = 0; k < 3; ++k)
        EXPECT_EQ(d->m_notebook->GetPageText(k), pages[k]);
    EXPECT_EQ(d->m_data_name, "cell 4 run_Force");
    ASSERT_EQ(d->m_channel_combo->GetCount(), 2u);
    EXPECT_EQ(d->m_sensitivity_spin->GetValue(), 2);
    EXPECT_EQ(d->m_sensitivity_spin->GetMax(), 100);
    EXPECT_EQ(d->m_baseline_spin->GetValue(), 10.0);
    EXPECT_EQ(d->m_smooth_spin->GetValue(), 10);
    EXPECT_EQ(d->m_smooth_spin->GetMax(), 1000);
    // The order of the items matters to the graph tests: the three landmarks come first and the
    // derivative is last, at index 3.
    ASSERT_EQ(d->m_display_list->GetCount(), 4u);
    EXPECT_EQ(d->m_display_list->GetString(3), "Derivative");
    for (unsigned k = 0; k < 4; ++k)
        EXPECT_FALSE(d->m_display_list->IsChecked(k)) << k;
}

// Stores a record, opens a dialog on it and checks both the controls and the record written back
// from them. Missing, unusable or out-of-range numbers must end up as values the controls can
// hold.
TEST_F(LCDialogTest, TheRecordThroughTheControlsAndBack)
{
    Record();
    struct Case
    {
        const char* what;
        // The stored numbers in record order: data range, sensitivity, baseline, smoothing. The
        // fields from the sensitivity on are what the controls must show.
        std::vector<double> numbers;
        std::vector<int32_t> channels;
        int sensitivity;
        double baseline;
        int smooth, item;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // In the out-of-range case 500 becomes 100, 1e300 becomes 100, -8 becomes 0 and channel 77
    // falls back to item 0. NaN gives 2, 10 and 0 for the three controls. In the last case -3
    // rises to the least sensitivity, 2, and 5000 drops to 1000, while a baseline of 0 is kept.
    const Case cases[] = {
        {"a whole record", {0, 7, 2.5, 40}, {1}, 7, 2.5, 40, 1},
        {"two numbers keep the baseline and the smoothing", {3, 9}, {0}, 9, 10, 10, 0},
        {"no record and no channel entry", {}, {}, 2, 10, 10, 0},
        {"an unknown channel and numbers out of range", {5, 500, 1e300, -8}, {77}, 100, 100, 0, 0},
        {"numbers that are not numbers", {nan, nan, nan, nan}, {-4}, 2, 10, 0, 0},
        {"a sensitivity below the spin's least and a smoothing above its most", {0, -3, 0, 5000}, {0}, 2, 0, 1000, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // This has to come before Open, which reads the stored record into the controls.
        Store(c.numbers, c.channels);
        LCDialog* d = Open();
        EXPECT_EQ(d->m_sensitivity_spin->GetValue(), c.sensitivity);
        EXPECT_EQ(d->m_baseline_spin->GetValue(), c.baseline);
        EXPECT_EQ(d->m_smooth_spin->GetValue(), c.smooth);
        EXPECT_EQ(d->m_channel_combo->GetSelection(), c.item);
        // Exactly four numbers, the range always 0, one channel.
        EXPECT_EQ(d->m_calc_data.m_parameters,
                  (std::vector<double>{0.0, double(c.sensitivity), c.baseline, double(c.smooth)}));
        EXPECT_EQ(d->m_calc_data.m_channels, std::vector<int32_t>{c.item});
        // The threshold is the steepest slope divided by the sensitivity, so 2 puts it at half the
        // maximum. The division is done in double and then rounded to float, as an exact
        // comparison needs the same rounding.
        EXPECT_EQ(d->m_upper_threshold, float(double(d->m_series.m_derivative_max) / double(c.sensitivity)));
        EXPECT_EQ(d->m_lower_threshold, float(double(d->m_series.m_derivative_min) / double(c.sensitivity)));
        // The corrected values are already back in the record, so even a record with bad numbers
        // opens as unchanged.
        EXPECT_FALSE(d->HaveParametersChanged());
        d->Destroy();
    }
}

// Each case changes one thing on the control side or the record side and asks whether the two
// still agree. The data range does not count, since no control stands behind it and it is written
// as 0.
TEST_F(LCDialogTest, HaveParametersChangedComparesTheRecordWithTheControls)
{
    Record();
    LCDialog* d = Open();
    struct Case
    {
        const char* what;
        std::function<void(LCDialog*)> change;
        bool changed;
    };
    const Case cases[] = {
        {"nothing", [](LCDialog*) {}, false},
        {"the sensitivity", [](LCDialog* x) { x->m_sensitivity_spin->SetValue(5); }, true},
        {"the baseline", [](LCDialog* x) { x->m_baseline_spin->SetValue(3.0); }, true},
        {"the smoothing", [](LCDialog* x) { x->m_smooth_spin->SetValue(0); }, true},
        {"the channel", [](LCDialog* x) { x->m_channel_combo->SetSelection(1); }, true},
        {"a record of three numbers", [](LCDialog* x) { x->m_calc_data.m_parameters.resize(3); }, true},
        {"the data range alone", [](LCDialog* x) { x->m_calc_data.m_parameters[0] = 2; }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Brings the record back in line with the controls, which also undoes what an earlier case
        // did to the record itself, such as cutting it to three numbers.
        d->SaveParameterData();
        c.change(d);
        EXPECT_EQ(d->HaveParametersChanged(), c.changed);
        // Puts the controls back to their opening values, so that the next case differs by its own
        // change alone.
        d->m_channel_combo->SetSelection(0);
        d->m_sensitivity_spin->SetValue(2);
        d->m_baseline_spin->SetValue(10.0);
        d->m_smooth_spin->SetValue(10);
    }
}

TEST_F(LCDialogTest, TheSeriesIsTheDisplayWithItsAveragedSlope)
{
    Record();
    // A smoothing of 25 instead of the default 10 shows that the stored value is the one used.
    Store({0, 2, 10, 25}, {0});
    LCDialog* d = Open();
    const size_t n = size_t(document.doc.GetDisplayWindow().m_num_data_points);
    ASSERT_EQ(d->m_series.m_values.size(), n);
    ASSERT_EQ(d->m_series.m_smoothed.size(), n);
    for (size_t i = 0; i < n; i += 37)
        EXPECT_EQ(d->m_series.m_values[i], zvotest::LCTestSignal(0, int64_t(i))) << i;
    // Repeats the derivation by hand from the dialog's own values: first the values with the
    // display range of 50 to 0, then the slope at the display speed, averaged with the stored
    // smoothing.
    CCycleChannelSeries expected;
    expected.TakeValues(d->m_series.m_values, d->m_series.m_scaled, 50.0, 0.0);
    expected.DeriveRunningSmoothed(document.doc.GetDisplayWindow().m_current_display_speed, 25);
    EXPECT_EQ(d->m_series.m_smoothed, expected.m_smoothed);
    EXPECT_EQ(d->m_trace_buffer, expected.m_chart);
    EXPECT_GT(d->m_series.m_derivative_max, 100.0f); // mN/s on the rises
    EXPECT_EQ(d->m_y_max, 50.0);
    EXPECT_EQ(d->m_y_min, 0.0);
}

// A display range that holds none of the values (-5 to 5 for contractions of 8 to 34 mN)
// would open a blank cycle graph: its automatic range is the values' own, with a channel's
// auto-scale margins, and every value lies inside it.
TEST_F(LCDialogTest, TheGraphOpensOnTheValuesWhenTheDisplayRangeShowsNone)
{
    const double ranges[2][2] = {{5, -5}, {50, 0}};
    // Goes straight to the base method, because the helper above fixes the range at 0 to 50.
    OneChannelCycleTest::Record(zvotest::LCTestSignal, {wxT("Force"), wxT("Flat")}, ranges, 5.0);
    Store({0, 2, 10, 25}, {0});
    LCDialog* d = Open();
    const auto [low, high] = std::minmax_element(d->m_series.m_values.begin(), d->m_series.m_values.end());
    // The case depends on this: if a value lay at 5 or below, the display range would show part of
    // the trace.
    ASSERT_GT(*low, 5.0f);
    // A tenth of the span on either side: values from 8 to 34 give a margin of 2.6 and an axis
    // from about 5.4 to 36.6.
    const double margin = 0.1 * (double(*high) - double(*low));
    EXPECT_NEAR(d->m_y_max, double(*high) + margin, 1e-9);
    EXPECT_NEAR(d->m_y_min, double(*low) - margin, 1e-9);
}

TEST_F(LCDialogTest, CursorMovesRecomputeNothingUntilCalculate)
{
    Record();
    LCDialog* d = Open();
    zvotest::Settle();
    // Cursor positions are display points, here 1000 to the second, so this selects 0.9 s to 3.8
    // s.
    MoveCursors(d, 900.0f, 3800.0f);
    zvotest::Settle();
    EXPECT_FALSE(d->m_raw_data_changed);
    EXPECT_EQ(d->m_num_cycles, 0);
    EXPECT_TRUE(d->m_cycle_values.empty());

    Click(d, LCDialog::ID_CALCULATE);
    const CLCSelectionPass pass = EnginePass(d, 900, 3800);
    // A contraction runs from one peak to the next, so six peaks 500 points apart make five
    // contractions.
    ASSERT_EQ(pass.m_peaks, (std::vector<int>{1200, 1700, 2200, 2700, 3200, 3700}));
    EXPECT_EQ(d->m_num_cycles, 5);
    EXPECT_EQ(d->m_cycle_starts, pass.m_peaks);
    EXPECT_EQ(d->m_cycle_values, pass.m_rows);
    EXPECT_EQ(d->m_window_length, pass.m_window_length);
    EXPECT_EQ(int(d->m_cycle_list->GetCount()), 5);
    EXPECT_EQ(d->m_results_table->GetNumberRows(), 5 + d->m_units_row + 6);
    EXPECT_FALSE(d->m_calc_data.m_column_mask.test(LC_TIME_BIT));
    EXPECT_TRUE(d->m_setup_splitter->IsSplit());
    // Durations and areas in seconds: 500 points at 1000 per second.
    const std::vector<double>& row = d->m_cycle_values[1];
    EXPECT_NEAR(row[LCRow::LC_ROW_PERIOD], 0.5, 0.002);
    EXPECT_NEAR(row[LCRow::LC_ROW_SYSTOLE], 0.09, 0.01);
    // The two phases fill the period: about 0.09 s of systole leaves about 0.41 s of diastole out
    // of 0.5 s.
    EXPECT_NEAR(row[LCRow::LC_ROW_SYSTOLE] + row[LCRow::LC_ROW_DIASTOLE], row[LCRow::LC_ROW_PERIOD], 1e-6);
    // The bounds also check the unit: an area summed over points instead of seconds would be a
    // thousand times larger.
    EXPECT_GT(row[LCRow::LC_ROW_SYSTOLIC_AREA], 1.0);
    EXPECT_LT(row[LCRow::LC_ROW_SYSTOLIC_AREA], 3.0);

    // A changed smoothing counts at Calculate: the series is read again first.
    d->m_smooth_spin->SetValue(0);
    Click(d, LCDialog::ID_CALCULATE);
    // With a smoothing of 0 nothing is averaged, so the smoothed slope equals the plain derivative
    // point for point.
    EXPECT_EQ(d->m_series.m_smoothed, d->m_series.m_derivative);
    EXPECT_EQ(d->m_calc_data.m_parameters[LCDialog::SMOOTH], 0.0);
}

TEST_F(LCDialogTest, TheSummaryWithTwoAndWithMoreContractions)
{
    Record();
    LCDialog* d = Open();
    // Three peaks: two contractions.
    MoveCursors(d, 1000.0f, 2500.0f);
    Click(d, LCDialog::ID_CALCULATE);
    ASSERT_EQ(d->m_num_cycles, 2);
    // From the start of the first contraction to the end of the second is two periods of 500
    // points, about 1 s, which makes the frequency 2 * 60 / 1, about 120 per minute. The casts to
    // float matter, since the text is compared character by character.
    const float total =
        float((d->m_cycle_values[1][LCRow::LC_ROW_NEXT_START] - d->m_cycle_values[0][LCRow::LC_ROW_START]) / 1000.0);
    wxString expected = wxString("Lymp Contraction Channel 1: \tSelection Start:\t") + Clock(d->m_start_date_time) +
                        "Selection Duration:\t1.5\tsec\nNumber of contractions:\t2\n" +
                        wxString::Format("Total Period of all Cycles:\t%g\tsec\n", double(total)) +
                        wxString::Format("Average Frequency:\t%g\n", double(float(2 * 60.0 / total))) +
                        "Selection Stop: " + Clock(d->m_start_date_time + 1500);
    EXPECT_EQ(d->m_results_text->GetValue().ToStdString(), expected.ToStdString());

    // Two peaks: one contraction and no period lines.
    MoveCursors(d, 1000.0f, 1800.0f);
    Click(d, LCDialog::ID_CALCULATE);
    ASSERT_EQ(d->m_num_cycles, 1);
    // The selection of 800 points reads as 0.8 sec, and the stop line follows the count directly.
    expected = wxString("Lymp Contraction Channel 1: \tSelection Start:\t") + Clock(d->m_start_date_time) +
               "Selection Duration:\t0.8\tsec\nNumber of contractions:\t1\nSelection Stop: " +
               Clock(d->m_start_date_time + 800);
    EXPECT_EQ(d->m_results_text->GetValue().ToStdString(), expected.ToStdString());

    // One peak: the rows and their count stay.
    MoveCursors(d, 1000.0f, 1400.0f);
    Click(d, LCDialog::ID_CALCULATE);
    // Only the peak at 1200 lies between 1000 and 1400, and a contraction needs a second one to
    // end it. The count is therefore still that of the previous Calculate.
    EXPECT_EQ(d->m_num_cycles, 1);
    EXPECT_TRUE(d->m_results_text->GetValue().Contains("Number of contractions:\t1\n"));
}

TEST_F(LCDialogTest, TheGraphShowsTheHighlightedContractionItsDerivativeAndLandmarks)
{
    Record();
    LCDialog* d = Open();
    // A fixed size keeps the pixel counts below comparable from run to run.
    d->m_xy_chart->SetSize(800, 500);
    Click(d, LCDialog::ID_CALCULATE);
    zvotest::Settle();
    ASSERT_GE(d->m_num_cycles, 4);
    // Without the derivative and the landmarks: the red contraction alone.
    d->m_cycle_list->SetSelection(2);
    // Selecting a list entry from code sends no event in wxWidgets, so the update has to be called
    // by hand.
    d->ShowCyclesInCurrentGroup();
    zvotest::Settle();
    const std::vector<double>& row = d->m_cycle_values[2];
    // The graph window opens a quarter of its length before the peak: a window of 500 points would
    // start 125 points ahead of it.
    const int64_t start = int64_t(row[LCRow::LC_ROW_PEAK]) - d->m_window_length / 4;
    EXPECT_EQ(d->m_cycle_window_start, start);
    EXPECT_EQ(d->m_cycle_points.size(), size_t(d->m_window_length));
    // Heights are fractions of the 0 to 50 axis, so 25 mN is drawn at 0.5.
    EXPECT_NEAR(d->m_cycle_points[10].m_y, d->m_series.m_values[size_t(start + 10)] / 50.0, 1e-6);
    EXPECT_TRUE(d->m_average_points.empty());
    EXPECT_TRUE(d->m_marker_texts.empty());
    EXPECT_EQ(d->m_graph_x_max, double(d->m_window_length));
    wxImage image = d->m_xy_chart->GetBitmap().ConvertToImage();
    EXPECT_GT(charttest::CountOfColour(image, wxColour(255, 0, 0)), 300);
    EXPECT_EQ(charttest::CountOfColour(image, wxColour(0, 255, 0)), 0);

    // Everything on: the green derivative and the three landmarks in list order.
    CheckAll(d->m_display_list);
    // Checking items from code sends no event either, so the toggle is sent here as the list would
    // send it.
    wxCommandEvent toggled(wxEVT_CHECKLISTBOX, LCDialog::ID_DISPLAY_LIST);
    d->GetEventHandler()->ProcessEvent(toggled);
    // The handler only asks for the redraw. The new points and markers are there once Settle has
    // let it run, so they are checked after that.
    EXPECT_TRUE(d->m_update_graph);
    zvotest::Settle();
    EXPECT_EQ(d->m_average_points.size(), size_t(d->m_window_length));
    EXPECT_EQ(d->m_marker_texts, (std::vector<wxString>{"D", "dAmax", "dAmin"}));
    // Same order as the marker texts: D stands at the start of the contraction, dAmax at the
    // steepest rise and dAmin at the steepest fall.
    const size_t indices[] = {LCRow::LC_ROW_START, LCRow::LC_ROW_MAX_DFDT_INDEX, LCRow::LC_ROW_MIN_DFDT_INDEX};
    for (size_t k = 0; k < 3; ++k) {
        EXPECT_FLOAT_EQ(d->m_marker_x[k], float(row[indices[k]] - double(start))) << k;
        const double h = d->m_series.m_values[size_t(row[indices[k]])] / 50.0;
        // D sits 0.05 below the trace but never under the axis: a height of 0.60 puts it at 0.55,
        // and 0.03 puts it at 0. The other two lie on the trace, held between 0 and 1.
        EXPECT_NEAR(d->m_marker_y[k], k == 0 ? std::max(0.0, h - 0.05) : std::clamp(h, 0.0, 1.0), 1e-6) << k;
    }
    image = d->m_xy_chart->GetBitmap().ConvertToImage();
    charttest::KeepPicture(image, "lc_graph");
    EXPECT_GT(charttest::CountOfColour(image, wxColour(255, 0, 0)), 300);
    EXPECT_GT(charttest::CountOfColour(image, wxColour(0, 255, 0)), 300);

    // An unchecked contraction counts 0 in its "#" value and the graph keeps the highlighted one.
    d->m_cycle_list->Check(0, false);
    d->ShowCyclesInCurrentGroup();
    zvotest::Settle();
    EXPECT_EQ(d->m_cycle_values[0][0], 0.0);
    EXPECT_EQ(d->m_cycle_values[1][0], 1.0);
    EXPECT_EQ(d->m_cycle_window_start, start);
}

// The derivative item shows no landmark of its own.
TEST_F(LCDialogTest, EachShowOnGraphItemShowsItsOwnLandmark)
{
    Record();
    LCDialog* d = Open();
    CalculateAndSelect(d, 2);
    ExpectEachItemShowsItsLandmark(d, {"D", "dAmax", "dAmin", ""}, {"D", "dAmax", "dAmin"});
}

TEST_F(LCDialogTest, OneContractionDrawsNoGraph)
{
    Record();
    LCDialog* d = Open();
    MoveCursors(d, 1000.0f, 1800.0f);
    Click(d, LCDialog::ID_CALCULATE);
    zvotest::Settle();
    // Makes sure a contraction was found, so that the empty graph below is not simply the result
    // of an empty analysis.
    ASSERT_EQ(d->m_num_cycles, 1);
    EXPECT_TRUE(d->m_cycle_points.empty());
}

// A mark on a peak belongs to the contraction that starts there, not to the one that ends there,
// and its position must be converted from block samples to display points.
TEST_F(LCDialogTest, MarksFromTheirPeakUpToTheNextOnADisplayStartingLater)
{
    Record();
    // The display starts 1.5 s into the block: a mark's sample lies 1500 after its point.
    CDataModule& dm = document.doc.DataModule();
    // A borrowed pointer: the data module's list keeps ownership of the block.
    COnlineBlock* block = CDataModuleTestPeer::m_block_list(dm).front().get();
    // Exactly at the peaks of display points 700 and 1200, and a hidden one.
    block->m_marks.push_back(CMark(wxT("at peak 1"), 0, 1500 + 700, -1, true, MARK_ORDINARY));
    block->m_marks.push_back(CMark(wxT("at peak 2"), 0, 1500 + 1200, -1, true, MARK_ORDINARY));
    // Display point 1300 lies inside the contraction that starts at 1200, so this text would turn
    // up there if hidden marks were taken.
    block->m_marks.push_back(CMark(wxT("hidden"), 0, 1500 + 1300, -1, true, MARK_REMOTE_HIDDEN));
    zvotest::ShowDisplayWindow(document.doc, 1.5, 3.0);
    LCDialog* d = Open();
    Click(d, LCDialog::ID_CALCULATE);
    // The first peak on the display is sample 1700 of the block, 1700 - 1500 = 200. The next ones,
    // at 700 and 1200, start contractions 1 and 2, which are the ones expected to carry text.
    ASSERT_EQ(d->m_cycle_starts.front(), 200);
    ASSERT_GE(d->m_num_cycles, 3);
    for (size_t k = 0; k < d->m_cycle_texts.size(); ++k)
        EXPECT_EQ(d->m_cycle_texts[k], k == 1 ? wxT("at peak 1") : k == 2 ? wxT("at peak 2") : wxT("")) << k;
}

TEST_F(LCDialogTest, AFlatChannelDrawsItsDerivativeAtTheBottomAndFindsNothing)
{
    Record();
    // The empty list of numbers leaves the default settings in place; only the channel is chosen,
    // the flat one.
    Store({}, {1});
    ExpectAFlatChannelFindsNothing(Open());
}

// Cursors between two peaks hold no whole contraction: the status line says so and no row
// is made; a Calculate that finds contractions clears it.
TEST_F(LCDialogTest, AStretchWithoutAContractionSaysSo)
{
    Record();
    LCDialog* d = Open();
    // The neighbouring peaks are at 1200 and 1700. This selection comes first on purpose: after a
    // successful Calculate the earlier rows would stay, and the checks for empty results would
    // fail.
    MoveCursors(d, 1300.0f, 1600.0f);
    Click(d, LCDialog::ID_CALCULATE);
    EXPECT_EQ(d->m_status_text->GetLabel(), "No contractions found in the analysed range");
    EXPECT_EQ(d->m_num_cycles, 0);
    EXPECT_TRUE(d->m_cycle_values.empty());
    EXPECT_EQ(d->m_cycle_list->GetCount(), 0u);
    MoveCursors(d, 900.0f, 3800.0f);
    Click(d, LCDialog::ID_CALCULATE);
    EXPECT_EQ(d->m_num_cycles, 5);
    EXPECT_EQ(d->m_status_text->GetLabel(), "");
}

// The contractions run from the engine's peaks and carry the marks inside them; a stretch
// between two peaks keeps the results and says so.
TEST_F(LCDialogTest, EachSelectionTakesTheEnginePassOverIt)
{
    Record();
    CDataModule& dm = document.doc.DataModule();
    COnlineBlock* block = CDataModuleTestPeer::m_block_list(dm).front().get();
    block->m_marks.push_back(CMark(wxT("drug"), 0, 1300, -1, true, MARK_ORDINARY));
    block->m_marks.push_back(CMark(wxT("wash"), 0, 3400, -1, true, MARK_ORDINARY));
    zvotest::ShowDisplayWindow(document.doc, 0.0, 5.0);
    LCDialog* d = Open();
    // Each entry holds the two cursors and the number of contractions expected. The last has its
    // cursors in reverse order and still counts from 100 to 4600: nine peaks, 200 to 4200, make
    // eight contractions.
    ExpectEachSelectionTakesItsPass(d, {{900.0f, 3800.0f, 5}, {1300.0f, 1600.0f, 0}, {4600.0f, 100.0f, 8}},
                                    &CLCSelectionPass::m_peaks, "No contractions found in the analysed range",
                                    [this](LCDialog* dialog, int64_t start, int64_t end) {
                                        return EnginePass(dialog, start, end);
                                    });
    // The last selection holds both marks, each with its own cycle.
    const std::vector<wxString>& texts = d->m_cycle_texts;
    // The mark at 1300 falls in the contraction from 1200 to 1700 and the one at 3400 in that from
    // 3200 to 3700. A count of one also rules out a repeat in a neighbouring contraction.
    EXPECT_EQ(std::count(texts.begin(), texts.end(), wxString(wxT("drug"))), 1);
    EXPECT_EQ(std::count(texts.begin(), texts.end(), wxString(wxT("wash"))), 1);
}

TEST_F(LCDialogTest, ClosingStoresTheRecordOfTypeTwelve)
{
    Record();
    CloseWithChangedSettings(Open());
    const COfflineCalcData& stored = document.Module().GetAdvAnalysisTableSettings(LCDialog::ANALYSIS_TYPE);
    // The leading 0 is the data range, which is written although no control sets it.
    EXPECT_EQ(stored.m_parameters, (std::vector<double>{0, 4, 2.5, 30}));
    EXPECT_EQ(stored.m_channels, std::vector<int32_t>{1});
}

TEST_F(LCDialogTest, AutoScaleWithoutAChannelChangesNothing)
{
    Record();
    LCDialog* d = Open();
    // Leaves the axis at -20 to 10 and the dialog without a channel; the checks below expect
    // exactly these limits to survive.
    ScaleByHandAndPickAMissingChannel(d, d->m_channel_combo);
    EXPECT_EQ(d->m_chart_channel, nullptr);
    wxCommandEvent event;
    d->m_update_graph = false;
    d->OnAutoScaleYAxis(event);
    EXPECT_EQ(d->m_y_max, 10.0);
    EXPECT_EQ(d->m_y_min, -20.0);
    // Calculate measures nothing without the channel.
    Click(d, LCDialog::ID_CALCULATE);
    EXPECT_EQ(d->m_num_cycles, 0);
}

// The document saved after the dialog closed, for the outside check of its record
// (tests/tools/test_lc_resp_settings_zip.py), when asked for.
TEST_F(LCDialogTest, SavedFileForTheOutsideCheck)
{
    const char* path = std::getenv("ZVO_LC_SAVED_FILE");
    if (!path)
        GTEST_SKIP() << "no saved file asked for";
    Record();
    // The dialog has to be closed before the save, because the settings enter the document on
    // closing.
    CloseWithChangedSettings(Open());
    ASSERT_EQ(document.doc.SaveFile(wxString::FromUTF8(path), false, true), 0);
}

// A picture of the window after a Calculate with everything shown, taken when asked for
// (ZVO_DIALOG_SCREENSHOT_DIR).
TEST_F(LCDialogTest, ScreenshotOfTheWindowAfterACalculate)
{
    const char* pictures = std::getenv("ZVO_DIALOG_SCREENSHOT_DIR");
    if (!pictures)
        GTEST_SKIP() << "no screenshot asked for";
    Record();
    LCDialog* d = Open();
    d->SetSize(1100, 750);
    CheckAll(d->m_display_list);
    Click(d, LCDialog::ID_CALCULATE);
    zvotest::Settle();
    SavePictureOnCycle(d, 2, wxString(pictures) + wxT("/lymphatic-contraction-dialog.png"));
    // Pages count from 0, so this is the Results page.
    d->m_notebook->SetSelection(2);
    zvotest::SaveDialogPicture(*d, wxString(pictures) + wxT("/lymphatic-contraction-results.png"));
}

} // namespace
