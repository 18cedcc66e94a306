// Typical ECG timing and rate values of the species the ECG analysis is used with.
#pragma once

#include "CECGSetupValues.h"

#include <wx/arrstr.h>

#include <array>

namespace ecgpresets {
struct AnimalPreset
{
    const char* name;
    int rate_min;
    int rate_max;
    int qrs_width;
    int pre_p_baseline;
    int max_pr;
    int max_rt;
    int min_rt;
    int st_point;
    int cycle_duration;
    int q_begin_method;
    int s_end_method;
    // The cycle-detection threshold sensitivity that finds every beat of the species' usual
    // recordings, with room on either side.
    int sensitivity;
};

constexpr int NUM_PRESETS = 9;
extern const std::array<AnimalPreset, NUM_PRESETS> ANIMAL_PRESETS;

// "Current" and the nine species, translated, in the order of the choice.
wxArrayString PresetChoices();

// Writes preset k (0-based in ANIMAL_PRESETS) into the values; nothing for another k.
void ApplyPreset(int k, CECGSetupValues& values);
} // namespace ecgpresets
