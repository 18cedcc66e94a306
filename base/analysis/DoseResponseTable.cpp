#include "DoseResponseTable.h"

#include "COfflineCalcData.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <system_error>

bool DoseResponseConcentrationValue(const wxString& text, double& value)
{
    wxString trimmed = text;
    trimmed.Trim(true).Trim(false);
    const std::string utf8 = trimmed.utf8_string();
    const char* first = utf8.data();
    const char* last = first + utf8.size();
    if (first < last && *first == '+')
        ++first;
    if (first == last)
        return false;
    double parsed = 0;
    const auto [end, error] = std::from_chars(first, last, parsed);
    if (error != std::errc() || end != last || !std::isfinite(parsed))
        return false;
    value = parsed;
    return true;
}

DoseResponseTableRead ReadDoseResponseTable(const std::vector<DoseResponseTableRow>& rows)
{
    DoseResponseTableRead table;
    table.concentrations.assign(rows.size(), 0.0);
    table.labels.reserve(rows.size());
    double smallest = 1e9;
    for (size_t i = 0; i < rows.size(); ++i) {
        table.labels.push_back(rows[i].label);
        double c = 0;
        if (!DoseResponseConcentrationValue(rows[i].concentration, c))
            continue;
        table.concentrations[i] = c;
        table.kept_rows.push_back(i);
        if (c > 0)
            smallest = std::min(smallest, c);
        else if (c == 0)
            table.replaced_zero_row = static_cast<int>(i);
    }
    if (table.replaced_zero_row >= 0)
        table.concentrations[static_cast<size_t>(table.replaced_zero_row)] = smallest / 100;
    return table;
}

void StoreDoseResponseTable(const DoseResponseTableRead& table, COfflineCalcData& record)
{
    record.m_parameters.resize(DR_SETTING_COUNT, 0.0);
    record.m_parameters[DR_SETTING_ROW_COUNT] = static_cast<double>(table.kept_rows.size());
    for (size_t row : table.kept_rows)
        record.m_parameters.push_back(table.concentrations[row]);
    for (size_t row : table.kept_rows)
        record.m_text_parameters.Add(table.labels[row]);
}

void StoreDoseResponseColours(const DoseResponseTableRead& table, const std::vector<wxString>& graph_colours,
                              const std::vector<wxString>& row_colours, COfflineCalcData& record)
{
    for (const wxString& colour : graph_colours)
        record.m_text_parameters.Add(colour);
    for (size_t row : table.kept_rows)
        record.m_text_parameters.Add(row < row_colours.size() ? row_colours[row] : wxString());
    if (!row_colours.empty())
        record.m_text_parameters.Add(row_colours.back());
}

DoseResponseTableLoad LoadDoseResponseTable(const COfflineCalcData& record, size_t channel_count)
{
    DoseResponseTableLoad load;
    const std::vector<double>& numbers = record.m_parameters;
    const wxArrayString& texts = record.m_text_parameters;
    if (numbers.size() >= DR_SETTING_COUNT) {
        const double n = numbers[DR_SETTING_ROW_COUNT];
        // A damaged count must not make a table of millions of rows.
        if (n > 0 && std::isfinite(n))
            load.rows = std::min(static_cast<size_t>(n), numbers.size() - DR_SETTING_COUNT);
    }
    load.concentrations.assign(load.rows, 0.0);
    load.has_concentration.assign(load.rows, false);
    load.labels.assign(load.rows, wxString());
    load.row_colours.assign(load.rows + 1, wxString());
    for (size_t j = 0; j < load.rows; ++j) {
        load.concentrations[j] = numbers[DR_SETTING_COUNT + j];
        load.has_concentration[j] = true;
        if (DR_TEXT_SETTING_COUNT + j < texts.size())
            load.labels[j] = texts[DR_TEXT_SETTING_COUNT + j];
    }
    const size_t t = load.rows + channel_count + DR_TEXT_SETTING_COUNT;
    if (texts.size() > t + 2) {
        load.graph_colours = {texts[t], texts[t + 1]};
        const size_t stored = texts.size() - t - 2;
        for (size_t j = 0; j < load.rows + 1 && j < stored; ++j)
            load.row_colours[j] = texts[t + 2 + j];
    }
    return load;
}
