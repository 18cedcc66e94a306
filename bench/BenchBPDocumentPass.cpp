// The blood-pressure pass over one hour of four pressures at 1000 samples per second (3,600
// beats, 200 marks with values, one-minute windows), against a plain loop that makes the
// same engine calls: the derivatives, each window's boundary search and one beat row per
// accepted beat, summed. Every pressure is taken as ventricular, so each beat fits the
// relaxation of all four.
#include "CBlock.h"
#include "CChannelUnitsSettings.h"
#include "CDocumentPassEngine.h"
#include "COfflineCalcData.h"
#include "CZvoDerivative.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <memory>
#include <vector>

#include "WxBenchmarkMain.h"

namespace {

constexpr int64_t kHourPoints = 3600 * 1000;
constexpr double kBenchRate = 1000;

// Four pressures beating once a second, and a mark with a value every 18 s.
CBlock& HourBlock()
{
    // The block is built once, by the first benchmark that asks for it, and lives to the end of
    // the program, so pointers into its data remain valid between runs.
    static const std::unique_ptr<CBlock> block = [] {
        auto b = std::make_unique<CBlock>(0);
        CAcquisitionSettings& s = b->m_acq_settings;
        s.m_speed = kBenchRate;
        s.m_num_points = kHourPoints;
        CChannelUnitsSettings units;
        units.m_slope = 1;
        units.m_offset = 0;
        s.m_ain_calibration.assign(4, units);
        s.m_ain_used.reset();
        s.m_dac_used.reset();
        s.m_din_used.reset();
        for (size_t c = 0; c < 4; ++c)
            s.m_ain_used.set(c);
        s.m_start_time = wxDateTime(1, wxDateTime::Jan, 2025, 8, 0, 0, 0);
        // The settings above are written through a reference into the block itself, and must be
        // complete here: the channels filled below are set up from them.
        b->SetupDataChannels();
        for (size_t c = 0; c < 4; ++c) {
            for (int64_t i = 0; i < kHourPoints; ++i) {
                const double phase = static_cast<double>(i % 1000) / 1000.0;
                // Each beat starts at its peak, 80 + 40 = 120, and reaches its low of 40 half a
                // beat later. Each channel lies 1 higher than the one before, and a ripple of 0.5
                // keeps the beats from being identical.
                b->m_analog_channels[c].AppendToOfflineDisplayData(80.0 + 40.0 * std::cos(2 * M_PI * phase) + c +
                                                                   0.5 * std::sin(i * 0.37));
            }
        }
        const wxString kinds[] = {"Baro.P.=%d mmHg", "Temp.=3%ddegC:", "Temp4=3%ddegC", "Act2=%d#", "note %d"};
        // The text form cycles with k % 5 and its number with k % 10: k = 7 gives "Temp4=37degC",
        // the 3 being part of the format. The last mark, k = 199, sits at 3,582,250, still inside
        // the block.
        for (int k = 0; k < 200; ++k)
            b->AddMark(wxString::Format(kinds[k % 5], k % 10), static_cast<long>(k * 18000 + 250), -1);
        // A copy, so the call is given settings that are a separate object from the block's own.
        CAcquisitionSettings document = s;
        b->UpdateChannelData(document, nullptr);
        return b;
    }();
    return *block;
}

COfflineCalcData HourSettings()
{
    COfflineCalcData settings;
    settings.m_channels = {0, 1, 2, 3};
    settings.m_parameters.assign(40, 0.0);
    // A short name for the vector inside settings; writing through it changes the object that is
    // returned.
    std::vector<double>& n = settings.m_parameters;
    n[30] = 60;
    n[31] = 1;
    n[32] = 60;
    n[34] = 4;
    n[35] = 0;
    n[38] = 200;
    n[39] = 30;
    // Seven settings per pressure, so those of channel 3 start at index 21 and its ventricular
    // flag is index 26, below the shared settings from 30 on.
    for (size_t c = 0; c < 4; ++c) {
        n[7 * c] = 5;      // fit limit above EDP
        n[7 * c + 1] = 90; // percent recovery
        n[7 * c + 2] = 40; // relaxation level
        n[7 * c + 5] = 1;  // ventricular
    }
    return settings;
}

std::deque<float> BenchDerivative(const std::deque<float>& in, int64_t edge)
{
    // The result has the length of the input, with zeros wherever the derivative writes nothing,
    // so the two can be indexed together.
    std::deque<float> out(in.size(), 0.0f);
    CZvoDerivative d;
    d.CalcDerivative(in, out, static_cast<float>(kBenchRate), edge, static_cast<unsigned>(in.size()), 0);
    return out;
}

void BPDocumentPass(benchmark::State& state)
{
    CBlock& block = HourBlock();
    COfflineCalcData settings = HourSettings();
    CDocumentPassEngine engine;
    size_t rows = 0;
    for (auto _ : state) {
        std::vector<std::vector<double>> out;
        std::vector<wxString> texts;
        // Taken afresh for each run, as are the outputs, so no run depends on what the previous
        // one left in them.
        wxDateTime reference = block.m_acq_settings.m_start_time;
        block.CalculateBPParametersDocument(settings, out, texts, nullptr, reference, &engine);
        rows = out.size();
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["windows"] = static_cast<double>(rows);
}

// The same engine calls with nothing around them but the window walk and the sums.
void PlainBPLoop(benchmark::State& state)
{
    CBlock& block = HourBlock();
    COfflineCalcData settings = HourSettings();
    CDocumentPassEngine engine;
    float speed = 0;
    std::vector<const std::deque<float>*> pressures;
    // Pointers to the block's own data, not copies; the block is static and outlives them.
    for (int c = 0; c < 4; ++c)
        pressures.push_back(block.GetConstDataVector(c, speed));
    const std::deque<float>& p1 = *pressures[0];
    const int n = static_cast<int>(p1.size());
    size_t windows = 0;
    for (auto _ : state) {
        std::vector<std::deque<float>> derivatives;
        for (const std::deque<float>* p : pressures)
            derivatives.push_back(BenchDerivative(*p, 3));
        const std::deque<float> second = BenchDerivative(derivatives[0], 6);
        // The third derivative is only a step on the way to the fourth and is not kept, as the
        // engine call below takes the second and the fourth.
        const std::deque<float> fourth = BenchDerivative(BenchDerivative(second, 9), 12);
        windows = 0;
        std::vector<double> sum(138);
        // Windows of 60,000 points, one minute each. The comparison is strict, so a window ending
        // exactly at n is not walked: 3,600,000 points give 59 windows.
        for (int s = 0; s + 60000 < n; s += 60000) {
            const auto range = std::minmax_element(p1.begin() + s, p1.begin() + s + 60000);
            const double mid = (*range.first + *range.second) * 0.5;
            // A quarter of the window's range, which puts the two thresholds halfway between the
            // middle and each extreme. For a window from 40 to 120 the middle is 80 and the
            // thresholds are 100 and 60.
            const double half = (*range.second - *range.first) / 4;
            std::vector<int> m;
            engine.FindMinIndices(p1, p1, m, n, static_cast<float>(mid + half), static_cast<float>(mid - half), s,
                                  s + 60000);
            std::fill(sum.begin(), sum.end(), 0.0);
            // Two neighbouring boundaries enclose one beat. Writing the test as i + 1 < size keeps
            // the unsigned arithmetic from wrapping when no boundary was found.
            for (size_t i = 0; i + 1 < m.size(); ++i) {
                // The end of the following beat, or this beat's own end for the last one. With
                // boundaries 500, 1500 and 2500, both beats get 2500.
                const int64_t next = i + 2 < m.size() ? m[i + 2] : m[i + 1];
                const std::vector<double> row = engine.CalculateBPParameters(
                    settings, pressures, derivatives, nullptr, second, fourth, 1000.0f, m[i], m[i + 1], next);
                // Each row must hold at least 138 values, one for each sum.
                for (size_t k = 0; k < 138; ++k)
                    sum[k] += row[k];
            }
            ++windows;
            benchmark::DoNotOptimize(sum.data());
        }
    }
    state.counters["windows"] = static_cast<double>(windows);
}

BENCHMARK(BPDocumentPass)->Unit(benchmark::kMillisecond);
BENCHMARK(PlainBPLoop)->Unit(benchmark::kMillisecond);

} // namespace
