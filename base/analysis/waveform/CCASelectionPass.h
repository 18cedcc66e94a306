// The calcium transients of the calcium-transient module between the cursors of its
// raw-data chart, and the text of its average-cycle export.
#pragma once

#include <wx/string.h>

#include <cstdint>
#include <vector>

class CCycleChannelSeries;

// Finds the transients in the display points [start, end) on the derivative with the given
// thresholds and measures each one (the 24 values of the calcium-transient calculation;
// positions are display points). Without two boundaries the whole selection is one
// transient.
class CCASelectionPass
{
public:
    // The longest transient times this is the results graph's window; a selection taken
    // whole is the window as it is.
    static constexpr double WINDOW_FACTOR = 1.2;

    struct Levels
    {
        float tau_fit_limit = 5.0f;
        float level_a = 5.0f;
        float level_b = 10.0f;

        // The settings as the module takes them: each in single precision.
        static Levels Of(double tau_fit_limit, double level_a, double level_b);
        // The settings record's three numbers.
        std::vector<double> Stored() const;
    };

    void Run(const CCycleChannelSeries& series, float rate, float upper, float lower, int64_t start, int64_t end,
             const Levels& levels);

    int NumCycles() const { return static_cast<int>(m_rows.size()); }

    // The transients' bounds: the boundaries found, or start and end.
    std::vector<int> m_boundaries;
    std::vector<std::vector<double>> m_rows;
    int64_t m_window_length = 0;
    // True when no two boundaries were found and the selection is one transient.
    bool m_whole_selection = false;
};

// The text of the average-cycle export: its three header lines (the rate truncated to whole
// points per second), then each value of the average on a line of its own in the C locale's
// "%g", then an empty line.
wxString CAAverageExportText(float rate, const std::vector<double>& average);
