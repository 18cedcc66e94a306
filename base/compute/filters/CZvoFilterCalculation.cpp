#include "CZvoFilterCalculation.h"

#include "CZvoFilter.h"
#include "ZvoDotProduct.h"

#include <algorithm>

namespace {

std::unique_ptr<double[]> CopyOfFilterTaps(const std::vector<double>& taps, int n)
{
    std::unique_ptr<double[]> copy(new double[static_cast<size_t>(n)]());
    std::copy_n(taps.begin(), std::min(taps.size(), static_cast<size_t>(n)), copy.get());
    return copy;
}

} // namespace

CZvoFilterCalculation::CZvoFilterCalculation(const CZvoFilter& filter, CCompChannelSettings* settings)
    : CZvoOnlineGenericFn(settings), m_order(std::max(filter.GetOrder(), 1)),
      m_first(CopyOfFilterTaps(filter.GetCoefficients(), m_order)),
      m_second(CopyOfFilterTaps(filter.GetLowCoefficients(), m_order)), m_kind(filter.GetBandMode()),
      m_input(new double[2 * static_cast<size_t>(m_order)]()), m_output(new double[2 * static_cast<size_t>(m_order)]()),
      m_position(m_order - 1), m_half(m_order / 2)
{
    // A filter never configured has no taps: it then passes its input, as a single unit tap.
    if (filter.GetOrder() < 1) {
        m_first[0] = 1.0;
        m_kind = LOW_PASS;
    }
}

CZvoFilterCalculation::~CZvoFilterCalculation() = default;

float CZvoFilterCalculation::Eval(const float* frame)
{
    float x = 0.0f;
    // Without a source the filter runs on zeros, so its history stays defined.
    ReadFirstSource(frame, x);
    const int p = m_position;
    const double y = Filtered(x);
    m_output[static_cast<size_t>(p)] = y;
    m_output[static_cast<size_t>(p + m_order)] = y;
    m_position = p > 0 ? p - 1 : p + m_order - 1;
    return static_cast<float>(m_output[static_cast<size_t>(m_position + m_half)]);
}

// Only the sets that the kind uses are summed: the unused one adds nothing to the value.
double CZvoFilterCalculation::Filtered(double x)
{
    const size_t p = static_cast<size_t>(m_position);
    double* input = m_input.get();
    input[p] = x;
    input[p + static_cast<size_t>(m_order)] = x;
    const double* newest = input + p;
    const double centre = newest[m_half];
    double s1 = 0.0;
    double s2 = 0.0;
    switch (m_kind) {
    case HIGH_PASS:
        return centre - ZvoDotProduct(m_second.get(), newest, m_order);
    case BAND_PASS:
        ZvoDotProduct2(m_first.get(), m_second.get(), newest, m_order, s1, s2);
        return s1 - s2;
    case BAND_STOP:
        ZvoDotProduct2(m_first.get(), m_second.get(), newest, m_order, s1, s2);
        return centre - (s2 - s1);
    default:
        return ZvoDotProduct(m_first.get(), newest, m_order);
    }
}
