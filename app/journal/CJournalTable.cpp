// The cells of the journal table, and their side of its row and column changes.
#include "CJournalTable.h"

#include <algorithm>

namespace {

const std::string& NoCellBytes()
{
    static const std::string empty;
    return empty;
}

} // namespace

// Labels set at or after an insertion go back to the defaults, which follow the new order.
CJournalTable::CJournalTable(int rows, int columns)
    : CTextGridTable(LabelsAtInsertion::DEFAULTS), m_rows(size_t(std::max(rows, 0))), m_columns(std::max(columns, 0))
{
}

const std::string& CJournalTable::CellBytes(int row, int col) const
{
    if (row < 0 || col < 0 || size_t(row) >= m_rows.size() || col >= m_columns)
        return NoCellBytes();
    const Row& cells = m_rows[size_t(row)];
    return size_t(col) < cells.size() ? cells[size_t(col)] : NoCellBytes();
}

wxString CJournalTable::GetValue(int row, int col)
{
    const std::string& bytes = CellBytes(row, col);
    return wxString::FromUTF8(bytes.data(), bytes.size());
}

void CJournalTable::SetValue(int row, int col, const wxString& value)
{
    if (row < 0 || col < 0 || size_t(row) >= m_rows.size() || col >= m_columns)
        return;
    Row& cells = m_rows[size_t(row)];
    if (size_t(col) >= cells.size()) {
        if (value.empty())
            return;
        cells.resize(size_t(col) + 1);
    }
    const wxScopedCharBuffer bytes = value.utf8_str();
    cells[size_t(col)].assign(bytes.data(), bytes.length());
}

bool CJournalTable::IsEmptyCell(int row, int col)
{
    return CellBytes(row, col).empty();
}

void CJournalTable::Clear()
{
    for (Row& cells : m_rows)
        cells.clear();
}

void CJournalTable::TakeRows(std::vector<Row>& rows)
{
    if (rows.empty())
        return;
    const size_t first = m_rows.size();
    m_rows.reserve(first + rows.size());
    for (Row& cells : rows) {
        if (cells.size() > size_t(m_columns))
            cells.resize(size_t(m_columns));
        m_rows.push_back(std::move(cells));
    }
    Notify(wxGRIDTABLE_NOTIFY_ROWS_APPENDED, int(m_rows.size() - first), 0);
}

void CJournalTable::InsertRowCells(size_t pos, size_t count)
{
    m_rows.insert(m_rows.begin() + long(pos), count, Row());
}

void CJournalTable::DeleteRowCells(size_t pos, size_t count)
{
    EraseRange(m_rows, pos, count);
}

// A row shorter than pos has no cells to move.
void CJournalTable::InsertColCells(size_t pos, size_t count)
{
    for (Row& cells : m_rows)
        if (pos < cells.size())
            cells.insert(cells.begin() + long(pos), count, std::string());
    m_columns += int(count);
}

void CJournalTable::DeleteColCells(size_t pos, size_t count)
{
    for (Row& cells : m_rows)
        EraseRange(cells, pos, count);
    m_columns -= int(count);
}
