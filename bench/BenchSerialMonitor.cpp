// The serial monitor on a serial line inside the program: the share of a core its thread
// takes while the line stays silent for 10 s, and the marks a second it makes of bursts that
// follow each other at once (at 115200 baud, one quiet interval of 1 ms each).
#include "CPosixSerialPortService.h"
#include "CPseudoTerminal.h"
#include "CSerial.h"
#include "CSerialPortProvider.h"
#include "CzvoSerialMonitorDevice.h"
#include "BenchProcessCpu.h"

#include <benchmark/benchmark.h>
#include <wx/init.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

namespace {

// A monitor that counts its marks instead of queuing them.
class CountingMonitor : public CzvoSerialMonitorDevice
{
public:
    void QueueEvent(wxEvent* event) override
    {
        delete event;
        ++marks;
    }
    std::atomic<long> marks{0};
};

// A monitor connected at 115200 baud to the program's end of a line.
struct MonitoredLine
{
    MonitoredLine()
    {
        const std::vector<SerialPortEntry> ports = {{"bench0", line.GetSlavePath()}};
        CSerialPortProvider::Set(std::make_shared<CPosixSerialPortService>([ports] { return ports; }));
        CSerial lister;
        std::vector<int> found;
        lister.DetectComPorts(found);
        monitor.m_port = 0;
        monitor.m_baud_rate = 115200;
        monitor.ConnectToDevice(false);
    }
    ~MonitoredLine()
    {
        monitor.Stop();
        CSerialPortProvider::Set(nullptr);
    }

    CPseudoTerminal line;
    CountingMonitor monitor;
};

void IdleMonitorCpuShare(benchmark::State& state)
{
    for (auto _ : state) {
        MonitoredLine monitored;
        const double cpu_before = zvobench::ProcessCpuSeconds();
        const auto wall_before = std::chrono::steady_clock::now();
        monitored.monitor.StartRecordingDataFromDevice();
        std::this_thread::sleep_for(std::chrono::seconds(10));
        monitored.monitor.Stop();
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wall_before).count();
        state.counters["cpu_share_%"] = 100.0 * (zvobench::ProcessCpuSeconds() - cpu_before) / wall;
    }
}

void BackToBackBursts(benchmark::State& state)
{
    MonitoredLine monitored;
    static const char burst[] = "stim 1\r\n";
    for (auto _ : state) {
        monitored.line.Write(burst, sizeof burst - 1);
        while (monitored.monitor.m_serial.GetSpaceUsedInRxBuffer() == 0)
            std::this_thread::yield();
        monitored.monitor.RecordDataFromDevice();
    }
    state.counters["marks/s"] =
        benchmark::Counter(static_cast<double>(monitored.monitor.marks.load()), benchmark::Counter::kIsRate);
}

} // namespace

BENCHMARK(IdleMonitorCpuShare)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();
BENCHMARK(BackToBackBursts)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv)
{
    // The monitor's thread is the toolkit's.
    wxInitializer initializer;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
