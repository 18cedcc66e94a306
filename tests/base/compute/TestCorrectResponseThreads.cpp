// The correct-response evaluator reads the block's last mark on the recording worker while
// the GUI edits the marks under the block's marks mutex.
#include "CMark.h"
#include "ZvoComputeBench.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <chrono>
#include <thread>
#include <vector>

TEST(CorrectResponseThreads, MarksEditedWhileFramesRun)
{
    const size_t frames = 200000;
    zvotest::ComputeBench bench(1000);
    // Line 0 answers from sample 40 on; stimulus "Left" for line 0, pulse width 5 ms.
    std::vector<float> words(frames, 0.0f);
    std::fill(words.begin() + 40, words.end(), 1.0f);
    bench.AddSource(0, words);
    CCompChannelSettings d = zvotest::ComputedDefinition(19, 4, 0);
    d.m_parameters[1] = 1000;
    d.m_parameters[2] = 5;
    d.m_expression = wxString(wxT("Left")) + wxUniChar(0x1D);
    bench.AddComputed(d);
    bench.marks.emplace_back(wxT("Left"), 0, 10L, -1, true, MARK_EVENT);
    ASSERT_EQ(bench.SetupOnline(), 0);

    std::atomic<bool> done{false};
    std::thread worker([&] {
        bench.RunFrames(0, frames);
        done.store(true);
    });
    // The GUI inserts and removes marks before the last one; each change may move the list.
    long edits = 0;
    // The lock is let go between edits, as the GUI's event loop does, so that the worker's
    // frames are not starved by a loop that takes it back at once.
    while (!done.load()) {
        {
            std::lock_guard<std::mutex> lock(bench.marks_mutex);
            bench.marks.insert(bench.marks.begin(), CMark(wxT("Note"), 0, 5L, -1, true, MARK_ORDINARY));
            bench.marks.shrink_to_fit();
            if (bench.marks.size() > 8) {
                bench.marks.erase(bench.marks.begin(), bench.marks.end() - 1);
                bench.marks.shrink_to_fit();
            }
            ++edits;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(20));
    }
    worker.join();
    EXPECT_GT(edits, 0);

    // The last mark stayed the stimulus at sample 10: the answer at 40 is 30 ms, held.
    const std::vector<float> online = bench.Stored(0);
    ASSERT_EQ(online.size(), frames);
    for (size_t i = 0; i < frames; ++i)
        ASSERT_EQ(online[i], i < 40 ? 0.0f : 30.0f) << i;

    // A new stimulus appended while recording is taken from the next frame.
    {
        std::lock_guard<std::mutex> lock(bench.marks_mutex);
        bench.marks.emplace_back(wxT("Left hand"), 0, static_cast<long>(frames - 7), -1, true, MARK_EVENT);
    }
    std::thread next([&] { bench.RunFrames(frames - 1, frames); });
    next.join();
    bench.EndOnline();
    EXPECT_EQ(bench.Stored(0).back(), 7.0f); // its eighth frame: the evaluator counted one more
}
