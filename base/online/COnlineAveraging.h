// The averaging of the pressure online calculations as stored and as shown.
#pragma once

#include <cstdint>

// Stored as one integer: 1 or more averages over that many cycles, 0 or less over minus
// that many seconds. The set-up shows a mode ("Cycles" or "Time"), a count (cycles, or
// the minutes of a time) and the seconds of a time.
struct COnlineAveraging
{
    bool cycles = true;
    int count = 1;
    int seconds = 10;

    // A stored value as shown; a time keeps the seconds shown at 10 when the record counts
    // cycles, as a fresh set-up shows them.
    static COnlineAveraging FromStored(int32_t average);
    // The stored value of what is shown: the count for cycles, minus the total seconds for
    // a time.
    int32_t ToStored() const;
    // Whether the shown averaging means anything: at least one cycle, or a time of at
    // least one second.
    bool IsValid() const;
};
