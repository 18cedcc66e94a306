// The results tables' column widths measured on one cell of each shape: the same widths as
// the grid's own measuring of every cell.
#include "CResultsGridTable.h"
#include "ResultsTableAutoSize.h"

#include <gtest/gtest.h>

#include <wx/frame.h>
#include <wx/grid.h>

#include <functional>
#include <memory>
#include <vector>

namespace {

// Fills two grids with identical content, sizes one with wxGrid's own AutoSizeColumns and the
// other with AutoSizeResultsColumns, and expects equal widths column by column. Each case supplies
// its text through one function that yields labels for row -1 and cell texts otherwise. Both grids
// are reused from case to case, so every case starts by giving them a new table.
struct TableCase
{
    const char* name;
    int rows;
    // The text of a cell; the label of column c is cell(-1, c).
    std::function<wxString(int row, int col)> cell;
    int columns;
};

wxString Number(double v, int decimals)
{
    return wxString::Format(wxT("%.*f"), decimals, v);
}

void Fill(wxGrid& grid, const TableCase& c)
{
    // Passing true hands the table to the grid, which deletes it when the next case replaces it or
    // when the grid itself goes.
    grid.SetTable(new CResultsGridTable(c.rows, c.columns), true, wxGrid::wxGridSelectCells);
    for (int col = 0; col < c.columns; ++col) {
        grid.SetColLabelValue(col, c.cell(-1, col));
        for (int row = 0; row < c.rows; ++row)
            grid.SetCellValue(row, col, c.cell(row, col));
    }
}

TEST(ResultsTableAutoSize, TheWidthsAreTheGridsOwn)
{
    const TableCase cases[] = {
        {"numbers of growing size under short labels", 300,
         [](int row, int col) {
             if (row < 0)
                 return wxString::Format(wxT("P%d"), col);
             // Texts lengthen down the rows: column 5 runs from "-500.0" at row 0 to "66326.5" at
             // row 299.
             return Number(double(row) * (col + 1) * 37.25 - 500.0, col % 4);
         },
         6},
        {"long labels over small numbers", 40,
         [](int row, int col) {
             if (row < 0)
                 return wxString(col % 2 ? wxT("Time to Peak\n(ms)") : wxT("Maximum dP/dt (mmHg/s)"));
             return Number(row % 7, 1);
         },
         4},
        {"units row, texts, blanks and one wide value", 120,
         [](int row, int col) {
             if (row < 0)
                 return wxString(wxT("Sel"));
             // Tested before the blanks below, since 0 % 5 == 0 would otherwise empty the units
             // row.
             if (row == 0)
                 return wxString(col == 2 ? wxT("mmHg") : wxT("ms"));
             if (col == 1)
                 return wxString(row % 3 ? wxT("Mean") : wxT("WWW wide letters"));
             // The widest text of column 3 occurs once, mid-table, so sampling only the first or
             // last rows would miss it.
             if (col == 3 && row == 77)
                 return wxString(wxT("-1234567.891"));
             if (row % 5 == 0)
                 return wxString();
             return Number(row * 0.01, 3);
         },
         4},
        {"an empty table", 0, [](int row, int col) { return row < 0 ? wxString::Format(wxT("C%d"), col) : wxString(); },
         3},
    };
    auto* frame = new wxFrame(nullptr, wxID_ANY, wxT("widths"), wxDefaultPosition, wxSize(800, 600));
    auto* measured = new wxGrid(frame, wxID_ANY);
    auto* sampled = new wxGrid(frame, wxID_ANY);
    for (const TableCase& c : cases) {
        SCOPED_TRACE(c.name);
        Fill(*measured, c);
        Fill(*sampled, c);
        measured->AutoSizeColumns(true);
        AutoSizeResultsColumns(*sampled);
        for (int col = 0; col < c.columns; ++col) {
            EXPECT_EQ(sampled->GetColSize(col), measured->GetColSize(col)) << col;
            // Equality alone would also hold if both widths were 0.
            EXPECT_GT(sampled->GetColSize(col), 0) << col;
        }
        // The widths are also the least the columns take.
        for (int col = 0; col < c.columns; ++col) {
            // Asking for 1 pixel exposes the stored minimum, which must keep the column wider.
            measured->SetColSize(col, 1);
            sampled->SetColSize(col, 1);
            EXPECT_EQ(sampled->GetColSize(col), measured->GetColSize(col)) << col;
            EXPECT_GT(measured->GetColSize(col), 1) << col;
        }
    }
    // Takes both child grids, and the tables they own, with it.
    frame->Destroy();
}

} // namespace
