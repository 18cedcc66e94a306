// The reference of the EEG benchmarks: bare transforms of one-second segments.
#pragma once

#include "CZvoFFT.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace zvobench {

// transforms calls of CZvoFFT::fft of n points per iteration, on arrays prepared once.
inline void BareTransforms(benchmark::State& state, int64_t transforms, int n)
{
    std::vector<double> source(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
        source[static_cast<size_t>(i)] = std::sin(0.37 * i);
    std::vector<double> re(source.size()), im(source.size());
    for (auto _ : state) {
        CZvoFFT fft;
        for (int64_t s = 0; s < transforms; ++s) {
            re = source;
            std::fill(im.begin(), im.end(), 0.0);
            fft.fft(re.data(), im.data(), n);
            benchmark::DoNotOptimize(re.data());
        }
    }
}

} // namespace zvobench
