// The row and column changes, the labels and the grid notes of the program's grid tables.
#include "CTextGridTable.h"

#include <algorithm>

namespace {

// Grows the list up to `index`, then overwrites that place. With one label stored and index 3,
// places 1, 2 and 3 are added, 1 and 2 keep the gap text, and 3 takes the label.
template <typename DefaultLabel>
void StoreLabel(std::vector<wxString>& labels, int index, const wxString& label, bool default_gaps,
                DefaultLabel default_label)
{
    if (index < 0)
        return;
    for (int i = int(labels.size()); i <= index; ++i)
        labels.push_back(default_gaps ? default_label(i) : wxString());
    labels[size_t(index)] = label;
}

// Null means never set, which callers tell apart from a label set to an empty text. The pointer
// goes into the vector, so it holds only until the labels next change.
const wxString* StoredLabel(const std::vector<wxString>& labels, int index)
{
    return index >= 0 && size_t(index) < labels.size() ? &labels[size_t(index)] : nullptr;
}

} // namespace

void CTextGridTable::Notify(int message, int first, int second)
{
    if (!GetView())
        return;
    wxGridTableMessage note(this, message, first, second);
    GetView()->ProcessTableMessage(note);
}

// The grid's notes of a change along the rows or along the columns.
struct CTextGridTable::AxisNotes
{
    int inserted;
    int appended;
    int deleted;
};

const CTextGridTable::AxisNotes& CTextGridTable::Notes(Axis axis)
{
    static const AxisNotes rows = {wxGRIDTABLE_NOTIFY_ROWS_INSERTED, wxGRIDTABLE_NOTIFY_ROWS_APPENDED,
                                   wxGRIDTABLE_NOTIFY_ROWS_DELETED};
    static const AxisNotes columns = {wxGRIDTABLE_NOTIFY_COLS_INSERTED, wxGRIDTABLE_NOTIFY_COLS_APPENDED,
                                      wxGRIDTABLE_NOTIFY_COLS_DELETED};
    return axis == Axis::ROWS ? rows : columns;
}

// Asks the derived table each time, so the answer follows a change only once the cell hook has
// counted anew.
size_t CTextGridTable::Count(Axis axis)
{
    return size_t(axis == Axis::ROWS ? GetNumberRows() : GetNumberCols());
}

void CTextGridTable::InsertCells(Axis axis, size_t pos, size_t count)
{
    if (axis == Axis::ROWS)
        InsertRowCells(pos, count);
    else
        InsertColCells(pos, count);
}

// Keeps three things in step: the cells through the hook, then the stored labels, then the grid's
// own count through the note.
bool CTextGridTable::Insert(Axis axis, size_t pos, size_t count)
{
    pos = std::min(pos, Count(axis));
    InsertCells(axis, pos, count);
    std::vector<wxString>& labels = axis == Axis::ROWS ? m_row_labels : m_col_labels;
    // The labels from `pos` on are dropped, while those before it stay. Otherwise they move: A, B,
    // C with two inserted at 1 becomes A, two empty labels, B, C. The list may be shorter than the
    // axis, and past its end there is nothing to move.
    if (m_at_insertion == LabelsAtInsertion::DEFAULTS)
        EraseRange(labels, pos, labels.size());
    else if (pos < labels.size())
        labels.insert(labels.begin() + long(pos), count, wxString());
    Notify(Notes(axis).inserted, int(pos), int(count));
    return true;
}

bool CTextGridTable::Append(Axis axis, size_t count)
{
    InsertCells(axis, Count(axis), count);
    // The appended note carries the count first and no position, unlike the inserted and deleted
    // notes.
    Notify(Notes(axis).appended, int(count), 0);
    return true;
}

bool CTextGridTable::Delete(Axis axis, size_t pos, size_t count)
{
    const size_t size = Count(axis);
    if (pos >= size)
        return false;
    // Compared with what is left rather than added to `pos`, so a huge count cannot overflow: size
    // 5, pos 3, count 4 deletes 2. The check above keeps the subtraction from wrapping.
    count = std::min(count, size - pos);
    if (axis == Axis::ROWS)
        DeleteRowCells(pos, count);
    else
        DeleteColCells(pos, count);
    // Uses the trimmed count; rows or columns without a stored label are passed over by
    // EraseRange.
    EraseRange(axis == Axis::ROWS ? m_row_labels : m_col_labels, pos, count);
    Notify(Notes(axis).deleted, int(pos), int(count));
    return true;
}

bool CTextGridTable::InsertRows(size_t pos, size_t count)
{
    return Insert(Axis::ROWS, pos, count);
}

bool CTextGridTable::AppendRows(size_t count)
{
    return Append(Axis::ROWS, count);
}

bool CTextGridTable::DeleteRows(size_t pos, size_t count)
{
    return Delete(Axis::ROWS, pos, count);
}

bool CTextGridTable::InsertCols(size_t pos, size_t count)
{
    return Insert(Axis::COLUMNS, pos, count);
}

bool CTextGridTable::AppendCols(size_t count)
{
    return Append(Axis::COLUMNS, count);
}

bool CTextGridTable::DeleteCols(size_t pos, size_t count)
{
    return Delete(Axis::COLUMNS, pos, count);
}

const wxString* CTextGridTable::StoredRowLabel(int row) const
{
    return StoredLabel(m_row_labels, row);
}

void CTextGridTable::StoreRowLabel(int row, const wxString& label, LabelGaps gaps)
{
    // The base's version is named so that a gap gets the toolkit's default, such as "1" for row 0.
    // Once stored it is a label like any other and no longer follows the row's number.
    StoreLabel(m_row_labels, row, label, gaps == LabelGaps::DEFAULTS,
               [this](int i) { return wxGridTableBase::GetRowLabelValue(i); });
}

void CTextGridTable::StoreColLabel(int col, const wxString& label, LabelGaps gaps)
{
    StoreLabel(m_col_labels, col, label, gaps == LabelGaps::DEFAULTS,
               [this](int i) { return wxGridTableBase::GetColLabelValue(i); });
}

void CTextGridTable::SetRowLabelValue(int row, const wxString& label)
{
    StoreRowLabel(row, label, LabelGaps::DEFAULTS);
}

void CTextGridTable::SetColLabelValue(int col, const wxString& label)
{
    StoreColLabel(col, label, LabelGaps::DEFAULTS);
}

wxString CTextGridTable::GetRowLabelValue(int row)
{
    // A stored empty label is returned as empty; only a missing one falls back to the default.
    const wxString* stored = StoredLabel(m_row_labels, row);
    return stored ? *stored : wxGridTableBase::GetRowLabelValue(row);
}

wxString CTextGridTable::GetColLabelValue(int col)
{
    const wxString* stored = StoredLabel(m_col_labels, col);
    return stored ? *stored : wxGridTableBase::GetColLabelValue(col);
}

void CTextGridTable::SetCornerLabelValue(const wxString& label)
{
    m_corner_label = label;
}

wxString CTextGridTable::GetCornerLabelValue() const
{
    return m_corner_label;
}
