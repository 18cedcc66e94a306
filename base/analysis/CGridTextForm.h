// The text form of a set of results-grid cells, as copy and export hand it out.
#pragma once

#include <wx/string.h>

#include <vector>

// One copied cell of a grid: row and column from 0, and its text.
struct CGridTextCell
{
    int row = 0;
    int column = 0;
    wxString text;
};

// A copied cell whose text stays where it is (in the grid's table) while the form is made.
struct CGridTextCellRef
{
    int row = 0;
    int column = 0;
    const wxString* text = nullptr;
};

// Turns copied cells into text: empty cells are dropped; the rows that still hold a cell
// follow in ascending order, apart by as many line feeds as their row numbers differ; every
// row starts at the leftmost column that holds text in any row, and each cell is preceded by
// one separator per column step from the previous cell (so an empty cell inside a row gives
// an empty field); nothing follows the last cell of a row or the last row. A cell copied
// twice (overlapping selection blocks) is written once.
class CGridTextForm
{
public:
    static wxString Write(std::vector<CGridTextCell> cells, wxChar separator);
    // Appends the form to out.
    static void Append(wxString& out, const std::vector<CGridTextCell>& cells, wxChar separator);
    // The same with the separator a text, and every tab inside a cell's text replaced by
    // tab_replacement unless that is empty: with ", " for both, the comma-separated form of
    // the tab-separated one. The cells are sorted in place.
    static void AppendRefs(wxString& out, std::vector<CGridTextCellRef>& cells, const wxString& separator,
                           const wxString& tab_replacement);
};
