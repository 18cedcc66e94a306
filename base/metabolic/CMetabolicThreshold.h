// The anaerobic threshold of an exercise test by the V-slope method.
#pragma once

#include "CMetabolicColumns.h"

#include <array>
#include <vector>

// Two straight lines of relative VCO2 against relative VO2, one fitted over an early and one
// over a late segment of the exercise rows (rows 0 to exercise_rows - 1); the threshold is the
// relative VO2 where they cross. The segments come from the heart-rate zones (zone 2 and zone
// 4 rows), from windows of the VO2 range, or from bounds the user dragged.
class CMetabolicThreshold
{
public:
    // The two segments: their first and last rows and their relative-VO2 bounds (segment 1
    // low, high, segment 2 low, high).
    struct Segments
    {
        int seg1_first = -1;
        int seg1_last = -1;
        int seg2_first = -1;
        int seg2_last = -1;
        std::array<float, 4> range{{0, 0, 0, 0}};
    };
    // relative VCO2 = slope x relative VO2 + intercept on each side; at_vo2 0 when there is no
    // threshold.
    struct Lines
    {
        double slope1 = 0;
        double intercept1 = 0;
        double slope2 = 0;
        double intercept2 = 0;
        double at_vo2 = 0;
        // Both segments had four points or more and were fitted.
        bool fitted = false;
    };

    CMetabolicThreshold() = delete;

    // The automatic segments: the zone-2 and zone-4 rows when both span more than two rows;
    // otherwise widened by the rows strictly inside 20-40 % and 76-96 % of the VO2 range; a
    // segment still spanning two rows or fewer becomes rows 0 to n/4, or 3n/4 to n - 1.
    static Segments FindSegments(const std::vector<std::vector<double>>& rows, const CMetabolicColumns& columns,
                                 const std::vector<int>& row_zone, int exercise_rows, double max_vo2, double min_vo2);
    // The segments of the rows whose relative VO2 lies in the bounds (inclusive); empty
    // segments (first exercise_rows, last -1) where no row does.
    static Segments SegmentsInRanges(const std::vector<std::vector<double>>& rows, const CMetabolicColumns& columns,
                                     int exercise_rows, const std::array<float, 4>& range);
    // Both lines by least squares and their crossing; with fewer than four points in either
    // segment nothing is fitted and at_vo2 is 0. Parallel lines (or a slope that is not a
    // number) give no threshold either.
    static Lines Fit(const std::vector<std::vector<double>>& rows, const CMetabolicColumns& columns, int exercise_rows,
                     const Segments& segments);
    // The first exercise row whose relative VO2 is at least at_vo2; -1 for none or no threshold.
    static int ThresholdRow(const std::vector<std::vector<double>>& rows, const CMetabolicColumns& columns,
                            int exercise_rows, double at_vo2);
};
