// The cells of the journal table, and their side of its row and column changes.
#include "CJournalTable.h"

#include <algorithm>

// Labels set at or after an insertion go back to the defaults, which follow the new order.
CJournalTable::CJournalTable(int rows, int columns)
    : CTextGridTable(LabelsAtInsertion::DEFAULTS), m_rows(size_t(std::max(rows, 0))), m_columns(std::max(columns, 0))
{
}

// The view points into the row's own text, so it must not be kept across a change to that row.
std::string_view CJournalTable::CellBytes(int row, int col) const
{
    if (row < 0 || col < 0 || size_t(row) >= m_rows.size() || col >= m_columns)
        return std::string_view();
    return m_rows[size_t(row)].Cell(size_t(col));
}

wxString CJournalTable::GetValue(int row, int col)
{
    const std::string_view bytes = CellBytes(row, col);
    return wxString::FromUTF8(bytes.data(), bytes.size());
}

void CJournalTable::SetValue(int row, int col, const wxString& value)
{
    if (row < 0 || col < 0 || size_t(row) >= m_rows.size() || col >= m_columns)
        return;
    CJournalRow& cells = m_rows[size_t(row)];
    // Emptying a cell the row does not have would only add commas. In a row of 2 cells, an empty
    // value for column 5 changes nothing, while "x" makes it 6 cells long.
    if (size_t(col) >= cells.Size() && value.empty())
        return;
    // The buffer must live until SetCell returns, as the view points into it.
    const wxScopedCharBuffer bytes = value.utf8_str();
    cells.SetCell(size_t(col), std::string_view(bytes.data(), bytes.length()));
}

std::vector<CJournalTable::Row> CJournalTable::Rows() const
{
    std::vector<Row> rows;
    rows.reserve(m_rows.size());
    for (const CJournalRow& cells : m_rows)
        rows.push_back(cells.Cells());
    return rows;
}

bool CJournalTable::IsEmptyCell(int row, int col)
{
    return CellBytes(row, col).empty();
}

// Empties the rows but keeps their number and the column count.
void CJournalTable::Clear()
{
    for (CJournalRow& cells : m_rows)
        cells.Clear();
}

void CJournalTable::TakeRows(std::vector<Row>& rows)
{
    std::vector<CJournalRow> joined;
    joined.reserve(rows.size());
    for (Row& cells : rows) {
        // Cut before joining, so that dropped cells are never copied into the row's text.
        if (cells.size() > size_t(m_columns))
            cells.resize(size_t(m_columns));
        joined.emplace_back(cells);
    }
    TakeRows(joined);
}

void CJournalTable::TakeRows(std::vector<CJournalRow>& rows)
{
    if (rows.empty())
        return;
    // Kept to work out the number of new rows: 3 rows that become 5 are announced as 2.
    const size_t first = m_rows.size();
    m_rows.reserve(first + rows.size());
    for (CJournalRow& cells : rows) {
        if (cells.Size() > size_t(m_columns))
            cells.Erase(size_t(m_columns), cells.Size() - size_t(m_columns));
        m_rows.push_back(std::move(cells));
    }
    // Sent after the rows are in place, because the grid may read the table while it handles the
    // message.
    Notify(wxGRIDTABLE_NOTIFY_ROWS_APPENDED, int(m_rows.size() - first), 0);
}

void CJournalTable::InsertRowCells(size_t pos, size_t count)
{
    m_rows.insert(m_rows.begin() + long(pos), count, CJournalRow());
}

void CJournalTable::DeleteRowCells(size_t pos, size_t count)
{
    EraseRange(m_rows, pos, count);
}

// A row shorter than pos has no cells to move.
void CJournalTable::InsertColCells(size_t pos, size_t count)
{
    for (CJournalRow& cells : m_rows)
        cells.InsertEmpty(pos, count);
    // Counted apart from the rows, which may all be too short to show the new columns.
    m_columns += int(count);
}

void CJournalTable::DeleteColCells(size_t pos, size_t count)
{
    // Erase stops at the row's end and leaves a row that ends before pos as it is.
    for (CJournalRow& cells : m_rows)
        cells.Erase(pos, count);
    m_columns -= int(count);
}
