#include "CToolkitThread.h"

#include "ZvoAvailableCores.h"

#include <wx/thread.h>

#include <algorithm>
#include <atomic>
#include <system_error>
#include <utility>
#include <vector>

class CToolkitThread::Runner : public wxThread
{
public:
    explicit Runner(std::function<void()> work) : wxThread(wxTHREAD_JOINABLE), m_work(std::move(work)) {}

protected:
    ExitCode Entry() override
    {
        m_work();
        return nullptr;
    }

private:
    std::function<void()> m_work;
};

CToolkitThread::CToolkitThread(std::function<void()> work) : m_runner(std::make_unique<Runner>(std::move(work)))
{
    if (m_runner->Run() != wxTHREAD_NO_ERROR)
        throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again),
                                "no thread for the work");
}

CToolkitThread::~CToolkitThread()
{
    m_runner->Wait();
}

void CToolkitThread::RunOnThreads(size_t count, unsigned max_threads, const std::function<void(size_t, size_t)>& run)
{
    RunOnThreadCount(count, std::min<size_t>(max_threads, ZvoAvailableCores()), run);
}

size_t CToolkitThread::EvenThreads(size_t items, size_t cores)
{
    cores = std::max<size_t>(cores, 1);
    for (size_t threads = cores; threads <= 2 * cores; ++threads) {
        const size_t most_per_thread = (items + threads - 1) / threads;
        if (items > 0 && most_per_thread * cores <= items)
            return threads;
    }
    return cores;
}

void CToolkitThread::RunOnThreadCount(size_t count, size_t wanted, const std::function<void(size_t, size_t)>& run)
{
    const size_t threads = std::clamp<size_t>(wanted, 1, std::max<size_t>(count, 1));
    const auto first_of = [count, threads](size_t t) { return count * t / threads; };
    std::vector<std::unique_ptr<CToolkitThread>> helpers;
    size_t started = 1;
    for (; started < threads; ++started) {
        try {
            helpers.push_back(std::make_unique<CToolkitThread>(
                [&run, &first_of, started] { run(first_of(started), first_of(started + 1)); }));
        } catch (const std::exception&) {
            break; // the runs left are done here
        }
    }
    run(0, first_of(1));
    for (size_t t = started; t < threads; ++t)
        run(first_of(t), first_of(t + 1));
}

void CToolkitThread::TakeInTurn(size_t count, unsigned max_threads, const std::function<void(size_t)>& run)
{
    std::atomic<size_t> next{0};
    RunOnThreads(std::min<size_t>(count, std::max(max_threads, 1u)), max_threads, [&](size_t, size_t) {
        for (size_t item = next.fetch_add(1, std::memory_order_relaxed); item < count;
             item = next.fetch_add(1, std::memory_order_relaxed))
            run(item);
    });
}
