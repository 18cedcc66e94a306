// One macro sheet in memory: the rows of a comma-separated stimulus file and the row that
// the macro steps read.
#pragma once

#include "TextDisplayInfo.h"

#include <wx/string.h>

#include <vector>

// A plain value, copied whole. The main frame fills it from a sheet file (its loader sets
// the name, the rows, the row count and the current row); the macro runner reads the
// current row and moves it. Cell positions count from 0.
class MacroSheetData
{
public:
    MacroSheetData() = default;

    // The cell of the current row; empty when the row or the cell does not exist.
    wxString GetColValueforCurrentRow(int column) const;
    // A copy of the current row's cells; empty when the current row does not exist.
    std::vector<wxString> GetCurrentRow() const;
    // The colour text of the cell of the current row, turned into a colour where it is
    // shown; "#FFFFFF" (white) when there is no such cell.
    wxString GetColorFromSheet(int column) const;
    // Moves the current row to the next row of a shuffled order of all rows; a new order
    // once every row was handed out. A sheet without rows keeps its current row.
    void GetRandomRowWithoutDuplicates();
    // Text, point size, style, angle and colours from the first six cells of the current
    // row. The text becomes empty; without such a row the other fields stay as they are.
    void GetTextDisplayInfo(TextDisplayInfo& info) const;

    // The shuffle of the random order: value, the C library's random number, seeds the
    // minimal-standard generator (modulo 2^31 - 1, 1 for 0); each position from the first
    // to the last but one is swapped with one drawn from itself to the end. The random
    // steps call it with a value from the C library's generator seeded with the time.
    static void Shuffle(std::vector<int>& order, unsigned long value);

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

private:
    const std::vector<wxString>* CurrentRowCells() const;
    void ShuffleRandomOrder();
};
