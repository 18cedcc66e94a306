// The averaged cycle and the timing entries of each ECG group's result row.
#pragma once

#include "CECGClassifierData.h"
#include "ECGBlockRates.h"

#include <deque>
#include <vector>

namespace ecgrows {
// The group [start, end) of the cycles: averages the waveforms of its accepted cycles into
// average (the length of the group's first waveform; shorter waveforms are left out) and
// writes row entries 0 (group), 1 (first accepted R wave, seconds), 2 (heart rate), 3 (mean
// R-R, ms) and 4 (mean absolute change of R-R from an accepted predecessor, ms; the cycle
// before start counts when it lies at or after first_processed). Nothing is averaged when
// there are fewer waveforms than end. Returns the block rate of the group.
double AverageGroup(const std::vector<CECGClassifierData>& records, const std::vector<std::deque<float>>& waveforms,
                    int group, int start, int end, int first_processed, const BlockRates& rates,
                    std::deque<float>& average, std::vector<double>& row);

// Entry 13 of every row but the last: the TP duration in ms between the end of T of the row
// and the beginning of P of the next, from their mean R-R and wave points (rates: each row's
// samples per second).
void CalculateTPIntervals(std::vector<std::vector<double>>& rows, const std::vector<double>& rates);
} // namespace ecgrows
