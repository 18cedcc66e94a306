// The artifact scatter graph's data: two classifier values of every cycle and the limits.
#pragma once

#include "CECGClassifierData.h"

#include <wx/geometry.h>

#include <vector>

namespace ecgscatter {
// One axis of the graph: the range of its parameter's data and the range it shows.
struct ScatterAxis
{
    double data_min = 0;
    double data_max = 0;
    double axis_min = 0;
    double axis_max = 1;
    bool autoscale = true;
};

// With autoscale, the data range from the two summary records (±1000000 for a parameter
// beyond the seven) and the axis a tenth wider on each side (single precision); without,
// the data range stays and the axis is only narrowed to a tenth beyond it.
void ScaleAxis(const std::vector<CECGClassifierData>& records, int parameter, ScatterAxis& axis);

struct ScatterData
{
    std::vector<wxPoint2DDouble> selected;
    std::vector<wxPoint2DDouble> rejected;
    std::vector<wxPoint2DDouble> accepted;
    // The limit rectangle: lower-left, lower-right, upper-right, upper-left.
    std::vector<wxPoint2DDouble> polygon;
};

// The cycles before the last group start as points normalised to the axes (the selected
// cycle apart, then rejected and accepted ones), and the limit rectangle clamped to the data.
ScatterData Scatter(const std::vector<CECGClassifierData>& records, int last_group_start, int selected_cycle,
                    int x_parameter, int y_parameter, const ScatterAxis& x, const ScatterAxis& y,
                    const std::vector<double>& settings);

// Corner k (1-based) of the rectangle was dragged to polygon[k - 1]: corners 1 and 3 move the
// X parameter's lower and upper limit, 2 and 4 the Y parameter's. False when nothing moved.
bool MoveLimit(int k, const std::vector<wxPoint2DDouble>& polygon, int x_parameter, int y_parameter,
               const ScatterAxis& x, const ScatterAxis& y, std::vector<double>& settings);
} // namespace ecgscatter
