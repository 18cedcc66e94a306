// The heart-rate training zones of a metabolic test.
#pragma once

#include <array>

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

    std::array<int, NUM_ZONES> low_hr{{0, 0, 0, 0, 0}};
    std::array<int, NUM_ZONES> high_hr{{0, 0, 0, 0, 0}};
};

// The statistics of one zone over the exercise rows; Reset gives the start values the scan
// lowers and raises.
struct CZoneData
{
    void Reset();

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
