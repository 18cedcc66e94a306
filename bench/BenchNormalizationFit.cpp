// Speed of the vessel normalization fit: every arrow click on the target pressure or the
// ratio reruns it whole, so a normal table and the bounded worst case (a reading typed far
// too large, whose sweep is cut to its limit) must both fit in one 60 Hz frame.
#include "CNormalizationFit.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

// 50 points along T = 0.02 exp(0.0045 IC), micrometer steps of 20 over about 1,000 um of
// readings, so the sweep spans about 2,000 um of circumference.
CNormalizationFit::Inputs FiftyPoints()
{
    CNormalizationFit::Inputs inputs;
    inputs.wire_diameter = 40;
    inputs.tissue_length = 2;
    for (int k = 0; k < 50; ++k) {
        const float reading = 500.0f + 20.0f * static_cast<float>(k);
        const double ic = 2.0 * (reading - 500.0f) + 40 * 5.14159;
        inputs.micrometer.push_back(reading);
        inputs.force.push_back(static_cast<float>(0.5 + 4.0 * 0.02 * std::exp(0.0045 * ic) * (k ? 1 : 0)));
    }
    return inputs;
}

// Runs the whole fit once an iteration and reports how many points the sweep visited.
void RunFits(benchmark::State& state, const CNormalizationFit::Inputs& inputs)
{
    size_t swept = 0;
    for (auto _ : state) {
        CNormalizationFit fit;
        benchmark::DoNotOptimize(fit.Run(inputs));
        swept = fit.m_sweep_x.size();
    }
    state.counters["sweep_points"] = static_cast<double>(swept);
}

void BM_NormalizationFitNormalSpan(benchmark::State& state)
{
    RunFits(state, FiftyPoints());
}
BENCHMARK(BM_NormalizationFitNormalSpan)->Unit(benchmark::kMicrosecond);

void BM_NormalizationFitHugeReading(benchmark::State& state)
{
    CNormalizationFit::Inputs inputs = FiftyPoints();
    inputs.micrometer.back() = 1e9f;
    RunFits(state, inputs);
}
BENCHMARK(BM_NormalizationFitHugeReading)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
