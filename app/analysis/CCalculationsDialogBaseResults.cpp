// The results grid's body, its table text and its HTML form.
#include "CCalculationsDialogBase.h"

#include "CGridTextForm.h"
#include "CResultsHtmlTable.h"
#include "CResultsTableBody.h"
#include "CResultsText.h"

#include <wx/checklst.h>
#include <wx/event.h>
#include <wx/grid.h>
#include <wx/textctrl.h>

void CCalculationsDialogBase::CalculateMeanSd()
{
    m_update_statistics = false;
    FillResultsTable(true);
}

void CCalculationsDialogBase::RefreshTable()
{
    FillResultsTable(false);
}

CResultsTableBody::Source CCalculationsDialogBase::ResultsSource() const
{
    CResultsTableBody::Source source;
    source.values = &m_cycle_values;
    source.texts = &m_cycle_texts;
    source.units = &m_units;
    source.num_cycles = m_num_cycles;
    source.num_parameters = m_num_parameters;
    source.decimals = m_decimals;
    source.display_mask = m_display_mask;
    source.no_value_mask = m_no_value_mask;
    source.time_display_mode = m_time_display_mode;
    source.start_date_time = m_start_date_time;
    source.analysis_type = m_analysis_type;
    // The check marks at the time of the fill decide, not the Sel texts of the grid.
    source.checked.assign(size_t(std::max(m_num_cycles, 0)), false);
    if (m_cycle_list) {
        const size_t items = std::min(source.checked.size(), size_t(m_cycle_list->GetCount()));
        for (size_t j = 0; j < items; ++j)
            source.checked[j] = m_cycle_list->IsChecked(unsigned(j));
    }
    return source;
}

void CCalculationsDialogBase::FillResultsTable(bool with_statistics)
{
    CResultsTableBody body;
    body.Fill(ResultsSource(), with_statistics);
    m_units_row = body.m_units_row;
    if (!m_results_table)
        return;
    wxGrid* grid = m_results_table;
    grid->BeginBatch();
    const int rows = grid->GetNumberRows();
    if (rows < body.m_rows)
        grid->AppendRows(body.m_rows - rows);
    else if (rows > body.m_rows)
        grid->DeleteRows(body.m_rows, rows - body.m_rows);
    wxGridTableBase* table = grid->GetTable();
    const int columns = std::min(body.m_columns, grid->GetNumberCols());
    for (int r = 0; r < body.m_rows; ++r)
        for (int c = 0; c < columns; ++c)
            table->SetValue(r, c, body.Cell(r, c));
    // A label the fill does not write keeps the grid's own.
    for (size_t r = 0; r < body.m_row_labels.size(); ++r)
        if (!body.m_row_labels[r].empty())
            grid->SetRowLabelValue(int(r), body.m_row_labels[r]);
    if (m_autosize_count > 0) {
        --m_autosize_count;
        grid->AutoSizeColumns(true);
    }
    grid->EndBatch();
    grid->ForceRefresh();
}

std::vector<wxString> CCalculationsDialogBase::ShownShortLabels() const
{
    std::vector<wxString> labels;
    for (int i : CResultsTableBody::ShownParameters(m_display_mask, m_num_parameters))
        labels.push_back(m_short_labels ? m_short_labels[i] : wxString());
    return labels;
}

void CCalculationsDialogBase::SelectWholeTable()
{
    // The selection events would reach the modules' handlers.
    wxEventBlocker quiet(m_results_table);
    m_results_table->SelectAll();
}

wxString CCalculationsDialogBase::GetTableString()
{
    wxString text = CResultsText::TableHeader(ShownShortLabels());
    if (!m_results_table)
        return text;
    SelectWholeTable();
    const wxGrid* grid = m_results_table;
    const int rows = grid->GetNumberRows();
    const int columns = grid->GetNumberCols();
    std::vector<CGridTextCell> cells;
    cells.reserve(size_t(rows) * size_t(columns));
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
            cells.push_back({r, c, grid->GetCellValue(r, c)});
    CGridTextForm::Append(text, cells, wxT('\t'));
    return text;
}

wxString CCalculationsDialogBase::GetResultsText()
{
    const wxString results = m_results_text ? m_results_text->GetValue() : wxString();
    return CResultsText::Compose(GetTitle(), m_info_text, _("Sel"), GetTableString(), results, m_footer_text);
}

wxString CCalculationsDialogBase::GetTableHTMLString(int n)
{
    const std::vector<wxString> labels = ShownShortLabels();
    std::vector<wxString> cells;
    if (m_results_table) {
        const int rows = m_results_table->GetNumberRows();
        const int columns = m_results_table->GetNumberCols();
        cells.reserve(size_t(rows) * labels.size());
        for (int r = 0; r < rows; ++r)
            for (int k = 0; k < int(labels.size()); ++k)
                cells.push_back(k < columns ? m_results_table->GetCellValue(r, k) : wxString());
    }
    return CResultsHtmlTable::Write(labels, cells, n <= 1, _("Results Table"));
}
