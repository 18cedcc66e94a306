// The pixels of a long line, kept by runs.
#include "CLineRunCover.h"

#include "CToolkitThread.h"
#include "LineRunReach.h"
#include "SeriesCoverGeometry.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>

#include <emmintrin.h>

void CLineRunCover::Rebuild(int columns, int rows, double w, double h, double line_centre)
{
    m_columns = columns;
    m_rows = rows;
    m_w = w;
    m_h = h;
    m_centre = line_centre;
    m_runs.clear();
    m_counts.assign(static_cast<size_t>(std::max(columns, 0)) * static_cast<size_t>(std::max(rows, 0)), 0);
}

namespace {

// A point's term of a run's fingerprint: its bits and its place in the run mixed on their own
// (no chain from point to point, so the read of the points is the cost; one point changed
// changes one term).
inline uint64_t PrintTerm(uint64_t x, uint64_t y, size_t i)
{
    uint64_t a = (x + i * 0x9e3779b97f4a7c15ull) * 0xff51afd7ed558ccdull;
    a ^= a >> 29;
    uint64_t b = (y ^ a) * 0xc4ceb9fe1a85ec53ull;
    b ^= b >> 32;
    return b;
}

inline uint64_t PrintStart(size_t count)
{
    return 0x243f6a8885a308d3ull ^ count;
}

} // namespace

uint64_t CLineRunCover::RunPrint(const wxPoint2DDouble* first, size_t count)
{
    uint64_t sum = PrintStart(count);
    for (size_t i = 0; i < count; ++i) {
        uint64_t xy[2];
        std::memcpy(xy, &first[i], sizeof xy);
        sum += PrintTerm(xy[0], xy[1], i);
    }
    return sum;
}

void CLineRunCover::Count(const std::vector<uint32_t>& covered, int step)
{
    for (const uint32_t i : covered)
        m_counts[i] = static_cast<uint16_t>(m_counts[i] + step);
}

// The pixels a run covers, a bit for each, column by column (a column's rows one after the
// other, a word more at its end so that any of its rows may be read eight bytes at a time).
// Each segment is laid in as the map lays a line that goes back: its band and its start's
// disc (its end's too where no segment goes on), each filled on its own; a segment whose
// reach holds only pixels already set is passed over, as nothing of it could show.
class CLineRunCover::RunBits
{
public:
    RunBits(int columns, int rows, double line_centre)
        : m_columns(std::max(columns, 0)), m_rows(std::max(rows, 0)), m_centre(line_centre),
          m_below(static_cast<int64_t>((CSeriesCoverMap::LINE_REACH + line_centre) * FIXED) + FIXED_OUT),
          m_above(static_cast<int64_t>((CSeriesCoverMap::LINE_REACH - line_centre) * FIXED) + FIXED_OUT),
          m_stride(static_cast<size_t>(m_rows) / WORD_BITS + 2),
          m_words(static_cast<size_t>(m_columns) * m_stride, 0)
    {
    }
    // Lays the line of the count points from p in (fractions of a plot w × h, as the map
    // turns them into pixels) and returns their fingerprint (as RunPrint).
    uint64_t Line(const wxPoint2DDouble* p, size_t count, double w, double h)
    {
        using seriescover::IsNumber;
        uint64_t print = PrintStart(count);
        // Each point's pixel and the columns and rows within the reach (and the margin) of
        // it, once, a block of points at a time: a segment's start is the one before's end
        // (slot 0 holds the block before's last point).
        for (size_t start = 0; start < count; start += BLOCK) {
            const size_t n = std::min(BLOCK, count - start);
            print += Places(p + start, n, w, h, start);
            for (size_t k = start == 0 ? 2 : 1; k <= n; ++k) {
                // A segment with an end whose place is not a number is left out.
                if (!(m_placed[k - 1] & m_placed[k]))
                    continue;
                // The box of the segment's reach, and that within the plot.
                const int wide_from = std::min(m_from[k - 1], m_from[k]);
                const int wide_to = std::max(m_to[k - 1], m_to[k]);
                const int wide_top = std::min(m_top[k - 1], m_top[k]);
                const int wide_bottom = std::max(m_bottom[k - 1], m_bottom[k]);
                const int from = std::max(wide_from, 0);
                const int to = std::min(wide_to, m_columns - 1);
                const int top = std::max(wide_top, 0);
                const int bottom = std::min(wide_bottom, m_rows - 1);
                if (from > to || top > bottom)
                    continue;
                const double ax = m_x[k - 1];
                const double ay = m_y[k - 1];
                const double bx = m_x[k];
                const double by = m_y[k];
                // Only a short segment is tested, its ends near the pixels tested (where the
                // test's rounding stays within the margin).
                if (wide_to - wide_from < HIDDEN_COLUMNS && wide_bottom - wide_top < HIDDEN_ROWS &&
                    Hidden(ax, ay, bx, by, from, to, top, bottom))
                    continue;
                const size_t i = start + k - 1;
                const bool goes_on = i + 1 < count && IsNumber(p[i + 1].m_x) && IsNumber(p[i + 1].m_y);
                Segment(ax, ay, bx, by, goes_on);
            }
            Keep(0, n);
        }
        return print;
    }
    // The set pixels as places in the map (column by column, in order), all cleared.
    void Take(std::vector<uint32_t>& covered)
    {
        covered.clear();
        for (int x = m_left; x <= m_right; ++x) {
            uint64_t* column = m_words.data() + static_cast<size_t>(x) * m_stride;
            const uint32_t place = static_cast<uint32_t>(static_cast<size_t>(x) * static_cast<size_t>(m_rows));
            for (size_t word = 0; word + 1 < m_stride; ++word) {
                for (uint64_t bits = column[word]; bits != 0; bits &= bits - 1)
                    covered.push_back(place + static_cast<uint32_t>(word * WORD_BITS) +
                                      static_cast<uint32_t>(__builtin_ctzll(bits)));
                column[word] = 0;
            }
        }
        m_left = m_columns;
        m_right = -1;
    }

private:
    static constexpr int WORD_BITS = 64;
    // The widest box of a segment tested for hidden before it is laid in (the short segments
    // most of a loop is made of; a longer one mostly shows, and its box holds many pixels off
    // it), and the margin round its reach that the rounding of the test stays well within.
    static constexpr int HIDDEN_COLUMNS = 8;
    static constexpr int HIDDEN_ROWS = 16;
    static constexpr double HIDDEN_MARGIN = linerun::REACH_MARGIN;
    static constexpr int FIXED_BITS = 10;
    static constexpr double FIXED = 1 << FIXED_BITS;
    static constexpr int64_t FIXED_OUT = 3;

    // The points of a block laid in at a time, and where they stand (slot 0 the last of the
    // block before).
    static constexpr size_t BLOCK = 256;
    // Pixels further out than this are as far for the columns and rows within reach, so that
    // their fixed point fits 32 bits: a plot is far smaller, so a segment with one end held
    // here and the other in the plot has a box wider than any tested for hidden, and one
    // with both ends beyond one edge has no box in the plot.
    static constexpr double FIXED_FAR = 2.0e6;

    void Keep(size_t slot, size_t from)
    {
        m_x[slot] = m_x[from];
        m_y[slot] = m_y[from];
        m_from[slot] = m_from[from];
        m_to[slot] = m_to[from];
        m_top[slot] = m_top[from];
        m_bottom[slot] = m_bottom[from];
        m_placed[slot] = m_placed[from];
    }
    // Places the n points from p (the first the start-th of the line) into slots 1 ... n:
    // each one's pixel (x, y), whether both are numbers, and the columns from ... to and rows
    // top ... bottom whose centres lie within the reach and the margin of it. Returns their
    // terms of the fingerprint.
    uint64_t Places(const wxPoint2DDouble* p, size_t n, double w, double h, size_t start)
    {
        uint64_t print = 0;
        for (size_t k = 0; k < n; ++k) {
            uint64_t xy[2];
            std::memcpy(xy, &p[k], sizeof xy);
            print += PrintTerm(xy[0], xy[1], start + k);
        }
        // In fixed point, FIXED units a pixel, truncated (less than a unit off), the bounds
        // taken a few units further out: wider than the reach and the margin. Two points at
        // a time, as the one at a time below.
        const __m128d held_high = _mm_set1_pd(seriescover::FAR_PIXELS);
        const __m128d held_low = _mm_set1_pd(-seriescover::FAR_PIXELS);
        const __m128d fixed_high = _mm_set1_pd(FIXED_FAR);
        const __m128d fixed_low = _mm_set1_pd(-FIXED_FAR);
        const __m128d wide = _mm_set1_pd(w);
        const __m128d high = _mm_set1_pd(h);
        const __m128d one = _mm_set1_pd(1.0);
        const __m128d fixed = _mm_set1_pd(FIXED);
        const __m128i below = _mm_set1_epi32(static_cast<int32_t>(m_below));
        const __m128i above = _mm_set1_epi32(static_cast<int32_t>(m_above));
        size_t k = 0;
        for (; k + 2 <= n; k += 2) {
            const __m128d first = _mm_loadu_pd(&p[k].m_x);
            const __m128d second = _mm_loadu_pd(&p[k + 1].m_x);
            // Held: a value not a number stays so (min and max give their second operand).
            const __m128d x =
                _mm_min_pd(held_high, _mm_max_pd(held_low, _mm_mul_pd(_mm_unpacklo_pd(first, second), wide)));
            const __m128d y = _mm_min_pd(
                held_high, _mm_max_pd(held_low, _mm_mul_pd(_mm_sub_pd(one, _mm_unpackhi_pd(first, second)), high)));
            _mm_storeu_pd(&m_x[k + 1], x);
            _mm_storeu_pd(&m_y[k + 1], y);
            const int placed = _mm_movemask_pd(_mm_and_pd(_mm_cmpord_pd(x, x), _mm_cmpord_pd(y, y)));
            m_placed[k + 1] = static_cast<unsigned char>(placed & 1);
            m_placed[k + 2] = static_cast<unsigned char>(placed >> 1);
            const __m128i fx = _mm_cvttpd_epi32(_mm_mul_pd(_mm_min_pd(fixed_high, _mm_max_pd(fixed_low, x)), fixed));
            const __m128i fy = _mm_cvttpd_epi32(_mm_mul_pd(_mm_min_pd(fixed_high, _mm_max_pd(fixed_low, y)), fixed));
            const __m128i v = _mm_unpacklo_epi64(fx, fy);
            const __m128i low = _mm_sub_epi32(_mm_setzero_si128(), _mm_srai_epi32(_mm_sub_epi32(below, v), FIXED_BITS));
            const __m128i upper = _mm_srai_epi32(_mm_add_epi32(v, above), FIXED_BITS);
            _mm_storel_epi64(reinterpret_cast<__m128i*>(&m_from[k + 1]), low);
            _mm_storel_epi64(reinterpret_cast<__m128i*>(&m_top[k + 1]), _mm_unpackhi_epi64(low, low));
            _mm_storel_epi64(reinterpret_cast<__m128i*>(&m_to[k + 1]), upper);
            _mm_storel_epi64(reinterpret_cast<__m128i*>(&m_bottom[k + 1]), _mm_unpackhi_epi64(upper, upper));
        }
        for (; k < n; ++k) {
            const size_t slot = k + 1;
            const double x = seriescover::Held(p[k].m_x * w);
            const double y = seriescover::Held((1.0 - p[k].m_y) * h);
            m_x[slot] = x;
            m_y[slot] = y;
            m_placed[slot] = seriescover::IsNumber(x) && seriescover::IsNumber(y);
            if (!m_placed[slot])
                continue;
            const int32_t fx = static_cast<int32_t>(std::min(FIXED_FAR, std::max(-FIXED_FAR, x)) * FIXED);
            const int32_t fy = static_cast<int32_t>(std::min(FIXED_FAR, std::max(-FIXED_FAR, y)) * FIXED);
            const int32_t low = static_cast<int32_t>(m_below);
            const int32_t upper = static_cast<int32_t>(m_above);
            m_from[slot] = -((low - fx) >> FIXED_BITS);
            m_to[slot] = (fx + upper) >> FIXED_BITS;
            m_top[slot] = -((low - fy) >> FIXED_BITS);
            m_bottom[slot] = (fy + upper) >> FIXED_BITS;
        }
        return print;
    }
    // Lays the segment a-b in (pixels, all numbers; goes_on where a segment starts at b).
    void Segment(double ax, double ay, double bx, double by, bool goes_on)
    {
        const auto fill = [this](int x, double low, double high) { Fill(x, low, high); };
        seriescover::SegmentBand(ax, ay, bx, by, m_centre, 0, m_columns - 1).Each(fill);
        seriescover::EachDiscColumn(ax, ay, m_centre, 0, m_columns - 1, fill);
        if (!goes_on)
            seriescover::EachDiscColumn(bx, by, m_centre, 0, m_columns - 1, fill);
    }
    // The bits of rows top ... top + count − 1 (count at most 56) of column x, in the low bits.
    uint64_t RowBits(int x, int top, int count) const
    {
        const unsigned char* column =
            reinterpret_cast<const unsigned char*>(m_words.data() + static_cast<size_t>(x) * m_stride);
        uint64_t bits = 0;
        std::memcpy(&bits, column + top / 8, sizeof bits);
        return (bits >> (top % 8)) & ((uint64_t{1} << count) - 1);
    }
    // Whether every pixel of columns from ... to, rows top ... bottom (fewer than
    // HIDDEN_COLUMNS and HIDDEN_ROWS) whose centre lies within the reach (and the margin) of
    // the segment a-b is set already.
    __attribute__((always_inline)) bool Hidden(double ax, double ay, double bx, double by, int from, int to, int top,
                                               int bottom) const
    {
        // With the wide units every centre of a box of up to four columns of eight rows is
        // tested at once, where any pixel of it is open.
        if (m_wide && to - from < 4 && bottom - top < 8) {
            const int count = bottom - top + 1;
            const uint64_t all = (uint64_t{1} << count) - 1;
            uint32_t open = 0;
            for (int x = from; x <= to; ++x)
                open |= static_cast<uint32_t>(~RowBits(x, top, count) & all) << (8 * (x - from));
            return open == 0 || (open & linerun::WideReach(ax, ay, bx, by, from, top, m_centre, to - from + 1)) == 0;
        }
        // A segment less than a pixel across: at most two columns, here of at most four rows.
        if (to - from <= 1 && bottom - top <= 3) {
            const int count = bottom - top + 1;
            const uint64_t all = (uint64_t{1} << count) - 1;
            const uint64_t open_from = ~RowBits(from, top, count) & all;
            const uint64_t open_to = to != from ? ~RowBits(to, top, count) & all : 0;
            if ((open_from | open_to) == 0)
                return true;
            const Reach reach(ax, ay, bx, by);
            for (uint64_t left = open_from; left != 0; left &= left - 1)
                if (reach.One(from + m_centre - ax, top + __builtin_ctzll(left) + m_centre - ay))
                    return false;
            for (uint64_t left = open_to; left != 0; left &= left - 1)
                if (reach.One(to + m_centre - ax, top + __builtin_ctzll(left) + m_centre - ay))
                    return false;
            return true;
        }
        const int count = bottom - top + 1;
        const uint64_t all = (uint64_t{1} << count) - 1;
        // Most often every pixel of the box is set (a loop over the ones before it).
        uint64_t held = all;
        for (int x = from; x <= to; ++x)
            held &= RowBits(x, top, count);
        if (held == all)
            return true;
        const Reach reach(ax, ay, bx, by);
        for (int x = from; x <= to; ++x) {
            const uint64_t open = ~RowBits(x, top, count) & all;
            const double px = x + m_centre - ax;
            for (uint64_t left = open; left != 0; left &= left - 1)
                if (reach.One(px, top + __builtin_ctzll(left) + m_centre - ay))
                    return false;
        }
        return true;
    }
    // Which pixel centres lie within the reach (and the margin) of a segment a-b: their
    // distance to it, squared, against the reach's, to a's disc, b's or the line between
    // them (times the length squared).
    struct Reach
    {
        Reach(double ax, double ay, double bx, double by) : dx(bx - ax), dy(by - ay), length2(dx * dx + dy * dy) {}
        // Whether the centre px, py (from a) lies within it.
        bool One(double px, double py) const
        {
            constexpr double reach = CSeriesCoverMap::LINE_REACH + HIDDEN_MARGIN;
            const double along = px * dx + py * dy;
            const double from_a = px * px + py * py;
            if (along <= 0)
                return from_a <= reach * reach;
            if (along >= length2)
                return (px - dx) * (px - dx) + (py - dy) * (py - dy) <= reach * reach;
            return (from_a - reach * reach) * length2 <= along * along;
        }
        double dx;
        double dy;
        double length2;
    };
    // Sets the rows whose centres lie between low and high in column x (as the map fills them).
    void Fill(int x, double low, double high)
    {
        int top = 0;
        int bottom = 0;
        if (!seriescover::RowsOf(m_rows, low, high, m_centre, top, bottom))
            return;
        m_left = std::min(m_left, x);
        m_right = std::max(m_right, x);
        uint64_t* column = m_words.data() + static_cast<size_t>(x) * m_stride;
        for (int word = top / WORD_BITS; word <= bottom / WORD_BITS; ++word) {
            const int first = std::max(top - word * WORD_BITS, 0);
            const int last = std::min(bottom - word * WORD_BITS, WORD_BITS - 1);
            const uint64_t upto = last == WORD_BITS - 1 ? ~uint64_t{0} : (uint64_t{1} << (last + 1)) - 1;
            column[word] |= upto & ~((uint64_t{1} << first) - 1);
        }
    }

    int m_columns;
    int m_rows;
    double m_centre;
    // The bounds of the columns and rows within the reach of a point, from its fixed point
    // (see Places).
    int64_t m_below;
    int64_t m_above;
    size_t m_stride;
    std::vector<uint64_t> m_words;
    // The points of the block laid in (see Places).
    double m_x[BLOCK + 1];
    double m_y[BLOCK + 1];
    int32_t m_from[BLOCK + 1];
    int32_t m_to[BLOCK + 1];
    int32_t m_top[BLOCK + 1];
    int32_t m_bottom[BLOCK + 1];
    unsigned char m_placed[BLOCK + 1];
    // Whether the hidden test runs on the processor's AVX2 units.
    bool m_wide = linerun::UsesWideUnits();
    // The columns that may hold set pixels.
    int m_left = m_columns;
    int m_right = -1;
};

void CLineRunCover::LayRuns(const std::vector<wxPoint2DDouble>& points, const std::vector<size_t>& changed,
                            std::vector<uint64_t>& prints, int workers)
{
    const size_t n = points.size();
    std::vector<std::vector<uint32_t>> laid(changed.size());
    prints.assign(changed.size(), 0);
    // Each thread takes the next run not yet taken, into bits of its own, and reads the
    // run's fingerprint as it lays it in.
    const unsigned threads = static_cast<unsigned>(std::clamp<size_t>(changed.size(), 1, std::max(workers, 1)));
    std::atomic<size_t> next{0};
    CToolkitThread::RunOnThreads(threads, threads, [&](size_t, size_t) {
        RunBits bits(m_columns, m_rows, m_centre);
        for (size_t c = next++; c < changed.size(); c = next++) {
            const size_t from = changed[c] * m_run_points;
            const size_t to = std::min(from + m_run_points, n - 1);
            prints[c] = bits.Line(points.data() + from, to - from + 1, m_w, m_h);
            bits.Take(laid[c]);
        }
    });
    for (size_t c = 0; c < changed.size(); ++c) {
        Run& r = m_runs[changed[c]];
        Count(r.covered, -1);
        r.covered.swap(laid[c]);
        Count(r.covered, +1);
    }
}

void CLineRunCover::Update(const std::vector<wxPoint2DDouble>& points, int columns, int rows, double w, double h,
                           double line_centre, int workers, const Changed* changed)
{
    const size_t n = points.size();
    // A power of two: points appended move the run length only when the line doubles.
    size_t run_points = MIN_RUN_POINTS;
    while (run_points * RUNS < n)
        run_points *= 2;
    if (columns != m_columns || rows != m_rows || w != m_w || h != m_h || line_centre != m_centre ||
        run_points != m_run_points) {
        Rebuild(columns, rows, w, h, line_centre);
        m_run_points = run_points;
    }
    // Run r joins points r × run_points ... (r + 1) × run_points, its last point the next
    // run's first: every segment lies in a run.
    const size_t count = n > 1 ? (n - 2) / m_run_points + 1 : 0;
    for (size_t r = count; r < m_runs.size(); ++r)
        Count(m_runs[r].covered, -1);
    m_runs.resize(count);
    const std::vector<size_t> read = RunsToRead(n, changed);
    // A run never laid in is laid now (its fingerprint read as it is); the others' points
    // are read for their fingerprints first.
    std::vector<size_t> relaid;
    std::vector<size_t> printed;
    for (const size_t r : read)
        (m_runs[r].print == 0 ? relaid : printed).push_back(r);
    std::vector<uint64_t> prints(printed.size());
    CToolkitThread::RunOnThreads(printed.size(), static_cast<unsigned>(std::max(workers, 1)),
                                 [&](size_t first, size_t end) {
                                     for (size_t c = first; c < end; ++c) {
                                         const size_t from = printed[c] * m_run_points;
                                         const size_t length = std::min(from + m_run_points, n - 1) - from + 1;
                                         prints[c] = RunPrint(points.data() + from, length);
                                     }
                                 });
    for (size_t c = 0; c < printed.size(); ++c)
        if (prints[c] != m_runs[printed[c]].print)
            relaid.push_back(printed[c]);
    std::vector<uint64_t> relaid_prints;
    LayRuns(points, relaid, relaid_prints, workers);
    for (size_t c = 0; c < relaid.size(); ++c) {
        Run& run = m_runs[relaid[c]];
        run.print = relaid_prints[c];
        run.points = std::min((relaid[c] + 1) * m_run_points, n - 1) - relaid[c] * m_run_points + 1;
    }
    m_runs_laid = relaid.size();
    m_runs_read = read.size();
}

std::vector<size_t> CLineRunCover::RunsToRead(size_t n, const Changed* changed) const
{
    std::vector<size_t> read;
    for (size_t r = 0; r < m_runs.size(); ++r) {
        // Run r holds points from ... to, the last one shared with the next run.
        const size_t from = r * m_run_points;
        const size_t to = std::min(from + m_run_points, n - 1);
        const Run& run = m_runs[r];
        const bool kept = changed && run.print != 0 && run.points == to - from + 1 &&
                          (changed->end <= from || changed->first > to);
        if (!kept)
            read.push_back(r);
    }
    return read;
}

void CLineRunCover::LayInto(CSeriesCoverMap& map, uint32_t number) const
{
    if (map.Width() == m_columns && map.Height() == m_rows)
        map.LayCovered(m_counts, number);
}
