#include "CMetabolicZones.h"

#include <cstdint>

const CMetabolicZones::Percentages CMetabolicZones::DEFAULT_MIN_PCT{{50, 60, 70, 80, 90}};
const CMetabolicZones::Percentages CMetabolicZones::DEFAULT_MAX_PCT{{60, 70, 80, 90, 100}};

CMetabolicZones CMetabolicZones::FromPercentages(const Percentages& min_pct, const Percentages& max_pct, int basis)
{
    CMetabolicZones zones;
    for (size_t z = 0; z < NUM_ZONES; ++z) {
        zones.low_hr[z] = int(int64_t(min_pct[z]) * basis / 100);
        zones.high_hr[z] = int(int64_t(max_pct[z]) * basis / 100);
    }
    return zones;
}

void CZoneData::Reset()
{
    m_min_hr = 1000;
    m_max_hr = 0;
    m_min_rel_vo2 = 100000;
    m_max_rel_vo2 = 0;
    m_min_rel_vco2 = 100000;
    m_max_rel_vco2 = 0;
    m_min_calories = 100000.0f;
    m_max_calories = 0.0f;
    m_min_fat_pct = 100;
    m_max_fat_pct = 0;
}
