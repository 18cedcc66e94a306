// The displayed marks while the recording worker appends to them: moving the display
// window places the marks on the GUI thread under the recording block's marks mutex.
#include "DisplayChannelTestSupport.h"

#include "CBlock.h"
#include "COnlineBlock.h"
#include "ZvoTestDisplayWindow.h"

#include <atomic>
#include <thread>
#include <vector>

namespace {

using zvodisplaytest::DisplayChannelTest;

class DisplayMarksThreads : public DisplayChannelTest
{
protected:
    void TearDown() override
    {
        TestDisplayWindow().p_mark_mutex = nullptr;
        DisplayChannelTest::TearDown();
    }
};

TEST_F(DisplayMarksThreads, TheWindowMovesItsMarksWhileTheWorkerAppendsThem)
{
    std::vector<CMark> shown;
    COnlineBlock block;
    block.p_mark_vector = &shown;
    TestDisplayWindow().p_mark_vector = &shown;
    TestDisplayWindow().p_mark_mutex = &block.GetMarksMutex();
    CDisplayChannel display(TestDisplayWindow());

    // Each move places every mark shown so far, and the worker waits for the marks mutex the
    // window holds meanwhile: a few hundred marks give thousands of interleavings without
    // the run growing with the square of the count.
    constexpr int MARKS = 400;
    std::atomic<bool> done{false};
    std::thread worker([&] {
        for (int k = 0; k < MARKS; ++k)
            block.AddOnlineMark(wxString::Format("W%d", k), -1, 10 * k, false, MARK_DEVICE);
        done = true;
    });
    // The live window grows and shrinks by a point and its start advances: both place
    // every displayed mark again.
    int moves = 0;
    long end = 0;
    do {
        end += 7;
        TestDisplayWindow().SetNumPoints(end, 500 + moves % 2);
        display.SetStartIndex(moves + 1, -1, true, end - 500);
        ++moves;
        // Let the worker take the mutex between two moves.
        std::this_thread::yield();
    } while (!done.load());
    worker.join();

    TestDisplayWindow().SetNumPoints(end, 400);
    ASSERT_EQ(shown.size(), static_cast<size_t>(MARKS));
    for (int k = 0; k < MARKS; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(shown[static_cast<size_t>(k)].m_text, wxString::Format("W%d", k));
        EXPECT_EQ(shown[static_cast<size_t>(k)].m_display_index, 10 * k - (end - 400));
    }
    EXPECT_GT(moves, 0);
}

// Without a worker there is no mutex to take and the lock is empty; with one the lock
// holds its mutex until it goes.
TEST_F(DisplayMarksThreads, TheLockHoldsTheWorkersMutexOnly)
{
    EXPECT_FALSE(TestDisplayWindow().LockMarks().owns_lock());
    std::mutex marks_mutex;
    TestDisplayWindow().p_mark_mutex = &marks_mutex;
    {
        const std::unique_lock<std::mutex> lock = TestDisplayWindow().LockMarks();
        EXPECT_TRUE(lock.owns_lock());
        EXPECT_EQ(lock.mutex(), &marks_mutex);
    }
    // Released with the lock.
    std::thread other([&marks_mutex] {
        EXPECT_TRUE(marks_mutex.try_lock());
        marks_mutex.unlock();
    });
    other.join();
}

} // namespace
