// Per-sample filters of the recording thread and record filtering of stored channels.
#include "CCompChannelSettings.h"
#include "CIIRBesselFilter.h"
#include "CZvoFilter.h"
#include "CZvoPeriodic.h"
#include "MovingAverageFilter.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <deque>
#include <vector>

namespace {

// 3,600,000 samples; the whole-record benchmarks count this many items per iteration.
constexpr int kHourAt1k = 3600 * 1000;

// Input samples from a table, so that the figures are those of the filters alone.
double Sample(int i)
{
    static const std::vector<double> table = [] {
        std::vector<double> t(4096);
        for (size_t k = 0; k < t.size(); ++k)
            t[k] = std::sin(k * 0.01) + 0.25 * std::sin(k * 0.37);
        return t;
    }();
    // The mask wraps the index because 4096 is a power of two: i = 5000 reads entry 904. The
    // per-sample loops can thus run for any number of iterations on a small table.
    return table[static_cast<size_t>(i) & 4095];
}

// One hour at 1000 samples per second of a pulse train at 72 per minute.
const std::deque<float>& HourRecord()
{
    static const std::deque<float> record = [] {
        std::deque<float> d;
        for (int i = 0; i < kHourAt1k; ++i)
        {
            // 60,000 ms / 72 is 833.3, cut to 833 samples per beat.
            const int phase = i % 833;
            // A triangle 40 samples wide: 0 at phase 0, 0.5 at phase 10, 1 at phase 20, then down
            // to 0 at phase 40. The slow sine moves the baseline by at most 0.05.
            d.push_back(static_cast<float>((phase < 40 ? 1.0 - std::fabs(phase - 20) / 20.0 : 0.0) +
                                           0.05 * std::sin(i * 0.002)));
        }
        return d;
    }();
    return record;
}

// The filter is set up once, before the loop, so its design is not timed. It keeps its state from
// call to call, and one iteration is one sample, which makes items per second samples per second.
void FirSampleBySample(benchmark::State& state)
{
    CZvoFilter f;
    if (state.range(0) == 0)
        f.SetParameters(1000, 0, 40, 201, 0);  // low-pass
    else
        f.SetParameters(1000, 5, 40, 201, 0);  // band-pass: two kernels
    int i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(f.FilterData(Sample(i++)));
    state.SetItemsProcessed(state.iterations());
}

// The upper cut-off of 500 is half the sampling rate of 1000, the highest frequency such a record
// can hold, so only the edge at 5 matters.
void FirHighPassSampleBySample(benchmark::State& state)
{
    CZvoFilter f;
    f.SetParameters(1000, 5, 500, 201, 0);
    int i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(f.FilterHPData(Sample(i++)));
    state.SetItemsProcessed(state.iterations());
}

// As with the FIR, the set-up stays outside the loop and one iteration clocks in one sample.
void IirClockIn(benchmark::State& state)
{
    CIIRBesselFilter f;
    f.SetOnlineFilter(0.01, 1000, 0, 0);
    int i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(f.ClockIn(Sample(i++)));
    state.SetItemsProcessed(state.iterations());
}

void IirHighPassClockIn(benchmark::State& state)
{
    CIIRBesselFilter f;
    f.SetOnlineFilter(0.001, 1000, 1, 1);
    int i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(f.HPFClockIn(Sample(i++)));
    state.SetItemsProcessed(state.iterations());
}

void MovingAverage(benchmark::State& state)
{
    MovingAverageFilter f(100);
    int i = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(f.AddData(Sample(i++)));
    state.SetItemsProcessed(state.iterations());
}

void FirRecordOneHour(benchmark::State& state)
{
    const std::deque<float>& in = HourRecord();
    std::deque<float> out;
    for (auto _ : state)
    {
        // A new filter for each pass keeps the state of the last one out; its set-up is therefore
        // part of the time, spread over the whole hour of samples.
        CZvoFilter f;
        f.SetParameters(1000, 0, 40, 201, 0);
        f.FilterData(in, out, kHourAt1k);
        benchmark::DoNotOptimize(out.back());
    }
    state.SetItemsProcessed(state.iterations() * kHourAt1k);
}

void PeriodicRateOneHour(benchmark::State& state)
{
    const std::deque<float>& in = HourRecord();
    // Sized in full beforehand, so the engine has a slot for every sample and out.back() is valid.
    std::deque<float> out(kHourAt1k);
    CCompChannelSettings s;
    // The benchmark's argument selects the calculation; each Arg in the registration below runs
    // and is reported separately.
    s.m_subtype = static_cast<int>(state.range(0));
    s.m_parameters[0] = 1000;
    // Pulses peak between 0.95 and 1.05 and the baseline stays within 0.05 of zero, so 0.6 and 0.4
    // both lie on the slopes of every beat.
    s.m_parameters[1] = 0.6;
    s.m_parameters[2] = 0.4;
    s.m_extra_parameters = {10, 1, 30, 220, 1};
    for (auto _ : state)
    {
        CZvoPeriodic engine(s);
        // The same record serves as both inputs.
        engine.CalculatePeriodic(in, in, out, kHourAt1k);
        benchmark::DoNotOptimize(out.back());
    }
    state.SetItemsProcessed(state.iterations() * kHourAt1k);
}

}  // namespace

BENCHMARK(FirSampleBySample)->Arg(0)->Arg(1);
BENCHMARK(FirHighPassSampleBySample);
BENCHMARK(IirClockIn);
BENCHMARK(IirHighPassClockIn);
BENCHMARK(MovingAverage);
BENCHMARK(FirRecordOneHour)->Unit(benchmark::kMillisecond);
BENCHMARK(PeriodicRateOneHour)->Arg(0)->Arg(9)->Arg(11)->Arg(16)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
