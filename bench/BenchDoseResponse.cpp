// Speed of the dose-response module's engine: the whole Hill fit over 12 concentrations
// (points, start values, the fit, the 100 curve points and the residues, as one "Calculate"
// ends) and the time-course series of 50 selections of 60,000 samples.
#include "CDoseResponseData.h"
#include "DoseResponseTimeCourse.h"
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
        std::vector<DoseResponseChartPoint> curve = HillCurve(fit, -10, -2, 0, 110);
        std::vector<double> residues = HillResidues(fit, points, conc.size());
        benchmark::DoNotOptimize(curve.data());
        benchmark::DoNotOptimize(residues.data());
        evaluations = fit.status.nfev;
    }
    state.counters["evaluations"] = evaluations;
}
BENCHMARK(BM_HillFitTwelveConcentrations)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// 50 ticked selections of 60 s at 1,000 samples/s, one of them highlighted, with the average.
void BM_TimeCourseFiftySelections(benchmark::State& state)
{
    std::vector<CDoseResponseData> records(50);
    for (size_t s = 0; s < records.size(); ++s) {
        records[s].m_concentration = 1;
        records[s].m_sampling_rate = 1000;
        records[s].m_data.resize(60000);
        for (size_t i = 0; i < records[s].m_data.size(); ++i)
            records[s].m_data[i] = std::sin(1e-3 * static_cast<double>(i + s));
    }
    DoseResponseTimeCourseView view;
    view.shown_conc = 1;
    view.highlighted = 3;
    view.ticked.assign(records.size(), true);
    view.duration = 60;
    view.x_max = 60;
    view.y_min = -1;
    view.y_max = 1;
    const bool reused = state.range(0) != 0;
    DoseResponseTimeCourse kept;
    for (auto _ : state) {
        if (reused) {
            BuildDoseResponseTimeCourse(records, view, kept); // the dialog's redraw
            benchmark::DoNotOptimize(kept.average.data());
        } else {
            DoseResponseTimeCourse course = BuildDoseResponseTimeCourse(records, view);
            benchmark::DoNotOptimize(course.average.data());
        }
    }
    state.SetItemsProcessed(state.iterations() * 50 * 60000);
}
BENCHMARK(BM_TimeCourseFiftySelections)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
