#include "CPowerBandGrid.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// How close below a whole number a product counts as that number: far below the spacing
// of cut-offs the dialog offers (0.001 Hz at 100 steps per hertz is 0.1 of a step), far
// above the rounding error of a product of doubles.
constexpr double WHOLE_TOLERANCE = 1e-9;

// The whole number in x, truncated toward zero, unless x lies within the tolerance of a
// whole number; held in lowest … highest, 0 for NaN.
double WholePart(double x, double lowest, double highest)
{
    if (std::isnan(x))
        return 0;
    x = std::clamp(x, lowest, highest);
    const double nearest = std::round(x);
    if (std::fabs(x - nearest) <= WHOLE_TOLERANCE * std::max(1.0, std::fabs(x)))
        return nearest;
    return std::trunc(x);
}

} // namespace

CPowerBandGrid::CPowerBandGrid(int index)
{
    switch (index) {
    case 0:
        m_multiplier = 10;
        m_divisor = 1;
        break;
    case 1:
        m_multiplier = 1;
        m_divisor = 1;
        break;
    case 3:
        m_multiplier = 1;
        m_divisor = 100;
        break;
    case 2:
    default:
        m_multiplier = 1;
        m_divisor = 10;
        break;
    }
}

int CPowerBandGrid::ShownIndex(double stored)
{
    if (!(stored > -1 && stored < NUM_RESOLUTIONS))
        return FALLBACK_INDEX;
    return static_cast<int>(std::trunc(stored));
}

double CPowerBandGrid::StepsPerHertz() const
{
    return m_divisor / m_multiplier;
}

double CPowerBandGrid::Step() const
{
    return m_multiplier / m_divisor;
}

int32_t CPowerBandGrid::StepsIn(double frequency) const
{
    const double steps = frequency * m_divisor / m_multiplier;
    return static_cast<int32_t>(
        WholePart(steps, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

double CPowerBandGrid::FrequencyOf(int64_t steps) const
{
    return static_cast<double>(steps) * m_multiplier / m_divisor;
}

void CPowerBandGrid::Apply(double& low, double& high) const
{
    int64_t low_steps = StepsIn(low);
    int64_t high_steps = StepsIn(high);
    if (low_steps > high_steps)
        std::swap(low_steps, high_steps);
    if (low_steps + 1 > high_steps)
        high_steps = low_steps + 1;
    low = FrequencyOf(low_steps);
    high = FrequencyOf(high_steps);
}

void CPowerBandGrid::Bound(double& low, double& high, double maximum) const
{
    if (!(maximum > 0))
        maximum = 0;
    high = std::clamp(high, 0.0, maximum);
    low = std::clamp(low, 0.0, maximum);
    if (low > high - Step())
        low = std::max(0.0, high - Step());
}

int64_t CPowerBandGrid::PreviewPoint(double frequency)
{
    return static_cast<int64_t>(WholePart(frequency * PREVIEW_POINTS_PER_HERTZ, 0, MAX_PREVIEW_POINTS));
}
