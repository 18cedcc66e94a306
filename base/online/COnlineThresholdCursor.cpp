/*
 * Converts cursor positions to thresholds and back without keeping state; both ways back to a
 * position share one rounding and clamping step.
 */
#include "COnlineThresholdCursor.h"

#include <algorithm>
#include <cmath>

namespace {

float Clamped(double position, float clamp)
{
    const float single = static_cast<float>(position);
    // The negated test also sends a NaN clamp down the unclamped path.
    if (!(clamp > 0) || std::isnan(single))
        return single;
    return std::clamp(single, -clamp, clamp);
}

} // namespace

double COnlineThresholdCursor::PercentFromPosition(float position)
{
    const float scaled = (position + 1.0f) * 100.0f;
    return static_cast<double>(scaled) / 2.0;
}

double COnlineThresholdCursor::AbsoluteFromPosition(float position, float ymin, float ymax)
{
    const float product = (ymax - ymin) * (position + 1.0f);
    return static_cast<double>(ymin) + static_cast<double>(product) / 2.0;
}

float COnlineThresholdCursor::PositionFromPercent(double threshold, float clamp)
{
    // A threshold of 100 with clamp 0.975 gives 0.975, which reads back as 98.75 percent.
    return Clamped(threshold / 50.0 - 1.0, clamp);
}

float COnlineThresholdCursor::PositionFromAbsolute(double threshold, float ymin, float ymax, float clamp)
{
    const double span = static_cast<double>(ymax) - static_cast<double>(ymin);
    // Prevents a division by zero; an infinite or NaN range ends in the middle too.
    if (span == 0 || !std::isfinite(span))
        return 0.0f;
    return Clamped(2.0 * (threshold - ymin) / span - 1.0, clamp);
}
