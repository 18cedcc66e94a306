/*
 * Converts a breath-finding threshold and tolerance between channel units and percent of the
 * displayed range, and turns percentages into crossing levels. The two conversions to percent
 * divide by the range, so Usable has to hold before they are called.
 */
#include "CMetabolicOutputLevels.h"

#include <cmath>

bool CMetabolicOutputLevels::Usable() const
{
    return std::isfinite(Range()) && Range() != 0;
}

double CMetabolicOutputLevels::ThresholdPercent(double threshold) const
{
    // With bottom 2 and top 6, a threshold of 3 gives (3 - 2) * 100 / 4 = 25 percent.
    return (threshold - bottom) * 100 / Range();
}

double CMetabolicOutputLevels::TolerancePercent(double tolerance) const
{
    return tolerance * 100 / Range();
}

double CMetabolicOutputLevels::ThresholdValue(double percent) const
{
    return percent * Range() / 100 + bottom;
}

double CMetabolicOutputLevels::ToleranceValue(double percent) const
{
    return percent * Range() / 100;
}

void CMetabolicOutputLevels::Levels(double threshold_percent, double tolerance_percent, double& upper,
                                    double& lower) const
{
    const double range = Range();
    const double level = bottom + threshold_percent * range / 100;
    const double half = tolerance_percent * range / 100 * 0.5;
    upper = level + half;
    lower = level - half;
}

void CMetabolicOutputLevels::LevelsSingle(double threshold_percent, double tolerance_percent, double& upper,
                                          double& lower) const
{
    const float range = Range();
    const float level = bottom + static_cast<float>(threshold_percent) * range / 100.0F;
    // Everything is narrowed to float before the arithmetic, so the last digits can differ from
    // those of Levels.
    const float half = (range * static_cast<float>(tolerance_percent) / 100.0F) * 0.5F;
    upper = static_cast<double>(level + half);
    lower = static_cast<double>(level - half);
}
