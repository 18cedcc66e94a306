// Where each quantity stands in a result row of the metabolic analysis.
#pragma once

#include <cstddef>
#include <vector>

// The column of every quantity in the rows of one mode: breath by breath (mode 1, 21
// columns) or mixing chamber (any other mode, 20 columns), as their parameter catalogs order
// them.
struct CMetabolicColumns
{
    static constexpr int BREATH_BY_BREATH = 1;
    // The tidal volume's column of the breath-by-breath rows; the mixing chamber has none.
    static constexpr int BREATH_TV = 11;
    static constexpr int BREATH_INSPIRED = 13;
    // The mixing chamber's lactate, -1 where no value was entered.
    static constexpr int MIXING_LACTATE = 18;
    // The correction of the volumes to body temperature and saturated vapour while the volume
    // channel's settings give no barometric pressure: 310 / 273 x 760 / (760 - 47), sea level.
    static constexpr double DEFAULT_VOLUME_FACTOR = 1.2104;

    static CMetabolicColumns ForMode(int mode);
    // The volume columns the barometric correction multiplies: the tidal, inspired and
    // expired volumes breath by breath, the expired volume in the mixing chamber.
    static std::vector<int> VolumeFactorColumns(int mode);
    // Every row's volume columns times the factor; a row too short for a column keeps it.
    static void ApplyVolumeFactor(std::vector<std::vector<double>>& rows, int mode, double factor);
    // The row's value in the column; the fallback where the row has no such column.
    static double Cell(const std::vector<double>& row, int column, double fallback = 0.0)
    {
        return column >= 0 && std::size_t(column) < row.size() ? row[std::size_t(column)] : fallback;
    }

    int sel = 0;
    int time = 1;
    int abs_vo2 = 2;
    int abs_vco2 = 3;
    int rel_vo2 = 4;
    int rel_vco2 = 5;
    int rer = 6;
    int ree = 7;
    int mets = 8;
    int fe_o2 = 9;
    int fe_co2 = 10;
    int ve = 14;
    int fat = 17;
    int carbs = 18;
    int calories = 19;
    int watts = 15;
    int hr = 16;
    int mark = 20;
};
