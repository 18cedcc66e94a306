// The data module's answers while a scripted unit records: the live window sized against
// the ring, pause and resume of the live display with the paused window shown from the
// block being recorded, a burst of marks that all arrive in order without the GUI waiting,
// and stimulator protocols handed to the worker.
#include "RecordingTestBench.h"

#include <chrono>
#include <thread>

namespace {

using namespace rectest;

class LiveDisplayThreads : public RecordingTest
{
protected:
    // Platform hooks whose GUI-thread sleeps, while `feeding`, each give the reader one read
    // of 10 frames and wait until the worker took it: the pause's wait for the worker is
    // paced by what the worker takes, not by the clock. Installed before the worker runs.
    void FeedWhileTheGuiSleeps(ScriptedReader& reader)
    {
        const std::thread::id gui = std::this_thread::get_id();
        CRecordingHooks::Callbacks hooks;
        hooks.sleep = [this, &reader, gui](int) {
            if (std::this_thread::get_id() != gui) {
                std::this_thread::sleep_for(std::chrono::microseconds(100));
                return;
            }
            if (!feeding) {
                std::this_thread::sleep_for(std::chrono::microseconds(20));
                return;
            }
            ++gui_sleeps;
            reader.Push({10, -1, "", 0});
            const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
            while (!reader.ScriptEmpty() && std::chrono::steady_clock::now() < end)
                std::this_thread::sleep_for(std::chrono::microseconds(100));
        };
        hooks.yield = [this] { app.ProcessPendingEvents(); };
        CRecordingHooks::Install(hooks);
    }
    int Show(double& start, double& time)
    {
        float speed = 0;
        return module->SetDisplayTime(start, time, speed);
    }

    bool feeding = false;
    int gui_sleeps = 0;
};

TEST_F(LiveDisplayThreads, TheLiveWindowIsSizedAgainstTheRing)
{
    ScriptedReader& reader = AddReader("a");
    Publish(0, 1, 1000);
    P::m_display_settings(*module).m_max_online_display_length = 2000;
    ASSERT_EQ(StartRecording(65, 1.0), 0);
    ASSERT_TRUE(Feed(reader, {300, -1, "", 0}));
    struct Case
    {
        double time;
        double accepted;
    };
    for (const Case& c : {Case{5, 2}, Case{0.5, 0.5}, Case{2, 2}}) {
        SCOPED_TRACE(c.time);
        double start = 123;
        double time = c.time;
        float speed = 0;
        ASSERT_EQ(module->SetDisplayTime(start, time, speed), 0);
        EXPECT_DOUBLE_EQ(time, c.accepted);
        EXPECT_EQ(start, 123) << "the worker moves the live window";
        EXPECT_EQ(speed, 1000.0f);
        EXPECT_DOUBLE_EQ(P::m_display_points(*module).load(), c.accepted * 1000);
        EXPECT_EQ(module->GetDisplayWindow().m_num_data_points, static_cast<int>(c.accepted * 1000));
    }
    // A requested window while live: its length only, within the online limit.
    double start = 7;
    double time = 1;
    double new_start = 0;
    double new_time = 10;
    module->CheckIfDisplayOptionsValid(start, time, new_start, new_time, 300000, 1500);
    EXPECT_EQ(start, 7);
    EXPECT_DOUBLE_EQ(time, 1.5);
    EXPECT_EQ(module->Stop(true), 0);
}

TEST_F(LiveDisplayThreads, APausedDisplayShowsTheBlockBeingRecorded)
{
    ScriptedReader& reader = AddReader("a");
    Publish(0, 1, 1000);
    FeedWhileTheGuiSleeps(reader);
    ASSERT_EQ(StartRecording(65, 1.0), 0);
    ASSERT_TRUE(Feed(reader, {1500, -1, "", 0}));
    EXPECT_EQ(module->OnResumeDisplay(), 8);

    feeding = true;
    ASSERT_EQ(module->OnPauseDisplay(), 0);
    feeding = false;
    COnlineBlock* block = LastBlock();
    ASSERT_TRUE(block->IsPausedForReading());
    EXPECT_GE(gui_sleeps, 1);
    const int64_t held = block->GetReadablePointCount();
    EXPECT_GE(held, 1500);
    EXPECT_DOUBLE_EQ(module->GetTotalRecordedTime(), held / 1000.0);
    EXPECT_EQ(module->OnPauseDisplay(), 8);

    // The document shows the last second recorded.
    double start = module->GetTotalRecordedTime() - 1;
    double time = 1;
    ASSERT_EQ(Show(start, time), 0);
    const CDisplayChannel& channel = P::m_display_channels(*module).front();
    ASSERT_EQ(channel.GetNumPointsInDisplayBuffer(), 1000);
    // Frame t of the recording holds t; the window's start is a time, good to a sample.
    EXPECT_NEAR(channel.GetRawData(999), static_cast<float>(held - 1), 1.0);
    EXPECT_NEAR(channel.GetRawData(0), static_cast<float>(held - 1000), 1.0);

    // The recording goes on; the paused window and the file's length stay.
    ASSERT_TRUE(Feed(reader, {500, -1, "", 0}));
    EXPECT_EQ(block->GetReadablePointCount(), held);
    EXPECT_GT(block->GetSampleCount(), held);
    EXPECT_DOUBLE_EQ(module->GetTotalRecordedTime(), held / 1000.0);

    // A mark while paused goes to the cursor, in the block being recorded.
    module->GetDisplayWindow().m_num_cursors = 1;
    module->GetDisplayWindow().m_cursor1_point_index = 500;
    EXPECT_EQ(module->AddOnlineMark("paused", -1, -1, MARK_ORDINARY), 0);
    const std::vector<CMark> marks = BlockMarks();
    ASSERT_EQ(marks.size(), 1u);
    // The paused window is labelled as stored data.
    wxString label;
    wxString value;
    EXPECT_TRUE(module->GetTimeLabel(label, value).StartsWith("Time1 ="));
    EXPECT_NEAR(static_cast<double>(marks[0].m_sample_index), static_cast<double>(held - 500), 1.0);

    EXPECT_EQ(module->OnResumeDisplay(), 0);
    EXPECT_EQ(module->OnResumeDisplay(), 8);
    EXPECT_EQ(module->GetTotalRecordedTime(), 0) << "the live window counts the stored blocks only";
    ASSERT_TRUE(Feed(reader, {100, -1, "", 0}));
    EXPECT_GT(block->GetSampleCount(), held + 500);
    EXPECT_EQ(module->Stop(true), 0);
    EXPECT_DOUBLE_EQ(module->GetTotalRecordedTime(), block->m_acq_settings.m_num_points / 1000.0);
}

TEST_F(LiveDisplayThreads, PausingNeedsALiveDisplay)
{
    EXPECT_EQ(module->OnPauseDisplay(), 8);
    EXPECT_EQ(module->OnResumeDisplay(), 8);
}

TEST_F(LiveDisplayThreads, ABurstOfMarksArrivesInOrderWithoutTheGuiWaiting)
{
    ScriptedReader& reader = AddReader("a");
    Publish(0, 1, 1000);
    ASSERT_EQ(StartRecording(65, 1.0), 0);
    ASSERT_TRUE(Feed(reader, {10, -1, "", 0}));
    // The displays take the recording block's marks mutex while the worker runs.
    EXPECT_EQ(module->GetDisplayWindow().p_mark_mutex, &LastBlock()->GetMarksMutex());
    const std::vector<int> sleeps_before = hooks.GuiSleeps();
    constexpr int MARKS = 300;
    for (int k = 0; k < MARKS; ++k) {
        // The unit keeps recording meanwhile: a read is handed over now and then, and the
        // live window changes size, which moves the displayed marks the worker appends to.
        if (k % 25 == 0)
            reader.PushFrames(5);
        EXPECT_EQ(module->AddOnlineMark(wxString::Format("m%d", k), k % 3 - 1, -1, MARK_REMOTE), 0);
        double start = 0;
        double time = k % 2 == 0 ? 0.5 : 0.4;
        Show(start, time);
    }
    EXPECT_EQ(hooks.GuiSleeps(), sleeps_before) << "adding a mark never waits";
    ASSERT_TRUE(WaitFor([&] { return reader.ScriptEmpty(); }));
    ASSERT_TRUE(Feed(reader, {5, -1, "", 0}));
    const std::vector<CMark> marks = BlockMarks();
    ASSERT_EQ(marks.size(), static_cast<size_t>(MARKS));
    int64_t last = -1;
    for (int k = 0; k < MARKS; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(marks[static_cast<size_t>(k)].m_text, wxString::Format("m%d", k));
        EXPECT_EQ(marks[static_cast<size_t>(k)].m_channel, k % 3 - 1);
        EXPECT_EQ(marks[static_cast<size_t>(k)].m_type, MARK_REMOTE);
        // Each lies at the sample recorded when it was asked for.
        EXPECT_GE(marks[static_cast<size_t>(k)].m_sample_index, last);
        last = marks[static_cast<size_t>(k)].m_sample_index;
    }
    EXPECT_LE(last, LastBlock()->GetSampleCount());
    EXPECT_EQ(module->Stop(true), 0);
    EXPECT_EQ(module->GetDisplayWindow().p_mark_mutex, nullptr);
}

TEST_F(LiveDisplayThreads, StimulatorProtocolsWaitForTheWorker)
{
    ScriptedReader& reader = AddReader("a");
    Publish(0, 1, 1000);
    ASSERT_EQ(StartRecording(65, 1.0), 0);
    ASSERT_TRUE(Feed(reader, {10, -1, "", 0}));
    const int before = reader.Count("StartDacs");
    std::vector<CDacChannelSettings> protocols(2);
    module->SetDacSettingsVector(protocols, 0x3, true);
    EXPECT_EQ(P::m_dac_start_mask(*module).load(), 0x3u);
    EXPECT_EQ(module->GetAcquisitionSettings().m_dac_settings.size(), 2u);
    ASSERT_TRUE(Feed(reader, {10, -1, "", 0}));
    EXPECT_EQ(reader.Count("StartDacs"), before + 1);
    EXPECT_EQ(P::m_dac_start_mask(*module).load(), 0u);
    EXPECT_EQ(module->Stop(true), 0);

    // Not live: the outputs of a start still waiting start at once.
    P::m_dac_start_mask(*module) = 0x4;
    module->SetDacSettingsVector(protocols, 0x1, false);
    EXPECT_EQ(reader.Count("StartDacs"), before + 2);
    EXPECT_EQ(P::m_dac_start_mask(*module).load(), 0u);
}

} // namespace
