// The share of one block that an export covers, and the reduction of N samples to one value,
// as every per-block export writer (text, DADiSP, MAT-file) takes them.
#pragma once

#include <cstdint>
#include <deque>

class CExportSpan
{
public:
    // The samples of a block of `points` samples at `rate` from `start` seconds into it, for
    // at most `duration` seconds: first = trunc(start x rate), and the span ends at
    // start + duration or at the block's end, whichever comes first.
    CExportSpan(double rate, int64_t points, double start, double duration);

    // No sample lies in the span (or the block has no rate).
    bool IsEmpty() const { return m_count <= 0; }
    int64_t First() const { return m_first; }
    int64_t Count() const { return m_count; }
    // Seconds the span covers, which the next block no longer has to export.
    double Seconds() const;

    // Samples a .. a + n - 1 of a store as one value: their mean (mode 1), maximum (2),
    // minimum (3) or the first of them (any other mode). Samples past the store's end, and
    // every sample of a missing store, count as 0.
    static double Reduce(const std::deque<float>* store, int64_t a, int64_t n, int32_t mode);

private:
    double m_rate = 0;
    int64_t m_first = 0;
    int64_t m_count = 0;
};
