// Dot products of double arrays for the FIR filters, per sample and over records.
#pragma once

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// Dot products with eight partial sums, so that the adds do not wait on each other; on
// x86-64 two doubles at a time.
#if defined(__SSE2__)
inline double ZvoDotProduct(const double* c, const double* h, int n)
{
    __m128d s0 = _mm_setzero_pd(), s1 = _mm_setzero_pd(), s2 = _mm_setzero_pd(), s3 = _mm_setzero_pd();
    int j = 0;
    // Whole blocks of eight only, so no load passes the end: n = 19 takes blocks at 0 and 8 and
    // leaves elements 16 to 18 to the tail. The loads are unaligned ones, so c and h may start at
    // any double.
    for (; j + 8 <= n; j += 8) {
        s0 = _mm_add_pd(s0, _mm_mul_pd(_mm_loadu_pd(c + j), _mm_loadu_pd(h + j)));
        s1 = _mm_add_pd(s1, _mm_mul_pd(_mm_loadu_pd(c + j + 2), _mm_loadu_pd(h + j + 2)));
        s2 = _mm_add_pd(s2, _mm_mul_pd(_mm_loadu_pd(c + j + 4), _mm_loadu_pd(h + j + 4)));
        s3 = _mm_add_pd(s3, _mm_mul_pd(_mm_loadu_pd(c + j + 6), _mm_loadu_pd(h + j + 6)));
    }
    double tail = 0.0;
    for (; j < n; ++j)
        tail += c[j] * h[j];
    // This adds the partial sums in another order than the version without SSE2, so the last bits
    // of a result may differ between the two.
    const __m128d s = _mm_add_pd(_mm_add_pd(s0, s1), _mm_add_pd(s2, s3));
    return (_mm_cvtsd_f64(s) + _mm_cvtsd_f64(_mm_unpackhi_pd(s, s))) + tail;
}

// Two products against the same h, which is loaded once for both. Each result has four partial
// sums instead of eight, so it may differ in its last bits from ZvoDotProduct on the same data.
inline void ZvoDotProduct2(const double* c1, const double* c2, const double* h, int n, double& r1, double& r2)
{
    __m128d a0 = _mm_setzero_pd(), a1 = _mm_setzero_pd(), b0 = _mm_setzero_pd(), b1 = _mm_setzero_pd();
    int j = 0;
    for (; j + 4 <= n; j += 4) {
        const __m128d h0 = _mm_loadu_pd(h + j);
        const __m128d h1 = _mm_loadu_pd(h + j + 2);
        a0 = _mm_add_pd(a0, _mm_mul_pd(_mm_loadu_pd(c1 + j), h0));
        a1 = _mm_add_pd(a1, _mm_mul_pd(_mm_loadu_pd(c1 + j + 2), h1));
        b0 = _mm_add_pd(b0, _mm_mul_pd(_mm_loadu_pd(c2 + j), h0));
        b1 = _mm_add_pd(b1, _mm_mul_pd(_mm_loadu_pd(c2 + j + 2), h1));
    }
    double ta = 0.0, tb = 0.0;
    for (; j < n; ++j) {
        ta += c1[j] * h[j];
        tb += c2[j] * h[j];
    }
    const __m128d a = _mm_add_pd(a0, a1);
    const __m128d b = _mm_add_pd(b0, b1);
    r1 = (_mm_cvtsd_f64(a) + _mm_cvtsd_f64(_mm_unpackhi_pd(a, a))) + ta;
    r2 = (_mm_cvtsd_f64(b) + _mm_cvtsd_f64(_mm_unpackhi_pd(b, b))) + tb;
}
#else
inline double ZvoDotProduct(const double* c, const double* h, int n)
{
    double s0 = 0.0, s1 = 0.0, s2 = 0.0, s3 = 0.0, s4 = 0.0, s5 = 0.0, s6 = 0.0, s7 = 0.0;
    int j = 0;
    for (; j + 8 <= n; j += 8) {
        s0 += c[j] * h[j];
        s1 += c[j + 1] * h[j + 1];
        s2 += c[j + 2] * h[j + 2];
        s3 += c[j + 3] * h[j + 3];
        s4 += c[j + 4] * h[j + 4];
        s5 += c[j + 5] * h[j + 5];
        s6 += c[j + 6] * h[j + 6];
        s7 += c[j + 7] * h[j + 7];
    }
    // Leftover elements join the first sum: for n = 10, elements 8 and 9 go to s0. With n of 0 or
    // less both loops are skipped and the result is 0.
    for (; j < n; ++j)
        s0 += c[j] * h[j];
    return ((s0 + s4) + (s1 + s5)) + ((s2 + s6) + (s3 + s7));
}

inline void ZvoDotProduct2(const double* c1, const double* c2, const double* h, int n, double& r1, double& r2)
{
    // r1 is stored before the second product reads its input, so r1 must not refer to an element
    // of c2 or h.
    r1 = ZvoDotProduct(c1, h, n);
    r2 = ZvoDotProduct(c2, h, n);
}
#endif
