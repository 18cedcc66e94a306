// The axis ranges and peaks of a metabolic test's result rows.
#pragma once

#include "CMetabolicColumns.h"

#include <vector>

// One scan over the rows. The maxima and minima start at 0, so a minimum only goes below 0;
// the heart rate's lowest value starts at 1000 and becomes the heart-rate axis bottom,
// rounded down to tens less ten. The exercise ends at the later of the relative-VO2 and
// relative-VCO2 peaks (the first row of equal maxima; the row count for a quantity that
// never exceeds 0): the threshold and the zones use the rows before it. Values that are
// not numbers take no part; a row too short for a column is read as 0 there.
struct CMetabolicRowRanges
{
    static CMetabolicRowRanges Scan(const std::vector<std::vector<double>>& rows, const CMetabolicColumns& columns);

    double max_vco2 = 0, min_vco2 = 0;
    double max_vo2 = 0, min_vo2 = 0;
    double max_ve = 0, min_ve = 0;
    double max_tv = 0, min_tv = 0;
    double max_watts = 0, min_watts = 0;
    double max_ree = 0, min_ree = 0;
    double max_rer = 1.5, min_rer = 0;
    double max_hr_axis = 200;
    int min_hr = 1000;
    int peak_hr = 0;
    int peak_hr_row = 0;
    int max_fat_pct = 0;
    int max_carb_pct = 0;
    int exercise_rows = 0;
    bool has_watts = false;
};
