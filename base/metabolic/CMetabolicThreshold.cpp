/*
 * Finds where the slope of VCO2 against VO2 changes. FindSegments or SegmentsInRanges picks an
 * early and a late span of rows, Fit lays a line through each and intersects them, and
 * ThresholdRow turns the crossing back into a row. Nothing is kept between calls, so the caller
 * hands the same rows, columns and exercise count to each step. A segment runs from its first to
 * its last matching row, so rows in between that did not match are fitted as well.
 */
#include "CMetabolicThreshold.h"

#include "CCurveFit.h"

#include <algorithm>
#include <cmath>

namespace {

// Limits the exercise count to the rows that exist; a negative count becomes 0, and the loops then
// do nothing.
int Rows(const std::vector<std::vector<double>>& rows, int exercise_rows)
{
    return std::clamp(exercise_rows, 0, int(std::min<size_t>(rows.size(), size_t(INT32_MAX))));
}

// Widens the segment [first, last] by row i.
void Take(int i, int& first, int& last)
{
    first = std::min(first, i);
    last = std::max(last, i);
}

// Both ends are inclusive, so a difference above 2 means at least four rows, the number of points
// Fit asks for: rows 5 to 8 pass, 5 to 7 do not. An empty segment gives a negative difference and
// fails.
bool Spans(int first, int last)
{
    return last - first > 2;
}

} // namespace

CMetabolicThreshold::Segments CMetabolicThreshold::FindSegments(const std::vector<std::vector<double>>& rows,
                                                                const CMetabolicColumns& columns,
                                                                const std::vector<int>& row_zone, int exercise_rows,
                                                                double max_vo2, double min_vo2)
{
    const int n = Rows(rows, exercise_rows);
    Segments s;
    // The ends start crossed over, so the first row taken sets both of them.
    s.seg1_first = s.seg2_first = n;
    s.seg1_last = s.seg2_last = -1;
    s.range = {float(max_vo2), 0.0f, float(max_vo2), 0.0f};
    for (int i = 0; i < n; ++i) {
        // Zones count from 0 here, so 1 and 3 are the second and fourth. A row beyond the end of
        // row_zone has no zone.
        const int zone = size_t(i) < row_zone.size() ? row_zone[size_t(i)] : -1;
        if (zone != 1 && zone != 3)
            continue;
        const float x = float(CMetabolicColumns::Cell(rows[size_t(i)], columns.rel_vo2));
        if (zone == 1) {
            Take(i, s.seg1_first, s.seg1_last);
            s.range[0] = std::min(s.range[0], x);
            s.range[1] = std::max(s.range[1], x);
        } else {
            Take(i, s.seg2_first, s.seg2_last);
            s.range[2] = std::min(s.range[2], x);
            s.range[3] = std::max(s.range[3], x);
        }
    }
    // If either segment is too short, both ranges are replaced below, while the row spans found so
    // far are kept and can only widen.
    if (Spans(s.seg1_first, s.seg1_last) && Spans(s.seg2_first, s.seg2_last))
        return s;
    // One fifth of the VO2 span. From 0 to 50, w is 10 and the windows are 10 to 20 and 38 to 48.
    const float w = float(max_vo2 - min_vo2) / 5.0f;
    s.range = {float(min_vo2 + w), float(min_vo2 + 2.0 * w), float(min_vo2 + 3.8 * w), float(min_vo2 + 4.8 * w)};
    // The bounds and segments in locals, so that the pass keeps them in registers.
    const double low1 = s.range[0], high1 = s.range[1], low2 = s.range[2], high2 = s.range[3];
    int first1 = s.seg1_first, last1 = s.seg1_last, first2 = s.seg2_first, last2 = s.seg2_last;
    for (int i = 0; i < n; ++i) {
        const double x = CMetabolicColumns::Cell(rows[size_t(i)], columns.rel_vo2);
        if (low1 < x && x < high1)
            Take(i, first1, last1);
        if (low2 < x && x < high2)
            Take(i, first2, last2);
    }
    s.seg1_first = first1;
    s.seg1_last = last1;
    s.seg2_first = first2;
    s.seg2_last = last2;
    // Last resort, by row position: 40 rows give 0 to 10 and 30 to 39. With 10 rows the early
    // segment has just rows 0 to 2, which Fit turns down.
    if (!Spans(s.seg1_first, s.seg1_last)) {
        s.seg1_first = 0;
        s.seg1_last = n / 4;
    }
    if (!Spans(s.seg2_first, s.seg2_last)) {
        s.seg2_last = n - 1;
        s.seg2_first = 3 * n / 4;
    }
    return s;
}

CMetabolicThreshold::Segments CMetabolicThreshold::SegmentsInRanges(const std::vector<std::vector<double>>& rows,
                                                                    const CMetabolicColumns& columns, int exercise_rows,
                                                                    const std::array<float, 4>& range)
{
    const int n = Rows(rows, exercise_rows);
    Segments s;
    s.seg1_first = s.seg2_first = n;
    s.seg1_last = s.seg2_last = -1;
    s.range = range;
    for (int i = 0; i < n; ++i) {
        // Narrowed to float like the bounds. A bound that FindSegments took from a row then
        // matches that same row, which the unrounded double might miss.
        const float x = float(CMetabolicColumns::Cell(rows[size_t(i)], columns.rel_vo2));
        if (range[0] <= x && x <= range[1])
            Take(i, s.seg1_first, s.seg1_last);
        if (range[2] <= x && x <= range[3])
            Take(i, s.seg2_first, s.seg2_last);
    }
    return s;
}

CMetabolicThreshold::Lines CMetabolicThreshold::Fit(const std::vector<std::vector<double>>& rows,
                                                    const CMetabolicColumns& columns, int exercise_rows,
                                                    const Segments& segments)
{
    const int n = Rows(rows, exercise_rows);
    // Each segment's rows, clipped to the exercise rows: only they are read.
    const auto points = [&](int first, int last, std::vector<double>& x, std::vector<double>& y) {
        // An empty segment, such as first 20 and last -1 for 20 rows, ends up with last below
        // first and yields no points.
        first = std::max(first, 0);
        last = std::min(last, n - 1);
        if (last < first)
            return;
        x.reserve(size_t(last - first + 1));
        y.reserve(size_t(last - first + 1));
        for (int i = first; i <= last; ++i) {
            x.push_back(CMetabolicColumns::Cell(rows[size_t(i)], columns.rel_vo2));
            y.push_back(CMetabolicColumns::Cell(rows[size_t(i)], columns.rel_vco2));
        }
    };
    std::vector<double> x1, y1, x2, y2;
    points(segments.seg1_first, segments.seg1_last, x1, y1);
    points(segments.seg2_first, segments.seg2_last, x2, y2);
    Lines lines;
    if (x1.size() < 4 || x2.size() < 4)
        return lines;
    // The lines alone: the error sum of a full fit is not wanted here.
    double r = 0;
    std::vector<double> first, second;
    if (CCurveFit::FitLeastSquares(CCurveFit::MODEL_LINE, x1, y1, r, first) != CCurveFit::FIT_OK ||
        CCurveFit::FitLeastSquares(CCurveFit::MODEL_LINE, x2, y2, r, second) != CCurveFit::FIT_OK || first.size() < 2 ||
        second.size() < 2)
        return lines;
    lines.fitted = true;
    lines.intercept1 = first[0];
    lines.slope1 = first[1];
    lines.intercept2 = second[0];
    lines.slope2 = second[1];
    // Equating the two lines gives this quotient. With slopes 0.8 and 1.2 and intercepts 2 and -8
    // it is -10 / -0.4 = 25, where both lines reach 22. Equal slopes divide by zero, which the
    // finite test below catches; fitted stays true in that case.
    const double crossing = (lines.intercept2 - lines.intercept1) / (lines.slope1 - lines.slope2);
    // Parallel lines never cross; a slope that is not a number crosses nowhere either.
    lines.at_vo2 = std::isfinite(crossing) ? crossing : 0.0;
    return lines;
}

int CMetabolicThreshold::ThresholdRow(const std::vector<std::vector<double>>& rows, const CMetabolicColumns& columns,
                                      int exercise_rows, double at_vo2)
{
    // Written as a negation so that NaN also returns here.
    if (!(at_vo2 > 0))
        return -1;
    const int n = Rows(rows, exercise_rows);
    // Rows are searched in order, so the first to reach the value is taken even if later ones fall
    // below it again.
    for (int i = 0; i < n; ++i)
        if (CMetabolicColumns::Cell(rows[size_t(i)], columns.rel_vo2) >= at_vo2)
            return i;
    return -1;
}
