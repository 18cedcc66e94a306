#include "CZvoDerivative.h"

#include <algorithm>

float CZvoDerivative::Advance(float x)
{
    m_samples[0] = m_samples[1];
    m_samples[1] = m_samples[2];
    m_samples[2] = x;
    m_sums[3] = m_sums[2];
    m_sums[2] = m_sums[1];
    m_sums[1] = m_sums[0];
    m_sums[0] = (m_samples[0] + m_samples[1]) + m_samples[2];
    return m_sums[0] - m_sums[3];
}

void CZvoDerivative::CalcDerivative(const std::deque<float>& in, std::deque<float>& out, float rate, int64_t edge,
                                    unsigned count, int64_t tail)
{
    const int64_t n = count;
    if (n < 6 || in.size() != count || out.size() != count)
        return;
    const float first = in[0];
    std::fill(std::begin(m_samples), std::end(m_samples), first);
    std::fill(std::begin(m_sums), std::end(m_sums), 3.0f * first);

    // A negative edge or tail would read or write outside the series.
    const int64_t main_first = std::max<int64_t>(edge, 0) + 2;
    const int64_t main_end = std::min(n - std::max<int64_t>(tail, 0), n);
    int64_t i = 0;
    for (; i < std::min(main_first, n); ++i)
        Advance(in[static_cast<size_t>(i)]);
    for (; i < main_end; ++i) {
        const float d = (Advance(in[static_cast<size_t>(i)]) * rate) / 9.0f;
        if (i >= 3)
            out[static_cast<size_t>(i - 3)] = d;
        m_last_derivative = d;
        m_max_derivative = std::max(m_max_derivative, static_cast<double>(d));
        m_min_derivative = std::min(m_min_derivative, static_cast<double>(d));
    }
    if (edge <= 0 || edge >= n)
        return;
    std::fill(out.begin(), out.begin() + edge, out[static_cast<size_t>(edge)]);
    const float last = out[static_cast<size_t>(n - edge - 1)];
    std::fill(out.end() - edge, out.end(), last);
}
