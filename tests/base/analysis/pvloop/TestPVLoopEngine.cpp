// The pressure-volume loop module's engine: the channel pass that builds the preview trace and
// dP/dt, the loop detection between the cursors, and the settings record's slot rules, on
// synthetic beats with known splits.
#include "CAutoMarkCalculation.h"
#include "CPVLoopDetection.h"
#include "CPVLoopSeries.h"
#include "PVLoopRecord.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

constexpr float RATE = 1000.0f;
// At 1000 points per second this is half a second, a heart rate of 120.
constexpr int PERIOD = 500;
// The display starts inside a beat, away from a pressure minimum.
constexpr int OFFSET = 150;
// The display ranges leave room around the signals, whose pressure peaks near 107 and whose volume
// stays between 35 and 70, so the scaled values stay inside 0 to 1.
constexpr double P_MAX = 150.0;
constexpr double P_MIN = 0.0;
constexpr double V_MAX = 100.0;
constexpr double V_MIN = 0.0;

// A bell curve that is 1 at the centre and falls to exp(-1), about 0.37, one width away.
double Bump(double phase, double centre, double width)
{
    const double u = (phase - centre) / width;
    return std::exp(-u * u);
}

// A ventricle beating every PERIOD points: pressure peaks at 0.35 of the beat, volume
// ejects after 0.25; the pressure minimum lies at the start of every beat, and the display
// starts OFFSET points into one.
struct Beats
{
    explicit Beats(int n, double ecg_peak = 0.05)
    {
        for (int i = 0; i < n; ++i) {
            // The first point already has phase 150 / 500 = 0.3, so the first beat starts at index
            // 350 and the next ones follow every 500 points.
            const double phase = double((i + OFFSET) % PERIOD) / PERIOD;
            // The slow rise of 4 mmHg over the beat makes the split unambiguous: pressure creeps
            // up to almost 10 and drops back to 6 where the next beat starts. Without it the flat
            // stretch between two peaks would have no clear minimum.
            const double p = 6.0 + 100.0 * Bump(phase, 0.35, 0.1) + 4.0 * phase;
            const double v = 70.0 - 35.0 * Bump(phase, 0.5, 0.15);
            pressure.push_back(float(p));
            volume.push_back(float(v));
            pressure_scaled.push_back(float((p - P_MIN) / (P_MAX - P_MIN)));
            volume_scaled.push_back(float((v - V_MIN) / (V_MAX - V_MIN)));
            ecg.push_back(float(Bump(phase, ecg_peak, 0.01)));
        }
    }
    // Runs the channel pass on these signals. The trace is filled for the caller because the
    // detection needs it next to the series; a null ECG pointer means that there is no such
    // channel.
    CPVLoopSeries Series(bool with_ecg, std::vector<float>& trace) const
    {
        CPVLoopSeries series;
        series.TakeValues(pressure, pressure_scaled, volume, volume_scaled, with_ecg ? &ecg : nullptr, P_MAX, P_MIN,
                          V_MAX, V_MIN, RATE, trace);
        return series;
    }
    std::vector<float> pressure, volume, pressure_scaled, volume_scaled, ecg;
};

// dP/dt of the preview pressure as the channel pass defines it, written out directly.
std::vector<double> ExpectedSlope(const std::vector<float>& upper, double max, double min, float rate)
{
    const size_t n = upper.size();
    std::vector<double> p(n), s(n), d(n);
    for (size_t i = 0; i < n; ++i) {
        // Undoes the preview scaling: the upper half stores fraction / 2 + 0.5, so 0.75 is the
        // fraction 0.5, or 75 mmHg on a range of 0 to 150.
        p[i] = min + (max - min) * (2.0 * (double(upper[i]) - 0.5));
        // A sum of three points that counts those before the start as zero, so the first slopes
        // are large and do not describe the signal.
        s[i] = p[i] + (i >= 1 ? p[i - 1] : 0.0) + (i >= 2 ? p[i - 2] : 0.0);
        // Two sums three points apart differ by nine times the rise per point, so rate / 9 turns
        // the difference into mmHg per second. A steady rise of 1 mmHg per point gives 9 * 1000 /
        // 9 = 1000.
        d[i] = double(rate / 9.0f) * (s[i] - (i >= 3 ? s[i - 3] : 0.0));
    }
    return d;
}

TEST(PVLoopSeries, PreviewHalvesAndSlopeFollowTheDisplayRanges)
{
    const Beats beats(1600);
    std::vector<float> trace;
    const CPVLoopSeries series = beats.Series(true, trace);
    const size_t n = beats.pressure.size();
    // The trace is three blocks of n values one after the other: pressure in the upper half of the
    // preview, volume in the lower half, then the slope.
    ASSERT_EQ(trace.size(), 3 * n);
    ASSERT_EQ(series.NumPoints(), int64_t(n));
    std::vector<float> upper(trace.begin(), trace.begin() + long(n));
    const std::vector<double> slope = ExpectedSlope(upper, P_MAX, P_MIN, RATE);
    double high = 0.0, low = 0.0;
    for (size_t i = 0; i < n; ++i) {
        EXPECT_FLOAT_EQ(trace[i], beats.pressure_scaled[i] * 0.5f + 0.5f);
        EXPECT_FLOAT_EQ(trace[n + i], beats.volume_scaled[i] * 0.5f);
        // The relative part of the tolerance is for slopes beyond 1000, where float storage is
        // coarser than the fixed part allows.
        EXPECT_NEAR(trace[2 * n + i], slope[i], 1e-3 + 1e-5 * std::abs(slope[i])) << i;
        // The extremes start at 0 and take in values from the tenth index on, the same rule the
        // series is held to.
        if (i >= 10) {
            high = std::max(high, double(trace[2 * n + i]));
            low = std::min(low, double(trace[2 * n + i]));
        }
        EXPECT_EQ(series.m_pressure_data[i], beats.pressure[i]);
        EXPECT_EQ(series.m_ecg_data[i], beats.ecg[i]);
    }
    // Exact equality is possible because both sides come from the stored float values.
    EXPECT_EQ(series.m_dpdt_max, high);
    EXPECT_EQ(series.m_dpdt_min, low);
    EXPECT_GT(high, 1000.0);
    EXPECT_LT(low, -1000.0);
    EXPECT_NEAR(series.m_ecg_max, 1.0, 1e-6);
    EXPECT_NEAR(series.m_ecg_min, 0.0, 1e-6);
}

TEST(PVLoopSeries, TheFirstTenPointsNeverSetTheSlopeExtremes)
{
    // A step from 140 mmHg to the beat at the start: the three-point sums fill up over it.
    Beats beats(1200);
    // Five raised points reach exactly as far as the rule allows: a slope looks back five points,
    // so index 4 still counts at index 9 and no longer at index 10.
    for (size_t i = 0; i < 5; ++i) {
        beats.pressure_scaled[i] = 0.95f;
        beats.pressure[i] = beats.pressure_scaled[i] * float(P_MAX);
    }
    std::vector<float> stepped, plain;
    const CPVLoopSeries with_step = beats.Series(false, stepped);
    const CPVLoopSeries without = Beats(1200).Series(false, plain);
    const size_t n = 1200;
    // At index 6 the sum holds one raised point and the one three back holds three: roughly (329 -
    // 427) * 1000 / 9, about -11000, well past five times the beat's steepest fall of about -1700.
    // This proves that the step reaches the trace, so the equal extremes below mean something.
    EXPECT_LT(stepped[2 * n + 6], 5 * with_step.m_dpdt_min);
    EXPECT_EQ(with_step.m_dpdt_max, without.m_dpdt_max);
    EXPECT_EQ(with_step.m_dpdt_min, without.m_dpdt_min);
    // Without an ECG channel nothing is stored and its extremes stay 0.
    EXPECT_TRUE(with_step.m_ecg_data.empty());
    EXPECT_EQ(with_step.m_ecg_max, 0.0);
}

TEST(PVLoopSeries, AChannelWithAnEmptyDisplayRangeDrawsTheMiddleAndNoNaN)
{
    // A display maximum equal to its minimum makes every fraction not a number.
    Beats beats(800);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    for (size_t i = 0; i < beats.pressure_scaled.size(); ++i) {
        // Both kinds of unusable fraction appear, since 0 / 0 gives NaN and another number over 0
        // gives infinity.
        beats.pressure_scaled[i] = i % 2 ? nan : inf;
        beats.volume_scaled[i] = nan;
    }
    std::vector<float> trace;
    CPVLoopSeries series;
    series.TakeValues(beats.pressure, beats.pressure_scaled, beats.volume, beats.volume_scaled, nullptr, 50.0, 50.0,
                      V_MAX, V_MAX, RATE, trace);
    const size_t n = beats.pressure.size();
    for (size_t i = 0; i < n; ++i) {
        // The middle of the range is the fraction 0.5, which is drawn at 0.5 / 2 + 0.5 = 0.75 for
        // pressure and 0.5 / 2 = 0.25 for volume.
        EXPECT_EQ(trace[i], 0.75f);
        EXPECT_EQ(trace[n + i], 0.25f);
        EXPECT_TRUE(std::isfinite(trace[2 * n + i]));
    }
    // The constant preview has a slope only while the sums fill up, and those first points do not
    // count.
    EXPECT_EQ(series.m_dpdt_max, 0.0);
    EXPECT_EQ(series.m_dpdt_min, 0.0);
    // No beat can be found on a flat preview, and nothing that is not a number is kept.
    CPVLoopDetection detection;
    detection.Run(series, trace, 0, int64_t(n), RATE, PVLoopSettings());
    EXPECT_EQ(detection.NumLoops(), 0);
    EXPECT_EQ(detection.m_upper_threshold, 0.0f);
    EXPECT_EQ(detection.m_lower_threshold, 0.0f);
}

TEST(PVLoopDetection, SplitsTheStretchAtThePressureMinimaBetweenBeats)
{
    // The 50 extra points end the stretch inside a beat. Six beat starts lie within it, from index
    // 350 to 2850.
    const Beats beats(6 * PERIOD + 50);
    std::vector<float> trace;
    const CPVLoopSeries series = beats.Series(false, trace);
    CPVLoopDetection detection;
    detection.Run(series, trace, 0, series.NumPoints(), RATE, PVLoopSettings());
    ASSERT_GE(detection.m_boundaries.size(), 5u);
    // The default sensitivity is 4, and the thresholds are the slope extremes divided by it.
    EXPECT_FLOAT_EQ(detection.m_upper_threshold, float(series.m_dpdt_max / 4));
    EXPECT_FLOAT_EQ(detection.m_lower_threshold, float(series.m_dpdt_min / 4));
    for (size_t k = 0; k + 1 < detection.m_boundaries.size(); ++k)
        EXPECT_NEAR(detection.m_boundaries[k + 1] - detection.m_boundaries[k], PERIOD, 2) << k;
    // A loop lies between two neighbouring boundaries, so there is one row fewer than there are
    // boundaries.
    ASSERT_EQ(detection.m_rows.size(), detection.m_boundaries.size() - 1);
    for (size_t k = 0; k < detection.m_rows.size(); ++k) {
        // Each row must equal a direct call with the same two boundaries. The empty deque stands
        // for a missing ECG.
        const std::vector<double> expected = CAutoMarkCalculation::CalculatePVLoopParameters(
            series.m_pressure_data, series.m_volume_data, std::deque<float>(), RATE, detection.m_boundaries[k],
            detection.m_boundaries[k + 1], 5.0f, 0, 0, 0, 0);
        EXPECT_EQ(detection.m_rows[k], expected) << k;
        EXPECT_NEAR(detection.m_rows[k][CAutoMarkCalculation::PV_ROW_HEART_RATE], 120.0, 1.0);
    }
}

TEST(PVLoopDetection, ABoundaryOnACursorIsDroppedAndOnlySplitsInsideRemain)
{
    const Beats beats(6 * PERIOD + 50);
    std::vector<float> trace;
    const CPVLoopSeries series = beats.Series(false, trace);
    CPVLoopDetection all;
    all.Run(series, trace, 0, series.NumPoints(), RATE, PVLoopSettings());
    ASSERT_GE(all.m_boundaries.size(), 5u);
    // The cursors are put exactly on two found splits. Those two must go, and of the splits in
    // between only numbers 2 and 3 remain, which enclose one loop.
    const int first = all.m_boundaries[1];
    const int last = all.m_boundaries[4];
    CPVLoopDetection inside;
    inside.Run(series, trace, first, last, RATE, PVLoopSettings());
    EXPECT_EQ(inside.m_boundaries, std::vector<int>(all.m_boundaries.begin() + 2, all.m_boundaries.begin() + 4));
    EXPECT_EQ(inside.NumLoops(), 1);
    // One split alone is no loop: nothing is kept.
    CPVLoopDetection one;
    one.Run(series, trace, first - 10, first + 10, RATE, PVLoopSettings());
    EXPECT_EQ(one.NumLoops(), 0);
    EXPECT_TRUE(one.m_boundaries.empty());
    EXPECT_TRUE(one.m_rows.empty());
}

TEST(PVLoopDetection, SensitivityDividesTheSlopeExtremesAndFindsSmallerUpstrokes)
{
    // Every other beat has a quarter of the upstroke: sensitivity 2 skips them, 10 finds them.
    Beats beats(8 * PERIOD + 50);
    for (size_t i = 0; i < beats.pressure.size(); ++i) {
        // Beats with an odd number peak 20 mmHg above the base instead of 100, so their steepest
        // rise is about 350 mmHg per second against about 1700.
        if (((i + OFFSET) / PERIOD) % 2 == 1) {
            const double phase = double((i + OFFSET) % PERIOD) / PERIOD;
            const double p = 6.0 + 20.0 * Bump(phase, 0.35, 0.1) + 4.0 * phase;
            beats.pressure[i] = float(p);
            // Dividing by the maximum alone is enough as the display minimum is 0; the scaled copy
            // must follow because the preview is built from it.
            beats.pressure_scaled[i] = float(p / P_MAX);
        }
    }
    std::vector<float> trace;
    const CPVLoopSeries series = beats.Series(false, trace);
    // Sensitivity 2 sets the threshold near 850, above the small upstrokes, and 10 sets it near
    // 170, below them. The loop counts are ranges because the partial beats at both ends may or
    // may not yield a split.
    for (const auto& [sensitivity, min_loops, max_loops] : {std::tuple{2, 2, 4}, std::tuple{10, 6, 8}}) {
        PVLoopSettings settings;
        settings.sensitivity = sensitivity;
        CPVLoopDetection detection;
        detection.Run(series, trace, 0, series.NumPoints(), RATE, settings);
        SCOPED_TRACE(sensitivity);
        EXPECT_FLOAT_EQ(detection.m_upper_threshold, float(series.m_dpdt_max / sensitivity));
        EXPECT_FLOAT_EQ(detection.m_lower_threshold, float(series.m_dpdt_min / sensitivity));
        EXPECT_GE(detection.NumLoops(), min_loops);
        EXPECT_LE(detection.NumLoops(), max_loops);
    }
}

TEST(PVLoopDetection, TheEcgGivesEndDiastoleOnlyWhenAskedFor)
{
    // The R wave is moved from 0.05 to 0.12 of the beat so that end-diastole from the ECG can be
    // told from the one the ratio gives.
    const Beats beats(6 * PERIOD + 50, 0.12);
    std::vector<float> trace;
    const CPVLoopSeries series = beats.Series(true, trace);
    PVLoopSettings ratio;
    PVLoopSettings from_ecg;
    from_ecg.use_ecg = true;
    CPVLoopDetection by_ratio, by_ecg;
    by_ratio.Run(series, trace, 0, series.NumPoints(), RATE, ratio);
    by_ecg.Run(series, trace, 0, series.NumPoints(), RATE, from_ecg);
    // The source of end-diastole must not move the splits; the rows are compared by index below,
    // which relies on this.
    ASSERT_EQ(by_ratio.m_boundaries, by_ecg.m_boundaries);
    ASSERT_GE(by_ecg.NumLoops(), 2);
    for (size_t k = 0; k < by_ecg.m_rows.size(); ++k) {
        const int start = by_ecg.m_boundaries[k];
        const double ed = by_ecg.m_rows[k][CAutoMarkCalculation::PV_ROW_ED];
        // The R wave stands at 0.12 of each beat.
        EXPECT_NEAR(std::fmod(ed + OFFSET, double(PERIOD)), 0.12 * PERIOD, 2.0) << k << " from " << start;
        // Had the ECG been ignored, both runs would give the same index.
        EXPECT_NE(ed, by_ratio.m_rows[k][CAutoMarkCalculation::PV_ROW_ED]) << k;
    }
    // Asked for, but without an ECG channel: the ratio gives it.
    const CPVLoopSeries no_ecg = beats.Series(false, trace);
    CPVLoopDetection fallback;
    fallback.Run(no_ecg, trace, 0, no_ecg.NumPoints(), RATE, from_ecg);
    EXPECT_EQ(fallback.m_rows, by_ratio.m_rows);
}

TEST(PVLoopRecord, ShortAndDamagedListsReadByTheSlotRules)
{
    const std::vector<int32_t> three = {4, 5, 2};
    EXPECT_EQ(PVLoopRecord::StoredChannel(three, PVLoopRecord::PRESSURE_CHANNEL), 4);
    // The list ends before the ECG slot, and a missing slot reads as 0.
    EXPECT_EQ(PVLoopRecord::StoredChannel(three, PVLoopRecord::ECG_CHANNEL), 0);
    struct FitCase
    {
        std::vector<int32_t> channels;
        int espvr;
        int edpvr;
    };
    // The ESPVR fit is the third number and the EDPVR fit the fifth. Values other than 0 and 1,
    // such as 2, 7 or -5, read as 0, and so does a slot past the end of a short list.
    for (const FitCase& c : {FitCase{{0, 0, 1, 0, 1}, 1, 1}, FitCase{{0, 0, 2, 0, 7}, 0, 0},
                             FitCase{{0, 0, -1, 0, -5}, 0, 0}, FitCase{{0, 0, 1}, 1, 0}, FitCase{{}, 0, 0}}) {
        EXPECT_EQ(PVLoopRecord::StoredFitType(c.channels, PVLoopRecord::ESPVR_FIT), c.espvr);
        EXPECT_EQ(PVLoopRecord::StoredFitType(c.channels, PVLoopRecord::EDPVR_FIT), c.edpvr);
    }
    std::vector<int32_t> padded = three;
    // Short lists are filled with zeros up to five numbers; a longer one keeps its length, so
    // nothing stored is cut off.
    PVLoopRecord::PadChannels(padded);
    EXPECT_EQ(padded, (std::vector<int32_t>{4, 5, 2, 0, 0}));
    std::vector<int32_t> long_list = {1, 2, 3, 4, 5, 6};
    PVLoopRecord::PadChannels(long_list);
    EXPECT_EQ(long_list.size(), 6u);

    PVLoopSettings defaults;
    // A default unlike 0 shows below that a missing end-diastole offset reads as 0 and does not
    // take the caller's value.
    defaults.ed_offset = 7;
    const PVLoopSettings from_two = PVLoopRecord::LoadedSettings({9.7, -3.2}, defaults);
    // Fractions are cut towards zero: 9.7 gives 9 and -3.2 gives -3, not -4.
    EXPECT_EQ(from_two.tau_limit, 9);
    EXPECT_EQ(from_two.es_offset, -3);
    EXPECT_EQ(from_two.sensitivity, 4);
    EXPECT_EQ(from_two.ed_offset, 0);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Converting NaN or a number outside the int range is undefined in C++, so such values need a
    // rule of their own: NaN reads as 0 or false, and 1e300 and -1e300 stop at the int limits.
    const PVLoopSettings damaged = PVLoopRecord::LoadedSettings({nan, 1e300, -1e300, nan, nan, 1.0, 2.9, 1.0, nan}, {});
    EXPECT_EQ(damaged.tau_limit, 0);
    EXPECT_EQ(damaged.es_offset, std::numeric_limits<int>::max());
    EXPECT_EQ(damaged.es_algorithm, std::numeric_limits<int>::min());
    EXPECT_FALSE(damaged.use_ecg);
    // A damaged sensitivity reads as 0, unlike a missing one, which reads as 4 above.
    EXPECT_EQ(damaged.sensitivity, 0);
    EXPECT_EQ(damaged.prsw_abscissa, 1);
    EXPECT_EQ(damaged.ed_offset, 2);
    EXPECT_EQ(damaged.volume_unit, 1);
    EXPECT_EQ(damaged.wall_volume, 0.0);
}

TEST(PVLoopRecord, StoringWritesExactlyNineNumbers)
{
    PVLoopSettings settings;
    settings.tau_limit = 8;
    settings.es_offset = -4;
    settings.es_algorithm = 3;
    settings.use_ecg = true;
    settings.sensitivity = 10;
    settings.prsw_abscissa = 1;
    settings.ed_offset = 5;
    settings.volume_unit = 1;
    settings.wall_volume = 0.1;
    // Starts with twelve numbers to show that storing replaces the list and leaves no old tail
    // behind the ninth.
    std::vector<double> numbers(12, 3.0);
    PVLoopRecord::StoreSettings(numbers, settings);
    // The wall volume passes through float on its way into the list, so 0.1 comes back as the
    // nearest float, about 0.1000000015, and has to be compared as such.
    EXPECT_EQ(numbers, (std::vector<double>{8, -4, 3, 1, 10, 1, 5, 1, double(0.1f)}));
    const PVLoopSettings back = PVLoopRecord::LoadedSettings(numbers, PVLoopSettings());
    EXPECT_EQ(back.ed_offset, 5);
    EXPECT_TRUE(back.use_ecg);
    EXPECT_EQ(back.wall_volume, double(0.1f));
}

} // namespace
