// The Find dialog opened and filled on a document of 256 channels (64 inputs and 192
// computed channels, so 256 titles in each channel list), in Advanced mode with both cursor
// searches on an hour of one input displayed at 1000 points per second, both charts then
// drawn once. Milliseconds per opening; the goal is 200 ms. Needs a display: run under
// xvfb-run -a.
#include "CDisplayChannel.h"
#include "CFindDialog.h"
#include "CPlxDocument.h"
#include "CZvoBaseChart.h"
#include "BenchDisplayWindow.h"

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/bitmap.h>
#include <wx/combobox.h>
#include <wx/frame.h>
#include <wx/init.h>

#include <cmath>

namespace {

constexpr int FIND_BENCH_POINTS = 3600 * 1000;
constexpr int FIND_BENCH_INPUTS = 64;
constexpr int FIND_BENCH_COMPUTED = 192;

// Overriding OnInit skips the default one, which parses the command line. No window is made here;
// FindBench makes the frame.
class CFindBenchApp : public wxApp
{
public:
    bool OnInit() override { return true; }
};

wxAppConsole* CreateFindBenchApp()
{
    return new CFindBenchApp;
}

// Holds the document and the parent frame for all iterations, so that filling an hour of data is
// paid once and stays out of the timing.
struct FindBench
{
    FindBench()
    {
        // This is a copy: nothing below reaches the document until SetAcquisitionSettings is
        // called.
        CAcquisitionSettings settings = document.DataModule().GetAcquisitionSettings();
        settings.m_ain_calibration.assign(FIND_BENCH_INPUTS, CChannelUnitsSettings());
        // All inputs are switched off first, so exactly bits 0 to 63 end up set.
        settings.m_ain_used.reset();
        for (int c = 0; c < FIND_BENCH_INPUTS; ++c) {
            settings.m_ain_calibration[c].SetTitle(wxString::Format("Input %d", c + 1));
            settings.m_ain_calibration[c].m_display_max = 2;
            settings.m_ain_calibration[c].m_display_min = -2;
            settings.m_ain_calibration[c].m_mode_index = 0;
            settings.m_ain_used.set(c);
        }
        settings.m_comp_settings.assign(FIND_BENCH_COMPUTED, CCompChannelSettings());
        settings.m_comp_calibration.assign(FIND_BENCH_COMPUTED, CChannelUnitsSettings());
        for (int c = 0; c < FIND_BENCH_COMPUTED; ++c)
            settings.m_comp_calibration[c].SetTitle(wxString::Format("Computed %d", c + 1));
        document.DataModule().SetAcquisitionSettings(settings, false);
        // Looked up only after the new settings are in. This is the one channel that is given
        // data.
        CDisplayChannel* channel = document.FindDsplChannelByMappedIndex(0);
        channel->ReserveDataSize(FIND_BENCH_POINTS, 1);
        // The main wave repeats about every 997 samples, one second at 1000 points per second,
        // with a ripple of 0.2 every 37 samples. The sum stays within 1.2, inside the display
        // range of 2, and passes the search levels of 1 and -1 set below.
        for (int i = 0; i < FIND_BENCH_POINTS; ++i)
            channel->AddData(static_cast<float>(std::sin(i * 0.0063) + 0.2 * std::sin(i * 0.17)));
        benchwindow::ShowPoints(document.GetDisplayWindow(), FIND_BENCH_POINTS, 1000.0f);
        CFindCalculation find;
        find.m_find_dialog_mode = 2;
        find.m_find_cur1_option = 5;
        find.m_find_cur2_option = 9;
        find.m_find_cur1_high = 1;
        find.m_find_cur1_low = -1;
        // Stored in the document before any dialog opens, since UpdateDialogWithData is handed
        // nothing but the document.
        document.DataModule().SetFindCalcData(find);
        frame = new wxFrame(nullptr, wxID_ANY, "find", wxDefaultPosition, wxSize(900, 900));
    }
    ~FindBench() { frame->Destroy(); }

    CPlxDocument document;
    wxFrame* frame = nullptr;
};

// A pointer, because the frame can be created only once wxWidgets is running and must be gone
// before it is shut down; main does both.
FindBench* g_find_bench = nullptr;

void FindDialogOpenAndFill(benchmark::State& state)
{
    for (auto _ : state) {
        // The dialog lives on the stack, so each iteration times its construction, filling and
        // destruction.
        CFindDialog dialog(g_find_bench->frame, &g_find_bench->document, 10000, "Find Dialog");
        dialog.m_is_autofind = true;
        dialog.UpdateDialogWithData(&g_find_bench->document);
        // Asking for the bitmap makes the charts draw although the dialog is never shown.
        for (CFindDialog::Cursor& cursor : dialog.m_cursor) {
            wxBitmap picture = cursor.chart->GetBitmap();
            benchmark::DoNotOptimize(picture);
        }
        // 64 + 192 = 256 titles are expected; a short list would make the opening look faster than
        // it is.
        if (dialog.m_cursor[0].channel->GetCount() != FIND_BENCH_INPUTS + FIND_BENCH_COMPUTED)
            state.SkipWithError("the channel list does not hold every channel");
    }
}
BENCHMARK(FindDialogOpenAndFill)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // Runs before wxEntryStart so that the benchmark flags are already taken out of argv when
    // wxWidgets sees it.
    benchmark::Initialize(&argc, argv);
    // Must be set before wxEntryStart, which calls it to create wxTheApp; wxEntryCleanup later
    // deletes that object.
    wxApp::SetInitializerFunction(CreateFindBenchApp);
    if (!wxEntryStart(argc, argv))
        return 1;
    if (!wxTheApp || !wxTheApp->CallOnInit())
        return 1;
    g_find_bench = new FindBench;
    benchmark::RunSpecifiedBenchmarks();
    delete g_find_bench;
    // Destroy on a frame only queues its deletion; this idle pass carries it out while the
    // application still exists.
    wxTheApp->ProcessIdle();
    wxTheApp->OnExit();
    wxEntryCleanup();
    benchmark::Shutdown();
    return 0;
}
