// The video playback panel on an hour of recording in 120 blocks of 30 s, each with its
// video: one step of the playback timer (the chart's start taken from the video's
// position, the last window checked) and one update of a paused video that follows a
// changed chart window (the block under the media cursor found among the 120, the seek).
// The chart's own redraw is measured by the chart benchmarks and left out here. The timer
// ticks every 100 ms; a step must stay far below 1 ms. Microseconds per run. Needs a
// display: run under xvfb-run -a.
#include "../tests/base/datamodule/DataModuleTestPeer.h"
#include "../tests/base/datamodule/RecordedBlocks.h"
#include "COnlineBlock.h"
#include "CPlxDocument.h"
#include "CVideoPlaybackPanel.h"

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/init.h>

#include <memory>

namespace {

constexpr int VIDEO_BENCH_BLOCKS = 120;
constexpr double VIDEO_BENCH_RATE = 100;
constexpr int64_t VIDEO_BENCH_POINTS = 3000;

// A player that answers at once: the panel's own work is what is timed.
class BenchPlayer : public CVideoPlayer
{
public:
    wxWindow* Window() override { return nullptr; }
    bool Load(const wxString&) override { return true; }
    void Seek(int64_t milliseconds) override { position = milliseconds; }
    int64_t Tell() const override { return position; }
    int64_t Length() const override { return 29000; }
    void Play() override { playing = true; }
    void Pause() override { playing = false; }
    void Stop() override { playing = false; }
    bool IsPlaying() const override { return playing; }

    int64_t position = 0;
    bool playing = false;
};

struct VideoPanelBench
{
    VideoPanelBench()
    {
        CDataModule& dm = doc.DataModule();
        zvotest::RecordedSettings(dm.GetAcquisitionSettings(), VIDEO_BENCH_RATE, 0, 1);
        for (int b = 0; b < VIDEO_BENCH_BLOCKS; ++b) {
            auto block = std::make_unique<COnlineBlock>();
            block->m_block_number = b;
            zvotest::RecordedSettings(block->m_acq_settings, VIDEO_BENCH_RATE, VIDEO_BENCH_POINTS, 1);
            block->SetupDataChannels();
            for (int64_t i = 0; i < VIDEO_BENCH_POINTS; ++i)
                block->m_analog_channels[0].AppendToOfflineDisplayData(static_cast<double>(i % 100));
            block->m_video_data.m_video_file = wxString::Format("/videos/block%d.mp4", b);
            block->m_video_data.m_video_start_in_block = 1.0f;
            block->m_video_data.m_video_start_in_file = static_cast<float>(30 * b + 1);
            CDataModuleTestPeer::m_block_list(dm).push_back(std::move(block));
        }
        dm.UpdateBlockList();
        dm.OnAcquisitionSettingsChanged(false);
        doc.OnAcquisitionSettingsChanged();
        frame = new wxFrame(nullptr, wxID_ANY, wxT("video"));
        panel = new CVideoPlaybackPanel(&doc, frame, wxID_ANY);
        auto owned = std::make_unique<BenchPlayer>();
        player = owned.get();
        panel->UsePlayer(std::move(owned));
        panel->SetRedraw([] {});
        Show(30.0 * (VIDEO_BENCH_BLOCKS - 1) + 5);
        panel->UpdateDataIfNeeded(false);
        panel->OnMediaLoaded();
        panel->UpdateDataIfNeeded(false);
    }
    ~VideoPanelBench() { delete frame; }
    void Show(double start)
    {
        doc.SetDisplayStart(start);
        doc.SetDisplayTime(10.0);
    }

    CPlxDocument doc;
    wxFrame* frame = nullptr;
    CVideoPlaybackPanel* panel = nullptr;
    BenchPlayer* player = nullptr;
};

class CVideoPanelBenchApp : public wxApp
{
public:
    bool OnInit() override { return true; }
};

wxAppConsole* CreateVideoPanelBenchApp()
{
    return new CVideoPanelBenchApp;
}

VideoPanelBench* g_video_panel_bench = nullptr;

VideoPanelBench& VideoBench()
{
    return *g_video_panel_bench;
}

void VideoPanelTimerStep(benchmark::State& state)
{
    VideoPanelBench& bench = VideoBench();
    bench.panel->OnPlayClick();
    int64_t step = 0;
    for (auto _ : state) {
        bench.player->position = 1000 + 100 * (step++ % 200);
        bench.panel->UpdateGraph();
    }
    if (!bench.panel->m_playing)
        state.SkipWithError("the playback stopped");
    bench.panel->OnPlayClick();
}
BENCHMARK(VideoPanelTimerStep)->Unit(benchmark::kMicrosecond);

void VideoPanelFollowsTheChart(benchmark::State& state)
{
    VideoPanelBench& bench = VideoBench();
    const double last = 30.0 * (VIDEO_BENCH_BLOCKS - 1);
    int64_t step = 0;
    for (auto _ : state) {
        // The window moved as the chart moves it, without the chart's own work.
        const double start = last + 2 + static_cast<double>(step++ % 10);
        bench.doc.SetDisplayStart(start);
        CDataModuleTestPeer::m_display_start_time(bench.doc.DataModule()).store(start);
        bench.panel->UpdateDataIfNeeded(false);
    }
    if (bench.player->position <= 0)
        state.SkipWithError("the video did not follow");
}
BENCHMARK(VideoPanelFollowsTheChart)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    wxApp::SetInitializerFunction(CreateVideoPanelBenchApp);
    if (!wxEntryStart(argc, argv))
        return 1;
    if (!wxTheApp || !wxTheApp->CallOnInit())
        return 1;
    g_video_panel_bench = new VideoPanelBench;
    benchmark::RunSpecifiedBenchmarks();
    delete g_video_panel_bench;
    wxTheApp->ProcessIdle();
    wxTheApp->OnExit();
    wxEntryCleanup();
    benchmark::Shutdown();
    return 0;
}
