// The dose-response dialog's "Calculate" over 200 selections: a document of one block with
// four channels at 1,000 samples/s and 50 marks naming five concentrations, each mark opening
// a 60 s selection on every channel (the selections of neighbouring marks overlap). Timed
// is the whole command: the settings stored, the selection pass over the block, the lists,
// the results rows and the Hill fit. Milliseconds per run. Needs a display: run under
// xvfb-run -a.
#include "../tests/base/datamodule/RecordedBlocks.h"
#include "COnlineBlock.h"
#include "CDRcalculationsdialog.h"
#include "CPlxDocument.h"

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/grid.h>
#include <wx/init.h>
#include <wx/listbox.h>
#include <wx/spinctrl.h>

#include <cmath>
#include <memory>

namespace {

constexpr int DRC_BENCH_CHANNELS = 4;
constexpr int DRC_BENCH_MARKS = 50;
constexpr double DRC_BENCH_RATE = 1000;
constexpr double DRC_BENCH_SELECTION_SECONDS = 60;
// Marks 2 s apart from 1 s on; the last selection ends 60 s after the last mark.
constexpr int64_t DRC_BENCH_POINTS = 1000 + 2000 * DRC_BENCH_MARKS + 60000;
const double DRC_BENCH_CONCS[] = {1, 3, 10, 30, 100};

class CDrCalculateBenchApp : public wxApp
{
public:
    bool OnInit() override { return true; }
};

wxAppConsole* CreateDrCalculateBenchApp()
{
    return new CDrCalculateBenchApp;
}

wxString DrcBenchLabel(int k)
{
    return wxString::Format("dose %g", DRC_BENCH_CONCS[k % 5]);
}

// A step after each mark whose height follows a Hill curve of the mark's concentration.
float DrcBenchValue(int channel, int64_t i)
{
    const int64_t k = std::max<int64_t>(0, (i - 1000) / 2000);
    const double conc = DRC_BENCH_CONCS[std::min<int64_t>(k, DRC_BENCH_MARKS - 1) % 5];
    const bool in_step = i >= 1000 && (i - 1000) % 2000 < 1000;
    const double height = 100.0 / (10.0 / conc + 1.0) * (channel + 1);
    return static_cast<float>((in_step ? height : 0.0) + 0.5 * std::sin(0.01 * static_cast<double>(i)));
}

void AddDrcBenchBlock(CDataModule& dm)
{
    auto block = std::make_unique<COnlineBlock>();
    block->m_block_number = 0;
    zvotest::RecordedSettings(block->m_acq_settings, DRC_BENCH_RATE, DRC_BENCH_POINTS, DRC_BENCH_CHANNELS);
    block->SetupDataChannels();
    for (int c = 0; c < DRC_BENCH_CHANNELS; ++c)
        for (int64_t i = 0; i < DRC_BENCH_POINTS; ++i)
            block->m_analog_channels[size_t(c)].AppendToOfflineDisplayData(DrcBenchValue(c, i));
    for (int k = 0; k < DRC_BENCH_MARKS; ++k)
        block->AddMark(DrcBenchLabel(k), long(1000 + 2000 * k), -1);
    CAcquisitionSettings settings = block->m_acq_settings;
    block->UpdateChannelData(settings, nullptr);
    CDataModuleTestPeer::m_block_list(dm).push_back(std::move(block));
    dm.SetAcquisitionSettings(settings, false);
    dm.UpdateBlockList();
}

void DrcBenchGridEdit(CDRcalculationsdialog* dialog, int row, int column, const wxString& text)
{
    wxGrid& sheet = *dialog->m_conc_sheet;
    sheet.SetCellValue(row, column, text);
    wxGridEvent event(sheet.GetId(), wxEVT_GRID_CELL_CHANGED, &sheet, row, column);
    sheet.GetEventHandler()->ProcessEvent(event);
}

struct DrCalculateBench
{
    DrCalculateBench()
    {
        AddDrcBenchBlock(document.DataModule());
        frame = new wxFrame(nullptr, wxID_ANY, "dose", wxDefaultPosition, wxSize(1200, 900));
        dialog = new CDRcalculationsdialog(frame, CDRcalculationsdialog::DIALOG_ID, "bench", wxDefaultPosition,
                                           wxSize(1200, 900), wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
        dialog->UpdateDialogWithData(&document);
        for (int k = 0; k < 5; ++k) {
            const int spare = dialog->m_conc_sheet->GetNumberRows() - 1;
            DrcBenchGridEdit(dialog, spare, 0, wxString::Format("%g", DRC_BENCH_CONCS[k]));
            DrcBenchGridEdit(dialog, spare, 1, DrcBenchLabel(k));
            wxIdleEvent idle;
            dialog->ProcessWindowEvent(idle);
        }
        dialog->m_duration_spin->SetValue(DRC_BENCH_SELECTION_SECONDS);
        dialog->m_response_to_spin->SetValue(1);
        for (int c = 0; c < DRC_BENCH_CHANNELS; ++c)
            dialog->m_channel_list->SetSelection(c);
    }
    ~DrCalculateBench() { frame->Destroy(); }

    CPlxDocument document;
    wxFrame* frame = nullptr;
    CDRcalculationsdialog* dialog = nullptr;
};

DrCalculateBench* g_drc_bench = nullptr;

void DRCalculateTwoHundredSelections(benchmark::State& state)
{
    for (auto _ : state) {
        wxCommandEvent press(wxEVT_BUTTON, CDRcalculationsdialog::ID_CALCULATE);
        g_drc_bench->dialog->ProcessWindowEvent(press);
        benchmark::DoNotOptimize(g_drc_bench->dialog->m_selections.data());
    }
    const size_t found = g_drc_bench->dialog->m_selections.size();
    state.counters["selections"] = double(found);
    if (found != size_t(DRC_BENCH_MARKS * DRC_BENCH_CHANNELS))
        state.SkipWithError("Calculate did not find the 200 selections");
}
BENCHMARK(DRCalculateTwoHundredSelections)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    wxApp::SetInitializerFunction(CreateDrCalculateBenchApp);
    if (!wxEntryStart(argc, argv))
        return 1;
    if (!wxTheApp || !wxTheApp->CallOnInit())
        return 1;
    g_drc_bench = new DrCalculateBench;
    benchmark::RunSpecifiedBenchmarks();
    delete g_drc_bench;
    wxTheApp->ProcessIdle();
    wxTheApp->OnExit();
    wxEntryCleanup();
    benchmark::Shutdown();
    return 0;
}
