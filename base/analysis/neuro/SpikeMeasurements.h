// The spike analysis's measurements: the per-type histogram and intervals, the rows of the
// results table and the two text exports.
#pragma once

#include <wx/string.h>

#include <cstddef>
#include <cstdint>
#include <deque>
#include <limits>
#include <vector>

class CSpikeClassifierData;

namespace spikemeasure {

// The spike counts of every type in time bins from the first spike, and each type's spike
// positions with the longest and shortest interval between successive spikes of one type.
// Excluded spikes (negative types) count as UnSorted. Empty (no bin) when there is no spike
// or no usable bin width.
struct SpikeHistogram
{
    int64_t first = 0;     // the first spike's position, samples from the file start
    double bin_width = 0;  // samples
    size_t num_bins = 0;
    size_t num_types = 0;
    std::vector<double> counts; // type t, bin b at t * num_bins + b
    std::vector<std::vector<int64_t>> type_positions;
    double interval_max_ms = 0.0;
    double interval_min_ms = std::numeric_limits<double>::max();

    bool Empty() const { return num_bins == 0; }
    double Count(size_t type, size_t bin) const { return counts[type * num_bins + bin]; }
    double LargestCount() const;
};

// At most this many bins: a bin width that would need more builds none.
constexpr double MAX_BINS = 1e7;

// The histogram of the real spikes (the records less the two summaries) at `speed` samples
// per second in bins of bin_seconds; empty for a bin size or speed that is not above 0.
SpikeHistogram BuildSpikeHistogram(const std::vector<CSpikeClassifierData>& records, size_t num_types, float speed,
                                   double bin_seconds);

// A measuring window after a mark, in samples from the first spike: start <= p < end. A
// window without a mark ("None") counts nothing.
struct MarkWindow
{
    bool used = false;
    int64_t start = 0;
    int64_t end = 0;
};

// The window from `from` to `to` seconds after a mark `offset` seconds after the first spike,
// as the results count it at `speed` samples per second; unused for a negative offset.
MarkWindow WindowAfterMark(double offset, double from, double to, float speed);

// The 12 values of type `type`'s results row (-1 where not available): the height and width of
// its average waveform (window of max_duration seconds), and per window the spike count, the
// mean interval in ms and the frequency in Hz. Positions count from the first spike.
std::vector<double> SpikeTypeRow(int type, const std::deque<float>& average,
                                 const std::vector<CSpikeClassifierData>& records, const MarkWindow (&windows)[3],
                                 float speed, double max_duration);

// "Spike Histogram Data", the header "Time,Unsorted,Type A,..." and one line per bin: its time
// (bins x bin size, "%f") and each type's count ("%g"), every field followed by a comma.
wxString HistogramExportText(const SpikeHistogram& histogram, double bin_seconds);

// "Average SPIKE Cycle Data", the header "Time (ms),Group1,..." and one line per sample of
// UnSorted's average: its time in ms and each type's average value, all "%f" with commas.
wxString AverageExportText(const std::vector<std::deque<float>>& averages, float speed);

} // namespace spikemeasure
