/*
 * Keeps the lowest and highest number of a deque's values in a pyramid, so that the extremes of a
 * range can be found without reading all its values. Level 0 holds one pair per BLOCK values, with
 * each extreme's place in its block; each level above merges FANOUT entries of the one below, up
 * to a single entry. Summarize and Offer bind and fill it for stored values, while Follow keeps it
 * current for a moving window of a ring. Queries split a range into whole blocks, answered from
 * the highest level that fits, and a part of a block at either end, whose values are read only
 * when the block's entry can't settle it. The deque is only pointed to, so it must outlive the
 * binding, and queries are right only for positions that were refreshed.
 */
#include "CTraceExtremesSummary.h"

#include "COnlineRingAccess.h"
#include "ZvoValueExtremes.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// The starting extremes are the wrong way round (+inf above −inf), so a block that never meets a
// number keeps lowest > highest, while real infinities still compare as numbers.
constexpr float SUMMARY_NO_LOWEST = std::numeric_limits<float>::infinity();
constexpr float SUMMARY_NO_HIGHEST = -std::numeric_limits<float>::infinity();

using SummaryRange = std::pair<int64_t, int64_t>;

// The parts of the range that lie outside every one of the ranges.
std::vector<SummaryRange> SummaryRangeOutside(const SummaryRange& range, const std::vector<SummaryRange>& ranges)
{
    // Starts with the whole range and lets each cut split what is left. For example, 0 … 10 cut by
    // 3 … 5 leaves 0 … 3 and 5 … 10; a further cut by 8 … 12 leaves 0 … 3 and 5 … 8. Ranges are
    // half-open, so a cut that only touches a part leaves it whole.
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

// The lowest and highest number among the BLOCK values; +inf and −inf when none is one.
void SummaryBlockExtremes(const float* values, float& lowest, float& highest)
{
    zvochart::ValueExtremes(values, static_cast<size_t>(CTraceExtremesSummary::BLOCK), lowest, highest);
}

} // namespace

// With no deque and a size of 0, later queries find nothing and Value gives NaN. The stamp
// remembered by Offer is left as it was.
void CTraceExtremesSummary::Clear()
{
    m_values = nullptr;
    m_size = 0;
    m_stamp = 0;
    m_bound = false;
    m_lowest.clear();
    m_highest.clear();
    m_lowest_at.clear();
    m_highest_at.clear();
    m_followed.clear();
    m_following = false;
    m_wrap = 0;
}

// Sizes every level but reads no value: all entries say "no number" until Refresh fills them. It
// also drops the followed window, so that the next Follow refreshes its window in full.
void CTraceExtremesSummary::Bind(const std::deque<float>* values, int64_t size, uint64_t stamp, bool shared)
{
    m_values = values;
    m_shared = shared;
    m_size = std::max<int64_t>(size, 0);
    m_stamp = stamp;
    m_bound = true;
    m_followed.clear();
    m_following = false;
    m_lowest.clear();
    m_highest.clear();
    // Rounded up, so the last block may be shorter than BLOCK. A size of 0 gives no blocks and no
    // levels at all, which Refresh checks for.
    int64_t blocks = (m_size + BLOCK - 1) >> BLOCK_SHIFT;
    m_lowest_at.assign(static_cast<size_t>(blocks), 0);
    m_highest_at.assign(static_cast<size_t>(blocks), 0);
    // Each level rounds up likewise, and the loop ends after the level with a single entry, the
    // top.
    while (blocks > 0) {
        m_lowest.emplace_back(static_cast<size_t>(blocks), SUMMARY_NO_LOWEST);
        m_highest.emplace_back(static_cast<size_t>(blocks), SUMMARY_NO_HIGHEST);
        if (blocks == 1)
            break;
        blocks = (blocks + FANOUT - 1) >> FANOUT_SHIFT;
    }
}

void CTraceExtremesSummary::Summarize(const std::deque<float>& values, uint64_t stamp)
{
    const int64_t size = static_cast<int64_t>(values.size());
    // Values are recognised by address, size and stamp, not by content: a change in place at the
    // same size is only noticed if the stamp changes too. A pyramid last filled by Follow is
    // rebuilt, since only the followed windows were summarized in it.
    if (m_bound && m_values == &values && m_size == size && m_stamp == stamp && !m_following)
        return;
    Bind(&values, size, stamp, false);
    Refresh(0, m_size);
}

// Builds only at the second offer in a row of the same stamp. The first one just remembers the
// stamp and returns false, so values that change between offers never cost a full pass. True means
// that the summary is ready for queries.
bool CTraceExtremesSummary::Offer(const std::deque<float>& values, uint64_t stamp)
{
    if (m_bound && m_values == &values && m_size == static_cast<int64_t>(values.size()) && m_stamp == stamp &&
        !m_following)
        return true;
    if (m_offered != stamp) {
        m_offered = stamp;
        return false;
    }
    Summarize(values, stamp);
    return true;
}

void CTraceExtremesSummary::Follow(const std::deque<float>& ring, int64_t held, uint64_t stamp, int64_t start,
                                   int64_t points, int64_t wrap)
{
    // The held count is limited to the deque's size, since block reads index the deque up to
    // m_size.
    held = std::min<int64_t>(held, static_cast<int64_t>(ring.size()));
    if (!m_bound || m_values != &ring || m_size != held || m_stamp != stamp || m_wrap != wrap)
        Bind(&ring, held, stamp, true);
    m_wrap = wrap;
    if (wrap <= 0)
        return;
    // The ranges of ring positions from first on for count positions, wrapping at wrap.
    const auto ranges = [&](int64_t first, int64_t count) {
        std::vector<SummaryRange> into;
        const auto add = [&](int64_t a, int64_t b) {
            a = std::max<int64_t>(a, 0);
            b = std::min(b, m_size);
            if (a < b)
                into.emplace_back(a, b);
        };
        add(first, std::min(first + count, wrap));
        if (first + count > wrap)
            add(0, std::min(first + count - wrap, wrap));
        return into;
    };
    // With wrap 100, start 90 and points 20, the window is 90 … 100 and 0 … 10, and its end is 10.
    // Parts beyond the held positions are cut off by add.
    const std::vector<SummaryRange> window = ranges(start, points);
    const int64_t end = (start + points) % wrap;
    // The samples new since the last window: from its end up to this one's. The rest of
    // the window are samples it held already, unless the window jumped by a window or more.
    std::vector<SummaryRange> kept;
    if (m_following) {
        // The second % brings a negative difference back into 0 … wrap − 1: from end 95 to end 5
        // at wrap 100 is −90, which becomes 10 new samples.
        const int64_t added = ((end - m_followed_end) % wrap + wrap) % wrap;
        if (added < points) {
            // The fresh positions are cut out of the old window because in a ring they may
            // overwrite it. With wrap and points both 100, a move from start 0 to start 10
            // rewrites 0 … 10, so only 10 … 100 is kept and 0 … 10 is summarized again.
            const std::vector<SummaryRange> fresh = ranges(m_followed_end, added);
            for (const SummaryRange& range : m_followed)
                for (const SummaryRange& part : SummaryRangeOutside(range, fresh))
                    kept.push_back(part);
        }
    }
    for (const SummaryRange& range : window)
        for (const SummaryRange& part : SummaryRangeOutside(range, kept))
            Refresh(part.first, part.second);
    // Remembered only after the refresh, as the next call works out what is new from this window
    // and its end.
    m_followed = window;
    m_followed_end = end;
    m_following = true;
}

void CTraceExtremesSummary::Prefetch(int64_t position) const
{
    // The check comes first because even taking the address needs a position inside the deque.
    if (position >= 0 && position < m_size)
        __builtin_prefetch(&(*m_values)[static_cast<size_t>(position)]);
}

size_t CTraceExtremesSummary::MemoryBytes() const
{
    size_t bytes = 0;
    for (size_t l = 0; l < m_lowest.size(); ++l)
        bytes += (m_lowest[l].size() + m_highest[l].size()) * sizeof(float);
    // The places within blocks take one byte each, so their counts are added as they are. Spare
    // vector capacity isn't counted.
    return bytes + m_lowest_at.size() + m_highest_at.size();
}

// Widens the range to whole blocks and recomputes these from the values, then goes up level by
// level. The order matters: each level is computed from the one below, which must be up to date by
// then.
void CTraceExtremesSummary::Refresh(int64_t from, int64_t to)
{
    from = std::max<int64_t>(from, 0);
    to = std::min(to, m_size);
    if (from >= to || m_lowest.empty())
        return;
    int64_t first = from >> BLOCK_SHIFT;
    int64_t last = (to - 1) >> BLOCK_SHIFT;
    for (int64_t b = first; b <= last; ++b)
        SummarizeBlock(b);
    for (int level = 1; level < static_cast<int>(m_lowest.size()); ++level) {
        // The entries touched at one level lie under these entries of the next, so shifting both
        // ends is enough; the rest of the level stays valid.
        first >>= FANOUT_SHIFT;
        last >>= FANOUT_SHIFT;
        RefreshLevel(level, first, last);
    }
}

void CTraceExtremesSummary::SummarizeBlock(int64_t block)
{
    const int64_t start = block << BLOCK_SHIFT;
    // Only the last block can come out shorter than BLOCK, as it ends at m_size.
    const int length = static_cast<int>(std::min(m_size, start + BLOCK) - start);
    float lo = SUMMARY_NO_LOWEST;
    float hi = SUMMARY_NO_HIGHEST;
    int lo_at = -1;
    int hi_at = -1;
    const float* run = &(*m_values)[static_cast<size_t>(start)];
    // Stored values that no other thread writes, one after the other in memory: four
    // lanes at a time (where a value is not a number the lane keeps its extreme).
    if (!m_shared && length == BLOCK && &(*m_values)[static_cast<size_t>(start + BLOCK - 1)] == run + BLOCK - 1) {
        SummaryBlockExtremes(run, lo, hi);
        // The extremes come without their places, so the first value equal to each is looked up.
        // In a block without a number no comparison holds and both places stay −1.
        for (int i = 0; i < BLOCK && (lo_at < 0 || hi_at < 0); ++i) {
            if (lo_at < 0 && run[i] == lo)
                lo_at = i;
            if (hi_at < 0 && run[i] == hi)
                hi_at = i;
        }
    } else {
        auto value = m_values->begin() + static_cast<std::ptrdiff_t>(start);
        // The tests for equality let a value of +inf or −inf be taken although it doesn't pass the
        // starting extreme: in a block of only +inf the lowest is +inf at place 0. Once a place is
        // set, equal values are passed over, so the first one stays.
        for (int i = 0; i < length; ++i, ++value) {
            const float v = COnlineRingAccess::Load(*value);
            // Comparisons with a value that is not a number are false.
            if (v < lo || (lo_at < 0 && v == lo)) {
                lo = v;
                lo_at = i;
            }
            if (v > hi || (hi_at < 0 && v == hi)) {
                hi = v;
                hi_at = i;
            }
        }
    }
    const size_t at = static_cast<size_t>(block);
    m_lowest[0][at] = lo;
    m_highest[0][at] = hi;
    // A block without a number stores place 0, which means nothing: its extremes must be tested
    // with HasNumber before the place is used.
    m_lowest_at[at] = static_cast<uint8_t>(std::max(lo_at, 0));
    m_highest_at[at] = static_cast<uint8_t>(std::max(hi_at, 0));
}

void CTraceExtremesSummary::RefreshLevel(int level, int64_t first, int64_t last)
{
    const std::vector<float>& below_lowest = m_lowest[static_cast<size_t>(level - 1)];
    const std::vector<float>& below_highest = m_highest[static_cast<size_t>(level - 1)];
    const int64_t below = static_cast<int64_t>(below_lowest.size());
    for (int64_t b = first; b <= last; ++b) {
        float lo = SUMMARY_NO_LOWEST;
        float hi = SUMMARY_NO_HIGHEST;
        // The last entry of a level may have fewer than FANOUT entries below it.
        const int64_t end = std::min(below, (b + 1) << FANOUT_SHIFT);
        for (int64_t c = b << FANOUT_SHIFT; c < end; ++c) {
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

// Reads the values one by one; from and to must already lie within the held positions. A negative
// place means nothing found yet, so the first number is taken whatever its value, infinities
// included, and the strict comparisons then keep the earliest of equal values.
void CTraceExtremesSummary::WalkValues(int64_t from, int64_t to, Extremes& into) const
{
    auto value = m_values->begin() + static_cast<std::ptrdiff_t>(from);
    for (int64_t p = from; p < to; ++p, ++value) {
        const float v = COnlineRingAccess::Load(*value);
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

// Whether a candidate replaces the extreme found so far: one that comes earlier wins a tie.
bool CTraceExtremesSummary::Beats(float value, bool lowest, bool earlier, int64_t found_at, float found)
{
    if (found_at < 0)
        return true;
    // With 2.0 found so far, a candidate of 2.0 that stands earlier replaces it and one that
    // stands later doesn't, so the place reported is that of the first of equal values.
    if (lowest)
        return earlier ? value <= found : value < found;
    return earlier ? value >= found : value > found;
}

void CTraceExtremesSummary::Merge(int64_t from, int64_t to, Extremes& into) const
{
    from = std::max<int64_t>(from, 0);
    to = std::min(to, m_size);
    if (from >= to)
        return;
    // The whole blocks inside the range first, then the parts of a block at either end:
    // a part reads its values only where its block's extreme lies outside it and could
    // still beat what the rest of the range holds.
    const int64_t head_end = std::min(to, ((from + BLOCK - 1) >> BLOCK_SHIFT) << BLOCK_SHIFT);
    // If BLOCK were 16, the range 5 … 40 would split into the head 5 … 16, the whole blocks 16 …
    // 32 and the tail 32 … 40. If the held values ended at 40, the short last block would count as
    // whole, as its entry covers just those values. A range inside one block, such as 5 … 12, is
    // all head: the max keeps the tail from starting before it.
    const int64_t tail_start = to == m_size ? to : std::max(head_end, (to >> BLOCK_SHIFT) << BLOCK_SHIFT);
    Extremes found = WholeBlocks(head_end, tail_start);
    // The head stands before what was found and so wins ties, while the tail stands after it and
    // loses them.
    PartOfBlock(from, head_end, true, found);
    PartOfBlock(tail_start, to, false, found);
    // On a tie, what into already holds stays, so ranges merged in order keep the first of equal
    // extremes.
    if (found.lowest_at >= 0 && Beats(found.lowest, true, false, into.lowest_at, into.lowest)) {
        into.lowest = found.lowest;
        into.lowest_at = found.lowest_at;
    }
    if (found.highest_at >= 0 && Beats(found.highest, false, false, into.highest_at, into.highest)) {
        into.highest = found.highest;
        into.highest_at = found.highest_at;
    }
}

// Covers the range with as few entries as it can and remembers which one held each extreme; only
// these two are then searched for the place. The start must be on a block boundary unless the
// range is empty.
CTraceExtremesSummary::Extremes CTraceExtremesSummary::WholeBlocks(int64_t from, int64_t to) const
{
    Extremes found;
    Candidate lowest_block;
    Candidate highest_block;
    const int levels = static_cast<int>(m_lowest.size());
    for (int64_t p = from; p < to;) {
        int level = 0;
        int64_t span = BLOCK;
        // Climbs while p is on a boundary of the wider span and that span, cut at m_size, still
        // ends inside the range. A wider entry would otherwise bring in values from outside.
        while (level + 1 < levels && (p & ((span << FANOUT_SHIFT) - 1)) == 0 &&
               std::min(p + (span << FANOUT_SHIFT), m_size) <= to) {
            ++level;
            span <<= FANOUT_SHIFT;
        }
        const int64_t index = p >> (BLOCK_SHIFT + FANOUT_SHIFT * level);
        const float lo = m_lowest[static_cast<size_t>(level)][static_cast<size_t>(index)];
        const float hi = m_highest[static_cast<size_t>(level)][static_cast<size_t>(index)];
        if (HasNumber(lo, hi)) {
            if (found.lowest_at < 0 || lo < found.lowest) {
                found.lowest = lo;
                // For now this is only the start of the entry, which marks the extreme as found;
                // Locate puts the real place here after the loop.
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
    if (found.lowest_at >= 0)
        found.lowest_at = Locate(lowest_block, true, found.lowest);
    if (found.highest_at >= 0)
        found.highest_at = Locate(highest_block, false, found.highest);
    return found;
}

// The range must lie within one block. The block's own extreme settles a side if it stands inside
// the part, or if it couldn't win even when it did.
void CTraceExtremesSummary::PartOfBlock(int64_t from, int64_t to, bool earlier, Extremes& found) const
{
    if (from >= to)
        return;
    const size_t block = static_cast<size_t>(from >> BLOCK_SHIFT);
    const float lo = m_lowest[0][block];
    const float hi = m_highest[0][block];
    if (!HasNumber(lo, hi))
        return;
    const int64_t start = static_cast<int64_t>(block) << BLOCK_SHIFT;
    const int64_t lo_at = start + m_lowest_at[block];
    const int64_t hi_at = start + m_highest_at[block];
    const bool lo_inside = lo_at >= from && lo_at < to;
    const bool hi_inside = hi_at >= from && hi_at < to;
    // The block's extreme bounds the part's: a part whose bound cannot win needs no look.
    const bool lo_wins = Beats(lo, true, earlier, found.lowest_at, found.lowest);
    const bool hi_wins = Beats(hi, false, earlier, found.highest_at, found.highest);
    Extremes part;
    // With −5 found so far, a block lowest of −3 outside the part needs no look, since nothing in
    // the part can be below −3. A block lowest of −8 outside it does: the part may still hold −6.
    if ((lo_wins && !lo_inside) || (hi_wins && !hi_inside)) {
        WalkValues(from, to, part);
    } else {
        part.lowest = lo;
        // A place outside the part becomes −1. That loses nothing, as this branch is reached only
        // when such an extreme couldn't win.
        part.lowest_at = lo_inside ? lo_at : -1;
        part.highest = hi;
        part.highest_at = hi_inside ? hi_at : -1;
    }
    if (part.lowest_at >= 0 && Beats(part.lowest, true, earlier, found.lowest_at, found.lowest)) {
        found.lowest = part.lowest;
        found.lowest_at = part.lowest_at;
    }
    if (part.highest_at >= 0 && Beats(part.highest, false, earlier, found.highest_at, found.highest)) {
        found.highest = part.highest;
        found.highest_at = part.highest_at;
    }
}

float CTraceExtremesSummary::Value(int64_t position) const
{
    if (!m_values || position < 0 || position >= m_size)
        return std::numeric_limits<float>::quiet_NaN();
    return COnlineRingAccess::Load((*m_values)[static_cast<size_t>(position)]);
}

// Splits the range as Merge does but keeps no places, so no entry has to be searched downwards.
// Without a number in the range, lowest stays above highest, which callers can test for.
void CTraceExtremesSummary::Bounds(int64_t from, int64_t to, float& lowest, float& highest) const
{
    lowest = SUMMARY_NO_LOWEST;
    highest = SUMMARY_NO_HIGHEST;
    from = std::max<int64_t>(from, 0);
    to = std::min(to, m_size);
    if (from >= to)
        return;
    const int64_t head_end = std::min(to, ((from + BLOCK - 1) >> BLOCK_SHIFT) << BLOCK_SHIFT);
    const int64_t tail_start = to == m_size ? to : std::max(head_end, (to >> BLOCK_SHIFT) << BLOCK_SHIFT);
    // The whole blocks first: the parts at the ends then often need no look at their values.
    const int levels = static_cast<int>(m_lowest.size());
    for (int64_t p = head_end; p < tail_start;) {
        int level = 0;
        int64_t span = BLOCK;
        while (level + 1 < levels && (p & ((span << FANOUT_SHIFT) - 1)) == 0 &&
               std::min(p + (span << FANOUT_SHIFT), m_size) <= tail_start) {
            ++level;
            span <<= FANOUT_SHIFT;
        }
        const size_t index = static_cast<size_t>(p >> (BLOCK_SHIFT + FANOUT_SHIFT * level));
        // A block without a number holds +inf and −inf, which change nothing here.
        lowest = std::min(lowest, m_lowest[static_cast<size_t>(level)][index]);
        highest = std::max(highest, m_highest[static_cast<size_t>(level)][index]);
        // The step stops at m_size, where a shortened last entry ends.
        p = std::min(p + span, m_size);
    }
    BoundsInBlock(from, head_end, lowest, highest);
    BoundsInBlock(tail_start, to, lowest, highest);
}

void CTraceExtremesSummary::BoundsInBlock(int64_t from, int64_t to, float& lowest, float& highest) const
{
    if (from >= to)
        return;
    const size_t block = static_cast<size_t>(from >> BLOCK_SHIFT);
    const float lo = m_lowest[0][block];
    const float hi = m_highest[0][block];
    if (!HasNumber(lo, hi))
        return;
    const int64_t start = static_cast<int64_t>(block) << BLOCK_SHIFT;
    const int64_t lo_at = start + m_lowest_at[block];
    const int64_t hi_at = start + m_highest_at[block];
    // The block's extremes where they stand inside the part, or where they cannot widen
    // what the rest of the range holds; otherwise the part's values are read.
    const bool lo_known = (lo_at >= from && lo_at < to) || lo >= lowest;
    // A bound that only equals the extreme so far is enough here, since without places a tie
    // changes nothing.
    const bool hi_known = (hi_at >= from && hi_at < to) || hi <= highest;
    if (lo_known && hi_known) {
        if (lo_at >= from && lo_at < to)
            lowest = std::min(lowest, lo);
        if (hi_at >= from && hi_at < to)
            highest = std::max(highest, hi);
        return;
    }
    // One unsettled side is enough to read the part, and the walk then settles both.
    auto value = m_values->begin() + static_cast<std::ptrdiff_t>(from);
    for (int64_t p = from; p < to; ++p, ++value) {
        const float v = COnlineRingAccess::Load(*value);
        // Comparisons with a value that is not a number are false.
        lowest = v < lowest ? v : lowest;
        highest = v > highest ? v : highest;
    }
}

// Goes down from the entry to its block, at each level taking the first child with the same
// extreme. Exact equality works because every level copies its extremes unchanged from the one
// below. Only stored entries are compared, so values written to a ring meanwhile can't mislead the
// search.
int64_t CTraceExtremesSummary::Locate(Candidate candidate, bool lowest, float value) const
{
    int level = candidate.level;
    int64_t index = candidate.index;
    while (level > 0) {
        const std::vector<float>& below_lowest = m_lowest[static_cast<size_t>(level - 1)];
        const std::vector<float>& below_highest = m_highest[static_cast<size_t>(level - 1)];
        const int64_t end = std::min(static_cast<int64_t>(below_lowest.size()), (index + 1) << FANOUT_SHIFT);
        int64_t child = index << FANOUT_SHIFT;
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
    const size_t block = static_cast<size_t>(index);
    // The block's start plus the stored place gives the position in the deque, that of the first
    // equal value in the block.
    return (index << BLOCK_SHIFT) + (lowest ? m_lowest_at[block] : m_highest_at[block]);
}
