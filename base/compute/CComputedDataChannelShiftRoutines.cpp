// The offline routines of CComputedDataChannel for the template match and the time-shifted
// copy of a channel.
#include "CComputedDataChannel.h"

#include "CZvoOnlineTemplateData.h"
#include "CZvoOnlineTimeShiftData.h"
#include "ZvoSaturatingCast.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <vector>

namespace {

int64_t ShiftEdgeMagnitude(int64_t shift)
{
    return shift == std::numeric_limits<int64_t>::min() ? std::numeric_limits<int64_t>::max() : std::abs(shift);
}

} // namespace

// Each window of L samples of ch1 that lies within the template's band gives its highest
// value at the window's centre; every other sample is 0. The centre's half window, with the
// edge of ch1, becomes the channel's edge, whose samples are 0 at both ends. A template
// whose point count does not match its curves, or one longer than half the data, leaves
// the channel empty.
int CComputedDataChannel::GetTemplateData(const SourceTable& sources, size_t n, int* edges)
{
    const std::vector<double>& extra = m_comp_settings.m_extra_parameters;
    const int length = CZvoOnlineTemplateData::MatchingLength(m_comp_settings.m_parameters[2], extra.size());
    const int first = m_comp_settings.m_source_channels[0];
    n = std::min(SmallestSourceCount(sources, n, {first}), m_samples.size());
    const size_t points = static_cast<size_t>(length);
    const size_t half = points / 2;
    if (length <= 0 || 2 * half >= n) {
        EmptyStore();
        return 0;
    }
    m_samples.resize(n);
    const double* upper = extra.data() + points;
    const double* lower = extra.data() + 2 * points;
    // One contiguous copy: each window is then a plain run of floats.
    const std::deque<float>& source = *sources[static_cast<size_t>(first)];
    const std::vector<float> x(source.begin(), source.begin() + static_cast<long>(n));
    for (size_t i = 0; i + points < n; ++i)
        m_samples[i + half] = static_cast<float>(CZvoOnlineTemplateData::Match(&x[i], upper, lower, length));
    const int64_t source_edge = edges && first >= 0 ? edges[first] : 0;
    const int64_t edge = static_cast<int64_t>(half) + source_edge;
    if (edge > 0) {
        const size_t zeroed = std::min(static_cast<size_t>(edge), n);
        std::fill(m_samples.begin(), m_samples.begin() + static_cast<long>(zeroed), 0.0f);
        std::fill(m_samples.end() - static_cast<long>(zeroed), m_samples.end(), 0.0f);
    }
    if (edges && m_channel_index >= 0 && m_channel_index < CCompChannelSettings::NUM_MAPPED_CHANNELS)
        edges[m_channel_index] = SaturatingCast<int>(static_cast<double>(edge));
    return 0;
}

// ch1 moved by param1 seconds: a delay repeats ch1's first sample in front, an advance its
// last sample behind. The shift's magnitude becomes the channel's edge in place of ch1's.
int CComputedDataChannel::GetTimeShiftData(const SourceTable& sources, size_t n, int* edges)
{
    const int first = m_comp_settings.m_source_channels[0];
    n = std::min(SmallestSourceCount(sources, n, {first}), m_samples.size());
    const int64_t shift = CZvoOnlineTimeShiftData::ShiftInSamples(m_comp_settings);
    const int64_t magnitude = ShiftEdgeMagnitude(shift);
    if (n > 0) {
        m_samples.resize(n);
        const std::deque<float>& source = *sources[static_cast<size_t>(first)];
        const size_t moved = static_cast<size_t>(std::min<uint64_t>(static_cast<uint64_t>(magnitude), n));
        if (shift > 0) {
            std::fill(m_samples.begin(), m_samples.begin() + static_cast<long>(moved), source.front());
            std::copy(source.begin(), source.begin() + static_cast<long>(n - moved),
                      m_samples.begin() + static_cast<long>(moved));
        } else {
            std::copy(source.begin() + static_cast<long>(moved), source.begin() + static_cast<long>(n),
                      m_samples.begin());
            std::fill(m_samples.begin() + static_cast<long>(n - moved), m_samples.end(), source[n - 1]);
        }
    }
    if (edges && m_channel_index >= 0 && m_channel_index < CCompChannelSettings::NUM_MAPPED_CHANNELS)
        edges[m_channel_index] = SaturatingCast<int>(static_cast<double>(magnitude));
    return 0;
}
