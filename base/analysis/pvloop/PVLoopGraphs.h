// What the pressure-volume loop graphs compute of their own: the E(t) view's ranges and
// curve, the curves of the loaded occlusion data sets, and the loop a double-click picks.
#pragma once

#include "CCycleCurves.h"
#include "COcclusionData.h"
#include "PVLoopGraphRange.h"

#include <wx/string.h>

#include <deque>
#include <vector>

namespace PVLoopGraphs {

// The automatic vertical range of the E(t) view: the top is Emax rounded up to a step of
// its decimal exponent (10^n above 0, else 10^(n - 1)), the bottom Emin cut towards zero to
// tens. Emax of 0 or below (no exponent) tops out at 1; equal bounds get a span of 1.
void EmaxRange(double emax, double emin, double& ymax, double& ymin);

// E(t) value i of m at (i / m, its fraction of the range).
std::vector<CycleGraphPoint> EmaxCurve(const std::vector<double>& values, double ymax, double ymin);

// The time axis of the E(t) view in milliseconds after end diastole: steps x 1000 / rate;
// a rate of 0 or an infinite result gives 1 (an axis of 0 ... 1).
double EmaxTimeRange(int steps, double rate);

// The kinds of a set's four list items in the "Show on PVLoop Graph" list.
enum CurveKind
{
    CURVE_LOOPS,
    CURVE_ESPVR,
    CURVE_EDPVR,
    CURVE_AVERAGE,
    NUM_CURVE_KINDS,
};
// The first list item of the occlusion data sets.
constexpr unsigned FIRST_SET_ITEM = 9;

// The ESPVR's volume limit: the graph's top volume, or a quadratic ESPVR's ("V*V" after
// the first character) stored largest ESV when one was stored.
double EspvrLimit(const wxString& espvr, double esv_max, const PVLoopGraphRange& range);

// The expression in V sampled at 1 % to 99 % of the volume range, up to the limit: the
// points whose pressure lies inside the pressure range. None when the expression does not
// parse, and none for an evaluation that fails or is not finite.
std::vector<CycleGraphPoint> ExpressionCurve(const wxString& expression, double limit, const PVLoopGraphRange& range);

// One curve of a loaded set, normalised by the loop view's range.
std::vector<CycleGraphPoint> OcclusionCurve(const COcclusionData& set, int kind, const PVLoopGraphRange& range);

// The first checked loop k whose samples from starts[k] up to starts[k + 1] pass strictly
// within a hundredth of the ranges (in single precision) of the point (volume, pressure);
// -1 for none.
int PickLoop(const std::deque<float>& pressure, const std::deque<float>& volume, const std::vector<int>& starts,
             const std::vector<bool>& checked, double volume_at, double pressure_at, const PVLoopGraphRange& range);

} // namespace PVLoopGraphs
