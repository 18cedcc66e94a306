// The spike types' sums of windows, added while a spike search writes the windows.
#include "CSpikeTypeSums.h"

#include "CSpikeClassifierData.h"

#include <utility>

namespace {

bool SameBounds(const SpikeTypeWindow& a, const SpikeTypeWindow& b)
{
    return a.height_max == b.height_max && a.height_min == b.height_min && a.width_max == b.width_max &&
           a.width_min == b.width_min;
}

} // namespace

CSpikeTypeSums::CSpikeTypeSums(std::vector<SpikeTypeWindow> windows)
    : m_windows(std::move(windows)), m_sums(m_windows.size()), m_counts(m_windows.size(), 0)
{
}

void CSpikeTypeSums::Take(const CSpikeClassifierData& spike, const std::deque<float>& window)
{
    // Every sum is as long as the first window (a shorter one adds what it has).
    if (!m_any) {
        m_any = true;
        for (std::vector<double>& sum : m_sums)
            sum.assign(window.size(), 0.0);
    }
    const size_t code = static_cast<size_t>(spikesorting::SpikeTypeCode(m_windows, spike.m_height, spike.m_width));
    if (code >= m_sums.size())
        return;
    ++m_counts[code];
    std::vector<double>& sum = m_sums[code];
    spikesorting::AddWindowToSums(window, 0, sum.size(), sum.data());
}

bool CSpikeTypeSums::SortsAs(const std::vector<SpikeTypeWindow>& windows) const
{
    if (windows.size() != m_windows.size())
        return false;
    for (size_t k = 1; k < windows.size(); ++k)
        if (!SameBounds(windows[k], m_windows[k]))
            return false;
    return true;
}

std::vector<std::deque<float>> CSpikeTypeSums::Averages() const
{
    return spikesorting::AveragesOfSums(m_sums, m_counts);
}
