// The stretch of display points a cycle module analyses: the span between the two cursors of
// its raw-data chart.
#pragma once

#include <cstdint>

// Display points [start, end). The cursors are truncated to whole points; the smaller is the
// start, raised to 0, and the larger the end. Both cursors left of the first point leave the
// end below the start: the whole display is selected then.
struct CycleSelection
{
    int64_t start = 0;
    int64_t end = 0;

    static CycleSelection FromCursors(float first, float second, int64_t num_points);

    // Where the start lies after the first display point at `rate` points per second, in
    // whole milliseconds (the quotient taken in single precision, as the displays keep
    // their times).
    int64_t StartMilliseconds(float rate) const;
    // (end - start) / rate seconds, in single precision; 0 without a rate.
    double Duration(float rate) const;
    // Seconds as whole milliseconds: the whole seconds and the truncated millisecond part.
    static int64_t Milliseconds(double seconds);
};
