// The channel page of the preferences: a page created and filled for 64 analog inputs, 31
// stimulator outputs (the most the settings hold), the digital bar and 100 computed channels,
// and one computed channel added, which rebinds every computed bar. Milliseconds per run.
// Needs a display: run under xvfb-run -a.
#include "CAcquisitionSettings.h"
#include "CChPrefBarPanel.h"
#include "CChPrefPanel.h"
#include "CDisplaySettings.h"
#include "CProgramChannelDialogs.h"

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/checkbox.h>
#include <wx/frame.h>
#include <wx/init.h>
#include <wx/sizer.h>

namespace {

// Builds a real preferences page in a wx frame and times two operations on it: creating and
// filling it, and adding one computed channel. main starts wx by hand without an event loop,
// installs the dialogs and creates the shared frame and stored settings before the benchmarks run.
// Each benchmark copies those settings and hands the page a pointer to the copy, which the page
// changes, so the copy has to outlive the page.
constexpr int BENCH_ANALOG = 64;
constexpr int BENCH_OUTPUTS = static_cast<int>(CAcquisitionSettings::MAX_STIM);
constexpr int BENCH_DIGITAL = 4;
constexpr int BENCH_COMPUTED = 100;
constexpr int DERIVATIVE_COMMAND = 20022;

class CChPrefBenchApp : public wxApp
{
public:
    // Replaces the base version, which would parse the command line as well.
    bool OnInit() override { return true; }
};

wxAppConsole* CreateChPrefBenchApp()
{
    return new CChPrefBenchApp;
}

CChannelUnitsSettings Channel(const wxString& label, bool used)
{
    CChannelUnitsSettings units;
    units.m_default_title = wxT("Channel ") + label;
    units.m_hardware_label = label;
    units.m_options.Add(wxT("DC"));
    // Index 0 selects the only option, DC; -1 selects none.
    units.m_mode_index = used ? 0 : -1;
    return units;
}

CAcquisitionSettings Settings()
{
    CAcquisitionSettings s;
    s.m_num_ain_available = BENCH_ANALOG;
    s.m_num_dac_available = BENCH_OUTPUTS;
    s.m_num_din_available = BENCH_DIGITAL;
    s.m_max_speed = 200000;
    s.m_ain_calibration.clear();
    s.m_dac_calibration.clear();
    s.m_din_calibration.clear();
    s.m_comp_calibration.clear();
    s.m_comp_settings.clear();
    for (int i = 0; i < BENCH_ANALOG; ++i)
        s.m_ain_calibration.push_back(Channel(wxString::Format("A%d", i + 1), i < 8));
    for (int j = 0; j < BENCH_OUTPUTS; ++j)
        s.m_dac_calibration.push_back(Channel(wxString::Format("S%d", j + 1), false));
    for (int k = 0; k < BENCH_DIGITAL; ++k)
        s.m_din_calibration.push_back(Channel(wxString::Format("D%d", k + 1), false));
    for (int j = 0; j < BENCH_COMPUTED; ++j) {
        s.m_comp_calibration.push_back(Channel(wxString::Format("C%d", j + 1), true));
        CCompChannelSettings comp;
        comp.m_function_type = 3;
        // A hundred channels share 64 inputs, so the labels wrap: j = 63 gives A64, j = 64 gives
        // A1 again and j = 99 gives A36.
        comp.m_title = wxString::Format("Derivative(Channel A%d)", j % BENCH_ANALOG + 1);
        s.m_comp_settings.push_back(comp);
    }
    return s;
}

struct ChPrefBench
{
    ChPrefBench()
    {
        frame = new wxFrame(nullptr, wxID_ANY, "page", wxDefaultPosition, wxSize(1300, 900));
        frame->SetSizer(new wxBoxSizer(wxVERTICAL));
        frame->Show();
    }
    // Destroy defers the deletion of a top-level window, so main still has to process idle work
    // after deleting this object.
    ~ChPrefBench() { frame->Destroy(); }

    CChPrefPanel* NewPage()
    {
        auto* page = new CChPrefPanel(frame, 16038);
        frame->GetSizer()->Add(page, 1, wxEXPAND);
        return page;
    }
    void DropPage(CChPrefPanel* page)
    {
        // Detach only takes the page out of the layout; Destroy then deletes the window itself.
        frame->GetSizer()->Detach(page);
        page->Destroy();
        wxTheApp->ProcessIdle();
    }

    wxFrame* frame = nullptr;
    CDisplaySettings display;
    const CAcquisitionSettings stored = Settings();
};

ChPrefBench* g_ch_pref_bench = nullptr;

void ChPrefPageFill(benchmark::State& state)
{
    ChPrefBench& bench = *g_ch_pref_bench;
    for (auto _ : state) {
        state.PauseTiming();
        // A new copy per run, made off the clock, so every page starts from the same 100 computed
        // channels.
        CAcquisitionSettings settings = bench.stored;
        state.ResumeTiming();
        CChPrefPanel* page = bench.NewPage();
        page->SetAcquisitionSettings(nullptr, &settings, 10, &bench.display, CMainWinChView());
        bench.frame->Layout();
        page->UpdateChBars();
        state.PauseTiming();
        // The four digital inputs share one bar, so the sum is 64 + 31 + 1 + 100 = 196.
        if (page->m_bars.size() != size_t(BENCH_ANALOG + BENCH_OUTPUTS + 1 + BENCH_COMPUTED))
            state.SkipWithError("the page lost bars");
        bench.DropPage(page);
        state.ResumeTiming();
    }
}
BENCHMARK(ChPrefPageFill)->Unit(benchmark::kMillisecond);

// Added on the first input, then deleted again outside the timing, so that every run adds
// the 101st channel on a spare bar.
void ChPrefPageAddComputedChannel(benchmark::State& state)
{
    ChPrefBench& bench = *g_ch_pref_bench;
    CAcquisitionSettings settings = bench.stored;
    CChPrefPanel* page = bench.NewPage();
    page->SetAcquisitionSettings(nullptr, &settings, 10, &bench.display, CMainWinChView());
    bench.frame->Layout();
    CChPrefBarPanel* first = page->m_bars.front();
    for (auto _ : state) {
        // The target of the request is set in static fields before the handler is called: the
        // negated bar id for adding, the plain id of the added bar for deleting.
        CChPrefBarPanel::m_current_ch_id = 0;
        CChPrefBarPanel::m_ch_fn_change = -first->GetId();
        wxCommandEvent chosen(wxEVT_MENU, DERIVATIVE_COMMAND);
        page->AddNewFunction(chosen);
        state.PauseTiming();
        // The page writes through the settings pointer, so a successful add shows here as 101
        // entries.
        if (settings.m_comp_settings.size() != size_t(BENCH_COMPUTED + 1))
            state.SkipWithError("no channel was added");
        // m_bars can also hold spare bars, so the last one in use is found by the count and not
        // with back().
        CChPrefBarPanel* added = page->m_bars[static_cast<size_t>(page->m_bars_in_use - 1)];
        CChPrefBarPanel::m_current_ch_id = added->m_ch_id;
        CChPrefBarPanel::m_ch_fn_change = added->GetId();
        wxCommandEvent cleared(wxEVT_CHECKBOX, CChPrefBarPanel::ID_VISIBLE_CHECK);
        page->OnDeleteCompChannel(cleared);
        state.ResumeTiming();
    }
    // Dropped here, while the settings it points to still exist.
    bench.DropPage(page);
}
BENCHMARK(ChPrefPageAddComputedChannel)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // Comes first to take the benchmark options out of argv before wx sees the arguments.
    benchmark::Initialize(&argc, argv);
    wxApp::SetInitializerFunction(CreateChPrefBenchApp);
    if (!wxEntryStart(argc, argv))
        return 1;
    // wxEntryStart only creates the application object; OnInit has to be called separately because
    // wxEntry is not used.
    if (!wxTheApp || !wxTheApp->CallOnInit())
        return 1;
    // The page opens a new channel's set-up through the dialogs the program installs.
    CProgramChannelDialogs channel_dialogs;
    // Only the address of a local object is installed, so it is replaced by null before main
    // returns.
    CChannelDialogs::Install(&channel_dialogs);
    // Created at run time and not as a static object, because its frame needs wx to be started.
    g_ch_pref_bench = new ChPrefBench;
    benchmark::RunSpecifiedBenchmarks();
    delete g_ch_pref_bench;
    CChannelDialogs::Install(nullptr);
    // Lets the deferred deletion of the frame finish while the application object still exists;
    // wxEntryCleanup destroys that object.
    wxTheApp->ProcessIdle();
    wxTheApp->OnExit();
    wxEntryCleanup();
    benchmark::Shutdown();
    return 0;
}
