// The whole recording path from simulated model-17 units to the buffer files: the units on
// the simulated bus, their drivers found and set up by the acquisition module, the
// transports' reader threads, the drivers' reads (ReadData for one unit,
// ReadMultipleDeviceData for a chain), the block being recorded and its buffer files.
//   - one unit at its top speed, 200 000 samples per second, with its stimulator output and
//     digital input recorded (3 words per frame, 600 000 values per second);
//   - 16 chained units at 100 000 samples per second each, one analog input each
//     (1.6 million values per second).
// Paced: 10 s in real time; reported is the share of one core the process takes (the
// simulated units' stream generation included). Unpaced: the units stream as fast as they
// are read (each held 100 000 samples ahead of the reading, so that no ring overruns) until
// 10 s worth of frames is saved; reported is values per second. Every run checks that
// nothing was lost: no transport ended its stream, every unit's bytes arrived, every
// channel holds every frame saved, and the one unit's frame counter has no gap.
#include "../tests/support/ZvoRecordingRun.h"
#include "CAcquisitionModule.h"
#include "CDeviceSleep.h"
#include "CUsbHostProvider.h"
#include "CUsbModelTable.h"
#include "SimUsbHost.h"
#include "SimZvo560Unit.h"
#include "WxBenchmarkMain.h"

#include <wx/filename.h>

#include <chrono>
#include <ctime>
#include <memory>
#include <thread>
#include <vector>

#include <unistd.h>

namespace {

constexpr double SECONDS = 10.0;
constexpr int64_t AHEAD = 100000; // sub-samples a unit streams ahead of the reading, unpaced

double CpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

class BenchFolder
{
public:
    BenchFolder()
        : m_path(wxFileName::GetTempDir() + wxString::Format("/zvobench_560_%d", static_cast<int>(getpid())))
    {
        wxFileName::Mkdir(m_path, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    }
    ~BenchFolder() { wxFileName::Rmdir(m_path, wxPATH_RMDIR_RECURSIVE); }
    wxString Block() const { return m_path + "/blk0"; }

private:
    wxString m_path;
};

struct Layout
{
    int units;
    double speed;
    bool output_and_digital;
};

// The simulated units in a chain on a bus of their own, with the model table that names them.
std::vector<std::shared_ptr<SimZvo560Unit>> MakeBus(int units, bool paced)
{
    CUsbModelTable table;
    table.SetVendorId(SimZvo560Unit::SIM_VENDOR);
    table.SetProductId(17, SimZvo560Unit::SIM_PRODUCT);
    CUsbModelTable::SetCurrent(table);
    auto bus = std::make_shared<SimUsbHost>(units);
    std::vector<std::shared_ptr<SimZvo560Unit>> sims;
    for (int k = 0; k < units; ++k) {
        auto sim = std::make_shared<SimZvo560Unit>();
        sim->SetIdentification(wxString::Format("SIMB50N%04dF5", k));
        sim->GetUsbUnit()->SetLogBulkIn(false);
        sim->SetPaced(paced);
        if (!paced)
            sim->SetSampleLimit(AHEAD);
        if (k > 0)
            sim->WireSyncInFrom(*sims.back());
        bus->AddUnit(sim->GetUsbUnit());
        sims.push_back(sim);
    }
    CUsbHostProvider::Set(bus);
    return sims;
}

// What went missing: frames a channel lacks, bytes a unit sent that its transport lacks,
// breaks of the frame counter, and 1 for every transport that ended its stream.
int64_t Lost(CAcquisitionModule& module, const std::vector<std::shared_ptr<SimZvo560Unit>>& sims,
             zvotest::RecordingRun& run, bool counter)
{
    int64_t lost = 0;
    for (const CDataChannel* channel : run.m_block.m_all_channels)
        lost += std::abs(run.FramesSaved() - static_cast<int64_t>(channel->GetNumPointsInChannel()));
    for (size_t k = 0; k < module.m_current_devices.size(); ++k) {
        const CUSB& usb = module.m_current_devices[k]->m_usb;
        lost += usb.GetThreadError() != 0 ? 1 : 0;
        lost += static_cast<int64_t>(sims[k]->GetUsbUnit()->GetBytesStreamed() - usb.GetBytesReceived());
    }
    if (counter && !run.m_block.m_din_channels.empty()) {
        const CDataChannel& digital = run.m_block.m_din_channels[0];
        for (uint64_t i = 0; i < digital.GetNumPointsInChannel(); ++i)
            lost += digital.GetData(static_cast<long>(i)) != static_cast<float>(i % 65536) ? 1 : 0;
    }
    return lost;
}

void Record(benchmark::State& state, const Layout& layout, bool paced)
{
    CDeviceSleep::SetScale(1.0);
    const BenchFolder folder;
    const int64_t frames_wanted = static_cast<int64_t>(layout.speed * SECONDS);
    const int channels_per_unit = layout.output_and_digital ? 3 : 1;
    double wall = 0;
    double cpu = 0;
    int64_t values = 0;
    int64_t lost = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const auto sims = MakeBus(layout.units, paced);
        CAcquisitionModule module;
        module.FindDevices(false, std::bitset<32>(), true);
        if (module.GetDevicesCount() != layout.units) {
            state.SkipWithError("units not found");
            break;
        }
        zvotest::RecordingRun run(module, folder.Block());
        zvotest::RecordingRun::Options options;
        options.speed = layout.speed;
        options.output = layout.output_and_digital;
        options.digital = layout.output_and_digital;
        options.frames_per_read = static_cast<int>(layout.speed / 100); // 10 ms per read
        options.capacity_frames = options.frames_per_read;
        options.ring = 200000;
        if (!paced) {
            run.m_on_saved = [&sims, frames_wanted](int64_t saved) {
                for (const auto& sim : sims)
                    sim->SetSampleLimit(std::min(saved + AHEAD, frames_wanted));
            };
        }
        if (run.Prepare(options) != 0 || run.Start() != 0) {
            state.SkipWithError("the recording did not start");
            break;
        }
        state.ResumeTiming();

        const auto start = std::chrono::steady_clock::now();
        const double cpu_start = CpuSeconds();
        if (paced) {
            std::this_thread::sleep_for(std::chrono::duration<double>(SECONDS));
        } else {
            while (run.FramesSaved() < frames_wanted)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        run.EndReading();
        cpu += CpuSeconds() - cpu_start;
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

        state.PauseTiming();
        values += run.FramesSaved() * channels_per_unit * layout.units;
        run.Stop();
        lost += Lost(module, sims, run, layout.output_and_digital);
        CUsbHostProvider::Set(nullptr);
        state.ResumeTiming();
    }
    state.counters["values_per_s"] = wall > 0 ? static_cast<double>(values) / wall : 0;
    state.counters["cpu_share"] = wall > 0 ? cpu / wall : 0;
    state.counters["lost"] = static_cast<double>(lost);
    if (lost != 0)
        state.SkipWithError("samples were lost");
}

const Layout ONE_UNIT = {1, 200000.0, true};
const Layout SIXTEEN_UNITS = {16, 100000.0, false};

void OneUnitTopSpeedUnpaced(benchmark::State& state)
{
    Record(state, ONE_UNIT, false);
}
void OneUnitTopSpeedRealTime(benchmark::State& state)
{
    Record(state, ONE_UNIT, true);
}
void SixteenUnitsUnpaced(benchmark::State& state)
{
    Record(state, SIXTEEN_UNITS, false);
}
void SixteenUnitsRealTime(benchmark::State& state)
{
    Record(state, SIXTEEN_UNITS, true);
}

} // namespace

BENCHMARK(OneUnitTopSpeedUnpaced)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(SixteenUnitsUnpaced)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(OneUnitTopSpeedRealTime)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(SixteenUnitsRealTime)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
