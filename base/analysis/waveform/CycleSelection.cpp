/*
 * Turns two cursor positions, in either order, into a point range and converts points to times.
 */
#include "CycleSelection.h"

#include "ZvoSaturatingCast.h"

#include <algorithm>
#include <cmath>

CycleSelection CycleSelection::FromCursors(float first, float second, int64_t num_points)
{
    const int64_t a = SaturatingCast<int64_t>(first);
    const int64_t b = SaturatingCast<int64_t>(second);
    CycleSelection selection;
    selection.start = std::max<int64_t>(std::min(a, b), 0);
    selection.end = std::max(a, b);
    // Cursors at -8 and -3 give start 0 and end -3, so the end becomes num_points. An end beyond
    // num_points is kept.
    if (selection.end < selection.start)
        selection.end = num_points;
    return selection;
}

int64_t CycleSelection::StartMilliseconds(float rate) const
{
    // Written negated so that a NaN rate also gives 0.
    if (!(rate > 0.0f))
        return 0;
    return Milliseconds(static_cast<float>(start) / rate);
}

double CycleSelection::Duration(float rate) const
{
    if (!(rate > 0.0f))
        return 0.0;
    return static_cast<float>(end - start) / rate;
}

int64_t CycleSelection::Milliseconds(double seconds)
{
    // 2.3456 s splits into 2000 and 345, giving 2345.
    const double whole = std::trunc(seconds);
    return SaturatingCast<int64_t>(whole * 1000.0 + std::trunc((seconds - whole) * 1000.0));
}
