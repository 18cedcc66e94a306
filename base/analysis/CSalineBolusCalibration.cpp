/*
 * Fits a straight line through one end-diastolic and one end-systolic volume per cycle and reads
 * the parallel value from it. Traces packs pressure and volume into one vector of 2n floats, which
 * Minima and Calculate split again at half its size. Calculate works in a fixed order: the
 * pressure minima cut the recording into cycles, each cycle gives its two volumes, the regression
 * runs over these, and the plot scale needs the fitted values the regression leaves. A last test
 * for finite numbers decides whether the caller's result is replaced. Nothing is kept between
 * calls.
 */
#include "CSalineBolusCalibration.h"

#include "CAutoMarkCalculation.h"

#include <algorithm>
#include <cmath>

namespace {

// The cycle's value at a sample in channel units, less alpha.
double ChannelValue(float q, float ymax, float ymin, float alpha)
{
    // Undoes the factor 0.5 of Traces and maps 0 ... 1 onto the channel's range: q = 0.25 with a
    // range of 20 to 120 gives 0.5 * 100 + 20 = 70.
    const float u = 2 * q * (ymax - ymin) + ymin;
    return static_cast<double>(u) / static_cast<double>(alpha);
}

CSalineBolusCalibration::Cycle CycleValues(const std::vector<float>& traces, int n, int first, int last, float ymax,
                                           float ymin, float alpha)
{
    int systole = first;
    int diastole = first;
    // If no ratio passes these starting values, both landmarks stay at the cycle's first sample.
    double largest = 0.0;
    double smallest = 10000.0;
    for (int i = first; i < last; ++i) {
        const double p = static_cast<double>(traces[static_cast<size_t>(i)]);
        const float q = traces[static_cast<size_t>(n + i)];
        // This is (scaled pressure + 1) / (scaled volume + 1). The added 1 keeps the divisor away
        // from 0 at zero volume, so inputs of 0 ... 1 give ratios from 0.5 to 2. With p = 0.9 and
        // q = 0.1 it is 1.8 / 1.2 = 1.5.
        const double ratio = ((p - 0.5) * 2 + 1) / static_cast<double>(2 * q + 1);
        if (ratio > largest) {
            largest = ratio;
            systole = i;
        }
        if (ratio < smallest) {
            smallest = ratio;
            diastole = i;
        }
    }
    // The volumes are read one sample before the largest ratio and one after the smallest, except
    // at the ends of the trace, where that neighbour does not exist.
    const int es = systole > 0 ? systole - 1 : systole;
    const int ed = diastole < n - 1 ? diastole + 1 : diastole;
    CSalineBolusCalibration::Cycle cycle;
    cycle.esv = ChannelValue(traces[static_cast<size_t>(n + es)], ymax, ymin, alpha);
    cycle.edv = ChannelValue(traces[static_cast<size_t>(n + ed)], ymax, ymin, alpha);
    return cycle;
}

void Regress(CSalineBolusCalibration::Result& result)
{
    const double k = static_cast<double>(result.cycles.size());
    double sx = 0, sy = 0, sxx = 0, syy = 0, sxy = 0;
    for (const auto& c : result.cycles) {
        // The values are narrowed to float before the double sums; the fit and the plot scale
        // below narrow them the same way, so all three work on the same numbers.
        const double x = static_cast<float>(c.edv);
        const double y = static_cast<float>(c.esv);
        sx += x;
        sy += y;
        sxx += x * x;
        syy += y * y;
        sxy += x * y;
    }
    // From here the sums are taken about the means. A single cycle leaves sxx at 0, and the slope
    // becomes 0 / 0, which Finite rejects.
    sxx -= sx * sx / k;
    syy -= sy * sy / k;
    sxy -= sx * sy / k;
    result.slope = sxy / sxx;
    result.intercept = sy / k - result.slope * sx / k;
    // On the line of identity v = slope * v + intercept: a slope of 0.6 and an intercept of 8 give
    // 8 / 0.4 = 20.
    result.parallel = result.intercept / (1 - result.slope);
    // Equal end-systolic values would make this 0 / 0, so r is set to 0 for them.
    result.r = syy == 0 ? 0 : sxy / std::sqrt(syy * sxx);
    result.sse = 0;
    result.fitted.clear();
    for (const auto& c : result.cycles) {
        const double fitted = static_cast<float>(result.slope * static_cast<float>(c.edv) + result.intercept);
        result.fitted.push_back(fitted);
        const double error = static_cast<float>(c.esv) - fitted;
        result.sse += error * error;
    }
}

void PlotScale(CSalineBolusCalibration::Result& result)
{
    double max_y = -HUGE_VAL, min_y = HUGE_VAL, max_x = -HUGE_VAL, min_x = HUGE_VAL;
    for (size_t k = 0; k < result.cycles.size(); ++k) {
        const double x = static_cast<float>(result.cycles[k].edv);
        const double y = static_cast<float>(result.cycles[k].esv);
        max_y = std::max({max_y, y, result.fitted[k]});
        min_y = std::min({min_y, y, result.fitted[k]});
        max_x = std::max(max_x, x);
        min_x = std::min(min_x, x);
    }
    // A tenth of the data's range is left free above the largest value of either axis.
    const double top_y = max_y + 0.1 * (max_y - min_y);
    const double top_x = max_x + 0.1 * (max_x - min_x);
    result.top = std::max(top_x, top_y);
    // Zero is kept inside the scale. With x from 80 to 120 and y from 30 to 60, top is max(124,
    // 63) = 124, bottom is min(0, 26.7) = 0 and span is 124.
    result.bottom = std::min(0.0, min_y - 0.1 * (top_y - min_y));
    result.span = result.top - result.bottom;
}

bool Finite(const CSalineBolusCalibration::Result& result)
{
    // A span of 0 is refused too, because drawing divides by it.
    return std::isfinite(result.slope) && std::isfinite(result.intercept) && std::isfinite(result.parallel) &&
           std::isfinite(result.span) && result.span != 0;
}

} // namespace

std::vector<float> CSalineBolusCalibration::Traces(const std::vector<float>& pressure, const std::vector<float>& volume)
{
    // The longer signal is cut to the length of the shorter, so both halves have n points.
    const size_t n = std::min(pressure.size(), volume.size());
    std::vector<float> traces(2 * n);
    for (size_t i = 0; i < n; ++i) {
        // Scaled pressure fills 0.5 ... 1 and scaled volume 0 ... 0.5, so the two curves share one
        // chart without overlapping.
        traces[i] = 0.5F * pressure[i] + 0.5F;
        traces[n + i] = 0.5F * volume[i];
    }
    return traces;
}

std::vector<int> CSalineBolusCalibration::Minima(const std::vector<float>& traces, float cursor1, float cursor2)
{
    const int n = static_cast<int>(traces.size() / 2);
    int start = static_cast<int>(cursor1);
    int end = static_cast<int>(cursor2);
    if (start < 0)
        start = 0;
    if (start > end)
        end = n;
    std::vector<int> minima;
    // Just the first n values, the pressure half, are searched. In packed units 0.65 and 0.6 are
    // scaled pressures of 0.3 and 0.2, so they depend on the factor and offset in Traces.
    if (n > 0)
        CAutoMarkCalculation::FindMinIndices(traces.data(), traces.data(), minima, n, 0.65F, 0.6F, start, end);
    return minima;
}

CSalineBolusCalibration::Status CSalineBolusCalibration::Calculate(const std::vector<float>& traces, float cursor1,
                                                                   float cursor2, float ymax, float ymin, float alpha,
                                                                   Result& result)
{
    const std::vector<int> minima = Minima(traces, cursor1, cursor2);
    // Two minima enclose one cycle, which passes here but has no regression line; a calculated
    // result takes at least three.
    if (minima.size() < 2)
        return Status::TOO_FEW_CYCLES;
    const int n = static_cast<int>(traces.size() / 2);
    // Built apart from the caller's result, which is overwritten after the last test has passed.
    Result found;
    for (size_t k = 1; k < minima.size(); ++k)
        found.cycles.push_back(CycleValues(traces, n, minima[k - 1], minima[k], ymax, ymin, alpha));
    Regress(found);
    PlotScale(found);
    if (!Finite(found))
        return Status::NOT_FINITE;
    result = found;
    return Status::CALCULATED;
}
