// The spike analysis settings in its analysis settings record.
#include "SpikeSettings.h"

#include "ZvoSaturatingCast.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace spikesettings {

size_t StoredTypeStrings(const std::vector<double>& settings, size_t num_strings)
{
    if (settings.size() < NUM_SETTINGS)
        return 0;
    const int64_t types = SaturatingCast<int64_t>(settings[NUM_TYPES]);
    // Also keeps types - 1 positive for the unsigned cast below: 4 stored types with 5 strings
    // give 3, with 2 strings 2.
    if (types <= 1)
        return 0;
    return static_cast<size_t>(std::min<uint64_t>(static_cast<uint64_t>(types - 1), num_strings));
}

int StoredInRange(double value, int low, int high)
{
    if (std::isnan(value))
        return low;
    // Saturating first lets a value beyond int still clamp to the nearer end; low must not exceed
    // high.
    return std::clamp(SaturatingCast<int>(value), low, high);
}

double StoredInRange(double value, double low, double high)
{
    // clamp would hand NaN back, since its comparisons are all false.
    if (std::isnan(value))
        return low;
    return std::clamp(value, low, high);
}

} // namespace spikesettings
