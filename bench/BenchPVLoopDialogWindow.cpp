// The pressure-volume loop dialog on one hour of display at 1000 points per second (pressure,
// volume and ECG, a beat every 0.9 s, about 4,000 loops): opening it (construction, binding to
// the document and the channel pass that fills the preview), the loop detection and analysis
// pass the first idle events then run, and the preview chart's picture of its two traces of
// 3,600,000 points. Milliseconds per run; one 60 Hz frame is 16.7 ms. Needs a display: run
// under xvfb-run -a.
#include "CZvoBaseChart.h"
#include "PVLoopBenchWindow.h"

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/init.h>

namespace {

using namespace pvbench;

PVWindowBench* g_pv_window_bench = nullptr;

void PVLoopDialogOpen(benchmark::State& state)
{
    for (auto _ : state) {
        CPVLoopCalculationsDialog* d = g_pv_window_bench->Open();
        benchmark::DoNotOptimize(d->m_trace_buffer.data());
        state.PauseTiming();
        if (d->m_trace_points != PV_WINDOW_BENCH_POINTS)
            state.SkipWithError("the dialog read no channel");
        d->Destroy();
        wxTheApp->ProcessIdle();
        state.ResumeTiming();
    }
}
BENCHMARK(PVLoopDialogOpen)->Unit(benchmark::kMillisecond);

void PVLoopDialogFirstPasses(benchmark::State& state)
{
    CPVLoopCalculationsDialog* d = g_pv_window_bench->Open();
    for (auto _ : state) {
        d->OnRawDataChanged();
        d->UpdateGraph();
        benchmark::DoNotOptimize(d->m_cycle_values.data());
    }
    state.counters["loops"] = d->m_num_cycles;
    if (d->m_num_cycles < 3000)
        state.SkipWithError("the detection found too few loops");
    d->Destroy();
    wxTheApp->ProcessIdle();
}
BENCHMARK(PVLoopDialogFirstPasses)->Unit(benchmark::kMillisecond);

void PVLoopDialogPreviewPicture(benchmark::State& state)
{
    CPVLoopCalculationsDialog* d = g_pv_window_bench->Open();
    d->m_data_chart->SetSize(1200, 300);
    for (auto _ : state)
        benchmark::DoNotOptimize(d->m_data_chart->GetBitmap());
    d->Destroy();
    wxTheApp->ProcessIdle();
}
BENCHMARK(PVLoopDialogPreviewPicture)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return pvbench::RunWindowBenchmarks(argc, argv, g_pv_window_bench);
}
