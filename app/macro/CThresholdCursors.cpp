#include "CThresholdCursors.h"

#include "CThresholdLevel.h"
#include "CZvoBaseChart.h"

#include <algorithm>
#include <vector>

void CThresholdCursors::Place(CZvoBaseChart& chart, double high, double low, double ymin, double ymax)
{
    float high_level = 0;
    float low_level = 0;
    if (CThresholdLevel::ToLevel(high, ymin, ymax, high_level) && CThresholdLevel::ToLevel(low, ymin, ymax, low_level))
        chart.SetCursors(high_level, low_level);
}

bool CThresholdCursors::Read(CZvoBaseChart& chart, double ymin, double ymax, double& high, double& low)
{
    int mode = 0;
    int points = 0;
    std::vector<float> levels;
    chart.GetCursorLocations(mode, levels, points);
    if (levels.size() < 2)
        return false;
    double first = 0;
    double second = 0;
    if (!CThresholdLevel::ToValue(levels[0], ymin, ymax, first) ||
        !CThresholdLevel::ToValue(levels[1], ymin, ymax, second))
        return false;
    high = std::max(first, second);
    low = std::min(first, second);
    return true;
}
