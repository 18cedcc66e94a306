#include "CZvoPeakParameters.h"

#include <gtest/gtest.h>

#include <deque>
#include <vector>

namespace {

using Series = std::deque<float>;

// Settings 0 to 3 belong to the callers; then direction, baseline seconds, top, mid, low.
std::vector<double> PeakSettings(double direction, double baseline_seconds, double top = 90, double mid = 50,
                                 double low = 10)
{
    return {0, 0, 0, 0, direction, baseline_seconds, top, mid, low};
}

void ExpectAllZero(const CZvoPeakParameters& p)
{
    const double doubles[] = {p.m_max_amplitude, p.m_min_amplitude, p.m_max_slope,      p.m_min_slope,
                              p.m_baseline,      p.m_leading_slope, p.m_trailing_slope, p.m_mid_amplitude};
    for (double v : doubles)
        EXPECT_EQ(v, 0.0);
    const int64_t counts[] = {p.m_max_index,      p.m_min_index, p.m_max_slope_time, p.m_min_slope_time,
                              p.m_baseline_count, p.m_latency,   p.m_rise_time,      p.m_fall_time,
                              p.m_low_width,      p.m_mid_width, p.m_top_width};
    for (int64_t v : counts)
        EXPECT_EQ(v, 0);
}

TEST(PeakParameters, TriangularPeak)
{
    const Series data = {5, 6, 7, 8, 9, 10, 9, 8, 7, 6, 5};
    const std::vector<double> settings = PeakSettings(0, 0);
    const CZvoPeakParameters p(data, 11, &settings, 100.0, 0);
    EXPECT_EQ(p.m_baseline, 5);
    EXPECT_EQ(p.m_baseline_count, 0);
    EXPECT_EQ(p.m_max_amplitude, 5);
    EXPECT_EQ(p.m_min_amplitude, 0);
    EXPECT_EQ(p.m_max_index, 5);
    EXPECT_EQ(p.m_min_index, 0); // 5 again at the end: the first one wins
    EXPECT_EQ(p.m_rise_time, 4);
    EXPECT_EQ(p.m_fall_time, 4);
    EXPECT_EQ(p.m_low_width, 9);
    EXPECT_EQ(p.m_mid_width, 5);
    EXPECT_EQ(p.m_top_width, 1);
    EXPECT_EQ(p.m_leading_slope, 1);
    EXPECT_EQ(p.m_trailing_slope, -1);
    EXPECT_EQ(p.m_mid_amplitude, 4);
    EXPECT_EQ(p.m_latency, 5);
    // Slopes: 3 samples rising by one, then falling; sums three apart over 9 * rate.
    EXPECT_DOUBLE_EQ(p.m_max_slope, 100.0);
    EXPECT_EQ(p.m_max_slope_time, 5);
    EXPECT_DOUBLE_EQ(p.m_min_slope, -100.0);
}

TEST(PeakParameters, NegativeGoingPeakMirrorsThePositiveOne)
{
    // The triangle turned upside down, in a longer series: indices count in the series.
    const Series data = {0, 0, 0, -5, -6, -7, -8, -9, -10, -9, -8, -7, -6, -5, 3};
    const std::vector<double> settings = PeakSettings(1, 0);
    const CZvoPeakParameters p(data, 11, &settings, 100.0, 3);
    EXPECT_EQ(p.m_start, 3);
    EXPECT_EQ(p.m_baseline, -5);
    EXPECT_EQ(p.m_min_amplitude, -5);
    EXPECT_EQ(p.m_min_index, 8);
    EXPECT_EQ(p.m_max_index, 3);
    EXPECT_EQ(p.m_rise_time, 4);
    EXPECT_EQ(p.m_fall_time, 4);
    EXPECT_EQ(p.m_low_width, 9);
    EXPECT_EQ(p.m_mid_width, 5);
    EXPECT_EQ(p.m_top_width, 1);
    EXPECT_EQ(p.m_leading_slope, -1);
    EXPECT_EQ(p.m_trailing_slope, 1);
    EXPECT_EQ(p.m_mid_amplitude, -4);
    // Onset at the sample before the first crossing (index 3); the latency runs to the
    // negative peak's own extreme, the minimum.
    EXPECT_EQ(p.m_latency, 8 - 3);
}

TEST(PeakParameters, BaselineDuration)
{
    const Series data = {2, 4, 6, 8, 10, 0};
    struct Case
    {
        double seconds;
        double rate;
        int64_t count;
        double baseline;
    };
    const Case cases[] = {
        {0, 10, 0, 2}, {0.2, 10, 2, 3}, {0.29, 10, 2, 3}, {1, 10, 5, 6}, {-1, 10, -10, 2},
    };
    const int length = 5;
    for (const Case& c : cases) {
        const std::vector<double> settings = PeakSettings(0, c.seconds);
        const CZvoPeakParameters p(data, length, &settings, c.rate, 0);
        EXPECT_EQ(p.m_baseline_count, c.count) << c.seconds;
        EXPECT_DOUBLE_EQ(p.m_baseline, c.baseline) << c.seconds;
        EXPECT_DOUBLE_EQ(p.m_max_amplitude, 10 - c.baseline);
    }
}

TEST(PeakParameters, SlopesCountSamplesBeforeTheWindowAsItsFirst)
{
    // A rising line a * i at rate R; the samples before the window (here 100s) are not read.
    const double a = 0.5, rate = 20;
    Series data = {100, 100, 100, 100};
    for (int i = 0; i < 12; ++i)
        data.push_back(static_cast<float>(a * i));
    const std::vector<double> settings = PeakSettings(0, 0);
    struct Case
    {
        int length;
        double max_slope;
        int64_t time;
    };
    const Case cases[] = {
        {1, 0, 0},
        {2, a * rate / 9, 1},
        {3, a * rate / 3, 2},
        {4, a * rate * 2 / 3, 3},
        {5, a * rate * 8 / 9, 4},
        {6, a * rate, 5},
        {12, a * rate, 5}, // ties: the first occurrence wins
    };
    for (const Case& c : cases) {
        const CZvoPeakParameters p(data, c.length, &settings, rate, 4);
        EXPECT_DOUBLE_EQ(p.m_max_slope, c.max_slope) << c.length;
        EXPECT_EQ(p.m_max_slope_time, c.time) << c.length;
        EXPECT_EQ(p.m_min_slope, 0);
        EXPECT_EQ(p.m_min_slope_time, 0);
    }
}

TEST(PeakParameters, OneSampleWindow)
{
    const Series data = {3, 9, 1};
    const std::vector<double> settings = PeakSettings(0, 0);
    const CZvoPeakParameters p(data, 1, &settings, 1000, 1);
    EXPECT_EQ(p.m_baseline, 9);
    EXPECT_EQ(p.m_max_amplitude, 0);
    EXPECT_EQ(p.m_min_amplitude, 0);
    EXPECT_EQ(p.m_max_index, 1);
    EXPECT_EQ(p.m_max_slope, 0);
    EXPECT_EQ(p.m_min_slope, 0);
    EXPECT_EQ(p.m_rise_time, 0);
    EXPECT_EQ(p.m_fall_time, 0);
    EXPECT_EQ(p.m_low_width, 0);
    EXPECT_EQ(p.m_mid_width, 0);
    EXPECT_EQ(p.m_top_width, 0);
}

TEST(PeakParameters, TiesReportTheEarliestIndex)
{
    const Series data = {1, 7, 0, 7, 0, 1};
    const std::vector<double> settings = PeakSettings(0, 0);
    const CZvoPeakParameters p(data, 6, &settings, 1, 0);
    EXPECT_EQ(p.m_max_index, 1);
    EXPECT_EQ(p.m_min_index, 2);
}

TEST(PeakParameters, WindowOpeningAboveTheLowLevel)
{
    // Baseline from the first two samples (2), peak 12: low level 3; the window opens at 9,
    // which is skipped before the rising low crossing is looked for.
    const Series data = {2, 2, 9, 8, 2, 2, 4, 8, 12, 8, 4, 2};
    const std::vector<double> settings = PeakSettings(0, 2.0, 90, 50, 10);
    const CZvoPeakParameters p(data, 12, &settings, 1.0, 0);
    EXPECT_EQ(p.m_baseline, 2);
    EXPECT_EQ(p.m_max_index, 8);
    // The same peak with the window opening at index 2, above the low level.
    const CZvoPeakParameters q(data, 10, &settings, 1.0, 2);
    EXPECT_EQ(q.m_baseline, 8.5); // mean of 9 and 8
    // Low level 8.5 + 0.1 * 3.5 = 8.85: 9 is above it and skipped; then 8, 2, 2, 4, 8 are
    // below; 12 at index 8 crosses, so the rising low crossing is index 7.
    EXPECT_EQ(q.m_max_index, 8);
    EXPECT_EQ(q.m_rise_time, 0); // all three rising crossings fall on index 8
    EXPECT_EQ(q.m_top_width, 1);
    EXPECT_EQ(q.m_low_width, 1);
    // Onset: back from 7 while above 8.5: 8 at 7 is not, so the latency is 8 - 7.
    EXPECT_EQ(q.m_latency, 1);
}

TEST(PeakParameters, LevelsNeverCrossedRunToTheWindowEnd)
{
    // A plateau that never falls back: the falling crossings all stop at the window's end.
    const Series data = {0, 0, 5, 10, 10, 10, 10};
    const std::vector<double> settings = PeakSettings(0, 0);
    const CZvoPeakParameters p(data, 7, &settings, 1, 0);
    // Rising: low 1 crossed at 2 -> 1; mid 5 at 2 -> 1 (5 is not below 5); top 9 at 3 -> 2.
    EXPECT_EQ(p.m_rise_time, 1);
    // Falling: nothing falls, so top, mid and low all end at 7 -> 6.
    EXPECT_EQ(p.m_top_width, 6 - 2);
    EXPECT_EQ(p.m_mid_width, 6 - 1);
    EXPECT_EQ(p.m_low_width, 6 - 1);
    EXPECT_EQ(p.m_fall_time, 0);
    EXPECT_EQ(p.m_trailing_slope, 0);

    // A top level of 200 % is never reached: the top crossing and all later ones at the end.
    const std::vector<double> high = PeakSettings(0, 0, 200, 50, 10);
    const CZvoPeakParameters q(data, 7, &high, 1, 0);
    EXPECT_EQ(q.m_rise_time, 6 - 1);
    EXPECT_EQ(q.m_top_width, 0);
    EXPECT_EQ(q.m_fall_time, 0);
}

TEST(PeakParameters, MissingInputLeavesEverythingZero)
{
    const Series data = {1, 5, 2};
    const Series empty;
    const std::vector<double> settings = PeakSettings(0, 0);
    const std::vector<double> short_settings = {0, 0, 0, 0, 0, 0, 90, 50};
    ExpectAllZero(CZvoPeakParameters(empty, 3, &settings, 10, 0));
    ExpectAllZero(CZvoPeakParameters(data, 0, &settings, 10, 0));
    ExpectAllZero(CZvoPeakParameters(data, -2, &settings, 10, 0));
    ExpectAllZero(CZvoPeakParameters(data, 3, nullptr, 10, 0));
    ExpectAllZero(CZvoPeakParameters(data, 3, &short_settings, 10, 0));
    const std::vector<double> none;
    ExpectAllZero(CZvoPeakParameters(data, 3, &none, 10, 0));
    ExpectAllZero(CZvoPeakParameters(data, 3, &settings, 10, 1));  // runs past the series
    ExpectAllZero(CZvoPeakParameters(data, 1, &settings, 10, -1)); // starts before it
}

} // namespace
