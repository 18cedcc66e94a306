// The electroretinogram dialog on a document of sweeps: the setup side, the settings record
// and its repairs, the full pass with its groups, lists, notes and status texts, the sweep
// selection and the question about it, and the sweeps' own sampling rate.
#include "ERGDialogFixture.h"

#include "ZvoRecordText.h"
#include "ZvoTestDisplayWindow.h"

#include <cstdlib>

#include <wx/combobox.h>
#include <wx/filedlg.h>
#include <wx/notebook.h>
#include <wx/splitter.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace {

using zvotest::DialogRecord;
using zvotest::ExpectBox;
using Dialog = CERGcalculationsdialog;
using Analysis = CERGGroupAnalysis;

// Adds nothing to the shared base; it only gives the tests below a suite name of their own, while
// the document, the open dialog and the helpers come from ERGDialogTest.
class ERGDialog : public zvotest::ERGDialogTest
{
};

TEST_F(ERGDialog, IsRegisteredAndBuildsItsSetupSide)
{
    RecordTwoBursts();
    CERGcalculationsdialog& d = Open();
    // The class is looked up by its name in the wxWidgets runtime class table, which yields null
    // for an unregistered name, so the check must stop the test before the cast. Nothing else owns
    // the object, hence the delete.
    wxObject* made = wxCreateDynamicObject(wxT("CERGcalculationsdialog"));
    ASSERT_NE(made, nullptr);
    EXPECT_NE(dynamic_cast<CCalculationsDialogBase*>(made), nullptr);
    delete made;

    ASSERT_EQ(d.m_pages->GetPageCount(), 3u);
    EXPECT_EQ(d.m_pages->GetPageText(0), "ERG");
    EXPECT_EQ(d.m_pages->GetPageText(1), "OP");
    EXPECT_EQ(d.m_pages->GetPageText(2), "Results");
    EXPECT_EQ(d.m_results_table->GetId(), CCalculationsDialogBase::ID_RESULTS_TABLE);
    // The cast gives both sides the same pointer type, since GetParent returns a plain wxWindow
    // pointer.
    EXPECT_EQ(d.m_results_table->GetParent(), static_cast<wxWindow*>(d.m_erg_setup_splitter));
    EXPECT_EQ(d.m_erg_setup_splitter->GetId(), 10065);
    EXPECT_EQ(d.m_cycle_list->GetId(), 10009);
    EXPECT_EQ(d.m_results_text->GetId(), 10057);
    EXPECT_EQ(d.m_notes_grid->GetId(), 10060);
    // Both offset spins carry the id 10067, so a lookup or an event binding by id alone cannot
    // tell the ERG offset from the OP offset.
    EXPECT_EQ(d.m_erg_offset_spin->GetId(), 10067);
    EXPECT_EQ(d.m_op_offset_spin->GetId(), 10067);
    EXPECT_EQ(d.m_op_min_peak_spin->GetName(), "m_op_min_peak_spinctrl");
    // Opening the dialog does not create this chart, so the pointer is still null here.
    EXPECT_EQ(d.m_data_chart, nullptr);
    EXPECT_TRUE(d.GetTitle().StartsWith("ERG Calculations : "));
}

// A fresh record leaves the defaults; the first save makes the record 14 numbers long.
TEST_F(ERGDialog, AFreshRecordKeepsTheDefaultsAndTheFirstSaveHoldsFourteenNumbers)
{
    RecordTwoBursts();
    CERGcalculationsdialog& d = Open();
    EXPECT_EQ(d.m_peak_a_start_spin->GetValue(), 10);
    EXPECT_EQ(d.m_peak_a_end_spin->GetValue(), 40);
    EXPECT_EQ(d.m_peak_b_start_spin->GetValue(), 60);
    EXPECT_EQ(d.m_peak_b_end_spin->GetValue(), 100);
    EXPECT_EQ(d.m_baseline_start_spin->GetValue(), 0);
    EXPECT_EQ(d.m_baseline_end_spin->GetValue(), 10);
    EXPECT_EQ(d.m_erg_offset_spin->GetValue(), 20);
    EXPECT_EQ(d.m_op_offset_spin->GetValue(), 20);
    EXPECT_EQ(d.m_op_low_spin->GetValue(), 75);
    EXPECT_EQ(d.m_op_high_spin->GetValue(), 300);
    EXPECT_EQ(d.m_op_min_peak_spin->GetValue(), 20);
    d.SaveParameterData();
    // A reference into the dialog's own record, so it shows what the save just wrote. The size is
    // asserted first because the lines after it index into the vector.
    const std::vector<double>& p = d.m_calc_data.m_parameters;
    ASSERT_EQ(p.size(), 14u);
    EXPECT_EQ(p[Analysis::ERG_PEAK_A_START], 10);
    EXPECT_EQ(p[Analysis::ERG_OP_HIGH_HZ], 300);
    EXPECT_EQ(p[Analysis::ERG_RESERVED], 0);
    EXPECT_EQ(d.m_calc_data.m_channels, std::vector<int32_t>{0});
}

TEST_F(ERGDialog, SettingsNotesAndSelectionsRoundTrip)
{
    RecordTwoBursts();
    // The record is filled before Open because the dialog reads it while opening. The list is
    // positional: entry 6 is the ERG offset (30), 7 the baseline start (2), 11 the minimum peak
    // (40), 12 the OP offset (15) and 13 the reserved number (42).
    COfflineCalcData& stored = StoredRecord();
    stored.m_channels = {1};
    stored.m_parameters = {12, 35, 55, 95, 0.5, 250, 30, 2, 8, 60, 250, 40, 15, 42};
    stored.m_text_parameters.Add(wxT("dim flash"));
    stored.m_text_parameters.Add(wxT("bright flash"));
    stored.m_text_parameters.Add(wxT("kept beyond the groups"));
    stored.m_group_selection = {false, true};
    // One flag for each of the twenty recorded sweeps; only sweep 3 is left out, so a lost or
    // shifted selection shows up at once.
    stored.m_sweep_selection.assign(20, true);
    stored.m_sweep_selection[3] = false;
    CERGcalculationsdialog& d = Open();
    EXPECT_EQ(d.m_channel_combo->GetStringSelection(), "Input 2");
    EXPECT_EQ(d.m_peak_a_start_spin->GetValue(), 12);
    EXPECT_EQ(d.m_peak_b_end_spin->GetValue(), 95);
    EXPECT_EQ(d.m_baseline_start_spin->GetValue(), 2);
    EXPECT_EQ(d.m_op_high_spin->GetValue(), 250);
    EXPECT_EQ(d.m_op_min_peak_spin->GetValue(), 40);
    EXPECT_EQ(d.m_erg_waterfall_offset, 30);
    EXPECT_EQ(d.m_op_offset_spin->GetValue(), 15);
    // The stored selections survive the binding.
    EXPECT_FALSE(d.m_analysis.m_sweep_records[3].included);
    // The list has one row more than the stored selection: the two group flags come first, and the
    // closing "Waterfall" row is unchecked.
    EXPECT_EQ(Checks(d.m_cycle_list), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(d.m_notes_grid->GetCellValue(0, 0), "dim flash");
    EXPECT_EQ(d.m_notes_grid->GetCellValue(1, 0), "bright flash");
    EXPECT_EQ(d.m_cycle_texts, (std::vector<wxString>{"dim flash", "bright flash"}));

    // Only the grid cell changes here, so the save has to collect the notes from the grid. It
    // replaces the texts of the two groups and must leave the third text, which has no row, as it
    // was.
    d.m_notes_grid->SetCellValue(1, 0, wxT("green"));
    d.SaveParameterData();
    const COfflineCalcData& r = d.m_calc_data;
    ASSERT_EQ(r.m_parameters.size(), 14u);
    // No control is checked for this number. It has to pass through load and save unchanged
    // instead of falling back to the 0 that a fresh record gets.
    EXPECT_EQ(r.m_parameters[Analysis::ERG_RESERVED], 42);
    EXPECT_EQ(r.m_parameters[Analysis::ERG_OP_HIGH_HZ], 250);
    EXPECT_EQ(r.m_channels, std::vector<int32_t>{1});
    EXPECT_EQ(r.m_group_selection, (std::vector<bool>{false, true}));
    ASSERT_EQ(r.m_sweep_selection.size(), 20u);
    EXPECT_FALSE(r.m_sweep_selection[3]);
    EXPECT_TRUE(r.m_sweep_selection[4]);
    ASSERT_EQ(r.m_text_parameters.size(), 3u);
    EXPECT_EQ(r.m_text_parameters[1], "green");
    EXPECT_EQ(r.m_text_parameters[2], "kept beyond the groups");
}

TEST_F(ERGDialog, AShortRecordRestoresWhatItHoldsAndTheMinimumPeakFallsBackTo20)
{
    RecordTwoBursts();
    // Eleven numbers end at the OP high limit (280, entry 10). The minimum peak and the OP offset
    // would be entries 11 and 12, so both keep their default of 20, and the save fills the record
    // up to fourteen.
    StoredRecord().m_parameters = {15, 45, 65, 105, 0.5, 300, 25, 1, 9, 80, 280};
    CERGcalculationsdialog& d = Open();
    EXPECT_EQ(d.m_peak_a_start_spin->GetValue(), 15);
    EXPECT_EQ(d.m_op_high_spin->GetValue(), 280);
    EXPECT_EQ(d.m_op_min_peak_spin->GetValue(), 20);
    EXPECT_EQ(d.m_op_offset_spin->GetValue(), 20);
    d.SaveParameterData();
    EXPECT_EQ(d.m_calc_data.m_parameters.size(), 14u);
    // Values beyond the controls' ranges from a foreign record are held in them.
    StoredRecord().m_parameters = {-5e20, 1e300, 60, 100, 2.0, -7, 1e12, -3, 8, 75, 300, 500, -1};
    // Loads the changed record into the window that is already open. Values such as 1e300 do not
    // fit an int, so they have to be limited while still doubles: -5e20 becomes 1, 1e300 becomes
    // 10000, and a minimum peak of 500 becomes 100.
    d.UpdateDialogWithData(&document.doc);
    EXPECT_EQ(d.m_peak_a_start_spin->GetValue(), 1);
    EXPECT_EQ(d.m_peak_a_end_spin->GetValue(), 10000);
    EXPECT_EQ(d.m_baseline_start_spin->GetValue(), 0);
    EXPECT_EQ(d.m_op_min_peak_spin->GetValue(), 100);
    EXPECT_EQ(d.m_erg_offset_spin->GetValue(), 10000);
    EXPECT_EQ(d.m_op_offset_spin->GetValue(), 0);
}

TEST_F(ERGDialog, ABandThatIsNotABandIsRepairedOnSaving)
{
    RecordTwoBursts();
    CERGcalculationsdialog& d = Open();
    struct Case
    {
        int low, high, want_low, want_high;
    };
    // The repair goes in two steps. A high limit not above the low one becomes 300, so 200/100
    // turns into 200/300. If the low limit is still not below it, as with 300/300 or 900/250, it
    // becomes 75. A band one hertz wide, 200/201, is left alone.
    const Case cases[] = {
        {200, 100, 200, 300}, {200, 200, 200, 300}, {200, 201, 200, 201}, {300, 300, 75, 300}, {900, 250, 75, 300}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.low);
        d.m_op_low_spin->SetValue(c.low);
        d.m_op_high_spin->SetValue(c.high);
        d.SaveParameterData();
        // The repaired limits must show in the controls as well as in the record; otherwise the
        // window would display a band other than the one stored.
        EXPECT_EQ(d.m_op_low_spin->GetValue(), c.want_low);
        EXPECT_EQ(d.m_op_high_spin->GetValue(), c.want_high);
        EXPECT_EQ(d.m_calc_data.m_parameters[Analysis::ERG_OP_LOW_HZ], c.want_low);
        EXPECT_EQ(d.m_calc_data.m_parameters[Analysis::ERG_OP_HIGH_HZ], c.want_high);
    }
}

TEST_F(ERGDialog, TheChannelRowIsHiddenWithOneChannelAndAnUnofferedChannelSelectsTheFirst)
{
    for (size_t count : {size_t(1), size_t(2)}) {
        SCOPED_TRACE(count);
        channels = count;
        // The second round needs a new window, because the channel row is judged on a dialog
        // opened for that channel count. Destroy does not reset the fixture's pointer, so it is
        // cleared by hand.
        if (dialog)
            dialog->Destroy();
        dialog = nullptr;
        // Without this the second round would add its three sweeps to the one-channel sweeps of
        // the first.
        CDataModuleTestPeer::m_block_list(document.Module()).clear();
        std::vector<SweepSpec> sweeps(3);
        for (SweepSpec& s : sweeps)
            s.channels = count;
        Record(sweeps);
        // Neither one nor two channels offer number 7. The selection falls to the first entry, and
        // the save then replaces the stored 7 with 0.
        StoredRecord().m_channels = {7};
        CERGcalculationsdialog& d = Open();
        EXPECT_EQ(d.m_channel_label->IsShown(), count != 1);
        EXPECT_EQ(d.m_channel_combo->IsShown(), count != 1);
        EXPECT_EQ(d.m_channel_combo->GetSelection(), 0);
        d.SaveParameterData();
        EXPECT_EQ(d.m_calc_data.m_channels, std::vector<int32_t>{0});
    }
}

// Twenty sweeps in two bursts: two groups with ten sweeps each, listed with "Waterfall",
// one notes row each, the status after the pass, the table and the properties text.
TEST_F(ERGDialog, TheFullPassGroupsListsAndMeasuresTheSweeps)
{
    RecordTwoBursts();
    CERGcalculationsdialog& d = Open();
    EXPECT_EQ(d.m_status_label->GetLabel(), "Finished Analyzing 20 Sweeps.");
    EXPECT_EQ(d.m_num_groups, 2);
    EXPECT_EQ(d.m_num_sweeps, 20u);
    EXPECT_EQ(Items(d.m_cycle_list), (std::vector<wxString>{"1", "2", "Waterfall"}));
    EXPECT_EQ(Checks(d.m_cycle_list), (std::vector<bool>{true, true, false}));
    ASSERT_EQ(d.m_notes_grid->GetNumberRows(), 2);
    EXPECT_EQ(d.m_notes_grid->GetCellValue(1, 0), "2");
    EXPECT_EQ(d.m_notes_grid->GetColLabelValue(0), "Notes");
    EXPECT_EQ(d.m_notes_grid->GetCornerLabelValue(), "Group");
    // The last group is shown.
    EXPECT_EQ(d.m_cycle_list->GetSelection(), 1);
    EXPECT_EQ(d.m_current_group, 1);
    EXPECT_EQ(Items(d.m_sweep_list), (std::vector<wxString>{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}));
    // The labels start again at 1 in each group, and this table leads back to the records: row 0,
    // labelled "1", stands for record 10 in the second group.
    EXPECT_EQ(d.m_shown_sweep_rows, (std::vector<int>{10, 11, 12, 13, 14, 15, 16, 17, 18, 19}));
    EXPECT_EQ(d.m_num_cycles, 2);
    ASSERT_EQ(d.m_cycle_values.size(), 2u);
    // Group 2 averages sweeps 10 to 19: a-wave 40 + 14.5 deep, b-wave 100 + 29 high.
    const std::vector<double>& row = d.m_cycle_values[1];
    EXPECT_NEAR(row[Analysis::ROW_A_WAVE], -54.5, 1e-3);
    EXPECT_DOUBLE_EQ(row[Analysis::ROW_A_TIME], 25.0);
    // The b-wave is measured from the trough of the a-wave, not from the baseline: the averaged
    // peak of 129 plus the depth of 54.5 gives 183.5.
    EXPECT_NEAR(row[Analysis::ROW_B_WAVE], 129.0 + 54.5, 2e-3);
    EXPECT_DOUBLE_EQ(row[Analysis::ROW_B_TIME], 80.0);
    EXPECT_GE(d.m_results_table->GetNumberRows(), 2);
    EXPECT_TRUE(d.m_results_text->GetValue().EndsWith("OP Bandpass Filter between 75 Hz and 300 Hz \n"));
    // The pass only asks for a redraw. The flag is still set because no idle step has run yet.
    EXPECT_TRUE(d.m_update_graph);
}

TEST_F(ERGDialog, BlocksWithoutTheChannelAddNoSweepButCountInTheStatus)
{
    std::vector<SweepSpec> sweeps(4);
    // With a single channel this sweep has no channel 1, the one selected below. It yields no
    // record, so three records stand against four sweeps in the status text.
    sweeps[1].channels = 1;
    Record(sweeps);
    StoredRecord().m_channels = {1};
    CERGcalculationsdialog& d = Open();
    EXPECT_EQ(d.m_status_label->GetLabel(), "Finished Analyzing 4 Sweeps.");
    EXPECT_EQ(d.m_analysis.m_sweep_records.size(), 3u);
    EXPECT_EQ(Items(d.m_cycle_list), (std::vector<wxString>{"1", "Waterfall"}));
}

// The recorded groups 1 and 3: group 2 has no sweep and is not measured.
TEST_F(ERGDialog, AGapInTheRecordedGroupsLeavesThatGroupUnmeasured)
{
    // The second number of each entry is the recorded group: 1, 1 and 3. Group 2 still gets its
    // list row and its row of values, so later groups keep their positions.
    Record({{1.0, 1, 1}, {1.0, 1, 2}, {40.0, 3, 1}});
    CERGcalculationsdialog& d = Open();
    EXPECT_EQ(Items(d.m_cycle_list), (std::vector<wxString>{"1", "2", "3", "Waterfall"}));
    EXPECT_TRUE(d.m_analysis.IsMeasured(0));
    EXPECT_FALSE(d.m_analysis.IsMeasured(1));
    EXPECT_TRUE(d.m_analysis.IsMeasured(2));
    // The unmeasured group's row must still hold real numbers in every place, with no NaN among
    // them.
    for (double v : d.m_cycle_values[1])
        EXPECT_FALSE(std::isnan(v));
    // Choosing the empty group has to clear the sweep list; rows left from the group shown before
    // would belong to other records.
    SelectGroup(1);
    EXPECT_TRUE(Items(d.m_sweep_list).empty());
}

TEST_F(ERGDialog, TheSweepListFollowsTheGroupAndItsChecksTheRecords)
{
    RecordTwoBursts();
    CERGcalculationsdialog& d = Open();
    // The dialog opens on the last group. In the first group, list row and record number are the
    // same, so toggling row 1 changes record 1.
    SelectGroup(0);
    EXPECT_EQ(d.m_current_group, 0);
    EXPECT_EQ(d.m_shown_sweep_rows.front(), 0);
    ToggleSweep(1);
    for (size_t i = 0; i < 20; ++i)
        EXPECT_EQ(d.m_analysis.m_sweep_records[i].included, i != 1) << i;
    // A toggle changes the record at once but only marks the data as changed; the averages are not
    // yet computed anew.
    EXPECT_TRUE(d.m_raw_data_changed);

    // In waterfall mode the rows stand for groups and no record changes.
    SelectGroup(2);
    EXPECT_TRUE(d.m_waterfall_mode);
    EXPECT_EQ(Items(d.m_sweep_list), (std::vector<wxString>{"G1", "G2"}));
    EXPECT_EQ(d.m_graph_view, Dialog::VIEW_ERG_WATERFALL);
    // Row 0 now means group "G1". Record 1 must stay the only one left out; treating the row as a
    // sweep would wrongly exclude record 0.
    ToggleSweep(0);
    for (size_t i = 0; i < 20; ++i)
        EXPECT_EQ(d.m_analysis.m_sweep_records[i].included, i != 1) << i;
    // The same "Waterfall" row leads to a different view depending on the open page, so it is
    // selected again after the page changes.
    d.m_pages->SetSelection(Dialog::OP_PAGE);
    SelectGroup(2);
    EXPECT_EQ(d.m_graph_view, Dialog::VIEW_OP_WATERFALL);
    SelectGroup(0);
    EXPECT_EQ(d.m_graph_view, Dialog::VIEW_OP);
}

// "Update" asks whether the manual selection stays: Yes keeps the sweep flags and the group
// checks, No includes every sweep and checks every group.
TEST_F(ERGDialog, UpdateAsksWhetherTheManualSelectionStays)
{
    RecordTwoBursts();
    for (int answer : {wxYES, wxNO}) {
        SCOPED_TRACE(answer);
        CERGcalculationsdialog& d = Open();
        SelectGroup(0);
        ToggleSweep(2);
        // Checked from code, so no click event reaches the dialog; the update has to read the
        // group checks from the list itself.
        d.m_cycle_list->Check(1, false);
        DialogRecord boxes;
        wxTEST_DIALOG(Click(Dialog::ID_UPDATE), ExpectBox(&boxes, answer));
        ASSERT_EQ(boxes.messages.size(), 1u);
        EXPECT_EQ(boxes.messages[0], "Remember manually selected Sweeps?");
        EXPECT_EQ(boxes.captions[0], "Sweep Selection");
        const bool kept = answer == wxYES;
        EXPECT_EQ(d.m_analysis.m_sweep_records[2].included, !kept);
        // The third flag belongs to the "Waterfall" row, which stays unchecked whichever answer is
        // given.
        EXPECT_EQ(Checks(d.m_cycle_list), (std::vector<bool>{true, !kept, false}));
        // The selected group stays selected.
        EXPECT_EQ(d.m_cycle_list->GetSelection(), 0);
        dialog->Destroy();
        dialog = nullptr;
    }
}

// Changing an OP setting measures again at once, without "Update".
TEST_F(ERGDialog, AnOPSettingMeasuresAgainAtOnce)
{
    RecordTwoBursts();
    CERGcalculationsdialog& d = Open();
    Spin(d.m_op_low_spin, 120);
    // The new limit has to arrive in two places: the record that is saved and the settings the
    // analysis measures with.
    EXPECT_EQ(d.m_calc_data.m_parameters[Analysis::ERG_OP_LOW_HZ], 120);
    EXPECT_EQ(d.m_analysis.m_settings.op_low_hz, 120);
    // 100 is the highest value this control takes, and no OP point of these sweeps reaches it.
    Spin(d.m_op_min_peak_spin, 100);
    // Each point takes two neighbouring places, amplitude then time: point 1 uses offsets 2 and 3
    // from the first OP row. A point not found holds 0 and -1, so a time of -1 marks it apart from
    // a real one.
    for (int k = 0; k < Analysis::MAX_OP_POINTS; ++k) {
        EXPECT_EQ(d.m_cycle_values[0][size_t(Analysis::ROW_FIRST_OP_POINT + 2 * k)], 0.0);
        EXPECT_EQ(d.m_cycle_values[0][size_t(Analysis::ROW_FIRST_OP_POINT + 2 * k + 1)], -1.0);
    }
}

// The main window showing a tenth of the blocks' rate changes neither the windows nor the
// times: both follow the sweeps' own rate.
TEST_F(ERGDialog, WindowsAndTimesFollowTheBlocksRateNotTheDisplays)
{
    RecordTwoBursts();
    const float saved = TestDisplayWindow().m_current_display_speed;
    TestDisplayWindow().m_current_display_speed = 100.0f;
    CERGcalculationsdialog& d = Open();
    // Put back before the first check, so the changed speed stays in force only while the dialog
    // opens.
    TestDisplayWindow().m_current_display_speed = saved;
    EXPECT_EQ(d.m_sample_rate, 1000.0f);
    // At 1000 samples per second sample 25 lies at 25 ms; with the display's 100 it would come out
    // as 250 ms.
    EXPECT_DOUBLE_EQ(d.m_cycle_values[0][Analysis::ROW_A_TIME], 25.0);
    EXPECT_DOUBLE_EQ(d.m_cycle_values[0][Analysis::ROW_B_TIME], 80.0);
}

TEST_F(ERGDialog, ThePageChoosesTheViews)
{
    RecordTwoBursts();
    CERGcalculationsdialog& d = Open();
    EXPECT_EQ(d.m_graph_view, Dialog::VIEW_ERG);
    d.m_pages->SetSelection(Dialog::OP_PAGE);
    wxBookCtrlEvent event(wxEVT_NOTEBOOK_PAGE_CHANGED, Dialog::ID_PAGES, Dialog::OP_PAGE);
    d.ProcessWindowEvent(event);
    EXPECT_EQ(d.m_graph_view, Dialog::VIEW_OP);
    struct Case
    {
        int menu;
        bool waterfall;
        int view;
    };
    const Case cases[] = {{Dialog::ID_VIEW_ERG_GRAPH, false, Dialog::VIEW_ERG},
                          {Dialog::ID_VIEW_ERG_GRAPH, true, Dialog::VIEW_ERG_WATERFALL},
                          {Dialog::ID_VIEW_OP_GRAPH, false, Dialog::VIEW_OP},
                          {Dialog::ID_VIEW_OP_GRAPH, true, Dialog::VIEW_OP_WATERFALL},
                          {Dialog::ID_VIEW_LIGHT_AMP_GRAPH, false, Dialog::VIEW_LIGHT_AMP}};
    // The OP page stays open throughout, so the ERG entries show that a menu choice overrides the
    // page. The waterfall flag, set directly here, then picks between the single graph and the
    // stacked one.
    for (const Case& c : cases) {
        d.m_waterfall_mode = c.waterfall;
        wxCommandEvent menu(wxEVT_MENU, c.menu);
        d.ProcessWindowEvent(menu);
        EXPECT_EQ(d.m_graph_view, c.view) << c.menu << " " << c.waterfall;
    }
}

} // namespace

namespace {

// The document saved after the dialog ended with OK, for the outside check of the record in
// the data file (ZVO_ERG_SAVED_FILE names the file): a-wave window from 12 ms, the third
// sweep of group 1 left out, group 2 unchecked and group 1 noted "dim flash".
TEST_F(ERGDialog, SavedFileForTheOutsideCheck)
{
    const char* path = std::getenv("ZVO_ERG_SAVED_FILE");
    // The test is skipped unless the variable is set, so an ordinary run writes no file.
    if (!path)
        GTEST_SKIP() << "no saved file asked for";
    RecordTwoBursts();
    CERGcalculationsdialog& d = Open();
    d.m_peak_a_start_spin->SetValue(12);
    SelectGroup(0);
    ToggleSweep(2);
    d.m_cycle_list->Check(1, false);
    d.m_notes_grid->SetCellValue(0, 0, wxT("dim flash"));
    // The order matters: this gathers the controls, lists and notes into the dialog's record, the
    // next call hands that record to the module, and only then is the document written.
    d.SaveParameterData();
    Module().SetAdvAnalysisTableSettings(Dialog::ANALYSIS_TYPE, d.m_calc_data);
    ASSERT_EQ(document.doc.SaveFile(wxString::FromUTF8(path), false, true), 0);
}

// A template saved from the dialog holds the whole record, selections included; loaded into
// another window it brings the numbers and the notes back, while the sweeps and groups keep
// the selection of the recording that window shows.
TEST_F(ERGDialog, ATemplateCarriesTheRecord)
{
    RecordTwoBursts();
    CERGcalculationsdialog& first = Open();
    first.m_peak_b_start_spin->SetValue(70);
    first.m_op_high_spin->SetValue(250);
    SelectGroup(0);
    ToggleSweep(4);
    first.m_cycle_list->Check(0, false);
    first.m_notes_grid->SetCellValue(1, 0, wxT("after adaptation"));
    const wxString path = environment.UserFolder() + wxT("/erg set-up.zvoatf");
    wxTEST_DIALOG(Click(CCalculationsDialogBase::ID_SAVE_TEMPLATE), wxExpectModal<wxFileDialog>(path));
    // A copy, not a reference: the first window is destroyed before the second one is compared
    // with it.
    const COfflineCalcData saved = first.m_calc_data;
    EXPECT_EQ(saved.m_group_selection, (std::vector<bool>{false, true}));
    ASSERT_EQ(saved.m_sweep_selection.size(), 20u);
    EXPECT_FALSE(saved.m_sweep_selection[4]);
    EXPECT_EQ(zvotest::FileBytes(path), zvotest::WrittenText(saved));
    first.Destroy();
    dialog = nullptr;

    CERGcalculationsdialog& second = Open();
    wxTEST_DIALOG(Click(CCalculationsDialogBase::ID_LOAD_TEMPLATE), wxExpectModal<wxFileDialog>(path));
    EXPECT_EQ(second.m_calc_data.m_parameters, saved.m_parameters);
    EXPECT_EQ(second.m_peak_b_start_spin->GetValue(), 70);
    EXPECT_EQ(second.m_op_high_spin->GetValue(), 250);
    EXPECT_EQ(second.m_notes_grid->GetCellValue(1, 0), "after adaptation");
    EXPECT_EQ(second.m_calc_data.m_text_parameters[1], "after adaptation");
    // The template held false for group 1 and for sweep 4. Both are selected here, which shows
    // that loading took over the numbers and notes but not the selections.
    EXPECT_EQ(second.m_calc_data.m_group_selection, (std::vector<bool>{true, true}));
    EXPECT_TRUE(second.m_analysis.m_sweep_records[4].included);
}

} // namespace
