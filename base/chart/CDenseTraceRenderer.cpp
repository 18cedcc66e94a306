#include "CDenseTraceRenderer.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr uint32_t RENDER_OPAQUE = 0xff000000u;
// Directions closer than this to an axis count as on it.
constexpr double RENDER_AXIS_EPSILON = 1e-12;

double RowOf(const TraceRowMapping& rows, float value)
{
    return rows.scale * static_cast<double>(value) + rows.offset;
}

void Widen(double lo, double hi, double& above, double& below, bool& any)
{
    if (!(lo <= hi))
        return;
    above = any ? std::min(above, lo) : lo;
    below = any ? std::max(below, hi) : hi;
    any = true;
}

// The y range where the vertical line x = centre meets the band of half width reach
// around the segment from (ax, ay) to (bx, by), ends excluded (the columns' own samples
// hold them), widened into above … below.
void WidenBySegment(double centre, double ax, double ay, double bx, double by, double reach, double& above,
                    double& below, bool& any)
{
    const double dx = bx - ax;
    const double dy = by - ay;
    const double length = std::sqrt(dx * dx + dy * dy);
    if (!(length > 0.0) || !std::isfinite(length))
        return;
    const double ux = dx / length;
    const double uy = dy / length;
    const double across = centre - ax;
    double from = -std::numeric_limits<double>::infinity();
    double to = std::numeric_limits<double>::infinity();
    // Across the segment: |across × (−uy) + (y − ay) × ux| < reach.
    if (std::fabs(ux) > RENDER_AXIS_EPSILON) {
        const double y1 = ay + (across * uy - reach) / ux;
        const double y2 = ay + (across * uy + reach) / ux;
        from = std::max(from, std::min(y1, y2));
        to = std::min(to, std::max(y1, y2));
    } else if (std::fabs(across) >= reach) {
        return;
    }
    // Along it: 0 ≤ across × ux + (y − ay) × uy ≤ length.
    if (std::fabs(uy) > RENDER_AXIS_EPSILON) {
        const double y1 = ay + (0.0 - across * ux) / uy;
        const double y2 = ay + (length - across * ux) / uy;
        from = std::max(from, std::min(y1, y2));
        to = std::min(to, std::max(y1, y2));
    } else if (across * ux < 0.0 || across * ux > length) {
        return;
    }
    Widen(from, to, above, below, any);
}

} // namespace

bool CDenseTraceRenderer::ColumnRows(const std::vector<TraceColumn>& columns, int x, const TraceRowMapping& rows,
                                     int pen_width, int height, int& top, int& bottom)
{
    const int pen = std::max(pen_width, 1);
    const double reach = 0.5 * pen;
    // A round pen reaches the columns whose centre lies less than half its width away.
    const int beside = static_cast<int>(std::ceil(reach)) - 1;
    const int count = static_cast<int>(columns.size());
    const auto column = [&](int c) -> const TraceColumn* {
        return c >= 0 && c < count && columns[static_cast<size_t>(c)].HasNumber() ? &columns[static_cast<size_t>(c)]
                                                                                  : nullptr;
    };
    double above = 0.0;
    double below = 0.0;
    bool any = false;
    const double centre = static_cast<double>(x);
    for (int c = x - beside - 1; c <= x + beside; ++c) {
        const TraceColumn* own = column(c);
        // The column's own samples, from its lowest to its highest value, within the pen's
        // reach of this column's centre.
        const int d = c - x;
        if (own && std::abs(d) <= beside) {
            const double widen = std::sqrt(reach * reach - static_cast<double>(d) * d);
            const double a = RowOf(rows, own->lowest);
            const double b = RowOf(rows, own->highest);
            Widen(std::min(a, b) - widen, std::max(a, b) + widen, above, below, any);
        }
        // The segment from its last sample to the next column's first.
        const TraceColumn* next = column(c + 1);
        if (own && next)
            WidenBySegment(centre, c + own->last_at, RowOf(rows, own->last), c + 1 + next->first_at,
                           RowOf(rows, next->first), reach, above, below, any);
    }
    if (!any)
        return false;
    // Rows far beyond the picture (infinite values among them) are cut short first.
    const double margin = static_cast<double>(pen) + 2.0;
    above = std::clamp(above, -margin, static_cast<double>(height) + margin);
    below = std::clamp(below, -margin, static_cast<double>(height) + margin);
    // The rows whose centre lies strictly inside; a line that passes exactly between two
    // rows still sets one.
    int first = static_cast<int>(std::floor(above)) + 1;
    int last = static_cast<int>(std::ceil(below)) - 1;
    if (first > last)
        first = last = static_cast<int>(std::floor(0.5 * (above + below) + 0.5));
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
