// A prepared transform of one length: self-sorting passes out of place between the
// caller's arrays and two work buffers, with every twiddle computed once.
#pragma once

#include <cstdint>
#include <vector>

// Forward transform (e^-) of a fixed length n >= 2 whose prime factors do not exceed
// 23, in passes of 8, 4, 2 and the odd primes. Made once per length (the only heap use);
// Run allocates nothing. One thread per object.
class CZvoFFTPlan
{
public:
    explicit CZvoFFTPlan(int64_t n);

    int64_t Length() const { return m_n; }
    // Forward transform of the n complex values re[k * stride] + i im[k * stride], in
    // place. With re and im swapped it gives the backward transform.
    void Run(double* re, double* im, int64_t stride);

    struct Pass
    {
        int p = 0;
        // Values per group before the pass (the group length divided by p) and the
        // spacing of the groups.
        int64_t m = 0;
        int64_t s = 0;
        // Twiddle u (1 .. p-1) of group index j at (u - 1) * m + j.
        std::vector<double> tw_re, tw_im;
    };

private:
    void RunPass(const Pass& pass, const double* xr, const double* xi, double* yr, double* yi) const;
    // The n values at the given spacing into two arrays of their own, and back.
    void Gather(const double* re, const double* im, int64_t stride, double* to_r, double* to_i) const;
    void Scatter(const double* from_r, const double* from_i, double* re, double* im, int64_t stride) const;

    int64_t m_n = 0;
    std::vector<Pass> m_passes;
    // Cosines and sines of 2 pi k / p for the odd factors, k < p, indexed by p.
    std::vector<double> m_cos[24], m_sin[24];
    std::vector<double> m_work[4];
};
