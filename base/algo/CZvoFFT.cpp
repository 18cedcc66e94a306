/*
 * Transforms complex data of mixed-radix length in place, held as separate real and imaginary
 * arrays, and derives scaled spectra, band powers and sliding band-power series from the result.
 * Without a matching plan, sing factors the length, runs one pass per factor and then has permute
 * bring the bins from digit-reversed into natural order. The passes communicate through members:
 * sing sets the spans, steps and rotation constants, and BeginPass shrinks the span from pass to
 * pass, so they work only in table order and after that setup. Factor table, twiddles and scratch
 * tables belong to the object, so one engine cannot serve two transforms at the same time.
 */
#include "CZvoFFT.h"

#include "CCompChannelSettings.h"
#include "CZvoFFTPlan.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

// Rotation of (re, im) by the twiddle (c, s).
inline void Rotate(double& re, double& im, double c, double s)
{
    // The old re is still needed for im, so the new real part waits in t.
    const double t = re * c - im * s;
    im = re * s + im * c;
    re = t;
}

// One step of the twiddle recurrence, with the correction that keeps the pair on the
// unit circle against rounding.
inline void Advance(double& c, double& s, double cd, double sd)
{
    // cd is 1 - cos(step) and sd is sin(step), so this is c * cos - s * sin. The old c must
    // survive until s has been updated. With a step of 90 degrees cd = sd = 1, and (1, 0) becomes
    // (0, 1).
    const double c2 = c - (cd * c + sd * s);
    s = s + (sd * c - cd * s);
    // First-order form of 1 / sqrt(r2): for r2 = 1 + e both give about 1 - e / 2. That is enough
    // because the pair is pulled back at every step and e stays tiny.
    const double scale = 0.5 / (c2 * c2 + s * s) + 0.5;
    s *= scale;
    c = c2 * scale;
}

// Butterfly for factor 2, working on the values at k0 and k0 + span. The sum stays in the first
// slot and the difference, turned by the twiddle, goes to the second. RunPass drives all the radix
// structs through the same two calls: Twiddle sets the factors for one index, then Run<true> uses
// them for that index in block after block.
struct Radix2
{
    double* a;
    double* b;
    int64_t span;
    double c = 1.0, s = 0.0;
    void Twiddle(double c1, double s1) { c = c1, s = s1; }
    // Index 0 of a block has the twiddle 1, so RunPass uses the false variant there, which leaves
    // the multiplication out.
    template <bool rotate>
    void Run(int64_t k0) const
    {
        const int64_t k1 = k0 + span;
        const double ar = a[k0] - a[k1];
        const double ai = b[k0] - b[k1];
        a[k0] += a[k1];
        b[k0] += b[k1];
        if (rotate)
        {
            a[k1] = ar * c - ai * s;
            b[k1] = ar * s + ai * c;
        }
        else
        {
            a[k1] = ar;
            b[k1] = ai;
        }
    }
};

// Factor 4 needs no sine constant, because its inner rotations are by i; the direction is
// therefore a template argument, true for the negative exponent. Slot m receives output m of the
// butterfly, whose twiddle is the m-th power of the first.
template <bool forward>
struct Radix4
{
    double* a;
    double* b;
    int64_t span;
    double c1 = 1.0, s1 = 0.0, c2 = 1.0, s2 = 0.0, c3 = 1.0, s3 = 0.0;
    void Twiddle(double c, double s)
    {
        // The second and third powers come from the first by complex multiplication, so the
        // recurrence has to supply one pair per index.
        c1 = c, s1 = s;
        c2 = c * c - s * s;
        s2 = 2.0 * c * s;
        c3 = c2 * c - s2 * s;
        s3 = c2 * s + s2 * c;
    }
    template <bool rotate>
    void Run(int64_t k0) const
    {
        const int64_t k1 = k0 + span;
        const int64_t k2 = k1 + span;
        const int64_t k3 = k2 + span;
        const double t0r = a[k0] + a[k2], t0i = b[k0] + b[k2];
        const double t1r = a[k0] - a[k2], t1i = b[k0] - b[k2];
        const double t2r = a[k1] + a[k3], t2i = b[k1] + b[k3];
        // With the negative exponent, y1 = t1 - i t3 and y3 = t1 + i t3.
        const double t3r = forward ? a[k1] - a[k3] : a[k3] - a[k1];
        const double t3i = forward ? b[k1] - b[k3] : b[k3] - b[k1];
        a[k0] = t0r + t2r;
        b[k0] = t0i + t2i;
        double y1r = t1r + t3i, y1i = t1i - t3r;
        double y2r = t0r - t2r, y2i = t0i - t2i;
        double y3r = t1r - t3i, y3i = t1i + t3r;
        if (rotate)
        {
            Rotate(y1r, y1i, c1, s1);
            Rotate(y2r, y2i, c2, s2);
            Rotate(y3r, y3i, c3, s3);
        }
        a[k1] = y1r, b[k1] = y1i;
        a[k2] = y2r, b[k2] = y2i;
        a[k3] = y3r, b[k3] = y3i;
    }
};

// Factor 3. The sign of s120 carries the direction of the transform, so one body serves both; the
// 0.5 further down is -cos(120 degrees).
struct Radix3
{
    double* a;
    double* b;
    int64_t span;
    double s120;
    double c1 = 1.0, s1 = 0.0, c2 = 1.0, s2 = 0.0;
    void Twiddle(double c, double s)
    {
        c1 = c, s1 = s;
        c2 = c * c - s * s;
        s2 = 2.0 * c * s;
    }
    template <bool rotate>
    void Run(int64_t k0) const
    {
        const int64_t k1 = k0 + span;
        const int64_t k2 = k1 + span;
        const double sr = a[k1] + a[k2], si = b[k1] + b[k2];
        // The difference is scaled by s120 here and multiplied by i below, which is why di enters
        // the real parts and dr the imaginary ones, with opposite signs for outputs 1 and 2.
        const double dr = (a[k1] - a[k2]) * s120, di = (b[k1] - b[k2]) * s120;
        const double x0r = a[k0], x0i = b[k0];
        a[k0] = x0r + sr;
        b[k0] = x0i + si;
        const double mr = x0r - 0.5 * sr, mi = x0i - 0.5 * si;
        double y1r = mr - di, y1i = mi + dr;
        double y2r = mr + di, y2i = mi - dr;
        if (rotate)
        {
            Rotate(y1r, y1i, c1, s1);
            Rotate(y2r, y2i, c2, s2);
        }
        a[k1] = y1r, b[k1] = y1i;
        a[k2] = y2r, b[k2] = y2i;
    }
};

// Factor 5. Inputs 1 and 4, and 2 and 3, are paired because their cosines agree and their sines
// differ in sign; the sums then meet the cosines and the differences the sines. The signs of s72
// and s144 carry the direction.
struct Radix5
{
    double* a;
    double* b;
    int64_t span;
    double c72, s72, c144, s144;
    double c1 = 1.0, s1 = 0.0, c2 = 1.0, s2 = 0.0, c3 = 1.0, s3 = 0.0, c4 = 1.0, s4 = 0.0;
    void Twiddle(double c, double s)
    {
        c1 = c, s1 = s;
        c2 = c * c - s * s;
        s2 = 2.0 * c * s;
        c3 = c2 * c - s2 * s;
        s3 = c2 * s + s2 * c;
        // The fourth power is the square of the second.
        c4 = c2 * c2 - s2 * s2;
        s4 = 2.0 * c2 * s2;
    }
    template <bool rotate>
    void Run(int64_t k0) const
    {
        const int64_t k1 = k0 + span, k2 = k1 + span, k3 = k2 + span, k4 = k3 + span;
        const double x0r = a[k0], x0i = b[k0];
        const double a1r = a[k1] + a[k4], a1i = b[k1] + b[k4];
        const double b1r = a[k1] - a[k4], b1i = b[k1] - b[k4];
        const double a2r = a[k2] + a[k3], a2i = b[k2] + b[k3];
        const double b2r = a[k2] - a[k3], b2i = b[k2] - b[k3];
        a[k0] = x0r + a1r + a2r;
        b[k0] = x0i + a1i + a2i;
        // y1, y4 = x0 + c72 a1 + c144 a2 +- i (s72 b1 + s144 b2)
        // y2, y3 = x0 + c144 a1 + c72 a2 +- i (s144 b1 - s72 b2)
        const double p1r = x0r + c72 * a1r + c144 * a2r, p1i = x0i + c72 * a1i + c144 * a2i;
        const double q1r = s72 * b1r + s144 * b2r, q1i = s72 * b1i + s144 * b2i;
        const double p2r = x0r + c144 * a1r + c72 * a2r, p2i = x0i + c144 * a1i + c72 * a2i;
        const double q2r = s144 * b1r - s72 * b2r, q2i = s144 * b1i - s72 * b2i;
        double y1r = p1r - q1i, y1i = p1i + q1r;
        double y2r = p2r - q2i, y2i = p2i + q2r;
        double y3r = p2r + q2i, y3i = p2i - q2r;
        double y4r = p1r + q1i, y4i = p1i - q1r;
        if (rotate)
        {
            Rotate(y1r, y1i, c1, s1);
            Rotate(y2r, y2i, c2, s2);
            Rotate(y3r, y3i, c3, s3);
            Rotate(y4r, y4i, c4, s4);
        }
        a[k1] = y1r, b[k1] = y1i;
        a[k2] = y2r, b[k2] = y2i;
        a[k3] = y3r, b[k3] = y3i;
        a[k4] = y4r, b[k4] = y4i;
    }
};

// Any other odd factor p up to 23, from the table of the multiples of 2 pi / p. The
// sums and differences of the butterfly go to the engine's butterfly tables.
struct RadixOdd
{
    double* a;
    double* b;
    int64_t span;
    int p;
    const double* ck;
    const double* sk;
    double* at;
    double* bt;
    // Pair m holds the twiddle to the power m + 1. For p = 23 that is 22 pairs, which fit.
    double w[2 * 23] = {};
    void Twiddle(double c, double s)
    {
        w[0] = c, w[1] = s;
        for (int m = 1; m < p - 1; ++m)
        {
            w[2 * m] = w[2 * m - 2] * c - w[2 * m - 1] * s;
            w[2 * m + 1] = w[2 * m - 2] * s + w[2 * m - 1] * c;
        }
    }
    template <bool rotate>
    void Run(int64_t k0) const
    {
        const int h = (p - 1) / 2;
        const double x0r = a[k0], x0i = b[k0];
        double y0r = x0r, y0i = x0i;
        // at: real sums [0, h) and real differences [h, 2h); bt: the imaginary ones.
        for (int j = 1; j <= h; ++j)
        {
            const int64_t kj = k0 + j * span;
            const int64_t kn = k0 + (p - j) * span;
            at[j - 1] = a[kj] + a[kn];
            bt[j - 1] = b[kj] + b[kn];
            at[h + j - 1] = a[kj] - a[kn];
            bt[h + j - 1] = b[kj] - b[kn];
            y0r += at[j - 1];
            y0i += bt[j - 1];
        }
        a[k0] = y0r;
        b[k0] = y0i;
        for (int m = 1; m <= h; ++m)
        {
            double pr = x0r, pi = x0i, qr = 0.0, qi = 0.0;
            int jm = 0;
            for (int j = 1; j <= h; ++j)
            {
                // jm is j * m modulo p. Since m < p, one subtraction is enough: for p = 7 and m =
                // 3 it runs 3, 6, 2. An index in the upper half picks a negated sine from the
                // table, which supplies the sign.
                jm += m;
                if (jm >= p)
                    jm -= p;
                pr += ck[jm] * at[j - 1];
                pi += ck[jm] * bt[j - 1];
                qr += sk[jm] * at[h + j - 1];
                qi += sk[jm] * bt[h + j - 1];
            }
            // Outputs m and p - m share both sums and differ only in the sign of i * q.
            double ymr = pr - qi, ymi = pi + qr;
            double ynr = pr + qi, yni = pi - qr;
            if (rotate)
            {
                // Output m needs the m-th power of the twiddle, which stands at pair m - 1; output
                // p - m finds its own at pair p - m - 1.
                Rotate(ymr, ymi, w[2 * (m - 1)], w[2 * (m - 1) + 1]);
                Rotate(ynr, yni, w[2 * (p - m - 1)], w[2 * (p - m - 1) + 1]);
            }
            a[k0 + m * span] = ymr, b[k0 + m * span] = ymi;
            a[k0 + (p - m) * span] = ynr, b[k0 + (p - m) * span] = yni;
        }
    }
};

}  // namespace

CZvoFFT::CZvoFFT() = default;

CZvoFFT::~CZvoFFT() = default;

void CZvoFFT::Plan(int64_t n)
{
    // Asking again for the same length costs nothing, so callers may do it before a series of
    // transforms.
    if (m_plan && m_plan->Length() == n)
        return;
    // The old plan goes first: if the new length is refused there is none, and sing falls back to
    // the passes or returns the refusal code.
    m_plan.reset();
    if (n >= 2 && CheckLength(n) == 0)
        m_plan = std::make_unique<CZvoFFTPlan>(n);
}

void CZvoFFT::PlanReal(int64_t n)
{
    // The real plan is built for even lengths from 4 on. Other lengths get a complex plan, which
    // RealFft reaches through fft and sing.
    if (n < 4 || n % 2 != 0)
    {
        m_real_plan.reset();
        Plan(n);
        return;
    }
    if (m_real_plan && m_real_plan->Length() == n)
        return;
    m_real_plan.reset();
    if (CheckLength(n) == 0)
        m_real_plan = std::make_unique<CZvoRealFFTPlan>(n);
}

// Factors n: square factors first (4 for each 16, then odd squares), the square-free
// part, then the square factors again in reverse order. 0, or the refusal code.
int CZvoFFT::fac_des(int64_t n)
{
    // Example: 720 gives 4 (720 / 16 = 45), then 3 (45 / 9 = 5), then the single 5, so m_kt is 2
    // and the table becomes 4, 3, 5, 3, 4. The table must read the same from both ends around the
    // middle, as SwapSquareDigits relies on it.
    m_nfac = 0;
    m_kt = 0;
    int64_t k = n;
    auto append = [this](int64_t f) {
        if (m_nfac >= kMaxFactors)
            return false;
        m_factors[m_nfac++] = f;
        return true;
    };
    while (k % 16 == 0)
    {
        if (!append(4))
            return 3;
        k /= 16;
    }
    for (int64_t j = 3; j * j <= k; j += 2)
    {
        while (k % (j * j) == 0)
        {
            if (j > kMaxOdd || !append(j))
                return 3;
            k /= j * j;
        }
    }
    // What is left is 1, 2, 3 or 4. A 4 stays whole as a middle factor, so 64 becomes 4, 4, 4 with
    // m_kt = 1.
    if (k <= 4)
    {
        m_kt = m_nfac;
        if (k != 1 && !append(k))
            return 3;
    }
    else
    {
        // A remaining 4 inside a larger k becomes one 2 on each side: 12 gives 2, 3, 2. The factor
        // 16 is already gone, so this can happen only once and k is square-free afterwards.
        if (k % 4 == 0)
        {
            if (!append(2))
                return 3;
            k /= 4;
        }
        m_kt = m_nfac;
        for (int64_t j = 2; j <= k; j = (j == 2 ? 3 : j + 2))
        {
            // Reached when the rest still holds a prime above the largest factor the butterfly
            // tables take.
            if (j > kMaxOdd)
                return 3;
            if (k % j == 0)
            {
                if (!append(j))
                    return 3;
                k /= j;
            }
        }
    }
    // The mirrored half needs m_kt more entries; checking now keeps the copy below inside the
    // table.
    if (m_nfac + m_kt > kMaxFactors)
        return 3;
    for (int64_t i = m_kt; i > 0; --i)
        m_factors[m_nfac++] = m_factors[i - 1];
    return 0;
}

// The refusal code of a length, without any message.
int CZvoFFT::CheckLength(int64_t n)
{
    // Refusals are 1 for a length below 2, 2 for a square-free part that is too large and 3 for
    // factors the tables cannot take. The call also rewrites m_factors, m_nfac and m_kt, so it
    // must not come between the passes of a transform.
    if (n < 2)
        return 1;
    const int code = fac_des(n);
    if (code != 0)
        return code;
    // The limit matters only with two or more middle factors, because then CycleSquareFree stores
    // their permutation in m_perm; a single middle digit needs no reversal.
    if (m_nfac - 2 * m_kt >= 2)
    {
        int64_t product = 1;
        for (int64_t i = m_kt; i < m_nfac - m_kt; ++i)
            product *= m_factors[i];
        if (product > kMaxSquareFree)
            return 2;
    }
    return 0;
}

void CZvoFFT::SetRotation(int isn)
{
    m_rad = 2.0 * M_PI;
    m_c72 = std::cos(m_rad / 5.0);
    m_s72 = std::sin(m_rad / 5.0);
    m_s120 = std::sqrt(0.75);
    // The negative exponent flips the sines and the full angle; the cosine is even and stays.
    // Twiddles follow through m_rad, while radix_4 gets the direction as an argument.
    if (isn < 0)
    {
        m_s72 = -m_s72;
        m_s120 = -m_s120;
        m_rad = -m_rad;
    }
}

void CZvoFFT::BeginPass(int64_t factor)
{
    // m_kspnn is the block length in storage and m_kspan the distance between the inputs of a
    // butterfly. For 12 adjacent values factored 2, 3, 2, the first pass has 12 and 6 and a step
    // of 30 degrees, the second 6 and 2 and a step of 60.
    m_kspnn = m_kspan;
    m_kspan /= factor;
    const double step = m_rad * static_cast<double>(m_jc) / static_cast<double>(m_kspnn);
    const double half = std::sin(0.5 * step);
    // This is 1 - cos(step), taken from the half angle because the plain subtraction would lose
    // digits at small steps.
    m_cd = 2.0 * half * half;
    m_sd = std::sin(step);
}

// One pass. The blocks of the current span are taken in groups that fit the first-level
// cache, and within a group every twiddle index in turn for all its blocks; so each
// twiddle is prepared once per group and the accesses stay inside the group. Twiddles
// come from the recurrence, tabled once per pass when they fit the table.
template <class Butterfly>
void CZvoFFT::RunPass(int64_t factor, Butterfly&& butterfly)
{
    BeginPass(factor);
    const int64_t nt = m_nt;
    const int64_t jc = m_jc;
    const int64_t inc = m_inc;
    const int64_t kspnn = m_kspnn;
    // Number of twiddle indices in a block, index 0 included.
    const int64_t count = m_kspan / jc;
    // Whole blocks only, and at least one, so a block longer than the group size forms its own
    // group.
    const int64_t group = std::max<int64_t>(1, kGroupValues * inc / kspnn) * kspnn;
    const bool tabled = count <= kTwiddleTable;
    if (tabled)
    {
        double c = 1.0;
        double s = 0.0;
        for (int64_t t = 0; t < count; ++t)
        {
            m_twiddle[2 * t] = c;
            m_twiddle[2 * t + 1] = s;
            Advance(c, s, m_cd, m_sd);
        }
    }
    // With nspan == n, m_jc equals m_inc and this loop runs once. Otherwise it visits the
    // transforms whose values lie interleaved.
    for (int64_t r = 0; r < jc; r += inc)
    {
        for (int64_t first = r; first < nt; first += group)
        {
            const int64_t end = std::min(nt, first + group);
            for (int64_t k = first; k < end; k += kspnn)
                butterfly.template Run<false>(k);
            double c = 1.0;
            double s = 0.0;
            for (int64_t t = 1; t < count; ++t)
            {
                // Without the table the recurrence starts again from (1, 0) in each group, so
                // every group sees the same sequence of twiddles.
                if (tabled)
                {
                    c = m_twiddle[2 * t];
                    s = m_twiddle[2 * t + 1];
                }
                else
                    Advance(c, s, m_cd, m_sd);
                butterfly.Twiddle(c, s);
                for (int64_t k = first + t * jc; k < end; k += kspnn)
                    butterfly.template Run<true>(k);
            }
        }
    }
}

void CZvoFFT::radix_2(double* a, double* b)
{
    // The butterfly is built before RunPass calls BeginPass, so m_kspan is still the old span and
    // the division gives the span of this pass. The other radix methods depend on the same order.
    RunPass(2, Radix2{a, b, m_kspan / 2});
}

void CZvoFFT::radix_3(double* a, double* b)
{
    RunPass(3, Radix3{a, b, m_kspan / 3, m_s120});
}

void CZvoFFT::radix_4(double* a, double* b, int isn)
{
    if (isn < 0)
        RunPass(4, Radix4<true>{a, b, m_kspan / 4});
    else
        RunPass(4, Radix4<false>{a, b, m_kspan / 4});
}

void CZvoFFT::radix_5(double* a, double* b)
{
    // Double-angle formulas; s144 takes the direction from the sign of m_s72.
    const double c144 = m_c72 * m_c72 - m_s72 * m_s72;
    const double s144 = 2.0 * m_c72 * m_s72;
    RunPass(5, Radix5{a, b, m_kspan / 5, m_c72, m_s72, c144, s144});
}

void CZvoFFT::fac_imp(double* a, double* b, int64_t factor)
{
    if (factor == 3)
        radix_3(a, b);
    else if (factor == 5)
        radix_5(a, b);
    else
        general_odd(a, b, factor);
}

void CZvoFFT::general_odd(double* a, double* b, int64_t factor)
{
    const int p = static_cast<int>(factor);
    // The table depends on the factor and on the sign of m_rad. sing clears m_last_odd at its
    // start, so a transform in the other direction does not reuse it, while repeated passes of one
    // factor do.
    if (m_last_odd != factor)
    {
        // Multiples of 2 pi / p by rotation; the upper half mirrors the lower.
        m_last_odd = factor;
        const double c1 = std::cos(m_rad / p);
        const double s1 = std::sin(m_rad / p);
        m_ck[0] = 1.0;
        m_sk[0] = 0.0;
        for (int j = 1; j <= (p - 1) / 2; ++j)
        {
            m_ck[j] = m_ck[j - 1] * c1 - m_sk[j - 1] * s1;
            m_sk[j] = m_ck[j - 1] * s1 + m_sk[j - 1] * c1;
            m_ck[p - j] = m_ck[j];
            m_sk[p - j] = -m_sk[j];
        }
    }
    RunPass(factor, RadixOdd{a, b, m_kspan / factor, p, m_ck, m_sk, m_at, m_bt});
}

// The sign of isn is the sign of the exponent and its size the storage step between values; n is
// the transform length, nspan the extent it covers and ntot the number of values. For 4 rows of 6
// values, (24, 6, 6) transforms the rows and (24, 4, 24) the columns. On a non-zero return the
// data are untouched.
int CZvoFFT::sing(double* a, double* b, int64_t ntot, int64_t n, int64_t nspan, int isn)
{
    m_last_odd = 0;
    if (n < 2 || isn == 0 || nspan < n || nspan % n != 0 || ntot < nspan || ntot % nspan != 0)
        return 1;
    // A prepared length was accepted when it was prepared.
    if (m_plan && m_plan->Length() == n && ntot == n && nspan == n && std::abs(isn) <= 2)
    {
        // The backward transform is the forward one of the swapped parts.
        if (isn < 0)
            m_plan->Run(a, b, -isn);
        else
            m_plan->Run(b, a, isn);
        return 0;
    }
    // Besides checking, this fills the factor table that the loop and permute use.
    const int code = CheckLength(n);
    if (code == 2)
    {
        std::fputs("product of square free factors exceeds allowed limit\n", stdout);
        std::fflush(stdout);
    }
    if (code != 0)
        return code;
    m_inc = std::abs(isn);
    m_nt = m_inc * ntot;
    m_ks = m_inc * nspan;
    m_kspan = m_ks;
    // Storage distance between neighbouring values of one transform: 1 for the rows and 6 for the
    // columns of the 4 by 6 example with isn = -1.
    m_jc = m_ks / n;
    SetRotation(isn);
    for (int64_t i = 0; i < m_nfac; ++i)
    {
        const int64_t f = m_factors[i];
        if (f == 2)
            radix_2(a, b);
        else if (f == 4)
            radix_4(a, b, isn);
        else
            fac_imp(a, b, f);
    }
    permute(a, b);
    return 0;
}

void CZvoFFT::permute(double* a, double* b)
{
    // The outer digits and the middle ones are reversed independently. A length of 12 (2, 3, 2)
    // needs just the first step, a length of 6 (2, 3) just the second.
    if (m_kt > 0)
        SwapSquareDigits(a, b);
    if (m_nfac - 2 * m_kt >= 2)
        CycleSquareFree(a, b);
}

namespace {

// A mixed-radix counter that also keeps the value of its digits read in reverse
// order: digit i has radix radix[i], weight forward[i] in the counted value and
// weight reverse[i] in the reversed one. Counting starts at the last digit.
struct ReversedCounter
{
    int64_t count = 0;
    const int64_t* radix = nullptr;
    const int64_t* weight = nullptr;
    int64_t digit[23] = {};
    int64_t value = 0;
    // True moves digit 0 at each step and carries upwards; false moves the last digit and carries
    // downwards.
    bool lowFirst = true;

    void Next()
    {
        if (lowFirst)
        {
            for (int64_t i = 0; i < count; ++i)
            {
                ++digit[i];
                value += weight[i];
                if (digit[i] < radix[i])
                    return;
                // A full digit gives back all it has added and returns to 0, and the loop carries
                // into the next one. With radices 4, 3, weights 1, 4 and the last digit first,
                // value runs 0, 4, 8, 1, 5, 9 and so on.
                value -= radix[i] * weight[i];
                digit[i] = 0;
            }
        }
        else
        {
            for (int64_t i = count - 1; i >= 0; --i)
            {
                ++digit[i];
                value += weight[i];
                if (digit[i] < radix[i])
                    return;
                value -= radix[i] * weight[i];
                digit[i] = 0;
            }
        }
    }
};

inline void SwapPair(double* a, double* b, int64_t i, int64_t j)
{
    std::swap(a[i], a[j]);
    std::swap(b[i], b[j]);
}

}  // namespace

// The square factors stand at both ends of the factor table, so their digit reversal
// exchanges the leading digits with the trailing ones: an exchange of pairs.
void CZvoFFT::SwapSquareDigits(double* a, double* b)
{
    const int64_t kt = m_kt;
    const int64_t* s = m_factors;  // s[0..kt): radices of the leading digits
    int64_t high_weight[23];       // weight of leading digit i in the leading value
    int64_t low_weight[23];        // weight of trailing digit i (radix s[i]) in the trailing value
    int64_t ps = 1;
    for (int64_t i = 0; i < kt; ++i)
    {
        low_weight[i] = ps;
        ps *= s[i];
    }
    int64_t w = 1;
    for (int64_t i = kt - 1; i >= 0; --i)
    {
        high_weight[i] = w;
        w *= s[i];
    }
    int64_t q = 1;
    for (int64_t i = kt; i < m_nfac - kt; ++i)
        q *= m_factors[i];
    const int64_t jc = m_jc;
    const int64_t inc = m_inc;
    // A position splits into h * stride_h + m * stride_m + l * jc: leading, middle and trailing
    // value. The exchange changes h and l and leaves m alone.
    const int64_t stride_m = ps * jc;
    const int64_t stride_h = q * ps * jc;
    const int64_t nt = m_nt;
    const int64_t ks = m_ks;

    // h counts the leading value; its reversal is the trailing value of the partner.
    ReversedCounter hc;
    hc.count = kt;
    hc.radix = s;
    hc.weight = low_weight;
    hc.lowFirst = false;
    for (int64_t h = 0; h < ps; ++h, hc.Next())
    {
        ReversedCounter lc;
        lc.count = kt;
        lc.radix = s;
        lc.weight = high_weight;
        lc.lowFirst = true;
        for (int64_t l = 0; l < ps; ++l, lc.Next())
        {
            const int64_t i1 = h * stride_h + l * jc;
            const int64_t i2 = lc.value * stride_h + hc.value * jc;
            // A pair turns up twice, once from each end, so it is swapped only from its lower
            // position; positions that map to themselves drop out too. In the 720 example,
            // position 4 swaps with 60, and nothing is done on reaching 60.
            if (i1 >= i2)
                continue;
            for (int64_t o = 0; o < nt; o += ks)
                for (int64_t m = 0; m < q; ++m)
                    for (int64_t r = 0; r < jc; r += inc)
                    {
                        const int64_t off = o + m * stride_m + r;
                        SwapPair(a, b, off + i1, off + i2);
                    }
        }
    }
}

// The square-free digits in the middle of the table are reversed by following the
// cycles of their permutation; runs of values are moved through the butterfly tables.
void CZvoFFT::CycleSquareFree(double* a, double* b)
{
    const int64_t kt = m_kt;
    const int64_t first = kt;
    const int64_t last = m_nfac - kt;  // middle digits: [first, last)
    int64_t q = 1;
    for (int64_t i = first; i < last; ++i)
        q *= m_factors[i];
    int64_t ps = 1;
    for (int64_t i = 0; i < kt; ++i)
        ps *= m_factors[i];
    // m_perm[v - 1]: where the run of middle value v belongs, v = 1 .. q - 1.
    for (int64_t v = 1; v < q; ++v)
    {
        // Digits come off from the last one, and the last gets the largest weight. For the factors
        // 2, 3 the values 1, 2, 3, 4 go to 2, 4, 1, 3, while 0 and 5 stay.
        int64_t rest = v;
        int64_t reversed = 0;
        int64_t lower = 1;
        for (int64_t i = first; i < last; ++i)
            lower *= m_factors[i];
        for (int64_t i = last - 1; i >= first; --i)
        {
            const int64_t digit = rest % m_factors[i];
            rest /= m_factors[i];
            lower /= m_factors[i];
            reversed += digit * lower;
        }
        m_perm[v - 1] = reversed;
    }
    auto dest = [this](int64_t v) { return v == 0 ? 0 : m_perm[v - 1]; };

    const int64_t jc = m_jc;
    const int64_t inc = m_inc;
    const int64_t run = ps * jc;  // storage length of one run
    const int64_t stride_h = q * run;
    const int64_t nt = m_nt;
    const int64_t ks = m_ks;
    // Values 0 and q - 1 have all digits at their lowest or highest and reverse to themselves.
    for (int64_t v0 = 1; v0 < q - 1; ++v0)
    {
        if (dest(v0) == v0)
            continue;
        // A cycle is followed only from its smallest member; otherwise it would be moved again
        // from each of the others.
        bool smallest = true;
        for (int64_t v = dest(v0); v != v0; v = dest(v))
            if (v < v0)
            {
                smallest = false;
                break;
            }
        if (!smallest)
            continue;
        for (int64_t o = 0; o < nt; o += ks)
            for (int64_t h = 0; h < ps; ++h)
            {
                const int64_t start = o + h * stride_h;
                // A run may be longer than the scratch tables, so it moves in pieces of at most
                // kMaxOdd values, each taken round the whole cycle.
                for (int64_t c0 = 0; c0 < run; c0 += kMaxOdd * inc)
                {
                    const int64_t len = std::min<int64_t>(kMaxOdd, (run - c0 + inc - 1) / inc);
                    const int64_t from = start + v0 * run + c0;
                    for (int64_t i = 0; i < len; ++i)
                    {
                        m_at[i] = a[from + i * inc];
                        m_bt[i] = b[from + i * inc];
                    }
                    int64_t v = v0;
                    // Each swap puts the carried piece in its place and picks up the one it
                    // displaces. The last swap is at v0 itself, where what it picks up is the
                    // start value already delivered, so the scratch can be dropped.
                    do
                    {
                        v = dest(v);
                        const int64_t to = start + v * run + c0;
                        for (int64_t i = 0; i < len; ++i)
                        {
                            std::swap(m_at[i], a[to + i * inc]);
                            std::swap(m_bt[i], b[to + i * inc]);
                        }
                    } while (v != v0);
                }
            }
    }
}

void CZvoFFT::realtr(double* a, double* b, int64_t n, int isn)
{
    // For isn < 0 this turns the spectrum of n complex values, packed from 2n real ones, into bins
    // 0 to n of the real series; otherwise it goes back. Both arrays need n + 1 entries, and each
    // direction doubles the values: for n = 1 the packed pair (x0, x1) gives 2(x0 + x1) and 2(x0 -
    // x1).
    if (n < 1)
        return;
    const double angle = M_PI / static_cast<double>(n);
    const double half = std::sin(0.5 * angle);
    const double cd = 2.0 * half * half;
    double sd = std::sin(angle);
    double c = 1.0;
    double s = 0.0;
    if (isn < 0)
    {
        // Bin n of a periodic spectrum equals bin 0; the loop needs it as the partner of j = 0.
        a[n] = a[0];
        b[n] = b[0];
    }
    else
    {
        sd = -sd;
        c = -1.0;
    }
    for (int64_t j = 0; j <= n / 2; ++j)
    {
        const int64_t m = n - j;
        // Entries j and n - j depend on each other, so all four combinations are taken before
        // either is overwritten.
        const double aa = a[j] + a[m];
        const double ab = a[m] - a[j];
        const double ba = b[j] + b[m];
        const double bb = b[j] - b[m];
        const double t = ab * c - ba * s;
        const double r = ab * s + ba * c;
        b[m] = t - bb;
        b[j] = t + bb;
        a[m] = aa - r;
        a[j] = aa + r;
        Advance(c, s, cd, sd);
    }
}

int CZvoFFT::fft(double* re, double* im, int n)
{
    const int code = sing(re, im, n, n, n, -1);
    if (code != 0)
        return code;
    // With 2 / n a cosine of amplitude 3 on a whole bin shows magnitude 3 there and in its mirror
    // bin, while a constant 1 shows 2 in bin 0.
    const double scale = 2.0 / n;
    for (int k = 0; k < n; ++k)
    {
        re[k] *= scale;
        im[k] *= scale;
    }
    return 0;
}

int CZvoFFT::RealFft(double* re, double* im, int n)
{
    if (m_real_plan && m_real_plan->Length() == n)
    {
        m_real_plan->Run(re, im, 2.0 / n);
        return 0;
    }
    // im is output only for callers; without a plan its old contents would enter the transform as
    // imaginary input.
    std::fill(im, im + std::max(n, 0), 0.0);
    return fft(re, im, n);
}

int CZvoFFT::RealFftUpTo(double* re, double* im, int n, int last)
{
    // Only a request ending at or below the middle bin can use the shorter run; any other gets the
    // full transform.
    if (last <= n / 2 && m_real_plan && m_real_plan->Length() == n)
    {
        m_real_plan->RunToMiddle(re, im, 2.0 / n);
        return 0;
    }
    return RealFft(re, im, n);
}

void CZvoFFT::Power(double* acc, double* re, double* im, int n, bool squared)
{
    // acc is added to, not set, so calls over several segments build a sum, and a refused length
    // leaves it unchanged. re and im end up holding the scaled spectrum.
    if (fft(re, im, n) != 0)
        return;
    for (int k = 0; k < n; ++k)
    {
        const double p = re[k] * re[k] + im[k] * im[k];
        acc[k] += squared ? p : std::sqrt(p);
    }
}

double CZvoFFT::GetPowerbetween(double* re, double* im, int n, int lo, int hi)
{
    if (sing(re, im, n, n, n, -1) != 0)
        return 0.0;
    // Bins outside the spectrum do not exist.
    lo = std::max(lo, 0);
    hi = std::min(hi, n - 1);
    const double scale = 2.0 / n;
    double sum = 0.0;
    for (int k = lo; k <= hi; ++k)
    {
        // Scaling is limited to the summed bins, so afterwards re and im hold scaled values inside
        // the band and unscaled ones outside it.
        re[k] *= scale;
        im[k] *= scale;
        sum += re[k] * re[k] + im[k] * im[k];
    }
    return sum;
}

namespace {

// Sum of re^2 + im^2 over the bins of one band, the band clamped to the spectrum.
double BandPower(const double* re, const double* im, int n, int64_t lo, int64_t hi)
{
    // Limits are 64 bits wide so that the extremes from BinOf arrive intact; a band that is empty
    // after clamping sums to 0.
    lo = std::max<int64_t>(lo, 0);
    hi = std::min<int64_t>(hi, n - 1);
    double sum = 0.0;
    for (int64_t k = lo; k <= hi; ++k)
        sum += re[k] * re[k] + im[k] * im[k];
    return sum;
}

int64_t BinOf(double f, int n, float rate)
{
    const double bin = f * n / static_cast<double>(rate);
    // Converting a double outside the integer range is undefined, so huge values become large
    // limits that are clamped later. Not-a-number fails both comparisons and lands on the low
    // side. Ordinary results are cut towards zero: 10 Hz with n = 256 at 250 per second is 10.24,
    // hence bin 10.
    if (!(bin > -9.0e18 && bin < 9.0e18))
        return bin > 0 ? INT64_MAX / 2 : INT64_MIN / 2;
    return static_cast<int64_t>(bin);
}

// The highest bin that bands ending at bin hi read, hi clamped to the spectrum as BandPower
// clamps it.
int LastBinRead(int64_t hi, int n)
{
    return static_cast<int>(std::clamp<int64_t>(hi, 0, n - 1));
}

// Sliding windows of n points with a hop of n / 5 over count samples: frame f starts
// at f * hop; each frame's value (which reads bins 0 .. last) goes to its hop entries, the
// last one to the tail.
template <class FrameValue>
void SlideFrames(CZvoFFT& engine, const std::deque<float>& in, std::deque<float>& out, int64_t count, int n,
                 int last, FrameValue&& value)
{
    count = std::min<int64_t>(count, static_cast<int64_t>(std::min(in.size(), out.size())));
    // n must be at least 5 for a non-zero hop; both callers require 8. With count 1000 and n 100
    // the hop is 20 and there are 45 frames, which fill entries 0 to 899; the last value is
    // repeated up to 999.
    const int64_t hop = n / 5;
    const int64_t frames = count >= n ? (count - n) / hop : 0;
    if (frames > 0)
        engine.PlanReal(n);
    std::vector<double> re(static_cast<size_t>(n) + 10);
    std::vector<double> im(static_cast<size_t>(n) + 10);
    std::vector<double> window(static_cast<size_t>(n) + 10);
    // Blackman weights: 0 at i = 0 and 1 at i = n / 2. They are computed once, as all frames share
    // them.
    for (int i = 0; i < n; ++i)
        window[static_cast<size_t>(i)] =
            0.42 - 0.5 * std::cos(2.0 * M_PI * i / n) + 0.08 * std::cos(4.0 * M_PI * i / n);
    // Stays 0 when no frame fits, so a short series gives zeros.
    float held = 0.0f;
    for (int64_t f = 0; f < frames; ++f)
    {
        const int64_t start = f * hop;
        // The transform overwrites re, so the samples are loaded afresh for each frame.
        for (int k = 0; k < n; ++k)
            re[static_cast<size_t>(k)] = in[static_cast<size_t>(start + k)] * window[static_cast<size_t>(k)];
        engine.RealFftUpTo(re.data(), im.data(), n, last);
        held = static_cast<float>(value(re.data(), im.data()));
        // A value stands at the start of its window and so reflects samples up to n - 1 entries
        // ahead. Entries written here are not read by later frames, so in and out may be the same
        // series.
        for (int64_t i = start; i < start + hop && i < count; ++i)
            out[static_cast<size_t>(i)] = held;
    }
    for (int64_t i = frames * hop; i < count; ++i)
        out[static_cast<size_t>(i)] = held;
}

}  // namespace

void CZvoFFT::GetPower(const std::deque<float>& in, std::deque<float>& out, int64_t count,
                       const CCompChannelSettings& settings)
{
    const int n = static_cast<int>(settings.m_parameters[3]);
    if (n < 8 || CheckLength(n) != 0)
        return;
    const float rate = static_cast<float>(settings.m_parameters[0]);
    // Parameter 1 is the upper edge and parameter 2 the lower, both inclusive once turned into
    // bins. A refused length has already returned by now, leaving out as it was.
    const int64_t upper = BinOf(settings.m_parameters[1], n, rate);
    const int64_t lower = BinOf(settings.m_parameters[2], n, rate);
    SlideFrames(*this, in, out, count, n, LastBinRead(upper, n),
                [&](const double* re, const double* im) { return BandPower(re, im, n, lower, upper); });
}

void CZvoFFT::GetPowerRatio(const std::deque<float>& in, std::deque<float>& out, int64_t count,
                            const CCompChannelSettings& settings)
{
    const int n = static_cast<int>(settings.m_parameters[3]);
    if (n < 8 || CheckLength(n) != 0)
        return;
    const double cp = settings.m_parameters[1];
    const double dp = settings.m_parameters[2];
    // Written as negated comparisons so that not-a-number is refused too; the upper limit keeps
    // the conversions and the size product in range.
    if (!(cp >= 1.0) || !(dp >= 1.0) || cp > 1.0e6 || dp > 1.0e6)
        return;
    const int64_t c = static_cast<int64_t>(cp);
    const int64_t d = static_cast<int64_t>(dp);
    const std::vector<double>& extra = settings.m_extra_parameters;
    // The extra parameters hold a low and a high frequency per band, numerator bands first: 1
    // numerator and 2 denominator bands need 6 values.
    if (static_cast<int64_t>(extra.size()) < 2 * (c + d))
        return;
    const float rate = static_cast<float>(settings.m_parameters[0]);
    std::vector<PowerRange> bands(static_cast<size_t>(c + d));
    for (int64_t i = 0; i < c + d; ++i)
    {
        // The band fields are 32 bits wide, so the far limits from BinOf are cut to that range;
        // BandPower clamps them to the spectrum anyway.
        bands[static_cast<size_t>(i)].first = static_cast<int32_t>(
            std::max<int64_t>(INT32_MIN, std::min<int64_t>(INT32_MAX, BinOf(extra[2 * i], n, rate))));
        bands[static_cast<size_t>(i)].last = static_cast<int32_t>(
            std::max<int64_t>(INT32_MIN, std::min<int64_t>(INT32_MAX, BinOf(extra[2 * i + 1], n, rate))));
    }
    // The frames need bins up to the highest one any band reads, which may let RealFftUpTo take
    // the shorter run.
    int last = 0;
    for (const PowerRange& band : bands)
        last = std::max(last, LastBinRead(band.last, n));
    SlideFrames(*this, in, out, count, n, last, [&](const double* re, const double* im) {
        double num = 0.0;
        double den = 0.0;
        for (int64_t i = 0; i < c + d; ++i)
        {
            const PowerRange& band = bands[static_cast<size_t>(i)];
            (i < c ? num : den) += BandPower(re, im, n, band.first, band.last);
        }
        // An empty or silent denominator gives 0 instead of a division by zero.
        return den == 0.0 ? 0.0 : num / den;
    });
}
