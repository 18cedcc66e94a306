// The slope the cycle modules take point by point while they read a channel's display.
#pragma once

#include <cstdint>

// The slope at point i of the mean of three points over three points: S(i) = v(i) +
// v(i - 1) + v(i - 2) (points before the first count as 0) and d(i) = (S(i) - S(i - 3)) x
// rate / 9, the factor taken in single precision. The first WARM_UP points are still
// filling the sums: their slope is 0 and they never reach the extremes, which start at 0,
// so that the largest is never below 0 and the smallest never above.
class CRunningDerivative
{
public:
    static constexpr int64_t WARM_UP = 10;

    explicit CRunningDerivative(float rate) : m_scale(rate / 9.0f) {}

    // The slope at the next point.
    double Next(double value)
    {
        m_values[m_slot3] = value;
        const double sum = m_values[0] + m_values[1] + m_values[2];
        const int back = m_slot4 == 3 ? 0 : m_slot4 + 1;
        const double three_back = m_sums[back];
        m_sums[m_slot4] = sum;
        m_slot3 = m_slot3 == 2 ? 0 : m_slot3 + 1;
        m_slot4 = back;
        ++m_index;
        if (m_index <= WARM_UP)
            return 0.0;
        const double slope = (sum - three_back) * m_scale;
        if (slope > m_max)
            m_max = static_cast<float>(slope);
        if (slope < m_min)
            m_min = static_cast<float>(slope);
        m_high = slope > m_high ? slope : m_high;
        m_low = slope < m_low ? slope : m_low;
        return slope;
    }

    // The extremes in single precision and as computed.
    float m_max = 0.0f;
    float m_min = 0.0f;
    double m_high = 0.0;
    double m_low = 0.0;

private:
    const double m_scale;
    double m_values[3] = {0.0, 0.0, 0.0};
    // The last four sums, S(j) in slot j modulo 4: at point i the slot of i + 1 holds S(i - 3).
    double m_sums[4] = {0.0, 0.0, 0.0, 0.0};
    // Point i's slots: i modulo 3 of the values, i modulo 4 of the sums.
    int m_slot3 = 0;
    int m_slot4 = 0;
    int64_t m_index = 0;
};
