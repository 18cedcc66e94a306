/*
 * Finds the strokes in a baseline-free flow signal, integrates each after linearising it, and
 * divides the syringe volume by the mean integral. Strokes of both directions count, and Encode
 * turns the resulting constant into the field's value.
 */
#include "CSpiroLinearCalibration.h"

#include "CSyringeStroke.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

double Linearised(double x)
{
    return 9 * x - 1.05 * x * x * x;
}

} // namespace

float CSpiroLinearCalibration::Encode(float litres_per_unit, int flow_head)
{
    float f = litres_per_unit;
    if (flow_head == HEAD_2600)
        f = f / 5;
    else if (flow_head == HEAD_950H)
        f = static_cast<float>(f * 0.264);
    // With f = 1, head 630 gives 1.1 x 0.15 = 0.165, while head 2600 first scales f to 0.2 and
    // gives 0.605.
    const float half = static_cast<float>((1.3 - f) * 0.5);
    return static_cast<float>(1.1 * half);
}

CSpiroLinearCalibration::Result CSpiroLinearCalibration::Calibrate(const std::vector<double>& values,
                                                                   double sampling_rate, double volume, int flow_head)
{
    Result result;
    double top = 0;
    double bottom = 0;
    CSyringeStroke::Extremes(values, top, bottom);
    const long shortest = static_cast<long>(sampling_rate * 0.5);
    // Single precision, as the stored constant has it.
    const float ratio = static_cast<float>(CSyringeStroke::Ratio(top, bottom));
    int direction = 0;
    long stroke_end = 0;
    double sum = 0;
    double previous = 0;
    double total = 0;
    for (size_t k = 0; k < values.size(); ++k) {
        const long i = static_cast<long>(k);
        const double d = values[k];
        const double x = Linearised(d);
        // One trapezoid per sample: the mean of two neighbours times the sample interval.
        sum += (previous + x) / (2 * sampling_rate);
        previous = x;
        if (direction == 0)
            direction = CSyringeStroke::StartDirection(ratio, d, top, bottom);
        const bool ends = (direction == 1 && d <= 0) || (direction == -1 && d >= 0);
        if (!ends)
            continue;
        // Length runs from the previous stroke's end, pauses included. At 100 samples per second
        // it must exceed 50 samples; shorter strokes are dropped but still restart the count.
        if (i - stroke_end > shortest) {
            ++result.strokes;
            total += std::fabs(sum);
        }
        direction = 0;
        sum = 0;
        stroke_end = i;
    }
    if (result.strokes == 0)
        return result;
    const float f = static_cast<float>(volume / (total / result.strokes));
    // Also catches the infinity or NaN left by a zero integral.
    if (!std::isfinite(f) || f <= 0)
        return result;
    result.calibrated = true;
    result.litres_per_unit = f;
    result.field = Encode(f, flow_head);
    return result;
}
