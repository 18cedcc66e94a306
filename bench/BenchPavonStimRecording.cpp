// The six-output stimulator unit (model 44) with its six monitor inputs at 20000 samples per
// second:
//   - the driver's decoding of a read (every word clocked into its monitor input, one value
//     per input and frame) against a plain loop that decodes the same 16-bit words into the
//     same channels; the driver is to stay within 1.5 times the plain loop;
//   - the whole recording path from the simulated unit to the buffer files
//     (WiredRecordingBench.h), unpaced (values per second) and in real time (nothing lost,
//     O1's frame counter without a gap).
#include "WiredRecordingBench.h"

#include "CPavonStimDevice.h"
#include "SimPavonStimUnit.h"
#include "WxBenchmarkMain.h"

#include <cstring>

namespace {

constexpr double SPEED = 20000.0;
constexpr int INPUTS = 6;
// One second of frames per decoded read.
constexpr int FRAMES = 20000;
// Sub-samples streamed ahead of the reading, unpaced: 480 kB, well inside the transport's 1 MiB ring.
constexpr int64_t AHEAD = 40000;

// The driver's decoding, reached as the read reaches it.
class DecodingDevice : public CPavonStimDevice
{
public:
    DecodingDevice() : CPavonStimDevice(-1, MODEL)
    {
        m_oversampling = 1;
        for (CAnalogInChannel& input : m_analog_channels) {
            input.SetOverSamplingRatio(1.0f, static_cast<float>(SPEED));
            m_used_analog_channels.push_back(&input);
        }
        m_raw_buffer_size = static_cast<size_t>(FRAMES) * INPUTS * 2;
        m_raw_buffer.reset(new uint8_t[m_raw_buffer_size]);
        for (size_t k = 0; k < m_raw_buffer_size / 2; ++k) {
            const uint16_t word = static_cast<uint16_t>(2048 + (k * 37) % 2048);
            m_raw_buffer[2 * k] = static_cast<uint8_t>(word);
            m_raw_buffer[2 * k + 1] = static_cast<uint8_t>(word >> 8);
        }
    }
    using CPavonStimDevice::DecodeFrames;
};

void DriverDecodesSixMonitors(benchmark::State& state)
{
    DecodingDevice device;
    std::vector<float> values(static_cast<size_t>(FRAMES) * INPUTS);
    long event_frame = -1;
    for (auto _ : state) {
        device.DecodeFrames(FRAMES, values.data(), event_frame);
        benchmark::DoNotOptimize(values.data());
    }
    state.counters["values_per_s"] =
        benchmark::Counter(static_cast<double>(FRAMES) * INPUTS, benchmark::Counter::kIsIterationInvariantRate);
}

void PlainLoopDecodesSixMonitors(benchmark::State& state)
{
    DecodingDevice device;
    std::vector<float> values(static_cast<size_t>(FRAMES) * INPUTS);
    const uint8_t* raw = device.m_raw_buffer.get();
    for (auto _ : state) {
        const uint8_t* word = raw;
        float* out = values.data();
        for (int frame = 0; frame < FRAMES; ++frame) {
            for (CAnalogInChannel* input : device.m_used_analog_channels) {
                unsigned short count = static_cast<unsigned short>(word[0] | (word[1] << 8));
                input->ClockDataIn_int16(count);
                word += 2;
            }
            for (CAnalogInChannel* input : device.m_used_analog_channels)
                *out++ = static_cast<float>(input->GetCurrentValue());
        }
        benchmark::DoNotOptimize(values.data());
    }
    state.counters["values_per_s"] =
        benchmark::Counter(static_cast<double>(FRAMES) * INPUTS, benchmark::Counter::kIsIterationInvariantRate);
}

const wiredbench::Layout SIX_MONITORS = {
    "pavon", 1, SPEED, false, false, INPUTS, AHEAD,
    [](bool paced) { return wiredbench::MakeBusOfOne<SimPavonStimUnit>(CPavonStimDevice::MODEL, paced, AHEAD); },
    // O1 holds the frame counter.
    wiredbench::AnalogCounterBreaks};

void SixMonitorsUnpaced(benchmark::State& state)
{
    wiredbench::Record(state, SIX_MONITORS, false);
}
void SixMonitorsRealTime(benchmark::State& state)
{
    wiredbench::Record(state, SIX_MONITORS, true);
}

} // namespace

BENCHMARK(DriverDecodesSixMonitors)->Unit(benchmark::kMicrosecond);
BENCHMARK(PlainLoopDecodesSixMonitors)->Unit(benchmark::kMicrosecond);
BENCHMARK(SixMonitorsUnpaced)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK(SixMonitorsRealTime)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
