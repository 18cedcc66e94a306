// The block being recorded with a worker thread feeding it while the GUI thread adds
// marks, pauses and resumes.
#include "OnlineBlockFixtures.h"

#include "PlurimondDefines.h"

#include <wx/tokenzr.h>

#include <atomic>
#include <set>
#include <thread>

using zvoacqtest::RecordingSettings;

namespace {

constexpr int PASSES = 400;
constexpr int FRAMES_PER_PASS = 16;

class OnlineBlockThreads : public zvoacqtest::OnlineBlockTest
{
protected:
    // The worker: every pass feeds the next frames (input 0 counts up from 0) and adds
    // one mark of its own.
    void Work(COnlineBlock& block, std::atomic<bool>& done)
    {
        std::vector<float> frames(FRAMES_PER_PASS);
        int64_t count = 0;
        for (int pass = 0; pass < PASSES; ++pass) {
            for (int t = 0; t < FRAMES_PER_PASS; ++t)
                frames[static_cast<size_t>(t)] = static_cast<float>(pass * FRAMES_PER_PASS + t);
            block.SaveOnlineData(frames.data(), FRAMES_PER_PASS, count, run_state, -1);
            block.AddOnlineMark(wxString::Format("W%d", pass), -1, -1, false, MARK_DEVICE);
        }
        done = true;
    }
};

// A timed event that fires for ever, every 16 frames at 1000 frames per second, posting
// and marking each time.
CEvent EverySixteenFrames()
{
    CEvent event(1000, -1, CEvent::TYPE_TIMED, 0.0155, 0, true, 50);
    event.m_action = 7;
    event.m_add_mark = true;
    event.m_mark_text = "E";
    return event;
}

} // namespace

TEST_F(OnlineBlockThreads, MarksFromBothThreadsLandOnceInEveryPlace)
{
    COnlineBlock block;
    int posted = 0;
    block.Bind(wxEVT_ZVO_DATA_EVENT_DETECTED, [&posted](wxThreadEvent&) { ++posted; });
    block.m_events = {EverySixteenFrames()};
    block.m_events[0].m_repeats_left = 0;
    ASSERT_EQ(Prepare(block, RecordingSettings({0}), 64, COnlineBlock::MODE_CHART, 0x1), 0);

    std::atomic<bool> done{false};
    std::thread worker([&] { Work(block, done); });
    // The GUI's image marks while the worker records, and the posts handled meanwhile.
    const int gui_marks = 300;
    for (int g = 0; g < gui_marks; ++g) {
        block.AddOnlineMark(wxString::Format("G%d^A1^C1", g), -1, -1, false, MARK_IMAGE);
        ProcessQueued();
        std::this_thread::yield();
    }
    worker.join();
    ProcessQueued();

    // Two marks per GUI call, one per pass from the worker, one per event firing.
    const size_t events_fired = static_cast<size_t>(posted);
    const size_t expected = 2 * static_cast<size_t>(gui_marks) + PASSES + events_fired;
    std::multiset<std::string> in_block, in_module, in_file;
    {
        std::lock_guard<std::mutex> lock(block.GetMarksMutex());
        for (const CMark& m : block.m_marks)
            in_block.insert(m.m_text.ToStdString() + "@" + std::to_string(m.m_channel));
        for (const CMark& m : module_marks)
            in_module.insert(m.m_text.ToStdString() + "@" + std::to_string(m.m_channel));
    }
    const wxString text = wxString::FromUTF8(zvotest::FileBytes(FileIn(MARK_FILE)));
    wxStringTokenizer lines(text, "\n");
    ASSERT_TRUE(lines.HasMoreTokens());
    lines.GetNextToken();
    while (lines.HasMoreTokens()) {
        CMark mark;
        const wxString line = lines.GetNextToken();
        ASSERT_TRUE(mark.ReadMark(line, 0)) << "an interleaved line: " << line;
        in_file.insert(mark.m_text.ToStdString() + "@" + std::to_string(mark.m_channel));
    }
    EXPECT_EQ(in_block.size(), expected);
    EXPECT_EQ(in_module, in_block);
    EXPECT_EQ(in_file, in_block);
    for (int g = 0; g < gui_marks; ++g) {
        EXPECT_EQ(in_block.count("G" + std::to_string(g) + "@0"), 1u);
        EXPECT_EQ(in_block.count("G" + std::to_string(g) + "@128"), 1u);
    }
    for (int w = 0; w < PASSES; ++w)
        EXPECT_EQ(in_block.count("W" + std::to_string(w) + "@-1"), 1u);
    EXPECT_EQ(in_block.count("E@-1"), events_fired);
    EXPECT_GT(events_fired, 0u);

    // The two marks of one call sit on consecutive samples, next to each other.
    for (size_t i = 0; i + 1 < block.m_marks.size(); ++i) {
        const CMark& a = block.m_marks[i];
        if (a.m_channel == 0 && a.m_text.StartsWith("G")) {
            const CMark& b = block.m_marks[i + 1];
            EXPECT_EQ(b.m_text, a.m_text);
            EXPECT_EQ(b.m_sample_index, a.m_sample_index + 1);
        }
    }
    EXPECT_EQ(block.m_analog_channels[0].GetNumPointsInChannel(), static_cast<uint64_t>(PASSES * FRAMES_PER_PASS));
    block.DeleteOnlineCircularBuffer();
}

TEST_F(OnlineBlockThreads, PauseAndResumeWhileTheWorkerRecordsLoseNothing)
{
    COnlineBlock block;
    ASSERT_EQ(Prepare(block, RecordingSettings({0}), 64, COnlineBlock::MODE_CHART, 0x1), 0);
    std::atomic<bool> done{false};
    std::thread worker([&] { Work(block, done); });
    int pauses = 0;
    while (!done) {
        block.PauseData();
        while (!done && !block.IsPausedForReading())
            std::this_thread::yield();
        if (block.IsPausedForReading()) {
            // While held the GUI may read the stores: they only ever hold whole frames, in order.
            const CDataChannel& channel = block.m_analog_channels[0];
            const uint64_t held = channel.GetNumPointsInChannel();
            for (uint64_t i = 0; i < held; ++i)
                ASSERT_EQ(channel.GetData(static_cast<long>(i)), 2.0f * static_cast<float>(i) + 1);
            const CDataChannel& copy = block.m_comp_channels[0];
            for (uint64_t i = 0; i < copy.GetNumPointsInChannel(); ++i)
                ASSERT_EQ(copy.GetData(static_cast<long>(i)), 2.0f * static_cast<float>(i) + 1);
            ++pauses;
        }
        EXPECT_GE(block.GetSampleCount(), 0);
        block.ResumeData();
        std::this_thread::yield();
    }
    worker.join();
    block.DeleteOnlineCircularBuffer();
    const std::vector<float> stored = zvotest::StoreOf(block.m_analog_channels[0]);
    ASSERT_EQ(stored.size(), static_cast<size_t>(PASSES * FRAMES_PER_PASS));
    for (size_t i = 0; i < stored.size(); ++i)
        ASSERT_EQ(stored[i], 2.0f * static_cast<float>(i) + 1) << i;
    EXPECT_EQ(zvotest::StoreOf(block.m_comp_channels[0]), stored);
    const std::vector<double> saved = SavedValues(0);
    ASSERT_EQ(saved.size(), stored.size());
    EXPECT_EQ(saved.back(), PASSES * FRAMES_PER_PASS - 1);
    RecordProperty("pauses", pauses);
}
