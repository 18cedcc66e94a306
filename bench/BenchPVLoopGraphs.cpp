// The pressure-volume loop dialog's loop view over one hour of loops at 1000 points per second
// (a beat every 0.9 s, about 4,000 loops, every one checked: 3.6 M points in the loop list):
// handing the view to the chart and the chart's picture of it, which must fit in one 60 Hz
// frame (16.7 ms): the first picture, a resize, with nothing changed and after a real change
// of the loops, beside a stroked polyline of the same point count and a plain blit; and saving
// those loops as an occlusion file against a plain snprintf loop writing the same lines.
// Milliseconds per run. Needs a display: run under xvfb-run -a.
#include "CXYDataChart.h"
#include "PVLoopBenchWindow.h"
#include "PVLoopOcclusionFile.h"

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/init.h>
#include <wx/dcmemory.h>
#include <wx/graphics.h>
#include <wx/wfstream.h>

#include <cstdio>
#include <memory>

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

// The chart's first picture of the dialog just opened, analysed and sized: every segment of
// the loops laid in (as at each resize).
void FirstPicture(CPVLoopCalculationsDialog* d)
{
    d->DrawPVLoopGraph();
    benchmark::DoNotOptimize(d->m_xy_chart->GetBitmap());
}

// The dialog's first picture once it is opened and analysed (the opening not timed).
void PVLoopViewFirstPicture(benchmark::State& state)
{
    size_t points = 0;
    for (auto _ : state) {
        state.PauseTiming();
        CPVLoopCalculationsDialog* d = OpenAnalysed();
        points = d->m_analysis.m_loop_pts.size();
        state.ResumeTiming();
        FirstPicture(d);
        state.PauseTiming();
        Close(d);
        state.ResumeTiming();
    }
    state.counters["points"] = double(points);
    if (points < 3000000)
        state.SkipWithError("too few points in the loop list");
}
BENCHMARK(PVLoopViewFirstPicture)->Unit(benchmark::kMillisecond);

// The chart made one pixel wider or narrower in turn, and painted: every segment laid in
// again for the new size.
void PVLoopViewResize(benchmark::State& state)
{
    CPVLoopCalculationsDialog* d = OpenAnalysed();
    FirstPicture(d);
    int width = 900;
    for (auto _ : state) {
        width = width == 900 ? 901 : 900;
        d->m_xy_chart->SetSize(width, 700);
        benchmark::DoNotOptimize(d->m_xy_chart->GetBitmap());
    }
    state.counters["points"] = double(d->m_analysis.m_loop_pts.size());
    Close(d);
}
BENCHMARK(PVLoopViewResize)->Unit(benchmark::kMillisecond);

// The view handed to the chart again (as after an analysis pass) and painted, the first
// picture made before.
void PVLoopViewDraw(benchmark::State& state)
{
    CPVLoopCalculationsDialog* d = OpenAnalysed();
    FirstPicture(d);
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

// The chart's picture of the view it holds, nothing changed: every paint or expose (the
// first picture made before).
void PVLoopViewRedraw(benchmark::State& state)
{
    CPVLoopCalculationsDialog* d = OpenAnalysed();
    FirstPicture(d);
    for (auto _ : state)
        benchmark::DoNotOptimize(d->m_xy_chart->GetBitmap());
    state.counters["points"] = double(d->m_analysis.m_loop_pts.size());
    Close(d);
}
BENCHMARK(PVLoopViewRedraw)->Unit(benchmark::kMillisecond);

// A real change of the loop list (one point moved, as after a loop checked or unchecked): the
// dialog copies the list again and, where painted, the chart reduces its 3.6 M vertices to
// the pixels they cover and paints.
void ChangedLoops(benchmark::State& state, bool painted)
{
    CPVLoopCalculationsDialog* d = OpenAnalysed();
    FirstPicture(d);
    std::vector<CycleGraphPoint>& loops = d->m_analysis.m_loop_pts;
    for (auto _ : state) {
        loops[loops.size() / 2].y += 1e-3;
        ++d->m_analysis.m_loop_pts_epoch;
        d->DrawPVLoopGraph();
        if (painted)
            benchmark::DoNotOptimize(d->m_xy_chart->GetBitmap());
    }
    state.counters["points"] = double(loops.size());
    Close(d);
}

void PVLoopViewNewLoops(benchmark::State& state)
{
    ChangedLoops(state, true);
}
BENCHMARK(PVLoopViewNewLoops)->Unit(benchmark::kMillisecond);

// The hand-over alone of that change (no paint): the dialog compares the 3.6 M points with
// the chart's copy, writes the ones that moved and tells the chart which.
void PVLoopViewHandOver(benchmark::State& state)
{
    ChangedLoops(state, false);
}
BENCHMARK(PVLoopViewHandOver)->Unit(benchmark::kMillisecond);

// Reference: the loop list compared with a copy of it point by point on one thread, a plain
// loop (the speed of reading both from memory).
void PVLoopListCompare(benchmark::State& state)
{
    CPVLoopCalculationsDialog* d = OpenAnalysed();
    const std::vector<CycleGraphPoint>& loops = d->m_analysis.m_loop_pts;
    std::vector<wxPoint2DDouble> copy;
    for (const CycleGraphPoint& p : loops)
        copy.emplace_back(p.x, p.y);
    for (auto _ : state) {
        size_t same = 0;
        for (size_t i = 0; i < loops.size(); ++i)
            same += loops[i].x == copy[i].m_x && loops[i].y == copy[i].m_y ? 1 : 0;
        benchmark::DoNotOptimize(same);
    }
    state.counters["points"] = double(loops.size());
    Close(d);
}
BENCHMARK(PVLoopListCompare)->Unit(benchmark::kMillisecond);

// A whole analysis pass that gives the same loops (a display item toggled), then the paint.
void PVLoopViewPassAndPaint(benchmark::State& state)
{
    CPVLoopCalculationsDialog* d = OpenAnalysed();
    for (auto _ : state) {
        d->UpdateGraph();
        benchmark::DoNotOptimize(d->m_xy_chart->GetBitmap());
    }
    Close(d);
}
BENCHMARK(PVLoopViewPassAndPaint)->Unit(benchmark::kMillisecond);

// Reference: the loop list stroked by the toolkit as one 1-pixel polyline of the same point
// count into a picture of the chart's size, without antialiasing.
void PVLoopStrokedPolyline(benchmark::State& state)
{
    CPVLoopCalculationsDialog* d = OpenAnalysed();
    const int w = 900, h = 700;
    const std::vector<CycleGraphPoint>& loops = d->m_analysis.m_loop_pts;
    for (auto _ : state) {
        wxBitmap bitmap(w, h, 24);
        wxMemoryDC dc(bitmap);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        const std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::Create(dc));
        gc->SetAntialiasMode(wxANTIALIAS_NONE);
        wxGraphicsPath path = gc->CreatePath();
        path.MoveToPoint(loops[0].x * w, (1.0 - loops[0].y) * h);
        for (size_t i = 1; i < loops.size(); ++i)
            path.AddLineToPoint(loops[i].x * w, (1.0 - loops[i].y) * h);
        gc->SetPen(wxPen(*wxBLUE, 1));
        gc->StrokePath(path);
    }
    state.counters["points"] = double(loops.size());
    Close(d);
}
BENCHMARK(PVLoopStrokedPolyline)->Unit(benchmark::kMillisecond);

// Reference: a plain blit of a picture of the chart's size.
void PVLoopPlainBlit(benchmark::State& state)
{
    const int w = 900, h = 700;
    wxBitmap source(w, h, 24);
    {
        wxMemoryDC dc(source);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
    }
    for (auto _ : state) {
        wxBitmap target(w, h, 24);
        wxMemoryDC to(target);
        wxMemoryDC from(source);
        to.Blit(0, 0, w, h, &from, 0, 0);
        benchmark::DoNotOptimize(target);
    }
}
BENCHMARK(PVLoopPlainBlit)->Unit(benchmark::kMillisecond);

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

// The loop list's kept runs on their own, on one thread, as the chart keeps them (a plot of
// 900 × 700 pixels, the lines' centres on whole pixels): the plot made one pixel wider or
// narrower in turn, every run laid in again (the work of a resize past the map), beside the
// same cover reading every point's fingerprint with nothing changed (the points read once).
#include "CLineRunCover.h"

namespace {

std::vector<wxPoint2DDouble> LoopListPoints()
{
    CPVLoopCalculationsDialog* d = OpenAnalysed();
    std::vector<wxPoint2DDouble> points;
    for (const CycleGraphPoint& p : d->m_analysis.m_loop_pts)
        points.emplace_back(p.x, p.y);
    Close(d);
    return points;
}

void PVLoopRunCoverLayIn(benchmark::State& state)
{
    const std::vector<wxPoint2DDouble> points = LoopListPoints();
    CLineRunCover cover;
    int width = 900;
    for (auto _ : state) {
        width = width == 900 ? 901 : 900;
        cover.Update(points, width, 700, width, 700.0, CSeriesCoverMap::OFFSET_CENTRE, 1);
        benchmark::DoNotOptimize(cover.RunsLaid());
    }
    state.counters["points"] = double(points.size());
    if (cover.RunsLaid() == 0)
        state.SkipWithError("no run laid in");
}
BENCHMARK(PVLoopRunCoverLayIn)->Unit(benchmark::kMillisecond);

// Anchor: the same cover, nothing changed: every run's points read for its fingerprint.
void PVLoopRunCoverRead(benchmark::State& state)
{
    const std::vector<wxPoint2DDouble> points = LoopListPoints();
    CLineRunCover cover;
    cover.Update(points, 900, 700, 900.0, 700.0, CSeriesCoverMap::OFFSET_CENTRE, 1);
    for (auto _ : state) {
        cover.Update(points, 900, 700, 900.0, 700.0, CSeriesCoverMap::OFFSET_CENTRE, 1);
        benchmark::DoNotOptimize(cover.RunsRead());
    }
    state.counters["points"] = double(points.size());
    if (cover.RunsLaid() != 0)
        state.SkipWithError("a run laid in again with nothing changed");
}
BENCHMARK(PVLoopRunCoverRead)->Unit(benchmark::kMillisecond);

} // namespace
