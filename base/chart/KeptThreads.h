// Threads kept waiting from one piece of shared work to the next.
#pragma once

#include "CToolkitThread.h"

#include <algorithm>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace seriescover {

// Threads kept waiting from one lay-in to the next: a lay-in that started threads of its own
// would wait for them to start and end at every pass (about a tenth of a millisecond each).
class KeptThreads
{
public:
    KeptThreads() = default;
    ~KeptThreads()
    {
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            m_stop = true;
        }
        m_start.notify_all();
        m_threads.clear();
    }
    KeptThreads(const KeptThreads&) = delete;
    KeptThreads& operator=(const KeptThreads&) = delete;

    // Calls work(t) for each t below count at once, 0 on the calling thread and the others on
    // kept threads (started where too few are kept; where the system gives no more, the
    // calling thread does their work after its own). Returns once every call has returned.
    void Run(size_t count, const std::function<void(size_t)>& work)
    {
        while (m_threads.size() + 1 < count) {
            const size_t k = m_threads.size() + 1;
            uint64_t seen = 0;
            {
                const std::lock_guard<std::mutex> lock(m_mutex);
                seen = m_round;
            }
            try {
                m_threads.push_back(std::make_unique<CToolkitThread>([this, k, seen] { Serve(k, seen); }));
            } catch (const std::exception&) {
                break;
            }
        }
        const size_t helpers = std::min(std::max<size_t>(count, 1) - 1, m_threads.size());
        if (helpers > 0) {
            {
                const std::lock_guard<std::mutex> lock(m_mutex);
                m_work = &work;
                m_helpers = helpers;
                m_pending = helpers;
                ++m_round;
            }
            m_start.notify_all();
        }
        // The kept threads are waited for even where this thread's work throws: theirs is
        // the caller's.
        std::exception_ptr failed;
        try {
            for (size_t t = 0; t < count; t += t == 0 ? helpers + 1 : 1)
                work(t);
        } catch (...) {
            failed = std::current_exception();
        }
        if (helpers > 0) {
            std::unique_lock<std::mutex> lock(m_mutex);
            m_done.wait(lock, [this] { return m_pending == 0; });
            m_work = nullptr;
        }
        if (failed)
            std::rethrow_exception(failed);
    }

private:
    // Kept thread k (1 upward): the work of every round it takes part in, from the one after
    // round seen on, until the threads stop.
    void Serve(size_t k, uint64_t seen)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        for (;;) {
            m_start.wait(lock, [&] { return m_stop || m_round != seen; });
            if (m_stop)
                return;
            seen = m_round;
            if (k > m_helpers)
                continue;
            const std::function<void(size_t)>& work = *m_work;
            lock.unlock();
            work(k);
            lock.lock();
            if (--m_pending == 0)
                m_done.notify_one();
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_start;
    std::condition_variable m_done;
    // The round's work, for the kept threads 1 ... m_helpers, m_pending of them not done yet.
    const std::function<void(size_t)>* m_work = nullptr;
    size_t m_helpers = 0;
    size_t m_pending = 0;
    uint64_t m_round = 0;
    bool m_stop = false;
    std::vector<std::unique_ptr<CToolkitThread>> m_threads;
};

} // namespace seriescover
