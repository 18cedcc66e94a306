// The FFT window, 2,000 pixels wide, over a trace of 1,000,000 display points (1,000 s at
// 1,000 points per second) and its spectrum at "0.001 Hz", 500,000 values: the drawing of
// DrawGraph with the window painted, which should stay inside one 60 Hz frame (16.7 ms), and the two
// charts' pictures alone. Beside them the exports of that spectrum against their floors:
// the text export against a plain fprintf loop writing the same lines (goal: within 1.5
// times), the MAT-file against a bare fwrite of the same bytes (goal: within 1.2 times).
// Needs a display: run under xvfb-run -a -s "-screen 0 2200x1000x24".
#include "CAcquisitionSettings.h"
#include "CChannelUnitsSettings.h"
#include "CDisplayChannel.h"
#include "CFFTWindow.h"
#include "CMatlab.h"
#include "CPlxDocument.h"
#include "CFourierExport.h"
#include "CXYwinChart.h"
#include "CzvoChGraph.h"
#include "CzvoFFTChart.h"
#include "BenchDisplayWindow.h"

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/init.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int FFT_BENCH_POINTS = 1000000;
constexpr float FFT_BENCH_SPEED = 1000.0f;
constexpr int FFT_BENCH_WIDTH = 2000;

class CFFTBenchApp : public wxApp
{
public:
    bool OnInit() override { return true; }
};

wxAppConsole* CreateFFTBenchApp()
{
    return new CFFTBenchApp;
}

struct FFTWindowBench
{
    FFTWindowBench()
    {
        CAcquisitionSettings settings = document.DataModule().GetAcquisitionSettings();
        settings.m_ain_calibration.assign(1, CChannelUnitsSettings());
        settings.m_ain_calibration[0].SetTitle("EEG");
        settings.m_ain_used.reset();
        settings.m_ain_used.set(0);
        document.DataModule().SetAcquisitionSettings(settings, false);
        frame = new wxFrame(nullptr, wxID_ANY, "fft", wxPoint(0, 0), wxSize(FFT_BENCH_WIDTH, 900));
        window = new CFFTWindow(&document, frame, 11192);
        frame->Show();
        wxTheApp->ProcessIdle();
        channel = document.FindDsplChannelByMappedIndex(-1);
        if (!channel)
            return;
        FillTrace();
        window->ActivateWindow();
        // The whole display is one point short of an FFT length: no padding warning box.
        window->m_snap_check->SetValue(false);
        window->m_resolution_combo->SetSelection(4);
        wxCommandEvent choice(wxEVT_COMBOBOX, CFFTWindow::ID_RESOLUTION);
        window->GetEventHandler()->ProcessEvent(choice);
        frame->Layout();
        // The document has no blocks to rebuild the display from: the idle pass's
        // DrawGraph would drop the trace, so the benchmarks draw as it does after that step.
        window->m_redraw_needed = false;
        window->m_redraw_fft = false;
    }
    // The window goes before the document whose display window its charts paint from: a
    // deferred Destroy could let a pending paint reach the document once it is gone.
    ~FFTWindowBench() { delete frame; }

    // Two sines and a slow drift over the whole display.
    void FillTrace()
    {
        channel->ReserveDataSize(FFT_BENCH_POINTS, 1);
        for (int i = 0; i < FFT_BENCH_POINTS; ++i)
            channel->AddData(static_cast<float>(std::sin(i * 0.0628) + 0.3 * std::sin(i * 0.9) + i * 1e-6));
        CDisplayWindow& shown = benchwindow::ShowPoints(document.GetDisplayWindow(), FFT_BENCH_POINTS, FFT_BENCH_SPEED);
        shown.m_num_cursors = 2;
        shown.SetCursorPositions(0, FFT_BENCH_POINTS - 1);
        channel->SetScale(1.5, -1.5);
    }
    bool Ready() const
    {
        return channel && window->GetSpectrum().size() == size_t(FFT_BENCH_POINTS / 2) &&
               channel->GetNumPointsInDisplayBuffer() == FFT_BENCH_POINTS;
    }

    CPlxDocument document;
    wxFrame* frame = nullptr;
    CFFTWindow* window = nullptr;
    CDisplayChannel* channel = nullptr;
};

FFTWindowBench* g_fft_bench = nullptr;

wxString BenchFile(const char* name)
{
    return wxFileName::GetTempDir() + wxFILE_SEP_PATH + wxString::Format("zvo_bench_fft_%s", name);
}

// DrawGraph as the idle pass runs it after the display data are in place (the trace with
// its values, the spectrum pane with its axes, grid values and scroll bar), with the paints
// it asks for done.
void FFTWindowDrawGraph(benchmark::State& state)
{
    FFTWindowBench& b = *g_fft_bench;
    if (!b.Ready()) {
        const std::string why = wxString::Format("no trace of 1,000,000 points or no spectrum of 500,000 values "
                                                 "(channel %d, spectrum %zu, points %ld)",
                                                 b.channel != nullptr, b.window->GetSpectrum().size(),
                                                 b.channel ? b.channel->GetNumPointsInDisplayBuffer() : 0L)
                                    .ToStdString();
        state.SkipWithError(why.c_str());
        return;
    }
    for (auto _ : state) {
        b.window->m_xy_chart->UpdateOfflineGraphData();
        b.window->DrawFFTGraph();
        b.window->Refresh();
        b.window->Update();
    }
}
BENCHMARK(FFTWindowDrawGraph)->Unit(benchmark::kMillisecond);

void FFTWindowTracePicture(benchmark::State& state)
{
    FFTWindowBench& b = *g_fft_bench;
    for (auto _ : state) {
        b.window->m_xy_chart->m_graph->UpdateGraphData();
        benchmark::DoNotOptimize(b.window->m_xy_chart->m_graph->GetBitmap());
    }
}
BENCHMARK(FFTWindowTracePicture)->Unit(benchmark::kMillisecond);

void FFTWindowSpectrumPicture(benchmark::State& state)
{
    FFTWindowBench& b = *g_fft_bench;
    for (auto _ : state)
        benchmark::DoNotOptimize(b.window->m_fft_chart->GetBitmap());
}
BENCHMARK(FFTWindowSpectrumPicture)->Unit(benchmark::kMillisecond);

// ---- The exports of 500,000 values.

std::vector<double> BenchSpectrum()
{
    std::vector<double> spectrum(FFT_BENCH_POINTS / 2);
    for (size_t i = 0; i < spectrum.size(); ++i)
        spectrum[i] = 1e-3 * std::exp(-std::pow((double(i) - 10000.0) / 300.0, 2)) + 1e-9 * double(i % 977);
    return spectrum;
}

void SpectrumTextExport(benchmark::State& state)
{
    const std::vector<double> spectrum = BenchSpectrum();
    const wxString path = BenchFile("text.txt");
    for (auto _ : state) {
        if (CFourierExport::WriteTextFile(path, spectrum, FFT_BENCH_SPEED, wxT(", ")) != 0)
            state.SkipWithError("the text export failed");
    }
    wxRemoveFile(path);
}
BENCHMARK(SpectrumTextExport)->Unit(benchmark::kMillisecond);

// The floor: the same lines through fprintf.
void PlainFprintfLines(benchmark::State& state)
{
    const std::vector<double> spectrum = BenchSpectrum();
    const std::string path = BenchFile("plain.txt").ToStdString();
    for (auto _ : state) {
        FILE* file = std::fopen(path.c_str(), "wb");
        std::fprintf(file, "Frequency (Hz), FFT\n");
        const size_t n = spectrum.size();
        for (size_t i = 0; i < n; ++i)
            std::fprintf(file, "%f, %g\n", double(float(double(i) * FFT_BENCH_SPEED / (2.0 * double(n)))), spectrum[i]);
        std::fclose(file);
    }
    std::remove(path.c_str());
}
BENCHMARK(PlainFprintfLines)->Unit(benchmark::kMillisecond);

void SpectrumMatFileExport(benchmark::State& state)
{
    const std::vector<double> spectrum = BenchSpectrum();
    const std::vector<float> selection;
    const wxString path = BenchFile("spectrum.mat");
    for (auto _ : state) {
        if (CFourierExport::WriteMatFile(path, spectrum, wxT("Input 1"), selection) != 0)
            state.SkipWithError("the MAT-file export failed");
    }
    wxRemoveFile(path);
}
BENCHMARK(SpectrumMatFileExport)->Unit(benchmark::kMillisecond);

// The floor: the file's bytes (header, the two matrices' heads, the values) in bare writes.
void BareFwriteOfTheSameBytes(benchmark::State& state)
{
    const std::vector<double> spectrum = BenchSpectrum();
    const std::string path = BenchFile("bare.mat").ToStdString();
    const std::vector<char> head(128 + 56 + 48 + 48, 0);
    for (auto _ : state) {
        FILE* file = std::fopen(path.c_str(), "wb");
        std::fwrite(head.data(), 1, head.size(), file);
        std::fwrite(spectrum.data(), sizeof(double), spectrum.size(), file);
        std::fclose(file);
    }
    std::remove(path.c_str());
}
BENCHMARK(BareFwriteOfTheSameBytes)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    wxApp::SetInitializerFunction(CreateFFTBenchApp);
    if (!wxEntryStart(argc, argv))
        return 1;
    if (!wxTheApp || !wxTheApp->CallOnInit())
        return 1;
    g_fft_bench = new FFTWindowBench;
    benchmark::RunSpecifiedBenchmarks();
    delete g_fft_bench;
    wxTheApp->ProcessIdle();
    wxTheApp->OnExit();
    wxEntryCleanup();
    return 0;
}
