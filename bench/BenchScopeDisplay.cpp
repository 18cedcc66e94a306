// The scope display's averaged pass against a plain loop over the same values.
//
// 100 sweeps (blocks) of 1 s at 10 000 samples per second, 16 channels: each pass shows
// 10 000 display points per channel and sweep. ScopeAverage is the whole pass
// (UpdateScopeDisplayGraph with every sweep selected and the average replacing the traces:
// extraction, separators and averaging); AverageSweepsAlone is the averaging step over
// display buffers already filled; PlainSumLoop sums the same 100 x 10 000 values per channel
// point by point from plain arrays, as a hand-written average would.
#include "../tests/base/datamodule/DataModuleTestPeer.h"
#include "BenchAnalogInputs.h"
#include "CDataModule.h"
#include "CDisplayChannel.h"
#include "WxBenchmarkMain.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

using P = CDataModuleTestPeer;

constexpr size_t SCOPE_CHANNELS = 16;
constexpr int SWEEPS = 100;
constexpr int64_t SWEEP_POINTS = 10000;
constexpr double SWEEP_SPEED = 10000;

float SweepSample(int sweep, size_t channel, int64_t i)
{
    return static_cast<float>((i * static_cast<int64_t>(channel + 1) + sweep * 37) % 1009);
}

void UseScopeInputs(CAcquisitionSettings& s)
{
    benchinputs::UseAnalogInputs(s, SWEEP_SPEED, SCOPE_CHANNELS);
    s.m_acquisition_mode = 1;
}

std::unique_ptr<CDataModule> SweepModule()
{
    auto module = std::make_unique<CDataModule>();
    UseScopeInputs(module->GetAcquisitionSettings());
    module->OnAcquisitionSettingsChanged(false);
    for (int b = 0; b < SWEEPS; ++b) {
        auto block = std::make_unique<COnlineBlock>();
        block->m_block_number = b;
        UseScopeInputs(block->m_acq_settings);
        block->m_acq_settings.m_num_points = SWEEP_POINTS;
        block->SetupDataChannels();
        for (size_t c = 0; c < SCOPE_CHANNELS; ++c) {
            for (int64_t i = 0; i < SWEEP_POINTS; ++i)
                block->m_analog_channels[c].AppendToOfflineDisplayData(SweepSample(b, c, i));
        }
        P::m_block_list(*module).push_back(std::move(block));
    }
    module->UpdateBlockList();
    return module;
}

double ScopePass(CDataModule& module, bool average)
{
    const std::vector<int> selection(SWEEPS, 1);
    int sweep = 0;
    double sweep_start = 0;
    double in_sweep = 0;
    double display_start = 0;
    double time = 1.0;
    float speed = 0;
    return module.UpdateScopeDisplayGraph(average, sweep, sweep_start, in_sweep, display_start, time, speed, selection);
}

void ScopeAverage(benchmark::State& state)
{
    std::unique_ptr<CDataModule> module = SweepModule();
    for (auto _ : state) {
        benchmark::DoNotOptimize(ScopePass(*module, true));
        benchmark::DoNotOptimize(P::m_display_channels(*module).back().GetRawData(9999));
    }
    state.counters["points"] =
        static_cast<double>(P::m_display_channels(*module).front().GetNumPointsInDisplayBuffer());
}
BENCHMARK(ScopeAverage)->Unit(benchmark::kMillisecond);

void AverageSweepsAlone(benchmark::State& state)
{
    std::unique_ptr<CDataModule> module = SweepModule();
    ScopePass(*module, false);
    std::vector<CDisplayChannel>& channels = P::m_display_channels(*module);
    for (auto _ : state) {
        for (CDisplayChannel& channel : channels)
            channel.AverageSweeps(false);
        benchmark::DoNotOptimize(channels.back().m_average_data.back());
    }
    state.counters["traces"] = static_cast<double>(channels.front().GetNumPointsInDisplayBuffer());
}
BENCHMARK(AverageSweepsAlone)->Unit(benchmark::kMillisecond);

void PlainSumLoop(benchmark::State& state)
{
    std::vector<std::vector<float>> values(SCOPE_CHANNELS);
    for (size_t c = 0; c < SCOPE_CHANNELS; ++c) {
        for (int s = 0; s < SWEEPS; ++s) {
            for (int64_t i = 0; i < SWEEP_POINTS; ++i)
                values[c].push_back(SweepSample(s, c, i));
        }
    }
    std::vector<float> sums(SWEEP_POINTS);
    for (auto _ : state) {
        for (size_t c = 0; c < SCOPE_CHANNELS; ++c) {
            std::fill(sums.begin(), sums.end(), 0.0f);
            const float* v = values[c].data();
            for (int s = 0; s < SWEEPS; ++s, v += SWEEP_POINTS) {
                for (int64_t i = 0; i < SWEEP_POINTS; ++i)
                    sums[static_cast<size_t>(i)] += v[i];
            }
            for (float& sum : sums)
                sum /= static_cast<float>(SWEEPS);
            benchmark::DoNotOptimize(sums.back());
        }
    }
}
BENCHMARK(PlainSumLoop)->Unit(benchmark::kMillisecond);

} // namespace
