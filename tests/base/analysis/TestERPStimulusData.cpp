// The stimulus average of the ERP analysis: the three baseline modes, the peak window
// inside and past the average's end, the six points, segments of different lengths, and
// selections with no segment to average.
#include "CERPStimulusData.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <vector>

namespace {

CERPSegmentData ErpSegment(std::vector<float> samples)
{
    CERPSegmentData segment;
    segment.m_samples.assign(samples.begin(), samples.end());
    return segment;
}

// Two segments of 300 samples at 1000/s with the stimulus at 100: before it, levels 1 and
// 2; after it, 3 and 6 up to sample 199 and then a peak of 11 and 21 at 250.
CERPStimulusData TwoSegments()
{
    CERPStimulusData stimulus;
    for (float level : {1.0f, 2.0f}) {
        std::vector<float> x(300, 3 * level);
        for (size_t j = 0; j < 100; ++j)
            x[j] = level;
        x[250] = 10 * level + 1;
        stimulus.m_segments.push_back(ErpSegment(x));
    }
    stimulus.m_included = {0, 1};
    return stimulus;
}

// Numbers 2 (baseline mode), 4 (pre-stimulus ms), 6, 7 (baseline window), 8, 9 (peak
// window) and 13 to 18 (points).
std::vector<double> ErpNumbers(double mode, double peak_from, double peak_to, std::vector<double> points = {})
{
    std::vector<double> n(19, 0.0);
    n[2] = mode;
    n[4] = 100;
    n[6] = 0;
    n[7] = 50;
    n[8] = peak_from;
    n[9] = peak_to;
    for (size_t k = 0; k < points.size(); ++k)
        n[13 + k] = points[k];
    return n;
}

TEST(ERPStimulusData, BaselineModes)
{
    struct Case
    {
        const char* what;
        double mode;
        double baseline_1, baseline_2;
    };
    const Case cases[] = {
        {"no baseline", 0, 0, 0},
        {"an unknown mode", 3, 0, 0},
        {"the pre-stimulus period", 1, 1, 2},
        {"the window 0 to 50 ms after the stimulus", 2, 3, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CERPStimulusData s = TwoSegments();
        std::vector<double> numbers = ErpNumbers(c.mode, 0, 200);
        std::vector<double> result;
        ASSERT_TRUE(s.CalculateAverageSegment(numbers, result, 1000));
        ASSERT_EQ(result.size(), 19u);
        EXPECT_EQ(s.m_segments[0].m_baseline, c.baseline_1);
        EXPECT_EQ(s.m_segments[1].m_baseline, c.baseline_2);
        const float mean = static_cast<float>((c.baseline_1 + c.baseline_2) / 2);
        ASSERT_EQ(s.m_average.size(), 300u);
        EXPECT_FLOAT_EQ(s.m_average[0], 1.5f - mean);
        EXPECT_FLOAT_EQ(s.m_average[150], 4.5f - mean);
        EXPECT_FLOAT_EQ(s.m_average[250], 16.0f - mean);
        EXPECT_FLOAT_EQ(s.m_average_max, 16.0f - mean);
        EXPECT_FLOAT_EQ(s.m_average_min, 1.5f - mean);
        EXPECT_FLOAT_EQ(s.m_segment_max, static_cast<float>(21 - c.baseline_2));
        EXPECT_FLOAT_EQ(s.m_segment_min, static_cast<float>(std::min(1 - c.baseline_1, 2 - c.baseline_2)));
        // Peak window 0 to 200 ms after the stimulus: samples 100 to 299.
        EXPECT_DOUBLE_EQ(result[1], 16.0 - mean);
        EXPECT_DOUBLE_EQ(result[2], 150.0);
        EXPECT_DOUBLE_EQ(result[3], 4.5 - mean);
        EXPECT_DOUBLE_EQ(result[4], 0.0);
        EXPECT_DOUBLE_EQ(result[5], 11.5);
        EXPECT_EQ(result[0], 0);
        EXPECT_EQ(result[18], 0);
    }
}

// The six points, at 2000/s (2 samples per ms): a point at 0 or below, or at or past the
// average's end, gives 0 for both its values.
TEST(ERPStimulusData, Points)
{
    CERPStimulusData s = TwoSegments();
    std::vector<double> numbers = ErpNumbers(0, 0, 10, {250, 50.7, 0, -4, 299, 300});
    std::vector<double> result;
    ASSERT_TRUE(s.CalculateAverageSegment(numbers, result, 2000));
    const double P = 200; // 100 ms at 2 samples per ms
    EXPECT_DOUBLE_EQ(result[6], 16);
    EXPECT_DOUBLE_EQ(result[7], (250 - P) / 2);
    EXPECT_DOUBLE_EQ(result[8], 1.5);
    EXPECT_DOUBLE_EQ(result[9], (50.7 - P) / 2);
    for (size_t k : {10u, 11u, 12u, 13u, 16u, 17u})
        EXPECT_EQ(result[k], 0) << k;
    EXPECT_DOUBLE_EQ(result[14], 4.5);
    EXPECT_DOUBLE_EQ(result[15], (299 - P) / 2);
    // The peak window 0 to 10 ms: samples 200 to 219.
    EXPECT_DOUBLE_EQ(result[1], 4.5);
    EXPECT_DOUBLE_EQ(result[2], 0);
}

// A peak window past the average's end finds nothing: the starting values stand.
TEST(ERPStimulusData, APeakWindowPastTheEnd)
{
    CERPStimulusData s = TwoSegments();
    std::vector<double> numbers = ErpNumbers(1, 250, 400);
    std::vector<double> result;
    ASSERT_TRUE(s.CalculateAverageSegment(numbers, result, 1000));
    const double P = 100;
    const double k = 1;
    EXPECT_EQ(result[1], -10000000);
    EXPECT_EQ(result[2], -(1 + P) / k);
    EXPECT_EQ(result[3], 10000000);
    EXPECT_EQ(result[4], -(1 + P) / k);
    EXPECT_EQ(result[5], -20000000);
    // A window that ends past the end is cut there.
    numbers = ErpNumbers(1, 100, 400);
    ASSERT_TRUE(s.CalculateAverageSegment(numbers, result, 1000));
    EXPECT_DOUBLE_EQ(result[1], 14.5);
    EXPECT_DOUBLE_EQ(result[2], 150);
}

// The average is as long as the first segment; a shorter one adds nothing to its last
// sample, while the division still counts it. Positions outside the list are skipped.
TEST(ERPStimulusData, SegmentsOfDifferentLengthsAndSkippedPositions)
{
    CERPStimulusData s;
    s.m_segments.push_back(ErpSegment(std::vector<float>(101, 4.0f)));
    s.m_segments.push_back(ErpSegment(std::vector<float>(100, 2.0f)));
    s.m_segments.push_back(ErpSegment(std::vector<float>(102, 100.0f)));
    s.m_included = {1, 7, 0, -1};
    std::vector<double> numbers = ErpNumbers(0, 0, 1);
    numbers[4] = 0;
    std::vector<double> result;
    ASSERT_TRUE(s.CalculateAverageSegment(numbers, result, 1000));
    ASSERT_EQ(s.m_average.size(), 101u);
    EXPECT_FLOAT_EQ(s.m_average[99], 3.0f);
    EXPECT_FLOAT_EQ(s.m_average[100], 2.0f);
    EXPECT_EQ(s.m_segments[2].m_baseline, 0);

    // Each call starts again from the segments.
    ASSERT_TRUE(s.CalculateAverageSegment(numbers, result, 1000));
    EXPECT_FLOAT_EQ(s.m_average[99], 3.0f);
}

// Nothing to average: no segments, or no selected position among them. The result is 19
// zeros and the average (with segments) zeros as long as the first segment.
TEST(ERPStimulusData, NothingToAverage)
{
    std::vector<double> numbers = ErpNumbers(1, 0, 100, {10});
    std::vector<double> result(3, 7.0);
    CERPStimulusData empty;
    EXPECT_FALSE(empty.CalculateAverageSegment(numbers, result, 1000));
    EXPECT_EQ(result, std::vector<double>(19, 0.0));

    CERPStimulusData s = TwoSegments();
    for (const std::vector<int32_t>& selected : {std::vector<int32_t>{}, std::vector<int32_t>{2, -1}}) {
        s.m_included = selected;
        result.assign(2, 5.0);
        EXPECT_FALSE(s.CalculateAverageSegment(numbers, result, 1000));
        EXPECT_EQ(result, std::vector<double>(19, 0.0));
        EXPECT_EQ(s.m_average, std::deque<float>(300, 0.0f));
    }
    // Short settings read as zeros.
    std::vector<double> few = {0, 0, 1};
    s.m_included = {0};
    EXPECT_TRUE(s.CalculateAverageSegment(few, result, 1000));
    EXPECT_EQ(result.size(), 19u);
    EXPECT_EQ(s.m_segments[0].m_baseline, 0);
}

} // namespace
