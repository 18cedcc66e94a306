/*
 * Stateless arithmetic that turns chart sizes and channel values into coordinates and colours. The
 * strip height is the common measure: centre lines, trace scale and band cells all follow from it.
 * The two mappings that divide return a flag, which a caller has to test before it uses the
 * result.
 */
#include "EEGChartGeometry.h"

#include "CUtilityFunctions.h"
#include "ZvoColourConversion.h"

#include <cmath>

namespace zvoeeg {

float StripHeight(double height, size_t n)
{
    return n == 0 ? 0.0f : static_cast<float>(height / static_cast<double>(n));
}

std::vector<float> StripCentres(float h, size_t n)
{
    std::vector<float> centres;
    centres.reserve(n);
    float y = h / 2.0f;
    for (size_t i = 0; i < n; ++i, y += h)
        centres.push_back(y);
    return centres;
}

bool ValueRows(float centre, float h, float range, TraceRowMapping& rows)
{
    // Dividing by a range of 0 gives infinity or NaN in floating point, so one test of the result
    // covers every unusable range.
    const double scale = static_cast<double>(h) / static_cast<double>(range);
    if (!std::isfinite(scale) || !std::isfinite(centre))
        return false;
    rows.scale = scale;
    rows.offset = centre;
    return true;
}

bool PointSpacing(double width, double count, double& dx)
{
    // The negated comparison also refuses a count that is NaN.
    if (!(count >= 2.0))
        return false;
    dx = width / (count - 1.0);
    return std::isfinite(dx);
}

wxRect2DDouble BandCell(size_t i, int r, size_t k, float h, double c)
{
    // A fifth of the strip: with h = 100 a row is 20 high, so row 3 of strip 1 runs from y = 160
    // to 180 and the last 20 pixels stay free.
    const float b = (h * 0.25f) * 0.8f;
    return wxRect2DDouble(static_cast<double>(k) * c, static_cast<double>(i) * h + r * b, c, b);
}

float BandPower(const CEEGPower& power, int band)
{
    switch (band) {
    case 0:
        return power.m_alpha;
    case 1:
        return power.m_beta;
    case 2:
        return power.m_theta;
    default:
        return power.m_delta;
    }
}

wxColour PowerColour(float power, float max)
{
    if (!(max > 0))
        return power > 0 ? wxColour(255, 0, 0) : wxColour(0, 0, 255);
    return ToWxColour(CUtilityFunctions::GetPointColour(power, max));
}

} // namespace zvoeeg
