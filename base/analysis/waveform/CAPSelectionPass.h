// The action potentials of the action-potential module between the cursors of its raw-data
// chart, and the values of a row that a potential can lack.
#pragma once

#include <wx/string.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

class CCycleChannelSeries;
class CMark;
class COfflineCalcData;

// Finds the potentials in the display points [start, end) and measures each one: the row of
// the action-potential calculation (26 values; positions are display points) and its mark
// text. Potentials are bounded by the lowest values before the upstrokes, found on the
// derivative with the given thresholds.
class CAPSelectionPass
{
public:
    // The longest potential times this is the results graph's window.
    static constexpr double WINDOW_FACTOR = 1.2;

    // marks: the main window's marks, placed by their display points.
    void Run(const COfflineCalcData& settings, const CCycleChannelSeries& series, float rate, float upper, float lower,
             int64_t start, int64_t end, const std::vector<CMark>& marks);

    // The potentials found: one fewer than the boundaries, 0 with fewer than two.
    int NumCycles() const { return m_boundaries.size() < 2 ? 0 : static_cast<int>(m_boundaries.size()) - 1; }

    std::vector<int> m_boundaries;
    std::vector<std::vector<double>> m_rows;
    std::vector<wxString> m_texts;
    // The longest potential times WINDOW_FACTOR, whole points; 0 without one.
    int64_t m_window_length = 0;
};

// The row values that have no value when a level is never met: the three recovery times
// (their index -1) and the duration (its end index -1).
constexpr std::array<size_t, 4> AP_NO_VALUE_COLUMNS = {11, 12, 13, 15};

// Writes -1 into those values of an action-potential row whose index is -1, so that they are
// shown and counted as missing instead of as times; a shorter row is left as it is.
void MarkAPValuesNotMet(std::vector<double>& row);
