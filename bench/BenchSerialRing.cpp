// The serial connection's receive ring: lines and bytes taken out of it against plain loops
// over the same stream, and the receive thread's processor share on a 115200-baud line.
#include "CDeviceSleep.h"
#include "CDeviceThreadStarter.h"
#include "CPosixSerialPortService.h"
#include "CPseudoTerminal.h"
#include "CSerial.h"
#include "CSerialPortProvider.h"
#include "ISerialPortService.h"
#include "BenchProcessCpu.h"

#include <benchmark/benchmark.h>
#include <wx/init.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace {

// Two pairs of benchmarks set the ring against a plain counterpart, one for lines and one for
// fixed chunks, and a last one measures processor time on a live line. In the ring halves FedRing
// puts a PatternPort behind CSerial, and each round feeds with the clock stopped, then drains with
// it running until the ring gives no more. Feeding and draining share the calling thread, so the
// figures hold no waiting. The serial provider is global state: each benchmark that sets it must
// reset it before the next one runs.
constexpr size_t STREAM_BYTES = 100u * 1000 * 1000;
constexpr size_t LINE_BYTES = 40;
// Fed into the ring at a time, then taken out: well below the ring, so nothing is lost.
constexpr size_t FEED_BYTES = 512 * 1024;

// 40-byte lines: 38 characters, CR, LF.
std::string LinePattern()
{
    std::string pattern;
    for (int line = 0; line < 1000; ++line) {
        std::string text = "T=" + std::to_string(line) + ",V=";
        while (text.size() < LINE_BYTES - 2)
            text += static_cast<char>('0' + text.size() % 10);
        pattern += text + "\r\n";
    }
    return pattern;
}

// One port that hands out a repeated pattern as fast as it is read.
class PatternPort : public ISerialPortService
{
public:
    explicit PatternPort(std::string pattern) : m_pattern(std::move(pattern)) {}
    // Adds to what the port may still hand out; with nothing allowed it reports an empty line and
    // reads return 0, which is what ends FedRing::Feed.
    void Allow(size_t bytes) { m_allowed += bytes; }

    int comEnumerate() override { return 1; }
    const char* comGetPortName(int) override { return "pattern"; }
    int comOpen(int index, int) override { return index == 0; }
    void comClose(int) override {}
    int comWrite(int, const void*, size_t length) override { return static_cast<int>(length); }
    // A read stops at the end of the pattern and the next starts at its beginning, so the copy
    // stays inside the string. With 40 000 bytes, position 39 000 and a max of 4096 it returns
    // 1000 if that much is allowed. The pattern must not be empty, as its size is the divisor of
    // the wrap.
    int comRead(int, void* buffer, size_t max) override
    {
        const size_t n = std::min({max, m_allowed, m_pattern.size() - m_at});
        std::memcpy(buffer, m_pattern.data() + m_at, n);
        m_at = (m_at + n) % m_pattern.size();
        m_allowed -= n;
        return static_cast<int>(n);
    }
    // Capped at 1 048 576 so that a large allowance still fits the int result; one feed of 524 288
    // lies below the cap.
    int comGetSpaceUsedInRxBuffer(int) override { return static_cast<int>(std::min<size_t>(m_allowed, 1 << 20)); }
    void comClearRxBuffer(int) override {}

private:
    std::string m_pattern;
    size_t m_at = 0;
    size_t m_allowed = 0;
};

// A connection whose ring is fed on the calling thread (its receive thread refused).
struct FedRing
{
    // The order matters: the port must be in place before the ports are detected, and the refusal
    // must be armed before recording starts. Otherwise a receive thread would read the port
    // alongside Feed, and PatternPort has no locking.
    explicit FedRing(std::string pattern) : port(std::make_shared<PatternPort>(std::move(pattern)))
    {
        CSerialPortProvider::Set(port);
        std::vector<int> ports;
        serial.DetectComPorts(ports);
        serial.Open(0, 115200, 0);
        CDeviceThreadStarter::RefuseNextStarts(1);
        serial.StartRecordingDataFromDevice();
    }
    ~FedRing() { CSerialPortProvider::Set(nullptr); }
    // Moves the allowed bytes into the ring on this thread and returns once the port has none
    // left. The caller must have drained the previous feed, or the feeds add up in the ring.
    void Feed(size_t bytes)
    {
        port->Allow(bytes);
        while (serial.GetSpaceUsedInRxBuffer() > 0)
            serial.RecordDataFromDevice();
    }

    std::shared_ptr<PatternPort> port;
    CSerial serial;
};

// A feed of 524 288 bytes holds 13 107 whole lines and 8 bytes over, so a line can begin in one
// feed and end in the next. The initializer is declared before the ring so that the toolkit
// outlives the connection.
void GetLineOverTheRing(benchmark::State& state)
{
    wxInitializer init;
    FedRing ring(LinePattern());
    wxString line;
    size_t lines = 0;
    for (auto _ : state) {
        // 191 feeds are needed to reach 100 000 000 bytes; PlainMemchrLines uses the same loop, so
        // both sides go through the same amount.
        for (size_t fed = 0; fed < STREAM_BYTES; fed += FEED_BYTES) {
            state.PauseTiming();
            ring.Feed(FEED_BYTES);
            state.ResumeTiming();
            while (ring.serial.GetLine(line) > 0)
                ++lines;
        }
    }
    benchmark::DoNotOptimize(lines);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * STREAM_BYTES));
}

// The same stream split at each LF with memchr, each line made a text.
void PlainMemchrLines(benchmark::State& state)
{
    const std::string pattern = LinePattern();
    std::string buffer;
    while (buffer.size() < FEED_BYTES)
        buffer += pattern;
    // Cut to exactly one feed, which leaves 8 bytes after the last LF; memchr finds none in them
    // and the scan ends there, giving 13 107 lines a round.
    buffer.resize(FEED_BYTES);
    wxString line;
    size_t lines = 0;
    for (auto _ : state) {
        for (size_t fed = 0; fed < STREAM_BYTES; fed += FEED_BYTES) {
            const char* at = buffer.data();
            const char* end = at + buffer.size();
            while (const char* lf = static_cast<const char*>(std::memchr(at, '\n', static_cast<size_t>(end - at)))) {
                line = wxString::FromAscii(at, static_cast<size_t>(lf - at));
                at = lf + 1;
                ++lines;
            }
        }
    }
    benchmark::DoNotOptimize(lines);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * STREAM_BYTES));
}

// The chunk size comes from the registration. Both 64 and 4096 divide a feed evenly, so 8192 or
// 128 copies take it out with no rest. A return of 0 means that a chunk was copied.
void CopyOutOfTheRing(benchmark::State& state)
{
    wxInitializer init;
    FedRing ring(std::string(4099, 'b'));
    const int chunk = static_cast<int>(state.range(0));
    std::vector<unsigned char> out(static_cast<size_t>(chunk));
    for (auto _ : state) {
        for (size_t fed = 0; fed < STREAM_BYTES; fed += FEED_BYTES) {
            state.PauseTiming();
            ring.Feed(FEED_BYTES);
            state.ResumeTiming();
            while (ring.serial.CopyDataReceivedFromDevice(out.data(), chunk) == 0)
                benchmark::DoNotOptimize(out.data());
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * STREAM_BYTES));
}

// memcpy out of a ring of the same length with the same wrap.
void PlainMemcpyWithWrap(benchmark::State& state)
{
    std::vector<unsigned char> ringbuf(CSerial::RING_ALLOCATION, 'b');
    const uint32_t chunk = static_cast<uint32_t>(state.range(0));
    std::vector<unsigned char> out(chunk);
    uint32_t pos = 0;
    for (auto _ : state) {
        for (size_t taken = 0; taken + chunk <= STREAM_BYTES; taken += chunk) {
            // A chunk that crosses the end is taken in two parts: with 100 bytes left before the
            // end, 4096 splits into 100 and 3996, and the position becomes 3996. Without a
            // crossing the second copy has length 0.
            const uint32_t first = std::min(chunk, CSerial::RING_LENGTH - pos);
            std::memcpy(out.data(), ringbuf.data() + pos, first);
            std::memcpy(out.data() + first, ringbuf.data(), chunk - first);
            pos = (pos + chunk) % CSerial::RING_LENGTH;
            benchmark::DoNotOptimize(out.data());
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * STREAM_BYTES));
}

// A pseudo-terminal peer sends 40-byte lines at 115200 baud (11520 bytes a second) for ten
// seconds while a reader takes the lines every 20 ms; the processor time of the whole
// process (receive thread, paced peer and reader) is the receive thread's share at most.
void ReceiveThreadAt115200Baud(benchmark::State& state)
{
    wxInitializer init;
    const std::string pattern = LinePattern();
    for (auto _ : state) {
        CPseudoTerminal peer;
        const std::string path = peer.GetSlavePath();
        CSerialPortProvider::Set(std::make_shared<CPosixSerialPortService>([path] {
            return std::vector<SerialPortEntry>{{"peer", path}};
        }));
        CSerial serial;
        std::vector<int> ports;
        serial.DetectComPorts(ports);
        serial.Open(0, 115200, 0);
        serial.StartRecordingDataFromDevice();
        std::atomic<bool> done{false};
        const double cpu_start = zvobench::ProcessCpuSeconds();
        const auto wall_start = std::chrono::steady_clock::now();
        std::thread sender([&] {
            // 115 bytes every 10 ms make 11 500 a second, just under the line rate; 1000 ticks
            // send 115 000 bytes, which is 2875 lines.
            constexpr size_t PER_TICK = 115; // bytes per 10 ms
            size_t at = 0;
            // Each tick is due at a fixed time counted from the start, so the time spent writing
            // does not add up and stretch the ten seconds.
            auto next = std::chrono::steady_clock::now();
            for (int tick = 0; tick < 1000; ++tick) {
                std::string bytes;
                for (size_t i = 0; i < PER_TICK; ++i)
                    bytes += pattern[(at + i) % pattern.size()];
                at += PER_TICK;
                peer.Write(bytes.data(), bytes.size());
                next += std::chrono::milliseconds(10);
                std::this_thread::sleep_until(next);
            }
            done.store(true);
        });
        wxString line;
        size_t lines = 0;
        while (!done.load()) {
            while (serial.GetLine(line) > 0)
                ++lines;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        sender.join();
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wall_start).count();
        const double cpu = zvobench::ProcessCpuSeconds() - cpu_start;
        // Recording stops before the provider is cleared and before the pseudo-terminal goes out
        // of scope, so the receive thread is not left reading a line that is gone.
        serial.StopRecording();
        CSerialPortProvider::Set(nullptr);
        state.counters["cpu_percent_of_one_core"] = 100.0 * cpu / wall;
        state.counters["lines"] = static_cast<double>(lines);
    }
}

} // namespace

BENCHMARK(GetLineOverTheRing)->Unit(benchmark::kMillisecond);
BENCHMARK(PlainMemchrLines)->Unit(benchmark::kMillisecond);
BENCHMARK(CopyOutOfTheRing)->Arg(64)->Arg(4096)->Unit(benchmark::kMillisecond);
BENCHMARK(PlainMemcpyWithWrap)->Arg(64)->Arg(4096)->Unit(benchmark::kMillisecond);
// One iteration already lasts ten seconds; a fixed count keeps the library from repeating it to
// gather more measured time.
BENCHMARK(ReceiveThreadAt115200Baud)->Iterations(1)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
