// The respiratory analysis dialog: its panel and settings record, the detection on every
// cursor move, Calculate and its summary, and the graph of the highlighted breath.
#include "OneChannelCycleFixture.h"
#include "ZvoDialogPicture.h"

#include "../../../base/chart/BaseChartPixels.h"

#include "CAutoMarkCalculation.h"
#include "CAxisPanel.h"
#include "CRESPSelectionPass.h"
#include "CRESPcalculationsdialog.h"
#include "CXYDataChart.h"

#include <wx/checklst.h>
#include <wx/grid.h>
#include <wx/notebook.h>
#include <wx/spinctrl.h>
#include <wx/splitter.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <cmath>
#include <cstdlib>
#include <limits>

namespace {

using RESPDialog = CRESPcalculationsdialog;
using RESPRow = CAutoMarkCalculation::RESPRow;
using zvotest::RESP_TEST_PERIOD;

class RESPDialogTest : public zvotest::OneChannelCycleTest<RESPDialog>
{
protected:
    // The volume on channel 0 (-0.1 to 0.6 L), the pressure on channel 1 (-20 to 30 mmHg).
    void Record(double seconds = 6.0)
    {
        const double ranges[2][2] = {{0.6, -0.1}, {30, -20}};
        OneChannelCycleTest::Record(zvotest::RESPTestSignal, {wxT("Volume"), wxT("Paw")}, ranges, seconds);
    }
    CRESPSelectionPass EnginePass(RESPDialog* d, int64_t start, int64_t end)
    {
        CRESPSelectionPass pass;
        pass.Run(d->m_calc_data, d->m_volume, d->m_pressure_values,
                 document.doc.GetDisplayWindow().m_current_display_speed, d->m_upper_threshold, d->m_lower_threshold,
                 start, end);
        return pass;
    }
    static wxString Clock(int64_t ms) { return wxDateTime(wxLongLong(ms)).Format("%Y-%m-%d    %H:%M:%S.%l\n"); }
};

TEST_F(RESPDialogTest, TheWindowOfTypeNineWithItsPagesAndTitle)
{
    Record();
    RESPDialog* d = Open();
    EXPECT_EQ(d->GetId(), 11037);
    EXPECT_EQ(d->GetTitle(), "RESP Calculations : cell 4 run");
    EXPECT_STREQ(d->GetClassInfo()->GetClassName(), L"CRESPcalculationsdialog");
    EXPECT_STREQ(d->GetClassInfo()->GetBaseClassName1(), L"CCalculationsDialogBase");
    EXPECT_EQ(d->m_num_parameters, 14);
    EXPECT_EQ(wxString(d->m_long_labels[5]), "Peak Inspiratory Flow");
    EXPECT_EQ(wxString(d->m_short_labels[5]), "PIF");
    EXPECT_EQ(d->m_data_name, "RESP Data");
    ASSERT_EQ(d->m_notebook->GetPageCount(), 3u);
    const char* pages[] = {"Channels", "Settings", "Results"};
    for (size_t k = 0; k < 3; ++k)
        EXPECT_EQ(d->m_notebook->GetPageText(k), pages[k]);
    ASSERT_EQ(d->m_pressure_ch_combo->GetCount(), 3u);
    EXPECT_EQ(d->m_pressure_ch_combo->GetString(0), "None");
    EXPECT_EQ(d->m_end_of_breath_spin->GetValue(), 1);
    EXPECT_EQ(d->m_resistance_level_spin->GetValue(), 70);
    EXPECT_EQ(d->m_sensitivity_spin->GetValue(), 5);
    // The apneic time is missing when its fall or rise is not found.
    for (size_t c = 0; c < 14; ++c)
        EXPECT_EQ(d->m_no_value_mask.test(c), c == 10) << c;
}

TEST_F(RESPDialogTest, TheRecordThroughTheControlsAndBack)
{
    Record();
    struct Case
    {
        const char* what;
        std::vector<double> numbers;
        std::vector<int32_t> channels;
        int end_of_breath, level, sensitivity;
        int volume_item, pressure_item; // items of the lists; pressure item 0 is "None"
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const Case cases[] = {
        {"a whole record", {5, 50, 8}, {1, 0}, 5, 50, 8, 1, 1},
        {"no pressure", {5, 50, 8}, {0, 1000}, 5, 50, 8, 0, 0},
        {"a negative pressure index", {5, 50, 8}, {0, -3}, 5, 50, 8, 0, 0},
        {"no channel entries: channel 0 in both lists", {}, {}, 1, 70, 5, 0, 1},
        {"one channel entry counts as none", {}, {1}, 1, 70, 5, 0, 1},
        {"a short record keeps the rest", {3}, {0, 1}, 3, 70, 5, 0, 2},
        {"numbers out of range or not numbers", {500, nan, -4}, {77, 77}, 100, 1, 2, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Store(c.numbers, c.channels);
        RESPDialog* d = Open();
        EXPECT_EQ(d->m_end_of_breath_spin->GetValue(), c.end_of_breath);
        EXPECT_EQ(d->m_resistance_level_spin->GetValue(), c.level);
        EXPECT_EQ(d->m_sensitivity_spin->GetValue(), c.sensitivity);
        EXPECT_EQ(d->m_volume_ch_combo->GetSelection(), c.volume_item);
        EXPECT_EQ(d->m_pressure_ch_combo->GetSelection(), c.pressure_item);
        EXPECT_EQ(d->m_calc_data.m_parameters,
                  (std::vector<double>{double(c.end_of_breath), double(c.level), double(c.sensitivity)}));
        const int32_t pressure = c.pressure_item == 0 ? 1000 : c.pressure_item - 1;
        EXPECT_EQ(d->m_calc_data.m_channels, (std::vector<int32_t>{c.volume_item, pressure}));
        EXPECT_EQ(d->m_pressure_channel == nullptr, c.pressure_item == 0);
        EXPECT_EQ(d->m_pressure_values.size(), c.pressure_item == 0 ? 0u : size_t(d->m_trace_points));
        EXPECT_EQ(d->m_upper_threshold, float(double(d->m_volume.m_derivative_max) / double(c.sensitivity)));
        d->Destroy();
    }
}

TEST_F(RESPDialogTest, TheSeriesIsTheVolumeItsFlowAndThePressure)
{
    Record();
    Store({1, 70, 5}, {0, 1});
    RESPDialog* d = Open();
    const size_t n = size_t(document.doc.GetDisplayWindow().m_num_data_points);
    ASSERT_EQ(d->m_volume.m_values.size(), n);
    ASSERT_EQ(d->m_pressure_values.size(), n);
    for (size_t i = 0; i < n; i += 41) {
        EXPECT_EQ(d->m_volume.m_values[i], zvotest::RESPTestSignal(0, int64_t(i))) << i;
        EXPECT_EQ(d->m_pressure_values[i], zvotest::RESPTestSignal(1, int64_t(i))) << i;
    }
    for (size_t i = 0; i < 10; ++i)
        EXPECT_EQ(d->m_volume.m_derivative[i], 0.0f) << i;
    // The peak flow of 0.25 x 2 pi / 0.8 s, in L/s.
    EXPECT_NEAR(d->m_volume.m_derivative_max, 0.25 * 2 * M_PI / 0.8, 0.02);
    EXPECT_EQ(d->m_y_max, 0.6);
}

TEST_F(RESPDialogTest, ACursorMoveDetectsAgainWithTheStoredSettings)
{
    Record();
    Store({}, {0, 1});
    RESPDialog* d = Open();
    zvotest::Settle();
    // The first detection ran at idle on the whole display.
    EXPECT_FALSE(d->m_raw_data_changed);
    const CRESPSelectionPass whole = EnginePass(d, 0, d->m_volume.NumPoints());
    ASSERT_GE(whole.NumCycles(), 4);
    EXPECT_EQ(d->m_cycle_values, whole.m_rows);
    EXPECT_EQ(d->m_cycle_starts, whole.m_starts);

    // A spin change alone changes nothing: the move detects with the stored sensitivity.
    const float upper = d->m_upper_threshold;
    d->m_sensitivity_spin->SetValue(50);
    MoveCursors(d, 500.0f, 4600.0f);
    zvotest::Settle();
    EXPECT_EQ(d->m_upper_threshold, upper);
    EXPECT_EQ(d->m_calc_data.m_parameters[RESPDialog::SENSITIVITY], 5.0);
    const CRESPSelectionPass part = EnginePass(d, 500, 4600);
    ASSERT_EQ(part.NumCycles(), 3);
    EXPECT_EQ(d->m_num_cycles, 3);
    EXPECT_EQ(d->m_cycle_values, part.m_rows);
    EXPECT_EQ(d->m_window_length, part.m_window_length);
    EXPECT_EQ(int(d->m_cycle_list->GetCount()), 3);
    EXPECT_EQ(d->m_results_table->GetNumberRows(), 3 + d->m_units_row + 6);
    // One breath a second, 0.5 L, the pressure's lung.
    const std::vector<double>& row = d->m_cycle_values[1];
    EXPECT_NEAR(row[RESPRow::RESP_ROW_RATE], 60.0, 0.1);
    EXPECT_NEAR(row[RESPRow::RESP_ROW_TIDAL_VOLUME], 0.5, 0.002);
    EXPECT_NEAR(row[RESPRow::RESP_ROW_INSPIRATION_TIME], 0.4, 0.005);
    EXPECT_NEAR(row[RESPRow::RESP_ROW_APNEIC_TIME], 0.2, 0.1);
    EXPECT_NEAR(row[RESPRow::RESP_ROW_COMPLIANCE], zvotest::RESP_TEST_COMPLIANCE, 0.005);
    EXPECT_NEAR(row[RESPRow::RESP_ROW_RESISTANCE], zvotest::RESP_TEST_RESISTANCE, 0.3);

    // Calculate takes the spin.
    Click(d, RESPDialog::ID_CALCULATE);
    EXPECT_EQ(d->m_calc_data.m_parameters[RESPDialog::SENSITIVITY], 50.0);
    EXPECT_NE(d->m_upper_threshold, upper);
}

TEST_F(RESPDialogTest, CalculateShowsTheResultsPageWithTheSummary)
{
    Record();
    for (const bool pressure : {false, true}) {
        SCOPED_TRACE(pressure);
        Store({1, 70, 5}, {0, pressure ? 1 : 1000});
        RESPDialog* d = Open();
        zvotest::Settle();
        MoveCursors(d, 1000.0f, 4500.0f);
        Click(d, RESPDialog::ID_CALCULATE);
        EXPECT_EQ(d->m_notebook->GetSelection(), 2);
        EXPECT_EQ(d->m_time_display_mode, 0);
        EXPECT_FALSE(d->m_calc_data.m_column_mask.test(COfflineCalcData::NUM_COLUMN_BITS - 1));
        const wxString expected =
            wxString("Volume Channel: \tVolume\n") + (pressure ? "Pressure Channel: \tPaw\n" : "") +
            "Selection Start:\t" + Clock(d->m_start_date_time) +
            "Selection Duration:\t3.5\tsec\nSelection Stop: " + Clock(d->m_start_date_time + 3500);
        EXPECT_EQ(d->m_results_text->GetValue().ToStdString(), expected.ToStdString());
        for (const std::vector<double>& row : d->m_cycle_values)
            EXPECT_EQ(row[RESPRow::RESP_ROW_COMPLIANCE] != 0.0, pressure);
        d->Destroy();
    }
}

TEST_F(RESPDialogTest, TheGraphShowsTheHighlightedBreathFromItsStart)
{
    Record();
    RESPDialog* d = Open();
    d->m_xy_chart->SetSize(800, 500);
    zvotest::Settle();
    ASSERT_GE(d->m_num_cycles, 4);
    d->m_cycle_list->SetSelection(2);
    d->ShowCyclesInCurrentGroup();
    zvotest::Settle();
    const int64_t s = d->m_cycle_starts[2];
    EXPECT_EQ(d->m_cycle_points.size(), size_t(d->m_window_length));
    EXPECT_NEAR(d->m_cycle_points[0].m_y, (d->m_volume.m_values[size_t(s)] + 0.1) / 0.7, 1e-6);
    EXPECT_NEAR(d->m_cycle_points[400].m_y, (d->m_volume.m_values[size_t(s + 400)] + 0.1) / 0.7, 1e-6);
    EXPECT_TRUE(d->m_average_points.empty());
    EXPECT_TRUE(d->m_marker_texts.empty());
    EXPECT_EQ(d->m_graph_x_max, double(d->m_window_length));
    const wxImage image = d->m_xy_chart->GetBitmap().ConvertToImage();
    charttest::KeepPicture(image, "resp_graph");
    EXPECT_GT(charttest::CountOfColour(image, wxColour(255, 0, 0)), 300);
    EXPECT_EQ(charttest::CountOfColour(image, wxColour(0, 255, 0)), 0);

    // An unchecked breath counts 0 in its first value; the X range is rebuilt on each redraw.
    wxCommandEvent event;
    d->m_x_axis_panel->m_max = 50;
    d->OnXAxisScaleChanged(event);
    EXPECT_FALSE(d->m_x_auto);
    d->m_cycle_list->Check(0, false);
    d->ShowCyclesInCurrentGroup();
    zvotest::Settle();
    EXPECT_EQ(d->m_cycle_values[0][0], 0.0);
    EXPECT_EQ(d->m_cycle_values[1][0], 1.0);
    EXPECT_EQ(d->m_graph_x_max, double(d->m_window_length));
}

// A table that lost rows is rebuilt from the raw data before the graph is drawn.
TEST_F(RESPDialogTest, ATableOutOfStepIsRebuiltBeforeTheGraph)
{
    Record();
    RESPDialog* d = Open();
    zvotest::Settle();
    ASSERT_GE(d->m_num_cycles, 2);
    const int rows = d->m_results_table->GetNumberRows();
    d->m_results_table->DeleteRows(0, 1);
    d->m_cycle_points.clear();
    d->ShowCyclesInCurrentGroup();
    zvotest::Settle();
    EXPECT_EQ(d->m_results_table->GetNumberRows(), rows);
    EXPECT_FALSE(d->m_cycle_points.empty());
}

TEST_F(RESPDialogTest, OneBreathDrawsNoGraph)
{
    Record(2.5);
    RESPDialog* d = Open();
    zvotest::Settle();
    ASSERT_EQ(d->m_num_cycles, 1);
    EXPECT_TRUE(d->m_cycle_points.empty());
    EXPECT_TRUE(d->m_average_points.empty());
}

TEST_F(RESPDialogTest, AFlatVolumeDrawsItsFlowAtTheBottomAndFindsNothing)
{
    const double ranges[2][2] = {{0.6, -0.1}, {30, -20}};
    OneChannelCycleTest::Record([](size_t, int64_t) { return 0.3f; }, {wxT("Volume"), wxT("Paw")}, ranges, 3.0);
    RESPDialog* d = Open();
    zvotest::Settle();
    ASSERT_NO_FATAL_FAILURE(ExpectSecondTraceAtTheBottom(d));
    EXPECT_EQ(d->m_num_cycles, 0);
    Click(d, RESPDialog::ID_CALCULATE);
    EXPECT_EQ(d->m_status_text->GetLabel(), "No cycles to analyse: the channel is flat in the analysed range");
    EXPECT_TRUE(d->m_cycle_values.empty());
}

// Cursors inside one breath hold no whole breath: the rows stay and the status line says
// so; cursors round three breaths take them and empty it.
TEST_F(RESPDialogTest, AStretchWithoutABreathSaysSoAndKeepsTheBreaths)
{
    Record();
    RESPDialog* d = Open();
    zvotest::Settle();
    const std::vector<std::vector<double>> rows = d->m_cycle_values;
    ASSERT_GE(d->m_num_cycles, 2);
    MoveCursors(d, 1100.0f, 1700.0f);
    Click(d, RESPDialog::ID_CALCULATE);
    EXPECT_EQ(d->m_status_text->GetLabel(), "No breaths found in the analysed range");
    EXPECT_EQ(d->m_cycle_values, rows);
    MoveCursors(d, 900.0f, 4100.0f);
    Click(d, RESPDialog::ID_CALCULATE);
    const CRESPSelectionPass pass = EnginePass(d, 900, 4100);
    ASSERT_GE(pass.NumCycles(), 1);
    EXPECT_EQ(d->m_status_text->GetLabel(), "");
    EXPECT_EQ(d->m_cycle_values, pass.m_rows);
    EXPECT_EQ(d->m_cycle_starts, pass.m_starts);
}

TEST_F(RESPDialogTest, WithoutAVolumeChannelTheSummarySaysNotSelectedAndAutoScaleChangesNothing)
{
    Record();
    RESPDialog* d = Open();
    zvotest::Settle();
    const std::vector<std::vector<double>> rows = d->m_cycle_values;
    ScaleByHandAndPickAMissingChannel(d, d->m_volume_ch_combo);
    ASSERT_EQ(d->m_chart_channel, nullptr);
    wxCommandEvent event;
    d->OnAutoScaleYAxis(event);
    EXPECT_EQ(d->m_y_max, 10.0);
    EXPECT_EQ(d->m_y_min, -20.0);
    Click(d, RESPDialog::ID_CALCULATE);
    zvotest::Settle();
    EXPECT_TRUE(d->m_results_text->GetValue().StartsWith("Volume Channel: \tNot Selected\n"));
    EXPECT_EQ(d->m_cycle_values, rows);
}

TEST_F(RESPDialogTest, ClosingStoresTheRecordOfTypeNine)
{
    Record();
    RESPDialog* d = Open();
    Select(d->m_pressure_ch_combo, 2);
    d->m_end_of_breath_spin->SetValue(4);
    d->m_sensitivity_spin->SetValue(9);
    d->Close();
    zvotest::Settle();
    const COfflineCalcData& stored = document.Module().GetAdvAnalysisTableSettings(RESPDialog::ANALYSIS_TYPE);
    EXPECT_EQ(stored.m_parameters, (std::vector<double>{4, 70, 9}));
    EXPECT_EQ(stored.m_channels, (std::vector<int32_t>{0, 1}));
}

// The document saved after the dialog closed, for the outside check of its record
// (tests/tools/test_lc_resp_settings_zip.py), when asked for.
TEST_F(RESPDialogTest, SavedFileForTheOutsideCheck)
{
    const char* path = std::getenv("ZVO_RESP_SAVED_FILE");
    if (!path)
        GTEST_SKIP() << "no saved file asked for";
    Record();
    RESPDialog* d = Open();
    Select(d->m_volume_ch_combo, 1);
    Select(d->m_pressure_ch_combo, 0);
    d->m_end_of_breath_spin->SetValue(4);
    d->m_sensitivity_spin->SetValue(9);
    d->Close();
    zvotest::Settle();
    ASSERT_EQ(document.doc.SaveFile(wxString::FromUTF8(path), false, true), 0);
}

// A picture of the window after a Calculate, taken when asked for (ZVO_DIALOG_SCREENSHOT_DIR).
TEST_F(RESPDialogTest, ScreenshotOfTheWindowAfterACalculate)
{
    const char* pictures = std::getenv("ZVO_DIALOG_SCREENSHOT_DIR");
    if (!pictures)
        GTEST_SKIP() << "no screenshot asked for";
    Record();
    Store({1, 70, 5}, {0, 1});
    RESPDialog* d = Open();
    d->SetSize(1100, 750);
    zvotest::Settle();
    Click(d, RESPDialog::ID_CALCULATE);
    SavePictureOnCycle(d, 1, wxString(pictures) + wxT("/respiratory-dialog.png"));
    d->m_notebook->SetSelection(1);
    zvotest::SaveDialogPicture(*d, wxString(pictures) + wxT("/respiratory-settings.png"));
}

} // namespace
