// The cells of an analysis results grid, kept as one block that a fill hands over whole.
#pragma once

#include "CTextGridTable.h"

#include <vector>

// A grid table of texts in rows of equal length, with row, column and corner labels. A
// label that was never set (or set empty for a row) is the grid's default. The fill of the
// results table replaces all cells at once, and the copy and export read them in place.
class CResultsGridTable : public CTextGridTable
{
public:
    CResultsGridTable(int rows, int columns);

    int GetNumberRows() override { return m_rows; }
    int GetNumberCols() override { return m_columns; }
    wxString GetValue(int row, int col) override;
    void SetValue(int row, int col, const wxString& value) override;
    bool IsEmptyCell(int row, int col) override;
    void Clear() override;
    // A label is set only inside the table, and the places before it that had none get
    // empty labels; labels move on with their rows and columns.
    void SetRowLabelValue(int row, const wxString& label) override;
    void SetColLabelValue(int col, const wxString& label) override;
    // A row label set empty shows the default.
    wxString GetRowLabelValue(int row) override;

    // The text of a cell inside the table, without a copy.
    const wxString& CellText(int row, int col) const;
    // Takes rows x columns texts, row after row, for the table's present size; false (and
    // nothing taken) when the count differs.
    bool TakeCells(std::vector<wxString>& cells);

private:
    bool Inside(int row, int col) const { return row >= 0 && col >= 0 && row < m_rows && col < m_columns; }
    void InsertRowCells(size_t pos, size_t count) override;
    void DeleteRowCells(size_t pos, size_t count) override;
    void InsertColCells(size_t pos, size_t count) override;
    void DeleteColCells(size_t pos, size_t count) override;

    int m_rows;
    int m_columns;
    std::vector<wxString> m_cells;
};
