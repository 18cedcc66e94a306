// The whole recording path from simulated wired units to the buffer files, shared by the
// recording benchmarks of the wired recorders: the units on a simulated bus of their own,
// their drivers found and set up by the acquisition module, the transports' reader threads,
// the drivers' reads, the block being recorded and its buffer files.
// Paced: 10 s in real time; reported is the share of one core the process takes (the
// simulated units' stream generation included). Unpaced: the units stream as fast as they
// are read (each held a number of sub-samples ahead of the reading, so that no ring overruns)
// until 10 s worth of frames is saved; reported is values per second. The live display's
// rings hold one second of every channel. Every run checks that
// nothing was lost: no transport ended its stream, every unit's bytes arrived, every channel
// holds every frame saved, and the frame counter the layout names has no gap.
#pragma once

#include "../tests/support/ZvoRecordingRun.h"
#include "CAcquisitionModule.h"
#include "CDeviceSleep.h"
#include "CUsbHostProvider.h"
#include "CUsbModelTable.h"
#include "SimUsbHost.h"
#include "SimWiredUnit.h"

#include <benchmark/benchmark.h>
#include <wx/filename.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <memory>
#include <thread>
#include <type_traits>
#include <vector>

#include <unistd.h>

namespace wiredbench {

constexpr double SECONDS = 10.0;

inline double CpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

class BenchFolder
{
public:
    explicit BenchFolder(const char* tag)
        : m_path(wxFileName::GetTempDir() + wxString::Format("/zvobench_%s_%d", tag, static_cast<int>(getpid())))
    {
        wxFileName::Mkdir(m_path, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    }
    ~BenchFolder() { wxFileName::Rmdir(m_path, wxPATH_RMDIR_RECURSIVE); }
    wxString Block() const { return m_path + "/blk0"; }

private:
    wxString m_path;
};

// What one benchmark records.
struct Layout
{
    const char* tag;
    int units;
    double speed;
    bool output;
    bool digital;
    // Values saved per frame over all units.
    int values_per_frame;
    // Sub-samples a unit streams ahead of the reading, unpaced.
    int64_t ahead;
    // Fills a bus of its own with the units (paced or not), sets it as the host and
    // returns the units in bus order.
    std::function<std::vector<std::shared_ptr<SimWiredUnit>>(bool paced)> make_bus;
    // Frames whose counter is not the frame's number.
    std::function<int64_t(zvotest::RecordingRun& run)> counter_breaks;
    // Sub-samples a unit streams before its first frame (its start takes them or its
    // transport drops them); unpaced, they are streamed on top.
    int64_t taken_by_start = 0;
    // Bytes a unit's preparation reads from its data pipe itself, which its transport never
    // receives.
    int64_t drained_bytes = 0;
    // Called once the units are found, before the recording is set up (for units whose
    // channels come from what sits in them); may be empty.
    std::function<void(CAcquisitionModule& module)> after_discovery = nullptr;
    // Frames of one read; 0: 10 ms of frames.
    int frames_per_read = 0;
    // Frames an unpaced run saves; 0: 10 s of frames. A slow unit's 10 s are too few frames
    // for a rate to settle.
    int64_t unpaced_frames = 0;
    // Sub-samples of a unit per frame (its oversampling), which its stream limit counts.
    int64_t sub_samples_per_frame = 1;
    // The mode of every analog input that has it.
    int analog_mode = 0;
};

// One unit of the model on a bus of its own, with the model table that names it, set as the
// host; unpaced it streams ahead sub-samples before the reading raises its limit.
template <class Sim> std::vector<std::shared_ptr<SimWiredUnit>> MakeBusOfOne(int model, bool paced, int64_t ahead)
{
    CUsbModelTable table;
    table.SetVendorId(SimWiredUnit::SIM_VENDOR);
    table.SetProductId(model, static_cast<uint16_t>(SimWiredUnit::SIM_PRODUCT_BASE + model));
    CUsbModelTable::SetCurrent(table);
    auto bus = std::make_shared<SimUsbHost>(1);
    const auto product = static_cast<uint16_t>(SimWiredUnit::SIM_PRODUCT_BASE + model);
    std::shared_ptr<Sim> sim;
    // A unit of a family with several models takes its model; the others know theirs.
    if constexpr (std::is_constructible_v<Sim, int, uint16_t, uint16_t>)
        sim = std::make_shared<Sim>(model, SimWiredUnit::SIM_VENDOR, product);
    else
        sim = std::make_shared<Sim>(SimWiredUnit::SIM_VENDOR, product);
    sim->GetUsbUnit()->SetLogBulkIn(false);
    sim->SetPaced(paced);
    if (!paced)
        sim->SetSampleLimit(ahead);
    bus->AddUnit(sim->GetUsbUnit());
    CUsbHostProvider::Set(bus);
    return {sim};
}

// Breaks of a frame counter, counting modulo 65536, in the first of the channels; 1 without one.
inline int64_t FirstChannelCounterBreaks(const std::vector<CDataChannel>& channels)
{
    if (channels.empty())
        return 1;
    const CDataChannel& counter = channels[0];
    int64_t breaks = 0;
    for (uint64_t i = 0; i < counter.GetNumPointsInChannel(); ++i)
        breaks += counter.GetData(static_cast<long>(i)) != static_cast<float>(i % 65536) ? 1 : 0;
    return breaks;
}

// Breaks of the first unit's frame counter in its digital input.
inline int64_t DigitalCounterBreaks(zvotest::RecordingRun& run)
{
    return FirstChannelCounterBreaks(run.m_block.m_din_channels);
}

// Breaks of the first unit's frame counter in its first analog input.
inline int64_t AnalogCounterBreaks(zvotest::RecordingRun& run)
{
    return FirstChannelCounterBreaks(run.m_block.m_analog_channels);
}

// Frames a channel lacks, bytes a unit sent that its transport lacks, and 1 for every
// transport that ended its stream.
inline int64_t LostOnTheWay(CAcquisitionModule& module, const std::vector<std::shared_ptr<SimWiredUnit>>& sims,
                            zvotest::RecordingRun& run, int64_t drained_bytes)
{
    int64_t lost = 0;
    for (const CDataChannel* channel : run.m_block.m_all_channels)
        lost += std::abs(run.FramesSaved() - static_cast<int64_t>(channel->GetNumPointsInChannel()));
    for (size_t k = 0; k < module.m_current_devices.size() && k < sims.size(); ++k) {
        const CUSB& usb = module.m_current_devices[k]->m_usb;
        lost += usb.GetThreadError() != 0 ? 1 : 0;
        lost +=
            static_cast<int64_t>(sims[k]->GetUsbUnit()->GetBytesStreamed() - usb.GetBytesReceived()) - drained_bytes;
    }
    return lost;
}

// Reads of 10 ms of frames each (or the layout's frames per read); with worker_reads each read takes what is buffered,
// up to 100 ms of frames, as the recording worker asks.
inline void Record(benchmark::State& state, const Layout& layout, bool paced, bool worker_reads = false)
{
    CDeviceSleep::SetScale(1.0);
    const BenchFolder folder(layout.tag);
    // Reads of 10 ms each; the frames wanted are whole reads, which the reading waits for.
    const int frames_per_read =
        layout.frames_per_read > 0 ? layout.frames_per_read : std::max(static_cast<int>(layout.speed / 100), 1);
    const int64_t frames_of_run =
        !paced && layout.unpaced_frames > 0 ? layout.unpaced_frames : static_cast<int64_t>(layout.speed * SECONDS);
    const int64_t frames_wanted = frames_of_run / frames_per_read * frames_per_read;
    // The rings of the live display hold one second of every channel.
    const unsigned ring_frames = static_cast<unsigned>(std::max(layout.speed, 1000.0));
    double wall = 0;
    double cpu = 0;
    int64_t values = 0;
    int64_t lost = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const auto sims = layout.make_bus(paced);
        CAcquisitionModule module;
        module.FindDevices(false, std::bitset<32>(), true);
        if (module.GetDevicesCount() != layout.units) {
            state.SkipWithError("units not found");
            break;
        }
        if (layout.after_discovery)
            layout.after_discovery(module);
        zvotest::RecordingRun run(module, folder.Block());
        zvotest::RecordingRun::Options options;
        options.speed = layout.speed;
        options.output = layout.output;
        options.digital = layout.digital;
        options.analog_mode = layout.analog_mode;
        options.frames_per_read = worker_reads ? 0 : frames_per_read;
        options.capacity_frames = worker_reads ? 10 * frames_per_read : frames_per_read;
        options.ring = ring_frames;
        if (!paced) {
            const int64_t ahead = layout.ahead;
            const int64_t taken = layout.taken_by_start;
            const int64_t per_frame = layout.sub_samples_per_frame;
            run.m_on_saved = [&sims, frames_wanted, ahead, taken, per_frame](int64_t saved) {
                for (const auto& sim : sims)
                    sim->SetSampleLimit(std::min(saved + ahead, frames_wanted) * per_frame + taken);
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
        values += run.FramesSaved() * layout.values_per_frame;
        run.Stop();
        lost += LostOnTheWay(module, sims, run, layout.drained_bytes);
        if (layout.counter_breaks)
            lost += layout.counter_breaks(run);

        CUsbHostProvider::Set(nullptr);
        state.ResumeTiming();
    }
    state.counters["values_per_s"] = wall > 0 ? static_cast<double>(values) / wall : 0;
    state.counters["cpu_share"] = wall > 0 ? cpu / wall : 0;
    state.counters["lost"] = static_cast<double>(lost);
    if (lost != 0)
        state.SkipWithError("samples were lost");
}

} // namespace wiredbench
