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

void CDisplayChannel::AverageSweeps(bool replace, size_t kept)
{
    AssertGuiThread();
    std::deque<float>().swap(m_average_data);
    // The stamp names the average too.
    m_display_stamp = 0;
    const std::vector<long>& separators = m_block_separator_vector;
    const SweepSums last = std::move(m_sums);
    m_sums = SweepSums();
    if (m_num_sweeps < 2 || separators.empty()) {
        m_sums_before = SweepSums();
        return;
    }
    const long points = std::max(m_num_data_points, 0);
    const size_t sweeps = std::min(separators.size(), static_cast<size_t>(m_num_sweeps));
    const long held = static_cast<long>(m_display_data.size());

    // Sums in single precision, sweep by sweep; ending[i] counts the sweeps that end at
    // point i, so that the sweeps still running give each point's count. The sums of the
    // first sweeps, which this pass left as they were, are taken from the last averaging
    // (or the one before it) where it summed no more of them: the sums are the same.
    const auto usable = [&](const SweepSums& sums) {
        return !replace && sums.sweeps > 0 && sums.sweeps <= std::min(kept, sweeps) && sums.points == points;
    };
    const bool from_last = usable(last);
    const bool from_before = !from_last && usable(m_sums_before);
    SweepSums sums = from_last ? last : (from_before ? m_sums_before : SweepSums{std::vector<float>(points, 0.0f), 0, points});
    m_sums_before = from_last ? last : (from_before ? m_sums_before : SweepSums());
    std::vector<long> ending(static_cast<size_t>(points) + 1, 0);
    long begin = 0;
    for (size_t s = 0; s < sweeps; ++s) {
        const long end = std::min(separators[s], held);
        const long length = std::clamp(end - begin, 0L, points);
        ++ending[static_cast<size_t>(length)];
        if (s >= sums.sweeps)
            AddSweepInto(m_display_data.cbegin() + std::min(begin, held), length, sums.values.data());
        begin = std::max(begin, separators[s]);
    }
    sums.sweeps = sweeps;
    std::vector<float> mean = sums.values;
    long running = static_cast<long>(sweeps);
    for (long i = 0; i < points; ++i) {
        running -= ending[static_cast<size_t>(i)];
        float& value = mean[static_cast<size_t>(i)];
        value = running > 0 ? value / static_cast<float>(running) : 0.0f;
    }
    if (!replace)
        m_sums = std::move(sums);

    if (replace) {
        m_display_data.assign(mean.begin(), mean.end());
        SyncDisplayCount();
    } else {
        m_average_data.assign(mean.begin(), mean.end());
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
