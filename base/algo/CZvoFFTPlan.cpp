#include "CZvoFFTPlan.h"

#include <algorithm>
#include <cmath>

// The passes are built for the baseline of the processor family and, on x86-64, once more
// for AVX2, which a plan takes where the processor has it. (Products are not fused into
// additions: in the odd passes' sums fused ones run slower.)
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
#define ZVO_PLAN_WIDE 1
#define ZVO_PLAN_WIDE_UNITS __attribute__((target("avx2")))
#define ZVO_PLAN_CLONES __attribute__((target_clones("arch=x86-64-v3", "default")))
#define ZVO_PLAN_INLINE inline __attribute__((always_inline))
#define ZVO_PLAN_APART __attribute__((noinline))
#else
#define ZVO_PLAN_WIDE 0
#define ZVO_PLAN_CLONES
#define ZVO_PLAN_INLINE inline
#define ZVO_PLAN_APART
#endif

namespace {

constexpr double kPlanTwoPi = 6.283185307179586476925286766559;
// From this group spacing on, a pass runs its inner loop along the spacing (contiguous
// values, one twiddle per group); below it along the groups, twiddles from the table.
constexpr int64_t kPlanContiguousFrom = 4;
// The space between the work arrays, in doubles: a quarter of 4 KiB and two cache lines,
// so that at lengths of powers of two the four arrays begin in four different quarters of
// a page.
constexpr int64_t kPlanWorkStagger = 4096 / 8 / 4 + 16;
// Doubles in a cache line.
constexpr int64_t kPlanLine = 64 / 8;
// Where a pass keeps twiddle u (1 .. p - 1) of group j: passes along the spacing take the
// p - 1 twiddles of one group together, the others those of side-by-side groups.
constexpr int64_t PlanTwiddleAt(int p, int64_t m, int64_t span, int u, int64_t j)
{
    return span >= kPlanContiguousFrom ? j * (p - 1) + (u - 1) : (u - 1) * m + j;
}

// Vectors of W doubles: two (the baseline's registers) or four (AVX2's), read or written at
// any address.
template <int W>
struct PlanVector
{
    typedef double Lanes __attribute__((vector_size(W * sizeof(double))));
    typedef double At __attribute__((vector_size(W * sizeof(double)), aligned(8), may_alias));
};

// Written out where they are used (a function that returned the vector type would change
// its calling convention with the vector units).
#define ZVO_PLAN_LOAD(W, p) (*reinterpret_cast<const typename PlanVector<W>::At*>(p))
#define ZVO_PLAN_STORE(W, p, v) (*reinterpret_cast<typename PlanVector<W>::At*>(p) = (v))

// The lanes of v in reverse order.
template <int W>
ZVO_PLAN_INLINE void PlanReverse(typename PlanVector<W>::Lanes& v)
{
    if constexpr (W == 4)
        v = __builtin_shufflevector(v, v, 3, 2, 1, 0);
    else
        v = __builtin_shufflevector(v, v, 1, 0);
}

// To pairs: the pairs (a[l], b[l]) in lane order, the first W values into x and the rest
// into y; from pairs: the even lanes of a and b into x, the odd into y (for two lanes the
// same shuffle).
template <int W, bool kToPairs>
ZVO_PLAN_INLINE void PlanPairs(const typename PlanVector<W>::Lanes& a, const typename PlanVector<W>::Lanes& b,
                               typename PlanVector<W>::Lanes& x, typename PlanVector<W>::Lanes& y)
{
    // For four lanes in two steps, one within the 128-bit halves and one moving halves: the
    // compiler's own sequence for the whole shuffle took three instructions a vector.
    if constexpr (W == 4 && kToPairs)
    {
        typedef typename PlanVector<W>::Lanes V;
        const V lo = __builtin_shufflevector(a, b, 0, 4, 2, 6), hi = __builtin_shufflevector(a, b, 1, 5, 3, 7);
        x = __builtin_shufflevector(lo, hi, 0, 1, 4, 5), y = __builtin_shufflevector(lo, hi, 2, 3, 6, 7);
    }
    else if constexpr (W == 4)
    {
        typedef typename PlanVector<W>::Lanes V;
        const V lo = __builtin_shufflevector(a, b, 0, 1, 4, 5), hi = __builtin_shufflevector(a, b, 2, 3, 6, 7);
        x = __builtin_shufflevector(lo, hi, 0, 4, 2, 6), y = __builtin_shufflevector(lo, hi, 1, 5, 3, 7);
    }
    else
        x = __builtin_shufflevector(a, b, 0, 2), y = __builtin_shufflevector(a, b, 1, 3);
}

// The four vectors a, b, c, d of four lanes as the rows of a 4 x 4 block, transposed in
// place.
ZVO_PLAN_INLINE void PlanTranspose(PlanVector<4>::Lanes& a, PlanVector<4>::Lanes& b, PlanVector<4>::Lanes& c,
                                   PlanVector<4>::Lanes& d)
{
    typedef PlanVector<4>::Lanes V;
    const V t0 = __builtin_shufflevector(a, b, 0, 4, 2, 6);
    const V t1 = __builtin_shufflevector(a, b, 1, 5, 3, 7);
    const V t2 = __builtin_shufflevector(c, d, 0, 4, 2, 6);
    const V t3 = __builtin_shufflevector(c, d, 1, 5, 3, 7);
    a = __builtin_shufflevector(t0, t2, 0, 1, 4, 5);
    b = __builtin_shufflevector(t1, t3, 0, 1, 4, 5);
    c = __builtin_shufflevector(t0, t2, 2, 3, 6, 7);
    d = __builtin_shufflevector(t1, t3, 2, 3, 6, 7);
}

// W values at the given spacing.
template <int W>
ZVO_PLAN_INLINE void PlanGather(const double* x, int64_t stride, typename PlanVector<W>::Lanes& v)
{
    typename PlanVector<W>::Lanes g{};
    for (int l = 0; l < W; ++l)
        g[l] = x[l * stride];
    v = g;
}

// How a pass reads or writes its values: separate real and imaginary arrays (x_r[k],
// x_i[k]), or one interleaved array x_r whose pairs hold the real part first (kInterleaved)
// or second (kInterleavedSwapped, the backward transform's view of an interleaved array).
enum PlanLayout
{
    kSplit,
    kInterleaved,
    kInterleavedSwapped
};

template <int L>
constexpr int64_t kPlanStep = L == kSplit ? 1 : 2;

template <int L>
ZVO_PLAN_INLINE const double* PlanRe(const double* x_r, const double* x_i, int64_t k)
{
    (void)x_i;
    return L == kSplit ? x_r + k : x_r + 2 * k + (L == kInterleavedSwapped);
}

template <int L>
ZVO_PLAN_INLINE const double* PlanIm(const double* x_r, const double* x_i, int64_t k)
{
    return L == kSplit ? x_i + k : x_r + 2 * k + (L == kInterleaved);
}

template <int L>
ZVO_PLAN_INLINE double* PlanRe(double* x_r, double* x_i, int64_t k)
{
    (void)x_i;
    return L == kSplit ? x_r + k : x_r + 2 * k + (L == kInterleavedSwapped);
}

template <int L>
ZVO_PLAN_INLINE double* PlanIm(double* x_r, double* x_i, int64_t k)
{
    return L == kSplit ? x_i + k : x_r + 2 * k + (L == kInterleaved);
}

// W complex values from index k on, in layout L, as a vector of real parts and one of
// imaginary parts; and back.
template <int L, int W>
ZVO_PLAN_INLINE void PlanLoadLanes(const double* x_r, const double* x_i, int64_t k, typename PlanVector<W>::Lanes& r,
                                   typename PlanVector<W>::Lanes& i)
{
    if constexpr (L == kSplit)
        r = ZVO_PLAN_LOAD(W, x_r + k), i = ZVO_PLAN_LOAD(W, x_i + k);
    else
    {
        // Copied out first: a reference bound to the values in place would take them as aligned.
        const typename PlanVector<W>::Lanes a = ZVO_PLAN_LOAD(W, x_r + 2 * k), b = ZVO_PLAN_LOAD(W, x_r + 2 * k + W);
        if constexpr (L == kInterleaved)
            PlanPairs<W, false>(a, b, r, i);
        else
            PlanPairs<W, false>(a, b, i, r);
    }
    (void)x_i;
}

template <int L, int W>
ZVO_PLAN_INLINE void PlanStoreLanes(double* y_r, double* y_i, int64_t k, const typename PlanVector<W>::Lanes& r,
                                    const typename PlanVector<W>::Lanes& i)
{
    if constexpr (L == kSplit)
    {
        ZVO_PLAN_STORE(W, y_r + k, r);
        ZVO_PLAN_STORE(W, y_i + k, i);
    }
    else
    {
        typename PlanVector<W>::Lanes lo, hi;
        if constexpr (L == kInterleaved)
            PlanPairs<W, true>(r, i, lo, hi);
        else
            PlanPairs<W, true>(i, r, lo, hi);
        ZVO_PLAN_STORE(W, y_r + 2 * k, lo);
        ZVO_PLAN_STORE(W, y_r + 2 * k + W, hi);
    }
    (void)y_i;
}

// Lane l of v[u] to y[P l + u]: the results of W side-by-side groups of P written in their
// order, P = 2, 4 or 8.
template <int P, int W>
ZVO_PLAN_INLINE void PlanStoreGroups(double* y, typename PlanVector<W>::Lanes (&v)[P])
{
    if constexpr (W == 4 && P >= 4)
    {
        for (int b = 0; b < P; b += 4)
            PlanTranspose(v[b], v[b + 1], v[b + 2], v[b + 3]);
        for (int l = 0; l < W; ++l)
            for (int b = 0; b < P; b += 4)
                ZVO_PLAN_STORE(W, y + P * l + b, v[b + l]);
    }
    else if constexpr (W == 4)
    {
        typename PlanVector<W>::Lanes lo, hi;
        PlanPairs<W, true>(v[0], v[1], lo, hi);
        ZVO_PLAN_STORE(W, y, lo);
        ZVO_PLAN_STORE(W, y + W, hi);
    }
    else
        for (int u = 0; u < P; u += 2)
        {
            typename PlanVector<W>::Lanes lo, hi;
            PlanPairs<W, true>(v[u], v[u + 1], lo, hi);
            ZVO_PLAN_STORE(W, y + u, lo);
            ZVO_PLAN_STORE(W, y + P + u, hi);
        }
}

// Transform of P values in place (forward, e^-), for P = 2, 4 and 8 by their butterflies
// and for odd P by pairing t with P - t. c and s hold cos and sin of 2 pi k / P.
template <int P, class T>
ZVO_PLAN_INLINE void PlanButterfly(T (&r)[P], T (&i)[P], const double* c, const double* s)
{
    if constexpr (P == 2)
    {
        (void)c, (void)s;
        const T r1 = r[1], i1 = i[1];
        r[1] = r[0] - r1, i[1] = i[0] - i1;
        r[0] += r1, i[0] += i1;
    }
    else if constexpr (P == 4)
    {
        (void)c, (void)s;
        const T t0r = r[0] + r[2], t0i = i[0] + i[2];
        const T t1r = r[0] - r[2], t1i = i[0] - i[2];
        const T t2r = r[1] + r[3], t2i = i[1] + i[3];
        const T t3r = r[1] - r[3], t3i = i[1] - i[3];
        r[0] = t0r + t2r, i[0] = t0i + t2i;
        r[2] = t0r - t2r, i[2] = t0i - t2i;
        r[1] = t1r + t3i, i[1] = t1i - t3r;
        r[3] = t1r - t3i, i[3] = t1i + t3r;
    }
    else if constexpr (P == 8)
    {
        // Two transforms of 4 (even and odd values), the odd one rotated by the eighth roots.
        constexpr double h = 0.70710678118654752440084436210485;
        T er[4] = {r[0], r[2], r[4], r[6]}, ei[4] = {i[0], i[2], i[4], i[6]};
        T orr[4] = {r[1], r[3], r[5], r[7]}, oi[4] = {i[1], i[3], i[5], i[7]};
        PlanButterfly<4>(er, ei, c, s);
        PlanButterfly<4>(orr, oi, c, s);
        const T o1r = (orr[1] + oi[1]) * h, o1i = (oi[1] - orr[1]) * h;
        const T o2r = oi[2], o2i = -orr[2];
        const T o3r = (oi[3] - orr[3]) * h, o3i = -(orr[3] + oi[3]) * h;
        r[0] = er[0] + orr[0], i[0] = ei[0] + oi[0];
        r[4] = er[0] - orr[0], i[4] = ei[0] - oi[0];
        r[1] = er[1] + o1r, i[1] = ei[1] + o1i;
        r[5] = er[1] - o1r, i[5] = ei[1] - o1i;
        r[2] = er[2] + o2r, i[2] = ei[2] + o2i;
        r[6] = er[2] - o2r, i[6] = ei[2] - o2i;
        r[3] = er[3] + o3r, i[3] = ei[3] + o3i;
        r[7] = er[3] - o3r, i[7] = ei[3] - o3i;
    }
    else
    {
        constexpr int H = (P - 1) / 2;
        T spr[H + 1], spi[H + 1], smr[H + 1], smi[H + 1];
        T sum_r = r[0], sum_i = i[0];
#pragma GCC unroll 16
        for (int t = 1; t <= H; ++t)
        {
            spr[t] = r[t] + r[P - t], spi[t] = i[t] + i[P - t];
            smr[t] = r[t] - r[P - t], smi[t] = i[t] - i[P - t];
            sum_r += spr[t], sum_i += spi[t];
        }
        const T r0 = r[0], i0 = i[0];
        r[0] = sum_r, i[0] = sum_i;
#pragma GCC unroll 16
        for (int u = 1; u <= H; ++u)
        {
            T er = r0 + spr[1] * c[u], ei = i0 + spi[1] * c[u], dr = smi[1] * s[u], di = smr[1] * s[u];
#pragma GCC unroll 16
            for (int t = 2; t <= H; ++t)
            {
                const int k = (t * u) % P;
                er += spr[t] * c[k], ei += spi[t] * c[k];
                dr += smi[t] * s[k], di += smr[t] * s[k];
            }
            r[u] = er + dr, i[u] = ei - di;
            r[P - u] = er - dr, i[P - u] = ei + di;
        }
    }
}

// Groups first .. end - 1 of a pass along the spacing: for each group its twiddles, and
// the W neighbours of each sequence in the lanes of one vector (the rest one by one). K is
// the spacing where it is known when built (W or 2 W, the spacings at which the loop along
// it would cost as much as its work), else 0. Without kTwiddled the twiddles are taken as
// 1, as those of the first group are.
template <int P, int IN, int OUT, int W, int64_t K, bool kTwiddled>
ZVO_PLAN_INLINE void PlanAlongSpacingGroups(const CZvoFFTPlan::Pass& pass, int64_t first, int64_t end,
                                            const double* c, const double* s, int64_t n,
                                            const double* __restrict xr, const double* __restrict xi,
                                            double* __restrict yr, double* __restrict yi)
{
    const int64_t m = pass.m, span = K != 0 ? K : pass.s, np = n / P;
    const double* twr = pass.tw_re.data();
    const double* twi = pass.tw_im.data();
    typedef typename PlanVector<W>::Lanes V;
    double r[P], i[P];
    for (int64_t j = first; j < end; ++j)
    {
        double wr[P], wi[P];
        const double* group_r = twr + PlanTwiddleAt(P, m, span, 1, j);
        const double* group_i = twi + PlanTwiddleAt(P, m, span, 1, j);
        for (int u = 1; u < P; ++u)
            wr[u] = group_r[u - 1], wi[u] = group_i[u - 1];
        const int64_t from = span * j;
        const int64_t to = span * P * j;
        // Each sequence read and written through one pointer of each side stepping along
        // the spacing and the sequences' fixed distances from it: pointers of their own for
        // the 2 P sequences of both sides would not fit in the registers.
        const double* in_r = xr + kPlanStep<IN> * from;
        const double* in_i = IN == kSplit ? xi + from : nullptr;
        double* out_r = yr + kPlanStep<OUT> * to;
        double* out_i = OUT == kSplit ? yi + to : nullptr;
        int64_t q = 0;
        for (; q + W <= span; q += W)
        {
            V lr[P], li[P];
            for (int t = 0; t < P; ++t)
                PlanLoadLanes<IN, W>(in_r, in_i, t * np, lr[t], li[t]);
            PlanButterfly<P>(lr, li, c, s);
            PlanStoreLanes<OUT, W>(out_r, out_i, 0, lr[0], li[0]);
            for (int u = 1; u < P; ++u)
                if constexpr (kTwiddled)
                    PlanStoreLanes<OUT, W>(out_r, out_i, span * u, lr[u] * wr[u] - li[u] * wi[u],
                                           lr[u] * wi[u] + li[u] * wr[u]);
                else
                    PlanStoreLanes<OUT, W>(out_r, out_i, span * u, lr[u], li[u]);
            in_r += kPlanStep<IN> * W, out_r += kPlanStep<OUT> * W;
            if constexpr (IN == kSplit)
                in_i += W;
            if constexpr (OUT == kSplit)
                out_i += W;
        }
        for (; q < span; ++q)
        {
            for (int t = 0; t < P; ++t)
                r[t] = *PlanRe<IN>(xr, xi, from + q + t * np), i[t] = *PlanIm<IN>(xr, xi, from + q + t * np);
            PlanButterfly<P>(r, i, c, s);
            *PlanRe<OUT>(yr, yi, to + q) = r[0], *PlanIm<OUT>(yr, yi, to + q) = i[0];
            for (int u = 1; u < P; ++u)
                if constexpr (kTwiddled)
                {
                    *PlanRe<OUT>(yr, yi, to + q + span * u) = r[u] * wr[u] - i[u] * wi[u];
                    *PlanIm<OUT>(yr, yi, to + q + span * u) = r[u] * wi[u] + i[u] * wr[u];
                }
                else
                    *PlanRe<OUT>(yr, yi, to + q + span * u) = r[u], *PlanIm<OUT>(yr, yi, to + q + span * u) = i[u];
        }
    }
}

// A pass along the spacing, its first group without twiddles.
template <int P, int IN, int OUT, int W, int64_t K>
ZVO_PLAN_INLINE void PlanAlongSpacing(const CZvoFFTPlan::Pass& pass, const double* c, const double* s, int64_t n,
                                      const double* xr, const double* xi, double* yr, double* yi)
{
    PlanAlongSpacingGroups<P, IN, OUT, W, K, false>(pass, 0, 1, c, s, n, xr, xi, yr, yi);
    PlanAlongSpacingGroups<P, IN, OUT, W, K, true>(pass, 1, pass.m, c, s, n, xr, xi, yr, yi);
}

// One pass of factor P from (xr, xi) to (yr, yi), read in layout IN and written in layout
// OUT: group j of spacing s holds the values j + t m (t < P) of each sequence; its P-point
// transforms, rotated by the twiddles, go to the positions P j + u of sequences s times as
// many. An interleaved side passes its array as the real pointer (the other is unused).
template <int P, int IN, int OUT, int W>
ZVO_PLAN_INLINE void PlanPass(const CZvoFFTPlan::Pass& pass, const double* c, const double* s, int64_t n,
            const double* __restrict xr, const double* __restrict xi, double* __restrict yr,
            double* __restrict yi)
{
    const int64_t m = pass.m, span = pass.s, np = n / P;
    const double* twr = pass.tw_re.data();
    const double* twi = pass.tw_im.data();
    typedef typename PlanVector<W>::Lanes V;
    double r[P], i[P];
    if (span >= kPlanContiguousFrom)
    {
        if (span == W)
            PlanAlongSpacing<P, IN, OUT, W, W>(pass, c, s, n, xr, xi, yr, yi);
        else if (span == 2 * W)
            PlanAlongSpacing<P, IN, OUT, W, 2 * W>(pass, c, s, n, xr, xi, yr, yi);
        else
            PlanAlongSpacing<P, IN, OUT, W, 0>(pass, c, s, n, xr, xi, yr, yi);
        return;
    }
    if (span == 1)
    {
        // The first pass: W side-by-side groups in the lanes of a vector, whose values and
        // twiddles lie side by side and whose results go out as W rows of P; the rest
        // (and other factors or layouts) one group at a time.
        int64_t j = 0;
        if constexpr (OUT == kSplit && (P == 2 || P == 4 || P == 8))
            for (; j + W <= m; j += W)
            {
                V lr[P], li[P];
                for (int t = 0; t < P; ++t)
                    PlanLoadLanes<IN, W>(xr, xi, j + t * np, lr[t], li[t]);
                PlanButterfly<P>(lr, li, c, s);
                // The first twiddles read, their powers made from them: the pass's
                // table is as long as the transform, its other rows would double what
                // the pass reads.
                V wr[P], wi[P];
                wr[1] = ZVO_PLAN_LOAD(W, twr + j), wi[1] = ZVO_PLAN_LOAD(W, twi + j);
                for (int u = 2; u < P; ++u)
                {
                    const int a = u / 2, b = u - a;
                    wr[u] = wr[a] * wr[b] - wi[a] * wi[b];
                    wi[u] = wr[a] * wi[b] + wi[a] * wr[b];
                }
                for (int u = 1; u < P; ++u)
                {
                    const V vr = lr[u] * wr[u] - li[u] * wi[u];
                    li[u] = lr[u] * wi[u] + li[u] * wr[u];
                    lr[u] = vr;
                }
                PlanStoreGroups<P, W>(yr + P * j, lr);
                PlanStoreGroups<P, W>(yi + P * j, li);
            }
#pragma GCC ivdep
        for (; j < m; ++j)
        {
            for (int t = 0; t < P; ++t)
                r[t] = *PlanRe<IN>(xr, xi, j + t * np), i[t] = *PlanIm<IN>(xr, xi, j + t * np);
            PlanButterfly<P>(r, i, c, s);
            *PlanRe<OUT>(yr, yi, P * j) = r[0], *PlanIm<OUT>(yr, yi, P * j) = i[0];
            for (int u = 1; u < P; ++u)
            {
                const double wr = twr[(u - 1) * m + j], wi = twi[(u - 1) * m + j];
                *PlanRe<OUT>(yr, yi, P * j + u) = r[u] * wr - i[u] * wi;
                *PlanIm<OUT>(yr, yi, P * j + u) = r[u] * wi + i[u] * wr;
            }
        }
        return;
    }
    // Groups W at a time in the lanes of one vector, the rest one by one.
    constexpr int64_t in_step = kPlanStep<IN>;
    for (int64_t q = 0; q < span; ++q)
    {
        int64_t j = 0;
        for (; j + W <= m; j += W)
        {
            V lr[P], li[P];
            for (int t = 0; t < P; ++t)
            {
                const double* from_r = PlanRe<IN>(xr, xi, q + span * j + t * np);
                const double* from_i = PlanIm<IN>(xr, xi, q + span * j + t * np);
                PlanGather<W>(from_r, in_step * span, lr[t]);
                PlanGather<W>(from_i, in_step * span, li[t]);
            }
            PlanButterfly<P>(lr, li, c, s);
            for (int l = 0; l < W; ++l)
            {
                const int64_t out = q + span * P * (j + l);
                *PlanRe<OUT>(yr, yi, out) = lr[0][l], *PlanIm<OUT>(yr, yi, out) = li[0][l];
            }
            for (int u = 1; u < P; ++u)
            {
                const double* w_r = twr + (u - 1) * m + j;
                const double* w_i = twi + (u - 1) * m + j;
                const V wr = ZVO_PLAN_LOAD(W, w_r);
                const V wi = ZVO_PLAN_LOAD(W, w_i);
                const V vr = lr[u] * wr - li[u] * wi;
                const V vi = lr[u] * wi + li[u] * wr;
                for (int l = 0; l < W; ++l)
                {
                    const int64_t out = q + span * (P * (j + l) + u);
                    *PlanRe<OUT>(yr, yi, out) = vr[l], *PlanIm<OUT>(yr, yi, out) = vi[l];
                }
            }
        }
        for (; j < m; ++j)
        {
            for (int t = 0; t < P; ++t)
                r[t] = *PlanRe<IN>(xr, xi, q + span * j + t * np), i[t] = *PlanIm<IN>(xr, xi, q + span * j + t * np);
            PlanButterfly<P>(r, i, c, s);
            const int64_t out = q + span * P * j;
            *PlanRe<OUT>(yr, yi, out) = r[0], *PlanIm<OUT>(yr, yi, out) = i[0];
            for (int u = 1; u < P; ++u)
            {
                const double wr = twr[(u - 1) * m + j], wi = twi[(u - 1) * m + j];
                *PlanRe<OUT>(yr, yi, out + span * u) = r[u] * wr - i[u] * wi;
                *PlanIm<OUT>(yr, yi, out + span * u) = r[u] * wi + i[u] * wr;
            }
        }
    }
}

// The pass of factor P with the given layouts, a function of its own for each set of units:
// inlined into one function for all factors and layouts, the passes' vectors and pointers
// would share one register allocation and spill one another's values.
template <int P, int IN, int OUT>
ZVO_PLAN_APART void PlanPassBaseline(const CZvoFFTPlan::Pass& pass, const double* c, const double* s, int64_t n,
                                     const double* xr, const double* xi, double* yr, double* yi)
{
    PlanPass<P, IN, OUT, 2>(pass, c, s, n, xr, xi, yr, yi);
}

#if ZVO_PLAN_WIDE
template <int P, int IN, int OUT>
ZVO_PLAN_WIDE_UNITS ZVO_PLAN_APART void PlanPassWide(const CZvoFFTPlan::Pass& pass, const double* c, const double* s,
                                                     int64_t n, const double* xr, const double* xi, double* yr,
                                                     double* yi)
{
    PlanPass<P, IN, OUT, 4>(pass, c, s, n, xr, xi, yr, yi);
}
#endif

template <int P, int IN, int OUT, int W>
void PlanPassUnits(const CZvoFFTPlan::Pass& pass, const double* c, const double* s, int64_t n, const double* xr,
                   const double* xi, double* yr, double* yi)
{
#if ZVO_PLAN_WIDE
    if constexpr (W == 4)
    {
        PlanPassWide<P, IN, OUT>(pass, c, s, n, xr, xi, yr, yi);
        return;
    }
#endif
    PlanPassBaseline<P, IN, OUT>(pass, c, s, n, xr, xi, yr, yi);
}

template <int IN, int OUT, int W>
void PlanPassOf(const CZvoFFTPlan::Pass& pass, const double* c, const double* s, int64_t n, const double* xr,
                const double* xi, double* yr, double* yi)
{
    switch (pass.p)
    {
    case 2: PlanPassUnits<2, IN, OUT, W>(pass, c, s, n, xr, xi, yr, yi); break;
    case 4: PlanPassUnits<4, IN, OUT, W>(pass, c, s, n, xr, xi, yr, yi); break;
    case 8: PlanPassUnits<8, IN, OUT, W>(pass, c, s, n, xr, xi, yr, yi); break;
    case 3: PlanPassUnits<3, IN, OUT, W>(pass, c, s, n, xr, xi, yr, yi); break;
    case 5: PlanPassUnits<5, IN, OUT, W>(pass, c, s, n, xr, xi, yr, yi); break;
    case 7: PlanPassUnits<7, IN, OUT, W>(pass, c, s, n, xr, xi, yr, yi); break;
    case 11: PlanPassUnits<11, IN, OUT, W>(pass, c, s, n, xr, xi, yr, yi); break;
    case 13: PlanPassUnits<13, IN, OUT, W>(pass, c, s, n, xr, xi, yr, yi); break;
    case 17: PlanPassUnits<17, IN, OUT, W>(pass, c, s, n, xr, xi, yr, yi); break;
    case 19: PlanPassUnits<19, IN, OUT, W>(pass, c, s, n, xr, xi, yr, yi); break;
    case 23: PlanPassUnits<23, IN, OUT, W>(pass, c, s, n, xr, xi, yr, yi); break;
    default: break;
    }
}

// A pass in any pair of layouts with the given units.
template <int W>
void PlanLayoutPass(const CZvoFFTPlan::Pass& pass, const double* c, const double* s, int64_t n, int in, int out,
                    const double* xr, const double* xi, double* yr, double* yi)
{
    if (in == kSplit && out == kSplit)
        PlanPassOf<kSplit, kSplit, W>(pass, c, s, n, xr, xi, yr, yi);
    else if (in == kInterleaved)
        PlanPassOf<kInterleaved, kSplit, W>(pass, c, s, n, xr, xi, yr, yi);
    else if (in == kInterleavedSwapped)
        PlanPassOf<kInterleavedSwapped, kSplit, W>(pass, c, s, n, xr, xi, yr, yi);
    else if (out == kInterleaved)
        PlanPassOf<kSplit, kInterleaved, W>(pass, c, s, n, xr, xi, yr, yi);
    else
        PlanPassOf<kSplit, kInterleavedSwapped, W>(pass, c, s, n, xr, xi, yr, yi);
}

// The even values x[2k] and the odd ones x[2k + 1] are the real and imaginary parts of the
// half-length sequence z, with transform Z. With E = Z[k] + conj(Z[h - k]) and
// O = -i (Z[k] - conj(Z[h - k])), twice the transform is X[k] = E + w^k O and
// X[h - k] = conj(E - w^k O), w = e^(-2 pi i / n); the bins above h are the conjugates.
// One pair from Z[k] = a + i b and Z[h - k] = c + i d: X[k] = xr + i xi and
// X[h - k] = yr + i yi, each times half the scale (V a vector or one value).
template <class V>
ZVO_PLAN_INLINE void PlanRealPair(const V& a, const V& b, const V& c, const V& d, const V& w_r, const V& w_i,
                                  double half, V& xr, V& xi, V& yr, V& yi)
{
    const V er = a + c, ei = b - d, or_ = b + d, oi = c - a;
    const V tr = w_r * or_ - w_i * oi, ti = w_r * oi + w_i * or_;
    xr = half * (er + tr), xi = half * (ei + ti);
    yr = half * (er - tr), yi = half * (ti - ei);
}

// The pairs of W bins k side by side whose Z are a + i b, and of their mirror bins
// m = h - k - (W - 1) .. h - k, whose Z in reverse order are c + i d, into re and im. Only
// bins up to h are written here: each array's stores then stay within half of it, the
// conjugates above h come after (PlanRealConjugates).
template <int W>
ZVO_PLAN_INLINE void PlanRealPairsOut(double* __restrict re, double* __restrict im, int64_t h, int64_t k,
                                      const typename PlanVector<W>::Lanes& a, const typename PlanVector<W>::Lanes& b,
                                      const typename PlanVector<W>::Lanes& c, const typename PlanVector<W>::Lanes& d,
                                      double half, const double* wr, const double* wi)
{
    typedef typename PlanVector<W>::Lanes V;
    const V w_r = ZVO_PLAN_LOAD(W, wr + k), w_i = ZVO_PLAN_LOAD(W, wi + k);
    V xr, xi, yr, yi;
    PlanRealPair<V>(a, b, c, d, w_r, w_i, half, xr, xi, yr, yi);
    ZVO_PLAN_STORE(W, re + k, xr);
    ZVO_PLAN_STORE(W, im + k, xi);
    PlanReverse<W>(yr);
    PlanReverse<W>(yi);
    ZVO_PLAN_STORE(W, re + h - k - (W - 1), yr);
    ZVO_PLAN_STORE(W, im + h - k - (W - 1), yi);
}

// The pair of bin k (2 k < h) from the Z in im (real parts in the first half), in place:
// of im it reads and writes the same entries.
ZVO_PLAN_INLINE void PlanRealPairAt(double* __restrict re, double* __restrict im, int64_t h, int64_t k, double half,
                                    const double* wr, const double* wi)
{
    const int64_t m = h - k;
    double xr, xi, yr, yi;
    PlanRealPair<double>(im[k], im[h + k], im[m], im[h + m], wr[k], wi[k], half, xr, xi, yr, yi);
    re[k] = xr, im[k] = xi;
    re[m] = yr, im[m] = yi;
}

// Bins 0 and h, and h / 2 for even h, from the Z in im.
ZVO_PLAN_INLINE void PlanRealEnds(double* re, double* im, int64_t h, double scale)
{
    {
        const double a = im[0], b = im[h];
        re[0] = scale * (a + b), im[0] = 0.0;
        re[h] = scale * (a - b), im[h] = 0.0;
    }
    if (h % 2 == 0)
    {
        const int64_t mid = h / 2;
        re[mid] = scale * im[mid], im[mid] = -scale * im[h + mid];
    }
}

// Bins h + 1 .. n - 1, the conjugates of bins h - 1 .. 1.
template <int W>
ZVO_PLAN_INLINE void PlanRealConjugates(double* __restrict re, double* __restrict im, int64_t h)
{
    typedef typename PlanVector<W>::Lanes V;
    const int64_t n = 2 * h;
    int64_t j = h + 1;
    for (; j + W <= n; j += W)
    {
        V r = ZVO_PLAN_LOAD(W, re + n - j - (W - 1)), i = ZVO_PLAN_LOAD(W, im + n - j - (W - 1));
        PlanReverse<W>(r);
        PlanReverse<W>(i);
        ZVO_PLAN_STORE(W, re + j, r);
        ZVO_PLAN_STORE(W, im + j, -i);
    }
    for (; j < n; ++j)
        re[j] = re[n - j], im[j] = -im[n - j];
}

// Bins 0 .. h from the Z the passes left in im: W bins k side by side at a time while their
// mirror bins h - k lie beyond them.
template <int W>
ZVO_PLAN_INLINE void PlanRealPairs(double* __restrict re, double* __restrict im, int64_t h, double scale,
                                   const double* wr, const double* wi)
{
    const double half = 0.5 * scale;
    typedef typename PlanVector<W>::Lanes V;
    int64_t k = 1;
    for (; 2 * (k + W - 1) < h; k += W)
    {
        const int64_t m = h - k - (W - 1);
        const V a = ZVO_PLAN_LOAD(W, im + k), b = ZVO_PLAN_LOAD(W, im + h + k);
        V c = ZVO_PLAN_LOAD(W, im + m), d = ZVO_PLAN_LOAD(W, im + h + m);
        PlanReverse<W>(c);
        PlanReverse<W>(d);
        PlanRealPairsOut<W>(re, im, h, k, a, b, c, d, half, wr, wi);
    }
    for (; 2 * k < h; ++k)
        PlanRealPairAt(re, im, h, k, half, wr, wi);
    PlanRealEnds(re, im, h, scale);
}

void PlanRealPairsBaseline(double* re, double* im, int64_t h, double scale, const double* wr, const double* wi)
{
    PlanRealPairs<2>(re, im, h, scale, wr, wi);
}

void PlanRealConjugatesBaseline(double* re, double* im, int64_t h)
{
    PlanRealConjugates<2>(re, im, h);
}

#if ZVO_PLAN_WIDE
ZVO_PLAN_WIDE_UNITS void PlanRealPairsWide(double* re, double* im, int64_t h, double scale, const double* wr,
                                           const double* wi)
{
    PlanRealPairs<4>(re, im, h, scale, wr, wi);
}

ZVO_PLAN_WIDE_UNITS void PlanRealConjugatesWide(double* re, double* im, int64_t h)
{
    PlanRealConjugates<4>(re, im, h);
}
#endif

// Column at of the last pass of the half-length transform (factor P, spacing span, its
// twiddles all one) into im as Z; and the pairs of the bins of a column whose mirrors are
// there too.
template <int P>
ZVO_PLAN_INLINE void PlanRealColumn(const double* xr, const double* xi, int64_t span, int64_t at, const double* c,
                                    const double* s, double* im)
{
    const int64_t h = P * span;
    double r[P], i[P];
    for (int t = 0; t < P; ++t)
        r[t] = xr[at + t * span], i[t] = xi[at + t * span];
    PlanButterfly<P>(r, i, c, s);
    for (int u = 0; u < P; ++u)
        im[at + span * u] = r[u], im[h + at + span * u] = i[u];
}

template <int P>
ZVO_PLAN_INLINE void PlanRealColumnPairs(double* re, double* im, int64_t span, int64_t at, double half,
                                         const double* wr, const double* wi)
{
    const int64_t h = P * span;
    for (int u = 0; u < P; ++u)
    {
        const int64_t k = at + span * u;
        if (k >= 1 && 2 * k < h)
            PlanRealPairAt(re, im, h, k, half, wr, wi);
    }
}

// The last pass of the half-length transform and the pairs in one: the last pass's
// column q holds the bins q + span u, and column span - q their mirrors h - q - span u at
// span (P - 1 - u), so columns q .. q + W - 1 and their mirror columns are transformed
// together and paired while in registers, never stored as Z. Column 0 (its own mirror)
// and the middle columns, where the two would meet, go through im.
template <int P, int W>
ZVO_PLAN_INLINE void PlanRealLastPass(const double* __restrict xr, const double* __restrict xi, int64_t span,
                                      const double* c, const double* s, double* __restrict re,
                                      double* __restrict im, double scale, const double* wr, const double* wi)
{
    typedef typename PlanVector<W>::Lanes V;
    const int64_t h = P * span;
    const double half = 0.5 * scale;
    int64_t q = 1;
    for (; 2 * (q + W - 1) < span; q += W)
    {
        // The mirror columns r .. r + W - 1 read forwards, their lanes reversed when paired.
        const int64_t r = span - q - (W - 1);
        V zr[P], zi[P], mr[P], mi[P];
        for (int t = 0; t < P; ++t)
        {
            PlanLoadLanes<kSplit, W>(xr, xi, q + t * span, zr[t], zi[t]);
            PlanLoadLanes<kSplit, W>(xr, xi, r + t * span, mr[t], mi[t]);
        }
        PlanButterfly<P>(zr, zi, c, s);
        PlanButterfly<P>(mr, mi, c, s);
        // Of each pair the smaller bin: q + span u for 2 u < P, r + span u for 2 u + 1 < P.
#pragma GCC unroll 24
        for (int u = 0; 2 * u < P; ++u)
        {
            V a = mr[P - 1 - u], b = mi[P - 1 - u];
            PlanReverse<W>(a);
            PlanReverse<W>(b);
            PlanRealPairsOut<W>(re, im, h, q + span * u, zr[u], zi[u], a, b, half, wr, wi);
        }
#pragma GCC unroll 24
        for (int u = 0; 2 * u + 1 < P; ++u)
        {
            V a = zr[P - 1 - u], b = zi[P - 1 - u];
            PlanReverse<W>(a);
            PlanReverse<W>(b);
            PlanRealPairsOut<W>(re, im, h, r + span * u, mr[u], mi[u], a, b, half, wr, wi);
        }
    }
    const int64_t rest_end = span - q + 1;
    PlanRealColumn<P>(xr, xi, span, 0, c, s, im);
    for (int64_t at = q; at < rest_end; ++at)
        PlanRealColumn<P>(xr, xi, span, at, c, s, im);
    PlanRealColumnPairs<P>(re, im, span, 0, half, wr, wi);
    for (int64_t at = q; at < rest_end; ++at)
        PlanRealColumnPairs<P>(re, im, span, at, half, wr, wi);
    PlanRealEnds(re, im, h, scale);
}

// The fused last pass of factor P, a function of its own for each set of units (as the
// passes are: one function for all factors would spill their registers into one another).
template <int P>
ZVO_PLAN_APART void PlanRealLastPassBaselineOf(const double* xr, const double* xi, int64_t span, const double* c,
                                               const double* s, double* re, double* im, double scale,
                                               const double* wr, const double* wi)
{
    PlanRealLastPass<P, 2>(xr, xi, span, c, s, re, im, scale, wr, wi);
}

#if ZVO_PLAN_WIDE
template <int P>
ZVO_PLAN_WIDE_UNITS ZVO_PLAN_APART void PlanRealLastPassWideOf(const double* xr, const double* xi, int64_t span,
                                                               const double* c, const double* s, double* re,
                                                               double* im, double scale, const double* wr,
                                                               const double* wi)
{
    PlanRealLastPass<P, 4>(xr, xi, span, c, s, re, im, scale, wr, wi);
}
#endif

template <int P, int W>
void PlanRealLastPassUnits(const double* xr, const double* xi, int64_t span, const double* c, const double* s,
                           double* re, double* im, double scale, const double* wr, const double* wi)
{
#if ZVO_PLAN_WIDE
    if constexpr (W == 4)
    {
        PlanRealLastPassWideOf<P>(xr, xi, span, c, s, re, im, scale, wr, wi);
        return;
    }
#endif
    PlanRealLastPassBaselineOf<P>(xr, xi, span, c, s, re, im, scale, wr, wi);
}

// The fused last pass for the factor of the plan's last pass.
template <int W>
void PlanRealLastPassOf(int p, const double* xr, const double* xi, int64_t span, const double* c, const double* s,
                        double* re, double* im, double scale, const double* wr, const double* wi)
{
    switch (p)
    {
    case 2: PlanRealLastPassUnits<2, W>(xr, xi, span, c, s, re, im, scale, wr, wi); break;
    case 4: PlanRealLastPassUnits<4, W>(xr, xi, span, c, s, re, im, scale, wr, wi); break;
    case 8: PlanRealLastPassUnits<8, W>(xr, xi, span, c, s, re, im, scale, wr, wi); break;
    case 3: PlanRealLastPassUnits<3, W>(xr, xi, span, c, s, re, im, scale, wr, wi); break;
    case 5: PlanRealLastPassUnits<5, W>(xr, xi, span, c, s, re, im, scale, wr, wi); break;
    case 7: PlanRealLastPassUnits<7, W>(xr, xi, span, c, s, re, im, scale, wr, wi); break;
    case 11: PlanRealLastPassUnits<11, W>(xr, xi, span, c, s, re, im, scale, wr, wi); break;
    case 13: PlanRealLastPassUnits<13, W>(xr, xi, span, c, s, re, im, scale, wr, wi); break;
    case 17: PlanRealLastPassUnits<17, W>(xr, xi, span, c, s, re, im, scale, wr, wi); break;
    case 19: PlanRealLastPassUnits<19, W>(xr, xi, span, c, s, re, im, scale, wr, wi); break;
    case 23: PlanRealLastPassUnits<23, W>(xr, xi, span, c, s, re, im, scale, wr, wi); break;
    default: break;
    }
}

void PlanRealLastPassBaseline(int p, const double* xr, const double* xi, int64_t span, const double* c,
                              const double* s, double* re, double* im, double scale, const double* wr,
                              const double* wi)
{
    PlanRealLastPassOf<2>(p, xr, xi, span, c, s, re, im, scale, wr, wi);
}

#if ZVO_PLAN_WIDE
void PlanRealLastPassWide(int p, const double* xr, const double* xi, int64_t span, const double* c, const double* s,
                          double* re, double* im, double scale, const double* wr, const double* wi)
{
    PlanRealLastPassOf<4>(p, xr, xi, span, c, s, re, im, scale, wr, wi);
}
#endif

}  // namespace

std::vector<ZvoFFTUnits> ZvoFFTUnitsOfThisProcessor()
{
    std::vector<ZvoFFTUnits> units{ZvoFFTUnits::kBaseline};
    if (ZvoFFTBestUnits() != ZvoFFTUnits::kBaseline)
        units.push_back(ZvoFFTBestUnits());
    return units;
}

ZvoFFTUnits ZvoFFTBestUnits()
{
#if ZVO_PLAN_WIDE
    __builtin_cpu_init();
    if (__builtin_cpu_supports("avx2"))
        return ZvoFFTUnits::kAvx2;
#endif
    return ZvoFFTUnits::kBaseline;
}

namespace {

// The factors of n in the order of the passes. Passes of 4 do more of the transform in
// their time than passes of 8 or 2: where the twos are odd in number one pass of 8 takes
// the odd power of two, as the first; or, with kTwoLast and n a power of two, one pass of
// 2 comes last (the real input's half-length transform: its last pass, joined by the
// pairs of bins, is the cheapest of 2, and its first pass, reading the real values, the
// cheapest of 4).
std::vector<int> PlanFactors(int64_t n, ZvoFFTTwos order)
{
    std::vector<int> factors;
    int64_t k = n;
    int twos = 0;
    for (int64_t t = k; t % 2 == 0; t /= 2)
        ++twos;
    const bool power_of_two = n == int64_t{1} << twos;
    if (twos >= 3 && twos % 2 == 1 && !(order == ZvoFFTTwos::kTwoLast && power_of_two))
    {
        factors.push_back(8);
        k /= 8;
    }
    for (; k % 4 == 0; k /= 4)
        factors.push_back(4);
    for (; k % 2 == 0; k /= 2)
        factors.push_back(2);
    for (int p = 3; p <= 23 && k > 1; p += 2)
        for (; k % p == 0; k /= p)
            factors.push_back(p);
    return factors;
}

}  // namespace

CZvoFFTPlan::CZvoFFTPlan(int64_t n, ZvoFFTUnits units, ZvoFFTTwos twos) : m_n(n)
{
    m_units = units == ZvoFFTBestUnits() ? units : ZvoFFTUnits::kBaseline;
    const std::vector<int> factors = PlanFactors(n, twos);
    int64_t length = n, span = 1;
    for (const int p : factors)
    {
        Pass pass;
        pass.p = p;
        pass.m = length / p;
        pass.s = span;
        pass.tw_re.resize(static_cast<size_t>((p - 1) * pass.m));
        pass.tw_im.resize(pass.tw_re.size());
        for (int u = 1; u < p; ++u)
            for (int64_t j = 0; j < pass.m; ++j)
            {
                const double angle = kPlanTwoPi * static_cast<double>((j * u) % length) / static_cast<double>(length);
                const size_t at = static_cast<size_t>(PlanTwiddleAt(p, pass.m, span, u, j));
                pass.tw_re[at] = std::cos(angle);
                pass.tw_im[at] = -std::sin(angle);
            }
        if (p % 2 == 1 && m_cos[p].empty())
            for (int t = 0; t < p; ++t)
            {
                m_cos[p].push_back(std::cos(kPlanTwoPi * t / p));
                m_sin[p].push_back(std::sin(kPlanTwoPi * t / p));
            }
        m_passes.push_back(std::move(pass));
        length /= p;
        span *= p;
    }
    // The block begins on a cache line, so that no vector of a work array lies across two.
    const int64_t spaced = n + kPlanWorkStagger;
    m_work_block.resize(static_cast<size_t>(4 * spaced + kPlanLine));
    const uintptr_t at = reinterpret_cast<uintptr_t>(m_work_block.data());
    const int64_t skip = static_cast<int64_t>((kPlanLine * sizeof(double) - at % (kPlanLine * sizeof(double))) %
                                              (kPlanLine * sizeof(double)) / sizeof(double));
    for (int a = 0; a < 4; ++a)
        m_work[a] = m_work_block.data() + skip + a * spaced;
}

void CZvoFFTPlan::RunPass(const Pass& pass, int in, int out, const double* xr, const double* xi, double* yr,
                          double* yi) const
{
    const double* c = m_cos[pass.p].data();
    const double* s = m_sin[pass.p].data();
#if ZVO_PLAN_WIDE
    if (m_units == ZvoFFTUnits::kAvx2)
    {
        PlanLayoutPass<4>(pass, c, s, m_n, in, out, xr, xi, yr, yi);
        return;
    }
#endif
    PlanLayoutPass<2>(pass, c, s, m_n, in, out, xr, xi, yr, yi);
}

void CZvoFFTPlan::Run(double* re, double* im, int64_t stride)
{
    const size_t passes = m_passes.size();
    // One interleaved array, read by the first pass and written by the last.
    if (stride == 2 && passes >= 2 && (im == re + 1 || re == im + 1))
    {
        const int layout = im == re + 1 ? kInterleaved : kInterleavedSwapped;
        double* const x = std::min(re, im);
        RunStages(layout, x, nullptr, {layout, x, nullptr}, {kSplit, m_work[2], m_work[3]});
        return;
    }
    if (stride != 1)
    {
        double* const work_r[2] = {m_work[0], m_work[2]};
        double* const work_i[2] = {m_work[1], m_work[3]};
        Gather(re, im, stride, work_r[0], work_i[0]);
        for (size_t p = 0; p < passes; ++p)
            RunPass(m_passes[p], kSplit, kSplit, work_r[p % 2], work_i[p % 2], work_r[1 - p % 2], work_i[1 - p % 2]);
        Scatter(work_r[passes % 2], work_i[passes % 2], re, im, stride);
        return;
    }
    if (passes == 1)
    {
        RunPass(m_passes[0], kSplit, kSplit, re, im, m_work[0], m_work[1]);
        std::copy(m_work[0], m_work[0] + m_n, re);
        std::copy(m_work[1], m_work[1] + m_n, im);
        return;
    }
    RunStages(kSplit, re, im, {kSplit, re, im}, {kSplit, re, im});
}

void CZvoFFTPlan::RunToSplit(const double* x, double* out_r, double* out_i)
{
    RunStages(kInterleaved, x, nullptr, {kSplit, out_r, out_i}, {kSplit, m_work[2], m_work[3]});
}

void CZvoFFTPlan::RunStages(int in, const double* x_r, const double* x_i, const Stage& to, const Stage& scratch)
{
    const size_t passes = m_passes.size();
    const bool last_two_in_work = to.r == scratch.r && passes % 2 == 1;
    int layout = in;
    const double* from_r = x_r;
    const double* from_i = x_i;
    for (size_t p = 0; p < passes; ++p)
    {
        const size_t step = p + 1;
        Stage next = scratch;
        if (step == passes)
            next = to;
        else if (last_two_in_work && step == passes - 1)
            next = {kSplit, m_work[2], m_work[3]};
        else if (step % 2 == 1 || (last_two_in_work && step == passes - 2))
            next = {kSplit, m_work[0], m_work[1]};
        RunPass(m_passes[p], layout, next.layout, from_r, from_i, next.r, next.i);
        layout = next.layout, from_r = next.r, from_i = next.i;
    }
}

CZvoFFTPlan::LastPass CZvoFFTPlan::RunToLastPass(const double* x)
{
    const size_t last = m_passes.size() - 1;
    int layout = kInterleaved;
    const double* from_r = x;
    const double* from_i = nullptr;
    for (size_t p = 0; p < last; ++p)
    {
        double* const* to = m_work + 2 * (p % 2);
        RunPass(m_passes[p], layout, kSplit, from_r, from_i, to[0], to[1]);
        layout = kSplit, from_r = to[0], from_i = to[1];
    }
    const Pass& pass = m_passes[last];
    return {&pass, m_cos[pass.p].data(), m_sin[pass.p].data(), from_r, from_i};
}

CZvoRealFFTPlan::CZvoRealFFTPlan(int64_t n, ZvoFFTUnits units) : m_half(n / 2, units, ZvoFFTTwos::kTwoLast)
{
    const int64_t quarter = n / 4;
    m_wr.resize(static_cast<size_t>(quarter + 1));
    m_wi.resize(m_wr.size());
    for (int64_t k = 0; k <= quarter; ++k)
    {
        const double angle = kPlanTwoPi * static_cast<double>(k) / static_cast<double>(n);
        m_wr[static_cast<size_t>(k)] = std::cos(angle);
        m_wi[static_cast<size_t>(k)] = -std::sin(angle);
    }
}

void CZvoRealFFTPlan::Run(double* re, double* im, double scale)
{
    RunToMiddle(re, im, scale);
    const int64_t h = m_half.Length();
#if ZVO_PLAN_WIDE
    if (m_half.Units() == ZvoFFTUnits::kAvx2)
    {
        PlanRealConjugatesWide(re, im, h);
        return;
    }
#endif
    PlanRealConjugatesBaseline(re, im, h);
}

void CZvoRealFFTPlan::RunToMiddle(double* re, double* im, double scale)
{
    const int64_t h = m_half.Length();
    const bool wide = m_half.Units() == ZvoFFTUnits::kAvx2;
    if (m_half.Passes() < 2)
    {
        m_half.RunToSplit(re, im, im + h);
#if ZVO_PLAN_WIDE
        if (wide)
        {
            PlanRealPairsWide(re, im, h, scale, m_wr.data(), m_wi.data());
            return;
        }
#endif
        PlanRealPairsBaseline(re, im, h, scale, m_wr.data(), m_wi.data());
        return;
    }
    // The input is read by the first pass alone, so the last one may write over it.
    const CZvoFFTPlan::LastPass last = m_half.RunToLastPass(re);
    const int p = last.pass->p;
    const int64_t span = last.pass->s;
#if ZVO_PLAN_WIDE
    if (wide)
    {
        PlanRealLastPassWide(p, last.r, last.i, span, last.c, last.s, re, im, scale, m_wr.data(), m_wi.data());
        return;
    }
#endif
    (void)wide;
    PlanRealLastPassBaseline(p, last.r, last.i, span, last.c, last.s, re, im, scale, m_wr.data(), m_wi.data());
}

ZVO_PLAN_CLONES void CZvoFFTPlan::Gather(const double* re, const double* im, int64_t stride, double* __restrict to_r,
                                         double* __restrict to_i) const
{
    // One interleaved array (the common spacing) in a loop of constant spacing.
    if (stride == 2)
        for (int64_t k = 0; k < m_n; ++k)
            to_r[k] = re[2 * k], to_i[k] = im[2 * k];
    else
        for (int64_t k = 0; k < m_n; ++k)
            to_r[k] = re[k * stride], to_i[k] = im[k * stride];
}

ZVO_PLAN_CLONES void CZvoFFTPlan::Scatter(const double* __restrict from_r, const double* __restrict from_i,
                                          double* re, double* im, int64_t stride) const
{
    if (stride == 2)
        for (int64_t k = 0; k < m_n; ++k)
            re[2 * k] = from_r[k], im[2 * k] = from_i[k];
    else
        for (int64_t k = 0; k < m_n; ++k)
            re[k * stride] = from_r[k], im[k * stride] = from_i[k];
}

#undef ZVO_PLAN_LOAD
#undef ZVO_PLAN_STORE
#undef ZVO_PLAN_WIDE
#undef ZVO_PLAN_WIDE_UNITS
#undef ZVO_PLAN_CLONES
#undef ZVO_PLAN_INLINE
#undef ZVO_PLAN_APART
