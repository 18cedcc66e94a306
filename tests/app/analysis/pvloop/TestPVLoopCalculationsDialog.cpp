// The pressure-volume loop analysis dialog on a recorded ventricle: its set-up panel and
// display sheet, the settings record, the channel pass and the loops between the preview
// cursors, with the results table and the cycle list.
#include "PVLoopDialogFixture.h"
#include "../../frame/ColourDialogAnswer.h"

#include "CAutoMarkCalculation.h"
#include "CDisplayChannel.h"
#include "CPVLoopArea.h"
#include "CPVLoopCalculationsDialog.h"
#include "CPVLoopDetection.h"
#include "CZvoOnlineCalcData.h"

#include <wx/checkbox.h>
#include <wx/colordlg.h>
#include <wx/combobox.h>
#include <wx/grid.h>
#include <wx/spinctrl.h>
#include <wx/testing.h>

#include <cstdlib>
#include <vector>

namespace {

// Nothing is stored before the dialog opens, so each value read here is one the dialog chooses
// without a record.
TEST_F(PVLoopDialogTest, AFreshDialogShowsItsDefaultsAndSixDisplayRows)
{
    Record();
    Dialog* d = Open();
    EXPECT_EQ(d->GetId(), 11028);
    EXPECT_EQ(d->GetTitle(), "PVLoop Calculations : cell 4 run");
    EXPECT_EQ(d->m_espvr_fit_choice->GetStringSelection(), "Linear");
    EXPECT_EQ(d->m_edpvr_fit_choice->GetStringSelection(), "Exponential");
    EXPECT_EQ(d->m_es_algorithm_choice->GetStringSelection(), "Max PV Ratio");
    EXPECT_EQ(d->m_prsw_choice->GetStringSelection(), "EDV");
    EXPECT_EQ(d->m_pressure_units_combo->GetStringSelection(), "mmHg");
    EXPECT_EQ(d->m_volume_units_combo->GetStringSelection(), "uL");
    // The blanks around this label, and the one after "ESPVR" further down, belong to the strings
    // and the comparisons are exact.
    EXPECT_EQ(d->m_p0v0_source_choice->GetStringSelection(), " Current Data ");
    EXPECT_EQ(d->m_tau_limit_spin->GetValue(), 5);
    EXPECT_EQ(d->m_threshold_sensitivity_spin->GetValue(), 4);
    EXPECT_EQ(d->m_es_offset_spin->GetValue(), 0);
    EXPECT_EQ(d->m_ed_offset_spin->GetValue(), 0);
    EXPECT_EQ(d->m_wall_volume_spin->GetValue(), 0.0);
    EXPECT_FALSE(d->m_use_ecg_checkbox->GetValue());
    // Items 0 to 4 start checked and later ones unchecked. The average loop is among the
    // unchecked: ShrinkingBeatsGiveRelationsAreasAndTheReport has to check it before any of its
    // points exist.
    for (unsigned item = 0; item < d->m_show_on_graph_checklist->GetCount(); ++item)
        EXPECT_EQ(d->m_show_on_graph_checklist->IsChecked(item), item <= 4) << item;
    EXPECT_EQ(d->m_show_on_graph_checklist->GetString(3), "ESPVR ");

    const char* const rows[] = {"Selected Loop",    "PV Loops",  "PVR lines",
                                "ED,ES,Tau Points", "Ees vs Ea", "Average Loop"};
    const wxColour colours[] = {wxColour(255, 0, 0), wxColour(0, 255, 0),     wxColour(0, 0, 255),
                                wxColour(0, 0, 0),   wxColour(192, 192, 192), wxColour(0, 0, 255)};
    ASSERT_EQ(d->m_display_table->GetNumberRows(), 6);
    ASSERT_EQ(d->m_display_colours.size(), 6u);
    EXPECT_EQ(d->m_display_table->GetColLabelValue(0), "Type");
    EXPECT_EQ(d->m_display_table->GetColLabelValue(1), "Color");
    // A row's colour is held twice, as the cell's background and in m_display_colours, and both
    // must agree. The cell is read-only because a colour is picked in a chooser, not typed.
    for (int r = 0; r < 6; ++r) {
        EXPECT_EQ(d->m_display_table->GetCellValue(r, 0), rows[r]);
        EXPECT_EQ(d->m_display_table->GetCellBackgroundColour(r, 1), colours[r]) << r;
        EXPECT_EQ(d->m_display_colours[size_t(r)], colours[r]) << r;
        EXPECT_TRUE(d->m_display_table->IsReadOnly(r, 1));
    }
    // The colours go into the record's strings.
    d->SaveParameterData();
    ASSERT_EQ(d->m_calc_data.m_text_parameters.size(), 6u);
    // Row 4 is the grey (192, 192, 192), and 192 is C0 in hexadecimal.
    EXPECT_EQ(d->m_calc_data.m_text_parameters[4], "#C0C0C0");
    // The channel lists: every channel, the ECG after "None".
    EXPECT_EQ(d->m_pressure_channel_combo->GetCount(), 4u);
    EXPECT_EQ(d->m_ecg_channel_combo->GetCount(), 5u);
    EXPECT_EQ(d->m_ecg_channel_combo->GetString(0), "None");
    // The "None" entry carries 1000 as its client data, a value no recorded channel has here, so
    // ChannelOf gives 1000 when no ECG is selected. The record itself stores -1 for it.
    EXPECT_EQ(d->m_ecg_channel_combo->GetClientData(0), reinterpret_cast<void*>(intptr_t(1000)));
}

// What a stored record selects: short and long lists, damaged values, colours.
TEST_F(PVLoopDialogTest, TheRecordSelectsItsSlotsAndDamagedSlotsReadAsTheirDefaults)
{
    Record();
    // The expected values follow the order of this struct, not that of the record. In the channel
    // list the ECG is slot 3, between the two fit slots 2 and 4, while here it stands before both
    // fits.
    struct Case
    {
        const char* what;
        std::vector<int32_t> channels;
        std::vector<double> numbers;
        int pressure, volume, ecg, espvr, edpvr;
        int tau, es_offset, es_algorithm, sensitivity, prsw, ed_offset, unit;
        bool use_ecg;
        double wall;
    };
    const double nan = std::nan("");
    // A tenth number and a sixth channel, as in "long", are ignored. A missing slot and a damaged
    // one can read differently: without a number the tau limit is 5, with NaN it is 0; without an
    // ECG slot the list shows channel 0, with 44 or -1 it shows "None". Numbers out of range are
    // held at a limit, 1e300 as 100 for the end-systolic offset and -5 as 2 for the sensitivity,
    // while a choice that does not exist, such as algorithm 9, becomes item 0.
    const Case cases[] = {
        {"long",
         {1, 0, 1, 3, 1, 9},
         {7, -2, 3, 1, 10, 1, 4, 1, 12.5, 99},
         1,
         0,
         3,
         1,
         1,
         7,
         -2,
         3,
         10,
         1,
         4,
         1,
         true,
         12.5},
        {"short", {1, 0, 5}, {3, 2}, 1, 0, 0, 0, 0, 3, 2, 0, 4, 0, 0, 0, false, 0.0},
        {"no ecg", {0, 1, 0, -1}, {}, 0, 1, 1000, 0, 0, 5, 0, 0, 4, 0, 0, 0, false, 0.0},
        {"damaged",
         {7, 9, -4, 44, -1},
         {nan, 1e300, 9, nan, -5, 7, nan, -3, nan},
         0,
         1,
         1000,
         0,
         0,
         0,
         100,
         0,
         2,
         0,
         0,
         0,
         false,
         0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Store(c.channels, c.numbers);
        Dialog* d = Open();
        EXPECT_EQ(ChannelOf(d->m_pressure_channel_combo), c.pressure);
        EXPECT_EQ(ChannelOf(d->m_volume_channel_combo), c.volume);
        EXPECT_EQ(ChannelOf(d->m_ecg_channel_combo), c.ecg);
        EXPECT_EQ(d->m_espvr_fit_choice->GetSelection(), c.espvr);
        EXPECT_EQ(d->m_edpvr_fit_choice->GetSelection(), c.edpvr);
        // A list stored with two to four channels has been filled up by now, so the code may index
        // all five slots.
        EXPECT_GE(d->m_calc_data.m_channels.size(), 5u);
        EXPECT_EQ(d->m_tau_limit_spin->GetValue(), c.tau);
        EXPECT_EQ(d->m_es_offset_spin->GetValue(), c.es_offset);
        EXPECT_EQ(d->m_es_algorithm_choice->GetSelection(), c.es_algorithm);
        EXPECT_EQ(d->m_threshold_sensitivity_spin->GetValue(), c.sensitivity);
        EXPECT_EQ(d->m_prsw_choice->GetSelection(), c.prsw);
        EXPECT_EQ(d->m_ed_offset_spin->GetValue(), c.ed_offset);
        EXPECT_EQ(d->m_volume_units_combo->GetSelection(), c.unit);
        EXPECT_EQ(d->m_use_ecg_checkbox->GetValue(), c.use_ecg);
        EXPECT_EQ(d->m_wall_volume_spin->GetValue(), c.wall);
        // The dialog is closed and its events are run before the next case is stored, because
        // closing writes the dialog's own record to the document and would otherwise overwrite
        // that case.
        d->Close();
        zvotest::Settle();
    }
}

// Two kinds of fallback are told apart: an entry that is present but unreadable takes its own
// row's default, while rows beyond the end of a stored list turn blue whatever their default is.
TEST_F(PVLoopDialogTest, ThreeStoredColoursLeaveTheRestBlueAndAnUnreadableOneItsDefault)
{
    Record();
    wxArrayString colours;
    colours.Add(wxT("#102030"));
    colours.Add(wxT("not a colour"));
    colours.Add(wxT("#0A0B0C"));
    Store({0, 1}, {}, colours);
    Dialog* d = Open();
    ASSERT_EQ(d->m_display_colours.size(), 6u);
    EXPECT_EQ(d->m_display_colours[0], wxColour(0x10, 0x20, 0x30));
    EXPECT_EQ(d->m_display_colours[1], wxColour(0, 255, 0));
    EXPECT_EQ(d->m_display_colours[2], wxColour(10, 11, 12));
    // Rows 3 and 4 would be black and grey in a fresh dialog, so blue here shows that the short
    // list was filled up and not merged with the defaults.
    for (size_t k = 3; k < 6; ++k)
        EXPECT_EQ(d->m_display_colours[k], wxColour(0, 0, 255)) << k;
    EXPECT_EQ(d->m_display_table->GetCellBackgroundColour(2, 1), wxColour(10, 11, 12));

    // A double-click on a row's colour cell: the chosen colour, stored in the record.
    wxGridEvent click(d->m_display_table->GetId(), wxEVT_GRID_CELL_LEFT_DCLICK, d->m_display_table, 4, 0);
    // The chooser is modal, so the event is processed inside wxTEST_DIALOG, which answers it. The
    // event names row 4 and column 0: the row decides which colour changes, and the new colour
    // appears in column 1.
    wxTEST_DIALOG(d->m_display_table->GetEventHandler()->ProcessEvent(click),
                  ExpectDriven<wxColourDialog>([](wxColourDialog& dialog) {
                      zvotest::ChooseColourInDialog(dialog, wxColour(1, 128, 255));
                      return wxID_OK;
                  }));
    // One choice has to reach four places: the colour list, the cell, the record's string (1, 128,
    // 255 is 01, 80, FF) and the flag that asks for a new drawing.
    EXPECT_EQ(d->m_display_colours[4], wxColour(1, 128, 255));
    EXPECT_EQ(d->m_display_table->GetCellBackgroundColour(4, 1), wxColour(1, 128, 255));
    EXPECT_EQ(d->m_calc_data.m_text_parameters[4], "#0180FF");
    EXPECT_TRUE(d->m_update_graph);
}

// The dialog is compared with a detection run by the test over the same series and trace buffer,
// so a change in the engine moves both sides and only a difference in how the dialog calls it
// fails.
TEST_F(PVLoopDialogTest, TheLoopsBetweenTheCursorsGetTheEngineRowsAndEveryLoopIsChecked)
{
    Record();
    Store({0, 1, 0, 3, 0}, {});
    Dialog* d = Open();
    ASSERT_EQ(d->m_series.NumPoints(), 5000);
    // The buffer holds the pressure trace first and the volume trace n places later. At point 250
    // the phase is (250 + 150) / 500 = 0.8: the pressure is 6 + 3.2 = 9.2 mmHg, drawn at 9.2 / 150
    // * 0.5 + 0.5 = 0.531, and the volume is 69.4 uL, drawn at 0.347.
    const int64_t n = d->m_trace_points;
    // The preview: pressure in the upper half, volume in the lower.
    EXPECT_NEAR(d->m_trace_buffer[250], float(Ventricle(0, 250) / 150.0 * 0.5 + 0.5), 1e-5);
    EXPECT_NEAR(d->m_trace_buffer[size_t(n) + 250], float(Ventricle(1, 250) / 100.0 * 0.5), 1e-5);
    // The loop graph has volume across and pressure up, so its limits are the tops of the two
    // channels' display ranges.
    EXPECT_EQ(d->m_x_max, 100.0);
    EXPECT_EQ(d->m_y_max, 150.0);

    const CPVLoopDetection expected = Expected(d, 0, n, PVLoopSettings());
    // 5000 points at 500 a beat are ten beats, and those cut by the ends of the recording may give
    // no loop, hence a lower bound and not an exact count.
    ASSERT_GE(expected.NumLoops(), 8);
    EXPECT_EQ(d->m_num_cycles, expected.NumLoops());
    EXPECT_EQ(d->m_cycle_starts, expected.m_boundaries);
    // The analysis pass then fills the areas in; identical beats share one end-systolic point,
    // so no ESPVR line fits and the areas are no value.
    EXPECT_FALSE(d->m_have_relations);
    // The rows are copied because the area pass writes its results into them. It is given the
    // dialog's own fit parsers and must come after the detection, whose rows it completes.
    std::vector<std::vector<double>> rows = expected.m_rows;
    CPVLoopArea::Run(rows, d->m_espvr_parser, d->m_edpvr_parser,
                     document.doc.GetDisplayWindow().m_current_display_speed, false);
    ASSERT_EQ(d->m_cycle_values.size(), rows.size());
    for (size_t k = 0; k < rows.size(); ++k) {
        EXPECT_EQ(d->m_cycle_values[k], rows[k]) << k;
        EXPECT_EQ(d->m_cycle_values[k][Row::PV_ROW_PVA], CPVLoopArea::NO_VALUE) << k;
    }
    ASSERT_EQ(d->m_cycle_list->GetCount(), unsigned(expected.NumLoops()));
    for (unsigned k = 0; k < d->m_cycle_list->GetCount(); ++k) {
        EXPECT_TRUE(d->m_cycle_list->IsChecked(k));
        EXPECT_EQ(d->m_cycle_list->GetString(k), wxString::Format("%u", k + 1));
    }
    EXPECT_EQ(d->m_cycle_list->GetSelection(), 0);
    EXPECT_EQ(d->m_results_table->GetNumberRows(), expected.NumLoops() + d->m_units_row + 6);
    // With no numbers stored, the record is filled with nine defaults: 5 for the tau limit, 4 for
    // the sensitivity and 0 elsewhere. The same 4 divides the largest dP/dt to give the upper
    // threshold below.
    EXPECT_EQ(d->m_calc_data.m_parameters, (std::vector<double>{5, 0, 0, 0, 4, 0, 0, 0, 0}));
    EXPECT_FLOAT_EQ(d->m_upper_threshold, float(d->m_series.m_dpdt_max / 4));

    // Reversed cursors select the same stretch; an unchecked loop's use mark becomes 0.
    const int first = expected.m_boundaries[1];
    const int last = expected.m_boundaries[5];
    // The later position goes to the first cursor on purpose. Boundaries 1 to 5 enclose four
    // intervals, of which the detection returns two as loops, so the count cannot be taken from
    // the number of boundaries spanned.
    MoveCursors(d, float(last), float(first));
    const CPVLoopDetection inside = Expected(d, first, last, PVLoopSettings());
    EXPECT_EQ(d->m_cycle_starts, inside.m_boundaries);
    EXPECT_EQ(d->m_num_cycles, 2);
    d->m_cycle_list->Check(1, false);
    // Check() changes the box without sending an event, so the event is made by hand, with the
    // item's index as its integer.
    wxCommandEvent toggled(wxEVT_CHECKLISTBOX, CCalculationsDialogBase::ID_CYCLE_LIST);
    toggled.SetInt(1);
    d->m_cycle_list->GetEventHandler()->ProcessEvent(toggled);
    zvotest::Settle();
    // The beat column doubles as the use mark, 1 for a loop that counts and 0 for one left out.
    // The row stays in place, so the indices of later loops do not shift.
    EXPECT_EQ(d->m_cycle_values[0][Row::PV_ROW_BEAT], 1.0);
    EXPECT_EQ(d->m_cycle_values[1][Row::PV_ROW_BEAT], 0.0);
}

TEST_F(PVLoopDialogTest, ASelectionWithoutTwoSplitsLeavesNoLoopOfTheLastOne)
{
    Record();
    Store({0, 1, 0, -1, 0}, {});
    Dialog* d = Open();
    ASSERT_GE(d->m_num_cycles, 8);
    // The analysis is filled with made-up values first, so finding it empty afterwards proves that
    // it was cleared and not merely left unfilled.
    d->m_analysis.m_sel_edv.assign(3, 50.0);
    d->m_analysis.m_loop_pts.assign(5, CycleGraphPoint{0.5, 0.5});
    // The cursors stand 200 ms apart, less than one 500 ms beat, so the stretch cannot hold a
    // whole loop.
    MoveCursors(d, 100.0f, 300.0f);
    EXPECT_EQ(d->m_num_cycles, 0);
    EXPECT_TRUE(d->m_cycle_values.empty());
    EXPECT_TRUE(d->m_cycle_starts.empty());
    EXPECT_EQ(d->m_cycle_list->GetCount(), 0u);
    EXPECT_EQ(d->m_results_table->GetNumberRows(), d->m_units_row + 6);
    EXPECT_TRUE(d->m_analysis.m_sel_edv.empty());
    EXPECT_TRUE(d->m_analysis.m_loop_pts.empty());
}

TEST_F(PVLoopDialogTest, EndDiastoleComesFromTheEcgOnlyWithTheBoxCheckedAndAChannel)
{
    Record();
    Store({0, 1, 0, 3, 0}, {});
    Dialog* d = Open();
    // The rows found with the box unchecked are kept, although an ECG channel is already selected:
    // the channel alone must not change end-diastole, and the end of the test returns to these
    // rows.
    const std::vector<std::vector<double>> by_ratio = d->m_cycle_values;
    d->m_use_ecg_checkbox->SetValue(true);
    wxCommandEvent checked(wxEVT_CHECKBOX, Dialog::ID_USE_ECG);
    checked.SetInt(1);
    d->m_use_ecg_checkbox->GetEventHandler()->ProcessEvent(checked);
    zvotest::Settle();
    ASSERT_EQ(d->m_cycle_values.size(), by_ratio.size());
    for (size_t k = 0; k < by_ratio.size(); ++k) {
        const double ed = d->m_cycle_values[k][Row::PV_ROW_ED];
        const double start = d->m_cycle_starts[k];
        // The R wave stands at phase 0.12, which is 60 points into a beat. Because the recording
        // starts 150 points into one, end-diastole is expected at points 410, 910 and so on,
        // within two points; the loop's start serves just the failure message.
        EXPECT_NEAR(std::fmod(ed + OFFSET, double(PERIOD)), 0.12 * PERIOD, 2.0) << k << " from " << start;
    }
    EXPECT_EQ(d->m_calc_data.m_parameters[PVLoopRecord::USE_ECG], 1.0);

    // "None": the entry stores -1, the ECG series empties and the ratio gives ED again.
    Pick(d->m_ecg_channel_combo, 0);
    // The box is still checked here, so the missing channel alone has to bring back the ratio
    // method, with rows exactly equal to the first ones.
    EXPECT_EQ(d->m_calc_data.m_channels[PVLoopRecord::ECG_CHANNEL], -1);
    EXPECT_EQ(d->m_ecg_channel, nullptr);
    EXPECT_TRUE(d->m_series.m_ecg_data.empty());
    EXPECT_EQ(d->m_cycle_values, by_ratio);
}

TEST_F(PVLoopDialogTest, TheSameChannelTwiceOrAFlatOneLeavesTheLoopsAsTheyWere)
{
    Record();
    Store({0, 1, 0, -1, 0}, {});
    Dialog* d = Open();
    const std::vector<int> loops = d->m_cycle_starts;
    ASSERT_FALSE(loops.empty());
    // Channel 0 is already the pressure. The record accepts the second use of it, but the loops
    // found before stay.
    Pick(d->m_volume_channel_combo, ItemOf(d->m_volume_channel_combo, 0));
    EXPECT_EQ(d->m_calc_data.m_channels[PVLoopRecord::VOLUME_CHANNEL], 0);
    EXPECT_EQ(d->m_cycle_starts, loops);
    // A pressure whose display range is empty: no NaN reaches the preview or the thresholds.
    Pick(d->m_volume_channel_combo, ItemOf(d->m_volume_channel_combo, 1));
    // A valid volume was put back first, so the flat channel is the sole cause of what follows.
    // Its display range runs from 50 to 50, and scaling by that span of 0 would divide by zero.
    Pick(d->m_pressure_channel_combo, ItemOf(d->m_pressure_channel_combo, 2));
    for (float value : d->m_trace_buffer)
        ASSERT_TRUE(std::isfinite(value));
    EXPECT_TRUE(std::isfinite(d->m_upper_threshold));
    // Unlike the repeated channel, the flat pressure does not keep the earlier loops: the count
    // drops to 0.
    EXPECT_EQ(d->m_num_cycles, 0);
}

TEST_F(PVLoopDialogTest, MillilitresRelabelOnlyTheVolumeUnitsAndKeepTheNumbers)
{
    Record();
    Store({0, 1, 0, -1, 0}, {});
    Dialog* d = Open();
    const std::vector<std::vector<double>> rows = d->m_cycle_values;
    const std::vector<wxString> before = d->m_units;
    Pick(d->m_volume_units_combo, 1);
    const std::vector<wxString> expected_ml = {"mL",    "mL",   "mL",           "mL",      "mL",    "mL/min", "%",
                                               "Joule", "Watt", "Watt/(mL*mL)", "mmHg/mL", "Joule", "Joule"};
    ASSERT_EQ(d->m_units.size(), 31u);
    // Columns 9 to 21 are the thirteen that the volume unit can relabel, so entry k - 9 of the
    // list belongs to column k. Outside that range each label must stay as it was.
    for (size_t k = 0; k < 31; ++k) {
        if (k >= 9 && k <= 21)
            EXPECT_EQ(d->m_units[k], expected_ml[k - 9]) << k;
        else
            EXPECT_EQ(d->m_units[k], before[k]) << k;
    }
    EXPECT_EQ(before[9], "uL");
    // Choosing mL converts nothing: the same numbers now stand under other labels, and choosing uL
    // again restores the labels.
    EXPECT_EQ(d->m_cycle_values, rows);
    EXPECT_EQ(d->m_calc_data.m_parameters[PVLoopRecord::VOLUME_UNIT], 1.0);
    Pick(d->m_volume_units_combo, 0);
    EXPECT_EQ(d->m_units, before);
}

TEST_F(PVLoopDialogTest, AFailedFitOrAPressureThatNeverHalvesIsAnEmptyCellNotCounted)
{
    Record();
    Store({0, 1, 0, -1, 0}, {});
    Dialog* d = Open();
    ASSERT_GE(d->m_num_cycles, 2);
    // Columns in this mask hold -1 where there is no value, so -1 must not be treated as a
    // measurement there.
    for (size_t column = Row::PV_ROW_TAU_WEISS; column <= Row::PV_ROW_TAU_MIRSKY; ++column)
        EXPECT_TRUE(d->m_no_value_mask.test(column)) << column;
    // Show Tau Mirsky and mark the first loop's as not found.
    d->m_calc_data.m_column_mask.set(Row::PV_ROW_TAU_MIRSKY);
    d->OnUpdateTableColumns();
    d->m_cycle_values[0][Row::PV_ROW_TAU_MIRSKY] = -1.0;
    d->CalculateMeanSd();
    // The grid holds the shown columns, so a grid column need not have the index of its row value.
    // The column is found by its label, after the mask was set and the columns were updated; -1
    // would mean it is not shown.
    int column = -1;
    for (int c = 0; c < d->m_results_table->GetNumberCols(); ++c)
        if (d->m_results_table->GetColLabelValue(c) == d->m_short_labels[Row::PV_ROW_TAU_MIRSKY])
            column = c;
    ASSERT_GE(column, 0);
    // The row at m_units_row is the first loop's, and its cell is blank instead of showing -1.
    EXPECT_EQ(d->m_results_table->GetCellValue(d->m_units_row, column), "");
}

TEST_F(PVLoopDialogTest, ClosingStoresTheRecordAndFreesTheFramesSlot)
{
    Record();
    // Each value is one its control can hold, so the record must come back unchanged; compare the
    // damaged slots above, which are altered on opening.
    Store({0, 1, 1, 3, 1}, {6, 1, 2, 0, 5, 1, -1, 0, 3});
    Dialog* d = Open();
    EXPECT_EQ(frame->GetAnalysisDialog(0), d);
    d->Close();
    zvotest::Settle();
    // The dialog may be gone once the events have run, so d is not used after this and the results
    // are read from the document.
    EXPECT_EQ(frame->GetAnalysisDialog(0), nullptr);
    const COfflineCalcData& stored = document.Module().GetAdvAnalysisTableSettings(0);
    EXPECT_EQ(stored.m_channels, (std::vector<int32_t>{0, 1, 1, 3, 1}));
    EXPECT_EQ(stored.m_parameters, (std::vector<double>{6, 1, 2, 0, 5, 1, -1, 0, 3}));
    // No colours were stored before opening, yet closing writes all six.
    EXPECT_EQ(stored.m_text_parameters.size(), 6u);
}

// The document saved after the dialog closed with a few controls changed, for the outside
// check of the type-0 record in the data file (tests/tools/test_pvloop_settings_zip.py).
TEST_F(PVLoopDialogTest, SavedFileForTheOutsideCheck)
{
    const char* path = std::getenv("ZVO_PVLOOP_SAVED_FILE");
    // Without the variable the test is skipped, so an ordinary run writes no file.
    if (!path)
        GTEST_SKIP() << "no saved file asked for";
    Record();
    Store({0, 1, 0, -1, 0}, {});
    Dialog* d = Open();
    Pick(d->m_ecg_channel_combo, ItemOf(d->m_ecg_channel_combo, 3));
    // SetValue sends no event. The one made by hand for the check box follows once all these
    // controls are set.
    d->m_tau_limit_spin->SetValue(7);
    d->m_es_offset_spin->SetValue(-2);
    d->m_threshold_sensitivity_spin->SetValue(6);
    d->m_wall_volume_spin->SetValue(2.5);
    d->m_use_ecg_checkbox->SetValue(true);
    wxCommandEvent checked(wxEVT_CHECKBOX, Dialog::ID_USE_ECG);
    checked.SetInt(1);
    d->m_use_ecg_checkbox->GetEventHandler()->ProcessEvent(checked);
    zvotest::Settle();
    Pick(d->m_volume_units_combo, 1);
    ASSERT_GT(d->m_num_cycles, 0);
    // The colour is set in the list directly, past the chooser, and goes into the record when the
    // dialog closes.
    d->m_display_colours[0] = wxColour(1, 2, 3);
    d->Close();
    zvotest::Settle();
    // Saving comes after closing because closing is what puts the dialog's settings into the
    // document. A result of 0 means the file was written.
    ASSERT_EQ(document.doc.SaveFile(wxString::FromUTF8(path), false, true), 0);
}

} // namespace

TEST_F(PVLoopDialogTest, ShrinkingBeatsGiveRelationsAreasAndTheReport)
{
    // Each beat is scaled as a whole, 1.0, 0.95, 0.9 and so on, so loops differ in size but not in
    // shape. The steady ventricle gives identical loops, through which no end-systolic line can be
    // fitted.
    Record(Occluded);
    Store({0, 1, 0, 3, 0}, {});
    Dialog* d = Open();
    ASSERT_GE(d->m_num_cycles, 8);
    // Beats scaled about the origin put the end-systolic points on a line through it, and the
    // elastance's top is the highest pressure-to-volume ratio of a beat, at 185 ms from its start.
    EXPECT_TRUE(d->m_have_relations);
    EXPECT_TRUE(d->m_relations.m_new_espvr);
    EXPECT_TRUE(d->m_relations.m_new_edpvr);
    EXPECT_NEAR(d->m_relations.m_v0, 0.0, 0.01);
    // At 185 ms the phase is 0.37: the pressure is 6 + 96.08 + 1.48 = 103.56 mmHg and the volume
    // 70 - 16.51 = 53.49 uL, a ratio of 1.936. The beat's scale cancels in the ratio, so each beat
    // has the same top.
    EXPECT_NEAR(d->m_elastance.m_emax_value, 1.936, 0.05 * 1.936);
    for (int k = 0; k < d->m_num_cycles; ++k) {
        const std::vector<double>& row = d->m_cycle_values[size_t(k)];
        // With both relations fitted, each loop gets a real area, where the steady beats get
        // NO_VALUE. Efficiency is a percentage, hence the upper limit of 100.
        EXPECT_GT(row[Row::PV_ROW_PVA], 0.0) << k;
        EXPECT_GT(row[Row::PV_ROW_EFFICIENCY], 0.0) << k;
        EXPECT_LE(row[Row::PV_ROW_EFFICIENCY], 100.0) << k;
    }
    // The average loop only when it is to be shown.
    EXPECT_TRUE(d->m_avg_loop_pts.empty());
    // Checking the item from code sends no event, so the graph is updated by hand; that update
    // builds the average loop.
    d->m_show_on_graph_checklist->Check(CPVLoopAnalysis::SHOW_AVERAGE_LOOP, true);
    d->UpdateGraph();
    EXPECT_EQ(d->m_avg_loop_pts.size(), 1001u);
    const wxString report = d->m_results_text->GetValue();
    // The whole report is printed on failure, and the parts below are looked for anywhere in it,
    // so their order is not tested.
    EXPECT_TRUE(report.StartsWith("Selection Start: ")) << report;
    for (const char* part :
         {"ESPVR:", "EDPVR:", "PRSW (mmHg):", "Max dP vs EDV:", "PVA vs EDV:", "PVA vs ESP:", "Emax = "})
        EXPECT_NE(report.Find(part), wxNOT_FOUND) << part;
}
