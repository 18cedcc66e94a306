// The calcium transient analysis dialog: its panel and settings, the detection at every
// change, the whole selection as one transient, the results graph and summary, and the
// average-cycle export.
#include "OneChannelCycleFixture.h"
#include "ZvoDialogPicture.h"

#include "../../../base/chart/BaseChartPixels.h"

#include "CAutoMarkCalculation.h"
#include "CCASelectionPass.h"
#include "CCAcalculationsdialog.h"
#include "CAxisPanel.h"
#include "CXYDataChart.h"

#include <wx/checklst.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/grid.h>
#include <wx/menu.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>
#include <wx/testing.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

using CADialog = CCAcalculationsdialog;
using CARowIndex = CAutoMarkCalculation::CARow;
using zvotest::CA_TEST_ONSET;
using zvotest::CA_TEST_PERIOD;

// The tests let the dialog detect, then run the same detection directly through EnginePass on the
// dialog's own series and compare the two. They therefore check what the dialog hands to the pass
// and what it keeps from it, rather than the detection arithmetic itself.
class CADialogTest : public zvotest::OneChannelCycleTest<CADialog>
{
protected:
    // The transients on channel 0, a flat channel 1; 0 to 1.5 uM on the display.
    void Record(double seconds = 5.0)
    {
        // Each pair gives the top of the display range first, then the bottom, one pair per
        // channel.
        const double ranges[2][2] = {{1.5, 0}, {1.5, 0}};
        // The qualified name is needed because this class's Record hides the base's function of
        // the same name.
        OneChannelCycleTest::Record(zvotest::CATestSignal, {wxT("Fura"), wxT("Flat")}, ranges, seconds);
    }
    CCASelectionPass EnginePass(CADialog* d, int64_t start, int64_t end, const CCASelectionPass::Levels& levels)
    {
        // The series and thresholds come from the dialog, so call this after an idle pass has
        // filled them. start and end are sample indices with the lower one first; the levels are
        // the tau fit limit, level A and level B, in that order.
        CCASelectionPass pass;
        pass.Run(d->m_series, document.doc.GetDisplayWindow().m_current_display_speed, d->m_upper_threshold,
                 d->m_lower_threshold, start, end, levels);
        return pass;
    }
    static void SpinTo(wxSpinCtrlDouble* spin, double value)
    {
        // SetValue changes the control without sending an event, so the event a user's edit would
        // cause is built by hand. The value is set first so that a handler reading the spin finds
        // the new number.
        spin->SetValue(value);
        wxSpinDoubleEvent event(wxEVT_SPINCTRLDOUBLE, spin->GetId(), value);
        // Lets a handler that asks for the event's source find the spin, as it would with a real
        // edit.
        event.SetEventObject(spin);
        spin->GetEventHandler()->ProcessEvent(event);
    }
};

TEST_F(CADialogTest, TheWindowOfTypeSixNamedByItsFileAlone)
{
    Record();
    CADialog* d = Open();
    EXPECT_EQ(d->GetId(), 11034);
    EXPECT_EQ(d->GetTitle(), "cell 4 run");
    EXPECT_STREQ(d->GetClassInfo()->GetClassName(), L"CCAcalculationsdialog");
    EXPECT_STREQ(d->GetClassInfo()->GetBaseClassName1(), L"CCalculationsDialogBase");
    EXPECT_EQ(d->m_num_parameters, 19);
    EXPECT_EQ(d->m_units.size(), 19u);
    EXPECT_EQ(d->m_data_name, "cell 4 run_Fura");
    ASSERT_EQ(d->m_channel_combo->GetCount(), 2u);
    EXPECT_EQ(d->m_channel_combo->GetString(0), "Fura");
    EXPECT_EQ(d->m_tau_fit_spin->GetValue(), 5.0);
    EXPECT_EQ(d->m_tau_fit_spin->GetMax(), 15.0);
    EXPECT_EQ(d->m_dpdt_a_spin->GetValue(), 5.0);
    EXPECT_EQ(d->m_dpdt_b_spin->GetValue(), 10.0);
    EXPECT_EQ(d->m_dpdt_b_spin->GetMax(), 100.0);
    // The tau values are missing when a fit fails.
    for (size_t c = 0; c < 19; ++c)
        EXPECT_EQ(d->m_no_value_mask.test(c), c >= 13 && c <= 15) << c;
    // The graph menu offers the average export after "Copy Graph".
    wxMenu menu;
    // The menu starts empty, so the count of one below is what the dialog itself appended.
    d->AppendGraphMenuItems(menu);
    ASSERT_EQ(menu.GetMenuItemCount(), 1u);
    EXPECT_EQ(menu.FindItemByPosition(0)->GetId(), CADialog::ID_EXPORT_AVG_CYCLE);
    EXPECT_EQ(menu.FindItemByPosition(0)->GetItemLabelText(), "Export Avg. data");
}

TEST_F(CADialogTest, TheFirstIdlePassDetectsBetweenTheMainWindowsCursors)
{
    Record();
    CADialog* d = Open();
    // Opening only marks the data as changed; no cycle exists until Settle lets the idle pass run.
    EXPECT_TRUE(d->m_raw_data_changed);
    EXPECT_EQ(d->m_num_cycles, 0);
    zvotest::Settle();
    // The range runs from 0 to the last point because the cursors have not been moved, and the
    // levels repeat the spins' initial values.
    const CCASelectionPass pass = EnginePass(d, 0, d->m_series.NumPoints(), {5.0f, 5.0f, 10.0f});
    // Guards against an empty success: if both sides found no cycles, the comparisons below would
    // pass without checking anything.
    ASSERT_GE(pass.NumCycles(), 6);
    EXPECT_EQ(d->m_num_cycles, pass.NumCycles());
    EXPECT_EQ(d->m_cycle_starts, pass.m_boundaries);
    EXPECT_EQ(d->m_cycle_values.size(), pass.m_rows.size());
    for (size_t k = 0; k < pass.m_rows.size(); ++k) {
        std::vector<double> row = pass.m_rows[k];
        // Slot 0 holds the check mark from the cycle list, which the engine knows nothing about.
        // It is filled in on a copy of the row so that the whole row can be compared at once.
        row[0] = d->m_cycle_list->IsChecked(unsigned(k)) ? 1.0 : 0.0;
        EXPECT_EQ(d->m_cycle_values[k], row) << k;
    }
    // Each boundary is the lowest point, where a rise begins.
    for (int b : d->m_cycle_starts)
        EXPECT_EQ(b % CA_TEST_PERIOD, CA_TEST_ONSET) << b;
    EXPECT_TRUE(d->m_cycle_texts.empty());
    // The window is 1.2 periods long, cut to a whole number of points; a period of 600 would give
    // 720, the end of the axis in the graph test.
    EXPECT_EQ(d->m_window_length, int64_t(double(CA_TEST_PERIOD) * 1.2));
    // The thresholds are kept in single precision, so the expected value is narrowed before an
    // exact comparison.
    EXPECT_EQ(d->m_upper_threshold, float(d->m_series.m_derivative_high / 5.0));
    EXPECT_EQ(d->m_lower_threshold, float(d->m_series.m_derivative_low / 5.0));
    EXPECT_EQ(d->m_calc_data.m_parameters, (std::vector<double>{5.0, 5.0, 10.0}));
    EXPECT_EQ(d->m_calc_data.m_channels, std::vector<int32_t>{0});
    // The graph pass drew the average and wrote the summary.
    EXPECT_EQ(d->m_average.size(), size_t(d->m_window_length));
    EXPECT_TRUE(d->m_results_text->GetValue().StartsWith("Selection Start:\t"));
}

TEST_F(CADialogTest, EveryChangeDetectsAgainAtTheNextIdle)
{
    Record();
    CADialog* d = Open();
    zvotest::Settle();
    // Kept as the count for the full record, to show later that the cursors really narrow the
    // detection.
    const int whole = d->m_num_cycles;
    struct Case
    {
        const char* what;
        std::function<void(CADialog*)> change;
        std::vector<double> stored;
    };
    // The cases build on each other in one dialog, so their order matters: the cursors stay at 700
    // and 2400, and each stored list carries the earlier changes. 0.1 has no exact binary form and
    // shows the narrowing to float, while 0.25 and 0.5 come back unchanged.
    const Case cases[] = {
        {"cursors in either order", [](CADialog* x) { MoveCursors(x, 2400.0f, 700.0f); }, {5.0, 5.0, 10.0}},
        {"the tau fit limit", [](CADialog* x) { SpinTo(x->m_tau_fit_spin, 0.25); }, {0.25, 5.0, 10.0}},
        {"level A in single precision",
         [](CADialog* x) { SpinTo(x->m_dpdt_a_spin, 0.1); },
         {0.25, 0.10000000149011612, 10.0}},
        {"level B", [](CADialog* x) { SpinTo(x->m_dpdt_b_spin, 0.5); }, {0.25, 0.10000000149011612, 0.5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.change(d);
        // A change only raises the flag. The detection follows in Settle, which must leave the
        // flag cleared.
        EXPECT_TRUE(d->m_raw_data_changed);
        zvotest::Settle();
        EXPECT_FALSE(d->m_raw_data_changed);
        EXPECT_EQ(d->m_calc_data.m_parameters, c.stored);
        const CCASelectionPass::Levels levels{float(c.stored[0]), float(c.stored[1]), float(c.stored[2])};
        // The cursors were set as 2400 and 700, so a match with this ordered range shows that the
        // dialog sorts them.
        const CCASelectionPass pass = EnginePass(d, 700, 2400, levels);
        ASSERT_EQ(d->m_num_cycles, pass.NumCycles());
        EXPECT_LT(d->m_num_cycles, whole);
        // The inner loop starts at 1 to leave out the check mark in slot 0, which the engine does
        // not set.
        for (size_t k = 0; k < pass.m_rows.size(); ++k)
            for (size_t v = 1; v < pass.m_rows[k].size(); ++v)
                EXPECT_EQ(d->m_cycle_values[k][v], pass.m_rows[k][v]) << k << " " << v;
    }
    // From 700 to 2400 is 1700 points, which at 1000 samples a second makes 1.7 seconds.
    EXPECT_FLOAT_EQ(float(d->m_selection_length), 1.7f);
}

TEST_F(CADialogTest, NoBoundaryMakesTheWholeSelectionOneTransient)
{
    Record();
    CADialog* d = Open();
    zvotest::Settle();
    // Inside one decay: no rise between the cursors.
    MoveCursors(d, 800.0f, 1150.0f);
    zvotest::Settle();
    ASSERT_EQ(d->m_num_cycles, 1);
    EXPECT_EQ(d->m_cycle_list->GetCount(), 1u);
    EXPECT_EQ(d->m_cycle_list->GetString(0), "1");
    EXPECT_EQ(d->m_results_table->GetNumberRows(), 1 + d->m_units_row + 6);
    // With no boundary found, the two cursors themselves serve as start and end of the single
    // transient, and the window length is their distance, 1150 - 800 = 350, instead of 1.2
    // periods.
    EXPECT_EQ(d->m_cycle_starts, (std::vector<int>{800, 1150}));
    EXPECT_EQ(d->m_window_length, 350);
    // The window starts a tenth of its length before the left cursor; one transient draws.
    EXPECT_EQ(d->m_cycle_window_start, 800 - 35);
    EXPECT_EQ(d->m_cycle_points.size(), 350u);
    EXPECT_EQ(d->m_cycle_values[0][CARowIndex::CA_ROW_START], 800.0);
}

TEST_F(CADialogTest, TheGraphMarksFourPointsOfTheSelectedTransient)
{
    Record();
    CADialog* d = Open();
    // The size is set before the idle pass draws, so the pixel counts below are taken from a chart
    // of known size.
    d->m_xy_chart->SetSize(800, 500);
    zvotest::Settle();
    // Selecting an item from code sends no event, so the redraw has to be asked for in the next
    // line. Index 2 is the third transient.
    d->m_cycle_list->SetSelection(2);
    d->ShowCyclesInCurrentGroup();
    zvotest::Settle();
    EXPECT_EQ(d->m_marker_texts, (std::vector<wxString>{"Min", "MaxD", "Max", "MinD"}));
    const std::vector<double>& row = d->m_cycle_values[2];
    // The window opens a tenth of its length before the transient, by integer division: a length
    // of 720 puts it 72 points earlier.
    const int64_t start = int64_t(row[CARowIndex::CA_ROW_START]) - d->m_window_length / 10;
    EXPECT_EQ(d->m_cycle_window_start, start);
    // These columns of the row hold the sample indices of the four points, in the same order as
    // the marker texts.
    const size_t indices[] = {20, 21, 22, 23};
    // Shifts of the labels as fractions of the chart height. On an axis from 0 to 1.5, a minimum
    // of 0.6 lies at 0.4 and its label at 0.35; the clamp keeps labels near an edge inside the
    // chart.
    const double offsets[] = {-0.05, -0.01, 0.01, 0.0};
    for (size_t k = 0; k < 4; ++k) {
        // Marker positions count from the window's start, while the row holds indices into the
        // whole series.
        EXPECT_FLOAT_EQ(d->m_marker_x[k], float(row[indices[k]] - double(start))) << k;
        const double h = (d->m_series.m_values[size_t(row[indices[k]])] - d->m_y_min) / (d->m_y_max - d->m_y_min);
        EXPECT_NEAR(d->m_marker_y[k], std::clamp(h + offsets[k], 0.0, 1.0), 1e-6) << k;
    }
    const wxImage image = d->m_xy_chart->GetBitmap().ConvertToImage();
    charttest::KeepPicture(image, "ca_graph");
    // The limit only shows that lines of both colours were drawn; it does not fix their shape,
    // which would tie the test to exact rendering.
    EXPECT_GT(charttest::CountOfColour(image, wxColour(0, 255, 0)), 300);
    EXPECT_GT(charttest::CountOfColour(image, wxColour(255, 0, 0)), 300);
    EXPECT_EQ(d->m_x_axis_panel->m_title, "Time (ms)");
    EXPECT_DOUBLE_EQ(d->m_x_axis_panel->m_max, 720.0);

    // The summary the graph pass writes.
    MoveCursors(d, 1000.0f, 3500.0f);
    zvotest::Settle();
    // wxDateTime takes milliseconds here, so the 2500 added for the stop is the distance between
    // the cursors at 1000 samples a second. In the format, %l is the wxWidgets code for
    // milliseconds.
    const wxDateTime begin{wxLongLong(d->m_start_date_time)};
    const wxDateTime stop{wxLongLong(d->m_start_date_time + 2500)};
    const wxString expected = wxString("Selection Start:\t") + begin.Format("%Y-%m-%d    %H:%M:%S.%l\n") +
                              "Selection Duration:\t2.5\tsec\n" +
                              "Selection Stop: " + stop.Format("%Y-%m-%d    %H:%M:%S.%l\n");
    EXPECT_EQ(d->m_results_text->GetValue(), expected);
}

TEST_F(CADialogTest, StoredSettingsAreTakenInsideTheSpinsAndCutToThree)
{
    Record();
    struct Case
    {
        const char* what;
        std::vector<double> numbers;
        std::vector<double> stored;
    };
    // The limits come from the spins: 40 becomes 15, -3 becomes 0 and 250 becomes 100. Missing
    // numbers and NaN leave the spin's initial value, which is then stored in their place.
    const Case cases[] = {
        {"five numbers keep three", {2, 3, 4, 99, 98}, {2, 3, 4}},
        {"one number: the others from the spins", {7.5}, {7.5, 5, 10}},
        {"outside the ranges", {40, -3, 250}, {15, 0, 100}},
        {"not a number leaves the spin", {std::nan(""), 1, 2}, {5, 1, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Store(c.numbers, {1});
        CADialog* d = Open();
        EXPECT_EQ(d->m_channel_combo->GetSelection(), 1);
        // The idle pass writes the settings back from the controls, so the record is only compared
        // after it.
        zvotest::Settle();
        EXPECT_EQ(d->m_calc_data.m_parameters, c.stored);
        d->Destroy();
    }
}

TEST_F(CADialogTest, WithoutADisplayedChannelNothingIsStoredOrDetected)
{
    Record();
    // These settings differ from the spins' initial values, so an unwanted write from the controls
    // would be noticed.
    Store({1, 2, 3}, {0});
    CADialog* d = Open();
    zvotest::Settle();
    // A copy, not a reference, since the test compares it with the same member after the changes.
    const std::vector<std::vector<double>> rows = d->m_cycle_values;
    // The list keeps the channel number in the item's client data, so this adds an item for
    // channel 9, which is not on display.
    const int ghost = d->m_channel_combo->Append(wxT("Ghost"), reinterpret_cast<void*>(intptr_t(9)));
    Select(d->m_channel_combo, ghost);
    // The chosen channel is recorded even so. What stays as it was are the settings and the
    // detected rows.
    EXPECT_EQ(d->m_calc_data.m_channels, std::vector<int32_t>{9});
    EXPECT_EQ(d->m_chart_channel, nullptr);
    SpinTo(d->m_tau_fit_spin, 12.0);
    zvotest::Settle();
    EXPECT_EQ(d->m_calc_data.m_parameters, (std::vector<double>{1, 2, 3}));
    EXPECT_EQ(d->m_cycle_values, rows);
}

TEST_F(CADialogTest, ClosingStoresTheChannelAndTheLastDetectionsSettings)
{
    Record();
    CADialog* d = Open();
    Select(d->m_channel_combo, 1);
    zvotest::Settle();
    SpinTo(d->m_dpdt_a_spin, 2.0);
    // Settings enter the record with a detection, so the idle pass has to run before closing for
    // level A to be stored as 2.
    zvotest::Settle();
    d->Close();
    zvotest::Settle();
    const COfflineCalcData& stored = document.Module().GetAdvAnalysisTableSettings(CADialog::ANALYSIS_TYPE);
    EXPECT_EQ(stored.m_parameters, (std::vector<double>{5, 2, 10}));
    EXPECT_EQ(stored.m_channels, std::vector<int32_t>{1});
}

TEST_F(CADialogTest, TheAverageExportWritesOneValueALine)
{
    Record();
    CADialog* d = Open();
    zvotest::Settle();
    // Values chosen for the number format: six significant digits turn 1234567 into 1.23457e+06,
    // and small numbers go to exponent form.
    d->m_average = {0.1, 1234567.0, 1e-7, -2.5};
    const wxString path = environment.Cwd() + wxT("/avg.csv");
    wxString message, wildcard, file_name;
    long style = 0;
    // Builds the handler that stands in for the user: it notes how the file dialog was set up,
    // then picks a path and accepts. The path is copied into the inner function because that runs
    // after choose has returned.
    auto choose = [&](const wxString& chosen) {
        return zvotest::ExpectDriven<wxFileDialog>([&, chosen](wxFileDialog& files) {
            message = files.GetMessage();
            wildcard = files.GetWildcard();
            file_name = files.GetFilename();
            style = files.GetWindowStyle();
            files.SetPath(chosen);
            files.SetFilterIndex(1);
            return int(wxID_OK);
        });
    };
    // Sent by its id straight to the dialog, so no menu has to be opened.
    wxCommandEvent command(wxEVT_MENU, CADialog::ID_EXPORT_AVG_CYCLE);
    wxTEST_DIALOG(d->GetEventHandler()->ProcessEvent(command), choose(path));
    EXPECT_EQ(message, "Choose a file");
    EXPECT_EQ(wildcard, "Tab Separated Text File (*.txt)|*.txt|Comma Separated Text File (*.csv)|*.csv");
    EXPECT_EQ(file_name, "Avg_Cycle_Data.txt"); // the name shown with the filter's extension
    EXPECT_EQ(style & (wxFD_SAVE | wxFD_OVERWRITE_PROMPT), wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    // The comma-separated filter too writes a value a line; no extension is added.
    EXPECT_EQ(zvotest::FileBytes(path), "Average Cycle Export \nSampling Speed: 1000\nCa Concentration\n "
                                        "0.1\n1.23457e+06\n1e-07\n-2.5\n\n");
    EXPECT_FALSE(wxFileExists(path + wxT(".tmp")));

    // Cancel writes nothing; a file that cannot be written keeps the old one whole and says
    // so, as does a folder that is not there.
    const std::string old = zvotest::FileBytes(path);
    // Different data from the first export, so that any write to the file would change its bytes.
    d->m_average.assign(3, 0.5);
    wxTEST_DIALOG(d->GetEventHandler()->ProcessEvent(command), wxExpectModal<wxFileDialog>(path, wxID_CANCEL));
    EXPECT_EQ(zvotest::FileBytes(path), old);
    // A folder under the temporary name blocks the export, which must fail before the existing
    // file is touched.
    ASSERT_TRUE(wxFileName::Mkdir(path + wxT(".tmp")));
    wxTEST_DIALOG(d->GetEventHandler()->ProcessEvent(command), choose(path));
    EXPECT_EQ(zvotest::FileBytes(path), old);
    // back() on an empty list is undefined, so the test stops here if nothing was logged.
    ASSERT_FALSE(environment.log->messages.empty());
    EXPECT_EQ(environment.log->messages.back(), "Cannot create the file \"" + path + "\".");
    const wxString missing = environment.Cwd() + wxT("/no such folder/avg.txt");
    wxTEST_DIALOG(d->GetEventHandler()->ProcessEvent(command), choose(missing));
    EXPECT_FALSE(wxFileExists(missing));
    EXPECT_EQ(environment.log->messages.back(), "Cannot create the file \"" + missing + "\".");
}

TEST_F(CADialogTest, NoCheckedTransientLeavesNoAverageAndExportsTheHeadersOnly)
{
    Record();
    CADialog* d = Open();
    zvotest::Settle();
    // A fatal failure inside the helper only returns from the helper; this wrapper ends the test
    // as well.
    ASSERT_NO_FATAL_FAILURE(ExpectNoAverageWithNoCycleChecked(d));
    const wxString path = environment.Cwd() + wxT("/none.txt");
    wxCommandEvent command(wxEVT_MENU, CADialog::ID_EXPORT_AVG_CYCLE);
    wxTEST_DIALOG(d->GetEventHandler()->ProcessEvent(command), wxExpectModal<wxFileDialog>(path));
    EXPECT_EQ(zvotest::FileBytes(path), "Average Cycle Export \nSampling Speed: 1000\nCa Concentration\n \n");
}

TEST_F(CADialogTest, AFlatChannelDrawsItsSlopeAtTheBottomAndIsOneTransient)
{
    Record();
    // An empty list of numbers leaves the spins as made, while the channel list selects the flat
    // channel.
    Store({}, {1});
    CADialog* d = Open();
    zvotest::Settle();
    ASSERT_NO_FATAL_FAILURE(ExpectSecondTraceAtTheBottom(d));
    const size_t n = size_t(d->m_trace_points);
    EXPECT_EQ(d->m_series.m_derivative_high, 0.0);
    EXPECT_EQ(d->m_series.m_derivative_low, 0.0);
    EXPECT_EQ(d->m_num_cycles, 1);
    // A constant signal has no rise and so no boundary, which makes the whole trace one transient
    // as long as the record.
    EXPECT_EQ(d->m_window_length, int64_t(n));
}

// For the outside check of the data file: when ZVO_CA_SAVED_FILE names a path, the dialog's
// record, with the channel and two settings changed, is closed into the document, which is
// saved there.
TEST_F(CADialogTest, SavedFileForTheOutsideCheck)
{
    const char* path = std::getenv("ZVO_CA_SAVED_FILE");
    if (!path)
        GTEST_SKIP() << "no saved file asked for";
    Record();
    CADialog* d = Open();
    Select(d->m_channel_combo, 1);
    zvotest::Settle();
    SpinTo(d->m_tau_fit_spin, 2.5);
    SpinTo(d->m_dpdt_a_spin, 0.1);
    // Both spin changes are picked up by one idle pass, which must run before closing so that they
    // are in the saved record.
    zvotest::Settle();
    d->Close();
    zvotest::Settle();
    ASSERT_EQ(document.doc.SaveFile(wxString::FromUTF8(path), false, true), 0);
}

} // namespace

namespace {

// A picture of the window as it opens on the transients, taken when asked for
// (ZVO_DIALOG_SCREENSHOT_DIR).
TEST_F(CADialogTest, ScreenshotOfTheWindowOnTheTransients)
{
    const char* pictures = std::getenv("ZVO_DIALOG_SCREENSHOT_DIR");
    if (!pictures)
        GTEST_SKIP() << "no screenshot asked for";
    Record();
    CADialog* d = Open();
    // Sized before the idle pass so that the layout and the graph are drawn at the size of the
    // picture.
    d->SetSize(1100, 750);
    zvotest::Settle();
    SavePictureOnCycle(d, 2, wxString(pictures) + wxT("/calcium-transient-dialog.png"));
}

} // namespace
