// The spike analysis's graphs and measurements: the spike graph with 10,000 curves of 200
// points and the sorting graph with 100,000 dots, each drawn into the results chart's picture;
// the histogram of 100,000 spikes against a plain counting loop; the histogram and average
// exports' texts against plain fprintf loops writing the same numbers. Needs a display: run
// under xvfb-run -a.
#include "CSpikeCalculationsDialog.h"
#include "GuiBenchApp.h"
#include "CSeriesCoverMap.h"
#include "CSpikeClassifierData.h"
#include "CXYDataChart.h"
#include "SeriesCoverGeometry.h"
#include "SpikeMeasurements.h"
#include "SpikeTypeList.h"

#include <benchmark/benchmark.h>
#include <wx/bitmap.h>
#include "CVirtualCheckList.h"

#include <wx/checklst.h>
#include <wx/dcmemory.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <memory>
#include <vector>

namespace {

constexpr size_t kSpikes = 100000;

// 100,000 spikes over ten minutes at 20 kS/s in four types.
std::vector<CSpikeClassifierData> HistogramSpikes()
{
    std::vector<CSpikeClassifierData> records;
    for (size_t i = 0; i < kSpikes; ++i) {
        CSpikeClassifierData s;
        s.m_position = int64_t(i) * 120 + int64_t((i * 7919) % 97);
        s.m_type_code = int((i * 104729) % 4);
        s.m_height = 0.5 + 3.0 * double((i * 7919) % 1000) / 1000.0;
        s.m_width = 200 + 900.0 * double((i * 104729) % 1000) / 1000.0;
        records.push_back(s);
    }
    records.emplace_back();
    records.emplace_back();
    return records;
}

void SpikeHistogram100k(benchmark::State& state)
{
    const std::vector<CSpikeClassifierData> records = HistogramSpikes();
    for (auto _ : state)
        benchmark::DoNotOptimize(spikemeasure::BuildSpikeHistogram(records, 4, 20000.0f, 1.0));
}
BENCHMARK(SpikeHistogram100k)->Unit(benchmark::kMillisecond);

// The same counts, positions and intervals written out once.
void SpikeHistogramPlainLoop(benchmark::State& state)
{
    const std::vector<CSpikeClassifierData> records = HistogramSpikes();
    for (auto _ : state) {
        const double w = 20000.0;
        const int64_t first = records[0].m_position;
        const size_t bins = size_t(std::ceil(double(records[kSpikes - 1].m_position - first + 1) / w)) + 1;
        std::vector<double> counts(4 * bins, 0.0);
        std::vector<std::vector<int64_t>> positions(4);
        double longest = 0;
        double shortest = 1e300;
        for (size_t i = 0; i < kSpikes; ++i) {
            const size_t t = size_t(std::max(records[i].m_type_code, 0));
            counts[t * bins + size_t(double(records[i].m_position - first) / w)] += 1;
            positions[t].push_back(records[i].m_position);
            if (positions[t].size() > 1) {
                const double interval = double(float(double(records[i].m_position - positions[t].end()[-2]) / w));
                longest = std::max(longest, interval);
                shortest = std::min(shortest, interval);
            }
        }
        benchmark::DoNotOptimize(counts);
        benchmark::DoNotOptimize(longest + shortest);
    }
}
BENCHMARK(SpikeHistogramPlainLoop)->Unit(benchmark::kMillisecond);

void SpikeHistogramExportText(benchmark::State& state)
{
    const spikemeasure::SpikeHistogram h = spikemeasure::BuildSpikeHistogram(HistogramSpikes(), 4, 20000.0f, 0.01);
    for (auto _ : state)
        benchmark::DoNotOptimize(spikemeasure::HistogramExportText(h, 0.01).utf8_str());
    state.counters["bins"] = double(h.num_bins);
}
BENCHMARK(SpikeHistogramExportText)->Unit(benchmark::kMillisecond);

void SpikeHistogramExportFprintf(benchmark::State& state)
{
    const spikemeasure::SpikeHistogram h = spikemeasure::BuildSpikeHistogram(HistogramSpikes(), 4, 20000.0f, 0.01);
    std::FILE* out = std::fopen("/dev/null", "wb");
    for (auto _ : state) {
        std::fprintf(out, "Spike Histogram Data\nTime,Unsorted,Type A,Type B,Type C,\n");
        for (size_t i = 0; i < h.num_bins; ++i) {
            std::fprintf(out, "%f,", double(float(double(i) * 0.01)));
            for (size_t t = 0; t < 4; ++t)
                std::fprintf(out, "%g,", h.Count(t, i));
            std::fprintf(out, "\n");
        }
    }
    std::fclose(out);
}
BENCHMARK(SpikeHistogramExportFprintf)->Unit(benchmark::kMillisecond);

std::vector<std::deque<float>> Averages()
{
    std::vector<std::deque<float>> averages(4, std::deque<float>(20000));
    for (size_t t = 0; t < 4; ++t)
        for (size_t j = 0; j < 20000; ++j)
            averages[t][j] = float(std::sin(double(j) * 0.01) * double(t + 1));
    return averages;
}

void SpikeAverageExportText(benchmark::State& state)
{
    const auto averages = Averages();
    for (auto _ : state)
        benchmark::DoNotOptimize(spikemeasure::AverageExportText(averages, 20000.0f).utf8_str());
}
BENCHMARK(SpikeAverageExportText)->Unit(benchmark::kMillisecond);

void SpikeAverageExportFprintf(benchmark::State& state)
{
    const auto averages = Averages();
    std::FILE* out = std::fopen("/dev/null", "wb");
    for (auto _ : state) {
        std::fprintf(out, "Average SPIKE Cycle Data\nTime (ms),Group1,Group2,Group3,Group4,\n");
        for (size_t j = 0; j < 20000; ++j) {
            std::fprintf(out, "%f,", double(float(float(j) * 0.05f)));
            for (const auto& a : averages)
                std::fprintf(out, "%f,", double(a[j]));
            std::fprintf(out, "\n");
        }
    }
    std::fclose(out);
}
BENCHMARK(SpikeAverageExportFprintf)->Unit(benchmark::kMillisecond);

// The results chart of a spike dialog, 800 x 500, with the given series.
struct ChartBench
{
    ChartBench()
    {
        dialog = new CSpikeCalculationsDialog(nullptr, nullptr);
        dialog->m_xy_chart->SetSize(800, 500);
    }
    ~ChartBench() { dialog->Destroy(); }
    CSpikeCalculationsDialog* dialog = nullptr;
};

// count curves of 200 points (a bump whose height goes with k % 7, moved up by lift, with
// noise of up to noise either side, as recorded spikes have), one spike per curve; the curves
// keep their storage, as the dialog's rebuild keeps it.
void FillSpikeCurves(CSpikeCalculationsDialog& d, size_t count, double lift = 0.0, double noise = 0.0)
{
    d.m_spike_curves.resize(count);
    for (auto& curve : d.m_spike_curves)
        curve.clear();
    uint64_t state = 173;
    const auto wobble = [&] {
        state = state * 6364136223846793005u + 1442695040888963407u;
        return noise * (double(state >> 11) / double(uint64_t(1) << 53) * 2.0 - 1.0);
    };
    for (size_t k = 0; k < d.m_spike_curves.size(); ++k)
        for (int j = 0; j < 200; ++j)
            d.m_spike_curves[k].emplace_back(j / 199.0, lift + 0.5 +
                                                            0.4 * std::exp(-0.01 * (j - 100) * (j - 100)) *
                                                                double(1 + k % 7) / 8 +
                                                            wobble());
    d.m_spike_curve_spikes.resize(count);
    for (size_t k = 0; k < count; ++k)
        d.m_spike_curve_spikes[k] = k;
}

// A repaint of the unchanged graph (an expose, a cursor drag): the kept picture coloured.
void SpikeGraph10kCurves(benchmark::State& state)
{
    ChartBench bench;
    CSpikeCalculationsDialog& d = *bench.dialog;
    FillSpikeCurves(d, 10000);
    d.DrawSPIKEGraph();
    benchmark::DoNotOptimize(d.m_xy_chart->GetBitmap());
    for (auto _ : state)
        benchmark::DoNotOptimize(d.m_xy_chart->GetBitmap());
}
BENCHMARK(SpikeGraph10kCurves)->Unit(benchmark::kMillisecond)->Iterations(5);

// The graph after each kind of change, drawn: the series handed over again with the same
// points and another highlighted spike (a new selection); new points (a zoom of the y axis:
// every curve moves); another size (a resize); state.range(0) curves.
enum SpikeGraphChange
{
    NEW_SELECTION,
    ZOOM,
    RESIZE,
    // A zoom of curves with noise (each point up to 1 % of the plot either side).
    NOISY_ZOOM,
};

// The same changes as the dialog makes them: the spikes' records and waveforms of
// state.range(0) spikes of 200 samples (the bumps of FillSpikeCurves) in one group, the
// curves built from them by UpdateSPIKEGraph at every step. A new selection in "Cycles in
// Group" builds the same curves anew; a zoom of the y axis moves every curve.
void FillSpikeRecords(CSpikeCalculationsDialog& d, size_t count)
{
    d.m_channel_values.assign(10, 0.0f);
    d.m_detect_needed = false;
    d.m_sort_needed = false;
    d.m_spike_data.assign(count + 2, CSpikeClassifierData());
    d.m_spike_waveforms.assign(count, {});
    for (size_t k = 0; k < count; ++k)
        for (int j = 0; j < 200; ++j)
            d.m_spike_waveforms[k].push_back(
                float(0.5 + 0.4 * std::exp(-0.01 * (j - 100) * (j - 100)) * double(1 + k % 7) / 8));
    d.m_type_averages = {d.m_spike_waveforms.front()};
    d.m_sampling_speed = 1000.0f;
    d.m_spike_x_min = d.m_x_min = 0.0;
    d.m_spike_x_max = d.m_x_max = 0.2;
    d.m_y_auto = false;
    d.m_y_min = 0.0;
    d.m_y_max = 1.0;
    d.m_cycle_list->Clear();
    d.m_cycle_list->Append(wxT("Type 0"));
    d.m_cycle_list->SetSelection(0);
}

// The graph of count curves drawn once, and the changes that follow, each to the other
// state: its curves given straight to the graph (DrawSPIKEGraph) or built by the dialog from
// the spikes (UpdateSPIKEGraph).
struct SpikeGraphRun
{
    SpikeGraphRun(SpikeGraphChange kind, bool dialog, size_t curves)
        : change(kind), from_dialog(dialog), count(curves), noise(kind == NOISY_ZOOM ? 0.01 : 0.0)
    {
        CSpikeCalculationsDialog& d = *bench.dialog;
        if (from_dialog)
            FillSpikeRecords(d, count);
        else
            FillSpikeCurves(d, count, 0.0, noise);
        Draw();
    }
    bool Is(SpikeGraphChange kind, bool dialog, size_t curves) const
    {
        return change == kind && from_dialog == dialog && count == curves;
    }
    void Draw()
    {
        CSpikeCalculationsDialog& d = *bench.dialog;
        from_dialog ? d.UpdateSPIKEGraph() : d.DrawSPIKEGraph();
        benchmark::DoNotOptimize(d.m_xy_chart->GetBitmap());
    }
    // The next step's change, made before its draw: every step moves the graph to the other
    // selection, zoom or size than the one before.
    void Change(benchmark::State& state)
    {
        CSpikeCalculationsDialog& d = *bench.dialog;
        ++step;
        if (change == NEW_SELECTION) {
            d.m_cycles_list->SetRows({step % int(count)}, {true});
            d.m_cycles_list->SetSelection(0);
        } else if (change == ZOOM && from_dialog) {
            d.m_y_max = step % 2 ? 1.05 : 1.0;
        } else if (change == ZOOM || change == NOISY_ZOOM) {
            state.PauseTiming();
            FillSpikeCurves(d, count, step % 2 ? 0.05 : 0.0, noise);
            state.ResumeTiming();
        } else {
            d.m_xy_chart->SetSize(800 + step % 2, 500);
        }
    }

    ChartBench bench;
    SpikeGraphChange change;
    bool from_dialog;
    size_t count;
    double noise;
    int step = 0;
};

void MeasureSpikeGraphSteps(benchmark::State& state, SpikeGraphRun& run)
{
    CXYDataChart& chart = *run.bench.dialog->m_xy_chart;
    if (run.bench.dialog->m_spike_curves.size() != run.count)
        state.SkipWithError("the graph drew another number of curves");
    const uint64_t builds = chart.CoverBuilds();
    const uint64_t read = chart.SeriesRead();
    for (auto _ : state) {
        run.Change(state);
        run.Draw();
    }
    state.counters["lay-ins"] = double(chart.CoverBuilds() - builds) / double(state.iterations());
    state.counters["series read"] = double(chart.SeriesRead() - read) / double(state.iterations());
    state.counters["points"] = double(run.count * 200);
}

// A graph drawn anew for each run: a short run (one or two iterations) times the first
// steps after the graph's first draw.
void SpikeGraphSteps(benchmark::State& state, SpikeGraphChange change, bool from_dialog)
{
    SpikeGraphRun run(change, from_dialog, size_t(state.range(0)));
    MeasureSpikeGraphSteps(state, run);
}

// The steady figure beside it: one graph kept from run to run (the last one made, until
// another kind of step or count needs its own), its steps carried on, so that every measured
// step, in a short run as in a long one, is a real change of a graph that has made the same
// step many times before.
std::unique_ptr<SpikeGraphRun> g_steady_run;

void SpikeGraphSteadySteps(benchmark::State& state, SpikeGraphChange change, bool from_dialog)
{
    const size_t count = size_t(state.range(0));
    if (!g_steady_run || !g_steady_run->Is(change, from_dialog, count)) {
        if (!g_steady_run)
            zvobench::GuiBenchmarksEnd().push_back([] { g_steady_run.reset(); });
        g_steady_run.reset();
        g_steady_run = std::make_unique<SpikeGraphRun>(change, from_dialog, count);
    }
    MeasureSpikeGraphSteps(state, *g_steady_run);
}

void SpikeGraphAfterChange(benchmark::State& state, SpikeGraphChange change)
{
    SpikeGraphSteps(state, change, false);
}
BENCHMARK_CAPTURE(SpikeGraphAfterChange, new_selection, NEW_SELECTION)->Unit(benchmark::kMillisecond)->Arg(10000);
BENCHMARK_CAPTURE(SpikeGraphAfterChange, zoom, ZOOM)->Unit(benchmark::kMillisecond)->Arg(1667)->Arg(10000)->Arg(40000);
BENCHMARK_CAPTURE(SpikeGraphAfterChange, resize, RESIZE)->Unit(benchmark::kMillisecond)->Arg(10000);
BENCHMARK_CAPTURE(SpikeGraphAfterChange, noisy_zoom, NOISY_ZOOM)
    ->Unit(benchmark::kMillisecond)
    ->Arg(1667)
    ->Arg(10000)
    ->Arg(40000);

void SpikeGraphAfterChangeSteady(benchmark::State& state, SpikeGraphChange change)
{
    SpikeGraphSteadySteps(state, change, false);
}
BENCHMARK_CAPTURE(SpikeGraphAfterChangeSteady, new_selection, NEW_SELECTION)
    ->Unit(benchmark::kMillisecond)
    ->Arg(10000);
BENCHMARK_CAPTURE(SpikeGraphAfterChangeSteady, zoom, ZOOM)->Unit(benchmark::kMillisecond)->Arg(10000);
BENCHMARK_CAPTURE(SpikeGraphAfterChangeSteady, resize, RESIZE)->Unit(benchmark::kMillisecond)->Arg(10000);
BENCHMARK_CAPTURE(SpikeGraphAfterChangeSteady, noisy_zoom, NOISY_ZOOM)->Unit(benchmark::kMillisecond)->Arg(10000);

void SpikeGraphFromTheDialog(benchmark::State& state, SpikeGraphChange change)
{
    SpikeGraphSteps(state, change, true);
}
BENCHMARK_CAPTURE(SpikeGraphFromTheDialog, new_selection, NEW_SELECTION)
    ->Unit(benchmark::kMillisecond)
    ->Arg(1667)
    ->Arg(10000)
    ->Arg(40000);
BENCHMARK_CAPTURE(SpikeGraphFromTheDialog, zoom, ZOOM)->Unit(benchmark::kMillisecond)->Arg(10000);

void SpikeGraphFromTheDialogSteady(benchmark::State& state, SpikeGraphChange change)
{
    SpikeGraphSteadySteps(state, change, true);
}
BENCHMARK_CAPTURE(SpikeGraphFromTheDialogSteady, new_selection, NEW_SELECTION)
    ->Unit(benchmark::kMillisecond)
    ->Arg(10000);
BENCHMARK_CAPTURE(SpikeGraphFromTheDialogSteady, zoom, ZOOM)->Unit(benchmark::kMillisecond)->Arg(10000);

// The anchors of a paint: the same picture's bitmap blitted onto another (the least a
// paint of the chart costs), and one pixel written for each of the 2,000,000 points (the
// least a lay-in of every point costs).
void SpikeGraphAnchorBlit(benchmark::State& state)
{
    wxBitmap picture(800, 500, 24);
    wxBitmap target(800, 500, 24);
    {
        wxMemoryDC dc(picture);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
    }
    for (auto _ : state) {
        wxMemoryDC from(picture);
        wxMemoryDC to(target);
        to.Blit(0, 0, 800, 500, &from, 0, 0);
    }
}
BENCHMARK(SpikeGraphAnchorBlit)->Unit(benchmark::kMillisecond);

void SpikeGraphAnchorPointPixels(benchmark::State& state)
{
    ChartBench bench;
    CSpikeCalculationsDialog& d = *bench.dialog;
    FillSpikeCurves(d, size_t(state.range(0)));
    std::vector<uint32_t> pixels(800 * 500);
    for (auto _ : state) {
        for (const auto& curve : d.m_spike_curves)
            for (const wxPoint2DDouble& p : curve) {
                const int x = std::clamp(int(p.m_x * 800), 0, 799);
                const int y = std::clamp(int((1 - p.m_y) * 500), 0, 499);
                pixels[size_t(y) * 800 + size_t(x)] = 0xc0c0c0;
            }
        benchmark::DoNotOptimize(pixels.data());
    }
}
BENCHMARK(SpikeGraphAnchorPointPixels)->Unit(benchmark::kMillisecond)->Arg(1667)->Arg(10000)->Arg(40000);

// The cover map's series of curves, numbered from 1 in their order, none of them marked.
std::vector<CSeriesCoverMap::Series> CoverSeries(const std::vector<std::vector<wxPoint2DDouble>>& curves)
{
    std::vector<CSeriesCoverMap::Series> series;
    for (size_t k = 0; k < curves.size(); ++k)
        series.push_back({&curves[k], uint32_t(k + 1), false});
    return series;
}

// The lay-in alone of a zoom of the graph: state.range(0) curves (as the graph holds them)
// laid into an empty map of 800 x 500 pixels on two threads, their pixels centred as the
// chart's context puts them, the curves moved up and back at every step (the CPU time is
// that of both threads).
void SpikeGraphCoverLayIn(benchmark::State& state)
{
    ChartBench bench;
    CSpikeCalculationsDialog& d = *bench.dialog;
    std::vector<std::vector<wxPoint2DDouble>> curves[2];
    for (int lift = 0; lift < 2; ++lift) {
        FillSpikeCurves(d, size_t(state.range(0)), lift * 0.05);
        curves[lift] = d.m_spike_curves;
    }
    const std::vector<CSeriesCoverMap::Series> series[2] = {CoverSeries(curves[0]), CoverSeries(curves[1])};
    CSeriesCoverMap map;
    int step = 0;
    for (auto _ : state) {
        map.Reset(800, 500);
        map.Lay(series[++step % 2], 800.0, 500.0, CSeriesCoverMap::OFFSET_CENTRE, 2);
        benchmark::DoNotOptimize(map.At(400, 250));
    }
}
BENCHMARK(SpikeGraphCoverLayIn)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime()->Arg(10000);

// The colour write alone of a paint of the graph: the map of state.range(0) curves (as the
// lay-in leaves it) written in the series' colours into 800 x 500 pixels.
void SpikeGraphCoverColours(benchmark::State& state)
{
    ChartBench bench;
    CSpikeCalculationsDialog& d = *bench.dialog;
    FillSpikeCurves(d, size_t(state.range(0)));
    const std::vector<CSeriesCoverMap::Series> series = CoverSeries(d.m_spike_curves);
    CSeriesCoverMap map;
    map.Reset(800, 500);
    map.Lay(series, 800.0, 500.0, CSeriesCoverMap::OFFSET_CENTRE, 2);
    std::vector<uint32_t> colours(series.size() + 1, 0xc0c0c0);
    colours[series.size() / 2] = 0;
    std::vector<uint32_t> pixels(800 * 500);
    TracePixels target;
    target.data = reinterpret_cast<unsigned char*>(pixels.data());
    target.width = 800;
    target.height = 500;
    target.stride = 800 * 4;
    for (auto _ : state) {
        map.WriteOnto(target, colours);
        benchmark::DoNotOptimize(pixels.data());
    }
}
BENCHMARK(SpikeGraphCoverColours)->Unit(benchmark::kMillisecond)->Arg(10000);

// The first pass of that lay-in alone, on one thread: what the map reads of state.range(0)
// curves before it lays them (each line's blocks and what each of the 8 bands of an 800-pixel
// plot reads of it), with the baseline set (state.range(1) 0) or AVX2 (1). 100 curves stay
// in the processor's cache; 10,000 are read from memory.
void SpikeGraphCoverFirstPass(benchmark::State& state)
{
    ChartBench bench;
    CSpikeCalculationsDialog& d = *bench.dialog;
    FillSpikeCurves(d, size_t(state.range(0)));
    const std::vector<CSeriesCoverMap::Series> series = CoverSeries(d.m_spike_curves);
    std::vector<double> lows;
    std::vector<double> highs;
    for (int b = 0; b < 8; ++b) {
        lows.push_back(b * 100 - CSeriesCoverMap::LINE_REACH + CSeriesCoverMap::OFFSET_CENTRE);
        highs.push_back((b + 1) * 100 - 1 + CSeriesCoverMap::LINE_REACH + CSeriesCoverMap::OFFSET_CENTRE);
    }
    if (state.range(1) != 0 && !CLineOutline::HasWideUnits()) {
        state.SkipWithError("the processor has no AVX2");
        return;
    }
    seriescover::LineOutlines lines;
    lines.UseWideUnits(state.range(1) != 0);
    for (auto _ : state) {
        lines.Read(series, 1, 800.0, lows, highs);
        benchmark::DoNotOptimize(lines.Reach(0, 0));
    }
}
BENCHMARK(SpikeGraphCoverFirstPass)
    ->Unit(benchmark::kMicrosecond)
    ->Args({100, 0})
    ->Args({100, 1})
    ->Args({10000, 0})
    ->Args({10000, 1});

// The sorting graph: 100,000 dots in two types (state.range(0) dots in all), repainted
// unchanged, and after each kind of change: a type's new colour, the dots sorted anew (a
// type's window moved: every dot laid in again), a resize.
void SortingDots(CSpikeCalculationsDialog& d, size_t count, size_t salt)
{
    d.m_sorting_points.assign(2, {});
    for (size_t i = 0; i < count; ++i)
        d.m_sorting_points[(i + salt) % 2].emplace_back(double((i * 7919) % 1000) / 1000.0,
                                                        double((i * 104729) % 1000) / 1000.0);
    d.m_graph_series = {&d.m_sorting_points[0], &d.m_sorting_points[1]};
}

void SortingGraph100kDots(benchmark::State& state)
{
    ChartBench bench;
    CSpikeCalculationsDialog& d = *bench.dialog;
    d.m_spike_types = spiketypes::LoadSpikeTypes({}, 0);
    spiketypes::AddSpikeType(d.m_spike_types);
    SortingDots(d, kSpikes, 0);
    d.m_graph_colours = {wxColour(192, 192, 192), wxColour(255, 0, 0)};
    d.m_xy_chart->UpdateData(d.m_graph_series, d.m_graph_colours, {0, 0});
    benchmark::DoNotOptimize(d.m_xy_chart->GetBitmap());
    for (auto _ : state)
        benchmark::DoNotOptimize(d.m_xy_chart->GetBitmap());
}
BENCHMARK(SortingGraph100kDots)->Unit(benchmark::kMillisecond)->Iterations(5);

enum SortingChange
{
    TYPE_COLOUR,
    RESORTED,
    SORTING_RESIZE,
};

void SortingGraphAfterChange(benchmark::State& state, SortingChange change)
{
    ChartBench bench;
    CSpikeCalculationsDialog& d = *bench.dialog;
    const size_t count = size_t(state.range(0));
    SortingDots(d, count, 0);
    d.m_graph_colours = {wxColour(192, 192, 192), wxColour(255, 0, 0)};
    d.m_xy_chart->UpdateData(d.m_graph_series, d.m_graph_colours, {0, 0});
    benchmark::DoNotOptimize(d.m_xy_chart->GetBitmap());
    const uint64_t builds = d.m_xy_chart->CoverBuilds();
    int step = 0;
    for (auto _ : state) {
        ++step;
        if (change == TYPE_COLOUR) {
            d.m_graph_colours[1] = step % 2 ? wxColour(0, 0, 255) : wxColour(255, 0, 0);
        } else if (change == RESORTED) {
            state.PauseTiming();
            SortingDots(d, count, size_t(step));
            state.ResumeTiming();
        } else {
            d.m_xy_chart->SetSize(800 + step % 2, 500);
        }
        d.m_xy_chart->UpdateData(d.m_graph_series, d.m_graph_colours, {0, 0});
        benchmark::DoNotOptimize(d.m_xy_chart->GetBitmap());
    }
    state.counters["lay-ins"] = double(d.m_xy_chart->CoverBuilds() - builds) / double(state.iterations());
}
BENCHMARK_CAPTURE(SortingGraphAfterChange, type_colour, TYPE_COLOUR)->Unit(benchmark::kMillisecond)->Arg(100000);
BENCHMARK_CAPTURE(SortingGraphAfterChange, resorted, RESORTED)
    ->Unit(benchmark::kMillisecond)
    ->Arg(16667)
    ->Arg(100000)
    ->Arg(400000);
BENCHMARK_CAPTURE(SortingGraphAfterChange, resize, SORTING_RESIZE)->Unit(benchmark::kMillisecond)->Arg(100000);

} // namespace

#include "WxGuiBenchmarkMain.h"
