// Offline recomputation of the spectral channels over an hour recorded at 1000 per second:
// the heart-rate variability bands (windows of 100 000 samples every 20 000, so about 180
// transforms of 100 000 points) and the band power at the "1 Hz" resolution (windows of
// 1000 samples every 200). Each row recomputes one channel from the stored source, as a
// block brings its channels up to date; "PlainSlidingTransforms/window" is the bare work of
// the same windows: the Blackman weighting and CZvoFFT::fft of each.
//
//   BenchOfflinePowerChannels --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include "CAcquisitionSettings.h"
#include "CComputedDataChannel.h"
#include "CSlidingFourierWindow.h"
#include "CZvoFFT.h"

#include <benchmark/benchmark.h>

#include <bitset>
#include <cmath>
#include <deque>
#include <vector>

namespace {

constexpr double RATE = 1000;
constexpr size_t HOUR = 3600 * 1000;

// An ECG-like beat train of an hour: a spike every 800 to 900 ms on a slow drift.
const std::deque<float>& HourOfBeats()
{
    static const std::deque<float> ecg = [] {
        std::deque<float> s(HOUR);
        for (size_t i = 0; i < HOUR; ++i)
            s[i] = static_cast<float>(0.05 * std::sin(static_cast<double>(i) * 2e-4));
        size_t beat = 300;
        for (int k = 0; beat + 40 < HOUR; ++k) {
            for (size_t j = 0; j < 20; ++j)
                s[beat + j] += static_cast<float>(j < 10 ? j / 10.0 : (20 - j) / 10.0);
            beat += 800 + static_cast<size_t>(100 * (0.5 + 0.5 * std::sin(k * 0.37)));
        }
        return s;
    }();
    return ecg;
}

// The channel's definition over the hour in source 0; recomputed in full every time.
void Recompute(benchmark::State& state, int type, int subtype, double p1, double p2, double p3, double p4)
{
    CAcquisitionSettings settings;
    settings.m_speed = RATE;
    CComputedDataChannel::SourceTable sources(256, nullptr);
    sources[0] = &HourOfBeats();
    std::bitset<256> changed;
    std::vector<int> edges(256, 0);
    CCompChannelSettings d;
    d.m_function_type = type;
    d.m_subtype = subtype;
    d.m_source_channels[0] = 0;
    d.m_parameters[1] = p1;
    d.m_parameters[2] = p2;
    d.m_parameters[3] = p3;
    d.m_parameters[4] = p4;
    CComputedDataChannel channel(128);
    for (auto _ : state) {
        const int code = channel.GetCompDisplayDataVector(d, &settings, sources, changed, static_cast<int64_t>(HOUR),
                                                          edges.data(), true, nullptr, nullptr);
        benchmark::DoNotOptimize(code);
    }
    state.counters["samples"] = static_cast<double>(channel.GetNumPointsInChannel());
}

// The low band of the heart-rate variability, beats found between 0.6 and 0.3.
void HeartRateVariability(benchmark::State& state)
{
    Recompute(state, 11, 5, 0.6, 0.3, 0, 0);
}

// The Power function from 8 to 12 Hz at the "1 Hz" resolution.
void BandPowerOneHertz(benchmark::State& state)
{
    Recompute(state, 10, 0, 12, 8, 51, 1);
}

// The windows of the rows above over the hour, weighted and transformed, and nothing else.
void PlainSlidingTransforms(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    const size_t hop = static_cast<size_t>(n / 5);
    const std::deque<float>& x = HourOfBeats();
    std::vector<double> window(static_cast<size_t>(n)), re(static_cast<size_t>(n)), im(static_cast<size_t>(n));
    for (int k = 0; k < n; ++k)
        window[static_cast<size_t>(k)] = CSlidingFourierWindow::BlackmanWeight(k, n);
    CZvoFFT fft;
    for (auto _ : state) {
        for (size_t start = 0; start + static_cast<size_t>(n) <= HOUR; start += hop) {
            for (size_t k = 0; k < static_cast<size_t>(n); ++k) {
                re[k] = x[start + k] * window[k];
                im[k] = 0;
            }
            fft.fft(re.data(), im.data(), n);
            benchmark::DoNotOptimize(re.data());
        }
    }
}

} // namespace

BENCHMARK(HeartRateVariability)->Unit(benchmark::kMillisecond);
BENCHMARK(PlainSlidingTransforms)->ArgName("window")->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BandPowerOneHertz)->Unit(benchmark::kMillisecond);
BENCHMARK(PlainSlidingTransforms)->ArgName("window")->Arg(1000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
