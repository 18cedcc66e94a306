// CDisplayChannel: the average of the sweeps a scope display holds.
#include "CDisplayChannel.h"

#include "CTraceLog.h"

#include <algorithm>
#include <deque>
#include <vector>

namespace {

// Adds count values from first on to sum[0 … count), a chunk at a time: the chunk is copied
// out of the deque's segments in one go, so that the additions run over plain arrays.
void AddSweepInto(std::deque<float>::const_iterator first, long count, float* sum)
{
    constexpr long CHUNK = 4096;
    float chunk[CHUNK];
    for (long done = 0; done < count; done += CHUNK) {
        const long now = std::min(CHUNK, count - done);
        std::copy(first + done, first + done + now, chunk);
        float* into = sum + done;
        for (long i = 0; i < now; ++i)
            into[i] += chunk[i];
    }
}

} // namespace

void CDisplayChannel::AverageSweeps(bool replace)
{
    AssertGuiThread();
    std::deque<float>().swap(m_average_data);
    // The stamp names the average too.
    m_display_stamp = 0;
    const std::vector<long>& separators = m_block_separator_vector;
    if (m_num_sweeps < 2 || separators.empty())
        return;
    const long points = std::max(m_num_data_points, 0);
    const size_t sweeps = std::min(separators.size(), static_cast<size_t>(m_num_sweeps));
    const long held = static_cast<long>(m_display_data.size());

    // Sums in single precision, sweep by sweep; ending[i] counts the sweeps that end at
    // point i, so that the sweeps still running give each point's count.
    std::vector<float> sums(static_cast<size_t>(points), 0.0f);
    std::vector<long> ending(static_cast<size_t>(points) + 1, 0);
    long begin = 0;
    for (size_t s = 0; s < sweeps; ++s) {
        const long end = std::min(separators[s], held);
        const long length = std::clamp(end - begin, 0L, points);
        ++ending[static_cast<size_t>(length)];
        AddSweepInto(m_display_data.cbegin() + std::min(begin, held), length, sums.data());
        begin = std::max(begin, separators[s]);
    }
    long running = static_cast<long>(sweeps);
    for (long i = 0; i < points; ++i) {
        running -= ending[static_cast<size_t>(i)];
        float& value = sums[static_cast<size_t>(i)];
        value = running > 0 ? value / static_cast<float>(running) : 0.0f;
    }

    if (replace) {
        m_display_data.assign(sums.begin(), sums.end());
        SyncDisplayCount();
    } else {
        m_average_data.assign(sums.begin(), sums.end());
    }
    if (CTraceLog::IsEnabled())
        CTraceLog::Append(wxString::Format("CDisplayChannel::AverageSweeps:ch_index = %d m_num_sweeps = %d, "
                                           "m_num_data_points = %d\n",
                                           m_mapped_index, replace ? 1 : m_num_sweeps, static_cast<int>(points)));
}

void CDisplayChannel::OnDoneAveragingSweeps(bool replace)
{
    AssertGuiThread();
    if (!replace || m_num_sweeps < 2 || m_block_separator_vector.empty())
        return;
    m_num_sweeps = 1;
    m_block_separator_vector.assign(1, static_cast<long>(std::max(m_num_data_points, 0)));
}
