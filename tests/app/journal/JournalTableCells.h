// The journal table's cells as UTF-8 texts, row by row, for comparing with a table of cases.
#pragma once

#include <wx/grid.h>

#include <string>
#include <vector>

namespace zvotest {

using TableCells = std::vector<std::vector<std::string>>;

inline TableCells GridCells(const wxGrid& grid)
{
    TableCells cells;
    for (int row = 0; row < grid.GetNumberRows(); ++row) {
        cells.emplace_back();
        for (int column = 0; column < grid.GetNumberCols(); ++column)
            cells.back().push_back(std::string(grid.GetCellValue(row, column).utf8_str()));
    }
    return cells;
}

} // namespace zvotest
