/*
 * Maps an analysis mode to its result columns and scales the volume columns of the given rows in
 * place, so calling ApplyVolumeFactor twice on the same rows applies the factor twice.
 */
#include "CMetabolicColumns.h"

CMetabolicColumns CMetabolicColumns::ForMode(int mode)
{
    CMetabolicColumns columns;
    // The member defaults already form the breath-by-breath layout; the assignments below change
    // only the columns that differ.
    if (mode == BREATH_BY_BREATH)
        return columns;
    columns.fe_o2 = 12;
    columns.fe_co2 = 13;
    columns.fat = 9;
    columns.carbs = 10;
    columns.calories = 11;
    columns.mark = 19;
    return columns;
}

std::vector<int> CMetabolicColumns::VolumeFactorColumns(int mode)
{
    // Every mode but 0 counts as breath by breath here, as the calculation's output does.
    if (mode != 0)
        return {BREATH_TV, BREATH_INSPIRED, ForMode(BREATH_BY_BREATH).ve};
    return {ForMode(0).ve};
}

void CMetabolicColumns::ApplyVolumeFactor(std::vector<std::vector<double>>& rows, int mode, double factor)
{
    const std::vector<int> columns = VolumeFactorColumns(mode);
    for (std::vector<double>& row : rows) {
        for (int c : columns) {
            if (size_t(c) < row.size())
                row[size_t(c)] *= factor;
        }
    }
}
