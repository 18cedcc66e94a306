// One scroll step of the main window: the document takes a scroll event, then the redraw
// applies the window through the data module. One hour of 16 channels at 1000 samples per
// second, in one block; windows of 10 s and 60 s (at 1000 display points per second).
// ScrollStep alternates the thumb between two positions, so every step shows a new
// window; it must stay well inside one frame of a 60 Hz display (16.7 ms).
#include "../tests/base/datamodule/DataModuleTestPeer.h"
#include "CChannelUnitsSettings.h"
#include "CPlxDocument.h"
#include "WxBenchmarkMain.h"

#include <wx/event.h>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using P = CDataModuleTestPeer;

constexpr size_t HOUR_CHANNELS = 16;
constexpr double HOUR_SPEED = 1000;
constexpr int64_t HOUR_POINTS = 3600 * 1000;

// Quiet: the document shows nothing while measured.
class BenchQuietUi : public CDocumentUi
{
public:
    int MessageBox(const wxString&, const wxString&, long) override { return wxCANCEL; }
    void BeginBusyCursor() override {}
    void EndBusyCursor() override {}
    void LogMessage(const wxString&) override {}
};

void UseHourInputs(CAcquisitionSettings& s)
{
    s.m_speed = HOUR_SPEED;
    s.m_ain_calibration.assign(HOUR_CHANNELS, CChannelUnitsSettings());
    s.m_ain_used.reset();
    for (size_t c = 0; c < HOUR_CHANNELS; ++c) {
        s.m_ain_calibration[c].m_mode_index = 0;
        s.m_ain_used.set(c);
    }
}

std::unique_ptr<CPlxDocument> HourDocument()
{
    auto doc = std::make_unique<CPlxDocument>();
    doc->SetUi(std::make_unique<BenchQuietUi>());
    CDataModule& dm = doc->m_data_module;
    UseHourInputs(dm.GetAcquisitionSettings());
    auto block = std::make_unique<COnlineBlock>();
    block->m_block_number = 0;
    UseHourInputs(block->m_acq_settings);
    block->m_acq_settings.m_num_points = HOUR_POINTS;
    block->SetupDataChannels();
    for (size_t c = 0; c < HOUR_CHANNELS; ++c) {
        for (int64_t i = 0; i < HOUR_POINTS; ++i)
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
    doc->m_display_start = 0;
    doc->SetDisplayTime(static_cast<double>(state.range(0)));
    int step = 0;
    for (auto _ : state) {
        // 10 000 units over the hour: positions 4000 and 6000 are 24 and 36 minutes in.
        wxScrollEvent event(wxEVT_SCROLL_THUMBTRACK, 1, (step++ % 2) ? 4000 : 6000);
        doc->SetScrollPosition(event);
        doc->SetDisplayTime(-1);
        benchmark::DoNotOptimize(P::m_display_channels(doc->m_data_module).back().GetRawData(0));
    }
    state.counters["start_s"] = doc->m_display_start;
    state.counters["points"] =
        static_cast<double>(P::m_display_channels(doc->m_data_module).front().GetNumPointsInDisplayBuffer());
}
BENCHMARK(ScrollStep)->Arg(10)->Arg(60)->Unit(benchmark::kMillisecond);

} // namespace
