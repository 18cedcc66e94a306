/*
 * Each AddData swaps the oldest value for the new one in ring and sum, so its cost does not grow
 * with n, whereas GetMaxMin scans the whole ring.
 */
#include "MovingAverageFilter.h"

#include <cfloat>

MovingAverageFilter::MovingAverageFilter(int n)
{
    SetSize(n);
}

void MovingAverageFilter::SetSize(int n)
{
    m_size = n > 0 ? n : 0;
    m_values.assign(static_cast<size_t>(m_size), 0.0);
    m_position = 0;
    m_sum = 0.0;
}

double MovingAverageFilter::AddData(double x)
{
    // An unsized filter has nothing to average over: the value passes unchanged.
    if (m_size == 0)
        return x;
    double& slot = m_values[static_cast<size_t>(m_position)];
    // The old value must leave the sum before it is overwritten. With n = 2, adding 4, 6, 8
    // returns 2, 5, 7.
    m_sum -= slot;
    slot = x;
    m_sum += x;
    if (++m_position >= m_size)
        m_position = 0;
    return m_sum / m_size;
}

double MovingAverageFilter::GetMaxMin() const
{
    double lowest = DBL_MAX;
    double highest = -DBL_MAX;
    for (double v : m_values)
    {
        if (v < lowest)
            lowest = v;
        if (v > highest)
            highest = v;
    }
    return highest - lowest;
}
