// Speed of the dose-response module's whole Hill fit over 12 concentrations: points, start
// values, the fit, the 100 curve points and the residues, as one "Calculate" ends.
#include "HillFit.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

namespace {

void BM_HillFitTwelveConcentrations(benchmark::State& state)
{
    const bool noisy = state.range(0) != 0;
    const HillParameters truth{1.2, 100, 5, -6.3};
    std::vector<double> conc, resp;
    std::mt19937 rng(78);
    std::normal_distribution<double> noise(0.0, 2.0);
    for (int i = 0; i < 12; ++i) {
        conc.push_back(std::pow(10.0, -9.0 + i * 0.5));
        resp.push_back(HillEquation(std::log10(conc.back()), truth.data()) + (noisy ? noise(rng) : 0.0));
    }
    lm_control_struct control = HillFitControl();
    control.printflags = 0; // progress lines would time the terminal
    int evaluations = 0;
    for (auto _ : state) {
        const std::vector<HillPoint> points = HillFitPoints(conc, resp);
        HillParameters start = HillStartValues(points);
        start[HILL_LOG_EC50] = -6; // as typed for molar concentrations
        const HillFitOutcome fit = FitHill(points, start, control);
        std::vector<HillChartPoint> curve = HillCurve(fit, -10, -2, 0, 110);
        std::vector<double> residues = HillResidues(fit, points, conc.size());
        benchmark::DoNotOptimize(curve.data());
        benchmark::DoNotOptimize(residues.data());
        evaluations = fit.status.nfev;
    }
    state.counters["evaluations"] = evaluations;
}
BENCHMARK(BM_HillFitTwelveConcentrations)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
