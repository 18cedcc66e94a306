// The sampling speed of each block an ECG analysis took its cycles from.
#include "ECGBlockRates.h"

namespace ecgrows {
double BlockRates::Of(int block) const
{
    if (block >= 0 && size_t(block) < rates.size() && rates[size_t(block)] > 0)
        return rates[size_t(block)];
    return fallback;
}
} // namespace ecgrows
