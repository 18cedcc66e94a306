/*
 * Shows the current view either as strips in the chart panel or overlaid in the multi chart;
 * m_stacked says which one is visible and steers nearly every method. Cursor, view and mode
 * changes are passed to the charts and set m_redraw_needed, while DrawGraph loads the data and
 * then refreshes time labels, scroll bar and marks. Scrolling calls DrawGraph directly.
 * ActivateWindow has to run before marks can appear, because it fetches the mark container from
 * the document.
 */
#include "CAnalysisWindow.h"

#include "AnalysisWindowPictures.h"
#include "AppResources.h"
#include "CAWindowParametersSetupDialog.h"
#include "CAwinMultiChart.h"
#include "CDisplayChannel.h"
#include "CDisplayScaling.h"
#include "CMainChartPanel.h"
#include "CMark.h"
#include "CPlxDocument.h"
#include "CSweepGrid.h"
#include "CTraceLog.h"
#include "CZvoBaseChart.h"

#include <wx/bmpbuttn.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/menu.h>
#include <wx/scrolbar.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

wxIMPLEMENT_CLASS(CAnalysisWindow, CFnHeaderWindow);

namespace {

// The id whose cursor-move events BindEvents listens to. The mark labels take ids 13345 to 13408,
// so raising MAX_MARK_LABELS above 95 would run into it.
constexpr int AWIN_TRACE_CHART_ID = 13440;

} // namespace

CAnalysisWindow::CAnalysisWindow(CPlxDocument* document, wxWindow* parent, wxWindowID id, const wxPoint& pos,
                                 const wxSize& size, long style)
    : CFnHeaderWindow(parent, id, pos, size, style), m_document(document)
{
    // The document pointer is already set by the initializer list, which matters because the
    // charts and the header receive it while the controls are created.
    CreateControls();
    BindEvents();
    Centre(wxBOTH);
}

void CAnalysisWindow::CreateControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    auto* header = new wxBoxSizer(wxHORIZONTAL);
    top->Add(header, 0, wxEXPAND, 0);
    m_fn_scrollbar = new wxScrollBar(this, ID_FN_SCROLLBAR, wxDefaultPosition,
                                     wxSize(CDisplayScaling::Scaled(this, 113), -1), wxSB_HORIZONTAL);
    m_fn_scrollbar->SetScrollbar(0, 1, 100, 1);
    header->Add(m_fn_scrollbar, 0, wxALIGN_CENTER_VERTICAL, 0);
    m_fn_grid = new CSweepGrid(this, ID_FN_GRID, wxDefaultPosition, wxSize(-1, CDisplayScaling::Scaled(this, 20)), 0,
                               wxT("wxSheet"));
    m_fn_grid->CreateGrid(0, 0);
    header->Add(m_fn_grid, 1, 0, 0);

    m_chart_panel =
        new CMainChartPanel(1, m_document, this, ID_CHART_PANEL, wxDefaultPosition, wxDefaultSize, wxTAB_TRAVERSAL);
    top->Add(m_chart_panel, 1, wxEXPAND, 0);
    m_multi_chart =
        new CAwinMultiChart(m_document, this, ID_MULTI_CHART, wxDefaultPosition,
                            wxSize(CDisplayScaling::Scaled(this, 400), CDisplayScaling::Scaled(this, 300)), 0);
    // Both charts sit in the same sizer with proportion 1. A hidden item gets no room, so the
    // strips fill the space, in line with m_stacked starting as true.
    m_multi_chart->Hide();
    top->Add(m_multi_chart, 1, wxEXPAND, 0);
    CreateTimeRow(top);
    // Created last because it is handed the grid, the scroll bar and the chart panel made above.
    // Those are child windows that wxWidgets destroys with their parent, while the header object
    // belongs to this window's smart pointer.
    m_fn_header = std::make_unique<CAwinFnHeader>(m_document, m_fn_grid, m_fn_scrollbar, m_chart_panel,
                                                  CAwinFnHeader::ThumbRule::Proportional);
}

void CAnalysisWindow::CreateTimeRow(wxSizer* top)
{
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    top->Add(row, 0, wxEXPAND, 0);
    // The button shows the current mode and, while pressed, the one a click leads to. These first
    // pictures must agree with ShowModeBitmaps for a true m_stacked.
    m_stacked_button = new wxBitmapButton(this, ID_STACKED_BUTTON, wxBitmap(stacked_icon_xpm), wxDefaultPosition,
                                          wxDefaultSize, wxBU_EXACTFIT);
    m_stacked_button->SetBitmapPressed(wxBitmap(tiled_icon_xpm));
    row->Add(m_stacked_button, 0, wxALIGN_CENTER_VERTICAL, 0);
    auto* column = new wxBoxSizer(wxVERTICAL);
    row->Add(column, 1, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_marks_panel = new wxPanel(this, ID_MARKS_PANEL);
    m_marks_panel->SetMinSize(wxSize(-1, CDisplayScaling::Scaled(this, 15)));
    column->Add(m_marks_panel, 0, wxEXPAND, 0);

    AddTimeLabels(column, ID_TIME_LABEL_FIRST, m_time_labels);
    m_display_scrollbar =
        new wxScrollBar(this, ID_DISPLAY_SCROLLBAR, wxDefaultPosition, wxDefaultSize, wxSB_HORIZONTAL);
    m_display_scrollbar->SetScrollbar(0, 1, 100, 1);
    column->Add(m_display_scrollbar, 0, wxEXPAND, 0);
}

void CAnalysisWindow::BindEvents()
{
    Bind(wxEVT_BUTTON, &CAnalysisWindow::OnButtonAwinStackedClick, this, ID_STACKED_BUTTON);
    Bind(wxEVT_ZVO_CHART_CURSORS_MOVE, &CAnalysisWindow::OnCursorsChange, this, AWIN_TRACE_CHART_ID);
    BindFnHeaderEvents(ID_FN_GRID, ID_FN_SCROLLBAR);
    // Each kind of scroll movement is an event type of its own, so the handler is bound once per
    // type.
    for (const wxEventTypeTag<wxScrollEvent>& type : ScrollEventTypes())
        Bind(type, &CAnalysisWindow::OnDisplayScroll, this, ID_DISPLAY_SCROLLBAR);
    Bind(wxEVT_MENU, &CAnalysisWindow::SetFnParameters, this, ID_PARAMETERS_MENU);
    Bind(wxEVT_SIZE, &CAnalysisWindow::OnSize, this);
}

// ---- Called by the main frame.

void CAnalysisWindow::ActivateWindow()
{
    CTraceLog::Append(wxT("CAnalysisWindow::ActivateWindow entered\n"));
    // Until this is set DisplayMarks only hides labels. The pointer refers to the document's own
    // container, so later changes to the marks are seen without fetching it again.
    m_mark_container = &m_document->GetMarkContainer();
    OnViewChanged();
    UpdateFnGrid();
    CTraceLog::Append(wxT("CAnalysisWindow::ActivateWindow exited\n"));
}

void CAnalysisWindow::OnViewChanged()
{
    CTraceLog::Append(wxT("CAnalysisWindow::OnViewChanged entered\n"));
    m_document->GetDisplayWindow().SetDualCursors();
    // Both charts get the new view, the hidden one too, so a later mode switch finds the right
    // channels. CursorsChanged then informs the visible chart and asks for the redraw.
    m_chart_panel->ChangeView();
    m_multi_chart->SetDsplChannels(&m_document->GetCurrentView());
    CursorsChanged();
    CTraceLog::Append(wxT("CAnalysisWindow::OnViewChanged exited\n"));
}

void CAnalysisWindow::OnMoveCursor(int step, wxWindow*)
{
    if (step == 0)
        return;
    // The chart panel moves the cursor in both modes, even while it is hidden; the overlay chart
    // is only told afterwards that the cursors changed. A step of 0 causes no redraw.
    m_chart_panel->MoveCursor(step);
    if (!m_stacked)
        m_multi_chart->OnCursorsChange();
    m_redraw_needed = true;
}

void CAnalysisWindow::SetDualCursors()
{
    if (m_stacked)
        m_chart_panel->SetDualCursors();
    else
        m_multi_chart->SetDualCursors();
    m_redraw_needed = true;
}

void CAnalysisWindow::OnCursorsChange(wxCommandEvent& event)
{
    CursorsChanged();
    // Skip lets the event travel on to further handlers after this one.
    event.Skip();
}

void CAnalysisWindow::CursorsChanged()
{
    if (m_stacked)
        m_chart_panel->OnCursorsChange();
    else
        m_multi_chart->OnCursorsChange();
    m_redraw_needed = true;
}

void CAnalysisWindow::OnResetChSize()
{
    m_chart_panel->OnChSizeReset();
}

// The overlay chart relabels its own axes as well: the strips are hidden in overlay mode.
void CAnalysisWindow::UpdateYAxisLabels()
{
    m_chart_panel->UpdateYAxisLabels();
    if (!m_stacked)
        m_multi_chart->UpdateYAxisLabels();
}

wxBitmap CAnalysisWindow::GetScreenBitmap()
{
    // Refresh only marks the window as needing paint; Update paints it at once, so the picture
    // does not show an outdated state.
    Refresh();
    Update();
    if (m_stacked)
        return PictureWith(m_chart_panel->GetScreenBitmap(), m_chart_panel->GetPosition());
    return PictureWith(m_multi_chart->CopyToBitmap(), m_multi_chart->GetPosition());
}

// ---- Drawing.

void CAnalysisWindow::DrawGraph()
{
    m_document->SetDisplayTime(-1.0);
    // Only the visible chart loads data, so whatever makes the other one visible must also request
    // a redraw.
    if (m_stacked)
        m_chart_panel->UpdateOfflineGraphData();
    else
        m_multi_chart->UpdateOfflineGraphData();
    wxArrayString labels;
    m_document->DataModule().GetTimeLabelArray(labels);
    ShowTimeLabels(labels, m_time_labels);
    m_document->SetScrollbarPosition(m_display_scrollbar);
    DisplayMarks();
    CCentreWindow::DrawGraph();
}

void CAnalysisWindow::RefreshGraph() {}

void CAnalysisWindow::OnDisplayScroll(wxScrollEvent& event)
{
    // The document takes the new position first because DrawGraph reads everything from the
    // document. It draws at once instead of setting the redraw flag.
    m_document->SetScrollPosition(event);
    DrawGraph();
}

void CAnalysisWindow::OnButtonAwinStackedClick(wxCommandEvent&)
{
    m_stacked = !m_stacked;
    m_multi_chart->Show(!m_stacked);
    m_chart_panel->Show(m_stacked);
    ShowModeBitmaps();
    // Needed after the swap: the sizer gives the space to the newly shown chart only when it lays
    // out again. The redraw then fills that chart, which received no data while hidden.
    Layout();
    m_redraw_needed = true;
}

void CAnalysisWindow::ShowModeBitmaps()
{
    m_stacked_button->SetBitmap(wxBitmap(m_stacked ? stacked_icon_xpm : tiled_icon_xpm));
    m_stacked_button->SetBitmapPressed(wxBitmap(m_stacked ? tiled_icon_xpm : stacked_icon_xpm));
}

// ---- Marks.

wxStaticText* CAnalysisWindow::MarkLabel(int b, const wxString& text)
{
    // Labels are created one at a time and then reused. With three labels, b = 3 creates the
    // fourth and b = 1 returns an existing one; at b = 64 the array is full and the result is
    // null.
    if (b < MAX_MARK_LABELS && b == m_num_mark_labels) {
        m_mark_labels[size_t(b)] = new wxStaticText(this, ID_MARK_LABEL_FIRST + b, text, wxDefaultPosition,
                                                    wxDefaultSize, 0, wxT("staticText"));
        ++m_num_mark_labels;
    }
    return b < m_num_mark_labels ? m_mark_labels[size_t(b)] : nullptr;
}

void CAnalysisWindow::HideMarkLabelsFrom(int b)
{
    for (int i = b; i < m_num_mark_labels; ++i)
        m_mark_labels[size_t(i)]->Hide();
}

void CAnalysisWindow::DisplayMarks()
{
    // The number of samples across the display, for example 1000 per second over 5 seconds gives
    // 5000. It divides the mark's index below, so zero must be turned away first.
    const int points = int(m_document->DisplaySpeed() * m_document->DisplayTime());
    // An empty display has no place for a mark.
    if (!m_mark_container || points <= 0) {
        HideMarkLabelsFrom(0);
        return;
    }
    const float width = float(m_chart_panel->GetClientSize().GetWidth() - 50);
    // The labels are children of this window, not of the marks panel, so the panel's position is
    // added to place them over the row.
    const wxPoint origin = m_marks_panel->GetPosition();
    int b = 0;
    for (const CMark& mark : *m_mark_container) {
        // Only marks with a negative y position belong in this row.
        if (!(mark.m_y_position < 0))
            continue;
        // Reached when the labels have run out: with all 64 used, the 65th mark gets null and
        // raises b to 65. No label is left over then, so returning without the final hide is fine.
        if (b > m_num_mark_labels)
            return;
        wxString text;
        // A skipped mark does not advance b, which keeps the labels in use contiguous from 0, as
        // MarkLabel and the final hide require.
        if (mark.GetMarkDisplayText(text) <= 0 || !mark.IsVisible(m_document->GetDisplayWindow().m_show_image_marks))
            continue;
        if (wxStaticText* label = MarkLabel(b, text)) {
            label->SetLabel(text);
            label->Show();
            // With a width of 950 and 5000 points, a mark at index 2500 lands 475 + 20 = 495
            // pixels right of the panel's left edge.
            const int x = origin.x + 20 + int(float(mark.m_display_index) * width / float(points));
            label->Move(x, origin.y);
        }
        ++b;
    }
    // Hides what an earlier pass left over: after five marks, a pass with two hides labels 2 to 4.
    HideMarkLabelsFrom(b);
}

// ---- Function header.

void CAnalysisWindow::UpdateFnGrid()
{
    CTraceLog::Append(wxT("CAnalysisWindow::UpdateFnGrid entered\n"));
    CFnHeaderWindow::UpdateFnGrid();
    CTraceLog::Append(
        wxString::Format(wxT("CAnalysisWindow::UpdateFnGrid exited: numcolumn = %d, m_fn_scroll_start_pos= %d\n"),
                         int(m_awin_fn_map->size()), m_fn_scroll_start_pos));
}

void CAnalysisWindow::SetFnParameters(wxCommandEvent&)
{
    CAWindowParametersSetupDialog dialog(this);
    dialog.SetupDialogParameters(m_document->GetDisplayWindow().m_awin_baseline);
    if (dialog.ShowModal() != wxID_OK)
        return;
    // The span is stored in the document's display window before the header is rebuilt, and Cancel
    // leaves both as they were.
    m_document->GetDisplayWindow().m_awin_baseline = dialog.GetDataFromDialog();
    UpdateFnGrid();
}

void CAnalysisWindow::OnSize(wxSizeEvent& event)
{
    // A size event may come while there is no header to rebuild.
    if (m_document && m_fn_header)
        UpdateFnGrid();
    // Without Skip the default size handling, which lays out the sizers, would not run.
    event.Skip();
}
