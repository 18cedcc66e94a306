#include "CRelaxationFit.h"

#include "CCurveFit.h"
#include "LevenbergMarquardt.h"

#include <algorithm>
#include <cmath>

namespace {

// -1 / coefficient 1 of a fit that handed back at least count coefficients, or -1.
double RelaxationTimeConstant(const std::vector<double>& coefficients, size_t count)
{
    if (coefficients.size() < count)
        return -1;
    const double tau = -1.0 / coefficients[1];
    return std::isfinite(tau) ? tau : -1;
}

double ExponentialWithConstant(double t, const double* p)
{
    return p[0] * std::exp(p[1] * t) + p[2];
}

double SquaredResiduals(const std::vector<double>& t, const std::vector<double>& y, const double* p)
{
    double sum = 0;
    for (size_t i = 0; i < t.size() && i < y.size(); ++i) {
        const double r = y[i] - ExponentialWithConstant(t[i], p);
        sum += r * r;
    }
    return sum;
}

// The least-squares fit of value = A exp(b t) + C from the curve fit's estimate: that estimate
// takes C from the sums and the two end values, which on a sampled decay is off by about two
// sample intervals of tau (10 % of a 20 ms relaxation at 1000 samples per second). The
// refined fit is taken when it converged to a decay at least as close to the samples.
void RefineExponentialWithConstant(const std::vector<double>& t, const std::vector<double>& y,
                                   std::vector<double>& coefficients)
{
    if (coefficients.size() < 3 || t.size() < 4)
        return;
    double p[3] = {coefficients[0], coefficients[1], coefficients[2]};
    const double before = SquaredResiduals(t, y, p);
    lm_status_struct status{};
    lmcurve_fit(3, p, static_cast<int>(std::min(t.size(), y.size())), t.data(), y.data(), ExponentialWithConstant,
                &lm_control_double, &status);
    const bool converged =
        status.outcome != LM_INVALID_INPUT && status.outcome != LM_STOPPED && status.outcome != LM_PATIENCE_EXHAUSTED;
    const double after = SquaredResiduals(t, y, p);
    if (converged && std::isfinite(p[0]) && std::isfinite(p[2]) && p[1] < 0 && std::isfinite(p[1]) && after <= before)
        coefficients = {p[0], p[1], p[2]};
}

} // namespace

CRelaxationFit::CRelaxationFit(float rate, double minimum)
    : m_rate(static_cast<double>(rate)), m_shift(minimum < 0 ? 2 * std::fabs(minimum) : 0.0)
{
}

void CRelaxationFit::Reserve(size_t count)
{
    m_times.reserve(m_times.size() + count);
    m_values.reserve(m_values.size() + count);
    m_slopes.reserve(m_slopes.size() + count);
}

void CRelaxationFit::Add(double value, double derivative_per_second)
{
    m_times.push_back(static_cast<double>(m_times.size() + 1) * 1000.0 / m_rate);
    m_values.push_back(value + m_shift);
    m_slopes.push_back(derivative_per_second / 1000.0);
}

// The curve fit's own least squares, without the fitted expression and its sum of squared
// residuals, which no row reads and which cost ten times the fit.
CRelaxationFit::Taus CRelaxationFit::Fit() const
{
    Taus taus;
    double r = 0;
    std::vector<double> c;
    CCurveFit::FitLeastSquares(CCurveFit::MODEL_EXPONENTIAL, m_times, m_values, r, c);
    taus.weiss = RelaxationTimeConstant(c, 2);
    CCurveFit::FitLeastSquares(CCurveFit::MODEL_EXPONENTIAL_CONST, m_times, m_values, r, c);
    RefineExponentialWithConstant(m_times, m_values, c);
    taus.logistic = RelaxationTimeConstant(c, 3);
    CCurveFit::FitLeastSquares(CCurveFit::MODEL_LINE, m_values, m_slopes, r, c);
    taus.glantz = RelaxationTimeConstant(c, 2);
    return taus;
}
