// The series numbers of a chart's pixels.
#include "CSeriesCoverMap.h"

#include "CToolkitThread.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// The share of the map a band of columns holds, so that it stays in the processor's cache.
constexpr size_t CACHED_BAND_BYTES = 256 * 1024;

// Coordinates are held within the range the toolkit's fixed-point grid reaches.
constexpr double FAR_PIXELS = 8.0e6;

double Held(double u)
{
    return u < -FAR_PIXELS ? -FAR_PIXELS : (u > FAR_PIXELS ? FAR_PIXELS : u);
}

bool IsNumber(double u)
{
    return u == u;
}

// The floor of a value held within FAR_PIXELS (the library's floor is a call on the
// baseline instruction set, and the lay-in asks for millions).
inline int FloorOf(double v)
{
    const int i = static_cast<int>(v);
    return i - (v < i ? 1 : 0);
}

inline int CeilOf(double v)
{
    return -FloorOf(-v);
}

// The rows a piece of a line reaches in each column of a band, gathered as the lowest and
// highest centre, until they are covered.
class ColumnReach
{
public:
    ColumnReach(int from, int to)
        : m_from(from), m_low(static_cast<size_t>(std::max(to - from + 1, 0)), EMPTY_LOW),
          m_high(m_low.size(), -EMPTY_LOW)
    {
    }
    void Add(int x, double low, double high)
    {
        const auto i = static_cast<size_t>(x - m_from);
        m_low[i] = std::min(m_low[i], low);
        m_high[i] = std::max(m_high[i], high);
        m_first = std::min(m_first, i);
        m_last = std::max(m_last, i + 1);
    }
    // cover(x, low, high) for every column reached; then nothing is gathered.
    template <class Cover> void Flush(Cover&& cover)
    {
        for (size_t i = m_first; i < m_last; ++i) {
            if (m_low[i] <= m_high[i])
                cover(m_from + static_cast<int>(i), m_low[i], m_high[i]);
            m_low[i] = EMPTY_LOW;
            m_high[i] = -EMPTY_LOW;
        }
        m_first = m_low.size();
        m_last = 0;
    }

private:
    static constexpr double EMPTY_LOW = 1.0e300;
    int m_from;
    std::vector<double> m_low;
    std::vector<double> m_high;
    size_t m_first = m_low.size();
    size_t m_last = 0;
};

} // namespace

void CSeriesCoverMap::Reset(int width, int height)
{
    m_width = std::max(width, 0);
    m_height = std::max(height, 0);
    m_rows = static_cast<size_t>(m_height);
    m_top.assign(static_cast<size_t>(m_width) * m_rows, 0u);
}

inline void CSeriesCoverMap::Cover(int x, double low, double high, double centre, uint32_t number)
{
    // Row r's centre stands at r + centre; the bounds are held to the column first, so that
    // the whole-number conversions stay in range.
    // Held so, a bound plus one and the far limit less one are whole and positive: their
    // floors are the conversions' truncations.
    const double top_limit = -1.0;
    const double bottom_limit = static_cast<double>(m_height);
    const double far = bottom_limit + 2.0;
    const int top = std::max(static_cast<int>(far) - static_cast<int>(far - std::max(low - centre, top_limit)), 0);
    const int bottom = std::min(static_cast<int>(std::min(high - centre, bottom_limit) + 2.0) - 2, m_height - 1);
    if (top > bottom)
        return;
    uint32_t* column = m_top.data() + static_cast<size_t>(x) * m_rows;
    std::fill(column + top, column + bottom + 1, number);
}

template <class Reach>
void CSeriesCoverMap::EndDisc(double cx, double cy, double centre, int first, int last, Reach&& reach)
{
    // A disc of half a pixel reaches at most the centres of the two columns around it.
    constexpr double r = LINE_REACH;
    const int x0 = FloorOf(std::min(std::max(cx - centre, first - 2.0), last + 2.0));
    for (int x = std::max(x0, first); x <= x0 + 1 && x <= last; ++x) {
        const double tx = x + centre - cx;
        if (tx * tx <= r * r) {
            const double half = std::sqrt(r * r - tx * tx);
            reach(x, cy - half, cy + half);
        }
    }
}

template <class Reach>
void CSeriesCoverMap::Band(double ax, double ay, double bx, double by, double centre, int first, int last,
                           Reach&& reach)
{
    // The band along the segment: the points within the reach of its line whose foot on
    // the line lies on the segment. Its round ends are the discs of EndDisc (a pixel's set
    // of the union of both is the union of their sets).
    constexpr double r = LINE_REACH;
    const double dx = bx - ax;
    const double dy = by - ay;
    if (dx == 0 && dy == 0)
        return;
    const double left = std::min(ax, bx);
    const double right = std::max(ax, bx);
    const double length2 = dx * dx + dy * dy;
    if (dx == 0) {
        // Upright: the rows between the ends in the columns within the reach.
        const int from = std::max(CeilOf(std::max(ax - r - centre, first - 1.0)), first);
        const int to = std::min(FloorOf(std::min(ax + r - centre, last + 1.0)), last);
        for (int x = from; x <= to; ++x)
            reach(x, std::min(ay, by), std::max(ay, by));
        return;
    }
    if (dy == 0) {
        // Level: the rows within the reach in the columns between the ends.
        const int from = std::max(CeilOf(std::max(left - centre, first - 1.0)), first);
        const int to = std::min(FloorOf(std::min(right - centre, last + 1.0)), last);
        for (int x = from; x <= to; ++x)
            reach(x, ay - r, ay + r);
        return;
    }
    // Over the column's x offset ta from a: the line's centre at ay + ta × slope with half
    // its upright reach either side, the normals through the ends at ay + ta × normal and
    // that plus gap.
    const double length = std::sqrt(length2);
    const double over_dxdy = 1.0 / (dx * dy);
    const double over_dx = dy * over_dxdy;
    const double over_dy = dx * over_dxdy;
    const double slope = dy * over_dx;
    const double half = r * length * std::abs(over_dx);
    const double normal = -dx * over_dy;
    const double gap = length2 * over_dy;
    const double gap_low = std::min(gap, 0.0);
    const double gap_high = std::max(gap, 0.0);
    // The band's corners reach r × |dy| / length beyond the ends' x.
    const double beyond = r * std::abs(dy) / length;
    const int from = std::max(CeilOf(std::max(left - beyond - centre, first - 1.0)), first);
    const int to = std::min(FloorOf(std::min(right + beyond - centre, last + 1.0)), last);
    for (int x = from; x <= to; ++x) {
        const double ta = x + centre - ax;
        const double middle = ay + ta * slope;
        const double foot = ay + ta * normal;
        const double low = std::max(middle - half, foot + gap_low);
        const double high = std::min(middle + half, foot + gap_high);
        if (low <= high)
            reach(x, low, high);
    }
}

void CSeriesCoverMap::AddDot(double cx, double cy, uint32_t number, int first, int last)
{
    constexpr double r = DOT_REACH;
    const int from = std::max(CeilOf(std::max(cx - r - CENTRE, first - 1.0)), first);
    const int to = std::min(FloorOf(std::min(cx + r - CENTRE, last + 1.0)), last);
    for (int x = from; x <= to; ++x) {
        const double tx = x + CENTRE - cx;
        if (tx * tx <= r * r) {
            const double half = std::sqrt(r * r - tx * tx);
            Cover(x, cy - half, cy + half, CENTRE, number);
        }
    }
}

void CSeriesCoverMap::LayBand(const std::vector<Series>& series, const std::vector<char>& increasing, double w,
                              double h, double line_centre, int from, int to)
{
    const auto x_of = [w](const wxPoint2DDouble& p) { return Held(p.m_x * w); };
    const auto y_of = [h](const wxPoint2DDouble& p) { return Held((1.0 - p.m_y) * h); };
    ColumnReach gathered(from, to);
    for (size_t s = 0; s < series.size(); ++s) {
        const std::vector<wxPoint2DDouble>& points = *series[s].points;
        const uint32_t number = series[s].number;
        if (series[s].dots) {
            // A dot reaches the band from within its reach of the band's columns.
            const double low = from - DOT_REACH + CENTRE;
            const double high = to + DOT_REACH + CENTRE;
            for (const wxPoint2DDouble& p : points) {
                const double cx = x_of(p);
                if (cx >= low && cx <= high) {
                    const double cy = y_of(p);
                    if (IsNumber(cy))
                        AddDot(cx, cy, number, from, to);
                }
            }
            continue;
        }
        // Where x never goes back, a piece of the line reaches one run of rows in each
        // column (rows between two it reaches lie within its reach): the runs are gathered
        // and each column filled once. A line that goes back is laid in segment by segment.
        const bool runs = increasing[s] != 0;
        const auto cover = [&](int x, double low, double high) { Cover(x, low, high, line_centre, number); };
        const auto gather = [&](int x, double low, double high) { gathered.Add(x, low, high); };
        const auto flush = [&] { gathered.Flush(cover); };
        const size_t n = points.size();
        const double low = from - LINE_REACH + line_centre;
        const double high = to + LINE_REACH + line_centre;
        size_t i = 1;
        if (runs && n > 1) {
            // The first segment that ends inside or right of the band.
            i = static_cast<size_t>(std::partition_point(points.begin() + 1, points.end(),
                                                         [&](const wxPoint2DDouble& p) { return x_of(p) < low; }) -
                                    points.begin());
        }
        for (; i < n; ++i) {
            const double ax = x_of(points[i - 1]);
            const double bx = x_of(points[i]);
            if (runs && ax > high)
                break;
            if (std::max(ax, bx) < low || std::min(ax, bx) > high)
                continue;
            const double ay = y_of(points[i - 1]);
            const double by = y_of(points[i]);
            if (!(IsNumber(ax) && IsNumber(ay) && IsNumber(bx) && IsNumber(by))) {
                if (runs)
                    flush();
                continue;
            }
            // Each end's disc once: a segment's start, and its end where no segment goes on.
            const bool goes_on = i + 1 < n && IsNumber(points[i + 1].m_x) && IsNumber(points[i + 1].m_y);
            if (runs) {
                Band(ax, ay, bx, by, line_centre, from, to, gather);
                EndDisc(ax, ay, line_centre, from, to, gather);
                if (!goes_on)
                    EndDisc(bx, by, line_centre, from, to, gather);
            } else {
                Band(ax, ay, bx, by, line_centre, from, to, cover);
                EndDisc(ax, ay, line_centre, from, to, cover);
                if (!goes_on)
                    EndDisc(bx, by, line_centre, from, to, cover);
            }
        }
        if (runs)
            flush();
    }
}

void CSeriesCoverMap::Lay(const std::vector<Series>& series, double w, double h, double line_centre, int workers)
{
    if (m_top.empty() || series.empty())
        return;
    // A line whose x never goes back is searched from where the band before left it.
    std::vector<char> increasing(series.size(), 0);
    for (size_t s = 0; s < series.size(); ++s) {
        const std::vector<wxPoint2DDouble>& points = *series[s].points;
        bool up = !series[s].dots;
        for (size_t i = 1; i < points.size() && up; ++i)
            up = points[i].m_x >= points[i - 1].m_x;
        increasing[s] = up ? 1 : 0;
    }
    // Bands of columns small enough to stay in the processor's cache while every series is
    // laid into them, a run of bands for each thread: a line whose x never goes back is read
    // once in all, from where each band begins.
    const int threads = std::clamp(workers, 1, std::max(m_width / 64, 1));
    const size_t band_bytes = m_rows * sizeof(uint32_t) * static_cast<size_t>(m_width);
    const int bands = std::max(
        threads, static_cast<int>(std::min<size_t>(band_bytes / CACHED_BAND_BYTES, static_cast<size_t>(m_width / 16))));
    const int band = (m_width + bands - 1) / bands;
    CToolkitThread::RunOnThreads(
        static_cast<size_t>(bands), static_cast<unsigned>(threads), [&](size_t first, size_t end) {
            for (auto b = static_cast<int>(first); b < static_cast<int>(end); ++b)
                if (b * band < m_width)
                    LayBand(series, increasing, w, h, line_centre, b * band, std::min((b + 1) * band, m_width) - 1);
        });
}

void CSeriesCoverMap::AddLine(const std::vector<wxPoint2DDouble>& points, uint32_t number, double w, double h,
                              double line_centre)
{
    Lay({{&points, number, false}}, w, h, line_centre);
}

void CSeriesCoverMap::AddDots(const std::vector<wxPoint2DDouble>& points, uint32_t number, double w, double h)
{
    Lay({{&points, number, true}}, w, h, CENTRE);
}

void CSeriesCoverMap::CoveredPixels(std::vector<uint32_t>& covered) const
{
    covered.clear();
    for (size_t i = 0; i < m_top.size(); ++i)
        if (m_top[i] != 0)
            covered.push_back(static_cast<uint32_t>(i));
}

void CSeriesCoverMap::LayCovered(const std::vector<uint16_t>& covered, uint32_t number)
{
    const size_t n = std::min(covered.size(), m_top.size());
    for (size_t i = 0; i < n; ++i)
        if (covered[i] != 0)
            m_top[i] = number;
}

void CSeriesCoverMap::WriteOnto(const TracePixels& pixels, const std::vector<uint32_t>& colours) const
{
    if (!pixels.data)
        return;
    const int width = std::min(m_width, pixels.width);
    const int height = std::min(m_height, pixels.height);
    const size_t known = colours.size();
    // Rows in bands, so that the columns read stay in the cache while the band is written.
    constexpr int BAND = 16;
    for (int y0 = 0; y0 < height; y0 += BAND) {
        const int y1 = std::min(y0 + BAND, height);
        for (int x = 0; x < width; ++x) {
            const uint32_t* column = m_top.data() + static_cast<size_t>(x) * m_rows;
            for (int y = y0; y < y1; ++y) {
                const uint32_t n = column[y];
                if (n != 0 && n < known)
                    pixels.Row(y)[x] = 0xff000000u | colours[n];
            }
        }
    }
}
