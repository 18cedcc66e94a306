// The recording worker's path through the block being recorded: 16 channels at 100 000
// samples per second each (1.6 million samples per second) into rings, stored data and
// buffer files, for 10 s of frames in device buffers of 10 ms. Once as fast as it goes
// (samples per second) and once paced at real time (the share of one core it takes);
// for one unit (SaveOnlineData) and for 16 units of one channel each
// (SaveOnlineMultipleDeviceData). Every run checks that nothing was lost: the stored
// data and the buffer files hold every sample fed.
#include "CAcquisitionSettings.h"
#include "CDisplayChannel.h"
#include "COnlineBlock.h"
#include "WxBenchmarkMain.h"

#include <wx/filename.h>

#include <chrono>
#include <ctime>
#include <memory>
#include <thread>
#include <vector>

#include <unistd.h>

namespace {

constexpr int CHANNELS = 16;
constexpr double SPEED = 100000;
constexpr int FRAMES_PER_PASS = 1000; // 10 ms
constexpr int PASSES = 1000;          // 10 s
constexpr int64_t SAMPLES = int64_t{CHANNELS} * FRAMES_PER_PASS * PASSES;

class BenchFolder
{
public:
    BenchFolder()
        : m_path(wxFileName::GetTempDir() + wxString::Format("/zvobench_block_%d", static_cast<int>(getpid())))
    {
        wxFileName::Mkdir(m_path, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    }
    ~BenchFolder() { wxFileName::Rmdir(m_path, wxPATH_RMDIR_RECURSIVE); }
    wxString Block() const { return m_path + "/blk0"; }

private:
    wxString m_path;
};

// 16 analog inputs, calibrated; with units, each input is a unit of its own.
CAcquisitionSettings Settings(bool units)
{
    CAcquisitionSettings s;
    s.m_speed = SPEED;
    s.m_ain_used.reset();
    s.m_dac_used.reset();
    s.m_din_used.reset();
    s.m_ain_calibration.resize(CHANNELS);
    for (int j = 0; j < CHANNELS; ++j) {
        s.m_ain_used.set(static_cast<size_t>(j));
        s.m_ain_calibration[static_cast<size_t>(j)].m_slope = 0.25;
        s.m_ain_calibration[static_cast<size_t>(j)].m_offset = j;
        if (units)
            s.m_ain_boundaries.set(static_cast<size_t>(j + 1));
    }
    return s;
}

double ThreadSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

// One 10 s recording; with paced, each pass waits for the time its device buffer is due.
void Record(benchmark::State& state, bool units, bool paced)
{
    const BenchFolder folder;
    std::vector<CDisplayChannel> displays;
    std::vector<CMark> module_marks;
    // One unit: frames of 16 values; 16 units: a slice of 1000 values each.
    std::vector<float> buffer(static_cast<size_t>(CHANNELS) * FRAMES_PER_PASS);
    for (size_t i = 0; i < buffer.size(); ++i)
        buffer[i] = static_cast<float>(i % 4096);
    double cpu = 0;
    double wall = 0;
    int64_t lost = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto block = std::make_unique<COnlineBlock>();
        block->p_mark_vector = &module_marks;
        int run_state = COnlineBlock::RUN_SAVING;
        block->SetupChannels(Settings(units), folder.Block(), 0, displays, run_state, 200000, nullptr,
                             units ? COnlineBlock::MODE_MULTIPLE_CHART : COnlineBlock::MODE_CHART);
        state.ResumeTiming();

        const auto start = std::chrono::steady_clock::now();
        const double cpu_start = ThreadSeconds();
        int64_t count = 0;
        for (int pass = 0; pass < PASSES; ++pass) {
            if (paced)
                std::this_thread::sleep_until(start + std::chrono::milliseconds(10 * (pass + 1)));
            if (units)
                block->SaveOnlineMultipleDeviceData(buffer.data(), FRAMES_PER_PASS, FRAMES_PER_PASS, count, run_state,
                                                    -1);
            else
                block->SaveOnlineData(buffer.data(), FRAMES_PER_PASS, count, run_state, -1);
        }
        cpu += ThreadSeconds() - cpu_start;
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

        state.PauseTiming();
        std::vector<CDisplayChannel> none;
        block->Stop(none);
        for (const CDataChannel* channel : block->m_all_channels) {
            const uint64_t on_disk =
                (wxFileName::GetSize(CDataChannel::GetBufferFileName(folder.Block(), channel->GetChannelIndex()))
                     .GetValue() -
                 128) /
                10;
            lost += 2 * int64_t{FRAMES_PER_PASS} * PASSES - static_cast<int64_t>(channel->GetNumPointsInChannel()) -
                    static_cast<int64_t>(on_disk);
        }
        block.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * SAMPLES);
    state.counters["cpu_share"] = cpu / wall;
    state.counters["lost"] = static_cast<double>(lost);
    if (lost != 0)
        state.SkipWithError("samples were lost");
}

void OneUnitUnpaced(benchmark::State& state)
{
    Record(state, false, false);
}
void OneUnitRealTime(benchmark::State& state)
{
    Record(state, false, true);
}
void SixteenUnitsUnpaced(benchmark::State& state)
{
    Record(state, true, false);
}
void SixteenUnitsRealTime(benchmark::State& state)
{
    Record(state, true, true);
}

} // namespace

BENCHMARK(OneUnitUnpaced)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(SixteenUnitsUnpaced)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(OneUnitRealTime)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(SixteenUnitsRealTime)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
