// Recomputation of the filter, channel-math and spirometer volume channels over one hour
// recorded at 1000 samples per second (3.6 M samples), through the channel's offline path:
// the time of one whole channel.
//
//   BenchFilterMathVolumeRecompute --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
// Goals: channel math under 1 s, a 201-tap FIR under 2 s, the human-body volume under 0.5 s.
#include "CAcquisitionSettings.h"
#include "CCompChannelSettings.h"
#include "CComputedDataChannel.h"

#include <benchmark/benchmark.h>

#include <bitset>
#include <cmath>
#include <cstdint>
#include <deque>
#include <vector>

namespace {

constexpr int64_t HOUR_OF_SAMPLES = 3600 * 1000;
constexpr double HOUR_RATE = 1000;

// A breathing-like flow with mains hum and a little noise, the same in every source slot.
const std::deque<float>& HourOfSignal()
{
    static const std::deque<float> samples = [] {
        std::deque<float> s;
        unsigned state = 12345u;
        for (int64_t i = 0; i < HOUR_OF_SAMPLES; ++i) {
            state = state * 1103515245u + 12345u;
            const double t = static_cast<double>(i) / HOUR_RATE;
            const double noise = static_cast<double>((state >> 16) & 0x7fff) / 32768.0 - 0.5;
            s.push_back(static_cast<float>(0.6 * std::sin(2 * M_PI * t / 4) + 0.05 * std::sin(2 * M_PI * 50 * t) +
                                           0.01 * noise));
        }
        return s;
    }();
    return samples;
}

void RecomputeHour(benchmark::State& state, const CCompChannelSettings& definition)
{
    const std::deque<float>& signal = HourOfSignal();
    CAcquisitionSettings settings;
    settings.m_speed = HOUR_RATE;
    CComputedDataChannel::SourceTable sources(256, nullptr);
    for (int k = 0; k < 4; ++k)
        sources[static_cast<size_t>(k)] = &signal;
    std::vector<int> edges(256, 0);
    std::bitset<256> changed;
    CComputedDataChannel channel(128);
    for (auto _ : state) {
        CCompChannelSettings d = definition;
        benchmark::DoNotOptimize(channel.GetCompDisplayDataVector(d, &settings, sources, changed, HOUR_OF_SAMPLES,
                                                                  edges.data(), true, nullptr, nullptr));
    }
    if (channel.GetNumPointsInChannel() != static_cast<uint64_t>(HOUR_OF_SAMPLES))
        state.SkipWithError("the channel was not computed in full");
    state.SetItemsProcessed(state.iterations() * HOUR_OF_SAMPLES);
}

CCompChannelSettings HourDefinition(int type, int subtype, double p1, double p2, double p3, double p4)
{
    CCompChannelSettings d;
    d.m_function_type = type;
    d.m_subtype = subtype;
    for (int k = 0; k < 4; ++k)
        d.m_source_channels[k] = k;
    d.m_parameters[1] = p1;
    d.m_parameters[2] = p2;
    d.m_parameters[3] = p3;
    d.m_parameters[4] = p4;
    return d;
}

void ChannelMathHour(benchmark::State& state)
{
    CCompChannelSettings d = HourDefinition(6, 0, 0, 0, 0, 0);
    d.m_extra_parameters = {0, 1, 2, 3};
    d.m_expression = L"A+B*C-D/(E+1)+sqrt(abs(F))*G-H+T";
    RecomputeHour(state, d);
}

// range(0): 0 a low-pass at 40 Hz, 2 a band-pass from 5 to 40 Hz.
void FirHour(benchmark::State& state)
{
    RecomputeHour(state, HourDefinition(7, 0, 40, state.range(0) == 2 ? 5 : 0, 201, 0));
}

void NotchHour(benchmark::State& state)
{
    RecomputeHour(state, HourDefinition(7, 1, 50, 1, 1, 0));
}

// range(0): 1 the syringe, 8 the mixing chamber, else the human-body routine (subtype 0 with
// the baseline of 5 s and a reset at every inspiration).
void SpirometerHour(benchmark::State& state)
{
    const int subtype = static_cast<int>(state.range(0));
    CCompChannelSettings d = HourDefinition(4, subtype, 0, subtype == 0 ? 2 : 0, 5, 0.165);
    d.m_extra_parameters = {760, 22, 9.5, 0, 34, 50, 0, 0.1, 1, 1, 0, 0, 1};
    RecomputeHour(state, d);
}

} // namespace

BENCHMARK(ChannelMathHour)->Unit(benchmark::kMillisecond);
BENCHMARK(FirHour)->ArgName("kind")->Arg(0)->Arg(2)->Unit(benchmark::kMillisecond);
BENCHMARK(NotchHour)->Unit(benchmark::kMillisecond);
BENCHMARK(SpirometerHour)->ArgName("subtype")->Arg(0)->Arg(1)->Arg(8)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
