// The ECG dialog's commands after Calculate: the set-up controls' flags, the cycle and
// group check marks, "Get" and "Reset Parameters", the graph menu and the average export.
#include "AverageExportReader.h"
#include "ECGDialogFixture.h"

#include "AppResources.h"
#include "CAutoMarkCalculation.h"
#include "CDisplayChannel.h"
#include "ZvoTestSupport.h"
#include "wxCLocaleTextOutputStream.h"

#include <wx/checklst.h>
#include <wx/filename.h>
#include <wx/grid.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/spinctrl.h>
#include <wx/testing.h>
#include <wx/textfile.h>

#include <wx/checkbox.h>
#include <wx/choicdlg.h>
#include <wx/combobox.h>
#include <wx/ffile.h>
#include <wx/textctrl.h>
#include <wx/tokenzr.h>
#include <wx/utils.h>

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

namespace {

using Dialog = CECGcalculationsdialog;
using zvotest::ECGDialogTest;

// The dialog's and its base's static tables, seen from a class of their family.
struct EcgCommandsTables : Dialog
{
    // wxWidgets declares sm_eventTable as a protected static, so a test can reach it only from a
    // class derived from the dialog. The struct adds no state and is never instantiated.
    static const wxEventTable* Own() { return &sm_eventTable; }
    static const wxEventTable* Base() { return &CCalculationsDialogBase::sm_eventTable; }
    // Goes through the table's public entries pointer because the entry array itself is private to
    // the class that declares it.
    static const wxEventTableEntry* Entries() { return Own()->entries; }
};

// Builds on the shared dialog fixture by adding a dialog that has already calculated, so a test
// can start from known groups and go straight to the command it checks.
class ECGCommandsTest : public ECGDialogTest
{
protected:
    // Groups of three cycles, the first group shown.
    Dialog* Calculated()
    {
        // The rate of 1000 samples per second makes one sample last 1 ms, which the export tests
        // rely on when they expect times of 0, 1, 2 and so on.
        zvotest::AddEcgRecording(document.doc, 1000, 12000, {wxT("ECG")}, zvotest::EcgTestWave, 12.0);
        Dialog* d = Open();
        CalculateWholeEcg(d, 3);
        // Clears what opening and calculating may have left in the flag, so a test that reads it
        // later sees the effect of its own event.
        d->m_classifier_changed = false;
        // SetSelection sends no event in wxWidgets, so the list of cycles has to be refilled by
        // hand, and after the selection, since it shows the group selected at that moment.
        d->m_cycle_list->SetSelection(0);
        d->ShowCyclesInCurrentGroup();
        return d;
    }
};

TEST_F(ECGCommandsTest, CycleCheckMarksRewriteTheGroupsStates)
{
    Dialog* d = Calculated();
    // Guards the index arithmetic below: with group 1 starting at cycle 3, rows 0 to 2 of the
    // cycle list stand for m_classifier_data[3] to [5].
    ASSERT_EQ(d->m_group_starts[1], 3);
    d->m_cycle_list->SetSelection(1);
    d->ShowCyclesInCurrentGroup();
    ASSERT_EQ(d->m_cycles_list->GetCount(), 3u);
    struct Case
    {
        // States of the three cycles before the event and the marks the list shows, then the
        // states expected after it; remembered is the value expected in m_remember_manual.
        std::vector<int32_t> before;
        std::vector<bool> checked;
        std::vector<int32_t> after;
        bool remembered;
    };
    // Ticking turns -3 into 1 and 0 into 3, and unticking takes these back, 1 into -3 and 3 into
    // 0. Other states end at 2 when ticked and -2 when unticked. A state that already agrees with
    // its mark can still move: ticked 3 becomes 2 and unticked -3 becomes -2. In the last row no
    // state changes, so nothing is remembered, yet the groups and the graph are still marked
    // stale.
    const Case cases[] = {
        {{1, -3, 0}, {true, true, true}, {1, 1, 3}, true},    {{3, 2, -1}, {true, true, true}, {2, 2, 2}, true},
        {{1, 3, 0}, {false, false, false}, {-3, 0, 0}, true}, {{-3, 2, -2}, {false, false, false}, {-2, -2, -2}, true},
        {{1, 0, 0}, {true, false, false}, {1, 0, 0}, false},
    };
    for (const Case& c : cases) {
        for (size_t q = 0; q < 3; ++q) {
            // State and mark are set apart from each other so that they can disagree. Check sends
            // no event, so nothing reacts until the event below is processed.
            d->m_classifier_data[3 + q].m_state = c.before[q];
            d->m_cycles_list->Check(unsigned(q), c.checked[q]);
        }
        // Cleared for every case; otherwise a flag raised by an earlier case would hide an event
        // that did nothing.
        d->m_remember_manual = false;
        d->m_groups_changed = false;
        d->m_update_graph = false;
        wxCommandEvent event(wxEVT_CHECKLISTBOX, Dialog::ID_CYCLES_IN_GROUP);
        // Sent to the list itself, as a click would be. A command event that the list does not
        // handle travels up to its parents and so reaches the dialog's table.
        d->m_cycles_list->GetEventHandler()->ProcessEvent(event);
        for (size_t q = 0; q < 3; ++q)
            EXPECT_EQ(d->m_classifier_data[3 + q].m_state, c.after[q]) << q;
        EXPECT_EQ(d->m_remember_manual, c.remembered);
        EXPECT_TRUE(d->m_groups_changed);
        EXPECT_TRUE(d->m_update_graph);
    }
    // The other groups' cycles stay as they were.
    EXPECT_EQ(d->m_classifier_data[0].m_state, 1);
    // Cycles 0 and 6 belong to the groups before and after the one shown, so a wrong offset in
    // either direction would show up here.
    EXPECT_EQ(d->m_classifier_data[6].m_state, 1);
}

TEST_F(ECGCommandsTest, GroupCheckMarkIntoTheResultsRow)
{
    Dialog* d = Calculated();
    wxCommandEvent event;
    // Group 1's mark is written as Yes or No in column 0 of this row of the results table.
    const int row = 1 + d->m_units_row;
    // The event handed to OnGroupChecked is blank and does not name item 1, so the list's own
    // selection and check mark have to point at the group.
    d->m_cycle_list->SetSelection(1);
    d->m_cycle_list->Check(1, false);
    d->m_update_statistics = false;
    d->OnGroupChecked(event);
    EXPECT_EQ(d->m_results_table->GetCellValue(row, 0), "No");
    EXPECT_TRUE(d->m_update_statistics);
    d->m_cycle_list->Check(1, true);
    d->OnGroupChecked(event);
    EXPECT_EQ(d->m_results_table->GetCellValue(row, 0), "Yes");
}

TEST_F(ECGCommandsTest, SetupControlsMarkWhatIsStale)
{
    Dialog* d = Calculated();
    struct Case
    {
        // One control, the event type it sends, and which of the three stale flags that event must
        // raise. A false is tested as strictly as a true.
        wxWindow* control;
        wxEventType type;
        bool classifier, groups, graph;
    };
    // The classifier flag goes with settings of the detection, the groups flag with those of the
    // averaging, and the graph flag with what is merely drawn. m_rate_max_spin raises two of them,
    // as it affects both the groups and the picture.
    const Case cases[] = {
        {d->m_max_rt_spin, wxEVT_SPINCTRL, true, false, false},
        {d->m_cycle_duration_spin, wxEVT_SPINCTRL, true, false, false}, // shares id 10053
        {d->m_min_rt_spin, wxEVT_SPINCTRL, false, false, false},        // 10054 has no entry
        {d->m_threshold_sensitivity_spin, wxEVT_SPINCTRL, true, false, false},
        {d->m_average_spin, wxEVT_SPINCTRL, false, true, false},
        {d->m_rate_max_spin, wxEVT_SPINCTRLDOUBLE, false, true, true},
        {d->m_p_begin_percent_spin, wxEVT_SPINCTRLDOUBLE, true, false, false},
        {d->m_data_range_combo, wxEVT_COMBOBOX, true, false, false},
        {d->m_qtc_type_combo, wxEVT_COMBOBOX, false, false, true},
        {d->m_cycles_list, wxEVT_LISTBOX, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.control->GetId());
        // All three start false, so a control whose id and event have no table entry must leave
        // them that way.
        d->m_classifier_changed = d->m_groups_changed = d->m_update_graph = false;
        // An event table calls its handler through a cast function pointer without checking the
        // event's class. The object built here must therefore be of the class that belongs to the
        // type, or the handler would read members that are not there.
        if (c.type == wxEVT_SPINCTRLDOUBLE) {
            wxSpinDoubleEvent event(c.type, c.control->GetId());
            event.SetEventObject(c.control);
            d->GetEventHandler()->ProcessEvent(event);
        } else if (c.type == wxEVT_SPINCTRL) {
            wxSpinEvent event(c.type, c.control->GetId());
            event.SetEventObject(c.control);
            d->GetEventHandler()->ProcessEvent(event);
        } else {
            wxCommandEvent event(c.type, c.control->GetId());
            event.SetEventObject(c.control);
            // Handed straight to the dialog, where the id and the type choose the handler; no trip
            // through the control is needed.
            d->GetEventHandler()->ProcessEvent(event);
        }
        EXPECT_EQ(d->m_classifier_changed, c.classifier);
        EXPECT_EQ(d->m_groups_changed, c.groups);
        EXPECT_EQ(d->m_update_graph, c.graph);
    }
}

TEST_F(ECGCommandsTest, ResetAndGetTheWavePointPercentages)
{
    // Opened without a calculation, so there is no row of cycle values to read from and the Get
    // must leave the 7 alone.
    Dialog* d = Open();
    wxCommandEvent get(wxEVT_BUTTON, Dialog::ID_GET_P_BEGIN);
    d->m_p_begin_percent_spin->SetValue(7);
    d->OnGetParamFromGraphClick(get); // before any Calculate: no row, ignored
    EXPECT_EQ(d->m_p_begin_percent_spin->GetValue(), 7);
    d->Destroy();

    // Calculated() adds the recording and opens a dialog of its own, so the empty one is destroyed
    // first.
    d = Calculated();
    d->m_graph_view = Dialog::VIEW_ECG;
    // Drawn before the values are planted, so the planted numbers are the last ones written before
    // the Get reads them.
    d->UpdateECGGraph();
    // A reference into the first group's values, used again by the loop below; it stays valid only
    // while that inner vector is neither replaced nor resized.
    std::vector<double>& row = d->m_cycle_values[0];
    // A position is a sample index into m_average_work, so 10 makes the Get read the 0.3 planted
    // there.
    row[CAutoMarkCalculation::ECG_ROW_P_BEGIN] = 10;
    row[CAutoMarkCalculation::ECG_ROW_ISOELECTRIC] = 0.1;
    row[14] = 0.4;
    // As a float, 0.3 lies slightly above the decimal value, so the quotient comes to about
    // 50.000003 and truncation cannot drop it to 49.
    d->m_average_work[10] = 0.3f;
    d->OnGetParamFromGraphClick(get);
    EXPECT_EQ(d->m_p_begin_percent_spin->GetValue(), 50); // (0.3 - 0.1) × 100 / 0.4, truncated
    struct Ignored
    {
        const char* what;
        int view;
        double position, amplitude;
    };
    // Apart from the one thing named, the inputs are those that gave 50 above, so a missing check
    // would change the control. A zero or NaN amplitude gives no usable quotient, and positions of
    // -1 and 1e12 would index outside the average.
    const Ignored ignored[] = {{"artifact view", 1, 10, 0.4},
                               {"no amplitude", 0, 10, 0},
                               {"amplitude not finite", 0, 10, std::nan("")},
                               {"before the window", 0, -1, 0.4},
                               {"after the window", 0, 1e12, 0.4}};
    for (const Ignored& c : ignored) {
        SCOPED_TRACE(c.what);
        // 5 differs both from the 50 of a successful Get and from the 0 of a reset, so an unwanted
        // write of either kind is noticed.
        d->m_p_begin_percent_spin->SetValue(5);
        d->m_graph_view = c.view;
        row[CAutoMarkCalculation::ECG_ROW_P_BEGIN] = c.position;
        row[14] = c.amplitude;
        d->OnGetParamFromGraphClick(get);
        EXPECT_EQ(d->m_p_begin_percent_spin->GetValue(), 5);
    }
    wxCommandEvent reset(wxEVT_BUTTON, Dialog::ID_RESET_PARAMETERS);
    // The control still holds 5 from the last ignored case, so the zeros below cannot all be left
    // over from opening the dialog.
    d->GetEventHandler()->ProcessEvent(reset);
    for (wxSpinCtrlDouble* spin : d->m_percent_spins)
        EXPECT_EQ(spin->GetValue(), 0);
}

TEST_F(ECGCommandsTest, GraphMenuItems)
{
    Dialog* d = Calculated();
    // CreateGraphMenu hands the menu over to its caller, and the unique_ptr deletes it.
    std::unique_ptr<wxMenu> menu(d->CreateGraphMenu());
    // Ids and labels in the order shown on screen; the check below goes by position, so moving an
    // item fails as surely as renaming it.
    const std::vector<std::pair<int, wxString>> items = {
        {10029, "Copy Graph"},          {10099, "View ECG Graph"},   {10100, "View Average ECG Graph"},
        {10101, "View Artifact Graph"}, {10026, "Export Avg. Data"}, {10102, "View Waterfall Plot"},
        {10022, "Set X axis Scale"},    {10023, "Set Y axis Scale"}, {10024, "AutoScale the X axis"},
        {10025, "AutoScale the Y axis"}};
    ASSERT_EQ(menu->GetMenuItemCount(), items.size());
    for (size_t k = 0; k < items.size(); ++k) {
        const wxMenuItem* item = menu->FindItemByPosition(k);
        EXPECT_EQ(item->GetId(), items[k].first);
        EXPECT_EQ(item->GetItemLabelText(), items[k].second);
        // Positions 8 and 9, the two autoscale items, are the check items; the eight before them
        // are plain commands.
        EXPECT_EQ(item->IsCheckable(), k >= 8);
        if (item->IsCheckable())
            EXPECT_FALSE(item->IsChecked());
    }
    // The pop-up goes through the hook; a chosen view reaches its handler.
    int shown = 0;
    // Takes the place of the real pop-up, which would wait for a user. The lambda acts as that
    // user: it counts the call, looks at the menu and sends the choice to the window it was given.
    AppResources::InstallPopupMenuHook([&](wxWindow* window, wxMenu& popup, const wxPoint&) {
        ++shown;
        EXPECT_EQ(popup.GetMenuItemCount(), items.size());
        wxCommandEvent choice(wxEVT_MENU, Dialog::ID_VIEW_ARTIFACT_GRAPH);
        window->GetEventHandler()->ProcessEvent(choice);
    });
    wxCommandEvent event;
    d->OnGraphMenu(event);
    // The lambda holds references to shown and items, so the hook must be removed before these
    // locals go out of scope.
    AppResources::InstallPopupMenuHook(nullptr);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(d->m_graph_view, Dialog::VIEW_ARTIFACT);
}

TEST_F(ECGCommandsTest, AverageExportInTheCLocale)
{
    Dialog* d = Calculated();
    wxString path = environment.UserFolder() + wxT("/avg.csv");
    // A narrowed view still exports every sample.
    d->m_ecg_autoscale_x = false;
    // Leaves 50 ms of the average in view, far less than a cycle, so an export that followed the
    // view would fail the line count below.
    d->m_x_max = d->m_avg_window_start + 0.05;
    d->UpdateECGGraph();
    // German writes a decimal comma. Inside a comma-separated file that would split every number
    // in two, so the export has to ignore the current locale.
    zvotest::ScopedNumericLocale german("de_DE.UTF-8");
    d->ExportAvgData(path);
    wxTextFile file(path);
    ASSERT_TRUE(file.Open());
    const size_t samples = d->m_average_cycles[0].size();
    const size_t groups = d->m_average_cycles.size();
    // One line per sample, plus the title and the header.
    ASSERT_EQ(file.GetLineCount(), samples + 2);
    EXPECT_EQ(file[0], "Average ECG Cycle Data");
    wxString header = "Time (ms),";
    for (size_t k = 1; k <= groups; ++k)
        header << wxString::Format("Group%d,", int(k));
    EXPECT_EQ(file[1], header);
    EXPECT_TRUE(file[2].StartsWith("0.000000,"));
    EXPECT_TRUE(file[3].StartsWith("1.000000,")); // 1000 samples/s
    // Every field is followed by a comma, the last one too: the time and two groups would give
    // three. A decimal comma would raise the count.
    EXPECT_EQ(file[2].Freq(','), int(groups + 1));
    // Compared as text, because parsing the field here would itself depend on the German locale
    // still in force.
    EXPECT_EQ(file[2].AfterFirst(',').BeforeFirst(','),
              wxCLocaleTextOutputStream::FormatFixed(d->m_average_cycles[0][0], 6));
    file.Close();

    // No averages: no file.
    wxString none = environment.UserFolder() + wxT("/none.csv");
    // With no averages the export returns without creating the file, rather than writing one that
    // holds only headings.
    d->m_average_cycles.clear();
    d->ExportAvgData(none);
    EXPECT_FALSE(wxFileName::FileExists(none));
}

TEST_F(ECGCommandsTest, AnUnwritableExportIsReportedAndLeavesNothing)
{
    Dialog* d = Calculated();
    wxString path = environment.UserFolder() + wxT("/missing folder/avg.csv");
    // The folder does not exist, so the file cannot be created. The macro answers the message box
    // with OK and fails the test if none appears; without it a real modal box would hold up the
    // run.
    wxTEST_DIALOG(d->ExportAvgData(path), wxExpectModal<wxMessageDialog>(wxOK).Describe("Export Avg. Data"));
    EXPECT_FALSE(wxFileName::FileExists(path));
}

// Every entry of the event table, and the controls that have none, by id and event: the
// flags each sets and the work it calls.
TEST_F(ECGCommandsTest, EventTableRows)
{
    Dialog* d = Calculated();
    d->m_graph_view = Dialog::VIEW_ECG;
    d->UpdateECGGraph();
    // The values index the types array in the loop below, so both must keep the same order. SPIN
    // and SPIN_DOUBLE have places there although their own cases build the event.
    enum Kind
    {
        COMBO,
        BUTTON,
        SPIN,
        SPIN_DOUBLE,
        CHECKLIST,
        LISTBOX,
        MENU,
        CURSORS,
        DOUBLE_CLICK,
        CHECKBOX,
        TEXT
    };
    using Step = std::function<void(Dialog&)>;
    // Fills the places of prepare and check in a row that has to reach a later member, such as
    // asks.
    const Step none = [](Dialog&) {};
    // One event and its expected outcome. The four booleans are the classifier, groups, graph and
    // raw-data flags after it; prepare sets the scene before the flags are cleared, and check
    // looks at the rest of the dialog afterwards.
    struct Row
    {
        int id;
        Kind kind;
        bool classifier, groups, graph, raw;
        Step prepare = [](Dialog&) {};
        Step check = [](Dialog&) {};
        bool asks = false; // a modal question, answered Cancel
    };
    const Step on_artifact_view = [](Dialog& dialog) { dialog.m_graph_view = Dialog::VIEW_ARTIFACT; };
    const auto view_is = [](int view) { return [view](Dialog& dialog) { EXPECT_EQ(dialog.m_graph_view, view); }; };
    std::vector<Row> rows = {
        {10047, COMBO, true, false, false, true},
        // The channel's values are read again: detection is stale.
        {10039, COMBO, true, false, false, true, [](Dialog& dialog) { dialog.m_data_name = wxT("none"); },
         [](Dialog& dialog) { EXPECT_TRUE(dialog.m_data_name.EndsWith(wxT("_ECG.csv"))); }},
        {10103, BUTTON, true, false, false, true, none, none, true},
        {10073, BUTTON, false, false, false, false,
         [](Dialog& dialog) { dialog.m_artifact_autoscale_x = dialog.m_artifact_autoscale_y = false; },
         [](Dialog& dialog) {
             // Button 10073 has to switch the view and turn both autoscale flags back on, which is
             // why prepare turns them off.
             EXPECT_EQ(dialog.m_graph_view, Dialog::VIEW_ARTIFACT);
             EXPECT_TRUE(dialog.m_artifact_autoscale_x && dialog.m_artifact_autoscale_y);
         }},
        {10076, BUTTON, false, false, true, false, [](Dialog& dialog) { dialog.m_cycle_values.clear(); },
         [](Dialog& dialog) { EXPECT_FALSE(dialog.m_cycle_values.empty()); }},
        {10077, BUTTON, false, false, false, false, [](Dialog& dialog) { dialog.m_t_end_percent_spin->SetValue(9); },
         [](Dialog& dialog) { EXPECT_EQ(dialog.m_t_end_percent_spin->GetValue(), 0); }},
    };
    // The six Get buttons, each onto its percentage control.
    const std::pair<int, wxSpinCtrlDouble*> gets[] = {
        {10078, d->m_p_begin_percent_spin}, {10079, d->m_p_end_percent_spin},   {10080, d->m_t_begin_percent_spin},
        {10081, d->m_t_end_percent_spin},   {10082, d->m_q_begin_percent_spin}, {10083, d->m_s_end_percent_spin}};
    // For the button at the same place in gets, the index of the wave point's position and of the
    // amplitude it is measured against. The two ends of a wave share an amplitude: 14 for the
    // first pair, 18 for the second.
    const int get_entries[][2] = {{37, 14}, {39, 14}, {45, 18}, {47, 18}, {40, 16}, {44, 16}};
    for (size_t k = 0; k < 6; ++k) {
        wxSpinCtrlDouble* spin = gets[k].second;
        const int position = get_entries[k][0];
        const int amplitude = get_entries[k][1];
        // The steps run long after this loop has ended, so they capture the control and both
        // indexes by value.
        rows.push_back({gets[k].first, BUTTON, false, false, false, false,
                        [=](Dialog& dialog) {
                            // Plants numbers whose result is exact: (0.5 - 0.0) × 100 / 2.0 = 25.
                            // With all controls at 1 beforehand, the check can tell that the
                            // button wrote to its own control and to no other.
                            std::vector<double>& row = dialog.m_cycle_values[0];
                            row[size_t(position)] = 20;
                            row[size_t(amplitude)] = 2.0;
                            row[35] = 0.0;
                            dialog.m_average_work[20] = 0.5f;
                            for (wxSpinCtrlDouble* other : dialog.m_percent_spins)
                                other->SetValue(1);
                        },
                        [=](Dialog& dialog) {
                            for (wxSpinCtrlDouble* other : dialog.m_percent_spins)
                                EXPECT_EQ(other->GetValue(), other == spin ? 25 : 1);
                        }});
    }
    for (int id : {10087, 10088, 10089, 10090, 10091, 10092, 10048})
        rows.push_back({id, COMBO, true, false, false, true});
    for (int id : {10093, 10094, 10095, 10096, 10097, 10098})
        rows.push_back({id, SPIN_DOUBLE, true, false, false, true});
    for (int id : {10057, 10052, 10053, 10051})
        rows.push_back({id, SPIN, true, false, false, true});
    // These change the groups and the picture but leave the detection and the raw data alone.
    for (int id : {10059, 10060, 10061, 10062, 10063, 10064, 10067, 10068})
        rows.push_back({id, SPIN_DOUBLE, false, true, true, false});
    rows.push_back({10004, CURSORS, true, false, false, true});
    // A cursor moved on the ECG graph shifts a wave point and marks nothing stale. The cursor's
    // place is a fraction of the visible span: with samples 200 to 1000 in view, 0.125 would mean
    // 200 + 0.125 × 800 = 300.
    rows.push_back({10016, CURSORS, false, false, false, false,
                    [](Dialog& dialog) {
                        dialog.UpdateECGGraph();
                        dialog.m_xy_chart->m_cursor_fraction[0] = 0.125f;
                    },
                    [](Dialog& dialog) {
                        const double length = dialog.m_view_end_sample - dialog.m_view_first_sample;
                        EXPECT_NEAR(dialog.m_cycle_values[0][37], 0.125 * length + dialog.m_view_first_sample, 1e-3);
                    }});
    // The same id and event as the row before, but with the artifact graph drawn. Now it is the
    // polygon that was dragged, so the groups become stale.
    rows.push_back({10016, CURSORS, false, true, false, false, [](Dialog& dialog) {
                        dialog.DrawArtifactGraph();
                        dialog.m_xy_chart->m_polygon_points = dialog.m_artifact_polygon;
                        dialog.m_xy_chart->m_polygon_points[0].m_x = 0.01;
                        dialog.m_xy_chart->m_polygon_points[1].m_x = 0.01;
                        dialog.m_xy_chart->m_active_cursor = 1;
                    }});
    rows.push_back({10049, SPIN, false, true, false, true});
    // Id 10085 sends two kinds of event: selecting a cycle only redraws, while ticking it also
    // makes the groups stale.
    rows.push_back({10085, LISTBOX, false, false, true, false});
    rows.push_back({10085, CHECKLIST, false, true, true, false});
    rows.push_back({10050, SPIN, true, false, false, true});
    rows.push_back({10056, SPIN, true, false, false, true});
    rows.push_back({10055, COMBO, false, false, true, false});
    // Both values start out opposite to what the command sets, so the check cannot pass on a
    // handler that does nothing.
    rows.push_back({10099, MENU, false, false, false, false,
                    [](Dialog& dialog) {
                        dialog.m_graph_view = Dialog::VIEW_ARTIFACT;
                        dialog.m_show_average_only = true;
                    },
                    [](Dialog& dialog) {
                        EXPECT_EQ(dialog.m_graph_view, Dialog::VIEW_ECG);
                        EXPECT_FALSE(dialog.m_show_average_only);
                    }});
    rows.push_back({10101, MENU, false, false, false, false, none, view_is(Dialog::VIEW_ARTIFACT)});
    rows.push_back({10102, MENU, false, false, false, false, none, view_is(Dialog::VIEW_WATERFALL)});
    rows.push_back({10100, MENU, false, false, false, false, on_artifact_view, [](Dialog& dialog) {
                        EXPECT_EQ(dialog.m_graph_view, Dialog::VIEW_ECG);
                        EXPECT_TRUE(dialog.m_show_average_only);
                    }});
    rows.push_back({10016, DOUBLE_CLICK, false, false, true, false, [](Dialog& dialog) {
                        dialog.m_show_average_only = false;
                        dialog.m_graph_view = Dialog::VIEW_ECG;
                    }});
    // Controls without an entry: read only when the settings are saved or used.
    for (int id : {10054, 10106})
        rows.push_back({id, SPIN, false, false, false, false});
    for (int id : {10065, 10066, 10069, 10070, 10071, 10072})
        rows.push_back({id, SPIN_DOUBLE, false, false, false, false});
    for (int id : {10058, 10074, 10075})
        rows.push_back({id, COMBO, false, false, false, false});
    rows.push_back({10104, CHECKBOX, false, false, false, false});
    rows.push_back({10107, TEXT, false, false, false, false});

    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << "id " << row.id << " kind " << row.kind);
        // The rows share one dialog, and some leave another view behind, so each starts again from
        // the ECG view.
        d->m_graph_view = Dialog::VIEW_ECG;
        d->m_classifier_changed = false;
        row.prepare(*d);
        // Cleared after prepare, since its drawing and value changes may raise flags that are not
        // the event's doing.
        d->m_classifier_changed = d->m_groups_changed = d->m_update_graph = d->m_raw_data_changed = false;
        // Null when no window has the id, as can happen for menu commands; the dialog then stands
        // in as the event's source. Where two controls share an id, one of them is found, and the
        // dispatch goes by id in any case.
        wxWindow* control = wxWindow::FindWindowById(row.id, d);
        std::unique_ptr<wxEvent> event;
        switch (row.kind) {
        case SPIN:
            event = std::make_unique<wxSpinEvent>(wxEVT_SPINCTRL, row.id);
            break;
        case SPIN_DOUBLE:
            event = std::make_unique<wxSpinDoubleEvent>(wxEVT_SPINCTRLDOUBLE, row.id);
            break;
        default: {
            // Indexed by Kind. An entry added to one must be added at the same place in the other.
            const wxEventType types[] = {wxEVT_COMBOBOX,
                                         wxEVT_BUTTON,
                                         wxEVT_SPINCTRL,
                                         wxEVT_SPINCTRLDOUBLE,
                                         wxEVT_CHECKLISTBOX,
                                         wxEVT_LISTBOX,
                                         wxEVT_MENU,
                                         wxEVT_ZVO_CHART_CURSORS_MOVE,
                                         wxEVT_ZVO_CHART_MOUSE_DBL_CLICK,
                                         wxEVT_CHECKBOX,
                                         wxEVT_TEXT};
            event = std::make_unique<wxCommandEvent>(types[row.kind], row.id);
        }
        }
        event->SetEventObject(control ? static_cast<wxObject*>(control) : d);
        if (row.asks) {
            zvotest::DialogRecord asked;
            // The choice is answered with -1, which cancels it. The row still expects the
            // classifier and raw-data flags, so the button marks them whether or not a preset is
            // taken.
            wxTEST_DIALOG(d->GetEventHandler()->ProcessEvent(*event), zvotest::ExpectChoice(&asked, -1));
            EXPECT_EQ(asked.captions, (std::vector<wxString>{"ECG Preset Dialog"}));
        } else {
            d->GetEventHandler()->ProcessEvent(*event);
        }
        EXPECT_EQ(d->m_classifier_changed, row.classifier);
        EXPECT_EQ(d->m_groups_changed, row.groups);
        EXPECT_EQ(d->m_update_graph, row.graph);
        EXPECT_EQ(d->m_raw_data_changed, row.raw);
        row.check(*d);
    }
    // Both controls of id 10053 are found by it.
    EXPECT_EQ(d->m_max_rt_spin->GetId(), 10053);
    EXPECT_EQ(d->m_cycle_duration_spin->GetId(), 10053);
    // The raw-data change at idle time only clears its flag.
    d->m_raw_data_changed = true;
    d->m_classifier_changed = false;
    d->OnRawDataChanged();
    EXPECT_FALSE(d->m_raw_data_changed);
    EXPECT_FALSE(d->m_classifier_changed);
}

// The class is known by its name, made by its default constructor, and its event table falls
// back to the base's.
TEST_F(ECGCommandsTest, ClassRegistration)
{
    const wxClassInfo* info = wxClassInfo::FindClass("CECGcalculationsdialog");
    ASSERT_NE(info, nullptr);
    EXPECT_STREQ(info->GetBaseClassName1(), wxT("CCalculationsDialogBase"));
    EXPECT_TRUE(info->IsKindOf(wxCLASSINFO(CCalculationsDialogBase)));
    // Goes through the run-time class registry, as code that knows only the name would. The caller
    // owns the object, and the unique_ptr takes that over.
    std::unique_ptr<wxObject> made(wxCreateDynamicObject("CECGcalculationsdialog"));
    ASSERT_NE(made, nullptr);
    auto* dialog = wxDynamicCast(made.get(), CECGcalculationsdialog);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->GetClassInfo(), wxCLASSINFO(CECGcalculationsdialog));
    // What the default constructor alone must set, before any document or calculation has touched
    // the dialog.
    EXPECT_TRUE(dialog->m_ecg_autoscale_x && dialog->m_ecg_autoscale_y);
    EXPECT_FALSE(dialog->m_show_average_only);
    EXPECT_EQ(EcgCommandsTables::Own()->baseTable, EcgCommandsTables::Base());
    int entries = 0;
    // The table ends with an entry whose function is null; it stops the loop and is not counted.
    for (const wxEventTableEntry* e = EcgCommandsTables::Entries(); e->m_fn; ++e)
        ++entries;
    // The results graph's double click and drag reach the dialog through the base's table.
    EXPECT_EQ(entries, 48);
}

// The export as the world reads it: python3's csv module and LibreOffice's import find the
// title, the header, every sample of every group under a decimal-comma locale, the times
// from 0 in steps of the group's sample period.
TEST_F(ECGCommandsTest, AverageExportReadByCsvAndLibreOffice)
{
    Dialog* d = Calculated();
    // A narrowed view still exports every sample.
    d->m_ecg_autoscale_x = false;
    // Cut at both ends this time, so an export that followed the view would lose its first samples
    // as well as its last.
    d->m_x_min = d->m_avg_window_start + 0.1;
    d->m_x_max = d->m_avg_window_start + 0.2;
    d->UpdateECGGraph();
    wxString path = environment.UserFolder() + wxT("/average data.csv");
    {
        // The block ends the German locale before the file is read back, so it affects the writing
        // alone.
        zvotest::ScopedNumericLocale german("de_DE.UTF-8");
        d->ExportAvgData(path);
    }
    const size_t groups = d->m_average_cycles.size();
    const size_t samples = d->m_cycle_waveforms[0].size();
    for (const wxString& reader : {wxString("csv"), wxString("libreoffice")}) {
        SCOPED_TRACE(reader.ToStdString());
        const std::vector<std::vector<double>> rows =
            zvotest::ReadAverageExport(reader, path, environment.UserFolder());
        ASSERT_EQ(rows.size(), samples + 1);
        // The reader's first row holds the counts it found, groups and then samples; the data rows
        // follow, shifted by one.
        EXPECT_EQ(rows[0], (std::vector<double>{double(groups), double(samples)}));
        for (size_t j = 0; j < samples; ++j) {
            // Stops the test here if a row is short, because the lines below index into it.
            ASSERT_EQ(rows[j + 1].size(), groups + 1) << j;
            EXPECT_NEAR(rows[j + 1][0], double(j), 1e-5) << j; // 1000 samples/s: 1 ms apart
            // Column 0 is the time, so group k sits in column k + 1. Six written decimals are off
            // by at most half a millionth, within the tolerance.
            for (size_t k = 0; k < groups; ++k)
                ASSERT_NEAR(rows[j + 1][k + 1], d->m_average_cycles[k][j], 1e-6) << j << " group " << k;
        }
    }
}

TEST_F(ECGCommandsTest, CycleCheckMarksBeyondTheWindowsAreIgnored)
{
    Dialog* d = Calculated();
    // Group 0 holds cycles 0 to 2, so three windows have to exist before the resize can take the
    // last one away.
    ASSERT_GE(d->m_cycle_waveforms.size(), 3u);
    d->m_cycles_list->Check(0, false);
    // Cycle 2 now has no window, though the unticked cycle 0 still has one. The whole event is
    // dropped: cycle 0 keeps state 1 where unticking would have made it -3, and neither flag is
    // raised.
    d->m_cycle_waveforms.resize(2);
    d->m_groups_changed = d->m_update_graph = false;
    wxCommandEvent event(wxEVT_CHECKLISTBOX, Dialog::ID_CYCLES_IN_GROUP);
    d->GetEventHandler()->ProcessEvent(event);
    EXPECT_EQ(d->m_classifier_data[0].m_state, 1);
    EXPECT_FALSE(d->m_groups_changed);
    EXPECT_FALSE(d->m_update_graph);
}

} // namespace
