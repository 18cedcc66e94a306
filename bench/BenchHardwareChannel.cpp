// Clocking raw counts through a hardware channel, one mean read per output frame.
#include "CAnalogInChannel.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

namespace {

Channel_Mode VoltsMode()
{
    return Channel_Mode{5.0f, -5.0f, 5.0f, 65535.0f, -5.0f, 0.0f, 1, "Volts", "Record", 0};
}

// A sawtooth of raw counts, so the converter and the filter see changing values.
std::vector<unsigned short> RawCounts()
{
    std::vector<unsigned short> raw(4096);
    for (size_t i = 0; i < raw.size(); ++i)
        raw[i] = static_cast<unsigned short>((i * 37) & 0xFFFF);
    return raw;
}

void ClockFrames(benchmark::State& state, CHardwareChannel& channel, int ratio)
{
    std::vector<unsigned short> raw = RawCounts();
    size_t pos = 0;
    for (auto _ : state) {
        for (int k = 0; k < ratio; ++k) {
            channel.ClockDataIn_int16(raw[pos]);
            pos = (pos + 1) & (raw.size() - 1);
        }
        benchmark::DoNotOptimize(channel.GetCurrentValue());
    }
    state.SetItemsProcessed(state.iterations() * ratio);
}

// A channel with one volts mode of the given type and high-pass setting, set up for
// `ratio` raw samples per frame at 1000 frames per second.
void ClockChannel(benchmark::State& state, int mode_type, int hp, int ratio)
{
    CAnalogInChannel channel;
    channel.SetNumChModes(1, 0);
    channel.PushChannelModeSetting(VoltsMode(), "Volts", "Record", hp, -1, 0, mode_type);
    channel.SetOverSamplingRatio(static_cast<float>(ratio), 1000.0f);
    ClockFrames(state, channel, ratio);
}

// The linear converter, ratio 1: the low-pass passes values unchanged.
void BM_LinearNoFilter(benchmark::State& state)
{
    ClockChannel(state, 0, -1, 1);
}

// The linear converter with the Bessel low-pass active, ratio 10.
void BM_BesselLowPassRatio10(benchmark::State& state)
{
    ClockChannel(state, 0, -1, 10);
}

// The FIR high-pass of mode type 4 at 1 Hz, 1000 samples per second, ratio 1.
void BM_FirHighPassType4(benchmark::State& state)
{
    ClockChannel(state, 4, 1000, 1);
}

} // namespace

BENCHMARK(BM_LinearNoFilter);
BENCHMARK(BM_BesselLowPassRatio10);
BENCHMARK(BM_FirHighPassType4);
BENCHMARK_MAIN();
