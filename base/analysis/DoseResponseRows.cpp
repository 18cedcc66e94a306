#include "DoseResponseRows.h"

#include "CDoseResponseData.h"

#include <algorithm>
#include <cmath>

std::vector<std::vector<double>> DoseResponseResultRows(const std::vector<double>& concentrations,
                                                        const std::vector<CDoseResponseData>& records, double shown_min,
                                                        double shown_max, DoseResponseRange& range)
{
    std::vector<std::vector<double>> rows;
    if (records.empty())
        return rows;
    range.max = shown_min;
    range.min = shown_max;
    rows.reserve(concentrations.size());
    for (double c : concentrations) {
        std::vector<double> row(DR_ROW_WIDTH, 0.0);
        row[DR_ROW_CONCENTRATION] = c;
        double baselines = 0, sum = 0, squares = 0;
        int k = 0;
        for (const CDoseResponseData& record : records) {
            if (record.m_concentration != c)
                continue;
            baselines += record.m_baseline;
            sum += record.m_response;
            squares += record.m_response * record.m_response;
            ++k;
        }
        if (k > 0) {
            row[DR_ROW_BASELINE] = baselines / k;
            row[DR_ROW_RESPONSE] = sum / k;
        }
        row[DR_ROW_COUNT] = k;
        if (k > 1)
            row[DR_ROW_STD_DEV] = std::sqrt(std::max(0.0, squares - sum * sum / k) / (k - 1));
        range.max = std::max(range.max, row[DR_ROW_RESPONSE]);
        range.min = std::min(range.min, row[DR_ROW_RESPONSE]);
        rows.push_back(std::move(row));
    }
    const double margin = (range.max - range.min) / 10;
    range.max += margin;
    range.min -= margin;
    return rows;
}

std::vector<double> DoseResponseMeanResponses(const std::vector<std::vector<double>>& rows)
{
    std::vector<double> means;
    means.reserve(rows.size());
    for (const std::vector<double>& row : rows)
        means.push_back(row.size() > DR_ROW_RESPONSE ? row[DR_ROW_RESPONSE] : std::nan(""));
    return means;
}
