// The breaths of the respiratory module between the cursors of its raw-data chart, and the
// channel lines of its summary.
#pragma once

#include <wx/string.h>

#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

class CCycleChannelSeries;
class COfflineCalcData;

// Finds the breath starts in the display points [start, end) on the flow (the volume's running
// slope, the series' derivative) with the given thresholds, and measures each breath from one
// start to the next: the row of the respiratory calculation (17 values; positions are display
// points). Each breath's apnoea is sought up to the start after its end, the last one's up to
// the selection's end. The pressure is used for the breaths it holds.
class CRESPSelectionPass
{
public:
    // The longest breath times this is the results graph's window.
    static constexpr double WINDOW_FACTOR = 1.2;

    void Run(const COfflineCalcData& settings, const CCycleChannelSeries& volume, const std::deque<float>& pressure,
             float rate, float upper, float lower, int64_t start, int64_t end);

    // The breaths found: one fewer than the starts, 0 with fewer than two.
    int NumCycles() const { return m_starts.size() < 2 ? 0 : static_cast<int>(m_starts.size()) - 1; }

    std::vector<int> m_starts;
    std::vector<std::vector<double>> m_rows;
    // The longest breath times WINDOW_FACTOR, whole points.
    int64_t m_window_length = 0;
};

// The apneic time is missing when its fall or its rise is not found.
constexpr size_t RESP_NO_VALUE_COLUMN = 10;

// "Volume Channel: \t<volume>\n" and, with a pressure channel, "Pressure Channel: \t<pressure>\n";
// an empty volume title reads "Not Selected", an empty pressure title leaves its line out.
wxString RESPChannelLines(const wxString& volume, const wxString& pressure);
