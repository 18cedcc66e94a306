// The grid of the metabolic windows: a wxGrid with the sheet operations they call.
#pragma once

#include <wx/grid.h>

// The operations the values grid and the stage grid of the metabolic windows need of a
// spreadsheet control, on the toolkit's grid: a grid made or remade with a row and
// column count, fonts by row, row labels, cell texts, rows sized to their content, and
// scroll bars that never show. GUI thread only.
class CSheetGrid : public wxGrid
{
public:
    CSheetGrid(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
               const wxSize& size = wxDefaultSize, long style = wxWANTS_CHARS, const wxString& name = wxT("wxSheet"));

    // A grid of rows x columns with empty cells and no attributes; the first call makes
    // the table, later ones resize it.
    void CreateSheet(int rows, int columns);
    // The font of a cell as drawn: its own, its row's or the grid's default.
    wxFont GetCellFontAnyLevel(int row, int column) const;
    void SetColumnLabelHeight(int height) { SetColLabelSize(height); }
    void SetRowLabel(int row, const wxString& text) { SetRowLabelValue(row, text); }
    void SetCellText(int row, int column, const wxString& text) { SetCellValue(row, column, text); }
    wxString GetCellText(int row, int column) const { return GetCellValue(row, column); }
    // Every cell of the row takes the font.
    void SetRowFont(int row, const wxFont& font);
    // The rows take the height of their content, kept as their minimum.
    void AutoSizeRowsAsMinimum() { AutoSizeRows(true); }
    void HideScrollBars() { ShowScrollbars(wxSHOW_SB_NEVER, wxSHOW_SB_NEVER); }
};
