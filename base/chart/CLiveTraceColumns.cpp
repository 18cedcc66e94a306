/*
 * Keeps one TraceColumn per pixel column of a moving sample window, so that an update reads only
 * the columns whose samples may have changed. Update shifts the kept columns left by how far the
 * grid moved, or empties them all when the ring or plot differs, then has Read fill the rest. The
 * returned Change tells the caller the shift and the first column read.
 */
#include "CLiveTraceColumns.h"

#include <algorithm>
#include <cmath>

void CLiveTraceColumns::Clear()
{
    // Enough by itself to make the next Update read every column.
    m_valid = false;
    m_columns.clear();
    m_complete = 0;
}

CLiveTraceColumns::Change CLiveTraceColumns::Update(const zvochart::RingWindow& window, uint64_t stamp, int64_t start,
                                                    double width)
{
    const CTraceColumnGrid grid = CTraceColumnGrid::Anchored(window.count, width, start);
    // A width of 99.5 gives 101 columns.
    const int columns = std::max(0, static_cast<int>(std::ceil(width))) + 1;
    const bool same = m_valid && window.ring == m_ring && stamp == m_stamp && window.held == m_held &&
                      window.wrap == m_wrap && window.count == m_count && width == m_width &&
                      static_cast<int>(m_columns.size()) == columns;
    // −1 forces a full read; so does a window that moved back or by at least its whole width.
    const int64_t moved = same ? grid.FirstColumn() - m_grid.FirstColumn() : -1;
    Change change;
    if (moved >= 0 && moved < columns) {
        const int shift = static_cast<int>(moved);
        m_columns.erase(m_columns.begin(), m_columns.begin() + shift);
        m_columns.resize(static_cast<size_t>(columns), TraceColumn::None());
        change.whole = false;
        change.shift = shift;
        // With 95 columns complete and a shift of 3, columns 0 to 91 stay and reading starts at
        // 92.
        change.first = std::max(0, m_complete - shift);
    } else {
        m_columns.assign(static_cast<size_t>(columns), TraceColumn::None());
    }
    // Replaced only after moved was taken from the old grid, and before Read, which uses the new
    // one.
    m_grid = grid;
    m_valid = true;
    m_ring = window.ring;
    m_stamp = stamp;
    m_held = window.held;
    m_wrap = window.wrap;
    m_count = window.count;
    m_width = width;
    Read(window, start, change.first);
    return change;
}

void CLiveTraceColumns::Read(const zvochart::RingWindow& window, int64_t start, int from)
{
    const int columns = static_cast<int>(m_columns.size());
    // Window samples before this one lie before the recording's start (or the window's).
    const int64_t recorded = std::max<int64_t>(0, -start);
    // The first column also holds samples before the window, which leave it as the window
    // moves on: it is read at every pass.
    if (from > 0 && columns > 0)
        m_columns[0] = zvochart::ColumnOfRing(window, m_grid, 0, std::max(m_grid.Begin(0), recorded), m_grid.Begin(1));
    // Grows only without a gap: it stops at the first column that ends past window.count, which
    // the next Update reads again.
    m_complete = from;
    for (int x = from; x < columns; ++x) {
        const int64_t begin = std::max(m_grid.Begin(x), recorded);
        const int64_t end = m_grid.Begin(x + 1);
        m_columns[static_cast<size_t>(x)] = zvochart::ColumnOfRing(window, m_grid, x, begin, end);
        if (end <= window.count && m_complete == x)
            m_complete = x + 1;
    }
}
