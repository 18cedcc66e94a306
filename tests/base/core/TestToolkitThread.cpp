// The toolkit's threads for work that calls the toolkit: what they leave behind, and the
// work run beside the calling thread.
#include "CToolkitThread.h"

#include "ZvoAvailableCores.h"
#include "ZvoHeapInUse.h"

#include <wx/intl.h>
#include <wx/log.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <condition_variable>
#include <map>
#include <mutex>
#include <set>
#include <thread>
#include <utility>
#include <vector>

namespace {

// What the readers' threads do with the toolkit: log quietly, look up a message.
void UseTheToolkit()
{
    wxLogNull quiet;
    wxLogError("a damaged entry");
    (void)wxGetTranslation("%s: checksum does not match");
}

} // namespace

// The toolkit keeps state for every thread that logged; on a plain thread it stayed until
// the program's end (about 1.7 kB a thread, ours read a data file on every core).
TEST(ToolkitThread, ThreadsThatUseTheToolkitLeaveNothingBehind)
{
    {
        CToolkitThread warm_up(UseTheToolkit);
    }
    constexpr size_t THREADS = 60;
    const size_t before = zvotest::HeapInUse();
    for (size_t t = 0; t < THREADS; ++t)
        CToolkitThread thread(UseTheToolkit);
    const size_t after = zvotest::HeapInUse();
    EXPECT_LT(after, before + THREADS * 256) << (after - before) / THREADS << " bytes a thread kept";
}

// Each count and cap: the runs cover [0, count) once each, in n = min(cap, cores, count)
// pieces on n distinct threads, the calling one among them with the run from 0.
TEST(ToolkitThread, RunOnThreadsSplitsTheCountIntoRunsOnThreadsOfItsOwnAndThisOne)
{
    struct Case
    {
        size_t count;
        unsigned cap;
    };
    const Case cases[] = {{0, 4}, {1, 4}, {3, 8}, {10, 1}, {10, 3}, {1000, 4}, {7, UINT_MAX}, {1001, UINT_MAX}};
    const std::thread::id caller = std::this_thread::get_id();
    for (const Case& c : cases) {
        std::mutex lock;
        std::vector<std::pair<size_t, size_t>> runs;
        std::map<std::thread::id, size_t> first_of_thread;
        CToolkitThread::RunOnThreads(c.count, c.cap, [&](size_t first, size_t end) {
            std::lock_guard<std::mutex> guard(lock);
            runs.emplace_back(first, end);
            first_of_thread.emplace(std::this_thread::get_id(), first);
        });
        // Every run has ended when the call returns: nothing is still being added.
        const size_t n =
            std::clamp<size_t>(std::min<size_t>(c.cap, ZvoAvailableCores()), 1, std::max<size_t>(c.count, 1));
        ASSERT_EQ(runs.size(), n) << c.count << " in runs of at most " << c.cap;
        EXPECT_EQ(first_of_thread.size(), n) << "one thread for each run";
        ASSERT_EQ(first_of_thread.count(caller), 1u);
        EXPECT_EQ(first_of_thread[caller], 0u) << "the calling thread takes the run from 0";
        std::sort(runs.begin(), runs.end());
        size_t next = 0;
        for (const auto& run : runs) {
            EXPECT_EQ(run.first, next);
            EXPECT_LE(run.first, run.second);
            EXPECT_LE(run.second - run.first, (c.count + n - 1) / n) << "runs of about equal length";
            next = run.second;
        }
        EXPECT_EQ(next, c.count);
    }
}

// Items of equal work share out so that no thread takes more than its cores' share: the
// last items never run alone while the other cores wait. The thread count is taken
// whatever the cores, and a run of threads more than cores still covers every item once.
TEST(ToolkitThread, EvenThreadsLeaveNoItemToRunAloneAtTheEnd)
{
    struct Case
    {
        size_t items;
        size_t cores;
        size_t threads;
    };
    const Case cases[] = {
        {16, 3, 4}, {16, 6, 8}, {16, 8, 8}, {16, 15, 16}, {16, 2, 2}, {16, 5, 6}, {12, 3, 3}, {7, 3, 4},
        // Fewer items than cores, or none: more threads would not help.
        {2, 3, 3}, {0, 3, 3}, {1, 1, 1}, {5, 0, 1},
    };
    for (const Case& c : cases) {
        const size_t threads = CToolkitThread::EvenThreads(c.items, c.cores);
        EXPECT_EQ(threads, c.threads) << c.items << " items on " << c.cores << " cores";
    }
    std::mutex lock;
    std::map<std::thread::id, size_t> items_of_thread;
    size_t items = 0;
    CToolkitThread::RunOnThreadCount(16, ZvoAvailableCores() + 1, [&](size_t first, size_t end) {
        std::lock_guard<std::mutex> guard(lock);
        items_of_thread[std::this_thread::get_id()] += end - first;
        items += end - first;
    });
    EXPECT_EQ(items, 16u);
    EXPECT_EQ(items_of_thread.size(), std::min<size_t>(16, ZvoAvailableCores() + 1));
}

// Every item is run once, on at most min(cap, cores, count) threads; an item that holds its
// thread up leaves the other items to the threads that are free.
TEST(ToolkitThread, TakeInTurnRunsEveryItemOnceOnThreadsThatTakeTheNextFree)
{
    const std::pair<size_t, unsigned> cases[] = {{0, 4}, {1, 4}, {5, 1}, {10, 3}, {1000, 4}, {37, UINT_MAX}};
    for (const auto& [count, cap] : cases) {
        std::mutex lock;
        std::vector<int> runs(count, 0);
        std::set<std::thread::id> threads;
        CToolkitThread::TakeInTurn(count, cap, [&](size_t item) {
            std::lock_guard<std::mutex> guard(lock);
            ++runs[item];
            threads.insert(std::this_thread::get_id());
        });
        EXPECT_EQ(std::count(runs.begin(), runs.end(), 1), static_cast<long>(count)) << count << " items";
        EXPECT_LE(threads.size(), std::max<size_t>(std::min<size_t>({cap, ZvoAvailableCores(), count}), 1));
    }
    if (ZvoAvailableCores() < 2)
        return;
    // Item 0 waits until the nine others are done: only a second thread taking them in turn
    // lets it go on (the wait gives up after a minute so that a fault fails rather than hangs).
    std::mutex lock;
    std::condition_variable done;
    size_t others = 0;
    std::thread::id first_thread;
    std::set<std::thread::id> others_threads;
    CToolkitThread::TakeInTurn(10, 2, [&](size_t item) {
        std::unique_lock<std::mutex> guard(lock);
        if (item == 0) {
            first_thread = std::this_thread::get_id();
            done.wait_for(guard, std::chrono::minutes(1), [&] { return others == 9; });
            return;
        }
        ++others;
        others_threads.insert(std::this_thread::get_id());
        done.notify_all();
    });
    EXPECT_EQ(others, 9u);
    EXPECT_EQ(others_threads.size(), 1u);
    EXPECT_EQ(others_threads.count(first_thread), 0u) << "the held-up thread took none of the others";
}
