// The time-course view of the dose-response module: the baseline-corrected selections of the
// concentration shown, the highlighted one and their average.
#pragma once

#include "DoseResponseChartPoint.h"

#include <cstdint>
#include <functional>
#include <vector>

class CDoseResponseData;

// What the time course shows and where.
struct DoseResponseTimeCourseView
{
    // The concentration shown; below 0 every record ("All").
    double shown_conc = -1;
    // The running number (from 0, among the records of the shown concentration) of the
    // highlighted selection; -1 for none.
    int highlighted = -1;
    // One per running number: the selection is ticked in the list.
    std::vector<bool> ticked;
    // The selection duration, s.
    double duration = 0;
    // The axis ranges shown, s and data units (the time range from a start of 0).
    double x_min = 0;
    double x_max = 0;
    double y_min = 0;
    double y_max = 0;
    // Thins every series: given a series' count values (point k at x = k / shown of the
    // shown range), the k to keep, ascending. Without it every point is kept; a chart hands
    // its per-pixel-column reduction in here, so that a long selection costs only the
    // points its width can show.
    std::function<const std::vector<int64_t>&(const double* values, int64_t count, int64_t shown)> thin;
};

struct DoseResponseTimeCourse
{
    // One per ticked selection, with the index of its record.
    std::vector<std::vector<DoseResponseChartPoint>> traces;
    std::vector<size_t> trace_records;
    std::vector<DoseResponseChartPoint> highlight;
    // Empty when the selections taken cover different numbers of samples (different rates).
    std::vector<DoseResponseChartPoint> average;
};

// Takes the ticked and the highlighted selections of the shown concentration: samples from
// trunc(x_min r) to below trunc(r x_max - 1), none past the duration or the data, at x = k / D
// over the D samples of the shown range; the average of the selections taken, sample by
// sample, while all have the same D. A range of zero width or not finite, or a time range
// that holds no sample, gives no series at all.
DoseResponseTimeCourse BuildDoseResponseTimeCourse(const std::vector<CDoseResponseData>& records,
                                                   const DoseResponseTimeCourseView& view);
// The same into the series of the last pass, whose memory a redraw reuses.
void BuildDoseResponseTimeCourse(const std::vector<CDoseResponseData>& records, const DoseResponseTimeCourseView& view,
                                 DoseResponseTimeCourse& out);
