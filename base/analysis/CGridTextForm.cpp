// The grid text form: sort, drop the empty and repeated cells, then write rows and fields.
#include "CGridTextForm.h"

#include <algorithm>

namespace {

bool GridCellBefore(const CGridTextCell& a, const CGridTextCell& b)
{
    return a.row != b.row ? a.row < b.row : a.column < b.column;
}

bool SameGridCell(const CGridTextCell& a, const CGridTextCell& b)
{
    return a.row == b.row && a.column == b.column;
}

// Drops the empty cells and the later copies of a cell; the cells stay in order.
void KeepWrittenGridCells(std::vector<CGridTextCell>& cells)
{
    cells.erase(std::remove_if(cells.begin(), cells.end(), [](const CGridTextCell& c) { return c.text.empty(); }),
                cells.end());
    // The grid hands its cells over in order; only an unordered set needs the sort.
    if (!std::is_sorted(cells.begin(), cells.end(), GridCellBefore))
        std::stable_sort(cells.begin(), cells.end(), GridCellBefore);
    cells.erase(std::unique(cells.begin(), cells.end(), SameGridCell), cells.end());
}

} // namespace

wxString CGridTextForm::Write(std::vector<CGridTextCell> cells, wxChar separator)
{
    wxString out;
    Append(out, cells, separator);
    return out;
}

void CGridTextForm::Append(wxString& out, std::vector<CGridTextCell>& cells, wxChar separator)
{
    KeepWrittenGridCells(cells);
    if (cells.empty())
        return;
    int leftmost = cells.front().column;
    size_t length = 0;
    for (const CGridTextCell& cell : cells) {
        leftmost = std::min(leftmost, cell.column);
        length += cell.text.length() + 1;
    }
    out.reserve(out.length() + length + size_t(cells.back().row - cells.front().row) + cells.size());
    int row = cells.front().row;
    int column = leftmost;
    for (const CGridTextCell& cell : cells) {
        if (cell.row != row) {
            out.append(size_t(cell.row - row), wxT('\n'));
            row = cell.row;
            column = leftmost;
        }
        out.append(size_t(cell.column - column), separator);
        out += cell.text;
        column = cell.column;
    }
}
