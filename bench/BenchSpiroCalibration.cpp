// The spirometer's syringe calibrations over ten minutes of flow at 1000 samples per second
// (600,000 values, a 3 l stroke every 4 s): the non-linear calibration of the "Calibrated"
// flow head from an empty table, and the linear stroke pass of the other flow heads. Both
// run once per button press and should stay well under 100 ms.
#include "CSpiroLinearCalibration.h"
#include "CSpiroNLCalibration.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace {

constexpr double kSpiroRate = 1000;
constexpr int kSpiroValues = 600000;

// Half-sine strokes of 1.5 s peaking at 1.2 (in and out), with rests between them.
std::vector<double> SyringeStrokes()
{
    std::vector<double> values(kSpiroValues, 0.0);
    const int period = static_cast<int>(4 * kSpiroRate);
    const int stroke = static_cast<int>(1.5 * kSpiroRate);
    for (int j = 0; j < kSpiroValues; ++j) {
        const int phase = j % period;
        if (phase >= 500 && phase < 500 + stroke)
            values[static_cast<size_t>(j)] = 1.2 * std::sin(M_PI * (phase - 500) / stroke);
        else if (phase >= 2500 && phase < 2500 + stroke)
            values[static_cast<size_t>(j)] = -1.2 * std::sin(M_PI * (phase - 2500) / stroke);
    }
    return values;
}

void SpiroNLCalibrationTenMinutes(benchmark::State& state)
{
    const std::vector<double> values = SyringeStrokes();
    CSpiroNLCalibration::Input input;
    input.sampling_rate = kSpiroRate;
    input.volume = 3;
    input.baseline_from_start = true;
    input.baseline_seconds = 0.4;
    for (auto _ : state) {
        CSpiroCurveState curve;
        const CSpiroNLCalibration::Result result = CSpiroNLCalibration::Update(values, input, curve);
        benchmark::DoNotOptimize(result.strokes);
        benchmark::DoNotOptimize(curve.nl_scale);
    }
    state.SetItemsProcessed(state.iterations() * kSpiroValues);
}
BENCHMARK(SpiroNLCalibrationTenMinutes)->Unit(benchmark::kMillisecond);

void SpiroLinearCalibrationTenMinutes(benchmark::State& state)
{
    const std::vector<double> values = SyringeStrokes();
    for (auto _ : state) {
        const CSpiroLinearCalibration::Result result =
            CSpiroLinearCalibration::Calibrate(values, kSpiroRate, 3, CSpiroLinearCalibration::HEAD_630);
        benchmark::DoNotOptimize(result.field);
    }
    state.SetItemsProcessed(state.iterations() * kSpiroValues);
}
BENCHMARK(SpiroLinearCalibrationTenMinutes)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
