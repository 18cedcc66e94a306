#include "CCurveFit.h"
#include "FunctionParser.h"
#include "ZvoTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

using V = std::vector<double>;

// The sum of squared residuals of an expression over A, as FitData forms it.
double SseOf(const std::string& expression, const V& x, const V& y)
{
    FunctionParser parser;
    const std::wstring wide(expression.begin(), expression.end());
    EXPECT_EQ(parser.Parse(wide.c_str(), 1, 'A'), -1) << expression;
    double sse = 0;
    for (size_t i = 0; i < std::min(x.size(), y.size()); ++i) {
        const double e = parser.Eval(x[i]);
        if (parser.GetEvalError() == 0)
            sse += (e - y[i]) * (e - y[i]);
    }
    return sse;
}

TEST(CurveFit, ExpressionTexts)
{
    EXPECT_EQ(CCurveFit::BuildExpression(1, {0.5, 1.25, -0.03}), "0.500000+A*1.250000+A*A*-0.030000");
    EXPECT_EQ(CCurveFit::BuildExpression(0, {1, 2}), "2.000000*A+1.000000");
    EXPECT_EQ(CCurveFit::BuildExpression(2, {1, 2}), "2.000000*log(A)+1.000000");
    EXPECT_EQ(CCurveFit::BuildExpression(3, {2, 0.5}), "2.000000*exp(0.500000*A)");
    EXPECT_EQ(CCurveFit::BuildExpression(4, {2, -0.5, 3}), "2.000000*exp(-0.500000*A)+3.000000");
    EXPECT_EQ(CCurveFit::BuildExpression(7, {2, -0.5, 3}), "A");
    EXPECT_EQ(CCurveFit::BuildExpression(1, {1234567.1234567}), "1234567.123457");
}

TEST(CurveFit, ExpressionTextsIgnoreTheUserLocale)
{
    zvotest::ScopedNumericLocale german("de_DE.UTF-8");
    if (!german.IsOk())
        GTEST_SKIP() << "de_DE.UTF-8 is not installed";
    CCurveFit fit;
    double r = 0, sse = 0;
    V c;
    EXPECT_EQ(fit.FitData(0, {1, 2}, {3, 5}, r, sse, c, 0), 0);
    EXPECT_EQ(CCurveFit::BuildExpression(0, c), "2.000000*A+1.000000");
}

TEST(CurveFit, ClosedFormModelsOnExactData)
{
    struct Case
    {
        int model;
        V x, y;
        V coefficients;
        double r;
    };
    V x3, y3, y4, x2, y2;
    for (int i = 0; i < 12; ++i) {
        x3.push_back(0.25 * i);
        y3.push_back(2 * std::exp(0.5 * x3.back()));
        y4.push_back(3 * std::exp(-0.4 * x3.back()) + 1.5);
        x2.push_back(1 + i);
        y2.push_back(0.75 * std::log(x2.back()) - 2);
    }
    const Case cases[] = {
        {0, {1, 2}, {3, 5}, {1, 2}, 1},
        {0, {0, 1, 2, 3}, {4, 2, 0, -2}, {4, -2}, -1},
        {2, x2, y2, {-2, 0.75}, 1},
        {3, x3, y3, {2, 0.5}, 1},
    };
    for (const Case& c : cases) {
        CCurveFit fit;
        double r = 7, sse = 7;
        V coefficients = {99};
        EXPECT_EQ(fit.FitData(c.model, c.x, c.y, r, sse, coefficients, 0), 0) << c.model;
        ASSERT_EQ(coefficients.size(), c.coefficients.size());
        for (size_t k = 0; k < coefficients.size(); ++k)
            EXPECT_NEAR(coefficients[k], c.coefficients[k], 1e-12) << "model " << c.model << " k " << k;
        EXPECT_NEAR(r, c.r, 1e-12);
        EXPECT_EQ(sse, SseOf(CCurveFit::BuildExpression(c.model, coefficients), c.x, c.y));
    }

    // The constant of model 4 comes from the sums and the end values, not from the truth.
    CCurveFit fit;
    double r = 0, sse = 0;
    V c;
    ASSERT_EQ(fit.FitData(4, x3, y4, r, sse, c, 0), 0);
    double sy = 0, syy = 0;
    for (double v : y4) {
        sy += v;
        syy += v * v;
    }
    const double ends = (y4.front() + y4.back()) / 2;
    ASSERT_EQ(c.size(), 3u);
    EXPECT_EQ(c[2], (syy - sy * ends) / (sy - 12 * ends));
    EXPECT_EQ(sse, SseOf(CCurveFit::BuildExpression(4, c), x3, y4));
}

TEST(CurveFit, ResultCodes)
{
    struct Case
    {
        int model;
        V x, y;
        int code;
        size_t coefficients;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const Case cases[] = {
        {0, {}, {}, 20, 0},
        {0, {1}, {1, 2, 3}, 20, 0},
        {1, {1, 2, 3}, {1}, 20, 0},
        {2, {1, 0, 2}, {1, 2, 3}, 3, 0},
        {2, {1, -1, 2}, {1, 2, 3}, 3, 0},
        {3, {1, 2, 3}, {1, 0, 3}, 3, 0},
        {3, {1, 2, 3}, {1, nan, 3}, 3, 0},
        // C = 18 / 3.5 lies above every y; for 1, 2, 3 its denominator is 0.
        {4, {1, 2, 3}, {1, 5, 2}, 3, 0},
        {4, {1, 2, 3}, {1, 2, 3}, 3, 0},
        // All x equal: slope and intercept are not finite, the expression does not parse.
        {0, {2, 2, 2}, {1, 2, 3}, 72, 2},
        {0, {1, 2, 3}, {1, nan, 3}, 72, 2},
    };
    for (const Case& c : cases) {
        CCurveFit fit;
        double r = 5, sse = 5;
        V coefficients = {1, 2};
        const int code = fit.FitData(c.model, c.x, c.y, r, sse, coefficients, 2);
        EXPECT_EQ(code, c.code) << "model " << c.model;
        EXPECT_EQ(coefficients.size(), c.coefficients);
        if (c.code == 20) {
            EXPECT_EQ(r, 5); // untouched
            EXPECT_EQ(sse, 5);
        } else {
            EXPECT_EQ(sse, 0);
        }
        if (c.code == 3) {
            EXPECT_EQ(r, 0);
        }
    }
}

TEST(CurveFit, UnknownModelsFitNothing)
{
    for (int model : {-1, 5, 100}) {
        CCurveFit fit;
        double r = 3, sse = 0;
        V c = {1};
        EXPECT_EQ(fit.FitData(model, {1, 2, 3}, {2, 2, 5}, r, sse, c, 2), 0);
        EXPECT_TRUE(c.empty());
        EXPECT_EQ(r, 0);
        EXPECT_EQ(sse, 1 + 0 + 4);
    }
}

TEST(CurveFit, PolynomialByLeastAbsoluteDeviations)
{
    // Exactly on a cubic: the fit gives it back with sse 0.
    V x, y;
    for (int i = 0; i < 9; ++i) {
        x.push_back(i - 4);
        y.push_back(1 - 2 * x.back() + 0.5 * x.back() * x.back() + 0.25 * std::pow(x.back(), 3));
    }
    CCurveFit fit;
    double r = 1, sse = 1;
    V c;
    ASSERT_EQ(fit.FitData(1, x, y, r, sse, c, 3), 0);
    const double expected[4] = {1, -2, 0.5, 0.25};
    ASSERT_EQ(c.size(), 4u);
    for (int k = 0; k < 4; ++k)
        EXPECT_NEAR(c[k], expected[k], 1e-9) << k;
    EXPECT_EQ(r, 0);
    EXPECT_NEAR(sse, 0, 1e-20);

    // An outlier does not move a least-absolute-deviation line.
    V lx = {0, 1, 2, 3, 4, 5, 6}, ly = {1, 3, 5, 7, 100, 11, 13};
    ASSERT_EQ(fit.FitData(1, lx, ly, r, sse, c, 1), 0);
    ASSERT_EQ(c.size(), 2u);
    EXPECT_NEAR(c[0], 1, 1e-9);
    EXPECT_NEAR(c[1], 2, 1e-9);
    EXPECT_EQ(sse, SseOf(CCurveFit::BuildExpression(1, c), lx, ly));

    // Negative values make negated rows.
    V nx = {-2, -1, 0, 1, 2}, ny = {-7, -5, -3, -1, 1};
    ASSERT_EQ(fit.FitData(1, nx, ny, r, sse, c, 1), 0);
    EXPECT_NEAR(c[0], -3, 1e-9);
    EXPECT_NEAR(c[1], 2, 1e-9);
}

TEST(CurveFit, PolynomialDegreeIsReducedToThePairs)
{
    struct Case
    {
        size_t pairs;
        int degree;
        size_t coefficients;
    };
    const Case cases[] = {{5, 4, 4}, {2, 4, 1}, {3, 1, 2}, {6, 4, 5}, {4, 0, 1}};
    for (const Case& c : cases) {
        V x, y;
        for (size_t i = 0; i < c.pairs; ++i) {
            x.push_back(static_cast<double>(i));
            y.push_back(std::sin(static_cast<double>(i)));
        }
        CCurveFit fit;
        double r = 0, sse = 0;
        V coefficients;
        EXPECT_EQ(fit.FitData(1, x, y, r, sse, coefficients, c.degree), 0);
        EXPECT_EQ(coefficients.size(), c.coefficients) << c.pairs << " pairs, degree " << c.degree;
        EXPECT_EQ(sse, SseOf(CCurveFit::BuildExpression(1, coefficients), x, y));
    }
    // A negative degree is refused by the fit, and FitData says so.
    CCurveFit fit;
    double r = 0, sse = 0;
    V coefficients;
    EXPECT_EQ(fit.FitData(1, {1, 2, 3}, {1, 2, 3}, r, sse, coefficients, -1), 71);
    EXPECT_TRUE(coefficients.empty());
    EXPECT_EQ(sse, 1 + 4 + 9); // the expression 0
}

TEST(CurveFit, LeastAbsoluteDeviationArgumentChecks)
{
    CCurveFit fit;
    double c[4] = {7, 7, 7, 7}, deviation = 7;
    const double x[3] = {1, 2, 3}, y[3] = {1, 2, 3};
    EXPECT_EQ(fit.polyl1(-1, 3, c, x, y, 1e-9, &deviation), 71);
    EXPECT_EQ(fit.polyl1(2, 3, c, x, y, 1e-9, &deviation), 71);
    EXPECT_EQ(fit.linl1(0, 3, c, y, x, 1, 1e-9, &deviation), 71);
    EXPECT_EQ(fit.linl1(3, 3, c, y, x, 1, 1e-9, &deviation), 71);
    EXPECT_EQ(c[0], 7);
    EXPECT_EQ(deviation, 7);
    EXPECT_EQ(fit.polyl1(1, 3, c, x, y, 1e-9, &deviation), 0);
    EXPECT_NEAR(deviation, 0, 1e-12);
    EXPECT_NEAR(c[1], 1, 1e-12);
}

// A tableau whose entering column has no positive entry has no optimum: 72. FitData passes
// a failed simplex on, with the coefficients, expression and sse formed as usual.
TEST(CurveFit, AFailedSimplexIsReported)
{
    // One row, one non-basic column: cost -1, entry -1 (raising the variable raises the row).
    double tableau[2 * 3] = {0, 1, 0, -1, -1, 0};
    int basis[1] = {5}; // a parameter, so the column cannot enter reversed
    int nonbasis[1] = {6};
    CCurveFit fit;
    EXPECT_EQ(fit.simpl1(tableau, 3, 1, 1, basis, nonbasis, 1e-9), 72);

    // A badly scaled cubic (x^3 near 1e9 against the absolute tolerance 1e-9): the simplex
    // loses its way and ends without an optimum.
    const V x = {-728.9699541301807, -863.3882178191272, -362.327103849041,
                 483.0444892242252,  134.34595867604315, 993.6086581880177};
    const V y = {0, 0, -1, -1, -1, 738.7479589315286};
    double r = 1, sse = 0;
    V c;
    EXPECT_EQ(fit.FitData(1, x, y, r, sse, c, 3), 72);
    ASSERT_EQ(c.size(), 4u);
    for (double v : c)
        EXPECT_TRUE(std::isfinite(v));
    EXPECT_EQ(r, 0);
    EXPECT_EQ(sse, SseOf(CCurveFit::BuildExpression(1, c), x, y));
}

TEST(CurveFit, FittedLinearSlope)
{
    CCurveFit fit;
    EXPECT_DOUBLE_EQ(fit.GetFittedLinearSlope({1, 2, 3, 4}, {3, 5, 7, 9, 100}), 2);
    EXPECT_EQ(fit.GetFittedLinearSlope({1}, {3}), 0);
    EXPECT_EQ(fit.GetFittedLinearSlope({}, {}), 0);
}

} // namespace

// Points counted by weights give the optimum of the same points repeated: the least sum of
// absolute deviations, on a bent curve with a few points off it, for degrees 1 to 4.
namespace {

// The weighted sum of absolute deviations of the polynomial c (lowest power first).
double WeightedDeviation(const V& c, const V& x, const V& y, const V& weights)
{
    double sum = 0;
    for (size_t i = 0; i < x.size(); ++i) {
        double value = 0;
        double power = 1;
        for (double ck : c) {
            value += ck * power;
            power *= x[i];
        }
        sum += weights[i] * std::abs(y[i] - value);
    }
    return sum;
}

// The polynomial through the points picked (distinct x), by Gaussian elimination.
V Interpolating(const std::vector<size_t>& picked, const V& x, const V& y)
{
    const size_t p = picked.size();
    std::vector<V> a(p, V(p + 1, 0.0));
    for (size_t r = 0; r < p; ++r) {
        double power = 1;
        for (size_t k = 0; k < p; ++k, power *= x[picked[r]])
            a[r][k] = power;
        a[r][p] = y[picked[r]];
    }
    for (size_t k = 0; k < p; ++k) {
        for (size_t r = k + 1; r < p; ++r) {
            const double f = a[r][k] / a[k][k];
            for (size_t j = k; j <= p; ++j)
                a[r][j] -= f * a[k][j];
        }
    }
    V c(p, 0.0);
    for (size_t k = p; k-- > 0;) {
        double s = a[k][p];
        for (size_t j = k + 1; j < p; ++j)
            s -= a[k][j] * c[j];
        c[k] = s / a[k][k];
    }
    return c;
}

// An optimal least-absolute-deviation polynomial passes through degree + 1 of the points:
// the least deviation over all such polynomials is the optimum.
double OptimumByVertices(int degree, const V& x, const V& y, const V& weights)
{
    const size_t n = x.size();
    std::vector<size_t> picked(static_cast<size_t>(degree + 1));
    for (size_t k = 0; k < picked.size(); ++k)
        picked[k] = k;
    double best = std::numeric_limits<double>::infinity();
    for (;;) {
        best = std::min(best, WeightedDeviation(Interpolating(picked, x, y), x, y, weights));
        size_t k = picked.size();
        while (k-- > 0 && picked[k] == n - picked.size() + k) {
        }
        if (k == static_cast<size_t>(-1))
            return best;
        ++picked[k];
        for (size_t j = k + 1; j < picked.size(); ++j)
            picked[j] = picked[j - 1] + 1;
    }
}

} // namespace

TEST(CurveFit, WeightedPointsFitAsTheirRepetitions)
{
    V x;
    V y;
    V weights;
    V x_repeated;
    V y_repeated;
    for (int i = 0; i < 40; ++i) {
        const double xi = 0.125 * i;
        const double yi = 1 + 0.3 * xi - 0.05 * xi * xi + (i % 7 == 3 ? 0.4 : 0.0) - (i % 11 == 5 ? 0.25 : 0.0);
        const int count = 1 + (i * 5) % 9;
        x.push_back(xi);
        y.push_back(yi);
        weights.push_back(count);
        x_repeated.insert(x_repeated.end(), static_cast<size_t>(count), xi);
        y_repeated.insert(y_repeated.end(), static_cast<size_t>(count), yi);
    }
    for (int degree = 1; degree <= 4; ++degree) {
        SCOPED_TRACE(degree);
        CCurveFit fit;
        V c(static_cast<size_t>(degree + 2), 0.0);
        double repeated = 0;
        ASSERT_EQ(fit.polyl1(degree, static_cast<int>(x_repeated.size()), c.data(), x_repeated.data(),
                             y_repeated.data(), 1e-9, &repeated),
                  CCurveFit::FIT_OK);
        V w(static_cast<size_t>(degree + 1), 0.0);
        double weighted = 0;
        ASSERT_EQ(fit.WeightedPolyL1(degree, static_cast<int>(x.size()), w.data(), x.data(), y.data(), weights.data(),
                                     &weighted),
                  CCurveFit::FIT_OK);
        // The deviation the weighted coefficients leave on the repeated points.
        const double left = WeightedDeviation(w, x, y, weights);
        EXPECT_NEAR(weighted, repeated, 1e-9 * repeated);
        EXPECT_NEAR(left, repeated, 1e-9 * repeated);
    }
    CCurveFit fit;
    V c(3, 0.0);
    double deviation = 0;
    EXPECT_EQ(fit.WeightedPolyL1(2, 3, c.data(), x.data(), y.data(), weights.data(), &deviation),
              CCurveFit::FIT_L1_TOO_SMALL);
}

TEST(CurveFit, FactorsThatDifferByMillionthsReachTheOptimum)
{
    // Like a flow-head calibration without a baseline: factors near 0.00566 that differ by
    // millionths, the first bin (the rest flow) weighing hundreds of times the others. The
    // residuals are then below a library LP solver's default feasibility tolerance; the
    // simplex must still end at the optimum, checked against every interpolating polynomial.
    V x;
    V y;
    V weights;
    for (int i = 1; i <= 14; ++i) {
        const double xi = 0.12 * i;
        x.push_back(xi);
        y.push_back(0.0056602 + 3.1e-6 * xi - 1.7e-6 * xi * xi + ((i * 7) % 5 - 2) * 4e-7);
        weights.push_back(i == 1 ? 3846 : 16 * (1 + (i * 3) % 5));
    }
    for (int degree = 1; degree <= 3; ++degree) {
        SCOPED_TRACE(degree);
        CCurveFit fit;
        V c(static_cast<size_t>(degree + 1), 0.0);
        double deviation = 0;
        ASSERT_EQ(fit.WeightedPolyL1(degree, static_cast<int>(x.size()), c.data(), x.data(), y.data(),
                                     weights.data(), &deviation),
                  CCurveFit::FIT_OK);
        const double optimum = OptimumByVertices(degree, x, y, weights);
        ASSERT_GT(optimum, 0);
        EXPECT_NEAR(WeightedDeviation(c, x, y, weights), optimum, 1e-9 * optimum);
        EXPECT_NEAR(deviation, optimum, 1e-9 * optimum);
    }
}
