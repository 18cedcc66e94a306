#include "CZvoNotchFilterCalculation.h"

#include <cmath>

CZvoNotchFilterCalculation::CZvoNotchFilterCalculation(CCompChannelSettings* settings) : CZvoOnlineGenericFn(settings)
{
    const double* p = settings->m_parameters;
    const double w = p[1] / p[0];
    SetNotch(m_first, w);
    if (p[2] > 0 && 3 * w < 0.5)
        SetNotch(m_second, 3 * w);
}

// The two-pi of the notch designs is 6.28318, online as in the recomputation.
void CZvoNotchFilterCalculation::SetNotch(Section& section, double w)
{
    const double c = std::cos(6.28318 * w);
    section.b0 = 1;
    section.b1 = -2 * c;
    section.b2 = 1;
    section.a1 = 1.8 * c;
    section.a2 = -0.81;
}
