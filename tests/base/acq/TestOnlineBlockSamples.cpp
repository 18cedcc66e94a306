// The distribution of frames: write paths, delayed start, triggers with pre-trigger
// samples, stop time, scope sweeps and several units.
#include "OnlineBlockFixtures.h"

#include "ZvoUiRecorder.h"

#include <numeric>

using zvoacqtest::OnlineBlockTest;
using zvoacqtest::RecordingSettings;

namespace {

// Picks which of the block's four save calls a scenario drives. The two multiple-unit values lead
// to calls that also take the distance between the units' slices, the other two to calls that read
// a single buffer.
enum class Feed
{
    CHART,
    MULTIPLE_UNIT_CHART,
    SCOPE,
    MULTIPLE_UNIT_SCOPE,
};

// One save call and the answer it must give. The passes of a scenario run in order on the same
// block, so ring position, sample count and trigger state carry over from one to the next.
struct Pass
{
    std::vector<float> values; // raw values of input 0, one per frame
    // Trigger frame reported by the unit; a negative number means that the pass has none.
    int64_t external_trigger;
    // The ring position after the pass, with the ring length added once the stop time or the sweep
    // end is reached. On a ring of 8, an answer of 3 means that recording goes on at position 3,
    // and 8 + 3 that it stopped there.
    int result;
    bool restart_before = false; // SetupRestartChannels first, as between averaged sweeps
};

// How a recording of input 0 (slope 2, offset 1: a raw v is stored as 2v + 1) and of a
// computed copy of it (slope 1) starts. The trigger fires while the stored value is 100 or
// more.
struct Start
{
    int mode;
    // 0 starts at once, 1 waits for a stored value inside the trigger window, 2 waits for the
    // external trigger and ignores the window.
    int start_mode;
    // Becomes whole samples by dropping the fraction: 2.5 ms at 1000 samples per second keep 2. It
    // has an effect in start mode 2 only.
    float pretrigger_ms;
    // Number of frames that go to the ring, but neither to memory nor to disk, before the
    // recording begins.
    int delay;
    // In seconds at 1000 samples per second, so 0.004f is 4 frames. It ends a chart recording or
    // sets the length of a sweep; with 0 a chart has no end of its own.
    float stop_time;
    // Ring length: the position wraps to 0 after n frames. Averaged sweeps wrap inside n to 2n - 1
    // instead.
    unsigned n;
    // 0x1 saves to disk. The set-up adds 0x6 for a triggered start and 0x200 for a delay. A
    // trigger clears 0x4 but keeps 0x2, so a triggered chart ends at 0x3; the stop adds 0x8.
    int bits; // the data module's bits at the start
    Feed feed;
};

// What the block holds after the last pass.
struct Outcome
{
    std::vector<float> stored;
    // Raw values, not calibrated ones: a stored 7 appears here as 3, even when it is the average
    // of two sweeps.
    std::vector<double> saved;
    // Can be shorter than stored: in a chart, pre-trigger samples are not computed, only the live
    // frames after them.
    std::vector<float> computed;
    int64_t count;
    int final_bits;
    // Positions that are not listed are not compared.
    std::vector<std::pair<size_t, float>> ring; // ring positions and values
};

struct Scenario
{
    const char* name;
    Start start;
    std::vector<Pass> passes;
    Outcome expected;
};

int Save(COnlineBlock& block, Feed feed, const std::vector<float>& values, int64_t& count, int& state, int64_t ext)
{
    // Input 0 is the only raw channel, so each value is a whole frame.
    const long frames = static_cast<long>(values.size());
    switch (feed) {
    case Feed::CHART:
        return block.SaveOnlineData(values.data(), frames, count, state, ext);
    case Feed::MULTIPLE_UNIT_CHART:
        return block.SaveOnlineMultipleDeviceData(values.data(), frames, frames, count, state, ext);
    case Feed::SCOPE:
        return block.SaveOnlineScopeData(values.data(), frames, count, state, ext);
    case Feed::MULTIPLE_UNIT_SCOPE:
        // The stride matters from the second slice on. These recordings have one slice at the
        // start of the buffer, so 999, far past its end, must not be used as an offset.
        return block.SaveOnlineMultipleDeviceScopeData(values.data(), 999, frames, count, state, ext);
    }
    return -1;
}

} // namespace

// Plays each scenario on a new block. A trigger discards what was previewed before it: without
// pre-trigger samples 1, 2, 100, 4, 5 leaves 4 and 5, stored as 9 and 11, because the triggering
// frame itself is not recorded. With 2 pre-trigger samples the triggering frame is the last of
// them: 1, 2, 3, 4 triggered at 3 keeps 2 and 3 and goes on live with 4. In a chart, the ring
// position then starts over at 0.
TEST_F(OnlineBlockTest, RunStateMachine)
{
    constexpr int CHART = COnlineBlock::MODE_CHART;
    constexpr int SCOPE = COnlineBlock::MODE_REPETITIVE_SCOPE;
    constexpr int AVERAGED = COnlineBlock::MODE_AVERAGED_SCOPE;
    // The averaged scenario in numbers, with n = 4: the first sweep puts 3, 5, 7 at positions 4 to
    // 6. The second puts 11 at 7, wraps to 4 and puts 13 and 15 at 4 and 5, so it answers 4 + 2.
    // The averages (3 + 11) / 2, (5 + 13) / 2 and (7 + 15) / 2 give 7, 9, 11 at positions 0 to 2,
    // and these replace the first sweep in memory and, as raw 3, 4, 5, on disk.
    const std::vector<Scenario> scenarios = {
        {"immediate start, saving",
         {CHART, 0, 0, 0, 0, 8, 0x1, Feed::CHART},
         {{{1, 2, 3}, -1, 3}},
         {{3, 5, 7}, {1, 2, 3}, {3, 5, 7}, 3, 0x1, {{0, 3}, {2, 7}}}},
        {"preview: stored, not saved, no stop time",
         {CHART, 0, 0, 0, 0.002f, 8, 0x0, Feed::CHART},
         {{{1, 2, 3}, -1, 3}},
         {{3, 5, 7}, {}, {3, 5, 7}, 3, 0x0, {}}},
        {"the ring wraps",
         {CHART, 0, 0, 0, 0, 4, 0x1, Feed::CHART},
         {{{1, 2, 3}, -1, 3}, {{4, 5, 6}, -1, 2}, {{}, -1, 2}},
         {{3, 5, 7, 9, 11, 13}, {1, 2, 3, 4, 5, 6}, {3, 5, 7, 9, 11, 13}, 6, 0x1, {{0, 11}, {1, 13}, {2, 7}, {3, 9}}}},
        {"several units with one slice behave as one unit",
         {CHART, 0, 0, 0, 0, 8, 0x1, Feed::MULTIPLE_UNIT_CHART},
         {{{1, 2}, -1, 2}},
         {{3, 5}, {1, 2}, {3, 5}, 2, 0x1, {}}},
        {"a delay of 1: the first frame goes to the ring only",
         {CHART, 0, 0, 1, 0, 8, 0x0, Feed::CHART},
         {{{1, 2, 3}, -1, 3}},
         {{5, 7}, {2, 3}, {5, 7}, 2, 0x1, {{0, 3}, {1, 5}}}},
        {"trigger mid-buffer without pre-trigger samples",
         {CHART, 1, 0, 0, 0, 8, 0x1, Feed::CHART},
         {{{1, 2, 100, 4, 5}, -1, 5}},
         {{9, 11}, {4, 5}, {9, 11}, 2, 0x3, {}}},
        {"no trigger yet: the block previews",
         {CHART, 1, 0, 0, 0, 8, 0x1, Feed::CHART},
         {{{1, 2, 3}, -1, 3}},
         {{3, 5, 7}, {}, {3, 5, 7}, 3, 0x7, {}}},
        {"external trigger mid-buffer with 2 pre-trigger samples",
         {CHART, 2, 2.5f, 0, 0, 8, 0x1, Feed::CHART},
         {{{1, 2, 3}, -1, 3}, {{4, 5, 6}, 5, 2}},
         {{7, 9, 11, 13}, {3, 4, 5, 6}, {11, 13}, 4, 0x3, {{0, 11}, {1, 13}}}},
        {"the trigger is first tested at c = P",
         {CHART, 2, 2.5f, 0, 0, 8, 0x1, Feed::CHART},
         {{{1, 2, 3, 4}, 1, 1}},
         {{5, 7, 9}, {2, 3, 4}, {9}, 3, 0x3, {}}},
        {"start mode 2 ignores an external trigger below 0 (frame 0 is a real trigger)",
         {CHART, 2, 2.5f, 0, 0, 8, 0x1, Feed::CHART},
         {{{1, 2, 3}, -1, 3}, {{4}, -5, 4}},
         {{3, 5, 7, 9}, {}, {3, 5, 7, 9}, 4, 0x7, {}}},
        {"start mode 2 ignores the trigger event",
         {CHART, 2, 0, 0, 0, 8, 0x1, Feed::CHART},
         {{{100, 200}, -1, 2}},
         {{201, 401}, {}, {201, 401}, 2, 0x7, {}}},
        {"stop time: the rest of the buffer is dropped",
         {CHART, 0, 0, 0, 0.003f, 8, 0x1, Feed::CHART},
         {{{1, 2, 3, 4, 5}, -1, 8 + 3}},
         {{3, 5, 7}, {1, 2, 3}, {3, 5, 7}, 3, 0x9, {}}},
        {"stop time counted after the trigger",
         {CHART, 1, 0, 0, 0.002f, 8, 0x1, Feed::CHART},
         {{{1, 100, 2, 3, 4}, -1, 8 + 4}},
         {{5, 7}, {2, 3}, {5, 7}, 2, 0xB, {}}},
        {"sweep end, one unit",
         {SCOPE, 0, 0, 0, 0.004f, 8, 0x1, Feed::SCOPE},
         {{{1, 2, 3, 4, 5, 6}, -1, 8 + 4}},
         {{3, 5, 7, 9}, {1, 2, 3, 4}, {3, 5, 7, 9}, 4, 0x29, {{0, 3}, {3, 9}}}},
        {"sweep end, several units",
         {SCOPE, 0, 0, 0, 0.004f, 8, 0x1, Feed::MULTIPLE_UNIT_SCOPE},
         {{{1, 2, 3, 4, 5, 6}, -1, 8 + 4}},
         {{3, 5, 7, 9}, {1, 2, 3, 4}, {3, 5, 7, 9}, 4, 0x9, {}}},
        {"a scope pass shorter than the sweep stores nothing",
         {SCOPE, 0, 0, 0, 0.004f, 8, 0x1, Feed::SCOPE},
         {{{1, 2, 3}, -1, 3}},
         {{}, {}, {}, 3, 0x1, {{2, 7}}}},
        {"triggered sweep waits again",
         {SCOPE, 1, 0, 0, 0.004f, 8, 0x1, Feed::SCOPE},
         {{{1, 2, 100, 4, 5, 6, 7, 8}, -1, 8 + 7}},
         {{9, 11, 13, 15}, {4, 5, 6, 7}, {9, 11, 13, 15}, 4, 0x2F, {}}},
        {"pre-trigger frames count into the sweep",
         {SCOPE, 2, 2.5f, 0, 0.004f, 8, 0x1, Feed::SCOPE},
         {{{1, 2, 3, 4, 5, 6}, 3, 8 + 5}},
         {{5, 7, 9, 11}, {2, 3, 4, 5}, {5, 7, 9, 11}, 4, 0x2F, {}}},
        {"averaged sweeps from ring position n",
         {AVERAGED, 0, 0, 0, 0.003f, 4, 0x1, Feed::SCOPE},
         {{{1, 2, 3}, -1, 4 + 3}, {{5, 6, 7}, -1, 4 + 2, true}},
         {{7, 9, 11}, {3, 4, 5}, {7, 9, 11}, 3, 0x29, {{4, 13}, {5, 15}, {6, 7}, {7, 11}, {0, 7}, {1, 9}, {2, 11}}}},
    };
    for (const Scenario& s : scenarios) {
        SCOPED_TRACE(s.name);
        CAcquisitionSettings settings = RecordingSettings({0});
        settings.m_start_mode = s.start.start_mode;
        settings.m_trigger_time = s.start.pretrigger_ms;
        settings.m_sweep_wait = s.start.delay;
        settings.m_stop_time = s.start.stop_time;
        settings.m_trigger_channel = 0;
        settings.m_trigger_type = CEvent::TYPE_IN_WINDOW;
        // Raw 100 is stored as 201 and fires; the other raw values of the start mode 1 scenarios
        // are stored as 17 at most.
        settings.m_trigger_low = 100;
        settings.m_trigger_high = 1e9f;
        COnlineBlock block;
        ASSERT_EQ(Prepare(block, settings, s.start.n, s.start.mode, s.start.bits), 0);
        // No valid count, so the first pass has to write it. What comes back is the block's own
        // total and not an addition to the value passed in.
        int64_t count = -1;
        for (const Pass& pass : s.passes) {
            if (pass.restart_before) {
                // SetupRestartChannels only adds bits, so those left by the finished sweep must be
                // cleared first, or the next one would begin as already stopped.
                run_state &= ~(COnlineBlock::RUN_STOP_REACHED | COnlineBlock::RUN_END_WORKER);
                block.SetupRestartChannels(run_state);
            }
            EXPECT_EQ(Save(block, s.start.feed, pass.values, count, run_state, pass.external_trigger), pass.result);
            EXPECT_EQ(count, block.m_acq_settings.m_num_points);
        }
        EXPECT_EQ(zvotest::StoreOf(block.m_analog_channels[0]), s.expected.stored);
        EXPECT_EQ(zvotest::StoreOf(block.m_comp_channels[0]), s.expected.computed);
        // Read while the rings still exist, so the passes themselves must have brought the samples
        // to disk.
        EXPECT_EQ(SavedValues(0), s.expected.saved) << "on disk at the end of the pass";
        EXPECT_EQ(count, s.expected.count);
        EXPECT_EQ(block.GetSampleCount(), s.expected.count);
        EXPECT_EQ(run_state, s.expected.final_bits);
        const std::deque<float>& ring = block.m_analog_channels[0].GetOnlineBuffer();
        for (const auto& [position, value] : s.expected.ring)
            EXPECT_EQ(ring.at(position), value) << "ring position " << position;
        block.DeleteOnlineCircularBuffer();
    }
}

// Several units go on with the next sweep in the same worker: it has its full length again
// instead of ending at its first frame.
TEST_F(OnlineBlockTest, SeveralUnitsRecordEachNextSweepAtFullLength)
{
    COnlineBlock block;
    CAcquisitionSettings settings = RecordingSettings({0});
    settings.m_stop_time = 0.004f;
    ASSERT_EQ(Prepare(block, settings, 8, COnlineBlock::MODE_REPETITIVE_SCOPE, 0x1), 0);
    int64_t count = 0;
    const std::vector<float> first = {1, 2, 3, 4, 5, 6};
    // Frames 1 to 4 fill the sweep, 5 and 6 are dropped and do not open the next one. The ring
    // position stays at 4.
    EXPECT_EQ(Save(block, Feed::MULTIPLE_UNIT_SCOPE, first, count, run_state, -1), 8 + 4);
    EXPECT_EQ(count, 4);
    run_state &= ~COnlineBlock::RUN_STOP_REACHED;  // what the data module clears between sweeps
    const std::vector<float> start_of_next = {7, 8, 9};
    // Three frames from position 4 lead to 7. An answer below the ring length of 8 tells the
    // caller that the sweep is still running.
    EXPECT_EQ(Save(block, Feed::MULTIPLE_UNIT_SCOPE, start_of_next, count, run_state, -1), 4 + 3);
    EXPECT_EQ(count, 3);
    EXPECT_EQ(run_state & COnlineBlock::RUN_STOP_REACHED, 0);
    // 10 is the fourth frame and completes the sweep; 11 comes after the end and is dropped.
    const std::vector<float> rest = {10, 11};
    // A sweep end answers the ring length plus the ring position.
    EXPECT_GE(Save(block, Feed::MULTIPLE_UNIT_SCOPE, rest, count, run_state, -1), 8);
    EXPECT_EQ(count, 4);
    EXPECT_NE(run_state & COnlineBlock::RUN_STOP_REACHED, 0);
    // These are raw 7 to 10; nothing of the first sweep is left in memory.
    EXPECT_EQ(zvotest::StoreOf(block.m_analog_channels[0]), (std::vector<float>{15, 17, 19, 21}));
    block.DeleteOnlineCircularBuffer();
}

// The stop falls inside the second pass, after 500 of its 1500 frames. On the ring of 600 the
// first pass ends at 1500 - 2 x 600 = 300 and the second at 2000 - 3 x 600 = 200.
TEST_F(OnlineBlockTest, StopTimeOfTwoSecondsAtOneThousandStopsAtExactly2000)
{
    COnlineBlock block;
    CAcquisitionSettings settings = RecordingSettings({0, 1});
    settings.m_stop_time = 2.0f;
    ASSERT_EQ(Prepare(block, settings, 600, COnlineBlock::MODE_CHART, 0x1), 0);
    std::vector<float> frames;
    for (int t = 0; t < 1500; ++t)
        frames.insert(frames.end(), {static_cast<float>(t), static_cast<float>(-t)});
    int64_t count = 0;
    EXPECT_EQ(block.SaveOnlineData(frames.data(), 1500, count, run_state, -1), 300);
    EXPECT_EQ(count, 1500);
    EXPECT_EQ(run_state, 0x1);
    for (float& v : frames)
        v = v < 0 ? v - 1500 : v + 1500;
    EXPECT_EQ(block.SaveOnlineData(frames.data(), 1500, count, run_state, -1), 600 + 200);
    EXPECT_EQ(count, 2000);
    EXPECT_EQ(run_state, 0x9);
    // Raw and computed channels must be cut at the same frame, or their samples would no longer
    // line up.
    for (const CDataChannel* channel : block.m_all_channels)
        EXPECT_EQ(channel->GetNumPointsInChannel(), 2000u);
    EXPECT_EQ(block.m_comp_channels[0].GetNumPointsInChannel(), 2000u);
    const std::vector<double> saved = SavedValues(1);
    ASSERT_EQ(saved.size(), 2000u);
    // Frame 1999 is the last one kept: -1999 raw in the file of input 1, and 3999 after
    // calibration in the memory of input 0.
    EXPECT_EQ(saved.back(), -1999);
    EXPECT_EQ(block.m_analog_channels[0].GetData(1999), 2 * 1999 + 1);
    block.DeleteOnlineCircularBuffer();
}

// A stop or sweep time that a float does not hold exactly still ends with exactly speed x
// time samples stored, saved and counted.
TEST_F(OnlineBlockTest, InexactStopAndSweepTimesEndAtTheirSampleCount)
{
    // As floats, 0.003 and 0.1 lie slightly above their decimal values and 0.7 and 1.3 slightly
    // below, so errors in both directions are covered.
    for (const float seconds : {0.003f, 0.1f, 0.7f, 1.3f}) {
        for (const int mode : {COnlineBlock::MODE_CHART, COnlineBlock::MODE_REPETITIVE_SCOPE}) {
            COnlineBlock block;
            CAcquisitionSettings settings = RecordingSettings({0});
            settings.m_stop_time = seconds;
            // A ring of 2000 exceeds the largest count, 1300, so one pass reaches the end without
            // a wrap.
            ASSERT_EQ(Prepare(block, settings, 2000, mode, 0x1), 0);
            std::vector<float> frames(2000);
            // Each value is its own frame number, so the first and last saved values reveal a
            // shift at either end.
            std::iota(frames.begin(), frames.end(), 0.0f);
            int64_t count = 0;
            if (mode == COnlineBlock::MODE_CHART)
                block.SaveOnlineData(frames.data(), 2000, count, run_state, -1);
            else
                block.SaveOnlineScopeData(frames.data(), 2000, count, run_state, -1);
            // Rounds instead of truncating: 0.7f gives about 699.99999, which would be cut to 699
            // but becomes 700 here.
            const int64_t expected = static_cast<int64_t>(1000.0 * seconds + 0.5);
            EXPECT_EQ(count, expected) << seconds;
            EXPECT_EQ(block.m_analog_channels[0].GetNumPointsInChannel(), static_cast<uint64_t>(expected)) << seconds;
            const std::vector<double> saved = SavedValues(0);
            ASSERT_EQ(saved.size(), static_cast<size_t>(expected)) << seconds;
            EXPECT_EQ(saved.front(), 0) << "the sweep starts with its first sample";
            EXPECT_EQ(saved.back(), static_cast<double>(expected - 1));
            block.DeleteOnlineCircularBuffer();
        }
    }
}

TEST_F(OnlineBlockTest, SeveralUnitsTakeTheirFramesFromTheirSlices)
{
    // Unit 0 records inputs 0 and 1, unit 1 inputs 2, 3 and 4.
    CAcquisitionSettings settings = RecordingSettings({0, 1, 2, 3, 4}, false);
    // Slope 1 and offset 0 make the stored values of input 0 equal to the buffer slots they are
    // compared with.
    settings.m_ain_calibration[0] = zvotest::Units(1, 0);
    // A boundary bit stands one past the last input of a unit: 2 closes inputs 0 and 1, 5 closes
    // inputs 2 to 4, which gives the counts 2 and 3.
    settings.m_ain_boundaries.set(2);
    settings.m_ain_boundaries.set(5);
    COnlineBlock block;
    ASSERT_EQ(Prepare(block, settings, 8, COnlineBlock::MODE_MULTIPLE_CHART, 0x1), 0);
    ASSERT_EQ(block.m_unit_channel_count, (std::vector<int32_t>{2, 3}));
    // Two frames fill only 4 and 6 values of the slices, so a gap follows each. All slots hold
    // different numbers, which exposes a wrong offset: input 3, second in unit 1, must read slots
    // 11 and 14, that is 111 and 114.
    const long stride = 10;
    std::vector<float> buffer(2 * stride);
    std::iota(buffer.begin(), buffer.end(), 100.0f);
    int64_t count = 0;
    EXPECT_EQ(block.SaveOnlineMultipleDeviceData(buffer.data(), stride, 2, count, run_state, -1), 2);
    const std::vector<std::vector<float>> expected = {
        {buffer[0], buffer[2]},
        {buffer[1], buffer[3]},
        {buffer[stride], buffer[stride + 3]},
        {buffer[stride + 1], buffer[stride + 4]},
        {buffer[stride + 2], buffer[stride + 5]},
    };
    for (int j = 0; j < 5; ++j) {
        EXPECT_EQ(zvotest::StoreOf(block.m_analog_channels[static_cast<size_t>(j)]), expected[static_cast<size_t>(j)])
            << j;
        const std::vector<float>& e = expected[static_cast<size_t>(j)];
        EXPECT_EQ(SavedValues(j), (std::vector<double>(e.begin(), e.end()))) << j;
    }
    EXPECT_EQ(count, 2);
    block.DeleteOnlineCircularBuffer();
}

TEST_F(OnlineBlockTest, SeveralUnitsKeepAssembledFramesBeforeTheTrigger)
{
    CAcquisitionSettings settings = RecordingSettings({0, 1}, false);
    settings.m_ain_calibration[0] = zvotest::Units(1, 0);
    settings.m_ain_boundaries.set(1);
    settings.m_ain_boundaries.set(2);
    settings.m_start_mode = 2;
    settings.m_trigger_time = 2;
    COnlineBlock block;
    ASSERT_EQ(Prepare(block, settings, 8, COnlineBlock::MODE_MULTIPLE_CHART, 0x1), 0);
    // Unit 0's slice, then unit 1's: frames t of (10 + t, 20 + t).
    const float buffer[] = {10, 11, 12, 13, 20, 21, 22, 23};
    int64_t count = 0;
    // The trigger is reported at frame 1 but takes effect at frame 2, once 2 pre-trigger samples
    // can be kept. Frames 1 and 2 are those samples, frame 3 is live and frame 0 is lost. One live
    // frame puts the restarted ring at position 1.
    EXPECT_EQ(block.SaveOnlineMultipleDeviceData(buffer, 4, 4, count, run_state, 1), 1);
    EXPECT_EQ(zvotest::StoreOf(block.m_analog_channels[0]), (std::vector<float>{11, 12, 13}));
    EXPECT_EQ(SavedValues(1), (std::vector<double>{21, 22, 23}));
    EXPECT_EQ(count, 3);
    block.DeleteOnlineCircularBuffer();
}

TEST_F(OnlineBlockTest, TriggerReceivedIsShownOnTheGuiThread)
{
    // Declared before the block, which keeps a pointer to it, so that it is destroyed after the
    // block.
    zvotest::UiRecorder ui;
    COnlineBlock block;
    ASSERT_EQ(PrepareWaitingForTrigger(block, ui), 0);
    const float frames[] = {1, 2, 3};
    int64_t count = 0;
    block.SaveOnlineData(frames, 3, count, run_state, 2);
    EXPECT_TRUE(ui.texts.empty()) << "nothing shown from the pass itself";
    // The pass only queues the text, because a save call may run outside the GUI thread; handling
    // the queue shows it.
    ProcessQueued();
    EXPECT_EQ(ui.texts, std::vector<wxString>{"Trigger Received"});
    block.DeleteOnlineCircularBuffer();
}

// Waiting for a unit's trigger input, the pass's trigger frame fires it from frame 0 on (a
// trigger in a read's first frame is a real one); below 0 the pass has none.
TEST_F(OnlineBlockTest, AUnitsTriggerInTheFirstFrameStartsTheRecording)
{
    // The first frame, the last of the three frames, and no trigger. The 0 catches a comparison
    // that would take it for "none".
    for (const int64_t trigger : {int64_t{0}, int64_t{2}, int64_t{-1}}) {
        SCOPED_TRACE(trigger);
        zvotest::UiRecorder ui;
        COnlineBlock block;
        ASSERT_EQ(PrepareWaitingForTrigger(block, ui), 0);
        const float frames[] = {1, 2, 3};
        int64_t count = 0;
        block.SaveOnlineData(frames, 3, count, run_state, trigger);
        ProcessQueued();
        EXPECT_EQ(ui.texts.size(), trigger >= 0 ? 1u : 0u);
        block.DeleteOnlineCircularBuffer();
    }
}

TEST_F(OnlineBlockTest, AfterDeletingTheRingsAPassTouchesNoChannel)
{
    COnlineBlock block;
    ASSERT_EQ(Prepare(block, RecordingSettings({0}), 8, COnlineBlock::MODE_CHART, 0x1), 0);
    const float frames[] = {1, 2};
    int64_t count = 0;
    block.SaveOnlineData(frames, 2, count, run_state, -1);
    block.DeleteOnlineCircularBuffer();
    // With a channel count of 0 a later pass has no channel to write to, although its ring
    // position still moves on, here from 2 to 4.
    EXPECT_EQ(block.m_num_real_ch, 0);
    EXPECT_EQ(block.SaveOnlineData(frames, 2, count, run_state, -1), 4);
    EXPECT_EQ(zvotest::StoreOf(block.m_analog_channels[0]), (std::vector<float>{3, 5}));
    EXPECT_EQ(zvotest::StoreOf(block.m_comp_channels[0]), (std::vector<float>{3, 5}));
    EXPECT_EQ(SavedValues(0), (std::vector<double>{1, 2}));
}
