// The data module's display window against its parts, and the sample search of Find
// against a plain loop.
//
// Window: 16 channels over three blocks of 60 s at 400, 2000 and 1000 samples per second,
// a window of 150 s from 15 s, shown at 2000 display points per second: 300 000 points per
// channel. SetDisplayTime (the whole display pass: the settled window, the stores brought
// up to date, the extraction, the separators, the marks and the padding) is set against
// BlocksAlone, the three CBlock::GetDataToDisplay calls of the same window.
//
// Search: CBlock::FindAndPlaceCursors kind 5 (next maximum) over 10 M samples that form one
// peak, against a plain loop that finds the same maximum in the same store.
#include "../tests/base/datamodule/DataModuleTestPeer.h"
#include "BenchAnalogInputs.h"
#include "CChannelUnitsSettings.h"
#include "CDataModule.h"
#include "CDisplayChannel.h"
#include "WxBenchmarkMain.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

using P = CDataModuleTestPeer;

constexpr size_t CHANNELS = 16;
constexpr double SECONDS = 60;
const double SPEEDS[] = {400, 2000, 1000};
constexpr double WINDOW_START = 15;
constexpr double WINDOW_TIME = 150;

void UseInputs(CAcquisitionSettings& s, double speed)
{
    benchinputs::UseAnalogInputs(s, speed, CHANNELS);
}

std::unique_ptr<CDataModule> ThreeBlockModule()
{
    auto module = std::make_unique<CDataModule>();
    UseInputs(module->GetAcquisitionSettings(), SPEEDS[0]);
    module->OnAcquisitionSettingsChanged(false);
    int number = 0;
    for (double speed : SPEEDS) {
        auto block = std::make_unique<COnlineBlock>();
        block->m_block_number = number++;
        UseInputs(block->m_acq_settings, speed);
        const auto points = static_cast<int64_t>(SECONDS * speed);
        block->m_acq_settings.m_num_points = points;
        block->SetupDataChannels();
        for (size_t c = 0; c < CHANNELS; ++c) {
            for (int64_t i = 0; i < points; ++i)
                block->m_analog_channels[c].AppendToOfflineDisplayData(static_cast<double>((i * (c + 1)) % 977));
        }
        for (int64_t i = 0; i < points; i += points / 20)
            block->AddMark(wxT("m"), static_cast<long>(i), -1);
        P::m_block_list(*module).push_back(std::move(block));
    }
    module->UpdateBlockList();
    return module;
}

void SetDisplayTime(benchmark::State& state)
{
    std::unique_ptr<CDataModule> module = ThreeBlockModule();
    double start = WINDOW_START;
    double time = WINDOW_TIME;
    float speed = 0;
    for (auto _ : state) {
        start = WINDOW_START;
        time = WINDOW_TIME;
        module->SetDisplayTime(start, time, speed);
        benchmark::DoNotOptimize(P::m_display_channels(*module).back().GetRawData(299999));
    }
    state.counters["points"] =
        static_cast<double>(P::m_display_channels(*module).front().GetNumPointsInDisplayBuffer());
    state.counters["speed"] = speed;
}
BENCHMARK(SetDisplayTime)->Unit(benchmark::kMillisecond);

void BlocksAlone(benchmark::State& state)
{
    std::unique_ptr<CDataModule> module = ThreeBlockModule();
    std::vector<CDisplayChannel>& channels = P::m_display_channels(*module);
    CAcquisitionSettings& document = module->GetAcquisitionSettings();
    std::vector<CMark> marks;
    for (auto& block : P::m_block_list(*module))
        block->UpdateChannelData(document, nullptr);
    for (auto _ : state) {
        state.PauseTiming();
        for (CDisplayChannel& channel : channels)
            channel.ReserveDataSize(300000, 1);
        marks.clear();
        state.ResumeTiming();
        double within = WINDOW_START;
        double remaining = WINDOW_TIME;
        int64_t separator = 0;
        for (auto& block : P::m_block_list(*module))
            block->GetDataToDisplay(within, remaining, 2000.0f, channels, marks, separator);
        benchmark::DoNotOptimize(channels.back().GetRawData(299999));
    }
}
BENCHMARK(BlocksAlone)->Unit(benchmark::kMillisecond);

// ---- The search.

constexpr int64_t SEARCH_SAMPLES = 10000000;
constexpr int64_t PEAK_AT = 7777777;

std::unique_ptr<CBlock> PeakBlock()
{
    auto block = std::make_unique<CBlock>(0);
    UseInputs(block->m_acq_settings, 10000);
    block->m_acq_settings.m_ain_calibration.resize(1);
    block->m_acq_settings.m_ain_used.reset();
    block->m_acq_settings.m_ain_used.set(0);
    block->m_acq_settings.m_num_points = SEARCH_SAMPLES;
    block->SetupDataChannels();
    // Below the low level at the start, then one long peak above it with its top at PEAK_AT.
    CDataChannel& channel = block->m_analog_channels[0];
    channel.AppendToOfflineDisplayData(0);
    for (int64_t i = 1; i < SEARCH_SAMPLES; ++i)
        channel.AppendToOfflineDisplayData(i == PEAK_AT ? 100.0 : 10.0 + static_cast<double>(i % 1000) * 0.001);
    CAcquisitionSettings document = block->m_acq_settings;
    block->UpdateChannelData(document, nullptr);
    return block;
}

void FindNextMaximum(benchmark::State& state)
{
    std::unique_ptr<CBlock> block = PeakBlock();
    int64_t found = 0;
    for (auto _ : state) {
        double time = 0;
        block->FindAndPlaceCursors(time, 0, 5, 5.0f, 1.0f);
        found = std::llround(time * 10000);
        benchmark::DoNotOptimize(found);
    }
    state.counters["found_at"] = static_cast<double>(found);
}
BENCHMARK(FindNextMaximum)->Unit(benchmark::kMillisecond);

void PlainMaximumLoop(benchmark::State& state)
{
    std::unique_ptr<CBlock> block = PeakBlock();
    const std::deque<float>& samples = *block->m_display_data[0];
    int64_t found = 0;
    for (auto _ : state) {
        float best = samples.front();
        int64_t at = 0;
        int64_t i = 0;
        for (const float v : samples) {
            if (v > best) {
                best = v;
                at = i;
            }
            ++i;
        }
        found = at;
        benchmark::DoNotOptimize(found);
    }
    state.counters["found_at"] = static_cast<double>(found);
}
BENCHMARK(PlainMaximumLoop)->Unit(benchmark::kMillisecond);

} // namespace
