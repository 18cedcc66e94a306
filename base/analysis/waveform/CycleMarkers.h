// The labelled landmarks of the selected cycle on a cycle module's results graph.
#pragma once

#include <wx/string.h>

#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

// One landmark the module can show: its label, the row value that holds its point, and how
// high its label stands above the curve (the curve's fraction of the graph plus the offset,
// kept at or above 0 and, unless the label may rise above the graph, at or below 1).
struct CycleMarkerSpec
{
    wxString label;
    size_t row_index = 0;
    double offset = 0.0;
    bool above_top_allowed = false;
};

// The shown landmarks of one cycle: positions in points from its window's start, in the
// order of the specs. A landmark whose point lies outside the values (a level the cycle
// never met has -1 there) is left out.
struct CycleMarkers
{
    std::vector<wxString> labels;
    std::vector<float> x;
    std::vector<float> y;

    static CycleMarkers Of(const std::vector<CycleMarkerSpec>& shown, const std::vector<double>& row,
                           int64_t window_start, const std::deque<float>& values, double y_min, double y_max);
};
