// The results grid's body, its table text and its HTML form.
#include "CCalculationsDialogBase.h"

#include "CGridTextForm.h"
#include "CResultsGridTable.h"
#include "CResultsHtmlTable.h"
#include "CResultsTableBody.h"
#include "CResultsText.h"
#include "ResultsTableAutoSize.h"

#include <wx/checklst.h>
#include <wx/event.h>
#include <wx/grid.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <deque>
#include <vector>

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
    // The number format of the last parameter column written stays for the module.
    const std::vector<int> shown = CResultsTableBody::ShownParameters(m_display_mask, m_num_parameters);
    if (m_decimals && shown.back() >= 2)
        m_value_format = wxString::Format(wxT("%%.%df"), m_decimals[shown.back()]);
    if (!m_results_table)
        return;
    wxGrid* grid = m_results_table;
    grid->BeginBatch();
    const int rows = grid->GetNumberRows();
    if (rows < body.m_rows)
        grid->AppendRows(body.m_rows - rows);
    else if (rows > body.m_rows)
        grid->DeleteRows(body.m_rows, rows - body.m_rows);
    // The columns' own table takes the cells whole; any other table cell by cell.
    auto* own = dynamic_cast<CResultsGridTable*>(grid->GetTable());
    if (!own || grid->GetNumberCols() != body.m_columns || !own->TakeCells(body.m_cells)) {
        const int columns = std::min(body.m_columns, grid->GetNumberCols());
        for (int r = 0; r < body.m_rows; ++r)
            for (int c = 0; c < columns; ++c)
                grid->GetTable()->SetValue(r, c, body.Cell(r, c));
    }
    // A label the fill does not write keeps the grid's own.
    for (size_t r = 0; r < body.m_row_labels.size(); ++r)
        if (!body.m_row_labels[r].empty())
            grid->SetRowLabelValue(int(r), body.m_row_labels[r]);
    if (m_autosize_count > 0) {
        --m_autosize_count;
        AutoSizeResultsColumns(*grid);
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
    wxString text;
    AppendTableText(text, wxT("\t"), wxString());
    return text;
}

void CCalculationsDialogBase::AppendTableText(wxString& out, const wxString& separator, const wxString& tab_replacement)
{
    const wxString header = CResultsText::TableHeader(ShownShortLabels());
    out += tab_replacement.empty() ? header : CResultsText::ToCsv(header);
    if (!m_results_table)
        return;
    SelectWholeTable();
    std::deque<wxString> copies;
    std::vector<CGridTextCellRef> cells =
        GridCellRefs(0, 0, m_results_table->GetNumberRows() - 1, m_results_table->GetNumberCols() - 1, copies);
    CGridTextForm::AppendRefs(out, cells, separator, tab_replacement);
}

std::vector<CGridTextCellRef> CCalculationsDialogBase::GridCellRefs(int top, int left, int bottom, int right,
                                                                    std::deque<wxString>& copies) const
{
    std::vector<CGridTextCellRef> cells;
    if (top > bottom || left > right)
        return cells;
    const size_t count = size_t(bottom - top + 1) * size_t(right - left + 1);
    cells.reserve(count);
    // The results table is read in place; another table gives copies that must stay put.
    auto* own = dynamic_cast<CResultsGridTable*>(m_results_table->GetTable());
    if (own && top >= 0 && left >= 0 && bottom < own->GetNumberRows() && right < own->GetNumberCols()) {
        for (int r = top; r <= bottom; ++r) {
            // The cells of a row stand side by side in the table.
            const wxString* text = &own->CellText(r, left);
            for (int c = left; c <= right; ++c)
                cells.push_back({r, c, text++});
        }
        return cells;
    }
    for (int r = top; r <= bottom; ++r)
        for (int c = left; c <= right; ++c) {
            copies.push_back(m_results_table->GetCellValue(r, c));
            cells.push_back({r, c, &copies.back()});
        }
    return cells;
}

// Head, table and tail go into one string: the table is the bulk of the text.
wxString CCalculationsDialogBase::GetResultsText()
{
    const wxString results = m_results_text ? m_results_text->GetValue() : wxString();
    wxString text;
    CResultsText::AppendHead(text, GetTitle(), m_info_text, _("Sel"));
    AppendTableText(text, wxT("\t"), wxString());
    CResultsText::AppendTail(text, results, m_footer_text);
    return text;
}

// The comma-separated results text, made in one pass instead of converting the whole text.
wxString CCalculationsDialogBase::GetResultsCsvText()
{
    const wxString results = m_results_text ? m_results_text->GetValue() : wxString();
    const wxString comma = wxT(", ");
    wxString text;
    CResultsText::AppendHead(text, CResultsText::ToCsv(GetTitle()), CResultsText::ToCsv(m_info_text),
                             CResultsText::ToCsv(_("Sel")));
    AppendTableText(text, comma, comma);
    CResultsText::AppendTail(text, CResultsText::ToCsv(results), CResultsText::ToCsv(m_footer_text));
    return text;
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
