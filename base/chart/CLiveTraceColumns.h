// The columns of a live trace, kept from pass to pass while the window moves on.
#pragma once

#include "CTraceColumns.h"

#include <cstdint>
#include <deque>
#include <vector>

// The pixel columns of a live window over an online ring, on a grid anchored to the
// recording's running sample count (CTraceColumnGrid::Anchored): when the window moves on,
// the columns it kept keep their samples and only move left, so a pass reads the samples
// of the columns that entered the window and of those not complete before (the newest
// column fills over several passes), and of the first column, whose samples before the
// window's start are missing. A sample is read once its column is in the window;
// the window's start is a running count, so a writer that lapped the ring since the last
// pass moves the window by more than its width and every column is read anew. Samples
// before the recording's start (a negative running count), beyond the values the ring
// holds or beyond the window's newest sample are missing. GUI thread.
class CLiveTraceColumns
{
public:
    // What a pass changed: every column, or the columns kept moved left by shift and the
    // columns from first on were read anew.
    struct Change
    {
        bool whole = true;
        int shift = 0;
        int first = 0;
    };

    // The window of count samples from the running sample start on, whose sample 0 is
    // window.start of the ring (whose binding the stamp names), drawn across width pixels.
    Change Update(const zvochart::RingWindow& window, uint64_t stamp, int64_t start, double width);
    // Forgets the columns: the next pass reads every one.
    void Clear();

    // Pixel column x, and the one beyond the last pixel column for its join.
    const std::vector<TraceColumn>& Columns() const { return m_columns; }
    const CTraceColumnGrid& Grid() const { return m_grid; }

private:
    void Read(const zvochart::RingWindow& window, int64_t start, int from);

    std::vector<TraceColumn> m_columns;
    CTraceColumnGrid m_grid{0, 1.0};
    bool m_valid = false;
    const std::deque<float>* m_ring = nullptr;
    uint64_t m_stamp = 0;
    int64_t m_held = 0;
    int64_t m_wrap = 0;
    int64_t m_count = 0;
    double m_width = 0.0;
    // The columns from 0 on that held all their samples when read.
    int m_complete = 0;
};
