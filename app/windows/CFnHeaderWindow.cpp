/*
 * Turns grid, menu and scroll bar events into calls on m_fn_header. A label click stores its
 * column through FnMenuColumn, and the menu pick that follows acts on that column. Update and Pick
 * both return the first visible column, which is kept for the next column resize. The header must
 * exist before the first of these events arrives.
 */
#include "CFnHeaderWindow.h"

#include <wx/grid.h>

wxIMPLEMENT_ABSTRACT_CLASS(CFnHeaderWindow, CCentreWindow);

CFnHeaderWindow::CFnHeaderWindow(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
    : CCentreWindow(parent, id, pos, size, style)
{
}

const std::vector<wxEventTypeTag<wxScrollEvent>>& CFnHeaderWindow::ScrollEventTypes()
{
    static const std::vector<wxEventTypeTag<wxScrollEvent>> types = {
        wxEVT_SCROLL_TOP,        wxEVT_SCROLL_BOTTOM,       wxEVT_SCROLL_LINEUP,
        wxEVT_SCROLL_LINEDOWN,   wxEVT_SCROLL_PAGEUP,       wxEVT_SCROLL_PAGEDOWN,
        wxEVT_SCROLL_THUMBTRACK, wxEVT_SCROLL_THUMBRELEASE, wxEVT_SCROLL_CHANGED};
    return types;
}

void CFnHeaderWindow::BindFnHeaderEvents(int grid_id, int bar_id)
{
    Bind(wxEVT_GRID_LABEL_LEFT_CLICK, &CFnHeaderWindow::OnLeftDownFnGrid, this, grid_id);
    // One handler serves the whole range of function ids; Pick tells them apart by the id.
    Bind(wxEVT_MENU, &CFnHeaderWindow::OnFnAddChange, this, CAwinFnHeader::FIRST_FUNCTION_MENU_ID,
         CAwinFnHeader::LAST_FUNCTION_MENU_ID);
    Bind(wxEVT_MENU, &CFnHeaderWindow::DeleteFnColumn, this, CAwinFnHeader::DELETE_MENU_ID);
    Bind(wxEVT_GRID_COL_SIZE, &CFnHeaderWindow::OnFnGridColResize, this, grid_id);
    for (const wxEventTypeTag<wxScrollEvent>& type : ScrollEventTypes())
        Bind(type, &CFnHeaderWindow::OnFnScroll, this, bar_id);
}

void CFnHeaderWindow::UpdateFnGrid()
{
    m_fn_scroll_start_pos = m_fn_header->Update();
    m_awin_fn_map = m_fn_header->List();
    Refresh();
}

void CFnHeaderWindow::OnFnScroll(wxScrollEvent&)
{
    UpdateFnGrid();
}

void CFnHeaderWindow::OnLeftDownFnGrid(wxGridEvent& event)
{
    // FnMenuColumn returns a reference, so this writes the derived window's own variable. It must
    // be set before the menu opens, because the pick reads it.
    FnMenuColumn() = event.GetCol();
    m_fn_header->ShowLabelMenu(this, FnMenuColumn());
}

void CFnHeaderWindow::OnFnAddChange(wxCommandEvent& event)
{
    m_fn_scroll_start_pos = m_fn_header->Pick(event.GetId(), FnMenuColumn());
    Refresh();
}

void CFnHeaderWindow::DeleteFnColumn(wxCommandEvent& event)
{
    // Deleting takes the same path as a pick: the event's id tells Pick which was chosen.
    OnFnAddChange(event);
}

void CFnHeaderWindow::OnFnGridColResize(wxGridSizeEvent& event)
{
    FnMenuColumn() = event.GetRowOrCol();
    m_fn_header->ColumnResized(FnMenuColumn(), m_fn_scroll_start_pos);
}
