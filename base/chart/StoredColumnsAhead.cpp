#include "StoredColumnsAhead.h"

#include "CDisplayChannel.h"
#include "CzvoChGraph.h"
#include "ZvoAvailableCores.h"

#include <algorithm>
#include <atomic>
#include <thread>

namespace zvochart {

void PrepareStoredColumns(const std::vector<CzvoChGraph*>& charts)
{
    std::vector<CzvoChGraph*> busy;
    for (CzvoChGraph* chart : charts) {
        const std::vector<const CDisplayChannel*> channels = chart ? chart->StoredTraceChannels()
                                                                   : std::vector<const CDisplayChannel*>();
        for (const CDisplayChannel* channel : channels)
            channel->GetDisplayStamp();
        if (!channels.empty()) {
            chart->BeginStoredPicture();
            busy.push_back(chart);
        }
    }
    const size_t threads = std::min<size_t>(busy.size(), ZvoAvailableCores());
    if (threads <= 1) {
        for (CzvoChGraph* chart : busy)
            chart->PrepareStoredColumns();
        return;
    }
    std::atomic<size_t> next{0};
    const auto work = [&busy, &next] {
        for (size_t k = next++; k < busy.size(); k = next++)
            busy[k]->PrepareStoredColumns();
    };
    std::vector<std::thread> pool;
    for (size_t t = 1; t < threads; ++t)
        pool.emplace_back(work);
    work();
    for (std::thread& thread : pool)
        thread.join();
}

} // namespace zvochart
