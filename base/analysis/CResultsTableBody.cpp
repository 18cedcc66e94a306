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
constexpr ResultsTextParameter RESULTS_TEXT_PARAMETERS[] = {{1, 137}, {3, 20}, {4, 19}, {8, 6}};

// Entry parameter of a cycle's row, or nullptr when the row is missing or too short.
const double* ResultsValueOf(const CResultsTableBody::Source& source, int cycle, int parameter)
{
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
    return -1;
}

std::vector<int> CResultsTableBody::ShownParameters(const Mask& display_mask, int num_parameters)
{
    std::vector<int> shown{0};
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

void CResultsTableBody::Fill(const Source& source, bool with_statistics)
{
    static const std::vector<std::vector<double>> no_values;
    static const std::vector<wxString> no_texts;
    Source safe = source;
    if (!safe.values)
        safe.values = &no_values;
    if (!safe.texts)
        safe.texts = &no_texts;
    if (!safe.units)
        safe.units = &no_texts;
    safe.num_cycles = std::max(safe.num_cycles, 0);
    safe.checked.resize(size_t(safe.num_cycles), false);

    const std::vector<int> shown = ShownParameters(safe.display_mask, safe.num_parameters);
    m_units_row = safe.units->empty() ? 0 : 1;
    m_columns = int(shown.size());
    m_rows = m_units_row + safe.num_cycles + (with_statistics ? NUM_STATISTICS_ROWS : 0);
    m_cells.assign(size_t(m_rows) * size_t(m_columns), wxString());
    m_row_labels.assign(size_t(m_units_row + safe.num_cycles), wxString());
    if (m_units_row == 1)
        WriteUnitsRow(safe, shown);
    if (with_statistics)
        WriteStatisticsLabels(m_units_row + safe.num_cycles);
    // The Sel texts and row labels come with the parameter columns after the time.
    if (shown.size() > 1 && shown.back() >= 2)
        WriteSelColumn(safe);
    const int text_parameter = TextParameter(safe.analysis_type);
    for (size_t k = 1; k < shown.size(); ++k) {
        const int i = shown[k];
        if (i == 1)
            WriteTimeColumn(safe);
        else if (i == text_parameter)
            WriteTextColumn(safe, int(k));
        else
            WriteParameterColumn(safe, i, int(k), with_statistics);
    }
}

void CResultsTableBody::WriteUnitsRow(const Source& source, const std::vector<int>& shown)
{
    m_row_labels[0] = wxT("units");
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

void CResultsTableBody::WriteTimeColumn(const Source& source)
{
    const int decimals = Decimals(source, 1);
    for (int j = 0; j < source.num_cycles; ++j)
        if (const double* t = ResultsValueOf(source, j, 1))
            At(m_units_row + j, 1) =
                CResultsTimeText::Format(*t, source.time_display_mode, source.start_date_time, decimals);
}

void CResultsTableBody::WriteSelColumn(const Source& source)
{
    const wxString yes = _("Yes");
    const wxString no = _("No");
    for (int j = 0; j < source.num_cycles; ++j) {
        const int row = m_units_row + j;
        At(row, 0) = source.checked[size_t(j)] ? yes : no;
        m_row_labels[size_t(row)] = wxString::Format(wxT("%d"), j + 1);
    }
}

void CResultsTableBody::WriteParameterColumn(const Source& source, int parameter, int column, bool with_statistics)
{
    const int decimals = Decimals(source, parameter);
    const bool no_value_parameter = source.no_value_mask.test(size_t(parameter));
    for (int j = 0; j < source.num_cycles; ++j) {
        const int row = m_units_row + j;
        const double* v = ResultsValueOf(source, j, parameter);
        if (v && !CResultsStatistics::IsNoValue(*v, no_value_parameter))
            CFixedPointText::Append(At(row, column), *v, decimals);
    }
    if (!with_statistics)
        return;
    const CResultsStatistics statistics =
        CResultsStatistics::Compute(*source.values, size_t(parameter), source.checked, no_value_parameter);
    const int first = m_units_row + source.num_cycles;
    At(first + 1, column) = wxString::Format(wxT("%d"), statistics.m_count);
    At(first + 2, column) = CFixedPointText::Format(statistics.m_mean, decimals);
    At(first + 3, column) = CFixedPointText::Format(statistics.m_sd, decimals);
    if (statistics.m_has_extremes) {
        At(first + 4, column) = CFixedPointText::Format(statistics.m_max, decimals);
        At(first + 5, column) = CFixedPointText::Format(statistics.m_min, decimals);
    }
}

void CResultsTableBody::WriteTextColumn(const Source& source, int column)
{
    const size_t count = std::min(size_t(source.num_cycles), source.texts->size());
    for (size_t j = 0; j < count; ++j)
        At(m_units_row + int(j), column) = (*source.texts)[j];
}
