// The stimulus-response dialog opened with 256 channel titles, 1,000 stimuli and 1,000
// responses (and with each alone): created, filled by SendDataToDialog and laid out. Milliseconds per run; the
// goal is 200 ms. Needs a display: run under xvfb-run -a.
#include "CStimulusResponseDialog.h"
#include "WxGuiBenchmarkMain.h"

#include <benchmark/benchmark.h>

#include <map>

namespace {

void StimRespDialogOpen(benchmark::State& state)
{
    std::map<int, wxString> titles;
    for (int i = 0; i < state.range(0); ++i)
        titles[i] = wxString::Format(wxT("Channel %d"), i + 1);
    CStimRespMeasurementSettings settings;
    const size_t entries = static_cast<size_t>(state.range(1));
    settings.m_stimuli.resize(entries);
    settings.m_responses.resize(entries);
    for (size_t i = 0; i < entries; ++i) {
        settings.m_stimuli[i].m_name = wxString::Format(wxT("Stimulus %zu"), i);
        settings.m_stimuli[i].m_correct_response_channel = static_cast<int32_t>(i % 256);
        settings.m_responses[i].m_name = wxString::Format(wxT("Response %zu"), i);
        settings.m_responses[i].m_channel = static_cast<int32_t>(i % 256);
    }
    for (auto _ : state) {
        auto* dialog = new CStimulusResponseDialog(nullptr);
        dialog->SendDataToDialog(titles, settings);
        dialog->Layout();
        state.PauseTiming();
        dialog->Destroy();
        wxTheApp->ProcessIdle();
        state.ResumeTiming();
    }
}
// Titles and entries: the goal's case, then each alone.
BENCHMARK(StimRespDialogOpen)->Args({256, 1000})->Args({256, 0})->Args({0, 1000})->Unit(benchmark::kMillisecond);

// The empty dialog, for comparison: what its creation alone costs.
void StimRespDialogCreate(benchmark::State& state)
{
    for (auto _ : state) {
        auto* dialog = new CStimulusResponseDialog(nullptr);
        state.PauseTiming();
        dialog->Destroy();
        wxTheApp->ProcessIdle();
        state.ResumeTiming();
    }
}
BENCHMARK(StimRespDialogCreate)->Unit(benchmark::kMillisecond);

} // namespace
