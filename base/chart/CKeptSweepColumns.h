// The pixel columns of a scope chart's sweeps, kept by the sweeps' names from paint to paint.
#pragma once

#include "CTraceColumns.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

// The columns (zvochart::ColumnsOfValues) of sweeps that a display buffer holds one after
// another: a sweep named as one kept (CDisplayChannel::GetSweepNames), at the same place and
// of the same length, takes the kept columns while the grid (points a sweep, width, column
// count) stays; the others are read from the values. A sweep without a name (0) is always
// read, many points on a few threads. GUI thread, but for Read.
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
    const std::vector<std::vector<TraceColumn>>&
    Columns(const std::deque<float>& values, const std::vector<Sweep>& sweeps, int64_t n, double w, int columns);

    // Columns in two steps, for a caller that shares the reading out with other work: Keep
    // takes the kept columns of the sweeps and returns how many are to be read; Read(r),
    // once for each r below that count and on any thread (each r by one), reads one of them
    // (the values must stay as they are until the last is read); Kept then holds the
    // columns of every sweep.
    size_t Keep(const std::deque<float>& values, const std::vector<Sweep>& sweeps, int64_t n, double w, int columns);
    void Read(size_t r);
    // The points Read(r) reads.
    int64_t PointsOf(size_t r) const;
    const std::vector<std::vector<TraceColumn>>& Kept() const { return m_columns; }

private:
    struct Grid
    {
        int64_t n = 0;
        double w = 0.0;
        int columns = 0;
        bool operator==(const Grid& other) const { return n == other.n && w == other.w && columns == other.columns; }
    };
    // The spans of the sweeps to read, those of a count kept from the last Keep on the
    // same grid.
    void KeepSpans();
    Grid m_grid;
    std::vector<Sweep> m_sweeps;
    std::vector<std::vector<TraceColumn>> m_columns;
    // The spans of the sweeps' counts on the grid.
    std::vector<CTraceColumnSpans> m_spans;
    // The sweeps Keep left to read, from these values, each with the spans it is read on.
    const std::deque<float>* m_values = nullptr;
    std::vector<size_t> m_read;
    std::vector<const CTraceColumnSpans*> m_read_spans;
};
