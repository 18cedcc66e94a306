// The marks grid's cells, read from the mark list as the grid draws them.
#pragma once

#include <wx/grid.h>

class CMarkListModel;

// A long recording holds many thousands of marks: the grid asks only for the cells it
// draws, and an edited cell goes straight into the list. The row count follows the list;
// whoever adds or removes rows of the list tells the grid (wxGridTableMessage).
class CMarksGridTable : public wxGridTableBase
{
public:
    explicit CMarksGridTable(CMarkListModel& model) : m_model(model) {}

    int GetNumberRows() override;
    int GetNumberCols() override;
    wxString GetValue(int row, int col) override;
    void SetValue(int row, int col, const wxString& value) override;
    wxString GetColLabelValue(int col) override;

private:
    CMarkListModel& m_model;
};
