// The per-cycle rows over one hour at 1000 samples per second, a beat every 0.9 s (4000
// beats), the derivatives made beforehand: the blood-pressure rows of four pressures with
// their tau fits (ventricular) and without (arterial), the pressure-volume rows, the action
// potentials and calcium transients, and the relaxation fits alone on the samples the
// ventricular rows collect.
#include "CAutoMarkCalculation.h"
#include "COfflineCalcData.h"
#include "CRelaxationFit.h"
#include "CZvoDerivative.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <vector>

namespace {

// 3,600,000 samples, which is 4000 whole beats of 900, so the hour ends exactly on a beat
// boundary.
constexpr int kRowsHour = 3600 * 1000;
constexpr int kRowsBeat = 900;
constexpr float kRowsRate = 1000.0f;

// A bell of height 1 centred on at, down to 1/e (about 0.37) at a distance of width. All three
// arguments are fractions of a beat here, and width must not be zero.
double RowsWave(double t, double at, double width)
{
    return std::exp(-((t - at) / width) * ((t - at) / width));
}

// A ventricular pressure (filling, atrial kick, systole), shifted and scaled per channel,
// with a little deterministic noise.
std::deque<float> RowsPressure(int channel)
{
    std::deque<float> p;
    for (int i = 0; i < kRowsHour; ++i) {
        const double phase = (i % kRowsBeat) / static_cast<double>(kRowsBeat);
        // The resting part moves between 5 and 8. The tall wave peaks at phase 0.3, sample 270 of
        // the beat.
        const double beat = 5 + 1.5 * (1 - std::cos(2 * M_PI * phase)) + 4 * RowsWave(phase, 0.12, 0.04) +
                            110 * RowsWave(phase, 0.3, 0.08);
        // Channel 3, for example, gets 1.3 * beat + 3. The noise runs on i rather than on the
        // phase, so successive beats are not exact copies of each other.
        p.push_back(static_cast<float>((1 + 0.1 * channel) * beat + channel + 0.05 * std::sin(i * 1.7)));
    }
    return p;
}

std::deque<float> RowsVolume()
{
    std::deque<float> v;
    for (int i = 0; i < kRowsHour; ++i) {
        const double phase = (i % kRowsBeat) / static_cast<double>(kRowsBeat);
        // Falls from about 70 to about 35 at phase 0.45, sample 405 of the beat, so the volume is
        // lowest after the pressure peak.
        v.push_back(static_cast<float>(70 - 35 * RowsWave(phase, 0.45, 0.15) + 0.05 * std::sin(i * 0.9)));
    }
    return v;
}

std::deque<float> RowsDerivative(const std::deque<float>& in, int64_t edge)
{
    // Sized to the input beforehand, because CalcDerivative is handed an existing deque to fill.
    std::deque<float> out(in.size(), 0.0f);
    CZvoDerivative d;
    d.CalcDerivative(in, out, kRowsRate, edge, static_cast<unsigned>(in.size()), 0);
    return out;
}

// The pointers refer to the deques held in pressures of the same object. Moving the struct keeps
// them valid, but a copy would still point into its source.
struct RowsHour
{
    std::vector<std::deque<float>> pressures;
    std::vector<const std::deque<float>*> pointers;
    std::vector<std::deque<float>> derivatives;
    std::deque<float> second;
    std::deque<float> fourth;
    std::deque<float> volume;
};

const RowsHour& TheRowsHour()
{
    // Built once, on the first call. Each benchmark calls this before its timing loop, so the cost
    // of making the signals stays out of the results.
    static const RowsHour hour = [] {
        RowsHour h;
        for (int c = 0; c < 4; ++c)
            h.pressures.push_back(RowsPressure(c));
        // Addresses are taken only after all four pressures are in place, since a later push_back
        // could reallocate the vector and leave them dangling.
        for (const std::deque<float>& p : h.pressures) {
            h.pointers.push_back(&p);
            h.derivatives.push_back(RowsDerivative(p, 3));
        }
        // Higher derivatives are made for the first pressure only. The edge grows by 3 with each
        // further derivative: 3, 6, 9, 12. The third is only a temporary on the way to the fourth.
        h.second = RowsDerivative(h.derivatives[0], 6);
        h.fourth = RowsDerivative(RowsDerivative(h.second, 9), 12);
        h.volume = RowsVolume();
        return h;
    }();
    return hour;
}

COfflineCalcData RowsBPSettings(int type)
{
    COfflineCalcData s;
    // Four channels at a stride of 7 use indices 0 to 26. The seventh slot of each channel and the
    // entries from 28 on stay zero. The type lands at 5, 12, 19 and 26.
    s.m_parameters.assign(34, 0.0);
    for (size_t c = 0; c < 4; ++c) {
        const double values[] = {5, 90, 40, 40, 20, static_cast<double>(type)};
        for (size_t k = 0; k < 6; ++k)
            s.m_parameters[7 * c + k] = values[k];
    }
    return s;
}

int64_t Beats()
{
    // Gives 3998. A blood-pressure row also takes the boundary two beats ahead, and for the last
    // beat (b = 3997) that is sample 3,599,100, still inside the hour.
    return kRowsHour / kRowsBeat - 2;
}

// Every beat's row; arg 1: ventricular (three fits per channel), 0: arterial (no fit).
void BPRows(benchmark::State& state)
{
    const RowsHour& h = TheRowsHour();
    const COfflineCalcData settings = RowsBPSettings(static_cast<int>(state.range(0)));
    double sum = 0;
    for (auto _ : state) {
        for (int64_t b = 0; b < Beats(); ++b) {
            const std::vector<double> row = CAutoMarkCalculation::CalculateBPParameters(
                settings, h.pointers, h.derivatives, nullptr, h.second, h.fourth, kRowsRate, b * kRowsBeat,
                (b + 1) * kRowsBeat, (b + 2) * kRowsBeat);
            // A row has 8 leading values, then 26 per channel, so this is entry 14 of the first
            // channel. Summing it gives the loop a result that cannot be optimised away.
            sum += row[8 + 14];
        }
        benchmark::DoNotOptimize(sum);
    }
    // kIsRate divides the total by the elapsed time, so the count must cover all iterations, not
    // one pass.
    state.counters["beats/s"] =
        benchmark::Counter(static_cast<double>(Beats()) * state.iterations(), benchmark::Counter::kIsRate);
}

// The fits alone, on the samples a ventricular beat of each channel collects.
void RelaxationFits(benchmark::State& state)
{
    const RowsHour& h = TheRowsHour();
    const COfflineCalcData settings = RowsBPSettings(1);
    std::vector<CRelaxationFit> fits;
    // Rows and sample collection are done here, ahead of the timing loop, so that only Fit() is
    // measured.
    for (int64_t b = 0; b < Beats(); ++b) {
        const std::vector<double> row = CAutoMarkCalculation::CalculateBPParameters(
            settings, h.pointers, h.derivatives, nullptr, h.second, h.fourth, kRowsRate, b * kRowsBeat,
            (b + 1) * kRowsBeat, (b + 2) * kRowsBeat);
        for (size_t c = 0; c < 4; ++c) {
            // For the fourth channel the block starts at 86, so this reads entry 87, and the limit
            // passed to Collect below comes from entry 96.
            const double pmin = row[8 + 26 * c + 1];
            CRelaxationFit fit(kRowsRate, pmin);
            // The start comes from the same row entry for all four channels and is held to at
            // least 1. Collection is bounded by the next beat's start.
            fit.Collect(h.pressures[c], h.derivatives[c], 0,
                        std::max<int64_t>(1, static_cast<int64_t>(row[CAutoMarkCalculation::BP_ROW_MIN_DPDT])),
                        (b + 1) * kRowsBeat, row[8 + 26 * c + 10] + 5);
            fits.push_back(fit);
        }
    }
    double sum = 0;
    size_t samples = 0;
    for (const CRelaxationFit& f : fits)
        samples += f.Count();
    // One iteration solves all 15,992 fits (3998 beats by 4 channels). The fits are only read, so
    // each iteration repeats the same work.
    for (auto _ : state) {
        for (const CRelaxationFit& f : fits)
            sum += f.Fit().weiss;
        benchmark::DoNotOptimize(sum);
    }
    state.counters["fits"] = static_cast<double>(fits.size());
    state.counters["samples/fit"] = static_cast<double>(samples) / static_cast<double>(fits.size());
}

void PVLoopRows(benchmark::State& state)
{
    const RowsHour& h = TheRowsHour();
    // Stands in for the ECG argument, so the rows are measured without an ECG signal.
    const std::deque<float> no_ecg;
    double sum = 0;
    for (auto _ : state) {
        for (int64_t b = 0; b < Beats(); ++b) {
            // Windows are one beat long but begin 3 samples into it, the last one ending at sample
            // 3,598,203.
            const std::vector<double> row = CAutoMarkCalculation::CalculatePVLoopParameters(
                h.pressures[0], h.volume, no_ecg, kRowsRate, b * kRowsBeat + 3, (b + 1) * kRowsBeat + 3, 5, 0, 0, 0, 0);
            sum += row[CAutoMarkCalculation::PV_ROW_STROKE_WORK];
        }
        benchmark::DoNotOptimize(sum);
    }
    state.counters["beats/s"] =
        benchmark::Counter(static_cast<double>(Beats()) * state.iterations(), benchmark::Counter::kIsRate);
}

// Action potentials and calcium transients measured on the first pressure as their signal.
void APRows(benchmark::State& state)
{
    const RowsHour& h = TheRowsHour();
    COfflineCalcData settings;
    settings.m_parameters = {0, 0, 20, 50, 90};
    double sum = 0;
    for (auto _ : state) {
        // Only entry 15 of each returned row is kept, so the row must have at least 16 entries.
        // The same pattern serves the calcium rows with entry 13.
        for (int64_t b = 0; b < Beats(); ++b)
            sum += CAutoMarkCalculation::CalculateAPParameters(settings, h.pressures[0], h.derivatives[0], kRowsRate,
                                                               b * kRowsBeat, (b + 1) * kRowsBeat)[15];
        benchmark::DoNotOptimize(sum);
    }
    state.counters["cycles/s"] =
        benchmark::Counter(static_cast<double>(Beats()) * state.iterations(), benchmark::Counter::kIsRate);
}

void CARows(benchmark::State& state)
{
    const RowsHour& h = TheRowsHour();
    double sum = 0;
    for (auto _ : state) {
        // The three trailing settings are passed directly, so no settings object is needed as it
        // is for the action potentials.
        for (int64_t b = 0; b < Beats(); ++b)
            sum += CAutoMarkCalculation::CalculateCAParameters(h.pressures[0], h.derivatives[0], kRowsRate,
                                                               b * kRowsBeat, (b + 1) * kRowsBeat, 5, 60, 20)[13];
        benchmark::DoNotOptimize(sum);
    }
    state.counters["cycles/s"] =
        benchmark::Counter(static_cast<double>(Beats()) * state.iterations(), benchmark::Counter::kIsRate);
}

// The ventricular case runs first, then the arterial one; their difference shows what the fits
// cost. Times are for a whole pass, so 400 ms would mean about 0.1 ms per beat.
BENCHMARK(BPRows)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(RelaxationFits)->Unit(benchmark::kMillisecond);
BENCHMARK(PVLoopRows)->Unit(benchmark::kMillisecond);
BENCHMARK(APRows)->Unit(benchmark::kMillisecond);
BENCHMARK(CARows)->Unit(benchmark::kMillisecond);

} // namespace

// The registrations above run during static initialisation, before this main reads the command
// line, so a filter can select single benchmarks.
BENCHMARK_MAIN();
