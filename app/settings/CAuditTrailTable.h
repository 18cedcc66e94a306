// The audit trail as the rows of a sheet, read in place from the data module's trail.
#pragma once

#include <wx/grid.h>

class CAuditData;

// Four read-only columns "User", "Time", "Category" and "Message", one row per entry. The
// table holds no copy of a long trail: cells are taken from the trail when drawn. A line end
// written inside a message (0x1C) shows as a line break in its cell.
class CAuditTrailTable : public wxGridTableBase
{
public:
    explicit CAuditTrailTable(const CAuditData* trail);

    int GetNumberRows() override;
    int GetNumberCols() override;
    wxString GetValue(int row, int col) override;
    void SetValue(int, int, const wxString&) override {}
    bool IsEmptyCell(int row, int col) override;
    wxString GetColLabelValue(int col) override;

    // After the trail was read again: tells the sheet how many rows came or went.
    void Follow(const CAuditData* trail);

    // A line end written inside a field, and how the sheet and the export show it.
    static const wxChar LINE_IN_FIELD;
    // The field with each 0x1C replaced: a line end in a cell, a blank in the export.
    static wxString FieldText(const wxString& field, const wxString& line_in_field);

private:
    const CAuditData* m_trail;
    int m_rows;
};
