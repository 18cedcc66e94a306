// The sampling speed of each block an ECG analysis took its cycles from.
#pragma once

#include <vector>

namespace ecgrows {
// The sample rate of each block of the recording, by block number; a block missing here
// uses fallback.
struct BlockRates
{
    std::vector<double> rates;
    double fallback = 0;

    double Of(int block) const;
};
} // namespace ecgrows
