// The analysis window's overlay redraw and the online XY panel's pass, in milliseconds, in
// a frame 2000 pixels wide. The overlay shows 16 channels of 1 000 000 points (100 s at
// 10 000 per second) in one chart: one redraw (DrawGraph in overlay mode: the display
// data, the chart and its axes, then the paint) against 16 plain loops that reduce each
// channel to its per-column extremes. The XY panel plots one channel of 100 000 points
// (10 s) against another whose values are not ordered: one pass (UpdateDataDisplayed and
// the paint) against 100 000 segments stroked once through a graphics context. Needs a
// display: run under xvfb-run -a.
#include "../tests/base/datamodule/DataModuleTestPeer.h"
#include "BenchAnalogInputs.h"
#include "CAnalysisWindow.h"
#include "CAwinMultiChart.h"
#include "CDataModule.h"
#include "CMainWinChView.h"
#include "COnlineXYpanel.h"
#include "CPlxDocument.h"
#include "CZvoMultiChart.h"
#include "PlurimondApp.h"

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/dcmemory.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/graphics.h>
#include <wx/init.h>
#include <wx/utils.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace {

constexpr double SPEED = 10000;
constexpr int WIDTH = 2000;

class CAnalysisBenchApp : public PlurimondApp
{
public:
    bool OnInit() override { return true; }
};

wxAppConsole* CreateAnalysisBenchApp()
{
    return new CAnalysisBenchApp;
}

void Pump()
{
    for (int i = 0; i < 20; ++i)
        wxYield();
}

float Sample(size_t channel, int64_t i)
{
    return float(std::sin(double(i) * 0.001 * double(channel + 1)) * 100.0 + double((i * 7919) % 13));
}

// One block of `channels` channels of `points` samples in the application's document.
void FillDocument(CPlxDocument& doc, size_t channels, int64_t points)
{
    CDataModule& module = doc.DataModule();
    CDataModuleTestPeer::m_block_list(module).clear();
    benchinputs::UseAnalogInputs(module.GetAcquisitionSettings(), SPEED, channels);
    module.GetAcquisitionSettings().m_acquisition_mode = 0;
    auto block = std::make_unique<COnlineBlock>();
    block->m_block_number = 0;
    benchinputs::UseAnalogInputs(block->m_acq_settings, SPEED, channels);
    block->m_acq_settings.m_num_points = points;
    block->SetupDataChannels();
    for (size_t c = 0; c < channels; ++c) {
        for (int64_t i = 0; i < points; ++i)
            block->m_analog_channels[c].AppendToOfflineDisplayData(Sample(c, i));
    }
    CDataModuleTestPeer::m_block_list(module).push_back(std::move(block));
    module.UpdateBlockList();
    module.OnAcquisitionSettingsChanged(false);
    doc.OnAcquisitionSettingsChanged();
    module.UpdateTotalRecordingTime();
    doc.SetDisplayStart(0);
    doc.SetDisplayTime(double(points) / SPEED);
}

struct BenchFrame
{
    BenchFrame() { frame = new wxFrame(nullptr, wxID_ANY, wxT("Bench"), wxDefaultPosition, wxSize(WIDTH, 1000)); }
    ~BenchFrame()
    {
        frame->Destroy();
        Pump();
    }
    wxFrame* frame = nullptr;
};

void BM_AnalysisOverlayRedraw16Channels(benchmark::State& state)
{
    CPlxDocument* doc = wxGetApp().GetDocument();
    FillDocument(*doc, 16, 1000000);
    BenchFrame world;
    auto* window = new CAnalysisWindow(doc, world.frame, wxID_ANY);
    world.frame->Show();
    Pump();
    window->ActivateWindow();
    wxCommandEvent click(wxEVT_BUTTON, CAnalysisWindow::ID_STACKED_BUTTON);
    window->ProcessWindowEvent(click);
    Pump();
    const bool paint_only = state.range(0) != 0;
    for (auto _ : state) {
        if (paint_only)
            window->m_multi_chart->UpdateOfflineGraphData();
        else
            window->DrawGraph();
        world.frame->Update();
    }
    state.counters["channels"] = double(window->m_multi_chart->m_chart->m_dspl_channels.size());
}
// 0: the whole redraw; 1: the chart's repaint alone, over display data already extracted.
BENCHMARK(BM_AnalysisOverlayRedraw16Channels)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(20);

// Reference: each channel's smallest and largest value per pixel column, in plain loops.
void BM_SixteenPlainColumnLoops(benchmark::State& state)
{
    constexpr int64_t points = 1000000;
    std::vector<std::vector<float>> channels(16, std::vector<float>(size_t(points)));
    for (size_t c = 0; c < channels.size(); ++c)
        for (int64_t i = 0; i < points; ++i)
            channels[c][size_t(i)] = Sample(c, i);
    std::vector<float> low(WIDTH), high(WIDTH);
    for (auto _ : state) {
        for (const std::vector<float>& values : channels) {
            std::fill(low.begin(), low.end(), 1e30f);
            std::fill(high.begin(), high.end(), -1e30f);
            for (int64_t i = 0; i < points; ++i) {
                const size_t column = size_t(i * WIDTH / points);
                low[column] = std::min(low[column], values[size_t(i)]);
                high[column] = std::max(high[column], values[size_t(i)]);
            }
            benchmark::DoNotOptimize(low.data());
            benchmark::DoNotOptimize(high.data());
        }
    }
}
BENCHMARK(BM_SixteenPlainColumnLoops)->Unit(benchmark::kMillisecond);

void BM_OnlineXYPass100000Points(benchmark::State& state)
{
    CPlxDocument* doc = wxGetApp().GetDocument();
    FillDocument(*doc, 2, 100000);
    CMainWinChView& view = doc->GetCurrentView();
    view.m_xy_channel_x = 0;
    view.m_xy_channel_y = 1;
    BenchFrame world;
    auto* panel = new COnlineXYpanel(doc, world.frame, wxID_ANY);
    world.frame->Show();
    Pump();
    panel->RedrawWindow();
    Pump();
    for (auto _ : state) {
        panel->UpdateDataDisplayed();
        world.frame->Update();
    }
}
BENCHMARK(BM_OnlineXYPass100000Points)->Unit(benchmark::kMillisecond);

// Reference: the same 100 000 points as one path stroked once.
void BM_StrokeHundredThousandSegments(benchmark::State& state)
{
    wxBitmap bitmap(WIDTH / 4, 700, 24);
    std::vector<wxPoint2DDouble> points;
    for (int64_t i = 0; i < 100000; ++i)
        points.emplace_back(250 + 2.4 * Sample(0, i), 350 + 3.4 * Sample(1, i));
    for (auto _ : state) {
        wxMemoryDC dc(bitmap);
        std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::Create(dc));
        gc->SetPen(*wxBLUE_PEN);
        gc->StrokeLines(points.size(), points.data());
    }
}
BENCHMARK(BM_StrokeHundredThousandSegments)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    const wxString home = wxFileName::CreateTempFileName(wxT("zvoanalysisbench"));
    wxRemoveFile(home);
    wxMkdir(home);
    wxSetEnv(wxT("HOME"), home);
    wxApp::SetInitializerFunction(CreateAnalysisBenchApp);
    if (!wxEntryStart(argc, argv))
        return 1;
    wxTheApp->CallOnInit();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    wxEntryCleanup();
    wxFileName::Rmdir(home, wxPATH_RMDIR_RECURSIVE);
    return 0;
}
