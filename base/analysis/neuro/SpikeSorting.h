// Sorting detected spikes into spike types by their height and width windows.
#pragma once

#include <wx/string.h>

#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

class CSpikeClassifierData;

// The height window (channel units) and the width window (microseconds) of one spike type.
// A spike falls in it when lower <= value < upper for both; a bound that is not a number
// holds nothing.
struct SpikeTypeWindow
{
    double height_max = 0.0;
    double height_min = 0.0;
    double width_max = 0.0;
    double width_min = 0.0;

    bool Holds(double height, double width) const
    {
        return height_min <= height && height < height_max && width_min <= width && width < width_max;
    }
};

namespace spikesorting {

// The spikes of a record list that ends with the minimum and the maximum summary record: 0
// while the list holds only those two (or fewer).
size_t SpikeCount(const std::vector<CSpikeClassifierData>& records);

// The window that spans every detected spike: heights and widths from the minimum to the
// maximum summary record. False, with the window unchanged, without both summaries.
bool SpikeExtremesWindow(const std::vector<CSpikeClassifierData>& records, SpikeTypeWindow& window);

// Gives every spike the index of the first user type (1, 2 ...) whose window holds it, 0
// ("UnSorted", windows[0], never tested) when none does. An excluded spike (a negative
// type) is sorted afresh as well. The two summary records keep their type.
void SortSpikesIntoTypes(std::vector<CSpikeClassifierData>& records, const std::vector<SpikeTypeWindow>& windows);

// The type SortSpikesIntoTypes gives a spike of this height and width.
int32_t SpikeTypeCode(const std::vector<SpikeTypeWindow>& windows, double height, double width);

// Adds samples from … to − 1 of the window (those it has) into sum[from] …, each in double.
void AddWindowToSums(const std::deque<float>& window, size_t from, size_t to, double* sum);

// Each type's sums divided by its count (by 1 for a type without spikes), in single
// precision.
std::vector<std::deque<float>> AveragesOfSums(const std::vector<std::vector<double>>& sums,
                                              const std::vector<size_t>& counts);

// The average waveform of each of num_types types: every deque as long as the first
// spike's waveform, the sum of the waveforms of the spikes of that type (a shorter waveform
// adds what it has, a longer one its first samples) divided by their count; a type without
// spikes stays all 0. Excluded spikes (negative types) and spikes without a waveform count
// for no type. Up to workers threads share the windows' positions: the averages are the
// same, bit for bit, whatever the threads.
std::vector<std::deque<float>> SpikeTypeAverages(const std::vector<CSpikeClassifierData>& records,
                                                 const std::vector<std::deque<float>>& waveforms, size_t num_types,
                                                 unsigned workers = 1);

// The type code of a spike whose entry in the group's spike list was checked (included) or
// unchecked (excluded): the code's sign follows the check; an UnSorted spike (0) stays 0.
int CheckedTypeCode(int code, bool checked);

// The label of user type k (1 "Type A", 2 "Type B" ...); past Z the characters go on.
wxString SpikeTypeLabel(int k);

} // namespace spikesorting
