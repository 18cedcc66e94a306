// The ECG dialog's commands after Calculate: the set-up controls' flags, the cycle and
// group check marks, "Get" and "Reset Parameters", the graph menu and the average export.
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

#include <cmath>
#include <memory>
#include <vector>

namespace {

using Dialog = CECGcalculationsdialog;
using zvotest::ECGDialogTest;

class ECGCommandsTest : public ECGDialogTest
{
protected:
    // Groups of three cycles, the first group shown.
    Dialog* Calculated()
    {
        zvotest::AddEcgRecording(document.doc, 1000, 12000, {wxT("ECG")}, zvotest::EcgTestWave, 12.0);
        Dialog* d = Open();
        CDisplayChannel::SetCursorPositions(0, long(d->m_ecg_data.size()) - 1);
        d->m_average_spin->SetValue(3);
        d->m_classifier_changed = true;
        d->CalculateECGParameters();
        d->m_classifier_changed = false;
        d->m_cycle_list->SetSelection(0);
        d->ShowCyclesInCurrentGroup();
        return d;
    }
};

TEST_F(ECGCommandsTest, CycleCheckMarksRewriteTheGroupsStates)
{
    Dialog* d = Calculated();
    ASSERT_EQ(d->m_group_starts[1], 3);
    d->m_cycle_list->SetSelection(1);
    d->ShowCyclesInCurrentGroup();
    ASSERT_EQ(d->m_cycles_list->GetCount(), 3u);
    struct Case
    {
        std::vector<int32_t> before;
        std::vector<bool> checked;
        std::vector<int32_t> after;
        bool remembered;
    };
    const Case cases[] = {
        {{1, -3, 0}, {true, true, true}, {1, 1, 3}, true},    {{3, 2, -1}, {true, true, true}, {2, 2, 2}, true},
        {{1, 3, 0}, {false, false, false}, {-3, 0, 0}, true}, {{-3, 2, -2}, {false, false, false}, {-2, -2, -2}, true},
        {{1, 0, 0}, {true, false, false}, {1, 0, 0}, false},
    };
    for (const Case& c : cases) {
        for (size_t q = 0; q < 3; ++q) {
            d->m_classifier_data[3 + q].m_state = c.before[q];
            d->m_cycles_list->Check(unsigned(q), c.checked[q]);
        }
        d->m_remember_manual = false;
        d->m_groups_changed = false;
        d->m_update_graph = false;
        wxCommandEvent event(wxEVT_CHECKLISTBOX, Dialog::ID_CYCLES_IN_GROUP);
        d->m_cycles_list->GetEventHandler()->ProcessEvent(event);
        for (size_t q = 0; q < 3; ++q)
            EXPECT_EQ(d->m_classifier_data[3 + q].m_state, c.after[q]) << q;
        EXPECT_EQ(d->m_remember_manual, c.remembered);
        EXPECT_TRUE(d->m_groups_changed);
        EXPECT_TRUE(d->m_update_graph);
    }
    // The other groups' cycles stay as they were.
    EXPECT_EQ(d->m_classifier_data[0].m_state, 1);
    EXPECT_EQ(d->m_classifier_data[6].m_state, 1);
}

TEST_F(ECGCommandsTest, GroupCheckMarkIntoTheResultsRow)
{
    Dialog* d = Calculated();
    wxCommandEvent event;
    const int row = 1 + d->m_units_row;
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
        wxWindow* control;
        wxEventType type;
        bool classifier, groups, graph;
    };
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
        d->m_classifier_changed = d->m_groups_changed = d->m_update_graph = false;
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
            d->GetEventHandler()->ProcessEvent(event);
        }
        EXPECT_EQ(d->m_classifier_changed, c.classifier);
        EXPECT_EQ(d->m_groups_changed, c.groups);
        EXPECT_EQ(d->m_update_graph, c.graph);
    }
}

TEST_F(ECGCommandsTest, ResetAndGetTheWavePointPercentages)
{
    Dialog* d = Open();
    wxCommandEvent get(wxEVT_BUTTON, Dialog::ID_GET_P_BEGIN);
    d->m_p_begin_percent_spin->SetValue(7);
    d->OnGetParamFromGraphClick(get); // before any Calculate: no row, ignored
    EXPECT_EQ(d->m_p_begin_percent_spin->GetValue(), 7);
    d->Destroy();

    d = Calculated();
    d->m_graph_view = Dialog::VIEW_ECG;
    d->UpdateECGGraph();
    std::vector<double>& row = d->m_cycle_values[0];
    row[CAutoMarkCalculation::ECG_ROW_P_BEGIN] = 10;
    row[CAutoMarkCalculation::ECG_ROW_ISOELECTRIC] = 0.1;
    row[14] = 0.4;
    d->m_average_work[10] = 0.3f;
    d->OnGetParamFromGraphClick(get);
    EXPECT_EQ(d->m_p_begin_percent_spin->GetValue(), 50); // (0.3 - 0.1) × 100 / 0.4, truncated
    struct Ignored
    {
        const char* what;
        int view;
        double position, amplitude;
    };
    const Ignored ignored[] = {{"artifact view", 1, 10, 0.4},
                               {"no amplitude", 0, 10, 0},
                               {"amplitude not finite", 0, 10, std::nan("")},
                               {"before the window", 0, -1, 0.4},
                               {"after the window", 0, 1e12, 0.4}};
    for (const Ignored& c : ignored) {
        SCOPED_TRACE(c.what);
        d->m_p_begin_percent_spin->SetValue(5);
        d->m_graph_view = c.view;
        row[CAutoMarkCalculation::ECG_ROW_P_BEGIN] = c.position;
        row[14] = c.amplitude;
        d->OnGetParamFromGraphClick(get);
        EXPECT_EQ(d->m_p_begin_percent_spin->GetValue(), 5);
    }
    wxCommandEvent reset(wxEVT_BUTTON, Dialog::ID_RESET_PARAMETERS);
    d->GetEventHandler()->ProcessEvent(reset);
    for (wxSpinCtrlDouble* spin : d->m_percent_spins)
        EXPECT_EQ(spin->GetValue(), 0);
}

TEST_F(ECGCommandsTest, GraphMenuItems)
{
    Dialog* d = Calculated();
    std::unique_ptr<wxMenu> menu(d->CreateGraphMenu());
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
        EXPECT_EQ(item->IsCheckable(), k >= 8);
        if (item->IsCheckable())
            EXPECT_FALSE(item->IsChecked());
    }
    // The pop-up goes through the hook; a chosen view reaches its handler.
    int shown = 0;
    AppResources::InstallPopupMenuHook([&](wxWindow* window, wxMenu& popup, const wxPoint&) {
        ++shown;
        EXPECT_EQ(popup.GetMenuItemCount(), items.size());
        wxCommandEvent choice(wxEVT_MENU, Dialog::ID_VIEW_ARTIFACT_GRAPH);
        window->GetEventHandler()->ProcessEvent(choice);
    });
    wxCommandEvent event;
    d->OnGraphMenu(event);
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
    d->m_x_max = d->m_avg_window_start + 0.05;
    d->UpdateECGGraph();
    zvotest::ScopedNumericLocale german("de_DE.UTF-8");
    d->ExportAvgData(path);
    wxTextFile file(path);
    ASSERT_TRUE(file.Open());
    const size_t samples = d->m_average_cycles[0].size();
    const size_t groups = d->m_average_cycles.size();
    ASSERT_EQ(file.GetLineCount(), samples + 2);
    EXPECT_EQ(file[0], "Average ECG Cycle Data");
    wxString header = "Time (ms),";
    for (size_t k = 1; k <= groups; ++k)
        header << wxString::Format("Group%d,", int(k));
    EXPECT_EQ(file[1], header);
    EXPECT_TRUE(file[2].StartsWith("0.000000,"));
    EXPECT_TRUE(file[3].StartsWith("1.000000,")); // 1000 samples/s
    EXPECT_EQ(file[2].Freq(','), int(groups + 1));
    EXPECT_EQ(file[2].AfterFirst(',').BeforeFirst(','),
              wxCLocaleTextOutputStream::FormatFixed(d->m_average_cycles[0][0], 6));
    file.Close();

    // No averages: no file.
    wxString none = environment.UserFolder() + wxT("/none.csv");
    d->m_average_cycles.clear();
    d->ExportAvgData(none);
    EXPECT_FALSE(wxFileName::FileExists(none));
}

TEST_F(ECGCommandsTest, AnUnwritableExportIsReportedAndLeavesNothing)
{
    Dialog* d = Calculated();
    wxString path = environment.UserFolder() + wxT("/missing folder/avg.csv");
    wxTEST_DIALOG(d->ExportAvgData(path), wxExpectModal<wxMessageDialog>(wxOK).Describe("Export Avg. Data"));
    EXPECT_FALSE(wxFileName::FileExists(path));
}

} // namespace
