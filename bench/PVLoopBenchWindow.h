// The pressure-volume loop dialog's benchmarks' hour: a document with one hour of display at
// 1000 points per second (pressure, volume and ECG, a beat every 0.9 s, about 4,000 loops),
// the analysis record that picks the three channels, a frame to open the dialog on, and the
// application object the window benchmarks run under.
#pragma once

#include "CDisplayChannel.h"
#include "CPVLoopCalculationsDialog.h"
#include "CPlxDocument.h"
#include "BenchDisplayWindow.h"

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/frame.h>
#include <wx/init.h>

#include <cmath>

namespace pvbench {

inline constexpr int PV_WINDOW_BENCH_POINTS = 3600 * 1000;

class CPVWindowBenchApp : public wxApp
{
public:
    bool OnInit() override { return true; }
};

inline wxAppConsole* CreatePVWindowBenchApp()
{
    return new CPVWindowBenchApp;
}

inline float PVWindowBenchValue(int channel, int i)
{
    const double phase = double(i % 900) / 900.0;
    auto bump = [phase](double centre, double width) {
        const double u = (phase - centre) / width;
        return std::exp(-u * u);
    };
    const double wobble = 0.3 * std::sin(i * 0.37);
    switch (channel) {
    case 0:
        return float(6 + 100 * bump(0.35, 0.1) + 4 * phase + wobble);
    case 1:
        return float(70 - 35 * bump(0.5, 0.15) + 0.1 * wobble);
    default:
        return float(bump(0.05, 0.01));
    }
}

struct PVWindowBench
{
    PVWindowBench()
    {
        CAcquisitionSettings settings = document.DataModule().GetAcquisitionSettings();
        settings.m_ain_calibration.assign(3, CChannelUnitsSettings());
        settings.m_ain_used.reset();
        const char* titles[] = {"LVP", "LVV", "ECG"};
        const double ranges[3][2] = {{150, 0}, {100, 0}, {2, -1}};
        for (size_t c = 0; c < 3; ++c) {
            settings.m_ain_calibration[c].SetTitle(titles[c]);
            settings.m_ain_calibration[c].m_display_max = ranges[c][0];
            settings.m_ain_calibration[c].m_display_min = ranges[c][1];
            settings.m_ain_used.set(c);
        }
        document.DataModule().SetAcquisitionSettings(settings, false);
        for (int c = 0; c < 3; ++c) {
            CDisplayChannel* channel = document.FindDsplChannelByMappedIndex(c);
            channel->ReserveDataSize(PV_WINDOW_BENCH_POINTS, 1);
            for (int i = 0; i < PV_WINDOW_BENCH_POINTS; ++i)
                channel->AddData(PVWindowBenchValue(c, i));
            channel->SetScale(ranges[c][0], ranges[c][1]);
        }
        benchwindow::ShowWholeForAnalysis(document.GetDisplayWindow(), PV_WINDOW_BENCH_POINTS, 1000.0f);
        COfflineCalcData record;
        record.m_channels = {0, 1, 0, 2, 0};
        document.DataModule().SetAdvAnalysisTableSettings(0, record);
        frame = new wxFrame(nullptr, wxID_ANY, "pv", wxDefaultPosition, wxSize(1400, 1000));
    }
    ~PVWindowBench() { frame->Destroy(); }

    CPVLoopCalculationsDialog* Open()
    {
        auto* dialog = new CPVLoopCalculationsDialog(frame, &document);
        dialog->UpdateDialogWithData(&document);
        return dialog;
    }

    CPlxDocument document;
    wxFrame* frame = nullptr;
};

// Runs the benchmarks over the hour in `bench`, which it creates and deletes, under the
// toolkit's application object; the program's exit status.
inline int RunWindowBenchmarks(int argc, char** argv, PVWindowBench*& bench)
{
    benchmark::Initialize(&argc, argv);
    wxApp::SetInitializerFunction(CreatePVWindowBenchApp);
    if (!wxEntryStart(argc, argv))
        return 1;
    if (!wxTheApp || !wxTheApp->CallOnInit())
        return 1;
    bench = new PVWindowBench;
    benchmark::RunSpecifiedBenchmarks();
    delete bench;
    bench = nullptr;
    wxTheApp->ProcessIdle();
    wxTheApp->OnExit();
    wxEntryCleanup();
    benchmark::Shutdown();
    return 0;
}

} // namespace pvbench
