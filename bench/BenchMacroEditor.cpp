// The macro editor with a macro of 10,000 steps (loops and conditional blocks nested three
// deep around waits, parameter changes and general steps): the step list's text alone, the
// step list rebuilt in its list box, and a step loaded into its page, each step of another
// category than the one before. Milliseconds per run; one 60 Hz frame is 16.7 ms. Needs a
// display: run under xvfb-run -a.
#include "CMacroEditModel.h"
#include "CMacroSetupDialog.h"

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/init.h>
#include <wx/listbox.h>
#include <wx/sizer.h>

namespace {

constexpr int EDITOR_BENCH_STEPS = 10000;

class CMacroEditorBenchApp : public wxApp
{
public:
    bool OnInit() override { return true; }
};

wxAppConsole* CreateMacroEditorBenchApp()
{
    return new CMacroEditorBenchApp;
}

CMacroObject BenchStep(int kind, std::vector<int32_t> ints, std::vector<float> floats = {},
                       std::vector<wxString> strings = {})
{
    CMacroObject step(kind);
    step.m_int_params = std::move(ints);
    step.m_float_params = std::move(floats);
    step.m_string_params = std::move(strings);
    return step;
}

// Blocks of ten steps: a loop around an If around a wait, a parameter change and a
// general step, each closed again.
CMacroSequence BenchMacro()
{
    CMacroSequence macro;
    macro.m_name = wxT("Long protocol");
    while (static_cast<int>(macro.m_operations.size()) < EDITOR_BENCH_STEPS) {
        macro.m_operations.push_back(BenchStep(CMacroObject::KIND_LOOP, {0, 5}));
        macro.m_operations.push_back(BenchStep(CMacroObject::KIND_CONDITIONAL, {0, 1, 1, 4}));
        macro.m_operations.push_back(BenchStep(CMacroObject::KIND_WAIT, {0, 0}, {0.25f, 0.25f}));
        macro.m_operations.push_back(BenchStep(CMacroObject::KIND_PARAMETER, {0, 1, 2}));
        macro.m_operations.push_back(BenchStep(CMacroObject::KIND_GENERAL, {3, 0}, {}, {wxT("trial")}));
        macro.m_operations.push_back(BenchStep(CMacroObject::KIND_WAIT, {1, 0}, {90.0f, 3605.0f}));
        macro.m_operations.push_back(BenchStep(CMacroObject::KIND_MESSAGE, {0, 1}, {}, {wxT("Rest now")}));
        macro.m_operations.push_back(BenchStep(CMacroObject::KIND_STIMULATOR, {0, 3, 1}, {1.5f}));
        macro.m_operations.push_back(BenchStep(CMacroObject::KIND_CONDITIONAL, {1, 0}));
        macro.m_operations.push_back(BenchStep(CMacroObject::KIND_LOOP, {1, 0}));
    }
    return macro;
}

struct MacroEditorBench
{
    MacroEditorBench()
    {
        frame = new wxFrame(nullptr, wxID_ANY, "macros", wxDefaultPosition, wxSize(900, 700));
        page = new CMacroSetupDialog(frame, nullptr, 16041);
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        sizer->Add(page, 1, wxEXPAND);
        frame->SetSizer(sizer);
        frame->Show();
        page->m_editor.SetMacros({BenchMacro()});
        page->UpdateMacroList();
        frame->Layout();
    }
    ~MacroEditorBench() { frame->Destroy(); }

    wxFrame* frame = nullptr;
    CMacroSetupDialog* page = nullptr;
};

MacroEditorBench* g_macro_editor_bench = nullptr;

void MacroEditorStepText(benchmark::State& state)
{
    CMacroSequence macro = BenchMacro();
    for (auto _ : state) {
        wxArrayString lines = CMacroEditModel::StepLines(macro);
        benchmark::DoNotOptimize(lines);
    }
}
BENCHMARK(MacroEditorStepText)->Unit(benchmark::kMillisecond);

void MacroEditorStepListBox(benchmark::State& state)
{
    CMacroSetupDialog& page = *g_macro_editor_bench->page;
    for (auto _ : state)
        page.SetMacroListBox();
    if (page.m_step_list->GetCount() != unsigned(EDITOR_BENCH_STEPS))
        state.SkipWithError("the list does not hold every step");
}
BENCHMARK(MacroEditorStepListBox)->Unit(benchmark::kMillisecond);

// Steps 0 to 9 of a block: every load shows another page and another help text.
void MacroEditorLoadStep(benchmark::State& state)
{
    CMacroSetupDialog& page = *g_macro_editor_bench->page;
    int step = 0;
    for (auto _ : state) {
        page.m_editor.m_current_step = step;
        page.LoadCurrentMacroObject();
        step = (step + 1) % 10;
    }
    if (page.m_shown_category < 0)
        state.SkipWithError("no step was loaded");
}
BENCHMARK(MacroEditorLoadStep)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    wxApp::SetInitializerFunction(CreateMacroEditorBenchApp);
    if (!wxEntryStart(argc, argv))
        return 1;
    if (!wxTheApp || !wxTheApp->CallOnInit())
        return 1;
    g_macro_editor_bench = new MacroEditorBench;
    benchmark::RunSpecifiedBenchmarks();
    delete g_macro_editor_bench;
    wxTheApp->ProcessIdle();
    wxTheApp->OnExit();
    wxEntryCleanup();
    benchmark::Shutdown();
    return 0;
}
