// "Find Spikes" from the spike analysis dialog over a recording of two channels at 20,000
// samples per second (10 minutes and one hour; a spike every 25 ms on channel 1, in three
// shapes, on a small noise), against the engine's spike pass over the same block in the
// same run: the dialog's search, its sorting, the spike list and the graph must stay within
// 1.5 times the pass. Milliseconds per run. Needs a display: run under xvfb-run -a.
#include "../tests/base/datamodule/DataModuleTestPeer.h"
#include "CDisplayChannel.h"
#include "CPlxDocument.h"
#include "CSpikeCalculationsDialog.h"
#include "SpikeSettings.h"

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/combobox.h>
#include <wx/frame.h>
#include <wx/init.h>

#include <array>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

namespace {

constexpr double RATE = 20000.0;
constexpr int64_t PERIOD = 500;
constexpr int64_t FIRST = 2000;

class CFindSpikesBenchApp : public wxApp
{
public:
    bool OnInit() override { return true; }
};

wxAppConsole* CreateFindSpikesBenchApp()
{
    return new CFindSpikesBenchApp;
}

// Peaks of 1, 2 and 3 on Gaussians of 0.1, 0.2 and 0.4 ms, cycling, one every PERIOD samples
// from FIRST on; a noise of +-0.004 that no threshold sees. Channel 2 is a slow wave.
struct SpikeShapes
{
    SpikeShapes()
    {
        const double heights[3] = {1.0, 2.0, 3.0};
        const double sigmas_ms[3] = {0.1, 0.2, 0.4};
        for (size_t k = 0; k < 3; ++k)
            for (int64_t j = 0; j < PERIOD; ++j) {
                const double t_ms = double(j - PERIOD / 2) * 1000.0 / RATE;
                table[k][size_t(j)] =
                    float(heights[k] * std::exp(-0.5 * (t_ms / sigmas_ms[k]) * (t_ms / sigmas_ms[k])));
            }
    }
    float At(size_t channel, int64_t i) const
    {
        uint32_t x = static_cast<uint32_t>(i) * 2654435761u;
        x ^= x >> 13;
        const float noise = 0.004f * (static_cast<float>(x % 2001u) / 1000.0f - 1.0f);
        if (channel == 1)
            return 0.5f + 0.2f * float((i % 20000) < 10000 ? 1 : -1) + noise;
        if (i < FIRST - PERIOD / 2)
            return noise;
        const int64_t u = i - FIRST + PERIOD / 2;
        return noise + table[size_t((u / PERIOD) % 3)][size_t(u % PERIOD)];
    }
    std::array<std::array<float, size_t(PERIOD)>, 3> table{};
};

// A document holding one block of the minutes on two channels, shown whole, and a frame to
// open the dialog on.
struct FindSpikesWorld
{
    explicit FindSpikesWorld(int minutes)
    {
        const int64_t points = int64_t(minutes) * 60 * int64_t(RATE);
        CDataModule& module = document.DataModule();
        auto block = std::make_unique<COnlineBlock>();
        block->m_block_number = 0;
        CAcquisitionSettings& s = block->m_acq_settings;
        s.m_speed = RATE;
        s.m_num_points = points;
        s.m_ain_calibration.clear();
        for (size_t c = 0; c < 2; ++c) {
            CChannelUnitsSettings units;
            units.m_slope = 1;
            units.m_offset = 0;
            units.m_units = wxT("mV");
            units.SetTitle(c == 0 ? wxT("Nerve SPIKE") : wxT("Wave"));
            s.m_ain_calibration.push_back(units);
        }
        s.m_ain_used.reset();
        s.m_dac_used.reset();
        s.m_din_used.reset();
        s.m_ain_used.set(0);
        s.m_ain_used.set(1);
        s.m_start_time = wxDateTime(1, wxDateTime::Mar, 2024, 10, 0, 0, 0);
        block->SetupDataChannels();
        const SpikeShapes shapes;
        for (size_t c = 0; c < 2; ++c)
            for (int64_t i = 0; i < points; ++i)
                block->m_analog_channels[c].AppendToOfflineDisplayData(shapes.At(c, i));
        const CAcquisitionSettings settings = block->m_acq_settings;
        CDataModuleTestPeer::m_block_list(module).push_back(std::move(block));
        module.SetAcquisitionSettings(settings, false);
        module.UpdateBlockList();
        double start = 0;
        double time = double(points) / RATE;
        module.GetDataToDisplay(start, time);
        document.SetDisplayStart(0);
        document.SetDisplayTime(double(points) / RATE);
        const double ranges[2][2] = {{4.0, 0.75}, {1.0, 0.0}};
        for (int c = 0; c < 2; ++c)
            if (CDisplayChannel* channel = document.FindDsplChannelByMappedIndex(c))
                channel->SetScale(ranges[c][0], ranges[c][1]);
        document.GetDisplayWindow().m_num_cursors = 2;
        document.GetDisplayWindow().SetCursorPositions(-1, -1);
        frame = new wxFrame(nullptr, wxID_ANY, "spikes", wxDefaultPosition, wxSize(1400, 1000));
        dialog = new CSpikeCalculationsDialog(frame, &document);
        dialog->UpdateDialogWithData(&document);
        dialog->m_data_range_combo->SetSelection(spikesettings::RANGE_COMPLETE_FILE);
    }
    ~FindSpikesWorld()
    {
        dialog->Destroy();
        frame->Destroy();
        wxTheApp->ProcessIdle();
    }
    void FindFromTheDialog()
    {
        dialog->m_detect_needed = true;
        wxCommandEvent pressed(wxEVT_BUTTON, CSpikeCalculationsDialog::ID_FIND_SPIKES);
        pressed.SetEventObject(dialog->FindWindow(CSpikeCalculationsDialog::ID_FIND_SPIKES));
        dialog->GetEventHandler()->ProcessEvent(pressed);
    }

    // The engine's pass with the settings the dialog searched with, into the world's own
    // results: like the dialog's, they are written over by the next pass.
    void FindWithTheEngine(const std::vector<double>& settings)
    {
        wxDateTime start = document.GetDisplayWindow().m_data_start_time;
        std::vector<double> parameters = settings;
        document.DataModule().FindSpike_Location(start, dialog->m_channel_index, positions, spikes, waveforms, -2, -2,
                                                  parameters, nullptr, 0.0);
    }

    CPlxDocument document;
    wxFrame* frame = nullptr;
    CSpikeCalculationsDialog* dialog = nullptr;
    std::vector<int> positions;
    std::vector<CSpikeClassifierData> spikes;
    std::vector<std::deque<float>> waveforms;
};

// One world at a time, kept for the next benchmark of the same minutes.
std::unique_ptr<FindSpikesWorld> g_world;
int g_world_minutes = -1;

FindSpikesWorld& World(int minutes)
{
    if (g_world_minutes != minutes) {
        g_world.reset();
        g_world = std::make_unique<FindSpikesWorld>(minutes);
        g_world_minutes = minutes;
    }
    return *g_world;
}

void FindSpikesFromTheDialog(benchmark::State& state)
{
    FindSpikesWorld& world = World(int(state.range(0)));
    for (auto _ : state)
        world.FindFromTheDialog();
    state.counters["spikes"] = double(world.dialog->m_spike_waveforms.size());
}

// The anchor: the engine's spike pass over the whole file with the settings the dialog
// searched with, on the same world; a pass before the timed ones, as the dialog's search
// before its timed ones, so that both write over results of their own.
void FindSpikesEnginePass(benchmark::State& state)
{
    FindSpikesWorld& world = World(int(state.range(0)));
    world.FindFromTheDialog();
    const std::vector<double> settings = world.dialog->m_calc_data.m_parameters;
    world.FindWithTheEngine(settings);
    for (auto _ : state)
        world.FindWithTheEngine(settings);
    state.counters["spikes"] = double(world.waveforms.size());
    if (world.waveforms.size() != world.dialog->m_spike_waveforms.size())
        state.SkipWithError("the pass found other spikes than the dialog");
}
// The two back to back in each iteration, so that both see the same load: the counters give
// each one's milliseconds and their ratio (the time is both together).
void FindSpikesDialogOverEngine(benchmark::State& state)
{
    FindSpikesWorld& world = World(int(state.range(0)));
    world.FindFromTheDialog();
    const std::vector<double> settings = world.dialog->m_calc_data.m_parameters;
    world.FindWithTheEngine(settings);
    double dialog_ms = 0;
    double engine_ms = 0;
    using Clock = std::chrono::steady_clock;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        world.FindWithTheEngine(settings);
        const Clock::time_point between = Clock::now();
        world.FindFromTheDialog();
        const Clock::time_point end = Clock::now();
        engine_ms += std::chrono::duration<double, std::milli>(between - start).count();
        dialog_ms += std::chrono::duration<double, std::milli>(end - between).count();
    }
    const double n = double(state.iterations());
    state.counters["dialog_ms"] = dialog_ms / n;
    state.counters["engine_ms"] = engine_ms / n;
    state.counters["ratio"] = engine_ms > 0 ? dialog_ms / engine_ms : 0.0;
}

// Each length's pair one after the other, on one world.
BENCHMARK(FindSpikesFromTheDialog)->Arg(10)->Unit(benchmark::kMillisecond);
BENCHMARK(FindSpikesEnginePass)->Arg(10)->Unit(benchmark::kMillisecond);
BENCHMARK(FindSpikesDialogOverEngine)->Arg(10)->Unit(benchmark::kMillisecond);
BENCHMARK(FindSpikesFromTheDialog)->Arg(60)->Unit(benchmark::kMillisecond);
BENCHMARK(FindSpikesEnginePass)->Arg(60)->Unit(benchmark::kMillisecond);
BENCHMARK(FindSpikesDialogOverEngine)->Arg(60)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    wxApp::SetInitializerFunction(CreateFindSpikesBenchApp);
    if (!wxEntryStart(argc, argv))
        return 1;
    wxTheApp->CallOnInit();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    g_world.reset();
    wxEntryCleanup();
    return 0;
}
