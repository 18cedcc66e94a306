// The cells of the journal table, kept as the UTF-8 bytes of its file.
#pragma once

#include "CJournalRow.h"
#include "CTextGridTable.h"

#include <string>
#include <string_view>
#include <vector>

// A grid table of rows of UTF-8 texts, with row, column and corner labels kept as the
// toolkit's own table keeps them. A row may be shorter than the table: its missing cells
// are empty. Each row keeps its cells joined as the table file's line (CJournalRow), so the
// file is written from and read into the rows directly, a long table costing no conversion
// per cell and a few blocks of memory per row; the grid converts only the cells it shows.
class CJournalTable : public CTextGridTable
{
public:
    using Row = std::vector<std::string>;

    CJournalTable(int rows, int columns);

    int GetNumberRows() override { return static_cast<int>(m_rows.size()); }
    int GetNumberCols() override { return m_columns; }
    wxString GetValue(int row, int col) override;
    void SetValue(int row, int col, const wxString& value) override;
    bool IsEmptyCell(int row, int col) override;
    void Clear() override;

    // The UTF-8 text of a cell, without a copy; empty outside the table.
    std::string_view CellBytes(int row, int col) const;
    // A copy of the rows' cells, each row of which may hold fewer cells than the table has
    // columns.
    std::vector<Row> Rows() const;
    // The rows as the table keeps them, for the table file.
    const std::vector<CJournalRow>& JoinedRows() const { return m_rows; }
    // Appends the rows, taking their cells; cells beyond the table's columns are dropped.
    void TakeRows(std::vector<Row>& rows);
    void TakeRows(std::vector<CJournalRow>& rows);

private:
    void InsertRowCells(size_t pos, size_t count) override;
    void DeleteRowCells(size_t pos, size_t count) override;
    void InsertColCells(size_t pos, size_t count) override;
    void DeleteColCells(size_t pos, size_t count) override;

    std::vector<CJournalRow> m_rows;
    int m_columns;
};
