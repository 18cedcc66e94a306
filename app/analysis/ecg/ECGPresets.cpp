// Typical ECG timing and rate values of the species the ECG analysis is used with.
#include "ECGPresets.h"

#include <wx/intl.h>

namespace ecgpresets {
// Times in ms, rates in beats per minute; method 2 is "Min Value". Sensitivity 10 stands
// in the middle of the range over which every beat is found (about 6 to beyond 100 for a
// human lead; the animals' faster and narrower complexes give the same range).
const std::array<AnimalPreset, NUM_PRESETS> ANIMAL_PRESETS = {{
    {wxTRANSLATE("Human"), 10, 200, 80, 120, 240, 400, 40, 50, 1000, 2, 2, 10},
    {wxTRANSLATE("Mouse"), 100, 1000, 10, 10, 80, 40, 5, 5, 300, 2, 2, 10},
    {wxTRANSLATE("Rat"), 100, 600, 12, 10, 70, 90, 5, 10, 600, 2, 2, 10},
    {wxTRANSLATE("Rabbit"), 100, 600, 35, 20, 100, 220, 10, 50, 400, 2, 2, 10},
    {wxTRANSLATE("Pig"), 10, 300, 40, 50, 140, 400, 20, 50, 1000, 2, 2, 10},
    {wxTRANSLATE("Guinea Pig"), 10, 400, 35, 20, 80, 200, 10, 50, 800, 2, 2, 10},
    {wxTRANSLATE("Small Dog"), 50, 400, 40, 50, 100, 250, 10, 50, 1000, 2, 2, 10},
    {wxTRANSLATE("Large Dog"), 50, 350, 60, 50, 150, 350, 20, 50, 1000, 2, 2, 10},
    {wxTRANSLATE("Zebrafish"), 10, 200, 80, 100, 100, 400, 40, 50, 1000, 2, 2, 10},
}};

wxArrayString PresetChoices()
{
    wxArrayString choices;
    choices.Add(_("Current"));
    for (const AnimalPreset& preset : ANIMAL_PRESETS)
        choices.Add(wxGetTranslation(preset.name));
    return choices;
}

void ApplyPreset(int k, CECGSetupValues& values)
{
    if (k < 0 || k >= NUM_PRESETS)
        return;
    const AnimalPreset& preset = ANIMAL_PRESETS[size_t(k)];
    values.limits[CECGSetupValues::LIMIT_RATE] = {double(preset.rate_min), double(preset.rate_max)};
    values.qrs_width = preset.qrs_width;
    values.pre_p_baseline = preset.pre_p_baseline;
    values.max_pr = preset.max_pr;
    values.max_rt = preset.max_rt;
    values.min_rt = preset.min_rt;
    values.st_point = preset.st_point;
    values.cycle_duration = preset.cycle_duration;
    values.methods[CECGSetupValues::Q_BEGIN] = preset.q_begin_method;
    values.methods[CECGSetupValues::S_END] = preset.s_end_method;
    values.sensitivity = preset.sensitivity;
}
} // namespace ecgpresets
