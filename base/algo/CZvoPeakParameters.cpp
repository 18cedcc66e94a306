#include "CZvoPeakParameters.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

CZvoPeakParameters::CZvoPeakParameters(const std::deque<float>& data, int length, const std::vector<double>* parameters,
                                       double sampling_rate, int start)
    : m_start(start), m_data(data), m_params(parameters), m_length(length), m_sampling_rate(sampling_rate)
{
    Calculate();
}

void CZvoPeakParameters::Calculate()
{
    if (m_data.empty() || m_length <= 0 || m_params == nullptr || m_params->size() < NUM_SETTINGS)
        return;
    // A window outside the series is the caller's error; it reads nothing.
    if (m_start < 0 || static_cast<uint64_t>(m_start) + static_cast<uint64_t>(m_length) > m_data.size())
        return;
    const std::vector<double>& p = *m_params;
    const int64_t s = m_start;
    const int64_t e = s + m_length;

    // Baseline: the mean of the first samples of the window, or its first sample.
    const double count = std::trunc(p[5] * m_sampling_rate);
    m_baseline_count = std::isfinite(count) && std::fabs(count) < 9e18 ? static_cast<int64_t>(count) : 0;
    if (m_baseline_count >= 1) {
        m_baseline_count = std::min<int64_t>(m_baseline_count, m_length);
        double sum = 0;
        for (int64_t i = s; i < s + m_baseline_count; ++i)
            sum += At(i);
        m_baseline = sum / static_cast<double>(m_baseline_count);
    } else {
        m_baseline = At(s);
    }

    FindExtremesAndSlopes();

    const bool negative = p[4] > 0;
    const double height = negative ? m_min_amplitude : m_max_amplitude;
    const double top = m_baseline + p[6] * height / 100;
    const double mid = m_baseline + p[7] * height / 100;
    const double low = m_baseline + p[8] * height / 100;
    // "Beyond" is above the level for a positive-going peak, below it for a negative-going one.
    auto beyond = [negative](double v, double level) { return negative ? v < level : v > level; };
    auto short_of = [negative](double v, double level) { return negative ? v > level : v < level; };

    // Seven scans, each going on where the last stopped, none past the window's end.
    int64_t i = s;
    auto pass_beyond = [&](double level) {
        while (i < e && beyond(At(i), level))
            ++i;
        return i;
    };
    auto pass_short_of = [&](double level) {
        while (i < e && short_of(At(i), level))
            ++i;
        return i;
    };
    auto before = [](int64_t c) { return c > 0 ? c - 1 : 0; };
    pass_beyond(low); // a window that opens beyond the low level
    const int64_t rise_low = before(pass_short_of(low));
    const int64_t rise_mid = before(pass_short_of(mid));
    const int64_t rise_top = before(pass_short_of(top));
    const int64_t fall_top = before(pass_beyond(top));
    const int64_t fall_mid = before(pass_beyond(mid));
    const int64_t fall_low = before(pass_beyond(low));

    m_rise_time = rise_top - rise_low;
    m_fall_time = fall_low - fall_top;
    m_low_width = fall_low - rise_low;
    m_mid_width = fall_mid - rise_mid;
    m_top_width = fall_top - rise_top;
    auto sample = [this](int64_t k) { return m_data[static_cast<size_t>(k)]; };
    if (rise_top != rise_low)
        m_leading_slope = (sample(rise_top) - sample(rise_low)) / static_cast<float>(rise_top - rise_low);
    if (fall_low != fall_top)
        m_trailing_slope = (sample(fall_low) - sample(fall_top)) / static_cast<float>(fall_low - fall_top);
    m_mid_amplitude = At((rise_mid + fall_mid) / 2) - m_baseline;

    // Onset: back from the rising low crossing while the signal is beyond the baseline (the
    // walk may leave the window). The latency runs to the peak's own extreme.
    int64_t onset = rise_low;
    while (onset > 0 && beyond(At(onset), m_baseline))
        --onset;
    m_latency = (negative ? m_min_index : m_max_index) - onset;
}

void CZvoPeakParameters::FindExtremesAndSlopes()
{
    const int64_t s = m_start;
    const int64_t e = s + m_length;
    // Samples before the window count as its first sample.
    auto x = [this, s](int64_t i) { return At(i < s ? s : i); };
    double largest = At(s);
    double smallest = At(s);
    m_max_index = s;
    m_min_index = s;
    m_max_slope = -FLT_MAX;
    m_min_slope = FLT_MAX;
    for (int64_t i = s; i < e; ++i) {
        const double v = At(i);
        if (v > largest) {
            largest = v;
            m_max_index = i;
        }
        if (v < smallest) {
            smallest = v;
            m_min_index = i;
        }
        // Two consecutive three-sample means, three samples apart.
        const double sum = x(i - 2) + x(i - 1) + x(i);
        const double previous = x(i - 5) + x(i - 4) + x(i - 3);
        const double slope = (sum - previous) * m_sampling_rate / 9;
        if (slope > m_max_slope) {
            m_max_slope = slope;
            m_max_slope_time = i - s;
        }
        if (slope < m_min_slope) {
            m_min_slope = slope;
            m_min_slope_time = i - s;
        }
    }
    m_max_amplitude = largest - m_baseline;
    m_min_amplitude = smallest - m_baseline;
}
