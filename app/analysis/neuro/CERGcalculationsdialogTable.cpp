// The electroretinogram window's results table and averaged export.
#include "CERGcalculationsdialog.h"

#include "CERGAverageExport.h"
#include "CResultsTableBody.h"

#include <wx/grid.h>
#include <wx/msgdlg.h>
#include <wx/notebook.h>

void CERGcalculationsdialog::UpdateERGTable()
{
    const std::vector<int> shown = CResultsTableBody::ShownParameters(m_display_mask, m_num_parameters);
    // The "Sel" cells are written only with a column from "T(B)" on; otherwise they keep what
    // they showed.
    std::vector<wxString> kept_sel;
    const bool writes_sel = shown.size() > 1 && shown.back() >= CERGGroupAnalysis::ROW_B_TIME;
    if (m_results_table && !writes_sel)
        for (int r = 0; r < m_results_table->GetNumberRows(); ++r)
            kept_sel.push_back(m_results_table->GetCellValue(r, 0));
    RefreshTable();
    if (!m_results_table)
        return;
    wxGrid* grid = m_results_table;
    grid->BeginBatch();
    for (int r = 0; r < int(kept_sel.size()) && r < grid->GetNumberRows(); ++r)
        grid->SetCellValue(r, 0, kept_sel[size_t(r)]);
    // A value whose window held no sample, and every value of a group without an included
    // sweep, shows as "-".
    const wxString none = wxT("-");
    for (int g = 0; g < m_num_cycles; ++g) {
        const int row = m_units_row + g;
        if (row >= grid->GetNumberRows())
            break;
        for (size_t c = 1; c < shown.size() && int(c) < grid->GetNumberCols(); ++c) {
            const int p = shown[c];
            if (p == CERGGroupAnalysis::ROW_NOTES)
                continue;
            if (m_analysis.IsMissing(g, size_t(p)))
                grid->SetCellValue(row, int(c), none);
        }
    }
    grid->EndBatch();
    grid->ForceRefresh();
}

void CERGcalculationsdialog::ExportAvgData(wxString& path)
{
    const bool op = m_notebook->GetSelection() == OP_PAGE;
    const wxString text =
        CERGAverageExport::Text(op ? m_analysis.m_op_group_averages : m_analysis.m_group_averages, m_sample_rate, op);
    if (text.empty()) {
        wxMessageBox(_("There are no group averages to export."), _("Message"), wxOK | wxCENTRE, this);
        return;
    }
    // The writer tells the user when the file cannot be written, and keeps an existing one.
    WriteResultsTextFile(path, text);
}
