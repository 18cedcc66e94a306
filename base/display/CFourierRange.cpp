/*
 * Keeps the visible part of the spectrum as two independent pairs of floats, x for frequency
 * fractions and y for power, which each method rewrites in place. The scroll methods go through
 * EndAfterStart, so the width survives at the right edge. No other method here calls Clamp: ranges
 * from ZoomBetween or SetFrequencies stay as computed until the caller clamps them.
 */
#include "CFourierRange.h"

#include <algorithm>
#include <cmath>

void CFourierRange::Reset()
{
    m_x_start = 0.0f;
    m_x_end = 1.0f;
    m_y_min = 0.0f;
    m_y_max = 1.0f;
}

void CFourierRange::Clamp()
{
    m_x_start = std::max(m_x_start, 0.0f);
    m_x_end = std::min(m_x_end, 1.0f);
    m_y_min = std::max(m_y_min, 0.0f);
}

void CFourierRange::SnapToValues(float e)
{
    // Written as a negation so that a NaN is turned away as well as 0 and negative values.
    if (!(e > 0.0f))
        return;
    // Both ends are cut towards 0: with e = 100, 0.256 becomes 0.25.
    m_x_end = std::trunc(m_x_end * e) / e;
    m_x_start = std::trunc(m_x_start * e) / e;
}

void CFourierRange::HalfDisplay()
{
    m_x_end = m_x_start + (m_x_end - m_x_start) / 2.0f;
}

void CFourierRange::DoubleDisplay()
{
    const float width = 2.0f * (m_x_end - m_x_start);
    m_x_end = m_x_start + width;
    // At the right edge the range grows leftwards instead: 0.5 to 0.9 has the new width 0.8 and
    // becomes 0.2 to 1.
    if (m_x_end > 1.0f) {
        m_x_end = 1.0f;
        m_x_start = std::max(1.0f - width, 0.0f);
    }
}

void CFourierRange::ZoomBetween(long first, long second, size_t n)
{
    if (n == 0)
        return;
    m_x_start = static_cast<float>(first) / static_cast<float>(n);
    m_x_end = static_cast<float>(second) / static_cast<float>(n);
}

void CFourierRange::ShowAllFrequencies()
{
    m_x_start = 0.0f;
    m_x_end = 1.0f;
}

void CFourierRange::SetFrequencies(float min_hz, float max_hz, float speed)
{
    if (!(speed > 0.0f))
        return;
    // Half the speed is fraction 1: at speed 1000, 50 Hz gives 0.1.
    m_x_start = min_hz / (speed / 2.0f);
    m_x_end = max_hz / (speed / 2.0f);
}

void CFourierRange::EndAfterStart(float width)
{
    m_x_end = m_x_start + width;
    if (m_x_end > 1.0f) {
        m_x_end = 1.0f;
        // A start of 0.9 with width 0.2 becomes 0.8 to 1. The width must not exceed 1, or the
        // start falls below 0.
        m_x_start = 1.0f - width;
    }
}

void CFourierRange::ScrollLine(int step, float e)
{
    if (!(e > 0.0f))
        return;
    // Taken before the start moves, because EndAfterStart rebuilds the end from it.
    const float width = m_x_end - m_x_start;
    if (step < 0)
        m_x_start = std::max(m_x_start - 1.0f / e, 0.0f);
    else
        m_x_start += 1.0f / e;
    EndAfterStart(width);
}

void CFourierRange::ScrollTo(int thumb, float e)
{
    if (!(e > 0.0f))
        return;
    const float width = m_x_end - m_x_start;
    m_x_start = static_cast<float>(thumb) / e;
    EndAfterStart(width);
}

void CFourierRange::ZoomIn()
{
    // Half the span about the same centre: 0 to 1 becomes 0.25 to 0.75.
    const float centre = (m_y_min + m_y_max) / 2.0f;
    const float quarter = (m_y_max - m_y_min) / 4.0f;
    m_y_max = centre + quarter;
    m_y_min = centre - quarter;
}

void CFourierRange::ZoomOut(const std::vector<double>& spectrum)
{
    const float width = m_y_max - m_y_min;
    const float centre = (m_y_max + m_y_min) / 2.0f;
    m_y_max = centre + width;
    m_y_min = centre - width;
    if (spectrum.empty())
        return;
    const auto [smallest, largest] = std::minmax_element(spectrum.begin(), spectrum.end());
    const float top = static_cast<float>(1.1 * *largest);
    const float bottom = static_cast<float>(0.8 * *smallest);
    if (m_y_max > top)
        m_y_max = top;
    if (m_y_min > bottom)
        m_y_min = bottom;
}

void CFourierRange::AutoScale(const std::vector<double>& spectrum)
{
    const long n = static_cast<long>(spectrum.size());
    const long first = static_cast<long>(m_x_start * static_cast<float>(n));
    const long last = static_cast<long>(static_cast<float>(n) * m_x_end);
    // A start fraction of 1 gives first == n, which is past the last value.
    if (n == 0 || first < 0 || first >= n)
        return;
    double largest = spectrum[static_cast<size_t>(first)];
    double smallest = largest;
    // The end is exclusive: 0.25 to 0.5 of 1000 values reads 250 to 499. A span of one value or
    // less uses the first value for both extremes.
    if (last - first > 1) {
        const auto end = spectrum.begin() + std::min(last, n);
        const auto [low, high] = std::minmax_element(spectrum.begin() + first, end);
        smallest = *low;
        largest = *high;
    }
    m_y_max = static_cast<float>(1.1 * largest);
    m_y_min = static_cast<float>(0.8 * smallest);
}

void CFourierRange::Offset(float offset)
{
    const float old_min = m_y_min;
    const float old_max = m_y_max;
    m_y_max += offset;
    m_y_min += offset;
    // The span comes from the saved limits: 0.2 to 0.7 moved by -0.5 becomes 0 to 0.5.
    if (m_y_min < 0.0f) {
        m_y_min = 0.0f;
        m_y_max = old_max - old_min;
    }
}
