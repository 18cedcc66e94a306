// Online evaluators of computed channels on the recording thread: frames per second of
// each evaluator over a 256-float online frame with a square wave in the timing channel,
// beside a plain loop that makes the same threshold test and count over the same floats.
//
//   BenchOnlineEvaluators --benchmark_filter=Periodic   the periodic measures
// Each row reports items_per_second in frames per second; the plain loops are the rows
// "PlainThresholdLoop" (absolute thresholds) and "PlainPercentLoop" (percent thresholds
// that follow the display range every frame).
#include "CChannelUnitsSettings.h"
#include "CCompChannelSettings.h"
#include "CComputedDataChannel.h"
#include "CZvoOnlineGenericFn.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <deque>
#include <vector>

namespace {

constexpr int MEASURED = 3;
constexpr int TIMING = 4;
constexpr size_t TABLE = 4096;
constexpr double RATE = 1000;

// The values of the two source channels, from tables so that the figures are those of the
// evaluators: a sine in ch1 and a square wave of period 97 between -1 and 1 in ch2.
struct Inputs
{
    Inputs() : measured(TABLE), timing(TABLE)
    {
        for (size_t i = 0; i < TABLE; ++i) {
            measured[i] = static_cast<float>(std::sin(static_cast<double>(i) * 0.01) * 3);
            timing[i] = i % 97 < 40 ? -1.0f : 1.0f;
        }
    }
    void Fill(std::array<float, 256>& frame, size_t i) const
    {
        frame[MEASURED] = measured[i & (TABLE - 1)];
        frame[TIMING] = timing[i & (TABLE - 1)];
    }
    std::vector<float> measured, timing;
};

const Inputs& Sources()
{
    static const Inputs inputs;
    return inputs;
}

CCompChannelSettings Definition(int type, int subtype, bool percent, CChannelUnitsSettings* units)
{
    CCompChannelSettings d;
    d.m_function_type = type;
    d.m_subtype = subtype;
    d.m_source_channels[0] = MEASURED;
    d.m_source_channels[1] = TIMING;
    d.m_source_units[0] = units;
    d.m_source_units[1] = units;
    d.m_parameters[1] = 0.5;
    d.m_parameters[2] = -0.5;
    d.m_parameters[3] = percent ? 50 : -1;
    d.m_parameters[4] = 10;
    return d;
}

// One evaluator, made by the channel's factory: range(0) the type, range(1) the subtype,
// range(2) 1 for percent thresholds.
void Evaluator(benchmark::State& state)
{
    CChannelUnitsSettings units;
    const CCompChannelSettings d =
        Definition(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), state.range(2) != 0, &units);
    CComputedDataChannel channel(128);
    channel.SetOnlineCompChannelSettings(d, RATE, nullptr);
    CZvoOnlineGenericFn* fn = channel.GetOnlineFunction();
    std::array<float, 256> frame{};
    const Inputs& inputs = Sources();
    size_t i = 0;
    for (auto _ : state) {
        inputs.Fill(frame, i++);
        benchmark::DoNotOptimize(fn->Eval(frame.data()));
    }
    state.SetItemsProcessed(state.iterations());
}

// The threshold test and count of the plain loops, written out with no call between.
struct PlainCycles
{
    void Step(double v, double upper, double lower)
    {
        ++counter;
        if (state == 1 && v > upper) {
            state = 2;
            if (last > 0)
                output = RATE * 60 / static_cast<double>(counter - last);
            last = counter;
        }
        if (v < lower)
            state = 1;
        if (v > upper)
            state = 2;
    }
    int state = 0;
    long long counter = 0, last = 0;
    double output = 0;
};

// The same frame writes and the same threshold test and count as the rate evaluator.
void PlainThresholdLoop(benchmark::State& state)
{
    std::array<float, 256> frame{};
    const Inputs& inputs = Sources();
    PlainCycles cycles;
    size_t i = 0;
    for (auto _ : state) {
        inputs.Fill(frame, i++);
        cycles.Step(frame[TIMING], 0.5, -0.5);
        benchmark::DoNotOptimize(static_cast<float>(cycles.output));
    }
    state.SetItemsProcessed(state.iterations());
}

// As above with the thresholds taken from the display range every frame.
void PlainPercentLoop(benchmark::State& state)
{
    std::array<float, 256> frame{};
    const Inputs& inputs = Sources();
    CChannelUnitsSettings units;
    const CChannelUnitsSettings* range = &units;
    benchmark::DoNotOptimize(range);
    PlainCycles cycles;
    size_t i = 0;
    for (auto _ : state) {
        inputs.Fill(frame, i++);
        const double high = range->m_display_max, low = range->m_display_min;
        const double span = high - low;
        const double level = 50 * span / 100 + low, half = 10 * span / 100 * 0.5;
        cycles.Step(frame[TIMING], level + half, level - half);
        benchmark::DoNotOptimize(static_cast<float>(cycles.output));
    }
    state.SetItemsProcessed(state.iterations());
}

// One frame through 32 raw-copy evaluators, each reading its own input and writing its
// value back into its channel's slot, as the block runs its computed channels.
void ThirtyTwoRawEvaluators(benchmark::State& state)
{
    std::deque<CComputedDataChannel> channels;
    std::vector<CZvoOnlineGenericFn*> fns;
    for (int k = 0; k < 32; ++k) {
        CCompChannelSettings d;
        d.m_function_type = 0;
        d.m_source_channels[0] = k;
        channels.emplace_back(128 + k);
        channels.back().SetOnlineCompChannelSettings(d, RATE, nullptr);
        fns.push_back(channels.back().GetOnlineFunction());
    }
    std::array<float, 256> frame{};
    const Inputs& inputs = Sources();
    size_t i = 0;
    for (auto _ : state) {
        for (int k = 0; k < 32; ++k)
            frame[static_cast<size_t>(k)] = inputs.measured[(i + static_cast<size_t>(k)) & (TABLE - 1)];
        ++i;
        for (int k = 0; k < 32; ++k)
            frame[static_cast<size_t>(128 + k)] = fns[static_cast<size_t>(k)]->Eval(frame.data());
        benchmark::DoNotOptimize(frame.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations());
}

void PeriodicRows(benchmark::internal::Benchmark* b)
{
    b->ArgNames({"type", "subtype", "percent"});
    for (int percent : {0, 1}) {
        for (int subtype : {0, 1, 2, 3, 4, 5, 9, 10, 13, 14, 15})
            b->Args({1, subtype, percent});
    }
}

} // namespace

BENCHMARK(PlainThresholdLoop);
BENCHMARK(PlainPercentLoop);
BENCHMARK(Evaluator)->Name("Raw")->Args({0, 0, 0})->ArgNames({"type", "subtype", "percent"});
BENCHMARK(Evaluator)->Name("Periodic")->Apply(PeriodicRows);
BENCHMARK(ThirtyTwoRawEvaluators);

BENCHMARK_MAIN();
