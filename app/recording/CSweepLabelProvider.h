// The label look of the main recording window's sweep strip.
#pragma once

#include <wx/colour.h>
#include <wx/grid.h>

// Draws the column label of the sweep on display on the highlight colour and every other
// label as the grid does. GUI thread only.
class CSweepLabelProvider : public wxGridCellAttrProvider
{
public:
    CSweepLabelProvider();

    // -1: no label is highlighted.
    void SetHighlightedColumn(int col) { m_highlighted = col; }
    int GetHighlightedColumn() const { return m_highlighted; }
    static wxColour HighlightColour() { return wxColour(100, 255, 100, wxALPHA_OPAQUE); }

    const wxGridColumnHeaderRenderer& GetColumnHeaderRenderer(int col) override;

private:
    class CHighlightRenderer : public wxGridColumnHeaderRendererDefault
    {
    public:
        void DrawBorder(const wxGrid& grid, wxDC& dc, wxRect& rect) const override;
    };

    CHighlightRenderer m_highlight_renderer;
    int m_highlighted = -1;
};
