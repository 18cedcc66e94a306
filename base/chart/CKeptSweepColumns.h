// The pixel columns of a scope chart's sweeps, kept by the sweeps' names from paint to paint.
#pragma once

#include "CTraceColumns.h"

#include <cstdint>
#include <deque>
#include <vector>

// The columns (zvochart::ColumnsOfValues) of sweeps that a display buffer holds one after
// another: a sweep named as one kept (CDisplayChannel::GetSweepNames), at the same place and
// of the same length, takes the kept columns while the grid (points a sweep, width, column
// count) stays; the others are read from the values. A sweep without a name (0) is always
// read, many points on a few threads. GUI thread.
class CKeptSweepColumns
{
public:
    struct Sweep
    {
        uint64_t name;
        int64_t first;
        int64_t count;
    };
    // The columns of each sweep, in the sweeps' order, on the grid of n points across w
    // pixels.
    const std::vector<std::vector<TraceColumn>>& Columns(const std::deque<float>& values,
                                                         const std::vector<Sweep>& sweeps, int64_t n, double w,
                                                         int columns);

private:
    struct Grid
    {
        int64_t n = 0;
        double w = 0.0;
        int columns = 0;
        bool operator==(const Grid& other) const
        {
            return n == other.n && w == other.w && columns == other.columns;
        }
    };
    Grid m_grid;
    std::vector<Sweep> m_sweeps;
    std::vector<std::vector<TraceColumn>> m_columns;
};
