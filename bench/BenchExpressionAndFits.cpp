// Speed of the expression parser's evaluation, the least-absolute-deviation polynomial fit
// and the Levenberg-Marquardt Hill fit.
#include "CCurveFit.h"
#include "FunctionParser.h"
#include "LevenbergMarquardt.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <new>
#include <random>
#include <vector>

// Every allocation of the program is counted, so a benchmark can show that its loop makes
// none. The replacement pairs malloc with free, which GCC cannot see across the calls.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace {
// Constant-initialized, so allocations made by static constructors before main are counted
// correctly.
std::atomic<long> g_allocations{0};
}

// The default array form of new calls this one, so vectors and arrays are counted alike.
void* operator new(size_t size)
{
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, but new must give a valid pointer even for size zero, hence at
    // least one byte.
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}

void operator delete(void* p) noexcept
{
    std::free(p);
}

// Compilers may call this sized form instead of the plain one, so both must release with free.
void operator delete(void* p, size_t) noexcept
{
    std::free(p);
}

namespace {

// Nine letters, ten operators: the channel-math shape of the recording thread.
void BM_EvalArrayNineLettersTenOperators(benchmark::State& state)
{
    FunctionParser parser;
    // Parse returns -1 on success. The letters bind by position: A reads values[0] and T reads
    // values[8].
    if (parser.Parse(L"(A+B)*C-D/E+F*G^2-H*T+A", 9, 'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 'T') != -1) {
        state.SkipWithError("parse failed");
        return;
    }
    // With these values the result is -2.25 - 3.6 + 3 + 0.001 + 1.5 = -1.349.
    double values[9] = {1.5, -2.25, 3.0, 4.5, 1.25, 0.75, 2.0, -1.0, 0.001};
    double sink = 0;
    // Read after parsing, so the counter shows only what the evaluations allocate.
    const long before = g_allocations.load();
    for (auto _ : state) {
        values[8] += 1e-9;
        sink += parser.Eval(values);
    }
    benchmark::DoNotOptimize(sink);
    state.counters["allocations"] = static_cast<double>(g_allocations.load() - before);
    state.counters["evals_per_s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_EvalArrayNineLettersTenOperators);

void BM_LeastAbsoluteDeviationDegree4With500Points(benchmark::State& state)
{
    std::mt19937 rng(5);
    std::normal_distribution<double> noise(0.0, 0.2);
    std::vector<double> x, y;
    for (int i = 0; i < 500; ++i) {
        // Spreads 500 points evenly from -2 to 2, both ends included. The fixed seed repeats the
        // same noise in every run.
        const double v = -2.0 + 4.0 * i / 499.0;
        x.push_back(v);
        y.push_back(1 - v + 0.5 * v * v - 0.2 * v * v * v + 0.05 * v * v * v * v + noise(rng));
    }
    CCurveFit fit;
    for (auto _ : state) {
        double r = 0, sse = 0;
        std::vector<double> c;
        benchmark::DoNotOptimize(fit.FitData(1, x, y, r, sse, c, 4));
    }
    state.SetLabel("FitData model 1, degree 4");
}
BENCHMARK(BM_LeastAbsoluteDeviationDegree4With500Points)->Unit(benchmark::kMillisecond);

// At x = p[3] the power is 1, so the curve is halfway between p[1] and p[2]: 50 for 95 and 5.
double Hill(double x, const double* p)
{
    return p[2] + (p[1] - p[2]) / (std::pow(10.0, (p[3] - x) * p[0]) + 1.0);
}

void BM_LevenbergMarquardtHill(benchmark::State& state)
{
    std::mt19937 rng(3);
    std::normal_distribution<double> noise(0.0, 2.0);
    const double truth[4] = {1.2, 95, 5, 0.3};
    std::vector<double> t, y;
    for (double x = -3; x <= 3.001; x += 0.5) {
        t.push_back(x);
        y.push_back(Hill(x, truth) + noise(rng));
    }
    lm_status_struct status{};
    for (auto _ : state) {
        // The fit overwrites p, so each pass resets the start. Otherwise later passes would begin
        // at the solution.
        double p[4] = {1, 90, 10, 0};
        lmcurve_fit(4, p, static_cast<int>(t.size()), t.data(), y.data(), Hill, &lm_control_double, &status);
        benchmark::DoNotOptimize(p[0]);
    }
    // Data and start are the same in each pass, so the last status stands for them all.
    state.counters["nfev"] = status.nfev;
    state.counters["outcome"] = status.outcome;
}
BENCHMARK(BM_LevenbergMarquardtHill)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
