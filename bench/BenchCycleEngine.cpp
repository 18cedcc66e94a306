// The cycle-detection engine over one hour of ECG at 1000 samples per second: the R search
// and the derivative against plain loops doing the same arithmetic, and the block pass.
#include "CAutoMarkCalculation.h"
#include "CECGClassifierData.h"
#include "CMobdStream.h"
#include "CZvoDerivative.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <vector>

namespace {

constexpr int kHourAt1k = 3600 * 1000;
constexpr float kRate = 1000.0f;

// A beat every 0.9 s (4000 an hour): P, QRS and T waves, a slow baseline and a little
// deterministic noise.
const std::deque<float>& HourEcg()
{
    static const std::deque<float> record = [] {
        std::deque<float> d;
        for (int i = 0; i < kHourAt1k; ++i) {
            const double t = (i % 900) / 1000.0;
            auto wave = [t](double at, double width, double height) {
                return height * std::exp(-((t - at) / width) * ((t - at) / width));
            };
            const double beat = wave(0.15, 0.025, 0.15) - wave(0.283, 0.006, 0.15) + wave(0.30, 0.010, 1.0) -
                                wave(0.318, 0.006, 0.2) + wave(0.55, 0.045, 0.3);
            const double noise = 0.01 * std::sin(i * 1.7) * std::sin(i * 0.31);
            d.push_back(static_cast<float>(beat + 0.1 * std::sin(i * 0.0015) + noise));
        }
        return d;
    }();
    return record;
}

double MobdMaximum(const std::deque<float>& x)
{
    CMobdStream mobd;
    double top = 0;
    for (float v : x)
        top = std::max(top, static_cast<double>(mobd.Consume(v)));
    return top;
}

// The R search's thresholds at the sensitivity a user would take (10).
struct Thresholds
{
    Thresholds() : upper(static_cast<float>(MobdMaximum(HourEcg()) / 10)), lower(0.5f * upper) {}
    float upper;
    float lower;
};

const Thresholds& HourThresholds()
{
    static const Thresholds t;
    return t;
}

// The same MOBD stream over the hour, with nothing else: the floor of the R search.
void PlainMobdStream(benchmark::State& state)
{
    const std::deque<float>& x = HourEcg();
    for (auto _ : state) {
        CMobdStream mobd;
        float top = 0;
        for (float v : x)
            top = std::max(top, mobd.Consume(v));
        benchmark::DoNotOptimize(top);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(x.size()));
}

void FindECGrIndicesFromMOBD(benchmark::State& state)
{
    const std::deque<float>& x = HourEcg();
    const Thresholds& t = HourThresholds();
    std::vector<int> r;
    for (auto _ : state) {
        CAutoMarkCalculation::FindECGrIndicesFromMOBD(x, r, t.upper, t.lower, 0, -1, 601, nullptr, 0, 80);
        benchmark::DoNotOptimize(r.data());
    }
    state.counters["R waves"] = static_cast<double>(r.size());
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(x.size()));
}

// The three-sample-sum difference with nothing else: the floor of the derivative.
void PlainThreeSumDifference(benchmark::State& state)
{
    const std::deque<float>& x = HourEcg();
    std::deque<float> out(x.size());
    for (auto _ : state) {
        float s1 = 3 * x[0], s2 = s1, s3 = s1, x1 = x[0], x2 = x[0];
        auto o = out.begin();
        for (float v : x) {
            const float s = (x2 + x1) + v;
            *o++ = ((s - s3) * kRate) / 9.0f;
            s3 = s2;
            s2 = s1;
            s1 = s;
            x2 = x1;
            x1 = v;
        }
        benchmark::DoNotOptimize(out.back());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(x.size()));
}

void CalcDerivative(benchmark::State& state)
{
    const std::deque<float>& x = HourEcg();
    std::deque<float> out(x.size());
    for (auto _ : state) {
        CZvoDerivative d;
        d.CalcDerivative(x, out, kRate, 3, static_cast<unsigned>(x.size()), 0);
        benchmark::DoNotOptimize(d.m_max_derivative);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(x.size()));
}

// The block pass with the "Human" timing: R search, about 4000 classifier records and their
// one-second windows.
void BlockPass(benchmark::State& state)
{
    const std::deque<float>& x = HourEcg();
    std::vector<double> s(CAutoMarkCalculation::ECG_NUM_SETTINGS, 0.0);
    s[4] = 200, s[5] = 80, s[6] = 120, s[7] = 240, s[8] = 400, s[36] = 1000, s[37] = 40;
    s[CAutoMarkCalculation::ECG_UPPER_THRESHOLD] = HourThresholds().upper;
    s[CAutoMarkCalculation::ECG_LOWER_THRESHOLD] = HourThresholds().lower;
    size_t cycles = 0;
    for (auto _ : state) {
        std::vector<CECGClassifierData> records;
        std::vector<std::deque<float>> windows;
        CAutoMarkCalculation engine;
        engine.FindECG_R_Location(x, records, windows, kRate, 0, -1, s, 0, 0, nullptr, 0);
        cycles = records.size() - 2;
        benchmark::DoNotOptimize(windows.data());
    }
    state.counters["cycles"] = static_cast<double>(cycles);
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(x.size()));
}

} // namespace

BENCHMARK(PlainMobdStream)->Unit(benchmark::kMillisecond);
BENCHMARK(FindECGrIndicesFromMOBD)->Unit(benchmark::kMillisecond);
BENCHMARK(PlainThreeSumDifference)->Unit(benchmark::kMillisecond);
BENCHMARK(CalcDerivative)->Unit(benchmark::kMillisecond);
BENCHMARK(BlockPass)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
