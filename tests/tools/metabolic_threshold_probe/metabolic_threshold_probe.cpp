// "metabolic_threshold_probe" reads from standard input a line "<n> <exercise rows> <max VO2>
// <min VO2> <zone basis>", then n lines "<relative VO2> <relative VCO2> <heart rate>". It
// prints "zones" with each row's zone (0 to 4, -1 for none) under the default percentages of
// the basis, "segments" with the first and last rows of both segments and their four VO2
// bounds, "lines" with 1 or 0 (fitted), both slopes and intercepts and the threshold's VO2,
// and "row" with the first exercise row at the threshold.
#include "CMetabolicColumns.h"
#include "CMetabolicThreshold.h"
#include "CMetabolicZones.h"

#include <cstdio>
#include <iostream>
#include <vector>

int main()
{
    size_t n = 0;
    int exercise_rows = 0;
    double max_vo2 = 0;
    double min_vo2 = 0;
    int basis = 0;
    if (!(std::cin >> n >> exercise_rows >> max_vo2 >> min_vo2 >> basis))
        return 2;
    const CMetabolicColumns columns = CMetabolicColumns::ForMode(CMetabolicColumns::BREATH_BY_BREATH);
    const CMetabolicZones zones =
        CMetabolicZones::FromPercentages(CMetabolicZones::DEFAULT_MIN_PCT, CMetabolicZones::DEFAULT_MAX_PCT, basis);
    std::vector<std::vector<double>> rows(n, std::vector<double>(21, 0.0));
    std::vector<int> row_zone(n, -1);
    for (size_t i = 0; i < n; ++i) {
        std::vector<double>& row = rows[i];
        if (!(std::cin >> row[size_t(columns.rel_vo2)] >> row[size_t(columns.rel_vco2)] >> row[size_t(columns.hr)]))
            return 2;
        row_zone[i] = zones.ZoneOf(row[size_t(columns.hr)]);
    }
    std::printf("zones");
    for (int z : row_zone)
        std::printf(" %d", z);
    const auto s = CMetabolicThreshold::FindSegments(rows, columns, row_zone, exercise_rows, max_vo2, min_vo2);
    std::printf("\nsegments %d %d %d %d %.9g %.9g %.9g %.9g\n", s.seg1_first, s.seg1_last, s.seg2_first, s.seg2_last,
                double(s.range[0]), double(s.range[1]), double(s.range[2]), double(s.range[3]));
    const auto lines = CMetabolicThreshold::Fit(rows, columns, exercise_rows, s);
    std::printf("lines %d %.17g %.17g %.17g %.17g %.17g\n", lines.fitted ? 1 : 0, lines.slope1, lines.intercept1,
                lines.slope2, lines.intercept2, lines.at_vo2);
    std::printf("row %d\n", CMetabolicThreshold::ThresholdRow(rows, columns, exercise_rows, lines.at_vo2));
    return 0;
}
