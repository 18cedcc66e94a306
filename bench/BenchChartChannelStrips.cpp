// The recording path of sixteen channel strips of the main recording window: one data
// pass calls UpdateOnlineGraphData on every strip (the read-out text and the chart's data
// flag), in microseconds per pass. Needs a display: run under xvfb-run -a.
#include "CChannelChart.h"
#include "CChannelUnitsSettings.h"
#include "CDisplayChannel.h"
#include "../tests/support/ZvoTestDisplayWindow.h"

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/init.h>

#include <deque>
#include <memory>
#include <vector>

namespace {

constexpr int STRIP_BENCH_STRIPS = 16;
constexpr int STRIP_BENCH_RING = 100000;

class CStripBenchApp : public wxApp
{
public:
    bool OnInit() override { return true; }
};

wxAppConsole* CreateStripBenchApp()
{
    return new CStripBenchApp;
}

// Sixteen strips over sixteen channels that show a bound online ring.
struct StripBench
{
    StripBench()
    {
        frame = new wxFrame(nullptr, wxID_ANY, "strips", wxDefaultPosition, wxSize(1600, 1600));
        ring.resize(STRIP_BENCH_RING);
        for (int i = 0; i < STRIP_BENCH_RING; ++i)
            ring[static_cast<size_t>(i)] = static_cast<float>(i % 1000) / 100.0f;
        for (int k = 0; k < STRIP_BENCH_STRIPS; ++k) {
            units.push_back(std::make_unique<CChannelUnitsSettings>());
            units.back()->m_units = "mV";
            channels.push_back(
                std::make_unique<CDisplayChannel>(TestDisplayWindow(), k, 0, units.back().get(), nullptr));
            channels.back()->SetOnlineData(&ring, 10000, STRIP_BENCH_RING, nullptr);
            strips.push_back(new CChannelChart(0, nullptr, frame, 5000 + k, wxPoint(0, 100 * k), wxSize(1600, 100)));
            strips.back()->SetDsplChannel(channels.back().get(), nullptr);
            strips.back()->OnRecordingStarted();
        }
        frame->Show();
    }
    ~StripBench() { frame->Destroy(); }
    wxFrame* frame = nullptr;
    std::deque<float> ring;
    std::vector<std::unique_ptr<CChannelUnitsSettings>> units;
    std::vector<std::unique_ptr<CDisplayChannel>> channels;
    std::vector<CChannelChart*> strips;
};

StripBench* g_strip_bench = nullptr;

void SixteenStripsOnlinePass(benchmark::State& state)
{
    int pass = 0;
    for (auto _ : state) {
        // A new window start each pass, as the recording moves on.
        TestDisplayWindow().m_buffer_start_index = (pass++ * 37) % STRIP_BENCH_RING;
        for (CChannelChart* strip : g_strip_bench->strips)
            strip->UpdateOnlineGraphData();
    }
}
BENCHMARK(SixteenStripsOnlinePass)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    wxApp::SetInitializerFunction(CreateStripBenchApp);
    if (!wxEntryStart(argc, argv))
        return 1;
    if (!wxTheApp || !wxTheApp->CallOnInit())
        return 1;
    g_strip_bench = new StripBench;
    benchmark::RunSpecifiedBenchmarks();
    delete g_strip_bench;
    wxTheApp->ProcessIdle();
    wxTheApp->OnExit();
    wxEntryCleanup();
    benchmark::Shutdown();
    return 0;
}
