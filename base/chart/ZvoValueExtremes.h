// The lowest and highest number among a run of a trace's values, for the loops that walk them.
#pragma once

#include <algorithm>
#include <cstddef>
#include <limits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace zvochart {

// The lowest and highest number among n values; +inf and −inf when none is a number. Four
// lanes twice over from eight values on; built into the loops that call it.
inline __attribute__((always_inline)) void ValueExtremes(const float* values, size_t n, float& lowest,
                                                         float& highest)
{
    constexpr float NO_LOWEST = std::numeric_limits<float>::infinity();
    constexpr float NO_HIGHEST = -std::numeric_limits<float>::infinity();
    float lo = NO_LOWEST;
    float hi = NO_HIGHEST;
    size_t i = 0;
#if defined(__SSE2__)
    if (n >= 8) {
        __m128 lo0 = _mm_set1_ps(NO_LOWEST);
        __m128 lo1 = lo0;
        __m128 hi0 = _mm_set1_ps(NO_HIGHEST);
        __m128 hi1 = hi0;
        const size_t whole = n - n % 8;
        for (; i < whole; i += 8) {
            const __m128 a = _mm_loadu_ps(values + i);
            const __m128 b = _mm_loadu_ps(values + i + 4);
            // Where the first operand is not a number the second one is kept.
            lo0 = _mm_min_ps(a, lo0);
            lo1 = _mm_min_ps(b, lo1);
            hi0 = _mm_max_ps(a, hi0);
            hi1 = _mm_max_ps(b, hi1);
        }
        alignas(16) float lanes_lo[4];
        alignas(16) float lanes_hi[4];
        _mm_store_ps(lanes_lo, _mm_min_ps(lo0, lo1));
        _mm_store_ps(lanes_hi, _mm_max_ps(hi0, hi1));
        lo = std::min(std::min(lanes_lo[0], lanes_lo[1]), std::min(lanes_lo[2], lanes_lo[3]));
        hi = std::max(std::max(lanes_hi[0], lanes_hi[1]), std::max(lanes_hi[2], lanes_hi[3]));
    }
#endif
    for (; i < n; ++i) {
        if (values[i] < lo)
            lo = values[i];
        if (values[i] > hi)
            hi = values[i];
    }
    lowest = lo;
    highest = hi;
}

} // namespace zvochart
