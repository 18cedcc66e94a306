// The base of the program's own grid tables of texts.
#pragma once

#include <wx/grid.h>

// What a table of texts does alike however it keeps its cells: it tells the grid that shows
// it of its row and column changes, and keeps the corner label. The derived table keeps the
// cells and the row and column labels. GUI thread only.
class CTextGridTable : public wxGridTableBase
{
public:
    void SetCornerLabelValue(const wxString& label) override;
    wxString GetCornerLabelValue() const override;

protected:
    CTextGridTable() = default;

    // Tells the grid, if one shows the table, of a change (a wxGRIDTABLE_NOTIFY_* message).
    void Notify(int message, int first, int second);

private:
    wxString m_corner_label;
};
