// Sorting detected spikes into spike types and averaging each type's waveforms.
#include "SpikeSorting.h"

#include "CSpikeClassifierData.h"
#include "ZvoDequeRuns.h"

#include <wx/intl.h>

#include <algorithm>
#include <cstdlib>

namespace spikesorting {

size_t SpikeCount(const std::vector<CSpikeClassifierData>& records)
{
    return records.size() > 2 ? records.size() - 2 : 0;
}

bool SpikeExtremesWindow(const std::vector<CSpikeClassifierData>& records, SpikeTypeWindow& window)
{
    if (records.size() < 2)
        return false;
    const CSpikeClassifierData& minimum = records[records.size() - 2];
    const CSpikeClassifierData& maximum = records.back();
    window.height_max = maximum.m_height;
    window.height_min = minimum.m_height;
    window.width_max = maximum.m_width;
    window.width_min = minimum.m_width;
    return true;
}

void SortSpikesIntoTypes(std::vector<CSpikeClassifierData>& records, const std::vector<SpikeTypeWindow>& windows)
{
    const size_t n = SpikeCount(records);
    for (size_t i = 0; i < n; ++i) {
        CSpikeClassifierData& spike = records[i];
        spike.m_type_code = 0;
        for (size_t k = 1; k < windows.size(); ++k) {
            if (windows[k].Holds(spike.m_height, spike.m_width)) {
                spike.m_type_code = static_cast<int32_t>(k);
                break;
            }
        }
    }
}

std::vector<std::deque<float>> SpikeTypeAverages(const std::vector<CSpikeClassifierData>& records,
                                                 const std::vector<std::deque<float>>& waveforms, size_t num_types)
{
    const size_t n = std::min(SpikeCount(records), waveforms.size());
    const size_t length = waveforms.empty() ? 0 : waveforms.front().size();
    // Summed in double so that thousands of spikes do not lose the small ones' share.
    std::vector<std::vector<double>> sums(num_types, std::vector<double>(length, 0.0));
    std::vector<size_t> counts(num_types, 0);
    // Each window is read a contiguous run of its deque at a time.
    for (size_t i = 0; i < n; ++i) {
        const int code = records[i].m_type_code;
        if (code < 0 || static_cast<size_t>(code) >= num_types)
            continue;
        double* sum = sums[static_cast<size_t>(code)].data();
        const std::deque<float>& waveform = waveforms[i];
        const size_t m = std::min(length, waveform.size());
        for (size_t j = 0; j < m;) {
            const size_t run = ContiguousDequeRun(waveform, j, m - j);
            const float* from = &waveform[j];
            for (size_t r = 0; r < run; ++r)
                sum[j + r] += static_cast<double>(from[r]);
            j += run;
        }
        ++counts[static_cast<size_t>(code)];
    }
    std::vector<std::deque<float>> averages(num_types);
    for (size_t k = 0; k < num_types; ++k) {
        const double count = counts[k] > 0 ? static_cast<double>(counts[k]) : 1.0;
        std::deque<float>& average = averages[k];
        for (double s : sums[k])
            average.push_back(static_cast<float>(s / count));
    }
    return averages;
}

int CheckedTypeCode(int code, bool checked)
{
    const int magnitude = std::abs(code);
    return checked ? magnitude : -magnitude;
}

wxString SpikeTypeLabel(int k)
{
    return wxGetTranslation("Type ") + wxString(static_cast<wxUniChar>(64 + k));
}

} // namespace spikesorting
