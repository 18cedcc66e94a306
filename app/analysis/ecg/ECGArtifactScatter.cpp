// The artifact scatter graph's data: two classifier values of every cycle and the limits.
#include "ECGArtifactScatter.h"

#include "CECGSetupValues.h"

#include <algorithm>

namespace ecgscatter {
namespace {
// Turns classifier records into points and a limit rectangle on a unit scale, and turns a dragged
// corner back into a setting. ScaleAxis has to run first, because Scatter and MoveLimit convert
// with the axis range it leaves. Both must get the same axes, or a dragged corner would map to
// another value.
constexpr double ECG_SCATTER_UNBOUNDED = 1000000.0;

bool EcgScatterKnown(int parameter)
{
    return parameter >= 0 && parameter < CECGClassifierData::NUM_CLASSIFIER_VALUES;
}

double EcgScatterSpan(const ScatterAxis& axis)
{
    return axis.axis_max - axis.axis_min;
}

double EcgScatterNormal(double value, const ScatterAxis& axis)
{
    const double span = EcgScatterSpan(axis);
    // An axis without extent puts every value at 0 instead of dividing by zero. On an axis from 50
    // to 170, 80 becomes 0.25.
    return span != 0 ? (value - axis.axis_min) / span : 0.0;
}

// The limit pair of a parameter clamped to its data, each end in single precision.
void EcgScatterLimits(const std::vector<double>& settings, int parameter, const ScatterAxis& axis, double& low,
                      double& high)
{
    // An unknown parameter keeps 0 for both ends, subject to the clamping below.
    low = 0;
    high = 0;
    if (EcgScatterKnown(parameter)) {
        const auto& pair = CECGSetupValues::LIMIT_SETTINGS[size_t(parameter)];
        low = pair[0] < settings.size() ? settings[pair[0]] : 0.0;
        high = pair[1] < settings.size() ? settings[pair[1]] : 0.0;
    }
    // With data from 55 to 140, limits 10 and 1000 become 55 and 140, while 60 and 100 stay.
    if (low < axis.data_min)
        low = axis.data_min;
    if (high > axis.data_max)
        high = axis.data_max;
    low = double(float(low));
    high = double(float(high));
}
} // namespace

void ScaleAxis(const std::vector<CECGClassifierData>& records, int parameter, ScatterAxis& axis)
{
    if (axis.autoscale) {
        axis.data_min = -ECG_SCATTER_UNBOUNDED;
        axis.data_max = ECG_SCATTER_UNBOUNDED;
        // The last two records are summaries: minimum, then maximum. Data from 60 to 160 gives an
        // axis from 50 to 170.
        if (EcgScatterKnown(parameter) && records.size() >= 2) {
            axis.data_min = records[records.size() - 2].GetClassifierValue(parameter);
            axis.data_max = records.back().GetClassifierValue(parameter);
        }
        const float margin = float(axis.data_max - axis.data_min) / 10.0f;
        axis.axis_min = axis.data_min - double(margin);
        axis.axis_max = axis.data_max + double(margin);
        return;
    }
    // Uses the data range already in axis. With 60 to 160, a chosen 0 to 300 becomes 50 to 170,
    // and 80 to 120 stays.
    const double margin = (axis.data_max - axis.data_min) / 10.0;
    axis.axis_min = std::max(axis.axis_min, axis.data_min - margin);
    axis.axis_max = std::min(axis.axis_max, axis.data_max + margin);
}

ScatterData Scatter(const std::vector<CECGClassifierData>& records, int last_group_start, int selected_cycle,
                    int x_parameter, int y_parameter, const ScatterAxis& x, const ScatterAxis& y,
                    const std::vector<double>& settings)
{
    ScatterData data;
    // Keeps the two summary records out of the plot; the size test prevents unsigned wrap-around
    // with fewer than two records.
    const int end = std::min<int>(last_group_start, int(records.size() < 2 ? 0 : records.size() - 2));
    for (int c = 0; c < end; ++c) {
        const CECGClassifierData& cycle = records[size_t(c)];
        const wxPoint2DDouble point(EcgScatterNormal(cycle.GetClassifierValue(x_parameter), x),
                                    EcgScatterNormal(cycle.GetClassifierValue(y_parameter), y));
        // Tested first, so a selected cycle that is also rejected appears only as selected.
        if (c == selected_cycle)
            data.selected.push_back(point);
        else if (cycle.m_state < 1)
            data.rejected.push_back(point);
        else
            data.accepted.push_back(point);
    }
    double x_low = 0, x_high = 0, y_low = 0, y_high = 0;
    EcgScatterLimits(settings, x_parameter, x, x_low, x_high);
    EcgScatterLimits(settings, y_parameter, y, y_low, y_high);
    const double left = EcgScatterNormal(x_low, x);
    const double right = EcgScatterNormal(x_high, x);
    const double bottom = EcgScatterNormal(y_low, y);
    const double top = EcgScatterNormal(y_high, y);
    // MoveLimit relies on this corner order.
    data.polygon = {{left, bottom}, {right, bottom}, {right, top}, {left, top}};
    return data;
}

bool MoveLimit(int k, const std::vector<wxPoint2DDouble>& polygon, int x_parameter, int y_parameter,
               const ScatterAxis& x, const ScatterAxis& y, std::vector<double>& settings)
{
    if (k < 1 || polygon.size() < size_t(k))
        return false;
    const bool moves_x = k == 1 || k == 3;
    const int parameter = moves_x ? x_parameter : y_parameter;
    if (!EcgScatterKnown(parameter))
        return false;
    const wxPoint2DDouble& corner = polygon[size_t(k - 1)];
    // Reverses EcgScatterNormal: 0.25 on an axis from 50 to 170 gives 80.
    const double value =
        moves_x ? x.axis_min + EcgScatterSpan(x) * corner.m_x : y.axis_min + EcgScatterSpan(y) * corner.m_y;
    // Corners 1 and 2 set the lower limit, 3 and 4 the upper.
    const size_t setting = CECGSetupValues::LIMIT_SETTINGS[size_t(parameter)][k <= 2 ? 0 : 1];
    if (setting >= settings.size())
        return false;
    settings[setting] = value;
    return true;
}
} // namespace ecgscatter
