/*
 * Finds the extremes of the result quantities in one pass over the rows, together with the peak
 * heart rate's row and the length of the exercise. The search starts from the members' initial
 * values, which therefore bound the result when no row goes beyond them.
 */
#include "CMetabolicRowRanges.h"

#include "ZvoSaturatingCast.h"

#include <algorithm>
#include <cmath>

namespace {

double At(const std::vector<double>& row, int column)
{
    // A cell missing from a short row counts as 0 and can thus lower a minimum.
    return CMetabolicColumns::Cell(row, column);
}

// Widens [low, high] by the value; true when it raised the maximum.
bool Widen(double value, double& high, double& low)
{
    if (std::isnan(value))
        return false;
    low = std::min(low, value);
    // Strictly greater, so the first of several equal maxima stays the peak.
    if (value > high) {
        high = value;
        return true;
    }
    return false;
}

} // namespace

CMetabolicRowRanges CMetabolicRowRanges::Scan(const std::vector<std::vector<double>>& rows,
                                              const CMetabolicColumns& columns)
{
    CMetabolicRowRanges r;
    const int count = int(std::min<size_t>(rows.size(), size_t(INT32_MAX)));
    // The row count stands for no peak found; if either gas has none, exercise_rows covers all
    // rows.
    int vco2_peak_row = count;
    int vo2_peak_row = count;
    for (int t = 0; t < count; ++t) {
        const std::vector<double>& row = rows[size_t(t)];
        if (Widen(At(row, columns.rel_vco2), r.max_vco2, r.min_vco2))
            vco2_peak_row = t;
        if (Widen(At(row, columns.rel_vo2), r.max_vo2, r.min_vo2))
            vo2_peak_row = t;
        Widen(At(row, columns.ve), r.max_ve, r.min_ve);
        Widen(At(row, columns.watts), r.max_watts, r.min_watts);
        Widen(At(row, columns.ree), r.max_ree, r.min_ree);
        const double hr = At(row, columns.hr);
        if (hr > r.peak_hr) {
            r.peak_hr = SaturatingCast<int>(hr);
            r.peak_hr_row = t;
        }
        if (hr < r.min_hr)
            r.min_hr = SaturatingCast<int>(hr);
        r.max_fat_pct = std::max(r.max_fat_pct, SaturatingCast<int>(At(row, columns.fat)));
        r.max_carb_pct = std::max(r.max_carb_pct, SaturatingCast<int>(At(row, columns.carbs)));
    }
    // Computed wide: a lowest heart rate near the limit of an int stays in range.
    const long long low = r.min_hr;
    // Rounds down to a ten and goes one ten lower: 63 and 60 both become 50.
    r.min_hr = int(std::max<long long>(low - low % 10 - 10, INT32_MIN));
    // The later of the two gas peaks decides: peaks in rows 30 and 34 give 34.
    r.exercise_rows = std::max(vco2_peak_row, vo2_peak_row);
    r.has_watts = r.max_watts > 0;
    return r;
}
