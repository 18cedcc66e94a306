// The journal table's cells as UTF-8 texts, row by row, for comparing with a table of cases.
#pragma once

#include "ZvoTestPaths.h"

#include <wx/grid.h>
#include <wx/utils.h>

#include <string>
#include <vector>

namespace zvotest {

using TableCells = std::vector<std::vector<std::string>>;

// The field of a cell as the table file's rule says: quoted, its quotes doubled, when it
// holds a comma, a quote or a line break; as it is otherwise.
inline std::string ExpectedField(const std::string& cell)
{
    if (cell.find_first_of(",\"\n\r") == std::string::npos)
        return cell;
    std::string field = "\"";
    for (char c : cell) {
        if (c == '"')
            field += '"';
        field += c;
    }
    return field + "\"";
}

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

// The outside check of a table file ("csv") or an HTML fragment ("html") against the
// expected JSON (tests/tools/journal_table_check.py).
inline bool TableFileChecks(const wxString& kind, const wxString& path, const wxString& expected)
{
    const wxString script = wxString::FromUTF8(ZVO_TEST_SOURCE_DIR) + "/tools/journal_table_check.py";
    const wchar_t* argv[] = {L"/usr/bin/python3", script.wc_str(),   kind.wc_str(),
                             path.wc_str(),       expected.wc_str(), nullptr};
    return wxExecute(const_cast<wchar_t**>(argv), wxEXEC_SYNC) == 0;
}

} // namespace zvotest
