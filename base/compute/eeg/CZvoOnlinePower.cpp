#include "CZvoOnlinePower.h"

#include "CSampleIndex.h"

#include <algorithm>

namespace {

// The window of the band power: the single-precision rate over param3, truncated.
int64_t PowerWindow(const CCompChannelSettings* s)
{
    const float rate = static_cast<float>(s->m_parameters[0]);
    return CSampleIndex::Truncated(static_cast<double>(rate) / s->m_parameters[3]);
}

// The bin of a band edge in whole hertz, in single precision as the edge times N over the
// rate, kept within the spectrum's n bins.
int PowerBin(int32_t hertz, int n, float rate)
{
    const float bin = static_cast<float>(static_cast<double>(hertz) * n) / rate;
    return static_cast<int>(std::max<int64_t>(0, std::min<int64_t>(CSampleIndex::Truncated(bin), n - 1)));
}

} // namespace

CZvoOnlinePower::CZvoOnlinePower(CCompChannelSettings* settings)
    : CZvoOnlineGenericFn(settings), m_rate(static_cast<float>(settings->m_parameters[0])),
      m_spectrum(PowerWindow(settings))
{
    int32_t lower = CSampleIndex::Truncated32(settings->m_parameters[2]);
    int32_t upper = CSampleIndex::Truncated32(settings->m_parameters[1]);
    if (lower > upper)
        std::swap(lower, upper);
    if (m_spectrum.HasSpectra()) {
        m_lower_bin = PowerBin(lower, m_spectrum.Length(), m_rate);
        m_upper_bin = PowerBin(upper, m_spectrum.Length(), m_rate);
        m_spectrum.ReadsBinsUpTo(m_upper_bin);
    }
}

CZvoOnlinePower::~CZvoOnlinePower() = default;

// Each addition in double precision, the sum kept in single precision.
float CZvoOnlinePower::BandPower()
{
    const double* re = m_spectrum.Re();
    const double* im = m_spectrum.Im();
    float sum = 0;
    for (int m = m_lower_bin; m <= m_upper_bin; ++m)
        sum = static_cast<float>(sum + (re[m] * re[m] + im[m] * im[m]));
    m_output = sum;
    return m_output;
}
