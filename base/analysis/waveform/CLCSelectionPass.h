// The contractions of the lymphatic-contraction module between the cursors of its raw-data
// chart, and the counts its summary reports.
#pragma once

#include <wx/string.h>

#include <cstdint>
#include <vector>

class CCycleChannelSeries;
class CMark;
class COfflineCalcData;

// Finds the contraction peaks in the display points [start, end) on the averaged derivative
// of the series with the given thresholds, and measures each contraction from one peak to
// the next: the row of the lymphatic-contraction calculation (19 values; positions are
// display points) and the texts of the marks from its peak up to the next.
class CLCSelectionPass
{
public:
    // The longest contraction times this is the results graph's window.
    static constexpr double WINDOW_FACTOR = 1.2;

    // series: after DeriveRunningSmoothed. marks: the main window's marks.
    void Run(const COfflineCalcData& settings, const CCycleChannelSeries& series, float rate, float upper, float lower,
             int64_t start, int64_t end, const std::vector<CMark>& marks);

    // The contractions found: one fewer than the peaks, 0 with fewer than two.
    int NumCycles() const { return m_peaks.size() < 2 ? 0 : static_cast<int>(m_peaks.size()) - 1; }

    std::vector<int> m_peaks;
    std::vector<std::vector<double>> m_rows;
    std::vector<wxString> m_texts;
    // The longest contraction (start to next start) times WINDOW_FACTOR, whole points.
    int64_t m_window_length = 0;
};

// The summary's counts of the contractions in rows: "Number of contractions:\t%d\n" and,
// from two rows on, the time from the first row's start to the last row's end at `rate`
// points per second ("Total Period of all Cycles:\t%g\tsec\n") and the contractions per
// minute over it ("Average Frequency:\t%g\n"), both in single precision.
wxString LCContractionCounts(const std::vector<std::vector<double>>& rows, float rate);
