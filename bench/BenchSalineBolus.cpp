// The saline-bolus calculation over 60 s of pressure-volume loops displayed at 1000 samples
// per second (60,000 points, 600 cycles of 100 samples whose volume grows as the bolus washes
// in): the cycle search, ES/ED samples, regression and plot scale of one cursor move, which
// should fit inside one 60 Hz frame (16.7 ms), and the minimum search alone.
#include "CSalineBolusCalibration.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace {

constexpr int kBolusPoints = 60000;
constexpr int kBolusPeriod = 100;

std::vector<float> BolusTraces()
{
    std::vector<float> pressure;
    std::vector<float> volume;
    for (int i = 0; i < kBolusPoints; ++i) {
        const int t = i + kBolusPeriod / 2;
        const double s = 1.0 + 0.001 * (t / kBolusPeriod);
        const double phase = static_cast<double>(t % kBolusPeriod) / kBolusPeriod;
        const double up = 0.5 - 0.5 * std::cos(2 * M_PI * phase);
        pressure.push_back(static_cast<float>(0.05 + 0.9 * up));
        volume.push_back(static_cast<float>((s * (100 - 50 * up) + 30) / 400));
    }
    return CSalineBolusCalibration::Traces(pressure, volume);
}

void SalineBolusCursorMove(benchmark::State& state)
{
    const std::vector<float> traces = BolusTraces();
    for (auto _ : state) {
        CSalineBolusCalibration::Result result;
        benchmark::DoNotOptimize(
            CSalineBolusCalibration::Calculate(traces, kBolusPeriod / 2 - 20, kBolusPoints - 1, 400, 0, 1, result));
        benchmark::DoNotOptimize(result.cycles.data());
    }
}
BENCHMARK(SalineBolusCursorMove)->Unit(benchmark::kMillisecond);

void SalineBolusMinimaOnly(benchmark::State& state)
{
    const std::vector<float> traces = BolusTraces();
    for (auto _ : state)
        benchmark::DoNotOptimize(CSalineBolusCalibration::Minima(traces, kBolusPeriod / 2 - 20, kBolusPoints - 1));
}
BENCHMARK(SalineBolusMinimaOnly)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
