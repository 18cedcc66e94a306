/*
 * Turns zone percentages into heart-rate bounds, places a heart rate in a zone and collects each
 * zone's extremes over the exercise rows. Statistics does not call ZoneOf: it takes the zone of
 * each row from row_zone, so the rows must be numbered beforehand. Zones count from 0, and -1
 * stands for none.
 */
#include "CMetabolicZones.h"

#include "ZvoSaturatingCast.h"

#include <cmath>
#include <algorithm>
#include <cstdint>

const CMetabolicZones::Percentages CMetabolicZones::DEFAULT_MIN_PCT{{50, 60, 70, 80, 90}};
const CMetabolicZones::Percentages CMetabolicZones::DEFAULT_MAX_PCT{{60, 70, 80, 90, 100}};

CMetabolicZones CMetabolicZones::FromPercentages(const Percentages& min_pct, const Percentages& max_pct, int basis)
{
    CMetabolicZones zones;
    for (size_t z = 0; z < NUM_ZONES; ++z) {
        // Multiplying before dividing keeps the percentage from being cut to 0. 50 % of 185 is
        // 9250 / 100 = 92.
        zones.low_hr[z] = int(int64_t(min_pct[z]) * basis / 100);
        zones.high_hr[z] = int(int64_t(max_pct[z]) * basis / 100);
    }
    return zones;
}

// Minima start high and maxima at 0, so a zone without rows is left with its minimum above its
// maximum. From the zeros of a fresh object, no positive value could lower a minimum.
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

int CMetabolicZones::ZoneOf(double hr) const
{
    int zone = -1;
    // The loop runs on after a match, so the higher zone wins: with bands 100 to 140 and 120 to
    // 160, a heart rate of 130 gives index 1.
    for (int z = 0; z < NUM_ZONES; ++z)
        if (low_hr[size_t(z)] <= hr && hr < high_hr[size_t(z)])
            zone = z;
    return zone;
}

namespace {

void Widen(int& low, int& high, double v)
{
    // The two tests below are independent, because the first value of a zone usually has to set
    // both ends.
    if (std::isnan(v))
        return;
    if (double(low) > v)
        low = SaturatingCast<int>(v);
    if (v > double(high))
        high = SaturatingCast<int>(v);
}

} // namespace

std::array<CZoneData, CMetabolicZones::NUM_ZONES> CZoneData::Statistics(const std::vector<std::vector<double>>& rows,
                                                                        const CMetabolicColumns& columns,
                                                                        const std::vector<int>& row_zone,
                                                                        int exercise_rows)
{
    std::array<CZoneData, CMetabolicZones::NUM_ZONES> zones;
    for (CZoneData& zone : zones)
        zone.Reset();
    // The shortest of the three lengths, so that both rows[i] and row_zone[i] exist.
    const size_t n = std::min({rows.size(), row_zone.size(), size_t(std::max(exercise_rows, 0))});
    for (size_t i = 0; i < n; ++i) {
        const int z = row_zone[i];
        if (z < 0 || z >= CMetabolicZones::NUM_ZONES)
            continue;
        CZoneData& d = zones[size_t(z)];
        const std::vector<double>& row = rows[i];
        Widen(d.m_min_hr, d.m_max_hr, CMetabolicColumns::Cell(row, columns.hr));
        Widen(d.m_min_rel_vo2, d.m_max_rel_vo2, CMetabolicColumns::Cell(row, columns.rel_vo2));
        Widen(d.m_min_rel_vco2, d.m_max_rel_vco2, CMetabolicColumns::Cell(row, columns.rel_vco2));
        Widen(d.m_min_fat_pct, d.m_max_fat_pct, CMetabolicColumns::Cell(row, columns.fat));
        const double calories = CMetabolicColumns::Cell(row, columns.calories);
        if (!std::isnan(calories)) {
            if (double(d.m_min_calories) > calories)
                d.m_min_calories = float(calories);
            if (calories > double(d.m_max_calories))
                d.m_max_calories = float(calories);
        }
    }
    return zones;
}
