#include "CScopePassWriter.h"

#include "CDisplayChannel.h"
#include "CToolkitThread.h"

#include <algorithm>

namespace {

// A thread of its own pays for at least this many points copied and summed (a few tenths
// of a millisecond's work).
constexpr int64_t POINTS_PER_THREAD = 250000;
constexpr int64_t WRITE_THREADS = 4;

} // namespace

void CScopePassWriter::Write(std::vector<CDisplayChannel>& channels,
                             const std::vector<std::vector<CBlock::DisplayShare>>& shares, int64_t points, bool average,
                             size_t kept, int64_t moved)
{
    const int64_t work = std::max<int64_t>(points, 0) * static_cast<int64_t>(channels.size());
    const unsigned threads = static_cast<unsigned>(std::clamp<int64_t>(work / POINTS_PER_THREAD, 1, WRITE_THREADS));
    CToolkitThread::TakeInTurn(channels.size(), threads,
                               [&](size_t c) { WriteChannel(channels[c], c, shares, average, kept, moved); });
    for (const CDisplayChannel& channel : channels)
        channel.TraceAverage(average);
}

void CScopePassWriter::WriteChannel(CDisplayChannel& channel, size_t c,
                                    const std::vector<std::vector<CBlock::DisplayShare>>& shares, bool average,
                                    size_t kept, int64_t moved)
{
    if (kept != 0 || moved == 0 || !MoveChannel(channel, c, shares, moved)) {
        for (const std::vector<CBlock::DisplayShare>& sweep : shares) {
            if (c < sweep.size())
                CBlock::AppendDisplayShare(sweep[c], channel);
        }
    }
    channel.EndSweepsOf();
    channel.AverageHeldSweeps(average, kept, moved);
}

bool CScopePassWriter::MoveChannel(CDisplayChannel& channel, size_t c,
                                   const std::vector<std::vector<CBlock::DisplayShare>>& shares, int64_t moved)
{
    // Only windows of samples taken as they are, one a display point, all of one length.
    std::vector<CDisplayChannel::SweepWindow> windows;
    windows.reserve(shares.size());
    int64_t points = 0;
    for (const std::vector<CBlock::DisplayShare>& sweep : shares) {
        if (c >= sweep.size())
            return false;
        const CBlock::DisplayShare& share = sweep[c];
        if (!share.store || share.zeros != 0 || share.r > 1 || share.count <= 0 ||
            (points != 0 && share.count != points))
            return false;
        points = share.count;
        windows.push_back({share.store, share.a});
    }
    return channel.MoveHeldSweeps(windows, static_cast<long>(points), moved);
}
