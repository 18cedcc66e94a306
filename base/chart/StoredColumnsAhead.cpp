#include "StoredColumnsAhead.h"

#include "CDisplayChannel.h"
#include "CzvoChGraph.h"
#include "ZvoAvailableCores.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace zvochart {

namespace {

// The charts the threads share out, and those done by the other threads, that the
// calling thread has not yet passed on.
class CPreparedCharts
{
public:
    CPreparedCharts(const std::vector<CzvoChGraph*>& charts, std::vector<size_t> busy)
        : m_charts(charts), m_busy(std::move(busy))
    {
    }
    size_t Count() const { return m_busy.size(); }

    // Prepares the next chart nobody took; false when none is left.
    bool PrepareNext(size_t& chart)
    {
        const size_t k = m_next++;
        if (k >= m_busy.size())
            return false;
        chart = m_busy[k];
        m_charts[chart]->PrepareStoredColumns();
        return true;
    }

    // Another thread's work: every chart it can take, each made known when done.
    void Work()
    {
        size_t chart = 0;
        while (PrepareNext(chart)) {
            const std::lock_guard<std::mutex> lock(m_mutex);
            m_done.push_back(chart);
            m_signal.notify_one();
        }
    }

    // The charts the other threads finished since the last call, waiting for one when
    // wait is true.
    std::vector<size_t> TakeDone(bool wait)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        if (wait)
            m_signal.wait(lock, [this] { return !m_done.empty(); });
        std::vector<size_t> done;
        done.swap(m_done);
        return done;
    }

private:
    const std::vector<CzvoChGraph*>& m_charts;
    const std::vector<size_t> m_busy;
    std::atomic<size_t> m_next{0};
    std::mutex m_mutex;
    std::condition_variable m_signal;
    std::vector<size_t> m_done;
};

} // namespace

void PrepareStoredColumns(const std::vector<CzvoChGraph*>& charts, const std::function<void(size_t)>& ready)
{
    const auto pass_on = [&ready](size_t chart) {
        if (ready)
            ready(chart);
    };
    std::vector<size_t> busy;
    for (size_t k = 0; k < charts.size(); ++k) {
        CzvoChGraph* chart = charts[k];
        const std::vector<const CDisplayChannel*> channels = chart ? chart->StoredTraceChannels()
                                                                   : std::vector<const CDisplayChannel*>();
        for (const CDisplayChannel* channel : channels)
            channel->GetDisplayStamp();
        if (channels.empty())
            continue;
        chart->BeginStoredPicture();
        busy.push_back(k);
    }
    for (size_t k = 0; k < charts.size(); ++k)
        if (std::find(busy.begin(), busy.end(), k) == busy.end())
            pass_on(k);
    const size_t threads = std::min<size_t>(busy.size(), ZvoAvailableCores());
    CPreparedCharts prepared(charts, std::move(busy));
    std::vector<std::thread> pool;
    for (size_t t = 1; t < threads; ++t)
        pool.emplace_back([&prepared] { prepared.Work(); });
    // This thread passes on what the others finished, and prepares charts itself while
    // none is waiting to be passed on.
    size_t passed = 0;
    bool left = true;
    while (passed < prepared.Count()) {
        std::vector<size_t> done = prepared.TakeDone(!left);
        for (const size_t chart : done)
            pass_on(chart);
        passed += done.size();
        if (!done.empty() || !left)
            continue;
        size_t chart = 0;
        left = prepared.PrepareNext(chart);
        if (left) {
            pass_on(chart);
            ++passed;
        }
    }
    for (std::thread& thread : pool)
        thread.join();
}

} // namespace zvochart
