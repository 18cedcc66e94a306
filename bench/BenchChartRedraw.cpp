// Cost of a chart pass without data: sixteen base charts of 2000 by 100 pixels painted
// into bitmaps (the painting pipeline itself) and sixteen axis panels rebuilt after a
// resize, as the strips of a main window with sixteen channels need each frame. Needs a
// display: run under xvfb-run -a.
#include "CAxisPanel.h"
#include "CZvoBaseChart.h"

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/init.h>

#include <vector>

namespace {

constexpr int STRIPS = 16;
constexpr int CHART_WIDTH = 2000;
constexpr int STRIP_HEIGHT = 100;
constexpr int AXIS_WIDTH = 60;

// One frame with sixteen charts and their value axes, made once for all cases.
class CStrips
{
public:
    CStrips()
    {
        m_frame = new wxFrame(nullptr, wxID_ANY, "bench", wxDefaultPosition, wxSize(2200, 1800));
        for (int i = 0; i < STRIPS; ++i) {
            auto* chart = new CZvoBaseChart(m_frame, wxID_ANY, wxPoint(AXIS_WIDTH, i * STRIP_HEIGHT),
                                            wxSize(CHART_WIDTH, STRIP_HEIGHT));
            Resize(*chart, wxSize(CHART_WIDTH, STRIP_HEIGHT));
            m_charts.push_back(chart);
            auto* axis =
                new CAxisPanel(m_frame, wxID_ANY, wxPoint(0, i * STRIP_HEIGHT), wxSize(AXIS_WIDTH, STRIP_HEIGHT));
            axis->SetTitleAndScaling("mV", 5, -5, AXIS_VERTICAL, 5, false, "%g", *wxBLACK);
            m_axes.push_back(axis);
        }
    }
    ~CStrips() { m_frame->Destroy(); }

    // A new size and its size event (the toolkit sends it from SetSize on some platforms,
    // later on others).
    static void Resize(wxWindow& window, wxSize size)
    {
        int sent = 0;
        auto count = [&sent](wxSizeEvent& event) {
            ++sent;
            event.Skip();
        };
        window.Bind(wxEVT_SIZE, count);
        window.SetSize(size);
        window.Unbind(wxEVT_SIZE, count);
        if (sent > 0)
            return;
        wxSizeEvent event(size, window.GetId());
        event.SetEventObject(&window);
        window.GetEventHandler()->ProcessEvent(event);
    }

    void PaintCharts()
    {
        for (CZvoBaseChart* chart : m_charts) {
            const wxBitmap bitmap = chart->GetBitmap();
            benchmark::DoNotOptimize(bitmap.IsOk());
        }
    }

    // Every axis gets a new height, so its bitmap is made anew as after a window resize.
    void ResizeAxes()
    {
        m_taller = !m_taller;
        const wxSize size(AXIS_WIDTH, STRIP_HEIGHT + (m_taller ? 1 : 0));
        for (CAxisPanel* axis : m_axes) {
            Resize(*axis, size);
            benchmark::DoNotOptimize(axis->m_num_labels);
        }
    }

private:
    wxFrame* m_frame = nullptr;
    std::vector<CZvoBaseChart*> m_charts;
    std::vector<CAxisPanel*> m_axes;
    bool m_taller = false;
};

CStrips* g_strips = nullptr;

class CBenchApp : public wxApp
{
public:
    bool OnInit() override { return true; }
};

wxAppConsole* CreateBenchApp()
{
    return new CBenchApp;
}

void SixteenChartBitmaps(benchmark::State& state)
{
    for (auto _ : state)
        g_strips->PaintCharts();
    state.SetItemsProcessed(state.iterations() * STRIPS);
}
BENCHMARK(SixteenChartBitmaps)->Unit(benchmark::kMillisecond);

void SixteenAxisRebuilds(benchmark::State& state)
{
    for (auto _ : state)
        g_strips->ResizeAxes();
    state.SetItemsProcessed(state.iterations() * STRIPS);
}
BENCHMARK(SixteenAxisRebuilds)->Unit(benchmark::kMillisecond);

// Both together: the budget is a quarter of a 60 Hz frame.
void ChartPassOfSixteenStrips(benchmark::State& state)
{
    for (auto _ : state) {
        g_strips->PaintCharts();
        g_strips->ResizeAxes();
    }
}
BENCHMARK(ChartPassOfSixteenStrips)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    wxApp::SetInitializerFunction(CreateBenchApp);
    if (!wxEntryStart(argc, argv))
        return 1;
    if (!wxTheApp || !wxTheApp->CallOnInit())
        return 1;
    g_strips = new CStrips;
    benchmark::RunSpecifiedBenchmarks();
    delete g_strips;
    wxTheApp->ProcessIdle();
    wxTheApp->OnExit();
    wxEntryCleanup();
    benchmark::Shutdown();
    return 0;
}
