// Online evaluators of computed channels and online calculators on the recording thread:
// frames per second of each over a 256-float online frame, beside a plain loop that does
// the same arithmetic over the same floats with no call between.
//
//   BenchOnlineEvaluators --benchmark_filter=Periodic   the periodic measures
//   BenchOnlineEvaluators --benchmark_filter=Signal     integral, derivative, sensor, baseline
//   BenchOnlineEvaluators --benchmark_filter=Calculator the blood-pressure and loop calculators
//   BenchOnlineEvaluators --benchmark_filter='Fir|Notch|Volume|Math|Parser' the filters, the
//                         spirometer volumes and channel math
//   BenchOnlineEvaluators --benchmark_filter=Derived    leads, QRS detector, ventilation, band powers
//   BenchOnlineEvaluators --benchmark_filter=Event      envelope, digital inputs, cross-time, events, sensors
//   BenchOnlineEvaluators --benchmark_filter=Spectrum   a band power's spectrum beside the bare transform
//   BenchOnlineEvaluators --benchmark_filter=Breath     the breath-by-breath calculator
//   BenchOnlineEvaluators --benchmark_filter=Chamber    the mixing-chamber calculator
//   BenchOnlineEvaluators --benchmark_filter=Vital      the vital-signs calculator and its window transform
//   BenchOnlineEvaluators --benchmark_filter='Stress|Feed'  the wall stress and the value-bar feeds
//   BenchOnlineEvaluators --benchmark_filter=Template   the template match beside its plain loop
//   BenchOnlineEvaluators --benchmark_filter=TimeShift  the time-shifted copy
// Each row reports items_per_second in frames per second. The plain loops: "PlainThresholdLoop"
// (absolute thresholds) and "PlainPercentLoop" (percent thresholds that follow the display
// range every frame) for the periodic measures; "PlainIntegralLoop/mode", "PlainDerivativeLoop",
// "PlainTemperatureLoop", "PlainBaselineLoop" for the signal evaluators; "PlainBeatLoop" and
// "PlainLoopLoop" (the per-frame slope, crossing test and extremes of a beat, and of a loop
// with its volume slope, power, area and ratio) for the calculators; "PlainLeadLoop/subtype"
// (aVF and the axis written out), "PlainQrsLoop", "PlainVentilationLoop" and
// "PlainBreathLoop" (the breath calculator's crossing test and extremes) for the derived
// evaluators and the breath calculator; "PlainWindowedTransform" (the Blackman weighting
// of 1000 samples and CZvoFFT::fft of them) beside "PowerSpectrum" (200 frames of the
// alpha power at 1000 per second, which take one spectrum); "PlainFirLoop/taps/kind"
// (the ring writes and the 2N multiply-adds of the FIR evaluator written out, one sum after
// the other) and "PlainFirDotLoop/taps/kind" (the same through the filters' dot products),
// "PlainNotchLoop" (two second-order sections) and "PlainParserLoop" (the expression engine
// alone on the nine values) for the filters and channel math; "PlainChamberLoop" (the five sums
// of a mixing-chamber period and its end test) beside "ChamberCalculator/optional";
// "PlainVitalsLoop" (both crossing tests with their extremes and the windowed interval
// series) beside "VitalSignsCalculator", whose rows leave out the frame that ends each
// window of 60 000 frames (one minute at 1000 per second) and with it the window's
// transform, reported as "VitalSignsWindowTransform" (CZvoFFT::fft of the same 60 000
// points); "PlainStressLoop" beside "StressEvaluator", "PlainFeedLoop" beside "FeedEvaluator"
// (the pressure-volume loop feed reading its live record).
// "PlainTemplateLoop/points" (the
// doubled history and the band test of every window value written out) beside
// "Template/points", over a band that the sine always lies in, so that every frame tests
// all its points.
#include "CChannelUnitsSettings.h"
#include "CCompChannelSettings.h"
#include "CComputedDataChannel.h"
#include "CMark.h"
#include "CSlidingFourierWindow.h"
#include "CThreeSumSlope.h"
#include "CZvoOnlineBPCalc.h"
#include "CZvoFFT.h"
#include "CZvoOnlineCalcData.h"
#include "CZvoOnlineGenericFn.h"
#include "CZvoOnlineMBCartCalc.h"
#include "CZvoOnlineMixingChamberCalc.h"
#include "CZvoOnlineOSBCalc.h"
#include "CZvoOnlinePVLoopCalc.h"
#include "CZvoOnlineTemplateData.h"
#include "CzvoTemperature.h"
#include "FunctionParser.h"
#include "ZvoDotProduct.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <deque>
#include <memory>
#include <mutex>
#include <vector>

namespace {

constexpr int MEASURED = 3;
constexpr int TIMING = 4;
constexpr size_t TABLE = 4096;
constexpr double EVALUATOR_RATE = 1000;

// The values of the source channels, from tables so that the figures are those of the
// evaluators: a sine in ch1 and a square wave of period 97 between -1 and 1 in ch2; for
// the sensor a resistance wandering slowly around 10 kOhm; for the calculators a beat of
// 512 frames (about two a second) in pressure and volume.
struct Inputs
{
    Inputs() : measured(TABLE), timing(TABLE), resistance(TABLE), pressure(TABLE), volume(TABLE)
    {
        for (size_t i = 0; i < TABLE; ++i) {
            const double x = static_cast<double>(i);
            measured[i] = static_cast<float>(std::sin(x * 0.01) * 3);
            timing[i] = i % 97 < 40 ? -1.0f : 1.0f;
            resistance[i] = static_cast<float>(10000 + 3000 * std::sin(x * 2 * M_PI / TABLE));
            const double phase = static_cast<double>(i % 512) / 512;
            pressure[i] = static_cast<float>(10 + 100 * std::sin(M_PI * std::min(phase / 0.4, 1.0)));
            volume[i] = static_cast<float>(80 - 40 * std::sin(M_PI * phase));
        }
    }
    void Fill(std::array<float, 256>& frame, size_t i) const
    {
        frame[MEASURED] = measured[i & (TABLE - 1)];
        frame[TIMING] = timing[i & (TABLE - 1)];
    }
    void FillSensor(std::array<float, 256>& frame, size_t i) const { frame[MEASURED] = resistance[i & (TABLE - 1)]; }
    void FillBeat(std::array<float, 256>& frame, size_t i) const
    {
        frame[MEASURED] = pressure[i & (TABLE - 1)];
        frame[TIMING] = volume[i & (TABLE - 1)];
    }
    std::vector<float> measured, timing, resistance, pressure, volume;
};

const Inputs& Sources()
{
    static const Inputs inputs;
    return inputs;
}

CCompChannelSettings Definition(int type, int subtype, bool percent, CChannelUnitsSettings* units)
{
    CCompChannelSettings d;
    d.m_function_type = type;
    d.m_subtype = subtype;
    d.m_source_channels[0] = MEASURED;
    d.m_source_channels[1] = TIMING;
    d.m_source_units[0] = units;
    d.m_source_units[1] = units;
    d.m_parameters[1] = 0.5;
    d.m_parameters[2] = -0.5;
    d.m_parameters[3] = percent ? 50 : -1;
    d.m_parameters[4] = 10;
    return d;
}

// The frames through the evaluator that the channel's factory makes of d.
void RunEvaluatorFrames(benchmark::State& state, const CCompChannelSettings& d, double rate = EVALUATOR_RATE)
{
    CComputedDataChannel channel(128);
    channel.SetOnlineCompChannelSettings(d, rate, nullptr);
    CZvoOnlineGenericFn* fn = channel.GetOnlineFunction();
    std::array<float, 256> frame{};
    const Inputs& inputs = Sources();
    size_t i = 0;
    for (auto _ : state) {
        inputs.Fill(frame, i++);
        benchmark::DoNotOptimize(fn->Eval(frame.data()));
    }
    state.SetItemsProcessed(state.iterations());
}

// One evaluator: range(0) the type, range(1) the subtype, range(2) 1 for percent thresholds.
void Evaluator(benchmark::State& state)
{
    CChannelUnitsSettings units;
    RunEvaluatorFrames(state, Definition(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)),
                                         state.range(2) != 0, &units));
}

// The threshold test and count of the plain loops, written out with no call between.
struct PlainCycles
{
    void Step(double v, double upper, double lower)
    {
        ++counter;
        if (state == 1 && v > upper) {
            state = 2;
            if (last > 0)
                output = EVALUATOR_RATE * 60 / static_cast<double>(counter - last);
            last = counter;
        }
        if (v < lower)
            state = 1;
        if (v > upper)
            state = 2;
    }
    int state = 0;
    long long counter = 0, last = 0;
    double output = 0;
};

// The same frame writes and the same threshold test and count as the rate evaluator.
void PlainThresholdLoop(benchmark::State& state)
{
    std::array<float, 256> frame{};
    const Inputs& inputs = Sources();
    PlainCycles cycles;
    size_t i = 0;
    for (auto _ : state) {
        inputs.Fill(frame, i++);
        cycles.Step(frame[TIMING], 0.5, -0.5);
        benchmark::DoNotOptimize(static_cast<float>(cycles.output));
    }
    state.SetItemsProcessed(state.iterations());
}

// As above with the thresholds taken from the display range every frame.
void PlainPercentLoop(benchmark::State& state)
{
    std::array<float, 256> frame{};
    const Inputs& inputs = Sources();
    CChannelUnitsSettings units;
    const CChannelUnitsSettings* range = &units;
    benchmark::DoNotOptimize(range);
    PlainCycles cycles;
    size_t i = 0;
    for (auto _ : state) {
        inputs.Fill(frame, i++);
        const double high = range->m_display_max, low = range->m_display_min;
        const double span = high - low;
        const double level = 50 * span / 100 + low, half = 10 * span / 100 * 0.5;
        cycles.Step(frame[TIMING], level + half, level - half);
        benchmark::DoNotOptimize(static_cast<float>(cycles.output));
    }
    state.SetItemsProcessed(state.iterations());
}

// One frame through 32 raw-copy evaluators, each reading its own input and writing its
// value back into its channel's slot, as the block runs its computed channels.
void ThirtyTwoRawEvaluators(benchmark::State& state)
{
    std::deque<CComputedDataChannel> channels;
    std::vector<CZvoOnlineGenericFn*> fns;
    for (int k = 0; k < 32; ++k) {
        CCompChannelSettings d;
        d.m_function_type = 0;
        d.m_source_channels[0] = k;
        channels.emplace_back(128 + k);
        channels.back().SetOnlineCompChannelSettings(d, EVALUATOR_RATE, nullptr);
        fns.push_back(channels.back().GetOnlineFunction());
    }
    std::array<float, 256> frame{};
    const Inputs& inputs = Sources();
    size_t i = 0;
    for (auto _ : state) {
        for (int k = 0; k < 32; ++k)
            frame[static_cast<size_t>(k)] = inputs.measured[(i + static_cast<size_t>(k)) & (TABLE - 1)];
        ++i;
        for (int k = 0; k < 32; ++k)
            frame[static_cast<size_t>(128 + k)] = fns[static_cast<size_t>(k)]->Eval(frame.data());
        benchmark::DoNotOptimize(frame.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations());
}

// ---- The signal evaluators: range(0) the type, range(1) the subtype, range(2) the
// integral's reset mode (param2, with a reset time of 0.05 s and a baseline time of 0.5 s).
void SignalEvaluator(benchmark::State& state)
{
    CChannelUnitsSettings units;
    CCompChannelSettings d =
        Definition(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), false, &units);
    const bool sensor = d.m_function_type == 21;
    d.m_parameters[1] = sensor ? 0 : 0.05;
    d.m_parameters[2] = sensor ? 1 : static_cast<double>(state.range(2));
    d.m_parameters[3] = sensor ? 0 : 0.5;
    CComputedDataChannel channel(128);
    channel.SetOnlineCompChannelSettings(d, EVALUATOR_RATE, nullptr);
    CZvoOnlineGenericFn* fn = channel.GetOnlineFunction();
    std::array<float, 256> frame{};
    const Inputs& inputs = Sources();
    size_t i = 0;
    for (auto _ : state) {
        if (sensor)
            inputs.FillSensor(frame, i++);
        else
            inputs.Fill(frame, i++);
        benchmark::DoNotOptimize(fn->Eval(frame.data()));
    }
    state.SetItemsProcessed(state.iterations());
}

// The integral's phases written out for one reset mode: the reset or decay, the trapezoid
// pair, the baseline learnt over its first samples.
void PlainIntegralLoop(benchmark::State& state)
{
    const int mode = static_cast<int>(state.range(0));
    const int period = static_cast<int>(0.05 * EVALUATOR_RATE);
    const double half = 1 / (2 * EVALUATOR_RATE), decay = std::exp(-1.0 / period);
    const int baseline_samples = static_cast<int>(0.5 * EVALUATOR_RATE);
    double integral = 0, previous = 0, output = 0, baseline = 0;
    int counter = 0, learnt = 0;
    std::array<float, 256> frame{};
    const Inputs& inputs = Sources();
    size_t i = 0;
    for (auto _ : state) {
        inputs.Fill(frame, i++);
        const float x = frame[MEASURED];
        const double d = x - baseline;
        if (mode == 1 || mode == 4) {
            if (++counter == period) {
                output = mode == 4 ? integral : 0;
                integral = 0;
                counter = 0;
            } else if (mode == 1) {
                output = integral;
            }
        } else if (mode == 2) {
            if (previous < 0 && d > 0)
                integral = 0;
            output = integral;
        } else {
            if (mode == 3)
                integral *= decay;
            output = integral;
        }
        integral += (previous + d) * half;
        previous = d;
        if (learnt < baseline_samples) {
            baseline += static_cast<double>(x / static_cast<float>(baseline_samples));
            ++learnt;
        }
        benchmark::DoNotOptimize(static_cast<float>(output));
    }
    state.SetItemsProcessed(state.iterations());
}

void PlainDerivativeLoop(benchmark::State& state)
{
    CThreeSumSlope slope;
    const double factor = EVALUATOR_RATE / 9;
    std::array<float, 256> frame{};
    const Inputs& inputs = Sources();
    size_t i = 0;
    for (auto _ : state) {
        inputs.Fill(frame, i++);
        benchmark::DoNotOptimize(static_cast<float>(slope.Advance(frame[MEASURED]) * factor));
    }
    state.SetItemsProcessed(state.iterations());
}

// The sensor's search and interpolation, called directly.
void PlainTemperatureLoop(benchmark::State& state)
{
    CCompChannelSettings d;
    d.m_subtype = 2;
    d.m_parameters[2] = 1;
    const CzvoTemperature converter(d);
    int index = CzvoTemperature::START_INDEX;
    std::array<float, 256> frame{};
    const Inputs& inputs = Sources();
    size_t i = 0;
    for (auto _ : state) {
        inputs.FillSensor(frame, i++);
        benchmark::DoNotOptimize(converter.Convert(frame[MEASURED], index));
    }
    state.SetItemsProcessed(state.iterations());
}

void PlainBaselineLoop(benchmark::State& state)
{
    const int64_t window = static_cast<int64_t>(0.05 * EVALUATOR_RATE);
    double baseline = 0;
    int64_t counter = -1;
    std::array<float, 256> frame{};
    const Inputs& inputs = Sources();
    size_t i = 0;
    for (auto _ : state) {
        inputs.Fill(frame, i++);
        const double d = static_cast<double>(frame[MEASURED]) - frame[TIMING];
        if (counter < window)
            ++counter;
        float value = 0;
        if (counter < window)
            baseline += d / static_cast<double>(window);
        else
            value = static_cast<float>(d - baseline);
        benchmark::DoNotOptimize(value);
    }
    state.SetItemsProcessed(state.iterations());
}

// ---- The calculators: range(0) the record type (1 loop, 2 blood pressure), range(1) the
// averaging setting, range(2) 1 for percent thresholds.
void Calculator(benchmark::State& state)
{
    CChannelUnitsSettings units;
    units.m_display_min = 0;
    units.m_display_max = 120;
    CZvoOnlineCalcData record;
    record.m_type = static_cast<int>(state.range(0));
    record.m_average = static_cast<int>(state.range(1));
    record.m_sampling_rate = EVALUATOR_RATE;
    record.m_channels = {MEASURED, TIMING};
    const bool percent = state.range(2) != 0;
    record.m_params = {percent ? 1.0 : 0.0, percent ? 60.0 : 70.0, percent ? 40.0 : 50.0};
    record.m_units1 = &units;
    std::unique_ptr<CZvoOnlineGenericCalcFn> calculator;
    if (record.m_type == CZvoOnlineCalcData::TYPE_PV_LOOP)
        calculator = std::make_unique<CZvoOnlinePVLoopCalc>(&record);
    else
        calculator = std::make_unique<CZvoOnlineBPCalc>(&record);
    std::array<float, 256> frame{};
    const Inputs& inputs = Sources();
    size_t i = 0;
    for (auto _ : state) {
        inputs.FillBeat(frame, i++);
        benchmark::DoNotOptimize(calculator->Eval(frame.data()));
    }
    state.SetItemsProcessed(state.iterations());
}

// The per-frame part of a beat: the pressure slope, the crossing test and the extremes of
// pressure and slope with their frames and pressures, and the pressure sum.
void PlainBeatLoop(benchmark::State& state)
{
    CThreeSumSlope slope;
    const double factor = EVALUATOR_RATE / 9, upper = 70, lower = 50;
    double pmax = 0, pmin = 0, dpmax = 0, dpmin = 0, sum = 0, p_dpmax = 0, p_dpmin = 0;
    int threshold_state = 0;
    int64_t frame_index = 0, last = -1, beats = 0, systole = 0, diastole = 0;
    std::array<float, 256> frame{};
    const Inputs& inputs = Sources();
    size_t i = 0;
    for (auto _ : state) {
        inputs.FillBeat(frame, i++);
        const double p = frame[MEASURED];
        sum += p;
        const double dpdt = slope.Advance(p) * factor;
        if (threshold_state == 1 && p > upper) {
            beats += frame_index - last;
            last = frame_index;
            pmax = pmin = p;
            dpmax = dpmin = 0;
            sum = 0;
        }
        threshold_state = p < lower ? 1 : (p > upper ? 2 : threshold_state);
        if (p > pmax) {
            pmax = p;
            systole = frame_index;
        }
        if (p < pmin) {
            pmin = p;
            diastole = frame_index;
        }
        if (dpdt > dpmax) {
            dpmax = dpdt;
            p_dpmax = p;
        }
        if (dpdt < dpmin) {
            dpmin = dpdt;
            p_dpmin = p;
        }
        ++frame_index;
        benchmark::DoNotOptimize(pmax + pmin + dpmax + dpmin + sum + p_dpmax + p_dpmin);
    }
    benchmark::DoNotOptimize(beats + systole + diastole);
    state.SetItemsProcessed(state.iterations());
}

// A loop's per-frame part: both slopes, the crossing test, the extremes, the power, the
// area against the mid line and the normalised ratio.
void PlainLoopLoop(benchmark::State& state)
{
    CThreeSumSlope pressure_slope, volume_slope;
    const double factor = EVALUATOR_RATE / 9, upper = 70, lower = 50, mid = 60;
    double pmax = 0, pmin = 0, vmax = 0, vmin = 0, dpmax = 0, dpmin = 0, power = 0, work = 0;
    double ratio_max = 0, ratio_min = 100, esv = 0, edv = 0, previous_p = 0, previous_v = 0;
    const double ap = 0.01, bp = 0.9, av = 0.02, bv = 0.2;
    int threshold_state = 0;
    std::array<float, 256> frame{};
    const Inputs& inputs = Sources();
    size_t i = 0;
    for (auto _ : state) {
        inputs.FillBeat(frame, i++);
        const double p = frame[MEASURED], v = frame[TIMING];
        const double dpdt = pressure_slope.Advance(p) * factor;
        const double dvdt = volume_slope.Advance(v) * factor;
        if (threshold_state == 1 && p > upper) {
            pmax = pmin = p;
            vmax = vmin = v;
            dpmax = dpmin = power = work = 0;
            ratio_max = 0;
            ratio_min = 100;
        }
        threshold_state = p < lower ? 1 : (p > upper ? 2 : threshold_state);
        pmax = p > pmax ? p : pmax;
        pmin = p < pmin ? p : pmin;
        vmax = v > vmax ? v : vmax;
        vmin = v < vmin ? v : vmin;
        dpmax = dpdt > dpmax ? dpdt : dpmax;
        dpmin = dpdt < dpmin ? dpdt : dpmin;
        power = p * dvdt > power ? p * dvdt : power;
        work += std::fabs((v - previous_v) * ((p + previous_p) / 2 - mid));
        const double ratio = (ap * p + bp) / (av * v + bv);
        if (ratio > ratio_max) {
            ratio_max = ratio;
            esv = v;
        }
        if (ratio < ratio_min) {
            ratio_min = ratio;
            edv = v;
        }
        previous_p = p;
        previous_v = v;
        benchmark::DoNotOptimize(pmax + pmin + vmax + vmin + dpmax + dpmin + power + work + esv + edv);
    }
    state.SetItemsProcessed(state.iterations());
}

// ---- The derived evaluators: range(0) the type, range(1) the subtype; the leads read ch1
// and ch2, the others ch1, at 1000 per second.
void DerivedEvaluator(benchmark::State& state)
{
    CChannelUnitsSettings units;
    const CCompChannelSettings d =
        Definition(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), false, &units);
    CComputedDataChannel channel(128);
    channel.SetOnlineCompChannelSettings(d, EVALUATOR_RATE, nullptr);
    CZvoOnlineGenericFn* fn = channel.GetOnlineFunction();
    std::array<float, 256> frame{};
    const Inputs& inputs = Sources();
    size_t i = 0;
    for (auto _ : state) {
        inputs.Fill(frame, i++);
        benchmark::DoNotOptimize(fn->Eval(frame.data()));
    }
    state.SetItemsProcessed(state.iterations());
}

// aVF (range(0) 3) or the axis (4) of the frame's two leads, written out.
void PlainLeadLoop(benchmark::State& state)
{
    const bool axis = state.range(0) == 4;
    std::array<float, 256> frame{};
    const Inputs& inputs = Sources();
    size_t i = 0;
    for (auto _ : state) {
        inputs.Fill(frame, i++);
        const double x = frame[MEASURED], y = frame[TIMING];
        double v;
        if (axis) {
            const double divisor = x * 1.7320508;
            v = divisor == 0 ? 0 : 57.29578 * std::atan((2 * y - x) / divisor);
        } else {
            v = (2 * y - x) * 0.57735;
        }
        benchmark::DoNotOptimize(static_cast<float>(v));
    }
    state.SetItemsProcessed(state.iterations());
}

void PlainQrsLoop(benchmark::State& state)
{
    float d1 = 0, d2 = 0, d3 = 0, d4 = 0, previous = 0, y = 0;
    std::array<float, 256> frame{};
    const Inputs& inputs = Sources();
    size_t i = 0;
    for (auto _ : state) {
        inputs.Fill(frame, i++);
        const float x = frame[MEASURED];
        const float m = 10000.0f * d1 * d2 * d3 * d4;
        y = static_cast<float>(static_cast<double>(m) + 0.75f * y);
        d4 = d3;
        d3 = d2;
        d2 = d1;
        d1 = std::fabs(x - previous);
        previous = x;
        benchmark::DoNotOptimize(y);
    }
    state.SetItemsProcessed(state.iterations());
}

void PlainVentilationLoop(benchmark::State& state)
{
    const int interval = static_cast<int>(15 * EVALUATOR_RATE);
    int counter = 0;
    double previous = 0, value = 0;
    std::array<float, 256> frame{};
    const Inputs& inputs = Sources();
    size_t i = 0;
    for (auto _ : state) {
        inputs.Fill(frame, i++);
        const double v = frame[MEASURED];
        if (++counter == interval) {
            value = 4 * (v - previous);
            previous = v;
            counter = 0;
        }
        benchmark::DoNotOptimize(static_cast<float>(value));
    }
    state.SetItemsProcessed(state.iterations());
}

// The alpha power at 1000 per second: one window of 1000 samples every 200 frames.
CCompChannelSettings AlphaPowerAtRate(CChannelUnitsSettings* units)
{
    return Definition(12, 7, false, units);
}

// 200 frames, which take one spectrum: the time per spectrum of the evaluator.
void PowerSpectrum(benchmark::State& state)
{
    CChannelUnitsSettings units;
    CComputedDataChannel channel(128);
    channel.SetOnlineCompChannelSettings(AlphaPowerAtRate(&units), EVALUATOR_RATE, nullptr);
    CZvoOnlineGenericFn* fn = channel.GetOnlineFunction();
    std::array<float, 256> frame{};
    const Inputs& inputs = Sources();
    size_t i = 0;
    for (auto _ : state) {
        for (int k = 0; k < 200; ++k) {
            inputs.Fill(frame, i++);
            benchmark::DoNotOptimize(fn->Eval(frame.data()));
        }
    }
    state.SetItemsProcessed(state.iterations());
}

// The bare work of one spectrum: 1000 samples weighted by the Blackman window, transformed.
void PlainWindowedTransform(benchmark::State& state)
{
    constexpr int N = 1000;
    std::vector<double> window(N), re(N), im(N);
    for (int k = 0; k < N; ++k)
        window[static_cast<size_t>(k)] = CSlidingFourierWindow::BlackmanWeight(k, N);
    const Inputs& inputs = Sources();
    CZvoFFT fft;
    size_t start = 0;
    for (auto _ : state) {
        for (int k = 0; k < N; ++k) {
            re[static_cast<size_t>(k)] =
                inputs.measured[(start + static_cast<size_t>(k)) & (TABLE - 1)] * window[static_cast<size_t>(k)];
            im[static_cast<size_t>(k)] = 0;
        }
        fft.fft(re.data(), im.data(), N);
        benchmark::DoNotOptimize(re.data());
        start += 200;
    }
    state.SetItemsProcessed(state.iterations());
}

// ---- The breath-by-breath calculator: breaths of 2048 frames (about 30 a minute) in CO2, O2
// and volume; range(0) the breaths per row, range(1) 1 for percent thresholds.
struct Breaths
{
    Breaths() : co2(TABLE), o2(TABLE), volume(TABLE)
    {
        for (size_t i = 0; i < TABLE; ++i) {
            const double phase = static_cast<double>(i % 2048) / 2048;
            co2[i] = static_cast<float>(phase > 0.5 ? 0.04 + 5 * std::sin(M_PI * (phase - 0.5) * 2) : 0.04);
            o2[i] = static_cast<float>(20.9 - co2[i]);
            volume[i] = static_cast<float>(0.6 * std::sin(M_PI * phase));
        }
    }
    void Fill(std::array<float, 256>& frame, size_t i) const
    {
        frame[MEASURED] = o2[i & (TABLE - 1)];
        frame[TIMING] = co2[i & (TABLE - 1)];
        frame[5] = volume[i & (TABLE - 1)];
    }
    std::vector<float> co2, o2, volume;
};

const Breaths& BreathSources()
{
    static const Breaths breaths;
    return breaths;
}

void BreathCalculator(benchmark::State& state)
{
    CChannelUnitsSettings units;
    units.m_display_min = 0;
    units.m_display_max = 8;
    CZvoOnlineCalcData record;
    record.m_type = CZvoOnlineCalcData::TYPE_METABOLIC;
    record.m_sampling_rate = EVALUATOR_RATE;
    record.m_channels = {MEASURED, TIMING, 5};
    const bool percent = state.range(1) != 0;
    record.m_params = {percent ? 1.0 : 0.0,
                       percent ? 40.0 : 3.0,
                       percent ? 15.0 : 1.0,
                       20.93,
                       0.03,
                       70,
                       static_cast<double>(state.range(0))};
    record.m_units1 = &units;
    CZvoOnlineMBCartCalc calculator(&record);
    std::array<float, 256> frame{};
    const Breaths& breaths = BreathSources();
    size_t i = 0;
    for (auto _ : state) {
        breaths.Fill(frame, i++);
        benchmark::DoNotOptimize(calculator.Eval(frame.data()));
    }
    state.SetItemsProcessed(state.iterations());
}

// The breath calculator's per-frame part: the crossing test and the six extremes.
void PlainBreathLoop(benchmark::State& state)
{
    const double upper = 3, lower = 1;
    double co2max = 0, co2min = 10, o2max = 0, o2min = 100, vmax = 0, vmin = 10000;
    int threshold_state = 0;
    int64_t frame_index = 0, last = 0, breaths = 0;
    std::array<float, 256> frame{};
    const Breaths& inputs = BreathSources();
    size_t i = 0;
    for (auto _ : state) {
        inputs.Fill(frame, i++);
        const double co2 = frame[TIMING], o2 = frame[MEASURED], v = frame[5];
        if (threshold_state == 1 && co2 > upper) {
            breaths += frame_index - last;
            last = frame_index;
            co2max = 0, co2min = 10, o2max = 0, o2min = 100, vmax = 0, vmin = 10000;
        }
        threshold_state = co2 < lower ? 1 : (co2 > upper ? 2 : threshold_state);
        co2max = co2 > co2max ? co2 : co2max;
        co2min = co2 < co2min ? co2 : co2min;
        o2max = o2 > o2max ? o2 : o2max;
        o2min = o2 < o2min ? o2 : o2min;
        vmax = v > vmax ? v : vmax;
        vmin = v < vmin ? v : vmin;
        ++frame_index;
        benchmark::DoNotOptimize(co2max + co2min + o2max + o2min + vmax + vmin);
    }
    benchmark::DoNotOptimize(breaths);
    state.SetItemsProcessed(state.iterations());
}

// ---- The mixing chamber: gases, a cumulative volume and three optional channels from
// tables; periods of 15 s. range(0) 1 with the optional channels.
void ChamberCalculator(benchmark::State& state)
{
    CZvoOnlineCalcData record;
    record.m_type = CZvoOnlineCalcData::TYPE_MIXING_CHAMBER;
    record.m_sampling_rate = EVALUATOR_RATE;
    record.m_channels = {MEASURED, TIMING, 5};
    if (state.range(0) != 0)
        record.m_channels = {MEASURED, TIMING, 5, 6, 7, 0, 0, 0, 8};
    record.m_params = {15, 20.93, 0.03, 70};
    CZvoOnlineMixingChamberCalc calculator(&record);
    std::array<float, 256> frame{};
    const Breaths& inputs = BreathSources();
    size_t i = 0;
    for (auto _ : state) {
        inputs.Fill(frame, i);
        frame[6] = frame[7] = frame[8] = frame[MEASURED];
        frame[5] = static_cast<float>(i++) * 1e-3f;
        benchmark::DoNotOptimize(calculator.Eval(frame.data()));
    }
    state.SetItemsProcessed(state.iterations());
}

void PlainChamberLoop(benchmark::State& state)
{
    double o2 = 0, co2 = 0, hr = 0, work = 0, resp = 0;
    int frames = 0;
    std::array<float, 256> frame{};
    const Breaths& inputs = BreathSources();
    size_t i = 0;
    for (auto _ : state) {
        inputs.Fill(frame, i++);
        frame[6] = frame[7] = frame[8] = frame[MEASURED];
        o2 += frame[MEASURED];
        co2 += frame[TIMING];
        hr += frame[6];
        work += frame[7];
        resp += frame[8];
        if (++frames >= 15000) {
            frames = 0;
            benchmark::DoNotOptimize(o2 + co2 + hr + work + resp);
            o2 = co2 = hr = work = resp = 0;
        }
    }
    state.SetItemsProcessed(state.iterations());
}

// ---- The vital signs: a pulse of 433 frames and breaths of 2100 frames, windows of one
// minute at 1000 per second.
constexpr int VITALS_WINDOW = 60000;

void FillVitals(std::array<float, 256>& frame, size_t i)
{
    const Inputs& inputs = Sources();
    frame[MEASURED] = (i % 433) < 40 ? 0.9f : -0.8f;
    frame[TIMING] = (i % 2100) < 900 ? 5.0f : 0.3f;
    frame[5] = inputs.measured[i & (TABLE - 1)] + 95;
}

void VitalSignsCalculator(benchmark::State& state)
{
    CChannelUnitsSettings pulse, co2;
    pulse.m_display_min = -1;
    pulse.m_display_max = 1;
    co2.m_display_min = 0;
    co2.m_display_max = 8;
    CZvoOnlineCalcData record;
    record.m_type = CZvoOnlineCalcData::TYPE_VITAL_SIGNS;
    record.m_sampling_rate = EVALUATOR_RATE;
    record.m_channels = {MEASURED, TIMING, 5};
    record.m_params = {0, 50, 10, 0};
    record.m_units1 = &pulse;
    record.m_units2 = &co2;
    CZvoOnlineOSBCalc calculator(&record);
    std::array<float, 256> frame{};
    size_t i = 0;
    for (auto _ : state) {
        FillVitals(frame, i);
        if (++i % VITALS_WINDOW == 0) {
            // The frame that ends the window transforms it: measured on its own below.
            state.PauseTiming();
            benchmark::DoNotOptimize(calculator.Eval(frame.data()));
            state.ResumeTiming();
        } else {
            benchmark::DoNotOptimize(calculator.Eval(frame.data()));
        }
    }
    state.SetItemsProcessed(state.iterations());
}

void PlainVitalsLoop(benchmark::State& state)
{
    std::vector<double> series(VITALS_WINDOW + 10, 0.0), window(VITALS_WINDOW + 10, 0.5);
    int co2_state = 0, pulse_state = 0;
    int64_t total = 0, last_beat = 0;
    double interval = 0, previous = 0, co2max = 0, pmax = -1, pmin = 1, spo2 = 0;
    size_t k = 0, i = 0;
    std::array<float, 256> frame{};
    for (auto _ : state) {
        FillVitals(frame, i++);
        ++total;
        spo2 += frame[5];
        const double x = frame[TIMING], y = frame[MEASURED];
        if (co2_state == 1 && x > 4.8)
            co2max = 0;
        co2_state = x < 3.2 ? 1 : (x > 4.8 ? 2 : co2_state);
        co2max = x > co2max ? x : co2max;
        if (pulse_state == 1 && y > 0.2) {
            previous = interval;
            interval = static_cast<double>(total - last_beat) / EVALUATOR_RATE;
            last_beat = total;
            pmax = -1, pmin = 1;
        }
        pulse_state = y < -0.2 ? 1 : (y > 0.2 ? 2 : pulse_state);
        pmax = y > pmax ? y : pmax;
        pmin = y < pmin ? y : pmin;
        series[k] = (interval - previous) * window[k];
        k = k + 1 == VITALS_WINDOW ? 0 : k + 1;
        benchmark::DoNotOptimize(co2max + pmax + pmin + spo2);
    }
    benchmark::DoNotOptimize(series.data());
    state.SetItemsProcessed(state.iterations());
}

void VitalSignsWindowTransform(benchmark::State& state)
{
    std::vector<double> re(VITALS_WINDOW + 10), im(VITALS_WINDOW + 10);
    for (auto _ : state) {
        state.PauseTiming();
        for (int j = 0; j < VITALS_WINDOW; ++j) {
            re[static_cast<size_t>(j)] = 0.01 * std::sin(j * 0.001);
            im[static_cast<size_t>(j)] = 0;
        }
        state.ResumeTiming();
        CZvoFFT transform;
        benchmark::DoNotOptimize(transform.fft(re.data(), im.data(), VITALS_WINDOW));
    }
    state.SetItemsProcessed(state.iterations());
}

// ---- Wall stress and the value-bar feeds through the channel's factory.
void StressEvaluator(benchmark::State& state)
{
    CCompChannelSettings d;
    d.m_function_type = 17;
    d.m_subtype = 5;
    d.m_source_channels[0] = MEASURED;
    d.m_source_channels[1] = TIMING;
    d.m_source_channels[2] = 5;
    CComputedDataChannel channel(128);
    channel.SetOnlineCompChannelSettings(d, EVALUATOR_RATE, nullptr);
    CZvoOnlineGenericFn* fn = channel.GetOnlineFunction();
    std::array<float, 256> frame{};
    const Inputs& inputs = Sources();
    size_t i = 0;
    for (auto _ : state) {
        inputs.FillBeat(frame, i++);
        frame[5] = 1.5f;
        benchmark::DoNotOptimize(fn->Eval(frame.data()));
    }
    state.SetItemsProcessed(state.iterations());
}

void PlainStressLoop(benchmark::State& state)
{
    std::array<float, 256> frame{};
    const Inputs& inputs = Sources();
    size_t i = 0;
    for (auto _ : state) {
        inputs.FillBeat(frame, i++);
        frame[5] = 1.5f;
        const float product = frame[MEASURED] * frame[TIMING];
        benchmark::DoNotOptimize(static_cast<float>(static_cast<double>(product) * 0.5 / frame[5]));
    }
    state.SetItemsProcessed(state.iterations());
}

void FeedEvaluator(benchmark::State& state)
{
    CZvoOnlineCalcData record;
    record.m_values.assign(20, 0.0);
    std::vector<CZvoOnlineCalcData*> list = {&record};
    CCompChannelSettings d;
    d.m_function_type = 100;
    d.m_subtype = 13;
    d.m_source_channels[0] = MEASURED;
    d.m_online_calc_list = &list;
    CComputedDataChannel channel(128);
    channel.SetOnlineCompChannelSettings(d, EVALUATOR_RATE, nullptr);
    CZvoOnlineGenericFn* fn = channel.GetOnlineFunction();
    std::array<float, 256> frame{};
    const Inputs& inputs = Sources();
    size_t i = 0;
    for (auto _ : state) {
        inputs.FillBeat(frame, i);
        record.m_values[13] = static_cast<double>(i++ & 1023);
        benchmark::DoNotOptimize(fn->Eval(frame.data()));
    }
    state.SetItemsProcessed(state.iterations());
}

void PlainFeedLoop(benchmark::State& state)
{
    std::vector<double> values(20, 0.0);
    std::array<float, 256> frame{};
    const Inputs& inputs = Sources();
    size_t i = 0;
    for (auto _ : state) {
        inputs.FillBeat(frame, i);
        values[13] = static_cast<double>(i++ & 1023);
        benchmark::DoNotOptimize(static_cast<float>(values[13]));
    }
    state.SetItemsProcessed(state.iterations());
}

void DerivedRows(benchmark::internal::Benchmark* b)
{
    b->ArgNames({"type", "subtype"});
    for (int subtype : {0, 3, 4, 8})
        b->Args({11, subtype});
    b->Args({4, 9});
    b->Args({12, 7});
    b->Args({12, 16});
}

// ---- The filters, volumes and channel math: an evaluator made by the channel's factory from
// the definition's type, subtype, param1 to param4, extra parameters and expression.
void RunFilterMathVolume(benchmark::State& state, CCompChannelSettings d, double rate = EVALUATOR_RATE)
{
    CChannelUnitsSettings units;
    d.m_source_channels[0] = MEASURED;
    d.m_source_channels[1] = TIMING;
    d.m_source_units[0] = &units;
    RunEvaluatorFrames(state, d, rate);
}

CCompChannelSettings FilterBenchDefinition(int type, int subtype, double p1, double p2, double p3, double p4)
{
    CCompChannelSettings d;
    d.m_function_type = type;
    d.m_subtype = subtype;
    d.m_parameters[1] = p1;
    d.m_parameters[2] = p2;
    d.m_parameters[3] = p3;
    d.m_parameters[4] = p4;
    return d;
}

// range(0) the taps, range(1) the kind: 0 a low-pass at 100 Hz (N multiply-adds), 2 a
// band-pass from 20 to 100 Hz (2N).
void FirEvaluator(benchmark::State& state)
{
    const bool band = state.range(1) == 2;
    RunFilterMathVolume(state, FilterBenchDefinition(7, 0, 100, band ? 20 : 0, static_cast<double>(state.range(0)), 0));
}

// The evaluator's work written out: the input kept twice in a ring of 2N, the sums of the two
// sets (only the first for the low-pass), the output ring and the value N / 2 - 1 frames old.
template <bool dot_products> void PlainFirFrames(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    const bool band = state.range(1) == 2;
    std::vector<double> first(static_cast<size_t>(n), 1.0 / n), second(static_cast<size_t>(n), 0.5 / n);
    std::vector<double> input(2 * static_cast<size_t>(n)), output(2 * static_cast<size_t>(n));
    int p = n - 1;
    const int half = n / 2;
    std::array<float, 256> frame{};
    const Inputs& inputs = Sources();
    size_t i = 0;
    for (auto _ : state) {
        inputs.Fill(frame, i++);
        const double x = frame[MEASURED];
        input[static_cast<size_t>(p)] = input[static_cast<size_t>(p + n)] = x;
        const double* h = input.data() + p;
        double s1 = 0, s2 = 0;
        if (dot_products) {
            if (band)
                ZvoDotProduct2(first.data(), second.data(), h, n, s1, s2);
            else
                s1 = ZvoDotProduct(first.data(), h, n);
        } else {
            for (int j = 0; j < n; ++j)
                s1 += first[static_cast<size_t>(j)] * h[j];
            if (band) {
                for (int j = 0; j < n; ++j)
                    s2 += second[static_cast<size_t>(j)] * h[j];
            }
        }
        const double y = s1 - s2;
        output[static_cast<size_t>(p)] = output[static_cast<size_t>(p + n)] = y;
        p = p > 0 ? p - 1 : p + n - 1;
        benchmark::DoNotOptimize(static_cast<float>(output[static_cast<size_t>(p + half)]));
    }
    state.SetItemsProcessed(state.iterations());
}

void PlainFirLoop(benchmark::State& state)
{
    PlainFirFrames<false>(state);
}

void PlainFirDotLoop(benchmark::State& state)
{
    PlainFirFrames<true>(state);
}

void NotchEvaluator(benchmark::State& state)
{
    RunFilterMathVolume(state, FilterBenchDefinition(7, 1, 50, 1, 0, 0));
}

void PlainNotchLoop(benchmark::State& state)
{
    const double c1 = std::cos(6.28318 * 0.05), c3 = std::cos(6.28318 * 0.15);
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0, u1 = 0, u2 = 0, z1 = 0, z2 = 0;
    std::array<float, 256> frame{};
    const Inputs& inputs = Sources();
    size_t i = 0;
    for (auto _ : state) {
        inputs.Fill(frame, i++);
        const double x = frame[MEASURED];
        const double y = x - 2 * c1 * x1 + x2 + 1.8 * c1 * y1 - 0.81 * y2;
        x2 = x1, x1 = x, y2 = y1, y1 = y;
        const double z = y - 2 * c3 * u1 + u2 + 1.8 * c3 * z1 - 0.81 * z2;
        u2 = u1, u1 = y, z2 = z1, z1 = z;
        benchmark::DoNotOptimize(static_cast<float>(z));
    }
    state.SetItemsProcessed(state.iterations());
}

// range(0): 0 the fixed flowhead's cubic, 1 the recorder's quartic with the measured
// pressure, 2 a calibration table, 3 the mixing chamber's table, whose moving average has
// 0.12 fs + 1 taps; each with a baseline of 0.2 s and, but for the mixing chamber, reset mode
// 1. range(1): the sampling rate.
void VolumeEvaluator(benchmark::State& state)
{
    std::vector<double> extra = {760, 22, 9.5, 0, 34, 50, 0, 0.1, 1, 1, 0, 0, 1};
    int subtype = 2;
    switch (state.range(0)) {
    case 1:
        extra[10] = extra[11] = 1;
        break;
    case 2:
    case 3:
        extra[3] = 3;
        extra.insert(extra.end(), {1, 1.05, 1.1, 1.15, 1.2, 1.25, 1.3, 1.35});
        subtype = state.range(0) == 3 ? 8 : 7;
        break;
    default:
        break;
    }
    CCompChannelSettings d = FilterBenchDefinition(4, subtype, 2, 1, 0.2, 0.165);
    d.m_extra_parameters = extra;
    RunFilterMathVolume(state, d, static_cast<double>(state.range(1)));
}

const wchar_t* const BENCH_EXPRESSION = L"A+B*C-D/(E+1)+sqrt(abs(F))*G-H+T";

void MathEvaluator(benchmark::State& state)
{
    CCompChannelSettings d = FilterBenchDefinition(6, 0, 0, 0, 0, 0);
    d.m_source_channels[2] = MEASURED;
    d.m_source_channels[3] = TIMING;
    d.m_extra_parameters = {MEASURED, TIMING, MEASURED, TIMING};
    d.m_expression = BENCH_EXPRESSION;
    // The channels are set again by the shared runner: A and B on ch1 and ch2.
    RunFilterMathVolume(state, d);
}

void PlainParserLoop(benchmark::State& state)
{
    FunctionParser parser;
    parser.Parse(BENCH_EXPRESSION, 9, 'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 'T');
    std::array<float, 256> frame{};
    const Inputs& inputs = Sources();
    size_t i = 0;
    double values[9] = {};
    for (auto _ : state) {
        inputs.Fill(frame, i);
        values[0] = values[2] = values[4] = values[6] = frame[MEASURED];
        values[1] = values[3] = values[5] = values[7] = frame[TIMING];
        values[8] = static_cast<double>(i++) / EVALUATOR_RATE;
        benchmark::DoNotOptimize(static_cast<float>(parser.Eval(values)));
    }
    state.SetItemsProcessed(state.iterations());
}

void FirRows(benchmark::internal::Benchmark* b)
{
    b->ArgNames({"taps", "kind"});
    for (int taps : {51, 201}) {
        b->Args({taps, 0});
        b->Args({taps, 2});
    }
}

void SignalRows(benchmark::internal::Benchmark* b)
{
    b->ArgNames({"type", "subtype", "mode"});
    for (int mode = 0; mode <= 5; ++mode)
        b->Args({2, 0, mode});
    b->Args({3, 0, 0});
    b->Args({21, 2, 0});
    b->Args({24, 2, 0});
}

void CalculatorRows(benchmark::internal::Benchmark* b)
{
    b->ArgNames({"type", "average", "percent"});
    for (int type : {1, 2}) {
        b->Args({type, 1, 0});
        b->Args({type, 1, 1});
        b->Args({type, -2, 0});
    }
}

void PeriodicRows(benchmark::internal::Benchmark* b)
{
    b->ArgNames({"type", "subtype", "percent"});
    for (int percent : {0, 1}) {
        for (int subtype : {0, 1, 2, 3, 4, 5, 9, 10, 13, 14, 15})
            b->Args({1, subtype, percent});
    }
}

// ---- Template match and time shift.

// A template of points values whose band, -3.5 to 3.5 at every point, holds the sine of ch1.
CCompChannelSettings TemplateBenchDefinition(int points)
{
    CCompChannelSettings d;
    d.m_function_type = 16;
    d.m_source_channels[0] = MEASURED;
    d.m_parameters[2] = points;
    const size_t n = static_cast<size_t>(points);
    d.m_extra_parameters.assign(n, 0.0);
    d.m_extra_parameters.insert(d.m_extra_parameters.end(), n, 3.5);
    d.m_extra_parameters.insert(d.m_extra_parameters.end(), n, -3.5);
    return d;
}

// The template evaluator made by the channel's factory: range(0) the points.
void TemplateEvaluator(benchmark::State& state)
{
    CComputedDataChannel channel(128);
    channel.SetOnlineCompChannelSettings(TemplateBenchDefinition(static_cast<int>(state.range(0))), EVALUATOR_RATE, nullptr);
    CZvoOnlineGenericFn* fn = channel.GetOnlineFunction();
    std::array<float, 256> frame{};
    const Inputs& inputs = Sources();
    size_t i = 0;
    for (auto _ : state) {
        inputs.Fill(frame, i++);
        benchmark::DoNotOptimize(fn->Eval(frame.data()));
    }
    state.SetItemsProcessed(state.iterations());
}

// The same history, written twice, and the same test of every window value against its
// point's limits, with no call between.
void PlainTemplateLoop(benchmark::State& state)
{
    const int points = static_cast<int>(state.range(0));
    const size_t n = static_cast<size_t>(points);
    const std::vector<double> upper(n, 3.5), lower(n, -3.5);
    std::vector<double> history(2 * n, 0.0);
    std::array<float, 256> frame{};
    const Inputs& inputs = Sources();
    size_t i = 0;
    int position = 0;
    for (auto _ : state) {
        inputs.Fill(frame, i++);
        const double x = frame[MEASURED];
        history[static_cast<size_t>(position)] = x;
        history[static_cast<size_t>(position + points)] = x;
        const double* window = &history[static_cast<size_t>(position + 1)];
        double highest = window[0];
        for (int k = 0; k < points; ++k) {
            const double w = window[k];
            if (!(w <= upper[static_cast<size_t>(k)] && w >= lower[static_cast<size_t>(k)])) {
                highest = 0;
                break;
            }
            if (w > highest)
                highest = w;
        }
        if (++position == points)
            position = 0;
        benchmark::DoNotOptimize(static_cast<float>(highest));
    }
    state.SetItemsProcessed(state.iterations());
}

void TimeShiftEvaluator(benchmark::State& state)
{
    CCompChannelSettings d;
    d.m_function_type = 18;
    d.m_source_channels[0] = MEASURED;
    d.m_parameters[1] = 0.5;
    CComputedDataChannel channel(128);
    channel.SetOnlineCompChannelSettings(d, EVALUATOR_RATE, nullptr);
    CZvoOnlineGenericFn* fn = channel.GetOnlineFunction();
    std::array<float, 256> frame{};
    const Inputs& inputs = Sources();
    size_t i = 0;
    for (auto _ : state) {
        inputs.Fill(frame, i++);
        benchmark::DoNotOptimize(fn->Eval(frame.data()));
    }
    state.SetItemsProcessed(state.iterations());
}

// ---- Envelope, digital inputs, cross-time, event markers, correct response and sensors.
// "EventAndSensor" rows: range(0) the type, range(1) the subtype; ch1 steps through the
// line words 0 to 7 (digital inputs, responses) or the event voltages (event markers), or
// is the sine; ch2 the square wave, which is also the cross-time trigger.
// "PlainEventLoop" is the line word, masks and edge test of a digital-input period with no
// call between.
struct EventInputs
{
    EventInputs() : words(TABLE), volts(TABLE)
    {
        for (size_t i = 0; i < TABLE; ++i) {
            words[i] = static_cast<float>((i / 13) % 8);
            volts[i] = static_cast<float>((i / 13) % 8) * 0.65f;
        }
    }
    std::vector<float> words, volts;
};

const EventInputs& EventSources()
{
    static const EventInputs inputs;
    return inputs;
}

void EventAndSensorEvaluator(benchmark::State& state)
{
    const int type = static_cast<int>(state.range(0));
    CChannelUnitsSettings units;
    CCompChannelSettings d = Definition(type, static_cast<int>(state.range(1)), false, &units);
    d.m_source_channels[2] = MEASURED;
    if (type == 14) {
        d.m_parameters[1] = 5;
        d.m_parameters[2] = 2;
        d.m_parameters[3] = 0;
        d.m_parameters[4] = 0.5;
    } else if (type == 15) {
        d.m_parameters[1] = 0.05;
        d.m_parameters[2] = 0;
        d.m_parameters[3] = TIMING;
        d.m_parameters[4] = -0.5;
        d.m_extra_parameters = {0, 0, 0.02, 1, 0, 0.01, 2, 0, 0.03, 0, 0, 0, 0.5};
        d.m_expression = wxT("A+B-C");
        d.m_source_channels[1] = MEASURED;
    } else if (type == 19) {
        d.m_parameters[1] = 500;
        d.m_parameters[2] = 20;
        d.m_expression = wxString(wxT("Left")) + wxUniChar(0x1D) + wxT("Right") + wxUniChar(0x1D);
    } else if (type == 24) {
        d.m_parameters[1] = 0.5;
        d.m_parameters[3] = 1;
        d.m_parameters[4] = 1;
    }
    std::vector<CMark> marks = {CMark(wxT("Right"), 0, 10, -1, true, MARK_EVENT)};
    std::mutex marks_mutex;
    CComputedDataChannel channel(128);
    channel.SetOnlineCompChannelSettings(d, EVALUATOR_RATE, &marks, &marks_mutex);
    CZvoOnlineGenericFn* fn = channel.GetOnlineFunction();
    std::array<float, 256> frame{};
    const Inputs& inputs = Sources();
    const std::vector<float>& first = type == 14 || (type == 19 && state.range(1) == 4) ? EventSources().words
                                      : type == 19                                      ? EventSources().volts
                                                                                        : inputs.measured;
    size_t i = 0;
    for (auto _ : state) {
        inputs.Fill(frame, i);
        frame[MEASURED] = first[i++ & (TABLE - 1)];
        benchmark::DoNotOptimize(fn->Eval(frame.data()));
    }
    state.SetItemsProcessed(state.iterations());
}

void EventAndSensorRows(benchmark::internal::Benchmark* b)
{
    b->ArgNames({"type", "subtype"});
    b->Args({1, 16});
    for (int subtype = 0; subtype <= 6; ++subtype)
        b->Args({14, subtype});
    b->Args({15, 0});
    for (int subtype = 0; subtype <= 4; ++subtype)
        b->Args({19, subtype});
    b->Args({20, 0});
    b->Args({20, 1});
    b->Args({22, 0});
    b->Args({24, 0});
}

// The line word, the masks and the rising-edge test of the period, written out.
void PlainEventLoop(benchmark::State& state)
{
    std::array<float, 256> frame{};
    const Inputs& inputs = Sources();
    const std::vector<float>& words = EventSources().words;
    int level_state = 0;
    long long counter = 0, last = 0;
    double value = 0;
    size_t i = 0;
    for (auto _ : state) {
        inputs.Fill(frame, i);
        frame[MEASURED] = words[i++ & (TABLE - 1)];
        ++counter;
        const uint32_t w = static_cast<uint32_t>(static_cast<int64_t>(frame[MEASURED]));
        const uint32_t x = (5u & w) | (2u & ~w);
        const int level = x >= 1 ? 2 : 1;
        if (level_state == 1 && level == 2) {
            if (last > 0)
                value = static_cast<double>(counter - last) / EVALUATOR_RATE;
            last = counter;
        }
        level_state = level;
        benchmark::DoNotOptimize(static_cast<float>(value));
    }
    state.SetItemsProcessed(state.iterations());
}

} // namespace

BENCHMARK(PlainThresholdLoop);
BENCHMARK(PlainPercentLoop);
BENCHMARK(Evaluator)->Name("Raw")->Args({0, 0, 0})->ArgNames({"type", "subtype", "percent"});
BENCHMARK(Evaluator)->Name("Periodic")->Apply(PeriodicRows);
BENCHMARK(ThirtyTwoRawEvaluators);
BENCHMARK(PlainIntegralLoop)->ArgName("mode")->DenseRange(0, 5);
BENCHMARK(PlainDerivativeLoop);
BENCHMARK(PlainTemperatureLoop);
BENCHMARK(PlainBaselineLoop);
BENCHMARK(SignalEvaluator)->Name("Signal")->Apply(SignalRows);
BENCHMARK(PlainBeatLoop);
BENCHMARK(PlainLoopLoop);
BENCHMARK(Calculator)->Apply(CalculatorRows);
BENCHMARK(PlainFirLoop)->Apply(FirRows);
BENCHMARK(PlainFirDotLoop)->Apply(FirRows);
BENCHMARK(FirEvaluator)->Apply(FirRows);
BENCHMARK(PlainNotchLoop);
BENCHMARK(NotchEvaluator);
BENCHMARK(VolumeEvaluator)
    ->ArgNames({"curve", "rate"})
    ->Args({0, 1000})
    ->Args({1, 1000})
    ->Args({2, 1000})
    ->Args({3, 1000})
    ->Args({3, 100});
BENCHMARK(PlainParserLoop);
BENCHMARK(MathEvaluator);
BENCHMARK(PlainLeadLoop)->ArgName("subtype")->Arg(3)->Arg(4);
BENCHMARK(PlainQrsLoop);
BENCHMARK(PlainVentilationLoop);
BENCHMARK(DerivedEvaluator)->Name("Derived")->Apply(DerivedRows);
BENCHMARK(PlainWindowedTransform);
BENCHMARK(PowerSpectrum);
BENCHMARK(PlainBreathLoop);
BENCHMARK(BreathCalculator)->ArgNames({"breaths", "percent"})->Args({1, 0})->Args({4, 0})->Args({1, 1});
BENCHMARK(PlainChamberLoop);
BENCHMARK(ChamberCalculator)->ArgName("optional")->Arg(0)->Arg(1);
BENCHMARK(PlainVitalsLoop);
BENCHMARK(VitalSignsCalculator);
BENCHMARK(VitalSignsWindowTransform)->Unit(benchmark::kMillisecond);
BENCHMARK(PlainStressLoop);
BENCHMARK(StressEvaluator);
BENCHMARK(PlainFeedLoop);
BENCHMARK(FeedEvaluator);

BENCHMARK(PlainTemplateLoop)->ArgName("points")->Arg(10)->Arg(200);
BENCHMARK(TemplateEvaluator)->Name("Template")->ArgName("points")->Arg(10)->Arg(200);
BENCHMARK(TimeShiftEvaluator)->Name("TimeShift");

BENCHMARK(PlainEventLoop);
BENCHMARK(EventAndSensorEvaluator)->Name("EventAndSensor")->Apply(EventAndSensorRows);

BENCHMARK_MAIN();
