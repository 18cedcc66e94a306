// The two set-up dialogs of the metabolic cart opened on a document with 64 titled
// channels and the built-in and user protocols (19 or more): built, filled from the
// document's records and destroyed, as the panel does each time the user opens one.
// Milliseconds per run; the aim is under 200 ms. Needs a display: run under xvfb-run -a.
#include "CMetabolicProtocolEditorDialog.h"
#include "CPlxDocument.h"
#include "CSubjectDialog.h"

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/init.h>

namespace {

constexpr int DIALOG_BENCH_CHANNELS = 64;
constexpr size_t DIALOG_BENCH_PROTOCOLS = 19;

class CMetabolicDialogsBenchApp : public wxApp
{
public:
    bool OnInit() override { return true; }
};

wxAppConsole* CreateMetabolicDialogsBenchApp()
{
    return new CMetabolicDialogsBenchApp;
}

CPlxDocument* g_dialog_bench_document = nullptr;

void FillDialogBenchDocument(CPlxDocument& doc)
{
    CAcquisitionSettings& settings = doc.DataModule().GetAcquisitionSettings();
    settings.m_ain_calibration.resize(DIALOG_BENCH_CHANNELS);
    const char* titles[] = {"Flow Volume", "CO2", "O2", "Heart Rate"};
    for (int c = 0; c < DIALOG_BENCH_CHANNELS; ++c) {
        CChannelUnitsSettings& units = settings.m_ain_calibration[size_t(c)];
        units.SetTitle(c < 4 ? wxString(titles[c]) : wxString::Format("Input %d", c + 1));
        units.m_mode_index = 0;
    }
    std::vector<CMetabolicProtocol>& protocols = doc.DataModule().GetMetabolicProtocols();
    while (protocols.size() < DIALOG_BENCH_PROTOCOLS) {
        CMetabolicProtocol copy = protocols.front();
        copy.m_type = 0;
        protocols.push_back(copy);
    }
}

void SubjectDialogOpen(benchmark::State& state)
{
    for (auto _ : state) {
        auto* dialog = new CSubjectDialog(nullptr);
        dialog->SetupDialogParameters(g_dialog_bench_document, 11);
        benchmark::DoNotOptimize(dialog->GetBestSize());
        dialog->Destroy();
        wxTheApp->ProcessIdle();
    }
}
BENCHMARK(SubjectDialogOpen)->Unit(benchmark::kMillisecond);

void ProtocolEditorOpen(benchmark::State& state)
{
    for (auto _ : state) {
        auto* dialog = new CMetabolicProtocolEditorDialog(nullptr);
        int index = 1;
        dialog->SetDialogParameters(g_dialog_bench_document, index);
        benchmark::DoNotOptimize(dialog->GetBestSize());
        dialog->Destroy();
        wxTheApp->ProcessIdle();
    }
}
BENCHMARK(ProtocolEditorOpen)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    wxApp::SetInitializerFunction(CreateMetabolicDialogsBenchApp);
    if (!wxEntryStart(argc, argv))
        return 1;
    if (!wxTheApp || !wxTheApp->CallOnInit())
        return 1;
    g_dialog_bench_document = new CPlxDocument;
    FillDialogBenchDocument(*g_dialog_bench_document);
    benchmark::RunSpecifiedBenchmarks();
    delete g_dialog_bench_document;
    wxTheApp->ProcessIdle();
    wxTheApp->OnExit();
    wxEntryCleanup();
    benchmark::Shutdown();
    return 0;
}
