// The label look of the main recording window's sweep strip.
#pragma once

#include <wx/colour.h>
#include <wx/grid.h>

#include <set>

// Draws the labels of the highlighted columns (the sweep on display, or every selected
// sweep of the scope window) on the highlight colour and every other label as the grid
// does. GUI thread only.
class CSweepLabelProvider : public wxGridCellAttrProvider
{
public:
    CSweepLabelProvider();

    // That column alone is highlighted; -1: none is.
    void SetHighlightedColumn(int col);
    // The first highlighted column; -1 when none is.
    int GetHighlightedColumn() const { return m_highlighted.empty() ? -1 : *m_highlighted.begin(); }
    // One column more or less, the others as they are.
    void HighlightColumn(int col, bool highlighted);
    bool IsHighlighted(int col) const { return m_highlighted.count(col) != 0; }
    // The background a column's label shows: the highlight, or the grid's label colour.
    wxColour LabelColour(const wxGrid& grid, int col) const;
    static wxColour HighlightColour() { return wxColour(100, 255, 100, wxALPHA_OPAQUE); }

    const wxGridColumnHeaderRenderer& GetColumnHeaderRenderer(int col) override;

private:
    class CHighlightRenderer : public wxGridColumnHeaderRendererDefault
    {
    public:
        void DrawBorder(const wxGrid& grid, wxDC& dc, wxRect& rect) const override;
    };

    CHighlightRenderer m_highlight_renderer;
    std::set<int> m_highlighted;
};
