#include "CGasPumpSpeed.h"

int CGasPumpSpeed::Next(int current, int requested)
{
    // In 64 bits: a step from a large speed cannot overflow.
    const long long wanted =
        requested <= LARGEST_STEP ? static_cast<long long>(requested) + current : static_cast<long long>(requested);
    if (wanted < MIN_SPEED || wanted > MAX_SPEED)
        return current;
    return static_cast<int>(wanted);
}
