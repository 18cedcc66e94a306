/*
 * Keeps a set of highlighted columns and picks each label's renderer from it when the grid asks.
 * Changing the set repaints nothing: the caller refreshes the label window.
 */
#include "CSweepLabelProvider.h"

#include <wx/dc.h>

CSweepLabelProvider::CSweepLabelProvider() = default;

void CSweepLabelProvider::SetHighlightedColumn(int col)
{
    m_highlighted.clear();
    if (col >= 0)
        m_highlighted.insert(col);
}

void CSweepLabelProvider::HighlightColumn(int col, bool highlighted)
{
    if (col < 0)
        return;
    if (highlighted)
        m_highlighted.insert(col);
    else
        m_highlighted.erase(col);
}

wxColour CSweepLabelProvider::LabelColour(const wxGrid& grid, int col) const
{
    return IsHighlighted(col) ? HighlightColour() : grid.GetLabelBackgroundColour();
}

const wxGridColumnHeaderRenderer& CSweepLabelProvider::GetColumnHeaderRenderer(int col)
{
    if (IsHighlighted(col))
        return m_highlight_renderer;
    return wxGridCellAttrProvider::GetColumnHeaderRenderer(col);
}

void CSweepLabelProvider::CHighlightRenderer::DrawBorder(const wxGrid& grid, wxDC& dc, wxRect& rect) const
{
    // The fill comes before the default border, which would otherwise be painted over; the
    // transparent pen keeps the rectangle from getting an outline of its own.
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(HighlightColour()));
    dc.DrawRectangle(rect);
    wxGridColumnHeaderRendererDefault::DrawBorder(grid, dc, rect);
}
