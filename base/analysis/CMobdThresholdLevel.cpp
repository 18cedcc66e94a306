/*
 * Takes one pass over the span for the overall maximum and a maximum per whole window, then caps
 * the first with a multiple of the median of the second.
 */
#include "CMobdThresholdLevel.h"

#include "CMobdStream.h"

#include <algorithm>
#include <cmath>
#include <vector>

CMobdThresholdLevel::CMobdThresholdLevel(const std::deque<float>& series, int64_t from, int64_t to, double rate)
{
    from = std::max<int64_t>(from, 0);
    to = std::min<int64_t>(to, int64_t(series.size()));
    const double window_length = rate * WINDOW_SECONDS;
    const int64_t window = std::isfinite(window_length) && window_length >= 1.0 ? int64_t(window_length) : 0;
    std::vector<double> window_maxima;
    CMobdStream mobd(rate);
    double window_maximum = 0.0;
    for (int64_t i = from; i < to; ++i) {
        const double value = mobd.Consume(series[size_t(i)]);
        m_maximum = std::max(m_maximum, value);
        window_maximum = std::max(window_maximum, value);
        // Samples after the last whole window raise only m_maximum: at 250 per second a window is
        // 500 samples, so 1700 samples give three entries.
        if (window > 0 && (i - from + 1) % window == 0) {
            window_maxima.push_back(window_maximum);
            window_maximum = 0.0;
        }
    }
    m_level = m_maximum;
    if (window_maxima.size() < size_t(MIN_WINDOWS))
        return;
    const auto middle = window_maxima.begin() + std::ptrdiff_t(window_maxima.size() / 2);
    std::nth_element(window_maxima.begin(), middle, window_maxima.end());
    // Window maxima of 1, 1.2 and 50 have the median 1.2, so the level is 2.4.
    m_level = std::min(m_maximum, PEAK_FACTOR * *middle);
}
