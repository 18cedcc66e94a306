// The spike analysis: sorting 100,000 spikes into four types with the type averages against
// a plain loop doing the same comparisons and sums; the spike search over one hour at
// 20,000 samples/s alone and with the sorting that "Find Spikes" adds; filling "Cycles in
// Group" with 100,000 spikes and drawing it, beside a plain loop making the 100,000 row
// texts (goal: the fill within 200 ms). Needs a display: run under xvfb-run -a.
#include "CAutoMarkCalculation.h"
#include "CSpikeCalculationsDialog.h"
#include "CSpikeClassifierData.h"
#include "CVirtualCheckList.h"
#include "SpikeSorting.h"
#include "SpikeTypeList.h"

#include <benchmark/benchmark.h>
#include <wx/checklst.h>

#include <cmath>
#include <cstdio>
#include <deque>
#include <string>
#include <vector>

namespace {

constexpr size_t kSortedSpikes = 100000;
constexpr size_t kWaveform = 40;
constexpr int64_t kHourAt20k = 3600LL * 20000;

// Heights 0.5 to 3.5 and widths 200 to 1100 us spread over the four types' windows, each
// spike's waveform a bump of its height; the two summary records at the end.
struct SpikeSet
{
    SpikeSet()
    {
        for (size_t i = 0; i < kSortedSpikes; ++i) {
            CSpikeClassifierData s;
            s.m_height = 0.5 + 3.0 * double((i * 7919) % 1000) / 1000.0;
            s.m_width = 200 + 900.0 * double((i * 104729) % 1000) / 1000.0;
            records.push_back(s);
            std::deque<float> w(kWaveform);
            for (size_t j = 0; j < kWaveform; ++j)
                w[j] = float(s.m_height * std::exp(-0.05 * (double(j) - 20.0) * (double(j) - 20.0)));
            waveforms.push_back(std::move(w));
        }
        CSpikeClassifierData minimum;
        minimum.m_height = 0.5;
        minimum.m_width = 200;
        CSpikeClassifierData maximum;
        maximum.m_height = 3.5;
        maximum.m_width = 1100;
        records.push_back(minimum);
        records.push_back(maximum);
        windows = {{3.5, 0.5, 1100, 200},
                   {1.5, 0.5, 500, 200},
                   {2.5, 1.5, 800, 400},
                   {3.5, 2.5, 1100, 700},
                   {3.5, 0.5, 400, 200}};
    }
    std::vector<CSpikeClassifierData> records;
    std::vector<std::deque<float>> waveforms;
    std::vector<SpikeTypeWindow> windows;
};

const SpikeSet& Spikes()
{
    static const SpikeSet set;
    return set;
}

void SpikeSortingAndAverages(benchmark::State& state)
{
    std::vector<CSpikeClassifierData> records = Spikes().records;
    for (auto _ : state) {
        spikesorting::SortSpikesIntoTypes(records, Spikes().windows);
        auto averages = spikesorting::SpikeTypeAverages(records, Spikes().waveforms, Spikes().windows.size());
        benchmark::DoNotOptimize(averages);
    }
}
BENCHMARK(SpikeSortingAndAverages)->Unit(benchmark::kMillisecond);

// The same comparisons and sums written out once, without the engine's functions.
void SpikeSortingPlainLoop(benchmark::State& state)
{
    std::vector<CSpikeClassifierData> records = Spikes().records;
    const std::vector<SpikeTypeWindow>& windows = Spikes().windows;
    for (auto _ : state) {
        std::vector<std::vector<double>> sums(windows.size(), std::vector<double>(kWaveform, 0.0));
        std::vector<size_t> counts(windows.size(), 0);
        for (size_t i = 0; i < kSortedSpikes; ++i) {
            CSpikeClassifierData& s = records[i];
            int code = 0;
            for (size_t k = 1; k < windows.size(); ++k)
                if (windows[k].height_min <= s.m_height && s.m_height < windows[k].height_max &&
                    windows[k].width_min <= s.m_width && s.m_width < windows[k].width_max) {
                    code = int(k);
                    break;
                }
            s.m_type_code = code;
            const std::deque<float>& w = Spikes().waveforms[i];
            for (size_t j = 0; j < kWaveform; ++j)
                sums[size_t(code)][j] += double(w[j]);
            ++counts[size_t(code)];
        }
        benchmark::DoNotOptimize(sums);
        benchmark::DoNotOptimize(counts);
    }
}
BENCHMARK(SpikeSortingPlainLoop)->Unit(benchmark::kMillisecond);

// One hour at 20 kS/s: a spike of one of three heights every 50 ms over a little noise.
const std::deque<float>& HourOfSpikes()
{
    static const std::deque<float> data = [] {
        std::deque<float> d;
        for (int64_t i = 0; i < kHourAt20k; ++i) {
            const int64_t k = i / 1000;
            const double t = double(i % 1000 - 500) / 4.0;
            const double height = 1.0 + double(k % 3);
            d.push_back(float(height * std::exp(-0.5 * t * t) + 0.004 * std::sin(double(i) * 1.7)));
        }
        return d;
    }();
    return data;
}

// The thresholds of a display from 4 to 0.75 at sensitivity 15, a window of 2 ms.
const std::vector<double> kSearchSettings = {1, 15, 1, 4.0 / 15, 0.75 / 15, 0.002, 1};

void SpikeSearchHour(benchmark::State& state)
{
    const std::deque<float>& data = HourOfSpikes();
    CAutoMarkCalculation engine;
    size_t found = 0;
    for (auto _ : state) {
        std::vector<int> peaks;
        std::vector<CSpikeClassifierData> records;
        std::vector<std::deque<float>> waveforms;
        engine.FindSpike_Location(data, peaks, records, waveforms, 20000.0f, -1, -1, kSearchSettings, nullptr, 0.0);
        found = records.size();
    }
    state.counters["spikes"] = double(found);
}
BENCHMARK(SpikeSearchHour)->Unit(benchmark::kMillisecond)->Iterations(3);

// The search and what "Find Spikes" does with its records: sorting into four types and the
// type averages.
void SpikeSearchHourAndSorting(benchmark::State& state)
{
    const std::deque<float>& data = HourOfSpikes();
    CAutoMarkCalculation engine;
    for (auto _ : state) {
        std::vector<int> peaks;
        std::vector<CSpikeClassifierData> records;
        std::vector<std::deque<float>> waveforms;
        engine.FindSpike_Location(data, peaks, records, waveforms, 20000.0f, -1, -1, kSearchSettings, nullptr, 0.0);
        spikesorting::SortSpikesIntoTypes(records, Spikes().windows);
        auto averages = spikesorting::SpikeTypeAverages(records, waveforms, Spikes().windows.size());
        benchmark::DoNotOptimize(averages);
    }
}
BENCHMARK(SpikeSearchHourAndSorting)->Unit(benchmark::kMillisecond)->Iterations(3);

// "Cycles in Group" filled with 100,000 UnSorted spikes in the shown dialog, and drawn.
void CyclesInGroupFill(benchmark::State& state)
{
    auto* dialog = new CSpikeCalculationsDialog(nullptr, nullptr);
    dialog->m_spike_data = Spikes().records;
    for (size_t i = 0; i < kSortedSpikes; ++i)
        dialog->m_spike_data[i].m_type_code = 0;
    dialog->m_spike_types = spiketypes::LoadSpikeTypes({}, 0);
    dialog->Show();
    for (auto _ : state) {
        dialog->ShowCyclesInCurrentGroup();
        dialog->m_cycles_list->Update();
        benchmark::DoNotOptimize(dialog->m_cycles_list->GetCount());
    }
    state.counters["items"] = double(dialog->m_cycles_list->GetCount());
    dialog->Destroy();
}
BENCHMARK(CyclesInGroupFill)->Unit(benchmark::kMillisecond)->Iterations(3);

// The reference: the row texts of the same 100,000 spikes made by a plain loop.
void CyclesInGroupPlainTexts(benchmark::State& state)
{
    for (auto _ : state) {
        std::vector<std::string> texts;
        texts.reserve(kSortedSpikes);
        for (size_t i = 0; i < kSortedSpikes; ++i) {
            char text[16];
            std::snprintf(text, sizeof text, "%d", static_cast<int>(i));
            texts.emplace_back(text);
        }
        benchmark::DoNotOptimize(texts.data());
    }
}
BENCHMARK(CyclesInGroupPlainTexts)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

#include "WxGuiBenchmarkMain.h"
