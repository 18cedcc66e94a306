// The multi-point calibration fits: the texts of each form, R and the sum of squared
// errors, the messages that stop a fit, the polynomial's order cut and failure codes, the
// chart's points and the equation text read back by the parser. Values against scipy:
// tests/tools/test_mpcal_fits.py.
#include "CMultiPointCalFit.h"

#include "CPlurimondConstants.h"
#include "FunctionParser.h"

#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <regex>
#include <string>
#include <utility>
#include <vector>

namespace {

using Rows = std::vector<std::pair<wxString, wxString>>;

Rows MpcalRows(const std::vector<std::pair<double, double>>& points)
{
    Rows rows;
    for (const auto& [x, y] : points)
        rows.emplace_back(wxString::FromCDouble(x), wxString::FromCDouble(y));
    return rows;
}

// The text with every number replaced by `mark`, for texts whose digits depend on rounding.
std::string MpcalShape(const wxString& text, const char* mark)
{
    static const std::regex number("-?[0-9]+(\\.[0-9]*)?(e[-+]?[0-9]+)?|%f");
    return std::regex_replace(text.ToStdString(), number, mark);
}

TEST(MultiPointCalFit, EachFormWritesItsTextsRAndSumOfSquares)
{
    struct Case
    {
        const char* what;
        int form;
        std::vector<std::pair<double, double>> points;
        const char* equation;
        const char* display;
        double r;
        bool r_shown;
    };
    const Case cases[] = {
        {"linear through two rows",
         CMultiPointCalFit::FORM_LINEAR,
         {{1, 3}, {2, 5}},
         "2*A+1",
         "Equation: y = 2.000000x + 1.000000",
         1.0,
         true},
        {"linear falling",
         CMultiPointCalFit::FORM_LINEAR,
         {{0, 1}, {1, -1}},
         "-2*A+1",
         "Equation: y = -2.000000x + 1.000000",
         -1.0,
         true},
        // Syy is 0: R is shown as 0.
        {"linear constant",
         CMultiPointCalFit::FORM_LINEAR,
         {{1, 2}, {2, 2}, {3, 2}},
         "0*A+2",
         "Equation: y = 0.000000x + 2.000000",
         0.0,
         true},
        // Single-precision logarithms: the display's last digit may fall either way.
        {"logarithmic",
         CMultiPointCalFit::FORM_LOGARITHMIC,
         {{1, 4}, {M_E * M_E, 10}},
         nullptr,
         "Equation: y = %flog(x) + %f",
         1.0,
         true},
        {"exponential",
         CMultiPointCalFit::FORM_EXPONENTIAL,
         {{0, 2}, {1, 2 * M_E}, {2, 2 * M_E * M_E}},
         nullptr,
         "Equation: y = %fexp(%fx)",
         1.0,
         true},
        {"polynomial of order 1",
         CMultiPointCalFit::FORM_POLYNOMIAL,
         {{0, 1}, {1, 3}, {2, 5}},
         "1+A*2",
         "Equation: y = 1.000000+2.000000x^1",
         0.0,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CMultiPointCalFit fit;
        ASSERT_EQ(fit.Fit(MpcalRows(c.points), c.form, 1), CMultiPointCalFit::FIT_DONE) << fit.m_message;
        if (c.equation)
            EXPECT_EQ(fit.m_equation_text, c.equation);
        EXPECT_EQ(MpcalShape(fit.m_display_text, "%f"), MpcalShape(c.display, "%f"));
        EXPECT_EQ(fit.m_r_shown, c.r_shown);
        if (c.r_shown) {
            EXPECT_NEAR(fit.m_r, c.r, 1e-6);
            EXPECT_EQ(fit.m_r_text, wxString::Format("R Value = %f", fit.m_r));
        }
        EXPECT_NEAR(fit.m_sse, 0.0, 1e-9);
        EXPECT_EQ(fit.m_sse_text, wxString::Format("Sum of Squared Errors = %f", fit.m_sse));
        ASSERT_EQ(fit.m_fitted.size(), c.points.size());
        for (size_t j = 0; j < c.points.size(); ++j)
            EXPECT_NEAR(fit.m_fitted[j], c.points[j].second, 1e-5 * std::max(1.0, std::abs(c.points[j].second)));
    }
}

TEST(MultiPointCalFit, ExponentialWithConstantFitsTheLogOfTheValuesAboveTheConstant)
{
    // y = 3 e^(-x) + 1 sampled where the estimate of the constant lies below every value.
    std::vector<std::pair<double, double>> points;
    for (int i = 0; i < 12; ++i)
        points.emplace_back(0.5 * i, 3.0 * std::exp(-0.5 * i) + 1.0);
    CMultiPointCalFit fit;
    ASSERT_EQ(fit.Fit(MpcalRows(points), CMultiPointCalFit::FORM_EXPONENTIAL_CONSTANT, 2), CMultiPointCalFit::FIT_DONE);
    EXPECT_TRUE(fit.m_r_shown);
    EXPECT_TRUE(fit.m_display_text.StartsWith("Equation: y = ")) << fit.m_display_text;
    EXPECT_TRUE(fit.m_display_text.Contains("exp(")) << fit.m_display_text;
    EXPECT_TRUE(fit.m_display_text.Contains(")+ ")) << fit.m_display_text;
    // The constant is an estimate from the first and last rows: the line of the logarithms
    // is close, not exact.
    EXPECT_LT(fit.m_r, -0.9);
}

TEST(MultiPointCalFit, ValuesOutsideTheLogarithmsDomainStopTheFitWithAMessage)
{
    struct Case
    {
        const char* what;
        int form;
        std::vector<std::pair<double, double>> points;
    };
    const Case cases[] = {
        {"logarithmic with a current value of 0", CMultiPointCalFit::FORM_LOGARITHMIC, {{1, 1}, {0, 2}, {3, 3}}},
        {"exponential with a calibrated value of -1", CMultiPointCalFit::FORM_EXPONENTIAL, {{1, 1}, {2, -1}}},
        {"exponential with constant and a value of -1",
         CMultiPointCalFit::FORM_EXPONENTIAL_CONSTANT,
         {{1, 1}, {2, -1}, {3, 2}}},
        // The constant estimated from 1 + 1 is (102 - 12) / (12 - 3) = 10: ln(10 - c) has no value.
        {"exponential with constant, a value on the constant",
         CMultiPointCalFit::FORM_EXPONENTIAL_CONSTANT,
         {{0, 1}, {1, 10}, {2, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CMultiPointCalFit fit;
        ASSERT_EQ(fit.Fit(MpcalRows({{1, 3}, {2, 5}}), CMultiPointCalFit::FORM_LINEAR, 2), CMultiPointCalFit::FIT_DONE);
        const wxString display = fit.m_display_text;
        const wxString sse = fit.m_sse_text;
        EXPECT_EQ(fit.Fit(MpcalRows(c.points), c.form, 2), CMultiPointCalFit::FIT_STOPPED);
        EXPECT_EQ(fit.m_message, "Log functions take only positive numbers");
        EXPECT_FALSE(fit.m_message_is_error);
        EXPECT_EQ(fit.m_equation_text, "2*A+1");
        EXPECT_EQ(fit.m_display_text, display);
        EXPECT_EQ(fit.m_sse_text, sse);
        EXPECT_TRUE(fit.m_r_shown);
    }
}

TEST(MultiPointCalFit, PolynomialOrderIsCutToTheRowsAndItsTextsRepeatTheVariable)
{
    CMultiPointCalFit fit;
    // Three rows at order 4: the fit uses order 1, two terms.
    ASSERT_EQ(fit.Fit(MpcalRows({{0, 1}, {1, 2}, {2, 3}}), CMultiPointCalFit::FORM_POLYNOMIAL, 4.7),
              CMultiPointCalFit::FIT_DONE);
    EXPECT_EQ(fit.m_order_set, 1);
    EXPECT_EQ(fit.m_equation_text, "1+A*1");
    // Order 3 through a cubic: every term of the shape c0+A*c1+A*A*c2+A*A*A*c3.
    std::vector<std::pair<double, double>> cubic;
    for (int i = -3; i <= 3; ++i)
        cubic.emplace_back(i, 1 + 2 * i - i * i + 0.5 * i * i * i);
    ASSERT_EQ(fit.Fit(MpcalRows(cubic), CMultiPointCalFit::FORM_POLYNOMIAL, 3), CMultiPointCalFit::FIT_DONE);
    EXPECT_EQ(fit.m_order_set, -1);
    EXPECT_EQ(MpcalShape(fit.m_equation_text, "c"), "c+A*c+A*A*c+A*A*A*c") << fit.m_equation_text;
    EXPECT_EQ(fit.m_display_text, "Equation: y = 1.000000+2.000000x^1+-1.000000x^2+0.500000x^3");
    EXPECT_FALSE(fit.m_r_shown);
}

// The L1 routines' failure codes are shown and the previous equation stays.
TEST(MultiPointCalFit, PolynomialFailureCodesAreReportedAndKeepTheEquation)
{
    CMultiPointCalFit fit;
    ASSERT_EQ(fit.Fit(MpcalRows({{1, 3}, {2, 5}}), CMultiPointCalFit::FORM_LINEAR, 2), CMultiPointCalFit::FIT_DONE);
    // A negative order leaves no polynomial to fit: 71.
    EXPECT_EQ(fit.Fit(MpcalRows({{0, 1}, {1, 2}, {2, 3}}), CMultiPointCalFit::FORM_POLYNOMIAL, -1),
              CMultiPointCalFit::FIT_STOPPED);
    EXPECT_TRUE(fit.m_message_is_error);
    EXPECT_EQ(fit.m_message, CPlurimondConstants::GetError(71));
    EXPECT_EQ(fit.m_equation_text, "2*A+1");
    // Values no simplex can pivot on end in 72.
    EXPECT_EQ(fit.Fit({{"0", "inf"}, {"1", "inf"}, {"2", "inf"}, {"3", "inf"}}, CMultiPointCalFit::FORM_POLYNOMIAL, 1),
              CMultiPointCalFit::FIT_STOPPED);
    EXPECT_EQ(fit.m_message, CPlurimondConstants::GetError(72));
    EXPECT_EQ(fit.m_equation_text, "2*A+1");
}

TEST(MultiPointCalFit, MypolfitFitsTheLinePastAnOutlier)
{
    const std::deque<float> x{0, 1, 2, 3, 4};
    const std::deque<float> y{0, 1, 2, 3, 20};
    double c[3] = {};
    // More points asked for than the lists hold: cut to their length.
    ASSERT_EQ(CMultiPointCalFit::Mypolfit(9, 1, x, y, c), 0);
    EXPECT_NEAR(c[0], 0.0, 1e-12);
    EXPECT_NEAR(c[1], 1.0, 1e-12);
    EXPECT_EQ(CMultiPointCalFit::Mypolfit(2, 1, x, y, c), 71);
}

TEST(MultiPointCalFit, ChartPointsAreNormalisedAndTheCurveHasAHundredPoints)
{
    CMultiPointCalFit fit;
    ASSERT_EQ(fit.Fit(MpcalRows({{1, 3}, {2, 5}, {4, 9}}), CMultiPointCalFit::FORM_LINEAR, 2),
              CMultiPointCalFit::FIT_DONE);
    ASSERT_EQ(fit.m_curve_points.size(), 100u);
    const double xspan = 1.1 * 4 + 0.00001 - 1;
    const double yspan = 1.1 * 9 + 0.00001 - 3;
    for (size_t i = 0; i < 100; ++i) {
        EXPECT_DOUBLE_EQ(fit.m_curve_points[i].first, i / 100.0);
        const double x = 1 + xspan * i / 100.0;
        EXPECT_NEAR(fit.m_curve_points[i].second, (2 * x + 1 - 3) / yspan, 1e-12);
    }
    ASSERT_EQ(fit.m_data_points.size(), 3u);
    EXPECT_FLOAT_EQ(static_cast<float>(fit.m_data_points[2].first), static_cast<float>(3 / xspan));
    EXPECT_FLOAT_EQ(static_cast<float>(fit.m_data_points[2].second), static_cast<float>(6 / yspan));
}

TEST(MultiPointCalFit, CellsReadTheirLeadingNumberOrRepeatTheRowAbove)
{
    CMultiPointCalFit fit;
    ASSERT_EQ(fit.Fit({{" 1 ", "3 V"}, {"x", "5"}, {"2", ""}, {"1e999", "7"}}, CMultiPointCalFit::FORM_LINEAR, 2),
              CMultiPointCalFit::FIT_DONE);
    EXPECT_EQ(fit.m_x, (std::deque<float>{1, 1, 2, 2}));
    EXPECT_EQ(fit.m_y, (std::deque<float>{3, 5, 5, 7}));
    // Fewer than two rows: nothing changes.
    const wxString equation = fit.m_equation_text;
    EXPECT_EQ(fit.Fit({{"1", "2"}}, CMultiPointCalFit::FORM_LINEAR, 2), CMultiPointCalFit::FIT_TOO_FEW_ROWS);
    EXPECT_EQ(fit.m_equation_text, equation);
    EXPECT_EQ(fit.m_x.size(), 4u);
}

// A slope far below six decimals keeps every digit, so the computed channel applies it.
TEST(MultiPointCalFit, SmallSlopeSurvivesTheEquationText)
{
    CMultiPointCalFit fit;
    ASSERT_EQ(fit.Fit(MpcalRows({{0, 0}, {1000000, 0.2}}), CMultiPointCalFit::FORM_LINEAR, 2),
              CMultiPointCalFit::FIT_DONE);
    FunctionParser parser;
    ASSERT_EQ(parser.Parse(fit.m_equation_text.wc_str(), 1, 'A'), -1) << fit.m_equation_text;
    EXPECT_NEAR(parser.Eval(500000.0), 0.1, 1e-9);
    EXPECT_NEAR(fit.m_fitted[1], 0.2f, 1e-7);
    EXPECT_NEAR(fit.m_sse, 0.0, 1e-12);
    // The display text keeps six decimals.
    EXPECT_EQ(fit.m_display_text, "Equation: y = 0.000000x + 0.000000");
}

// An equation that does not compile (a form whose divisor is 0) keeps the sum of squares
// and the chart of the previous fit.
TEST(MultiPointCalFit, EquationThatDoesNotCompileKeepsTheChart)
{
    CMultiPointCalFit fit;
    ASSERT_EQ(fit.Fit(MpcalRows({{1, 3}, {2, 5}}), CMultiPointCalFit::FORM_LINEAR, 2), CMultiPointCalFit::FIT_DONE);
    const std::vector<CMultiPointCalFit::Point> curve = fit.m_curve_points;
    const wxString sse = fit.m_sse_text;
    EXPECT_EQ(fit.Fit(MpcalRows({{2, 3}, {2, 5}}), CMultiPointCalFit::FORM_LINEAR, 2),
              CMultiPointCalFit::FIT_NOT_COMPILED);
    EXPECT_NE(fit.m_equation_text, "2*A+1");
    EXPECT_EQ(fit.m_curve_points, curve);
    EXPECT_EQ(fit.m_sse_text, sse);
    // No form: the equation text stays and is evaluated again.
    fit.m_equation_text = "3*A";
    EXPECT_EQ(fit.Fit(MpcalRows({{1, 3}, {2, 6}}), 7, 2), CMultiPointCalFit::FIT_DONE);
    EXPECT_EQ(fit.m_equation_text, "3*A");
    EXPECT_NEAR(fit.m_sse, 0.0, 1e-12);
}

} // namespace
