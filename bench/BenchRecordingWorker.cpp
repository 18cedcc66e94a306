// The recording worker and the block being recorded together: 16 channels at 100 000
// samples per second from a scripted unit (found through the device factory on a simulated
// bus) into a real block with its rings, stored data and buffer files in a temporary folder.
// Unpaced, the unit hands over 10 ms of frames at every read and the worker runs as fast as
// it goes; paced, the unit delivers in real time in whole 1 ms bus frames and the worker
// polls and sleeps as it does while recording, with this thread handling the queued events
// every 16 ms as the GUI does. cpu_share is the process's CPU time over the wall time (this
// thread only sleeps), cpu_per_data_second the CPU seconds per second of recorded data.
// Both count the allocations per pass with data and check that every sample reached the
// block; BlockAlone counts those of the block's own save routine for the same frames.
#include "../tests/base/datamodule/DataModuleTestPeer.h"
#include "CDataModule.h"
#include "CDevice.h"
#include "CDeviceFactory.h"
#include "CUsbHostProvider.h"
#include "CUsbModelTable.h"
#include "SimUsbHost.h"
#include "SimUsbUnit.h"
#include "WxBenchmarkMain.h"

#include <wx/app.h>
#include <wx/filename.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <new>
#include <thread>
#include <vector>

#include <unistd.h>

namespace {

std::atomic<long> g_allocations{0};
std::atomic<bool> g_counting{false};

constexpr int CHANNELS = 16;
constexpr double SPEED = 100000;
constexpr int FRAMES_PER_READ = 1000; // 10 ms
constexpr int MODEL = 7;
constexpr uint16_t VENDOR = 0xF00D;
constexpr uint16_t PRODUCT = 0x1000 + MODEL;

// Frames as the unit's decoder would deliver them; in real time when paced.
class BenchUnit : public CDevice
{
public:
    explicit BenchUnit(int index) : CDevice(index)
    {
        m_model = MODEL;
        m_analog_channels.resize(CHANNELS);
        m_max_speed = 200000;
        m_serial_number = wxT("1");
        SetDeviceName(wxT("Bench"));
        m_pattern.resize(static_cast<size_t>(CHANNELS) * 8192);
        for (size_t i = 0; i < m_pattern.size(); ++i)
            m_pattern[i] = static_cast<float>(i % 4096);
    }
    int PreStartSetup(CProgressSink*) override { return 0; }
    int StartAcquisition(int) override
    {
        m_start = std::chrono::steady_clock::now();
        m_delivered = 0;
        return 0;
    }
    int Stop() override { return 0; }
    int ReadData(float* frames, int capacity, int& num_frames, long&, std::atomic<int>&, wxString&) override
    {
        int n = FRAMES_PER_READ;
        if (paced) {
            // The bus hands over what came in whole 1 ms frames.
            const auto ms =
                std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - m_start)
                    .count();
            n = static_cast<int>(static_cast<int64_t>(ms) * static_cast<int64_t>(SPEED / 1000) - m_delivered);
        }
        n = std::min({n, capacity / CHANNELS, 8192});
        if (limit >= 0)
            n = static_cast<int>(std::min<int64_t>(n, limit - m_delivered));
        if (n <= 0) {
            num_frames = 0;
            return -3;
        }
        std::memcpy(frames, m_pattern.data(), sizeof(float) * static_cast<size_t>(n) * CHANNELS);
        num_frames = n;
        m_delivered += n;
        delivered.store(m_delivered, std::memory_order_release);
        passes.fetch_add(1, std::memory_order_relaxed);
        return 0;
    }

    static inline bool paced = false;
    static inline int64_t limit = -1;
    static inline std::atomic<int64_t> delivered{0};
    static inline std::atomic<long> passes{0};

private:
    std::vector<float> m_pattern;
    std::chrono::steady_clock::time_point m_start;
    int64_t m_delivered = 0;
};

double ProcessSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

// One recording of `seconds` of frames.
void Record(benchmark::State& state, bool paced, double seconds)
{
    const wxString folder =
        wxFileName::GetTempDir() + wxString::Format("/zvobench_worker_%d", static_cast<int>(getpid()));
    wxFileName::Mkdir(folder, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    CUsbModelTable table;
    table.SetVendorId(VENDOR);
    table.SetProductId(MODEL, PRODUCT);
    CUsbModelTable::SetCurrent(table);
    auto bus = std::make_shared<SimUsbHost>();
    bus->AddUnit(std::make_shared<SimUsbUnit>(VENDOR, PRODUCT));
    CUsbHostProvider::Set(bus);
    const CDeviceFactory::Driver saved = CDeviceFactory::GetDriver(MODEL);
    CDeviceFactory::Register(
        MODEL, [](int index) { return std::make_unique<BenchUnit>(index); },
        [](int index, int) { return std::make_unique<BenchUnit>(index); });

    double cpu = 0;
    double wall = 0;
    long allocations = 0;
    long passes = 0;
    int64_t missing = 0;
    const int64_t frames = static_cast<int64_t>(seconds * SPEED);
    for (auto _ : state) {
        state.PauseTiming();
        auto module = std::make_unique<CDataModule>();
        int count = 0;
        module->FindDevices(count, false);
        CAcquisitionSettings& settings = module->GetAcquisitionSettings();
        for (CChannelUnitsSettings& input : settings.m_ain_calibration)
            input.m_mode_index = 0;
        settings.m_speed = SPEED;
        settings.m_acquisition_mode = 0;
        module->OnAcquisitionSettingsChanged(false);
        // The start-up sets the current-file folder; the benchmark puts it in its own.
        CDataModuleTestPeer::m_current_file_folder(*module) = folder + "/cur_file";
        BenchUnit::paced = paced;
        BenchUnit::limit = frames;
        BenchUnit::delivered = 0;
        BenchUnit::passes = 0;
        state.ResumeTiming();

        const auto start = std::chrono::steady_clock::now();
        const double cpu_start = ProcessSeconds();
        double display_time = 1.0;
        if (module->Start(65, display_time, false) != 0) {
            state.SkipWithError("the recording did not start");
            break;
        }
        // The allocations of the passes, not of the start: counted from the first pass on.
        while (BenchUnit::passes.load() < 1)
            std::this_thread::sleep_for(std::chrono::microseconds(100));
        g_allocations = 0;
        g_counting = true;
        const long first_passes = BenchUnit::passes.load();
        auto next_events = std::chrono::steady_clock::now();
        while (BenchUnit::delivered.load(std::memory_order_acquire) < frames) {
            if (paced) {
                next_events += std::chrono::milliseconds(16);
                std::this_thread::sleep_until(next_events);
                wxAppConsole::GetInstance()->ProcessPendingEvents();
            } else {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        }
        // The last pass is over once the worker reads again.
        const long reads = BenchUnit::passes.load() - first_passes;
        std::this_thread::sleep_for(std::chrono::milliseconds(paced ? 100 : 5));
        g_counting = false;
        allocations += g_allocations.load();
        passes += reads;
        cpu += ProcessSeconds() - cpu_start;
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

        state.PauseTiming();
        missing += frames - module->GetRecordedPointCount();
        module->Stop(true);
        module.reset();
        state.ResumeTiming();
    }
    CDeviceFactory::SetDriver(MODEL, saved);
    CUsbHostProvider::Set(nullptr);
    CUsbModelTable::SetCurrent(CUsbModelTable());
    wxFileName::Rmdir(folder, wxPATH_RMDIR_RECURSIVE);
    state.SetItemsProcessed(state.iterations() * frames * CHANNELS);
    state.counters["cpu_share"] = cpu / wall;
    state.counters["cpu_per_data_second"] = cpu / (seconds * static_cast<double>(state.iterations()));
    state.counters["times_real_time"] = seconds * static_cast<double>(state.iterations()) / wall;
    state.counters["allocations_per_pass"] = passes > 0 ? static_cast<double>(allocations) / passes : 0;
    state.counters["passes"] = static_cast<double>(passes);
    state.counters["missing"] = static_cast<double>(missing);
    if (missing != 0)
        state.SkipWithError("samples were lost");
}

// The block's save routine alone with the frames of one unpaced pass.
void BlockAlone(benchmark::State& state)
{
    const wxString folder =
        wxFileName::GetTempDir() + wxString::Format("/zvobench_block_%d", static_cast<int>(getpid()));
    wxFileName::Mkdir(folder, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    CAcquisitionSettings settings;
    settings.m_speed = SPEED;
    settings.m_ain_calibration.resize(CHANNELS);
    settings.m_ain_used.reset();
    for (int j = 0; j < CHANNELS; ++j)
        settings.m_ain_used.set(static_cast<size_t>(j));
    std::vector<CDisplayChannel> displays;
    std::vector<CMark> marks;
    COnlineBlock block;
    block.p_mark_vector = &marks;
    int run_state = COnlineBlock::RUN_SAVING;
    block.SetupChannels(settings, folder + "/blk0", 0, displays, run_state, 300000, nullptr, COnlineBlock::MODE_CHART);
    std::vector<float> frames(static_cast<size_t>(CHANNELS) * FRAMES_PER_READ, 1.0f);
    int64_t count = 0;
    long allocations = 0;
    long passes = 0;
    for (auto _ : state) {
        g_allocations = 0;
        g_counting = true;
        block.SaveOnlineData(frames.data(), FRAMES_PER_READ, count, run_state, -1);
        g_counting = false;
        allocations += g_allocations.load();
        ++passes;
    }
    block.Stop(displays);
    wxFileName::Rmdir(folder, wxPATH_RMDIR_RECURSIVE);
    state.counters["allocations_per_pass"] = static_cast<double>(allocations) / static_cast<double>(passes);
}

void Unpaced(benchmark::State& state)
{
    Record(state, false, 10.0);
}
void RealTime(benchmark::State& state)
{
    Record(state, true, 5.0);
}

void* Allocate(std::size_t size)
{
    if (g_counting.load(std::memory_order_relaxed))
        g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}

} // namespace

void* operator new(std::size_t size)
{
    return Allocate(size);
}
void* operator new[](std::size_t size)
{
    return Allocate(size);
}
void operator delete(void* p) noexcept
{
    std::free(p);
}
void operator delete[](void* p) noexcept
{
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept
{
    std::free(p);
}

BENCHMARK(BlockAlone)->Iterations(1000);
BENCHMARK(Unpaced)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(RealTime)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
