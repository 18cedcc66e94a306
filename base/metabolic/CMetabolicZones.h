// The heart-rate training zones of a metabolic test.
#pragma once

#include "CMetabolicColumns.h"

#include <array>
#include <vector>

// Five zones, zone 1 the lowest, each a band of percentages of a basis heart rate (the
// maximum heart rate, or the heart rate at the anaerobic threshold).
struct CMetabolicZones
{
    static constexpr int NUM_ZONES = 5;
    using Percentages = std::array<int, NUM_ZONES>;

    // 50-60 % to 90-100 %.
    static const Percentages DEFAULT_MIN_PCT;
    static const Percentages DEFAULT_MAX_PCT;

    // The bounds in beats per minute: percentage x basis / 100 in whole numbers, truncated
    // toward zero (computed wide, so that no product overflows).
    static CMetabolicZones FromPercentages(const Percentages& min_pct, const Percentages& max_pct, int basis);

    // The zone of a heart rate: the last zone z with low z <= hr < high z (bands may overlap);
    // -1 for none or a heart rate that is not a number.
    int ZoneOf(double hr) const;

    std::array<int, NUM_ZONES> low_hr{{0, 0, 0, 0, 0}};
    std::array<int, NUM_ZONES> high_hr{{0, 0, 0, 0, 0}};
};

// The statistics of one zone over the exercise rows; Reset gives the start values the scan
// lowers and raises.
struct CZoneData
{
    void Reset();
    // The five zones' statistics over the exercise rows (0 to exercise_rows - 1) of zone 0 to 4:
    // heart rate, relative VO2 and VCO2 and fat percentage truncated to whole numbers, calories
    // as floats.
    static std::array<CZoneData, CMetabolicZones::NUM_ZONES> Statistics(const std::vector<std::vector<double>>& rows,
                                                                        const CMetabolicColumns& columns,
                                                                        const std::vector<int>& row_zone,
                                                                        int exercise_rows);

    int m_min_hr = 0;
    int m_max_hr = 0;
    int m_min_rel_vo2 = 0;
    int m_max_rel_vo2 = 0;
    int m_min_rel_vco2 = 0;
    int m_max_rel_vco2 = 0;
    float m_min_calories = 0.0f;
    float m_max_calories = 0.0f;
    int m_min_fat_pct = 0;
    int m_max_fat_pct = 0;
};
