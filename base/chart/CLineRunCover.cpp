// The pixels of a long line, kept by runs.
#include "CLineRunCover.h"

#include "CToolkitThread.h"
#include "KeptThreads.h"
#include "ZvoAvailableCores.h"
#include "LineRunReach.h"
#include "SeriesCoverGeometry.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>

#include <emmintrin.h>

void CLineRunCover::Rebuild(int columns, int rows, double w, double h, double line_centre, bool keep_prints)
{
    m_columns = columns;
    m_rows = rows;
    m_w = w;
    m_h = h;
    m_centre = line_centre;
    // Every run is laid in again; the runs keep the room of their lists, and their
    // fingerprints where they still hold the same points.
    for (Run& run : m_runs) {
        if (!keep_prints) {
            run.print = 0;
            run.points = 0;
        }
        run.laid = false;
        run.covered.clear();
    }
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
    // The box of segment k's reach (from slot k − 1 to slot k) within the plot, and whether
    // it is tested for hidden: only a short segment is, its ends near the pixels tested
    // (where the test's rounding stays within the margin).
    struct SegmentBox
    {
        SegmentBox(const RunBits& bits, size_t k)
        {
            const int wide_from = std::min(bits.m_from[k - 1], bits.m_from[k]);
            const int wide_to = std::max(bits.m_to[k - 1], bits.m_to[k]);
            const int wide_top = std::min(bits.m_top[k - 1], bits.m_top[k]);
            const int wide_bottom = std::max(bits.m_bottom[k - 1], bits.m_bottom[k]);
            from = std::max(wide_from, 0);
            to = std::min(wide_to, bits.m_columns - 1);
            top = std::max(wide_top, 0);
            bottom = std::min(wide_bottom, bits.m_rows - 1);
            tested = wide_to - wide_from < HIDDEN_COLUMNS && wide_bottom - wide_top < HIDDEN_ROWS;
        }
        int from;
        int to;
        int top;
        int bottom;
        bool tested;
    };
    // Lays the line of the count points from p in (fractions of a plot w × h, as the map
    // turns them into pixels) and returns their fingerprint (as RunPrint).
    // Without printing the fingerprint is not read (0 is returned).
    uint64_t Line(const wxPoint2DDouble* p, size_t count, double w, double h, bool printing = true)
    {
        if (m_wide)
            return LineWide(p, count, w, h, printing);
        uint64_t print = printing ? PrintStart(count) : 0;
        // Each point's pixel and the columns and rows within the reach (and the margin) of
        // it, once, a block of points at a time: a segment's start is the one before's end
        // (slot 0 holds the block before's last point).
        for (size_t start = 0; start < count; start += BLOCK) {
            const size_t n = std::min(BLOCK, count - start);
            print += Places(p + start, n, w, h, start, printing);
            for (size_t k = start == 0 ? 2 : 1; k <= n; ++k) {
                // A segment with an end whose place is not a number is left out.
                if (!(m_placed[k - 1] & m_placed[k]))
                    continue;
                const SegmentBox box(*this, k);
                if (box.from > box.to || box.top > box.bottom)
                    continue;
                const double ax = m_x[k - 1];
                const double ay = m_y[k - 1];
                const double bx = m_x[k];
                const double by = m_y[k];
                if (box.tested && Hidden(ax, ay, bx, by, box.from, box.to, box.top, box.bottom))
                    continue;
                SegmentOf(p, count, start + k - 1, ax, ay, bx, by);
            }
            Keep(0, n);
        }
        return print;
    }
    // Line on the processor's AVX2 units: the boxes of a block's segments found eight at a
    // time, and a segment of a box of up to two columns of four rows tested against every
    // centre of it at once; the bits are read segment by segment, each after the ones before
    // were laid in, as Line reads them.
    __attribute__((target("avx2,fma"))) uint64_t LineWide(const wxPoint2DDouble* p, size_t count, double w, double h,
                                                           bool printing)
    {
        uint64_t print = printing ? PrintStart(count) : 0;
        const unsigned char* bytes = reinterpret_cast<const unsigned char*>(m_words.data());
        const __m256 columns = _mm256_setr_ps(0, 0, 0, 0, 1, 1, 1, 1);
        const __m256 rows = _mm256_setr_ps(0, 1, 2, 3, 0, 1, 2, 3);
        const __m256 eight_rows = _mm256_setr_ps(0, 1, 2, 3, 4, 5, 6, 7);
        const int column_bytes = static_cast<int>(m_stride * sizeof(uint64_t));
        for (size_t start = 0; start < count; start += BLOCK) {
            const size_t n = std::min(BLOCK, count - start);
            print += printing ? PlacesWide<true>(p + start, n, w, h, start) : PlacesWide<false>(p + start, n, w, h, start);
            const size_t first = start == 0 ? 2 : 1;
            Boxes(first, n);
            // The small boxes first, then the others: a segment found hidden is so whatever is
            // laid in after it, and the lay-in sets the same pixels in any order.
            for (size_t c = 0; c < m_listed[SEGMENT_SMALL]; ++c) {
                const size_t k = static_cast<size_t>(m_list[SEGMENT_SMALL][c]);
                uint64_t first_bits = 0;
                uint64_t second_bits = 0;
                std::memcpy(&first_bits, bytes + m_first_bits[k], sizeof first_bits);
                std::memcpy(&second_bits, bytes + m_second_bits[k], sizeof second_bits);
                const int shift = m_shift[k];
                const uint32_t set =
                    static_cast<uint32_t>(((first_bits >> shift) & 0xf) | (((second_bits >> shift) & 0xf) << 4));
                const __m256 dx = _mm256_broadcast_ss(&m_dx[k]);
                const __m256 dy = _mm256_broadcast_ss(&m_dy[k]);
                const __m256 px = _mm256_add_ps(_mm256_broadcast_ss(&m_px[k]), columns);
                const __m256 py = _mm256_add_ps(_mm256_broadcast_ss(&m_py[k]), rows);
                const __m256 length2 = _mm256_fmadd_ps(dx, dx, _mm256_mul_ps(dy, dy));
                const uint32_t open = ~set & static_cast<uint32_t>(m_open_mask[k]);
                const linerun::WideStrip strip(length2);
                const __m256 by_line = strip.Near(_mm256_fmsub_ps(px, dy, _mm256_mul_ps(py, dx)));
                if ((open & static_cast<uint32_t>(_mm256_movemask_ps(by_line))) == 0)
                    continue;
                const __m256 least = linerun::WideLeast(px, py, dx, dy, length2);
                const uint32_t reach = open & static_cast<uint32_t>(_mm256_movemask_ps(least));
                if (reach == 0)
                    continue;
                const uint32_t within = static_cast<uint32_t>(_mm256_movemask_ps(linerun::WideWithin(px, py, dx, dy, length2)));
                if ((reach & ~within) != 0)
                    SegmentOf(p, count, start + k - 1, m_x[k - 1], m_y[k - 1], m_x[k], m_y[k]);
                else
                    SetSmall(k, reach);
            }
            for (size_t c = 0; c < m_listed[SEGMENT_MEDIUM]; ++c) {
                const size_t k = static_cast<size_t>(m_list[SEGMENT_MEDIUM][c]);
                // The columns past the box's last read as its last.
                const int last = m_box_to[k] - m_box_from[k];
                const int shift = m_shift[k];
                uint32_t set = 0;
#pragma GCC unroll 3
                for (int x = 0; x < MEDIUM_COLUMNS; ++x) {
                    uint64_t bits = 0;
                    std::memcpy(&bits, bytes + m_first_bits[k] + std::min(x, last) * column_bytes, sizeof bits);
                    set |= static_cast<uint32_t>((bits >> shift) & 0xff) << (8 * x);
                }
                const __m256 dx = _mm256_broadcast_ss(&m_dx[k]);
                const __m256 dy = _mm256_broadcast_ss(&m_dy[k]);
                const __m256 length2 = _mm256_fmadd_ps(dx, dx, _mm256_mul_ps(dy, dy));
                const __m256 px = _mm256_broadcast_ss(&m_px[k]);
                const __m256 py = _mm256_add_ps(_mm256_broadcast_ss(&m_py[k]), eight_rows);
                // Most boxes hold no open centre even within the reach of the segment's whole
                // line: those are passed over on that cheaper test alone (as in the small walk).
                const linerun::WideStrip strip(length2);
                __m256 cross = _mm256_fmsub_ps(px, dy, _mm256_mul_ps(py, dx));
                uint32_t by_line = 0;
#pragma GCC unroll 3
                for (int x = 0; x < MEDIUM_COLUMNS; ++x) {
                    by_line |= static_cast<uint32_t>(_mm256_movemask_ps(strip.Near(cross))) << (8 * x);
                    cross = _mm256_add_ps(cross, dy);
                }
                if ((by_line & ~set & static_cast<uint32_t>(m_open_mask[k])) == 0)
                    continue;
                uint32_t reach = 0;
#pragma GCC unroll 3
                for (int x = 0; x < MEDIUM_COLUMNS; ++x) {
                    const __m256 column = _mm256_add_ps(px, _mm256_set1_ps(static_cast<float>(x)));
                    reach |= static_cast<uint32_t>(_mm256_movemask_ps(linerun::WideLeast(column, py, dx, dy, length2)))
                             << (8 * x);
                }
                reach &= ~set & static_cast<uint32_t>(m_open_mask[k]);
                if (reach == 0)
                    continue;
                uint32_t within = 0;
                for (int x = 0; x <= last; ++x) {
                    const __m256 column = _mm256_add_ps(px, _mm256_set1_ps(static_cast<float>(x)));
                    within |= static_cast<uint32_t>(_mm256_movemask_ps(linerun::WideWithin(column, py, dx, dy, length2)))
                              << (8 * x);
                }
                if ((reach & ~within) != 0)
                    SegmentOf(p, count, start + k - 1, m_x[k - 1], m_y[k - 1], m_x[k], m_y[k]);
                else
                    SetMedium(k, reach);
            }
            for (size_t c = 0; c < m_listed[SEGMENT_TESTED]; ++c) {
                const size_t k = static_cast<size_t>(m_list[SEGMENT_TESTED][c]);
                const double ax = m_x[k - 1];
                const double ay = m_y[k - 1];
                const double bx = m_x[k];
                const double by = m_y[k];
                // A segment with an end whose place is not a number is left out.
                using seriescover::IsNumber;
                if (!(IsNumber(ax) && IsNumber(ay) && IsNumber(bx) && IsNumber(by)))
                    continue;
                const SegmentBox box(*this, k);
                if (!box.tested || !HiddenWide(ax, ay, bx, by, box.from, box.to, box.top, box.bottom))
                    SegmentOf(p, count, start + k - 1, ax, ay, bx, by);
            }
            Keep(0, n);
        }
        return print;
    }
    // The most columns of a box LineWide tests in its walk (a wider one, seldom seen, is
    // tested by HiddenWide).
    static constexpr int MEDIUM_COLUMNS = 3;
    // What LineWide does with each segment k of first ... n (from slot k − 1 to slot k).
    enum SegmentKind : int32_t
    {
        // An end not a number, or its box off the plot.
        SEGMENT_LEFT_OUT = 0,
        // Laid in untested (its box too wide).
        SEGMENT_LAID = 1,
        // Tested for hidden on its box by HiddenWide.
        SEGMENT_TESTED = 2,
        // Its box (within the plot) of at most MEDIUM_COLUMNS columns of eight rows: the bits it reads
        // (byte offsets of its first and last column's word at its top, shifted by shift),
        // the pixels of the box (bit 8 × column + row), the offsets of its first centre from
        // its start and of its end from its start.
        SEGMENT_MEDIUM = 3,
        // The same for a box of at most two columns of four rows, its pixels bit 4 × column +
        // row.
        SEGMENT_SMALL = 4,
        SEGMENT_KINDS = 5,
    };

    // The lanes of which whose values are all set (a bit each).
    __attribute__((target("avx2,fma"))) static unsigned Lanes(__m256i which)
    {
        return static_cast<unsigned>(_mm256_movemask_ps(_mm256_castsi256_ps(which)));
    }
    // Appends to list kind the numbers of the lanes set in lanes.
    __attribute__((target("avx2,fma"))) void List(int kind, size_t& listed, unsigned lanes, __m256i numbers)
    {
        const __m256i order =
            _mm256_cvtepu8_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(&linerun::SET_LANES[lanes])));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(m_list[kind] + listed), _mm256_permutevar8x32_epi32(numbers, order));
        listed += static_cast<size_t>(__builtin_popcount(lanes));
    }
    // The eight values of a from k on.
    __attribute__((target("avx2,fma"))) static __m256i EightFrom(const int32_t* a, size_t k)
    {
        return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(a + k));
    }
    // Each segment's kind, box and, where small, what its test reads, eight at a time.
    __attribute__((target("avx2,fma"))) void Boxes(size_t first, size_t n)
    {
        const __m256i zero = _mm256_setzero_si256();
        const __m256i one = _mm256_set1_epi32(1);
        const __m256i last_column = _mm256_set1_epi32(m_columns - 1);
        const __m256i last_row = _mm256_set1_epi32(m_rows - 1);
        const __m256i stride = _mm256_set1_epi32(static_cast<int32_t>(m_stride * sizeof(uint64_t)));
        const __m256d centre = _mm256_set1_pd(m_centre);
        const __m256i eight = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
        size_t small_listed = 0;
        size_t medium_listed = 0;
        size_t tested_listed = 0;
        for (size_t k = first; k <= n; k += 8) {
            const __m256i wide_from = _mm256_min_epi32(EightFrom(m_from, k - 1), EightFrom(m_from, k));
            const __m256i wide_to = _mm256_max_epi32(EightFrom(m_to, k - 1), EightFrom(m_to, k));
            const __m256i wide_top = _mm256_min_epi32(EightFrom(m_top, k - 1), EightFrom(m_top, k));
            const __m256i wide_bottom = _mm256_max_epi32(EightFrom(m_bottom, k - 1), EightFrom(m_bottom, k));
            const __m256i from = _mm256_max_epi32(wide_from, zero);
            const __m256i to = _mm256_min_epi32(wide_to, last_column);
            const __m256i top = _mm256_max_epi32(wide_top, zero);
            const __m256i bottom = _mm256_min_epi32(wide_bottom, last_row);
            // Each test as the lanes that fail it (x > c is one instruction; c > x the compiler
            // turns into two), the lanes then sorted a bit each.
            const __m256i across = _mm256_sub_epi32(to, from);
            const __m256i down = _mm256_sub_epi32(bottom, top);
            const unsigned empty = Lanes(_mm256_or_si256(_mm256_cmpgt_epi32(from, to), _mm256_cmpgt_epi32(top, bottom)));
            const unsigned untested = Lanes(_mm256_or_si256(
                _mm256_cmpgt_epi32(_mm256_sub_epi32(wide_to, wide_from), _mm256_set1_epi32(HIDDEN_COLUMNS - 1)),
                _mm256_cmpgt_epi32(_mm256_sub_epi32(wide_bottom, wide_top), _mm256_set1_epi32(HIDDEN_ROWS - 1))));
            const __m256i not_small = _mm256_or_si256(_mm256_cmpgt_epi32(across, one),
                                                      _mm256_cmpgt_epi32(down, _mm256_set1_epi32(3)));
            const unsigned not_medium = Lanes(_mm256_or_si256(_mm256_cmpgt_epi32(across, _mm256_set1_epi32(MEDIUM_COLUMNS - 1)),
                                                              _mm256_cmpgt_epi32(down, _mm256_set1_epi32(7))));
            // Segments k ... k + 7 (those up to n) whose boxes lie on the plot. One with an end
            // not a number may be among them (that end's bounds are any): its offsets are not
            // numbers, every test of the walks is a compare that is false for those (so the
            // walks pass over it), and the list of the others checks its ends.
            const unsigned within = n - k + 1 >= 8 ? 0xffu : (1u << (n - k + 1)) - 1;
            const unsigned live = ~empty & within;
            const unsigned tested = live & ~untested;
            const unsigned small = tested & ~Lanes(not_small);
            const unsigned medium = tested & ~not_medium & ~small;
            // Each segment k listed by its kind (those laid in untested with the ones tested
            // by HiddenWide, which are few).
            const __m256i numbers = _mm256_add_epi32(_mm256_set1_epi32(static_cast<int32_t>(k)), eight);
            List(SEGMENT_SMALL, small_listed, small, numbers);
            List(SEGMENT_MEDIUM, medium_listed, medium, numbers);
            const unsigned others = live & ~small & ~medium;
            if (others != 0)
                List(SEGMENT_TESTED, tested_listed, others, numbers);
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(m_box_from + k), from);
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(m_box_to + k), to);
            const __m256i top_byte = _mm256_srli_epi32(top, 3);
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(m_first_bits + k),
                                _mm256_add_epi32(_mm256_mullo_epi32(from, stride), top_byte));
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(m_second_bits + k),
                                _mm256_add_epi32(_mm256_mullo_epi32(to, stride), top_byte));
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(m_shift + k), _mm256_and_si256(top, _mm256_set1_epi32(7)));
            const __m256i rows = _mm256_add_epi32(down, one);
            const __m256i column = _mm256_sub_epi32(_mm256_sllv_epi32(one, rows), one);
            const __m256i two = _mm256_andnot_si256(_mm256_cmpeq_epi32(from, to), _mm256_slli_epi32(column, 4));
            // Eight bits a column, as many columns as the box has.
            const __m256i columns = _mm256_srlv_epi32(
                _mm256_set1_epi32(-1),
                _mm256_sub_epi32(_mm256_set1_epi32(24), _mm256_slli_epi32(_mm256_sub_epi32(to, from), 3)));
            // A byte's rows 2^rows − 1 in each byte at once: at eight rows a byte's 256 takes
            // the borrow of the byte above, and the top byte's leaves the word.
            const __m256i bytes = _mm256_set1_epi32(0x01010101);
            const __m256i four = _mm256_and_si256(_mm256_sub_epi32(_mm256_sllv_epi32(bytes, rows), bytes), columns);
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(m_open_mask + k),
                                _mm256_blendv_epi8(_mm256_or_si256(column, two), four, not_small));
            Offsets(k, _mm256_castsi256_si128(from), _mm256_castsi256_si128(top), centre);
            Offsets(k + 4, _mm256_extracti128_si256(from, 1), _mm256_extracti128_si256(top, 1), centre);
        }
        m_listed[SEGMENT_SMALL] = small_listed;
        m_listed[SEGMENT_MEDIUM] = medium_listed;
        m_listed[SEGMENT_TESTED] = tested_listed;
    }
    // The offsets of segments j ... j + 3 for the walks, their boxes' first columns and rows
    // from and top, in double precision before they are rounded.
    __attribute__((target("avx2,fma"), always_inline)) void Offsets(size_t j, __m128i from, __m128i top, __m256d centre)
    {
        const __m256d ax = _mm256_loadu_pd(m_x + j - 1);
        const __m256d ay = _mm256_loadu_pd(m_y + j - 1);
        const __m256d px = _mm256_sub_pd(_mm256_add_pd(_mm256_cvtepi32_pd(from), centre), ax);
        const __m256d py = _mm256_sub_pd(_mm256_add_pd(_mm256_cvtepi32_pd(top), centre), ay);
        _mm_storeu_ps(m_px + j, _mm256_cvtpd_ps(px));
        _mm_storeu_ps(m_py + j, _mm256_cvtpd_ps(py));
        _mm_storeu_ps(m_dx + j, _mm256_cvtpd_ps(_mm256_sub_pd(_mm256_loadu_pd(m_x + j), ax)));
        _mm_storeu_ps(m_dy + j, _mm256_cvtpd_ps(_mm256_sub_pd(_mm256_loadu_pd(m_y + j), ay)));
    }
    // Hidden on the AVX2 units for a box of up to four columns of eight rows: every centre
    // of it tested at once where any pixel of it is open (the baseline test for a larger one).
    __attribute__((target("avx2,fma"))) bool HiddenWide(double ax, double ay, double bx, double by, int from, int to,
                                                         int top, int bottom) const
    {
        const int count = bottom - top + 1;
        if (to - from >= 4 || count > 8)
            return Hidden(ax, ay, bx, by, from, to, top, bottom);
        const uint64_t all = (uint64_t{1} << count) - 1;
        uint32_t open = 0;
        for (int x = from; x <= to; ++x)
            open |= static_cast<uint32_t>(~RowBits(x, top, count) & all) << (8 * (x - from));
        return open == 0 || (open & linerun::WideReach(ax, ay, bx, by, from, top, m_centre, to - from + 1)) == 0;
    }
    // A segment of the small or medium walk found to show, every open pixel of its box within
    // its reach surely so: those pixels (bits as the walk's, all within the box) set, as its
    // lay-in would set them (the union of a run's segments holds each one's band and both its
    // round ends).
    void SetSmall(size_t k, uint32_t pixels)
    {
        SetColumn(m_first_bits[k], m_shift[k], pixels & 0xf);
        SetColumn(m_second_bits[k], m_shift[k], pixels >> 4);
        Spans(m_box_from[k], m_box_to[k]);
    }
    void SetMedium(size_t k, uint32_t pixels)
    {
        const int32_t column_bytes = static_cast<int32_t>(m_stride * sizeof(uint64_t));
        for (int x = 0; x <= m_box_to[k] - m_box_from[k]; ++x)
            SetColumn(m_first_bits[k] + x * column_bytes, m_shift[k], (pixels >> (8 * x)) & 0xff);
        Spans(m_box_from[k], m_box_to[k]);
    }
    // Sets the rows of bits (a bit a row) shifted by shift in the eight bytes from byte at.
    void SetColumn(int32_t at, int shift, uint32_t bits)
    {
        unsigned char* word = reinterpret_cast<unsigned char*>(m_words.data()) + at;
        uint64_t held = 0;
        std::memcpy(&held, word, sizeof held);
        held |= static_cast<uint64_t>(bits) << shift;
        std::memcpy(word, &held, sizeof held);
    }
    // Widens the columns that may hold set pixels by from ... to.
    void Spans(int from, int to)
    {
        m_left = std::min(m_left, from);
        m_right = std::max(m_right, to);
    }
    // The set pixels as places in the map (column by column, in order), all cleared. A list
    // new to its run takes the room of the longest these bits gave, so that it is not moved
    // again and again as it grows (the runs of one line cover about as many pixels).
    void Take(std::vector<uint32_t>& covered)
    {
        covered.clear();
        if (covered.capacity() < m_longest_taken)
            covered.reserve(m_longest_taken + m_longest_taken / 8);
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
        m_longest_taken = std::max(m_longest_taken, covered.size());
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
    // Asks for the point a block after at, so that it is in the cache when the next block is
    // placed (past the line's end too, where a prefetch never faults).
    static void FetchNextBlock(const wxPoint2DDouble* at)
    {
        const uintptr_t next = reinterpret_cast<uintptr_t>(at) + BLOCK * sizeof(wxPoint2DDouble);
        _mm_prefetch(reinterpret_cast<const char*>(next), _MM_HINT_T0);
    }
    // Places the n points from p (the first the start-th of the line) into slots 1 ... n:
    // each one's pixel (x, y), whether both are numbers, and the columns from ... to and rows
    // top ... bottom whose centres lie within the reach and the margin of it. Returns their
    // terms of the fingerprint where printing (else 0). The first placed of them are placed
    // already.
    uint64_t Places(const wxPoint2DDouble* p, size_t n, double w, double h, size_t start, bool printing,
                    size_t placed = 0)
    {
        uint64_t print = 0;
        for (size_t k = placed; printing && k < n; ++k) {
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
        size_t k = placed;
        for (; k + 2 <= n; k += 2) {
            FetchNextBlock(p + k);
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
    // Places on the AVX2 units, four points at a time (the fingerprint's terms read only
    // where Printing). Whether a point is placed is not written: LineWide passes over a
    // segment with an end not a number by its offsets (see Boxes).
    template <bool Printing>
    __attribute__((target("avx2,fma"))) uint64_t PlacesWide(const wxPoint2DDouble* p, size_t n, double w, double h,
                                                             size_t start)
    {
        // The fingerprint's terms (as PrintTerm) of points k ... k + 3, their 64-bit products
        // from 32-bit ones.
        const __m256i mix = _mm256_set1_epi64x(static_cast<long long>(0xff51afd7ed558ccdull));
        const __m256i mix_high = _mm256_set1_epi64x(static_cast<long long>(0xff51afd7ed558ccdull >> 32));
        const __m256i spread = _mm256_set1_epi64x(static_cast<long long>(0xc4ceb9fe1a85ec53ull));
        const __m256i spread_high = _mm256_set1_epi64x(static_cast<long long>(0xc4ceb9fe1a85ec53ull >> 32));
        const uint64_t step = 0x9e3779b97f4a7c15ull;
        const __m256i steps = _mm256_set1_epi64x(static_cast<long long>(4 * step));
        __m256i placed_at = _mm256_setr_epi64x(static_cast<long long>(start * step), static_cast<long long>((start + 1) * step),
                                               static_cast<long long>((start + 2) * step),
                                               static_cast<long long>((start + 3) * step));
        __m256i prints = _mm256_setzero_si256();
        // The bounds' offsets held here: the stores below may alias the members for the compiler.
        const __m256i below = _mm256_set1_epi32(static_cast<int32_t>(m_below));
        const __m256i above = _mm256_set1_epi32(static_cast<int32_t>(m_above));
        size_t k = 0;
        for (; k + 4 <= n; k += 4) {
            // The next block's points are asked for now, so that they come from memory while
            // this block is walked (left to the processor's own fetching ahead, the lay-in
            // waited on them).
            FetchNextBlock(p + k);
            // Points k and k + 2, then k + 1 and k + 3, so that their x and their y unpack in order.
            const __m256d even = _mm256_insertf128_pd(_mm256_castpd128_pd256(_mm_loadu_pd(&p[k].m_x)),
                                                      _mm_loadu_pd(&p[k + 2].m_x), 1);
            const __m256d odd = _mm256_insertf128_pd(_mm256_castpd128_pd256(_mm_loadu_pd(&p[k + 1].m_x)),
                                                     _mm_loadu_pd(&p[k + 3].m_x), 1);
            const __m256d xs = _mm256_unpacklo_pd(even, odd);
            const __m256d ys = _mm256_unpackhi_pd(even, odd);
            if (Printing) {
                const __m256i a = Times(_mm256_add_epi64(_mm256_castpd_si256(xs), placed_at), mix, mix_high);
                const __m256i mixed = _mm256_xor_si256(a, _mm256_srli_epi64(a, 29));
                const __m256i b = Times(_mm256_xor_si256(_mm256_castpd_si256(ys), mixed), spread, spread_high);
                prints = _mm256_add_epi64(prints, _mm256_xor_si256(b, _mm256_srli_epi64(b, 32)));
                placed_at = _mm256_add_epi64(placed_at, steps);
            }
            const __m256d x = HeldWide(_mm256_mul_pd(xs, _mm256_set1_pd(w)), seriescover::FAR_PIXELS);
            const __m256d y =
                HeldWide(_mm256_mul_pd(_mm256_sub_pd(_mm256_set1_pd(1.0), ys), _mm256_set1_pd(h)), seriescover::FAR_PIXELS);
            _mm256_storeu_pd(&m_x[k + 1], x);
            _mm256_storeu_pd(&m_y[k + 1], y);
            const __m128i fx = _mm256_cvttpd_epi32(_mm256_mul_pd(HeldWide(x, FIXED_FAR), _mm256_set1_pd(FIXED)));
            const __m128i fy = _mm256_cvttpd_epi32(_mm256_mul_pd(HeldWide(y, FIXED_FAR), _mm256_set1_pd(FIXED)));
            const __m256i v = _mm256_set_m128i(fy, fx);
            const __m256i low =
                _mm256_sub_epi32(_mm256_setzero_si256(), _mm256_srai_epi32(_mm256_sub_epi32(below, v), FIXED_BITS));
            const __m256i upper = _mm256_srai_epi32(_mm256_add_epi32(v, above), FIXED_BITS);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(&m_from[k + 1]), _mm256_castsi256_si128(low));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(&m_top[k + 1]), _mm256_extracti128_si256(low, 1));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(&m_to[k + 1]), _mm256_castsi256_si128(upper));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(&m_bottom[k + 1]), _mm256_extracti128_si256(upper, 1));
        }
        uint64_t lanes[4];
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(lanes), prints);
        return lanes[0] + lanes[1] + lanes[2] + lanes[3] + Places(p, n, w, h, start, Printing, k);
    }
    // v held within ± far (a value not a number stays so: min and max give their second
    // operand).
    __attribute__((target("avx2,fma"))) static __m256d HeldWide(__m256d v, double far)
    {
        return _mm256_min_pd(_mm256_set1_pd(far), _mm256_max_pd(_mm256_set1_pd(-far), v));
    }
    // The low 64 bits of each lane of a times the multiplier whose halves are low (in each
    // lane's low half) and high.
    __attribute__((target("avx2,fma"))) static __m256i Times(__m256i a, __m256i low, __m256i high)
    {
        const __m256i cross = _mm256_add_epi64(_mm256_mul_epu32(_mm256_srli_epi64(a, 32), low), _mm256_mul_epu32(a, high));
        return _mm256_add_epi64(_mm256_mul_epu32(a, low), _mm256_slli_epi64(cross, 32));
    }
    // Lays the segment a-b (pixels, all numbers) of the line of the count points from p in,
    // b point i.
    void SegmentOf(const wxPoint2DDouble* p, size_t count, size_t i, double ax, double ay, double bx, double by)
    {
        using seriescover::IsNumber;
        Segment(ax, ay, bx, by, i + 1 < count && IsNumber(p[i + 1].m_x) && IsNumber(p[i + 1].m_y));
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
        Spans(x, x);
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
    // The points of the block laid in (see Places), and room for the eight LineWide reads
    // at a time past the block's end.
    double m_x[BLOCK + 8];
    double m_y[BLOCK + 8];
    int32_t m_from[BLOCK + 8];
    int32_t m_to[BLOCK + 8];
    int32_t m_top[BLOCK + 8];
    int32_t m_bottom[BLOCK + 8];
    unsigned char m_placed[BLOCK + 8];
    // Whether the hidden test runs on the processor's AVX2 units.
    bool m_wide = linerun::UsesWideUnits();
    // The segments of the block for LineWide (segment k from slot k − 1 to slot k), and room
    // for the eight written at a time past the block's end: those of each kind (of
    // SEGMENT_SMALL, SEGMENT_MEDIUM and SEGMENT_TESTED), in order, and how many; the boxes of
    // the small and medium ones, and what their walks read.
    int32_t m_list[SEGMENT_KINDS][BLOCK + 8];
    size_t m_listed[SEGMENT_KINDS];
    int32_t m_box_from[BLOCK + 8];
    int32_t m_box_to[BLOCK + 8];
    int32_t m_first_bits[BLOCK + 8];
    int32_t m_second_bits[BLOCK + 8];
    int32_t m_shift[BLOCK + 8];
    int32_t m_open_mask[BLOCK + 8];
    float m_px[BLOCK + 8];
    float m_py[BLOCK + 8];
    float m_dx[BLOCK + 8];
    float m_dy[BLOCK + 8];
    // The columns that may hold set pixels.
    int m_left = m_columns;
    int m_right = -1;
    // The most pixels one Take gave.
    size_t m_longest_taken = 0;
};

CLineRunCover::KeptRunThreads::KeptRunThreads() = default;
CLineRunCover::KeptRunThreads::~KeptRunThreads() = default;
CLineRunCover::KeptRunThreads::KeptRunThreads(const KeptRunThreads&) {}
CLineRunCover::KeptRunThreads& CLineRunCover::KeptRunThreads::operator=(const KeptRunThreads&)
{
    return *this;
}
CLineRunCover::KeptRunThreads::KeptRunThreads(KeptRunThreads&&) noexcept = default;
CLineRunCover::KeptRunThreads& CLineRunCover::KeptRunThreads::operator=(KeptRunThreads&&) noexcept = default;

// The runs laid into a map on the calling thread as they are made, between the runs it lays
// itself: each one once its thread tells it is made, the runs not laid in again first; those
// still being made when the calling thread takes no more are laid in once every thread is
// done. Whether the map fits is seen after the work alongside, which may make it ready.
class CLineRunCover::RunsInto
{
public:
    RunsInto(const CLineRunCover& cover, const std::vector<size_t>& changed, CSeriesCoverMap* into, uint32_t number)
        : m_cover(cover), m_changed(changed), m_into(into), m_number(number),
          m_made(new std::atomic<bool>[changed.size()]()), m_laid(changed.size(), false)
    {
    }
    // On the calling thread, after the work alongside.
    void Begin()
    {
        m_laying = m_into && m_cover.Fits(*m_into);
        if (!m_laying)
            return;
        std::vector<bool> changed(m_cover.m_runs.size(), false);
        for (const size_t r : m_changed)
            changed[r] = true;
        for (size_t r = 0; r < m_cover.m_runs.size(); ++r)
            if (!changed[r])
                m_into->LayCoveredUnder(m_cover.m_runs[r].covered, m_number);
    }
    // Run c of the changed ones made, its pixels taken (on any thread).
    void Made(size_t c) { m_made[c].store(true, std::memory_order_release); }
    // On the calling thread: the runs made and not laid in yet, laid in.
    void LayMade()
    {
        if (!m_laying)
            return;
        for (size_t c = m_first_left; c < m_changed.size(); ++c) {
            if (m_laid[c] || !m_made[c].load(std::memory_order_acquire))
                continue;
            m_into->LayCoveredUnder(m_cover.m_runs[m_changed[c]].covered, m_number);
            m_laid[c] = true;
            while (m_first_left < m_changed.size() && m_laid[m_first_left])
                ++m_first_left;
        }
    }

private:
    const CLineRunCover& m_cover;
    const std::vector<size_t>& m_changed;
    CSeriesCoverMap* m_into;
    uint32_t m_number;
    bool m_laying = false;
    const std::unique_ptr<std::atomic<bool>[]> m_made;
    std::vector<bool> m_laid;
    // No run before it is left to lay in.
    size_t m_first_left = 0;
};

void CLineRunCover::LayRuns(const std::vector<wxPoint2DDouble>& points, const std::vector<size_t>& changed,
                            size_t printed, std::vector<uint64_t>& prints, int workers,
                            const std::function<void()>& alongside, CSeriesCoverMap* into, uint32_t number)
{
    const size_t n = points.size();
    prints.assign(changed.size(), 0);
    // Each thread takes the next run not yet taken, into bits of its own, and reads the
    // run's fingerprint as it lays it in (the first printed runs only); the run's list of
    // pixels (its room kept from update to update) is written by that thread alone. The
    // threads besides the calling one are kept waiting from update to update (a start and
    // an end of a thread cost about a tenth of a millisecond each). The calling thread
    // (thread 0) does the work alongside first, the others taking runs meanwhile: the runs
    // are taken in turn, so that it takes fewer.
    const size_t threads = std::min(std::max<size_t>(changed.size(), 1), Threads(workers));
    if (threads > 1 && !m_kept.threads)
        m_kept.threads = std::make_unique<seriescover::KeptThreads>();
    std::atomic<size_t> next{0};
    RunsInto runs_into(*this, changed, into, number);
    const std::function<void(size_t)> lay = [&](size_t t) {
        if (t == 0) {
            if (alongside)
                alongside();
            runs_into.Begin();
        }
        RunBits bits(m_columns, m_rows, m_centre);
        for (size_t c = next++; c < changed.size(); c = next++) {
            const size_t from = changed[c] * m_run_points;
            const size_t to = std::min(from + m_run_points, n - 1);
            prints[c] = bits.Line(points.data() + from, to - from + 1, m_w, m_h, c < printed);
            bits.Take(m_runs[changed[c]].covered);
            runs_into.Made(c);
            if (t == 0)
                runs_into.LayMade();
        }
    };
    if (threads > 1)
        m_kept.threads->Run(threads, lay);
    else
        lay(0);
    runs_into.LayMade();
}

void CLineRunCover::Update(const std::vector<wxPoint2DDouble>& points, int columns, int rows, double w, double h,
                           double line_centre, int workers, const Changed* changed, bool fingerprints,
                           const std::function<void()>& alongside, CSeriesCoverMap* into, uint32_t number)
{
    const size_t n = points.size();
    const size_t runs = std::min(RUNS, RUNS_PER_THREAD * Threads(workers));
    // A power of two: points appended move the run length only when the line doubles.
    size_t run_points = MIN_RUN_POINTS;
    while (run_points * runs < n)
        run_points *= 2;
    if (columns != m_columns || rows != m_rows || w != m_w || h != m_h || line_centre != m_centre ||
        run_points != m_run_points) {
        // Runs of the same points keep their fingerprints for a new plot.
        Rebuild(columns, rows, w, h, line_centre, run_points == m_run_points);
        m_run_points = run_points;
    }
    // Run r joins points r × run_points ... (r + 1) × run_points, its last point the next
    // run's first: every segment lies in a run.
    const size_t count = n > 1 ? (n - 2) / m_run_points + 1 : 0;
    m_runs.resize(count);
    const std::vector<size_t> read = RunsToRead(n, changed);
    // A run read that is not laid in for this plot (or never was) is laid now, its
    // fingerprint read as it is; the others' points are read for their fingerprints first.
    std::vector<size_t> relaid;
    std::vector<size_t> printed;
    for (const size_t r : read)
        (m_runs[r].print == 0 || !m_runs[r].laid ? relaid : printed).push_back(r);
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
    // The runs kept unread but laid in for another plot are laid in again after them, their
    // fingerprints kept.
    const size_t relaid_printed = relaid.size();
    for (size_t r = 0, c = 0; r < m_runs.size(); ++r) {
        while (c < read.size() && read[c] < r)
            ++c;
        if (!m_runs[r].laid && !(c < read.size() && read[c] == r))
            relaid.push_back(r);
    }
    std::vector<uint64_t> relaid_prints;
    if (relaid.empty()) {
        if (alongside)
            alongside();
        if (into)
            LayInto(*into, number);
    } else {
        LayRuns(points, relaid, fingerprints ? relaid_printed : 0, relaid_prints, workers, alongside, into, number);
    }
    for (size_t c = 0; c < relaid.size(); ++c) {
        Run& run = m_runs[relaid[c]];
        run.laid = true;
        if (c < relaid_printed) {
            run.print = relaid_prints[c];
            run.points = std::min((relaid[c] + 1) * m_run_points, n - 1) - relaid[c] * m_run_points + 1;
        }
    }
    m_runs_laid = relaid.size();
    m_runs_read = read.size();
}

size_t CLineRunCover::Threads(int workers)
{
    return std::min<size_t>(static_cast<size_t>(std::max(workers, 1)), ZvoAvailableCores());
}

std::vector<size_t> CLineRunCover::RunsToRead(size_t n, const Changed* changed) const
{
    std::vector<size_t> read;
    for (size_t r = 0; r < m_runs.size(); ++r) {
        // Run r holds points from ... to, the last one shared with the next run.
        const size_t from = r * m_run_points;
        const size_t to = std::min(from + m_run_points, n - 1);
        const Run& run = m_runs[r];
        // A run told unchanged is kept with or without its fingerprint (it is read only where
        // no change is told).
        const bool kept = changed && run.points == to - from + 1 &&
                          (changed->end <= from || changed->first > to);
        if (!kept)
            read.push_back(r);
    }
    return read;
}

void CLineRunCover::LayInto(CSeriesCoverMap& map, uint32_t number) const
{
    if (Fits(map))
        for (const Run& run : m_runs)
            map.LayCoveredUnder(run.covered, number);
}
