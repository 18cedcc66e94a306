// The stimulator page of the preferences: the page filled from settings with 32 outputs, a
// change of protocol that rebuilds the form, and a "Custom_Voltage" table of 10,000 rows
// filled and stored. Milliseconds per run; one 60 Hz frame is 16.7 ms. Needs a display:
// run under xvfb-run -a.
#include "CAcquisitionSettings.h"
#include "CStimPrefPanel.h"

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/choice.h>
#include <wx/frame.h>
#include <wx/init.h>
#include <wx/sizer.h>

#include <cstdint>

namespace {

constexpr int PAGE_BENCH_OUTPUTS = 32;
// Two rows per transition: 10,000 rows.
constexpr int PAGE_BENCH_TRANSITIONS = 5000;

class CStimPageBenchApp : public wxApp
{
public:
    // The base class's OnInit parses the command line; this one leaves that out and just lets the
    // start go on.
    bool OnInit() override { return true; }
};

wxAppConsole* CreateStimPageBenchApp()
{
    return new CStimPageBenchApp;
}

DAC_Common_Limits Limits()
{
    // The braces zero the limits not named below.
    DAC_Common_Limits limits{};
    limits.max_delay = 1;
    limits.min_amplitude = -10;
    limits.max_amplitude = 10;
    limits.amplitude_resolution = 0.01f;
    limits.update_period = 1e-4f;
    limits.max_time = 5;
    limits.max_pulse_time = 2;
    limits.max_pulses = 100;
    limits.max_repeats = 50;
    limits.max_intertrain = 10;
    // StimPageCustomVoltageTable fills two values per transition, so this limit and its 10,000
    // values come from the same constant.
    limits.num_transitions = PAGE_BENCH_TRANSITIONS;
    limits.protocol_mask = 0x1FFFF;
    limits.capability_flags = 0xFFFF;
    return limits;
}

CAcquisitionSettings Settings()
{
    CAcquisitionSettings settings;
    const int protocols[] = {CDacChannelSettings::PROTOCOL_TRAIN, CDacChannelSettings::PROTOCOL_PULSE,
                             CDacChannelSettings::PROTOCOL_STEP, CDacChannelSettings::PROTOCOL_RAMP};
    settings.m_dac_settings.resize(PAGE_BENCH_OUTPUTS);
    // Both lists need the same length, since the loop indexes them together.
    settings.m_dac_calibration.resize(PAGE_BENCH_OUTPUTS);
    for (size_t i = 0; i < settings.m_dac_settings.size(); ++i) {
        CDacChannelSettings& output = settings.m_dac_settings[i];
        output.m_limits = Limits();
        output.m_protocol = protocols[i % 4];
        output.m_on_time = 0.005f;
        output.m_off_time = 0.015f;
        settings.m_dac_calibration[i].m_hardware_label = wxString::Format(wxT("S%zu"), i + 1);
    }
    return settings;
}

struct StimPageBench
{
    StimPageBench()
    {
        // The frame owns the page and its controls, so destroying the frame in the destructor
        // frees them as well.
        frame = new wxFrame(nullptr, wxID_ANY, "page", wxDefaultPosition, wxSize(1400, 900));
        page = new CStimPrefPanel(frame, 16040);
        auto* column = new wxBoxSizer(wxVERTICAL);
        column->Add(page, 1, wxEXPAND);
        frame->SetSizer(column);
        frame->Show();
        protocols = static_cast<wxChoice*>(page->FindWindow(CStimPrefPanel::ID_PROTOCOL));
    }
    ~StimPageBench() { frame->Destroy(); }

    void ChooseProtocol(int type)
    {
        // Entries carry their protocol number as client data, so the match doesn't depend on order
        // or wording. SetSelection sends no event, which is why the page is told directly
        // afterwards.
        for (unsigned entry = 0; entry < protocols->GetCount(); ++entry) {
            if (reinterpret_cast<intptr_t>(protocols->GetClientData(entry)) == type)
                protocols->SetSelection(static_cast<int>(entry));
        }
        page->StimProtocolChanged();
    }

    wxFrame* frame = nullptr;
    CStimPrefPanel* page = nullptr;
    wxChoice* protocols = nullptr;
    CAcquisitionSettings settings = Settings();
};

// Filled in main, because the benchmarks are registered before wxWidgets has started and windows
// can't be made until then.
StimPageBench* g_page_bench = nullptr;

void StimPageSetAcquisitionSettings(benchmark::State& state)
{
    StimPageBench& bench = *g_page_bench;
    for (auto _ : state)
        bench.page->SetAcquisitionSettings(&bench.settings);
    // Checked once after the loop, outside the timing.
    if (bench.page->GetOutputs().size() != size_t(PAGE_BENCH_OUTPUTS))
        state.SkipWithError("the page lost outputs");
}
BENCHMARK(StimPageSetAcquisitionSettings)->Unit(benchmark::kMillisecond);

void StimPageFormSwitch(benchmark::State& state)
{
    StimPageBench& bench = *g_page_bench;
    bench.page->SetAcquisitionSettings(&bench.settings);
    bool step = false;
    for (auto _ : state) {
        // Successive runs choose different protocols, train first, so that from one run to the
        // next the form has something to rebuild.
        bench.ChooseProtocol(step ? CDacChannelSettings::PROTOCOL_STEP : CDacChannelSettings::PROTOCOL_TRAIN);
        step = !step;
    }
}
BENCHMARK(StimPageFormSwitch)->Unit(benchmark::kMillisecond);

// The table set up and filled from 10,000 stored voltages, then read back into the record.
void StimPageCustomVoltageTable(benchmark::State& state)
{
    StimPageBench& bench = *g_page_bench;
    // A copy, so the custom table doesn't reach the shared settings that the other benchmarks
    // load.
    CAcquisitionSettings settings = bench.settings;
    CDacChannelSettings& output = settings.m_dac_settings[0];
    output.m_protocol = CDacChannelSettings::PROTOCOL_CUSTOM_VOLTAGE;
    output.m_custom_values.resize(2 * PAGE_BENCH_TRANSITIONS);
    // A sawtooth from -5 to 4.95 in steps of 0.05, within the limits of -10 to 10: entry 0 is -5,
    // entry 100 is 0, entry 200 is -5 again.
    for (size_t i = 0; i < output.m_custom_values.size(); ++i)
        output.m_custom_values[i] = static_cast<float>(i % 200) / 20.0f - 5.0f;
    bench.page->SetAcquisitionSettings(&settings);
    for (auto _ : state) {
        bench.page->LoadDacSettingstoDialog();
        bench.page->UpdateAcquisitionSettings();
    }
    if (bench.page->GetOutputs()[0].m_custom_values.size() != size_t(2 * PAGE_BENCH_TRANSITIONS))
        state.SkipWithError("the table lost values");
}
BENCHMARK(StimPageCustomVoltageTable)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // Benchmark flags are taken out of argv here, before wxWidgets gets the rest.
    benchmark::Initialize(&argc, argv);
    // Must come before wxEntryStart, which calls the function to create wxTheApp.
    wxApp::SetInitializerFunction(CreateStimPageBenchApp);
    if (!wxEntryStart(argc, argv))
        return 1;
    if (!wxTheApp || !wxTheApp->CallOnInit())
        return 1;
    // Made after OnInit and deleted before the cleanup, since the frame needs a running wxWidgets.
    g_page_bench = new StimPageBench;
    benchmark::RunSpecifiedBenchmarks();
    delete g_page_bench;
    // Destroy() schedules a top-level window for deletion; the idle pass carries it out while the
    // application still exists.
    wxTheApp->ProcessIdle();
    wxTheApp->OnExit();
    wxEntryCleanup();
    benchmark::Shutdown();
    return 0;
}
