// One scroll step of the main window: the document takes a scroll event, then the redraw
// applies the window through the data module. One hour of 16 channels at 1000 samples per
// second, in one block; windows of 10 s and 60 s (at 1000 display points per second).
// ScrollStep alternates the thumb between two positions, so every step shows a new
// window; it must stay well inside one frame of a 60 Hz display (16.7 ms).
#include "../tests/base/datamodule/DataModuleTestPeer.h"
#include "BenchAnalogInputs.h"
#include "BenchHourRecording.h"
#include "CPlxDocument.h"
#include "WxBenchmarkMain.h"

#include <wx/event.h>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using P = CDataModuleTestPeer;

void UseHourInputs(CAcquisitionSettings& s)
{
    benchinputs::UseAnalogInputs(s, benchhour::SPEED, benchhour::CHANNELS);
}

std::unique_ptr<CPlxDocument> HourDocument()
{
    auto doc = std::make_unique<CPlxDocument>();
    doc->SetUi(std::make_unique<benchhour::QuietUi>(wxCANCEL));
    CDataModule& dm = doc->DataModule();
    UseHourInputs(dm.GetAcquisitionSettings());
    auto block = std::make_unique<COnlineBlock>();
    block->m_block_number = 0;
    UseHourInputs(block->m_acq_settings);
    block->m_acq_settings.m_num_points = benchhour::SAMPLES;
    block->SetupDataChannels();
    for (size_t c = 0; c < static_cast<size_t>(benchhour::CHANNELS); ++c) {
        for (int64_t i = 0; i < benchhour::SAMPLES; ++i)
            block->m_analog_channels[c].AppendToOfflineDisplayData(static_cast<double>((i * (c + 1)) % 977));
    }
    P::m_block_list(dm).push_back(std::move(block));
    dm.UpdateBlockList();
    dm.OnAcquisitionSettingsChanged(false);
    doc->OnAcquisitionSettingsChanged();
    return doc;
}

void ScrollStep(benchmark::State& state)
{
    static std::unique_ptr<CPlxDocument> doc = HourDocument();
    doc->SetDisplayStart(0);
    doc->SetDisplayTime(static_cast<double>(state.range(0)));
    int step = 0;
    for (auto _ : state) {
        // 10 000 units over the hour: positions 4000 and 6000 are 24 and 36 minutes in.
        wxScrollEvent event(wxEVT_SCROLL_THUMBTRACK, 1, (step++ % 2) ? 4000 : 6000);
        doc->SetScrollPosition(event);
        doc->SetDisplayTime(-1);
        benchmark::DoNotOptimize(P::m_display_channels(doc->DataModule()).back().GetRawData(0));
    }
    state.counters["start_s"] = doc->DisplayStart();
    state.counters["points"] =
        static_cast<double>(P::m_display_channels(doc->DataModule()).front().GetNumPointsInDisplayBuffer());
}
BENCHMARK(ScrollStep)->Arg(10)->Arg(60)->Unit(benchmark::kMillisecond);

} // namespace
