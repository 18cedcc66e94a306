/*
 * Fits a curve to pairs of x and y and measures the misfit. FitData is the full path: it takes
 * coefficients from FitLeastSquares or, for the polynomial, from polfit, turns them into a formula
 * in A with BuildExpression, then evaluates that formula to sum the squared errors. The
 * least-squares models are reduced to a straight line, by logarithms where needed. The polynomial
 * minimises the sum of absolute errors instead: SolveL1 poses it as a linear program and simpl1
 * solves it by exchange steps on one tableau.
 */
#include "CCurveFit.h"

#include "FunctionParser.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace {

// Serves simpl1 twice: the search ends when no reduced cost is below -1e-9, and an entry must
// exceed 1e-9 to be a pivot.
constexpr double L1_EPS = 1e-9;

// "%f" in the C locale, whatever the user's locale.
std::string FormatF(double value)
{
    // The largest double has 309 digits before the point, so with sign, point and six decimals it
    // needs 317 characters and fits. Six decimals also mean that 0.0000004 is written as 0.000000.
    char text[400];
    const auto result = std::to_chars(text, text + sizeof(text), value, std::chars_format::fixed, 6);
    return std::string(text, result.ptr);
}

struct LineFit
{
    double slope = 0;
    double intercept = 0;
    double r = 0;
};

// Least squares of v on u over m points.
template <class U, class V> LineFit FitLine(size_t m, U u, V v)
{
    double su = 0, sv = 0, suu = 0, suv = 0, svv = 0;
    for (size_t i = 0; i < m; ++i) {
        const double a = u(i);
        const double b = v(i);
        su += a;
        sv += b;
        suu += a * a;
        suv += a * b;
        svv += b * b;
    }
    // The raw sums become centred sums here. For (0,1), (1,3), (2,5): uu = 5 - 9/3 = 2, uv = 13 -
    // 27/3 = 4 and vv = 35 - 81/3 = 8, so the slope is 2, the intercept 1 and r = 4/sqrt(16) = 1.
    const double n = static_cast<double>(m);
    const double uu = suu - su * su / n;
    const double uv = suv - su * sv / n;
    const double vv = svv - sv * sv / n;
    LineFit fit;
    fit.slope = uv / uu;
    fit.intercept = sv / n - fit.slope * su / n;
    if (vv != 0)
        fit.r = uv / std::sqrt(uu * vv);
    return fit;
}

// Variable ids of the simplex: residual i is i, parameter k is rows + k, the offset
// rows + p. A residual that entered with its sign reversed is kept as -(id + 1).
bool IsResidual(int id, int rows)
{
    // Reversed ids are negative, so they count as residuals too.
    return id < rows;
}

int Reversed(int id)
{
    // Its own inverse: 3 becomes -4 and -4 becomes 3. The shift by one gives residual 0 a reversed
    // form as well.
    return -id - 1;
}

// Gauss-Jordan exchange step of a condensed tableau on the entry (row, col).
void Pivot(double* tableau, int stride, int ncols, int rows, int row, int col)
{
    // The tableau is stored by column, stride entries apart. Row 0 holds the reduced costs and
    // column 0 the values of the basic variables. The pivot column is rewritten last because the
    // update of the other columns needs its old entries.
    double* pivot_column = tableau + static_cast<size_t>(col) * stride;
    const double pivot = pivot_column[row];
    for (int j = 0; j <= ncols; ++j) {
        if (j == col)
            continue;
        double* column = tableau + static_cast<size_t>(j) * stride;
        const double f = column[row] / pivot;
        column[row] = f;
        if (f == 0)
            continue;
        for (int i = 0; i <= rows; ++i) {
            if (i != row)
                column[i] -= pivot_column[i] * f;
        }
    }
    for (int i = 0; i <= rows; ++i)
        pivot_column[i] = i == row ? 1.0 / pivot : -pivot_column[i] / pivot;
}

} // namespace

std::string CCurveFit::BuildExpression(int model, const std::vector<double>& c)
{
    auto at = [&c](size_t k) { return k < c.size() ? c[k] : 0.0; };
    switch (model) {
    case MODEL_LINE:
    case MODEL_LOGARITHMIC:
        return FormatF(at(1)) + (model == MODEL_LINE ? "*A+" : "*log(A)+") + FormatF(at(0));
    case MODEL_POLYNOMIAL_L1: {
        std::string text = FormatF(at(0));
        for (size_t k = 1; k < c.size(); ++k) {
            text += "+";
            for (size_t copies = 0; copies < k; ++copies)
                text += "A*";
            text += FormatF(c[k]);
        }
        return text;
    }
    case MODEL_EXPONENTIAL:
        return FormatF(at(0)) + "*exp(" + FormatF(at(1)) + "*A)";
    case MODEL_EXPONENTIAL_CONST:
        return FormatF(at(0)) + "*exp(" + FormatF(at(1)) + "*A)+" + FormatF(at(2));
    default:
        return "A";
    }
}

int CCurveFit::FitLeastSquares(int model, const std::vector<double>& x, const std::vector<double>& y, double& r,
                               std::vector<double>& coefficients)
{
    coefficients.clear();
    const size_t m = std::min(x.size(), y.size());
    if (m < 2)
        return FIT_TOO_FEW_PAIRS;
    auto xi = [&x](size_t i) { return x[i]; };
    auto yi = [&y](size_t i) { return y[i]; };
    switch (model) {
    case MODEL_LINE: {
        const LineFit fit = FitLine(m, xi, yi);
        coefficients = {fit.intercept, fit.slope};
        r = fit.r;
        break;
    }
    case MODEL_LOGARITHMIC: {
        // The negated test also turns away NaN, which v <= 0 would let through.
        if (std::any_of(x.begin(), x.begin() + m, [](double v) { return !(v > 0); }))
            return FIT_OUTSIDE_DOMAIN;
        const LineFit fit = FitLine(
            m, [&x](size_t i) { return std::log(x[i]); }, yi);
        coefficients = {fit.intercept, fit.slope};
        r = fit.r;
        break;
    }
    case MODEL_EXPONENTIAL: {
        if (std::any_of(y.begin(), y.begin() + m, [](double v) { return !(v > 0); }))
            return FIT_OUTSIDE_DOMAIN;
        // The line is fitted to log y, so r and the minimised squares refer to the logarithms; exp
        // brings the intercept back to a factor.
        const LineFit fit = FitLine(m, xi, [&y](size_t i) { return std::log(y[i]); });
        coefficients = {std::exp(fit.intercept), fit.slope};
        r = fit.r;
        break;
    }
    case MODEL_EXPONENTIAL_CONST: {
        // The constant from the sums and the two end values, before the exponential is fitted.
        double sy = 0, syy = 0;
        for (size_t i = 0; i < m; ++i) {
            sy += y[i];
            syy += y[i] * y[i];
        }
        // The slope of a*exp(b*x)+c is b*(y-c). Summing that, and its product with y, over evenly
        // spaced points and dividing to remove b gives this formula approximately. It uses the
        // first and last pair, so the order of the pairs matters. For y = 3, 5, 9, ends is 6 and
        // constant is (115 - 102)/(17 - 18) = -13.
        const double n = static_cast<double>(m);
        const double ends = (y[0] + y[m - 1]) / 2;
        const double constant = (syy - sy * ends) / (sy - n * ends);
        // Two pairs make the divisor 0, so the constant is infinite or NaN and this test rejects
        // them.
        if (std::any_of(y.begin(), y.begin() + m, [constant](double v) { return !(v - constant > 0); }))
            return FIT_OUTSIDE_DOMAIN;
        const LineFit fit = FitLine(m, xi, [&y, constant](size_t i) { return std::log(y[i] - constant); });
        coefficients = {std::exp(fit.intercept), fit.slope, constant};
        r = fit.r;
        break;
    }
    // Other models, the polynomial included, return FIT_OK with no coefficients and r untouched.
    default:
        break;
    }
    return FIT_OK;
}

int CCurveFit::FitData(int model, const std::vector<double>& x, const std::vector<double>& y, double& r, double& sse,
                       std::vector<double>& coefficients, int degree)
{
    coefficients.clear();
    const size_t m = std::min(x.size(), y.size());
    if (m < 2)
        return FIT_TOO_FEW_PAIRS;
    r = 0;
    sse = 0;

    int poly_code = FIT_OK;
    if (model == MODEL_POLYNOMIAL_L1) {
        // The L1 fit needs at least degree + 2 points, so few pairs lower the degree: with 4 pairs
        // a degree of 5 becomes 2.
        const int d = std::min(degree, static_cast<int>(m) - 2);
        std::vector<double> c(static_cast<size_t>(std::max(d + 2, 1)), 0.0);
        poly_code = polfit(x, y, d, c.data());
        if (d >= 0)
            coefficients.assign(c.begin(), c.begin() + d + 1);
    } else {
        const int code = FitLeastSquares(model, x, y, r, coefficients);
        if (code != FIT_OK)
            return code;
    }

    const std::string expression = BuildExpression(model, coefficients);
    const std::wstring wide(expression.begin(), expression.end());
    FunctionParser parser;
    if (parser.Parse(wide.c_str(), 1, 'A') != -1)
        return FIT_NO_OPTIMUM;
    for (size_t i = 0; i < m; ++i) {
        // The error is that of the formula as written, thus of coefficients rounded to six
        // decimals. A pair whose evaluation fails adds nothing.
        const double e = parser.Eval(x[i]);
        if (parser.GetEvalError() == FunctionParser::EVAL_OK)
            sse += (e - y[i]) * (e - y[i]);
    }
    // A failed polynomial fit still hands back its expression and sse, but says so.
    return poly_code;
}

int CCurveFit::polfit(const std::vector<double>& x, const std::vector<double>& y, int degree, double* coefficients)
{
    const int m = static_cast<int>(std::min(x.size(), y.size()));
    double deviation = 0;
    // A failure of this first solve ends the fit. Otherwise the same problem is solved again from
    // an explicit matrix, row i holding 1, x, x*x and so on, and that result overwrites the first.
    int code = polyl1(degree, m, coefficients, x.data(), y.data(), L1_EPS, &deviation);
    if (code != FIT_OK)
        return code;
    const int p = degree + 1;
    std::vector<double> design(static_cast<size_t>(m) * p);
    for (int i = 0; i < m; ++i) {
        double power = 1;
        for (int k = 0; k < p; ++k) {
            design[static_cast<size_t>(i) * p + k] = power;
            power *= x[i];
        }
    }
    code = linl1(p, m, coefficients, y.data(), design.data(), p, L1_EPS, &deviation);
    return code;
}

int CCurveFit::polyl1(int d, int m, double* c, const double* x, const double* y, double eps, double* deviation,
                      const double* weights)
{
    if (d < 0 || m < d + 2)
        return FIT_L1_TOO_SMALL;
    // Powers by repeated multiplication, as the design matrix of polfit forms them.
    auto basis = [x](int i, int k) {
        double power = 1;
        for (int j = 0; j < k; ++j)
            power *= x[i];
        return power;
    };
    return SolveL1(d + 1, m, c, y, basis, eps, deviation, weights);
}

int CCurveFit::linl1(int p, int m, double* c, const double* y, const double* design, int stride, double eps,
                     double* deviation)
{
    if (!(p > 0 && p < m))
        return FIT_L1_TOO_SMALL;
    auto basis = [design, stride](int i, int k) { return design[static_cast<size_t>(i) * stride + k]; };
    return SolveL1(p, m, c, y, basis, eps, deviation);
}

int CCurveFit::WeightedPolyL1(int degree, int m, double* c, const double* x, const double* y, const double* weights,
                              double* deviation)
{
    // The degree is not lowered here as in FitData, so fewer than degree + 2 points return
    // FIT_L1_TOO_SMALL.
    return polyl1(degree, m, c, x, y, L1_EPS, deviation, weights);
}

template <class Basis>
int CCurveFit::SolveL1(int p, int m, double* c, const double* y, Basis basis, double eps, double* deviation,
                       const double* weights)
{
    // Each coefficient is a non-negative variable less one common non-negative offset; each
    // observation has a residual variable. Rows with a negative y are negated, so the
    // residuals form a feasible first basis.
    const int ncols = p + 1;
    const int stride = m + 2;
    std::vector<double> tableau(static_cast<size_t>(ncols + 1) * stride, 0.0);
    std::vector<int> basis_ids(static_cast<size_t>(m));
    std::vector<int> nonbasis_ids(static_cast<size_t>(ncols));
    auto at = [&tableau, stride](int column, int row) -> double& {
        return tableau[static_cast<size_t>(column) * stride + row];
    };
    for (int i = 0; i < m; ++i) {
        const double sign = y[i] < 0 ? -1.0 : 1.0;
        at(0, i + 1) = sign * y[i];
        double sum = 0;
        for (int k = 0; k < p; ++k) {
            const double f = sign * basis(i, k);
            at(k + 1, i + 1) = f;
            sum += f;
        }
        at(p + 1, i + 1) = -sum;
        basis_ids[i] = i;
    }
    // The residuals form the starting basis, so each reduced cost is minus the weighted column
    // sum, and the corner is minus the weighted total of |y|.
    for (int j = 0; j <= ncols; ++j) {
        double sum = 0;
        for (int i = 1; i <= m; ++i)
            sum += weights ? weights[i - 1] * at(j, i) : at(j, i);
        at(j, 0) = -sum;
    }
    for (int k = 0; k < ncols; ++k)
        nonbasis_ids[k] = m + k;

    const int code = simpl1(tableau.data(), stride, ncols, m, basis_ids.data(), nonbasis_ids.data(), eps, weights);

    // Variables outside the basis are 0. The read-out also runs after a failed solve and then
    // gives the last tableau reached. For a constant fitted to 1, 2, 9 the total error falls from
    // 12 to 9 to 8 and the result is 2, the median.
    std::vector<double> value(static_cast<size_t>(ncols), 0.0);
    for (int i = 0; i < m; ++i) {
        if (basis_ids[i] >= m)
            value[basis_ids[i] - m] = at(0, i + 1);
    }
    for (int k = 0; k < p; ++k)
        c[k] = value[k] - value[p];
    *deviation = -at(0, 0);
    return code;
}

int CCurveFit::simpl1(double* tableau, int stride, int ncols, int rows, int* basis, int* nonbasis, double eps,
                      const double* weights)
{
    auto at = [tableau, stride](int column, int row) -> double& {
        return tableau[static_cast<size_t>(column) * stride + row];
    };
    // What one unit of a residual costs: its weight, whichever sign it entered with.
    auto cost = [weights](int id) { return weights ? weights[id < 0 ? Reversed(id) : id] : 1.0; };
    // Ties can make exchange steps cycle without progress, so their number is capped: 10 rows and
    // 4 columns allow 20 * 24 = 480.
    const long long limit = 20LL * (rows + rows + ncols);
    for (long long iteration = 0; iteration < limit; ++iteration) {
        // Entering column: the most negative reduced cost; a residual may enter reversed.
        int col = -1;
        bool reversed = false;
        double kept = 0;
        for (int j = 1; j <= ncols; ++j) {
            const double d = at(j, 0);
            if (d < kept) {
                kept = d;
                col = j;
                reversed = false;
            }
            // A residual and its negative share one column, their reduced costs adding up to twice
            // the weight. When a constant is fitted to 1, 2, 9, the first residual leaves with
            // cost 3, so its negative costs 2 - 3 = -1 and enters next.
            if (IsResidual(nonbasis[j - 1], rows) && 2 * cost(nonbasis[j - 1]) - d < kept) {
                kept = 2 * cost(nonbasis[j - 1]) - d;
                col = j;
                reversed = true;
            }
        }
        if (col < 0 || !(kept < -eps))
            return 0;

        // Leaving row: the smallest ratio, the first row on ties.
        const double sign = reversed ? -1.0 : 1.0;
        int row = -1;
        double best = std::numeric_limits<double>::infinity();
        for (int i = 1; i <= rows; ++i) {
            const double a = sign * at(col, i);
            // Only a basic variable that shrinks as the entering one grows can limit it, and
            // taking the smallest ratio keeps the basic values from going negative.
            if (a > eps) {
                const double ratio = at(0, i) / a;
                if (ratio < best) {
                    best = ratio;
                    row = i;
                }
            }
        }
        if (row < 0)
            return FIT_NO_OPTIMUM;

        if (reversed) {
            // The reversed residual's column: cost 2 w - d and every entry negated.
            at(col, 0) -= 2 * cost(nonbasis[col - 1]);
            for (int i = 0; i <= rows; ++i)
                at(col, i) = -at(col, i);
            nonbasis[col - 1] = Reversed(nonbasis[col - 1]);
        }
        std::swap(basis[row - 1], nonbasis[col - 1]);
        Pivot(tableau, stride, ncols, rows, row, col);
    }
    return FIT_NO_OPTIMUM;
}

double CCurveFit::GetFittedLinearSlope(const std::vector<double>& x, const std::vector<double>& y)
{
    // Uses the same centred sums as FitLine, without intercept or r: (0,1), (1,3), (2,5) give 4/2
    // = 2.
    const size_t m = std::min(x.size(), y.size());
    if (m < 2)
        return 0;
    double sx = 0, sy = 0, sxx = 0, sxy = 0;
    for (size_t i = 0; i < m; ++i) {
        sx += x[i];
        sy += y[i];
        sxx += x[i] * x[i];
        sxy += x[i] * y[i];
    }
    const double n = static_cast<double>(m);
    return (sxy - sx * sy / n) / (sxx - sx * sx / n);
}
