// Sample access of the per-cycle calculators, by the signed indices their walks use.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>

// The sample of x at index i, which the caller has checked lies inside x.
inline double CycleSample(const std::deque<float>& x, int64_t i)
{
    return x[static_cast<size_t>(i)];
}

// The number of samples of x, as a signed index.
inline int64_t CycleSamples(const std::deque<float>& x)
{
    return static_cast<int64_t>(x.size());
}

// The sum in double, in index order, of the samples [first, last) of x, which the caller has
// checked lie inside x; walks the storage instead of indexing each sample.
inline double CycleSum(const std::deque<float>& x, int64_t first, int64_t last)
{
    double sum = 0.0;
    if (last <= first)
        return sum;
    auto it = x.begin() + static_cast<std::ptrdiff_t>(first);
    const auto end = x.begin() + static_cast<std::ptrdiff_t>(last);
    for (; it != end; ++it)
        sum += *it;
    return sum;
}
