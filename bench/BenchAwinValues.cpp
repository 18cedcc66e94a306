// The analysis-window row of one channel, every function of the catalogue, over a region of
// 1,000,000 display points, beside a plain loop that computes the sum, the sum of squares,
// the minimum and the maximum over the same deque; the row should stay within twice the
// plain loop.
#include "CChannelUnitsSettings.h"
#include "CDisplayChannel.h"
#include "FN_STRUCT.h"
#include "../tests/support/ZvoTestDisplayWindow.h"

#include <benchmark/benchmark.h>
#include <wx/arrstr.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <random>
#include <vector>

namespace {

constexpr int AWIN_BENCH_POINTS = 1000000;

struct AwinBenchChannel
{
    // The channel is handed the address of units, which is declared ahead of it and so is built
    // before it and destroyed after it. This initialiser replaces the default one written at the
    // member.
    AwinBenchChannel() : channel(TestDisplayWindow(), 0, 0, &units, nullptr)
    {
        // A fixed seed gives the same noise, and so the same million values, on every run.
        std::mt19937 rng(30);
        std::normal_distribution<float> noise(0.0f, 1.0f);
        channel.ReserveDataSize(AWIN_BENCH_POINTS, 1);
        for (int i = 0; i < AWIN_BENCH_POINTS; ++i)
            channel.AddData(std::sin(static_cast<float>(i) / 500.0f) + 0.1f * noise(rng));
        // One entry per category, holding its number of subtypes: 22 + 5 + 6 + 3 = 36 functions in
        // the row. Category 1, subtype 0 lands at index 22, right after the last subtype of
        // category 0.
        const int sizes[] = {22, 5, 6, 3};
        for (int c = 0; c < 4; ++c)
            for (int f = 0; f < sizes[c]; ++f) {
                FN_STRUCT fn;
                fn.category_index = c;
                fn.subtype_index = f;
                functions.push_back(fn);
            }
        // The display window keeps a pointer to this member, so the bench object has to outlive
        // every use of the window; the static in AwinBench sees to that.
        TestDisplayWindow().p_awin_fn_struct_vector = &functions;
        TestDisplayWindow().m_current_display_speed = 1000.0f;
        TestDisplayWindow().m_awin_baseline = 0.1f;
        TestDisplayWindow().m_value_format_str = "%.3f";
        TestDisplayWindow().m_cursor1_point_index = 0;
        TestDisplayWindow().m_cursor2_point_index = AWIN_BENCH_POINTS - 1;
    }
    CChannelUnitsSettings units;
    CDisplayChannel channel{TestDisplayWindow()};
    std::vector<FN_STRUCT> functions;
};

AwinBenchChannel& AwinBench()
{
    // Built on the first call, which both benchmarks make before their timing loops, so the fill
    // is not measured.
    static AwinBenchChannel bench;
    return bench;
}

void AwinRowOfEveryFunction(benchmark::State& state)
{
    AwinBenchChannel& b = AwinBench();
    for (auto _ : state) {
        wxArrayString texts;
        b.channel.GetAwinValueVector(1.0, 1001.0, 0, nullptr, texts);
        benchmark::DoNotOptimize(texts);
    }
    state.SetItemsProcessed(state.iterations() * AWIN_BENCH_POINTS);
}
BENCHMARK(AwinRowOfEveryFunction)->Unit(benchmark::kMillisecond);

void AwinPlainSumsAndExtremes(benchmark::State& state)
{
    const std::deque<float>& values = AwinBench().channel.GetDisplayData();
    for (auto _ : state) {
        double sum = 0;
        double squares = 0;
        float lo = values.front();
        float hi = values.front();
        for (float v : values) {
            sum += v;
            // The cast comes before the product, so the square is formed in double and not rounded
            // to float first.
            squares += static_cast<double>(v) * v;
            lo = std::min(lo, v);
            hi = std::max(hi, v);
        }
        benchmark::DoNotOptimize(sum);
        benchmark::DoNotOptimize(squares);
        benchmark::DoNotOptimize(lo);
        benchmark::DoNotOptimize(hi);
    }
    state.SetItemsProcessed(state.iterations() * AWIN_BENCH_POINTS);
}
BENCHMARK(AwinPlainSumsAndExtremes)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
