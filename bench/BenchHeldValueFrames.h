// What the benchmarks of the sample-and-hold devices share: a device's ReadData over a pass
// of frames, and the plain loop it is measured against, which clocks held values into the
// same channels and reads them out.
#pragma once

#include "CDevice.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <vector>

namespace zvobench {

constexpr int FRAMES = 1000;
constexpr int AVERAGING = 10;

inline void UseAll(CDevice& device)
{
    device.m_used_analog_channels.clear();
    for (CAnalogInChannel& channel : device.m_analog_channels)
        device.m_used_analog_channels.push_back(&channel);
    device.m_num_channels_used = static_cast<int>(device.m_used_analog_channels.size());
    device.m_oversampling = AVERAGING;
}

inline void ReadFrames(benchmark::State& state, CDevice& device)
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
inline void PlainClocking(benchmark::State& state, CDevice& device, const std::vector<float>& held)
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

} // namespace zvobench
