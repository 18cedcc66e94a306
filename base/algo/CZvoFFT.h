// Mixed-radix fast Fourier transform of any length whose factors stay within its
// tables, on separate real and imaginary arrays, and band powers derived from it.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>

class CCompChannelSettings;
class CZvoFFTPlan;
class CZvoRealFFTPlan;

// One frequency band of a power ratio, as spectrum bins (first and last inclusive).
struct PowerRange
{
    int32_t first = 0;
    int32_t last = 0;
    int64_t spare = 0;
};

// Singleton's mixed-radix transform in its multivariate in-place form: radix-2, 3, 4
// and 5 passes, a general pass for the other odd factors up to 23, digit reversal for
// the square factors of the length and cycles for its square-free part (whose product
// may not exceed 210 when it has two or more factors). Fixed tables, no heap; one thread
// per object; every transform starts from scratch. A length prepared with Plan runs its
// one-dimensional transforms through the prepared passes instead, and one prepared with
// PlanReal its transforms of real values (RealFft) through the complex one of half length.
class CZvoFFT
{
public:
    CZvoFFT();
    virtual ~CZvoFFT();

    // Prepares the transform of length n (twiddles and work buffers, the only heap use
    // of the engine), so that later one-dimensional transforms of n values (ntot == n ==
    // nspan, either sign, separate or interleaved arrays) run through it without
    // allocating; their results agree with the in-place passes to rounding. A length
    // sing refuses prepares nothing. Another length replaces the prepared one.
    void Plan(int64_t n);
    // Prepares the transform of n real values for RealFft: for even n from 4 on the complex
    // transform of n / 2 values and a pass that completes it, for other n as Plan(n). A
    // length sing refuses prepares nothing; another length replaces the prepared one.
    void PlanReal(int64_t n);

    // Forward transform in place, every entry then scaled by 2 / n. 0, or the failure
    // code of sing() with the arrays unchanged.
    int fft(double* re, double* im, int n);
    // fft of the n real values re with an imaginary part of zero (im's values are not
    // read): the whole scaled spectrum into re and im. A length prepared with PlanReal runs
    // without allocating; any other sets im to zero and calls fft. 0, or the code of fft,
    // re then unchanged.
    int RealFft(double* re, double* im, int n);
    // RealFft for a caller that reads bins 0 .. last alone. A length prepared with PlanReal
    // and a last bin up to n / 2 writes bins 0 .. n / 2 only (the bins above are the
    // conjugates of those below), and the entries above n / 2 then hold no bins; any other
    // call is RealFft. The bins written are RealFft's.
    int RealFftUpTo(double* re, double* im, int n, int last);
    // Unscaled transform of one dimension of length n and span nspan of ntot complex
    // values; isn < 0 forward (e^-), > 0 backward; |isn| is the index increment (2 for
    // an interleaved array passed as a and a + 1). 0, 1 for n < 2 (or spans that do
    // not fit), 3 for a prime factor above 23, 2 for a square-free product above 210.
    int sing(double* a, double* b, int64_t ntot, int64_t n, int64_t nspan, int isn);
    // Real-data companion step on arrays of n + 1 values: isn < 0 completes the
    // transform of 2n real values stored alternately in a and b; isn >= 0 prepares the
    // inverse for a backward transform of n values.
    void realtr(double* a, double* b, int64_t n, int isn);

    // Adds the scaled spectrum's power (squared) or magnitude to acc[0..n-1].
    void Power(double* acc, double* re, double* im, int n, bool squared);
    // Sum of re^2 + im^2 over bins lo..hi of the transform (only those bins scaled).
    double GetPowerbetween(double* re, double* im, int n, int lo, int hi);
    // Band power over sliding Blackman windows of a stored channel.
    void GetPower(const std::deque<float>& in, std::deque<float>& out, int64_t count,
                  const CCompChannelSettings& settings);
    // Ratio of the summed power of several bands to that of several others.
    void GetPowerRatio(const std::deque<float>& in, std::deque<float>& out, int64_t count,
                       const CCompChannelSettings& settings);

private:
    static constexpr int kMaxFactors = 23;
    static constexpr int kMaxOdd = 23;
    static constexpr int kMaxSquareFree = 210;
    static constexpr int kTwiddleTable = 1024;
    // Complex values per group of blocks in a pass (16 KiB of the two arrays).
    static constexpr int kGroupValues = 1024;

    int fac_des(int64_t n);
    int CheckLength(int64_t n);
    void SetRotation(int isn);
    void radix_2(double* a, double* b);
    void radix_3(double* a, double* b);
    void radix_4(double* a, double* b, int isn);
    void radix_5(double* a, double* b);
    void fac_imp(double* a, double* b, int64_t factor);
    void general_odd(double* a, double* b, int64_t factor);
    void permute(double* a, double* b);
    void SwapSquareDigits(double* a, double* b);
    void CycleSquareFree(double* a, double* b);
    void BeginPass(int64_t factor);
    template <class Butterfly>
    void RunPass(int64_t factor, Butterfly&& butterfly);

    std::unique_ptr<CZvoFFTPlan> m_plan;
    std::unique_ptr<CZvoRealFFTPlan> m_real_plan;
    int m_inc = 1;
    double m_c72 = 0.0;
    double m_s72 = 0.0;
    double m_s120 = 0.0;
    double m_rad = 0.0;
    int64_t m_factors[kMaxFactors] = {};
    int64_t m_nfac = 0;
    int64_t m_kt = 0;
    double m_at[kMaxOdd] = {};
    double m_bt[kMaxOdd] = {};
    int64_t m_perm[kMaxSquareFree - 1] = {};
    // Pass state: totals in storage units, the spans of the current pass and the
    // rotation step of its twiddle recurrence.
    int64_t m_nt = 0;
    int64_t m_ks = 0;
    int64_t m_jc = 0;
    int64_t m_kspan = 0;
    int64_t m_kspnn = 0;
    double m_cd = 0.0;
    double m_sd = 0.0;
    int64_t m_last_odd = 0;
    double m_ck[kMaxOdd] = {};
    double m_sk[kMaxOdd] = {};
    // The twiddles of a pass with few of them, as (cos, sin) pairs.
    double m_twiddle[2 * kTwiddleTable] = {};
};
