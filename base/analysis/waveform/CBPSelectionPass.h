// The beats of the blood-pressure module between the cursors of its raw-data chart.
#pragma once

#include <wx/string.h>

#include <cstddef>
#include <cstdint>
#include <vector>

class CBPBeatSeries;
class CMark;
class COfflineCalcData;

// Finds the beats of pressure 1 in the display points [start, end) and measures each one:
// the row of the beat calculation (148 values; the landmarks are display points), with the
// mark columns carried over from the beat before unless the beat's own marks set them, and
// the beat's mark text. Beats are bounded by the pressure minima between upstrokes, found
// on dP/dt with thresholds at the display's largest and smallest dP/dt divided by the
// sensitivity, or on the pressure itself with a band round the middle of the selection's
// range, (highest - lowest) / sensitivity wide on either side.
class CBPSelectionPass
{
public:
    // Settings of the selection, by number in the record.
    static constexpr size_t SENSITIVITY_SETTING = 34;
    // The longest beat times this is the results graph's window.
    static constexpr double WINDOW_FACTOR = 1.1;

    // marks: the main window's marks, placed by their display points.
    void Run(const COfflineCalcData& settings, const CBPBeatSeries& series, float rate, bool use_derivative,
             int64_t start, int64_t end, const std::vector<CMark>& marks);

    // The beats found: one fewer than the boundaries, 0 with fewer than two.
    int NumCycles() const { return m_boundaries.size() < 2 ? 0 : static_cast<int>(m_boundaries.size()) - 1; }

    float m_upper_threshold = 0.0f;
    float m_lower_threshold = 0.0f;
    std::vector<int> m_boundaries;
    std::vector<std::vector<double>> m_rows;
    std::vector<wxString> m_texts;
    // The longest beat times WINDOW_FACTOR, whole points; 0 without a beat.
    int64_t m_window_length = 0;

private:
    void FindBoundaries(const CBPBeatSeries& series, float sensitivity, bool use_derivative, int64_t start,
                        int64_t end);
};
