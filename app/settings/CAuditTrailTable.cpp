/*
 * Serves a grid with cells read from an audit trail it does not own, so the trail must stay alive
 * while the table points to it. The row count is kept apart from the trail's real size, because a
 * grid learns of new or lost rows only through table messages. Follow brings trail, count and grid
 * back in step.
 */
#include "CAuditTrailTable.h"

#include "CAuditData.h"

#include <wx/intl.h>

const wxChar CAuditTrailTable::LINE_IN_FIELD = wxChar(0x1C);

namespace {

int AuditTrailRowCount(const CAuditData* trail)
{
    return trail ? static_cast<int>(trail->m_items.size()) : 0;
}

} // namespace

CAuditTrailTable::CAuditTrailTable(const CAuditData* trail) : m_trail(trail), m_rows(AuditTrailRowCount(trail)) {}

// The count last told to the grid, which may lag behind the trail until Follow runs.
int CAuditTrailTable::GetNumberRows()
{
    return m_rows;
}

int CAuditTrailTable::GetNumberCols()
{
    return 4;
}

bool CAuditTrailTable::IsEmptyCell(int row, int col)
{
    return GetValue(row, col).empty();
}

wxString CAuditTrailTable::GetValue(int row, int col)
{
    // Checked against the trail itself, not m_rows: if it has shrunk before Follow, the lost rows
    // read as empty.
    if (!m_trail || row < 0 || row >= AuditTrailRowCount(m_trail))
        return wxString();
    const CAuditDataItem& item = m_trail->m_items[static_cast<size_t>(row)];
    switch (col) {
    case 0:
        return FieldText(item.m_user_name, wxT("\n"));
    case 1:
        return FieldText(item.m_time_text, wxT("\n"));
    case 2:
        return FieldText(item.m_category, wxT("\n"));
    case 3:
        return FieldText(item.m_message, wxT("\n"));
    default:
        return wxString();
    }
}

wxString CAuditTrailTable::GetColLabelValue(int col)
{
    switch (col) {
    case 0:
        return _("User");
    case 1:
        return _("Time");
    case 2:
        return _("Category");
    case 3:
        return _("Message");
    default:
        return wxString();
    }
}

// The new trail and count are in place before the grid hears of them. Going from 10 rows to 7
// reports 3 deleted at row 7; from 7 to 10, 3 appended. Without a grid only the count changes.
void CAuditTrailTable::Follow(const CAuditData* trail)
{
    m_trail = trail;
    const int rows = AuditTrailRowCount(trail);
    wxGrid* sheet = GetView();
    const int before = m_rows;
    m_rows = rows;
    if (!sheet || rows == before)
        return;
    if (rows > before) {
        wxGridTableMessage message(this, wxGRIDTABLE_NOTIFY_ROWS_APPENDED, rows - before);
        sheet->ProcessTableMessage(message);
    } else {
        wxGridTableMessage message(this, wxGRIDTABLE_NOTIFY_ROWS_DELETED, rows, before - rows);
        sheet->ProcessTableMessage(message);
    }
}

wxString CAuditTrailTable::FieldText(const wxString& field, const wxString& line_in_field)
{
    if (field.find(LINE_IN_FIELD) == wxString::npos)
        return field;
    wxString text(field);
    text.Replace(wxString(LINE_IN_FIELD), line_in_field);
    return text;
}
