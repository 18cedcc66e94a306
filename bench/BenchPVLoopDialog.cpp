// The pressure-volume loop module's engine halves on one hour of display at 1000 points per
// second (pressure, volume and ECG, a beat every 0.9 s, about 4,000 loops): the channel pass
// (reading the three displays, the preview trace and the running dP/dt with its extremes)
// against a plain loop making the same copies and sums into std::vector<float>; and the
// raw-data pass over the whole hour (the loop splits and the 43 values of every loop).
// Milliseconds per run.
#include "PVLoopBenchHour.h"

#include <benchmark/benchmark.h>

#include "WxBenchmarkMain.h"

namespace {

using namespace pvbench;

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

} // namespace
