// A value in units as a whole number of thousandths: hertz to the millihertz of a filter
// code, seconds to the milliseconds a time shift is offered in.
#pragma once

#include "ZvoSaturatingCast.h"

#include <cmath>

// Truncated toward zero. The product of a decimal value and 1000 often lies just below the
// whole number it stands for (2.01 x 1000 is 2009.99...), so the magnitude is raised by
// 1e-6 first: 2.01 gives 2010, 0.0025 still gives 2 and -0.0025 gives -2. Saturates at the
// int range; NaN gives 0.
inline int WholeThousandths(double value)
{
    return SaturatingCast<int>(value * 1000.0 + std::copysign(1e-6, value));
}

// The nearest multiple of 0.001, halves away from zero: the resolution at which the set-up
// dialogs hold a frequency in hertz.
inline double NearestThousandth(double value)
{
    return std::round(value * 1000.0) / 1000.0;
}
