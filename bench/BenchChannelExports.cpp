// Cost of the analysis modules' exports over one hour at 1000 samples/s: the RR intervals of a pulse
// wave found by its cycles, and 3,600 one-second segments at marks one second apart against
// a plain loop that formats the same values with snprintf into the same file. Milliseconds
// per export.
#include "CBlock.h"
#include "CChannelUnitsSettings.h"
#include "CSegmentExportData.h"

#include <benchmark/benchmark.h>
#include <wx/filename.h>
#include <wx/wfstream.h>

#include <cmath>
#include <cstdio>
#include <string>

#include <unistd.h>

namespace {

constexpr double RATE = 1000;
constexpr int64_t POINTS = 3600 * 1000;
constexpr int SEGMENTS = 3600;

wxString BenchPath(const wxString& name)
{
    return wxFileName::GetTempDir() + wxString::Format("/zvobench_special_%d_", static_cast<int>(getpid())) + name;
}

// A pulse wave at 72 beats a minute, 0 to 10, with a ripple; a mark every second.
struct PulseHourBlock
{
    PulseHourBlock()
    {
        block.m_acq_settings.m_speed = RATE;
        block.m_acq_settings.m_num_points = POINTS;
        block.m_acq_settings.m_start_time = wxDateTime(1, wxDateTime::Mar, 2024, 10, 0, 0, 0);
        CChannelUnitsSettings units;
        units.m_slope = 1;
        units.m_offset = 0;
        block.m_acq_settings.m_ain_calibration.assign(1, units);
        block.m_acq_settings.m_ain_used.reset();
        block.m_acq_settings.m_ain_used.set(0);
        block.SetupDataChannels();
        for (int64_t i = 0; i < POINTS; ++i) {
            const double phase = std::fmod(static_cast<double>(i) * 72.0 / 60000.0, 1.0);
            block.m_analog_channels[0].AppendToOfflineDisplayData(5 + 4 * std::sin(2 * M_PI * phase) +
                                                                  0.5 * std::sin(static_cast<double>(i) * 0.37));
        }
        for (int s = 0; s < SEGMENTS; ++s)
            block.AddMark(wxT("Stim"), static_cast<long>(s * RATE), -1);
        CAcquisitionSettings document = block.m_acq_settings;
        block.UpdateChannelData(document, nullptr);
    }
    CBlock block;
};

PulseHourBlock& Hour()
{
    static PulseHourBlock hour;
    return hour;
}

// Goal: well under a second.
void BM_RRIntervalsOfCycles(benchmark::State& state)
{
    CBlock& block = Hour().block;
    const wxString path = BenchPath(wxT("rr.csv"));
    for (auto _ : state) {
        wxFileOutputStream out(path);
        benchmark::DoNotOptimize(block.ExportRRIntervals(8, 2, 0, out, 1));
    }
    wxRemoveFile(path);
}
BENCHMARK(BM_RRIntervalsOfCycles)->Unit(benchmark::kMillisecond);

// Goal: within 1.5 times BM_SegmentsPlainLoop.
void BM_SegmentsExport(benchmark::State& state)
{
    CBlock& block = Hour().block;
    CSegmentExportData settings;
    settings.m_start_mark = wxT("Stim");
    settings.m_duration = 1.0;
    const wxString path = BenchPath(wxT("seg.csv"));
    for (auto _ : state) {
        wxFileOutputStream out(path);
        benchmark::DoNotOptimize(block.ExportEEGSegments(out, settings));
    }
    wxRemoveFile(path);
    state.SetItemsProcessed(state.iterations() * POINTS);
}
BENCHMARK(BM_SegmentsExport)->Unit(benchmark::kMillisecond);

// The same lines written by hand: the clock text of each segment, then "%f," per value.
void BM_SegmentsPlainLoop(benchmark::State& state)
{
    CBlock& block = Hour().block;
    float speed = 0;
    const std::deque<float>& store = *block.GetConstDataVector(0, speed);
    const wxString path = BenchPath(wxT("plain.csv"));
    for (auto _ : state) {
        FILE* file = std::fopen(path.utf8_str(), "wb");
        std::string line;
        char value[64];
        for (int s = 0; s < SEGMENTS; ++s) {
            line.clear();
            line += block.SampleClockText(static_cast<int64_t>(s * RATE)).utf8_str().data();
            line += ',';
            for (int64_t i = s * static_cast<int64_t>(RATE); i < (s + 1) * static_cast<int64_t>(RATE); ++i) {
                const int n = std::snprintf(value, sizeof value, "%f,", store[static_cast<size_t>(i)]);
                line.append(value, static_cast<size_t>(n));
            }
            line += '\n';
            std::fwrite(line.data(), 1, line.size(), file);
        }
        std::fclose(file);
    }
    wxRemoveFile(path);
    state.SetItemsProcessed(state.iterations() * POINTS);
}
BENCHMARK(BM_SegmentsPlainLoop)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
