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
