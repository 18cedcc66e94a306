// One macro sheet in memory: the rows of a comma-separated stimulus file and the row that
// the macro steps read.
#pragma once

#include <wx/string.h>

#include <vector>

// A plain value, copied whole. The main frame fills it from a sheet file (its loader sets
// the name, the rows, the row count and the current row); the macro runner reads the
// current row and moves it.
class MacroSheetData
{
public:
    MacroSheetData() = default;

    // The sheet's file name with its ".csv" extension.
    wxString m_name;
    // The row the sheet-reading steps use, counted from 0.
    int m_current_row = 0;
    int m_row_count = 0;
    // One entry per non-empty line of the file; rows may differ in their number of cells.
    std::vector<std::vector<wxString>> m_rows;
    // The shuffled row order of the random steps without repeats (empty until first used)
    // and the position in it of the row handed out last.
    std::vector<int> m_random_order;
    int m_random_position = -1;
};
