// The lymphatic-contraction module's averaged derivative, its pass over the contractions
// between the cursors, its summary counts and the curves of the highlighted contraction.
#include "CAutoMarkCalculation.h"
#include "CCycleChannelSeries.h"
#include "CycleSeriesTestSupport.h"
#include "CLCSelectionPass.h"
#include "CMark.h"
#include "COfflineCalcData.h"
#include "LCContractionCurves.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

using C = CAutoMarkCalculation;

CCycleChannelSeries LCSeries(int64_t n, const std::function<double(int64_t)>& f, double hi, double lo)
{
    return cycletest::SeriesOf(n, f, hi, lo);
}

// A contraction every 500 points on a baseline of 10 mN, its peak at point 200 of the period,
// its height growing from contraction to contraction; the force dips by 2 mN 90 points before
// the peak, so that the contraction starts (ED) at the bottom of the dip.
double LCTrain(int64_t i)
{
    const double t = double(i % 500) - 200.0;
    const double dip = (t + 90.0) / 10.0;
    return 10.0 + (20.0 + double(i / 500)) * std::exp(-(t / 40.0) * (t / 40.0)) - 2.0 * std::exp(-dip * dip);
}

COfflineCalcData LCRecord(double sensitivity, double baseline, double smooth)
{
    COfflineCalcData record;
    record.m_channels = {0};
    record.m_parameters = {0.0, sensitivity, baseline, smooth};
    return record;
}

} // namespace

TEST(LCChannelSeries, TheAverageOfTheRunningSlopeWithExtremesOfTheAveragedPointsOnly)
{
    struct Case
    {
        const char* name;
        int64_t n;
        int half_width;
        bool copied; // every point copied: no extremes
    };
    const Case cases[] = {
        {"no smoothing", 3000, 0, false},          {"half width 10", 3000, 10, false},
        {"half width 200", 3000, 200, false},      {"half width of half the points", 3000, 1500, true},
        {"ten points, half width 5", 10, 5, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CCycleChannelSeries s = LCSeries(c.n, LCTrain, 50.0, 0.0);
        s.DeriveRunningSmoothed(1000.0f, c.half_width);
        ASSERT_EQ(s.m_smoothed.size(), size_t(c.n));
        const size_t w = size_t(c.half_width);
        float high = 0.0f;
        float low = 0.0f;
        for (size_t i = 0; i < size_t(c.n); ++i) {
            if (c.copied || i < w || i + w >= size_t(c.n)) {
                EXPECT_EQ(s.m_smoothed[i], s.m_derivative[i]) << i;
                continue;
            }
            double sum = 0.0;
            for (size_t j = i - w; j <= i + w; ++j)
                sum += s.m_derivative[j];
            const double mean = sum / double(2 * w + 1);
            EXPECT_NEAR(s.m_smoothed[i], mean, 1e-6 * std::max(1.0, std::fabs(mean))) << i;
            high = std::max(high, s.m_smoothed[i]);
            low = std::min(low, s.m_smoothed[i]);
        }
        EXPECT_EQ(s.m_derivative_max, high);
        EXPECT_EQ(s.m_derivative_min, low);
        if (c.copied) {
            EXPECT_EQ(s.m_derivative_max, 0.0f);
            EXPECT_EQ(s.m_derivative_min, 0.0f);
        }
        for (size_t i = 0; i < size_t(c.n); ++i) {
            const float lower = s.m_chart[size_t(c.n) + i];
            ASSERT_TRUE(std::isfinite(lower)) << i;
            // The averaged points span the lower half; copied edges may lie beyond it.
            if (!c.copied && i >= w && i + w < size_t(c.n)) {
                EXPECT_GE(lower, -1e-6f) << i;
                EXPECT_LE(lower, 0.5f + 1e-6f) << i;
            }
        }
    }
}

TEST(LCChannelSeries, AFlatTraceDrawsItsDerivativeAtTheBottom)
{
    CCycleChannelSeries s = LCSeries(
        400, [](int64_t) { return 7.0; }, 10.0, 0.0);
    s.DeriveRunningSmoothed(1000.0f, 10);
    for (size_t i = 0; i < 400; ++i)
        EXPECT_EQ(s.m_chart[400 + i], 0.0f) << i;
}

TEST(LCSelectionPass, TheContractionsFromPeakToPeakWithTheMarksFromTheirPeak)
{
    CCycleChannelSeries s = LCSeries(3000, LCTrain, 50.0, 0.0);
    s.DeriveRunningSmoothed(1000.0f, 10);
    const COfflineCalcData settings = LCRecord(2, 0.05, 10);
    const float upper = float(double(s.m_derivative_max) / 2);
    const float lower = float(double(s.m_derivative_min) / 2);
    // Marks at peak 1 and at peak 2: each belongs to the contraction its peak starts.
    const std::vector<CMark> marks = {CMark(wxT("at peak 1"), 0, 700, -1, true, MARK_ORDINARY),
                                      CMark(wxT("at peak 2"), 0, 1200, -1, true, MARK_ORDINARY),
                                      CMark(wxT("hidden"), 0, 1300, -1, true, MARK_REMOTE_HIDDEN)};
    CLCSelectionPass pass;
    pass.Run(settings, s, 1000.0f, upper, lower, 0, 3000, marks);
    ASSERT_EQ(pass.m_peaks.size(), 6u);
    for (size_t k = 0; k < 6; ++k)
        EXPECT_EQ(pass.m_peaks[k], 200 + 500 * int(k));
    ASSERT_EQ(pass.NumCycles(), 5);
    int64_t longest = 0;
    for (size_t k = 0; k < 5; ++k) {
        const int64_t previous = k == 0 ? 0 : pass.m_peaks[k - 1];
        const std::vector<double> row = C::CalculateLCParameters(settings, s.m_values, s.m_smoothed, 1000.0f, previous,
                                                                 pass.m_peaks[k], pass.m_peaks[k + 1]);
        EXPECT_EQ(pass.m_rows[k], row) << k;
        longest = std::max(longest, int64_t(row[C::LC_ROW_NEXT_START]) - int64_t(row[C::LC_ROW_START]));
        // Seconds, not points: a period of 500 points at 1000 points per second.
        EXPECT_NEAR(row[C::LC_ROW_PERIOD], 0.5, 0.01) << k;
        EXPECT_NEAR(row[C::LC_ROW_SYSTOLE] + row[C::LC_ROW_DIASTOLE], row[C::LC_ROW_PERIOD], 1e-6) << k;
        EXPECT_NEAR(row[C::LC_ROW_SYSTOLE], 0.09, 0.01) << k;
        EXPECT_NEAR(row[C::LC_ROW_AMP], 20.0 + double(k), 1.0) << k;
    }
    EXPECT_EQ(pass.m_texts,
              (std::vector<wxString>{wxString(), wxT("at peak 1"), wxT("at peak 2"), wxString(), wxString()}));
    EXPECT_EQ(pass.m_window_length, int64_t(double(longest) * 1.2));

    // Half the cursors' stretch: the peaks inside it only.
    pass.Run(settings, s, 1000.0f, upper, lower, 900, 2300, marks);
    EXPECT_EQ(pass.m_peaks, (std::vector<int>{1200, 1700, 2200}));
    EXPECT_EQ(pass.NumCycles(), 2);
}

TEST(LCSelectionPass, FewerThanTwoPeaksGiveNoContraction)
{
    CCycleChannelSeries s = LCSeries(3000, LCTrain, 50.0, 0.0);
    s.DeriveRunningSmoothed(1000.0f, 10);
    CLCSelectionPass pass;
    pass.Run(LCRecord(2, 1, 10), s, 1000.0f, float(s.m_derivative_max / 2), float(s.m_derivative_min / 2), 100, 600,
             {});
    EXPECT_EQ(pass.m_peaks.size(), 1u);
    EXPECT_EQ(pass.NumCycles(), 0);
    EXPECT_TRUE(pass.m_rows.empty());
    // No series at all (no channel).
    pass.Run(LCRecord(2, 1, 10), CCycleChannelSeries(), 1000.0f, 1.0f, -1.0f, 0, 3000, {});
    EXPECT_EQ(pass.NumCycles(), 0);
}

TEST(LCContractionCounts, TheCountAndFromTwoRowsTheTotalPeriodAndTheAverageFrequency)
{
    std::vector<double> first(C::LC_ROW_SIZE, 0.0);
    first[C::LC_ROW_START] = 150;
    first[C::LC_ROW_NEXT_START] = 650;
    std::vector<double> second = first;
    second[C::LC_ROW_START] = 650;
    second[C::LC_ROW_NEXT_START] = 1175;
    EXPECT_EQ(LCContractionCounts({first}, 1000.0f), wxString("Number of contractions:\t1\n"));
    // 1.025 s and 2 x 60 / 1.025, both in single precision.
    EXPECT_EQ(LCContractionCounts({first, second}, 1000.0f),
              wxString("Number of contractions:\t2\nTotal Period of all Cycles:\t1.025\tsec\n"
                       "Average Frequency:\t117.073\n"));
    EXPECT_EQ(LCContractionCounts({first, second, second}, 1000.0f),
              wxString("Number of contractions:\t3\nTotal Period of all Cycles:\t1.025\tsec\n"
                       "Average Frequency:\t175.61\n"));
}

TEST(LCContractionCurves, TheWindowStartsAQuarterBeforeThePeakAndAFlatDerivativeHasNoCurve)
{
    const CCycleChannelSeries s = [] {
        CCycleChannelSeries series = LCSeries(3000, LCTrain, 50.0, 0.0);
        series.DeriveRunningSmoothed(1000.0f, 10);
        return series;
    }();
    std::vector<double> row(C::LC_ROW_SIZE, 0.0);
    row[C::LC_ROW_PEAK] = 700;
    row[C::LC_ROW_MAX_DFDT] = 4.0;
    row[C::LC_ROW_MIN_DFDT] = -2.0;
    LCContractionCurves curves = LCContractionCurves::Of(row, 601, s.m_values, s.m_smoothed, 0.0, 50.0, true);
    EXPECT_EQ(curves.start, 700 - 150);
    ASSERT_EQ(curves.values.size(), 601u);
    ASSERT_EQ(curves.derivative.size(), 601u);
    EXPECT_DOUBLE_EQ(curves.values[150].x, 150.0 / 601.0);
    EXPECT_NEAR(curves.values[150].y, s.m_values[700] / 50.0, 1e-7);
    const double g = 1.1 * 6.0;
    EXPECT_NEAR(curves.derivative[10].y, (s.m_smoothed[560] - (-2.0 + g / 20)) / g, 1e-7);

    // Near the start and the end the window is cut; without the derivative asked, none.
    row[C::LC_ROW_PEAK] = 100;
    curves = LCContractionCurves::Of(row, 601, s.m_values, s.m_smoothed, 0.0, 50.0, false);
    EXPECT_EQ(curves.start, 0);
    EXPECT_EQ(curves.values.size(), 601u);
    EXPECT_TRUE(curves.derivative.empty());
    row[C::LC_ROW_PEAK] = 2900;
    curves = LCContractionCurves::Of(row, 601, s.m_values, s.m_smoothed, 0.0, 50.0, true);
    EXPECT_EQ(curves.values.size(), size_t(3000 - (2900 - 150)));

    // A flat contraction: its derivative range is 0, so no derivative curve and nothing divided.
    row[C::LC_ROW_MAX_DFDT] = row[C::LC_ROW_MIN_DFDT] = 0.0;
    curves = LCContractionCurves::Of(row, 601, s.m_values, s.m_smoothed, 0.0, 50.0, true);
    EXPECT_TRUE(curves.derivative.empty());
    EXPECT_FALSE(curves.values.empty());
    // A flat value range draws the values at the bottom.
    curves = LCContractionCurves::Of(row, 601, s.m_values, s.m_smoothed, 5.0, 5.0, true);
    for (const CycleGraphPoint& p : curves.values)
        ASSERT_EQ(p.y, 0.0);
}
