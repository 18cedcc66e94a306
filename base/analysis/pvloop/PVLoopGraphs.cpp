// The pressure-volume loop graphs' own computations.
#include "PVLoopGraphs.h"

#include "FunctionParser.h"

#include <algorithm>
#include <cmath>

namespace PVLoopGraphs {

void EmaxRange(double emax, double emin, double& ymax, double& ymin)
{
    // An Emax that is not a number fails the first comparison and takes the top of 1 as well.
    if (emax > 0.0 && std::isfinite(emax)) {
        // The cast cuts the logarithm towards zero. Emax 37 has n = 1 and a step of 10, so the top
        // is 40; Emax 2.5 has n = 0 and a step of 0.1, so the top stays at 2.5.
        const int n = int(std::log10(emax));
        const double step = std::pow(10.0, n > 0 ? n : n - 1);
        // A value already on the step stays there; the quotient is rounded to whole steps
        // before the ceiling so that 2.5 / 0.1 does not become 26 steps.
        double steps = emax / step;
        const double nearest = std::round(steps);
        steps = std::fabs(steps - nearest) < 1e-9 * std::max(1.0, nearest) ? nearest : std::ceil(steps);
        ymax = steps * step;
    } else {
        ymax = 1.0;
    }
    ymin = std::isfinite(emin) ? std::trunc(emin / 10.0) * 10.0 : 0.0;
    // Emax and Emin both 20 give top 20 and bottom 20; the bottom then moves to 19, so the span is
    // never zero or negative here.
    if (ymin >= ymax)
        ymin = ymax - 1.0;
}

std::vector<CycleGraphPoint> EmaxCurve(const std::vector<double>& values, double ymax, double ymin)
{
    std::vector<CycleGraphPoint> points;
    points.reserve(values.size());
    const double m = double(values.size());
    // Dividing by the count keeps x below 1: four values lie at 0, 0.25, 0.5 and 0.75. Values
    // outside the range are not clipped.
    for (size_t i = 0; i < values.size(); ++i)
        points.push_back({double(i) / m, PVLoopGraphRange::Fraction(values[i], ymin, ymax)});
    return points;
}

double EmaxTimeRange(int steps, double rate)
{
    // A rate of 0 makes this floating-point division infinite or not a number instead of trapping,
    // so the result can be tested afterwards.
    const double range = double(steps) * 1000.0 / rate;
    return rate > 0.0 && std::isfinite(range) ? range : 1.0;
}

double EspvrLimit(const wxString& espvr, double esv_max, const PVLoopGraphRange& range)
{
    // Find gives -1 for no match and 0 for a match at the very start; the test for more than 0
    // turns both away.
    const int quadratic = espvr.Find(wxT("V*V"));
    if (quadratic > 0 && esv_max != COcclusionData::NOT_SET)
        return esv_max;
    return range.x_max;
}

std::vector<CycleGraphPoint> ExpressionCurve(const wxString& expression, double limit, const PVLoopGraphRange& range)
{
    std::vector<CycleGraphPoint> points;
    FunctionParser parser;
    // Parse reports success as -1. The spans are checked here because the pressure is divided by
    // its span directly below, without the guard in Fraction.
    if (parser.Parse(expression.wc_str(), 1, int('V')) != -1 || !range.HasSpans())
        return points;
    for (int j = 1; j <= 99; ++j) {
        // With volumes from 20 to 120, j = 50 evaluates the expression at V = 70 and places the
        // point at x = 0.5.
        const double t = j * 0.01;
        const double v = range.x_min + (range.x_max - range.x_min) * t;
        if (v > limit)
            continue;
        // The evaluation error belongs to the latest Eval, so it is read before the next point. A
        // failed point is skipped and the curve goes on after it.
        const double p = parser.Eval(&v);
        if (parser.GetEvalError() != 0 || !std::isfinite(p))
            continue;
        // Points outside the pressure range are dropped, not clamped, so neighbours in the result
        // need not be neighbouring steps of j.
        const double y = (p - range.y_min) / (range.y_max - range.y_min);
        if (y >= 0.0 && y <= 1.0)
            points.push_back({t, y});
    }
    return points;
}

namespace {

std::vector<CycleGraphPoint> OcclusionSamples(const std::vector<double>& pressures, const std::vector<double>& volumes,
                                              const PVLoopGraphRange& range)
{
    std::vector<CycleGraphPoint> points;
    // The shorter list sets the count, so lists of unequal length are never read past their end.
    const size_t n = std::min(pressures.size(), volumes.size());
    points.reserve(n);
    for (size_t j = 0; j < n; ++j)
        points.push_back({range.X(volumes[j]), range.Y(pressures[j])});
    return points;
}

} // namespace

std::vector<CycleGraphPoint> OcclusionCurve(const COcclusionData& set, int kind, const PVLoopGraphRange& range)
{
    switch (kind) {
    case CURVE_LOOPS:
        return OcclusionSamples(set.m_raw_pressure, set.m_raw_volume, range);
    case CURVE_ESPVR:
        return ExpressionCurve(set.m_espvr_text, EspvrLimit(set.m_espvr_text, set.m_esv_max, range), range);
    case CURVE_EDPVR:
        // An infinite limit lets the EDPVR run over the whole volume range; only the ESPVR is cut
        // at a volume.
        return ExpressionCurve(set.m_edpvr_text, HUGE_VAL, range);
    default:
        return OcclusionSamples(set.m_avg_pressure, set.m_avg_volume, range);
    }
}

int PickLoop(const std::deque<float>& pressure, const std::deque<float>& volume, const std::vector<int>& starts,
             const std::vector<bool>& checked, double volume_at, double pressure_at, const PVLoopGraphRange& range)
{
    // The window reaches a hundredth of the span to each side: a volume range of 0 to 100 and a
    // click at 50 accept samples between 49 and 51, both excluded. A zero span leaves an empty
    // window and picks nothing.
    const double dv = (range.x_max - range.x_min) / 100.0;
    const double dp = (range.y_max - range.y_min) / 100.0;
    const float v_low = float(volume_at - dv), v_high = float(volume_at + dv);
    const float p_low = float(pressure_at - dp), p_high = float(pressure_at + dp);
    const size_t n = std::min(pressure.size(), volume.size());
    // The last start only closes the loop before it, so n starts describe n - 1 loops.
    for (size_t k = 0; k + 1 < starts.size() && k < checked.size(); ++k) {
        if (!checked[k])
            continue;
        // Starts are raised to 0 before the conversion to size_t, where a negative one would
        // become a huge index; the end is also held to the samples present.
        const size_t end = std::min(size_t(std::max(starts[k + 1], 0)), n);
        for (size_t j = size_t(std::max(starts[k], 0)); j < end; ++j)
            if (p_low < pressure[j] && pressure[j] < p_high && v_low < volume[j] && volume[j] < v_high)
                return int(k);
    }
    return -1;
}

} // namespace PVLoopGraphs
