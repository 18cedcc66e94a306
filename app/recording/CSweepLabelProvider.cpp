#include "CSweepLabelProvider.h"

#include <wx/dc.h>

CSweepLabelProvider::CSweepLabelProvider() = default;

const wxGridColumnHeaderRenderer& CSweepLabelProvider::GetColumnHeaderRenderer(int col)
{
    if (col >= 0 && col == m_highlighted)
        return m_highlight_renderer;
    return wxGridCellAttrProvider::GetColumnHeaderRenderer(col);
}

void CSweepLabelProvider::CHighlightRenderer::DrawBorder(const wxGrid& grid, wxDC& dc, wxRect& rect) const
{
    dc.SetPen(*wxTRANSPARENT_PEN);
    dc.SetBrush(wxBrush(HighlightColour()));
    dc.DrawRectangle(rect);
    wxGridColumnHeaderRendererDefault::DrawBorder(grid, dc, rect);
}
