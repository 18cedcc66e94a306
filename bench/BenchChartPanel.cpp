// The redraw of a main-window chart panel: a host-0 panel 2,000 pixels wide with sixteen
// strips, each showing 1,000,000 points. Offline: every strip's stored picture drawn anew
// and the panel painted. Live: one pass of the main window while 16 channels record at
// 100,000 samples per second with a 10 s window (the published window applied,
// UpdateOnlineGraphData, the paint). Both should stay well inside one 60 Hz frame (8 ms).
// Beside them the reference: sixteen polylines of 2,000 vertices stroked through a
// graphics context into a bitmap of the panel's size. The counter "paints" is the strip
// paints per pass (16 when every strip painted); the "IntoBitmaps" cases draw the same
// charts into bitmaps, without the screen's round trip. Needs a display at least 2,100 by 1,800
// pixels: run under xvfb-run -a -s "-screen 0 2200x1800x24".
#include "CChannelChart.h"
#include "CChannelUnitsSettings.h"
#include "CDisplayChannel.h"
#include "CMainChartPanel.h"
#include "CMainWinChView.h"
#include "CPlxDocument.h"
#include "CZvoBaseChart.h"
#include "Dspl_Channel_info.h"
#include "PlurimondApp.h"

#include <benchmark/benchmark.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/display.h>
#include <wx/frame.h>
#include <wx/graphics.h>
#include <wx/init.h>
#include <wx/sizer.h>
#include <wx/time.h>

#include <cmath>
#include <deque>
#include <memory>
#include <random>
#include <vector>

namespace {

constexpr int PANEL_STRIPS = 16;
constexpr int PANEL_WIDTH = 2000;
constexpr int PANEL_HEIGHT = 1600;
constexpr int PANEL_POINTS = 1000000;
// Ten seconds at 100,000 samples per second, in a ring of twelve seconds.
constexpr int PANEL_LIVE_WINDOW = 1000000;
constexpr int PANEL_LIVE_RING = 1200000;
// 60 Hz passes at 100,000 samples per second.
constexpr int PANEL_LIVE_ADVANCE = 1667;

class CPanelBenchApp : public PlurimondApp
{
public:
    bool OnInit() override { return true; }
};

wxAppConsole* CreatePanelBenchApp()
{
    return new CPanelBenchApp;
}

// A frame holding the panel over sixteen display channels of the document's current view,
// each with 1,000,000 stored points and a ring of its own.
class CPanelBench
{
public:
    CPanelBench() : m_units(PANEL_STRIPS), m_rings(PANEL_STRIPS)
    {
        std::mt19937 random(11);
        std::normal_distribution<float> noise(0.0f, 0.15f);
        CMainWinChView view;
        for (int i = 0; i < PANEL_STRIPS; ++i) {
            m_units[i].m_display_max = 1;
            m_units[i].m_display_min = -1;
            m_units[i].m_units = "mV";
            m_units[i].m_default_title = wxString::Format("A%d", i + 1);
            m_channels.push_back(std::make_unique<CDisplayChannel>(i, 0, &m_units[i], nullptr));
            CDisplayChannel& channel = *m_channels.back();
            channel.m_mapped_index = i;
            channel.m_y_span = 2;
            channel.ReserveDataSize(PANEL_POINTS, 1);
            for (int k = 0; k < PANEL_POINTS; ++k)
                channel.AddData(0.5f * static_cast<float>(std::sin(k * 2e-5 + i)) + noise(random));
            m_rings[i].resize(PANEL_LIVE_RING);
            for (int k = 0; k < PANEL_LIVE_RING; ++k)
                m_rings[i][k] = 0.5f * static_cast<float>(std::cos(k * 3e-5 + i)) + noise(random);
            Dspl_Channel_info entry(i);
            entry.m_p_dspl_channel = &channel;
            view.m_chart_channels.push_back(entry);
        }
        CPlxDocument& doc = *wxGetApp().GetDocument();
        doc.m_main_window_view.assign(1, view);
        doc.m_current_view = 0;

        m_frame = new wxFrame(nullptr, wxID_ANY, "panel", wxPoint(0, 0), wxDefaultSize);
        m_panel = new CMainChartPanel(0, &doc, m_frame, CMainChartPanel::ID_MAIN_RECORDING_PANEL, wxDefaultPosition,
                                      wxSize(PANEL_WIDTH, PANEL_HEIGHT));
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(m_panel, 1, wxEXPAND);
        m_frame->SetSizer(sizer);
        m_frame->SetClientSize(PANEL_WIDTH, PANEL_HEIGHT);
        m_frame->Show();
        m_frame->Layout();
        m_panel->ChangeView();
        for (int i = 0; i < m_panel->GetNumChannels(); ++i)
            m_panel->GetChannelChart(i)->m_chart->Bind(wxEVT_PAINT, [this](wxPaintEvent& event) {
                ++m_paints;
                event.Skip();
            });
        CDisplayChannel::m_num_data_points = PANEL_POINTS;
        m_panel->UpdateOfflineGraphData();
        m_panel->Update();
    }
    ~CPanelBench()
    {
        CPlxDocument& doc = *wxGetApp().GetDocument();
        doc.m_main_window_view.clear();
        m_frame->Destroy();
    }

    bool Fits() const
    {
        const wxRect screen = wxDisplay(0u).GetGeometry();
        return screen.GetWidth() >= m_frame->GetSize().GetWidth() &&
               screen.GetHeight() >= m_frame->GetSize().GetHeight();
    }

    // Every strip's stored picture drawn anew, then the panel painted: the toolkit's events
    // are dispatched until every strip has painted. False when the strips did not paint
    // within a second.
    bool OfflineRedraw()
    {
        m_panel->UpdateOfflineGraphData();
        return AwaitPaints();
    }

    // The same drawing without the screen: every strip's chart rendered into a bitmap.
    void OfflineIntoBitmaps()
    {
        m_panel->UpdateOfflineGraphData();
        DrawChartsIntoBitmaps();
    }

    void StartLive()
    {
        for (int i = 0; i < PANEL_STRIPS; ++i)
            m_channels[i]->SetOnlineData(&m_rings[i], PANEL_LIVE_WINDOW, PANEL_LIVE_RING, nullptr);
        CDisplayChannel::SetNumPoints(PANEL_LIVE_WINDOW, PANEL_LIVE_WINDOW);
        m_panel->OnRecordingStarted();
        // The windows wrap round the rings' end.
        m_live_start = PANEL_LIVE_RING - PANEL_LIVE_WINDOW / 2;
    }

    // One pass of the main window: the recording moved on by a 60 Hz frame's samples.
    void LivePass()
    {
        m_live_start += PANEL_LIVE_ADVANCE;
        CDisplayChannel::PublishOnlineWindow(m_live_start, PANEL_LIVE_WINDOW, m_live_start);
        CDisplayChannel::ApplyPublishedOnlineWindow();
        m_panel->UpdateOnlineGraphData();
    }

    bool LiveRedraw()
    {
        LivePass();
        return AwaitPaints();
    }

    void LiveIntoBitmaps()
    {
        LivePass();
        DrawChartsIntoBitmaps();
    }

    void StopLive()
    {
        m_panel->OnRecordingStopped();
        for (int i = 0; i < PANEL_STRIPS; ++i)
            m_channels[i]->SetOnlineData(nullptr, 0, 0, nullptr);
        CDisplayChannel::SetNumPoints(PANEL_POINTS, PANEL_POINTS);
    }

    bool AwaitPaints()
    {
        m_panel->Update();
        const wxLongLong deadline = wxGetLocalTimeMillis() + 1000;
        while (m_paints < m_awaited + PANEL_STRIPS) {
            if (wxGetLocalTimeMillis() > deadline)
                return false;
            wxTheApp->Yield(true);
        }
        m_awaited = m_paints;
        return true;
    }

    void DrawChartsIntoBitmaps()
    {
        for (int i = 0; i < m_panel->GetNumChannels(); ++i) {
            const wxBitmap image = m_panel->GetChannelChart(i)->m_chart->GetBitmap();
            benchmark::DoNotOptimize(image.IsOk());
        }
    }

    int TakePaints()
    {
        const int paints = m_paints;
        m_paints = 0;
        m_awaited = 0;
        return paints;
    }

private:
    std::vector<CChannelUnitsSettings> m_units;
    std::vector<std::deque<float>> m_rings;
    std::vector<std::unique_ptr<CDisplayChannel>> m_channels;
    wxFrame* m_frame = nullptr;
    CMainChartPanel* m_panel = nullptr;
    int m_paints = 0;
    int m_awaited = 0;
    int m_live_start = 0;
};

CPanelBench* g_panel_bench = nullptr;

void ReportPaints(benchmark::State& state)
{
    state.counters["paints"] = benchmark::Counter(static_cast<double>(g_panel_bench->TakePaints()) /
                                                  static_cast<double>(std::max<int64_t>(state.iterations(), 1)));
}

void PanelOfflineRedraw(benchmark::State& state)
{
    if (!g_panel_bench->Fits()) {
        state.SkipWithError("the screen is smaller than the panel");
        return;
    }
    g_panel_bench->TakePaints();
    for (auto _ : state) {
        if (!g_panel_bench->OfflineRedraw()) {
            state.SkipWithError("the strips did not paint");
            break;
        }
    }
    ReportPaints(state);
    state.SetItemsProcessed(state.iterations() * PANEL_STRIPS * int64_t{PANEL_POINTS});
}
BENCHMARK(PanelOfflineRedraw)->Unit(benchmark::kMillisecond);

void PanelOfflineIntoBitmaps(benchmark::State& state)
{
    for (auto _ : state)
        g_panel_bench->OfflineIntoBitmaps();
    state.SetItemsProcessed(state.iterations() * PANEL_STRIPS * int64_t{PANEL_POINTS});
}
BENCHMARK(PanelOfflineIntoBitmaps)->Unit(benchmark::kMillisecond);

void PanelLivePass(benchmark::State& state)
{
    if (!g_panel_bench->Fits()) {
        state.SkipWithError("the screen is smaller than the panel");
        return;
    }
    g_panel_bench->StartLive();
    g_panel_bench->TakePaints();
    for (auto _ : state) {
        if (!g_panel_bench->LiveRedraw()) {
            state.SkipWithError("the strips did not paint");
            break;
        }
    }
    ReportPaints(state);
    g_panel_bench->StopLive();
    state.SetItemsProcessed(state.iterations() * PANEL_STRIPS * int64_t{PANEL_LIVE_WINDOW});
}
BENCHMARK(PanelLivePass)->Unit(benchmark::kMillisecond);

void PanelLivePassIntoBitmaps(benchmark::State& state)
{
    g_panel_bench->StartLive();
    for (auto _ : state)
        g_panel_bench->LiveIntoBitmaps();
    g_panel_bench->StopLive();
    state.SetItemsProcessed(state.iterations() * PANEL_STRIPS * int64_t{PANEL_LIVE_WINDOW});
}
BENCHMARK(PanelLivePassIntoBitmaps)->Unit(benchmark::kMillisecond);

// The reference: sixteen polylines of 2,000 vertices, one per strip's band, stroked
// through a graphics context into a bitmap of the panel's size.
void ReferenceSixteenPolylines(benchmark::State& state)
{
    wxBitmap target(PANEL_WIDTH, PANEL_HEIGHT, 24);
    std::vector<std::vector<wxPoint2DDouble>> lines(PANEL_STRIPS);
    const double band = static_cast<double>(PANEL_HEIGHT) / PANEL_STRIPS;
    for (int i = 0; i < PANEL_STRIPS; ++i)
        for (int x = 0; x < PANEL_WIDTH; ++x)
            lines[i].emplace_back(x, band * i + band / 2 + band * 0.4 * std::sin(x * 0.05 + i));
    for (auto _ : state) {
        wxMemoryDC dc(target);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        const std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::Create(dc));
        gc->SetAntialiasMode(wxANTIALIAS_NONE);
        gc->SetPen(wxPen(wxColour(200, 0, 0), 1));
        for (const std::vector<wxPoint2DDouble>& line : lines)
            gc->StrokeLines(line.size(), line.data());
    }
    benchmark::DoNotOptimize(target.IsOk());
    state.SetItemsProcessed(state.iterations() * PANEL_STRIPS);
}
BENCHMARK(ReferenceSixteenPolylines)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    wxApp::SetInitializerFunction(CreatePanelBenchApp);
    if (!wxEntryStart(argc, argv))
        return 1;
    if (!wxTheApp || !wxTheApp->CallOnInit())
        return 1;
    g_panel_bench = new CPanelBench;
    benchmark::RunSpecifiedBenchmarks();
    delete g_panel_bench;
    wxTheApp->ProcessIdle();
    wxTheApp->OnExit();
    wxEntryCleanup();
    benchmark::Shutdown();
    return 0;
}
