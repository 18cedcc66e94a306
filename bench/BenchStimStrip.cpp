// The stimulator strip with 32 outputs: the strip filled from the outputs with the first
// output's form laid out, then another protocol chosen; and the reload after one apply
// command (the fields collected, the output loaded again). Milliseconds per run; one 60 Hz
// frame is 16.7 ms. Needs a display: run under xvfb-run -a.
#include "CStimToolBarPanel.h"

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/combobox.h>
#include <wx/frame.h>
#include <wx/init.h>
#include <wx/sizer.h>

#include <cstdint>

namespace {

constexpr int STIM_BENCH_OUTPUTS = 32;

class CStimStripBenchApp : public wxApp
{
public:
    bool OnInit() override { return true; }
};

wxAppConsole* CreateStimStripBenchApp()
{
    return new CStimStripBenchApp;
}

// Trains, pulses, steps and ramps in turn, each output offering every protocol.
std::vector<CDacChannelSettings> Outputs()
{
    const int protocols[] = {CDacChannelSettings::PROTOCOL_TRAIN, CDacChannelSettings::PROTOCOL_PULSE,
                             CDacChannelSettings::PROTOCOL_STEP, CDacChannelSettings::PROTOCOL_RAMP};
    std::vector<CDacChannelSettings> outputs(STIM_BENCH_OUTPUTS);
    for (size_t i = 0; i < outputs.size(); ++i) {
        CDacChannelSettings& output = outputs[i];
        DAC_Common_Limits& limits = output.m_limits;
        limits.min_amplitude = -10;
        limits.max_amplitude = 10;
        limits.update_period = 1e-4f;
        limits.max_time = 5;
        limits.max_pulse_time = 2;
        limits.max_pulses = 100;
        limits.max_repeats = 50;
        limits.max_intertrain = 10;
        limits.num_transitions = 1000;
        limits.protocol_mask = 0x1FFFF;
        limits.capability_flags = (1u << 3) | (1u << 15);
        output.m_protocol = protocols[i % 4];
        output.m_amplitude = 1.5f;
        output.m_on_time = 0.005f;
        output.m_off_time = 0.015f;
        output.m_num_pulses = 3;
    }
    return outputs;
}

std::vector<CChannelUnitsSettings> Units()
{
    std::vector<CChannelUnitsSettings> units(STIM_BENCH_OUTPUTS);
    for (size_t i = 0; i < units.size(); ++i)
        units[i].m_hardware_label = wxString::Format(wxT("Out %zu"), i + 1);
    return units;
}

struct StimStripBench
{
    StimStripBench()
    {
        frame = new wxFrame(nullptr, wxID_ANY, "strip", wxDefaultPosition, wxSize(1800, 100));
        strip = new CStimToolBarPanel(frame, 13326);
        auto* column = new wxBoxSizer(wxVERTICAL);
        column->Add(strip, 0, wxALL, 0);
        frame->SetSizer(column);
        frame->Show();
        protocols = static_cast<wxComboBox*>(strip->FindWindow(CStimToolBarPanel::ID_PROTOCOL_SELECTOR));
    }
    ~StimStripBench() { frame->Destroy(); }

    // The user picks the protocol `type` in the list and the strip lays its form out.
    void ChooseProtocol(int type)
    {
        for (unsigned entry = 0; entry < protocols->GetCount(); ++entry) {
            if (reinterpret_cast<intptr_t>(protocols->GetClientData(entry)) == type) {
                protocols->SetSelection(static_cast<int>(entry));
                break;
            }
        }
        wxCommandEvent chosen(wxEVT_COMBOBOX, CStimToolBarPanel::ID_PROTOCOL_SELECTOR);
        chosen.SetEventObject(protocols);
        protocols->ProcessWindowEvent(chosen);
    }

    wxFrame* frame = nullptr;
    CStimToolBarPanel* strip = nullptr;
    wxComboBox* protocols = nullptr;
    const std::vector<CDacChannelSettings> outputs = Outputs();
    const std::vector<CChannelUnitsSettings> units = Units();
};

StimStripBench* g_stim_bench = nullptr;

void StimStripFillAndSwitchForm(benchmark::State& state)
{
    StimStripBench& bench = *g_stim_bench;
    for (auto _ : state) {
        bench.strip->SetDacSettings(bench.outputs, bench.units);
        bench.ChooseProtocol(CDacChannelSettings::PROTOCOL_STEP);
    }
    if (bench.strip->GetOutputs().size() != size_t(STIM_BENCH_OUTPUTS))
        state.SkipWithError("the strip lost outputs");
}
BENCHMARK(StimStripFillAndSwitchForm)->Unit(benchmark::kMillisecond);

// What the strip does for one "Apply": the fields into the copy, then the output again.
void StimStripApplyReload(benchmark::State& state)
{
    StimStripBench& bench = *g_stim_bench;
    bench.strip->SetDacSettings(bench.outputs, bench.units);
    for (auto _ : state) {
        benchmark::DoNotOptimize(bench.strip->UpdateDACSettings().data());
        bench.strip->LoadFromAcqSettings();
    }
    if (bench.strip->GetCurrentOutput() != 0)
        state.SkipWithError("the reload changed the output");
}
BENCHMARK(StimStripApplyReload)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    wxApp::SetInitializerFunction(CreateStimStripBenchApp);
    if (!wxEntryStart(argc, argv))
        return 1;
    if (!wxTheApp || !wxTheApp->CallOnInit())
        return 1;
    g_stim_bench = new StimStripBench;
    benchmark::RunSpecifiedBenchmarks();
    delete g_stim_bench;
    wxTheApp->ProcessIdle();
    wxTheApp->OnExit();
    wxEntryCleanup();
    benchmark::Shutdown();
    return 0;
}
