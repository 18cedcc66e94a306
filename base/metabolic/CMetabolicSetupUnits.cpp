/*
 * Turns stored weights and time spans into whole field values, with one helper holding them within
 * the field's limits.
 */
#include "CMetabolicSetupUnits.h"

#include <cmath>

int CMetabolicSetupUnits::WholeWithin(double value, int lo, int hi)
{
    // Tested first because NaN fails both comparisons below and would reach the cast, which is
    // undefined for it.
    if (std::isnan(value))
        return lo;
    const double whole = std::trunc(value);
    if (whole < lo)
        return lo;
    if (whole > hi)
        return hi;
    return static_cast<int>(whole);
}

int CMetabolicSetupUnits::ShownWeight(double kilograms, bool pounds)
{
    return WholeWithin(pounds ? kilograms * POUNDS_PER_KILOGRAM : kilograms, 1, 1000);
}

double CMetabolicSetupUnits::WeightKilograms(int shown, bool pounds)
{
    return pounds ? shown / POUNDS_PER_KILOGRAM : shown;
}

int CMetabolicSetupUnits::DurationMinutes(int seconds)
{
    return WholeWithin(seconds / 60, 5, 1000);
}
