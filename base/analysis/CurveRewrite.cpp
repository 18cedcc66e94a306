// Curves rewritten in place from runs of samples.
#include "CurveRewrite.h"

#include <algorithm>
#include <cstdint>

#if defined(__linux__)
#include <sys/mman.h>
#endif

#if defined(__x86_64__) && defined(__GNUC__)
#define ZVO_REWRITE_WIDE 1
#include <immintrin.h>
#else
#define ZVO_REWRITE_WIDE 0
#endif

namespace {

// The two ways a graph maps its samples onto the plot: times a scale, or over a span (the
// quotient itself, not a product with its reciprocal, whose last bit may differ).
struct Scaled
{
    static double Map(double value, double by) { return value * by; }
};
struct Divided
{
    static double Map(double value, double by) { return value / by; }
};

// The points from i on, one at a time; true where one of them was stored.
template <class Mapping>
bool RewriteSamplesFrom(wxPoint2DDouble* held, const float* samples, size_t i, size_t n, double x_first, double x_scale,
                        double y_offset, double y_scale)
{
    bool stored = false;
    for (; i < n; ++i) {
        const double x = Mapping::Map(x_first + static_cast<double>(i), x_scale);
        const double y = Mapping::Map(static_cast<double>(samples[i]) - y_offset, y_scale);
        if (!(held[i].m_x == x && held[i].m_y == y)) {
            held[i].m_x = x;
            held[i].m_y = y;
            stored = true;
        }
    }
    return stored;
}

#if ZVO_REWRITE_WIDE
// Two points (x, y, x, y) a register: the places x_first + i in the x lanes (whole numbers,
// moved on exactly), the samples in the y lanes, less (0, y_offset) and times (x_scale,
// y_scale) lane by lane (or over them, Divided), the sums, products and quotients the
// baseline works out. A point is stored
// where either of its lanes differs from the one held, the other point of the register kept.
inline __attribute__((target("avx2"))) __m256d WideMap(Scaled, __m256d value, __m256d by)
{
    return _mm256_mul_pd(value, by);
}
inline __attribute__((target("avx2"))) __m256d WideMap(Divided, __m256d value, __m256d by)
{
    return _mm256_div_pd(value, by);
}

template <class Mapping>
__attribute__((target("avx2"))) bool RewriteSamplesWide(wxPoint2DDouble* held, const float* samples, size_t n,
                                                        double x_first, double x_scale, double y_offset, double y_scale)
{
    static_assert(sizeof(wxPoint2DDouble) == 2 * sizeof(double), "points are pairs of doubles");
    double* at = reinterpret_cast<double*>(held);
    const __m256d offset = _mm256_setr_pd(0.0, y_offset, 0.0, y_offset);
    const __m256d scale = _mm256_setr_pd(x_scale, y_scale, x_scale, y_scale);
    const __m256d step = _mm256_setr_pd(2.0, 0.0, 2.0, 0.0);
    __m256d places = _mm256_setr_pd(x_first, 0.0, x_first + 1.0, 0.0);
    bool stored = false;
    size_t i = 0;
    for (; i + 2 <= n; i += 2, places = _mm256_add_pd(places, step)) {
        // Samples i and i + 1 as doubles, put in lanes 1 and 3.
        const __m128d two =
            _mm_cvtps_pd(_mm_castsi128_ps(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(samples + i))));
        const __m256d ys = _mm256_permute4x64_pd(_mm256_castpd128_pd256(two), 0x50);
        const __m256d point = WideMap(Mapping(), _mm256_sub_pd(_mm256_blend_pd(places, ys, 0xa), offset), scale);
        const __m256d old = _mm256_loadu_pd(at + 2 * i);
        // A point is the same where both of its lanes are (not a number never is).
        const __m256d same = _mm256_cmp_pd(point, old, _CMP_EQ_OQ);
        const __m256d kept = _mm256_and_pd(same, _mm256_permute_pd(same, 0x5));
        if (_mm256_movemask_pd(kept) == 0xf)
            continue;
        _mm256_storeu_pd(at + 2 * i, _mm256_blendv_pd(point, old, kept));
        stored = true;
    }
    return RewriteSamplesFrom<Mapping>(held, samples, i, n, x_first, x_scale, y_offset, y_scale) || stored;
}
#endif

} // namespace

namespace curverewrite {

void TakeRoom(std::vector<wxPoint2DDouble>& curve, size_t n)
{
    if (curve.capacity() >= n)
        return;
    // Room grows at least twofold, so that a curve growing a loop at a time moves seldom.
    const size_t size = std::max(n, 2 * curve.capacity());
    std::vector<wxPoint2DDouble> room;
    room.reserve(size);
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    // The large pages wholly within the room, where there are a few of them (the system may
    // decline: then the pages stay small).
    constexpr uintptr_t LARGE_PAGE = uintptr_t{1} << 21;
    constexpr uintptr_t FEWEST_LARGE_PAGES = 8;
    const uintptr_t at = reinterpret_cast<uintptr_t>(room.data());
    const uintptr_t from = (at + LARGE_PAGE - 1) & ~(LARGE_PAGE - 1);
    const uintptr_t to = (at + size * sizeof(wxPoint2DDouble)) & ~(LARGE_PAGE - 1);
    if (to >= from + FEWEST_LARGE_PAGES * LARGE_PAGE)
        madvise(reinterpret_cast<void*>(from), to - from, MADV_HUGEPAGE);
#endif
    room.assign(curve.begin(), curve.end());
    curve.swap(room);
}

bool HasWideUnits()
{
#if ZVO_REWRITE_WIDE
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2");
#else
    return false;
#endif
}

template <class Mapping>
bool RewriteMapped(std::vector<wxPoint2DDouble>& curve, const float* samples, size_t n, double x_first, double x_scale,
                   double y_offset, double y_scale, bool wide)
{
    const bool resized = curve.size() != n;
    curve.resize(n);
#if ZVO_REWRITE_WIDE
    if (wide)
        return RewriteSamplesWide<Mapping>(curve.data(), samples, n, x_first, x_scale, y_offset, y_scale) || resized;
#endif
    static_cast<void>(wide);
    return RewriteSamplesFrom<Mapping>(curve.data(), samples, 0, n, x_first, x_scale, y_offset, y_scale) || resized;
}

bool RewriteSamples(std::vector<wxPoint2DDouble>& curve, const float* samples, size_t n, double x_first, double x_scale,
                    double y_offset, double y_scale, bool wide)
{
    return RewriteMapped<Scaled>(curve, samples, n, x_first, x_scale, y_offset, y_scale, wide);
}

bool RewriteSamples(std::vector<wxPoint2DDouble>& curve, const float* samples, size_t n, double x_first, double x_scale,
                    double y_offset, double y_scale)
{
    static const bool wide = HasWideUnits();
    return RewriteSamples(curve, samples, n, x_first, x_scale, y_offset, y_scale, wide);
}

bool RewriteSampleFractions(std::vector<wxPoint2DDouble>& curve, const float* samples, size_t n, double x_span,
                            double y_offset, double y_span, bool wide)
{
    return RewriteMapped<Divided>(curve, samples, n, 0.0, x_span, y_offset, y_span, wide);
}

bool RewriteSampleFractions(std::vector<wxPoint2DDouble>& curve, const float* samples, size_t n, double x_span,
                            double y_offset, double y_span)
{
    static const bool wide = HasWideUnits();
    return RewriteSampleFractions(curve, samples, n, x_span, y_offset, y_span, wide);
}

} // namespace curverewrite
