// Where the pressure-volume loop module keeps its settings in the stored record of analysis
// type 0, and how a damaged or short record reads.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// The controls of the module's set-up panel that the record keeps, as the loop detection
// reads them.
struct PVLoopSettings
{
    // Whole mmHg above the end-diastolic pressure that the relaxation fits run down to.
    int tau_limit = 5;
    int es_offset = 0;
    int es_algorithm = 0;
    bool use_ecg = false;
    int sensitivity = 4;
    // 0 end-diastolic volume, 1 maximum volume.
    int prsw_abscissa = 0;
    int ed_offset = 0;
    // 0 uL, 1 mL: relabels the units only.
    int volume_unit = 0;
    double wall_volume = 0.0;
};

// The channel list holds the pressure, volume and ECG channels (mapped indices, -1 for no
// ECG) and the two fit types; the number list the nine detection settings. Values read from
// a file may be anything: channels past the list read as channel 0, fit types past the list
// or outside 0 and 1 as 0, numbers saturate into whole numbers (not a number: 0).
namespace PVLoopRecord {

enum ChannelSlot : size_t
{
    PRESSURE_CHANNEL = 0,
    VOLUME_CHANNEL = 1,
    ESPVR_FIT = 2,
    ECG_CHANNEL = 3,
    EDPVR_FIT = 4,
    NUM_CHANNEL_SLOTS = 5,
};

enum NumberSlot : size_t
{
    TAU_LIMIT = 0,
    ES_OFFSET = 1,
    ES_ALGORITHM = 2,
    USE_ECG = 3,
    SENSITIVITY = 4,
    PRSW_ABSCISSA = 5,
    ED_OFFSET = 6,
    VOLUME_UNIT = 7,
    WALL_VOLUME = 8,
    NUM_NUMBER_SLOTS = 9,
};

// The channel entry stored for "no ECG channel".
constexpr int32_t NO_ECG = -1;

// Channel entry `slot`; 0 when the list is shorter.
int32_t StoredChannel(const std::vector<int32_t>& channels, size_t slot);
// Fit type entry `slot`: 0 or 1 as stored, anything else or nothing 0.
int StoredFitType(const std::vector<int32_t>& channels, size_t slot);
// A shorter channel list gains zeros up to the five entries.
void PadChannels(std::vector<int32_t>& channels);
// The settings the number list holds over `settings`: an entry the list lacks keeps its
// value, the ED offset excepted (0 without an entry); whole-number entries saturate.
PVLoopSettings LoadedSettings(const std::vector<double>& numbers, PVLoopSettings settings);
// Exactly nine numbers, from the settings; the wall volume through single precision.
void StoreSettings(std::vector<double>& numbers, const PVLoopSettings& settings);

} // namespace PVLoopRecord
