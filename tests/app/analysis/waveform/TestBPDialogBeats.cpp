// The blood pressure analysis dialog's beats: the selection between the raw-data cursors,
// the whole-document pass, Calculate, the values read from marks and the results graph.
#include "BPDialogFixture.h"

#include "../../../base/chart/BaseChartPixels.h"
#include "CAutoMarkCalculation.h"
#include "CAxisPanel.h"
#include "CBPSelectionPass.h"
#include "CXYDataChart.h"
#include "ZvoDialogPicture.h"
#include "ZvoRecordingLabel.h"
#include "ZvoUiRecorder.h"

#include <wx/checkbox.h>
#include <wx/grid.h>
#include <wx/notebook.h>
#include <wx/spinctrl.h>
#include <wx/splitter.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

using zvotest::BP_TEST_PERIOD;
using zvotest::BPDialogTest;
using Dialog = CBPcalculationsdialog;
using Row = CAutoMarkCalculation::BPRow;

// The clock time column again sits at the last bit of the mask. The File range sets it and a
// return to the selection clears it.
constexpr size_t TIME_BIT = COfflineCalcData::NUM_COLUMN_BITS - 1;

// A recorded block's mark at a sample.
void BPTestMark(CPlxDocument& doc, int64_t sample, const wxString& text, MARK_TYPE type = MARK_ORDINARY)
{
    // The sample counts from the start of the first block, not from the start of the display. A
    // test whose display begins later has to add that offset itself.
    CDataModule& dm = doc.DataModule();
    COnlineBlock* block = CDataModuleTestPeer::m_block_list(dm).front().get();
    CMark mark(text, 0, long(sample), -1, true, type);
    block->m_marks.push_back(mark);
}

TEST_F(BPDialogTest, TheSelectionFindsEveryBeatWhereItBegins)
{
    Record();
    Dialog* d = Open();
    // No Calculate is clicked: this dialog does its first analysis in the idle pass after opening.
    // Reading the results before Settle would find none of it.
    zvotest::Settle();
    ASSERT_GE(d->m_num_cycles, 10);
    // N beats have N + 1 boundaries, beat k running from entry k up to but not including entry k +
    // 1. The loop below relies on this when it reads entry k + 1 for the last beat.
    ASSERT_EQ(d->m_cycle_starts.size(), size_t(d->m_num_cycles) + 1);
    for (int b : d->m_cycle_starts)
        EXPECT_EQ(b % BP_TEST_PERIOD, 0) << b;
    ASSERT_EQ(d->m_cycle_values.size(), size_t(d->m_num_cycles));
    const std::deque<float>& p1 = d->m_series.m_pressure_data[0];
    for (size_t k = 0; k < d->m_cycle_values.size(); ++k) {
        const std::vector<double>& row = d->m_cycle_values[k];
        ASSERT_EQ(row.size(), size_t(Row::BP_ROW_SIZE));
        // A beat has 750 points at 1000 per second, and 60 / 0.75 gives 80 per minute.
        EXPECT_NEAR(row[Row::BP_ROW_HEART_RATE], 80.0, 1e-6);
        const float highest =
            *std::max_element(p1.begin() + d->m_cycle_starts[k], p1.begin() + d->m_cycle_starts[k + 1]);
        EXPECT_EQ(row[Row::BP_ROW_CHANNEL + CAutoMarkCalculation::BP_MAX_PRESSURE], highest);
    }
    // The window is the beat length times 1.1, cut to whole points: 750 gives 825. The action
    // potential dialog adds a fifth instead of a tenth.
    EXPECT_EQ(d->m_window_length, int64_t(BP_TEST_PERIOD * 1.1));
    EXPECT_EQ(int(d->m_cycle_list->GetCount()), d->m_num_cycles);
    EXPECT_EQ(d->m_cycle_list->GetSelection(), 0);
    for (unsigned k = 0; k < d->m_cycle_list->GetCount(); ++k)
        EXPECT_TRUE(d->m_cycle_list->IsChecked(k));
    // One row for the units, one for each beat and six summary rows.
    EXPECT_EQ(d->m_results_table->GetNumberRows(), d->m_num_cycles + 1 + 6);
    // The rows are the engine's over the values the display holds.
    CBPSelectionPass pass;
    // The reference pass covers all points of the display. It can only equal the dialog's rows if
    // the selection on opening is the whole display too.
    pass.Run(d->m_calc_data, d->m_series, document.doc.GetDisplayWindow().m_current_display_speed, true, 0,
             d->m_series.NumPoints(), document.doc.GetMarkContainer());
    EXPECT_EQ(pass.m_rows, d->m_cycle_values);
    // Derivative detection at sensitivity 5: a fifth of the display's slope extremes.
    EXPECT_FLOAT_EQ(d->m_upper_threshold, d->m_series.m_dpdt_max / 5.0f);
    EXPECT_FLOAT_EQ(d->m_lower_threshold, d->m_series.m_dpdt_min / 5.0f);
}

TEST_F(BPDialogTest, CursorsInEitherOrderSelectTheSameBeatsAtTheNextIdle)
{
    Record();
    Dialog* d = Open();
    zvotest::Settle();
    const std::vector<std::vector<double>> whole = d->m_cycle_values;
    std::vector<std::vector<double>> rows[2];
    int64_t starts[2] = {};
    double lengths[2] = {};
    // The same two points, once in each order. The dialog has to sort them; the rows and the start
    // time must not depend on which cursor is on the left.
    const float ends[2][2] = {{1200.0f, 7800.0f}, {7800.0f, 1200.0f}};
    for (int k = 0; k < 2; ++k) {
        MoveCursors(d, ends[k][0], ends[k][1]);
        // The move only raises the flag, and the analysis follows when the program is idle.
        // Several moves in a row thus need not each cost a pass.
        EXPECT_TRUE(d->m_raw_data_changed);
        if (k == 0)
            EXPECT_EQ(d->m_cycle_values, whole); // nothing until the idle pass
        // The rows are copied after each round, because the second round replaces them in the
        // dialog.
        zvotest::Settle();
        rows[k] = d->m_cycle_values;
        starts[k] = d->m_start_date_time;
        lengths[k] = d->m_selection_length;
    }
    EXPECT_EQ(rows[0], rows[1]);
    EXPECT_EQ(starts[0], starts[1]);
    // From 1200 to 7800 there are 6600 points, or 6.6 s. The length must come out positive for the
    // reversed cursors as well.
    EXPECT_FLOAT_EQ(float(lengths[0]), 6.6f);
    // The first multiple of 750 at or after 1200 is 1500. The piece of a beat between the cursor
    // and that point is left out.
    EXPECT_EQ(d->m_cycle_starts.front(), 1500);
    EXPECT_LT(rows[0].size(), whole.size());
    const wxDateTime& first = document.doc.GetDisplayWindow().m_data_start_time;
    // The start time is the cursor's, 1200 ms into the display, and not that of the first beat at
    // 1500.
    EXPECT_EQ(starts[0], first.GetValue().GetValue() + 1200);
}

TEST_F(BPDialogTest, ASelectionHoldingOneBoundaryChangesNothing)
{
    Record();
    Dialog* d = Open();
    zvotest::Settle();
    const std::vector<std::vector<double>> rows = d->m_cycle_values;
    const int cycles = d->m_num_cycles;
    // Between 100 and 1300 lies only the boundary 750. A beat needs two, so the earlier rows, list
    // and table must stay as they were.
    MoveCursors(d, 100.0f, 1300.0f);
    zvotest::Settle();
    EXPECT_EQ(d->m_cycle_values, rows);
    EXPECT_EQ(d->m_num_cycles, cycles);
    EXPECT_EQ(int(d->m_cycle_list->GetCount()), cycles);
    EXPECT_EQ(d->m_results_table->GetNumberRows(), cycles + 1 + 6);
}

TEST_F(BPDialogTest, BothDetectionModesByTheirSensitivity)
{
    Record();
    // One row names the detection mode, the sensitivity and whether beats are expected with them.
    struct Case
    {
        bool derivative;
        double sensitivity;
        bool beats;
    };
    // The band detection needs a sensitivity above 2: at 2 its upper threshold is the
    // selection's highest value.
    const Case cases[] = {
        {true, 5.0, true}, {true, 2.5, true}, {false, 5.0, true}, {false, 2.5, true}, {false, 2.0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.derivative << " " << c.sensitivity);
        Dialog* d = Open();
        d->m_use_derivative_check->SetValue(c.derivative);
        // Both controls are set before Settle, so the analysis in the idle pass sees the two new
        // values together.
        d->m_sensitivity_spin->SetValue(c.sensitivity);
        zvotest::Settle();
        if (!c.beats) {
            EXPECT_EQ(d->m_num_cycles, 0);
            EXPECT_TRUE(d->m_cycle_values.empty());
        } else {
            // Where beats are found, their boundaries must be the same multiples of 750 in both
            // modes. The mode decides how a beat is detected, not where it begins.
            ASSERT_GE(d->m_num_cycles, 10);
            for (int b : d->m_cycle_starts)
                EXPECT_NEAR(b % BP_TEST_PERIOD, 0, 0) << b;
        }
        if (!c.derivative) {
            // A band round the middle of the selection's range.
            const auto range =
                std::minmax_element(d->m_series.m_pressure_data[0].begin(), d->m_series.m_pressure_data[0].end());
            // With values from 0 to 10 the middle is 5. Sensitivity 5 gives 10 / 5 = 2 to each
            // side, a band from 3 to 7; sensitivity 2 gives 5, and the upper threshold 10 is the
            // highest value itself, which no point exceeds.
            const double middle = (*range.first + *range.second) / 2.0;
            const double half = (*range.second - *range.first) / c.sensitivity;
            EXPECT_FLOAT_EQ(d->m_upper_threshold, float(middle + half));
            EXPECT_FLOAT_EQ(d->m_lower_threshold, float(middle - half));
        }
        // The next case must start from a new dialog and not from the beats and thresholds of this
        // one.
        d->Destroy();
    }
}

TEST_F(BPDialogTest, ANewSmoothingRebuildsTheSeriesAndKeepsTheCursors)
{
    Record();
    Dialog* d = Open();
    zvotest::Settle();
    // With the default setting the smoothed series is the raw one, value for value. This is the
    // state the change below is measured against.
    EXPECT_EQ(d->m_series.m_smoothed_data[0], d->m_series.m_pressure_data[0]);
    MoveCursors(d, 600.0f, 8200.0f);
    d->m_smoothing_spin->SetValue(5);
    zvotest::Settle();
    EXPECT_EQ(d->m_calc_data.m_parameters[Dialog::SMOOTHING], 5);
    EXPECT_NE(d->m_series.m_smoothed_data[0], d->m_series.m_pressure_data[0]);
    // The series is rebuilt, but the user's selection must not jump back to the whole display.
    EXPECT_EQ(d->m_data_chart->m_cursor_location[0], 600.0f);
    EXPECT_EQ(d->m_data_chart->m_cursor_location[1], 8200.0f);
    // The analysis has to use the kept cursors too: the first multiple of 750 at or after 600 is
    // 750.
    EXPECT_EQ(d->m_cycle_starts.front(), 750);
}

TEST_F(BPDialogTest, FileRunsTheDocumentPassWithClockTimesAndNoGraphPane)
{
    Record();
    Dialog* d = Open();
    zvotest::Settle();
    Select(d->m_range_choice, 1);
    d->m_duration_spin->SetValue(4);
    // The status label shows every line of the pass, in order.
    wxStaticText* status = d->m_status_text;
    // The label becomes a child of the dialog, which deletes it along with its other children. It
    // stays readable to the end of the test, even after the dialog's own label is back in place.
    auto* shown = new zvotest::RecordingLabel(d, status->GetLabel());
    d->m_status_text = shown;
    Click(d, Dialog::ID_CALCULATE);
    zvotest::Settle();
    // The original label is put back before the second Calculate, so the recorder holds the lines
    // of the File pass alone.
    d->m_status_text = status;
    // The data module's pass on the same record.
    std::vector<std::vector<double>> rows;
    std::vector<wxString> texts;
    // A copy keeps the second run of the pass from touching the dialog's own record.
    COfflineCalcData settings = d->m_calc_data;
    zvotest::UiRecorder progress;
    document.Module().CalculateBPParametersDocument(settings, rows, texts, &progress);
    ASSERT_FALSE(rows.empty());
    // The checks below read the first, the second and the last line, so fewer than three would
    // make two of them look at the same one.
    ASSERT_GE(progress.texts.size(), 3u);
    EXPECT_EQ(progress.texts.front(), "Analyzing Block: 1");
    // BeforeLast cuts off what follows the last colon, so only the fixed part of the line is
    // compared.
    EXPECT_EQ(progress.texts[1].BeforeLast(':'), "Analyzing Block: 1: Sel#");
    EXPECT_EQ(progress.texts.back(), "Completed Analysis.");
    EXPECT_EQ(shown->texts, progress.texts);
    EXPECT_EQ(d->m_cycle_values, rows);
    EXPECT_EQ(d->m_cycle_texts, texts);
    EXPECT_EQ(d->m_num_cycles, int(rows.size()));
    EXPECT_FALSE(d->m_setup_splitter->IsSplit());
    EXPECT_TRUE(d->m_calc_data.m_column_mask.test(TIME_BIT));
    EXPECT_EQ(d->m_time_display_mode, 1);
    // The results of the file are counted from the start of the file, not from the start of the
    // display or from a cursor.
    EXPECT_EQ(d->m_start_date_time, document.Module().GetFileStartTime().GetValue().GetValue());
    EXPECT_EQ(shown->GetLabel(), "Completed Analysis.");

    // Back to the selection: the graph pane comes back, with seconds.
    Select(d->m_range_choice, 0);
    Click(d, Dialog::ID_CALCULATE);
    zvotest::Settle();
    EXPECT_TRUE(d->m_setup_splitter->IsSplit());
    // The pane comes back at half the window's width. Two pixels of tolerance cover rounding and
    // the sash.
    EXPECT_NEAR(d->m_setup_splitter->GetSashPosition(), d->m_setup_splitter->GetClientSize().GetWidth() / 2, 2);
    EXPECT_FALSE(d->m_calc_data.m_column_mask.test(TIME_BIT));
    EXPECT_EQ(d->m_time_display_mode, 0);
    EXPECT_GE(d->m_num_cycles, 10);
}

TEST_F(BPDialogTest, TheFirstCalculateDropsTheColumnsOfUnusedPressuresOnce)
{
    Record();
    // The number 1000 stands for a pressure that is not selected. Pressures 1 and 2 are in use
    // here.
    Store({}, {0, 1, 1000, 1000, 1000});
    Dialog* d = Open();
    // The mask is taken by reference, so the checks after each click read the dialog's present
    // state and not a copy from before it.
    const auto& mask = d->m_calc_data.m_column_mask;
    EXPECT_TRUE(mask.test(60));
    Click(d, Dialog::ID_CALCULATE);
    // Each pressure has 26 columns. The two in use take 8 to 59, and the two unused ones take 60
    // to 111, whose 52 columns are what is missing from the 138 in the table.
    for (size_t c = 8; c < 60; ++c)
        EXPECT_TRUE(mask.test(c)) << c;
    for (size_t c = 60; c < 112; ++c)
        EXPECT_FALSE(mask.test(c)) << c;
    EXPECT_TRUE(mask.test(112));
    EXPECT_EQ(d->m_results_table->GetNumberCols(), 138 - 52);
    // A channel chosen later does not bring its columns back.
    Select(d->m_pressure_choices[2], ItemOf(d->m_pressure_choices[2], 2));
    Click(d, Dialog::ID_CALCULATE);
    // The columns are dropped at the first Calculate only. After that the mask belongs to the
    // user, and a later choice of pressure 3 leaves it alone.
    EXPECT_FALSE(mask.test(60));
    EXPECT_EQ(d->m_results_table->GetNumberCols(), 138 - 52);
}

TEST_F(BPDialogTest, TheSummaryNamesThePressuresAndTheSelection)
{
    Record();
    Store({}, {0, 1, 1000, 1000, 3});
    Dialog* d = Open();
    MoveCursors(d, 1000.0f, 3500.0f);
    // The click follows the cursor move without an idle pass between them, so Calculate itself has
    // to take the new selection into account.
    Click(d, Dialog::ID_CALCULATE);
    const wxString text = d->m_results_text->GetValue();
    const wxDateTime start{wxLongLong(d->m_start_date_time)};
    const wxDateTime stop{wxLongLong(d->m_start_date_time + 2500)};
    const wxString expected = wxString("Channels :\nPressure1: \tArterial\nPressure2: \tLV\n") +
                              "Pressure3: \tNot Selected\nPressure4: \tNot Selected\n" + "Selection Start:\t" +
                              start.Format("%Y-%m-%d    %H:%M:%S.%l\n") + "Selection Duration:\t2.5\tsec\n" +
                              "Selection Stop: " + stop.Format("%Y-%m-%d    %H:%M:%S.%l\n");
    EXPECT_EQ(text, expected);
}

// The whole-file range states the range it analysed, the start and duration of the Selection
// page, and not the span between the cursors; a duration of 0 analyses nothing and says so.
TEST_F(BPDialogTest, TheFileRangeSummaryStatesTheAnalysedRange)
{
    Record();
    Dialog* d = Open();
    zvotest::Settle();
    // The cursors span only 0.3 s. If the summary still took its times from them, it could not
    // show the 4 sec expected below.
    MoveCursors(d, 1000.0f, 1300.0f);
    Select(d->m_range_choice, 1);
    d->m_start_spin->SetValue(1);
    d->m_duration_spin->SetValue(4);
    Click(d, Dialog::ID_CALCULATE);
    zvotest::Settle();
    ASSERT_GT(d->m_num_cycles, 0);
    const int64_t file_start = document.Module().GetFileStartTime().GetValue().GetValue();
    EXPECT_EQ(d->m_start_date_time, file_start + 1000);
    const wxDateTime start{wxLongLong(file_start + 1000)};
    // Start 1 s and duration 4 s end 5000 ms after the beginning of the file, so the start must
    // enter into the stop time as well.
    const wxDateTime stop{wxLongLong(file_start + 5000)};
    const wxString text = d->m_results_text->GetValue();
    // The text is searched and not compared whole, because the names of the pressures stand before
    // this part.
    EXPECT_NE(text.Find("Selection Start:\t" + start.Format("%Y-%m-%d    %H:%M:%S.%l\n") +
                        "Selection Duration:\t4\tsec\nSelection Stop: " + stop.Format("%Y-%m-%d    %H:%M:%S.%l\n")),
              wxNOT_FOUND)
        << text;

    d->m_duration_spin->SetValue(0);
    Click(d, Dialog::ID_CALCULATE);
    zvotest::Settle();
    // A range with nothing to analyse clears the rows and the count. A selection without a beat,
    // by contrast, keeps the former results.
    EXPECT_TRUE(d->m_cycle_values.empty());
    EXPECT_EQ(d->m_num_cycles, 0);
    EXPECT_EQ(d->m_status_text->GetLabel(), "No beats analysed: the duration is 0 sec");
}

// A range of the file past its end holds no beat: no row, and the status line says so; the
// list keeps the beats it showed.
TEST_F(BPDialogTest, ARangeWithoutABeatSaysSo)
{
    Record();
    Dialog* d = Open();
    zvotest::Settle();
    const unsigned listed = d->m_cycle_list->GetCount();
    ASSERT_GT(listed, 0u);
    Select(d->m_range_choice, 1);
    d->m_start_spin->SetValue(20);
    // A spin control holds its value within its limits. If 20 were cut to a smaller maximum, the
    // range could fall inside the file and the test would check something else.
    ASSERT_EQ(d->m_start_spin->GetValue(), 20);
    d->m_duration_spin->SetValue(4);
    Click(d, Dialog::ID_CALCULATE);
    zvotest::Settle();
    EXPECT_EQ(d->m_num_cycles, 0);
    EXPECT_TRUE(d->m_cycle_values.empty());
    EXPECT_EQ(d->m_status_text->GetLabel(), "No beats found in the analysed range");
    // The list still has its items while m_num_cycles is 0 and the rows are gone. Code that uses
    // the list's selection as an index into m_cycle_values has to check the size first.
    EXPECT_EQ(d->m_cycle_list->GetCount(), listed);
}

TEST_F(BPDialogTest, MarkValuesCarryIntoTheirBeatAndTheBeatsAfter)
{
    Record();
    // The display starts 1.5 s into the block: a mark's sample lies 1500 after its point.
    BPTestMark(document.doc, 1500 + 2 * 750 + 300, wxT("Baro.P.= 752.5 mmHg"));
    // This mark is at display point 3100 and the next one at 3200, both in beat 3, which runs from
    // 3000 to 3750. The values of both must end up in the same row.
    BPTestMark(document.doc, 1500 + 4 * 750 + 100, wxT("Temp3= 36.6 degC"));
    BPTestMark(document.doc, 1500 + 4 * 750 + 200, wxT("Temp.= 35.5 degC: Temp1=37 degC Act2=4 #"));
    // Display point 4510 is in beat 5. If the hidden mark were read, its 1 would replace the
    // carried 752.5 there and its text would appear.
    BPTestMark(document.doc, 1500 + 6 * 750 + 10, wxT("Baro.P.=hidden 1 mmHg"), MARK_REMOTE_HIDDEN);
    BPTestMark(document.doc, 1500 + 7 * 750 + 10, wxT("Baro.P.=none mmHg"));
    zvotest::ShowDisplayWindow(document.doc, 1.5, 8.0);
    Dialog* d = Open();
    zvotest::Settle();
    ASSERT_GE(d->m_num_cycles, 8);
    ASSERT_EQ(d->m_cycle_starts.front(), 750);
    // Beat k runs from display point 750 (k + 1).
    auto beat = [&](int k) -> const std::vector<double>& { return d->m_cycle_values[size_t(k)]; };
    // Before the first mark with this key the value is 0. The mark at display point 1800 lies in
    // beat 1, from 1500 to 2250, and its value holds for the whole of that beat.
    EXPECT_EQ(beat(0)[112], 0.0);
    EXPECT_EQ(beat(1)[112], 752.5);
    EXPECT_EQ(d->m_cycle_texts[1], "Baro.P.= 752.5 mmHg");
    // Beat 2 has no mark of its own and takes over the value of the beat before.
    EXPECT_EQ(beat(2)[112], 752.5);
    EXPECT_EQ(beat(3)[115], 36.6);
    EXPECT_EQ(beat(3)[113], 37.0); // "Temp1=" replaces "Temp.=" of the same beat
    EXPECT_EQ(beat(3)[126], 4.0);
    // Values carry forward only: beat 2 lies before the Temp3 mark and keeps 0, while beat 4 after
    // it has 36.6.
    EXPECT_EQ(beat(2)[115], 0.0);
    EXPECT_EQ(beat(4)[115], 36.6);
    // A hidden mark adds nothing; a key without digits reads 0.
    EXPECT_EQ(d->m_cycle_texts[5], "");
    EXPECT_EQ(beat(5)[112], 752.5);
    // The key alone is enough to replace the carried value, so 752.5 ends here and does not
    // continue.
    EXPECT_EQ(beat(6)[112], 0.0);
}

// The list's items stand in another order than the landmarks on the graph.
TEST_F(BPDialogTest, EachShowOnGraphItemShowsItsOwnLandmark)
{
    Record();
    Dialog* d = Open();
    zvotest::Settle();
    d->m_cycle_list->SetSelection(3);
    // The first list is in the order of the items, the second in that of the graph. Using an
    // item's position as the landmark's position would show D for the first item, ES.
    ExpectEachItemShowsItsLandmark(d, {"ES", "ED", "S", "D", "MaxDP", "MinDP", "N", "FillEnd"},
                                   {"D", "ED", "MaxDP", "ES", "S", "N", "MinDP", "FillEnd"});
}

TEST_F(BPDialogTest, TheGraphShowsTheAverageTheSelectedBeatAndItsLandmarks)
{
    Record();
    Dialog* d = Open();
    CheckAll(d->m_display_list);
    d->m_xy_chart->SetSize(800, 500);
    zvotest::Settle();
    d->m_cycle_list->SetSelection(3);
    // Neither the selection set from code nor an item checked that way sends an event, so the
    // redraw has to be asked for.
    d->ShowCyclesInCurrentGroup();
    zvotest::Settle();
    EXPECT_EQ(d->m_marker_texts, (std::vector<wxString>{"D", "ED", "MaxDP", "ES", "S", "N", "MinDP", "FillEnd"}));
    const std::vector<double>& row = d->m_cycle_values[3];
    // The window begins a tenth of its length before the end-diastolic point, by integer division:
    // 825 / 10 gives 82 points.
    EXPECT_EQ(d->m_cycle_window_start, int64_t(row[Row::BP_ROW_ED]) - d->m_window_length / 10);
    EXPECT_FLOAT_EQ(d->m_marker_x[1], float(row[Row::BP_ROW_ED] - double(d->m_cycle_window_start)));
    EXPECT_EQ(d->m_average_points.size(), size_t(d->m_window_length));
    EXPECT_EQ(d->m_graph_x_max, double(d->m_window_length));
    // Only the ES and ED landmarks by default, the order kept.
    d->m_display_list->Check(Dialog::SHOW_SYSTOLIC, false);
    d->ShowCyclesInCurrentGroup();
    zvotest::Settle();
    EXPECT_EQ(d->m_marker_texts.size(), 7u);
    // Without S the later landmarks move up one place, so N goes from position 5 to 4. The
    // remaining ones keep their order.
    EXPECT_EQ(d->m_marker_texts[4], "N");

    const wxImage image = d->m_xy_chart->GetBitmap().ConvertToImage();
    charttest::KeepPicture(image, "bp_graph");
    charttest::KeepPicture(d->CopyGraph().ConvertToImage(), "bp_graph_panel");
    // Exact colours are counted, and more than 300 pixels of each must be there, so a short stray
    // line does not pass for a drawn curve.
    EXPECT_GT(charttest::CountOfColour(image, wxColour(0, 255, 0)), 300);
    EXPECT_GT(charttest::CountOfColour(image, wxColour(255, 0, 0)), 300);
    EXPECT_GT(charttest::CountOfColour(image, wxColour(0, 0, 255)), 300);
    const wxImage graph = d->CopyGraph().ConvertToImage();
    EXPECT_GT(charttest::CountOfColour(graph, wxColour(0, 255, 0)), 300);
    // The Y axis names pressure 1, the X axis milliseconds.
    EXPECT_EQ(d->m_y_axis_panel->m_title, "Arterial (mV)");
    // The axis ends at the window's length, 825 points, which at 1000 per second are also 825 ms.
    EXPECT_DOUBLE_EQ(d->m_x_axis_panel->m_max, 825.0);
}

TEST_F(BPDialogTest, NoCheckedBeatDrawsNoAverage)
{
    Record();
    Dialog* d = Open();
    zvotest::Settle();
    // A fatal failure inside a helper only leaves the helper. The macro makes the test itself stop
    // there as well.
    ASSERT_NO_FATAL_FAILURE(ExpectNoAverageWithNoCycleChecked(d));
}

TEST_F(BPDialogTest, AFlatPressureDrawsItsSlopeAtTheBottom)
{
    Record();
    Store({}, {2, 1000, 1000, 1000, 1000});
    Dialog* d = Open();
    zvotest::Settle();
    ASSERT_NO_FATAL_FAILURE(ExpectSecondTraceAtTheBottom(d));
    // With no slope both extremes are 0, and so the range by which the trace is scaled has no
    // height. The drawing has to cope with that and put the trace at the bottom.
    EXPECT_EQ(d->m_series.m_dpdt_max, 0.0f);
    EXPECT_EQ(d->m_series.m_dpdt_min, 0.0f);
    EXPECT_EQ(d->m_num_cycles, 0);
}

TEST_F(BPDialogTest, TheYAxisHandlersTakeAndDropTheAutomaticRange)
{
    Record();
    Dialog* d = Open();
    zvotest::Settle();
    // The handler reads the limits from the axis panel, so they are written there first, as a
    // change on the axis would leave them.
    d->m_y_axis_panel->m_max = 200;
    d->m_y_axis_panel->m_min = 50;
    wxCommandEvent event;
    d->OnYAxisScaleChanged(event);
    EXPECT_FALSE(d->m_y_auto);
    EXPECT_EQ(d->m_y_max, 200);
    // The handler only asks for a redraw; the drawing follows in the idle pass.
    EXPECT_TRUE(d->m_update_graph);
    zvotest::Settle();
    // A channel change keeps a range the user set.
    d->OnChChanged();
    EXPECT_EQ(d->m_y_max, 200);
    d->OnAutoScaleYAxis(event);
    // Returning to the automatic range takes the limits of the channel again, and the 200 set by
    // hand is gone.
    EXPECT_TRUE(d->m_y_auto);
    EXPECT_EQ(d->m_y_max, d->m_chart_channel->GetYMax());
    d->OnAutoScaleXAxis(event);
    EXPECT_EQ(d->m_graph_x_max, double(d->m_window_length));
    EXPECT_EQ(d->m_graph_x_min, 0.0);
}

// A picture of the window on the beats with every landmark shown, taken when asked for
// (ZVO_DIALOG_SCREENSHOT_DIR).
TEST_F(BPDialogTest, ScreenshotOfTheWindowOnTheBeats)
{
    const char* pictures = std::getenv("ZVO_DIALOG_SCREENSHOT_DIR");
    if (!pictures)
        GTEST_SKIP() << "no screenshot asked for";
    Record();
    Dialog* d = Open();
    d->SetSize(1100, 750);
    CheckAll(d->m_display_list);
    zvotest::Settle();
    SavePictureOnCycle(d, 3, wxString(pictures) + wxT("/blood-pressure-dialog.png"));
    // The settings page is shown only after the first picture is saved, so that each picture has
    // its own page in front.
    d->m_notebook->SetSelection(2);
    zvotest::SaveDialogPicture(*d, wxString(pictures) + wxT("/blood-pressure-settings.png"));
}

} // namespace
