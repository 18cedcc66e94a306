// The event-related potential analysis over one hour at 1,000 samples per second with 3,600
// stimuli, segments of 1,100 samples (100 ms before, 1,000 ms after): both stimulus kinds
// averaged and measured (the averaging half of Calculate; the segment search is timed with
// the block's pass), the stimulus view's curves of 3,600 segments built, and the export text
// of two 1,100-sample averages beside a plain fprintf loop. Milliseconds per run.
#include "CERPAverageExport.h"
#include "CERPGraphData.h"
#include "CERPStimulusData.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <vector>

// The toolkit initialised: the stimulus view's curves are built on threads of its own.
#include "WxBenchmarkMain.h"

namespace {

constexpr int ERP_BENCH_STIMULI = 3600;
constexpr int ERP_BENCH_LENGTH = 1100;

std::vector<CERPStimulusData> ErpBenchStimuli()
{
    std::vector<CERPStimulusData> stimuli(2);
    for (int s = 0; s < ERP_BENCH_STIMULI; ++s) {
        CERPStimulusData& entry = stimuli[size_t(s % 2)];
        entry.m_segments.emplace_back();
        for (int i = 0; i < ERP_BENCH_LENGTH; ++i)
            entry.m_segments.back().m_samples.push_back(float(std::sin(0.01 * (i + s)) + 0.001 * s));
        entry.m_included.push_back(int32_t(entry.m_segments.size() - 1));
    }
    return stimuli;
}

std::vector<double> ErpBenchNumbers()
{
    std::vector<double> numbers(20, 0.0);
    numbers[2] = 1;
    numbers[4] = 100;
    numbers[5] = 1000;
    numbers[9] = 500;
    for (int k = 0; k < 6; ++k)
        numbers[size_t(13 + k)] = 100 + 150 * k;
    return numbers;
}

// Both kinds averaged once.
std::vector<CERPStimulusData> ErpBenchAveraged()
{
    std::vector<CERPStimulusData> stimuli = ErpBenchStimuli();
    std::vector<double> numbers = ErpBenchNumbers();
    std::vector<double> row;
    for (CERPStimulusData& entry : stimuli)
        entry.CalculateAverageSegment(numbers, row, 1000.0);
    return stimuli;
}

void BM_ERPAverageBothStimuli(benchmark::State& state)
{
    std::vector<CERPStimulusData> stimuli = ErpBenchStimuli();
    std::vector<double> numbers = ErpBenchNumbers();
    std::vector<double> row;
    for (auto _ : state) {
        for (CERPStimulusData& entry : stimuli)
            entry.CalculateAverageSegment(numbers, row, 1000.0);
        benchmark::DoNotOptimize(row.data());
    }
}
BENCHMARK(BM_ERPAverageBothStimuli)->Unit(benchmark::kMillisecond);

void BM_ERPStimulusViewCurves(benchmark::State& state)
{
    std::vector<CERPStimulusData> stimuli(1);
    for (int s = 0; s < ERP_BENCH_STIMULI; ++s) {
        stimuli[0].m_segments.emplace_back();
        for (int i = 0; i < ERP_BENCH_LENGTH; ++i)
            stimuli[0].m_segments.back().m_samples.push_back(float(std::sin(0.01 * (i + s))));
        stimuli[0].m_included.push_back(s);
    }
    std::vector<double> numbers = ErpBenchNumbers();
    std::vector<double> row;
    stimuli[0].CalculateAverageSegment(numbers, row, 1000.0);
    CERPGraphData graph;
    CERPGraphData::View view;
    view.checked.assign(ERP_BENCH_STIMULI, true);
    view.selected = 0;
    view.window_start_ms = -100;
    view.window_end_ms = 1000;
    view.rate = 1000;
    for (auto _ : state) {
        graph.Build(stimuli, view);
        benchmark::DoNotOptimize(graph.m_segment_curves.data());
    }
}
BENCHMARK(BM_ERPStimulusViewCurves)->Unit(benchmark::kMillisecond);

void BM_ERPExportText(benchmark::State& state)
{
    const std::vector<CERPStimulusData> stimuli = ErpBenchAveraged();
    for (auto _ : state) {
        wxString text = CERPAverageExport::Text(stimuli);
        benchmark::DoNotOptimize(text.wx_str());
    }
}
BENCHMARK(BM_ERPExportText)->Unit(benchmark::kMillisecond);

void BM_ERPExportPlainFprintf(benchmark::State& state)
{
    const std::vector<CERPStimulusData> stimuli = ErpBenchAveraged();
    for (auto _ : state) {
        FILE* file = std::fopen("/dev/null", "wb");
        std::fprintf(file, "Average ERP Segment Data\n");
        for (size_t i = 0; i < stimuli[0].m_average.size(); ++i) {
            for (const CERPStimulusData& entry : stimuli)
                std::fprintf(file, "%f, ", entry.m_average[i]);
            std::fprintf(file, "\n");
        }
        std::fclose(file);
    }
}
BENCHMARK(BM_ERPExportPlainFprintf)->Unit(benchmark::kMillisecond);

} // namespace
