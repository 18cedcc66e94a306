// The blood-pressure row of one beat: the guards, the landmark walks of a ventricular and of
// an arterial beat, the ECG's end-diastolic points, channels 2 to 4, and the tau fits.
//
// The beats repeat every 800 samples at 1000 samples/s from sample 100. The derivative series
// are made by hand, so that each landmark falls on a sample the test names: the second
// derivative has its peak 80 samples into each beat (the LVEDP candidate) and 310 samples in
// (the notch), and is positive over the last 10 and first 5 samples of a beat; the fourth
// derivative is negative 70 to 80 samples in (the end-diastolic walk), peaks 280 samples in
// and is negative at 259 (the end-systolic walk), positive elsewhere.
#include "CAutoMarkCalculation.h"
#include "COfflineCalcData.h"

#include "CycleShapes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

using C = CAutoMarkCalculation;
using zvotest::Corners;

constexpr float kBeatRate = 1000;
constexpr size_t kBeatSeries = 2600;
constexpr int64_t kBeatStart = 100;
constexpr int64_t kBeatEnd = 900;
constexpr int64_t kBeatNextEnd = 1700;
constexpr int64_t kBeatPeriod = 800;

int64_t InBeat(int64_t i)
{
    return ((i - kBeatStart) % kBeatPeriod + kBeatPeriod) % kBeatPeriod;
}

// One beat's corners (positions inside the beat), repeated over the series.
std::deque<float> Repeated(const Corners& beat, double scale = 1, double offset = 0)
{
    const std::deque<float> one = zvotest::PiecewiseSeries(static_cast<size_t>(kBeatPeriod) + 1, beat);
    return zvotest::SeriesOf(kBeatSeries,
                             [&](int64_t i) { return scale * one[static_cast<size_t>(InBeat(i))] + offset; });
}

std::deque<float> RepeatedSlopes(const Corners& beat, double scale = 1)
{
    const std::deque<float> one = zvotest::PiecewiseSlopes(static_cast<size_t>(kBeatPeriod) + 1, beat, kBeatRate);
    return zvotest::SeriesOf(kBeatSeries, [&](int64_t i) { return scale * one[static_cast<size_t>(InBeat(i))]; });
}

const Corners kVentricular = {{0, 10}, {80, 11}, {100, 12}, {200, 120}, {300, 100}, {350, 60}, {420, 14}, {800, 10}};
// An arterial beat: after the peak the pressure dips to 90 and rises to the notch's 95.
const Corners kArterial = {{0, 10}, {80, 11}, {100, 12}, {200, 120}, {300, 90}, {320, 95}, {420, 14}, {800, 10}};

std::deque<float> SecondDerivative()
{
    return zvotest::SeriesOf(kBeatSeries, [](int64_t i) {
        const int64_t u = InBeat(i);
        if (u == 80)
            return 50.0;
        if (u == 310)
            return 30.0;
        return u >= 790 || u < 5 ? 1.0 : -1.0;
    });
}

std::deque<float> FourthDerivative()
{
    return zvotest::SeriesOf(kBeatSeries, [](int64_t i) {
        const int64_t u = InBeat(i);
        if (u >= 70 && u <= 80)
            return -1.0;
        if (u == 280)
            return 40.0;
        return u == 259 ? -1.0 : 1.0;
    });
}

std::deque<float> EcgWithRWaves(size_t n)
{
    return zvotest::SeriesOf(n, [](int64_t i) { return InBeat(i) == 50 ? 1.0 : 0.0; });
}

// The series of a call, which a test changes before it runs the calculator.
struct BeatCall
{
    COfflineCalcData settings;
    std::vector<std::unique_ptr<std::deque<float>>> owned;
    std::vector<const std::deque<float>*> pressures{nullptr, nullptr, nullptr, nullptr};
    std::vector<std::deque<float>> derivatives{4};
    std::deque<float> ecg;
    bool with_ecg = false;
    std::deque<float> second = SecondDerivative();
    std::deque<float> fourth = FourthDerivative();
    int64_t start = kBeatStart, end = kBeatEnd, next_end = kBeatNextEnd;

    BeatCall(const Corners& beat, int type)
    {
        settings.m_parameters.assign(34, 0.0);
        for (size_t c = 0; c < 4; ++c) {
            Channel(c, 0) = 20;   // fit limit above EDP
            Channel(c, 1) = 80;   // percent recovery
            Channel(c, 2) = 50;   // relaxation level
            Channel(c, 3) = 50;   // level A
            Channel(c, 4) = 11.5; // level B
            Channel(c, 5) = type;
        }
        SetPressure(0, Repeated(beat), RepeatedSlopes(beat));
    }
    double& Channel(size_t c, int k) { return settings.m_parameters[7 * c + static_cast<size_t>(k)]; }
    void SetPressure(size_t c, std::deque<float> p, std::deque<float> d)
    {
        owned.push_back(std::make_unique<std::deque<float>>(std::move(p)));
        pressures[c] = owned.back().get();
        derivatives[c] = std::move(d);
    }
    std::vector<double> Run() const
    {
        return C::CalculateBPParameters(settings, pressures, derivatives, with_ecg ? &ecg : nullptr, second, fourth,
                                        kBeatRate, start, end, next_end);
    }
};

double Cell(const std::vector<double>& row, size_t channel, int k)
{
    return row[C::BP_ROW_CHANNEL + C::BP_ROW_CHANNEL_SIZE * channel + static_cast<size_t>(k)];
}

bool AllZero(const std::vector<double>& row, size_t first = 0, size_t end = C::BP_ROW_SIZE)
{
    for (size_t k = first; k < end; ++k) {
        if (row[k] != 0)
            return false;
    }
    return true;
}

} // namespace

// A beat that cannot be measured, or whose indices lie outside a series it must read, gives
// a row of 148 zeros and reads nothing outside (the sanitised build checks the reads).
TEST(BPBeatParameters, OutOfContractBeatsGiveARowOfZeros)
{
    struct Case
    {
        const char* what;
        std::function<void(BeatCall&)> change;
    };
    const Case cases[] = {
        {"a one-sample beat", [](BeatCall& b) { b.end = b.start + 1; }},
        {"an empty beat", [](BeatCall& b) { b.end = b.start; }},
        {"no first pressure", [](BeatCall& b) { b.pressures[0] = nullptr; }},
        {"no pressure list", [](BeatCall& b) { b.pressures.clear(); }},
        {"no derivative list", [](BeatCall& b) { b.derivatives.clear(); }},
        {"a first pressure shorter than the beat", [](BeatCall& b) { b.owned[0]->resize(kBeatEnd - 1); }},
        {"a negative start", [](BeatCall& b) { b.start = -5; }},
        {"an end past the series", [](BeatCall& b) { b.end = kBeatSeries + 1; }},
        {"a next end past the series", [](BeatCall& b) { b.next_end = kBeatSeries + 1; }},
        {"a first derivative shorter than the beat", [](BeatCall& b) { b.derivatives[0].resize(kBeatEnd - 1); }},
        {"an empty first derivative", [](BeatCall& b) { b.derivatives[0].clear(); }},
        {"a second derivative shorter than the pressure", [](BeatCall& b) { b.second.resize(kBeatSeries - 1); }},
        {"a fourth derivative shorter than the pressure", [](BeatCall& b) { b.fourth.resize(kBeatSeries - 1); }},
        {"an empty fourth derivative", [](BeatCall& b) { b.fourth.clear(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BeatCall beat(kVentricular, 1);
        c.change(beat);
        const std::vector<double> row = beat.Run();
        ASSERT_EQ(row.size(), static_cast<size_t>(C::BP_ROW_SIZE));
        EXPECT_TRUE(AllZero(row));
    }
}

// The walks of a ventricular beat without the ECG: every landmark on the sample the
// hand-made derivatives put it, and the times and pressures read there.
TEST(BPBeatParameters, VentricularBeatLandmarks)
{
    const std::vector<double> row = BeatCall(kVentricular, 1).Run();
    struct Expected
    {
        size_t column;
        double value;
    };
    const Expected landmarks[] = {
        {C::BP_ROW_ES, 359},
        {C::BP_ROW_ED, 170},
        {C::BP_ROW_MAX_DPDT, 200},
        {C::BP_ROW_MIN_DPDT, 400},
        {C::BP_ROW_PEAK, 300},
        {C::BP_ROW_START, 100},
        {C::BP_ROW_NOTCH, 410},
        {C::BP_ROW_FILL_END, 817},
        {C::BP_ROW_NEXT_ED, 970},
        // LVEDP at 180 (the candidate, after the ED point), the next LVEDP at 980.
        {C::BP_ROW_BEAT, 1},
        {C::BP_ROW_TIME, 0.1f},
        {C::BP_ROW_HEART_RATE, 75},
        {C::BP_ROW_SYSTOLIC_DURATION, 220},
        {C::BP_ROW_DIASTOLIC_DURATION, 580},
        {C::BP_ROW_CYCLE_DURATION, 800},
        {C::BP_ROW_FILL_TIME, 817 - 359},
        {C::BP_ROW_ES_TO_NEXT_ED, 970 - 359},
    };
    for (const Expected& e : landmarks)
        EXPECT_DOUBLE_EQ(row[e.column], e.value) << "column " << e.column;
    const float esp = 120.0f - 0.2f * 59; // 259 samples into the beat
    const float edp = 10.875f;            // 70 samples in
    const Expected channel_one[] = {
        {C::BP_MAX_PRESSURE, 120},
        {C::BP_MIN_PRESSURE, 10}, // the sample at the beat's start
        {C::BP_MAX_DPDT, 1080},
        {C::BP_MIN_DPDT, -800},
        {C::BP_MAP, (120 + 2 * 10) / 3.0},
        {C::BP_CONTRACTILITY_INDEX, 1080 / 12.0},
        {C::BP_RELAXATION_INDEX, -800 / 100.0},
        {C::BP_PULSE_HEIGHT, 110},
        {C::BP_END_SYSTOLIC_PRESSURE, esp},
        {C::BP_END_DIASTOLIC_PRESSURE, edp},
        {C::BP_DEVELOPED_PRESSURE, esp - edp},
        {C::BP_LVEDP, 11},
        {C::BP_NOTCH_PRESSURE, 92},
        {C::BP_TAU_MIRSKY, 58},            // below 55 at 358 samples in
        {C::BP_TIME_TO_PEAK, 130},         // peak - ED
        {C::BP_EJECTION_TIME, 230},        // min dP/dt - ED
        {C::BP_PCT_RECOVERY, 233},         // below 98 at 303 samples in, from ED
        {C::BP_TENSION_TIME_INDEX, 229.5}, // 11 + 0.05 k for k = 0 .. 19
        {C::BP_RELAXATION_TIME, 120},      // above -400 per second at 420 samples in
        {C::BP_DPDT_A, 1080},              // at or below 50 at 135 samples in
        {C::BP_DPDT_B, 50},                // at or below 11.5 at 90 samples in
        {C::BP_ISOVOLUMETRIC_TIME, 20},    // max dP/dt - LVEDP
    };
    for (const Expected& e : channel_one)
        EXPECT_NEAR(Cell(row, 0, static_cast<int>(e.column)), e.value, 1e-4) << "channel 1, value " << e.column;
    // The mean over the beat's 800 samples.
    double sum = 0;
    const std::deque<float> p = Repeated(kVentricular);
    for (int64_t k = kBeatStart; k < kBeatEnd; ++k)
        sum += p[static_cast<size_t>(k)];
    EXPECT_NEAR(Cell(row, 0, C::BP_MEAN_PRESSURE), sum / 800, 1e-9);
    for (int k : {C::BP_TAU_WEISS, C::BP_TAU_LOGISTIC, C::BP_TAU_GLANTZ})
        EXPECT_GT(Cell(row, 0, k), 0) << k;
    EXPECT_TRUE(AllZero(row, C::BP_ROW_MARKS, C::BP_ROW_ES));
}

// An arterial beat: the end-systolic point moves to the bottom of the notch's dip and the
// notch to the top after it; no tau is fitted.
TEST(BPBeatParameters, ArterialBeatTakesTheNotchDip)
{
    BeatCall beat(kArterial, 0);
    const std::vector<double> row = beat.Run();
    EXPECT_EQ(row[C::BP_ROW_ES], 400);
    EXPECT_EQ(row[C::BP_ROW_NOTCH], 420);
    EXPECT_EQ(row[C::BP_ROW_MIN_DPDT], 420);
    EXPECT_EQ(row[C::BP_ROW_FILL_END], 817);
    EXPECT_FLOAT_EQ(Cell(row, 0, C::BP_END_SYSTOLIC_PRESSURE), 90);
    EXPECT_FLOAT_EQ(Cell(row, 0, C::BP_NOTCH_PRESSURE), 95);
    EXPECT_FLOAT_EQ(Cell(row, 0, C::BP_DEVELOPED_PRESSURE), 90 - 10.875f);
    for (int k : {C::BP_TAU_WEISS, C::BP_TAU_LOGISTIC, C::BP_TAU_GLANTZ})
        EXPECT_EQ(Cell(row, 0, k), -1) << k;
    // The same beat measured as ventricular keeps the fourth derivative's point.
    beat.Channel(0, 5) = 1;
    const std::vector<double> ventricular = beat.Run();
    EXPECT_EQ(ventricular[C::BP_ROW_ES], 359);
    EXPECT_EQ(ventricular[C::BP_ROW_NOTCH], 410);
    EXPECT_FLOAT_EQ(Cell(ventricular, 0, C::BP_NOTCH_PRESSURE), 92.5);
}

// With the ECG chosen and reaching past the beat's end, the end-diastolic points are the R
// waves (the next one the LVEDP candidate when the ECG ends before the next R wave); an ECG
// that ends at the beat's end, or that the record does not choose, leaves them to the
// fourth derivative.
TEST(BPBeatParameters, EndDiastoleFromTheEcg)
{
    struct Case
    {
        const char* what;
        size_t ecg_length;
        double use_ecg;
        double ed, next_ed;
    };
    for (const Case& c :
         {Case{"a long ECG", kBeatSeries, 1, 150, 950}, Case{"an ECG past the end", kBeatEnd + 1, 1, 150, 980},
          Case{"an ECG to the end", kBeatEnd, 1, 170, 970}, Case{"an ECG not chosen", kBeatSeries, 0, 170, 970}}) {
        SCOPED_TRACE(c.what);
        BeatCall beat(kVentricular, 1);
        beat.with_ecg = true;
        beat.ecg = EcgWithRWaves(c.ecg_length);
        beat.settings.m_parameters[C::BP_USE_ECG_FOR_ED] = c.use_ecg;
        const std::vector<double> row = beat.Run();
        EXPECT_EQ(row[C::BP_ROW_ED], c.ed);
        EXPECT_EQ(row[C::BP_ROW_NEXT_ED], c.next_ed);
        // LVEDP stays at the candidate, which lies after either ED point.
        EXPECT_EQ(row[C::BP_ROW_CYCLE_DURATION], 800);
        EXPECT_DOUBLE_EQ(Cell(row, 0, C::BP_TIME_TO_PEAK), 300 - c.ed);
        EXPECT_FLOAT_EQ(Cell(row, 0, C::BP_END_DIASTOLIC_PRESSURE), (*beat.pressures[0])[static_cast<size_t>(c.ed)]);
    }
    // Without the ECG pointer the choice alone changes nothing.
    BeatCall beat(kVentricular, 1);
    beat.settings.m_parameters[C::BP_USE_ECG_FOR_ED] = 1;
    EXPECT_EQ(beat.Run()[C::BP_ROW_ED], 170);
}

// Channels 2 to 4 are read at channel 1's landmarks with their own extremes, levels and
// type; an absent channel (null, or shorter than the beat, or with a short derivative)
// keeps its 26 zeros, not the taus' -1.
TEST(BPBeatParameters, ChannelsTwoToFour)
{
    BeatCall beat(kVentricular, 1);
    beat.SetPressure(1, Repeated(kVentricular, 0.5, 3), RepeatedSlopes(kVentricular, 0.5));
    beat.Channel(1, 3) = 30;   // level A: met 138 samples in, on the rise
    beat.Channel(1, 4) = 8.75; // level B: met 90 samples in
    std::deque<float> short_one = Repeated(kVentricular);
    short_one.resize(kBeatEnd - 1);
    beat.SetPressure(3, short_one, RepeatedSlopes(kVentricular));
    const std::vector<double> row = beat.Run();
    EXPECT_FLOAT_EQ(Cell(row, 1, C::BP_MAX_PRESSURE), 63);
    EXPECT_FLOAT_EQ(Cell(row, 1, C::BP_MIN_PRESSURE), 8);
    EXPECT_FLOAT_EQ(Cell(row, 1, C::BP_MAX_DPDT), 540);
    EXPECT_FLOAT_EQ(Cell(row, 1, C::BP_MIN_DPDT), -400);
    EXPECT_FLOAT_EQ(Cell(row, 1, C::BP_CONTRACTILITY_INDEX), 540 / 9.0);
    EXPECT_FLOAT_EQ(Cell(row, 1, C::BP_END_SYSTOLIC_PRESSURE), 0.5f * (120.0f - 0.2f * 59) + 3);
    EXPECT_FLOAT_EQ(Cell(row, 1, C::BP_END_DIASTOLIC_PRESSURE), 0.5f * 10.875f + 3);
    EXPECT_NEAR(Cell(row, 1, C::BP_DEVELOPED_PRESSURE), 0.5 * (120 - 0.2 * 59 - 10.875), 1e-5);
    EXPECT_FLOAT_EQ(Cell(row, 1, C::BP_DPDT_A), 540);
    EXPECT_FLOAT_EQ(Cell(row, 1, C::BP_DPDT_B), 25);
    EXPECT_GT(Cell(row, 1, C::BP_TAU_WEISS), 0);
    for (int k : {C::BP_LVEDP, C::BP_NOTCH_PRESSURE, C::BP_TAU_MIRSKY, C::BP_TIME_TO_PEAK, C::BP_EJECTION_TIME,
                  C::BP_PCT_RECOVERY, C::BP_TENSION_TIME_INDEX, C::BP_RELAXATION_TIME, C::BP_ISOVOLUMETRIC_TIME})
        EXPECT_EQ(Cell(row, 1, k), 0) << k;
    for (size_t c : {2, 3})
        EXPECT_TRUE(AllZero(row, C::BP_ROW_CHANNEL + C::BP_ROW_CHANNEL_SIZE * c,
                            C::BP_ROW_CHANNEL + C::BP_ROW_CHANNEL_SIZE * (c + 1)))
            << "channel " << c + 1;
    // A channel with a derivative shorter than the beat is left out too.
    beat.derivatives[1].resize(kBeatEnd - 1);
    EXPECT_TRUE(AllZero(beat.Run(), C::BP_ROW_CHANNEL + C::BP_ROW_CHANNEL_SIZE,
                        C::BP_ROW_CHANNEL + 2 * C::BP_ROW_CHANNEL_SIZE));
}

// The fits take the samples from the fastest fall while the pressure stays above EDP plus the
// limit: none, or only one, fits nothing. A negative minimum shifts the fitted pressures up
// by twice its size, so a beat lowered by 20 (minimum -10) fits as the beat itself, and one
// lowered by 5 (minimum 5, no shift) does not.
TEST(BPBeatParameters, TauFitSamplesAndTheShift)
{
    for (double limit : {200.0, 88.5}) {
        BeatCall beat(kVentricular, 1);
        beat.Channel(0, 0) = limit;
        const std::vector<double> row = beat.Run();
        for (int k : {C::BP_TAU_WEISS, C::BP_TAU_LOGISTIC, C::BP_TAU_GLANTZ})
            EXPECT_EQ(Cell(row, 0, k), -1) << "limit " << limit << ", value " << k;
    }
    auto taus = [](double offset) {
        BeatCall beat(kVentricular, 1);
        beat.SetPressure(0, Repeated(kVentricular, 1, offset), RepeatedSlopes(kVentricular));
        const std::vector<double> row = beat.Run();
        return std::vector<double>{Cell(row, 0, C::BP_TAU_WEISS), Cell(row, 0, C::BP_TAU_LOGISTIC),
                                   Cell(row, 0, C::BP_TAU_GLANTZ)};
    };
    const std::vector<double> plain = taus(0);
    const std::vector<double> shifted = taus(-20);
    const std::vector<double> lowered = taus(-5);
    for (size_t k = 0; k < 3; ++k) {
        ASSERT_GT(plain[k], 0) << k;
        EXPECT_NEAR(shifted[k], plain[k], 1e-6 * plain[k]) << k;
    }
    EXPECT_GT(std::fabs(lowered[0] - plain[0]), 1e-3 * plain[0]);
    EXPECT_NEAR(lowered[2], plain[2], 1e-6 * plain[2]); // Glantz's slope does not see a shift
}

// A pressure that never falls has Min dP/dt 0 at the beat's start; a beat whose end is the
// series' last sample has an empty next-beat window and is still measured.
TEST(BPBeatParameters, RisingPressureAndABeatAtTheSeriesEnd)
{
    BeatCall rising(kVentricular, 1);
    const Corners up = {{0, 10}, {800, 90}};
    rising.SetPressure(0, Repeated(up), RepeatedSlopes(up));
    const std::vector<double> row = rising.Run();
    EXPECT_EQ(Cell(row, 0, C::BP_MIN_DPDT), 0);
    EXPECT_EQ(row[C::BP_ROW_MIN_DPDT], kBeatStart);

    BeatCall last(kVentricular, 1);
    last.owned[0]->resize(kBeatEnd);
    last.derivatives[0].resize(kBeatEnd);
    last.second.resize(kBeatEnd);
    last.fourth.resize(kBeatEnd);
    last.next_end = kBeatEnd;
    const std::vector<double> at_end = last.Run();
    EXPECT_EQ(at_end[C::BP_ROW_PEAK], 300);
    EXPECT_EQ(at_end[C::BP_ROW_ES], 359);
    EXPECT_EQ(at_end[C::BP_ROW_NOTCH], 410);
    // The next beat's window is empty: its peak and LVEDP candidate are at the end.
    EXPECT_EQ(at_end[C::BP_ROW_CYCLE_DURATION], kBeatEnd - 180);
    EXPECT_EQ(at_end[C::BP_ROW_NEXT_ED], kBeatEnd + 1);
}
