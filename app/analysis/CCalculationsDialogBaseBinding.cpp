// Binding to a document, idle requests, storing on close, the columns and the small
// handlers of the analysis dialog base.
#include "CCalculationsDialogBase.h"

#include "CAxisPanel.h"
#include "CCycleCurves.h"
#include "CDisplayChannel.h"
#include "CDisplaySettings.h"
#include "AppResources.h"
#include "CAnalysisDialogHost.h"
#include "COfflineCalculationsOptionsDialog.h"
#include "CResultsGridTable.h"
#include "CPlxDocument.h"
#include "CTraceLog.h"
#include "ChannelTitles.h"

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/checklst.h>
#include <wx/ctrlsub.h>
#include <wx/filename.h>
#include <wx/grid.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/splitter.h>
#include <wx/stattext.h>

#include <algorithm>

// Ties an analysis dialog to a document, builds its common controls, rebuilds the grid columns,
// changes axis ranges and stores the settings on closing. Binding copies the document's table
// settings into m_calc_data; the dialog works on that copy and StoreSettings hands it back. Many
// handlers only raise a flag, and OnIdle does the work later, so a burst of events costs one pass.
// Modules plug in through operations such as GraphAxisRange, UpdateGraph and LoadParameterData,
// whose base forms do little or nothing. UseCatalog has to supply the labels before binding
// rebuilds the columns.
bool CCalculationsDialogBase::UpdateBaseDialogWithData(CPlxDocument* doc, int type)
{
    CTraceLog::Append(wxT("CCalculationsDialogBase::UpdateBaseDialogWithData entered\n"));
    m_document = doc;
    m_file_name = doc->GetFileName();
    wxString name;
    if (!m_file_name.empty())
        wxFileName::SplitPath(m_file_name, nullptr, &name, nullptr);
    SetTitle(m_title_prefix + name);
    CDisplaySettings settings(doc->DataModule().GetDisplaySettings());
    // The doubled percent sign survives as one, so a precision of 3 gives the format "%.3f".
    m_value_format = wxString::Format(wxT("%%.%df"), settings.m_data_precision);
    m_calc_data = doc->DataModule().GetAdvAnalysisTableSettings(type);
    // Comes after the settings are fetched, because it also writes the type into m_calc_data;
    // fetched later, the record would overwrite it.
    SetAnalysisType(type);
    // Needs the new m_calc_data, since the shown columns are taken from its column mask.
    OnUpdateTableColumns();
    m_sync_start = doc->DisplayStart();
    m_sync_end = doc->DisplayStart() + doc->DisplayTime();
    return true;
}

// The type is kept in the dialog and in the record, so both agree when the record is stored.
void CCalculationsDialogBase::SetAnalysisType(int type)
{
    m_analysis_type = type;
    m_calc_data.m_analysis_type = type;
}

// Both ends are included, so 3 and 5 mark columns 3, 4 and 5. Marks from earlier calls stay, and
// first above last marks nothing.
void CCalculationsDialogBase::SetNoValueColumns(size_t first, size_t last)
{
    for (size_t column = first; column <= last; ++column)
        m_no_value_mask.set(column);
}

// ---- Channel choices.

void CCalculationsDialogBase::FillChannelChoice(wxItemContainer& choice, const std::map<int, wxString>& titles,
                                                bool optional, int wanted, const std::vector<wxString>& preferred)
{
    choice.Clear();
    // "None" goes in before the channels and so is item 0, which the selection below relies on.
    if (optional)
        choice.Append(_("None"), reinterpret_cast<void*>(intptr_t(NO_CHANNEL)));
    int selected = wxNOT_FOUND;
    int last_preferred = wxNOT_FOUND;
    for (const auto& entry : titles) {
        const int index = entry.first;
        const wxString& title = entry.second;
        // The channel index travels as client data because item positions differ from it: with
        // "None" and channels 0 and 3, channel 3 is item 2.
        const int item = choice.Append(title, reinterpret_cast<void*>(intptr_t(index)));
        if (index == wanted)
            selected = item;
        // Each match replaces the one before, so the last title containing a preferred text wins.
        if (std::any_of(preferred.begin(), preferred.end(), [&title](const wxString& p) { return title.Contains(p); }))
            last_preferred = item;
    }
    if (optional && wanted == NO_CHANNEL)
        selected = 0;
    // The wanted channel comes first, then the preferred title, then item 0. An empty list ends
    // with no selection.
    if (selected == wxNOT_FOUND)
        selected = last_preferred;
    if (selected == wxNOT_FOUND && !choice.IsEmpty())
        selected = 0;
    if (selected != wxNOT_FOUND)
        choice.SetSelection(selected);
}

// Reads back the index FillChannelChoice stored, so it fits only choices filled that way. No
// selection and "None" both give NO_CHANNEL.
int CCalculationsDialogBase::SelectedChannel(const wxItemContainer& choice)
{
    const int item = choice.GetSelection();
    if (item == wxNOT_FOUND)
        return NO_CHANNEL;
    return int(reinterpret_cast<intptr_t>(choice.GetClientData(unsigned(item))));
}

void CCalculationsDialogBase::LoadFirstChannel(wxItemContainer& choice, const std::vector<wxString>& preferred)
{
    const std::map<int, wxString> titles = ChannelTitlesOf(m_document);
    std::vector<int32_t>& channels = m_calc_data.m_channels;
    // A record without channels gets channel 0, which makes channels[0] valid. The entry goes into
    // m_calc_data itself; if the choice falls back to another item, channels[0] is not changed
    // here.
    if (channels.empty())
        channels.push_back(0);
    FillChannelChoice(choice, titles, false, channels[0], preferred);
}

// The notebook is a child of the panel, while the new column sizer only places it. The column is
// handed back so that the caller can add controls below the notebook.
wxNotebook* CCalculationsDialogBase::AddNotebookColumn(wxWindow* panel, wxBoxSizer* columns, int notebook_id,
                                                       wxBoxSizer*& column, int border, int notebook_border)
{
    column = new wxBoxSizer(wxVERTICAL);
    columns->Add(column, 1, wxEXPAND | wxALL, border);
    auto* notebook = new wxNotebook(panel, notebook_id);
    column->Add(notebook, 1, wxEXPAND | wxALL, notebook_border);
    return notebook;
}

wxNotebook* CCalculationsDialogBase::AddSetupNotebookRow(wxBoxSizer*& columns, int notebook_id, wxBoxSizer*& column,
                                                         int border, int notebook_border)
{
    columns = new wxBoxSizer(wxHORIZONTAL);
    // The panel takes ownership of the sizer and deletes one set before, so a second call would
    // invalidate the earlier row.
    m_setup_panel->SetSizer(columns);
    return AddNotebookColumn(m_setup_panel, columns, notebook_id, column, border, notebook_border);
}

wxCheckListBox* CCalculationsDialogBase::AddCheckListColumn(wxWindow* panel, wxBoxSizer* columns, const wxString& label,
                                                            int list_id, long style, const wxArrayString& items,
                                                            wxStaticText** label_text,
                                                            const CheckListColumnLayout& layout)
{
    auto* column = new wxBoxSizer(wxVERTICAL);
    // Proportion 0 keeps the list at its own width, while notebook columns with proportion 1 share
    // what remains.
    columns->Add(column, 0, wxEXPAND | wxALL, layout.column_border);
    auto* text = new wxStaticText(panel, wxID_STATIC, label);
    if (label_text)
        *label_text = text;
    column->Add(text, 0, layout.label_flags, layout.label_border);
    auto* list = new wxCheckListBox(panel, list_id, wxDefaultPosition, wxSize(layout.list_width, -1), items, style);
    column->Add(list, 1, layout.list_flags, layout.list_border);
    return list;
}

wxButton* CCalculationsDialogBase::AddActionRow(wxWindow* panel, wxSizer* column, int action_id, const wxString& action,
                                                int status_id, wxStaticText*& status, int border)
{
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    column->Add(row, 0, wxEXPAND | wxALL, border);
    auto* button = new wxButton(panel, action_id, action);
    row->Add(button, 0, wxALL, border);
    status = new wxStaticText(panel, status_id, _("Status:"));
    // The status text takes the width the button leaves, which gives longer messages room.
    row->Add(status, 1, wxALIGN_CENTER_VERTICAL | wxALL, border);
    return button;
}

// Derives the shown columns from the stored mask and starts the grid afresh. With 5 parameters and
// bits 1, 3 and 7 set, bit 7 is dropped and bit 0 added, giving "Sel", parameter 1 and parameter
// 3.
void CCalculationsDialogBase::OnUpdateTableColumns()
{
    CTraceLog::Append(wxT("CCalculationsDialogBase::OnUpdateTableColumns entered\n"));
    m_display_mask = m_calc_data.m_column_mask;
    // Clears the bits that stand for no parameter. A negative count is raised to 0 first, as it
    // would turn into a huge size_t.
    for (size_t i = size_t(std::max(m_num_parameters, 0)); i < COfflineCalcData::NUM_COLUMN_BITS; ++i)
        m_display_mask.reset(i);
    // The "Sel" column is shown whatever the mask says, so the new table has at least one column.
    m_display_mask.set(0);
    // With a unit for each parameter, row 0 holds the units and the cycles begin at row 1.
    if (int(m_units.size()) >= m_num_parameters)
        m_units_row = 1;
    // A module that made no grid has no columns to rebuild.
    if (m_results_table) {
        wxGrid* grid = m_results_table;
        grid->BeginBatch();
        // A fresh table drops the old cells; the grid makes its own table only once.
        grid->SetTable(new CResultsGridTable(1, int(m_display_mask.count())), true, wxGrid::wxGridSelectCells);
        grid->SetRowLabelSize(50);
        grid->SetColSize(0, 20);
        grid->SetCornerLabelValue(_("*"));
        grid->SetColLabelValue(0, _("Sel"));
        int k = 0;
        for (int i = 1; i < m_num_parameters; ++i) {
            if (!m_display_mask.test(size_t(i)))
                continue;
            // k counts grid columns and i counts parameters; a hidden parameter moves i on but not
            // k.
            ++k;
            grid->SetColLabelValue(k, m_short_labels[i]);
            if (m_units_row == 1)
                grid->SetCellValue(0, k, m_units[size_t(i)]);
        }
        grid->AutoSizeColumns(true);
        grid->EndBatch();
        grid->ForceRefresh();
    }
    CTraceLog::Append(wxT("CCalculationsDialogBase::OnUpdateTableColumns exit\n"));
}

void CCalculationsDialogBase::OnTableOptions(wxCommandEvent&)
{
    std::bitset<COfflineCalcData::NUM_COLUMN_BITS>& mask = m_calc_data.m_column_mask;
    // The last bit of the mask carries the time display mode rather than a column: it is set from
    // the mode here and turned back into 1 or 0 after OK.
    mask.set(COfflineCalcData::NUM_COLUMN_BITS - 1, m_time_display_mode != 0);
    COfflineCalculationsOptionsDialog dialog(
        this, m_long_labels, m_num_parameters, mask, ID_OPTIONS_DIALOG, _("Offline Calculations Options Dialog"),
        wxDefaultPosition, wxSize(400, 600),
        wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER | wxTAB_TRAVERSAL);
    if (dialog.ShowModal() != wxID_OK)
        return;
    dialog.UpdateSelection();
    mask = dialog.m_selection;
    m_time_display_mode = mask.test(COfflineCalcData::NUM_COLUMN_BITS - 1) ? 1 : 0;
    // The rebuild leaves a one-row table without values, so the columns come first and
    // CalculateMeanSd then fills them.
    OnUpdateTableColumns();
    CalculateMeanSd();
}

// ---- Idle requests.

void CCalculationsDialogBase::OnIdle(wxIdleEvent& event)
{
    // Raw data goes first: if its handler asks for a new graph or new statistics, the checks below
    // serve that in the same idle event.
    if (m_raw_data_changed)
        OnRawDataChanged();
    // The flag is not cleared here, so a module's UpdateGraph has to do it or it runs again at the
    // next idle event.
    if (m_update_graph)
        UpdateGraph();
    if (m_update_statistics) {
        m_update_statistics = false;
        CalculateMeanSd();
    }
    // Lets the idle event go on to the other handlers, the toolkit's own among them.
    event.Skip();
}

// Needs a bound document and both axis panels. Without display settings the panels keep their
// divisions.
void CCalculationsDialogBase::FixResultAxisDivisions()
{
    const CDisplaySettings* settings = m_document->GetDisplayWindow().p_display_settings;
    if (!settings)
        return;
    for (CAxisPanel* panel : {m_x_axis_panel, m_y_axis_panel}) {
        panel->m_num_minor_divisions = settings->m_num_minor_divisions;
        panel->m_lock_minor_divisions = true;
    }
}

namespace {

// A range set by hand must not be replaced by the next automatic scaling. Either flag pointer may
// be null.
void StopAutomatic(const CCalculationsDialogBase::AxisRange& range)
{
    if (range.automatic)
        *range.automatic = false;
    if (range.second_automatic)
        *range.second_automatic = false;
}

} // namespace

// A null max marks an axis without a range. Once max is set, min is used unchecked, so a module
// gives both or neither. On a false result the automatic flags stay as they were.
bool CCalculationsDialogBase::SetRangeByDialog(const AxisRange& range)
{
    if (!range.max || !AppResources::SetScaleWithDialog(this, *range.max, *range.min))
        return false;
    StopAutomatic(range);
    return true;
}

bool CCalculationsDialogBase::SetRangeFromPanel(const CAxisPanel& panel, const AxisRange& range)
{
    if (!range.max)
        return false;
    *range.max = panel.m_max;
    *range.min = panel.m_min;
    StopAutomatic(range);
    return true;
}

// The base offers no range, so its pointers are null and each kind of axis change ends as not
// taken.
CCalculationsDialogBase::AxisRange CCalculationsDialogBase::GraphAxisRange(bool)
{
    return {};
}

bool CCalculationsDialogBase::AutoScaleGraphAxis(bool vertical)
{
    const AxisRange range = GraphAxisRange(vertical);
    if (range.automatic)
        *range.automatic = true;
    if (range.second_automatic)
        *range.second_automatic = true;
    // The first flag alone decides the result, so a module with a single flag has to put it in
    // automatic.
    return range.automatic != nullptr;
}

void CCalculationsDialogBase::AfterGraphAxisChange(bool, AxisChange, bool taken)
{
    if (taken)
        m_update_graph = true;
}

// Menu items and axis panels all meet here. Setting the Y scale goes from OnSetYScale through
// SetRangeByDialog to AfterGraphAxisChange, which raises m_update_graph for the next idle event.
void CCalculationsDialogBase::ChangeGraphAxis(bool vertical, AxisChange how)
{
    bool taken = false;
    switch (how) {
    case AxisChange::Dialog:
        taken = SetRangeByDialog(GraphAxisRange(vertical));
        break;
    case AxisChange::Panel: {
        const CAxisPanel* panel = vertical ? m_y_axis_panel : m_x_axis_panel;
        taken = panel && SetRangeFromPanel(*panel, GraphAxisRange(vertical));
        break;
    }
    case AxisChange::Automatic:
        taken = AutoScaleGraphAxis(vertical);
        break;
    }
    // Called for a change that was not taken as well, so a module can react to both outcomes.
    AfterGraphAxisChange(vertical, how, taken);
}

void CCalculationsDialogBase::OnUpdateGraph(wxCommandEvent&)
{
    m_update_graph = true;
}

void CCalculationsDialogBase::OnSpinctrlUpdated(wxSpinEvent&)
{
    m_raw_data_changed = true;
}

void CCalculationsDialogBase::OnDoubleSpinctrlUpdated(wxSpinDoubleEvent&)
{
    m_raw_data_changed = true;
}

void CCalculationsDialogBase::OnCursorsChange(wxCommandEvent&)
{
    m_raw_data_changed = true;
}

void CCalculationsDialogBase::OnGroupSelected(wxCommandEvent&)
{
    ShowCyclesInCurrentGroup();
}

void CCalculationsDialogBase::OnGroupChecked(wxCommandEvent&)
{
    ShowCyclesInCurrentGroup();
}

void CCalculationsDialogBase::ShowCyclesInCurrentGroup()
{
    m_update_graph = true;
}

void CCalculationsDialogBase::OnRawDataChanged()
{
    // A module that replaces this has to clear the flag too, or OnIdle calls it again and again.
    m_raw_data_changed = false;
}

void CCalculationsDialogBase::OnTableCellSelected(wxGridEvent& event)
{
    // With a units row, grid row 3 is list item 2, and the units row itself gives -1 and is
    // ignored.
    int row = event.GetRow() - m_units_row;
    // Without a cycle list no row stands for a cycle.
    if (!m_cycle_list || row < 0 || row >= int(m_cycle_list->GetCount()))
        return;
    m_cycle_list->SetSelection(row);
    // SetSelection sends no selection event, so the graph update has to be asked for directly.
    ShowCyclesInCurrentGroup();
}

void CCalculationsDialogBase::OnContextMenu(wxContextMenuEvent& event)
{
    if (event.GetId() != ID_XY_CHART)
        return;
    // The right click is recast as a button command, so the chart and the menu button share
    // OnGraphMenu.
    wxCommandEvent command(wxEVT_BUTTON, ID_XY_CHART);
    command.SetEventObject(event.GetEventObject());
    OnGraphMenu(command);
}

void CCalculationsDialogBase::OnSplitterChange(wxSplitterEvent&)
{
    if (!m_graph_panel)
        return;
    m_graph_panel->Layout();
    m_graph_panel->Refresh();
    if (m_graph_menu_button)
        m_graph_menu_button->Refresh();
}

// ---- Storing the settings.

void CCalculationsDialogBase::StoreSettings()
{
    int type = GetId() - FIRST_DIALOG_ID;
    // Runs before the record is handed over, so that what the module saves into m_calc_data goes
    // along.
    SaveParameterData();
    // The data module ignores types outside 0 to 14, the frame types without a slot.
    if (m_document)
        m_document->DataModule().SetAdvAnalysisTableSettings(SettingsRecordType(), m_calc_data);
    // A parent that is not a host gives null and is not told. The host gets the dialog's offset
    // from FIRST_DIALOG_ID, for example 3 for the fourth id.
    if (auto* host = dynamic_cast<CAnalysisDialogHost*>(GetParent()))
        host->AdvancedDialogClosed(type);
}

// A modal dialog only ends its loop and is left to its caller. A modeless one is hidden at once
// but destroyed later, because its own close handler is still running.
void CCalculationsDialogBase::FinishClosing(int result)
{
    if (IsModal()) {
        EndModal(result);
        return;
    }
    Hide();
    CallAfter([this] { Destroy(); });
}

void CCalculationsDialogBase::OnClose(wxCloseEvent&)
{
    StoreSettings();
    // The toolkit would emulate the OK button next and store a second time; the dialog
    // closes here instead.
    FinishClosing(wxID_CANCEL);
}

// Accepting the dialog stores through here. If a control fails validation nothing is stored and
// the dialog stays open.
bool CCalculationsDialogBase::Validate()
{
    if (!wxDialog::Validate())
        return false;
    StoreSettings();
    // The toolkit hides the dialog after this; the frame has forgotten a modeless one.
    if (!IsModal())
        CallAfter([this] { Destroy(); });
    return true;
}

// ---- The module's operations: the base does nothing.

void CCalculationsDialogBase::FinishModuleWindow()
{
    if (GetSizer())
        GetSizer()->SetSizeHints(this);
    Maximize(true);
    m_x_axis_panel->m_enable_menu = true;
    m_y_axis_panel->m_enable_menu = true;
    // Half of the client width at this moment, for example 600 of 1200, hence after Maximize.
    m_setup_splitter->SetSashPosition(m_setup_splitter->GetClientSize().GetWidth() / 2);
}

// The three lists are emptied together so that no colour or marker outlives its series.
void CCalculationsDialogBase::ClearGraphSeries()
{
    m_graph_series.clear();
    m_graph_colours.clear();
    m_graph_markers.clear();
}

std::vector<wxPoint2DDouble> CCalculationsDialogBase::ChartPoints(const std::vector<CycleGraphPoint>& points)
{
    std::vector<wxPoint2DDouble> out;
    out.reserve(points.size());
    for (const CycleGraphPoint& p : points)
        out.emplace_back(p.x, p.y);
    return out;
}

void CCalculationsDialogBase::BindModuleDocument(CPlxDocument* doc, int type)
{
    UpdateBaseDialogWithData(doc, type);
}

bool CCalculationsDialogBase::BindAndLoadDocument(CPlxDocument* doc, int type)
{
    // Null is refused here because binding uses the document unchecked. Loading follows binding,
    // so it finds m_document and m_calc_data set.
    if (!doc)
        return false;
    BindModuleDocument(doc, type);
    LoadParameterData();
    return true;
}

// Only pointers are kept, so the vectors and the page text must outlive the dialog and must not be
// resized; temporaries would leave the pointers dangling.
void CCalculationsDialogBase::UseCatalog(int num_parameters, const std::vector<wxString>& long_labels,
                                         const std::vector<wxString>& short_labels,
                                         const std::vector<int32_t>& decimals, const wxString& algorithms_page)
{
    m_num_parameters = num_parameters;
    m_long_labels = long_labels.data();
    m_short_labels = short_labels.data();
    m_decimals = decimals.data();
    m_algorithms_page = &algorithms_page;
}

void CCalculationsDialogBase::UseCatalog(int num_parameters, const std::vector<wxString>& long_labels,
                                         const std::vector<wxString>& short_labels,
                                         const std::vector<int32_t>& decimals, const wxString& algorithms_page,
                                         const std::vector<wxString>& units)
{
    UseCatalog(num_parameters, long_labels, short_labels, decimals, algorithms_page);
    m_units = units;
    // Units are copied and brought to one per parameter: 3 units for 5 parameters gain two empty
    // ones. This is what gives the grid its units row.
    m_units.resize(size_t(m_num_parameters));
}

void CCalculationsDialogBase::OnGraphMenu(wxCommandEvent&) {}
void CCalculationsDialogBase::CreateSetupPanelControls() {}
void CCalculationsDialogBase::OnChChanged() {}
void CCalculationsDialogBase::UpdateGraph() {}
void CCalculationsDialogBase::SaveParameterData() {}

void CCalculationsDialogBase::ShowGraphMenu(const std::function<void(wxMenu&)>& append)
{
    wxMenu menu;
    menu.Append(ID_COPY_GRAPH, _("Copy Graph"));
    // Called without a check, so append must hold a function; an empty one throws.
    append(menu);
    AppResources::ShowPopupMenu(this, menu);
}

void CCalculationsDialogBase::AppendAxisScaleItems(wxMenu& menu)
{
    menu.Append(ID_SET_X_SCALE, _("Set X axis Scale"));
    menu.Append(ID_SET_Y_SCALE, _("Set Y axis Scale"));
    menu.AppendCheckItem(ID_AUTOSCALE_X, _("AutoScale the X axis"));
    menu.AppendCheckItem(ID_AUTOSCALE_Y, _("AutoScale the Y axis"));
}

void CCalculationsDialogBase::AppendYAxisScaleItems(wxMenu& menu)
{
    menu.Append(ID_SET_Y_SCALE, _("Set Y axis Scale"));
    menu.AppendCheckItem(ID_AUTOSCALE_Y, _("AutoScale the Y axis"));
}

void CCalculationsDialogBase::OnSetXScale(wxCommandEvent&)
{
    ChangeGraphAxis(false, AxisChange::Dialog);
}

void CCalculationsDialogBase::OnSetYScale(wxCommandEvent&)
{
    ChangeGraphAxis(true, AxisChange::Dialog);
}

void CCalculationsDialogBase::OnAutoScaleXAxis(wxCommandEvent&)
{
    ChangeGraphAxis(false, AxisChange::Automatic);
}

void CCalculationsDialogBase::OnAutoScaleYAxis(wxCommandEvent&)
{
    ChangeGraphAxis(true, AxisChange::Automatic);
}

void CCalculationsDialogBase::OnYAxisScaleChanged(wxCommandEvent&)
{
    ChangeGraphAxis(true, AxisChange::Panel);
}

void CCalculationsDialogBase::OnXAxisScaleChanged(wxCommandEvent&)
{
    ChangeGraphAxis(false, AxisChange::Panel);
}

void CCalculationsDialogBase::ExportAvgData(wxString&) {}

void CCalculationsDialogBase::LoadParameterData()
{
    // Shown for a module that brings no loading of its own.
    wxMessageBox(_("Not Yet Implemented\n"), _("Message"), wxOK | wxCENTRE, this);
}
