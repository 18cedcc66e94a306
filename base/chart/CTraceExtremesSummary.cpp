#include "CTraceExtremesSummary.h"

#include "COnlineRingAccess.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr float SUMMARY_NO_LOWEST = std::numeric_limits<float>::infinity();
constexpr float SUMMARY_NO_HIGHEST = -std::numeric_limits<float>::infinity();

using SummaryRange = std::pair<int64_t, int64_t>;

// The parts of the range that lie outside every one of the ranges.
std::vector<SummaryRange> SummaryRangeOutside(const SummaryRange& range, const std::vector<SummaryRange>& ranges)
{
    std::vector<SummaryRange> parts{range};
    for (const SummaryRange& cut : ranges) {
        std::vector<SummaryRange> left;
        for (const SummaryRange& part : parts) {
            if (cut.second <= part.first || cut.first >= part.second) {
                left.push_back(part);
                continue;
            }
            if (part.first < cut.first)
                left.emplace_back(part.first, cut.first);
            if (cut.second < part.second)
                left.emplace_back(cut.second, part.second);
        }
        parts.swap(left);
    }
    return parts;
}

} // namespace

void CTraceExtremesSummary::Clear()
{
    m_values = nullptr;
    m_size = 0;
    m_stamp = 0;
    m_bound = false;
    m_lowest.clear();
    m_highest.clear();
    m_followed.clear();
}

void CTraceExtremesSummary::Bind(const std::deque<float>* values, int64_t size, uint64_t stamp)
{
    m_values = values;
    m_size = std::max<int64_t>(size, 0);
    m_stamp = stamp;
    m_bound = true;
    m_followed.clear();
    m_lowest.clear();
    m_highest.clear();
    int64_t blocks = (m_size + BLOCK - 1) / BLOCK;
    while (blocks > 0) {
        m_lowest.emplace_back(static_cast<size_t>(blocks), SUMMARY_NO_LOWEST);
        m_highest.emplace_back(static_cast<size_t>(blocks), SUMMARY_NO_HIGHEST);
        if (blocks == 1)
            break;
        blocks = (blocks + FANOUT - 1) / FANOUT;
    }
}

void CTraceExtremesSummary::Summarize(const std::deque<float>& values, uint64_t stamp)
{
    const int64_t size = static_cast<int64_t>(values.size());
    if (m_bound && m_values == &values && m_size == size && m_stamp == stamp && m_followed.empty())
        return;
    Bind(&values, size, stamp);
    Refresh(0, m_size);
}

void CTraceExtremesSummary::Follow(const std::deque<float>& ring, int64_t held, uint64_t stamp, int64_t start,
                                   int64_t points, int64_t wrap)
{
    held = std::min<int64_t>(held, static_cast<int64_t>(ring.size()));
    if (!m_bound || m_values != &ring || m_size != held || m_stamp != stamp)
        Bind(&ring, held, stamp);
    std::vector<SummaryRange> window;
    const auto add = [&](int64_t first, int64_t end) {
        first = std::max<int64_t>(first, 0);
        end = std::min(end, m_size);
        if (first < end)
            window.emplace_back(first, end);
    };
    add(start, std::min(start + points, wrap));
    if (start + points > wrap)
        add(0, std::min(start + points - wrap, wrap));
    for (const SummaryRange& range : window)
        for (const SummaryRange& part : SummaryRangeOutside(range, m_followed))
            Refresh(part.first, part.second);
    // Marked as followed even when empty, so that Summarize starts afresh.
    if (window.empty())
        window.emplace_back(0, 0);
    m_followed = window;
}

size_t CTraceExtremesSummary::MemoryBytes() const
{
    size_t bytes = 0;
    for (size_t l = 0; l < m_lowest.size(); ++l)
        bytes += (m_lowest[l].size() + m_highest[l].size()) * sizeof(float);
    return bytes;
}

float CTraceExtremesSummary::Value(int64_t position) const
{
    return COnlineRingAccess::Load((*m_values)[static_cast<size_t>(position)]);
}

void CTraceExtremesSummary::Refresh(int64_t from, int64_t to)
{
    from = std::max<int64_t>(from, 0);
    to = std::min(to, m_size);
    if (from >= to || m_lowest.empty())
        return;
    int64_t first = from / BLOCK;
    int64_t last = (to - 1) / BLOCK;
    std::vector<float>& lowest = m_lowest[0];
    std::vector<float>& highest = m_highest[0];
    auto value = m_values->begin() + static_cast<std::ptrdiff_t>(first * BLOCK);
    for (int64_t b = first; b <= last; ++b) {
        float lo = SUMMARY_NO_LOWEST;
        float hi = SUMMARY_NO_HIGHEST;
        const int64_t end = std::min(m_size, (b + 1) * BLOCK);
        for (int64_t p = b * BLOCK; p < end; ++p, ++value) {
            const float v = COnlineRingAccess::Load(*value);
            // Comparisons with a value that is not a number are false.
            lo = v < lo ? v : lo;
            hi = v > hi ? v : hi;
        }
        lowest[static_cast<size_t>(b)] = lo;
        highest[static_cast<size_t>(b)] = hi;
    }
    for (int level = 1; level < static_cast<int>(m_lowest.size()); ++level) {
        first /= FANOUT;
        last /= FANOUT;
        RefreshLevel(level, first, last);
    }
}

void CTraceExtremesSummary::RefreshLevel(int level, int64_t first, int64_t last)
{
    const std::vector<float>& below_lowest = m_lowest[static_cast<size_t>(level - 1)];
    const std::vector<float>& below_highest = m_highest[static_cast<size_t>(level - 1)];
    const int64_t below = static_cast<int64_t>(below_lowest.size());
    for (int64_t b = first; b <= last; ++b) {
        float lo = SUMMARY_NO_LOWEST;
        float hi = SUMMARY_NO_HIGHEST;
        const int64_t end = std::min(below, (b + 1) * FANOUT);
        for (int64_t c = b * FANOUT; c < end; ++c) {
            const size_t i = static_cast<size_t>(c);
            if (!HasNumber(below_lowest[i], below_highest[i]))
                continue;
            lo = std::min(lo, below_lowest[i]);
            hi = std::max(hi, below_highest[i]);
        }
        m_lowest[static_cast<size_t>(level)][static_cast<size_t>(b)] = lo;
        m_highest[static_cast<size_t>(level)][static_cast<size_t>(b)] = hi;
    }
}

CTraceExtremesSummary::Extremes CTraceExtremesSummary::Find(int64_t from, int64_t to) const
{
    Extremes extremes;
    Merge(from, to, extremes);
    return extremes;
}

void CTraceExtremesSummary::WalkValues(int64_t from, int64_t to, Extremes& into) const
{
    for (int64_t p = from; p < to; ++p) {
        const float v = Value(p);
        if (std::isnan(v))
            continue;
        if (into.lowest_at < 0 || v < into.lowest) {
            into.lowest = v;
            into.lowest_at = p;
        }
        if (into.highest_at < 0 || v > into.highest) {
            into.highest = v;
            into.highest_at = p;
        }
    }
}

void CTraceExtremesSummary::Merge(int64_t from, int64_t to, Extremes& into) const
{
    from = std::max<int64_t>(from, 0);
    to = std::min(to, m_size);
    if (from >= to)
        return;
    // The range's own extremes, left to right; a block's position is found once the walk
    // is done, for the one block that holds each.
    Extremes found;
    Candidate lowest_block;
    Candidate highest_block;
    const int levels = static_cast<int>(m_lowest.size());
    int64_t p = from;
    while (p < to) {
        if (p % BLOCK != 0 || std::min(p + BLOCK, m_size) > to) {
            const int64_t end = std::min(to, (p / BLOCK + 1) * BLOCK);
            WalkValues(p, end, found);
            if (found.lowest_at >= p && found.lowest_at < end)
                lowest_block = Candidate();
            if (found.highest_at >= p && found.highest_at < end)
                highest_block = Candidate();
            p = end;
            continue;
        }
        int level = 0;
        int64_t span = BLOCK;
        while (level + 1 < levels && p % (span * FANOUT) == 0 && std::min(p + span * FANOUT, m_size) <= to) {
            ++level;
            span *= FANOUT;
        }
        const int64_t index = p / span;
        const float lo = m_lowest[static_cast<size_t>(level)][static_cast<size_t>(index)];
        const float hi = m_highest[static_cast<size_t>(level)][static_cast<size_t>(index)];
        if (HasNumber(lo, hi)) {
            if (found.lowest_at < 0 || lo < found.lowest) {
                found.lowest = lo;
                found.lowest_at = p;
                lowest_block = Candidate{level, index};
            }
            if (found.highest_at < 0 || hi > found.highest) {
                found.highest = hi;
                found.highest_at = p;
                highest_block = Candidate{level, index};
            }
        }
        p = std::min(p + span, m_size);
    }
    if (found.lowest_at >= 0 && (into.lowest_at < 0 || found.lowest < into.lowest)) {
        into.lowest = found.lowest;
        into.lowest_at = lowest_block.level < 0 ? found.lowest_at : Locate(lowest_block, true, found.lowest);
    }
    if (found.highest_at >= 0 && (into.highest_at < 0 || found.highest > into.highest)) {
        into.highest = found.highest;
        into.highest_at = highest_block.level < 0 ? found.highest_at : Locate(highest_block, false, found.highest);
    }
}

int64_t CTraceExtremesSummary::Locate(Candidate candidate, bool lowest, float value) const
{
    int level = candidate.level;
    int64_t index = candidate.index;
    while (level > 0) {
        const std::vector<float>& below_lowest = m_lowest[static_cast<size_t>(level - 1)];
        const std::vector<float>& below_highest = m_highest[static_cast<size_t>(level - 1)];
        const int64_t end = std::min(static_cast<int64_t>(below_lowest.size()), (index + 1) * FANOUT);
        int64_t child = index * FANOUT;
        for (int64_t c = child; c < end; ++c) {
            const size_t i = static_cast<size_t>(c);
            if (HasNumber(below_lowest[i], below_highest[i]) &&
                (lowest ? below_lowest[i] == value : below_highest[i] == value)) {
                child = c;
                break;
            }
        }
        index = child;
        --level;
    }
    const int64_t first = index * BLOCK;
    const int64_t end = std::min(m_size, first + BLOCK);
    for (int64_t p = first; p < end; ++p) {
        if (Value(p) == value)
            return p;
    }
    // The ring changed under a block since it was summarized: its first position stands.
    return first;
}
