// The series numbers of a chart's pixels.
#include "CSeriesCoverMap.h"

#include "CToolkitThread.h"
#include "KeptThreads.h"
#include "SeriesCoverGeometry.h"
#include "ZvoAvailableCores.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <vector>

#if defined(__x86_64__) && defined(__GNUC__)
#define ZVO_COVER_WIDE 1
#include <immintrin.h>
#else
#define ZVO_COVER_WIDE 0
#endif

namespace {

using seriescover::CeilOf;
using seriescover::EachDiscColumn;
using seriescover::EMPTY_REACH;
using seriescover::EndColumns;
using seriescover::FloorOf;
using seriescover::Held;
using seriescover::IsNumber;
using seriescover::LineOutlines;
using seriescover::RowsOf;
using seriescover::SegmentBand;
using seriescover::WidenByDisc;

// The share of the map a band of columns holds at most, so that it stays in the processor's
// cache; bands for each thread, so that threads whose bands take longer are helped by the
// others, up to twice as many where the lines are long (a band costs a start in every line,
// worth it once the band holds about LINE_POINTS_PER_BAND of an average line's points); the
// fewest columns of a band.
constexpr size_t CACHED_BAND_BYTES = 256 * 1024;
constexpr int BANDS_PER_THREAD = 4;
constexpr int MOST_BANDS_PER_THREAD = 8;
constexpr size_t LINE_POINTS_PER_BAND = 48;
constexpr int MIN_BAND_COLUMNS = 16;
// The fewest series laid from the last back: over fewer, what lies under later ones is too
// little to pay for the test.
constexpr size_t CLAIMED_SERIES = 4;

// The points of a line handed as the samples they are made of (CLineOutline::Samples), each
// worked out as it is read; read as a line's points are. Runs of them (Run) are worked out a
// few points ahead into room of its own, so that the points are read back well after they
// were stored (a load of what a store just wrote waits on it).
class SampledPoints
{
public:
    SampledPoints(const CLineOutline::Samples& samples, size_t count) : m_samples(samples), m_count(count) {}
    size_t size() const { return m_count; }
    wxPoint2DDouble operator[](size_t i) const { return m_samples(i); }
    // The count points from first on (count at most ROOM, all of them points of the line).
    const wxPoint2DDouble* Run(size_t first, size_t count) const
    {
        if (first < m_room_first || first + count > m_room_first + m_room_count) {
            m_room_first = first;
            m_room_count = std::min(ROOM, m_count - first);
            for (size_t k = 0; k < m_room_count; ++k)
                m_room[k] = m_samples(first + k);
        }
        return m_room + (first - m_room_first);
    }
    const float* Samples() const { return m_samples.samples; }

private:
    static constexpr size_t ROOM = 16;
    const CLineOutline::Samples& m_samples;
    size_t m_count;
    mutable wxPoint2DDouble m_room[ROOM];
    mutable size_t m_room_first = 0;
    mutable size_t m_room_count = 0;
};

// The count points of a line from first on, one after the other.
inline const wxPoint2DDouble* PointRun(const std::vector<wxPoint2DDouble>& points, size_t first, size_t)
{
    return points.data() + first;
}

inline const wxPoint2DDouble* PointRun(const SampledPoints& points, size_t first, size_t count)
{
    return points.Run(first, count);
}

// Asks the processor to fetch the bytes from ... to − 1 (the first few of the processor's
// lines of them, and the last where they are few).
inline void FetchBytes(const char* from, const char* to)
{
    constexpr size_t MOST_LINES = 32;
    constexpr size_t LINE_BYTES = 64;
    for (size_t line = 0; line < MOST_LINES && from + line * LINE_BYTES < to; ++line)
        __builtin_prefetch(from + line * LINE_BYTES);
    if (from < to && static_cast<size_t>(to - from) <= MOST_LINES * LINE_BYTES)
        __builtin_prefetch(to - 1);
}

// The same for the points first ... end − 1 of a line.
inline void FetchPoints(const std::vector<wxPoint2DDouble>& points, size_t first, size_t end)
{
    FetchBytes(reinterpret_cast<const char*>(points.data() + first), reinterpret_cast<const char*>(points.data() + end));
}

inline void FetchPoints(const SampledPoints& points, size_t first, size_t end)
{
    const float* samples = points.Samples();
    FetchBytes(reinterpret_cast<const char*>(samples + first), reinterpret_cast<const char*>(samples + end));
}

#if ZVO_COVER_WIDE
// RoughFloor of four values, and the units' floor and ceiling (FloorUnits, CeilUnits) as whole
// numbers held in doubles.
__attribute__((target("avx2"))) inline __m128i WideRoughFloor(__m256d v)
{
    constexpr int SHIFT = 1 << 24;
    return _mm_sub_epi32(_mm256_cvttpd_epi32(_mm256_add_pd(v, _mm256_set1_pd(SHIFT))), _mm_set1_epi32(SHIFT));
}

__attribute__((target("avx2"))) inline __m256d WideFloorUnits(__m256d v, double unit)
{
    return _mm256_round_pd(_mm256_mul_pd(v, _mm256_set1_pd(unit)), _MM_FROUND_TO_NEG_INF | _MM_FROUND_NO_EXC);
}

__attribute__((target("avx2"))) inline __m256d WideCeilUnits(__m256d v, double unit)
{
    return _mm256_sub_pd(_mm256_setzero_pd(), WideFloorUnits(_mm256_sub_pd(_mm256_setzero_pd(), v), unit));
}

// Four whole numbers held in doubles (less than 2^51 from 0) as 64-bit whole numbers: added to
// 2^52 + 2^51, each is the low bits of the sum.
__attribute__((target("avx2"))) inline __m256i WideWhole(__m256d v)
{
    const __m256d magic = _mm256_set1_pd(6755399441055744.0);
    return _mm256_sub_epi64(_mm256_castpd_si256(_mm256_add_pd(v, magic)), _mm256_castpd_si256(magic));
}
#endif

#if ZVO_COVER_WIDE
// The rows of columns from ... from + 3 that a dot at cx, cy (held, numbers) of reach r sets
// in a column of height rows, as its one column at a time lay-in finds them (the same
// operations on each column, so the same rows): column from + k's rows tops[k] ... bottoms[k],
// none where the top lies below the bottom, and bit k set where the column lies within reach.
__attribute__((target("avx2"))) int WideDotRows(double cx, double cy, double r, int from, int height, int tops[4],
                                                int bottoms[4])
{
    const __m256d columns = _mm256_cvtepi32_pd(_mm_add_epi32(_mm_set1_epi32(from), _mm_setr_epi32(0, 1, 2, 3)));
    const __m256d tx = _mm256_sub_pd(_mm256_add_pd(columns, _mm256_set1_pd(CSeriesCoverMap::CENTRE)), _mm256_set1_pd(cx));
    __m256d tx2 = _mm256_mul_pd(tx, tx);
    // The square rounded on its own before it is taken from r², as the scalar lay-in rounds it
    // (the compiler may not fuse the two into one multiply-add).
    asm("" : "+x"(tx2));
    const __m256d rr = _mm256_set1_pd(r * r);
    const __m256d inside = _mm256_cmp_pd(tx2, rr, _CMP_LE_OQ);
    const __m256d half = _mm256_sqrt_pd(_mm256_max_pd(_mm256_sub_pd(rr, tx2), _mm256_setzero_pd()));
    const __m256d centre = _mm256_set1_pd(CSeriesCoverMap::CENTRE);
    const __m256d low = _mm256_sub_pd(_mm256_sub_pd(_mm256_set1_pd(cy), half), centre);
    const __m256d high = _mm256_sub_pd(_mm256_add_pd(_mm256_set1_pd(cy), half), centre);
    // As RowsOf.
    const double far = height + 2.0;
    const __m128i top = _mm_max_epi32(
        _mm_sub_epi32(_mm_set1_epi32(static_cast<int>(far)),
                      _mm256_cvttpd_epi32(_mm256_sub_pd(_mm256_set1_pd(far), _mm256_max_pd(low, _mm256_set1_pd(-1.0))))),
        _mm_setzero_si128());
    const __m128i bottom = _mm_min_epi32(
        _mm_sub_epi32(_mm256_cvttpd_epi32(_mm256_add_pd(_mm256_min_pd(high, _mm256_set1_pd(static_cast<double>(height))),
                                                        _mm256_set1_pd(2.0))),
                      _mm_set1_epi32(2)),
        _mm_set1_epi32(height - 1));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(tops), top);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(bottoms), bottom);
    return _mm256_movemask_pd(inside);
}
#endif

// The columns first ... last of a map as series are laid into them. In list order each series
// is written over what the pixels hold. Claiming, the series are laid from the last one back
// and each sets only the pixels that no later one set, which hold a number from floor up (the
// map held only smaller ones); then each column keeps a bit for each of its rows, set where a
// series has claimed the pixel, and a piece of a series whose reach lies wholly on claimed
// pixels is passed over: it would show nowhere.
class BandPixels
{
public:
    BandPixels(uint32_t* map, size_t rows, int height, int first, int last, uint32_t floor, bool wide)
        : m_map(map), m_rows(rows), m_height(height), m_first(first), m_last(last), m_floor(floor), m_wide(wide),
          m_columns(static_cast<size_t>(std::max(last - first + 1, 0))),
          m_words((static_cast<size_t>(std::max(height, 0)) + WORD_BITS - 1) / WORD_BITS), m_stride(m_words + 1),
          m_groups(static_cast<int>(m_columns / GROUP))
    {
        // A word more in every column, never claimed, so that a column's rows may be read two
        // words at a time from any of its words.
        if (floor != 0) {
            m_claimed.assign(m_columns * m_stride, 0);
            m_group_claimed.assign(static_cast<size_t>(m_groups) * m_words, 0);
            // No run yet in any column, nor in the one after the last.
            m_runs.assign(2 * (m_columns + 1), NO_RUN);
            for (size_t k = 1; k < m_runs.size(); k += 2)
                m_runs[k] = -NO_RUN;
            m_run_rows.assign(m_columns, -1);
            // No run yet, here too, nor in the columns read past the last.
            if (m_height <= SHORT_ROWS && m_columns > 0)
                m_run_rows16.assign(m_columns + BOX_COLUMNS, RunRows16(SHORT_ROWS, -1));
        }
    }
    bool Claiming() const { return m_floor != 0; }
    // Whether the test along the line of segment a-b (pixels) tests its box first (as the
    // four-wide test does for short leaning segments): whatever its box test finds hidden,
    // that test finds hidden too.
    bool BoxedAlong(double ax, double ay, double bx, double by) const
    {
        const double dx = std::abs(bx - ax);
        const double dy = std::abs(by - ay);
        return m_wide && !m_run_rows16.empty() && dx > 0 && dy > 0 && dy <= MOST_SLOPE * dx &&
               dx <= BOX_COLUMNS - 2.0;
    }
    // Sets the rows whose centres (row r's at r + centre) lie between low and high in column
    // x to number.
    void Fill(int x, double low, double high, double centre, uint32_t number)
    {
        int top = 0;
        int bottom = 0;
        if (RowsOf(m_height, low, high, centre, top, bottom))
            FillRows(x, top, bottom, number);
    }
    // Sets rows top ... bottom of column x (within the column) to number.
    void FillRows(int x, int top, int bottom, uint32_t number)
    {
        uint32_t* column = m_map + static_cast<size_t>(x) * m_rows;
        if (m_floor == 0) {
            std::fill(column + top, column + bottom + 1, number);
            return;
        }
        // The rows not claimed yet, a word of them at a time.
        uint64_t* claimed = m_claimed.data() + static_cast<size_t>(x - m_first) * m_stride;
        bool grown = false;
        for (int word = top / WORD_BITS; word <= bottom / WORD_BITS; ++word) {
            uint64_t& held = claimed[word];
            uint64_t fresh = RowBits(word, top, bottom) & ~held;
            if (fresh == 0)
                continue;
            held |= fresh;
            grown = true;
            GroupClaimed(x, word);
            for (; fresh != 0; fresh &= fresh - 1)
                column[word * WORD_BITS + __builtin_ctzll(fresh)] = number;
        }
        if (grown)
            RunClaimed(x, top, bottom);
    }
    // Whether, claiming, every pixel whose centre lies within reach of the box left ... right,
    // low ... high (plot pixels) is claimed already, the columns' centres at centre + x and
    // the rows' at centre + y.
    bool Hidden(double left, double right, double low, double high, double reach, double centre) const
    {
        if (m_floor == 0)
            return false;
        const int from = std::max(-RoughFloor(centre + reach - left + HIDDEN_MARGIN), m_first);
        const int to = std::min(RoughFloor(right + reach - centre + HIDDEN_MARGIN), m_last);
        const int top = std::max(-RoughFloor(centre + reach - low + HIDDEN_MARGIN), 0);
        const int bottom = std::min(RoughFloor(high + reach - centre + HIDDEN_MARGIN), m_height - 1);
        if (top > bottom || from > to)
            return true;
        // The first and last words' rows, and the whole words between them, in every column.
        const int first_word = top / WORD_BITS;
        const int last_word = bottom / WORD_BITS;
        if (!ClaimedInColumns(first_word, RowBits(first_word, top, bottom), from, to) ||
            (last_word != first_word && !ClaimedInColumns(last_word, RowBits(last_word, top, bottom), from, to)))
            return false;
        for (int word = first_word + 1; word < last_word; ++word)
            if (!ClaimedInColumns(word, ~uint64_t{0}, from, to))
                return false;
        return true;
    }

    // The same for the pixels within the reach of a line's segment a-b.
    bool HiddenSegment(double ax, double ay, double bx, double by, double centre) const
    {
        return Hidden(std::min(ax, bx), std::max(ax, bx), std::min(ay, by), std::max(ay, by),
                      CSeriesCoverMap::LINE_REACH, centre);
    }

    // The same for a segment a-b that leans (neither upright nor level, with a slope of at
    // most MOST_SLOPE either way), tested column by column: in each column the rows within
    // the reach of its whole line (where its ends' discs lie too) and of its ends' rows. Where
    // the segment lies across claimed pixels that hold its box only in part, this finds it
    // hidden without laying it; false for a segment that does not lean.
    bool HiddenAlong(double ax, double ay, double bx, double by, double centre) const
    {
        constexpr double r = CSeriesCoverMap::LINE_REACH;
        const double dx = bx - ax;
        const double dy = by - ay;
        if (m_floor == 0 || dx == 0 || dy == 0 || !(std::abs(dy) <= MOST_SLOPE * std::abs(dx)))
            return false;
        // The line's centre over the column's centre, and its upright reach either side.
        const double slope = dy / dx;
        const double half = r * std::sqrt(dx * dx + dy * dy) / std::abs(dx);
        const int from = std::max(-RoughFloor(centre + r - std::min(ax, bx) + HIDDEN_MARGIN), m_first);
        const int to = std::min(RoughFloor(std::max(ax, bx) + r - centre + HIDDEN_MARGIN), m_last);
        const double lowest = std::min(ay, by) - r - HIDDEN_MARGIN;
        const double highest = std::max(ay, by) + r + HIDDEN_MARGIN;
        const int top_most = std::max(-RoughFloor(centre - lowest), 0);
        const int bottom_most = std::min(RoughFloor(highest - centre), m_height - 1);
        // The reach's bounds over the rows' centres in fixed point, moved on by the slope a
        // column: the lower one rounded down and the upper one up at every step, so that the
        // rows taken hold those of the bounds worked out in each column (a couple of units
        // more for the rounding of the start).
        const double start = ay + (from + centre - ax) * slope - centre;
        int64_t upper = CeilUnits(start + half + HIDDEN_MARGIN) + 2;
        int64_t lower = FloorUnits(start - half - HIDDEN_MARGIN) - 2 + (UNIT - 1);
        const int64_t lower_step = FloorUnits(slope);
        const int64_t upper_step = CeilUnits(slope);
        // The rows left open in the columns seen, gathered without a branch a column and
        // looked at every few columns.
        uint64_t open = 0;
        for (int x = from; x <= to; ++x, lower += lower_step, upper += upper_step) {
            const int top = static_cast<int>(std::max<int64_t>(lower >> UNIT_BITS, top_most));
            const int bottom = static_cast<int>(std::min<int64_t>(upper >> UNIT_BITS, bottom_most));
            const int count = bottom - top + 1;
            if (count > WORD_BITS) {
                if (!ClaimedInColumn(x, top, bottom))
                    return false;
                continue;
            }
            open |= OpenRows(x, top, count);
            if ((x & 3) == 3 && open != 0)
                return false;
        }
        return open == 0;
    }
    // Whether the four segments of a line from point p[0] on (segment k from p[k] to p[k + 1])
    // are all found hidden by HiddenInRuns, as the AVX2 units test them (false where they are
    // not used).
    bool FourHiddenInRuns(const wxPoint2DDouble* p, double w, double h, double centre) const
    {
#if ZVO_COVER_WIDE
        double x[5];
        double y[5];
        unsigned hidden = 0;
        return m_wide && m_floor != 0 && HiddenInRuns(p, w, h, x, y, centre, hidden) && hidden == 0xf;
#else
        (void)p, (void)w, (void)h, (void)centre;
        return false;
#endif
    }
    // HiddenAlong of the up to four segments of a line from point p[0] on, segment k from p[k]
    // to p[k + 1] for k below count: bit k set where segment k is hidden. The
    // points turned into pixels of a plot w × h (as the lay-in turns them) are written to
    // x[0 ... count] and y[0 ... count]. Narrow where the line has more points than columns
    // (its segments mostly less than a pixel across).
    unsigned HiddenAlongFour(const wxPoint2DDouble* p, int count, double w, double h, double* x, double* y,
                             double centre, bool narrow) const
    {
#if ZVO_COVER_WIDE
        if (m_wide && count == 4) {
            unsigned hidden = 0;
            if (narrow && HiddenInRuns(p, w, h, x, y, centre, hidden))
                return hidden;
            return HiddenAlongWide(p, w, h, x, y, centre);
        }
#else
        (void)narrow;
#endif
        for (int k = 0; k <= count; ++k) {
            x[k] = Held(p[k].m_x * w);
            y[k] = Held((1.0 - p[k].m_y) * h);
        }
        if (m_floor == 0)
            return 0;
        unsigned hidden = 0;
        for (int k = 0; k < count; ++k)
            hidden |= HiddenAlong(x[k], y[k], x[k + 1], y[k + 1], centre) ? 1u << k : 0u;
        return hidden;
    }

private:
#if ZVO_COVER_WIDE
    // HiddenAlongFour of four segments, a segment in each lane: every sum, product, quotient
    // and root is the one HiddenAlong works out (AVX2 without FMA rounds as the baseline set
    // does), and the fixed-point bounds are worked out as whole numbers in doubles, where they
    // stay exact, then moved on column by column as 64-bit whole numbers; a lane whose column
    // spans more than a word of rows is left to HiddenAlong. The
    // pixels are worked out in the lanes (stored, then read back, the loads would wait on the
    // stores).
    __attribute__((target("avx2"))) unsigned HiddenAlongWide(const wxPoint2DDouble* p, double w, double h, double* x,
                                                             double* y, double centre) const;
    // The same, first, by the columns' runs of claimed rows alone, where every leaning segment
    // reaches at most two columns (as those of a line of more points than columns do): true,
    // with the hidden segments, where no segment leans or every leaning one lies in the runs;
    // false where the columns' words must be read. The pixels are written as HiddenAlongWide
    // writes them.
    __attribute__((target("avx2"))) bool HiddenInRuns(const wxPoint2DDouble* p, double w, double h, double* x,
                                                      double* y, double centre, unsigned& hidden) const;
    // Of the lanes, those whose segments' boxes (the columns from ... to, rows top ... bottom,
    // as whole numbers) lie in their columns' runs of claimed rows, or hold no pixel of the
    // band: hidden, found from the runs alone. A box across more than BOX_COLUMNS columns is
    // not found so.
    __attribute__((target("avx2"))) int BoxesInRuns(__m128i from, __m128i to, __m128i top, __m128i bottom,
                                                    int lanes) const;
    // Whether none of the runs of BOX_COLUMNS columns from runs on passes the bounds limit (the
    // low 32 bits) where bits (4 for each column) are set.
    __attribute__((target("avx2"))) static bool RunsShut(const int32_t* runs, __m128i limit, int bits)
    {
        const __m256i held = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(runs));
        const __m256i passed = _mm256_cmpgt_epi16(held, _mm256_broadcastd_epi32(limit));
        return (static_cast<unsigned>(_mm256_movemask_epi8(passed)) & static_cast<unsigned>(bits)) == 0;
    }
    // The lanes of segments dx, dy (across: |dx|) that lean: neither upright nor level, and no
    // steeper than the most slope (none where a coordinate is not a number).
    __attribute__((target("avx2"))) static __m256d Leans(__m256d dx, __m256d dy, __m256d across)
    {
        const __m256d zero = _mm256_setzero_pd();
        return _mm256_and_pd(_mm256_and_pd(_mm256_cmp_pd(dx, zero, _CMP_NEQ_UQ), _mm256_cmp_pd(dy, zero, _CMP_NEQ_UQ)),
                             _mm256_cmp_pd(_mm256_andnot_pd(_mm256_set1_pd(-0.0), dy),
                                           _mm256_mul_pd(_mm256_set1_pd(MOST_SLOPE), across), _CMP_LE_OQ));
    }
    // Of four leaning segments a-b of slopes slope: the first and last columns of the band
    // their reach may take (centres at centre + x), the rows' centres above and below which
    // it takes none (their ends' rows and the reach, with the margin), and the line's centre
    // over the first column's centre less centre.
    struct WideReach
    {
        __m128i from;
        __m128i to;
        __m256d lowest;
        __m256d highest;
        __m256d start;
    };
    __attribute__((target("avx2"))) WideReach WideReachOf(__m256d ax, __m256d ay, __m256d bx, __m256d by, __m256d slope,
                                                          double centre) const
    {
        WideReach bounds = WideBoxOf(ax, ay, bx, by, centre);
        const __m256d at_centre = _mm256_set1_pd(centre);
        const __m256d first = _mm256_add_pd(_mm256_cvtepi32_pd(bounds.from), at_centre);
        bounds.start = _mm256_sub_pd(_mm256_add_pd(ay, _mm256_mul_pd(_mm256_sub_pd(first, ax), slope)), at_centre);
        return bounds;
    }
    // The same but the line's centre, which needs the slope: the bounds of the segments' boxes.
    __attribute__((target("avx2"))) WideReach WideBoxOf(__m256d ax, __m256d ay, __m256d bx, __m256d by,
                                                        double centre) const
    {
        constexpr double r = CSeriesCoverMap::LINE_REACH;
        const __m256d margin = _mm256_set1_pd(HIDDEN_MARGIN);
        const __m256d at_centre = _mm256_set1_pd(centre);
        const __m256d reach = _mm256_set1_pd(r);
        const __m256d left = _mm256_add_pd(_mm256_sub_pd(_mm256_set1_pd(centre + r), _mm256_min_pd(ax, bx)), margin);
        const __m256d right =
            _mm256_add_pd(_mm256_sub_pd(_mm256_add_pd(_mm256_max_pd(ax, bx), reach), at_centre), margin);
        WideReach bounds;
        bounds.from = _mm_max_epi32(_mm_sub_epi32(_mm_setzero_si128(), WideRoughFloor(left)), _mm_set1_epi32(m_first));
        bounds.to = _mm_min_epi32(WideRoughFloor(right), _mm_set1_epi32(m_last));
        bounds.lowest = _mm256_sub_pd(_mm256_sub_pd(_mm256_min_pd(ay, by), reach), margin);
        bounds.highest = _mm256_add_pd(_mm256_add_pd(_mm256_max_pd(ay, by), reach), margin);
        bounds.start = _mm256_setzero_pd();
        return bounds;
    }
#endif
    static constexpr int WORD_BITS = 64;
    // The steepest slope tested along its line: within it the coordinates' rounding in the
    // line's reach stays far below the margin.
    static constexpr double MOST_SLOPE = 1024.0;
    // The widest segment HiddenInRuns takes: its reach's columns, a pixel and two margins
    // wider, hold at most two centres.
    static constexpr double NARROW = 0.99;
    // Held well above the coordinates' rounding (and that of RoughFloor).
    static constexpr double HIDDEN_MARGIN = 1.0 / 1024;
    // The floor of a value held within FAR_PIXELS and a few pixels, or of a value less than a
    // millionth of a pixel from it: the value moved above 0 by SHIFT is rounded to 2^-28.
    static int RoughFloor(double v)
    {
        constexpr int SHIFT = 1 << 24;
        return static_cast<int>(v + SHIFT) - SHIFT;
    }
    // The bits of rows top ... bottom in word (which holds some of them).
    static uint64_t RowBits(int word, int top, int bottom)
    {
        const int from = std::max(top - word * WORD_BITS, 0);
        const int to = std::min(bottom - word * WORD_BITS, WORD_BITS - 1);
        return (~uint64_t{0} >> (WORD_BITS - 1 - to)) & (~uint64_t{0} << from);
    }
    // The fixed point of the column test: UNIT units a pixel, far finer than the margin and
    // far coarser than the coordinates' rounding; the coordinates' units rounded down and up.
    static constexpr int UNIT_BITS = 20;
    static constexpr int64_t UNIT = int64_t{1} << UNIT_BITS;
    // Rows added to the four-wide test's bounds, far beyond the rows of any held coordinate
    // and its reach moved on by the slope across a band, a whole number of words.
    static constexpr long long ROW_BIAS = 1LL << 27;
    static int64_t FloorUnits(double v)
    {
        const double units = v * static_cast<double>(UNIT);
        const auto i = static_cast<int64_t>(units);
        return i - (units < static_cast<double>(i) ? 1 : 0);
    }
    static int64_t CeilUnits(double v) { return -FloorUnits(-v); }
    // Of the count rows (at most WORD_BITS) from top on in column x, the ones not claimed
    // (where count is above 0), as bits of the one or two words they lie in.
    uint64_t OpenRows(int x, int top, int count) const
    {
        // A count above 0 puts top within the column; the words read are then the ones the
        // rows lie in (the second perhaps the column's word never claimed).
        const int at = std::max(std::min(top, m_height - 1), 0);
        const uint64_t* claimed =
            m_claimed.data() + static_cast<size_t>(x - m_first) * m_stride + static_cast<size_t>(at / WORD_BITS);
        const int shift = at % WORD_BITS;
        const uint64_t rows = count >= WORD_BITS ? ~uint64_t{0} : (uint64_t{1} << std::max(count, 0)) - 1;
        const uint64_t first = rows << shift;
        const uint64_t second = shift == 0 ? 0 : rows >> (WORD_BITS - shift);
        return (first & ~claimed[0]) | (second & ~claimed[1]);
    }
    // Whether the rows top ... bottom of column x are claimed.
    bool ClaimedInColumn(int x, int top, int bottom) const
    {
        const uint64_t* claimed = m_claimed.data() + static_cast<size_t>(x - m_first) * m_stride;
        for (int word = top / WORD_BITS; word <= bottom / WORD_BITS; ++word)
            if ((RowBits(word, top, bottom) & ~claimed[word]) != 0)
                return false;
        return true;
    }
    // Whether the rows bits of word are claimed in each column from ... to: across many
    // columns, the whole groups of columns among them by their groups' words.
    bool ClaimedInColumns(int word, uint64_t bits, int from, int to) const
    {
        if (to - from < 2 * GROUP)
            return ClaimedInEachColumn(word, bits, from, to);
        const int first_group = (from - m_first + GROUP - 1) / GROUP;
        const int end_group = std::min((to - m_first + 1) / GROUP, m_groups);
        if (first_group >= end_group)
            return ClaimedInEachColumn(word, bits, from, to);
        if (!ClaimedInEachColumn(word, bits, from, m_first + first_group * GROUP - 1))
            return false;
        const uint64_t* grouped = m_group_claimed.data() + static_cast<size_t>(word);
        for (int group = first_group; group < end_group; ++group)
            if ((bits & ~grouped[static_cast<size_t>(group) * m_words]) != 0)
                return false;
        return ClaimedInEachColumn(word, bits, m_first + end_group * GROUP, to);
    }
    // The same, column by column.
    bool ClaimedInEachColumn(int word, uint64_t bits, int from, int to) const
    {
        const uint64_t* claimed = m_claimed.data() + static_cast<size_t>(from - m_first) * m_stride + word;
        const size_t s = m_stride;
        // Four columns at a time.
        int x = from;
        for (; x + 3 <= to; x += 4, claimed += 4 * s)
            if ((bits & ~(claimed[0] & claimed[s] & claimed[2 * s] & claimed[3 * s])) != 0)
                return false;
        for (; x <= to; ++x, claimed += s)
            if ((bits & ~claimed[0]) != 0)
                return false;
        return true;
    }
    // Word of column x has grown: its group's word (where x lies in a whole group) is the
    // rows claimed in every column of the group.
    void GroupClaimed(int x, int word)
    {
        const int group = (x - m_first) / GROUP;
        if (group >= m_groups)
            return;
        const uint64_t* claimed =
            m_claimed.data() + static_cast<size_t>(group) * GROUP * m_stride + static_cast<size_t>(word);
        uint64_t all = ~uint64_t{0};
        for (int k = 0; k < GROUP; ++k)
            all &= claimed[static_cast<size_t>(k) * m_stride];
        m_group_claimed[static_cast<size_t>(group) * m_words + static_cast<size_t>(word)] = all;
    }
    // The rows top ... bottom of column x are claimed, some of them just now: the run of claimed
    // rows round them is the column's run where it is longer.
    void RunClaimed(int x, int top, int bottom)
    {
        const uint64_t* claimed = m_claimed.data() + static_cast<size_t>(x - m_first) * m_stride;
        // The first row open above top (the first word's rows from top on left out), and below
        // bottom (the column's word after its last is never claimed).
        int word = top / WORD_BITS;
        uint64_t open = ~claimed[word] & ((uint64_t{1} << (top % WORD_BITS)) - 1);
        while (open == 0 && word > 0)
            open = ~claimed[--word];
        const int from = open == 0 ? 0 : word * WORD_BITS + (WORD_BITS - __builtin_clzll(open));
        word = bottom / WORD_BITS;
        open = ~claimed[word] & ((~uint64_t{0} << (bottom % WORD_BITS)) << 1);
        while (open == 0)
            open = ~claimed[++word];
        const int to = std::min(word * WORD_BITS + __builtin_ctzll(open) - 1, m_height - 1);
        double* run = m_runs.data() + 2 * static_cast<size_t>(x - m_first);
        int& rows = m_run_rows[static_cast<size_t>(x - m_first)];
        if (to - from <= rows)
            return;
        rows = to - from;
        // As bounds the rows' centres (less the centre) must lie beyond; none at the plot's edges.
        run[0] = from == 0 ? -NO_RUN : from - 1.0;
        run[1] = to == m_height - 1 ? NO_RUN : to + 1.0;
        if (!m_run_rows16.empty())
            m_run_rows16[static_cast<size_t>(x - m_first)] = RunRows16(from, to);
    }
    uint32_t* m_map;
    size_t m_rows;
    int m_height;
    int m_first;
    int m_last;
    uint32_t m_floor;
    bool m_wide;
    size_t m_columns;
    size_t m_words;
    size_t m_stride;
    // A word for each WORD_BITS rows of each column (row r of column x at bit r % WORD_BITS
    // of word r / WORD_BITS), a column's words one after the other (m_stride of them, the
    // last never claimed).
    std::vector<uint64_t> m_claimed;
    // The columns in groups of GROUP from the first (the whole groups m_groups of them), and
    // for each group the rows claimed in all of its columns (a word for each word of a
    // column), so that a box across many columns is tested a group at a time.
    static constexpr int GROUP = 16;
    int m_groups;
    std::vector<uint64_t> m_group_claimed;
    // For each column (and one after the last, with none), a run of claimed rows: the longest
    // found as the column's rows were claimed (claims only grow, so it stays claimed), as the
    // bounds that the rows' centres (less the centre) of a reach must lie between for the reach
    // to lie in it: the row before its first and the row after its last, or beyond any row
    // where the run holds the plot's first or last row. A segment whose reach lies in the runs
    // of its columns is hidden, found without reading the columns' words; the longest run's
    // rows less one.
    static constexpr double NO_RUN = 1.0e300;
    std::vector<double> m_runs;
    std::vector<int> m_run_rows;
    // The same runs where the plot has at most SHORT_ROWS rows, each as its first row and its
    // last row less than 0 in the low and high 16 bits of a word (none: from SHORT_ROWS to
    // -1), so that the box of a segment across up to BOX_COLUMNS columns is tested against
    // their runs with a load and a compare (BoxesInRuns); BOX_COLUMNS more columns past the
    // last, with none.
    static constexpr int SHORT_ROWS = 32767;
    static constexpr int BOX_COLUMNS = 8;
    static int32_t RunRows16(int first, int last)
    {
        return static_cast<int32_t>((static_cast<uint32_t>(first) & 0xffff) | (static_cast<uint32_t>(-last) << 16));
    }
    std::vector<int32_t> m_run_rows16;
};

#if ZVO_COVER_WIDE
// The x and y of points p[0 ... 3] in pixels of a plot w × h, as Held(x × w) and
// Held((1 − y) × h) turn them.
__attribute__((target("avx2"))) inline void WidePixels(const wxPoint2DDouble* p, double w, double h, __m256d& x,
                                                       __m256d& y)
{
    static_assert(sizeof(wxPoint2DDouble) == 2 * sizeof(double), "points are pairs of doubles");
    const double* at = reinterpret_cast<const double*>(p);
    const __m256d first = _mm256_loadu_pd(at);
    const __m256d second = _mm256_loadu_pd(at + 4);
    // (x0, x2, x1, x3) and (y0, y2, y1, y3) put in order.
    const __m256d xs = _mm256_permute4x64_pd(_mm256_unpacklo_pd(first, second), 0xd8);
    const __m256d ys = _mm256_permute4x64_pd(_mm256_unpackhi_pd(first, second), 0xd8);
    // Held: the bound where a value lies beyond it, the value itself otherwise (not a number
    // too), as max and min give their second operand unless the first is the one beyond.
    const __m256d far = _mm256_set1_pd(seriescover::FAR_PIXELS);
    const __m256d near = _mm256_set1_pd(-seriescover::FAR_PIXELS);
    x = _mm256_min_pd(far, _mm256_max_pd(near, _mm256_mul_pd(xs, _mm256_set1_pd(w))));
    const __m256d down = _mm256_mul_pd(_mm256_sub_pd(_mm256_set1_pd(1.0), ys), _mm256_set1_pd(h));
    y = _mm256_min_pd(far, _mm256_max_pd(near, down));
}

// The four segments from points p[0 ... 4] on, their ends a and b in pixels of a plot w × h,
// the points also written to x[0 ... 4] and y[0 ... 4].
struct WideEnds
{
    __m256d ax;
    __m256d ay;
    __m256d bx;
    __m256d by;
};

__attribute__((target("avx2"))) inline WideEnds WideSegments(const wxPoint2DDouble* p, double w, double h, double* x,
                                                             double* y)
{
    WideEnds ends;
    WidePixels(p, w, h, ends.ax, ends.ay);
    WidePixels(p + 1, w, h, ends.bx, ends.by);
    _mm256_storeu_pd(x, ends.ax);
    _mm256_storeu_pd(y, ends.ay);
    _mm256_storeu_pd(x + 1, ends.bx);
    _mm256_storeu_pd(y + 1, ends.by);
    return ends;
}

__attribute__((target("avx2"))) unsigned BandPixels::HiddenAlongWide(const wxPoint2DDouble* p, double w, double h,
                                                                     double* x, double* y, double centre) const
{
    constexpr double r = CSeriesCoverMap::LINE_REACH;
    const auto [ax, ay, bx, by] = WideSegments(p, w, h, x, y);
    if (m_floor == 0)
        return 0;
    const __m256d dx = _mm256_sub_pd(bx, ax);
    const __m256d dy = _mm256_sub_pd(by, ay);
    const __m256d sign = _mm256_set1_pd(-0.0);
    const __m256d across = _mm256_andnot_pd(sign, dx);
    const __m256d leans = Leans(dx, dy, across);
    const int leaning = _mm256_movemask_pd(leans);
    if (leaning == 0)
        return 0;
    // Where the claimed rows lie in long runs (the core of a bundle), most boxes lie in the
    // runs: those segments are hidden without the test along their lines.
    const __m256d at_centre = _mm256_set1_pd(centre);
    const WideReach box = WideBoxOf(ax, ay, bx, by, centre);
    const __m128i top_most =
        _mm_max_epi32(_mm_sub_epi32(_mm_setzero_si128(), WideRoughFloor(_mm256_sub_pd(at_centre, box.lowest))),
                      _mm_setzero_si128());
    const __m128i bottom_most =
        _mm_min_epi32(WideRoughFloor(_mm256_sub_pd(box.highest, at_centre)), _mm_set1_epi32(m_height - 1));
    const int boxed = m_run_rows16.empty() ? 0 : BoxesInRuns(box.from, box.to, top_most, bottom_most, leaning);
    if (boxed == leaning)
        return static_cast<unsigned>(leaning);
    const int along = leaning & ~boxed;
    const __m256i along_lanes = _mm256_cmpgt_epi64(
        _mm256_and_si256(_mm256_set1_epi64x(along), _mm256_setr_epi64x(1, 2, 4, 8)), _mm256_setzero_si256());
    const __m256d slope = _mm256_div_pd(dy, dx);
    const __m256d half = _mm256_div_pd(
        _mm256_mul_pd(_mm256_set1_pd(r), _mm256_sqrt_pd(_mm256_add_pd(_mm256_mul_pd(dx, dx), _mm256_mul_pd(dy, dy)))),
        across);
    const __m256d margin = _mm256_set1_pd(HIDDEN_MARGIN);
    const __m128i from = box.from;
    const __m128i to = box.to;
    const __m256d first = _mm256_add_pd(_mm256_cvtepi32_pd(from), at_centre);
    const __m256d start = _mm256_sub_pd(_mm256_add_pd(ay, _mm256_mul_pd(_mm256_sub_pd(first, ax), slope)), at_centre);
    __m256d upper = _mm256_add_pd(WideCeilUnits(_mm256_add_pd(_mm256_add_pd(start, half), margin), UNIT), _mm256_set1_pd(2.0));
    __m256d lower = _mm256_add_pd(WideFloorUnits(_mm256_sub_pd(_mm256_sub_pd(start, half), margin), UNIT),
                                  _mm256_set1_pd(static_cast<double>(UNIT - 1 - 2)));
    const __m256d lower_step = WideFloorUnits(slope, UNIT);
    const __m256d upper_step = WideCeilUnits(slope, UNIT);
    // The bounds and the rows' limits as whole numbers in 64-bit lanes, moved above 0 by
    // ROW_BIAS rows, so that a shift gives the rows' floors; the rows then lie in the lanes'
    // low halves (their high halves 0), compared as such.
    const __m256i bias = _mm256_set1_epi64x(ROW_BIAS);
    const __m256i unit_bias = _mm256_set1_epi64x(ROW_BIAS << UNIT_BITS);
    __m256i upper_units = _mm256_add_epi64(WideWhole(upper), unit_bias);
    __m256i lower_units = _mm256_add_epi64(WideWhole(lower), unit_bias);
    const __m256i lower_units_step = WideWhole(lower_step);
    const __m256i upper_units_step = WideWhole(upper_step);
    const __m256i top_row = _mm256_add_epi64(_mm256_cvtepi32_epi64(top_most), bias);
    const __m256i bottom_row = _mm256_add_epi64(_mm256_cvtepi32_epi64(bottom_most), bias);
    const __m256i last_row = _mm256_add_epi64(_mm256_set1_epi64x(m_height - 1), bias);
    // Column by column, from each lane's first on, until every lane left has passed its last.
    const __m256i leaning_lanes = along_lanes;
    const __m128i span32 = _mm_sub_epi32(to, from);
    const __m256i span = _mm256_cvtepi32_epi64(span32);
    // The most columns of a leaning lane (none for the others), the lanes' halves met twice.
    const __m128i leaning32 = _mm256_castsi256_si128(
        _mm256_permutevar8x32_epi32(along_lanes, _mm256_setr_epi32(0, 2, 4, 6, 0, 2, 4, 6)));
    __m128i most =
        _mm_max_epi32(_mm_and_si128(_mm_add_epi32(span32, _mm_set1_epi32(1)), leaning32), _mm_setzero_si128());
    most = _mm_max_epi32(most, _mm_shuffle_epi32(most, 0x4e));
    most = _mm_max_epi32(most, _mm_shuffle_epi32(most, 0xb1));
    const int columns = _mm_cvtsi128_si32(most);
    const long long* claimed = reinterpret_cast<const long long*>(m_claimed.data());
    // Each lane's column's first word, moved on a column at every step (less the bias's words).
    const __m256i stride = _mm256_set1_epi64x(static_cast<long long>(m_stride));
    __m256i column_words = _mm256_sub_epi64(
        _mm256_cvtepi32_epi64(_mm_mullo_epi32(_mm_sub_epi32(from, _mm_set1_epi32(m_first)),
                                              _mm_set1_epi32(static_cast<int>(m_stride)))),
        _mm256_set1_epi64x(ROW_BIAS / WORD_BITS));
    const __m256i one = _mm256_set1_epi64x(1);
    const __m256i word_bits = _mm256_set1_epi64x(WORD_BITS);
    const __m256i bit_mask = _mm256_set1_epi64x(WORD_BITS - 1);
    __m256i open = _mm256_setzero_si256();
    __m256i wide = _mm256_setzero_si256();
    __m256i column = _mm256_setzero_si256();
    for (int c = 0; c < columns;
         ++c, column = _mm256_add_epi64(column, one), column_words = _mm256_add_epi64(column_words, stride)) {
        const __m256i top = _mm256_max_epi32(_mm256_srli_epi64(lower_units, UNIT_BITS), top_row);
        const __m256i bottom = _mm256_min_epi32(_mm256_srli_epi64(upper_units, UNIT_BITS), bottom_row);
        lower_units = _mm256_add_epi64(lower_units, lower_units_step);
        upper_units = _mm256_add_epi64(upper_units, upper_units_step);
        const __m256i count = _mm256_add_epi64(_mm256_sub_epi64(bottom, top), one);
        // The lanes still within their columns, with rows to test.
        const __m256i within = _mm256_and_si256(
            leaning_lanes, _mm256_andnot_si256(_mm256_cmpgt_epi64(column, span),
                                               _mm256_cmpgt_epi64(count, _mm256_setzero_si256())));
        wide = _mm256_or_si256(wide, _mm256_and_si256(within, _mm256_cmpgt_epi64(count, word_bits)));
        const __m256i at = _mm256_min_epi32(top, last_row);
        const __m256i place = _mm256_and_si256(within, _mm256_add_epi64(column_words, _mm256_srli_epi64(at, 6)));
        const __m256i rows = _mm256_and_si256(within, _mm256_sub_epi64(_mm256_sllv_epi64(one, count), one));
        const __m256i bit = _mm256_and_si256(at, bit_mask);
        // Each lane's two words loaded together (the processor's gathers take longer), then
        // the first words put in one vector and the second ones in another.
        const auto words = [claimed](long long at_word) {
            return _mm_loadu_si128(reinterpret_cast<const __m128i*>(claimed + at_word));
        };
        const __m128i places01 = _mm256_castsi256_si128(place);
        const __m128i places23 = _mm256_extracti128_si256(place, 1);
        const __m256i lanes02 = _mm256_inserti128_si256(_mm256_castsi128_si256(words(_mm_cvtsi128_si64(places01))),
                                                        words(_mm_cvtsi128_si64(places23)), 1);
        const __m256i lanes13 = _mm256_inserti128_si256(
            _mm256_castsi128_si256(words(_mm_extract_epi64(places01, 1))), words(_mm_extract_epi64(places23, 1)), 1);
        const __m256i held = _mm256_unpacklo_epi64(lanes02, lanes13);
        const __m256i held_next = _mm256_unpackhi_epi64(lanes02, lanes13);
        open = _mm256_or_si256(open, _mm256_or_si256(_mm256_andnot_si256(held, _mm256_sllv_epi64(rows, bit)),
                                                     _mm256_andnot_si256(held_next, _mm256_srlv_epi64(rows, _mm256_sub_epi64(word_bits, bit)))));
        // Every leaning lane shows already: none is found hidden (a segment laid in that is
        // hidden after all writes nothing: its rows are claimed).
        if ((_mm256_movemask_pd(_mm256_castsi256_pd(_mm256_cmpeq_epi64(open, _mm256_setzero_si256()))) & along) == 0)
            break;
    }
    const int shut = _mm256_movemask_pd(_mm256_castsi256_pd(_mm256_cmpeq_epi64(open, _mm256_setzero_si256())));
    const int wide_lanes = _mm256_movemask_pd(_mm256_castsi256_pd(wide));
    unsigned hidden = static_cast<unsigned>(boxed | (along & shut & ~wide_lanes));
    for (int redo = along & wide_lanes; redo != 0; redo &= redo - 1) {
        const int k = __builtin_ctz(static_cast<unsigned>(redo));
        hidden |= HiddenAlong(x[k], y[k], x[k + 1], y[k + 1], centre) ? 1u << k : 0u;
    }
    return hidden;
}

__attribute__((target("avx2"))) int BandPixels::BoxesInRuns(__m128i from, __m128i to, __m128i top, __m128i bottom,
                                                            int lanes) const
{
    // A box holds no pixel of the band where it has no column or no row in it.
    const __m128i columns = _mm_add_epi32(_mm_sub_epi32(to, from), _mm_set1_epi32(1));
    const int empty = _mm_movemask_ps(_mm_castsi128_ps(
        _mm_or_si128(_mm_cmpgt_epi32(_mm_set1_epi32(1), columns), _mm_cmpgt_epi32(top, bottom))));
    const int narrow = _mm_movemask_ps(_mm_castsi128_ps(_mm_cmpgt_epi32(_mm_set1_epi32(BOX_COLUMNS + 1), columns)));
    // Each lane's runs from its first column on (a column of the band where it has none) and
    // the bounds they must not pass: a run's first row must not lie below the box's top, and
    // its last row less than 0 not below the box's bottom less than 0; 4 bits for each column
    // of the box.
    const __m128i at = _mm_min_epi32(_mm_max_epi32(_mm_sub_epi32(from, _mm_set1_epi32(m_first)), _mm_setzero_si128()),
                                     _mm_set1_epi32(static_cast<int>(m_columns) - 1));
    const __m128i limits = _mm_or_si128(_mm_and_si128(top, _mm_set1_epi32(0xffff)),
                                        _mm_slli_epi32(_mm_sub_epi32(_mm_setzero_si128(), bottom), 16));
    const __m128i taken = _mm_sub_epi32(
        _mm_sllv_epi32(_mm_set1_epi32(1), _mm_slli_epi32(_mm_min_epi32(columns, _mm_set1_epi32(BOX_COLUMNS)), 2)),
        _mm_set1_epi32(1));
    // (Shifted by 32 places or more, the one is gone: every bit of the box's columns is taken.)
    const int32_t* runs = m_run_rows16.data();
    int boxed = 0;
    boxed |= RunsShut(runs + _mm_extract_epi32(at, 0), limits, _mm_extract_epi32(taken, 0)) ? 1 : 0;
    boxed |= RunsShut(runs + _mm_extract_epi32(at, 1), _mm_shuffle_epi32(limits, 0x55), _mm_extract_epi32(taken, 1)) ? 2 : 0;
    boxed |= RunsShut(runs + _mm_extract_epi32(at, 2), _mm_shuffle_epi32(limits, 0xaa), _mm_extract_epi32(taken, 2)) ? 4 : 0;
    boxed |= RunsShut(runs + _mm_extract_epi32(at, 3), _mm_shuffle_epi32(limits, 0xff), _mm_extract_epi32(taken, 3)) ? 8 : 0;
    return ((boxed & narrow) | empty) & lanes;
}

__attribute__((target("avx2"))) bool BandPixels::HiddenInRuns(const wxPoint2DDouble* p, double w, double h, double* x,
                                                              double* y, double centre, unsigned& hidden) const
{
    constexpr double r = CSeriesCoverMap::LINE_REACH;
    const auto [ax, ay, bx, by] = WideSegments(p, w, h, x, y);
    hidden = 0;
    if (m_floor == 0)
        return true;
    const __m256d dx = _mm256_sub_pd(bx, ax);
    const __m256d dy = _mm256_sub_pd(by, ay);
    const __m256d sign = _mm256_set1_pd(-0.0);
    const __m256d across = _mm256_andnot_pd(sign, dx);
    // Less than a pixel across (the margins left over), a segment reaches at most two columns.
    if (_mm256_movemask_pd(_mm256_cmp_pd(across, _mm256_set1_pd(NARROW), _CMP_LT_OQ)) != 0xf)
        return false;
    const __m256d leans = Leans(dx, dy, across);
    const int leaning = _mm256_movemask_pd(leans);
    if (leaning == 0)
        return true;
    const __m256d slope = _mm256_div_pd(dy, dx);
    const __m256d margin = _mm256_set1_pd(HIDDEN_MARGIN);
    const __m256d at_centre = _mm256_set1_pd(centre);
    const __m256d reach = _mm256_set1_pd(r);
    const WideReach bounds = WideReachOf(ax, ay, bx, by, slope, centre);
    const __m256d start = bounds.start;
    const __m128i span32 = _mm_sub_epi32(bounds.to, bounds.from);
    // The upright reach r × √(1 + slope²) taken no less, without the root's wait: for any
    // e above 0, √q ≤ (e + q / e) / 2, here with e 1 (1 + slope² / 2) and e |slope|
    // (|slope| + |dx / dy| / 2), the smaller of the two; above the root by at most 0.043
    // pixels (at a slope of 1), and by far less for the steep segments that are tested
    // most (what it takes in more only makes a segment found hidden less often).
    const __m256d rise = _mm256_andnot_pd(sign, slope);
    const __m256d run = _mm256_andnot_pd(sign, _mm256_div_pd(dx, dy));
    const __m256d one_half = _mm256_set1_pd(0.5);
    const __m256d reach_bound = _mm256_mul_pd(
        reach, _mm256_min_pd(_mm256_add_pd(_mm256_set1_pd(1.0), _mm256_mul_pd(_mm256_mul_pd(rise, rise), one_half)),
                             _mm256_add_pd(rise, _mm256_mul_pd(run, one_half))));
    const __m256d widest = _mm256_add_pd(reach_bound, margin);
    const __m256d low_most = _mm256_sub_pd(bounds.lowest, at_centre);
    const __m256d high_most = _mm256_sub_pd(bounds.highest, at_centre);
    const __m256d next = _mm256_add_pd(start, slope);
    const __m256d low0 = _mm256_max_pd(_mm256_sub_pd(start, widest), low_most);
    const __m256d high0 = _mm256_min_pd(_mm256_add_pd(start, widest), high_most);
    const __m256d low1 = _mm256_max_pd(_mm256_sub_pd(next, widest), low_most);
    const __m256d high1 = _mm256_min_pd(_mm256_add_pd(next, widest), high_most);
    // Each lane's two columns' runs (the first of them no further than the last column),
    // put in a vector for each bound of each column.
    const __m128i column = _mm_sub_epi32(_mm_min_epi32(bounds.from, _mm_set1_epi32(m_last)), _mm_set1_epi32(m_first));
    const double* runs = m_runs.data();
    const __m256d r0 = _mm256_loadu_pd(runs + 2 * _mm_extract_epi32(column, 0));
    const __m256d r1 = _mm256_loadu_pd(runs + 2 * _mm_extract_epi32(column, 1));
    const __m256d r2 = _mm256_loadu_pd(runs + 2 * _mm_extract_epi32(column, 2));
    const __m256d r3 = _mm256_loadu_pd(runs + 2 * _mm_extract_epi32(column, 3));
    const __m256d lows01 = _mm256_unpacklo_pd(r0, r1);
    const __m256d highs01 = _mm256_unpackhi_pd(r0, r1);
    const __m256d lows23 = _mm256_unpacklo_pd(r2, r3);
    const __m256d highs23 = _mm256_unpackhi_pd(r2, r3);
    const __m256d in0 = _mm256_and_pd(_mm256_cmp_pd(low0, _mm256_permute2f128_pd(lows01, lows23, 0x20), _CMP_GT_OQ),
                                      _mm256_cmp_pd(high0, _mm256_permute2f128_pd(highs01, highs23, 0x20), _CMP_LT_OQ));
    const __m256d in1 = _mm256_and_pd(_mm256_cmp_pd(low1, _mm256_permute2f128_pd(lows01, lows23, 0x31), _CMP_GT_OQ),
                                      _mm256_cmp_pd(high1, _mm256_permute2f128_pd(highs01, highs23, 0x31), _CMP_LT_OQ));
    // A lane passes a column it does not reach.
    const __m256i spans = _mm256_cvtepi32_epi64(span32);
    const __m256d beyond0 = _mm256_castsi256_pd(_mm256_cmpgt_epi64(_mm256_setzero_si256(), spans));
    const __m256d beyond1 = _mm256_castsi256_pd(_mm256_cmpgt_epi64(_mm256_set1_epi64x(1), spans));
    const int in_runs =
        leaning & _mm256_movemask_pd(_mm256_and_pd(_mm256_or_pd(in0, beyond0), _mm256_or_pd(in1, beyond1)));
    hidden = static_cast<unsigned>(leaning);
    return in_runs == leaning;
}
#endif

// A line whose x never goes back, laid into the columns first ... last segment by segment.
// A piece of it reaches one run of rows in each column (rows between two it reaches lie
// within its reach), so what reaches a column may be filled together or in parts. The columns
// whose centres lie beyond the reach inside a segment's ends are reached by its band alone
// and filled at once; the one or two columns round a vertex are filled from both segments'
// bands and the vertex's disc together.
template <class Cover> class IncreasingLine
{
public:
    IncreasingLine(double centre, int first, int last, const Cover& cover)
        : m_centre(centre), m_first(first), m_last(last), m_cover(cover)
    {
    }
    // The segment a-b (all numbers; goes_on where a segment starts at b), its band made for
    // the line's columns.
    void Segment(const SegmentBand& band, double ax, double ay, double bx, double by, bool goes_on)
    {
        // Round a: what the segment before reached there, a's disc and this band.
        const EndColumns start(ax, m_centre);
        for (int x = std::max(start.from, m_first); x <= std::min(start.to, m_last); ++x) {
            const int k = x - m_kept_from;
            double low = k >= 0 && k < m_kept_count ? m_kept_low[k] : EMPTY;
            double high = k >= 0 && k < m_kept_count ? m_kept_high[k] : -EMPTY;
            WidenByDisc(ax, ay, m_centre, x, low, high);
            band.Widen(x, low, high);
            if (low <= high)
                m_cover(x, low, high);
        }
        // Between the ends: this band alone, its ends' normals out of reach.
        const EndColumns end(bx, m_centre);
        band.Inside(start.to + 1, end.from - 1, m_cover);
        // Round b: kept for the segment after, or filled with b's disc where none goes on.
        m_kept_from = end.from;
        m_kept_count = end.to - end.from + 1;
        for (int k = 0; k < m_kept_count; ++k) {
            m_kept_low[k] = EMPTY;
            m_kept_high[k] = -EMPTY;
            band.Widen(end.from + k, m_kept_low[k], m_kept_high[k]);
            if (!goes_on)
                WidenByDisc(bx, by, m_centre, end.from + k, m_kept_low[k], m_kept_high[k]);
        }
        if (!goes_on)
            End();
    }
    // The piece ends, or a segment is passed over: what the one before reached round its end
    // is filled.
    void End()
    {
        for (int k = 0; k < m_kept_count; ++k) {
            const int x = m_kept_from + k;
            if (x >= m_first && x <= m_last && m_kept_low[k] <= m_kept_high[k])
                m_cover(x, m_kept_low[k], m_kept_high[k]);
        }
        m_kept_count = 0;
    }

private:
    static constexpr double EMPTY = EMPTY_REACH;
    double m_centre;
    int m_first;
    int m_last;
    const Cover& m_cover;
    // The columns round the last segment's end, with what its band reached in them.
    int m_kept_from = 0;
    int m_kept_count = 0;
    double m_kept_low[2] = {};
    double m_kept_high[2] = {};
};

// The fewest and most segments of a line tried for hidden together.
constexpr size_t MIN_HIDDEN_RUN = 8;
constexpr size_t MAX_HIDDEN_RUN = 4096;
// Runs are not tried for a line whose points in a band span more than STEEP_ROWS rows while
// it has no more than SPARSE_POINTS points a column there: its runs are few segments, each
// across many rows, whose boxes hold many pixels off the line, and nearly all would show.
constexpr double STEEP_ROWS = 32.0;
constexpr size_t SPARSE_POINTS = 2;

// The longest of runs of segments of a line whose x never goes back hidden together: the
// segments ending at points[begin ... ends[k]) for each k of count (ends[0] the last, each
// end no further than the one before), the first starting at (ax, ay) (pixels), all numbers,
// left of next_low, every pixel within reach of the box round their points known set. Returns
// its k, or count where none is hidden (a run's box holds the box of every shorter one, so
// the runs are tried from the shortest up, until one shows). The points are read once, for the longest run; those
// of whole blocks are bounded by the blocks' boxes (a box's corners turned into pixels bound
// its points' pixels, as the turn is monotone).
template <class Points>
size_t LongestHiddenRun(const Points& points, const LineOutlines::Box* boxes,
                               size_t begin, const size_t* ends, size_t count, double ax, double ay, double w,
                               double h, double line_centre, double next_low, const BandPixels& pixels)
{
    struct Outline
    {
        double left;
        double right;
        double low;
        double high;
        bool numbers;
    };
    constexpr size_t MOST_RUNS = 16;
    Outline outlines[MOST_RUNS];
    Outline box{ax, ax, ay, ay, IsNumber(ax) && IsNumber(ay)};
    const auto widen = [&box](double x0, double x1, double y0, double y1) {
        box.left = std::min(box.left, std::min(x0, x1));
        box.right = std::max(box.right, std::max(x0, x1));
        box.low = std::min(box.low, std::min(y0, y1));
        box.high = std::max(box.high, std::max(y0, y1));
        box.numbers = box.numbers && IsNumber(x0) && IsNumber(x1) && IsNumber(y0) && IsNumber(y1);
    };
    constexpr size_t BLOCK = LineOutlines::BLOCK;
    size_t k = begin;
    // From the shortest run out, each run's box kept as its end is passed.
    for (size_t run = count; run-- > 0;) {
        while (box.numbers && k < ends[run]) {
            if (k % BLOCK == 0 && k + BLOCK <= ends[run]) {
                const LineOutlines::Box& block = boxes[k / BLOCK];
                widen(Held(block.left * w), Held(block.right * w), Held((1.0 - block.high) * h),
                      Held((1.0 - block.low) * h));
                k += BLOCK;
                continue;
            }
            const double x = Held(points[k].m_x * w);
            const double y = Held((1.0 - points[k].m_y) * h);
            widen(x, x, y, y);
            ++k;
        }
        outlines[run] = box;
    }
    size_t longest = count;
    for (size_t run = count; run-- > 0;) {
        const Outline& one = outlines[run];
        if (!(one.numbers && one.right < next_low &&
              pixels.Hidden(one.left, one.right, one.low, one.high, CSeriesCoverMap::LINE_REACH, line_centre)))
            break;
        longest = run;
    }
    return longest;
}

// Whether the segments of a line whose x never goes back are hidden (segment i from point
// i − 1 to point i), the tests along their lines (HiddenAlong) made a few segments at a time
// ahead of the lay-in. The claims only grow, so a segment found hidden stays hidden; those
// found not hidden are tested again once a segment before them has been laid (its pixels may
// hide them).
template <class Points> class AlongAhead
{
public:
    // Where boxes, a segment is tested by its box before its line; a line of few points a
    // column across many rows is tested along its lines alone: there four segments tested
    // along their lines cost less than a box each, even where most boxes are found hidden.
    // Narrow where the line has more points than columns (HiddenAlongFour).
    AlongAhead(const Points& points, double w, double h, double centre, const BandPixels& pixels, bool boxes,
               bool narrow)
        : m_points(points), m_w(w), m_h(h), m_centre(centre), m_pixels(pixels), m_boxes(boxes), m_narrow(narrow)
    {
    }
    // Whether segment i, a-b (pixels, all numbers), is hidden: by its box, then along its
    // line (by that first where it is known already). A steep one across more than a column
    // is tested along its line alone: its box holds many pixels off the line, and the test
    // along the line takes only rows of the box, so it finds hidden every segment the box
    // test would. (Over a column or two the box is about as narrow, and cheaper to test.)
    bool Hides(size_t i, double ax, double ay, double bx, double by)
    {
        if (Known(i) && Along(i))
            return true;
        const double across = std::abs(bx - ax);
        const bool steep = across >= 1.0 && std::abs(by - ay) > STEEP * across;
        if (m_boxes && !steep && !m_pixels.BoxedAlong(ax, ay, bx, by) &&
            m_pixels.HiddenSegment(ax, ay, bx, by, m_centre))
            return true;
        return Along(i);
    }
    // How many segments from i on are known hidden along their lines (after a run of four
    // found hidden, the next four are tested first), and the last one's end, in pixels.
    size_t KnownHidden(size_t i, double& bx, double& by)
    {
        if (!Known(i) && !(m_all_hidden && i == m_from + m_count && Along(i)))
            return 0;
        const size_t at = i - m_from;
        const size_t hidden = std::min<size_t>(__builtin_ctz(~(m_hidden >> at)), m_count - at);
        if (hidden != 0) {
            bx = m_x[at + hidden];
            by = m_y[at + hidden];
        }
        return hidden;
    }
    // Segment i has been laid.
    void Laid(size_t i)
    {
        if (!Known(i))
            return;
        const size_t kept = i + 1 - m_from;
        if (m_hidden >> kept != (1u << (m_count - kept)) - 1)
            m_count = kept;
    }

private:
    static constexpr size_t AHEAD = 4;
    // Steeper, a segment's box holds too many pixels off its line to be worth testing.
    static constexpr double STEEP = 2.0;
    bool Known(size_t i) const { return i >= m_from && i - m_from < m_count; }
    // Whether segment i is hidden along its line; the segments from it on tested where it is
    // not known.
    bool Along(size_t i)
    {
        if (!m_pixels.Claiming())
            return false;
        if (!Known(i)) {
            m_from = i;
            m_count = std::min(AHEAD, m_points.size() - i);
            m_hidden = m_pixels.HiddenAlongFour(PointRun(m_points, i - 1, m_count + 1), static_cast<int>(m_count),
                                                m_w, m_h, m_x, m_y, m_centre, m_narrow);
            m_all_hidden = m_hidden == (1u << m_count) - 1;
        }
        return ((m_hidden >> (i - m_from)) & 1u) != 0;
    }

    const Points& m_points;
    double m_w;
    double m_h;
    double m_centre;
    const BandPixels& m_pixels;
    bool m_boxes;
    bool m_narrow;
    // The segments from m_from on tested along their lines, a bit of m_hidden set for each
    // one found hidden, and their points in pixels.
    size_t m_from = 0;
    size_t m_count = 0;
    unsigned m_hidden = 0;
    bool m_all_hidden = false;
    double m_x[AHEAD + 1] = {};
    double m_y[AHEAD + 1] = {};
};

// A line whose x never goes back laid into the columns from ... to, read from its first
// segment that reaches them (start, 1 upward); its segments from end_start on reach the
// columns after to; runs of its segments tried for hidden together, and its segments tested
// by their boxes, where runs.
template <class Points, class Cover>
void LayIncreasing(const Points& points, const LineOutlines::Box* boxes, size_t start,
                   size_t end_start, double w, double h, double line_centre, int from, int to, const BandPixels& pixels,
                   const Cover& cover, bool runs)
{
    const auto x_of = [w](const wxPoint2DDouble& p) { return Held(p.m_x * w); };
    const auto y_of = [h](const wxPoint2DDouble& p) { return Held((1.0 - p.m_y) * h); };
    const size_t n = points.size();
    if (n < 2)
        return;
    const double low = from - CSeriesCoverMap::LINE_REACH + line_centre;
    const double high = to + CSeriesCoverMap::LINE_REACH + line_centre;
    size_t i = std::max<size_t>(start, 1);
    const double next_low = (to + 1) - CSeriesCoverMap::LINE_REACH + line_centre;
    IncreasingLine<Cover> line(line_centre, from, to, cover);
    // The lines whose runs are not tried are those of few points a column across many rows.
    const size_t segments = std::min(end_start, n) > i ? std::min(end_start, n) - i : 0;
    const bool narrow = segments > static_cast<size_t>(to - from + 1);
    AlongAhead<Points> along(points, w, h, line_centre, pixels, runs, narrow);
    // A narrow line's segments found hidden by the runs four at a time, up to those that
    // reach the band after, are passed over before it is read one segment at a time.
    if (narrow)
        for (const size_t before = std::min(end_start, n);
             i + 4 <= before && pixels.FourHiddenInRuns(PointRun(points, i - 1, 5), w, h, line_centre);)
            i += 4;
    // Each point's pixel once: a segment's start is the one before's end.
    double bx = i < n ? x_of(points[i - 1]) : 0.0;
    double by = i < n ? y_of(points[i - 1]) : 0.0;
    // Runs of segments hidden together are passed over whole; after the fewest that show,
    // those are laid one by one. Runs end before stop: the segments from there on reach the
    // band after.
    size_t run = MIN_HIDDEN_RUN;
    size_t single_until = i;
    const size_t stop = std::min(end_start, n);
    // A run ends where a block does when it reaches one, so that the runs after it are read
    // a block at a time.
    const auto run_end = [&](size_t length) {
        const size_t end = i + length;
        constexpr size_t BLOCK = LineOutlines::BLOCK;
        return std::min(end / BLOCK > i / BLOCK ? end / BLOCK * BLOCK : end, stop);
    };
    for (; i < n; ++i) {
        if (runs && i >= single_until && i < stop && pixels.Claiming()) {
            // A run that shows is tried halved, down to the fewest segments; none much longer
            // than what is left.
            while (run > MIN_HIDDEN_RUN && i + run / 2 >= stop)
                run /= 2;
            size_t ends[16];
            size_t count = 0;
            for (size_t length = run;; length /= 2) {
                ends[count++] = run_end(length);
                if (length <= MIN_HIDDEN_RUN)
                    break;
            }
            const size_t hidden =
                LongestHiddenRun(points, boxes, i, ends, count, bx, by, w, h, line_centre, next_low, pixels);
            if (hidden < count) {
                const size_t end = ends[hidden];
                line.End();
                bx = x_of(points[end - 1]);
                by = y_of(points[end - 1]);
                i = end - 1;
                run = std::min((run >> hidden) * 2, MAX_HIDDEN_RUN);
                continue;
            }
            run = MIN_HIDDEN_RUN;
            single_until = ends[count - 1];
        }
        // Segments known hidden along their lines are passed over together (up to the first
        // that starts beyond the columns).
        if (bx > high)
            break;
        if (const size_t hidden = along.KnownHidden(i, bx, by)) {
            line.End();
            i += hidden - 1;
            continue;
        }
        const double ax = bx;
        const double ay = by;
        bx = x_of(points[i]);
        by = y_of(points[i]);
        if (ax > high)
            break;
        if (bx < low)
            continue;
        if (!(IsNumber(ax) && IsNumber(ay) && IsNumber(bx) && IsNumber(by))) {
            line.End();
            continue;
        }
        if (along.Hides(i, ax, ay, bx, by)) {
            line.End();
            continue;
        }
        // Each end's disc once: a segment's start, and its end where no segment goes on.
        const bool goes_on = i + 1 < n && IsNumber(points[i + 1].m_x) && IsNumber(points[i + 1].m_y);
        line.Segment(SegmentBand(ax, ay, bx, by, line_centre, from, to), ax, ay, bx, by, goes_on);
        along.Laid(i);
    }
    line.End();
}

// Whether a line whose x never goes back lays nothing in the band of columns first ... last,
// whose points it reads there are reach (count points in all): no segment reaches the band,
// or, claiming, every pixel of the band within reach of the box of those points is claimed
// (the box across the band where the line goes on beyond it either side).
inline bool HiddenInBand(const LineOutlines::BandReach& reach, size_t count, double w, double h, double line_centre,
                         int first, int last, const BandPixels& pixels)
{
    if (reach.start >= count)
        return true;
    return IsNumber(reach.low) && IsNumber(reach.high) &&
           pixels.Hidden(std::max(first - 1.0, Held(reach.left * w)), std::min(last + 1.0, Held(reach.right * w)),
                         Held((1.0 - reach.high) * h), Held((1.0 - reach.low) * h), CSeriesCoverMap::LINE_REACH,
                         line_centre);
}

// Whether runs of segments are tried for hidden for line s (count points, x never going back)
// in band band of columns columns.
inline bool TriesRuns(const LineOutlines& lines, size_t s, size_t count, size_t band, double h, int columns)
{
    const LineOutlines::BandReach& reach = lines.Reach(s, band);
    const size_t end = std::min(lines.End(s, band), count);
    const bool sparse = end >= reach.start && end - reach.start <= SPARSE_POINTS * static_cast<size_t>(columns);
    return !(sparse && (reach.high - reach.low) * h > STEEP_ROWS);
}

// The first of the points from i on whose x (times w) is not short of bound, and the first
// beyond it, in a line whose x never goes back.
template <class Points> size_t FirstReaching(const Points& p, size_t n, double w, size_t i, double bound)
{
    while (i < n && p[i].m_x * w < bound)
        ++i;
    return i;
}

template <class Points> size_t FirstBeyond(const Points& p, size_t n, double w, size_t i, double bound)
{
    while (i < n && p[i].m_x * w <= bound)
        ++i;
    return i;
}

#if ZVO_COVER_WIDE
// SpanToBeyond two points (x, y, x, y) a register, two registers at a time and then one, up
// to the pair that holds the first point from from on beyond bound (x × w above it, or not a
// number): found, that point is returned (the pair's first where that is beyond and from on,
// its second otherwise: x never goes back), the lowest (not a number where one is not) and
// highest y of the points up to it in low and high. Otherwise (no pair holds it, or the one
// that holds a point beyond lies wholly before from) the pairs stop there, returned with the
// bounds of the points before it, for the points one by one to go on from.
__attribute__((target("avx2"))) size_t WideSpanToBeyond(const wxPoint2DDouble* p, size_t n, double w, size_t first,
                                                        size_t from, double bound, double& low, double& high,
                                                        bool& found)
{
    constexpr int X_LANES = 0x5;
    constexpr int Y_LANES = 0xa;
    const double* points = reinterpret_cast<const double*>(p);
    const __m256d scale = _mm256_set1_pd(w);
    const __m256d beyond = _mm256_set1_pd(bound);
    __m256d lows = _mm256_set1_pd(std::numeric_limits<double>::infinity());
    __m256d highs = _mm256_set1_pd(-std::numeric_limits<double>::infinity());
    __m256d gaps = _mm256_setzero_pd();
    size_t i = first;
    for (; i + 4 <= n; i += 4) {
        const __m256d p01 = _mm256_loadu_pd(points + 2 * i);
        const __m256d p23 = _mm256_loadu_pd(points + 2 * i + 4);
        const __m256d over = _mm256_or_pd(_mm256_cmp_pd(_mm256_mul_pd(p01, scale), beyond, _CMP_NLE_UQ),
                                          _mm256_cmp_pd(_mm256_mul_pd(p23, scale), beyond, _CMP_NLE_UQ));
        if ((_mm256_movemask_pd(over) & X_LANES) != 0)
            break;
        lows = _mm256_min_pd(p01, _mm256_min_pd(p23, lows));
        highs = _mm256_max_pd(p01, _mm256_max_pd(p23, highs));
        gaps = _mm256_or_pd(gaps, _mm256_cmp_pd(p01, p23, _CMP_UNORD_Q));
    }
    found = false;
    for (; i + 2 <= n; i += 2) {
        __m256d pair = _mm256_loadu_pd(points + 2 * i);
        const int ends = _mm256_movemask_pd(_mm256_cmp_pd(_mm256_mul_pd(pair, scale), beyond, _CMP_NLE_UQ)) & X_LANES;
        if (ends != 0) {
            if (i + 1 < from)
                break;
            // The pair's second point left out (its first taken twice) where its first ends.
            const bool first_ends = i >= from && (ends & 1) != 0;
            if (first_ends)
                pair = _mm256_permute2f128_pd(pair, pair, 0x00);
            i += first_ends ? 0 : 1;
            found = true;
        }
        lows = _mm256_min_pd(pair, lows);
        highs = _mm256_max_pd(pair, highs);
        gaps = _mm256_or_pd(gaps, _mm256_cmp_pd(pair, pair, _CMP_UNORD_Q));
        if (found)
            break;
    }
    alignas(32) double lane_lows[4];
    alignas(32) double lane_highs[4];
    _mm256_store_pd(lane_lows, lows);
    _mm256_store_pd(lane_highs, highs);
    low = (_mm256_movemask_pd(gaps) & Y_LANES) == 0 ? std::min(lane_lows[1], lane_lows[3]) : std::nan("");
    high = std::max(lane_highs[1], lane_highs[3]);
    return i;
}
#endif

// Whether the count pixels from at on hold no series (a whole band of rows read as one).
template <int BAND> inline bool NoneCovered(const uint32_t* at, int count)
{
    uint32_t held = 0;
    if (count == BAND) {
        for (int k = 0; k < BAND; ++k)
            held |= at[k];
        return held == 0;
    }
    for (int k = 0; k < count; ++k)
        held |= at[k];
    return held == 0;
}

// Whether a series is a line handed with the outline of its points as they are.
inline bool Outlined(const CSeriesCoverMap::Series& series)
{
    return !series.dots && series.outline && series.outline->Describes(series.points->size());
}

// The samples a line is read from, where its owner handed it as those (nullptr otherwise).
inline const CLineOutline::Samples* SampledLine(const CSeriesCoverMap::Series& series)
{
    return !series.dots && series.outline && series.outline->ReadsFromSamples(series.points->size())
               ? series.outline->Sampled()
               : nullptr;
}

// what(points) of a line, read from its samples where it is handed as those.
template <class What> void WithPoints(const CSeriesCoverMap::Series& series, What&& what)
{
    if (const CLineOutline::Samples* samples = SampledLine(series))
        what(SampledPoints{*samples, series.points->size()});
    else
        what(*series.points);
}

// Asks the processor to fetch what the reaches of a line handed with its outline read: its
// blocks' boxes and the points after its last whole block (each line's lie apart from the
// others', too few for the processor to fetch ahead by itself).
// work(t) for each t below count, at once on the kept threads where given, on threads started
// for it otherwise (at most as many as the cores this process may run on).
void RunEach(seriescover::KeptThreads* kept, size_t count, const std::function<void(size_t)>& work)
{
    count = std::clamp<size_t>(count, 1, ZvoAvailableCores());
    if (count == 1)
        work(0);
    else if (kept)
        kept->Run(count, work);
    else
        CToolkitThread::RunOnThreadCount(count, count, [&work](size_t first, size_t end) {
            for (size_t t = first; t < end; ++t)
                work(t);
        });
}

inline void FetchOutline(const CSeriesCoverMap::Series& series)
{
    if (!Outlined(series))
        return;
    constexpr size_t LINE_BYTES = 64;
    const char* boxes = reinterpret_cast<const char*>(series.outline->Boxes());
    const size_t box_bytes = series.outline->BoxCount() * sizeof(LineOutlines::Box);
    for (size_t at = 0; at < box_bytes; at += LINE_BYTES)
        __builtin_prefetch(boxes + at);
    const size_t n = series.points->size();
    const size_t whole = n / LineOutlines::BLOCK * LineOutlines::BLOCK;
    if (whole == n)
        return;
    WithPoints(series, [&](const auto& points) { FetchPoints(points, std::max<size_t>(whole, 1) - 1, n); });
}

} // namespace

void LineOutlines::Read(const std::vector<CSeriesCoverMap::Series>& series, unsigned threads, double w,
                        const std::vector<double>& band_lows, const std::vector<double>& band_highs,
                        const CSeriesCoverMap::SeriesRead& read, KeptThreads* kept)
{
    // Each line's boxes and reaches are written by the thread that reads it, and read only
    // for the lines whose x never goes back: the room kept from the lay-in before is not
    // cleared. A line handed with its outline keeps its boxes there.
    m_increasing.assign(series.size(), 0);
    // The boxes of a line handed kept serve again where every line's boxes stay where they
    // were.
    std::vector<size_t>& first = m_first_next;
    first.assign(series.size() + 1, 0);
    for (size_t s = 0; s < series.size(); ++s)
        first[s + 1] = first[s] + (series[s].dots || Outlined(series[s]) ? 0 : series[s].points->size() / BLOCK);
    if (first != m_first) {
        m_blocks_of.assign(series.size(), nullptr);
        m_blocks_count.assign(series.size(), 0);
    }
    m_first.swap(first);
    m_boxes.resize(m_first.back());
    m_boxes_of.resize(series.size());
    for (size_t s = 0; s < series.size(); ++s)
        m_boxes_of[s] = Outlined(series[s]) ? series[s].outline->Boxes() : m_boxes.data() + m_first[s];
    m_lines = series.size();
    m_bands = band_lows.size();
    m_reach.resize(m_lines * m_bands);
    // The outlines of a few lines on are fetched while one is read. The threads take runs of
    // series in turn, so that one that starts late or reads slower memory reads fewer.
    constexpr size_t FETCH_AHEAD = 4;
    constexpr size_t RUN = 128;
    const size_t runs = (series.size() + RUN - 1) / RUN;
    std::atomic<size_t> next_run{0};
    RunEach(kept, std::min<size_t>(threads, runs), [&](size_t) {
        for (size_t run = next_run++; run < runs; run = next_run++) {
            const size_t first = run * RUN;
            const size_t end = std::min(first + RUN, series.size());
            for (size_t s = first; s < std::min(first + FETCH_AHEAD, end); ++s)
                FetchOutline(series[s]);
            for (size_t s = first; s < end; ++s) {
                if (s + FETCH_AHEAD < end)
                    FetchOutline(series[s + FETCH_AHEAD]);
                const bool kept = series[s].kept && m_blocks_of[s] == series[s].points &&
                                  m_blocks_count[s] == series[s].points->size();
                m_increasing[s] = ReadLine(series[s], s, w, band_lows, band_highs, kept) ? 1 : 0;
                if (read)
                    read(s);
            }
        }
    });
}

bool LineOutlines::ReadLine(const CSeriesCoverMap::Series& series, size_t s, double w,
                            const std::vector<double>& band_lows, const std::vector<double>& band_highs,
                            bool blocks_kept)
{
    const std::vector<wxPoint2DDouble>& points = *series.points;
    if (blocks_kept && !series.dots && !Outlined(series)) {
        // Its boxes are the ones read before: read as a line handed with its outline is.
        ReadReachesByBlocks(points, s, w, band_lows, band_highs);
        return true;
    }
    m_blocks_of[s] = nullptr;
    m_blocks_count[s] = 0;
    if (series.dots)
        return false;
    if (Outlined(series)) {
        // Handed over: the bands read the points only round their ends.
        if (!series.outline->Increasing())
            return false;
        WithPoints(series, [&](const auto& line) { ReadReachesByBlocks(line, s, w, band_lows, band_highs); });
        return true;
    }
    if (!CLineOutline::ReadBlocks(points.data(), points.size(), m_boxes.data() + m_first[s], m_wide))
        return false;
    m_blocks_of[s] = &points;
    m_blocks_count[s] = points.size();
    ReadReaches(points, s, w, band_lows, band_highs);
    return true;
}

void LineOutlines::ReadReaches(const std::vector<wxPoint2DDouble>& points, size_t s, double w,
                               const std::vector<double>& band_lows, const std::vector<double>& band_highs)
{
    // The turn to pixels keeps the points' order: each band's first segment and the first
    // point beyond it are found walking on from the band before's (a search by halves
    // mispredicts most of its steps).
    // The bands' bounds lie far inside FAR_PIXELS, where holding a point's x moves it to no
    // other side of them.
    const wxPoint2DDouble* p = points.data();
    const size_t n = points.size();
    size_t at = std::min<size_t>(1, n);
    size_t beyond = at;
    for (size_t band = 0; band < m_bands; ++band) {
        if (band > 0 && at < n && band_lows[band] <= band_highs[band - 1]) {
            // The band before ends at or beyond this one's lowest x: its first point beyond it
            // is this band's first reaching one, or follows those lying right on that x.
            size_t first = beyond;
            while (first > at && p[first - 1].m_x * w >= band_lows[band])
                --first;
            at = first;
        } else {
            at = FirstReaching(p, n, w, at, band_lows[band]);
        }
        BandReach& reach = StartReach(s, band, at);
        if (at == n)
            continue;
        // The segments from the start's on to the one that starts beyond the band's highest x.
        beyond = SpanToBeyond(p, n, w, at - 1, std::max(beyond, at), band_highs[band], reach);
        reach.left = p[at - 1].m_x;
        reach.right = p[std::min(beyond, n - 1)].m_x;
    }
}

size_t LineOutlines::SpanToBeyond(const wxPoint2DDouble* p, size_t n, double w, size_t first, size_t from,
                                  double bound, BandReach& reach) const
{
    size_t i = first;
#if ZVO_COVER_WIDE
    if (m_wide) {
        double low = 0.0;
        double high = 0.0;
        bool found = false;
        i = WideSpanToBeyond(p, n, w, first, from, bound, low, high, found);
        Widen(reach, low, high);
        if (found)
            return i;
    }
#endif
    // Where the pairs stopped short, one point at a time from there.
    const size_t beyond = FirstBeyond(p, n, w, std::max(i, from), bound);
    RowSpan(p, i, std::min(beyond, n - 1) + 1, reach);
    return beyond;
}

void LineOutlines::RowSpan(const wxPoint2DDouble* p, size_t first, size_t end, BandReach& reach)
{
    // Two points at a time, each on bounds of its own held in registers (the reach may lie
    // where the points do, as far as the compiler knows). A y that is not a number is passed
    // over by the highest bound and makes the lowest not a number.
    double low0 = reach.low, low1 = reach.low;
    double high0 = reach.high, high1 = reach.high;
    bool numbers = true;
    size_t i = first;
    for (; i + 2 <= end; i += 2) {
        const double y0 = p[i].m_y;
        const double y1 = p[i + 1].m_y;
        numbers &= y0 == y0 && y1 == y1;
        low0 = std::min(low0, y0);
        low1 = std::min(low1, y1);
        high0 = std::max(high0, y0);
        high1 = std::max(high1, y1);
    }
    for (; i < end; ++i) {
        numbers &= IsNumber(p[i].m_y);
        low0 = std::min(low0, p[i].m_y);
        high0 = std::max(high0, p[i].m_y);
    }
    reach.low = numbers ? std::min(low0, low1) : std::nan("");
    reach.high = std::max(high0, high1);
}

template <class Points>
void LineOutlines::ReadReachesByBlocks(const Points& points, size_t s, double w, const std::vector<double>& band_lows,
                                       const std::vector<double>& band_highs)
{
    // As ReadReaches, from the blocks' boxes: a band starts at the first segment of the block
    // that holds its first one (the segments before it reach no column of the band), and
    // spans at least the rows of the blocks from the one that holds the point before it up to
    // the one that holds the first point beyond it; only the points after the last whole
    // block are read.
    const Points& p = points;
    const size_t n = points.size();
    const Box* boxes = m_boxes_of[s];
    const size_t blocks = n / BLOCK;
    size_t first_block = 0;
    size_t beyond_block = 0;
    size_t at = std::min<size_t>(1, n);
    size_t beyond = at;
    for (size_t band = 0; band < m_bands; ++band) {
        while (first_block < blocks && boxes[first_block].right * w < band_lows[band])
            ++first_block;
        at = std::max(at, first_block * BLOCK);
        if (first_block == blocks)
            at = FirstReaching(p, n, w, at, band_lows[band]);
        BandReach& reach = StartReach(s, band, at);
        if (at == n)
            continue;
        beyond_block = std::max(beyond_block, first_block);
        while (beyond_block < blocks && boxes[beyond_block].right * w <= band_highs[band])
            ++beyond_block;
        // From the block of the point before the start.
        for (size_t b = (at - 1) / BLOCK; b <= beyond_block && b < blocks; ++b)
            Widen(reach, boxes[b].low, boxes[b].high);
        if (beyond_block < blocks)
            continue;
        // The points after the last whole block, up to the first beyond the band.
        beyond = FirstBeyond(p, n, w, std::max({beyond, at, blocks * BLOCK}), band_highs[band]);
        for (size_t i = std::max(at - 1, blocks * BLOCK); i <= std::min(beyond, n - 1); ++i)
            Widen(reach, p[i].m_y, p[i].m_y);
    }
}

void LineOutlines::FetchAhead(const std::vector<CSeriesCoverMap::Series>& series, size_t s, size_t band) const
{
    // The band's points from the start of its first segment to the end of the one that
    // reaches the next band (at most a few of the processor's lines).
    const size_t n = series[s].points->size();
    const size_t first = Start(s, band);
    if (first >= n)
        return;
    const size_t end = std::min(End(s, band), n - 1) + 1;
    WithPoints(series[s], [&](const auto& points) { FetchPoints(points, first - 1, end); });
    const Box* boxes = Boxes(s);
    const size_t blocks = n / BLOCK;
    if ((first - 1) / BLOCK < blocks)
        __builtin_prefetch(boxes + (first - 1) / BLOCK);
}

CSeriesCoverMap::KeptOutlines::KeptOutlines()
    : m_lines(std::make_unique<LineOutlines>()), m_threads(std::make_unique<seriescover::KeptThreads>())
{
}

CSeriesCoverMap::KeptOutlines::~KeptOutlines() = default;

CSeriesCoverMap::KeptOutlines::KeptOutlines(const KeptOutlines&) : KeptOutlines() {}

CSeriesCoverMap::KeptOutlines& CSeriesCoverMap::KeptOutlines::operator=(const KeptOutlines&)
{
    return *this;
}

std::vector<CSeriesCoverMap::Units> CSeriesCoverMap::UnitsOfThisProcessor()
{
    std::vector<Units> units = {Units::kBaseline};
#if ZVO_COVER_WIDE
    if (CLineOutline::HasWideUnits())
        units.push_back(Units::kAvx2);
#endif
    return units;
}

CSeriesCoverMap::Units CSeriesCoverMap::BestUnits()
{
    return UnitsOfThisProcessor().back();
}

void CSeriesCoverMap::Reset(int width, int height)
{
    m_width = std::max(width, 0);
    m_height = std::max(height, 0);
    m_rows = static_cast<size_t>(m_height);
    // A map that grows takes room for an eighth more, so that the small steps of a window
    // dragged larger do not each move it into new memory (the pages then faulted in anew).
    const size_t pixels = static_cast<size_t>(m_width) * m_rows;
    if (pixels > m_top.capacity())
        m_top.reserve(pixels + pixels / 8);
    m_top.assign(pixels, 0u);
    m_held = 0;
}

void CSeriesCoverMap::LayBand(const std::vector<Series>& series, const LineOutlines& lines, double w, double h,
                              double line_centre, int from, int to, size_t band)
{
    // The points of a few series on are fetched while one is laid.
    constexpr size_t FETCH_AHEAD = 4;
    const auto x_of = [w](const wxPoint2DDouble& p) { return Held(p.m_x * w); };
    const auto y_of = [h](const wxPoint2DDouble& p) { return Held((1.0 - p.m_y) * h); };
    BandPixels pixels(m_top.data(), m_rows, m_height, from, to, ClaimFloor(series, from, to), m_units == Units::kAvx2);
    const auto order = [&](size_t k) { return pixels.Claiming() ? series.size() - 1 - k : k; };
    // Whether a line whose x never goes back lays nothing here: what it reaches of the band
    // is claimed. Claims only grow, so a line found hidden ahead is hidden when its turn comes.
    const auto hidden = [&](size_t s) {
        return HiddenInBand(lines.Reach(s, band), series[s].points->size(), w, h, line_centre, from, to, pixels);
    };
    bool hidden_ahead[FETCH_AHEAD + 1] = {};
    for (size_t k = 0; k < std::min(FETCH_AHEAD, series.size()); ++k)
        hidden_ahead[k] = lines.Increasing(order(k)) && hidden(order(k));
    for (size_t k = 0; k < series.size(); ++k) {
        const size_t s = order(k);
        if (k + FETCH_AHEAD < series.size()) {
            const size_t ahead = order(k + FETCH_AHEAD);
            const bool passed = lines.Increasing(ahead) && hidden(ahead);
            hidden_ahead[(k + FETCH_AHEAD) % (FETCH_AHEAD + 1)] = passed;
            if (lines.Increasing(ahead) && !passed)
                lines.FetchAhead(series, ahead, band);
        }
        if (hidden_ahead[k % (FETCH_AHEAD + 1)])
            continue;
        const std::vector<wxPoint2DDouble>& points = *series[s].points;
        const uint32_t number = series[s].number;
        if (series[s].dots) {
            LayDots(points, number, w, h, from, to, pixels);
            continue;
        }
        const auto cover = [&pixels, line_centre, number](int x, double low, double high) {
            pixels.Fill(x, low, high, line_centre, number);
        };
        if (lines.Increasing(s)) {
            const bool runs = TriesRuns(lines, s, points.size(), band, h, to - from + 1);
            WithPoints(series[s], [&](const auto& line) {
                LayIncreasing(line, lines.Boxes(s), lines.Start(s, band), lines.End(s, band), w, h, line_centre, from,
                              to, pixels, cover, runs);
            });
            continue;
        }
        // A line that goes back is laid in segment by segment.
        const size_t n = points.size();
        const double low = from - LINE_REACH + line_centre;
        const double high = to + LINE_REACH + line_centre;
        for (size_t i = 1; i < n; ++i) {
            const double ax = x_of(points[i - 1]);
            const double bx = x_of(points[i]);
            if (std::max(ax, bx) < low || std::min(ax, bx) > high)
                continue;
            const double ay = y_of(points[i - 1]);
            const double by = y_of(points[i]);
            if (!(IsNumber(ax) && IsNumber(ay) && IsNumber(bx) && IsNumber(by)) ||
                pixels.HiddenSegment(ax, ay, bx, by, line_centre))
                continue;
            if (pixels.HiddenAlong(ax, ay, bx, by, line_centre))
                continue;
            // Each end's disc once: a segment's start, and its end where no segment goes on.
            const bool goes_on = i + 1 < n && IsNumber(points[i + 1].m_x) && IsNumber(points[i + 1].m_y);
            SegmentBand(ax, ay, bx, by, line_centre, from, to).Each(cover);
            EachDiscColumn(ax, ay, line_centre, from, to, cover);
            if (!goes_on)
                EachDiscColumn(bx, by, line_centre, from, to, cover);
        }
    }
}

template <class Pixels>
void CSeriesCoverMap::LayDots(const std::vector<wxPoint2DDouble>& points, uint32_t number, double w, double h, int first,
                              int last, Pixels& pixels)
{
    // A dot reaches the band from within its reach of the band's columns.
    constexpr double r = DOT_REACH;
    const double low = first - r + CENTRE;
    const double high = last + r + CENTRE;
    for (const wxPoint2DDouble& p : points) {
        const double cx = Held(p.m_x * w);
        if (!(cx >= low && cx <= high))
            continue;
        const double cy = Held((1.0 - p.m_y) * h);
        if (!IsNumber(cy) || pixels.Hidden(cx, cx, cy, cy, r, CENTRE))
            continue;
        const int from = std::max(CeilOf(std::max(cx - r - CENTRE, first - 1.0)), first);
        const int to = std::min(FloorOf(std::min(cx + r - CENTRE, last + 1.0)), last);
        int x = from;
#if ZVO_COVER_WIDE
        if (m_units == Units::kAvx2 && to >= from) {
            int tops[4];
            int bottoms[4];
            const int inside = WideDotRows(cx, cy, r, from, m_height, tops, bottoms);
            for (; x <= std::min(to, from + 3); ++x)
                if ((inside >> (x - from) & 1) != 0 && tops[x - from] <= bottoms[x - from])
                    pixels.FillRows(x, tops[x - from], bottoms[x - from], number);
        }
#endif
        for (; x <= to; ++x) {
            const double tx = x + CENTRE - cx;
            if (tx * tx <= r * r) {
                const double half = std::sqrt(r * r - tx * tx);
                pixels.Fill(x, cy - half, cy + half, CENTRE, number);
            }
        }
    }
}

uint32_t CSeriesCoverMap::ClaimFloor(const std::vector<Series>& series, int first, int last) const
{
    // The series are claimed from the last back where every one's number lies above every
    // number the band's pixels hold.
    uint32_t floor = UINT32_MAX;
    for (const Series& one : series)
        floor = std::min(floor, one.number);
    if (floor == 0 || series.size() < CLAIMED_SERIES)
        return 0;
    // The pixels are read only where some number laid since the map was reset reaches it.
    if (m_held < floor)
        return floor;
    const uint32_t* begin = m_top.data() + static_cast<size_t>(first) * m_rows;
    const uint32_t* end = m_top.data() + static_cast<size_t>(last + 1) * m_rows;
    uint32_t held = 0;
    for (const uint32_t* at = begin; at != end; ++at)
        held = std::max(held, *at);
    return held < floor ? floor : 0;
}

int CSeriesCoverMap::BandsForThreads(const std::vector<Series>& series, int threads)
{
    size_t lines = 0;
    size_t points = 0;
    for (const Series& one : series) {
        lines += one.dots ? 0 : 1;
        points += one.dots ? 0 : one.points->size();
    }
    const size_t wanted = lines == 0 ? 0 : points / lines / LINE_POINTS_PER_BAND;
    return static_cast<int>(std::clamp<size_t>(wanted, static_cast<size_t>(threads) * BANDS_PER_THREAD,
                                               static_cast<size_t>(threads) * MOST_BANDS_PER_THREAD));
}

void CSeriesCoverMap::Lay(const std::vector<Series>& series, double w, double h, double line_centre, int workers,
                          const SeriesRead& read)
{
    if (m_top.empty() || series.empty()) {
        for (size_t s = 0; read && s < series.size(); ++s)
            read(s);
        return;
    }
    const int threads = std::clamp(workers, 1, std::max(m_width / 64, 1));
    // Bands of columns small enough to stay in the processor's cache while every series is
    // laid into them, a few for each thread, each thread taking the next band left. Each band
    // is laid alone, so the map does not depend on the threads.
    const size_t band_bytes = m_rows * sizeof(uint32_t) * static_cast<size_t>(m_width);
    const int bands =
        std::clamp(std::max(BandsForThreads(series, threads), static_cast<int>(band_bytes / CACHED_BAND_BYTES)), 1,
                   std::max(m_width / MIN_BAND_COLUMNS, 1));
    const int band = (m_width + bands - 1) / bands;
    // Where each band begins in the lines whose x never goes back.
    std::vector<double> band_lows;
    std::vector<double> band_highs;
    for (int b = 0; b < bands && b * band < m_width; ++b) {
        band_lows.push_back(b * band - LINE_REACH + line_centre);
        band_highs.push_back(std::min((b + 1) * band, m_width) - 1 + LINE_REACH + line_centre);
    }
    LineOutlines& lines = m_outlines.Lines();
    lines.UseWideUnits(m_units == Units::kAvx2);
    lines.Read(series, static_cast<unsigned>(threads), w, band_lows, band_highs, read, &m_outlines.Threads());
    std::atomic<size_t> next_band{0};
    RunEach(&m_outlines.Threads(), static_cast<size_t>(threads), [&](size_t) {
        for (size_t b = next_band++; b < band_lows.size(); b = next_band++)
            LayBand(series, lines, w, h, line_centre, static_cast<int>(b) * band,
                    std::min((static_cast<int>(b) + 1) * band, m_width) - 1, b);
    });
    for (const Series& one : series)
        m_held = std::max(m_held, one.number);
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

void CSeriesCoverMap::TakeCovered(int first, int last, std::vector<uint32_t>& covered)
{
    covered.clear();
    first = std::max(first, 0);
    last = std::min(last, m_width - 1);
    if (first > last)
        return;
    // Most pixels of a thin line's columns hold none: passed over a group at a time.
    constexpr int GROUP = 16;
    const size_t begin = static_cast<size_t>(first) * m_rows;
    const size_t end = static_cast<size_t>(last + 1) * m_rows;
    uint32_t* top = m_top.data();
    size_t i = begin;
    for (; i + GROUP <= end; i += GROUP) {
        if (NoneCovered<GROUP>(top + i, GROUP))
            continue;
        for (size_t k = i; k < i + GROUP; ++k)
            if (top[k] != 0) {
                covered.push_back(static_cast<uint32_t>(k));
                top[k] = 0;
            }
    }
    for (; i < end; ++i)
        if (top[i] != 0) {
            covered.push_back(static_cast<uint32_t>(i));
            top[i] = 0;
        }
}

void CSeriesCoverMap::LayCovered(const std::vector<uint16_t>& covered, uint32_t number)
{
    const size_t n = std::min(covered.size(), m_top.size());
    m_held = std::max(m_held, number);
    for (size_t i = 0; i < n; ++i)
        if (covered[i] != 0)
            m_top[i] = number;
}

void CSeriesCoverMap::LayCoveredUnder(const std::vector<uint32_t>& places, uint32_t number)
{
    m_held = std::max(m_held, number);
    uint32_t* top = m_top.data();
    const size_t n = m_top.size();
    for (const uint32_t i : places)
        if (i < n)
            top[i] = std::max(top[i], number);
}

// Its loops run over every pixel at every paint: the function starts on a cache line of its
// own, so that code added before it elsewhere does not move them across line boundaries (a
// tenth of the paint's time either way).
__attribute__((aligned(64))) void CSeriesCoverMap::WriteOnto(const TracePixels& pixels,
                                                             const std::vector<uint32_t>& colours) const
{
    if (!pixels.data)
        return;
    const int width = std::min(m_width, pixels.width);
    const int height = std::min(m_height, pixels.height);
    const size_t known = colours.size();
    // The map is read in its order, column after column, a strip of columns at a time whose
    // pixels of a row share the target's cache lines (those of every row stay in the cache
    // while the strip is written); a column's rows that hold no series (most of them, in a
    // chart of thin lines) are passed over a band at a time.
    constexpr int STRIP = 16;
    constexpr int BAND = 16;
    for (int x0 = 0; x0 < width; x0 += STRIP) {
        const int x1 = std::min(x0 + STRIP, width);
        for (int x = x0; x < x1; ++x) {
            const uint32_t* column = m_top.data() + static_cast<size_t>(x) * m_rows;
            for (int y0 = 0; y0 < height; y0 += BAND) {
                const int y1 = std::min(y0 + BAND, height);
                if (NoneCovered<BAND>(column + y0, y1 - y0))
                    continue;
                for (int y = y0; y < y1; ++y) {
                    const uint32_t n = column[y];
                    if (n != 0 && n < known)
                        pixels.Row(y)[x] = 0xff000000u | colours[n];
                }
            }
        }
    }
}
