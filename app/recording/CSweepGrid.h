// The one-row sweep strip of the main recording window.
#pragma once

#include <wx/arrstr.h>
#include <wx/font.h>
#include <wx/grid.h>

#include <unordered_map>
#include <vector>

// A grid without rows whose column labels carry the block names. A rebuild for every
// acquired sweep sets all column widths in one pass, so that a recording of many sweeps
// stays quick. GUI thread only.
class CSweepGrid : public wxGrid
{
public:
    CSweepGrid(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style,
               const wxString& name);

    // Replaces the columns by one per label, without rows.
    void SetColumnLabels(const wxArrayString& labels);
    // Widths that fit each label in the label font, at least min_width pixels. A label
    // measured before in the same font is not measured again.
    std::vector<int> LabelWidths(const wxArrayString& labels, int min_width);
    // One width per column, in column order.
    void SetColumnWidths(const std::vector<int>& widths);
    // The columns before first scrolled out (minimum and width 0), the others at their
    // widths with min_width as their minimum.
    void SetColumnWidthsFrom(int first, std::vector<int> widths, int min_width);
    // The right edge of every column of these widths, from the first column's left edge.
    static std::vector<int> RightEdges(const std::vector<int>& widths);
    // The right edge of a column in pixels from the first column's left edge.
    int ColumnRight(int col) const { return GetColRight(col); }
    int ColumnWidth(int col) const { return GetColWidth(col); }

private:
    std::unordered_map<wxString, int> m_text_widths;
    wxFont m_measured_font;
};
