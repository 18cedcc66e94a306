// The statistics of one parameter over the checked cycles of an analysis.
#pragma once

#include <cstddef>
#include <vector>

// Count, mean, standard deviation (divided by the count), maximum and minimum of the
// counted values of one parameter. A value is counted when its cycle is checked and it is
// not the no-value entry (-1 exactly in a parameter flagged as such); a cycle whose row is
// too short for the parameter, or that has no check mark entry, is not counted. A value that
// is not a number is counted (mean and deviation are then not numbers) but never becomes the
// maximum or the minimum, which start from the first counted number; with none,
// m_has_extremes is false.
class CResultsStatistics
{
public:
    // The value -1 that stands for a missing value in a flagged parameter.
    static constexpr double NO_VALUE = -1.0;

    static bool IsNoValue(double value, bool no_value_parameter) { return no_value_parameter && value == NO_VALUE; }
    static CResultsStatistics Compute(const std::vector<std::vector<double>>& values, size_t parameter,
                                      const std::vector<bool>& checked, bool no_value_parameter);

    int m_count = 0;
    double m_mean = 0.0;
    double m_sd = 0.0;
    bool m_has_extremes = false;
    double m_max = 0.0;
    double m_min = 0.0;
};
