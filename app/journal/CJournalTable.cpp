// Row and column changes of the journal table, told to the grid that shows it.
#include "CJournalTable.h"

#include <algorithm>

namespace {

template <typename Items> void EraseFrom(Items& items, size_t pos, size_t count)
{
    if (pos < items.size())
        items.erase(items.begin() + long(pos), items.begin() + long(std::min(pos + count, items.size())));
}

// As in the toolkit's own table, a label once set is kept even when empty, and the labels
// before it keep the defaults they had.
template <typename DefaultLabel>
void StoreLabel(std::vector<wxString>& labels, int index, const wxString& label, DefaultLabel default_label)
{
    if (index < 0)
        return;
    for (int i = int(labels.size()); i <= index; ++i)
        labels.push_back(default_label(i));
    labels[size_t(index)] = label;
}

} // namespace

CJournalTable::CJournalTable(int rows, int columns) : m_rows(size_t(std::max(rows, 0))), m_columns(std::max(columns, 0))
{
}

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
    if (size_t(col) >= cells.Size() && value.empty())
        return;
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
    const size_t first = m_rows.size();
    m_rows.reserve(first + rows.size());
    for (CJournalRow& cells : rows) {
        if (cells.Size() > size_t(m_columns))
            cells.Erase(size_t(m_columns), cells.Size() - size_t(m_columns));
        m_rows.push_back(std::move(cells));
    }
    Notify(wxGRIDTABLE_NOTIFY_ROWS_APPENDED, int(m_rows.size() - first), 0);
}

// Labels set at or after an insertion go back to the defaults, which follow the new order.
bool CJournalTable::InsertRows(size_t pos, size_t count)
{
    pos = std::min(pos, m_rows.size());
    m_rows.insert(m_rows.begin() + long(pos), count, CJournalRow());
    EraseFrom(m_row_labels, pos, m_row_labels.size());
    Notify(wxGRIDTABLE_NOTIFY_ROWS_INSERTED, int(pos), int(count));
    return true;
}

bool CJournalTable::AppendRows(size_t count)
{
    m_rows.resize(m_rows.size() + count);
    Notify(wxGRIDTABLE_NOTIFY_ROWS_APPENDED, int(count), 0);
    return true;
}

bool CJournalTable::DeleteRows(size_t pos, size_t count)
{
    if (pos >= m_rows.size())
        return false;
    count = std::min(count, m_rows.size() - pos);
    EraseFrom(m_rows, pos, count);
    EraseFrom(m_row_labels, pos, count);
    Notify(wxGRIDTABLE_NOTIFY_ROWS_DELETED, int(pos), int(count));
    return true;
}

bool CJournalTable::InsertCols(size_t pos, size_t count)
{
    pos = std::min(pos, size_t(m_columns));
    for (CJournalRow& cells : m_rows)
        cells.InsertEmpty(pos, count);
    EraseFrom(m_col_labels, pos, m_col_labels.size());
    m_columns += int(count);
    Notify(wxGRIDTABLE_NOTIFY_COLS_INSERTED, int(pos), int(count));
    return true;
}

bool CJournalTable::AppendCols(size_t count)
{
    m_columns += int(count);
    Notify(wxGRIDTABLE_NOTIFY_COLS_APPENDED, int(count), 0);
    return true;
}

bool CJournalTable::DeleteCols(size_t pos, size_t count)
{
    if (pos >= size_t(m_columns))
        return false;
    count = std::min(count, size_t(m_columns) - pos);
    for (CJournalRow& cells : m_rows)
        cells.Erase(pos, count);
    EraseFrom(m_col_labels, pos, count);
    m_columns -= int(count);
    Notify(wxGRIDTABLE_NOTIFY_COLS_DELETED, int(pos), int(count));
    return true;
}

void CJournalTable::SetRowLabelValue(int row, const wxString& label)
{
    StoreLabel(m_row_labels, row, label, [this](int i) { return wxGridTableBase::GetRowLabelValue(i); });
}

void CJournalTable::SetColLabelValue(int col, const wxString& label)
{
    StoreLabel(m_col_labels, col, label, [this](int i) { return wxGridTableBase::GetColLabelValue(i); });
}

wxString CJournalTable::GetRowLabelValue(int row)
{
    if (row >= 0 && size_t(row) < m_row_labels.size())
        return m_row_labels[size_t(row)];
    return wxGridTableBase::GetRowLabelValue(row);
}

wxString CJournalTable::GetColLabelValue(int col)
{
    if (col >= 0 && size_t(col) < m_col_labels.size())
        return m_col_labels[size_t(col)];
    return wxGridTableBase::GetColLabelValue(col);
}
