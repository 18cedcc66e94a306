// CScopePassWriter: a scope pass's planned sweeps written into the display channels.
#pragma once

#include "CBlock.h"

#include <cstdint>
#include <vector>

class CDisplayChannel;

class CScopePassWriter
{
public:
    // Appends every sweep's share (shares[sweep][channel]; a sweep without shares adds
    // nothing) to each channel, ends the channel's sweeps and averages them. A channel is
    // written by one thread; a pass of many points is shared among a few threads, the next
    // free one taking the next channel. points: the points the pass adds to a channel;
    // moved: the points each sweep's window moved since the last pass of the same sweeps
    // (CDisplayChannel::AverageHeldSweeps), 0 where not known to have moved; the channels
    // then still hold that pass's sweeps, and those moved within a window keep the values
    // both windows hold (CDisplayChannel::MoveHeldSweeps).
    static void Write(std::vector<CDisplayChannel>& channels,
                      const std::vector<std::vector<CBlock::DisplayShare>>& shares, int64_t points, bool average,
                      size_t kept, int64_t moved = 0);

private:
    static void WriteChannel(CDisplayChannel& channel, size_t c,
                             const std::vector<std::vector<CBlock::DisplayShare>>& shares, bool average,
                             size_t kept, int64_t moved);
    // A channel's sweeps written by moving those the last pass left (CDisplayChannel::
    // MoveHeldSweeps); false, nothing written, where they cannot be.
    static bool MoveChannel(CDisplayChannel& channel, size_t c,
                            const std::vector<std::vector<CBlock::DisplayShare>>& shares, int64_t moved);
};
