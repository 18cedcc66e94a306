// The lowest and highest value of a trace's values, kept per block at several levels, so
// that a dense trace's columns find their extremes without reading every value.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <utility>
#include <vector>

// Level 0 holds per block of BLOCK values (positions b × BLOCK onwards) their lowest and
// highest number; each higher level holds the same per FANOUT blocks of the level below,
// up to a level of one block. The extremes of a range of positions are read from the
// largest whole blocks inside it and from the values at its ends, left to right, so they
// and the first position of each are exactly what a walk through every value finds.
//
// A summary reads its values in place through the rings' atomic access: the same summary
// serves a channel's stored display values (Summarize, made once per change of the values)
// and a live ring that the recording worker writes meanwhile (Follow, which summarizes
// the blocks that entered the window since the last one). It costs 10 bytes per BLOCK
// values at level 0 (the extremes and where in the block each first stands) and 8 bytes
// per block above, FANOUT times fewer at each level: with 32 and 8, 1/11 of the values'
// own memory. Values that are not numbers are never a lowest or highest.
class CTraceExtremesSummary
{
public:
    static constexpr int BLOCK_SHIFT = 5;
    static constexpr int FANOUT_SHIFT = 3;
    static constexpr int64_t BLOCK = int64_t{1} << BLOCK_SHIFT;
    static constexpr int64_t FANOUT = int64_t{1} << FANOUT_SHIFT;

    // A range's lowest and highest number and the first position of each; positions -1
    // while the range holds no number.
    struct Extremes
    {
        float lowest = 0.0f;
        int64_t lowest_at = -1;
        float highest = 0.0f;
        int64_t highest_at = -1;
    };

    // Summarizes values[0 … size) anew, unless it summarizes these values under this stamp
    // already (a stamp names one state of the values and is never given to another).
    void Summarize(const std::deque<float>& values, uint64_t stamp);
    // The same once the values are offered a second time under one stamp: a picture drawn
    // once, as a scroll step's, walks its values faster than it would summarize them.
    // True when the summary holds these values.
    bool Offer(const std::deque<float>& values, uint64_t stamp);

    // Follows a ring of held values whose binding the stamp names: from now on the window
    // of points positions from start on is read, wrapping to position 0 at wrap (the
    // ring's size; positions from held on are not read). A window
    // ends at the newest sample: the blocks that hold samples new since the last window
    // (from its end to this one's) or positions that window did not show are summarized
    // anew; a sample written stays until it leaves the window. A jump by a window or more,
    // another ring, size, wrap or stamp starts the summary afresh.
    void Follow(const std::deque<float>& ring, int64_t held, uint64_t stamp, int64_t start, int64_t points,
                int64_t wrap);

    // Forgets the values (a later Summarize or Follow starts afresh).
    void Clear();

    // The extremes of positions from … to − 1 (clipped to the values held).
    Extremes Find(int64_t from, int64_t to) const;
    // The extremes of positions from … to − 1 merged into those of an earlier range: a
    // value replaces the earlier one only when it is lower (higher).
    void Merge(int64_t from, int64_t to, Extremes& into) const;

    // The lowest and highest number of positions from … to − 1 (clipped to the values
    // held), without where they stand; lowest > highest when the range holds no number.
    void Bounds(int64_t from, int64_t to, float& lowest, float& highest) const;
    // The value at the position; not a number outside the values held.
    float Value(int64_t position) const;

    // Asks the processor to fetch the value at the position into its cache, ahead of a
    // read (a dense trace reads a few values at every column boundary, far apart in
    // memory).
    void Prefetch(int64_t position) const;

    int64_t Size() const { return m_size; }
    // Bytes held for the blocks.
    size_t MemoryBytes() const;

private:
    // A candidate extreme: a value at a position, or the first such value inside a block.
    struct Candidate
    {
        int level = -1;
        int64_t index = -1;
    };

    // Shared values are written by another thread meanwhile and read one by one through
    // the rings' atomic access.
    void Bind(const std::deque<float>* values, int64_t size, uint64_t stamp, bool shared);
    // Summarizes every block that holds one of positions from … to − 1, and the blocks
    // above them.
    void Refresh(int64_t from, int64_t to);
    void RefreshLevel(int level, int64_t first, int64_t last);
    void SummarizeBlock(int64_t block);
    // The first position in the block where its lowest (highest) value stands.
    int64_t Locate(Candidate candidate, bool lowest, float value) const;
    void WalkValues(int64_t from, int64_t to, Extremes& into) const;
    // Bounds of a part of one level-0 block, merged into lowest and highest.
    void BoundsInBlock(int64_t from, int64_t to, float& lowest, float& highest) const;
    // The extremes of the whole blocks from … to − 1 (from on a block's start, to on one's
    // start or at the end of the values).
    Extremes WholeBlocks(int64_t from, int64_t to) const;
    // Merges the extremes of positions from … to − 1, inside one block, into those found in
    // the rest of the range, which the part precedes (earlier) or follows.
    void PartOfBlock(int64_t from, int64_t to, bool earlier, Extremes& found) const;
    static bool Beats(float value, bool lowest, bool earlier, int64_t found_at, float found);
    static int64_t Span(int level) { return int64_t{1} << (BLOCK_SHIFT + FANOUT_SHIFT * level); }
    static bool HasNumber(float lowest, float highest) { return lowest <= highest; }

    const std::deque<float>* m_values = nullptr;
    int64_t m_size = 0;
    uint64_t m_stamp = 0;
    bool m_bound = false;
    bool m_shared = false;
    // The stamp offered last while not summarized (0 for none).
    uint64_t m_offered = 0;
    // Per level the blocks' lowest and highest (+inf and −inf where a block holds no
    // number).
    std::vector<std::vector<float>> m_lowest;
    std::vector<std::vector<float>> m_highest;
    // Per level-0 block where in it its lowest and highest first stand.
    std::vector<uint8_t> m_lowest_at;
    std::vector<uint8_t> m_highest_at;
    // The window followed last: up to two ranges of ring positions [first, second), the
    // position after its last sample and the ring's size it wraps at.
    std::vector<std::pair<int64_t, int64_t>> m_followed;
    int64_t m_followed_end = 0;
    int64_t m_wrap = 0;
    bool m_following = false;
};
