// The pressure-volume loop module's engine halves on one hour of display at 1000 points per
// second (pressure, volume and ECG, a beat every 0.9 s, about 4,000 loops): the channel pass
// (reading the three displays, the preview trace and the running dP/dt with its extremes)
// against a plain loop making the same copies and sums into std::vector<float>; and the
// raw-data pass over the whole hour (the loop splits and the 43 values of every loop); the
// analysis pass over those loops (points and ranges, both relations, the areas, the
// regressions, Emax and the average loop); and the area pass alone. Milliseconds per run.
#include "CChannelUnitsSettings.h"
#include "CDisplayChannel.h"
#include "CPVLoopAnalysis.h"
#include "CPVLoopArea.h"
#include "CPVLoopDetection.h"
#include "CPVLoopElastance.h"
#include "CPVLoopRelations.h"
#include "CPVLoopSeries.h"
#include "FunctionParser.h"
#include "PVLoopAverage.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <memory>
#include <vector>

#include "WxBenchmarkMain.h"

namespace {

constexpr int PV_BENCH_POINTS = 3600 * 1000;
constexpr float PV_BENCH_RATE = 1000.0f;

double PVBenchBump(double phase, double centre, double width)
{
    const double u = (phase - centre) / width;
    return std::exp(-u * u);
}

float PVBenchValue(size_t channel, int i)
{
    const double phase = double(i % 900) / 900.0;
    const double wobble = 0.3 * std::sin(i * 0.37);
    switch (channel) {
    case 0:
        return float(6 + 100 * PVBenchBump(phase, 0.35, 0.1) + 4 * phase + wobble);
    case 1:
        return float(70 - 35 * PVBenchBump(phase, 0.5, 0.15) + 0.1 * wobble);
    default:
        return float(PVBenchBump(phase, 0.05, 0.01));
    }
}

struct PVBenchDisplay
{
    PVBenchDisplay()
    {
        const double ranges[3][2] = {{150, 0}, {100, 0}, {2, -1}};
        for (size_t c = 0; c < 3; ++c) {
            units[c].m_display_max = ranges[c][0];
            units[c].m_display_min = ranges[c][1];
            channels[c] = std::make_unique<CDisplayChannel>(int(c), 0, &units[c], nullptr);
            channels[c]->ReserveDataSize(PV_BENCH_POINTS, 1);
            for (int i = 0; i < PV_BENCH_POINTS; ++i)
                channels[c]->AddData(PVBenchValue(c, i));
            channels[c]->SetScale(ranges[c][0], ranges[c][1]);
        }
        CDisplayChannel::m_num_data_points = PV_BENCH_POINTS;
    }
    std::array<CChannelUnitsSettings, 3> units;
    std::array<std::unique_ptr<CDisplayChannel>, 3> channels;
};

PVBenchDisplay& Display()
{
    static PVBenchDisplay display;
    return display;
}

void Bind(CPVLoopSeries& series, std::vector<float>& trace)
{
    PVBenchDisplay& d = Display();
    series.ReadDisplay(*d.channels[0], *d.channels[1], d.channels[2].get(), PV_BENCH_POINTS, PV_BENCH_RATE, trace);
}

void BM_PVLoopChannelPass(benchmark::State& state)
{
    Display();
    CPVLoopSeries series;
    std::vector<float> trace;
    for (auto _ : state) {
        Bind(series, trace);
        benchmark::DoNotOptimize(trace.data());
    }
}
BENCHMARK(BM_PVLoopChannelPass)->Unit(benchmark::kMillisecond);

// The same reads through the display channels' getters, the same preview halves and the same
// running slope, without the module's class.
void BM_PVLoopChannelPlainLoop(benchmark::State& state)
{
    PVBenchDisplay& d = Display();
    const size_t n = PV_BENCH_POINTS;
    std::vector<float> trace;
    std::array<std::vector<float>, 3> values;
    for (auto _ : state) {
        trace.assign(3 * n, 0.0f);
        for (auto& v : values)
            v.resize(n);
        double sums[4] = {0, 0, 0, 0};
        double p1 = 0, p2 = 0;
        double high = 0, low = 0, ecg_high = 0, ecg_low = 0;
        const double scale = PV_BENCH_RATE / 9.0f;
        for (size_t i = 0; i < n; ++i) {
            values[0][i] = float(d.channels[0]->GetOfflineValueAtCursor(long(i)));
            trace[i] = d.channels[0]->GetScaledDataForGraph(int(i)) * 0.5f + 0.5f;
            values[1][i] = float(d.channels[1]->GetOfflineValueAtCursor(long(i)));
            trace[n + i] = d.channels[1]->GetScaledDataForGraph(int(i)) * 0.5f;
            const float e = float(d.channels[2]->GetOfflineValueAtCursor(long(i)));
            values[2][i] = e;
            ecg_high = std::max<double>(ecg_high, e);
            ecg_low = std::min<double>(ecg_low, e);
            const double p = 150.0 * (2.0 * (double(trace[i]) - 0.5));
            const double s = p + p1 + p2;
            p2 = p1;
            p1 = p;
            const float slope = float((s - sums[(i + 1) & 3]) * scale);
            sums[i & 3] = s;
            trace[2 * n + i] = slope;
            if (i >= 10) {
                high = std::max<double>(high, slope);
                low = std::min<double>(low, slope);
            }
        }
        benchmark::DoNotOptimize(trace.data());
        benchmark::DoNotOptimize(high + low + ecg_high + ecg_low);
    }
}
BENCHMARK(BM_PVLoopChannelPlainLoop)->Unit(benchmark::kMillisecond);

// The raw-data pass over the whole hour: about 4,000 loops and their rows.
void BM_PVLoopDetection(benchmark::State& state)
{
    CPVLoopSeries series;
    std::vector<float> trace;
    Bind(series, trace);
    PVLoopSettings settings;
    settings.use_ecg = true;
    size_t loops = 0;
    for (auto _ : state) {
        CPVLoopDetection detection;
        detection.Run(series, trace, 0, PV_BENCH_POINTS, PV_BENCH_RATE, settings);
        loops = detection.m_rows.size();
        benchmark::DoNotOptimize(detection.m_rows.data());
    }
    state.counters["loops"] = double(loops);
}
BENCHMARK(BM_PVLoopDetection)->Unit(benchmark::kMillisecond);

// The hour's series and loops, found once.
struct PVBenchLoops
{
    PVBenchLoops()
    {
        Bind(series, trace);
        PVLoopSettings settings;
        settings.use_ecg = true;
        detection.Run(series, trace, 0, PV_BENCH_POINTS, PV_BENCH_RATE, settings);
        checked.assign(detection.m_rows.size(), true);
    }
    CPVLoopSeries series;
    std::vector<float> trace;
    CPVLoopDetection detection;
    std::vector<bool> checked;
};

PVBenchLoops& Loops()
{
    static PVBenchLoops loops;
    return loops;
}

// The dialog's whole analysis pass over the hour's loops, every one checked, with every item
// shown; the rows are restored each run, outside the timing.
void BM_PVLoopAnalysisPass(benchmark::State& state)
{
    PVBenchLoops& loops = Loops();
    const PVLoopGraphRange range{100.0, 0.0, 150.0, 0.0};
    std::vector<std::vector<double>> rows;
    size_t points = 0;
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

        const std::vector<CycleGraphPoint> average = PVLoopAverage::Compute(
            loops.detection.m_boundaries, loops.checked, loops.series.m_pressure_data, loops.series.m_volume_data, range);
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
        benchmark::DoNotOptimize(report.length());
    }
    state.counters["loops"] = double(loops.detection.m_rows.size());
    state.counters["average_points"] = double(points);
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
}
BENCHMARK(BM_PVLoopAreaPass)->Unit(benchmark::kMillisecond);

} // namespace
