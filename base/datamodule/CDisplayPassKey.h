// What a display pass over stored blocks read and left behind: the scope's pass of several
// sweeps and the display window's pass over the blocks it shows.
#pragma once

#include <cstdint>
#include <deque>
#include <tuple>
#include <vector>

class CBlock;

// A pass with the same key as the last one would fill the display buffers with the same
// values: the same blocks in the same order with the same sample stores, counts and speeds,
// the same window (from seconds into the first block, or into every sweep, for time
// seconds), no sample of any channel changed since (the samples epoch), and every display
// channel's buffer as that pass left it (its stamp).
struct CDisplayPassKey
{
    std::vector<const CBlock*> blocks;
    std::vector<const std::deque<float>*> stores;
    std::vector<int64_t> counts;
    std::vector<double> speeds;
    std::vector<int> mapped;
    std::vector<uint64_t> stamps;
    uint64_t epoch = 0;
    double from = 0.0;
    double time = 0.0;
    float speed = 0.0f;
    int points = 0;
    bool average = false;

    bool operator==(const CDisplayPassKey& o) const
    {
        return std::tie(blocks, stores, counts, speeds, mapped, stamps, epoch, from, time, speed, points, average) ==
               std::tie(o.blocks, o.stores, o.counts, o.speeds, o.mapped, o.stamps, o.epoch, o.from, o.time,
                        o.speed, o.points, o.average);
    }
};

// Where one block's share of a display window began: seconds into the block, seconds of
// the window left, and the display points the blocks before it gave.
struct CBlockShare
{
    double start = 0.0;
    double time = 0.0;
    int64_t offset = 0;
};

// The class-wide display state such a pass leaves, taken again when the pass is skipped,
// and where each block's marks go.
struct CDisplayPassResult
{
    bool valid = false;
    CDisplayPassKey key;
    int sweeps = 1;
    std::vector<long> separators;
    std::vector<CBlockShare> shares;
    // The scope pass's first sample of each sweep's window, or -1 for a sweep whose
    // channels did not all read the window's points one sample each.
    std::vector<int64_t> firsts;
};
