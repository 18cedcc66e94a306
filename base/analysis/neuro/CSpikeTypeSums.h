// The spike types' sums of windows, added while a spike search writes the windows.
#pragma once

#include "CSpikeWindowSink.h"
#include "SpikeSorting.h"

#include <cstddef>
#include <deque>
#include <vector>

// Sorts every window it takes by the type windows it was made with, as
// spikesorting::SortSpikesIntoTypes sorts the records, and adds it into its type's sums: a
// search with these sums as its sink leaves the averages spikesorting::SpikeTypeAverages
// would give its records and windows, bit for bit, without reading the windows again.
class CSpikeTypeSums : public CSpikeWindowSink
{
public:
    explicit CSpikeTypeSums(std::vector<SpikeTypeWindow> windows);

    void Take(const CSpikeClassifierData& spike, const std::deque<float>& window) override;

    // Whether a sorting with these windows gives every spike taken the type it was added
    // to: the same number of types and the same user types' windows (the first, UnSorted,
    // is never tested).
    bool SortsAs(const std::vector<SpikeTypeWindow>& windows) const;
    // The average window of each type, as long as the first window taken.
    std::vector<std::deque<float>> Averages() const;

private:
    std::vector<SpikeTypeWindow> m_windows;
    std::vector<std::vector<double>> m_sums;
    std::vector<size_t> m_counts;
    bool m_any = false;
};
