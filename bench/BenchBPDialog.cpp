// The blood-pressure module's engine halves on one hour of display at 1000 points per second
// (four pressures and an ECG, a beat every 0.9 s, about 4,000 beats): the binding after a
// channel change (reading the displays, the smoothing, the slopes and the four derivatives,
// the chart buffer) against a plain loop over std::vector<float> making the same sums and
// the same derivative calls; and the selection pass over the whole hour with the average
// and selected curves and the landmarks the graph draws. Milliseconds per run.
#include "CBPBeatSeries.h"
#include "CBPSelectionPass.h"
#include "CCycleCurves.h"
#include "CChannelUnitsSettings.h"
#include "CDisplayChannel.h"
#include "CMark.h"
#include "COfflineCalcData.h"
#include "CZvoDerivative.h"
#include "CycleMarkers.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <deque>
#include <memory>
#include <vector>

#include "WxBenchmarkMain.h"
#include "../tests/support/ZvoTestDisplayWindow.h"

namespace {

constexpr int BP_BENCH_POINTS = 3600 * 1000;
constexpr float BP_BENCH_RATE = 1000.0f;
constexpr int BP_BENCH_SMOOTHING = 2;

double BPBenchBump(double phase, double centre, double width)
{
    // A Gaussian without wrap-around: 1 at the centre and about 0.37 one width away. With centre
    // 0.32 and width 0.09, phase 0.41 gives exp(-1).
    const double u = (phase - centre) / width;
    return std::exp(-u * u);
}

float BPBenchValue(size_t channel, int i)
{
    // The phase restarts every 900 points, so 3,600,000 points make 4,000 beats; point 1350 lies
    // at phase 0.5 of the second beat.
    const double phase = double(i % 900) / 900.0;
    // The ripple runs on the point number and not on the phase, with a period of about 17 points,
    // so successive beats are similar but not identical.
    const double wobble = 0.3 * std::sin(i * 0.37);
    switch (channel) {
    case 0:
        return float(5 + 110 * BPBenchBump(phase, 0.32, 0.09) + wobble);
    case 1:
        return float(80 + 40 * BPBenchBump(phase, 0.3, 0.08) + 12 * BPBenchBump(phase, 0.5, 0.25) + wobble);
    case 2:
        return float(60 + 20 * BPBenchBump(phase, 0.35, 0.1) + wobble);
    case 3:
        return float(10 + 30 * BPBenchBump(phase, 0.33, 0.09) + wobble);
    // The ECG is one narrow spike per beat around point 90, about 5 points to each side, which
    // marks the beat sharply.
    default:
        return float(BPBenchBump(phase, 0.1, 0.006));
    }
}

// The main window's five display channels over the hour.
struct BPBenchDisplay
{
    BPBenchDisplay()
    {
        for (size_t c = 0; c < 5; ++c) {
            units[c].m_display_max = c < 4 ? 150 : 2;
            units[c].m_display_min = c < 4 ? 0 : -1;
            // Each channel receives a pointer to its entry in units. The array is declared before
            // channels, so it is still there while the channels are destroyed.
            channels[c] = std::make_unique<CDisplayChannel>(TestDisplayWindow(), int(c), 0, &units[c], nullptr);
            channels[c]->ReserveDataSize(BP_BENCH_POINTS, 1);
            for (int i = 0; i < BP_BENCH_POINTS; ++i)
                channels[c]->AddData(BPBenchValue(c, i));
            channels[c]->SetScale(units[c].m_display_max, units[c].m_display_min);
        }
        TestDisplayWindow().m_num_data_points = BP_BENCH_POINTS;
    }
    std::array<CChannelUnitsSettings, 5> units;
    std::array<std::unique_ptr<CDisplayChannel>, 5> channels;
};

BPBenchDisplay& Display()
{
    // Five channels of 3,600,000 points are filled once, on the first call, and shared by the
    // benchmarks of this program that follow.
    static BPBenchDisplay display;
    return display;
}

// The dialog keeps its series from one binding to the next.
void Bind(CBPBeatSeries& series)
{
    BPBenchDisplay& d = Display();
    // The four pressures go in by position and the ECG separately; the derivation below works on
    // what this call has read.
    series.ReadDisplay({d.channels[0].get(), d.channels[1].get(), d.channels[2].get(), d.channels[3].get()},
                       d.channels[4].get(), BP_BENCH_POINTS);
    series.Derive(BP_BENCH_RATE, BP_BENCH_SMOOTHING);
}

void BM_BPBindingSeries(benchmark::State& state)
{
    // Forces the display to be built here, outside the timed loop.
    Display();
    // Kept across the runs, so that a run measures a repeated binding and not the first one with
    // its allocations.
    CBPBeatSeries series;
    for (auto _ : state) {
        Bind(series);
        benchmark::DoNotOptimize(series.m_chart.data());
    }
}
BENCHMARK(BM_BPBindingSeries)->Unit(benchmark::kMillisecond);

void PlainDerivative(const std::deque<float>& in, int64_t edge, std::deque<float>& out)
{
    // The output is sized and zeroed before the input is read, so in and out must be different
    // deques.
    out.assign(in.size(), 0.0f);
    CZvoDerivative derivative;
    derivative.CalcDerivative(in, out, BP_BENCH_RATE, edge, static_cast<unsigned>(in.size()), 0);
}

// The same reads, sums and derivative calls without the module's classes, into buffers kept
// from one run to the next.
void BM_BPBindingPlainLoop(benchmark::State& state)
{
    BPBenchDisplay& d = Display();
    const size_t n = BP_BENCH_POINTS;
    const size_t c = BP_BENCH_SMOOTHING;
    std::vector<float> chart;
    std::vector<float> scaled(n);
    std::array<std::deque<float>, 5> values;
    std::array<std::deque<float>, 4> smoothed;
    std::array<std::deque<float>, 4> dpdt;
    std::deque<float> d2;
    std::deque<float> d3;
    std::deque<float> d4;
    for (auto _ : state) {
        // Three stretches of n values: the trace goes into the first and the slope into the
        // second, while the third stays zero. The buffer keeps its capacity, so later runs only
        // clear it.
        chart.assign(3 * n, 0.0f);
        for (size_t i = 0; i < n; ++i)
            scaled[i] = d.channels[0]->GetScaledDataForGraph(int(i));
        for (size_t k = 0; k < 5; ++k) {
            const std::deque<float>& held = d.channels[k]->GetDisplayData();
            values[k].assign(held.begin(), held.begin() + std::ptrdiff_t(n));
        }
        // Two small rings: last holds the three newest values, sums the four newest three-point
        // sums. Both start at zero and fill up as the loop proceeds.
        double sums[4] = {0, 0, 0, 0};
        double last[3] = {0, 0, 0};
        float high = 0;
        float low = 0;
        // Two three-point sums taken three samples apart differ by 9 when the signal rises by 1
        // per sample; 9 * 1000 / 9 is then a slope of 1000 per second.
        const double scale = 1000.0f / 9.0f;
        for (size_t i = 0; i < n; ++i) {
            // The trace takes the upper half of the chart: a scaled value of 0.2 is stored as 0.6.
            chart[i] = 0.5f * scaled[i] + 0.5f;
            // The display range of this channel is 0 to 150, so 150 times the scaled value is the
            // pressure again; 0.5 gives 75.
            last[i % 3] = 150.0 * scaled[i];
            const double s = last[0] + last[1] + last[2];
            // Slot (i + 1) % 4 still holds the sum from three samples back, because the current
            // one is not stored until the next line. At i = 10 that is slot 3, written at i = 7.
            // Storing first would not disturb this slot, but the two lines share the same ring
            // order.
            const double slope = (s - sums[(i + 1) % 4]) * scale;
            sums[i % 4] = s;
            // The first sums and differences include the zeros the rings started with, so they are
            // kept out of the extremes. Both extremes start at 0, hence high is never negative and
            // low never positive.
            if (i >= 10) {
                high = std::max(high, float(slope));
                low = std::min(low, float(slope));
            }
        }
        for (size_t k = 0; k < 4; ++k) {
            // Copying first leaves the raw values in the c points at each end, where the full
            // window does not fit.
            smoothed[k] = values[k];
            double sum = 0;
            auto lag = values[k].cbegin();
            auto lead = lag;
            // The first window of 2c + 1 = 5 values covers points 0 to 4, and its mean belongs to
            // point 2.
            for (size_t j = 0; j < 2 * c + 1; ++j)
                sum += *lead++;
            auto y = smoothed[k].begin() + std::ptrdiff_t(c);
            *y++ = float(sum / double(2 * c + 1));
            // A running sum: each step adds the value entering the window and drops the one
            // leaving it, so the cost does not depend on c. For point 3, value 5 comes in and
            // value 0 goes out. The last point written is n - 3, whose window ends at n - 1.
            for (size_t i = c + 1; i + c < n; ++i) {
                sum += double(*lead++) - double(*lag++);
                *y++ = float(sum / double(2 * c + 1));
            }
            PlainDerivative(smoothed[k], 3, dpdt[k]);
        }
        // Each derivative is taken from the one before it, and the edge argument grows by 3 each
        // time: 3, 6, 9, 12.
        PlainDerivative(dpdt[0], 6, d2);
        PlainDerivative(d2, 9, d3);
        PlainDerivative(d3, 12, d4);
        const double span = double(high) - double(low);
        float* lower = chart.data() + n;
        // The slope fills the lower half of the chart, low at 0 and high at 0.5. With low -1000
        // and high 3000, a slope of 1000 becomes 0.25. A flat signal has no span and is written as
        // 0, which avoids the division.
        for (const float v : dpdt[0])
            *lower++ = span != 0 ? float((v - low) / span * 0.5) : 0.0f;
        benchmark::DoNotOptimize(chart.data());
        benchmark::DoNotOptimize(d4.back());
    }
}
BENCHMARK(BM_BPBindingPlainLoop)->Unit(benchmark::kMillisecond);

COfflineCalcData BPBenchSettings()
{
    COfflineCalcData settings;
    settings.m_parameters.assign(41, 0.0);
    // Each pressure owns a block of seven settings, so channel 2 starts at index 14. The sixth
    // setting of the block is 1 for channel 0 alone.
    for (size_t c = 0; c < 4; ++c) {
        settings.m_parameters[7 * c + 0] = 5;
        settings.m_parameters[7 * c + 1] = 90;
        settings.m_parameters[7 * c + 2] = 40;
        settings.m_parameters[7 * c + 3] = 40;
        settings.m_parameters[7 * c + 4] = 20;
        settings.m_parameters[7 * c + 5] = c == 0 ? 1 : 0;
    }
    settings.m_parameters[33] = 1;
    settings.m_parameters[CBPSelectionPass::SENSITIVITY_SETTING] = 3;
    return settings;
}

// The pass over the whole hour, then what the graph takes from it: every beat checked, the
// one in the middle selected, its eight landmarks.
void BM_BPSelectionPassAndGraph(benchmark::State& state)
{
    CBPBeatSeries series;
    // The binding is done once outside the loop, so only the pass and the graph's data are timed.
    Bind(series);
    const COfflineCalcData settings = BPBenchSettings();
    const std::vector<CMark> marks;
    const std::vector<CycleMarkerSpec> shown = {
        {"D", 144, 0.05, false}, {"ED", 140, 0.05, false}, {"MaxDP", 141, 0.05, false}, {"ES", 139, 0.05, false},
        {"S", 143, 0.05, false}, {"N", 145, 0.05, false},  {"MinDP", 142, 0.05, false}, {"FillEnd", 146, 0.05, false},
    };
    size_t beats = 0;
    for (auto _ : state) {
        CBPSelectionPass pass;
        pass.Run(settings, series, BP_BENCH_RATE, true, 0, BP_BENCH_POINTS, marks);
        // Sized from the rows, so it can only be made after the pass has run.
        std::vector<bool> checked(pass.m_rows.size(), true);
        CCycleCurves curves;
        CCycleCurves::Cycles cycles;
        // The cycles hold plain pointers to the series, the rows and the checks, all of which must
        // stay alive and unresized until Build and the markers are done.
        cycles.values = &series.m_pressure_data[0];
        cycles.rows = &pass.m_rows;
        // The same number as the ED marker in the list above.
        cycles.reference = 140;
        cycles.window_length = pass.m_window_length;
        cycles.checked = &checked;
        cycles.selected = int(pass.m_rows.size() / 2);
        cycles.y_min = 0;
        cycles.y_max = 150;
        curves.Build(cycles);
        // This comes after Build, because the start of the selected curve is read from it. The
        // selected row is indexed directly, so the pass must have found at least one beat.
        const CycleMarkers markers = CycleMarkers::Of(shown, pass.m_rows[size_t(cycles.selected)],
                                                      curves.m_selected_start, series.m_pressure_data[0], 0, 150);
        beats = pass.m_rows.size();
        benchmark::DoNotOptimize(markers.x.data());
    }
    state.counters["beats"] = double(beats);
}
BENCHMARK(BM_BPSelectionPassAndGraph)->Unit(benchmark::kMillisecond);

} // namespace
