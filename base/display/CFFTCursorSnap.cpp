/*
 * Rounds the cursor span to a multiple of n by moving second; first moves only when a short span
 * would run past the last point.
 */
#include "CFFTCursorSnap.h"

void CFFTCursorSnap::Snap(long& first, long& second, long n, long points)
{
    if (n <= 0 || n >= points)
        return;
    const long whole = (second - first) / n;
    const long rest = (second - first) % n;
    if (whole != 0) {
        second = first + whole * n;
        // With n 100, a span of 270 from 100 leaves rest 70, so second goes from 300 to 400.
        if (rest > n / 2 && second + n < points)
            second += n;
        return;
    }
    second = first + n;
    if (second >= points) {
        second = points - 1;
        first = second - n;
    }
}
