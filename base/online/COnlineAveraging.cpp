/*
 * Converts between the stored integer and the shown mode, count and seconds: -90 becomes 1 minute
 * 30 seconds, and ToStored turns that back into -90.
 */
#include "COnlineAveraging.h"

#include <limits>

COnlineAveraging COnlineAveraging::FromStored(int32_t average)
{
    COnlineAveraging shown;
    if (average >= 1) {
        shown.cycles = true;
        shown.count = average;
        return shown;
    }
    // Minus the most negative integer does not fit; such a file means the longest time.
    const int64_t total = -static_cast<int64_t>(average);
    shown.cycles = false;
    shown.count = static_cast<int>(total / 60);
    shown.seconds = static_cast<int>(total % 60);
    return shown;
}

int32_t COnlineAveraging::ToStored() const
{
    if (cycles)
        return count;
    const int64_t total = 60 * static_cast<int64_t>(count) + seconds;
    // A time too long for the integer is held at the longest one, -2147483647. The sum is formed
    // in 64 bits so that this test sees its true size.
    if (total > std::numeric_limits<int32_t>::max())
        return std::numeric_limits<int32_t>::min() + 1;
    return static_cast<int32_t>(-total);
}

bool COnlineAveraging::IsValid() const
{
    if (cycles)
        return count >= 1;
    return 60 * static_cast<int64_t>(count) + seconds >= 1;
}
