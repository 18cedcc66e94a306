#include "CDenseTraceRenderer.h"

#include "CToolkitThread.h"

#include <algorithm>
#include <cmath>
#include <limits>

// The steps of a column's rows, built into the loops over the columns.
#define RENDER_INLINE inline __attribute__((always_inline))

namespace {

constexpr uint32_t RENDER_OPAQUE = 0xff000000u;
// Directions closer than this to an axis count as on it.
constexpr double RENDER_AXIS_EPSILON = 1e-12;
// Far more than the rounding of the joins' bands, far less than a row.
constexpr double BOUND_SLACK = 1e-6;
// A thread of its own pays for a band of at least this many trace columns (about half a
// millisecond's work).
constexpr size_t TRACE_COLUMNS_PER_THREAD = 8192;
constexpr size_t TRACE_BANDS_PER_THREAD = 4;

double RowOf(const TraceRowMapping& rows, float value)
{
    return rows.scale * static_cast<double>(value) + rows.offset;
}

// The floor and the ceiling of a row's position, which lies well within the range of int.
RENDER_INLINE int FloorRow(double v)
{
    const int truncated = static_cast<int>(v);
    return truncated - (static_cast<double>(truncated) > v ? 1 : 0);
}

RENDER_INLINE int CeilRow(double v)
{
    const int truncated = static_cast<int>(v);
    return truncated + (static_cast<double>(truncated) < v ? 1 : 0);
}

// Rows widened from none: above +inf, below −inf (none where above > below).
constexpr double NO_ROWS_ABOVE = std::numeric_limits<double>::infinity();
constexpr double NO_ROWS_BELOW = -std::numeric_limits<double>::infinity();

// Widens above … below by lo … hi without a branch, for a range of rows lo ≤ hi, none
// (NO_ROWS_ABOVE … NO_ROWS_BELOW), or not numbers at both ends, which min and max pass over.
RENDER_INLINE void WidenBy(double lo, double hi, double& above, double& below)
{
    above = std::min(above, lo);
    below = std::max(below, hi);
}

RENDER_INLINE void Widen(double lo, double hi, double& above, double& below, bool& any)
{
    if (!(lo <= hi))
        return;
    above = any ? std::min(above, lo) : lo;
    below = any ? std::max(below, hi) : hi;
    any = true;
}

// The toolkit keeps a path's points in 1/256 of a pixel, and sets a pixel whose sample point,
// 1/256 of a pixel right of its centre, lies inside the pen's outline. Where a steep segment
// passes a column's centre at nearly half the pen, as the segment from a column's last
// sample to the next column's first does beside a spike, the row where it leaves the pen's
// reach moves by (rows the segment spans) ÷ (its run in pixels) per pixel of shift: a
// 1/256-pixel difference there is many rows, so the joins follow the toolkit's rule.
constexpr double TOOLKIT_GRID = 256.0;

// Rounded to the nearest point of the grid as the toolkit converts its coordinates: a sum
// with 1.5 × 2^44, whose last place is 1/256, rounds the fraction in the floating-point unit
// (ties to even). Values beyond 2^43 pixels lie far outside any picture.
double OnToolkitGrid(double v)
{
    constexpr double GRID_ROUNDING = 1.5 * 17592186044416.0;
    return (v + GRID_ROUNDING) - GRID_ROUNDING;
}

} // namespace

RENDER_INLINE void CDenseTraceRenderer::SetJoin(Join& join, double ax, double ay, double bx, double by)
{
    join.set = true;
    join.placed = false;
    join.ax = ax;
    join.ay = ay;
    join.bx = bx;
    join.by = by;
    // Rounded to the toolkit's grid, the ends move by half a grid step at most.
    join.lowest = std::min(ay, by) - 0.5 / TOOLKIT_GRID;
    join.highest = std::max(ay, by) + 0.5 / TOOLKIT_GRID;
}

RENDER_INLINE void CDenseTraceRenderer::UnsetJoin(Join& join)
{
    join.set = false;
    join.lowest = NO_ROWS_ABOVE;
    join.highest = NO_ROWS_BELOW;
}

void CDenseTraceRenderer::PlaceJoin(Join& join, JoinBand& band, double reach)
{
    join.placed = true;
    join.ax = OnToolkitGrid(join.ax);
    join.ay = OnToolkitGrid(join.ay);
    const double dx = OnToolkitGrid(join.bx) - join.ax;
    const double dy = OnToolkitGrid(join.by) - join.ay;
    band.length = std::sqrt(dx * dx + dy * dy);
    if (!(band.length > 0.0 && std::isfinite(band.length))) {
        UnsetJoin(join);
        return;
    }
    band.dx = dx;
    // Across the segment, |across × (−uy) + (y − ay) × ux| < reach with (ux, uy) its
    // direction: the rows around ay + across × slope within half.
    band.crosses = std::fabs(dx) > RENDER_AXIS_EPSILON * band.length;
    if (band.crosses) {
        const double per_dx = 1.0 / dx;
        band.slope = dy * per_dx;
        band.half = reach * band.length * std::fabs(per_dx);
    }
    // Along it, 0 ≤ across × ux + (y − ay) × uy ≤ length: the rows from ay − across × run
    // to that plus span.
    band.rises = std::fabs(dy) > RENDER_AXIS_EPSILON * band.length;
    if (band.rises) {
        const double per_dy = 1.0 / dy;
        band.run = dx * per_dy;
        band.span = band.length * band.length * per_dy;
    }
}

// The y range where the vertical line through the sample point of the column whose centre
// lies at x = centre meets the band of half width reach around the join, ends excluded
// (the columns' own samples hold them), widened into above … below.
RENDER_INLINE void CDenseTraceRenderer::WidenByJoin(Join& join, JoinBand& band, double centre, double reach,
                                                    double& above, double& below, bool& any)
{
    // A band that lies within the rows found so far adds none.
    if (!join.set || (any && join.lowest - reach >= above && join.highest + reach <= below))
        return;
    if (!join.placed)
        PlaceJoin(join, band, reach);
    if (!join.set)
        return;
    const double across = centre + 1.0 / TOOLKIT_GRID - join.ax;
    double from = -std::numeric_limits<double>::infinity();
    double to = std::numeric_limits<double>::infinity();
    if (band.crosses) {
        const double middle = join.ay + across * band.slope;
        from = middle - band.half;
        to = middle + band.half;
    } else if (std::fabs(across) >= reach) {
        return;
    }
    if (band.rises) {
        const double start = join.ay - across * band.run;
        const double end = start + band.span;
        from = std::max(from, std::min(start, end));
        to = std::min(to, std::max(start, end));
    } else if (across * band.dx < 0.0 || across * band.dx > band.length * band.length) {
        return;
    }
    Widen(from, to, above, below, any);
}

void CDenseTraceRenderer::PrepareTrace(const std::vector<TraceColumn>& columns, const TraceRowMapping& rows,
                                       int pen_width)
{
    const int pen = std::max(pen_width, 1);
    m_reach = 0.5 * pen;
    m_margin = static_cast<double>(pen) + 2.0;
    // An odd pen's line through x sets pixel column x: a pixel column's centre lies at its
    // own column's. An even pen's sets the columns either side of x: a pixel column's
    // centre lies halfway between its own column and the next.
    m_centre = pen % 2 == 1 ? 0.0 : 0.5;
    // A round pen reaches the columns whose samples (within half a pixel of their centre)
    // can lie less than half its width away: those whose centre lies less than that and
    // half a pixel more away; the joins from a column to the next, which span from half a
    // pixel before the one to half a pixel after the other, reach a column more.
    m_beside_before = static_cast<int>(std::ceil(m_reach + 0.5 - m_centre)) - 1;
    m_beside_after = static_cast<int>(std::ceil(m_reach + 0.5 + m_centre)) - 1;
    // How far the pen reaches up and down at the centre of each column beside, from one
    // at its centre.
    m_widen.clear();
    for (int d = -m_beside_before; d <= m_beside_after; ++d) {
        const double apart = static_cast<double>(d) - m_centre;
        m_widen.push_back(std::sqrt(std::max(m_reach * m_reach - apart * apart, 0.0)));
    }
    m_first = m_from - m_beside_before - 1;
    const int last = m_to + m_beside_after;
    // The rows' centres lie as far from the values' rows as the columns' from the values'.
    const TraceRowMapping placed{rows.scale, rows.offset - m_centre};
    const int count = static_cast<int>(columns.size());
    const auto column = [&](int c) -> const TraceColumn* {
        return c >= 0 && c < count && columns[static_cast<size_t>(c)].HasNumber() ? &columns[static_cast<size_t>(c)]
                                                                                  : nullptr;
    };
    // Every entry is written below: the arrays keep their memory from trace to trace.
    m_own.resize(static_cast<size_t>(last - m_first + 1));
    m_joins.resize(m_own.size());
    m_join_bands.resize(m_own.size());
    const TraceColumn* next = column(m_first);
    for (int c = m_first; c <= last; ++c) {
        const TraceColumn* own = next;
        next = column(c + 1);
        Own& range = m_own[static_cast<size_t>(c - m_first)];
        Join& join = m_joins[static_cast<size_t>(c - m_first)];
        if (!own) {
            range = Own{false, NO_ROWS_ABOVE, NO_ROWS_BELOW};
            UnsetJoin(join);
            continue;
        }
        const double a = RowOf(placed, own->lowest);
        const double b = RowOf(placed, own->highest);
        range = Own{true, std::min(a, b), std::max(a, b)};
        // The segment from its last sample to the next column's first.
        if (next)
            SetJoin(join, c + own->last_at, RowOf(placed, own->last), c + 1 + next->first_at,
                    RowOf(placed, next->first));
        else
            UnsetJoin(join);
    }
}

template <class Beside>
RENDER_INLINE void CDenseTraceRenderer::WidenByOwn(const Beside& beside, int x, double& above, double& below,
                                                   bool& any) const
{
    for (int d = -beside.Before(); d <= beside.After(); ++d) {
        const Own& own = m_own[static_cast<size_t>(x + d - m_first)];
        if (own.set) {
            const double widen = m_widen[static_cast<size_t>(d + beside.Before())];
            Widen(own.lowest - widen, own.highest + widen, above, below, any);
        }
    }
}

template <class Beside>
RENDER_INLINE bool CDenseTraceRenderer::ColumnRows(const Beside& beside, int x, int height, int& top, int& bottom)
{
    double above = 0.0;
    double below = 0.0;
    bool any = false;
    // The own samples of the columns within the pen's reach of this column's centre, from
    // their lowest to their highest value; then the joins, where they reach beyond those.
    WidenByOwn(beside, x, above, below, any);
    const double centre = static_cast<double>(x) + m_centre;
    for (int c = x - beside.Before() - 1; c <= x + beside.After(); ++c)
        WidenByJoin(m_joins[static_cast<size_t>(c - m_first)], m_join_bands[static_cast<size_t>(c - m_first)], centre,
                    m_reach, above, below, any);
    if (!any)
        return false;
    // Rows far beyond the picture (infinite values among them) are cut short first.
    above = std::clamp(above, -m_margin, static_cast<double>(height) + m_margin);
    below = std::clamp(below, -m_margin, static_cast<double>(height) + m_margin);
    // The rows whose centre lies strictly inside; a line that passes exactly between two
    // rows still sets one.
    int first = FloorRow(above) + 1;
    int last = CeilRow(below) - 1;
    if (first > last)
        first = last = FloorRow(0.5 * (above + below) + 0.5);
    top = std::max(first, 0);
    bottom = std::min(last, height - 1);
    return top <= bottom;
}

template <class Beside>
RENDER_INLINE bool CDenseTraceRenderer::ColumnWithin(const Beside& beside, int x, int height, int top,
                                                     int bottom) const
{
    // A column without a number, and a join not there, hold no rows; a column's rows and a
    // join's are numbers at both ends or at neither.
    double above = NO_ROWS_ABOVE;
    double below = NO_ROWS_BELOW;
    for (int d = -beside.Before(); d <= beside.After(); ++d) {
        const Own& own = m_own[static_cast<size_t>(x + d - m_first)];
        const double widen = m_widen[static_cast<size_t>(d + beside.Before())];
        WidenBy(own.lowest - widen, own.highest + widen, above, below);
    }
    // A join's band lies within the pen's reach of its ends' rows (on the toolkit's grid:
    // lowest and highest), give or take the rounding of the band's ends.
    for (int c = x - beside.Before() - 1; c <= x + beside.After(); ++c) {
        const Join& join = m_joins[static_cast<size_t>(c - m_first)];
        WidenBy(join.lowest - m_reach - BOUND_SLACK, join.highest + m_reach + BOUND_SLACK, above, below);
    }
    if (!(above <= below))
        return true;
    above = std::clamp(above, -m_margin, static_cast<double>(height) + m_margin);
    below = std::clamp(below, -m_margin, static_cast<double>(height) + m_margin);
    // The rows ColumnRows takes from above … below, or the one row it takes where none lies
    // strictly inside, lie from the row nearest above to the row nearest below, within the
    // picture: from max(⌊above + ½⌋, 0) to min(⌊below + ½⌋, height − 1). None lies within the
    // picture where ⌊below + ½⌋ < 0 or ⌊above + ½⌋ ≥ height, as for a trace that runs above
    // or below the range shown.
    if (below + 0.5 < 0.0 || above + 0.5 >= static_cast<double>(height))
        return true;
    // Those lie within top … bottom (rows of the picture) where top ≤ ⌊above + ½⌋ or top is
    // the first row, and ⌊below + ½⌋ ≤ bottom or bottom is the last: for a whole number n,
    // n ≤ ⌊v⌋ where n ≤ v, and ⌊v⌋ ≤ n where v < n + 1.
    return top <= bottom && (top <= 0 || static_cast<double>(top) <= above + 0.5) &&
           (bottom >= height - 1 || below + 0.5 < static_cast<double>(bottom) + 1.0);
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
    m_runs.clear();
}

void CDenseTraceRenderer::Add(const std::vector<TraceColumn>& columns, const TraceRowMapping& rows, uint32_t colour,
                              int pen_width)
{
    colour |= RENDER_OPAQUE;
    if (m_pending && colour != m_colour)
        HoldPending();
    m_pending = true;
    m_colour = colour;
    PrepareTrace(columns, rows, pen_width);
    // The pens of one and two pixels reach a fixed number of columns beside.
    if (m_beside_before == 0 && m_beside_after == 0)
        AddColumns(FixedBeside<0, 0>());
    else if (m_beside_before == 0 && m_beside_after == 1)
        AddColumns(FixedBeside<0, 1>());
    else
        AddColumns(TraceBeside{m_beside_before, m_beside_after});
}

template <class Beside> void CDenseTraceRenderer::AddColumns(const Beside& beside)
{
    for (int x = m_from; x < m_to; ++x) {
        int& held_top = m_top[static_cast<size_t>(x - m_from)];
        int& held_bottom = m_bottom[static_cast<size_t>(x - m_from)];
        // A column whose rows can only lie outside the picture, or within the run its colour
        // holds there, adds none.
        if (ColumnWithin(beside, x, m_pixels.height, held_top, held_bottom))
            continue;
        int top = 0;
        int bottom = 0;
        if (!ColumnRows(beside, x, m_pixels.height, top, bottom))
            continue;
        // A run of the colour drawn just before that overlaps or touches this one: both
        // set the same pixels as their union.
        if (held_top <= held_bottom && top <= held_bottom + 1 && bottom + 1 >= held_top) {
            held_top = std::min(held_top, top);
            held_bottom = std::max(held_bottom, bottom);
            continue;
        }
        if (held_top <= held_bottom)
            m_runs.push_back(Run{x, held_top, held_bottom, m_colour});
        held_top = top;
        held_bottom = bottom;
    }
}

void CDenseTraceRenderer::WriteInBands(std::vector<CDenseTraceRenderer>& bands, const TracePixels& pixels,
                                       const std::vector<const std::vector<TraceColumn>*>& traces,
                                       const std::vector<uint32_t>& colours, const TraceRowMapping& rows, int pen_width,
                                       unsigned max_threads)
{
    const size_t count = BandsFor(traces.size(), pixels.width, max_threads);
    bands.resize(count);
    CToolkitThread::TakeInTurn(
        count, static_cast<unsigned>(ThreadsFor(traces.size(), pixels.width, max_threads)),
        [&](size_t band) { bands[band].WriteBand(pixels, band, count, traces, colours, rows, pen_width); });
}

size_t CDenseTraceRenderer::ThreadsFor(size_t traces, int width, unsigned max_threads)
{
    const size_t work = traces * static_cast<size_t>(std::max(width, 0));
    return std::clamp<size_t>(work / TRACE_COLUMNS_PER_THREAD, 1, std::max(max_threads, 1u));
}

size_t CDenseTraceRenderer::BandsFor(size_t traces, int width, unsigned max_threads)
{
    // A few bands a thread, each taken by the next thread free: a thread that starts late
    // or runs slower takes fewer.
    const size_t threads = ThreadsFor(traces, width, max_threads);
    return threads == 1 ? 1 : std::min(TRACE_BANDS_PER_THREAD * threads, static_cast<size_t>(std::max(width, 1)));
}

std::pair<int, int> CDenseTraceRenderer::BandColumns(int width, size_t band, size_t count)
{
    const size_t columns = static_cast<size_t>(std::max(width, 0));
    return {static_cast<int>(columns * band / count), static_cast<int>(columns * (band + 1) / count)};
}

void CDenseTraceRenderer::WriteBand(const TracePixels& pixels, size_t band, size_t count,
                                    const std::vector<const std::vector<TraceColumn>*>& traces,
                                    const std::vector<uint32_t>& colours, const TraceRowMapping& rows, int pen_width)
{
    const auto [from, to] = BandColumns(pixels.width, band, count);
    Begin(pixels, from, to);
    for (size_t i = 0; i < traces.size(); ++i)
        Add(*traces[i], rows, colours[i], pen_width);
    Finish();
}

void CDenseTraceRenderer::HoldPending()
{
    if (!m_pending)
        return;
    for (int x = m_from; x < m_to; ++x) {
        int& top = m_top[static_cast<size_t>(x - m_from)];
        int& bottom = m_bottom[static_cast<size_t>(x - m_from)];
        if (top <= bottom)
            m_runs.push_back(Run{x, top, bottom, m_colour});
        top = 1;
        bottom = 0;
    }
    m_pending = false;
}

void CDenseTraceRenderer::Finish()
{
    HoldPending();
    if (m_runs.empty())
        return;
    SortRunsByColumn();
    for (int x = m_from; x < m_to; ++x) {
        const size_t c = static_cast<size_t>(x - m_from);
        WriteColumn(x, m_sorted.data() + m_column_start[c], m_sorted.data() + m_column_start[c + 1]);
    }
    m_runs.clear();
}

void CDenseTraceRenderer::SortRunsByColumn()
{
    const size_t count = static_cast<size_t>(m_to - m_from);
    m_column_start.assign(count + 1, 0);
    for (const Run& run : m_runs)
        ++m_column_start[static_cast<size_t>(run.x - m_from) + 1];
    for (size_t c = 0; c < count; ++c)
        m_column_start[c + 1] += m_column_start[c];
    m_sorted.resize(m_runs.size());
    std::vector<size_t>& next = m_next_of_column;
    next.assign(m_column_start.begin(), m_column_start.end() - 1);
    for (const Run& run : m_runs)
        m_sorted[next[static_cast<size_t>(run.x - m_from)]++] = run;
}

void CDenseTraceRenderer::WriteColumn(int x, const Run* first, const Run* end)
{
    m_covered.clear();
    const std::pair<int, int> whole(0, m_pixels.height - 1);
    for (const Run* run = end; run != first;) {
        --run;
        // The rows of the run that no later run covers, between the covered ranges.
        int from = run->top;
        for (const std::pair<int, int>& covered : m_covered) {
            if (covered.second < from)
                continue;
            if (covered.first > run->bottom)
                break;
            if (covered.first > from)
                Write(x, from, covered.first - 1, run->colour);
            from = covered.second + 1;
        }
        if (from <= run->bottom)
            Write(x, from, run->bottom, run->colour);
        Cover(run->top, run->bottom);
        if (m_covered.size() == 1 && m_covered.front() == whole)
            return;
    }
}

// Adds the rows top … bottom to the covered ranges, joining the ranges they overlap or
// touch.
void CDenseTraceRenderer::Cover(int top, int bottom)
{
    auto at = m_covered.begin();
    while (at != m_covered.end() && at->second + 1 < top)
        ++at;
    auto past = at;
    while (past != m_covered.end() && past->first <= bottom + 1) {
        top = std::min(top, past->first);
        bottom = std::max(bottom, past->second);
        ++past;
    }
    at = m_covered.erase(at, past);
    m_covered.insert(at, std::pair<int, int>(top, bottom));
}

void CDenseTraceRenderer::Write(int x, int top, int bottom, uint32_t colour) const
{
    unsigned char* at = m_pixels.data + static_cast<size_t>(top) * m_pixels.stride + 4 * static_cast<size_t>(x);
    for (int y = top; y <= bottom; ++y, at += m_pixels.stride)
        *reinterpret_cast<uint32_t*>(at) = colour;
}
