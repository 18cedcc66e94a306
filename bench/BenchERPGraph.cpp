// The event-related potential dialog's stimulus view with 3,600 segments of 1,100 samples:
// the graph data rebuilt and the picture drawn through the chart (light grey segments, the
// selected one, the red average), the picture alone, a repaint, another segment selected, the
// y axis zoomed, and the averaging with the lists; a plain blit as the anchor. Milliseconds per run; one 60 Hz
// frame is 16.7 ms. Needs a display: run under xvfb-run -a.
#include "CDisplayChannel.h"
#include "CERPCalculationDialog.h"
#include "CPlxDocument.h"
#include "CXYDataChart.h"

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/checklst.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/init.h>
#include <wx/spinctrl.h>

#include <cmath>
#include <memory>

namespace {

constexpr int ERP_GRAPH_SEGMENTS = 3600;
constexpr int ERP_GRAPH_LENGTH = 1100;

class CERPGraphBenchApp : public wxApp
{
public:
    bool OnInit() override { return true; }
};

wxAppConsole* CreateERPGraphBenchApp()
{
    return new CERPGraphBenchApp;
}

struct ERPGraphBench
{
    explicit ERPGraphBench(int segments = ERP_GRAPH_SEGMENTS) : segment_count(segments)
    {
        frame = new wxFrame(nullptr, wxID_ANY, "erp", wxDefaultPosition, wxSize(1400, 1000));
        dialog = new CERPCalculationDialog(frame, &document);
        dialog->SetSize(1400, 1000);
        dialog->m_xy_chart->SetSize(700, 500);
        dialog->m_stimuli.resize(2);
        CERPStimulusData& entry = dialog->m_stimuli[0];
        for (int s = 0; s < segments; ++s) {
            entry.m_segments.emplace_back();
            for (int i = 0; i < ERP_GRAPH_LENGTH; ++i)
                entry.m_segments.back().m_samples.push_back(
                    float(8 * std::exp(-std::pow((i - 300) / 20.0, 2)) + 0.5 * std::sin(i * 0.37 + s)));
            entry.m_included.push_back(s);
        }
        dialog->m_pre_period_spin->SetValue(100);
        dialog->m_post_period_spin->SetValue(1000);
        dialog->SaveParameterData();
        // Without blocks the segments' rate is that of the document's display.
        document.GetDisplayWindow().m_current_display_speed = 1000.0f;
        dialog->CalculateParametersForAllGroups();
        dialog->ShowCyclesInCurrentGroup();
        dialog->m_segment_list->SetSelection(1);
    }
    ~ERPGraphBench() { frame->Destroy(); }

    int segment_count;
    CPlxDocument document;
    wxFrame* frame = nullptr;
    CERPCalculationDialog* dialog = nullptr;
    // Kept from run to run, so that each run (one iteration in a short one) steps on from
    // the last: another selection, the other zoom.
    int selection_step = 0;
    int zoom_step = 0;
};

ERPGraphBench* g_erp_graph_bench = nullptr;
// The view of another number of segments the growth's runs are on.
std::unique_ptr<ERPGraphBench> g_erp_growth_bench;

void ERPStimulusViewRebuildAndDraw(benchmark::State& state)
{
    CERPCalculationDialog& d = *g_erp_graph_bench->dialog;
    for (auto _ : state) {
        d.OnRawDataChanged();
        d.UpdateGraph();
        benchmark::DoNotOptimize(d.m_xy_chart->GetBitmap());
    }
    if (d.m_graph.m_segment_curves.size() != size_t(ERP_GRAPH_SEGMENTS) ||
        d.m_graph.m_segment_curves.back().size() != size_t(ERP_GRAPH_LENGTH))
        state.SkipWithError("the graph drew another number of segments");
}
BENCHMARK(ERPStimulusViewRebuildAndDraw)->Unit(benchmark::kMillisecond);

// The averaging half of Calculate with the lists: every entry averaged, the Stimuli list and
// the 3,600 items of the Segments list filled and checked.
void ERPAverageAndLists(benchmark::State& state)
{
    CERPCalculationDialog& d = *g_erp_graph_bench->dialog;
    for (auto _ : state) {
        d.CalculateParametersForAllGroups();
        d.ShowCyclesInCurrentGroup();
    }
    if (d.m_segment_list->GetCount() != unsigned(ERP_GRAPH_SEGMENTS))
        state.SkipWithError("the Segments list holds another number of items");
}
BENCHMARK(ERPAverageAndLists)->Unit(benchmark::kMillisecond);

void ERPStimulusViewPictureOnly(benchmark::State& state)
{
    CERPCalculationDialog& d = *g_erp_graph_bench->dialog;
    d.OnRawDataChanged();
    for (auto _ : state) {
        d.DrawERPGraph();
        benchmark::DoNotOptimize(d.m_xy_chart->GetBitmap());
    }
}
BENCHMARK(ERPStimulusViewPictureOnly)->Unit(benchmark::kMillisecond);

// A repaint of the unchanged view (an expose, a cursor moved on the chart): the kept picture
// of series numbers coloured.
void ERPStimulusViewRepaint(benchmark::State& state)
{
    CERPCalculationDialog& d = *g_erp_graph_bench->dialog;
    d.OnRawDataChanged();
    d.UpdateGraph();
    benchmark::DoNotOptimize(d.m_xy_chart->GetBitmap());
    for (auto _ : state)
        benchmark::DoNotOptimize(d.m_xy_chart->GetBitmap());
}
BENCHMARK(ERPStimulusViewRepaint)->Unit(benchmark::kMillisecond);

// Another segment selected in the Segments list, as the list's event does it: the curves
// rebuilt, the selected one (drawn after the segments) laid in anew over the kept segments.
void ERPStimulusViewNewSelection(benchmark::State& state)
{
    CERPCalculationDialog& d = *g_erp_graph_bench->dialog;
    int& step = g_erp_graph_bench->selection_step;
    const uint64_t laid = d.m_xy_chart->SeriesLaidIn();
    for (auto _ : state) {
        d.m_segment_list->SetSelection(1 + (++step % 7));
        d.OnRawDataChanged();
        d.UpdateGraph();
        benchmark::DoNotOptimize(d.m_xy_chart->GetBitmap());
    }
    state.counters["series laid"] = double(d.m_xy_chart->SeriesLaidIn() - laid) / double(state.iterations());
    d.m_segment_list->SetSelection(1);
}
BENCHMARK(ERPStimulusViewNewSelection)->Unit(benchmark::kMillisecond);

// The y axis zoomed in and out, every run to the other range: every segment laid in anew.
void ZoomRuns(benchmark::State& state, ERPGraphBench& bench)
{
    CERPCalculationDialog& d = *bench.dialog;
    for (auto _ : state) {
        d.m_graph.m_y_auto = false;
        d.m_graph.m_segment_y_max = (++bench.zoom_step % 2) ? 10.0 : 12.0;
        d.m_graph.m_segment_y_min = -1.0;
        d.OnRawDataChanged();
        d.UpdateGraph();
        benchmark::DoNotOptimize(d.m_xy_chart->GetBitmap());
    }
    d.m_graph.m_y_auto = true;
}

void ERPStimulusViewZoom(benchmark::State& state)
{
    ZoomRuns(state, *g_erp_graph_bench);
}
BENCHMARK(ERPStimulusViewZoom)->Unit(benchmark::kMillisecond);

// The same zoom with 900, 3,600 and 14,400 segments of 1,100 samples: how the redraw grows
// with the segments. The view of 3,600 is the one above; the others are made when their turn
// comes, and the one made last is dropped when the next is.
void ERPStimulusViewZoomGrowth(benchmark::State& state)
{
    const int segments = static_cast<int>(state.range(0));
    if (segments != ERP_GRAPH_SEGMENTS && (!g_erp_growth_bench || g_erp_growth_bench->segment_count != segments)) {
        g_erp_growth_bench.reset();
        g_erp_growth_bench = std::make_unique<ERPGraphBench>(segments);
    }
    ERPGraphBench& bench = segments == ERP_GRAPH_SEGMENTS ? *g_erp_graph_bench : *g_erp_growth_bench;
    ZoomRuns(state, bench);
    if (bench.dialog->m_graph.m_segment_curves.size() != size_t(segments))
        state.SkipWithError("the graph drew another number of segments");
}
BENCHMARK(ERPStimulusViewZoomGrowth)->Arg(900)->Arg(ERP_GRAPH_SEGMENTS)->Arg(14400)->Unit(benchmark::kMillisecond);

// The anchor: a plain blit of a bitmap of the chart's size.
void ERPGraphAnchorBlit(benchmark::State& state)
{
    wxBitmap picture(700, 500, 24);
    wxBitmap target(700, 500, 24);
    {
        wxMemoryDC dc(picture);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
    }
    for (auto _ : state) {
        wxMemoryDC from(picture);
        wxMemoryDC to(target);
        to.Blit(0, 0, 700, 500, &from, 0, 0);
    }
}
BENCHMARK(ERPGraphAnchorBlit)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    wxApp::SetInitializerFunction(CreateERPGraphBenchApp);
    if (!wxEntryStart(argc, argv))
        return 1;
    if (!wxTheApp || !wxTheApp->CallOnInit())
        return 1;
    g_erp_graph_bench = new ERPGraphBench;
    benchmark::RunSpecifiedBenchmarks();
    g_erp_growth_bench.reset();
    delete g_erp_graph_bench;
    wxTheApp->ProcessIdle();
    wxTheApp->OnExit();
    wxEntryCleanup();
    return 0;
}
