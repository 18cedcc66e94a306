// The cells of the results grid table, and their side of its row and column changes.
#include "CResultsGridTable.h"

#include <algorithm>

namespace {

// A static text lets CellText return a reference even for a place outside the table, where no
// stored cell exists to refer to.
const wxString& NoResultsCellText()
{
    static const wxString empty;
    return empty;
}

} // namespace

CResultsGridTable::CResultsGridTable(int rows, int columns)
    : CTextGridTable(LabelsAtInsertion::MOVE_ON), m_rows(std::max(rows, 0)), m_columns(std::max(columns, 0)),
      m_cells(size_t(m_rows) * size_t(m_columns))
{
}

const wxString& CResultsGridTable::CellText(int row, int col) const
{
    // Cells lie row after row: with 3 columns, row 2, column 1 is element 2 * 3 + 1 = 7. The
    // reference holds only until the cells are next replaced, inserted or deleted.
    return Inside(row, col) ? m_cells[size_t(row) * size_t(m_columns) + size_t(col)] : NoResultsCellText();
}

wxString CResultsGridTable::GetValue(int row, int col)
{
    return CellText(row, col);
}

void CResultsGridTable::SetValue(int row, int col, const wxString& value)
{
    if (Inside(row, col))
        m_cells[size_t(row) * size_t(m_columns) + size_t(col)] = value;
}

bool CResultsGridTable::IsEmptyCell(int row, int col)
{
    return CellText(row, col).empty();
}

bool CResultsGridTable::TakeCells(std::vector<wxString>& cells)
{
    if (cells.size() != m_cells.size())
        return false;
    // The swap copies no text and leaves the table's former cells in the caller's vector.
    m_cells.swap(cells);
    return true;
}

void CResultsGridTable::Clear()
{
    std::fill(m_cells.begin(), m_cells.end(), wxString());
}

void CResultsGridTable::InsertRowCells(size_t pos, size_t count)
{
    // Whole rows are one unbroken run, so a single insert is enough: with 3 columns, position 2 is
    // element 6. The position must not lie beyond m_rows.
    m_cells.insert(m_cells.begin() + long(pos * size_t(m_columns)), count * size_t(m_columns), wxString());
    m_rows += int(count);
}

void CResultsGridTable::DeleteRowCells(size_t pos, size_t count)
{
    const auto first = m_cells.begin() + long(pos * size_t(m_columns));
    m_cells.erase(first, first + long(count * size_t(m_columns)));
    m_rows -= int(count);
}

// A new column count changes where each row starts, so the cells move into a fresh block, by swap
// to spare copying the texts. Inserting 1 column at position 1 of 2 moves row 1, column 1 from
// element 3 to element 1 * 3 + 2 = 5.
void CResultsGridTable::InsertColCells(size_t pos, size_t count)
{
    const size_t columns = size_t(m_columns) + count;
    std::vector<wxString> cells(size_t(m_rows) * columns);
    for (size_t r = 0; r < size_t(m_rows); ++r)
        for (size_t c = 0; c < size_t(m_columns); ++c)
            cells[r * columns + (c < pos ? c : c + count)].swap(m_cells[r * size_t(m_columns) + c]);
    m_cells.swap(cells);
    m_columns = int(columns);
}

// Needs pos + count no larger than m_columns. Deleting 2 of 4 columns from position 1 puts column
// 3 into column 1; the texts of columns 1 and 2 stay in the old block and are freed with it.
void CResultsGridTable::DeleteColCells(size_t pos, size_t count)
{
    const size_t columns = size_t(m_columns) - count;
    std::vector<wxString> cells(size_t(m_rows) * columns);
    for (size_t r = 0; r < size_t(m_rows); ++r)
        for (size_t c = 0; c < size_t(m_columns); ++c)
            if (c < pos || c >= pos + count)
                cells[r * columns + (c < pos ? c : c - count)].swap(m_cells[r * size_t(m_columns) + c]);
    m_cells.swap(cells);
    m_columns = int(columns);
}

void CResultsGridTable::SetRowLabelValue(int row, const wxString& label)
{
    if (row < m_rows)
        StoreRowLabel(row, label, LabelGaps::EMPTY);
}

void CResultsGridTable::SetColLabelValue(int col, const wxString& label)
{
    if (col < m_columns)
        StoreColLabel(col, label, LabelGaps::EMPTY);
}

wxString CResultsGridTable::GetRowLabelValue(int row)
{
    const wxString* stored = StoredRowLabel(row);
    return stored && !stored->empty() ? *stored : wxGridTableBase::GetRowLabelValue(row);
}
