#include "CDenseTraceRenderer.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr uint32_t RENDER_OPAQUE = 0xff000000u;

double RowOf(const TraceRowMapping& rows, float value)
{
    return rows.scale * static_cast<double>(value) + rows.offset;
}

// Half way between the end of one column and the start of the next, in rows.
bool JoinRow(const TraceColumn& left, const TraceColumn& right, const TraceRowMapping& rows, double& row)
{
    if (!left.HasNumber() || !right.HasNumber())
        return false;
    row = 0.5 * (RowOf(rows, left.last) + RowOf(rows, right.first));
    // Infinite ends of opposite signs meet nowhere.
    return !std::isnan(row);
}

} // namespace

bool CDenseTraceRenderer::ColumnExtent(const std::vector<TraceColumn>& columns, int x, const TraceRowMapping& rows,
                                       double& above, double& below)
{
    if (x < 0 || static_cast<size_t>(x) >= columns.size())
        return false;
    const TraceColumn& column = columns[static_cast<size_t>(x)];
    if (!column.HasNumber())
        return false;
    const double a = RowOf(rows, column.lowest);
    const double b = RowOf(rows, column.highest);
    above = std::min(a, b);
    below = std::max(a, b);
    double join = 0.0;
    if (x > 0 && JoinRow(columns[static_cast<size_t>(x) - 1], column, rows, join)) {
        above = std::min(above, join);
        below = std::max(below, join);
    }
    if (static_cast<size_t>(x) + 1 < columns.size() && JoinRow(column, columns[static_cast<size_t>(x) + 1], rows, join)) {
        above = std::min(above, join);
        below = std::max(below, join);
    }
    return true;
}

bool CDenseTraceRenderer::ColumnRows(const std::vector<TraceColumn>& columns, int x, const TraceRowMapping& rows,
                                     int pen_width, int height, int& top, int& bottom)
{
    const int pen = std::max(pen_width, 1);
    const double half = 0.5 * pen;
    // A round pen reaches the columns whose centre lies less than half its width away.
    const int reach = static_cast<int>(std::ceil(half)) - 1;
    // Rows far beyond the picture (infinite values among them) are cut short first.
    const double margin = static_cast<double>(pen) + 2.0;
    const double low_limit = -margin;
    const double high_limit = static_cast<double>(height) + margin;
    bool any = false;
    int first = 0;
    int last = 0;
    for (int d = -reach; d <= reach; ++d) {
        double above = 0.0;
        double below = 0.0;
        if (!ColumnExtent(columns, x + d, rows, above, below))
            continue;
        above = std::clamp(above, low_limit, high_limit);
        below = std::clamp(below, low_limit, high_limit);
        // The rows whose centre lies within the pen's reach of the column's line.
        const double widen = std::sqrt(half * half - static_cast<double>(d) * d);
        int t = static_cast<int>(std::floor(above - widen)) + 1;
        int b = static_cast<int>(std::ceil(below + widen)) - 1;
        // A line that passes exactly between two rows still sets one.
        if (t > b)
            t = b = static_cast<int>(std::floor(0.5 * (above + below) + 0.5));
        first = any ? std::min(first, t) : t;
        last = any ? std::max(last, b) : b;
        any = true;
    }
    if (!any)
        return false;
    top = std::max(first, 0);
    bottom = std::min(last, height - 1);
    return top <= bottom;
}

void CDenseTraceRenderer::Begin(const TracePixels& pixels, int from, int to)
{
    m_pixels = pixels;
    m_from = std::max(from, 0);
    m_to = std::clamp(to, m_from, pixels.width);
    m_pending = false;
    const size_t count = static_cast<size_t>(m_to - m_from);
    m_top.assign(count, 1);
    m_bottom.assign(count, 0);
}

void CDenseTraceRenderer::Add(const std::vector<TraceColumn>& columns, const TraceRowMapping& rows, uint32_t colour,
                              int pen_width)
{
    colour |= RENDER_OPAQUE;
    if (m_pending && colour != m_colour)
        Finish();
    m_pending = true;
    m_colour = colour;
    for (int x = m_from; x < m_to; ++x) {
        int top = 0;
        int bottom = 0;
        if (!ColumnRows(columns, x, rows, pen_width, m_pixels.height, top, bottom))
            continue;
        int& held_top = m_top[static_cast<size_t>(x - m_from)];
        int& held_bottom = m_bottom[static_cast<size_t>(x - m_from)];
        // A run of the colour drawn just before that overlaps or touches this one: both
        // set the same pixels as their union.
        if (held_top <= held_bottom && top <= held_bottom + 1 && bottom + 1 >= held_top) {
            held_top = std::min(held_top, top);
            held_bottom = std::max(held_bottom, bottom);
            continue;
        }
        if (held_top <= held_bottom)
            Write(x, held_top, held_bottom);
        held_top = top;
        held_bottom = bottom;
    }
}

void CDenseTraceRenderer::Finish()
{
    if (!m_pending)
        return;
    for (int x = m_from; x < m_to; ++x) {
        int& top = m_top[static_cast<size_t>(x - m_from)];
        int& bottom = m_bottom[static_cast<size_t>(x - m_from)];
        if (top <= bottom)
            Write(x, top, bottom);
        top = 1;
        bottom = 0;
    }
    m_pending = false;
}

void CDenseTraceRenderer::Write(int x, int top, int bottom) const
{
    unsigned char* at = m_pixels.data + static_cast<size_t>(top) * m_pixels.stride + 4 * static_cast<size_t>(x);
    for (int y = top; y <= bottom; ++y, at += m_pixels.stride)
        *reinterpret_cast<uint32_t*>(at) = m_colour;
}
