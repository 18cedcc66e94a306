// The pressure-volume loop dialog's loop view over one hour of loops at 1000 points per second
// (a beat every 0.9 s, about 4,000 loops, every one checked: 3.6 M points in the loop list):
// handing the view to the chart and the chart's picture of it, which must fit in one 60 Hz
// frame (16.7 ms); and saving those loops as an occlusion file against a plain snprintf loop
// writing the same lines. Milliseconds per run. Needs a display: run under xvfb-run -a.
#include "CXYDataChart.h"
#include "PVLoopBenchWindow.h"
#include "PVLoopOcclusionFile.h"

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/init.h>
#include <wx/wfstream.h>

#include <cstdio>

namespace {

using namespace pvbench;

PVWindowBench* g_pv_graphs_bench = nullptr;

// The dialog with its loops found and analysed once.
CPVLoopCalculationsDialog* OpenAnalysed()
{
    CPVLoopCalculationsDialog* d = g_pv_graphs_bench->Open();
    d->OnRawDataChanged();
    d->UpdateGraph();
    d->m_xy_chart->SetSize(900, 700);
    return d;
}

void Close(CPVLoopCalculationsDialog* d)
{
    d->Destroy();
    wxTheApp->ProcessIdle();
}

// The view handed to the chart again (as after an analysis pass) and painted.
void PVLoopViewDraw(benchmark::State& state)
{
    CPVLoopCalculationsDialog* d = OpenAnalysed();
    for (auto _ : state) {
        d->DrawPVLoopGraph();
        benchmark::DoNotOptimize(d->m_xy_chart->GetBitmap());
    }
    state.counters["points"] = double(d->m_analysis.m_loop_pts.size());
    if (d->m_analysis.m_loop_pts.size() < 3000000)
        state.SkipWithError("too few points in the loop list");
    Close(d);
}
BENCHMARK(PVLoopViewDraw)->Unit(benchmark::kMillisecond);

// The chart's picture of the view it holds: every paint, resize or expose.
void PVLoopViewRedraw(benchmark::State& state)
{
    CPVLoopCalculationsDialog* d = OpenAnalysed();
    d->DrawPVLoopGraph();
    for (auto _ : state)
        benchmark::DoNotOptimize(d->m_xy_chart->GetBitmap());
    state.counters["points"] = double(d->m_analysis.m_loop_pts.size());
    Close(d);
}
BENCHMARK(PVLoopViewRedraw)->Unit(benchmark::kMillisecond);

void PVLoopOcclusionFileSave(benchmark::State& state)
{
    CPVLoopCalculationsDialog* d = OpenAnalysed();
    const wxString path = wxFileName::CreateTempFileName(wxT("pvbench"));
    const PVLoopOcclusionFile contents = d->OcclusionFileContents();
    for (auto _ : state) {
        wxFileOutputStream out(path);
        if (!contents.Write(out))
            state.SkipWithError("the file was not written");
    }
    state.counters["points"] = double(d->m_analysis.m_loop_pts.size());
    wxRemoveFile(path);
    Close(d);
}
BENCHMARK(PVLoopOcclusionFileSave)->Unit(benchmark::kMillisecond);

// The same data lines through snprintf into a stdio file: the yardstick of the writer.
void PVLoopSnprintfLines(benchmark::State& state)
{
    CPVLoopCalculationsDialog* d = OpenAnalysed();
    const wxString path = wxFileName::CreateTempFileName(wxT("pvbench"));
    const PVLoopGraphRange r = d->GraphRange();
    char line[128];
    for (auto _ : state) {
        FILE* file = std::fopen(path.utf8_str(), "wb");
        for (const auto* points : {&d->m_analysis.m_loop_pts, &d->m_avg_loop_pts})
            for (const CycleGraphPoint& p : *points) {
                const int n = std::snprintf(line, sizeof line, "%.16f:%.16f\n", p.y * (r.y_max - r.y_min) + r.y_min,
                                            p.x * (r.x_max - r.x_min) + r.x_min);
                std::fwrite(line, 1, size_t(n), file);
            }
        std::fclose(file);
    }
    wxRemoveFile(path);
    Close(d);
}
BENCHMARK(PVLoopSnprintfLines)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return pvbench::RunWindowBenchmarks(argc, argv, g_pv_graphs_bench);
}
