// The segments and average of one stimulus kind of an evoked-potential analysis.
#pragma once

#include "CERPSegmentData.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

// Every segment cut around the stimuli of one kind, in the order found over the
// document's blocks, the positions of those that take part in the average, and the
// average with its ranges. A value type.
class CERPStimulusData
{
public:
    // The number of values of an average's result row.
    static constexpr size_t NUM_RESULTS = 19;

    // The ERP settings' numbers, by position (milliseconds after the stimulus, or sample
    // indices within the average for the points).
    enum Setting
    {
        BASELINE_MODE = 2,
        PRE_STIMULUS = 4,
        POST_STIMULUS = 5,
        BASELINE_START = 6,
        BASELINE_END = 7,
        PEAK_START = 8,
        PEAK_END = 9,
        FIRST_POINT = 13,
        NUM_POINTS = 6
    };

    // Averages the selected segments sample by sample, each less its baseline, and
    // measures the average: result[1 .. 5] the peak window's maximum, its time, minimum,
    // its time and their difference; result[6 + 2k], result[7 + 2k] the average at point k
    // and its time (ms from the stimulus). numbers are the ERP settings' numbers (one
    // beyond the list reads as 0), rate the segments' samples per second. Recomputes the
    // average, the ranges and the baselines of the selected segments. True when the
    // selection holds a segment; otherwise false, with 19 zeros (and, with segments, an
    // average of zeros as long as the first segment).
    bool CalculateAverageSegment(std::vector<double>& numbers, std::vector<double>& result, double rate);

    // True when the response window of the row's average held no sample: values 1 to 5 are
    // then the search's start values and stand for no value.
    static bool IsResponseMissing(const std::vector<double>& result)
    {
        return result.size() > 5 && result[1] == EMPTY_RESPONSE_MAXIMUM;
    }
    static constexpr double EMPTY_RESPONSE_MAXIMUM = -10000000;

    // Positions in m_segments of the segments that take part in the average.
    std::vector<int32_t> m_included;
    std::vector<CERPSegmentData> m_segments;
    std::deque<float> m_average;
    // The largest and smallest baseline-corrected sample of the averaged segments.
    float m_segment_max = 0;
    float m_segment_min = 0;
    // The smallest and largest sample of the average.
    float m_average_min = 0;
    float m_average_max = 0;
};
