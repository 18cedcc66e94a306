// Sorting detected spikes into spike types and averaging each type's waveforms.
#include "SpikeSorting.h"

#include "CSpikeClassifierData.h"

#include <wx/intl.h>

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <thread>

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

namespace {

// Adds the samples from … to − 1 of every window of a type into that type's sums, in the
// spikes' order: each window's band is copied out of its deque a block at a time, so that
// the additions run over a plain array.
void AddWindowBand(const std::vector<CSpikeClassifierData>& records, const std::vector<std::deque<float>>& waveforms,
                   size_t n, size_t from, size_t to, std::vector<std::vector<double>>& sums)
{
    constexpr size_t CHUNK = 1024;
    float chunk[CHUNK];
    for (size_t i = 0; i < n; ++i) {
        const int code = records[i].m_type_code;
        if (code < 0 || static_cast<size_t>(code) >= sums.size())
            continue;
        double* sum = sums[static_cast<size_t>(code)].data();
        const std::deque<float>& waveform = waveforms[i];
        const size_t end = std::min(to, waveform.size());
        for (size_t j = from; j < end; j += CHUNK) {
            const size_t now = std::min(CHUNK, end - j);
            const auto first = waveform.begin() + static_cast<std::ptrdiff_t>(j);
            std::copy(first, first + static_cast<std::ptrdiff_t>(now), chunk);
            double* into = sum + j;
            for (size_t r = 0; r < now; ++r)
                into[r] += static_cast<double>(chunk[r]);
        }
    }
}

// Fewer samples than this a band are not worth a thread of their own.
constexpr size_t MIN_BAND_SAMPLES = 1 << 20;

} // namespace

std::vector<std::deque<float>> SpikeTypeAverages(const std::vector<CSpikeClassifierData>& records,
                                                 const std::vector<std::deque<float>>& waveforms, size_t num_types,
                                                 unsigned workers)
{
    const size_t n = std::min(SpikeCount(records), waveforms.size());
    const size_t length = waveforms.empty() ? 0 : waveforms.front().size();
    // Summed in double so that thousands of spikes do not lose the small ones' share.
    std::vector<std::vector<double>> sums(num_types, std::vector<double>(length, 0.0));
    std::vector<size_t> counts(num_types, 0);
    for (size_t i = 0; i < n; ++i) {
        const int code = records[i].m_type_code;
        if (code >= 0 && static_cast<size_t>(code) < num_types)
            ++counts[static_cast<size_t>(code)];
    }
    // Each thread sums a band of the windows' positions over every spike, so that every
    // window is read once and each sum adds the same values in the same order whatever the
    // threads; bands start on whole cache lines of the sums.
    const size_t most = std::max<size_t>(1, std::min<size_t>(workers, n * length / MIN_BAND_SAMPLES));
    const size_t band = ((length + most - 1) / most + 7) & ~size_t(7);
    const auto add = [&](size_t b) {
        AddWindowBand(records, waveforms, n, b * band, std::min(length, (b + 1) * band), sums);
    };
    std::vector<std::thread> helpers;
    for (size_t b = 1; b * band < length; ++b)
        helpers.emplace_back(add, b);
    add(0);
    for (std::thread& helper : helpers)
        helper.join();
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
