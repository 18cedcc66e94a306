// The arithmetic the cycle modules share, without windows: the cursor range, the moving
// average, the running slope, the graph fractions, the cycle windows and their average, the
// labelled landmarks and the mark texts of a cycle.
#include "CCycleCurves.h"
#include "CMark.h"
#include "CRunningDerivative.h"
#include "CycleMarkText.h"
#include "CycleMarkers.h"
#include "CycleSelection.h"
#include "CycleSmoothing.h"
#include "CycleTraceScale.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// NaN and INF feed the cases with an unusable cursor, rate, reference or range limit. NaN compares
// unequal even to itself, so each such case expects an ordinary number that EXPECT_EQ can match.
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
constexpr double INF = std::numeric_limits<double>::infinity();

// The two cursor positions are cut to whole points, put in order and held at 0 or above. Cursors
// at 10.7 and 3.2 become 3 and 10, so start never lies after end whichever cursor the user dragged
// last.
TEST(CycleSelection, TheCursorsInEitherOrderBoundTheSelection)
{
    struct Case
    {
        const char* name;
        float first;
        float second;
        int64_t start;
        int64_t end;
    };
    // One cursor left of the display is moved to point 0, but with both there nothing would be
    // selected, so the selection becomes the whole display. This is the one case in which the 500
    // passed below shows up in the result.
    const Case cases[] = {
        {"in order, truncated", 3.9f, 10.7f, 3, 10},
        {"reversed", 10.7f, 3.2f, 3, 10},
        {"first left of the display", -5.0f, 20.0f, 0, 20},
        {"both left of the display: everything", -3.0f, -1.0f, 0, 500},
        {"on one point", 7.0f, 7.0f, 7, 7},
        {"a cursor that is not a number counts as point 0", float(NaN), 40.0f, 0, 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CycleSelection s = CycleSelection::FromCursors(c.first, c.second, 500);
        EXPECT_EQ(s.start, c.start);
        EXPECT_EQ(s.end, c.end);
    }
}

TEST(CycleSelection, StartAndLengthInTime)
{
    struct Case
    {
        int64_t start;
        int64_t end;
        float rate;
        int64_t start_ms;
        double duration;
    };
    // The start is cut to whole milliseconds: point 1 at 3 points per second lies at 333.3 ms and
    // gives 333. A duration is points over rate, (4000 - 1500) / 1000 = 2.5 s. A rate of 0 or NaN
    // gives 0 for both instead of a division. The expected third is divided in float and then
    // widened, because 1.0 / 3.0 in double differs by more than EXPECT_DOUBLE_EQ allows.
    const Case cases[] = {
        {1500, 4000, 1000.0f, 1500, 2.5}, {1, 2, 3.0f, 333, double(1.0f / 3.0f)}, {250, 250, 100.0f, 2500, 0.0},
        {100, 200, 0.0f, 0, 0.0},         {100, 200, float(NaN), 0, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.start << " " << c.rate);
        const CycleSelection s{c.start, c.end};
        EXPECT_EQ(s.StartMilliseconds(c.rate), c.start_ms);
        EXPECT_DOUBLE_EQ(s.Duration(c.rate), c.duration);
    }
}

TEST(CycleSelection, SecondsBecomeWholeMillisecondsTowardZero)
{
    // The fraction of a millisecond is dropped, not rounded: 2.9999 s gives 2999, not 3000. NaN
    // has to be caught before the conversion, since converting it to an integer is undefined in
    // C++.
    const std::pair<double, int64_t> cases[] = {
        {0.0, 0}, {1.2345, 1234}, {2.9999, 2999}, {3600.5, 3600500}, {-1.5, -1500}, {NaN, 0},
    };
    for (const auto& [seconds, ms] : cases)
        EXPECT_EQ(CycleSelection::Milliseconds(seconds), ms) << seconds;
}

TEST(CycleMovingAverage, InnerPointsAreWindowMeansAndTheEdgesStay)
{
    struct Case
    {
        const char* name;
        std::deque<float> in;
        int half_width;
        std::deque<float> out;
    };
    // A point gets a mean only where the full window of 2 x half width + 1 points fits; the others
    // keep their input. With half width 2 the third point of 5, 0, 10, 0, 5, 0, 5 becomes (5 + 0 +
    // 10 + 0 + 5) / 5 = 4, while the first two and last two stay. A series shorter than one window
    // is therefore copied whole.
    const Case cases[] = {
        {"no smoothing", {1, 5, 2}, 0, {1, 5, 2}},
        {"a negative width copies", {1, 5, 2}, -3, {1, 5, 2}},
        {"a line stays a line", {1, 2, 3, 4, 5}, 1, {1, 2, 3, 4, 5}},
        {"a zigzag", {0, 3, 0, 3, 0}, 1, {0, 1, 2, 1, 0}},
        {"two edges each side", {5, 0, 10, 0, 5, 0, 5}, 2, {5, 0, 4, 3, 4, 0, 5}},
        {"exactly one window", {3, 6, 9}, 1, {3, 6, 9}},
        {"shorter than one window", {3, 6}, 1, {3, 6}},
        {"empty", {}, 4, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::deque<float> out = CycleMovingAverage(c.in, c.half_width);
        // The loop below indexes both series by the size of the result, so a wrong size has to
        // stop the test here.
        ASSERT_EQ(out.size(), c.out.size());
        for (size_t i = 0; i < out.size(); ++i)
            EXPECT_FLOAT_EQ(out[i], c.out[i]) << i;
    }
}

TEST(CycleMovingAverage, TheWindowMeansHoldAlongALongSeries)
{
    // The running sum is summed afresh every 4096 points: the means on either side of
    // those points and far along equal sums taken afresh.
    const size_t n = 50000;
    std::deque<float> in(n);
    // All values are multiples of 1/8 and exact in float at this size, so the input adds no
    // rounding of its own. The large offset and the jump of 3000 every 1000 points would make
    // drift in a running sum visible.
    for (size_t i = 0; i < n; ++i)
        in[i] = float(100000.0 + double(i % 7) * 0.125 + (i % 1000 == 0 ? 3000.0 : 0.0));
    const int half = 20;
    const std::deque<float> out = CycleMovingAverage(in, half);
    // Points 20 and n - 21 are the first and last with a full window. Point 4116 is 20 + 4096,
    // checked together with its neighbours on both sides, and 30001 lies several fresh sums
    // further on.
    for (size_t i : {size_t(20), size_t(21), size_t(4115), size_t(4116), size_t(4117), size_t(30001), n - 21}) {
        double sum = 0.0;
        // The index is unsigned, so i must be at least half or i - half would wrap round; the
        // smallest point in the list, 20, just meets this.
        for (size_t k = i - half; k <= i + half; ++k)
            sum += in[k];
        EXPECT_FLOAT_EQ(out[i], float(sum / (2 * half + 1))) << i;
    }
}

TEST(CRunningDerivative, TheSlopeOfARampAfterTheWarmUp)
{
    struct Case
    {
        const char* name;
        double step;
        float rate;
        float max;
        float min;
    };
    // Expected is the step per point times the rate: -0.5 x 100 = -50 units per second. The
    // extremes include 0, so a slope that only rises still has the minimum 0, and one that only
    // falls the maximum 0.
    const Case cases[] = {
        {"rising", 2.0, 1000.0f, 2000.0f, 0.0f},
        {"falling", -0.5, 100.0f, 0.0f, -50.0f},
        {"flat", 0.0, 1000.0f, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CRunningDerivative slope(c.rate);
        for (int64_t i = 0; i < 40; ++i) {
            // The ramp begins at 7 rather than 0, so a constant offset has to cancel out of the
            // slope. During the warm-up the result must be exactly 0, not merely small, and later
            // the tolerance grows with the size of the slope.
            const double d = slope.Next(7.0 + c.step * double(i));
            if (i < CRunningDerivative::WARM_UP)
                EXPECT_EQ(d, 0.0) << i;
            else
                EXPECT_NEAR(d, c.step * c.rate, 1e-3 * std::abs(c.step * c.rate) + 1e-9) << i;
        }
        EXPECT_NEAR(slope.m_max, c.max, 1e-2);
        EXPECT_NEAR(slope.m_min, c.min, 1e-2);
    }
}

TEST(CRunningDerivative, AStepIsSpreadOverSixPoints)
{
    // A step of 9 at point 20: the sums of three grow by 9 for three points, and the slope
    // (S(i) - S(i - 3)) x rate / 9 rises 1, 2, 3 and falls 2, 1, 0.
    CRunningDerivative slope(1.0f);
    std::vector<double> d;
    for (int64_t i = 0; i < 30; ++i)
        d.push_back(slope.Next(i < 20 ? 0.0 : 9.0));
    const double expected[] = {1, 2, 3, 2, 1, 0, 0};
    // The check begins at point 10, well before the step, to show that the slope is 0 ahead of it
    // as well. Point 23 as an example: the last three points sum to 27, the sum three points
    // earlier is 9, and (27 - 9) / 9 = 2.
    for (int64_t i = 10; i < 30; ++i) {
        const double e = i >= 20 && i < 27 ? expected[i - 20] : 0.0;
        EXPECT_NEAR(d[size_t(i)], e, 1e-6) << i;
    }
    EXPECT_FLOAT_EQ(slope.m_max, 3.0f);
    EXPECT_FLOAT_EQ(slope.m_min, 0.0f);
}

TEST(CycleTraceScale, FractionsOfTheRangeAndAFlatRangeAtTheBottom)
{
    struct Case
    {
        double value;
        double min;
        double max;
        double fraction;
    };
    // The fraction is (value - min) / (max - min) and is not clamped: -2 in 0..10 gives -0.2. A
    // reversed range still divides, (15 - 10) / (5 - 10) = -1. A range of width 0, or with a limit
    // that is not finite, gives 0, so no NaN reaches a chart.
    const Case cases[] = {
        {5.0, 0.0, 10.0, 0.5}, {-2.0, 0.0, 10.0, -0.2}, {15.0, 10.0, 5.0, -1.0}, {3.0, 3.0, 3.0, 0.0},
        {9.0, 3.0, 3.0, 0.0},  {1.0, -INF, INF, 0.0},   {1.0, NaN, 2.0, 0.0},    {1.0, 0.0, INF, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << " in " << c.min << ".." << c.max);
        EXPECT_DOUBLE_EQ(CycleGraphFraction(c.value, c.min, c.max), c.fraction);
        const float lower = CycleLowerHalf(c.value, c.min, c.max);
        EXPECT_TRUE(std::isfinite(lower));
        EXPECT_FLOAT_EQ(lower, float(c.fraction * 0.5));
    }
    // The upper half maps 0..1 to 0.5..1 and the lower half maps it to 0..0.5, so the two traces
    // share a chart and meet at 0.5.
    EXPECT_FLOAT_EQ(CycleUpperHalf(0.0f), 0.5f);
    EXPECT_FLOAT_EQ(CycleUpperHalf(1.0f), 1.0f);
}

TEST(CycleWindow, TheWindowStartsATenthBeforeItsReferenceAndStaysInsideTheValues)
{
    struct Case
    {
        const char* name;
        double reference;
        int64_t length;
        int64_t start;
        int64_t end;
    };
    // The start is the truncated reference less a tenth of the length, not below 0; the end is
    // start plus length, not above the 1000 values and not below the start. Moving the start to 0
    // does not shorten the window: reference 5 gives 0..100. At the end it is cut, 940..1000. A
    // length of -50 moves the start to 505 and leaves the window empty.
    const Case cases[] = {
        {"inside", 500.0, 100, 490, 590},
        {"near the start", 5.0, 100, 0, 100},
        {"near the end", 950.0, 100, 940, 1000},
        {"past the end", 2000.0, 100, 1990, 1990},
        {"a reference with a fraction", 500.9, 100, 490, 590},
        {"no length", 500.0, 0, 500, 500},
        {"a negative length", 500.0, -50, 505, 505},
        {"a reference that is not a number", NaN, 100, 0, 100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CycleWindow w = CycleWindow::At(c.reference, c.length, 1000);
        EXPECT_EQ(w.start, c.start);
        EXPECT_EQ(w.end, c.end);
    }
}

// Four cycles of ten values each, cycle k all at value k, placed by row value 1.
class CycleCurvesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        for (int k = 0; k < 4; ++k) {
            for (int i = 0; i < 10; ++i)
                values.push_back(float(k));
            // Value 1 is the point where cycle k begins. The 7.0 in value 0 is neither 0 nor 1, so
            // a check mark that Build fails to write is noticed.
            rows.push_back({7.0, double(10 * k)});
        }
        // The cycles hold pointers to the fixture's members, so a test may assign checked or
        // change the rows after SetUp and Build sees the new content.
        cycles.values = &values;
        cycles.rows = &rows;
        cycles.reference = 1;
        cycles.window_length = 10;
        cycles.checked = &checked;
        cycles.y_min = 0.0;
        // With the range 0..4 a value of cycle k is drawn at height k / 4.
        cycles.y_max = 4.0;
    }
    std::deque<float> values;
    std::vector<std::vector<double>> rows;
    std::vector<bool> checked;
    CCycleCurves::Cycles cycles;
    CCycleCurves curves;
};

TEST_F(CycleCurvesTest, TheAverageOfTheCheckedCyclesAndTheSelectedOneAsItIs)
{
    checked = {true, false, true, true};
    cycles.selected = 1;
    curves.Build(cycles);
    EXPECT_EQ(curves.m_checked, 3);
    // Cycles 0, 2 and 3 start at their reference, the first a tenth early (clamped to 0),
    // the others one point early: each window takes one point of the cycle before.
    ASSERT_EQ(curves.m_average.size(), 10u);
    // At place 0 the windows of cycles 2 and 3 start at points 19 and 29, which still carry the
    // values 1 and 2. At place 5 they are inside their own cycles, giving (0 + 2 + 3) / 3, and
    // over the range of 4 that is drawn at 5 / 12.
    EXPECT_DOUBLE_EQ(curves.m_average[0], (0.0 + 1.0 + 2.0) / 3.0);
    EXPECT_DOUBLE_EQ(curves.m_average[5], (0.0 + 2.0 + 3.0) / 3.0);
    ASSERT_EQ(curves.m_average_points.size(), 10u);
    EXPECT_DOUBLE_EQ(curves.m_average_points[5].x, 0.5);
    EXPECT_DOUBLE_EQ(curves.m_average_points[5].y, 5.0 / 12.0);
    // Cycle 1 is not checked but is drawn all the same. Its window starts at 10 - 1 = 9, a point
    // of cycle 0, so its curve begins at height 0 and goes on at 1 / 4.
    EXPECT_EQ(curves.m_selected, 1);
    EXPECT_EQ(curves.m_selected_start, 9);
    ASSERT_EQ(curves.m_selected_points.size(), 10u);
    EXPECT_DOUBLE_EQ(curves.m_selected_points[0].y, 0.0);
    EXPECT_DOUBLE_EQ(curves.m_selected_points[1].y, 0.25);
    // The check marks are written into value 0 of the rows.
    for (size_t k = 0; k < rows.size(); ++k)
        EXPECT_EQ(rows[k][0], checked[k] ? 1.0 : 0.0) << k;
}

TEST_F(CycleCurvesTest, WithNoCycleCheckedThereIsNoAverage)
{
    struct Case
    {
        const char* name;
        std::vector<bool> checked;
        int selected;
    };
    const Case cases[] = {
        {"none checked, one selected", {false, false, false, false}, 2},
        {"no check marks at all", {}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        checked = c.checked;
        cycles.selected = c.selected;
        curves.Build(cycles);
        EXPECT_EQ(curves.m_checked, 0);
        EXPECT_TRUE(curves.m_average.empty());
        EXPECT_TRUE(curves.m_average_points.empty());
        // The selected curve does not depend on the check marks; -1 stands for no selection and
        // leaves it empty.
        EXPECT_EQ(curves.m_selected_points.empty(), c.selected < 0);
        for (const std::vector<double>& row : rows)
            EXPECT_EQ(row[0], 0.0);
    }
}

TEST_F(CycleCurvesTest, WindowsCutByTheEndAddOnlyTheirPoints)
{
    checked = {false, false, false, true};
    cycles.window_length = 20;
    curves.Build(cycles);
    // Cycle 3 starts at 28 and the values end at 40: twelve points, the rest 0.
    ASSERT_EQ(curves.m_average.size(), 20u);
    // Points 28 and 29 belong to cycle 2, so the average begins at 2 before it reaches 3. It keeps
    // the full window length although only twelve places receive a value.
    EXPECT_DOUBLE_EQ(curves.m_average[0], 2.0);
    EXPECT_DOUBLE_EQ(curves.m_average[11], 3.0);
    EXPECT_DOUBLE_EQ(curves.m_average[12], 0.0);
}

TEST(CycleMarkers, TheShownLandmarksInOrderAndTheMissingOnesLeftOut)
{
    std::deque<float> values;
    for (int i = 0; i < 100; ++i)
        values.push_back(float(i) / 10.0f);
    // Row values 0..5: points 20, -1 (never met), 150 (outside), 95, 0, a number past the row.
    const std::vector<double> row = {20.0, -1.0, 150.0, 95.0, 0.0};
    // Each entry has its label, the place in the row that holds its point, an offset added to its
    // height, and whether that height may leave 0..1. The top mark comes to 0.95 + 0.2 = 1.15 and
    // is held at 1, while the free one at the same point keeps 1.15.
    const std::vector<CycleMarkerSpec> shown = {
        {"A", 0, 0.1, false},   {"missing", 1, 0.0, false}, {"outside", 2, 0.0, false},      {"top", 3, 0.2, false},
        {"free", 3, 0.2, true}, {"floor", 4, -0.3, false},  {"past the row", 9, 0.0, false},
    };
    const CycleMarkers m = CycleMarkers::Of(shown, row, 10, values, 0.0, 10.0);
    EXPECT_EQ(m.labels, (std::vector<wxString>{"A", "top", "free", "floor"}));
    ASSERT_EQ(m.x.size(), 4u);
    EXPECT_FLOAT_EQ(m.x[0], 10.0f);
    EXPECT_FLOAT_EQ(m.y[0], 0.3f);
    EXPECT_FLOAT_EQ(m.x[1], 85.0f);
    EXPECT_FLOAT_EQ(m.y[1], 1.0f);
    EXPECT_FLOAT_EQ(m.y[2], float(0.95 + 0.2));
    // Only the height is clamped. The place along the window is point less start, 0 - 10 = -10,
    // and may lie left of it.
    EXPECT_FLOAT_EQ(m.x[3], -10.0f);
    EXPECT_FLOAT_EQ(m.y[3], 0.0f);
}

CMark MarkAt(const wxString& text, long sample, int64_t display, MARK_TYPE type = MARK_ORDINARY)
{
    // Sample and display point are set separately, so a test can make them disagree and show which
    // of the two is used.
    CMark mark(text, 0, sample, 0, false, type);
    mark.SetDisplayIndex(long(display));
    return mark;
}

TEST(CycleMarkText, MarksArePlacedByTheirDisplayPoint)
{
    // A display of two samples per point that starts 1000 samples into its block: the
    // sample indices lie far from the display points.
    const std::vector<CMark> marks = {
        MarkAt("before;", 1198, 99),
        MarkAt("first;", 1200, 100),
        MarkAt("hidden;", 1300, 150, MARK_REMOTE_HIDDEN),
        MarkAt("device;", 1350, 175, MARK_DEVICE),
        MarkAt("last in;", 1398, 199),
        MarkAt("next;", 1400, 200),
    };
    struct Case
    {
        int64_t first;
        int64_t last;
        const char* text;
    };
    // The first point belongs to the stretch and the last does not: display point 199 is in
    // 100..200, while 200 falls to the next stretch. The stretch 1200..1400 covers sample indices
    // of the marks and must find nothing. Remote hidden marks are left out, device marks are kept.
    const Case cases[] = {
        {100, 200, "first;device;last in;"}, {0, 100, "before;"}, {200, 300, "next;"}, {1200, 1400, ""}, {150, 150, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CycleMarkText(marks, c.first, c.last), c.text) << c.first << ".." << c.last;
}

} // namespace
