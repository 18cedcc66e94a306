// The dose-response module's Hill fit: the curve, which rows are fitted, the start values
// and typed guesses, the fit's outcome, the drawn curve and the residues.
#include "HillFit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

// Checks the Hill fit from table columns to chart series. HillFitPoints selects the rows,
// HillStartValues and ApplyHillGuesses supply the starting parameters, FitHill returns an outcome,
// and the curve, residues and message are derived from that outcome. Parameters are ordered slope,
// top, bottom and log10 of the midpoint concentration. Responses computed here from known
// parameters let a fit be compared with the truth; rows without a positive concentration have no
// logarithm and get 0.
std::vector<double> HillTestResponses(const std::vector<double>& concentrations, const HillParameters& p)
{
    std::vector<double> y;
    for (double c : concentrations)
        y.push_back(c > 0 ? HillEquation(std::log10(c), p.data()) : 0.0);
    return y;
}

// Keeps the module's own control settings and turns off only the progress output, so these fits
// run with the same tolerances.
lm_control_struct QuietHillControl()
{
    lm_control_struct control = HillFitControl();
    control.printflags = 0;
    return control;
}

} // namespace

TEST(HillFit, EquationValues)
{
    // With top 100, bottom 0 and midpoint 0, the curve is 100 / (1 + 10^-x): 100 / 1.1 one decade
    // above the midpoint and 100 / 11 one decade below.
    const HillParameters p{1, 100, 0, 0};
    EXPECT_NEAR(HillEquation(1, p.data()), 100 / 1.1, 1e-12);
    EXPECT_NEAR(HillEquation(-1, p.data()), 100 / 11.0, 1e-12);
    for (double slope : {0.3, 1.0, 2.5, -1.5}) {
        // At the midpoint the slope cancels out, leaving the mean of top and bottom: (40 - 10) / 2
        // = 15.
        const HillParameters q{slope, 40, -10, -6.2};
        EXPECT_DOUBLE_EQ(HillEquation(-6.2, q.data()), 15.0) << slope;
    }
}

// Only concentrations above 0 with a finite response row are points; the row numbers stay
// those of the table, so residues land in their own rows.
TEST(HillFit, PointsSkipRowsWithoutConcentrationOrResponse)
{
    const double nan = std::nan("");
    // Rows 1, 3 and 5 fail on their concentration and row 6 on its response. Row 7 has no response
    // at all, as the second list is one shorter, which leaves rows 0, 2 and 4.
    const std::vector<double> conc{1, 0, 10, -5, 100, nan, 1000, 0};
    const std::vector<double> resp{10, 20, 50, 30, 90, 40, nan};
    const std::vector<HillPoint> points = HillFitPoints(conc, resp);
    ASSERT_EQ(points.size(), 3u);
    const size_t rows[] = {0, 2, 4};
    for (size_t i = 0; i < points.size(); ++i) {
        EXPECT_EQ(points[i].row, rows[i]);
        EXPECT_DOUBLE_EQ(points[i].log_conc, std::log10(conc[rows[i]]));
        EXPECT_EQ(points[i].response, resp[rows[i]]);
    }
    EXPECT_TRUE(HillFitPoints(conc, {}).empty()) << "no results row yet: nothing to fit";
}

// The expected ends match the logarithm cut towards zero and moved one decade outwards: 20 gives
// 1.30, then 2; 3e-5 gives -4.52, then -3; 0.5 gives -0.30, then -1.
TEST(HillFit, DecadeRangeFromSmallestAndLargest)
{
    struct Case
    {
        std::vector<double> conc;
        bool set;
        double min, max;
    } cases[] = {
        {{1, 10, 100}, true, -1, 3},         {{1, 10, 100, 0}, true, -1, 3}, // the spare row
        {{100, 1, 10}, true, -1, 3},                                         // unsorted table
        {{1e-9, 1e-7, 3e-5}, true, -10, -3}, {{0.5, 2, 20}, true, -1, 2},
        {{1, 10, 0}, false, 7, 8},           {{}, false, 7, 8},
    };
    for (const Case& c : cases) {
        // These values must survive when no range is set. The row {1, 10, 0} yields only two
        // points, and the function then returns false and leaves both alone.
        double min = 7, max = 8;
        const std::vector<HillPoint> points = HillFitPoints(c.conc, std::vector<double>(c.conc.size(), 1.0));
        EXPECT_EQ(HillDecadeRange(points, min, max), c.set);
        EXPECT_EQ(min, c.min);
        EXPECT_EQ(max, c.max);
    }
}

TEST(HillFit, StartValuesAndTypedGuesses)
{
    const std::vector<HillPoint> points = HillFitPoints({1, 10, 100}, {10, 50, 90});
    const HillParameters automatic{1, 90, 10, 0};
    EXPECT_EQ(HillStartValues(points), automatic);
    // Without points the top still starts one above the bottom, so the two are not equal.
    EXPECT_EQ(HillStartValues({}), (HillParameters{1, 0, -1, 0}));
    // Negative responses are used as they are: the largest, -2, becomes the top and the smallest,
    // -4, the bottom.
    EXPECT_EQ(HillStartValues(HillFitPoints({1, 10}, {-4, -2})), (HillParameters{1, -2, -4, 0}));

    struct Case
    {
        // A number at the start is taken and a unit after it ignored. Text without one is refused,
        // as are inf, nan and 1e999, which is too large for a double; the value then stays 0.
        std::string text;
        bool taken;
        double value;
    } cases[] = {
        {"2", true, 2},      {" -1.5e1 mM", true, -15}, {"+3.25", true, 3.25}, {".5x", true, 0.5},
        {"", false, 0},      {"abc", false, 0},         {"inf", false, 0},     {"nan", false, 0},
        {"1e999", false, 0}, {"-", false, 0},           {"e5", false, 0},
    };
    for (const Case& c : cases) {
        double value = 0;
        EXPECT_EQ(HillGuessValue(c.text, value), c.taken) << c.text;
        EXPECT_EQ(value, c.value) << c.text;
    }
    HillParameters p = automatic;
    // The guesses match the parameters by position. The first two are unusable and keep 1 and 90,
    // while 12 and 2 replace the bottom and the midpoint.
    ApplyHillGuesses(p, {"", "x", "12 units", "2"});
    EXPECT_EQ(p, (HillParameters{1, 90, 12, 2}));
}

TEST(HillFit, ControlIsTheLibraryDefaultWithProgressPrinted)
{
    const lm_control_struct control = HillFitControl();
    EXPECT_EQ(control.printflags, 3);
    EXPECT_EQ(control.ftol, lm_control_double.ftol);
    EXPECT_EQ(control.patience, lm_control_double.patience);
    // Capturing has to begin before the fit, because the library prints while it runs. FitHill
    // gets no control here, so its default one must do the printing.
    testing::internal::CaptureStdout();
    const std::vector<double> conc{1e-3, 1e-2, 1e-1, 1, 10, 100};
    FitHill(HillFitPoints(conc, HillTestResponses(conc, {1, 100, 0, -0.5})), {1, 100, 0, 0});
    EXPECT_NE(testing::internal::GetCapturedStdout().find("Levenberg-Marquardt"), std::string::npos);
}

// Exact points are fitted back to their parameters; the curve and the residues follow.
TEST(HillFit, ExactPointsFitBackWithCurveAndResidues)
{
    const HillParameters truth{1.3, 95, 4, 0.7};
    // The 0 in row 2 yields no point, so six points are fitted and the table keeps seven rows.
    const std::vector<double> conc{0.01, 0.1, 0, 1, 10, 100, 1000};
    const std::vector<HillPoint> points = HillFitPoints(conc, HillTestResponses(conc, truth));
    const HillFitOutcome fit = FitHill(points, HillStartValues(points), QuietHillControl());
    ASSERT_TRUE(fit.fitted);
    // The tolerance grows with the parameter: 9.5e-5 for the top of 95, but 1e-6 for the midpoint
    // 0.7.
    for (int k = 0; k < HILL_PARAMETER_COUNT; ++k)
        EXPECT_NEAR(fit.p[k], truth[k], 1e-6 * std::max(1.0, std::abs(truth[k]))) << k;
    EXPECT_TRUE(HillFitMessage(fit, points.size()).empty());

    const std::vector<DoseResponseChartPoint> curve = HillCurve(fit, -3, 4, 0, 100);
    ASSERT_EQ(curve.size(), 100u);
    EXPECT_DOUBLE_EQ(curve.front().x, 0.0);
    // The 100 points lie at i / 100 of the width, so the last is at 0.99 and not at the right
    // edge.
    EXPECT_NEAR(curve.back().x, 0.99, 1e-12);
    // Position 0.5 on the axis from -3 to 4 is -3 + 0.5 * 7 = 0.5, and the y range of 100 scales
    // the height.
    EXPECT_NEAR(curve[50].y, HillEquation(0.5, fit.p.data()) / 100, 1e-12);

    const std::vector<double> residues = HillResidues(fit, points, conc.size());
    ASSERT_EQ(residues.size(), conc.size());
    // The skipped row keeps residue 0. The others hold fitted minus measured, stored under the
    // table row and not the point's index.
    EXPECT_EQ(residues[2], 0.0);
    for (const HillPoint& point : points)
        EXPECT_NEAR(residues[point.row], HillEquation(point.log_conc, fit.p.data()) - point.response, 1e-12);

    const std::vector<DoseResponseChartPoint> shown = HillMeasuredPoints(points, -3, 4, 0, 100);
    ASSERT_EQ(shown.size(), points.size());
    // The first concentration, 0.01, has logarithm -2, which lies (-2 + 3) / 7 along the axis.
    EXPECT_DOUBLE_EQ(shown[0].x, 1.0 / 7);
}

// Too few points or a fit that stops is no result: no fitted values, no curve, residues 0,
// and a message instead of the start values posing as the fit.
TEST(HillFit, FailedFitsShowNoResult)
{
    // The row with concentration 0 drops out, leaving three points for four parameters, which the
    // library rejects as invalid input.
    const std::vector<HillPoint> three = HillFitPoints({1, 10, 100, 0}, {10, 50, 90, 0});
    const HillParameters start = HillStartValues(three);
    const HillFitOutcome few = FitHill(three, start, QuietHillControl());
    EXPECT_FALSE(few.fitted);
    EXPECT_EQ(few.status.outcome, LM_INVALID_INPUT);
    // The start values remain in p after a failure, so callers must look at fitted before using
    // them.
    EXPECT_EQ(few.p, start);
    EXPECT_TRUE(HillCurve(few, -1, 3, 0, 100).empty());
    // The list is as long as the table, four rows, not as the three points.
    EXPECT_EQ(HillResidues(few, three, 4), std::vector<double>(4, 0.0));
    EXPECT_NE(HillFitMessage(few, three.size()).find("at least 4"), std::string::npos);

    // A Top of 1e308 against a Bottom of -1e308 makes every residual overflow.
    const std::vector<HillPoint> four = HillFitPoints({1, 10, 100, 1000}, {10, 50, 90, 95});
    const HillFitOutcome stopped = FitHill(four, {1, 1e308, -1e308, 0}, QuietHillControl());
    EXPECT_FALSE(stopped.fitted);
    EXPECT_EQ(stopped.status.outcome, LM_STOPPED);
    EXPECT_TRUE(HillCurve(stopped, -1, 4, 0, 100).empty());
    EXPECT_EQ(HillResidues(stopped, four, 4), std::vector<double>(4, 0.0));
    EXPECT_FALSE(HillFitMessage(stopped, four.size()).empty());

    const HillFitOutcome none = FitHill({}, HillStartValues({}), QuietHillControl());
    EXPECT_FALSE(none.fitted);
    EXPECT_TRUE(HillResidues(none, {}, 0).empty());
}

// A range of zero width or not finite draws no series.
TEST(HillFit, UndrawableRangesGiveNoSeries)
{
    HillFitOutcome fit;
    // Marked as fitted by hand, so that an empty curve can only come from the range.
    fit.fitted = true;
    fit.p = {1, 100, 0, 0};
    const std::vector<HillPoint> points = HillFitPoints({1, 10}, {10, 50});
    const double inf = INFINITY;
    struct Case
    {
        // In the last case both ends are finite, but their difference overflows to infinity, so
        // the width has to be checked as well as the ends.
        double x_min, x_max, y_min, y_max;
    } cases[] = {{2, 2, 0, 1}, {0, 1, 5, 5}, {-inf, 3, 0, 1}, {0, 1, 0, std::nan("")}, {-1e308, 1e308, 0, 1}};
    for (const Case& c : cases) {
        EXPECT_TRUE(HillCurve(fit, c.x_min, c.x_max, c.y_min, c.y_max).empty()) << c.x_min << " " << c.y_max;
        EXPECT_TRUE(HillMeasuredPoints(points, c.x_min, c.x_max, c.y_min, c.y_max).empty());
    }
    EXPECT_FALSE(DoseResponseRangeDrawable(1, 1));
    EXPECT_TRUE(DoseResponseRangeDrawable(3, -1)) << "a reversed range still has a width";
}
