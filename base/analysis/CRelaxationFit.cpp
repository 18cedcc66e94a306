#include "CRelaxationFit.h"

#include "CCurveFit.h"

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
    taus.logistic = RelaxationTimeConstant(c, 3);
    CCurveFit::FitLeastSquares(CCurveFit::MODEL_LINE, m_values, m_slopes, r, c);
    taus.glantz = RelaxationTimeConstant(c, 2);
    return taus;
}
