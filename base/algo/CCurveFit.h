// Curve fits of the analysis modules: least-squares lines and curves on transformed data,
// and polynomials by least absolute deviations.
#pragma once

#include <string>
#include <vector>

// Fits one model to paired samples (x, y); only the first min(|x|, |y|) pairs are used.
// Holds no state: callers make one on the stack per fit.
class CCurveFit
{
public:
    // Models of FitData.
    enum
    {
        MODEL_LINE = 0,              // y = b x + a; coefficients a, b
        MODEL_POLYNOMIAL_L1 = 1,     // y = c0 + c1 x + ... + cd x^d by least absolute deviations
        MODEL_LOGARITHMIC = 2,       // y = b ln x + a; coefficients a, b
        MODEL_EXPONENTIAL = 3,       // y = P exp(Q x); coefficients P, Q
        MODEL_EXPONENTIAL_CONST = 4, // y = P exp(Q x) + C; coefficients P, Q, C
    };

    // Result codes.
    enum
    {
        FIT_OK = 0,
        FIT_OUTSIDE_DOMAIN = 3, // a logarithm of a value that is not positive would be needed
        FIT_TOO_FEW_PAIRS = 20,
        FIT_L1_TOO_SMALL = 71, // too few observations for the degree, or a negative degree
        FIT_NO_OPTIMUM = 72,   // the simplex found no optimum, or the expression does not parse
    };

    CCurveFit() = default;
    CCurveFit(const CCurveFit&) = default;
    CCurveFit& operator=(const CCurveFit&) = default;
    virtual ~CCurveFit() = default;

    // Fits the model; r receives the correlation of the transformed data (0 for the
    // polynomial), sse the sum of squared residuals of the fitted expression, coefficients
    // the model's coefficients. degree is read by the polynomial only.
    int FitData(int model, const std::vector<double>& x, const std::vector<double>& y, double& r, double& sse,
                std::vector<double>& coefficients, int degree);

    // The coefficients (and r) of the least-squares models (line, logarithmic, exponential,
    // exponential plus constant) as FitData finds them, without the expression and its sse;
    // no coefficients for another model. 0, 3 or 20 as FitData.
    static int FitLeastSquares(int model, const std::vector<double>& x, const std::vector<double>& y, double& r,
                               std::vector<double>& coefficients);

    // The fitted curve as an expression over the variable A, each coefficient printed with
    // six decimals ("%f"); "A" for an unknown model.
    static std::string BuildExpression(int model, const std::vector<double>& coefficients);

    // Least-absolute-deviation polynomial of the given degree through the common pairs of x
    // and y; the array must hold degree + 2 values. Returns the code of the fit that ran last.
    int polfit(const std::vector<double>& x, const std::vector<double>& y, int degree, double* coefficients);
    // The same with the powers of x formed inside; the deviation receives the minimal sum of
    // absolute residuals. With weights, observation i counts weights[i] times.
    int polyl1(int d, int m, double* c, const double* x, const double* y, double eps, double* deviation,
               const double* weights = nullptr);
    // The same problem for p basis functions, given as m rows of a design matrix (row i at
    // i * stride); c must hold p + 1 values.
    int linl1(int p, int m, double* c, const double* y, const double* design, int stride, double eps,
              double* deviation);
    // The least-absolute-deviation polynomial of the given degree through m points, point i
    // counted weights[i] times (weights above 0): the optimum of the points repeated, found on
    // one row per point. c must hold degree + 1 values. 0, 71 or 72 as polyl1.
    int WeightedPolyL1(int degree, int m, double* c, const double* x, const double* y, const double* weights,
                       double* deviation);
    // The simplex shared by both: a column-major tableau (column j at j * stride; entry 0 the
    // reduced cost, entries 1 .. rows the rows), ncols non-basic columns after the right-hand
    // sides, rows basic variables; residual i costs weights[i] per unit (1 without weights).
    // Returns 0 at the optimum, 72 otherwise.
    int simpl1(double* tableau, int stride, int ncols, int rows, int* basis, int* nonbasis, double eps,
               const double* weights = nullptr);

    // Least-squares slope of y on x over the common length; 0 with fewer than two pairs.
    double GetFittedLinearSlope(const std::vector<double>& x, const std::vector<double>& y);

private:
    // Builds the tableau of the least-absolute-deviation problem for p basis functions
    // (basis(i, k) is function k at observation i, observation i weighing weights[i], or 1
    // without weights) and solves it.
    template <class Basis>
    int SolveL1(int p, int m, double* c, const double* y, Basis basis, double eps, double* deviation,
                const double* weights = nullptr);
};
