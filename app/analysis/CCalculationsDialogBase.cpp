// Construction, layout and event routing of the analysis dialog base.
#include "CCalculationsDialogBase.h"

#include "CAxisPanel.h"
#include "CMultiYAxisPanel.h"
#include "CXYDataChart.h"
#include "CZvoBaseChart.h"
#include "CZvoOnlineCalcData.h"

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/checklst.h>
#include <wx/dcmemory.h>
#include <wx/grid.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/splitter.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

// The entries match by control or menu id, so an entry whose control was not created simply never
// fires; the optional buttons need no condition here. Several handlers serve more than one source:
// the two autoscale handlers answer both a menu item and the axis panel's own event, and one
// handler covers all three splitters.
wxIMPLEMENT_DYNAMIC_CLASS(CCalculationsDialogBase, CZvoDialog);

// clang-format off
wxBEGIN_EVENT_TABLE(CCalculationsDialogBase, CZvoDialog)
    EVT_CLOSE(CCalculationsDialogBase::OnClose)
    EVT_BUTTON(ID_LOAD_TEMPLATE, CCalculationsDialogBase::OnLoadTemplate)
    EVT_BUTTON(ID_SAVE_TEMPLATE, CCalculationsDialogBase::OnSaveTemplate)
    EVT_BUTTON(ID_SYNC, CCalculationsDialogBase::OnSyncMainWindow)
    EVT_MENU(ID_TABLE_SELECT_ALL, CCalculationsDialogBase::OnTableSelectAll)
    EVT_MENU(ID_TABLE_AUTOSIZE, CCalculationsDialogBase::OnMenuAutoSizeClick)
    EVT_GRID_CMD_CELL_RIGHT_CLICK(ID_RESULTS_TABLE, CCalculationsDialogBase::OnTableRightClickMenu)
    EVT_MENU(ID_TABLE_COPY_SELECTION, CCalculationsDialogBase::OnMenuCopySelection)
    EVT_GRID_CMD_LABEL_LEFT_CLICK(ID_RESULTS_TABLE, CCalculationsDialogBase::OnTableMenu)
    EVT_SPLITTER_SASH_POS_CHANGED(ID_SETUP_SPLITTER, CCalculationsDialogBase::OnSplitterChange)
    EVT_SPLITTER_SASH_POS_CHANGED(ID_DATA_SPLITTER, CCalculationsDialogBase::OnSplitterChange)
    EVT_SPLITTER_SASH_POS_CHANGED(ID_TABLE_SPLITTER, CCalculationsDialogBase::OnSplitterChange)
    EVT_COMMAND(ID_DATA_CHART, wxEVT_ZVO_CHART_CURSORS_MOVE, CCalculationsDialogBase::OnCursorsChange)
    EVT_BUTTON(ID_COPY, CCalculationsDialogBase::OnDataCopy)
    EVT_BUTTON(ID_EXPORT, CCalculationsDialogBase::OnExport)
    EVT_BUTTON(ID_ALGORITHMS, CCalculationsDialogBase::OnAlgorithms)
    EVT_BUTTON(ID_TABLE_OPTIONS, CCalculationsDialogBase::OnTableOptions)
    EVT_IDLE(CCalculationsDialogBase::OnIdle)
    EVT_BUTTON(ID_GRAPH_MENU, CCalculationsDialogBase::OnGraphMenu)
    EVT_MENU(ID_SET_X_SCALE, CCalculationsDialogBase::OnSetXScale)
    EVT_MENU(ID_SET_Y_SCALE, CCalculationsDialogBase::OnSetYScale)
    EVT_MENU(ID_AUTOSCALE_X, CCalculationsDialogBase::OnAutoScaleXAxis)
    EVT_MENU(ID_AUTOSCALE_Y, CCalculationsDialogBase::OnAutoScaleYAxis)
    EVT_COMMAND(ID_Y_AXIS, wxEVT_ZVO_AXIS_AUTOSCALE, CCalculationsDialogBase::OnAutoScaleYAxis)
    EVT_COMMAND(ID_X_AXIS, wxEVT_ZVO_AXIS_AUTOSCALE, CCalculationsDialogBase::OnAutoScaleXAxis)
    EVT_COMMAND(ID_Y_AXIS, wxEVT_ZVO_AXIS_CHANGESCALE, CCalculationsDialogBase::OnYAxisScaleChanged)
    EVT_COMMAND(ID_X_AXIS, wxEVT_ZVO_AXIS_CHANGESCALE, CCalculationsDialogBase::OnXAxisScaleChanged)
    EVT_GRID_CMD_SELECT_CELL(ID_RESULTS_TABLE, CCalculationsDialogBase::OnTableCellSelected)
    EVT_COMMAND(ID_XY_CHART, wxEVT_ZVO_CHART_MOUSE_DBL_CLICK, CCalculationsDialogBase::OnGraphDoubleClick)
    EVT_COMMAND(ID_XY_CHART, wxEVT_ZVO_CHART_CURSORS_MOVE, CCalculationsDialogBase::OnXYCursorChanged)
    EVT_GRID_CMD_CELL_LEFT_DCLICK(ID_DISPLAY_TABLE, CCalculationsDialogBase::OnDisplayTableCellSelected)
    EVT_MENU(ID_COPY_GRAPH, CCalculationsDialogBase::OnCopyGraph)
    EVT_MENU(ID_EXPORT_AVG_DATA, CCalculationsDialogBase::OnExportAvgData)
    EVT_CONTEXT_MENU(CCalculationsDialogBase::OnContextMenu)
    EVT_LISTBOX_DCLICK(ID_CYCLE_LIST, CCalculationsDialogBase::OnGroupSelected)
    EVT_LISTBOX(ID_CYCLE_LIST, CCalculationsDialogBase::OnGroupSelected)
    EVT_CHECKLISTBOX(ID_CYCLE_LIST, CCalculationsDialogBase::OnGroupChecked)
wxEND_EVENT_TABLE()
    // clang-format on

    CCalculationsDialogBase::CCalculationsDialogBase()
{
    Init();
}

// Delegating to the default constructor makes sure Init has run before any control is built. While
// this constructor runs, overrides of a derived class are not in effect yet, so a derived dialog
// that needs its own controls has to start from the default constructor and create the window
// itself afterwards.
CCalculationsDialogBase::CCalculationsDialogBase(wxWindow* parent, int id, const wxString& caption, const wxPoint& pos,
                                                 const wxSize& size, long style)
    : CCalculationsDialogBase()
{
    Create(parent, id, caption, pos, size, style);
}

CCalculationsDialogBase::~CCalculationsDialogBase() = default;

void CCalculationsDialogBase::Init()
{
    // The members start as declared; a dialog without a module shows the pressure-volume loop
    // catalog.
    m_num_parameters = CZvoOnlineCalcData::NUM_PVLOOP_PARAMETERS;
    // These are borrowed pointers into static tables. The count and the three arrays belong
    // together, since entry i of each describes the same parameter; replacing one of them alone
    // would mix two catalogs.
    m_short_labels = CZvoOnlineCalcData::Online_PVLOOP_Short_Labels.data();
    m_long_labels = CZvoOnlineCalcData::Online_PVLOOP_Long_Labels.data();
    m_decimals = CZvoOnlineCalcData::PVLOOP_Decimal_Resolution.data();
    m_data_name = _("PVLoop Data");
}

bool CCalculationsDialogBase::Create(wxWindow* parent, int id, const wxString& caption, const wxPoint& pos,
                                     const wxSize& size, long style)
{
    // Command events of the dialog's controls end here instead of reaching the main frame.
    // The module fits the window and maximises it.
    return CreateUnfitted(parent, id, caption, pos, size, style);
}

bool CCalculationsDialogBase::CreateModuleWindow(wxWindow* parent, int id, const wxString& caption, const wxPoint& pos,
                                                 const wxSize& size, long style)
{
    // The qualified name calls this class's version even if a derived class overrides Create. An
    // override can therefore use this method without calling itself again.
    if (!CCalculationsDialogBase::Create(parent, id, caption, pos, size, style))
        return false;
    // Reached only when the window and its controls exist; after a failed creation there is
    // nothing to finish.
    FinishModuleWindow();
    return true;
}

void CCalculationsDialogBase::AddResultsPage(wxNotebook* notebook, int id)
{
    AddResultsPage(notebook, id, _("Results"), wxTE_MULTILINE);
}

void CCalculationsDialogBase::AddResultsPage(wxNotebook* notebook, int id, const wxString& label, long style)
{
    // The notebook is the parent, as it must be for its pages, and it destroys the control.
    // m_results_text points to the page added last, so a second call redirects it.
    m_results_text = new wxTextCtrl(notebook, id, wxString(), wxDefaultPosition, wxDefaultSize, style);
    notebook->AddPage(m_results_text, label);
}

// Builds nested panes from the outside in: the optional data chart over the main panel, in that
// the upper panel over the results table, and in the upper panel the set-up beside the graph. The
// m_show and m_hide flags are read here and in CreateButtonRow, so they must be set before the
// window is created.
void CCalculationsDialogBase::CreateControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    wxWindow* main_parent = this;
    wxPanel* data_pane = nullptr;
    if (m_show_data_chart) {
        m_data_splitter =
            new wxSplitterWindow(this, ID_DATA_SPLITTER, wxDefaultPosition, wxDefaultSize, wxSP_3D | wxSP_LIVE_UPDATE);
        data_pane = new wxPanel(m_data_splitter, ID_DATA_PANE, wxDefaultPosition, wxSize(700, 100));
        auto* pane_sizer = new wxBoxSizer(wxVERTICAL);
        data_pane->SetSizer(pane_sizer);
        m_data_chart = new CZvoBaseChart(data_pane, ID_DATA_CHART, wxDefaultPosition, wxSize(700, 80), wxBORDER_SUNKEN);
        pane_sizer->Add(m_data_chart, 1, wxEXPAND | wxALL, 2);
        pane_sizer->Add(new wxStaticText(data_pane, wxID_STATIC, _("Using the 2 cursors, select a region to analyse")),
                        0, wxALIGN_CENTER_HORIZONTAL | wxALL, 2);
        // A splitter can only manage its own children, so the main panel has to be created inside
        // it when the data chart is shown.
        main_parent = m_data_splitter;
    }
    auto* main_panel = new wxPanel(main_parent, ID_MAIN_PANEL);
    // The main panel goes straight into the sizer only without a data chart. Otherwise the
    // splitter positions it, and the splitter itself is added to the sizer further down.
    if (!m_show_data_chart)
        top->Add(main_panel, 1, wxEXPAND, 0);
    auto* main_sizer = new wxBoxSizer(wxVERTICAL);
    main_panel->SetSizer(main_sizer);

    m_table_splitter = new wxSplitterWindow(main_panel, ID_TABLE_SPLITTER, wxDefaultPosition, wxDefaultSize,
                                            wxSP_3D | wxSP_LIVE_UPDATE);
    m_upper_panel = new wxPanel(m_table_splitter, ID_UPPER_PANEL);
    auto* upper_sizer = new wxBoxSizer(wxVERTICAL);
    m_upper_panel->SetSizer(upper_sizer);
    m_setup_splitter = new wxSplitterWindow(m_upper_panel, ID_SETUP_SPLITTER, wxDefaultPosition, wxDefaultSize,
                                            wxSP_3D | wxSP_LIVE_UPDATE);
    // Set-up code that runs on this panel must not touch m_xy_chart or the axis panels, which
    // CreateGraphPanel makes afterwards.
    m_setup_panel = new wxPanel(m_setup_splitter, ID_SETUP_PANEL, wxDefaultPosition, wxDefaultSize,
                                wxBORDER_SUNKEN | wxTAB_TRAVERSAL);
    // The module fills its panel before the graph side exists.
    CreateSetupPanelControls();
    CreateGraphPanel();
    m_setup_splitter->SplitVertically(m_setup_panel, m_graph_panel);
    // Gravity is the share of extra space the first pane receives. Here both sides grow equally
    // when the window is widened.
    m_setup_splitter->SetSashGravity(0.5);
    upper_sizer->Add(m_setup_splitter, 1, wxEXPAND, 0);

    if (!m_hide_results_table) {
        m_results_table =
            new wxGrid(m_table_splitter, ID_RESULTS_TABLE, wxDefaultPosition, wxSize(-1, 100), wxBORDER_SUNKEN);
        // CreateGrid can be called only once for a grid, so it starts with a single cell, and
        // other sizes come from appending or deleting rows and columns.
        m_results_table->CreateGrid(1, 1);
        m_table_splitter->SplitHorizontally(m_upper_panel, m_results_table);
        // All extra height goes to the upper panel, so the table keeps its height when the window
        // grows.
        m_table_splitter->SetSashGravity(1.0);
    } else {
        // With a single pane the splitter has no sash and IsSplit stays false. m_results_table is
        // not assigned in this case, so its users must allow for a dialog without a table.
        m_table_splitter->Initialize(m_upper_panel);
    }
    main_sizer->Add(m_table_splitter, 1, wxEXPAND, 0);

    if (m_data_splitter) {
        // The data chart's pane starts 100 pixels high. The gravity of 0.0 set below keeps it at
        // that height and gives the main panel whatever the window gains.
        m_data_splitter->SplitHorizontally(data_pane, main_panel, 100);
        top->Add(m_data_splitter, 1, wxEXPAND, 0);
        m_data_splitter->SetSashGravity(0.0);
    }
    // A sash position has a meaning only while two panes are shown, so it is skipped when the
    // table is hidden.
    if (m_table_splitter->IsSplit())
        m_table_splitter->SetSashPosition(400);
    // The row comes last because a vertical sizer stacks its items in the order they are added,
    // which puts the buttons at the bottom.
    CreateButtonRow(top);
}

// Needs m_setup_splitter, the parent of the panel. The left column holds the Y axis above the menu
// button and the right one the chart above the X axis.
void CCalculationsDialogBase::CreateGraphPanel()
{
    m_graph_panel = new wxPanel(m_setup_splitter, ID_GRAPH_PANEL, wxDefaultPosition, wxDefaultSize,
                                wxBORDER_SUNKEN | wxTAB_TRAVERSAL);
    auto* columns = new wxBoxSizer(wxHORIZONTAL);
    m_graph_panel->SetSizer(columns);

    auto* left = new wxBoxSizer(wxVERTICAL);
    columns->Add(left, 0, wxEXPAND, 0);
    m_y_axis_panel = new CAxisPanel(m_graph_panel, ID_Y_AXIS, wxDefaultPosition, wxSize(m_axis_width, -1));
    left->Add(m_y_axis_panel, 1, 0, 0);
    m_multi_y_axis_panel =
        new CMultiYAxisPanel(m_graph_panel, ID_MULTI_Y_AXIS, wxDefaultPosition, wxSize(m_axis_width, -1));
    left->Add(m_multi_y_axis_panel, 1, 0, 0);
    // Both Y axis panels occupy the same place in the column. The sizer gives no room to a hidden
    // window, so just one of them should be visible, and swapping them calls for a new layout.
    m_multi_y_axis_panel->Hide();
    // The button's border of 10 pixels on each side makes up the 20 taken off: an axis width of 60
    // gives a button of 40, and 40 + 20 is 60 again. Its cell is thus as high as the X axis, and
    // the Y axis ends level with the chart. The width must be greater than 20.
    int side = m_axis_width - 20;
    m_graph_menu_button = new wxBitmapButton(m_graph_panel, ID_GRAPH_MENU, DownArrowBitmap(), wxDefaultPosition,
                                             wxSize(side, side), wxBU_AUTODRAW);
    left->Add(m_graph_menu_button, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 10);

    auto* right = new wxBoxSizer(wxVERTICAL);
    columns->Add(right, 1, wxEXPAND, 0);
    m_xy_chart = new CXYDataChart(m_graph_panel, ID_XY_CHART, wxDefaultPosition, wxSize(250, 250));
    right->Add(m_xy_chart, 1, wxEXPAND, 0);
    m_x_axis_panel = new CAxisPanel(m_graph_panel, ID_X_AXIS, wxDefaultPosition, wxSize(-1, m_axis_width));
    right->Add(m_x_axis_panel, 0, wxEXPAND, 0);

    m_xy_chart->SetNumCursors(0, false, 1, false);
    // The drawing style of point series.
    m_xy_chart->m_graph_style = 6;
    // The chart only borrows the two panels, which belong to the graph panel, so they have to
    // exist before they are connected here.
    m_xy_chart->m_x_axis_panel = m_x_axis_panel;
    m_xy_chart->m_y_axis_panel = m_y_axis_panel;
}

void CCalculationsDialogBase::CreateButtonRow(wxSizer* top)
{
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    top->Add(row, 0, wxEXPAND, 0);
    // Returns the button so that a caller can keep it; most are reached only through their id,
    // which the event table uses.
    auto add = [this, row](int id, const wxString& label) {
        auto* button = new wxButton(this, id, label);
        row->Add(button, 0, wxALL, 5);
        return button;
    };
    add(ID_COPY, _("Copy"));
    add(ID_EXPORT, _("Export"));
    add(ID_ALGORITHMS, _("Algorithms"));
    // m_table_options_button is assigned only when this flag is set, so code that uses the button
    // has to expect that it may be absent.
    if (m_show_table_options)
        m_table_options_button = add(ID_TABLE_OPTIONS, _("Table Options"));
    if (m_show_template_buttons) {
        add(ID_LOAD_TEMPLATE, _("Load Template"));
        add(ID_SAVE_TEMPLATE, _("Save Template"));
    }
    if (m_show_sync_button)
        add(ID_SYNC, _("Sync"));
    auto* ok_sizer = new wxStdDialogButtonSizer;
    ok_sizer->AddButton(new wxButton(this, wxID_OK, _("&OK")));
    // A wxStdDialogButtonSizer arranges its buttons in the platform's order only when realized, so
    // this must follow the last AddButton.
    ok_sizer->Realize();
    // With proportion 1 the OK sizer takes all the width the other buttons leave.
    row->Add(ok_sizer, 1, wxEXPAND | wxALL, 5);
}

wxBitmap CCalculationsDialogBase::DownArrowBitmap()
{
    wxBitmap bitmap(16, 16, 24);
    {
        // The inner block ends the life of the drawing context before the mask is made: a bitmap
        // still selected into a context must not be used elsewhere.
        wxMemoryDC dc(bitmap);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        dc.SetPen(*wxBLACK_PEN);
        dc.SetBrush(*wxBLACK_BRUSH);
        // A triangle pointing down: the flat edge runs from x = 3 to x = 12 at y = 5, and the tip
        // is at (7, 11).
        const wxPoint arrow[3] = {wxPoint(3, 5), wxPoint(12, 5), wxPoint(7, 11)};
        dc.DrawPolygon(3, arrow);
    }
    // White pixels become transparent, so the button's own face shows around the arrow. The bitmap
    // takes ownership of the mask and deletes it.
    bitmap.SetMask(new wxMask(bitmap, *wxWHITE));
    return bitmap;
}
