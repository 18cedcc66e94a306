// The pressure-volume loop module's analysis pass on one hour of display at 1000 points per
// second (about 4,000 loops, 3.6 million points): the whole pass of the dialog (points and
// ranges, both relations, the areas, the regressions, Emax and the average loop by the direct
// index rule), and the area pass alone with its parser evaluations per second and loops per
// second. Milliseconds per run.
#include "CPVLoopAnalysis.h"
#include "CPVLoopArea.h"
#include "CPVLoopElastance.h"
#include "CPVLoopRelations.h"
#include "FunctionParser.h"
#include "PVLoopAverage.h"
#include "PVLoopBenchHour.h"

#include <benchmark/benchmark.h>

#include "WxBenchmarkMain.h"

namespace {

using namespace pvbench;

// The parser evaluations of one loop's areas: 999 volumes of the crossing search, two
// relations each, and two trapezoids of 101 to 102 points.
constexpr double PV_AREA_EVALUATIONS = 2.0 * 999.0 + 2.0 * 102.0;

// The dialog's whole analysis pass over the hour's loops, every one checked, with every item
// shown; the rows are restored each run, outside the timing.
void BM_PVLoopAnalysisPass(benchmark::State& state)
{
    PVBenchLoops& loops = Loops();
    const PVLoopGraphRange range{100.0, 0.0, 150.0, 0.0};
    std::vector<std::vector<double>> rows;
    size_t points = 0;
    bool have_relations = false;
    for (auto _ : state) {
        state.PauseTiming();
        rows = loops.detection.m_rows;
        state.ResumeTiming();
        CPVLoopAnalysis analysis;
        CPVLoopAnalysis::Input input;
        input.rows = &rows;
        input.starts = &loops.detection.m_boundaries;
        input.checked = &loops.checked;
        input.selected = 0;
        input.series = &loops.series;
        input.show.fill(true);
        input.range = range;
        int tau_bound = 0;
        analysis.Collect(input, tau_bound);

        CPVLoopRelations relations;
        CPVLoopRelations::Input fit;
        fit.esp = &analysis.m_sel_esp;
        fit.esv = &analysis.m_sel_esv;
        fit.edp = &analysis.m_sel_edp;
        fit.edv = &analysis.m_sel_edv;
        fit.max_esv = analysis.m_max_esv;
        fit.min_pmin = analysis.m_min_pmin;
        fit.range = range;
        relations.Run(fit);
        FunctionParser espvr;
        FunctionParser edpvr;
        espvr.Parse(relations.m_espvr_text.wc_str(), 1, int('V'));
        edpvr.Parse(relations.m_edpvr_text.wc_str(), 1, int('V'));
        analysis.SeedPvaRange(rows);
        CPVLoopArea::Run(rows, espvr, edpvr, PV_BENCH_RATE, relations.m_new_espvr && relations.m_new_edpvr);
        wxString report;
        analysis.Regress(input, report);

        const std::vector<CycleGraphPoint> average =
            PVLoopAverage::Compute(loops.detection.m_boundaries, loops.checked, loops.series.m_pressure_data,
                                   loops.series.m_volume_data, range);
        CPVLoopElastance elastance;
        CPVLoopElastance::Input e;
        e.rows = &rows;
        e.checked = &loops.checked;
        e.pressure = &loops.series.m_pressure_data;
        e.volume = &loops.series.m_volume_data;
        e.num_points = PV_BENCH_POINTS;
        e.v0 = relations.m_v0;
        e.rate = PV_BENCH_RATE;
        elastance.Run(e, report);
        points = average.size();
        have_relations = relations.m_new_espvr && relations.m_new_edpvr;
        benchmark::DoNotOptimize(report.length());
    }
    state.counters["loops"] = double(loops.detection.m_rows.size());
    state.counters["loops/s"] =
        benchmark::Counter(double(loops.detection.m_rows.size()), benchmark::Counter::kIsIterationInvariantRate);
    state.counters["average_points"] = double(points);
    state.counters["relations"] = have_relations ? 1.0 : 0.0;
}
BENCHMARK(BM_PVLoopAnalysisPass)->Unit(benchmark::kMillisecond);

// The area pass alone over the hour's loops, with a linear ESPVR and an exponential EDPVR.
void BM_PVLoopAreaPass(benchmark::State& state)
{
    PVBenchLoops& loops = Loops();
    std::vector<std::vector<double>> rows = loops.detection.m_rows;
    FunctionParser espvr;
    FunctionParser edpvr;
    espvr.Parse(L"1.9*V + -2.0", 1, int('V'));
    edpvr.Parse(L"1.6*exp(0.02*V)", 1, int('V'));
    for (auto _ : state) {
        CPVLoopArea::Run(rows, espvr, edpvr, PV_BENCH_RATE, true);
        benchmark::DoNotOptimize(rows.data());
    }
    state.counters["loops/s"] = benchmark::Counter(double(rows.size()), benchmark::Counter::kIsIterationInvariantRate);
    state.counters["evaluations/s"] =
        benchmark::Counter(double(rows.size()) * PV_AREA_EVALUATIONS, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_PVLoopAreaPass)->Unit(benchmark::kMillisecond);

} // namespace
