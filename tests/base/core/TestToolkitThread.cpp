// The toolkit's threads for work that calls the toolkit: what they leave behind, and the
// work run beside the calling thread.
#include "CToolkitThread.h"

#include "ZvoHeapInUse.h"

#include <wx/intl.h>
#include <wx/log.h>

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <set>
#include <thread>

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

TEST(ToolkitThread, RunBesideRunsTheWorkOnThreadsOfItsOwnAndTheRestHere)
{
    const std::thread::id caller = std::this_thread::get_id();
    std::mutex lock;
    std::multiset<std::thread::id> workers;
    std::atomic<int> here{0};
    CToolkitThread::RunBeside(
        3,
        [&] {
            std::lock_guard<std::mutex> guard(lock);
            workers.insert(std::this_thread::get_id());
        },
        [&] {
            EXPECT_EQ(std::this_thread::get_id(), caller);
            ++here;
        });
    // Every thread has ended when RunBeside returns: nothing is still being added.
    EXPECT_EQ(here.load(), 1);
    ASSERT_EQ(workers.size(), 3u);
    EXPECT_EQ(workers.count(caller), 0u);

    int alone = 0;
    CToolkitThread::RunBeside(
        0, [] { ADD_FAILURE() << "no thread asked for"; }, [&] { ++alone; });
    EXPECT_EQ(alone, 1);
}
