// The gain telegraph channel over 10 M frames: the online evaluator frame by frame and the
// offline routine over stored series, each against a plain loop that multiplies every
// signal sample by a fixed gain ratio over the same storage.
//
//   BenchGainTelegraph --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
// Goals: Eval within 2x of the plain loop over arrays, the offline routine within 1.5x of
// the plain loop over the stored series.
#include "CAcquisitionSettings.h"
#include "CCompChannelSettings.h"
#include "CComputedDataChannel.h"
#include "CZvoOnlineGainTelegraph.h"

#include <benchmark/benchmark.h>

#include <bitset>
#include <cmath>
#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

namespace {

constexpr int64_t TELEGRAPH_FRAMES = 10 * 1000 * 1000;
constexpr double TELEGRAPH_RATIO = 100.0 / 500.0;

// A 10 Hz sine at 1000 samples per second and a telegraph that steps through the gains of
// the table every 50,000 samples, as someone turning the gain knob would.
struct TelegraphSeries
{
    std::vector<float> signal, volts;
    std::deque<float> stored_signal, stored_volts;
};

const TelegraphSeries& Series()
{
    static const TelegraphSeries series = [] {
        TelegraphSeries s;
        s.signal.reserve(TELEGRAPH_FRAMES);
        s.volts.reserve(TELEGRAPH_FRAMES);
        for (int64_t i = 0; i < TELEGRAPH_FRAMES; ++i) {
            s.signal.push_back(static_cast<float>(std::sin(2 * M_PI * 10 * static_cast<double>(i) / 1000)));
            s.volts.push_back(0.2f + 0.4f * static_cast<float>((i / 50000) % 9));
        }
        s.stored_signal.assign(s.signal.begin(), s.signal.end());
        s.stored_volts.assign(s.volts.begin(), s.volts.end());
        return s;
    }();
    return series;
}

CCompChannelSettings TelegraphDefinition()
{
    CCompChannelSettings d;
    d.m_function_type = 13;
    d.m_subtype = 1;
    d.m_source_channels[0] = 0;
    d.m_source_channels[1] = 1;
    d.m_parameters[0] = 1000;
    d.m_parameters[1] = 0;
    return d;
}

void PlainGainLoopOverArrays(benchmark::State& state)
{
    const TelegraphSeries& s = Series();
    std::vector<float> out(TELEGRAPH_FRAMES);
    for (auto _ : state) {
        for (int64_t i = 0; i < TELEGRAPH_FRAMES; ++i)
            out[i] = static_cast<float>(s.signal[i] * TELEGRAPH_RATIO);
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * TELEGRAPH_FRAMES);
}
BENCHMARK(PlainGainLoopOverArrays)->Unit(benchmark::kMillisecond);

// The recording worker's view: one frame per instant, the evaluator behind its base.
void EvalFrames(benchmark::State& state)
{
    const TelegraphSeries& s = Series();
    CCompChannelSettings d = TelegraphDefinition();
    const std::unique_ptr<CZvoOnlineGenericFn> fn = std::make_unique<CZvoOnlineGainTelegraph>(&d);
    std::vector<float> out(TELEGRAPH_FRAMES);
    float frame[256] = {};
    for (auto _ : state) {
        for (int64_t i = 0; i < TELEGRAPH_FRAMES; ++i) {
            frame[0] = s.signal[i];
            frame[1] = s.volts[i];
            out[i] = fn->Eval(frame);
        }
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * TELEGRAPH_FRAMES);
}
BENCHMARK(EvalFrames)->Unit(benchmark::kMillisecond);

void PlainGainLoopOverStoredSeries(benchmark::State& state)
{
    const TelegraphSeries& s = Series();
    std::deque<float> out(TELEGRAPH_FRAMES);
    for (auto _ : state) {
        auto in = s.stored_signal.begin();
        for (auto o = out.begin(); o != out.end(); ++o, ++in)
            *o = static_cast<float>(*in * TELEGRAPH_RATIO);
        benchmark::DoNotOptimize(out.front());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * TELEGRAPH_FRAMES);
}
BENCHMARK(PlainGainLoopOverStoredSeries)->Unit(benchmark::kMillisecond);

// The channel's whole offline pass: the store is refilled and rescaled each time.
void OfflineRoutine(benchmark::State& state)
{
    const TelegraphSeries& s = Series();
    CAcquisitionSettings settings;
    settings.m_speed = 1000;
    CComputedDataChannel::SourceTable sources(256, nullptr);
    sources[0] = &s.stored_signal;
    sources[1] = &s.stored_volts;
    std::vector<int> edges(256, 0);
    std::bitset<256> changed;
    CComputedDataChannel channel(128);
    for (auto _ : state) {
        CCompChannelSettings d = TelegraphDefinition();
        benchmark::DoNotOptimize(channel.GetCompDisplayDataVector(d, &settings, sources, changed, TELEGRAPH_FRAMES,
                                                                  edges.data(), true, nullptr, nullptr));
    }
    if (channel.GetNumPointsInChannel() != static_cast<uint64_t>(TELEGRAPH_FRAMES))
        state.SkipWithError("the channel was not computed in full");
    state.SetItemsProcessed(state.iterations() * TELEGRAPH_FRAMES);
}
BENCHMARK(OfflineRoutine)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
