// CDisplayChannel: the average of the sweeps a scope display holds.
#include "CDisplayChannel.h"

#include "CTraceLog.h"
#include "ZvoDequeRuns.h"

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <memory>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// out[i] = below[i] + from[i] for i below run (out may be below); on x86-64 four at a time
// (each sum the same, rounded once).
void AddRun(const float* below, const float* from, size_t run, float* out)
{
    size_t i = 0;
#if defined(__SSE2__)
    for (; i + 4 <= run; i += 4)
        _mm_storeu_ps(out + i, _mm_add_ps(_mm_loadu_ps(below + i), _mm_loadu_ps(from + i)));
#endif
    for (; i < run; ++i)
        out[i] = below[i] + from[i];
}

// Adds count values of the deque from first on to sum[0 … count), a run of its segments at
// a time, so that the additions run over plain arrays.
void AddSweepInto(const std::deque<float>& values, long first, long count, float* sum)
{
    for (long done = 0; done < count;) {
        const size_t at = static_cast<size_t>(first + done);
        const size_t run = ContiguousDequeRun(values, at, static_cast<size_t>(count - done));
        AddRun(sum + done, &values[at], run, sum + done);
        done += static_cast<long>(run);
    }
}

// out[r] = sum[r] / count for r below run; on x86-64 four at a time (each quotient the
// same, rounded once).
void DivideRun(const float* sum, size_t run, float count, float* out)
{
    size_t r = 0;
#if defined(__SSE2__)
    const __m128 counts = _mm_set1_ps(count);
    for (; r + 4 <= run; r += 4)
        _mm_storeu_ps(out + r, _mm_div_ps(_mm_loadu_ps(sum + r), counts));
#endif
    for (; r < run; ++r)
        out[r] = sum[r] / count;
}

// Sets sum[i] = base[i] + values[first + i] for i below count and sum[i] = base[i] up to
// points: the sums of one more sweep, written once.
void AddSweepOnto(const std::deque<float>& values, long first, long count, const std::vector<float>& base,
                  std::vector<float>& sum)
{
    for (long done = 0; done < count;) {
        const size_t at = static_cast<size_t>(first + done);
        const size_t run = ContiguousDequeRun(values, at, static_cast<size_t>(count - done));
        AddRun(base.data() + done, &values[at], run, sum.data() + done);
        done += static_cast<long>(run);
    }
    std::copy(base.begin() + count, base.end(), sum.begin() + count);
}

// Makes `into` the means of the sums: point i divided by the sweeps longer than i (0 where
// none is), written over the deque's blocks a run at a time. lengths: each sweep's length,
// from the shortest up.
void WriteSweepMeans(const std::vector<float>& sums, const std::vector<long>& lengths, std::deque<float>& into)
{
    const long points = static_cast<long>(sums.size());
    into.resize(sums.size());
    size_t ended = 0;
    long i = 0;
    while (i < points) {
        while (ended < lengths.size() && lengths[ended] <= i)
            ++ended;
        // The same count of running sweeps up to the next sweep's end.
        const long until = ended < lengths.size() ? std::min(points, lengths[ended]) : points;
        const long running = static_cast<long>(lengths.size() - ended);
        while (i < until) {
            const size_t run = ContiguousDequeRun(into, static_cast<size_t>(i), static_cast<size_t>(until - i));
            float* out = &into[static_cast<size_t>(i)];
            const float* sum = sums.data() + i;
            if (running > 0) {
                DivideRun(sum, run, static_cast<float>(running), out);
            } else {
                std::fill(out, out + run, 0.0f);
            }
            i += static_cast<long>(run);
        }
    }
}

} // namespace

void CDisplayChannel::AverageSweeps(bool replace, size_t kept)
{
    AssertGuiThread();
    AverageHeldSweeps(replace, kept);
    TraceAverage(replace);
}

void CDisplayChannel::TraceAverage(bool replace) const
{
    if (CTraceLog::IsEnabled() && m_window->m_num_sweeps >= 2 && !m_window->m_block_separator_vector.empty())
        CTraceLog::Append(wxString::Format("CDisplayChannel::AverageSweeps:ch_index = %d m_num_sweeps = %d, "
                                           "m_num_data_points = %d\n",
                                           m_mapped_index, replace ? 1 : m_window->m_num_sweeps,
                                           static_cast<int>(std::max(m_window->m_num_data_points, 0))));
}

std::shared_ptr<std::vector<float>> CDisplayChannel::MovedSweepSums(const SweepSums& last,
                                                                    const std::vector<long>& firsts, bool full,
                                                                    long points, int64_t moved) const
{
    if (moved == 0 || moved <= -points || moved >= points || !full || !last.full || !last.values ||
        last.sweeps != firsts.size() || last.points != points || static_cast<long>(last.values->size()) != points)
        return nullptr;
    // Sums of the same samples in the same order of sweeps are the same values. The window
    // moved on holds the last one's points from `moved` on first, the one moved back holds
    // them last.
    const long shared = points - static_cast<long>(std::abs(moved));
    const long kept_at = moved > 0 ? 0 : points - shared;
    const long fresh_at = moved > 0 ? shared : 0;
    auto sums = std::make_shared<std::vector<float>>(static_cast<size_t>(points), 0.0f);
    const auto old = last.values->begin() + (moved > 0 ? static_cast<std::ptrdiff_t>(moved) : 0);
    std::copy(old, old + shared, sums->begin() + kept_at);
    for (size_t s = 0; s < firsts.size(); ++s)
        AddSweepInto(m_display_data, firsts[s] + fresh_at, points - shared, sums->data() + fresh_at);
    return sums;
}

// Sums in single precision, sweep by sweep. The sums of the first sweeps, which this pass
// left as they were, are taken from the last averaging (or the one before it) where it
// summed no more of them: the sums are the same. Null where those are the sums whole (then
// the sums before).
std::shared_ptr<std::vector<float>> CDisplayChannel::SummedSweeps(bool replace, size_t kept, SweepSums last,
                                                                  const std::vector<long>& firsts,
                                                                  const std::vector<long>& lengths, long points)
{
    const size_t sweeps = firsts.size();
    const auto usable = [&](const SweepSums& sums) {
        return !replace && sums.sweeps > 0 && sums.sweeps <= std::min(kept, sweeps) && sums.points == points;
    };
    const bool from_last = usable(last);
    const bool from_before = !from_last && usable(m_sums_before);
    const SweepSums base = from_last ? last : (from_before ? m_sums_before : SweepSums());
    if (from_last)
        m_sums_before = std::move(last);
    else if (!from_before)
        m_sums_before = SweepSums();
    // The sums start as the ones taken on and get values of their own at the first sweep
    // added to them.
    std::shared_ptr<std::vector<float>> own;
    for (size_t s = base.sweeps; s < sweeps; ++s) {
        if (!own && base.values) {
            own = std::make_shared<std::vector<float>>(static_cast<size_t>(points));
            AddSweepOnto(m_display_data, firsts[s], lengths[s], *base.values, *own);
        } else {
            if (!own)
                own = std::make_shared<std::vector<float>>(static_cast<size_t>(points), 0.0f);
            AddSweepInto(m_display_data, firsts[s], lengths[s], own->data());
        }
    }
    return own;
}

void CDisplayChannel::AverageHeldSweeps(bool replace, size_t kept, int64_t moved)
{
    // The last average's memory takes the new one.
    std::deque<float> average;
    average.swap(m_average_data);
    // The stamp names the average too.
    m_display_stamp = 0;
    const std::vector<long>& separators = m_window->m_block_separator_vector;
    SweepSums last = std::move(m_sums);
    m_sums = SweepSums();
    if (m_window->m_num_sweeps < 2 || separators.empty()) {
        m_sums_before = SweepSums();
        return;
    }
    const long points = std::max(m_window->m_num_data_points, 0);
    const size_t sweeps = std::min(separators.size(), static_cast<size_t>(m_window->m_num_sweeps));
    const long held = static_cast<long>(m_display_data.size());
    // Each sweep's first value in the buffer and its length; the sweeps still running at
    // a point give its count.
    std::vector<long> firsts;
    std::vector<long> lengths;
    long begin = 0;
    for (size_t s = 0; s < sweeps; ++s) {
        const long end = std::min(separators[s], held);
        lengths.push_back(std::clamp(end - begin, 0L, points));
        firsts.push_back(std::min(begin, held));
        begin = std::max(begin, separators[s]);
    }
    const bool full = std::all_of(lengths.begin(), lengths.end(), [points](long length) { return length == points; });
    std::shared_ptr<std::vector<float>> own = replace ? nullptr : MovedSweepSums(last, firsts, full, points, moved);
    if (own)
        m_sums_before = SweepSums();
    else
        own = SummedSweeps(replace, kept, std::move(last), firsts, lengths, points);
    const SweepSums sums{own ? own : m_sums_before.values, sweeps, points, full};
    std::sort(lengths.begin(), lengths.end());
    if (replace) {
        WriteSweepMeans(*sums.values, lengths, m_display_data);
        SyncDisplayCount();
    } else {
        WriteSweepMeans(*sums.values, lengths, average);
        m_average_data.swap(average);
        m_sums = sums;
    }
}
