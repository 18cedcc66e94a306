#include "CTraceColumnRuns.h"

#include <wx/graphics.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Half the width of the 1-pixel pen.
constexpr double RUN_HALF_PEN = 0.5;
// Directions closer than this to an axis count as on it.
constexpr double RUN_AXIS_EPSILON = 1e-12;

// The open interval of y where the vertical line x = c meets the disk of radius
// RUN_HALF_PEN around (px, py), widened into [lo, hi].
void WidenByDisk(double c, double px, double py, double& lo, double& hi)
{
    const double dx = c - px;
    if (std::fabs(dx) >= RUN_HALF_PEN)
        return;
    const double h = std::sqrt(RUN_HALF_PEN * RUN_HALF_PEN - dx * dx);
    lo = std::min(lo, py - h);
    hi = std::max(hi, py + h);
}

// The band of half width RUN_HALF_PEN around the segment from (ax, ay) to (bx, by), its
// direction worked out once for all the columns it crosses.
struct RunBand
{
    RunBand(double ax, double ay, double bx, double by) : ax(ax), ay(ay)
    {
        const double dx = bx - ax;
        const double dy = by - ay;
        length = std::sqrt(dx * dx + dy * dy);
        if (length > 0.0) {
            ux = dx / length;
            uy = dy / length;
        }
    }

    // The interval of y where x = c meets the band (within the segment's length), widened
    // into [lo, hi].
    void Widen(double c, double& lo, double& hi) const
    {
        if (!(length > 0.0))
            return;
        const double across = c - ax;
        double from = -std::numeric_limits<double>::infinity();
        double to = std::numeric_limits<double>::infinity();
        // Across the segment: |across * (-uy) + (y - ay) * ux| < half pen.
        if (std::fabs(ux) > RUN_AXIS_EPSILON) {
            const double y1 = ay + (across * uy - RUN_HALF_PEN) / ux;
            const double y2 = ay + (across * uy + RUN_HALF_PEN) / ux;
            from = std::max(from, std::min(y1, y2));
            to = std::min(to, std::max(y1, y2));
        } else if (std::fabs(across) >= RUN_HALF_PEN) {
            return;
        }
        // Along it: 0 <= across * ux + (y - ay) * uy <= length.
        if (std::fabs(uy) > RUN_AXIS_EPSILON) {
            const double y1 = ay + (0.0 - across * ux) / uy;
            const double y2 = ay + (length - across * ux) / uy;
            from = std::max(from, std::min(y1, y2));
            to = std::min(to, std::max(y1, y2));
        } else if (across * ux < 0.0 || across * ux > length) {
            return;
        }
        if (from < to) {
            lo = std::min(lo, from);
            hi = std::max(hi, to);
        }
    }

    double ax;
    double ay;
    double length = 0.0;
    double ux = 0.0;
    double uy = 0.0;
};

} // namespace

void CTraceColumnRuns::Begin(double width, double height)
{
    m_columns = std::max(0, static_cast<int>(std::ceil(width)));
    m_rows = std::max(0, static_cast<int>(std::ceil(height)));
    m_above.assign(static_cast<size_t>(m_columns), std::numeric_limits<double>::infinity());
    m_below.assign(static_cast<size_t>(m_columns), -std::numeric_limits<double>::infinity());
    m_started = false;
}

void CTraceColumnRuns::Add(double x, double y)
{
    if (!std::isfinite(x) || !std::isfinite(y))
        return;
    if (!m_started) {
        // The path's round start: its first point alone.
        AddSegment(x, y, x, y);
        m_started = true;
    } else {
        AddSegment(m_last_x, m_last_y, x, y);
    }
    m_last_x = x;
    m_last_y = y;
}

void CTraceColumnRuns::AddSegment(double ax, double ay, double bx, double by)
{
    const double left = std::min(ax, bx);
    const double right = std::max(ax, bx);
    // The columns whose centre line lies within half a pixel of the segment's x range.
    const long first = std::max(0L, static_cast<long>(std::floor(left - RUN_HALF_PEN)) + 1);
    const long last =
        std::min(static_cast<long>(m_columns) - 1, static_cast<long>(std::ceil(right + RUN_HALF_PEN)) - 1);
    // The round join at the start was added as the end of the segment before (the path's
    // start as a segment of length 0).
    const RunBand band(ax, ay, bx, by);
    for (long c = first; c <= last; ++c) {
        double lo = std::numeric_limits<double>::infinity();
        double hi = -std::numeric_limits<double>::infinity();
        const double centre = static_cast<double>(c);
        WidenByDisk(centre, bx, by, lo, hi);
        band.Widen(centre, lo, hi);
        if (lo < hi)
            AddRows(c, lo, hi);
    }
}

void CTraceColumnRuns::AddRows(long column, double above, double below)
{
    const size_t c = static_cast<size_t>(column);
    m_above[c] = std::min(m_above[c], above);
    m_below[c] = std::max(m_below[c], below);
}

bool CTraceColumnRuns::RowsOf(int column, int& top, int& bottom) const
{
    const size_t i = static_cast<size_t>(column);
    if (!(m_above[i] < m_below[i]))
        return false;
    // The rows whose centre lies strictly inside the range.
    const double first = std::max(0.0, std::floor(m_above[i]) + 1.0);
    const double last = std::min(static_cast<double>(m_rows) - 1.0, std::ceil(m_below[i]) - 1.0);
    if (first > last)
        return false;
    top = static_cast<int>(first);
    bottom = static_cast<int>(last);
    return true;
}

void CTraceColumnRuns::AddRectangles(wxGraphicsPath& path) const
{
    ForEachRun([&path](int column, int top, int bottom) { path.AddRectangle(column, top, 1, bottom - top + 1); });
}
