/*
 * Translates the loop settings to and from the flat number list of a stored record, and reads and
 * pads its channel list. The slot enums are the only link between a position and its meaning, so
 * loading and storing must use the same slots. Reading checks each slot against the list's length,
 * while storing first builds a list of full length.
 */
#include "PVLoopRecord.h"

#include "ZvoSaturatingCast.h"

#include <cmath>

namespace PVLoopRecord {

int32_t StoredChannel(const std::vector<int32_t>& channels, size_t slot)
{
    return slot < channels.size() ? channels[slot] : 0;
}

int StoredFitType(const std::vector<int32_t>& channels, size_t slot)
{
    const int32_t value = StoredChannel(channels, slot);
    return value == 1 ? 1 : 0;
}

void PadChannels(std::vector<int32_t>& channels)
{
    if (channels.size() < NUM_CHANNEL_SLOTS)
        channels.resize(NUM_CHANNEL_SLOTS, 0);
}

PVLoopSettings LoadedSettings(const std::vector<double>& numbers, PVLoopSettings settings)
{
    auto whole = [&numbers](size_t slot, int& value) {
        if (slot < numbers.size())
            value = SaturatingCast<int>(numbers[slot]);
    };
    // Cleared before the entries are read, so a list without this slot yields 0 instead of the
    // caller's offset.
    settings.ed_offset = 0;
    whole(TAU_LIMIT, settings.tau_limit);
    whole(ES_OFFSET, settings.es_offset);
    whole(ES_ALGORITHM, settings.es_algorithm);
    // Not a number compares unequal to 0, so without its own test it would switch the ECG on.
    if (USE_ECG < numbers.size())
        settings.use_ecg = numbers[USE_ECG] != 0.0 && !std::isnan(numbers[USE_ECG]);
    whole(SENSITIVITY, settings.sensitivity);
    whole(PRSW_ABSCISSA, settings.prsw_abscissa);
    whole(ED_OFFSET, settings.ed_offset);
    whole(VOLUME_UNIT, settings.volume_unit);
    // An infinite entry is ignored here, not saturated.
    if (WALL_VOLUME < numbers.size() && std::isfinite(numbers[WALL_VOLUME]))
        settings.wall_volume = numbers[WALL_VOLUME];
    return settings;
}

void StoreSettings(std::vector<double>& numbers, const PVLoopSettings& settings)
{
    // Sizes the list before the indexed writes and drops any older or surplus entries.
    numbers.assign(NUM_NUMBER_SLOTS, 0.0);
    numbers[TAU_LIMIT] = settings.tau_limit;
    numbers[ES_OFFSET] = settings.es_offset;
    numbers[ES_ALGORITHM] = settings.es_algorithm;
    numbers[USE_ECG] = settings.use_ecg ? 1.0 : 0.0;
    numbers[SENSITIVITY] = settings.sensitivity;
    numbers[PRSW_ABSCISSA] = settings.prsw_abscissa;
    numbers[ED_OFFSET] = settings.ed_offset;
    numbers[VOLUME_UNIT] = settings.volume_unit;
    numbers[WALL_VOLUME] = static_cast<float>(settings.wall_volume);
}

} // namespace PVLoopRecord
