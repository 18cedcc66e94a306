/*
 * Converts between channel values and chart levels; both directions first ask HasLevels, which
 * keeps a zero span out of the division.
 */
#include "CThresholdLevel.h"

#include <cmath>

namespace {

bool HasLevels(double ymin, double ymax)
{
    return std::isfinite(ymin) && std::isfinite(ymax) && ymax != ymin;
}

} // namespace

bool CThresholdLevel::ToLevel(double value, double ymin, double ymax, float& level)
{
    if (!HasLevels(ymin, ymax))
        return false;
    // Nothing is clamped: on a scale from 0 to 10, 7.5 gives 0.5 and 15 gives 2.
    level = static_cast<float>((value - ymin) * 2.0 / (ymax - ymin) - 1.0);
    return true;
}

bool CThresholdLevel::ToValue(float level, double ymin, double ymax, double& value)
{
    if (!HasLevels(ymin, ymax))
        return false;
    value = ymin + (ymax - ymin) * (static_cast<double>(level) + 1.0) / 2.0;
    return true;
}
