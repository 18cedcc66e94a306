// The online value bars and their set-up: the value updates of one display update with every
// bar shown (a pressure-volume loop bar of 20 columns, eight blood-pressure bars of 17, the
// two metabolic bars of 13 and 19 and the vital-signs bar of 10), each update bringing a new
// row, and a pressure set-up dialog opened on 1,000,000 displayed points and its preview
// drawn once. Microseconds and milliseconds per run. Needs a display: run under xvfb-run -a.
#include "CBPBarPanel.h"
#include "CDisplayChannel.h"
#include "CMetabolicBarPanel.h"
#include "COSBBarPanel.h"
#include "COnlinePVLoopSetupDlg.h"
#include "CPVLoopBarPanel.h"
#include "CPlxDocument.h"
#include "CZvoBaseChart.h"
#include "CZvoOnlineCalcData.h"

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/init.h>
#include <wx/sizer.h>

#include <cmath>
#include <vector>

namespace {

constexpr int BAR_BENCH_POINTS = 1000000;

class CValueBarBenchApp : public wxApp
{
public:
    bool OnInit() override { return true; }
};

wxAppConsole* CreateValueBarBenchApp()
{
    return new CValueBarBenchApp;
}

struct ValueBarBench
{
    ValueBarBench()
    {
        CAcquisitionSettings settings = document.DataModule().GetAcquisitionSettings();
        settings.m_ain_calibration.assign(2, CChannelUnitsSettings());
        settings.m_ain_used.reset();
        for (size_t c = 0; c < 2; ++c) {
            settings.m_ain_calibration[c].SetTitle(c == 0 ? "LVP" : "Volume");
            settings.m_ain_calibration[c].m_display_max = 150;
            settings.m_ain_calibration[c].m_display_min = 0;
            settings.m_ain_used.set(c);
        }
        document.DataModule().SetAcquisitionSettings(settings, false);
        CDisplayChannel* channel = document.FindDsplChannelByMappedIndex(0);
        channel->ReserveDataSize(BAR_BENCH_POINTS, 1);
        for (int i = 0; i < BAR_BENCH_POINTS; ++i)
            channel->AddData(float(75 + 70 * std::sin(i * 0.0063)));
        channel->SetScale(150, 0);
        document.GetDisplayWindow().m_num_data_points = BAR_BENCH_POINTS;

        frame = new wxFrame(nullptr, wxID_ANY, "bars", wxDefaultPosition, wxSize(1600, 1000));
        auto* sizer = new wxBoxSizer(wxVERTICAL);
        frame->SetSizer(sizer);
        const auto add = [&](COnlineValueBar* bar, int index, int outputs) {
            CZvoOnlineCalcData& record = document.DataModule().GetOnlineData(index);
            record.m_values_used.clear();
            for (int i = 0; i < outputs; ++i)
                record.m_values_used.push_back(i);
            record.m_widths.assign(size_t(outputs), 60);
            record.m_export_mode = 0;
            sizer->Add(bar, 0, wxEXPAND);
            bars.push_back(bar);
            records.push_back(&record);
        };
        add(pv = new CPVLoopBarPanel(&document, frame, wxID_ANY), 1, 20);
        for (int n = 0; n < 8; ++n)
            add(bp[n] = new CBPBarPanel(n, &document, frame, wxID_ANY), 2 + n, 17);
        add(mb = new CMetabolicBarPanel(&document, frame, 10, wxID_ANY), 10, 13);
        add(mc = new CMetabolicBarPanel(&document, frame, 11, wxID_ANY), 11, 19);
        add(osb = new COSBBarPanel(&document, frame, wxID_ANY), 12, 10);
        pv->SetupPVLoop(true);
        for (CBPBarPanel* bar : bp)
            bar->SetupBPBar(true);
        mb->SetupMetabolicBar(true);
        mc->SetupMetabolicBar(true);
        osb->Setup(true);
        frame->Show();
        frame->Layout();
        wxTheApp->ProcessIdle();
    }
    ~ValueBarBench() { frame->Destroy(); }

    CPlxDocument document;
    wxFrame* frame = nullptr;
    CPVLoopBarPanel* pv = nullptr;
    CBPBarPanel* bp[8] = {};
    CMetabolicBarPanel* mb = nullptr;
    CMetabolicBarPanel* mc = nullptr;
    COSBBarPanel* osb = nullptr;
    std::vector<COnlineValueBar*> bars;
    std::vector<CZvoOnlineCalcData*> records;
};

ValueBarBench* g_value_bar_bench = nullptr;

// Every bar shows a new row of new values, as after a display update that follows new beats.
void ValueBarsUpdateAll(benchmark::State& state)
{
    ValueBarBench& bench = *g_value_bar_bench;
    double row[CZvoPublishedRow::CAPACITY];
    double number = 1;
    for (auto _ : state) {
        state.PauseTiming();
        for (int i = 0; i < CZvoPublishedRow::CAPACITY; ++i)
            row[i] = number * 1.37 + i;
        row[0] = number++;
        for (CZvoOnlineCalcData* record : bench.records)
            record->PublishRow(row, CZvoPublishedRow::CAPACITY);
        state.ResumeTiming();
        bench.pv->UpdatePVLoopValues();
        for (CBPBarPanel* bar : bench.bp)
            bar->UpdateBPValues();
        bench.mb->UpdateMetabolicBYBValues();
        bench.mc->UpdateMetabolicMCValues();
        bench.osb->UpdateOSBValues();
    }
    state.counters["cells"] = 20 + 8 * 17 + 13 + 19 + 10;
}
BENCHMARK(ValueBarsUpdateAll)->Unit(benchmark::kMicrosecond);

// The pressure set-up opened on the whole display: built, filled, the preview read and drawn.
void PressureSetUpOpens(benchmark::State& state)
{
    ValueBarBench& bench = *g_value_bar_bench;
    for (auto _ : state) {
        COnlinePVLoopSetupDlg dialog(bench.frame);
        dialog.SetupDialogParameters(&bench.document, 1);
        dialog.m_chart->SetSize(560, 150);
        wxBitmap picture = dialog.m_chart->GetBitmap();
        benchmark::DoNotOptimize(picture.GetWidth());
    }
}
BENCHMARK(PressureSetUpOpens)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    wxApp::SetInitializerFunction(CreateValueBarBenchApp);
    if (!wxEntryStart(argc, argv))
        return 1;
    if (!wxTheApp || !wxTheApp->CallOnInit())
        return 1;
    g_value_bar_bench = new ValueBarBench;
    benchmark::RunSpecifiedBenchmarks();
    delete g_value_bar_bench;
    wxTheApp->ProcessIdle();
    wxTheApp->OnExit();
    wxEntryCleanup();
    benchmark::Shutdown();
    return 0;
}
