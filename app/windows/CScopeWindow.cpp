// The scope window's layout, drawing, display scroll bar, function header, export and
// screen picture; its sweeps and groups are in CScopeWindowSweeps.cpp.
#include "CScopeWindow.h"

#include "AppResources.h"
#include "CDisplayScaling.h"
#include "CExportParameters.h"
#include "CMainChartPanel.h"
#include "CPlxDocument.h"
#include "CSweepGrid.h"
#include "CSweepLabelProvider.h"
#include "CTraceLog.h"
#include "ChannelStripPictures.h"
#include "CZvoBaseChart.h"
#include "zvoBitmapButton.h"

#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/log.h>
#include <wx/menu.h>
#include <wx/scrolbar.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <cmath>

wxIMPLEMENT_CLASS(CScopeWindow, CFnHeaderWindow);

namespace {

constexpr int SCOPE_TRACE_CHART_ID = 13440;

// A scroll bar never smaller than the toolkit can draw it: GTK needs room for its steppers
// and complains about a smaller allocation.
void KeepDrawableSize(wxScrollBar* bar)
{
    // Takes the larger value for each dimension: a bar made 40 by 16 whose best size is 60 by 14
    // gets a minimum of 60 by 16.
    const wxSize wanted = bar->GetSize();
    const wxSize least = bar->GetBestSize();
    bar->SetMinSize(
        wxSize(std::max(wanted.GetWidth(), least.GetWidth()), std::max(wanted.GetHeight(), least.GetHeight())));
}

} // namespace

CScopeWindow::CScopeWindow(CPlxDocument* document, wxWindow* parent, wxWindowID id, const wxPoint& pos,
                           const wxSize& size, long style)
    : CFnHeaderWindow(parent, id, pos, size, style), m_document(document)
{
    // The document pointer is already set by the initialiser list, which matters because
    // CreateControls hands it to the chart panel and the function header.
    CreateControls();
    BindEvents();
    Centre(wxBOTH);
}

// The control pointers need no cleanup: the controls are children of this window, and wxWidgets
// destroys children with their parent. The document is not deleted here either.
CScopeWindow::~CScopeWindow() = default;

void CScopeWindow::CreateControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    CreateHeaderRow(top);
    m_chart_panel =
        new CMainChartPanel(2, m_document, this, ID_CHART_PANEL, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL);
    top->Add(m_chart_panel, 1, wxEXPAND | wxALL, 5);
    CreateTimeRow(top);
    CreateSweepRow(top);
    // The header object is given the function grid, its scroll bar and the chart panel, so it is
    // made after all three exist. OnFileChanged follows it, so that the first UpdateFnGrid finds
    // the header in place.
    m_fn_header = std::make_unique<CAwinFnHeader>(m_document, m_fn_grid, m_fn_scrollbar, m_chart_panel,
                                                  CAwinFnHeader::ThumbRule::FittingColumns);
    OnFileChanged();
}

void CScopeWindow::CreateHeaderRow(wxSizer* top)
{
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    top->Add(row, 0, wxEXPAND, 0);
    m_fn_scrollbar = new wxScrollBar(this, ID_FN_SCROLLBAR, wxDefaultPosition,
                                     wxSize(CDisplayScaling::Scaled(this, 30), -1), wxSB_HORIZONTAL);
    m_fn_scrollbar->SetScrollbar(0, 1, 100, 1);
    KeepDrawableSize(m_fn_scrollbar);
    row->Add(m_fn_scrollbar, 0, wxALIGN_CENTER_VERTICAL, 0);
    m_sweep_choice = new wxComboBox(this, ID_SWEEP_CHOICE, wxEmptyString, wxDefaultPosition,
                                    wxSize(CDisplayScaling::Scaled(this, 90), CDisplayScaling::Scaled(this, 20)), 0,
                                    nullptr, wxCB_READONLY);
    row->Add(m_sweep_choice, 0, wxALIGN_CENTER_VERTICAL, 0);
    m_fn_grid = new CSweepGrid(this, ID_FN_GRID, wxDefaultPosition, wxSize(-1, CDisplayScaling::Scaled(this, 20)), 0,
                               wxT("wxSheet"));
    m_fn_grid->CreateGrid(0, 0);
    row->Add(m_fn_grid, 1, wxLEFT, 0);
}

void CScopeWindow::CreateTimeRow(wxSizer* top)
{
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    top->Add(row, 0, wxEXPAND, 0);
    m_mode_button = new wxButton(this, ID_MODE_BUTTON, _("Sweep \n Mode"), wxDefaultPosition,
                                 wxSize(CDisplayScaling::Scaled(this, 50), -1), wxBU_EXACTFIT | wxBU_AUTODRAW);
    row->Add(m_mode_button, 0, wxALIGN_CENTER_VERTICAL, 0);
    auto* column = new wxBoxSizer(wxVERTICAL);
    row->Add(column, 1, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_spacer_panel = new wxPanel(this, ID_SPACER_PANEL, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL);
    column->Add(m_spacer_panel, 0, wxEXPAND | wxALL, 5);

    AddTimeLabels(column, ID_TIME_LABEL_FIRST, m_time_labels);
    m_display_scrollbar =
        new wxScrollBar(this, ID_DISPLAY_SCROLLBAR, wxDefaultPosition, wxDefaultSize, wxSB_HORIZONTAL);
    // Starting values; SetDisplayScrollbar replaces them on each DrawGraph.
    m_display_scrollbar->SetScrollbar(0, 1, 100, 1);
    column->Add(m_display_scrollbar, 0, wxEXPAND | wxALL, 5);
}

void CScopeWindow::CreateSweepRow(wxSizer* top)
{
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    top->Add(row, 0, wxEXPAND, 0);
    row->Add(new zvoBitmapButton(this, ID_SWEEP_MENU_BUTTON, wxBitmap(down_btn_xpm), wxDefaultPosition,
                                 wxSize(CDisplayScaling::Scaled(this, 22), CDisplayScaling::Scaled(this, 22)),
                                 wxBU_EXACTFIT | wxBU_AUTODRAW),
             0, 0, 2);
    m_sweep_scrollbar =
        new wxScrollBar(this, ID_SWEEP_SCROLLBAR, wxDefaultPosition,
                        wxSize(CDisplayScaling::Scaled(this, 40), CDisplayScaling::Scaled(this, 16)), wxSB_HORIZONTAL);
    m_sweep_scrollbar->SetScrollbar(0, 1, 100, 1);
    KeepDrawableSize(m_sweep_scrollbar);
    row->Add(m_sweep_scrollbar, 0, wxALIGN_CENTER_VERTICAL, 0);
    m_sweep_grid = new CSweepGrid(this, ID_SWEEP_GRID, wxDefaultPosition, wxSize(-1, CDisplayScaling::Scaled(this, 16)),
                                  0, wxT("wxSheet"));
    // The grid gets its table here, and GetTable below needs one to exist. The grid starts without
    // rows or columns.
    m_sweep_grid->CreateGrid(0, 0);
    m_sweep_labels = new CSweepLabelProvider;
    // The table takes ownership of the provider and deletes it, so m_sweep_labels is a borrowed
    // pointer that must not be deleted here or used after the table is gone.
    m_sweep_grid->GetTable()->SetAttrProvider(m_sweep_labels);
    row->Add(m_sweep_grid, 1, wxLEFT, 0);
}

void CScopeWindow::BindEvents()
{
    Bind(wxEVT_BUTTON, &CScopeWindow::OnSweepMenuShow, this, ID_SWEEP_MENU_BUTTON);
    Bind(wxEVT_BUTTON, &CScopeWindow::OnSweepModeChange, this, ID_MODE_BUTTON);
    // The charts sit deeper, inside the chart panel; their event reaches this window because
    // command events travel up through the parents. The id has to match the one the trace charts
    // carry.
    Bind(wxEVT_ZVO_CHART_CURSORS_MOVE, &CScopeWindow::OnCursorsChange, this, SCOPE_TRACE_CHART_ID);
    BindFnHeaderEvents(ID_FN_GRID, ID_FN_SCROLLBAR);
    // Each scroll event type is bound for both bars, and the control id decides which handler
    // runs, so the different ways of moving a bar end in the same code.
    for (const wxEventTypeTag<wxScrollEvent>& type : ScrollEventTypes()) {
        Bind(type, &CScopeWindow::OnDisplayScroll, this, ID_DISPLAY_SCROLLBAR);
        Bind(type, &CScopeWindow::OnSweepScrollChanged, this, ID_SWEEP_SCROLLBAR);
    }
    Bind(wxEVT_MENU, &CScopeWindow::OnDeleteSweep, this, ID_DELETE_SWEEP_MENU);
    Bind(wxEVT_MENU, &CScopeWindow::OnEditSweep, this, ID_EDIT_SWEEP_MENU);
    Bind(wxEVT_MENU, &CScopeWindow::OnCreateGroupFromSelectedSweeps, this, ID_CREATE_GROUP_MENU);
    Bind(wxEVT_GRID_LABEL_RIGHT_CLICK, &CScopeWindow::OnSweepMenu, this, ID_SWEEP_GRID);
    Bind(wxEVT_GRID_LABEL_LEFT_CLICK, &CScopeWindow::OnLeftDownSweepSelect, this, ID_SWEEP_GRID);
    Bind(wxEVT_COMBOBOX, &CScopeWindow::OnCurrentSweepChanged, this, ID_SWEEP_CHOICE);
    Bind(wxEVT_MENU, &CScopeWindow::OnSweepManager, this, ID_SWEEP_MANAGER_MENU);
}

// ---- Called by the main frame.

void CScopeWindow::ActivateWindow()
{
    // Replaces the window's own copy of the groups; a change that was not handed back to the
    // document before this is dropped.
    m_groups = m_document->GetSweepGroupVector();
    InitializeSweepGrid();
    UpdateFnGrid();
    m_chart_panel->ChangeView();
    m_redraw_needed = true;
    // A sweep index kept from before may name a different sweep after the rebuild, so it returns
    // to its starting value of -1.
    m_menu_sweep_index = -1;
}

void CScopeWindow::OnViewChanged()
{
    // Brings the strips alone up to the new view; the groups, the sweep grid and the function
    // header stay as they are, unlike in ActivateWindow.
    m_chart_panel->ChangeView();
    m_redraw_needed = true;
}

void CScopeWindow::OnFileChanged()
{
    // Creation comes through here too, by way of CreateControls, so the trace also shows this pair
    // for a new window.
    CTraceLog::Append(wxT("CScopeWindow::OnFileChanged entered\t"));
    UpdateFnGrid();
    CTraceLog::Append(wxT("exit\n"));
}

void CScopeWindow::OnMoveCursor(int step, wxWindow*)
{
    m_chart_panel->MoveCursor(step);
    m_redraw_needed = true;
}

void CScopeWindow::OnResetChSize()
{
    m_chart_panel->OnChSizeReset();
}

void CScopeWindow::UpdateYAxisLabels()
{
    m_chart_panel->UpdateYAxisLabels();
}

void CScopeWindow::OnCursorsChange(wxCommandEvent& event)
{
    m_chart_panel->OnCursorsChange();
    m_redraw_needed = true;
    // Lets the event go on to other handlers and up to the parents after the strips have dealt
    // with it.
    event.Skip();
}

int CScopeWindow::Export(wxString& file_name, int& count, CExportParameters& parameters)
{
    // A scope export always writes the selected sweeps into one file.
    parameters.m_separate_files = false;
    // The selection goes along as one entry per sweep. The flag cleared above stays cleared in the
    // caller's parameters, which are passed by reference. A code other than 0 is returned without
    // a message from here.
    const int code = m_document->ExportScopeData(file_name, count, m_sweep_selection, parameters);
    if (code == 0)
        wxLogMessage(_("Data Exported."));
    return code;
}

wxBitmap CScopeWindow::GetScreenBitmap()
{
    return PictureWith(m_chart_panel->GetScreenBitmap(), m_chart_panel->GetPosition());
}

// ---- Drawing.

void CScopeWindow::DrawGraph()
{
    // The document is updated before the strips, the time labels and the scroll bar are refreshed;
    // done later, they could show the state from before the update. The average mode is passed as
    // 1 or 0.
    m_document->UpdateScopeDisplayGraph(m_sweep_selection, m_average_mode ? 1 : 0);
    m_chart_panel->UpdateOfflineGraphData();
    wxArrayString labels;
    m_document->DataModule().GetTimeLabelArray(labels);
    ShowTimeLabels(labels, m_time_labels);
    // Repeated with each drawing because the bar's thumb and position depend on the display time,
    // the sweep time and the offset, which may have changed since the last one.
    SetDisplayScrollbar();
    CCentreWindow::DrawGraph();
}

void CScopeWindow::RefreshGraph() {}

// If the largest scroll position were 10000 and the sweep time 4 seconds, the result would be 2500
// units per second. SetDisplayScrollbar multiplies seconds by it and OnDisplayScroll divides by
// it, so both have to use this one value.
double CScopeWindow::DisplayScrollUnits()
{
    const double longest = m_document->SweepTime();
    // Written as a negated comparison so that NaN is turned away together with zero and negative
    // times.
    if (!(longest > 0))
        return 0;
    const double units = m_document->GetMaxScrollPos() / longest;
    // A tiny sweep time can push the quotient to infinity, which would spoil the conversions to
    // int; such a result counts as nothing to scroll.
    return std::isfinite(units) ? units : 0;
}

// Without a sweep there is nothing to scroll through: the bar stands still, whole.
void CScopeWindow::SetDisplayScrollbar()
{
    const double units = DisplayScrollUnits();
    if (!(units > 0)) {
        m_display_scrollbar->SetScrollbar(0, 1, 1, 1, true);
        return;
    }
    // At 2500 units per second, a display time of 1 second gives a thumb of 2500, and an offset of
    // 1.5 seconds puts it at 3750. The thumb length is also the page size, so a page click moves
    // by one display width. Fractions are cut off.
    const int thumb = int(m_document->DisplayTime() * units);
    m_display_scrollbar->SetScrollbar(int(m_document->SweepTimeOffset() * units), thumb,
                                      int(m_document->GetMaxScrollPos()), thumb, true);
}

void CScopeWindow::OnDisplayScroll(wxScrollEvent&)
{
    const double units = DisplayScrollUnits();
    if (!(units > 0))
        return;
    // Reverses the position worked out in SetDisplayScrollbar: 3750 / 2500 = 1.5 seconds into the
    // sweep. That offset is stored as it is, while the display start adds the sweep's own start:
    // with 20 seconds there, it becomes 21.5.
    const double in_sweep = m_display_scrollbar->GetThumbPosition() / units;
    m_document->SetSweepTimeOffset(in_sweep);
    m_document->SetDisplayStart(in_sweep + m_document->SweepDisplayStart());
    // Draws at once instead of marking a redraw, so the strips follow the bar. The drawing also
    // sets the bar again from the offset just stored, which is why that is stored first.
    DrawGraph();
}
