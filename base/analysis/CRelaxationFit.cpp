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

void CRelaxationFit::Add(double value, double derivative_per_second)
{
    m_times.push_back(static_cast<double>(m_times.size() + 1) * 1000.0 / m_rate);
    m_values.push_back(value + m_shift);
    m_slopes.push_back(derivative_per_second / 1000.0);
}

CRelaxationFit::Taus CRelaxationFit::Fit() const
{
    Taus taus;
    CCurveFit fit;
    double r = 0;
    double sse = 0;
    std::vector<double> c;
    fit.FitData(CCurveFit::MODEL_EXPONENTIAL, m_times, m_values, r, sse, c, 1);
    taus.weiss = RelaxationTimeConstant(c, 2);
    fit.FitData(CCurveFit::MODEL_EXPONENTIAL_CONST, m_times, m_values, r, sse, c, 1);
    taus.logistic = RelaxationTimeConstant(c, 3);
    fit.FitData(CCurveFit::MODEL_LINE, m_values, m_slopes, r, sse, c, 1);
    taus.glantz = RelaxationTimeConstant(c, 2);
    return taus;
}
