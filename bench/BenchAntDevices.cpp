// The ANT+ sensor devices handing their newest values over: ReadData of the heart-rate
// device (one input) and of the muscle oxygen device (two inputs) at averaging factor 10,
// against a plain loop that clocks a held value into the same channels and reads them out.
#include "CzvoAntPlusHRDevice.h"
#include "CzvoAntPlusMuscleOxygenDevice.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <vector>

namespace {

constexpr int FRAMES = 1000;
constexpr int AVERAGING = 10;

void UseAll(CDevice& device)
{
    device.m_used_analog_channels.clear();
    for (CAnalogInChannel& channel : device.m_analog_channels)
        device.m_used_analog_channels.push_back(&channel);
    device.m_num_channels_used = static_cast<int>(device.m_used_analog_channels.size());
    device.m_oversampling = AVERAGING;
}

void ReadFrames(benchmark::State& state, CDevice& device)
{
    UseAll(device);
    const size_t width = device.m_used_analog_channels.size();
    std::vector<float> values(FRAMES * width);
    long trigger = 0;
    std::atomic<int> keep_waiting{1};
    wxString text;
    for (auto _ : state) {
        int frames = FRAMES;
        device.ReadData(values.data(), static_cast<int>(values.size()), frames, trigger, keep_waiting, text);
        benchmark::DoNotOptimize(values.data());
    }
    state.SetItemsProcessed(state.iterations() * FRAMES);
    state.counters["frames/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * FRAMES, benchmark::Counter::kIsRate);
}

// The same channels clocked with held values and read out, without the device.
void PlainClocking(benchmark::State& state, CDevice& device, const std::vector<float>& held)
{
    UseAll(device);
    const size_t width = device.m_analog_channels.size();
    std::vector<float> values(FRAMES * width);
    for (auto _ : state) {
        float* out = values.data();
        for (int frame = 0; frame < FRAMES; ++frame) {
            for (int row = 0; row < AVERAGING; ++row) {
                for (size_t c = 0; c < width; ++c)
                    device.m_analog_channels[c].ClockDataIn(held[c]);
            }
            for (size_t c = 0; c < width; ++c)
                *out++ = static_cast<float>(device.m_analog_channels[c].GetCurrentValue());
        }
        benchmark::DoNotOptimize(values.data());
    }
    state.SetItemsProcessed(state.iterations() * FRAMES);
    state.counters["frames/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * FRAMES, benchmark::Counter::kIsRate);
}

void ReadDataOneInput(benchmark::State& state)
{
    CzvoAntPlusHRDevice device;
    device.m_heart_rate = 72;
    ReadFrames(state, device);
}

void PlainClockingOneInput(benchmark::State& state)
{
    CzvoAntPlusHRDevice device;
    PlainClocking(state, device, {72.0f});
}

void ReadDataTwoInputs(benchmark::State& state)
{
    CzvoAntPlusMuscleOxygenDevice device;
    device.m_smo2 = 603;
    device.m_total_hb = 1203;
    ReadFrames(state, device);
}

void PlainClockingTwoInputs(benchmark::State& state)
{
    CzvoAntPlusMuscleOxygenDevice device;
    PlainClocking(state, device, {603.0f, 1203.0f});
}

} // namespace

BENCHMARK(ReadDataOneInput)->Unit(benchmark::kMicrosecond);
BENCHMARK(PlainClockingOneInput)->Unit(benchmark::kMicrosecond);
BENCHMARK(ReadDataTwoInputs)->Unit(benchmark::kMicrosecond);
BENCHMARK(PlainClockingTwoInputs)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
