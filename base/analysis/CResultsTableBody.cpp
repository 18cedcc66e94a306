// The fill of the results table body, column by column.
#include "CResultsTableBody.h"

#include "CResultsStatistics.h"
#include "CResultsTimeText.h"
#include "CFixedPointText.h"

#include <wx/intl.h>

#include <algorithm>

namespace {

// The analysis types with a text parameter and that parameter.
struct ResultsTextParameter
{
    int analysis_type;
    int parameter;
};
// A type without an entry here has no text column, and its columns from the third on are then
// written as numbers.
constexpr ResultsTextParameter RESULTS_TEXT_PARAMETERS[] = {{1, 137}, {3, 20}, {4, 19}, {8, 6}};

// Entry parameter of a cycle's row, or nullptr when the row is missing or too short.
const double* ResultsValueOf(const CResultsTableBody::Source& source, int cycle, int parameter)
{
    // The number of rows can differ from the cycle count, and rows can differ in length, so both
    // indexes are tested. A row of 3 values answers for parameters 0 to 2 and gives nullptr for 3.
    // The pointer leads into the source's own row and holds as long as that row is unchanged.
    if (size_t(cycle) >= source.values->size())
        return nullptr;
    const std::vector<double>& row = (*source.values)[size_t(cycle)];
    return size_t(parameter) < row.size() ? &row[size_t(parameter)] : nullptr;
}

} // namespace

int CResultsTableBody::TextParameter(int analysis_type)
{
    for (const ResultsTextParameter& entry : RESULTS_TEXT_PARAMETERS)
        if (entry.analysis_type == analysis_type)
            return entry.parameter;
    // No parameter has the index -1, so the comparison in ColumnsOf then picks no text column.
    return -1;
}

std::vector<int> CResultsTableBody::ShownParameters(const Mask& display_mask, int num_parameters)
{
    // Column 0 goes in before the mask is read, so the list is never empty and the loop can start
    // at 1.
    std::vector<int> shown{0};
    // bitset::test throws for a position past its size, hence the smaller of the two bounds. With
    // 3 parameters and bits 1, 2 and 5 set, the result is 0, 1, 2.
    const int last = std::min(num_parameters, int(display_mask.size()));
    for (int i = 1; i < last; ++i)
        if (display_mask.test(size_t(i)))
            shown.push_back(i);
    return shown;
}

int CResultsTableBody::Decimals(const Source& source, int parameter) const
{
    return source.decimals ? source.decimals[parameter] : 0;
}

// The sizes are set before the first write, because At finds a cell through m_columns and
// m_units_row places the cycle and statistics rows.
void CResultsTableBody::Fill(const Source& source, bool with_statistics)
{
    // Static, so that pointers to these empty lists stay valid after they are put into the copy
    // below.
    static const std::vector<std::vector<double>> no_values;
    static const std::vector<wxString> no_texts;
    // A copy, so that null lists can be replaced and the check marks resized without changing the
    // caller's source. The tables themselves are not copied, just the pointers to them.
    Source safe = source;
    if (!safe.values)
        safe.values = &no_values;
    if (!safe.texts)
        safe.texts = &no_texts;
    if (!safe.units)
        safe.units = &no_texts;
    safe.num_cycles = std::max(safe.num_cycles, 0);
    // Marks past the last cycle are dropped and missing ones become unchecked, which lets the row
    // loop index the list without a test.
    safe.checked.resize(size_t(safe.num_cycles), false);

    const std::vector<int> shown = ShownParameters(safe.display_mask, safe.num_parameters);
    m_units_row = safe.units->empty() ? 0 : 1;
    m_columns = int(shown.size());
    // With units, 10 cycles and statistics this gives 1 + 10 + 6 = 17 rows.
    m_rows = m_units_row + safe.num_cycles + (with_statistics ? NUM_STATISTICS_ROWS : 0);
    // Every cell starts empty, so nothing of an earlier fill remains and a writer without a value
    // can simply return.
    m_cells.assign(size_t(m_rows) * size_t(m_columns), wxString());
    m_row_labels.assign(size_t(m_units_row + safe.num_cycles), wxString());
    if (m_units_row == 1)
        WriteUnitsRow(safe, shown);
    if (with_statistics)
        WriteStatisticsLabels(m_units_row + safe.num_cycles);
    // The Sel texts and row labels come with the parameter columns after the time.
    const bool with_sel = shown.size() > 1 && shown.back() >= 2;
    // The columns keep the order of the shown parameters, so index k is also the column in the
    // grid.
    const std::vector<ResultsColumn> columns = ColumnsOf(safe, shown);
    // Row by row, so that the texts of a row lie together for the copy and the export.
    const wxString yes = _("Yes");
    const wxString no = _("No");
    for (int j = 0; j < safe.num_cycles; ++j) {
        // With just the time column shown, the last parameter is 1, and the Sel cells and cycle
        // labels stay empty.
        if (with_sel) {
            At(m_units_row + j, 0) = safe.checked[size_t(j)] ? yes : no;
            m_row_labels[size_t(m_units_row + j)] = wxString::Format(wxT("%d"), j + 1);
        }
        for (size_t k = 1; k < columns.size(); ++k)
            WriteCycleCell(safe, columns[k], j, int(k));
    }
    if (with_statistics)
        for (size_t k = 1; k < columns.size(); ++k)
            if (columns[k].kind == ResultsColumn::NUMBER)
                WriteStatistics(safe, columns[k], int(k));
}

std::vector<CResultsTableBody::ResultsColumn> CResultsTableBody::ColumnsOf(const Source& source,
                                                                           const std::vector<int>& shown) const
{
    const int text_parameter = TextParameter(source.analysis_type);
    std::vector<ResultsColumn> columns;
    for (int i : shown) {
        ResultsColumn column;
        column.parameter = i;
        column.decimals = Decimals(source, i);
        column.no_value = source.no_value_mask.test(size_t(i));
        // Parameters 0 and 1 are decided before the text parameter, so Sel and the time keep their
        // kinds for every analysis type.
        column.kind = i == 0                ? ResultsColumn::SEL
                      : i == 1              ? ResultsColumn::TIME
                      : i == text_parameter ? ResultsColumn::TEXT
                                            : ResultsColumn::NUMBER;
        columns.push_back(column);
    }
    return columns;
}

void CResultsTableBody::WriteCycleCell(const Source& source, const ResultsColumn& column, int cycle, int k)
{
    wxString& cell = At(m_units_row + cycle, k);
    if (column.kind == ResultsColumn::TEXT) {
        if (size_t(cycle) < source.texts->size())
            cell = (*source.texts)[size_t(cycle)];
        return;
    }
    const double* v = ResultsValueOf(source, cycle, column.parameter);
    if (!v)
        return;
    if (column.kind == ResultsColumn::TIME)
        cell = CResultsTimeText::Format(*v, source.time_display_mode, source.start_date_time, column.decimals);
    else if (!CResultsStatistics::IsNoValue(*v, column.no_value))
        CFixedPointText::Append(cell, *v, column.decimals);
}

void CResultsTableBody::WriteStatistics(const Source& source, const ResultsColumn& column, int k)
{
    const CResultsStatistics statistics =
        CResultsStatistics::Compute(*source.values, size_t(column.parameter), source.checked, column.no_value);
    // Row first is the blank row, which stays empty; the five rows after it complete
    // NUM_STATISTICS_ROWS. The offsets must match those in WriteStatisticsLabels.
    const int first = m_units_row + source.num_cycles;
    At(first + 1, k) = wxString::Format(wxT("%d"), statistics.m_count);
    At(first + 2, k) = CFixedPointText::Format(statistics.m_mean, column.decimals);
    At(first + 3, k) = CFixedPointText::Format(statistics.m_sd, column.decimals);
    // Without extremes the Max and Min cells stay empty, while count, mean and deviation are still
    // written.
    if (statistics.m_has_extremes) {
        At(first + 4, k) = CFixedPointText::Format(statistics.m_max, column.decimals);
        At(first + 5, k) = CFixedPointText::Format(statistics.m_min, column.decimals);
    }
}

void CResultsTableBody::WriteUnitsRow(const Source& source, const std::vector<int>& shown)
{
    // Row 0 belongs to the units just when m_units_row is 1, which Fill checks before the call.
    m_row_labels[0] = wxT("units");
    // Units are indexed by parameter, cells by column: with 0, 1 and 4 shown, column 2 takes unit
    // 4.
    for (size_t k = 1; k < shown.size(); ++k)
        if (size_t(shown[k]) < source.units->size())
            At(0, int(k)) = (*source.units)[size_t(shown[k])];
}

void CResultsTableBody::WriteStatisticsLabels(int first)
{
    At(first + 1, 0) = wxT("#");
    At(first + 2, 0) = _("Mean");
    At(first + 3, 0) = _("SD");
    At(first + 4, 0) = _("Max");
    At(first + 5, 0) = _("Min");
}
