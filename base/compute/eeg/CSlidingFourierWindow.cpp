/*
 * Plans the transform and allocates the ring, weights and spectrum buffers once, then makes a
 * spectrum whenever the countdown in Push runs out. Push moves the write position and Transform
 * the read position, which is N + hop samples behind when a spectrum starts. Each spectrum
 * overwrites the one before, so a reader has to use it before the next.
 */
#include "CSlidingFourierWindow.h"

#include <climits>
#include <cmath>

namespace {

constexpr int SPECTRUM_RING_WINDOWS = 10;
constexpr int SPECTRUM_HOPS_PER_WINDOW = 5;

} // namespace

CSlidingFourierWindow::CSlidingFourierWindow(int64_t window_length)
{
    // The upper bound keeps the ring's capacity of ten windows within int.
    if (window_length < 2 || window_length > INT_MAX / SPECTRUM_RING_WINDOWS)
        return;
    const int n = static_cast<int>(window_length);
    m_re.assign(static_cast<size_t>(n), 0.0);
    m_im.assign(static_cast<size_t>(n), 0.0);
    // The transform of every window is prepared here, so that the windows allocate nothing.
    m_fft.PlanReal(n);
    // A trial run on zeros shows whether the transform takes this length; if not, m_usable stays
    // false and Push stores nothing.
    if (m_fft.RealFft(m_re.data(), m_im.data(), n) != 0) {
        std::vector<double>().swap(m_re);
        std::vector<double>().swap(m_im);
        return;
    }
    m_usable = true;
    m_length = n;
    m_capacity = SPECTRUM_RING_WINDOWS * n;
    // N = 256 gives a hop of 51; below N = 5 the division gives 0, which would leave the read
    // position standing still, so 1 is used.
    m_hop = n / SPECTRUM_HOPS_PER_WINDOW > 0 ? n / SPECTRUM_HOPS_PER_WINDOW : 1;
    m_countdown = n + m_hop;
    m_ring.assign(static_cast<size_t>(m_capacity), 0.0f);
    m_window.resize(static_cast<size_t>(n));
    for (int k = 0; k < n; ++k)
        m_window[static_cast<size_t>(k)] = BlackmanWeight(k, n);
}

double CSlidingFourierWindow::BlackmanWeight(int k, int n)
{
    return 0.42 - 0.5 * std::cos(6.283185307179586 * k / n) + 0.08 * std::cos(12.566370614359172 * k / n);
}

void CSlidingFourierWindow::Transform()
{
    const float* ring = m_ring.data();
    const double* window = m_window.data();
    double* re = m_re.data();
    double* im = m_im.data();
    // The window wraps at most once around the ring.
    const int first = m_capacity - m_read < m_length ? m_capacity - m_read : m_length;
    // With N = 100, a capacity of 1000 and m_read at 960, this loop takes 40 samples from the
    // ring's end and the next one 60 from its start.
    for (int k = 0; k < first; ++k)
        re[k] = ring[m_read + k] * window[k];
    for (int k = first; k < m_length; ++k)
        re[k] = ring[m_read + k - m_capacity] * window[k];
    m_fft.RealFftUpTo(re, im, m_length, m_last_bin);
    m_read += m_hop;
    if (m_read >= m_capacity)
        m_read -= m_capacity;
}
