// The rows the round 1-pixel pen reaches in each pixel column along a segment and round its
// ends, as the series cover map lays lines in.
#pragma once

#include "CLineOutline.h"
#include "CSeriesCoverMap.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace seriescover {

// Coordinates are held within the range the toolkit's fixed-point grid reaches.
constexpr double FAR_PIXELS = 8.0e6;

inline double Held(double u)
{
    return u < -FAR_PIXELS ? -FAR_PIXELS : (u > FAR_PIXELS ? FAR_PIXELS : u);
}

inline bool IsNumber(double u)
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

// The rows whose centres (row r's at r + centre) lie between low and high in a column of
// height rows: top ... bottom, false where there are none. The bounds are held to the column
// first, so that the whole-number conversions stay in range: held so, a bound plus one and
// the far limit less one are whole and positive, and their floors are the conversions'
// truncations.
inline bool RowsOf(int height, double low, double high, double centre, int& top, int& bottom)
{
    const double far = height + 2.0;
    top = std::max(static_cast<int>(far) - static_cast<int>(far - std::max(low - centre, -1.0)), 0);
    bottom = std::min(static_cast<int>(std::min(high - centre, static_cast<double>(height)) + 2.0) - 2, height - 1);
    return top <= bottom;
}

// The band along a segment a-b in the columns first ... last: the points within the reach of
// its line whose foot on the line lies on the segment. Its round ends are the discs of
// EndDisc (a pixel's set of the union of both is the union of their sets).
class SegmentBand
{
public:
    SegmentBand(double ax, double ay, double bx, double by, double centre, int first, int last)
        : m_ax(ax), m_ay(ay), m_centre(centre)
    {
        constexpr double r = CSeriesCoverMap::LINE_REACH;
        const double dx = bx - ax;
        const double dy = by - ay;
        const double left = std::min(ax, bx);
        const double right = std::max(ax, bx);
        if (dx == 0 && dy == 0)
            return;
        if (dx == 0) {
            // Upright: the rows between the ends in the columns within the reach.
            Span(ax - r - centre, ax + r - centre, first, last);
            m_low = std::min(ay, by);
            m_high = std::max(ay, by);
            return;
        }
        if (dy == 0) {
            // Level: the rows within the reach in the columns between the ends.
            Span(left - centre, right - centre, first, last);
            m_low = ay - r;
            m_high = ay + r;
            return;
        }
        // Over the column's x offset ta from a: the line's centre at ay + ta × slope with half
        // its upright reach either side, the normals through the ends at ay + ta × normal and
        // that plus gap.
        m_sloped = true;
        const double length2 = dx * dx + dy * dy;
        const double length = std::sqrt(length2);
        const double over_dxdy = 1.0 / (dx * dy);
        const double over_dx = dy * over_dxdy;
        const double over_dy = dx * over_dxdy;
        m_slope = dy * over_dx;
        m_half = r * length * std::abs(over_dx);
        m_normal = -dx * over_dy;
        const double gap = length2 * over_dy;
        m_gap_low = std::min(gap, 0.0);
        m_gap_high = std::max(gap, 0.0);
        // The band's corners reach r × |dy| / length beyond the ends' x.
        const double beyond = r * std::abs(dy) / length;
        Span(left - beyond - centre, right + beyond - centre, first, last);
    }
    // The columns it may reach.
    int From() const { return m_from; }
    int To() const { return m_to; }
    // Widens low ... high by what it reaches in column x (any column).
    void Widen(int x, double& low, double& high) const
    {
        double l = 0.0;
        double h = 0.0;
        if (x >= m_from && x <= m_to && At(x, l, h)) {
            low = std::min(low, l);
            high = std::max(high, h);
        }
    }
    // What it reaches in column x of From() ... To(): false where it misses the column's
    // pixel centres.
    bool At(int x, double& low, double& high) const
    {
        if (!m_sloped) {
            low = m_low;
            high = m_high;
            return true;
        }
        const double ta = x + m_centre - m_ax;
        const double middle = m_ay + ta * m_slope;
        const double foot = m_ay + ta * m_normal;
        low = std::max(middle - m_half, foot + m_gap_low);
        high = std::min(middle + m_half, foot + m_gap_high);
        return low <= high;
    }
    // reach(x, low, high) for the columns from ... to, whose centres lie more than the reach
    // inside the segment's ends: there the normals through the ends lie beyond the band.
    template <class Reach> void Inside(int from, int to, Reach&& reach) const
    {
        from = std::max(from, m_from);
        to = std::min(to, m_to);
        if (!m_sloped) {
            for (int x = from; x <= to; ++x)
                reach(x, m_low, m_high);
            return;
        }
        for (int x = from; x <= to; ++x) {
            const double middle = m_ay + (x + m_centre - m_ax) * m_slope;
            reach(x, middle - m_half, middle + m_half);
        }
    }
    // reach(x, low, high) for every column it reaches (of from ... to).
    template <class Reach> void Each(Reach&& reach) const { Each(m_from, m_to, reach); }
    template <class Reach> void Each(int from, int to, Reach&& reach) const
    {
        from = std::max(from, m_from);
        to = std::min(to, m_to);
        double low = 0.0;
        double high = 0.0;
        for (int x = from; x <= to; ++x)
            if (At(x, low, high))
                reach(x, low, high);
    }

private:
    void Span(double left, double right, int first, int last)
    {
        m_from = std::max(CeilOf(std::max(left, first - 1.0)), first);
        m_to = std::min(FloorOf(std::min(right, last + 1.0)), last);
    }

    int m_from = 1;
    int m_to = 0;
    bool m_sloped = false;
    double m_ax;
    double m_ay;
    double m_centre;
    double m_low = 0.0;
    double m_high = 0.0;
    double m_slope = 0.0;
    double m_half = 0.0;
    double m_normal = 0.0;
    double m_gap_low = 0.0;
    double m_gap_high = 0.0;
};

// Widens low ... high by what the disc of half a pixel round (cx, cy) reaches in column x.
inline void WidenByDisc(double cx, double cy, double centre, int x, double& low, double& high)
{
    constexpr double r = CSeriesCoverMap::LINE_REACH;
    const double tx = x + centre - cx;
    if (tx * tx <= r * r) {
        const double half = std::sqrt(r * r - tx * tx);
        low = std::min(low, cy - half);
        high = std::max(high, cy + half);
    }
}

// Below every low bound of a column's reach: what reaches no row.
constexpr double EMPTY_REACH = 1.0e300;

// How far inside a segment's ends a column's centre must lie beyond the reach to be reached
// by that segment alone, held well above the coordinates' rounding.
constexpr double ALONE_MARGIN = 1.0 / 1024;

// The one or two columns whose centres lie within the reach (and the margin) of pixel x.
struct EndColumns
{
    EndColumns(double x, double centre)
        : from(CeilOf(x - centre - CSeriesCoverMap::LINE_REACH - ALONE_MARGIN)),
          to(FloorOf(x - centre + CSeriesCoverMap::LINE_REACH + ALONE_MARGIN))
    {
    }
    int from;
    int to;
};

// reach(x, low, high) for what the disc of half a pixel round (cx, cy) reaches in each column
// of first ... last.
template <class Reach> void EachDiscColumn(double cx, double cy, double centre, int first, int last, Reach&& reach)
{
    const EndColumns columns(cx, centre);
    for (int x = std::max(columns.from, first); x <= std::min(columns.to, last); ++x) {
        double low = EMPTY_REACH;
        double high = -EMPTY_REACH;
        WidenByDisc(cx, cy, centre, x, low, high);
        if (low <= high)
            reach(x, low, high);
    }
}

// The lines of a lay-in whose x never goes back, with the box round each block of BLOCK of
// their points (fractions of the plot, as the points) and, for each band of the lay-in's
// columns, where the band begins in them and the rows their points there span, read once for
// the lay-in: a run of hidden segments is then tested a block at a time, a line hidden in a
// band is passed over without reading its points, and a band's points are known (and
// fetched ahead) before it reads them.
class LineOutlines
{
public:
    static constexpr size_t BLOCK = CLineOutline::BLOCK;
    using Box = CLineOutline::Box;
    // What a band reads of a line: its first segment (1 upward; the point count where none)
    // whose end reaches the band's lowest x, and the lowest and highest y (fractions of the
    // plot, not a number where a point is not) of the points from that segment's start to
    // the first point beyond the band's highest x (or the last point), and the x of those
    // two points where they are read (beyond them the line reaches nothing of the band;
    // without and beyond bounds where they are not).
    struct BandReach
    {
        size_t start;
        double low;
        double high;
        double left;
        double right;
    };
    // Reads the series on up to threads threads (those of kept where given, started for the
    // read otherwise), each thread taking the next few series left, for bands whose lowest
    // and highest x (pixels, a point's x at its x × w) are band_lows and band_highs (in
    // order); a series handed with the outline of its points is read only where the bands
    // need it; read(s) after each series s where given.
    void Read(const std::vector<CSeriesCoverMap::Series>& series, unsigned threads, double w,
              const std::vector<double>& band_lows, const std::vector<double>& band_highs,
              const CSeriesCoverMap::SeriesRead& read = {}, KeptThreads* kept = nullptr);
    // Whether the lines are read with the processor's AVX2 units (as they are where it has
    // them) or with the baseline set; what is read is the same.
    void UseWideUnits(bool wide) { m_wide = wide; }
    bool Increasing(size_t s) const { return m_increasing[s] != 0; }
    // The boxes of series s's whole blocks (points k * BLOCK ... k * BLOCK + BLOCK − 1 in box k).
    const Box* Boxes(size_t s) const { return m_boxes_of[s]; }
    // For a line whose x never goes back: what band reads of it.
    const BandReach& Reach(size_t s, size_t band) const { return m_reach[band * m_lines + s]; }
    size_t Start(size_t s, size_t band) const { return Reach(s, band).start; }
    // Its first segment that reaches the band after (the point count for the last band).
    size_t End(size_t s, size_t band) const
    {
        return band + 1 < m_bands ? Reach(s, band + 1).start : std::numeric_limits<size_t>::max();
    }
    // Asks the processor to fetch what band reads of series s (a line whose x never goes back).
    void FetchAhead(const std::vector<CSeriesCoverMap::Series>& series, size_t s, size_t band) const;

private:
    // Whether the line's x never goes back, and then the boxes of its blocks and what each
    // band reads of it (from its outline where it has one, from its boxes read before where
    // blocks_kept).
    bool ReadLine(const CSeriesCoverMap::Series& series, size_t s, double w, const std::vector<double>& band_lows,
                  const std::vector<double>& band_highs, bool blocks_kept);
    // What each band reads of line s (x never going back): from its points, or from its
    // blocks' boxes (a band then starts at most a block early and spans at least the rows of
    // its points), which it reads only round the bands' starts and past its last whole block.
    void ReadReaches(const std::vector<wxPoint2DDouble>& points, size_t s, double w,
                     const std::vector<double>& band_lows, const std::vector<double>& band_highs);
    template <class Points>
    void ReadReachesByBlocks(const Points& points, size_t s, double w, const std::vector<double>& band_lows,
                             const std::vector<double>& band_highs);
    // The first of the points from from on beyond bound (its x × w above it, or not a number)
    // in a line whose x never goes back, the reach widened by the y of the points first ...
    // up to it (and it, where it is a point).
    size_t SpanToBeyond(const wxPoint2DDouble* p, size_t n, double w, size_t first, size_t from, double bound,
                        BandReach& reach) const;
    // Widens a band's reach (not yet not a number) by the y of the points first ... end − 1.
    static void RowSpan(const wxPoint2DDouble* p, size_t first, size_t end, BandReach& reach);
    // Band band's reach of line s, starting at its segment at and spanning no rows yet.
    BandReach& StartReach(size_t s, size_t band, size_t at)
    {
        BandReach& reach = m_reach[band * m_lines + s];
        constexpr double UNBOUNDED = std::numeric_limits<double>::infinity();
        reach = {at, UNBOUNDED, -UNBOUNDED, -UNBOUNDED, UNBOUNDED};
        return reach;
    }
    // Widens a band's reach by the rows low ... high (not a number where a point's y is not).
    static void Widen(BandReach& reach, double low, double high)
    {
        if (reach.low == reach.low)
            reach.low = low == low ? std::min(reach.low, low) : low;
        reach.high = std::max(reach.high, high);
    }

    bool m_wide = CLineOutline::HasWideUnits();
    std::vector<char> m_increasing;
    std::vector<size_t> m_first;
    // Room for the next read's m_first, compared with the last read's.
    std::vector<size_t> m_first_next;
    std::vector<Box> m_boxes;
    std::vector<const Box*> m_boxes_of;
    size_t m_lines = 0;
    size_t m_bands = 0;
    // Band by band, each band's lines in the series' order.
    std::vector<BandReach> m_reach;
    // For each line whose boxes the last read found from its points (x never going back),
    // those points and their count (none for the others), so that a line handed kept is not
    // read again.
    std::vector<const std::vector<wxPoint2DDouble>*> m_blocks_of;
    std::vector<size_t> m_blocks_count;
};

} // namespace seriescover
