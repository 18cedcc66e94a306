// The loops of a stretch of the pressure-volume loop module's series and their result rows.
#pragma once

#include "PVLoopRecord.h"

#include <cstdint>
#include <vector>

class CPVLoopSeries;

// The loops between two cursors of the preview: the dP/dt thresholds are the slope's
// extremes divided by the sensitivity; each beat is one stretch of dP/dt above the lower
// threshold after the first rise above the upper one, and the loops are split at the lowest
// preview pressure before each beat, keeping only the splits strictly between the cursors.
// Loop k runs from split k up to, not including, split k + 1, and gets the 43-value row of
// the cycle engine. Fewer than two splits give no loop.
class CPVLoopDetection
{
public:
    // `trace` is the series' preview trace (3 x n floats); first and last are the cursors
    // already put in order.
    void Run(const CPVLoopSeries& series, const std::vector<float>& trace, int64_t first, int64_t last, float rate,
             const PVLoopSettings& settings);

    int NumLoops() const { return m_boundaries.size() < 2 ? 0 : int(m_boundaries.size()) - 1; }

    float m_upper_threshold = 0.0f;
    float m_lower_threshold = 0.0f;
    std::vector<int> m_boundaries;
    // One row per loop; empty without loops.
    std::vector<std::vector<double>> m_rows;
};
