// The dose-response time course: which selections are drawn, their samples and x positions,
// the average, and ranges that hold nothing to draw.
#include "DoseResponseTimeCourse.h"

#include "CDoseResponseData.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// A selection of n samples at rate r whose sample i is offset + i.
CDoseResponseData CourseRecordOf(double concentration, double rate, size_t n, double offset)
{
    CDoseResponseData record;
    record.m_concentration = concentration;
    record.m_sampling_rate = rate;
    for (size_t i = 0; i < n; ++i)
        record.m_data.push_back(offset + static_cast<double>(i));
    return record;
}

DoseResponseTimeCourseView CourseViewOf(double shown, int highlighted, std::vector<bool> ticked)
{
    DoseResponseTimeCourseView view;
    view.shown_conc = shown;
    view.highlighted = highlighted;
    view.ticked = std::move(ticked);
    view.duration = 1;
    view.x_min = 0;
    view.x_max = 1;
    view.y_min = 0;
    view.y_max = 100;
    return view;
}

} // namespace

TEST(DoseResponseTimeCourse, TicksHighlightAndConcentration)
{
    // Records of concentration 1 are numbered 0, 1, 2; the one of 10 is skipped.
    const std::vector<CDoseResponseData> records{CourseRecordOf(1, 10, 10, 0), CourseRecordOf(10, 10, 10, 50),
                                                 CourseRecordOf(1, 10, 10, 20), CourseRecordOf(1, 10, 10, 40)};
    const DoseResponseTimeCourse course = BuildDoseResponseTimeCourse(records, CourseViewOf(1, 1, {true, false, true}));
    EXPECT_EQ(course.trace_records, (std::vector<size_t>{0, 3}));
    ASSERT_EQ(course.traces.size(), 2u);
    // L = trunc(10 * 1 - 1) = 9 samples shown, 0 ... 8, at x = k / 9.
    ASSERT_EQ(course.traces[0].size(), 9u);
    EXPECT_DOUBLE_EQ(course.traces[0][3].x, 3.0 / 9);
    EXPECT_DOUBLE_EQ(course.traces[1][3].y, 0.43);
    // The highlighted one is not ticked but drawn, and counts into the average.
    ASSERT_EQ(course.highlight.size(), 9u);
    EXPECT_DOUBLE_EQ(course.highlight[0].y, 0.2);
    ASSERT_EQ(course.average.size(), 9u);
    EXPECT_DOUBLE_EQ(course.average[2].y, (2 + 22 + 42) / 3.0 / 100);
    // Stateless: a second pass gives the same average.
    EXPECT_EQ(BuildDoseResponseTimeCourse(records, CourseViewOf(1, 1, {true, false, true})).average.size(), 9u);

    // "All": every record numbered in order.
    const DoseResponseTimeCourse all = BuildDoseResponseTimeCourse(records, CourseViewOf(-1, -1, {false, true}));
    EXPECT_EQ(all.trace_records, (std::vector<size_t>{1}));
    EXPECT_TRUE(all.highlight.empty());
}

TEST(DoseResponseTimeCourse, ShownRangeAndDifferentRates)
{
    // x from 0.25 s to 0.75 s at 100 samples/s: E = 25, L = 74, D = 49 samples.
    std::vector<CDoseResponseData> records{CourseRecordOf(1, 100, 100, 0), CourseRecordOf(1, 100, 60, 0)};
    DoseResponseTimeCourseView view = CourseViewOf(1, -1, {true, true});
    view.x_min = 0.25;
    view.x_max = 0.75;
    DoseResponseTimeCourse course = BuildDoseResponseTimeCourse(records, view);
    ASSERT_EQ(course.traces.size(), 2u);
    EXPECT_EQ(course.traces[0].size(), 49u);
    EXPECT_DOUBLE_EQ(course.traces[0][0].y, 0.25);
    EXPECT_EQ(course.traces[1].size(), 35u) << "the shorter record ends with its data";
    EXPECT_EQ(course.average.size(), 49u);

    // A record at another rate covers another number of samples: no average.
    records.push_back(CourseRecordOf(1, 200, 200, 0));
    view.ticked.push_back(true);
    course = BuildDoseResponseTimeCourse(records, view);
    EXPECT_EQ(course.traces.size(), 3u);
    EXPECT_TRUE(course.average.empty());
}

// A thinning function sees each series' values (the shown range's, the average's too) and
// keeps only the points it returns, at their own x; indices beyond the series are dropped.
TEST(DoseResponseTimeCourse, ThinningKeepsTheChosenPointsOfEverySeries)
{
    std::vector<CDoseResponseData> records{CourseRecordOf(1, 100, 100, 0), CourseRecordOf(1, 100, 60, 10)};
    DoseResponseTimeCourseView view = CourseViewOf(1, 1, {true, false});
    view.x_min = 0.25;
    view.x_max = 0.75;
    struct Seen
    {
        double first_value;
        int64_t count;
        int64_t shown;
    };
    std::vector<Seen> seen;
    std::vector<int64_t> kept;
    view.thin = [&](const double* values, int64_t count, int64_t shown) -> const std::vector<int64_t>& {
        seen.push_back({values[0], count, shown});
        kept = {0, 7, count - 1, count, 1000};
        return kept;
    };
    const DoseResponseTimeCourse course = BuildDoseResponseTimeCourse(records, view);
    // The ticked record, the highlighted one and the average of both, in that order.
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].first_value, 25);
    EXPECT_EQ(seen[0].count, 49);
    EXPECT_EQ(seen[1].first_value, 35);
    EXPECT_EQ(seen[1].count, 35);
    EXPECT_EQ(seen[2].first_value, 30);
    EXPECT_EQ(seen[2].count, 49);
    for (const Seen& s : seen)
        EXPECT_EQ(s.shown, 49);
    ASSERT_EQ(course.traces.size(), 1u);
    ASSERT_EQ(course.traces[0].size(), 3u);
    EXPECT_DOUBLE_EQ(course.traces[0][1].x, 7.0 / 49);
    EXPECT_DOUBLE_EQ(course.traces[0][1].y, 0.32);
    EXPECT_DOUBLE_EQ(course.traces[0][2].x, 48.0 / 49);
    ASSERT_EQ(course.highlight.size(), 3u);
    EXPECT_DOUBLE_EQ(course.highlight[2].y, 0.69);
    ASSERT_EQ(course.average.size(), 3u);
    EXPECT_DOUBLE_EQ(course.average[1].y, (32 + 42) / 2.0 / 100);
}

// Ranges without width or a time range without a sample draw nothing rather than dividing by 0.
TEST(DoseResponseTimeCourse, RangesWithoutSamplesDrawNothing)
{
    const std::vector<CDoseResponseData> records{CourseRecordOf(1, 10, 10, 0)};
    struct Case
    {
        double x_min, x_max, y_min, y_max;
    } cases[] = {
        {0, 1, 5, 5},        {0.5, 0.5, 0, 1}, {0, 0.1, 0, 1},   {0.5, 0.55, 0, 1},
        {0, INFINITY, 0, 1}, {0, 1, 0, NAN},   {0, 1e300, 0, 1},
    };
    for (const Case& c : cases) {
        DoseResponseTimeCourseView view = CourseViewOf(1, 0, {true});
        view.x_min = c.x_min;
        view.x_max = c.x_max;
        view.y_min = c.y_min;
        view.y_max = c.y_max;
        const DoseResponseTimeCourse course = BuildDoseResponseTimeCourse(records, view);
        EXPECT_TRUE(course.traces.empty() && course.highlight.empty() && course.average.empty())
            << c.x_min << " " << c.x_max << " " << c.y_max;
    }
}
