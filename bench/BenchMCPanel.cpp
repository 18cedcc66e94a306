// The metabolic-cart panel with one hour of 15 s mixing-chamber periods stored (240 rows)
// and 19 outputs shown: the grid rewrite that every chart redraw makes, and the online
// graph of five values rebuilt and drawn by the chart. Milliseconds per run; one 60 Hz
// frame is 16.7 ms. Needs a display: run under xvfb-run -a.
#include "COnlineMCPanel.h"
#include "CXYDataChart.h"
#include "CZvoOnlineCalcData.h"

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/init.h>

#include <cmath>

namespace {

constexpr int MC_BENCH_PERIODS = 240;

class CMCPanelBenchApp : public wxApp
{
public:
    bool OnInit() override { return true; }
};

wxAppConsole* CreateMCPanelBenchApp()
{
    return new CMCPanelBenchApp;
}

void PublishPeriod(CZvoOnlineCalcData& record, int period)
{
    double values[20];
    values[0] = period;
    for (int k = 1; k < 20; ++k)
        values[k] = 10 + k + 5 * std::sin(period * 0.05 + k);
    values[6] = 0.9 + 0.1 * std::sin(period * 0.05);
    record.PublishRow(values, 20);
}

struct MCPanelBench
{
    MCPanelBench()
    {
        frame = new wxFrame(nullptr, wxID_ANY, "cart", wxDefaultPosition, wxSize(1000, 800));
        panel = new COnlineMCPanel(nullptr, frame, 13325);
        frame->Show();
        record.m_params = {15.0};
        for (int k = 1; k < 20; ++k)
            record.m_values_used.push_back(k);
        panel->m_online_data = &record;
        panel->m_graph_setup.m_graph_width = 600;
        panel->m_graph_setup.m_yaxes.resize(5);
        for (int j = 0; j < 5; ++j) {
            panel->m_graph_setup.m_yaxes[size_t(j)].m_value_index = 4 + j;
            panel->m_graph_setup.m_yaxes[size_t(j)].m_ymin = 0;
            panel->m_graph_setup.m_yaxes[size_t(j)].m_ymax = 40;
        }
        panel->SetGraphsize();
        panel->UpdateFnGrid();
        for (int period = 1; period <= MC_BENCH_PERIODS; ++period) {
            PublishPeriod(record, period);
            panel->UpdateMetabolicMCValues(wxT("00:00:00"));
        }
        frame->Layout();
    }
    ~MCPanelBench() { frame->Destroy(); }

    wxFrame* frame = nullptr;
    COnlineMCPanel* panel = nullptr;
    CZvoOnlineCalcData record;
};

MCPanelBench* g_mc_panel_bench = nullptr;

// The same period again: the 19 cells are rewritten, nothing is stored or drawn.
void MCPanelValuesOnChartRedraw(benchmark::State& state)
{
    COnlineMCPanel& panel = *g_mc_panel_bench->panel;
    for (auto _ : state)
        panel.UpdateMetabolicMCValues(wxT("01:00:00"));
    if (panel.m_value_rows.size() != size_t(MC_BENCH_PERIODS))
        state.SkipWithError("rows were stored on a redraw");
}
BENCHMARK(MCPanelValuesOnChartRedraw)->Unit(benchmark::kMillisecond);

// The series of the hour rebuilt and the chart's picture drawn.
void MCPanelGraphRedraw(benchmark::State& state)
{
    COnlineMCPanel& panel = *g_mc_panel_bench->panel;
    for (auto _ : state) {
        panel.DrawOnlineGraph();
        benchmark::DoNotOptimize(panel.m_graph->GetBitmap());
    }
    if (panel.m_series_points.size() != 5 || panel.m_series_points[0].size() != size_t(MC_BENCH_PERIODS))
        state.SkipWithError("the graph did not draw the hour");
}
BENCHMARK(MCPanelGraphRedraw)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    wxApp::SetInitializerFunction(CreateMCPanelBenchApp);
    if (!wxEntryStart(argc, argv))
        return 1;
    if (!wxTheApp || !wxTheApp->CallOnInit())
        return 1;
    g_mc_panel_bench = new MCPanelBench;
    benchmark::RunSpecifiedBenchmarks();
    delete g_mc_panel_bench;
    wxTheApp->ProcessIdle();
    wxTheApp->OnExit();
    wxEntryCleanup();
    benchmark::Shutdown();
    return 0;
}
