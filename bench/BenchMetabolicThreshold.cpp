// The anaerobic threshold of a metabolic test over 3,600 breath rows (an hour at a breath a
// second): the segment search (zones, then the VO2 windows) with both least-squares lines and
// their crossing, against a plain loop over the same rows that finds the window rows and sums
// both lines' least squares directly. Microseconds per run.
#include "CMetabolicColumns.h"
#include "CMetabolicThreshold.h"
#include "CMetabolicZones.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace {

constexpr int BENCH_ROWS = 3600;

const CMetabolicColumns& Columns()
{
    static const CMetabolicColumns columns = CMetabolicColumns::ForMode(CMetabolicColumns::BREATH_BY_BREATH);
    return columns;
}

// Relative VO2 climbing from 5 to 50 with a little breath-to-breath noise, VCO2 bending up at
// 60 % of the test, the heart rate from 70 to 185.
const std::vector<std::vector<double>>& Rows()
{
    static const std::vector<std::vector<double>> rows = [] {
        std::vector<std::vector<double>> out(BENCH_ROWS, std::vector<double>(21, 0.0));
        for (int i = 0; i < BENCH_ROWS; ++i) {
            const double ramp = double(i) / BENCH_ROWS;
            const double vo2 = 5 + 45 * ramp + 0.4 * std::sin(i * 1.7);
            std::vector<double>& row = out[size_t(i)];
            row[size_t(Columns().rel_vo2)] = vo2;
            row[size_t(Columns().rel_vco2)] = 0.85 * vo2 + (ramp > 0.6 ? 30 * (ramp - 0.6) : 0.0);
            row[size_t(Columns().hr)] = 70 + 115 * ramp;
        }
        return out;
    }();
    return rows;
}

// No zone rows: the window pass decides, the longer path.
const std::vector<int>& NoZones()
{
    static const std::vector<int> zones(BENCH_ROWS, -1);
    return zones;
}

void BM_MetabolicThresholdSearchAndFits(benchmark::State& state)
{
    const auto& rows = Rows();
    for (auto _ : state) {
        const auto s = CMetabolicThreshold::FindSegments(rows, Columns(), NoZones(), BENCH_ROWS, 50.5, 0);
        const auto lines = CMetabolicThreshold::Fit(rows, Columns(), BENCH_ROWS, s);
        benchmark::DoNotOptimize(lines.at_vo2);
    }
}
BENCHMARK(BM_MetabolicThresholdSearchAndFits)->Unit(benchmark::kMicrosecond);

void BM_MetabolicThresholdSearchOnly(benchmark::State& state)
{
    const auto& rows = Rows();
    for (auto _ : state) {
        const auto s = CMetabolicThreshold::FindSegments(rows, Columns(), NoZones(), BENCH_ROWS, 50.5, 0);
        benchmark::DoNotOptimize(s.seg1_last);
    }
}
BENCHMARK(BM_MetabolicThresholdSearchOnly)->Unit(benchmark::kMicrosecond);

struct Sums
{
    double n = 0, x = 0, y = 0, xx = 0, xy = 0;
    void Add(double a, double b)
    {
        n += 1;
        x += a;
        y += b;
        xx += a * a;
        xy += a * b;
    }
    double Slope() const { return (n * xy - x * y) / (n * xx - x * x); }
    double Intercept() const { return (y - Slope() * x) / n; }
};

void BM_MetabolicThresholdPlainLoop(benchmark::State& state)
{
    const auto& rows = Rows();
    const int vo2 = Columns().rel_vo2;
    const int vco2 = Columns().rel_vco2;
    for (auto _ : state) {
        const double w = 50.5 / 5.0;
        Sums first, second;
        for (const std::vector<double>& row : rows) {
            const double x = row[size_t(vo2)];
            if (w < x && x < 2 * w)
                first.Add(x, row[size_t(vco2)]);
            if (3.8 * w < x && x < 4.8 * w)
                second.Add(x, row[size_t(vco2)]);
        }
        const double at = (second.Intercept() - first.Intercept()) / (first.Slope() - second.Slope());
        benchmark::DoNotOptimize(at);
    }
}
BENCHMARK(BM_MetabolicThresholdPlainLoop)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
