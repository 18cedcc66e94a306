// A prepared transform of one length: self-sorting passes out of place between the
// caller's arrays and two work buffers, with every twiddle computed once; and the
// transform of real values by the complex one of half their length.
#pragma once

#include <cstdint>
#include <vector>

// The vector units the passes are built for: the processor family's baseline (SSE2 on
// x86-64), or AVX2, which x86-64 processors may add.
enum class ZvoFFTUnits
{
    kBaseline,
    kAvx2
};

// The units this processor runs, the baseline first; and the fastest of them.
std::vector<ZvoFFTUnits> ZvoFFTUnitsOfThisProcessor();
ZvoFFTUnits ZvoFFTBestUnits();

// Where a plan puts its passes of 2 and 8: the complex transforms take one pass of 8 first
// where the twos are odd in number; the real input's half-length transform of a power of
// two takes one pass of 2 last instead.
enum class ZvoFFTTwos
{
    kEightFirst,
    kTwoLast
};

// Forward transform (e^-) of a fixed length n >= 2 whose prime factors do not exceed
// 23, in passes of 8, 4, 2 and the odd primes. Made once per length (the only heap use);
// Run allocates nothing. One thread per object.
class CZvoFFTPlan
{
public:
    // Passes built for the given units where the processor runs them, else the baseline's.
    explicit CZvoFFTPlan(int64_t n, ZvoFFTUnits units = ZvoFFTBestUnits(),
                         ZvoFFTTwos twos = ZvoFFTTwos::kEightFirst);
    CZvoFFTPlan(const CZvoFFTPlan&) = delete;
    CZvoFFTPlan& operator=(const CZvoFFTPlan&) = delete;

    int64_t Length() const { return m_n; }
    ZvoFFTUnits Units() const { return m_units; }
    // Forward transform of the n complex values re[k * stride] + i im[k * stride], in
    // place. With re and im swapped it gives the backward transform. One interleaved array
    // (stride 2, im == re + 1 or re == im + 1) is read and written by the passes themselves.
    void Run(double* re, double* im, int64_t stride);
    // Forward transform of the n complex values x[2k] + i x[2k + 1] into out_r and out_i
    // (n values each, apart from x), x unchanged.
    void RunToSplit(const double* x, double* out_r, double* out_i);

    struct Pass
    {
        int p = 0;
        // Values per group before the pass (the group length divided by p) and the
        // spacing of the groups.
        int64_t m = 0;
        int64_t s = 0;
        // Twiddle u (1 .. p-1) of group index j at (u - 1) * m + j, or where the pass runs
        // along the spacing (s >= 4) at j * (p - 1) + u - 1.
        std::vector<double> tw_re, tw_im;
    };
    int64_t Passes() const { return static_cast<int64_t>(m_passes.size()); }
    // The last pass, its table of cosines and sines of 2 pi k / p (odd p), and the split
    // arrays it reads.
    struct LastPass
    {
        const Pass* pass;
        const double* c;
        const double* s;
        const double* r;
        const double* i;
    };
    // The passes of RunToSplit but the last on x, into the work buffers; two passes or more.
    LastPass RunToLastPass(const double* x);

private:
    // A pass from values in layout in to layout out (split, interleaved, interleaved with
    // the imaginary part first); an interleaved side is its real pointer alone.
    void RunPass(const Pass& pass, int in, int out, const double* xr, const double* xi, double* yr, double* yi) const;
    // The n values at the given spacing into two arrays of their own, and back.
    void Gather(const double* re, const double* im, int64_t stride, double* to_r, double* to_i) const;
    void Scatter(const double* from_r, const double* from_i, double* re, double* im, int64_t stride) const;
    // Values in a layout: split arrays r and i, or one interleaved array r.
    struct Stage
    {
        int layout;
        double* r;
        double* i;
    };
    // All passes from values in layout in (x_r, x_i) to the stage to, between them the
    // first work buffer and the scratch arrays in turn (the caller's split arrays where the
    // first pass has read them, else the second work buffer), and the second work buffer
    // before the last pass where that writes into the scratch arrays and the passes are odd
    // in number.
    void RunStages(int in, const double* x_r, const double* x_i, const Stage& to, const Stage& scratch);

    int64_t m_n = 0;
    ZvoFFTUnits m_units = ZvoFFTUnits::kBaseline;
    std::vector<Pass> m_passes;
    // Cosines and sines of 2 pi k / p for the odd factors, k < p, indexed by p.
    std::vector<double> m_cos[24], m_sin[24];
    // Two work buffers of real and imaginary parts in one block, each array starting at
    // another place in its 4 KiB page: the values a pass reads and writes together lie a
    // multiple of 4 KiB apart within an array at lengths of powers of two, and would
    // otherwise all fall into the same cache sets.
    std::vector<double> m_work_block;
    double* m_work[4] = {};
};

// Forward transform (e^-) of n real values, n even and at least 4 with prime factors up to
// 23, by the complex transform of n / 2 values and pairs of its bins, made in its last pass
// where it has two or more. Made once per length; Run allocates nothing.
class CZvoRealFFTPlan
{
public:
    explicit CZvoRealFFTPlan(int64_t n, ZvoFFTUnits units = ZvoFFTBestUnits());

    int64_t Length() const { return 2 * m_half.Length(); }
    // The transform of re[0 .. n-1] times scale, the whole spectrum (bins above n / 2 the
    // conjugates of those below) into re and im; im's values are not read.
    void Run(double* re, double* im, double scale);
    // Run's bins 0 .. n / 2 alone; the entries above n / 2 are left holding no bins.
    void RunToMiddle(double* re, double* im, double scale);

private:
    CZvoFFTPlan m_half;
    // e^(-2 pi i k / n) for k = 0 .. n / 4.
    std::vector<double> m_wr, m_wi;
};
