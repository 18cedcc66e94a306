// The working series of the one-channel cycle modules (action potentials, calcium
// transients), their passes over the cycles between the cursors and the average-cycle text.
#include "CAPSelectionPass.h"
#include "CAutoMarkCalculation.h"
#include "CCASelectionPass.h"
#include "CCycleChannelSeries.h"
#include "CycleSeriesTestSupport.h"
#include "CMark.h"
#include "COfflineCalcData.h"
#include "CZvoDerivative.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

using APRow = CAutoMarkCalculation::APRow;
using CARow = CAutoMarkCalculation::CARow;

// n values of f, shown from lo to hi, read into a series.
CCycleChannelSeries OneChannelSeries(int64_t n, const std::function<double(int64_t)>& f, double hi, double lo)
{
    // The upper limit comes before the lower one in the arguments: 100.0, -100.0 shows the values
    // from -100 to 100.
    return cycletest::SeriesOf(n, f, hi, lo);
}

double APRise(double u)
{
    // A smooth step from 0 to 1 that passes 0.5 at u = 0. Dividing the distance by a larger number
    // makes it slower, and 1 minus it gives a fall.
    return 1.0 / (1.0 + std::exp(-u));
}

// A potential every 400 points, its upstroke at point 80 of the period from a resting level
// that sinks towards it; the heights differ from potential to potential.
double APTrain(int64_t i)
{
    const double t = double(i % 400);
    // Points since the last upstroke: 0 at point 80 of the period and 399 at point 79. Adding 400
    // before the subtraction keeps the remainder from going negative in the first 80 points.
    const double since = double((i + 400 - 80) % 400);
    const double up = APRise((t - 80.0) / 1.0);
    return -80.0 - 3.0 * since / 400.0 + (100.0 + 0.5 * double(i / 400)) * up * (1.0 - APRise((t - 250.0) / 15.0));
}

TEST(CycleChannelSeries, TheRunningSlopeStartsAfterTenPointsAndFillsTheLowerHalf)
{
    struct Case
    {
        const char* name;
        std::function<double(int64_t)> f;
        float rate;
        float slope; // from point 10 on
    };
    // The expected slope is the step per point times the rate, 2 x 9 = 18 and -0.5 x 900 = -450.
    const Case cases[] = {
        {"a ramp of 2 a point at 9 points per second", [](int64_t i) { return 2.0 * double(i); }, 9.0f, 18.0f},
        {"a falling ramp at 900", [](int64_t i) { return -0.5 * double(i); }, 900.0f, -450.0f},
        {"flat", [](int64_t) { return 3.0; }, 1000.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CCycleChannelSeries s = OneChannelSeries(40, c.f, 100.0, -100.0);
        s.DeriveRunning(c.rate);
        ASSERT_EQ(s.m_derivative.size(), 40u);
        // The chart holds three traces of 40 points one after another: the values in the upper
        // half, the slope in the lower half, and a third that stays at 0 here.
        ASSERT_EQ(s.m_chart.size(), 120u);
        for (size_t i = 0; i < 40; ++i) {
            EXPECT_FLOAT_EQ(s.m_derivative[i], i < 10 ? 0.0f : c.slope) << i;
            EXPECT_FLOAT_EQ(s.m_chart[i], 0.5f * s.m_scaled[i] + 0.5f) << i;
            // The slope's fraction of its extremes in the lower half; flat lies at the bottom.
            const float lower = c.slope == 0.0f ? 0.0f : (i < 10) == (c.slope > 0.0f) ? 0.0f : 0.5f;
            // The first ten points have slope 0 and take part in the range. For the rising ramp 0
            // is the minimum, so they lie at 0 and the rest at 0.5; for the falling ramp 0 is the
            // maximum and it is the other way round.
            EXPECT_FLOAT_EQ(s.m_chart[40 + i], lower) << i;
            EXPECT_EQ(s.m_chart[80 + i], 0.0f) << i;
        }
        // The extremes start from 0, so a ramp in one direction has 0 as its other extreme.
        EXPECT_FLOAT_EQ(s.m_derivative_max, std::max(c.slope, 0.0f));
        EXPECT_FLOAT_EQ(s.m_derivative_min, std::min(c.slope, 0.0f));
    }
}

TEST(CycleChannelSeries, TheSmoothedSlopeIsTheToolkitsWithExtremesFromTheChartTrace)
{
    const auto f = [](int64_t i) { return 0.25 * double(i) + std::sin(double(i) / 5.0); };
    CCycleChannelSeries s = OneChannelSeries(60, f, 20.0, -5.0);
    s.DeriveSmoothed(100.0f);
    std::deque<float> expected(60, 0.0f);
    CZvoDerivative derivative;
    // The same routine is run on the same values, which is why the two series can be compared
    // exactly and not within a tolerance.
    derivative.CalcDerivative(s.m_values, expected, 100.0f, 3, 60u, 0);
    EXPECT_EQ(s.m_derivative, expected);
    // An inner point by hand: three after less three before and itself, times rate / 9.
    const double by_hand = ((f(21) + f(22) + f(23)) - (f(18) + f(19) + f(20))) * 100.0 / 9.0;
    // The 9 comes from two groups of three values whose centres lie three points apart: on a line
    // rising by a per point their sums differ by 3 x 3 x a. Multiplying by the rate turns the
    // slope per point into one per second.
    EXPECT_NEAR(s.m_derivative[20], by_hand, 1e-3);
    // The extremes are the running slope's over the upper trace read back in units.
    std::vector<double> slopes;
    double sums[60] = {};
    for (int i = 0; i < 60; ++i) {
        // The upper trace is 0.5 plus half the scaled value, so 2 x (chart - 0.5) gives the scaled
        // value back and -5 + 25 times it the units of the range -5..20. The chart is in single
        // precision; sums of the original values would not agree within the 1e-9 asked below.
        double sum = 0.0;
        for (int k = std::max(0, i - 2); k <= i; ++k)
            sum += -5.0 + 25.0 * 2.0 * (double(s.m_chart[size_t(k)]) - 0.5);
        sums[i] = sum;
        // The first ten points are skipped as in the running slope, which also keeps i - 3 inside
        // the array and away from the first two, shorter sums. The factor 100 / 9 is divided in
        // float before it is widened, and the narrow tolerance depends on that.
        if (i >= 10)
            slopes.push_back((sums[i] - sums[i - 3]) * double(100.0f / 9.0f));
    }
    // Both extremes include 0, so the high one is never negative and the low one never positive.
    EXPECT_NEAR(s.m_derivative_high, std::max(0.0, *std::max_element(slopes.begin(), slopes.end())), 1e-9);
    EXPECT_NEAR(s.m_derivative_low, std::min(0.0, *std::min_element(slopes.begin(), slopes.end())), 1e-9);
    for (size_t i = 0; i < 60; ++i) {
        // The trace drawn is the smoothed slope, but it is scaled by the extremes of the running
        // slope. Its fractions are not clamped here.
        const double fraction = (s.m_derivative[i] - s.m_derivative_low) / (s.m_derivative_high - s.m_derivative_low);
        EXPECT_FLOAT_EQ(s.m_chart[60 + i], float(fraction * 0.5)) << i;
    }
}

TEST(CycleChannelSeries, NoChannelLeavesEverySeriesEmpty)
{
    // The series is filled first, so the test shows that reading without a channel clears the old
    // values and does not merely leave an empty series empty. Deriving from the cleared series
    // must then work and give empty results too.
    CCycleChannelSeries s = OneChannelSeries(30, [](int64_t i) { return double(i); }, 30.0, 0.0);
    s.ReadDisplay(nullptr, 30);
    EXPECT_TRUE(s.m_values.empty());
    EXPECT_TRUE(s.m_scaled.empty());
    s.DeriveRunning(1000.0f);
    EXPECT_TRUE(s.m_derivative.empty());
    EXPECT_TRUE(s.m_chart.empty());
}

COfflineCalcData APRecord(double rec1, double rec2, double rec3)
{
    COfflineCalcData settings;
    // The three recovery levels go to places 2 to 4 of the parameters; the other places are the
    // same for all the tests here.
    settings.m_parameters = {0, 2, rec1, rec2, rec3, 0};
    return settings;
}

TEST(APSelectionPass, ThePotentialsBetweenTheirLowestPointsWithTheirMarks)
{
    CCycleChannelSeries s = OneChannelSeries(2000, APTrain, 50.0, -100.0);
    s.DeriveRunning(1000.0f);
    // The pass gets its slope thresholds ready made, here half of each extreme. They must be taken
    // after DeriveRunning, which sets the extremes.
    const float upper = float(double(s.m_derivative_max) / 2.0);
    const float lower = float(double(s.m_derivative_min) / 2.0);
    const COfflineCalcData settings = APRecord(30, 60, 90);
    // Point 500 lies after the second upstroke at 480 and before the third at 880, so its text
    // belongs to the second potential. The hidden mark at 900 falls in the third and must leave
    // its text empty.
    const std::vector<CMark> marks = {CMark(wxT("drug"), 0, 500, -1, true, MARK_ORDINARY),
                                      CMark(wxT("hidden"), 0, 900, -1, true, MARK_REMOTE_HIDDEN)};
    CAPSelectionPass pass;
    pass.Run(settings, s, 1000.0f, upper, lower, 0, 2000, marks);
    // The 2000 points hold five upstrokes, at 80, 480 and so on to 1680. Their five boundaries
    // enclose four potentials, which is why the next loop runs to 5 and the one after it to 4.
    ASSERT_EQ(pass.NumCycles(), 4);
    int64_t longest = 0;
    for (size_t k = 0; k < 5; ++k) {
        // The lowest point just before each upstroke.
        const int b = pass.m_boundaries[k];
        EXPECT_EQ(b / 400, int(k));
        // The resting level sinks until the first trace of the upstroke outweighs it, about ten
        // points before point 80, so the lowest point lies close to the upstroke but not on it.
        EXPECT_GE(b % 400, 65);
        EXPECT_LT(b % 400, 80);
        // The search goes back 150 points and includes the boundary itself; for the first
        // potential it is held at point 0 to stay inside the values.
        const auto low = std::min_element(s.m_values.begin() + std::max(0, b - 150), s.m_values.begin() + b + 1);
        EXPECT_EQ(low - s.m_values.begin(), b);
    }
    for (size_t k = 0; k < 4; ++k) {
        const int64_t first = pass.m_boundaries[k];
        const int64_t last = pass.m_boundaries[k + 1];
        longest = std::max(longest, last - first);
        std::vector<double> row =
            CAutoMarkCalculation::CalculateAPParameters(settings, s.m_values, s.m_derivative, 1000.0f, first, last);
        // The pass marks levels that were not met in its rows, so the row calculated here needs
        // the same step before the two can be equal.
        MarkAPValuesNotMet(row);
        EXPECT_EQ(pass.m_rows[k], row) << k;
        // The recoveries are met in order after the foot.
        EXPECT_GT(row[APRow::AP_ROW_REC1 + 1], row[APRow::AP_ROW_REC1]);
        EXPECT_GT(row[APRow::AP_ROW_REC1 + 2], row[APRow::AP_ROW_REC1 + 1]);
    }
    EXPECT_EQ(pass.m_texts, (std::vector<wxString>{wxString(), wxT("drug"), wxString(), wxString()}));
    // The window is the longest potential times 1.2, cut to whole points.
    EXPECT_EQ(pass.m_window_length, int64_t(double(longest) * 1.2));

    // From point 480 to 1300: the potential of the mark is cut, the one after stays whole.
    pass.Run(settings, s, 1000.0f, upper, lower, 480, 1300, marks);
    // The boundary before the upstroke at 480 lies ahead of the stretch, so only those before 880
    // and 1280 remain and enclose one potential. The text list has a single empty entry, which
    // also shows that a second Run replaces the results of the first.
    EXPECT_EQ(pass.NumCycles(), 1);
    EXPECT_EQ(pass.m_texts, std::vector<wxString>{wxString()});
}

TEST(APSelectionPass, FewerThanTwoBoundariesGiveNoPotential)
{
    CCycleChannelSeries s = OneChannelSeries(2000, APTrain, 50.0, -100.0);
    s.DeriveRunning(1000.0f);
    const float upper = float(double(s.m_derivative_max) / 2.0);
    const float lower = float(double(s.m_derivative_min) / 2.0);
    struct Case
    {
        const char* name;
        int64_t start, end;
        size_t boundaries;
    };
    // Points 300 to 700 contain only the upstroke at 480, and 100 to 300 contain none. One
    // boundary encloses nothing, so it is kept in the list but gives no row and a window length of
    // 0.
    const Case cases[] = {{"one boundary", 300, 700, 1}, {"none", 100, 300, 0}, {"an empty stretch", 900, 900, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CAPSelectionPass pass;
        pass.Run(APRecord(30, 60, 90), s, 1000.0f, upper, lower, c.start, c.end, {});
        EXPECT_EQ(pass.m_boundaries.size(), c.boundaries);
        EXPECT_EQ(pass.NumCycles(), 0);
        EXPECT_TRUE(pass.m_rows.empty());
        EXPECT_EQ(pass.m_window_length, 0);
    }
    CAPSelectionPass empty;
    // A series that was never read has neither values nor slope; the pass must take it without
    // reaching into them for the 100 points asked.
    empty.Run(APRecord(30, 60, 90), CCycleChannelSeries(), 1000.0f, upper, lower, 0, 100, {});
    EXPECT_EQ(empty.NumCycles(), 0);
}

TEST(APSelectionPass, LevelsNeverMetHaveNoTime)
{
    std::vector<double> met(APRow::AP_ROW_SIZE, 0.0);
    for (size_t k = 0; k < 3; ++k) {
        met[APRow::AP_ROW_REC1 + k] = 12.0 + double(k);
        met[APRow::AP_ROW_REC1_INDEX + k] = 40.0 + double(k);
    }
    met[APRow::AP_ROW_DURATION] = 180.0;
    met[APRow::AP_ROW_DURATION_END] = 300.0;
    struct Case
    {
        const char* name;
        size_t index;  // set to -1
        size_t column; // then -1
    };
    // Each case pairs the place holding the point where a level was met with the place holding the
    // time worked out from it. An index of -1 means the level was not met, and then the time has
    // to become -1 as well.
    const Case cases[] = {
        {"recovery 1", APRow::AP_ROW_REC1_INDEX, APRow::AP_ROW_REC1},
        {"recovery 3", APRow::AP_ROW_REC1_INDEX + 2, APRow::AP_ROW_REC1 + 2},
        {"the end", APRow::AP_ROW_DURATION_END, APRow::AP_ROW_DURATION},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<double> row = met;
        row[c.index] = -1.0;
        // The expected row is copied after the index was set, so it differs from the input in the
        // time alone; a change to any other value would fail the comparison.
        std::vector<double> expected = row;
        expected[c.column] = -1.0;
        MarkAPValuesNotMet(row);
        EXPECT_EQ(row, expected);
    }
    std::vector<double> unchanged = met;
    MarkAPValuesNotMet(unchanged);
    EXPECT_EQ(unchanged, met);
    std::vector<double> zeros(APRow::AP_ROW_SIZE - 1, -1.0);
    MarkAPValuesNotMet(zeros);
    EXPECT_EQ(zeros, std::vector<double>(APRow::AP_ROW_SIZE - 1, -1.0));
    // The catalog columns that have no value then.
    EXPECT_EQ(AP_NO_VALUE_COLUMNS, (std::array<size_t, 4>{11, 12, 13, 15}));
}

// Transients rising at the given points, each decaying until the next rise; before the first
// the decay of one that rose 100 points earlier.
std::function<double(int64_t)> CATransients(std::vector<int64_t> onsets)
{
    // The list needs at least one rise, as front() is read. The list is a copy and the returned
    // function captures its own, so the caller's list may go away. For a first rise at 50 the
    // added one lies at -50.
    onsets.insert(onsets.begin(), onsets.front() - 100);
    return [onsets](int64_t i) {
        size_t k = 0;
        // This finds the latest rise at or before i. At the rise itself the new transient already
        // counts, with t = 0 and the value exactly 0.1, the lowest there is.
        while (k + 1 < onsets.size() && i >= onsets[k + 1])
            ++k;
        const double t = double(i - onsets[k]);
        // The first factor rises within a few points, the second decays slowly: after 100 points
        // exp(-4) leaves about 2 percent. The height grows by 0.02 from one transient to the next,
        // so their rows differ.
        return 0.1 + (0.8 + 0.02 * double(k)) * (1.0 - std::exp(-t / 3.0)) * std::exp(-t / 25.0);
    };
}

TEST(CASelectionPass, TheLongestTransientTimesOnePointTwoIsTheWindow)
{
    // Transients of 100, 120, 90 and 100 points between five rises.
    CCycleChannelSeries s = OneChannelSeries(500, CATransients({50, 150, 270, 360, 460}), 1.5, 0.0);
    s.DeriveSmoothed(1000.0f);
    // DeriveSmoothed has to run first, as it sets the high and low that the thresholds are a fifth
    // of.
    const float upper = float(s.m_derivative_high / 5.0);
    const float lower = float(s.m_derivative_low / 5.0);
    const CCASelectionPass::Levels levels{2.0f, 0.5f, 0.3f};
    CCASelectionPass pass;
    pass.Run(s, 1000.0f, upper, lower, 0, 500, levels);
    ASSERT_EQ(pass.NumCycles(), 4);
    EXPECT_FALSE(pass.m_whole_selection);
    EXPECT_EQ(pass.m_boundaries, (std::vector<int>{50, 150, 270, 360, 460}));
    // The longest transient runs from 150 to 270, and 120 x 1.2 = 144.
    EXPECT_EQ(pass.m_window_length, 144);
    for (size_t k = 0; k < 4; ++k)
        EXPECT_EQ(pass.m_rows[k],
                  CAutoMarkCalculation::CalculateCAParameters(s.m_values, s.m_derivative, 1000.0f,
                                                              pass.m_boundaries[k], pass.m_boundaries[k + 1], 2.0f,
                                                              0.5f, 0.3f))
            << k;
}

TEST(CASelectionPass, WithoutTwoBoundariesTheSelectionIsOneTransient)
{
    CCycleChannelSeries s = OneChannelSeries(500, CATransients({50, 150, 270, 360, 460}), 1.5, 0.0);
    s.DeriveSmoothed(1000.0f);
    const float upper = float(s.m_derivative_high / 5.0);
    const float lower = float(s.m_derivative_low / 5.0);
    struct Case
    {
        const char* name;
        int64_t start, end;
    };
    // None of these stretches has two rises: 160 to 260 has none, 100 to 200 only the one at 150,
    // and 300 to 300 is a single point. Each still gives one row over the whole stretch, unlike
    // the potentials above, which give none.
    const Case cases[] = {{"inside one decay", 160, 260}, {"one boundary", 100, 200}, {"one point", 300, 300}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CCASelectionPass pass;
        pass.Run(s, 1000.0f, upper, lower, c.start, c.end, {});
        ASSERT_EQ(pass.NumCycles(), 1);
        EXPECT_TRUE(pass.m_whole_selection);
        EXPECT_EQ(pass.m_boundaries, (std::vector<int>{int(c.start), int(c.end)}));
        // For a whole selection the window is the stretch itself, without the factor 1.2.
        EXPECT_EQ(pass.m_window_length, c.end - c.start);
        // The pass was given {} as its levels, so the defaults 5, 5 and 10 must have been used.
        EXPECT_EQ(pass.m_rows[0], CAutoMarkCalculation::CalculateCAParameters(s.m_values, s.m_derivative, 1000.0f,
                                                                              c.start, c.end, 5.0f, 5.0f, 10.0f));
    }
    CCASelectionPass empty;
    // Without values the selection does not stand in as a transient; there is no row at all.
    empty.Run(CCycleChannelSeries(), 1000.0f, upper, lower, 0, 10, {});
    EXPECT_EQ(empty.NumCycles(), 0);
}

TEST(CASelectionPass, TheSettingsAreTakenAndStoredInSinglePrecision)
{
    struct Case
    {
        double tau, a, b;
        std::vector<double> stored;
    };
    // The stored numbers are floats widened back to double, so 0.1 returns as 0.10000000149011612,
    // while 0.25 and 5 are exact in float and return unchanged. The comparison is exact, hence the
    // long literals.
    const Case cases[] = {
        {0.1, 0.25, 7.3, {0.10000000149011612, 0.25, 7.3000001907348633}},
        {5, 5, 10, {5, 5, 10}},
        {1e-3, 99.99, 0.2, {0.0010000000474974513, 99.98999786376953, 0.20000000298023224}},
    };
    for (const Case& c : cases) {
        const CCASelectionPass::Levels levels = CCASelectionPass::Levels::Of(c.tau, c.a, c.b);
        EXPECT_EQ(levels.tau_fit_limit, float(c.tau));
        EXPECT_EQ(levels.level_a, float(c.a));
        EXPECT_EQ(levels.level_b, float(c.b));
        EXPECT_EQ(levels.Stored(), c.stored) << c.tau;
    }
}

TEST(CAAverageExport, HeadersThenAValueALineThenABlankLine)
{
    struct Case
    {
        const char* name;
        float rate;
        std::vector<double> average;
        const char* text;
    };
    // The rate is cut to a whole number, 999.9 to 999. A single space follows the headers, so it
    // stands before the first value, or alone on its line when there are none. With %g a value has
    // six significant digits: 1234567 becomes 1.23457e+06.
    const Case cases[] = {
        {"before any average", 1000.0f, {},
         "Average Cycle Export \nSampling Speed: 1000\nCa Concentration\n \n"},
        {"values in %g", 999.9f, {0.1, 1234567.0, 1e-7, -2.5, 0.0},
         "Average Cycle Export \nSampling Speed: 999\nCa Concentration\n 0.1\n1.23457e+06\n1e-07\n-2.5\n0\n\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CAAverageExportText(c.rate, c.average), wxString::FromUTF8(c.text));
    }
}

} // namespace
