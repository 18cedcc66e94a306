// The flow-head calibration over ten minutes of syringe strokes at 1000 samples per second
// (600,000 values, 100 strokes of 3 l pushed in 1.5 to 2.5 s through a flow head that reads low
// at high flow): the whole run of one button press, which should answer within 200 ms, and
// the least-absolute-deviation fit alone over the same points, to show its share.
#include "CCurveFit.h"
#include "CFlowHeadCalibration.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace {

constexpr double kFlowRate = 1000;
constexpr int kFlowValues = 600000;
constexpr int kFlowStrokes = 100;

std::vector<double> FlowStrokes()
{
    std::vector<double> values(kFlowValues, 0.0);
    const int period = kFlowValues / kFlowStrokes;
    for (int s = 0; s < kFlowStrokes; ++s) {
        const double seconds = 1.5 + 0.01 * (s % 100);
        const int length = static_cast<int>(seconds * kFlowRate);
        const double peak = 3 * M_PI / (2 * seconds);
        for (int j = 0; j < length; ++j) {
            const double flow = peak * std::sin(M_PI * j / length);
            const double reading = flow - 0.05 * flow * flow;
            values[static_cast<size_t>(s * period + 200 + j)] = reading;
            values[static_cast<size_t>(s * period + 200 + length + 100 + j)] = -reading;
        }
    }
    return values;
}

CFlowHeadCalInput FlowInput(const std::vector<double>& values)
{
    CFlowHeadCalInput input;
    input.value = [&values](long i) { return values[static_cast<size_t>(i)]; };
    input.num_points = kFlowValues;
    input.cursor1 = 100;
    input.cursor2 = kFlowValues - 1;
    input.sampling_speed = kFlowRate;
    input.baseline_time = 0.05;
    input.syringe_volume = 3;
    return input;
}

void FlowHeadCalibrationTenMinutes(benchmark::State& state)
{
    const std::vector<double> values = FlowStrokes();
    const CFlowHeadCalInput input = FlowInput(values);
    for (auto _ : state) {
        CFlowHeadCalResult result;
        benchmark::DoNotOptimize(CFlowHeadCalibration::Run(input, result));
        benchmark::DoNotOptimize(result.fitted.data());
    }
}
BENCHMARK(FlowHeadCalibrationTenMinutes)->Unit(benchmark::kMillisecond);

// The fit of the run above on its own: one row per filled bin, weighted by the bin's
// sample count thinned as the calibration thins it.
void FlowHeadCalibrationFitOnly(benchmark::State& state)
{
    const std::vector<double> values = FlowStrokes();
    CFlowHeadCalResult result;
    CFlowHeadCalibration::Run(FlowInput(values), result);
    double total = 0;
    for (size_t k = 1; k < result.counts.size(); ++k)
        total += result.counts[k];
    const int64_t q = std::max<int64_t>(1, static_cast<int64_t>(total) / 10000);
    std::vector<double> x;
    std::vector<double> y;
    std::vector<double> weights;
    double points = 0;
    for (size_t k = 1; k < result.counts.size(); ++k) {
        if (result.counts[k] > 0) {
            x.push_back(static_cast<double>(k) * result.step);
            y.push_back(result.measured[k]);
            weights.push_back(std::max(1, static_cast<int>(result.counts[k] / static_cast<double>(q))));
            points += weights.back();
        }
    }
    state.counters["points"] = points;
    state.counters["rows"] = static_cast<double>(x.size());
    for (auto _ : state) {
        CCurveFit fit;
        double c[5] = {};
        double deviation = 0;
        benchmark::DoNotOptimize(fit.WeightedPolyL1(4, static_cast<int>(x.size()), c, x.data(), y.data(),
                                                    weights.data(), &deviation));
    }
}
BENCHMARK(FlowHeadCalibrationFitOnly)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
