// A simulated unit of 16 channels at 100 kS/s (3.2 MB/s) streamed through the transport's
// reader thread and ring to a consumer of whole frames, paced in real time and unpaced, on
// the simulated host and on the libusb host over the test seam.
#include "CUSB.h"
#include "CUsbModelTable.h"
#include "SimUsbHost.h"

#ifdef ZVO_BENCH_WITH_LIBUSB_SEAM
#include "LibusbHost.h"
#include "LibusbSeam.h"
#endif

#include <benchmark/benchmark.h>
#include <wx/init.h>

#include <chrono>
#include <cstring>
#include <ctime>
#include <thread>
#include <vector>

namespace {

constexpr uint16_t VENDOR = 0xF00D;
constexpr uint16_t PRODUCT = 0x1011;
constexpr int MODEL = 17;
constexpr int CHANNELS = 16;
constexpr int FRAME_BYTES = CHANNELS * 2;
constexpr double RATE = 100000.0 * FRAME_BYTES; // bytes per second
constexpr double SECONDS = 10.0;

double CpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec + t.tv_nsec * 1e-9;
}

std::shared_ptr<SimUsbUnit> MakeUnit(bool paced)
{
    auto unit = std::make_shared<SimUsbUnit>(VENDOR, PRODUCT);
    unit->SetStreamRate(paced ? RATE : 0);
    unit->SetLogBulkIn(false);
    return unit;
}

// Takes all whole frames there are, as a recording worker does, and checks that the
// counter stream of the unit arrives without a gap. When no frame is there it sleeps 1 ms
// on a paced stream and only yields on an unpaced one, so that it keeps up with the reader.
void Stream(benchmark::State& state, std::shared_ptr<IUsbHost> host, bool paced)
{
    CUsbModelTable table;
    table.SetVendorId(VENDOR);
    table.SetProductId(MODEL, PRODUCT);
    CUsbModelTable::SetCurrent(table);
    const int capacity = static_cast<int>(CUSB::RING_SIZE / FRAME_BYTES);
    std::vector<uint8_t> frames(static_cast<size_t>(capacity) * FRAME_BYTES);
    for (auto _ : state) {
        CUSB usb(host);
        if (usb.OpenUsbDev(VENDOR, 0) != MODEL) {
            state.SkipWithError("no unit");
            return;
        }
        uint64_t taken = 0;
        uint64_t lost = 0;
        uint32_t expected = 0;
        const double cpu0 = CpuSeconds();
        const auto start = std::chrono::steady_clock::now();
        const auto end = start + std::chrono::duration<double>(SECONDS);
        usb.StartRecordingDataFromDevice(static_cast<int>(RATE), 0);
        while (std::chrono::steady_clock::now() < end && usb.IsRecording()) {
            const int whole = std::min<int>(usb.GetNumOfBytesAvailable() / FRAME_BYTES, capacity);
            if (whole <= 0) {
                if (paced)
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
                else
                    std::this_thread::yield();
                continue;
            }
            const int bytes = whole * FRAME_BYTES;
            usb.ReadData(frames.data(), bytes);
            for (int i = 0; i < bytes; i += 4) {
                uint32_t word;
                std::memcpy(&word, frames.data() + i, 4);
                lost += word != expected ? 1 : 0;
                expected = word + 1;
            }
            taken += static_cast<uint64_t>(bytes);
        }
        const bool overrun = !usb.IsRecording();
        usb.StopRecording();
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        const double cpu = CpuSeconds() - cpu0;
        state.SetIterationTime(wall);
        state.counters["bytes_per_second"] = taken / wall;
        state.counters["cpu_share"] = cpu / wall;
        state.counters["gaps"] = static_cast<double>(lost);
        state.counters["overrun"] = overrun ? 1 : 0;
        state.counters["MB"] = taken / 1e6;
    }
}

void SimulatedHost(benchmark::State& state)
{
    auto bus = std::make_shared<SimUsbHost>();
    bus->AddUnit(MakeUnit(state.range(0) != 0));
    Stream(state, bus, state.range(0) != 0);
}

#ifdef ZVO_BENCH_WITH_LIBUSB_SEAM
void LibusbHostOverSeam(benchmark::State& state)
{
    libusbseam::Reset();
    libusbseam::AddDevice({MakeUnit(state.range(0) != 0), 1, {1}, 1});
    Stream(state, std::make_shared<LibusbHost>(), state.range(0) != 0);
    libusbseam::Reset();
}
#endif

} // namespace

// Argument 1: paced at 3.2 MB/s; 0: as fast as the unit is read.
BENCHMARK(SimulatedHost)->ArgName("paced")->Arg(1)->Arg(0)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
#ifdef ZVO_BENCH_WITH_LIBUSB_SEAM
BENCHMARK(LibusbHostOverSeam)
    ->ArgName("paced")
    ->Arg(1)
    ->Arg(0)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);
#endif

// The reader thread is a toolkit thread: the toolkit's base library is initialised first.
int main(int argc, char** argv)
{
    wxInitializer initializer;
    if (!initializer.IsOk())
        return 1;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
