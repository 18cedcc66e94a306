// The spike analysis's graphs and measurements: the spike graph with 10,000 curves of 200
// points and the sorting graph with 100,000 dots, each drawn into the results chart's picture;
// the histogram of 100,000 spikes against a plain counting loop; the histogram and average
// exports' texts against plain fprintf loops writing the same numbers. Needs a display: run
// under xvfb-run -a.
#include "CSpikeCalculationsDialog.h"
#include "CSpikeClassifierData.h"
#include "CXYDataChart.h"
#include "SpikeMeasurements.h"
#include "SpikeTypeList.h"

#include <benchmark/benchmark.h>
#include <wx/bitmap.h>

#include <cmath>
#include <cstdio>
#include <deque>
#include <vector>

namespace {

constexpr size_t kSpikes = 100000;

// 100,000 spikes over ten minutes at 20 kS/s in four types.
std::vector<CSpikeClassifierData> HistogramSpikes()
{
    std::vector<CSpikeClassifierData> records;
    for (size_t i = 0; i < kSpikes; ++i) {
        CSpikeClassifierData s;
        s.m_position = int64_t(i) * 120 + int64_t((i * 7919) % 97);
        s.m_type_code = int((i * 104729) % 4);
        s.m_height = 0.5 + 3.0 * double((i * 7919) % 1000) / 1000.0;
        s.m_width = 200 + 900.0 * double((i * 104729) % 1000) / 1000.0;
        records.push_back(s);
    }
    records.emplace_back();
    records.emplace_back();
    return records;
}

void SpikeHistogram100k(benchmark::State& state)
{
    const std::vector<CSpikeClassifierData> records = HistogramSpikes();
    for (auto _ : state)
        benchmark::DoNotOptimize(spikemeasure::BuildSpikeHistogram(records, 4, 20000.0f, 1.0));
}
BENCHMARK(SpikeHistogram100k)->Unit(benchmark::kMillisecond);

// The same counts, positions and intervals written out once.
void SpikeHistogramPlainLoop(benchmark::State& state)
{
    const std::vector<CSpikeClassifierData> records = HistogramSpikes();
    for (auto _ : state) {
        const double w = 20000.0;
        const int64_t first = records[0].m_position;
        const size_t bins = size_t(std::ceil(double(records[kSpikes - 1].m_position - first + 1) / w)) + 1;
        std::vector<double> counts(4 * bins, 0.0);
        std::vector<std::vector<int64_t>> positions(4);
        double longest = 0;
        double shortest = 1e300;
        for (size_t i = 0; i < kSpikes; ++i) {
            const size_t t = size_t(std::max(records[i].m_type_code, 0));
            counts[t * bins + size_t(double(records[i].m_position - first) / w)] += 1;
            positions[t].push_back(records[i].m_position);
            if (positions[t].size() > 1) {
                const double interval = double(float(double(records[i].m_position - positions[t].end()[-2]) / w));
                longest = std::max(longest, interval);
                shortest = std::min(shortest, interval);
            }
        }
        benchmark::DoNotOptimize(counts);
        benchmark::DoNotOptimize(longest + shortest);
    }
}
BENCHMARK(SpikeHistogramPlainLoop)->Unit(benchmark::kMillisecond);

void SpikeHistogramExportText(benchmark::State& state)
{
    const spikemeasure::SpikeHistogram h = spikemeasure::BuildSpikeHistogram(HistogramSpikes(), 4, 20000.0f, 0.01);
    for (auto _ : state)
        benchmark::DoNotOptimize(spikemeasure::HistogramExportText(h, 0.01).utf8_str());
    state.counters["bins"] = double(h.num_bins);
}
BENCHMARK(SpikeHistogramExportText)->Unit(benchmark::kMillisecond);

void SpikeHistogramExportFprintf(benchmark::State& state)
{
    const spikemeasure::SpikeHistogram h = spikemeasure::BuildSpikeHistogram(HistogramSpikes(), 4, 20000.0f, 0.01);
    std::FILE* out = std::fopen("/dev/null", "wb");
    for (auto _ : state) {
        std::fprintf(out, "Spike Histogram Data\nTime,Unsorted,Type A,Type B,Type C,\n");
        for (size_t i = 0; i < h.num_bins; ++i) {
            std::fprintf(out, "%f,", double(float(double(i) * 0.01)));
            for (size_t t = 0; t < 4; ++t)
                std::fprintf(out, "%g,", h.Count(t, i));
            std::fprintf(out, "\n");
        }
    }
    std::fclose(out);
}
BENCHMARK(SpikeHistogramExportFprintf)->Unit(benchmark::kMillisecond);

std::vector<std::deque<float>> Averages()
{
    std::vector<std::deque<float>> averages(4, std::deque<float>(20000));
    for (size_t t = 0; t < 4; ++t)
        for (size_t j = 0; j < 20000; ++j)
            averages[t][j] = float(std::sin(double(j) * 0.01) * double(t + 1));
    return averages;
}

void SpikeAverageExportText(benchmark::State& state)
{
    const auto averages = Averages();
    for (auto _ : state)
        benchmark::DoNotOptimize(spikemeasure::AverageExportText(averages, 20000.0f).utf8_str());
}
BENCHMARK(SpikeAverageExportText)->Unit(benchmark::kMillisecond);

void SpikeAverageExportFprintf(benchmark::State& state)
{
    const auto averages = Averages();
    std::FILE* out = std::fopen("/dev/null", "wb");
    for (auto _ : state) {
        std::fprintf(out, "Average SPIKE Cycle Data\nTime (ms),Group1,Group2,Group3,Group4,\n");
        for (size_t j = 0; j < 20000; ++j) {
            std::fprintf(out, "%f,", double(float(float(j) * 0.05f)));
            for (const auto& a : averages)
                std::fprintf(out, "%f,", double(a[j]));
            std::fprintf(out, "\n");
        }
    }
    std::fclose(out);
}
BENCHMARK(SpikeAverageExportFprintf)->Unit(benchmark::kMillisecond);

// The results chart of a spike dialog, 800 x 500, with the given series.
struct ChartBench
{
    ChartBench()
    {
        dialog = new CSpikeCalculationsDialog(nullptr, nullptr);
        dialog->m_xy_chart->SetSize(800, 500);
    }
    ~ChartBench() { dialog->Destroy(); }
    CSpikeCalculationsDialog* dialog = nullptr;
};

void SpikeGraph10kCurves(benchmark::State& state)
{
    ChartBench bench;
    CSpikeCalculationsDialog& d = *bench.dialog;
    d.m_spike_curves.assign(10000, {});
    for (size_t k = 0; k < d.m_spike_curves.size(); ++k)
        for (int j = 0; j < 200; ++j)
            d.m_spike_curves[k].emplace_back(j / 199.0,
                                             0.5 + 0.4 * std::exp(-0.01 * (j - 100) * (j - 100)) * (1 + k % 7) / 8);
    d.m_spike_curve_spikes.assign(10000, 0);
    d.DrawSPIKEGraph();
    for (auto _ : state)
        benchmark::DoNotOptimize(d.m_xy_chart->GetBitmap());
}
BENCHMARK(SpikeGraph10kCurves)->Unit(benchmark::kMillisecond)->Iterations(5);

void SortingGraph100kDots(benchmark::State& state)
{
    ChartBench bench;
    CSpikeCalculationsDialog& d = *bench.dialog;
    d.m_spike_types = spiketypes::LoadSpikeTypes({}, 0);
    spiketypes::AddSpikeType(d.m_spike_types);
    d.m_sorting_points.assign(2, {});
    for (size_t i = 0; i < kSpikes; ++i)
        d.m_sorting_points[i % 2].emplace_back(double((i * 7919) % 1000) / 1000.0,
                                               double((i * 104729) % 1000) / 1000.0);
    d.m_graph_series = {&d.m_sorting_points[0], &d.m_sorting_points[1]};
    d.m_graph_colours = {wxColour(192, 192, 192), wxColour(255, 0, 0)};
    d.m_xy_chart->UpdateData(d.m_graph_series, d.m_graph_colours, {0, 0});
    for (auto _ : state)
        benchmark::DoNotOptimize(d.m_xy_chart->GetBitmap());
}
BENCHMARK(SortingGraph100kDots)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

#include "WxGuiBenchmarkMain.h"
