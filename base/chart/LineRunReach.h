// Which pixel centres of a small box lie within the reach of a segment, with the processor's
// AVX2 units: the test by which the runs of a long line pass over a segment that could show
// nothing.
#pragma once

#include "CSeriesCoverMap.h"

#include <array>
#include <cstdint>

#include <immintrin.h>

namespace linerun {

// Whether the processor has the AVX2 and FMA units the wide tests need.
bool HasWideUnits();
// Whether the runs of a long line test pixels with those units (as they do where the
// processor has them) or with the baseline set; the pixels laid in are the same either way.
void UseWideUnits(bool wide);
bool UsesWideUnits();

// The margin round the reach that a pixel centre is taken within: far above the rounding of
// the tests, so that they err only toward a pixel within reach.
constexpr double REACH_MARGIN = 1.0 / 1024;

// For each set of eight lanes (a bit each), the lanes that are set, a byte each, in order.
constexpr std::array<uint64_t, 256> SetLanes()
{
    std::array<uint64_t, 256> lanes{};
    for (unsigned set = 0; set < 256; ++set) {
        int at = 0;
        for (unsigned lane = 0; lane < 8; ++lane)
            if (set & (1u << lane))
                lanes[set] |= uint64_t{lane} << (8 * at++);
    }
    return lanes;
}
inline constexpr std::array<uint64_t, 256> SET_LANES = SetLanes();

// In single precision, from a, for eight centres p (offsets px, py from a) and the segment
// a-b (d = b − a, |d|² length2), against the reach r: |p|² − r² (a's disc), |p − d|² − r²
// (b's), (|p|² − r²) |d|² − (p·d)² (beside the line) and (p·d)² − (p·d) |d|² (below zero where
// the foot on the line lies between the ends). Offsets of a few pixels round far less than
// the margin.
struct WideTerms
{
    __attribute__((target("avx2,fma"))) WideTerms(__m256 px, __m256 py, __m256 dx, __m256 dy, __m256 length2,
                                                  double reach)
    {
        const __m256 rr = _mm256_set1_ps(static_cast<float>(reach * reach));
        const __m256 along = _mm256_fmadd_ps(px, dx, _mm256_mul_ps(py, dy));
        const __m256 qx = _mm256_sub_ps(px, dx);
        const __m256 qy = _mm256_sub_ps(py, dy);
        from_a = _mm256_fmadd_ps(px, px, _mm256_fmsub_ps(py, py, rr));
        from_b = _mm256_fmadd_ps(qx, qx, _mm256_fmsub_ps(qy, qy, rr));
        const __m256 along2 = _mm256_mul_ps(along, along);
        beside = _mm256_fmsub_ps(from_a, length2, along2);
        between = _mm256_fnmadd_ps(along, length2, along2);
    }
    __m256 from_a;
    __m256 from_b;
    __m256 beside;
    __m256 between;
};

// Below zero (its sign set) where p lies within the reach and the margin: the least of a's
// disc's, b's and the band's values (the band's the greater of its two) tells.
__attribute__((target("avx2,fma"))) inline __m256 WideLeast(__m256 px, __m256 py, __m256 dx, __m256 dy,
                                                             __m256 length2)
{
    const WideTerms t(px, py, dx, dy, length2, CSeriesCoverMap::LINE_REACH + REACH_MARGIN);
    return _mm256_min_ps(_mm256_min_ps(t.from_a, t.from_b), _mm256_max_ps(t.beside, t.between));
}

// For eight centres p (offsets from a) and the segment a-b (d = b − a, |d|² length2): all
// bits set where p lies within the reach and the margin of the line through a and b,
// (p × d)² ≤ r² |d|², given p × d (cross). That holds wherever p lies within the segment's
// reach (its band and its ends' discs), so a centre outside it is outside WideLeast's too:
// a cheaper first test. Equal counts as within (a segment of no length has p × d = 0 and
// |d| = 0), and a segment so short that its squares may round to nothing passes everywhere
// (its ends' discs then tell).
struct WideStrip
{
    __attribute__((target("avx2,fma"))) explicit WideStrip(__m256 length2)
        : reach_length2(_mm256_mul_ps(length2, _mm256_set1_ps(static_cast<float>(REACH2)))),
          short_segment(_mm256_cmp_ps(length2, _mm256_set1_ps(SHORTEST2), _CMP_LT_OQ))
    {
    }
    __attribute__((target("avx2,fma"))) __m256 Near(__m256 cross) const
    {
        return _mm256_or_ps(_mm256_cmp_ps(_mm256_mul_ps(cross, cross), reach_length2, _CMP_LE_OQ), short_segment);
    }
    static constexpr double REACH = CSeriesCoverMap::LINE_REACH + REACH_MARGIN;
    static constexpr double REACH2 = REACH * REACH;
    // Far above the squares that single precision holds only in part.
    static constexpr float SHORTEST2 = 1.0e-20f;
    __m256 reach_length2;
    __m256 short_segment;
};

// For the same centres, all bits set where p lies surely within the reach: within the reach
// less the margin (so that the exact lay-in, whose rounding stays far within the margin, sets
// it too), the foot on the line strictly between the ends. A centre WideLeast finds within
// and this does not lies too near the reach's edge for the test to tell.
__attribute__((target("avx2,fma"))) inline __m256 WideWithin(__m256 px, __m256 py, __m256 dx, __m256 dy,
                                                              __m256 length2)
{
    const WideTerms t(px, py, dx, dy, length2, CSeriesCoverMap::LINE_REACH - REACH_MARGIN);
    const __m256 zero = _mm256_setzero_ps();
    const __m256 disc = _mm256_cmp_ps(_mm256_min_ps(t.from_a, t.from_b), zero, _CMP_LT_OQ);
    const __m256 band =
        _mm256_and_ps(_mm256_cmp_ps(t.beside, zero, _CMP_LT_OQ), _mm256_cmp_ps(t.between, zero, _CMP_LT_OQ));
    return _mm256_or_ps(disc, band);
}

// The segment a-b's offsets for WideLeast.
struct WideSegment
{
    __attribute__((target("avx2,fma"))) WideSegment(double ax, double ay, double bx, double by)
    {
        const float x = static_cast<float>(bx - ax);
        const float y = static_cast<float>(by - ay);
        dx = _mm256_set1_ps(x);
        dy = _mm256_set1_ps(y);
        length2 = _mm256_set1_ps(x * x + y * y);
    }
    __m256 dx;
    __m256 dy;
    __m256 length2;
};

// Of the pixels of columns from and from + 1 and rows top ... top + 3, the ones whose centre
// (column x's at x + centre, row y's at y + centre) lies within the reach and the margin of
// the segment a-b (pixels, its ends within a few pixels of the box): bit 4 × (x − from) +
// (y − top).
__attribute__((target("avx2,fma"))) inline uint32_t WideReachTwo(double ax, double ay, double bx, double by, int from,
                                                                  int top, double centre)
{
    const WideSegment d(ax, ay, bx, by);
    const __m256 px = _mm256_add_ps(_mm256_set1_ps(static_cast<float>(from + centre - ax)),
                                    _mm256_setr_ps(0, 0, 0, 0, 1, 1, 1, 1));
    const __m256 py = _mm256_add_ps(_mm256_set1_ps(static_cast<float>(top + centre - ay)),
                                    _mm256_setr_ps(0, 1, 2, 3, 0, 1, 2, 3));
    return static_cast<uint32_t>(_mm256_movemask_ps(WideLeast(px, py, d.dx, d.dy, d.length2)));
}

// The same for columns from ... from + columns − 1 (columns 1 ... 4) and rows top ... top + 7:
// bit 8 × (x − from) + (y − top).
__attribute__((target("avx2,fma"))) inline uint32_t WideReach(double ax, double ay, double bx, double by, int from,
                                                               int top, double centre, int columns)
{
    const WideSegment d(ax, ay, bx, by);
    const __m256 py = _mm256_add_ps(_mm256_set1_ps(static_cast<float>(top + centre - ay)),
                                    _mm256_setr_ps(0, 1, 2, 3, 4, 5, 6, 7));
    const float px = static_cast<float>(from + centre - ax);
    uint32_t mask = 0;
    for (int c = 0; c < columns; ++c) {
        const __m256 least = WideLeast(_mm256_set1_ps(px + static_cast<float>(c)), py, d.dx, d.dy, d.length2);
        mask |= static_cast<uint32_t>(_mm256_movemask_ps(least)) << (8 * c);
    }
    return mask;
}

} // namespace linerun
