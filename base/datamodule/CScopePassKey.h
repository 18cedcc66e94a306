// What a scope display pass of several sweeps read and left behind.
#pragma once

#include <cstdint>
#include <deque>
#include <tuple>
#include <vector>

class CBlock;

// A pass with the same key as the last one would fill the display buffers with the same
// values: the same sweeps in the same order with the same sample stores, counts and speeds,
// the same window, no sample of any channel changed since (the samples epoch), and every
// display channel's buffer as that pass left it (its stamp).
struct CScopePassKey
{
    std::vector<const CBlock*> blocks;
    std::vector<const std::deque<float>*> stores;
    std::vector<int64_t> counts;
    std::vector<double> speeds;
    std::vector<int> mapped;
    std::vector<uint64_t> stamps;
    uint64_t epoch = 0;
    double in_sweep = 0.0;
    double time = 0.0;
    float speed = 0.0f;
    int points = 0;
    bool average = false;

    bool operator==(const CScopePassKey& o) const
    {
        return std::tie(blocks, stores, counts, speeds, mapped, stamps, epoch, in_sweep, time, speed, points,
                        average) == std::tie(o.blocks, o.stores, o.counts, o.speeds, o.mapped, o.stamps, o.epoch,
                                             o.in_sweep, o.time, o.speed, o.points, o.average);
    }
};

// The class-wide display state such a pass leaves, taken again when the pass is skipped.
struct CScopePassResult
{
    bool valid = false;
    CScopePassKey key;
    int sweeps = 1;
    std::vector<long> separators;
};
