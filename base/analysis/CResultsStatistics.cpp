// Two passes over the counted values: sum and extremes, then the squared deviations.
#include "CResultsStatistics.h"

#include <cmath>

namespace {

// The caller keeps cycle below values.size(); only checked and the row's own length are tested
// here. Both passes of Compute use this test, so they see the same values.
bool StatisticsCounts(const std::vector<std::vector<double>>& values, size_t cycle, size_t parameter,
                      const std::vector<bool>& checked, bool no_value_parameter, double& value)
{
    if (cycle >= checked.size() || !checked[cycle] || parameter >= values[cycle].size())
        return false;
    value = values[cycle][parameter];
    return !CResultsStatistics::IsNoValue(value, no_value_parameter);
}

} // namespace

CResultsStatistics CResultsStatistics::Compute(const std::vector<std::vector<double>>& values, size_t parameter,
                                               const std::vector<bool>& checked, bool no_value_parameter)
{
    CResultsStatistics result;
    double sum = 0.0;
    double v = 0.0;
    for (size_t j = 0; j < values.size(); ++j) {
        if (!StatisticsCounts(values, j, parameter, checked, no_value_parameter, v))
            continue;
        ++result.m_count;
        sum += v;
        // Skipped only after it was counted and summed, since a first extreme that is not a number
        // would make every later comparison false.
        if (std::isnan(v))
            continue;
        if (!result.m_has_extremes) {
            result.m_has_extremes = true;
            result.m_max = v;
            result.m_min = v;
        } else if (v > result.m_max) {
            result.m_max = v;
        } else if (v < result.m_min) {
            result.m_min = v;
        }
    }
    // Leaves before the division by zero; mean and deviation stay 0.
    if (result.m_count == 0)
        return result;
    result.m_mean = sum / result.m_count;
    double squares = 0.0;
    for (size_t j = 0; j < values.size(); ++j)
        if (StatisticsCounts(values, j, parameter, checked, no_value_parameter, v))
            squares += (v - result.m_mean) * (v - result.m_mean);
    // With -1, 2 and 4 checked in a flagged parameter, the count is 2, the mean 3, the squares add
    // up to 2 and the deviation is 1.
    result.m_sd = std::sqrt(squares / result.m_count);
    return result;
}
