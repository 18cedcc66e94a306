// The two-cursor measurements over a 300,000-point display buffer (the display pass's
// default limit) with the cursors spanning it, one benchmark per kind, beside a plain loop
// that computes the same smoothed slope and the extremes of values and slopes over the
// same deque. A cursor drag recalculates once per move, so each kind should stay well
// inside a quarter of a 60 Hz frame (4 ms).
#include "CTwoCursorCalculation.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <vector>

#include "WxBenchmarkMain.h"

namespace {

constexpr long kBufferPoints = 300000;
constexpr float kBufferRate = 1000.0f;

// Per kind: tidal breaths ending in a maximal inspiration and forced expiration; beats of
// P, QRS and T; pressure cycles with a notch; one broad peak.
std::deque<float> BenchTrace(int kind)
{
    std::deque<float> x;
    for (long i = 0; i < kBufferPoints; ++i) {
        // The pressure starts half a cycle in, so that its first point is no cycle minimum.
        const double t = i / static_cast<double>(kBufferRate) + (kind == 2 ? 0.5 : 0.0);
        const double phase = std::fmod(t, 1.0);
        double v = 0;
        switch (kind) {
        case 0:
            if (i < kBufferPoints - 20000)
                v = 2.5 + 0.25 * std::sin(2 * M_PI * t / 4);
            else if (i < kBufferPoints - 15000)
                v = 2.5 + 3.0 * (i - (kBufferPoints - 20000)) / 5000.0;
            else
                v = 0.5 + 5.0 * std::exp(-(i - (kBufferPoints - 15000)) / 1500.0);
            break;
        case 1:
            v = 0.15 * std::exp(-std::pow((phase - 0.15) / 0.03, 2)) + std::exp(-std::pow((phase - 0.3) / 0.01, 2)) -
                0.3 * std::exp(-std::pow((phase - 0.33) / 0.01, 2)) +
                0.3 * std::exp(-std::pow((phase - 0.6) / 0.05, 2));
            break;
        case 2:
            v = phase < 0.15 ? 80 + 40 * std::sin(M_PI / 2 * phase / 0.15)
                             : 80 + 40 * std::exp(-(phase - 0.15) / 0.4) - (phase > 0.3 && phase < 0.33 ? 3 : 0);
            break;
        default:
            v = 1 + 2 * std::exp(-std::pow((t - 150) / 40, 2));
            break;
        }
        x.push_back(static_cast<float>(v));
    }
    return x;
}

wxString BenchClock(long i)
{
    return wxString::Format("%ld", i);
}

void TwoCursorKind(benchmark::State& state)
{
    const int kind = static_cast<int>(state.range(0));
    const std::deque<float> x = BenchTrace(kind);
    const std::vector<double> setup = {0, 0, 0, 0, 0, 1, 75, 50, 25};
    bool ok = false;
    for (auto _ : state) {
        CTwoCursorCalculation calc(x, kBufferPoints, kBufferRate, BenchClock, "%.3f", kind);
        ok = calc.Run(1, kBufferPoints - 1, setup);
        benchmark::DoNotOptimize(calc.Texts().data());
    }
    state.counters["succeeded"] = ok ? 1 : 0;
}

// One pass of the smoothed slope and the extremes of values and slopes.
void PlainSlopeLoop(benchmark::State& state)
{
    const std::deque<float> x = BenchTrace(2);
    for (auto _ : state) {
        float w[6] = {x[0], x[0], x[0], x[0], x[0], x[0]};
        float hi = x[0], lo = x[0], dhi = 0, dlo = 0;
        for (float v : x) {
            std::copy(w + 1, w + 6, w);
            w[5] = v;
            const float d = ((w[3] + w[4] + w[5]) - (w[0] + w[1] + w[2])) * kBufferRate / 9.0f;
            hi = std::max(hi, v);
            lo = std::min(lo, v);
            dhi = std::max(dhi, d);
            dlo = std::min(dlo, d);
        }
        benchmark::DoNotOptimize(hi + lo + dhi + dlo);
    }
}

BENCHMARK(TwoCursorKind)->DenseRange(0, 3)->Unit(benchmark::kMicrosecond);
BENCHMARK(PlainSlopeLoop)->Unit(benchmark::kMicrosecond);

} // namespace
