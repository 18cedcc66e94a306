// The metabolic analysis over one hour of five channels at 1000 samples/s (O2, CO2, volume,
// heart rate, work rate; a breath every 3 s, about 1,200 breaths in 30 s segments): the row
// pass (the breath-by-breath calculation, the volume correction and the ranges of the rows)
// against a plain loop over std::vector<float> making the same per-sample sums of every
// breath; and the dialog opened on that recording and calculated to a filled grid, as the
// user's first "Calculate" does. Milliseconds per run. Needs a display: run under xvfb-run -a.
#include "../tests/app/analysis/metabolic/MetabolicRampSignal.h"
#include "../tests/base/datamodule/DataModuleTestPeer.h"
#include "BenchAnalogInputs.h"
#include "CDocumentPassEngine.h"
#include "CMetabolicCalculationsDialog.h"
#include "CMetabolicColumns.h"
#include "CMetabolicRowRanges.h"
#include "CPlxDocument.h"
#include "CRecordingHooks.h"
#include "CXYDataChart.h"
#include "CZvoUiHook.h"

#include <benchmark/benchmark.h>
#include <wx/app.h>
#include <wx/checklst.h>
#include <wx/choice.h>
#include <wx/frame.h>
#include <wx/grid.h>
#include <wx/image.h>
#include <wx/filename.h>
#include <wx/init.h>
#include <wx/utils.h>
#include <wx/stattext.h>

#include <array>
#include <cmath>
#include <deque>
#include <memory>
#include <vector>

namespace {

constexpr double MB_BENCH_RATE = 1000;
constexpr int64_t MB_BENCH_SAMPLES = 3600 * 1000;
constexpr int64_t MB_BENCH_BREATH = 3000;

class CMetabolicBenchApp : public wxApp
{
public:
    bool OnInit() override
    {
        // The report's pictures are JPEG files.
        wxInitAllImageHandlers();
        return true;
    }
};

wxAppConsole* CreateMetabolicBenchApp()
{
    return new CMetabolicBenchApp;
}

float MetabolicBenchSample(size_t channel, int64_t i)
{
    return zvotest::MetabolicRampValue(channel, double(i) / double(MB_BENCH_SAMPLES),
                                       double(i % MB_BENCH_BREATH) / double(MB_BENCH_BREATH));
}

// The engine's progress pauses and yields cost nothing here: the figures are the work's.
void InstallMetabolicBenchHooks()
{
    CRecordingHooks::Callbacks callbacks;
    callbacks.sleep = [](int) {};
    callbacks.yield = [] {};
    CRecordingHooks::Install(callbacks);
    CZvoUiHook::Uninstall();
}

// The breath-by-breath settings of the dialog's defaults.
COfflineCalcData MetabolicBenchRecord()
{
    COfflineCalcData record;
    record.m_analysis_type = 3;
    record.m_channels = {0, 1, 2, 3, 4, 0, 0, 0, -1, 0};
    record.m_parameters = {20.9, 0.04, 30, 80, 160, 30, 100, 50, 60, 60, 70, 70, 80, 80, 90, 90, 100, 0, 200, 0, 0, 0};
    return record;
}

struct MetabolicBench
{
    MetabolicBench()
    {
        InstallMetabolicBenchHooks();
        for (size_t c = 0; c < 5; ++c) {
            plain[c].reserve(size_t(MB_BENCH_SAMPLES));
            for (int64_t i = 0; i < MB_BENCH_SAMPLES; ++i) {
                series[c].push_back(MetabolicBenchSample(c, i));
                plain[c].push_back(series[c].back());
            }
        }
        CDataModule& dm = document.DataModule();
        CAcquisitionSettings settings = dm.GetAcquisitionSettings();
        benchinputs::UseAnalogInputs(settings, MB_BENCH_RATE, 5);
        const char* titles[5] = {"O2 %", "CO2 %", "Volume", "Heart Rate", "Watts"};
        for (size_t c = 0; c < 5; ++c) {
            settings.m_ain_calibration[c].SetTitle(titles[c]);
            settings.m_ain_calibration[c].m_slope = 1;
            settings.m_ain_calibration[c].m_offset = 0;
            settings.m_displayed.set(c);
        }
        settings.m_num_points = MB_BENCH_SAMPLES;
        settings.m_start_time = wxDateTime(1, wxDateTime::Mar, 2026, 10, 0, 0, 0);
        auto block = std::make_unique<COnlineBlock>();
        block->m_block_number = 0;
        block->m_acq_settings = settings;
        block->SetupDataChannels();
        for (size_t c = 0; c < 5; ++c)
            for (int64_t i = 0; i < MB_BENCH_SAMPLES; ++i)
                block->m_analog_channels[c].AppendToOfflineDisplayData(series[c][size_t(i)]);
        CDataModuleTestPeer::m_block_list(dm).push_back(std::move(block));
        dm.SetAcquisitionSettings(settings, false);
        dm.UpdateBlockList();
        double start = 0;
        double time = 3600;
        dm.GetDataToDisplay(start, time);
        dm.SetAdvAnalysisTableSettings(3, MetabolicBenchRecord());
        frame = new wxFrame(nullptr, wxID_ANY, "metabolic", wxDefaultPosition, wxSize(1200, 900));
    }
    ~MetabolicBench()
    {
        frame->Destroy();
        CZvoUiHook::Uninstall();
        CRecordingHooks::Uninstall();
    }

    std::array<std::deque<float>, 5> series;
    std::array<std::vector<float>, 5> plain;
    CPlxDocument document;
    wxFrame* frame = nullptr;
};

MetabolicBench* g_metabolic_bench = nullptr;

void MetabolicRowPassHour(benchmark::State& state)
{
    const MetabolicBench& b = *g_metabolic_bench;
    const std::deque<float> none;
    size_t rows_count = 0;
    for (auto _ : state) {
        COfflineCalcData record = MetabolicBenchRecord();
        std::vector<std::vector<double>> rows;
        std::vector<wxString> texts;
        CDocumentPassEngine engine;
        engine.CalculateMetabolicOutput(record, b.series[0], b.series[1], b.series[2], b.series[3],
                                        float(MB_BENCH_RATE), b.series[4], none, rows, texts, 1, nullptr, nullptr);
        CMetabolicColumns::ApplyVolumeFactor(rows, 1, CMetabolicCalculationsDialog::DEFAULT_VOLUME_FACTOR);
        const CMetabolicRowRanges ranges = CMetabolicRowRanges::Scan(rows, CMetabolicColumns::ForMode(1));
        benchmark::DoNotOptimize(ranges.max_vo2);
        rows_count = rows.size();
    }
    state.counters["rows"] = double(rows_count);
    if (rows_count < 100)
        state.SkipWithError("the pass found too few segments");
}
BENCHMARK(MetabolicRowPassHour)->Unit(benchmark::kMillisecond)->Iterations(5);

size_t PlainMinIndex(const std::vector<float>& v, size_t first, size_t end)
{
    size_t at = first;
    for (size_t i = first; i < end; ++i)
        if (v[i] < v[at])
            at = i;
    return at;
}

// The pass's work written plainly: the CO2 range, the CO2 peaks between the two thresholds,
// then for each breath from one peak to the next the lowest CO2, volume and O2, the volume
// steps in and out, the gas sums weighted by the expired steps and the heart-rate and
// work-rate means; ten breaths a segment, its means a row, the volume correction.
void PlainLoopSameArithmeticHour(benchmark::State& state)
{
    const MetabolicBench& b = *g_metabolic_bench;
    const std::vector<float>& o2 = b.plain[0];
    const std::vector<float>& co2 = b.plain[1];
    const std::vector<float>& volume = b.plain[2];
    const std::vector<float>& hr = b.plain[3];
    const std::vector<float>& power = b.plain[4];
    const size_t n = o2.size();
    const double litres_per_sample = 100.0 / 60.0 / (1000.0 * MB_BENCH_RATE);
    for (auto _ : state) {
        float largest = 0;
        float smallest = 10;
        for (size_t i = 0; i < n; ++i) {
            largest = std::max(largest, co2[i]);
            smallest = std::min(smallest, co2[i]);
        }
        const float mid = (largest + smallest) / 2;
        const float h = std::min(10.0f, largest - smallest) / 20;
        std::vector<size_t> peaks;
        bool armed = false;
        size_t top = 0;
        for (size_t i = 0; i < n; ++i) {
            if (!armed && co2[i] >= mid + h) {
                armed = true;
                top = i;
            }
            if (armed && co2[i] > co2[top])
                top = i;
            if (armed && co2[i] < mid - h) {
                peaks.push_back(top);
                armed = false;
            }
        }
        std::vector<std::vector<double>> rows;
        double segment[8] = {0, 0, 0, 0, 0, 0, 0, 0};
        int breaths = 0;
        size_t volume_start = peaks.empty() ? 1 : PlainMinIndex(volume, peaks[0], peaks[1]);
        for (size_t k = 1; k + 1 < peaks.size(); ++k) {
            const size_t s = peaks[k];
            const size_t e = peaks[k + 1];
            const size_t co2_low = PlainMinIndex(co2, s, e);
            const size_t next_volume = PlainMinIndex(volume, s, e);
            const size_t o2_low = PlainMinIndex(o2, s, co2_low);
            if (o2_low + (e - s) > n)
                continue;
            double inspired = 0, expired = 0, o2_sum = 0, co2_sum = 0, hr_sum = 0, power_sum = 0;
            float o2_top = o2[s];
            for (size_t j = 0; j < e - s; ++j) {
                const float o = o2[o2_low + j];
                const float step = volume[volume_start + j] - volume[volume_start + j - 1];
                o2_top = std::max(o2_top, o);
                if (step >= 0) {
                    inspired += step - litres_per_sample;
                } else {
                    const double dv = litres_per_sample - step;
                    expired += dv;
                    o2_sum += o * dv;
                    co2_sum += co2[s + j] * dv;
                }
            }
            for (size_t j = s; j < e; ++j) {
                hr_sum += hr[j];
                power_sum += power[j];
            }
            volume_start = next_volume;
            const double per = 1.0 / double(e - s);
            const double values[8] = {inspired,     expired,         o2_sum / expired, co2_sum / expired,
                                      hr_sum * per, power_sum * per, o2_top,           co2[co2_low]};
            for (int v = 0; v < 8; ++v)
                segment[v] += values[v];
            if (++breaths == 10) {
                std::vector<double> row(21, 0.0);
                for (int v = 0; v < 8; ++v)
                    row[size_t(v) + 9] = segment[v] / breaths;
                for (int c : {11, 13, 14})
                    row[size_t(c)] *= CMetabolicCalculationsDialog::DEFAULT_VOLUME_FACTOR;
                rows.push_back(std::move(row));
                breaths = 0;
                for (double& v : segment)
                    v = 0;
            }
        }
        benchmark::DoNotOptimize(rows.data());
    }
}
BENCHMARK(PlainLoopSameArithmeticHour)->Unit(benchmark::kMillisecond)->Iterations(5);

// The window made, bound to the document and calculated, with the grid filled, then gone.
void MetabolicDialogOpenAndCalculateHour(benchmark::State& state)
{
    MetabolicBench& b = *g_metabolic_bench;
    int rows = 0;
    for (auto _ : state) {
        auto* dialog = new CMetabolicCalculationsDialog(b.frame, &b.document, 1);
        dialog->UpdateDialogWithData(&b.document);
        dialog->OnChChanged();
        rows = dialog->m_results_table->GetNumberRows();
        dialog->Destroy();
        wxTheApp->ProcessIdle();
    }
    state.counters["grid rows"] = double(rows);
    if (rows < 100)
        state.SkipWithError("the grid was not filled");
}
BENCHMARK(MetabolicDialogOpenAndCalculateHour)->Unit(benchmark::kMillisecond)->Iterations(3);

// The window made and bound only: what the user waits for before the pages show.
void MetabolicDialogOpen(benchmark::State& state)
{
    MetabolicBench& b = *g_metabolic_bench;
    for (auto _ : state) {
        auto* dialog = new CMetabolicCalculationsDialog(b.frame, &b.document, 1);
        dialog->UpdateDialogWithData(&b.document);
        dialog->Destroy();
        wxTheApp->ProcessIdle();
    }
}
BENCHMARK(MetabolicDialogOpen)->Unit(benchmark::kMillisecond)->Iterations(5);

// An hour of breath rows, one a second, on a ramp: time, VO2, VCO2 with its bend, heart
// rate and work rate.
std::vector<std::vector<double>> RampRows3600()
{
    const CMetabolicColumns columns = CMetabolicColumns::ForMode(1);
    std::vector<std::vector<double>> rows(3600, std::vector<double>(21, 0.0));
    for (size_t i = 0; i < rows.size(); ++i) {
        const double ramp = double(i) / double(rows.size());
        const double vo2 = 5 + 45 * ramp + 0.4 * std::sin(double(i) * 1.7);
        rows[i][size_t(columns.time)] = double(i);
        rows[i][size_t(columns.rel_vo2)] = vo2;
        rows[i][size_t(columns.rel_vco2)] = 0.85 * vo2 + (ramp > 0.6 ? 30 * (ramp - 0.6) : 0.0);
        rows[i][size_t(columns.hr)] = 70 + 115 * ramp;
        rows[i][size_t(columns.watts)] = 300 * ramp;
    }
    return rows;
}

CMetabolicCalculationsDialog* RampDialog(MetabolicBench& b)
{
    auto* dialog = new CMetabolicCalculationsDialog(b.frame, &b.document, 1);
    dialog->UpdateDialogWithData(&b.document);
    dialog->Show();
    dialog->m_cycle_values = RampRows3600();
    dialog->m_cycle_texts.assign(dialog->m_cycle_values.size(), wxString());
    dialog->OnRawDataChanged();
    wxTheApp->ProcessIdle();
    return dialog;
}

// The VCO2 vs VO2 graph of 3,600 breath rows (an hour at a breath a second) drawn again and
// painted, as a dragged marker or a changed row check redraws it; a 60 Hz frame is 16.7 ms.
void MetabolicVslopeRedraw3600(benchmark::State& state)
{
    CMetabolicCalculationsDialog* dialog = RampDialog(*g_metabolic_bench);
    for (auto _ : state) {
        dialog->DrawVCO2_VO2Graph();
        dialog->m_xy_chart->Refresh();
        dialog->m_xy_chart->Update();
    }
    state.counters["points"] = double(dialog->m_Points1.size());
    if (dialog->m_Points1.size() < 3000)
        state.SkipWithError("the rows were not drawn");
    dialog->Destroy();
    wxTheApp->ProcessIdle();
}
BENCHMARK(MetabolicVslopeRedraw3600)->Unit(benchmark::kMillisecond)->Iterations(20);

// A custom graph of four lines of 3,600 points each against the work rate, drawn again and
// painted, as a colour change or a plot button redraws it.
void MetabolicCustomGraphRedraw3600(benchmark::State& state)
{
    CMetabolicCalculationsDialog* dialog = RampDialog(*g_metabolic_bench);
    const CMetabolicColumns columns = CMetabolicColumns::ForMode(1);
    const int variables[4] = {columns.rel_vo2, columns.rel_vco2, columns.hr, columns.time};
    wxGrid* sheet = dialog->m_CustomYSheet[0];
    for (int r = 0; r < 4; ++r) {
        // The time column is no table variable: the fourth line is the work rate itself.
        const int k = variables[r] == columns.time ? columns.watts : variables[r];
        sheet->SetCellValue(r, 0, dialog->m_short_labels[k]);
        sheet->SetCellValue(r, 2, wxT("Line"));
    }
    dialog->m_CustomXChoice[0]->SetSelection(columns.watts - 1);
    for (unsigned i = 0; i < unsigned(dialog->m_cycle_values.size()); ++i)
        dialog->m_cycle_list->Check(i, true);
    dialog->m_CustomGraphIndex = 0;
    for (auto _ : state) {
        dialog->Draw_Custom_Graph();
        dialog->m_xy_chart->Refresh();
        dialog->m_xy_chart->Update();
    }
    size_t points = 0;
    for (const auto* series : dialog->m_graph_series)
        points += series ? series->size() : 0;
    state.counters["points"] = double(points);
    if (points < 4 * 3600)
        state.SkipWithError("the four lines were not drawn");
    dialog->Destroy();
    wxTheApp->ProcessIdle();
}
BENCHMARK(MetabolicCustomGraphRedraw3600)->Unit(benchmark::kMillisecond)->Iterations(20);

// The section layout with every section chosen, so every graph of the hour's rows is drawn,
// painted and saved as a picture; under 2 s is the goal.
void MetabolicSectionReportEveryGraph3600(benchmark::State& state)
{
    CMetabolicCalculationsDialog* dialog = RampDialog(*g_metabolic_bench);
    // The pictures go to a folder of the run's own.
    dialog->m_ImagesFolder =
        wxFileName::GetTempDir() + wxString::Format(wxT("/metabolic_report_bench_%lu"), wxGetProcessId());
    wxFileName::Mkdir(dialog->m_ImagesFolder, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    for (unsigned i = 0; i < dialog->m_SectionList->GetCount(); ++i)
        dialog->m_SectionList->Check(i, true);
    for (auto _ : state)
        dialog->Calculatev2Results();
    state.counters["page kB"] = double(dialog->m_ReportHtml.length()) / 1000.0;
    if (!dialog->m_ReportHtml.Contains(wxT("trend_VCO2_graph.jpg")) || !dialog->m_ReportFailures.empty())
        state.SkipWithError("the report left graphs out");
    wxFileName::Rmdir(dialog->m_ImagesFolder, wxPATH_RMDIR_RECURSIVE);
    dialog->Destroy();
    wxTheApp->ProcessIdle();
}
BENCHMARK(MetabolicSectionReportEveryGraph3600)->Unit(benchmark::kMillisecond)->Iterations(3);

// "Create and Save Report" as a web page with every graph: the report built as above, then
// the page and its pictures written into a fresh folder beside it; under 2 s is the goal.
void MetabolicWebPageSaveEveryGraph3600(benchmark::State& state)
{
    CMetabolicCalculationsDialog* dialog = RampDialog(*g_metabolic_bench);
    const wxString folder =
        wxFileName::GetTempDir() + wxString::Format(wxT("/metabolic_page_bench_%lu"), wxGetProcessId());
    dialog->m_ImagesFolder = folder + wxT("/pictures");
    wxFileName::Mkdir(dialog->m_ImagesFolder, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    for (unsigned i = 0; i < dialog->m_SectionList->GetCount(); ++i)
        dialog->m_SectionList->Check(i, true);
    bool saved = true;
    for (auto _ : state) {
        dialog->Calculatev2Results();
        saved = dialog->SaveReportTo(folder + wxT("/report.html")) && saved;
    }
    if (!saved || !wxFileExists(folder + wxT("/report_files/trend_VCO2_graph.jpg")))
        state.SkipWithError("the page or its pictures were not saved");
    wxFileName::Rmdir(folder, wxPATH_RMDIR_RECURSIVE);
    dialog->Destroy();
    wxTheApp->ProcessIdle();
}
BENCHMARK(MetabolicWebPageSaveEveryGraph3600)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    wxApp::SetInitializerFunction(CreateMetabolicBenchApp);
    if (!wxEntryStart(argc, argv))
        return 1;
    if (!wxTheApp || !wxTheApp->CallOnInit())
        return 1;
    g_metabolic_bench = new MetabolicBench;
    benchmark::RunSpecifiedBenchmarks();
    delete g_metabolic_bench;
    wxTheApp->ProcessIdle();
    wxTheApp->OnExit();
    wxEntryCleanup();
    benchmark::Shutdown();
    return 0;
}
