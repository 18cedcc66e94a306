#include "CZvoFFTPlan.h"

#include <algorithm>
#include <cmath>

// The passes are built twice on x86-64, for the vector units of current processors
// (chosen at load time when the processor has them) and for the baseline.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
#define ZVO_PLAN_CLONES __attribute__((target_clones("arch=x86-64-v3", "default")))
#define ZVO_PLAN_INLINE inline __attribute__((always_inline))
#else
#define ZVO_PLAN_CLONES
#define ZVO_PLAN_INLINE inline
#endif

namespace {

constexpr double kPlanTwoPi = 6.283185307179586476925286766559;
// From this group spacing on, a pass runs its inner loop along the spacing (contiguous
// values, one twiddle per group); below it along the groups, twiddles from the table.
constexpr int64_t kPlanContiguousFrom = 4;
// Four doubles the compiler keeps in one vector register where it has them (two where
// they are half as wide).
constexpr int kPlanLanes = 4;
typedef double PlanLanes __attribute__((vector_size(kPlanLanes * sizeof(double))));

// Four values at the given spacing (written out where it is used: a function that
// returned the vector type would change its calling convention with the vector units).
#define ZVO_PLAN_GATHER(x, stride) PlanLanes{(x)[0], (x)[stride], (x)[2 * (stride)], (x)[3 * (stride)]}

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
            T er = r0, ei = i0, dr = r0 * 0.0, di = r0 * 0.0;
#pragma GCC unroll 16
            for (int t = 1; t <= H; ++t)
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

// One pass of factor P from (xr, xi) to (yr, yi), read in layout IN and written in layout
// OUT: group j of spacing s holds the values j + t m (t < P) of each sequence; its P-point
// transforms, rotated by the twiddles, go to the positions P j + u of sequences s times as
// many. An interleaved side passes its array as the real pointer (the other is unused).
template <int P, int IN, int OUT>
ZVO_PLAN_INLINE void PlanPass(const CZvoFFTPlan::Pass& pass, const double* c, const double* s, int64_t n,
            const double* __restrict xr, const double* __restrict xi, double* __restrict yr,
            double* __restrict yi)
{
    const int64_t m = pass.m, span = pass.s, np = n / P;
    const double* twr = pass.tw_re.data();
    const double* twi = pass.tw_im.data();
    double r[P], i[P];
    if (span >= kPlanContiguousFrom)
    {
        for (int64_t j = 0; j < m; ++j)
        {
            double wr[P], wi[P];
            for (int u = 1; u < P; ++u)
                wr[u] = twr[(u - 1) * m + j], wi[u] = twi[(u - 1) * m + j];
            const int64_t from = span * j;
            const int64_t to = span * P * j;
#pragma GCC ivdep
            for (int64_t q = 0; q < span; ++q)
            {
                for (int t = 0; t < P; ++t)
                    r[t] = *PlanRe<IN>(xr, xi, from + q + t * np), i[t] = *PlanIm<IN>(xr, xi, from + q + t * np);
                PlanButterfly<P>(r, i, c, s);
                *PlanRe<OUT>(yr, yi, to + q) = r[0], *PlanIm<OUT>(yr, yi, to + q) = i[0];
                for (int u = 1; u < P; ++u)
                {
                    *PlanRe<OUT>(yr, yi, to + q + span * u) = r[u] * wr[u] - i[u] * wi[u];
                    *PlanIm<OUT>(yr, yi, to + q + span * u) = r[u] * wi[u] + i[u] * wr[u];
                }
            }
        }
        return;
    }
    if (span == 1)
    {
        // The first pass: the inner loop along the groups, whose values and twiddles lie
        // side by side and whose P results are written side by side.
#pragma GCC ivdep
        for (int64_t j = 0; j < m; ++j)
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
    // Groups four at a time in the lanes of one vector, the rest one by one.
    constexpr int64_t in_step = kPlanStep<IN>;
    for (int64_t q = 0; q < span; ++q)
    {
        int64_t j = 0;
        for (; j + kPlanLanes <= m; j += kPlanLanes)
        {
            PlanLanes lr[P], li[P];
            for (int t = 0; t < P; ++t)
            {
                const double* from_r = PlanRe<IN>(xr, xi, q + span * j + t * np);
                const double* from_i = PlanIm<IN>(xr, xi, q + span * j + t * np);
                lr[t] = ZVO_PLAN_GATHER(from_r, in_step * span);
                li[t] = ZVO_PLAN_GATHER(from_i, in_step * span);
            }
            PlanButterfly<P>(lr, li, c, s);
            for (int l = 0; l < kPlanLanes; ++l)
            {
                const int64_t out = q + span * P * (j + l);
                *PlanRe<OUT>(yr, yi, out) = lr[0][l], *PlanIm<OUT>(yr, yi, out) = li[0][l];
            }
            for (int u = 1; u < P; ++u)
            {
                const double* w_r = twr + (u - 1) * m + j;
                const double* w_i = twi + (u - 1) * m + j;
                const PlanLanes wr = ZVO_PLAN_GATHER(w_r, 1);
                const PlanLanes wi = ZVO_PLAN_GATHER(w_i, 1);
                const PlanLanes vr = lr[u] * wr - li[u] * wi;
                const PlanLanes vi = lr[u] * wi + li[u] * wr;
                for (int l = 0; l < kPlanLanes; ++l)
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

// The pass of factor p with the given layouts.
template <int IN, int OUT>
ZVO_PLAN_INLINE void PlanPassOf(const CZvoFFTPlan::Pass& pass, const double* c, const double* s, int64_t n,
                                const double* xr, const double* xi, double* yr, double* yi)
{
    switch (pass.p)
    {
    case 2: PlanPass<2, IN, OUT>(pass, c, s, n, xr, xi, yr, yi); break;
    case 4: PlanPass<4, IN, OUT>(pass, c, s, n, xr, xi, yr, yi); break;
    case 8: PlanPass<8, IN, OUT>(pass, c, s, n, xr, xi, yr, yi); break;
    case 3: PlanPass<3, IN, OUT>(pass, c, s, n, xr, xi, yr, yi); break;
    case 5: PlanPass<5, IN, OUT>(pass, c, s, n, xr, xi, yr, yi); break;
    case 7: PlanPass<7, IN, OUT>(pass, c, s, n, xr, xi, yr, yi); break;
    case 11: PlanPass<11, IN, OUT>(pass, c, s, n, xr, xi, yr, yi); break;
    case 13: PlanPass<13, IN, OUT>(pass, c, s, n, xr, xi, yr, yi); break;
    case 17: PlanPass<17, IN, OUT>(pass, c, s, n, xr, xi, yr, yi); break;
    case 19: PlanPass<19, IN, OUT>(pass, c, s, n, xr, xi, yr, yi); break;
    case 23: PlanPass<23, IN, OUT>(pass, c, s, n, xr, xi, yr, yi); break;
    default: break;
    }
}
}  // namespace

CZvoFFTPlan::CZvoFFTPlan(int64_t n) : m_n(n)
{
    std::vector<int> factors;
    int64_t k = n;
    // Passes of 8 save passes, but where a pass's eight values lie a multiple of 4 KiB
    // apart (n a multiple of 4096) they share the cache sets and passes of 4 run faster.
    for (; n % 4096 != 0 && k % 8 == 0; k /= 8)
        factors.push_back(8);
    for (; k % 4 == 0; k /= 4)
        factors.push_back(4);
    for (; k % 2 == 0; k /= 2)
        factors.push_back(2);
    for (int p = 3; p <= 23 && k > 1; p += 2)
        for (; k % p == 0; k /= p)
            factors.push_back(p);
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
                pass.tw_re[static_cast<size_t>((u - 1) * pass.m + j)] = std::cos(angle);
                pass.tw_im[static_cast<size_t>((u - 1) * pass.m + j)] = -std::sin(angle);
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
    for (std::vector<double>& work : m_work)
        work.resize(static_cast<size_t>(n));
}

ZVO_PLAN_CLONES void CZvoFFTPlan::RunPass(const Pass& pass, int in, int out, const double* xr, const double* xi,
                                          double* yr, double* yi) const
{
    const double* c = m_cos[pass.p].data();
    const double* s = m_sin[pass.p].data();
    if (in == kSplit && out == kSplit)
        PlanPassOf<kSplit, kSplit>(pass, c, s, m_n, xr, xi, yr, yi);
    else if (in == kInterleaved)
        PlanPassOf<kInterleaved, kSplit>(pass, c, s, m_n, xr, xi, yr, yi);
    else if (in == kInterleavedSwapped)
        PlanPassOf<kInterleavedSwapped, kSplit>(pass, c, s, m_n, xr, xi, yr, yi);
    else if (out == kInterleaved)
        PlanPassOf<kSplit, kInterleaved>(pass, c, s, m_n, xr, xi, yr, yi);
    else
        PlanPassOf<kSplit, kInterleavedSwapped>(pass, c, s, m_n, xr, xi, yr, yi);
}

void CZvoFFTPlan::Run(double* re, double* im, int64_t stride)
{
    const size_t passes = m_passes.size();
    double* const work_r[2] = {m_work[0].data(), m_work[2].data()};
    double* const work_i[2] = {m_work[1].data(), m_work[3].data()};
    // One interleaved array, read by the first pass and written by the last.
    if (stride == 2 && passes >= 2 && (im == re + 1 || re == im + 1))
    {
        const int layout = im == re + 1 ? kInterleaved : kInterleavedSwapped;
        double* const x = std::min(re, im);
        RunPass(m_passes[0], layout, kSplit, x, nullptr, work_r[0], work_i[0]);
        for (size_t p = 1; p + 1 < passes; ++p)
            RunPass(m_passes[p], kSplit, kSplit, work_r[(p - 1) % 2], work_i[(p - 1) % 2], work_r[p % 2], work_i[p % 2]);
        RunPass(m_passes[passes - 1], kSplit, layout, work_r[(passes - 2) % 2], work_i[(passes - 2) % 2], x, nullptr);
        return;
    }
    if (stride != 1)
    {
        Gather(re, im, stride, work_r[0], work_i[0]);
        for (size_t p = 0; p < passes; ++p)
            RunPass(m_passes[p], kSplit, kSplit, work_r[p % 2], work_i[p % 2], work_r[1 - p % 2], work_i[1 - p % 2]);
        Scatter(work_r[passes % 2], work_i[passes % 2], re, im, stride);
        return;
    }
    if (passes == 1)
    {
        RunPass(m_passes[0], kSplit, kSplit, re, im, work_r[0], work_i[0]);
        std::copy(work_r[0], work_r[0] + m_n, re);
        std::copy(work_i[0], work_i[0] + m_n, im);
        return;
    }
    // From the caller's arrays back to them: alternate with the first buffer, and for an
    // odd number of passes take the last three through both buffers.
    double* from_r = re;
    double* from_i = im;
    for (size_t p = 0; p < passes; ++p)
    {
        double* to_r = re;
        double* to_i = im;
        const size_t step = p + 1;
        if (passes % 2 == 1 && step == passes - 2)
            to_r = work_r[0], to_i = work_i[0];
        else if (passes % 2 == 1 && step == passes - 1)
            to_r = work_r[1], to_i = work_i[1];
        else if (step % 2 == 1 && step != passes)
            to_r = work_r[0], to_i = work_i[0];
        RunPass(m_passes[p], kSplit, kSplit, from_r, from_i, to_r, to_i);
        from_r = to_r, from_i = to_i;
    }
}

void CZvoFFTPlan::RunToSplit(const double* x, double* out_r, double* out_i)
{
    const size_t passes = m_passes.size();
    double* const work_r[2] = {m_work[0].data(), m_work[2].data()};
    double* const work_i[2] = {m_work[1].data(), m_work[3].data()};
    const double* from_r = x;
    const double* from_i = nullptr;
    for (size_t p = 0; p < passes; ++p)
    {
        double* to_r = p + 1 == passes ? out_r : work_r[p % 2];
        double* to_i = p + 1 == passes ? out_i : work_i[p % 2];
        RunPass(m_passes[p], p == 0 ? kInterleaved : kSplit, kSplit, from_r, from_i, to_r, to_i);
        from_r = to_r, from_i = to_i;
    }
}

CZvoRealFFTPlan::CZvoRealFFTPlan(int64_t n) : m_half(n / 2)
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

// The even values x[2k] and the odd ones x[2k + 1] are the real and imaginary parts of the
// half-length sequence z, whose transform Z the passes leave in im (real parts in the first
// half). With E = Z[k] + conj(Z[h - k]) and O = -i (Z[k] - conj(Z[h - k])), twice the
// transform is X[k] = E + w^k O and X[h - k] = conj(E - w^k O), w = e^(-2 pi i / n); the
// bins above h are the conjugates. Bins k and h - k read and write the same four entries
// of im, so the pairs go in place.
ZVO_PLAN_CLONES void CZvoRealFFTPlan::Run(double* re, double* im, double scale)
{
    const int64_t h = m_half.Length(), n = 2 * h;
    m_half.RunToSplit(re, im, im + h);
    const double half = 0.5 * scale;
    const double* wr = m_wr.data();
    const double* wi = m_wi.data();
    {
        const double a = im[0], b = im[h];
        re[0] = scale * (a + b), im[0] = 0.0;
        re[h] = scale * (a - b), im[h] = 0.0;
    }
    for (int64_t k = 1; 2 * k < h; ++k)
    {
        const int64_t m = h - k;
        const double a = im[k], b = im[h + k], c = im[m], d = im[h + m];
        const double er = a + c, ei = b - d, or_ = b + d, oi = c - a;
        const double tr = wr[k] * or_ - wi[k] * oi, ti = wr[k] * oi + wi[k] * or_;
        const double xr = half * (er + tr), xi = half * (ei + ti);
        const double yr = half * (er - tr), yi = half * (ti - ei);
        re[k] = xr, im[k] = xi;
        re[n - k] = xr, im[n - k] = -xi;
        re[m] = yr, im[m] = yi;
        re[h + k] = yr, im[h + k] = -yi;
    }
    if (h % 2 == 0)
    {
        const int64_t k = h / 2;
        const double a = im[k], b = im[h + k];
        re[k] = scale * a, im[k] = -scale * b;
        re[h + k] = scale * a, im[h + k] = scale * b;
    }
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

#undef ZVO_PLAN_GATHER
#undef ZVO_PLAN_CLONES
#undef ZVO_PLAN_INLINE
