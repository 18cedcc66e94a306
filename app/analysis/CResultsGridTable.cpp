// Row and column changes of the results grid table, told to the grid that shows it.
#include "CResultsGridTable.h"

#include <algorithm>

namespace {

const wxString& NoResultsCellText()
{
    static const wxString empty;
    return empty;
}

} // namespace

CResultsGridTable::CResultsGridTable(int rows, int columns)
    : m_rows(std::max(rows, 0)), m_columns(std::max(columns, 0)), m_cells(size_t(m_rows) * size_t(m_columns))
{
}

const wxString& CResultsGridTable::CellText(int row, int col) const
{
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
    m_cells.swap(cells);
    return true;
}

void CResultsGridTable::Clear()
{
    std::fill(m_cells.begin(), m_cells.end(), wxString());
}

bool CResultsGridTable::InsertRows(size_t pos, size_t count)
{
    pos = std::min(pos, size_t(m_rows));
    m_cells.insert(m_cells.begin() + long(pos * size_t(m_columns)), count * size_t(m_columns), wxString());
    if (pos < m_row_labels.size())
        m_row_labels.insert(m_row_labels.begin() + long(pos), count, wxString());
    m_rows += int(count);
    Notify(wxGRIDTABLE_NOTIFY_ROWS_INSERTED, int(pos), int(count));
    return true;
}

bool CResultsGridTable::AppendRows(size_t count)
{
    m_cells.resize(m_cells.size() + count * size_t(m_columns));
    m_rows += int(count);
    Notify(wxGRIDTABLE_NOTIFY_ROWS_APPENDED, int(count), 0);
    return true;
}

bool CResultsGridTable::DeleteRows(size_t pos, size_t count)
{
    if (pos >= size_t(m_rows))
        return false;
    count = std::min(count, size_t(m_rows) - pos);
    const auto first = m_cells.begin() + long(pos * size_t(m_columns));
    m_cells.erase(first, first + long(count * size_t(m_columns)));
    if (pos < m_row_labels.size())
        m_row_labels.erase(m_row_labels.begin() + long(pos),
                           m_row_labels.begin() + long(std::min(pos + count, m_row_labels.size())));
    m_rows -= int(count);
    Notify(wxGRIDTABLE_NOTIFY_ROWS_DELETED, int(pos), int(count));
    return true;
}

void CResultsGridTable::AddEmptyColumns(size_t pos, size_t count)
{
    const size_t columns = size_t(m_columns) + count;
    std::vector<wxString> cells(size_t(m_rows) * columns);
    for (size_t r = 0; r < size_t(m_rows); ++r)
        for (size_t c = 0; c < size_t(m_columns); ++c)
            cells[r * columns + (c < pos ? c : c + count)].swap(m_cells[r * size_t(m_columns) + c]);
    m_cells.swap(cells);
    if (pos < m_col_labels.size())
        m_col_labels.insert(m_col_labels.begin() + long(pos), count, wxString());
    m_columns = int(columns);
}

bool CResultsGridTable::InsertCols(size_t pos, size_t count)
{
    pos = std::min(pos, size_t(m_columns));
    AddEmptyColumns(pos, count);
    Notify(wxGRIDTABLE_NOTIFY_COLS_INSERTED, int(pos), int(count));
    return true;
}

bool CResultsGridTable::AppendCols(size_t count)
{
    AddEmptyColumns(size_t(m_columns), count);
    Notify(wxGRIDTABLE_NOTIFY_COLS_APPENDED, int(count), 0);
    return true;
}

bool CResultsGridTable::DeleteCols(size_t pos, size_t count)
{
    if (pos >= size_t(m_columns))
        return false;
    count = std::min(count, size_t(m_columns) - pos);
    const size_t columns = size_t(m_columns) - count;
    std::vector<wxString> cells(size_t(m_rows) * columns);
    for (size_t r = 0; r < size_t(m_rows); ++r)
        for (size_t c = 0; c < size_t(m_columns); ++c)
            if (c < pos || c >= pos + count)
                cells[r * columns + (c < pos ? c : c - count)].swap(m_cells[r * size_t(m_columns) + c]);
    m_cells.swap(cells);
    if (pos < m_col_labels.size())
        m_col_labels.erase(m_col_labels.begin() + long(pos),
                           m_col_labels.begin() + long(std::min(pos + count, m_col_labels.size())));
    m_columns = int(columns);
    Notify(wxGRIDTABLE_NOTIFY_COLS_DELETED, int(pos), int(count));
    return true;
}

void CResultsGridTable::SetRowLabelValue(int row, const wxString& label)
{
    if (row < 0 || row >= m_rows)
        return;
    if (size_t(row) >= m_row_labels.size())
        m_row_labels.resize(size_t(row) + 1);
    m_row_labels[size_t(row)] = label;
}

void CResultsGridTable::SetColLabelValue(int col, const wxString& label)
{
    if (col < 0 || col >= m_columns)
        return;
    if (size_t(col) >= m_col_labels.size())
        m_col_labels.resize(size_t(col) + 1);
    m_col_labels[size_t(col)] = label;
}

wxString CResultsGridTable::GetRowLabelValue(int row)
{
    if (row >= 0 && size_t(row) < m_row_labels.size() && !m_row_labels[size_t(row)].empty())
        return m_row_labels[size_t(row)];
    return wxGridTableBase::GetRowLabelValue(row);
}

wxString CResultsGridTable::GetColLabelValue(int col)
{
    if (col >= 0 && size_t(col) < m_col_labels.size())
        return m_col_labels[size_t(col)];
    return wxGridTableBase::GetColLabelValue(col);
}
