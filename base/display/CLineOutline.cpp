// The outline of a line as the series cover map reads it.
#include "CLineOutline.h"

#include <algorithm>
#include <cmath>
#include <limits>

#if defined(__x86_64__) && defined(__GNUC__)
#define ZVO_OUTLINE_WIDE 1
#include <immintrin.h>
#else
#define ZVO_OUTLINE_WIDE 0
#endif

namespace {

using Box = CLineOutline::Box;
constexpr size_t BLOCK = CLineOutline::BLOCK;

// Whether x never goes back (and is a number) over the points from first on (and the one
// before first).
bool IncreasingFrom(const wxPoint2DDouble* p, size_t first, size_t n)
{
    bool up = true;
    for (size_t i = std::max<size_t>(first, 1); i < n; ++i)
        up = up && p[i].m_x >= p[i - 1].m_x;
    return up;
}

bool ReadBlocksBaseline(const wxPoint2DDouble* p, size_t n, Box* boxes)
{
    // Four points at a time, each on bounds of its own (a bound waits on the one before it),
    // held in registers; without branches: the first point is held against itself (a
    // block's second point then tells a first x that is not a number).
    static_assert(BLOCK % 4 == 0, "a block is read four points at a time");
    bool up = true;
    const auto lane = [p, &up](size_t i, bool& numbers, double& low, double& high) {
        const double y = p[i].m_y;
        up &= p[i].m_x >= p[i == 0 ? 0 : i - 1].m_x;
        numbers &= y == y;
        low = std::min(low, y);
        high = std::max(high, y);
    };
    for (size_t b = 0; b < n / BLOCK; ++b) {
        const size_t first = b * BLOCK;
        double low0 = p[first].m_y, low1 = p[first + 1].m_y, low2 = p[first + 2].m_y, low3 = p[first + 3].m_y;
        double high0 = low0, high1 = low1, high2 = low2, high3 = low3;
        bool numbers = true;
        for (size_t i = first; i < first + BLOCK; i += 4) {
            lane(i, numbers, low0, high0);
            lane(i + 1, numbers, low1, high1);
            lane(i + 2, numbers, low2, high2);
            lane(i + 3, numbers, low3, high3);
        }
        // x never goes back (and is a number): the block's first and last bound it.
        Box& box = boxes[b];
        box.left = p[first].m_x;
        box.right = p[first + BLOCK - 1].m_x;
        box.low = numbers ? std::min(std::min(low0, low1), std::min(low2, low3)) : std::nan("");
        box.high = std::max(std::max(high0, high1), std::max(high2, high3));
    }
    return IncreasingFrom(p, n / BLOCK * BLOCK, n) && up;
}

#if ZVO_OUTLINE_WIDE
// As the baseline, two points (x, y, x, y) a register: the y lanes of the registers of points
// 4k, 4k + 1 and 4k + 2, 4k + 3 are the baseline's four lanes, bounded in the same order
// (std::min(low, y) is the processor's min of y and low, and the same for max, NaN and
// zeros of either sign alike), so that the boxes are the same bit for bit.
__attribute__((target("avx2"))) bool ReadBlocksWide(const wxPoint2DDouble* p, size_t n, Box* boxes)
{
    static_assert(sizeof(wxPoint2DDouble) == 2 * sizeof(double), "points are pairs of doubles");
    constexpr int X_LANES = 0x5;
    constexpr int Y_LANES = 0xa;
    const double* points = reinterpret_cast<const double*>(p);
    __m256d up = _mm256_castsi256_pd(_mm256_set1_epi64x(-1));
    for (size_t b = 0; b < n / BLOCK; ++b) {
        const double* at = points + 2 * b * BLOCK;
        __m256d low01 = _mm256_loadu_pd(at);
        __m256d low23 = _mm256_loadu_pd(at + 4);
        __m256d high01 = low01;
        __m256d high23 = low23;
        __m256d gaps = _mm256_setzero_pd();
        // Each register's points against the ones before them; the line's first point against
        // itself.
        __m256d before = b == 0 ? _mm256_permute2f128_pd(low01, low01, 0x00) : _mm256_loadu_pd(at - 2);
        for (size_t k = 0; k < BLOCK; k += 4, at += 8) {
            const __m256d p01 = _mm256_loadu_pd(at);
            const __m256d p12 = _mm256_loadu_pd(at + 2);
            const __m256d p23 = _mm256_loadu_pd(at + 4);
            if (k != 0)
                before = _mm256_loadu_pd(at - 2);
            up = _mm256_and_pd(up, _mm256_and_pd(_mm256_cmp_pd(p01, before, _CMP_GE_OQ),
                                                 _mm256_cmp_pd(p23, p12, _CMP_GE_OQ)));
            // Unordered where a y of either register (or an x) is not a number.
            gaps = _mm256_or_pd(gaps, _mm256_cmp_pd(p01, p23, _CMP_UNORD_Q));
            low01 = _mm256_min_pd(p01, low01);
            low23 = _mm256_min_pd(p23, low23);
            high01 = _mm256_max_pd(p01, high01);
            high23 = _mm256_max_pd(p23, high23);
        }
        // The lanes' bounds (0, 2 | 1, 3) met in the baseline's order: std::min(a, b) is the
        // processor's min of b and a, std::max(a, b) its max of b and a.
        const __m256d lows = _mm256_unpackhi_pd(low01, low23);
        const __m256d highs = _mm256_unpackhi_pd(high01, high23);
        const __m128d low = _mm_min_pd(_mm256_extractf128_pd(lows, 1), _mm256_castpd256_pd128(lows));
        const __m128d high = _mm_max_pd(_mm256_extractf128_pd(highs, 1), _mm256_castpd256_pd128(highs));
        Box& box = boxes[b];
        box.left = p[b * BLOCK].m_x;
        box.right = p[b * BLOCK + BLOCK - 1].m_x;
        box.low = (_mm256_movemask_pd(gaps) & Y_LANES) == 0 ? _mm_cvtsd_f64(_mm_min_sd(_mm_unpackhi_pd(low, low), low))
                                                            : std::nan("");
        box.high = _mm_cvtsd_f64(_mm_max_sd(_mm_unpackhi_pd(high, high), high));
    }
    return (_mm256_movemask_pd(up) & X_LANES) == X_LANES && IncreasingFrom(p, n / BLOCK * BLOCK, n);
}
#endif

// The box of the block of samples from first on whose lowest and highest samples that are
// numbers are low and high (gaps where some sample is not a number), under a map onto the
// plot that keeps their order: its first and last x and the y of those samples (up where the
// scale is above 0, down otherwise), a y that is not a number where a sample is not.
inline void SampleBox(const CLineOutline::Samples& samples, size_t first, float low, float high, bool gaps, Box& box)
{
    const double lowest = (static_cast<double>(low) - samples.y_offset) * samples.y_scale;
    const double highest = (static_cast<double>(high) - samples.y_offset) * samples.y_scale;
    const bool up = samples.y_scale > 0;
    box.left = samples(first).m_x;
    box.right = samples(first + BLOCK - 1).m_x;
    box.low = gaps ? std::nan("") : (up ? lowest : highest);
    box.high = up ? highest : lowest;
}

// The boxes of the samples' whole blocks (count of them): eight lanes, sample i of a block in
// lane i % 8 (a lane's bound taken as b < bound ? b : bound, which passes over a sample that
// is not a number), the lanes then met four with four, two with two and one with one, as the
// AVX2 form meets them.
void SampleBoxesBaseline(const CLineOutline::Samples& samples, size_t count, Box* boxes)
{
    constexpr int LANES = 8;
    static_assert(BLOCK % LANES == 0, "a block is read eight samples at a time");
    for (size_t b = 0; b < count; ++b) {
        const float* s = samples.samples + b * BLOCK;
        float low[LANES];
        float high[LANES];
        bool gaps = false;
        for (int j = 0; j < LANES; ++j) {
            low[j] = std::numeric_limits<float>::infinity();
            high[j] = -std::numeric_limits<float>::infinity();
        }
        for (size_t i = 0; i < BLOCK; i += LANES) {
            for (int j = 0; j < LANES; ++j) {
                const float v = s[i + static_cast<size_t>(j)];
                gaps = gaps || v != v;
                low[j] = v < low[j] ? v : low[j];
                high[j] = v > high[j] ? v : high[j];
            }
        }
        for (int half = LANES / 2; half >= 1; half /= 2) {
            for (int j = 0; j < half; ++j) {
                low[j] = low[j + half] < low[j] ? low[j + half] : low[j];
                high[j] = high[j + half] > high[j] ? high[j + half] : high[j];
            }
        }
        SampleBox(samples, b * BLOCK, low[0], high[0], gaps, boxes[b]);
    }
}

#if ZVO_OUTLINE_WIDE
// As the baseline, a lane of it in each of a register's eight (the processor's min of a and
// b is a < b ? a : b, its max a > b ? a : b).
__attribute__((target("avx2"))) void SampleBoxesWide(const CLineOutline::Samples& samples, size_t count, Box* boxes)
{
    const __m256 none = _mm256_set1_ps(std::numeric_limits<float>::infinity());
    for (size_t b = 0; b < count; ++b) {
        const float* s = samples.samples + b * BLOCK;
        __m256 low = none;
        __m256 high = _mm256_sub_ps(_mm256_setzero_ps(), none);
        __m256 gaps = _mm256_setzero_ps();
        for (size_t i = 0; i < BLOCK; i += 8) {
            const __m256 v = _mm256_loadu_ps(s + i);
            gaps = _mm256_or_ps(gaps, _mm256_cmp_ps(v, v, _CMP_UNORD_Q));
            low = _mm256_min_ps(v, low);
            high = _mm256_max_ps(v, high);
        }
        __m128 low4 = _mm_min_ps(_mm256_extractf128_ps(low, 1), _mm256_castps256_ps128(low));
        __m128 high4 = _mm_max_ps(_mm256_extractf128_ps(high, 1), _mm256_castps256_ps128(high));
        low4 = _mm_min_ps(_mm_movehl_ps(low4, low4), low4);
        high4 = _mm_max_ps(_mm_movehl_ps(high4, high4), high4);
        low4 = _mm_min_ss(_mm_shuffle_ps(low4, low4, 1), low4);
        high4 = _mm_max_ss(_mm_shuffle_ps(high4, high4, 1), high4);
        SampleBox(samples, b * BLOCK, _mm_cvtss_f32(low4), _mm_cvtss_f32(high4), _mm256_movemask_ps(gaps) != 0,
                  boxes[b]);
    }
}
#endif

} // namespace

void CLineOutline::Read(const std::vector<wxPoint2DDouble>& points)
{
    m_boxes.resize(points.size() / BLOCK);
    m_increasing = ReadBlocks(points.data(), points.size(), m_boxes.data());
    m_count = points.size();
    m_sampled = false;
}

void CLineOutline::ReadSamples(const Samples& samples, size_t n, std::vector<wxPoint2DDouble>& room)
{
    static const bool wide = HasWideUnits();
    ReadSamples(samples, n, room, wide);
}

void CLineOutline::ReadSamples(const Samples& samples, size_t n, std::vector<wxPoint2DDouble>& room, bool wide)
{
    const double y_scale = samples.y_scale;
    const bool in_order = samples.x_scale > 0 && std::isfinite(samples.x_scale) && std::isfinite(samples.x_first) &&
                          y_scale != 0 && std::isfinite(y_scale) && std::isfinite(samples.y_offset);
    if (in_order) {
        // x moves on with i, and y with the sample: a block's box is that of its lowest and
        // highest samples.
        m_boxes.resize(n / BLOCK);
#if ZVO_OUTLINE_WIDE
        if (wide)
            SampleBoxesWide(samples, m_boxes.size(), m_boxes.data());
        else
#endif
            SampleBoxesBaseline(samples, m_boxes.size(), m_boxes.data());
        static_cast<void>(wide);
        m_increasing = true;
        m_count = n;
    } else {
        room.resize(n);
        for (size_t i = 0; i < n; ++i)
            room[i] = samples(i);
        Read(room);
    }
    m_sampled = true;
    m_samples = samples;
    m_written = false;
}

void CLineOutline::WritePoints(std::vector<wxPoint2DDouble>& points) const
{
    if (!m_sampled || m_written)
        return;
    const size_t n = std::min(points.size(), m_count);
    for (size_t i = 0; i < n; ++i)
        points[i] = m_samples(i);
    m_written = true;
}

bool CLineOutline::HasWideUnits()
{
#if ZVO_OUTLINE_WIDE
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2");
#else
    return false;
#endif
}

bool CLineOutline::ReadBlocks(const wxPoint2DDouble* p, size_t n, Box* boxes)
{
    static const bool wide = HasWideUnits();
    return ReadBlocks(p, n, boxes, wide);
}

bool CLineOutline::ReadBlocks(const wxPoint2DDouble* p, size_t n, Box* boxes, bool wide)
{
#if ZVO_OUTLINE_WIDE
    if (wide)
        return ReadBlocksWide(p, n, boxes);
#endif
    static_cast<void>(wide);
    return ReadBlocksBaseline(p, n, boxes);
}
