// Pixel centres within a segment's reach, eight rows of a column at a time.
#include "LineRunReach.h"

#include "CSeriesCoverMap.h"

#include <atomic>

#include <immintrin.h>

namespace linerun {

namespace {

std::atomic<bool> g_wide_units{HasWideUnits()};

} // namespace

bool HasWideUnits()
{
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma");
}

void UseWideUnits(bool wide)
{
    g_wide_units = wide && HasWideUnits();
}

bool UsesWideUnits()
{
    return g_wide_units;
}

// In single precision, from a: a centre p lies within reach r of the segment a-b (d = b − a)
// where |p|² − r² ≤ 0 (a's disc), |p − d|² − r² ≤ 0 (b's), or, its foot on the line between
// the ends (0 < p·d < |d|²), where (|p|² − r²) |d|² − (p·d)² ≤ 0; each test holds where its
// value is below zero, so the least of the three values tells. Offsets of a few pixels round
// far less than the margin.
__attribute__((target("avx2,fma"))) uint32_t WideReach(double ax, double ay, double bx, double by, int from,
                                                        int top, double centre, int columns)
{
    constexpr double reach = CSeriesCoverMap::LINE_REACH + REACH_MARGIN;
    const float dx = static_cast<float>(bx - ax);
    const float dy = static_cast<float>(by - ay);
    const float length2 = dx * dx + dy * dy;
    const __m256 rows = _mm256_setr_ps(0, 1, 2, 3, 4, 5, 6, 7);
    const __m256 rr = _mm256_set1_ps(static_cast<float>(reach * reach));
    const __m256 py = _mm256_add_ps(_mm256_set1_ps(static_cast<float>(top + centre - ay)), rows);
    const __m256 qy = _mm256_sub_ps(py, _mm256_set1_ps(dy));
    // The rows' parts: |p|² − r², |p − d|² − r² and p·d less their column's part.
    const __m256 from_a = _mm256_fmsub_ps(py, py, rr);
    const __m256 from_b = _mm256_fmsub_ps(qy, qy, rr);
    const __m256 along_y = _mm256_mul_ps(py, _mm256_set1_ps(dy));
    const __m256 l2 = _mm256_set1_ps(length2);
    const float px0 = static_cast<float>(from + centre - ax);
    uint32_t mask = 0;
    for (int c = 0; c < columns; ++c) {
        const float px = px0 + static_cast<float>(c);
        const float qx = px - dx;
        const __m256 along = _mm256_add_ps(along_y, _mm256_set1_ps(px * dx));
        const __m256 a = _mm256_add_ps(from_a, _mm256_set1_ps(px * px));
        const __m256 b = _mm256_add_ps(from_b, _mm256_set1_ps(qx * qx));
        const __m256 along2 = _mm256_mul_ps(along, along);
        // Beside the line, and the foot between the ends.
        const __m256 beside = _mm256_fmsub_ps(a, l2, along2);
        const __m256 between = _mm256_fnmadd_ps(along, l2, along2);
        const __m256 least = _mm256_min_ps(_mm256_min_ps(a, b), _mm256_max_ps(beside, between));
        mask |= static_cast<uint32_t>(_mm256_movemask_ps(least)) << (8 * c);
    }
    return mask;
}

} // namespace linerun
