// The analysis dialog base through a module that records its operations: the layout by
// option, the binding to a document, the idle requests, the routed events, the store on
// OK and on the close box, and the table options.
#include "AnalysisDialogFixture.h"
#include "AnalysisModuleProbe.h"
#include "../document/DataFileDocument.h"
#include "../frame/FrameTestSupport.h"

#include "CAxisPanel.h"
#include "CMainFrame.h"
#include "CMultiYAxisPanel.h"
#include "CXYDataChart.h"
#include "COfflineCalculationsOptionsDialog.h"
#include "CZvoBaseChart.h"
#include "CSetScaleDlg.h"
#include "CZvoOnlineCalcData.h"
#include "MainFrameIds.h"

#include <wx/button.h>
#include <wx/checklst.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/listbox.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/splitter.h>
#include <wx/stattext.h>
#include <wx/testing.h>

#include <cstdint>
#include <cstdlib>
#include <map>
#include <set>
#include <tuple>
#include <vector>

namespace {

using zvotest::AnalysisModuleProbe;
using zvotest::ProbeLayout;
using Base = CCalculationsDialogBase;
using OptionsDialog = COfflineCalculationsOptionsDialog;

// The type that most tests here open. The probe keeps the base's default catalog of 31 parameters,
// which is why column labels are compared with the pressure-volume tables although the type is
// another one.
constexpr int ECG_TYPE = 2;

using CalculationsDialogBaseTest = zvotest::AnalysisDialogFixture;

// The labels of the button row in order, the OK button's last.
std::vector<wxString> ButtonRowLabels(wxDialog& dialog)
{
    // The button row is taken as the last item of the dialog's top sizer, so a sizer item added
    // below it would break this helper. Buttons placed straight in the row are read first-hand,
    // while the OK button sits in a nested sizer. That one may also hold spacers, whose window is
    // null, and the dynamic cast passes over them.
    std::vector<wxString> labels;
    wxSizer* row = dialog.GetSizer()->GetItem(dialog.GetSizer()->GetItemCount() - 1)->GetSizer();
    for (wxSizerItem* item : row->GetChildren()) {
        if (item->GetWindow())
            labels.push_back(static_cast<wxButton*>(item->GetWindow())->GetLabel());
        else if (item->GetSizer())
            for (wxSizerItem* inner : item->GetSizer()->GetChildren())
                if (auto* button = wxDynamicCast(inner->GetWindow(), wxButton))
                    labels.push_back(button->GetLabel());
    }
    return labels;
}

// Opens one dialog per option set and compares the windows made, the splitter arrangement and the
// button row with what the options ask for. Each dialog is deleted before the next one opens,
// because they all use the same type and so the same place in the frame.
TEST_F(CalculationsDialogBaseTest, LayoutFollowsTheModulesOptions)
{
    struct Row
    {
        ProbeLayout layout;
        std::vector<wxString> buttons;
    };
    // Copy, Export, Algorithms and OK stand in every row, and the options add the others between
    // them. The two template buttons come and go together, and the default layout has no Sync.
    const std::vector<Row> rows = {
        {{}, {"Copy", "Export", "Algorithms", "Table Options", "Load Template", "Save Template", "&OK"}},
        {{false, true, false, false, true, true}, {"Copy", "Export", "Algorithms", "Sync", "&OK"}},
        {{true, false, true, false, false}, {"Copy", "Export", "Algorithms", "Table Options", "&OK"}},
        {{false, false, false, true, false}, {"Copy", "Export", "Algorithms", "Load Template", "Save Template", "&OK"}},
    };
    for (const Row& row : rows) {
        const ProbeLayout& layout = row.layout;
        SCOPED_TRACE(::testing::Message()
                     << "data " << layout.show_data_chart << " hidden table " << layout.hide_results_table);
        AnalysisModuleProbe* dialog = Open(ECG_TYPE, layout);
        // The sash position read further down depends on a real window size, so the dialog is
        // sized, laid out and its pending events are run before anything is checked.
        dialog->SetSize(800, 600);
        dialog->Layout();
        zvotest::Settle();

        EXPECT_EQ(dialog->Count("CreateSetupPanelControls"), 1);
        EXPECT_FALSE(dialog->setup_had_graph); // the set-up panel comes before the graph side
        EXPECT_EQ(dialog->FindWindow(Base::ID_DATA_SPLITTER) != nullptr, layout.show_data_chart);
        EXPECT_EQ(dialog->FindWindow(Base::ID_DATA_PANE) != nullptr, layout.show_data_chart);
        EXPECT_EQ(dialog->m_data_chart != nullptr, layout.show_data_chart);
        EXPECT_EQ(dialog->FindWindow(Base::ID_DATA_CHART) != nullptr, layout.show_data_chart);
        // The hint is a label without a known id, so it is looked up by its translated text among
        // the dialog's descendants.
        wxWindow* hint = wxWindow::FindWindowByLabel(_("Using the 2 cursors, select a region to analyse"), dialog);
        EXPECT_EQ(hint != nullptr, layout.show_data_chart);
        for (int id : {Base::ID_MAIN_PANEL, Base::ID_UPPER_PANEL, Base::ID_SETUP_PANEL, Base::ID_GRAPH_PANEL,
                       Base::ID_Y_AXIS, Base::ID_MULTI_Y_AXIS, Base::ID_GRAPH_MENU, Base::ID_XY_CHART, Base::ID_X_AXIS,
                       Base::ID_TABLE_SPLITTER, Base::ID_SETUP_SPLITTER})
            EXPECT_NE(dialog->FindWindow(id), nullptr) << id;
        EXPECT_FALSE(dialog->m_multi_y_axis_panel->IsShown());
        EXPECT_EQ(dialog->FindWindow(Base::ID_RESULTS_TABLE) != nullptr, !layout.hide_results_table);
        EXPECT_EQ(dialog->m_table_options_button != nullptr, layout.show_table_options);
        EXPECT_EQ(ButtonRowLabels(*dialog), row.buttons);

        EXPECT_TRUE(dialog->m_setup_splitter->IsSplit());
        EXPECT_EQ(dialog->m_setup_splitter->GetSplitMode(), wxSPLIT_VERTICAL);
        EXPECT_EQ(dialog->m_setup_splitter->GetWindow1(), dialog->m_setup_panel);
        EXPECT_EQ(dialog->m_setup_splitter->GetWindow2(), dialog->m_graph_panel);
        // Sash gravity is the share of extra space given to the first window. Here 0.5 lets the
        // set-up and graph panels grow alike.
        EXPECT_DOUBLE_EQ(dialog->m_setup_splitter->GetSashGravity(), 0.5);
        EXPECT_EQ(dialog->m_table_splitter->IsSplit(), !layout.hide_results_table);
        EXPECT_EQ(dialog->m_table_splitter->GetWindow1(), dialog->m_upper_panel);
        if (!layout.hide_results_table) {
            EXPECT_EQ(dialog->m_table_splitter->GetSplitMode(), wxSPLIT_HORIZONTAL);
            EXPECT_EQ(dialog->m_table_splitter->GetWindow2(), dialog->m_results_table);
            // With gravity 1.0 the upper panel takes all the extra height and the table keeps its
            // own when the dialog grows.
            EXPECT_DOUBLE_EQ(dialog->m_table_splitter->GetSashGravity(), 1.0);
        }
        if (layout.show_data_chart) {
            EXPECT_EQ(dialog->m_data_splitter->GetSplitMode(), wxSPLIT_HORIZONTAL);
            EXPECT_EQ(dialog->m_data_splitter->GetWindow1()->GetId(), Base::ID_DATA_PANE);
            EXPECT_EQ(dialog->m_data_splitter->GetWindow2()->GetId(), Base::ID_MAIN_PANEL);
            EXPECT_EQ(dialog->m_data_splitter->GetSashPosition(), 100);
            // With gravity 0.0 the data pane keeps its 100 pixels and the main panel below takes
            // the growth.
            EXPECT_DOUBLE_EQ(dialog->m_data_splitter->GetSashGravity(), 0.0);
        }
        // The XY chart draws point series without cursors on the dialog's axes.
        EXPECT_EQ(dialog->m_xy_chart->m_num_cursors, 0);
        EXPECT_EQ(dialog->m_xy_chart->m_x_axis_panel, dialog->m_x_axis_panel);
        EXPECT_EQ(dialog->m_xy_chart->m_y_axis_panel, dialog->m_y_axis_panel);
        EXPECT_TRUE(dialog->HasExtraStyle(wxWS_EX_BLOCK_EVENTS));
        EXPECT_EQ(dialog->GetName(), "dialog");
        // The frame holds a bare pointer to the dialog, so its slot is emptied before the delete.
        // The next round opens the same type and must not meet the old pointer.
        frame->SetAnalysisDialog(ECG_TYPE, nullptr);
        Forget(dialog);
        delete dialog;
    }
}

// Uses the default constructor alone, without a parent and without binding, so the values checked
// are those the constructor gives.
TEST_F(CalculationsDialogBaseTest, DefaultsBeforeBindingAreThePressureVolumeCatalog)
{
    CCalculationsDialogBase dialog;
    // The count includes entry 0, so the highest parameter index is 30 and not 31. The tests of
    // the column mask rest on this edge.
    EXPECT_EQ(dialog.m_num_parameters, 31);
    // Pointers are compared here, not texts: the dialog refers to the static catalog tables
    // themselves and holds no copy of them.
    EXPECT_EQ(dialog.m_short_labels, CZvoOnlineCalcData::Online_PVLOOP_Short_Labels.data());
    EXPECT_EQ(dialog.m_long_labels, CZvoOnlineCalcData::Online_PVLOOP_Long_Labels.data());
    EXPECT_EQ(dialog.m_decimals, CZvoOnlineCalcData::PVLOOP_Decimal_Resolution.data());
    EXPECT_EQ(dialog.m_data_name, "PVLoop Data");
    EXPECT_EQ(dialog.m_start_date_time, std::numeric_limits<int64_t>::min());
    EXPECT_EQ(dialog.m_sync_start, -1.0);
    EXPECT_EQ(dialog.m_autosize_count, 2);
    EXPECT_EQ(dialog.m_axis_width, 60);
    EXPECT_EQ(dialog.m_document, nullptr);
    EXPECT_TRUE(CCalculationsDialogBase::ShowToolTips());
    EXPECT_STREQ(dialog.GetClassInfo()->GetClassName(), L"CCalculationsDialogBase");
    // Creation by name works only for a class registered with wxWidgets' run-time class
    // information and having a default constructor.
    EXPECT_NE(wxCreateDynamicObject("COfflineCalculationsOptionsDialog"), nullptr);
}

// Stores a record in the data module first and then opens the dialog, so everything checked has
// travelled from the document through UpdateBaseDialogWithData. The later steps bind the same
// dialog again to show that binding starts afresh from the stored record.
TEST_F(CalculationsDialogBaseTest, BindingTakesTitleFormatRecordColumnsAndSyncRange)
{
    CDataModule& dm = document.Module();
    // A precision of 5 must come back as the value format "%.5f" below.
    dm.GetDisplaySettings().m_data_precision = 5;
    COfflineCalcData stored;
    stored.m_parameters = {1.5, 2.5};
    // The bits stand around the edge of the 31 parameters: 30 is the last valid one, while 31, 40,
    // 254 and 255 lie beyond it. Bit 0 is left out, so finding it in the display mask shows that
    // binding adds it.
    stored.m_column_mask.reset();
    for (size_t bit : {1, 3, 30, 31, 40, 254, 255})
        stored.m_column_mask.set(bit);
    dm.SetAdvAnalysisTableSettings(ECG_TYPE, stored);
    // The stored record is given a type that differs from its place, so the check on m_calc_data
    // shows that binding writes the dialog's own type into the copy.
    dm.GetAdvAnalysisTableSettings(ECG_TYPE).m_analysis_type = 9;

    AnalysisModuleProbe* dialog = Open(ECG_TYPE);
    EXPECT_EQ(dialog->GetTitle(), "Probe Calculations : rat 12 baseline.v2");
    EXPECT_EQ(dialog->m_file_name, document.doc.GetFileName());
    EXPECT_EQ(dialog->m_value_format, "%.5f");
    EXPECT_EQ(dialog->m_analysis_type, ECG_TYPE);
    EXPECT_EQ(dialog->m_calc_data.m_analysis_type, ECG_TYPE); // the copy carries the dialog's type
    EXPECT_EQ(dialog->m_calc_data.m_parameters, stored.m_parameters);
    EXPECT_DOUBLE_EQ(dialog->m_sync_start, 2.0);
    // This is an end time and not a length: Sync uses end minus start as the display time.
    EXPECT_DOUBLE_EQ(dialog->m_sync_end, 12.0);
    EXPECT_TRUE(trace.Holds("CCalculationsDialogBase::UpdateBaseDialogWithData entered\n"));
    EXPECT_TRUE(trace.Holds("CCalculationsDialogBase::OnUpdateTableColumns exit\n"));

    // Bit 0 always; bits from N = 31 cleared, bit 255 included.
    std::bitset<256> expected;
    for (size_t bit : {0, 1, 3, 30})
        expected.set(bit);
    // The display mask is cut down to the catalog, while bit 255 of the record's mask carries the
    // time display and stands for no column.
    EXPECT_EQ(dialog->m_display_mask, expected);
    wxGrid* grid = dialog->m_results_table;
    // Four bits are left, so there are four columns. A grid column is the position among the set
    // bits and not the parameter number: parameter 3 stands in column 2 and parameter 30 in column
    // 3.
    ASSERT_EQ(grid->GetNumberCols(), 4);
    EXPECT_EQ(grid->GetNumberRows(), 1);
    EXPECT_EQ(grid->GetCornerLabelValue(), "*");
    EXPECT_EQ(grid->GetColLabelValue(0), "Sel");
    EXPECT_EQ(grid->GetColLabelValue(1), CZvoOnlineCalcData::Online_PVLOOP_Short_Labels[1]);
    EXPECT_EQ(grid->GetColLabelValue(2), CZvoOnlineCalcData::Online_PVLOOP_Short_Labels[3]);
    EXPECT_EQ(grid->GetColLabelValue(3), CZvoOnlineCalcData::Online_PVLOOP_Short_Labels[30]);
    EXPECT_EQ(grid->GetRowLabelSize(), 50);
    // This serves as the number of rows the units take, 0 or 1, and so as the offset from a
    // cycle's index to its grid row.
    EXPECT_EQ(dialog->m_units_row, 0);

    // With a units entry per parameter the first row shows them, below the shown labels.
    dialog->m_units.assign(31, wxString());
    dialog->m_units[3] = wxT("mmHg");
    dialog->m_units[30] = wxT("ml/s");
    dialog->OnUpdateTableColumns();
    EXPECT_EQ(dialog->m_units_row, 1);
    EXPECT_EQ(grid->GetCellValue(0, 2), "mmHg");
    EXPECT_EQ(grid->GetCellValue(0, 3), "ml/s");

    // Binding again drops the choices made since: the stored record comes back.
    dialog->m_calc_data.m_column_mask.set(5);
    dialog->m_calc_data.m_parameters.clear();
    dialog->UpdateBaseDialogWithData(&document.doc, ECG_TYPE);
    EXPECT_EQ(dialog->m_calc_data.m_parameters, stored.m_parameters);
    EXPECT_FALSE(dialog->m_display_mask.test(5));
    EXPECT_EQ(grid->GetNumberCols(), 4);

    // A document without a file gives the prefix alone.
    document.doc.SetFileName({});
    dialog->UpdateBaseDialogWithData(&document.doc, ECG_TYPE);
    EXPECT_EQ(dialog->GetTitle(), "Probe Calculations : ");
}

// Handlers that may fire many times in a row only leave a request, and the next idle pass carries
// it out. The test sends five rounds of events, then counts the operations before, during and
// after that pass.
TEST_F(CalculationsDialogBaseTest, BurstsBetweenIdlePassesRunEachOperationOnce)
{
    AnalysisModuleProbe* dialog = Open(ECG_TYPE);
    wxIdleEvent idle;
    // Opening the dialog may leave requests of its own. This pass works them off, and clearing the
    // call list afterwards lets the counts start from zero.
    dialog->ProcessWindowEvent(idle);
    dialog->calls.clear();
    for (int i = 0; i < 5; ++i) {
        wxCommandEvent moved(wxEVT_ZVO_CHART_CURSORS_MOVE, Base::ID_DATA_CHART);
        // The event is given to the chart and not to the dialog, so it arrives only if command
        // events climb from the child window to the dialog's handler.
        dialog->m_data_chart->ProcessWindowEvent(moved); // travels up from the chart
        wxCommandEvent selected(wxEVT_LISTBOX, Base::ID_CYCLE_LIST);
        dialog->m_cycle_list->ProcessWindowEvent(selected);
        wxCommandEvent update(wxEVT_CHECKBOX, 1);
        dialog->OnUpdateGraph(update);
    }
    // The statistics request has no event in this test, so its flag is raised directly.
    dialog->m_update_statistics = true;
    // Fifteen events have come in by now, and neither operation may have run yet.
    EXPECT_EQ(dialog->Count("OnRawDataChanged") + dialog->Count("UpdateGraph"), 0);
    dialog->ProcessWindowEvent(idle);
    EXPECT_EQ(dialog->Count("OnRawDataChanged"), 1);
    EXPECT_EQ(dialog->Count("UpdateGraph"), 1);
    EXPECT_EQ(dialog->Count("CalculateMeanSd"), 1);
    EXPECT_FALSE(dialog->m_update_statistics);
    // The base's fill ran: the statistics rows of no cycles stand in the grid.
    EXPECT_EQ(dialog->m_results_table->GetNumberRows(), 6);
    // No units are set and there are no cycles, yet the statistics rows are written: the one
    // marked "#" is row 1 of the six.
    EXPECT_EQ(dialog->m_results_table->GetCellValue(1, 0), "#");
    // A second pass without new events must leave the counts at 1. If a request were not cleared
    // when served, the operation would run again on every idle event.
    dialog->ProcessWindowEvent(idle);
    EXPECT_EQ(dialog->Count("OnRawDataChanged"), 1);
    EXPECT_EQ(dialog->Count("UpdateGraph"), 1);
    EXPECT_EQ(dialog->Count("CalculateMeanSd"), 1);
}

// Sends one event per table row and checks by the probe's call list that the matching handler ran
// exactly once. Some operations stand in several rows, since a menu item and an axis panel, or a
// single and a double click, lead to the same one.
TEST_F(CalculationsDialogBaseTest, EachRoutedEventReachesItsOperation)
{
    struct Row
    {
        wxEventType type;
        int id;
        std::string operation;
    };
    const std::vector<Row> rows = {
        {wxEVT_BUTTON, Base::ID_GRAPH_MENU, "OnGraphMenu"},
        {wxEVT_BUTTON, Base::ID_ALGORITHMS, "OnAlgorithms"},
        {wxEVT_BUTTON, Base::ID_LOAD_TEMPLATE, "OnLoadTemplate"},
        {wxEVT_BUTTON, Base::ID_SAVE_TEMPLATE, "OnSaveTemplate"},
        {wxEVT_BUTTON, Base::ID_SYNC, "OnSyncMainWindow"},
        {wxEVT_MENU, Base::ID_SET_X_SCALE, "OnSetXScale"},
        {wxEVT_MENU, Base::ID_SET_Y_SCALE, "OnSetYScale"},
        {wxEVT_MENU, Base::ID_AUTOSCALE_X, "OnAutoScaleXAxis"},
        {wxEVT_MENU, Base::ID_AUTOSCALE_Y, "OnAutoScaleYAxis"},
        {wxEVT_ZVO_AXIS_AUTOSCALE, Base::ID_Y_AXIS, "OnAutoScaleYAxis"},
        {wxEVT_ZVO_AXIS_AUTOSCALE, Base::ID_X_AXIS, "OnAutoScaleXAxis"},
        {wxEVT_ZVO_AXIS_CHANGESCALE, Base::ID_Y_AXIS, "OnYAxisScaleChanged"},
        {wxEVT_ZVO_AXIS_CHANGESCALE, Base::ID_X_AXIS, "OnXAxisScaleChanged"},
        {wxEVT_CHECKLISTBOX, Base::ID_CYCLE_LIST, "OnGroupChecked"},
        {wxEVT_LISTBOX, Base::ID_CYCLE_LIST, "ShowCyclesInCurrentGroup"},
        {wxEVT_LISTBOX_DCLICK, Base::ID_CYCLE_LIST, "ShowCyclesInCurrentGroup"},
    };
    AnalysisModuleProbe* dialog = Open(ECG_TYPE);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.operation + " " + std::to_string(row.id));
        // Without this, an operation reached by an earlier row, such as OnAutoScaleYAxis, would be
        // counted twice.
        dialog->calls.clear();
        // The event goes straight to the dialog with just a type and an id, so the routing is
        // tested even where the layout made no such control.
        wxCommandEvent event(row.type, row.id);
        dialog->ProcessWindowEvent(event);
        EXPECT_EQ(dialog->Count(row.operation), 1);
    }

    // The XY chart's context menu opens the graph menu; any other window's opens nothing.
    dialog->calls.clear();
    // The two context menu events differ in their window id only. The count of 1 afterwards shows
    // that the chart's was taken and the table's was not.
    wxContextMenuEvent from_graph(wxEVT_CONTEXT_MENU, Base::ID_XY_CHART);
    dialog->ProcessWindowEvent(from_graph);
    wxContextMenuEvent from_table(wxEVT_CONTEXT_MENU, Base::ID_RESULTS_TABLE);
    dialog->ProcessWindowEvent(from_table);
    EXPECT_EQ(dialog->Count("OnGraphMenu"), 1);

    // A cell click highlights the cycle of its row, below the units row.
    dialog->m_cycle_list->Append(wxArrayString(3, std::vector<wxString>{"1", "2", "3"}.data()));
    // Item 1 is checked so that the last line of the test can tell whether highlighting a cycle
    // disturbed the check marks.
    dialog->m_cycle_list->Check(1);
    dialog->m_units_row = 1;
    dialog->calls.clear();
    // The event names grid row 3. With one units row above the cycles this is cycle index 3 - 1 =
    // 2, the last of the three.
    wxGridEvent cell(Base::ID_RESULTS_TABLE, wxEVT_GRID_SELECT_CELL, dialog->m_results_table, 3, 1);
    dialog->ProcessWindowEvent(cell);
    EXPECT_EQ(dialog->Count("OnTableCellSelected"), 1);
    EXPECT_EQ(dialog->m_cycle_list->GetSelection(), 2);
    // Setting a list box selection from code sends no event in wxWidgets, so the handler has to
    // ask for the cycles to be shown itself.
    EXPECT_EQ(dialog->Count("ShowCyclesInCurrentGroup"), 1);
    // Row 0 gives index -1 and row 4 gives index 3, both outside 0 to 2. Neither may select a
    // cycle or show anything, so the count stays at 1.
    for (int row : {0, 4}) { // the units row and a statistics row
        wxGridEvent outside(Base::ID_RESULTS_TABLE, wxEVT_GRID_SELECT_CELL, dialog->m_results_table, row, 1);
        dialog->ProcessWindowEvent(outside);
    }
    EXPECT_EQ(dialog->Count("ShowCyclesInCurrentGroup"), 1);
    EXPECT_TRUE(dialog->m_cycle_list->IsChecked(1));
}

// A module with one range per axis, the Y range with a second flag as two views sharing it
// have, that records the follow-ups. The six handlers are the base's, called past the
// probe's counting ones.
class RangedModuleProbe : public AnalysisModuleProbe
{
public:
    using AnalysisModuleProbe::AnalysisModuleProbe;
    // The range is handed out as pointers into this object, so the base's handlers change the
    // members below directly. The X range names no second flag, which the handlers have to accept.
    AxisRange GraphAxisRange(bool vertical) override
    {
        return vertical ? AxisRange{&y_max, &y_min, &y_auto, &y_second_auto} : AxisRange{&x_max, &x_min, &x_auto};
    }
    // Notes the arguments first and then calls the base, so recording does not replace the base's
    // own follow-up.
    void AfterGraphAxisChange(bool vertical, AxisChange how, bool taken) override
    {
        followups.push_back({vertical, how, taken});
        CCalculationsDialogBase::AfterGraphAxisChange(vertical, how, taken);
    }
    struct Followup
    {
        bool vertical;
        AxisChange how;
        bool taken;
    };
    // The two axes start with different limits, so a handler that wrote to the wrong axis would
    // show up in the checks.
    double x_max = 10.0, x_min = 0.0, y_max = 1.0, y_min = -1.0;
    bool x_auto = true, y_auto = true, y_second_auto = true;
    std::vector<Followup> followups;
};

// Makes a hook that answers the scale dialog by typing both limits and returning the given modal
// result. The texts are filled in for a cancel as well, so a cancelled dialog has new values that
// must be ignored. The hook keeps the bare character pointers, so callers must pass strings that
// outlive it, as literals do.
zvotest::ExpectDriven<CSetScaleDlg> ScaleAnswer(const char* max, const char* min, int answer)
{
    return zvotest::ExpectDriven<CSetScaleDlg>([=](CSetScaleDlg& scale) {
        scale.m_max_text->SetValue(max);
        scale.m_min_text->SetValue(min);
        return answer;
    });
}

// Walks one module through a cancelled and a confirmed dialog, a change on each axis panel and an
// autoscale of each axis. The steps build on one another: later checks rely on the limits left by
// earlier ones, so their order matters.
TEST_F(CalculationsDialogBaseTest, AxisHandlersActOnTheModulesRangeOfTheirAxis)
{
    // The probe is built here directly because Open gives the plain type, and it is not bound to a
    // document. Entering it in the fixture's set takes the place of what Open would do.
    auto* d = new RangedModuleProbe(frame, Base::FIRST_DIALOG_ID + ECG_TYPE);
    dialogs.insert(d);
    using Change = Base::AxisChange;
    // One empty event serves all the calls. Writing d->Base:: before a handler's name calls the
    // base's version without virtual dispatch, past the probe's override that merely counts.
    wxCommandEvent event;

    // A cancelled dialog keeps the range and its flag, and nothing is redrawn.
    wxTEST_DIALOG(d->Base::OnSetXScale(event), ScaleAnswer("5", "-2", wxID_CANCEL));
    EXPECT_EQ(d->x_max, 10.0);
    EXPECT_TRUE(d->x_auto);
    EXPECT_FALSE(d->m_update_graph);
    // A confirmed one sets the X range only, which is then set by hand.
    wxTEST_DIALOG(d->Base::OnSetXScale(event), ScaleAnswer("5", "-2", wxID_OK));
    EXPECT_EQ(d->x_max, 5.0);
    EXPECT_EQ(d->x_min, -2.0);
    EXPECT_FALSE(d->x_auto);
    EXPECT_EQ(d->y_max, 1.0);
    EXPECT_TRUE(d->y_auto);
    // The cancelled dialog left this flag down, so the confirmed one raised it. The graph is then
    // redrawn in an idle pass and not here.
    EXPECT_TRUE(d->m_update_graph);

    // Each axis panel gives its own axis its limits; both flags of a shared range go off.
    d->m_x_axis_panel->m_max = 70.0;
    d->m_x_axis_panel->m_min = 7.0;
    d->m_y_axis_panel->m_max = 3.0;
    d->m_y_axis_panel->m_min = -3.0;
    d->Base::OnYAxisScaleChanged(event);
    EXPECT_EQ(d->y_max, 3.0);
    EXPECT_EQ(d->y_min, -3.0);
    EXPECT_FALSE(d->y_auto);
    EXPECT_FALSE(d->y_second_auto);
    // X still holds the 5 from the dialog, since the Y panel's change must not carry the X panel's
    // new limits along.
    EXPECT_EQ(d->x_max, 5.0);
    d->Base::OnXAxisScaleChanged(event);
    EXPECT_EQ(d->x_max, 70.0);
    EXPECT_EQ(d->x_min, 7.0);

    // Autoscale turns the flags on again and leaves the limits to the module.
    d->Base::OnAutoScaleYAxis(event);
    EXPECT_TRUE(d->y_auto);
    EXPECT_TRUE(d->y_second_auto);
    EXPECT_FALSE(d->x_auto);
    d->Base::OnAutoScaleXAxis(event);
    EXPECT_TRUE(d->x_auto);
    // The range stays at the panel's 70. Working out new limits from the data is left to the
    // module once the flag is on.
    EXPECT_EQ(d->x_max, 70.0);

    // One follow-up per change, told its axis, its kind and whether the range took it.
    const std::vector<std::tuple<bool, Change, bool>> expected = {
        {false, Change::Dialog, false}, {false, Change::Dialog, true},   {true, Change::Panel, true},
        {false, Change::Panel, true},   {true, Change::Automatic, true}, {false, Change::Automatic, true},
    };
    // Six handler calls give six entries, the cancelled dialog's included, which is the one with
    // taken false. The assertion also ends the test before the loop could index past the recorded
    // list.
    ASSERT_EQ(d->followups.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(d->followups[i].vertical, std::get<0>(expected[i]));
        EXPECT_EQ(d->followups[i].how, std::get<1>(expected[i]));
        EXPECT_EQ(d->followups[i].taken, std::get<2>(expected[i]));
    }
}

// The plain probe offers no axis range, and all six base handlers must cope with that by doing
// nothing. The panels get new limits first, so a handler that passed them on would have something
// to pass.
TEST_F(CalculationsDialogBaseTest, AModuleWithoutRangesIgnoresTheAxisHandlers)
{
    AnalysisModuleProbe* d = Open(ECG_TYPE);
    d->m_x_axis_panel->m_max = 70.0;
    d->m_y_axis_panel->m_max = 3.0;
    wxCommandEvent event;
    // No scale dialog opens (the test hook would fail an unexpected one) and no redraw.
    d->Base::OnSetXScale(event);
    d->Base::OnSetYScale(event);
    d->Base::OnXAxisScaleChanged(event);
    d->Base::OnYAxisScaleChanged(event);
    d->Base::OnAutoScaleXAxis(event);
    d->Base::OnAutoScaleYAxis(event);
    EXPECT_FALSE(d->m_update_graph);
    EXPECT_FALSE(d->m_raw_data_changed);
}

// Command events climb from child to parent in wxWidgets, and a dialog's parent is the frame. The
// dialog has the extra style that blocks this, so an id that the frame handles too cannot set off
// the frame's command.
TEST_F(CalculationsDialogBaseTest, CommandEventsStopAtTheDialog)
{
    AnalysisModuleProbe* dialog = Open(ECG_TYPE);
    int reached_frame = 0;
    frame->Bind(
        wxEVT_BUTTON, [&](wxCommandEvent&) { ++reached_frame; }, 12345);
    wxCommandEvent event(wxEVT_BUTTON, 12345);
    event.SetEventObject(dialog->m_setup_panel);
    // The event starts at the set-up panel, inside the dialog, with an id nothing in the dialog is
    // bound to here. The blocked step from dialog to frame alone keeps the count at 0.
    dialog->m_setup_panel->ProcessWindowEvent(event);
    EXPECT_EQ(reached_frame, 0);
}

// Runs both ways of closing through the same checks: the controls are read into the record, the
// record goes to the document, the frame drops its pointer and the dialog is destroyed later. A
// new dialog then has to start from the stored record.
TEST_F(CalculationsDialogBaseTest, CloseBoxAndOkStoreTheRecordUnderTheType)
{
    for (bool ok : {false, true}) {
        SCOPED_TRACE(ok ? "OK" : "close box");
        bool destroyed = false;
        AnalysisModuleProbe* dialog = Open(ECG_TYPE, {}, &destroyed);
        // The dialog must be visible first, or the later check that it is hidden would prove
        // nothing.
        dialog->Show();
        // The two rounds save different values, so the second cannot pass on the record left by
        // the first.
        dialog->saved_value = ok ? 7.0 : 8.0;
        dialog->m_calc_data.m_column_mask.reset(4);
        ASSERT_EQ(frame->GetAnalysisDialog(ECG_TYPE), dialog);
        if (ok) {
            // The press is built by hand and carries the real OK button as its source, as a click
            // would.
            wxCommandEvent press(wxEVT_BUTTON, wxID_OK);
            press.SetEventObject(dialog->FindWindow(wxID_OK));
            dialog->ProcessWindowEvent(press);
        } else {
            dialog->Close();
        }
        // The dialog may still be read here, because wxWidgets puts off the deletion of a closed
        // top-level window until pending events are worked off. All checks on it therefore stand
        // before Settle.
        EXPECT_EQ(dialog->Count("SaveParameterData"), 1);
        EXPECT_FALSE(dialog->IsShown());
        const COfflineCalcData& stored = document.Module().GetAdvAnalysisTableSettings(ECG_TYPE);
        EXPECT_EQ(stored.m_parameters, std::vector<double>{dialog->saved_value});
        EXPECT_FALSE(stored.m_column_mask.test(4));
        EXPECT_EQ(stored.m_analysis_type, ECG_TYPE);
        EXPECT_EQ(frame->GetAnalysisDialog(ECG_TYPE), nullptr);
        zvotest::Settle();
        // The flag is a local of the test and not part of the dialog, so it can be read after the
        // dialog is gone.
        EXPECT_TRUE(destroyed); // the frame forgot it, so it goes
        Forget(dialog);

        // The next launch starts from what was stored.
        AnalysisModuleProbe* next = Open(ECG_TYPE);
        EXPECT_EQ(next->m_calc_data.m_parameters, std::vector<double>{ok ? 7.0 : 8.0});
        EXPECT_FALSE(next->m_display_mask.test(4));
        // This dialog is deleted by hand and never closed, so the frame's pointer has to be
        // cleared first and nothing more is stored.
        frame->SetAnalysisDialog(ECG_TYPE, nullptr);
        Forget(next);
        delete next;
    }
}

// Binds a dialog to type 8, which has no slot in the frame, next to a normal one. Closing it may
// change neither a stored record nor the frame's pointer to the other dialog.
TEST_F(CalculationsDialogBaseTest, DialogOutsideTheAnalysisIdsStoresNothing)
{
    auto* erg = new AnalysisModuleProbe(frame, 10038);
    dialogs.insert(erg);
    erg->UpdateBaseDialogWithData(&document.doc, 8);
    AnalysisModuleProbe* ecg = Open(ECG_TYPE);
    // The parameters of every type are kept beforehand, so a record stored under a wrong type
    // would be noticed wherever it went.
    std::vector<COfflineCalcData> before;
    for (int type = 0; type < Base::NUM_ANALYSIS_TYPES; ++type)
        before.push_back(document.Module().GetAdvAnalysisTableSettings(type));
    erg->Close();
    // The controls are still read into the dialog's own record. It is the step from there to the
    // document that is left out.
    EXPECT_EQ(erg->Count("SaveParameterData"), 1);
    for (int type = 0; type < Base::NUM_ANALYSIS_TYPES; ++type)
        EXPECT_EQ(document.Module().GetAdvAnalysisTableSettings(type).m_parameters, before[size_t(type)].m_parameters);
    EXPECT_EQ(frame->GetAnalysisDialog(ECG_TYPE), ecg);
    zvotest::Settle();
    Forget(erg);
}

TEST_F(CalculationsDialogBaseTest, FrameSlotsFollowTheAnalysisTypes)
{
    std::set<int> slots;
    // The loop starts one below the first type and ends two above the last. Of the types 0 to 13,
    // 8 and 11 have no slot, which leaves 14 - 2 = 12.
    for (int type = -1; type <= 15; ++type) {
        int slot = CMainFrame::AnalysisDialogSlot(type);
        bool has_slot = type >= 0 && type <= 13 && type != 8 && type != 11;
        EXPECT_EQ(slot >= 0, has_slot) << type;
        if (has_slot)
            EXPECT_TRUE(slots.insert(slot).second) << type;
    }
    // The insert in the loop fails for a slot given twice, so twelve entries mean twelve different
    // slots.
    EXPECT_EQ(slots.size(), 12u);
    // Closing is also reported for types without a slot, 8 inside the range and 99 far outside it,
    // and must simply return.
    frame->AdvancedDialogClosed(8);
    frame->AdvancedDialogClosed(99);
}

// A module that made neither a grid nor a cycle list binds, fills and closes.
TEST_F(CalculationsDialogBaseTest, ModuleWithoutGridOrCycleListStillWorks)
{
    ProbeLayout layout;
    layout.hide_results_table = true;
    layout.make_cycle_list = false;
    AnalysisModuleProbe* dialog = Open(ECG_TYPE, layout);
    EXPECT_EQ(dialog->m_results_table, nullptr);
    // The display mask is still worked out although there is no grid to give columns to.
    EXPECT_TRUE(dialog->m_display_mask.test(0));
    // The statistics request makes the idle pass run the table fill, here with a null grid
    // pointer.
    dialog->m_update_statistics = true;
    wxIdleEvent idle;
    dialog->ProcessWindowEvent(idle);
    // There is no grid to name as the event's source, so the dialog stands in, and the handler is
    // called directly. Without a cycle list there is no cycle to show.
    wxGridEvent cell(Base::ID_RESULTS_TABLE, wxEVT_GRID_SELECT_CELL, dialog, 0, 0);
    dialog->OnTableCellSelected(cell);
    EXPECT_EQ(dialog->Count("ShowCyclesInCurrentGroup"), 0);
    dialog->Close();
    // The 42.5 is what the probe saves when a test leaves saved_value alone.
    EXPECT_EQ(document.Module().GetAdvAnalysisTableSettings(ECG_TYPE).m_parameters, std::vector<double>{42.5});
    zvotest::Settle();
    Forget(dialog);

    // One whose own grid stands in the set-up panel gets its columns there.
    layout.make_own_grid = true;
    AnalysisModuleProbe* own = Open(ECG_TYPE, layout);
    ASSERT_NE(own->m_results_table, nullptr);
    EXPECT_EQ(own->m_results_table->GetParent(), own->m_setup_panel);
    EXPECT_EQ(own->m_results_table->GetColLabelValue(0), "Sel");
}

// A dialog without a module: its parameter loading says that it is not implemented, and
// its close stores the record as it stands.
TEST_F(CalculationsDialogBaseTest, BaseWithoutModuleSaysParameterLoadingIsNotImplemented)
{
    // The base class itself is created, with the first dialog id, which belongs to type 0.
    auto* dialog = new CCalculationsDialogBase(frame, Base::FIRST_DIALOG_ID, wxT("Base"), wxDefaultPosition,
                                               wxSize(800, 600), wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
    dialog->UpdateBaseDialogWithData(&document.doc, 0);
    // The title is the file name alone, as the prefix seen in the other tests comes from the
    // module.
    EXPECT_EQ(dialog->GetTitle(), "rat 12 baseline.v2");
    zvotest::DialogRecord boxes;
    wxTEST_DIALOG(dialog->LoadParameterData(), zvotest::ExpectBox(&boxes, wxOK));
    ASSERT_EQ(boxes.messages.size(), 1u);
    EXPECT_EQ(boxes.messages[0], "Not Yet Implemented\n");
    EXPECT_EQ(boxes.captions[0], "Message");

    // Its close stores the record of type 0 as it stands.
    dialog->m_calc_data.m_parameters = {3.0};
    dialog->Close();
    EXPECT_EQ(document.Module().GetAdvAnalysisTableSettings(0).m_parameters, std::vector<double>{3.0});
    zvotest::Settle();
}

// ---- The options dialog.

using Mask = OptionsDialog::Mask;

// Builds a 256-bit column set from the listed bits, the rest being clear. A bit of 256 or more
// would make set throw.
Mask MaskOf(std::initializer_list<size_t> bits)
{
    Mask mask;
    for (size_t bit : bits)
        mask.set(bit);
    return mask;
}

// Returns list positions and not parameter numbers. The list leaves out entry 0 of the catalog, so
// position i stands for parameter i + 1.
std::vector<int> SelectedEntries(const OptionsDialog& dialog)
{
    wxArrayInt selections;
    dialog.m_parameter_list->GetSelections(selections);
    return std::vector<int>(selections.begin(), selections.end());
}

// Checks the shift between list positions and mask bits in both directions: from the mask passed
// in to the selected entries, and from the selected entries back through UpdateSelection.
TEST_F(CalculationsDialogBaseTest, OptionsDialogListsTheCatalogFromEntryOne)
{
    const std::vector<wxString>& labels = CZvoOnlineCalcData::Online_PVLOOP_Long_Labels;
    Mask passed = MaskOf({0, 2, 5, 30, 31, 100, 255});
    OptionsDialog dialog(frame, labels.data(), 31, passed, Base::ID_OPTIONS_DIALOG, wxT("Options"), wxDefaultPosition,
                         wxSize(400, 600), wxDEFAULT_DIALOG_STYLE);
    ASSERT_EQ(dialog.m_parameter_list->GetCount(), 30u);
    EXPECT_EQ(dialog.m_parameter_list->GetString(0), labels[1]);
    EXPECT_EQ(dialog.m_parameter_list->GetString(29), labels[30]);
    // Parameters 2, 5 and 30 stand at positions 1, 4 and 29. Bit 0 has no entry and bits 31 and
    // 100 lie past the catalog.
    EXPECT_EQ(SelectedEntries(dialog), (std::vector<int>{1, 4, 29})); // bits from N ignored
    EXPECT_TRUE(dialog.m_parameter_list->HasFlag(wxLB_EXTENDED));
    // Entry 1 of the time choice is preselected because bit 255 is set in the mask passed in.
    EXPECT_EQ(dialog.m_time_choice->GetSelection(), 1);
    EXPECT_EQ(dialog.m_time_choice->GetCount(), 2u);
    EXPECT_TRUE(dialog.m_time_choice->HasFlag(wxCB_READONLY));
    EXPECT_EQ(dialog.m_parameter_list->GetId(), OptionsDialog::ID_PARAMETER_LIST);
    EXPECT_EQ(dialog.m_time_choice->GetId(), OptionsDialog::ID_TIME_CHOICE);
    EXPECT_TRUE(dialog.HasExtraStyle(wxWS_EX_BLOCK_EVENTS));
    EXPECT_EQ(passed, MaskOf({0, 2, 5, 30, 31, 100, 255})); // the caller's set is not touched

    // UpdateSelection builds the set anew from the controls: with nothing selected, bit 0 is still
    // there, bit 255 comes from the time choice, and 31 and 100 are gone.
    dialog.m_parameter_list->DeselectAll();
    dialog.UpdateSelection();
    EXPECT_EQ(dialog.m_selection, MaskOf({0, 255}));
    // Positions 0 and 3 give bits 1 and 4, and the time choice at 0 leaves bit 255 out.
    dialog.m_parameter_list->SetSelection(0);
    dialog.m_parameter_list->SetSelection(3);
    dialog.m_time_choice->SetSelection(0);
    dialog.UpdateSelection();
    EXPECT_EQ(dialog.m_selection, MaskOf({0, 1, 4}));
}

// Presses the Table Options button three times, with a hook answering the options dialog. The mask
// and the time display left by one press are the start of the next, so the order of the steps
// counts.
TEST_F(CalculationsDialogBaseTest, TableOptionsStoresTheChoiceOnOkOnly)
{
    AnalysisModuleProbe* dialog = Open(ECG_TYPE);
    // Bits 40 and 200 lie beyond the 31 parameters: they tell a mask left as it was from one built
    // anew by the options dialog.
    dialog->m_calc_data.m_column_mask = MaskOf({1, 2, 40, 200});
    dialog->m_time_display_mode = 2; // elapsed minutes and seconds
    int preselected_time = -1;
    std::vector<int> preselected;
    // Makes a hook for the wanted result. The inner function outlives this call, so it takes
    // result by value, while the two preselected variables belong to the test and are written by
    // reference. Entry 4 is selected for Cancel too, so that there is a choice to be dropped.
    auto answer = [&](int result) {
        return zvotest::ExpectDriven<OptionsDialog>([&, result](OptionsDialog& options) {
            preselected_time = options.m_time_choice->GetSelection();
            preselected = SelectedEntries(options);
            EXPECT_EQ(options.GetId(), Base::ID_OPTIONS_DIALOG);
            EXPECT_EQ(options.GetTitle(), "Offline Calculations Options Dialog");
            options.m_parameter_list->DeselectAll();
            options.m_parameter_list->SetSelection(4);
            return result;
        });
    };
    wxCommandEvent press(wxEVT_BUTTON, Base::ID_TABLE_OPTIONS);

    // Cancel: only bit 255 follows the time display in use.
    wxTEST_DIALOG(dialog->ProcessWindowEvent(press), answer(wxID_CANCEL));
    // Mode 2 has no entry of its own in the time choice. Modes other than 0 would show as entry 1,
    // the one bit 255 stands for, as this mode does.
    EXPECT_EQ(preselected_time, 1);
    EXPECT_EQ(preselected, (std::vector<int>{0, 1}));
    EXPECT_EQ(dialog->m_calc_data.m_column_mask, MaskOf({1, 2, 40, 200, 255}));
    EXPECT_EQ(dialog->m_time_display_mode, 2);
    EXPECT_EQ(dialog->Count("CalculateMeanSd"), 0);

    // OK: bit 0 set, bits from N cleared, bit 255 from the choice; the elapsed display
    // becomes the time of day; the columns and the table are rebuilt.
    wxTEST_DIALOG(dialog->ProcessWindowEvent(press), answer(wxID_OK));
    // Entry 4 is parameter 5. The old bits 1 and 2 went with the deselection, and 40 and 200 went
    // because they are outside the catalog.
    EXPECT_EQ(dialog->m_calc_data.m_column_mask, MaskOf({0, 5, 255}));
    EXPECT_EQ(dialog->m_time_display_mode, 1);
    EXPECT_EQ(dialog->Count("CalculateMeanSd"), 1);
    ASSERT_EQ(dialog->m_results_table->GetNumberCols(), 2);
    EXPECT_EQ(dialog->m_results_table->GetColLabelValue(1), CZvoOnlineCalcData::Online_PVLOOP_Short_Labels[5]);

    // The seconds display clears bit 255 and gives mode 0.
    dialog->m_time_display_mode = 0;
    wxTEST_DIALOG(dialog->ProcessWindowEvent(press),
                  zvotest::ExpectDriven<OptionsDialog>([](OptionsDialog&) { return wxID_OK; }));
    EXPECT_EQ(dialog->m_time_display_mode, 0);
    EXPECT_FALSE(dialog->m_calc_data.m_column_mask.test(255));
}

// A channel choice lists the titles by mapped index (after "None" when optional) and picks
// the stored channel, else the last title holding a preferred word, else the first item.
TEST_F(CalculationsDialogBaseTest, ChannelChoicePicksTheStoredThenThePreferredChannel)
{
    // The keys are channel indices with gaps, so the position in the list and the channel differ:
    // "Resp" is the third item but channel 5. The map's order of keys is the order of the list.
    const std::map<int, wxString> titles = {{0, wxT("BP")}, {3, wxT("SPIKE 1")}, {5, wxT("Resp")}, {9, wxT("SPIKE 2")}};
    struct Case
    {
        const char* name;
        bool optional;
        int wanted;
        std::vector<wxString> preferred;
        wxString chosen;
        int channel;
    };
    // Channel 7 is in no title, so wanting it brings the preferred words into play. Wanting
    // NO_CHANNEL on an optional list counts as a stored choice: "None" is kept although "SPIKE"
    // would match two titles.
    const Case cases[] = {
        {"stored", false, 5, {wxT("SPIKE")}, wxT("Resp"), 5},
        {"last preferred", false, 7, {wxT("SPIKE")}, wxT("SPIKE 2"), 9},
        {"any preferred word", false, 7, {wxT("ECG"), wxT("Resp")}, wxT("Resp"), 5},
        {"no preferred title", false, 7, {wxT("EKG")}, wxT("BP"), 0},
        {"nothing preferred", false, 7, {}, wxT("BP"), 0},
        {"none stored", true, Base::NO_CHANNEL, {wxT("SPIKE")}, wxT("None"), Base::NO_CHANNEL},
        {"optional, preferred", true, 7, {wxT("SPIKE")}, wxT("SPIKE 2"), 9},
        {"optional, nothing preferred", true, 7, {}, wxT("None"), Base::NO_CHANNEL},
    };
    wxChoice* choice = new wxChoice(frame, wxID_ANY);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The leftover item shows that filling replaces the old content. If it were kept, the
        // count and the position of "BP" would be off by one.
        choice->Append(wxT("left over"));
        Base::FillChannelChoice(*choice, titles, c.optional, c.wanted, c.preferred);
        ASSERT_EQ(choice->GetCount(), titles.size() + (c.optional ? 1u : 0u));
        EXPECT_EQ(choice->GetString(c.optional ? 1u : 0u), wxT("BP"));
        EXPECT_EQ(choice->GetStringSelection(), c.chosen);
        // The channel is read back from the control alone, which has to give 9 for "SPIKE 2" and
        // not its position 3.
        EXPECT_EQ(Base::SelectedChannel(*choice), c.channel);
    }
    // Without titles nothing is chosen, and no channel is selected.
    Base::FillChannelChoice(*choice, {}, false, 0, {wxT("SPIKE")});
    EXPECT_TRUE(choice->IsEmpty());
    EXPECT_EQ(Base::SelectedChannel(*choice), Base::NO_CHANNEL);
    choice->Destroy();
}

// The set-up row's columns: the notebook column stretches at the start, the labelled list
// column stands at the end, each spaced as its module asks.
TEST_F(CalculationsDialogBaseTest, SetUpColumnsTakeTheModulesSpacing)
{
    struct Case
    {
        const char* name;
        int border;
        int notebook_border;
        CheckListColumnLayout list;
    };
    // The list layout gives the column's border, the label's flags and border, then the list's
    // flags and border. A sixth value, used by the last case alone, is the list's least width, and
    // the others keep the default one.
    const Case cases[] = {
        {"as the cycle and sweep modules", 3, 3, CheckListColumnLayout()},
        {"as the pressure-volume module", 2, 5, {2, wxLEFT | wxRIGHT | wxTOP, 5, wxEXPAND, 0}},
        {"as the metabolic module", 2, 5, {2, wxALL, 5, wxEXPAND, 0}},
        {"as the ECG module's group list", 0, 5, {2, wxLEFT | wxRIGHT | wxTOP, 5, 0, 0}},
        {"as the dose-response selections",
         5,
         5,
         {0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5, wxALIGN_CENTER_HORIZONTAL | wxALL, 5, 50}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* panel = new wxPanel(frame, wxID_ANY);
        auto* row = new wxBoxSizer(wxHORIZONTAL);
        panel->SetSizer(row);
        // The call below hands its new sizer back through this pointer, so that a module could add
        // more to the column. The label comes back the same way.
        wxBoxSizer* column = nullptr;
        wxNotebook* notebook = Base::AddNotebookColumn(panel, row, 10040, column, c.border, c.notebook_border);
        wxArrayString items;
        items.Add(wxT("UnSorted"));
        wxStaticText* label = nullptr;
        wxCheckListBox* list = Base::AddCheckListColumn(panel, row, wxT("Cycles \nSelected"), 10041,
                                                        wxLB_SINGLE | wxLB_NEEDED_SB, items, &label, c.list);
        ASSERT_EQ(row->GetItemCount(), 2u);
        // The cast is needed: a plain 0 is also a null pointer constant, and GetItem has overloads
        // for windows and sizers too.
        const wxSizerItem* left = row->GetItem(size_t(0));
        ASSERT_EQ(left->GetSizer(), column);
        EXPECT_EQ(left->GetProportion(), 1);
        EXPECT_EQ(left->GetFlag(), wxEXPAND | wxALL);
        EXPECT_EQ(left->GetBorder(), c.border);
        ASSERT_EQ(column->GetItemCount(), 1u);
        EXPECT_EQ(column->GetItem(size_t(0))->GetWindow(), notebook);
        EXPECT_EQ(column->GetItem(size_t(0))->GetProportion(), 1);
        EXPECT_EQ(column->GetItem(size_t(0))->GetFlag(), wxEXPAND | wxALL);
        EXPECT_EQ(column->GetItem(size_t(0))->GetBorder(), c.notebook_border);
        EXPECT_EQ(notebook->GetId(), 10040);

        const wxSizerItem* right = row->GetItem(size_t(1));
        // A proportion of 0 keeps the list column at its own width, and the notebook column with 1
        // takes what is left of the row.
        EXPECT_EQ(right->GetProportion(), 0);
        EXPECT_EQ(right->GetFlag(), wxEXPAND | wxALL);
        EXPECT_EQ(right->GetBorder(), c.list.column_border);
        wxSizer* list_column = right->GetSizer();
        ASSERT_NE(list_column, nullptr);
        ASSERT_EQ(list_column->GetItemCount(), 2u);
        const wxSizerItem* label_item = list_column->GetItem(size_t(0));
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label_item->GetWindow(), label);
        EXPECT_EQ(label->GetLabel(), wxT("Cycles \nSelected"));
        EXPECT_EQ(label_item->GetProportion(), 0);
        EXPECT_EQ(label_item->GetFlag(), c.list.label_flags);
        EXPECT_EQ(label_item->GetBorder(), c.list.label_border);
        const wxSizerItem* list_item = list_column->GetItem(size_t(1));
        EXPECT_EQ(list_item->GetWindow(), list);
        EXPECT_EQ(list_item->GetProportion(), 1);
        EXPECT_EQ(list_item->GetFlag(), c.list.list_flags);
        EXPECT_EQ(list_item->GetBorder(), c.list.list_border);
        EXPECT_EQ(list->GetId(), 10041);
        // The width is set as a minimum, so the list may still be wider than this.
        EXPECT_EQ(list->GetMinSize().GetWidth(), c.list.list_width);
        EXPECT_TRUE(list->HasFlag(wxLB_SINGLE));
        ASSERT_EQ(list->GetCount(), 1u);
        EXPECT_EQ(list->GetString(0), wxT("UnSorted"));
        // Destroying the panel takes its controls and sizers with it, so the ids 10040 and 10041
        // are free for the next case.
        panel->Destroy();
    }
}

// Shows a dialog for a while when ZVO_ANALYSIS_SCREENSHOT is set, so that the screen can be
// taken meanwhile; the dialog's own picture is written to the named file.
TEST_F(CalculationsDialogBaseTest, ScreenshotOfTheDialog)
{
    const char* path = std::getenv("ZVO_ANALYSIS_SCREENSHOT");
    // Without the variable the test is reported as skipped, so an ordinary run opens no window for
    // a picture.
    if (!path)
        GTEST_SKIP() << "no screenshot asked for";
    AnalysisModuleProbe* dialog = Open(ECG_TYPE);
    dialog->m_units.assign(CZvoOnlineCalcData::Online_PVLOOP_Units.begin(),
                           CZvoOnlineCalcData::Online_PVLOOP_Units.end());
    // The units were set after binding, so the columns are rebuilt to get the units row before the
    // table is filled.
    dialog->OnUpdateTableColumns();
    for (int j = 0; j < 12; ++j) {
        dialog->m_cycle_list->Append(wxString::Format(wxT("Cycle %d"), j + 1));
        // Unchecks the cycles at 2 and 7, named "Cycle 3" and "Cycle 8", so the picture shows both
        // states.
        dialog->m_cycle_list->Check(unsigned(j), j % 5 != 2);
        // Each cycle needs one value per parameter. Parameter 1 is the time column and advances by
        // 0.8 per cycle. The others spread by parameter and cycle: parameter 3 of cycle index 2 is
        // 30 + 0.74 = 30.74.
        std::vector<double> row(size_t(dialog->m_num_parameters));
        for (size_t i = 0; i < row.size(); ++i)
            row[i] = i == 1 ? 0.8 * j : 10.0 * double(i) + 0.37 * j;
        dialog->m_cycle_values.push_back(row);
    }
    // The count is kept apart from the vector of values, so it has to be set by hand before the
    // table is calculated.
    dialog->m_num_cycles = 12;
    dialog->CalculateMeanSd();
    dialog->SetSize(0, 0, 800, 600);
    zvotest::ShowForAPicture(dialog);
}

} // namespace
