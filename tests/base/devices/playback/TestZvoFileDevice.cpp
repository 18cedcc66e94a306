// The playback-file device without its pacing thread: creation and the question for the
// file, reading the playback entry, and handing released rows over (the counters are set
// by hand here, as the pacing thread would set them).
#include "CDeviceFactory.h"
#include "CDeviceSleep.h"
#include "CDeviceThreadStarter.h"
#include "CSequenceMessage.h"
#include "CTraceLog.h"
#include "CZvoFileDevice.h"
#include "PlaybackTestSupport.h"
#include "ZvoPromptRecorder.h"
#include "ZvoTestSupport.h"
#include "ZvoUiRecorder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <vector>

namespace {

// Checks CZvoFileDevice on the caller's thread, with recorders supplying the dialog answers and
// noting what the device asks or passes on. A test queues answers, builds a device, often feeds it
// a header and rows through LoadPlayback(), and then looks at its public fields. Answers must be
// queued before the device is built, because the constructor asks at once. Reads depend on shared
// device state: the tests set m_running and m_frames_released, and ReadFrames() advances
// m_frames_delivered. Recorded prompts pile up within a test, so they are cleared wherever a later
// count relies on them.
struct ModeSeen
{
    wxString name;
    wxString unit;
    float range_max;
    float range_min;
    unsigned code;
    float slope;
    float offset;
};

// Collects a channel's mode through its getters, so a test can compare one plain value per
// property. GetRange() takes the maximum first and the minimum second; swapping the two would turn
// the expected 5 and -5 around.
ModeSeen ModeOf(CAnalogInChannel& channel)
{
    ModeSeen seen{};
    seen.name = channel.GetDefaultName();
    seen.unit = channel.GetDefaultUnit();
    channel.GetRange(seen.range_max, seen.range_min);
    channel.GetCurrentUSBValueToSend(seen.code);
    seen.slope = channel.GetSlope();
    seen.offset = channel.GetOffset();
    return seen;
}

std::vector<wxString> ModeNames(CZvoFileDevice& device)
{
    std::vector<wxString> names;
    for (CAnalogInChannel& channel : device.m_analog_channels) {
        // One mode per channel is part of the expectation, so every test that compares names
        // checks it too. EXPECT is used because googletest's ASSERT macros return without a value
        // and do not compile in a function that returns one.
        EXPECT_EQ(channel.m_modes.size(), 1u);
        names.push_back(channel.GetDefaultName());
    }
    return names;
}

std::vector<unsigned> ModeCodes(CZvoFileDevice& device)
{
    std::vector<unsigned> codes;
    for (CAnalogInChannel& channel : device.m_analog_channels) {
        // Starts at a value no test expects (they expect 0 or 3), so a getter that leaves its
        // argument alone shows up as a mismatch.
        unsigned code = 99;
        channel.GetCurrentUSBValueToSend(code);
        codes.push_back(code);
    }
    return codes;
}

} // namespace

class ZvoFileDevice : public ::testing::Test
{
protected:
    // log_filename is a global shared with the other tests of the process. It is pointed into this
    // test's own directory, so Trace() holds only what this test caused.
    void SetUp() override { log_filename = dir.File("trace.log"); }
    void TearDown() override
    {
        log_filename.clear();
        // Takes back a refusal that a test armed but did not use up; otherwise the next test to
        // start a thread would fail for no reason of its own.
        CDeviceThreadStarter::RefuseNextStarts(0);
    }
    std::string Trace() const { return zvotest::FileBytes(dir.File("trace.log")); }

    // A device (file dialog cancelled) that holds the replay of text.
    std::unique_ptr<CZvoFileDevice> Loaded(const std::string& text)
    {
        auto device = std::make_unique<CZvoFileDevice>(0);
        // A failed load is reported but the device is still returned, so the caller goes on with a
        // device that may hold no samples.
        EXPECT_EQ(zvotest::LoadPlayback(*device, text), 0);
        return device;
    }

    // These members are built before SetUp() and destroyed after TearDown(), in reverse order. The
    // directory therefore outlives the trace that is written into it, and app is gone before
    // restore_app's destructor runs.
    zvotest::TempDir dir;
    zvotest::PromptRecorder prompts;
    zvotest::RestoreAppInstance restore_app;
    zvotest::FileLoadedApp app;
};

TEST_F(ZvoFileDevice, CreationAsksForTheFile)
{
    struct Case
    {
        const char* name;
        wxString answer;
    };
    const wxString path = dir.File("session.zvoply");
    // An empty string stands for a cancelled dialog. Both answers must leave an equally complete
    // device; only the file name and what reaches the application differ.
    for (const Case& c : {Case{"cancelled", wxString()}, Case{"chosen", path}}) {
        SCOPED_TRACE(c.name);
        prompts.asked.clear();
        prompts.file_answers = {c.answer};
        app.paths.clear();
        CZvoFileDevice device(0);
        // ASSERT rather than EXPECT, because the lines below index the first prompt.
        ASSERT_EQ(prompts.asked.size(), 1u);
        EXPECT_EQ(prompts.asked[0].kind, 'f');
        EXPECT_EQ(prompts.asked[0].text, "Open a Zarvo Playback file");
        EXPECT_EQ(prompts.asked[0].caption, "Zarvo PlayBack file (*.zvoply)|*.zvoply");
        EXPECT_EQ(prompts.asked[0].initial, "");
        EXPECT_EQ(device.GetFilename(), c.answer);
        EXPECT_EQ(device.m_serial_number, c.answer);

        // The path reaches the application as a pending event, so its record is looked at only
        // after the queue has run. A cancelled dialog must leave the record empty even then.
        app.ProcessPendingEvents();
        if (c.answer.empty()) {
            EXPECT_TRUE(app.paths.empty());
        } else {
            EXPECT_EQ(app.paths, std::vector<wxString>{path});
            EXPECT_EQ(app.ids, std::vector<int>{-1});
        }
        app.ids.clear();

        // Either way: four pass-through channels at 100 samples per second.
        EXPECT_EQ(device.m_model, 47);
        EXPECT_EQ(device.GetDeviceName(), "ZVOFile");
        EXPECT_EQ(device.m_sync_family, 0);
        EXPECT_FALSE(device.m_speed_shared);
        EXPECT_EQ(device.m_max_speed, 100.0f);
        EXPECT_EQ(device.m_single_device_rate, 100.0f);
        EXPECT_EQ(device.m_chain_rate, 100.0f);
        EXPECT_EQ(device.m_num_din_lines, 0);
        EXPECT_EQ(device.m_num_dout_lines, 0);
        EXPECT_EQ(device.m_bytes_per_sample, 2);
        EXPECT_EQ(device.m_num_file_channels, 4);
        EXPECT_EQ(device.m_pacing.GetRate(), 100);
        EXPECT_TRUE(device.m_din_channels.empty());
        EXPECT_TRUE(device.m_dac_channels.empty());
        EXPECT_TRUE(device.m_samples.empty());
        EXPECT_FALSE(device.m_running.load());
        ASSERT_EQ(device.m_analog_channels.size(), 4u);
        for (CAnalogInChannel& channel : device.m_analog_channels) {
            const ModeSeen mode = ModeOf(channel);
            EXPECT_EQ(mode.name, "BNC");
            EXPECT_EQ(mode.unit, "Volts");
            EXPECT_EQ(mode.range_max, 5.0f);
            EXPECT_EQ(mode.range_min, -5.0f);
            EXPECT_EQ(mode.code, 0u);
            EXPECT_EQ(mode.slope, 1.0f);
            EXPECT_EQ(mode.offset, 0.0f);
        }
    }
    EXPECT_NE(Trace().find("CZvoFileDevice::InitializeDevice() entered\n"), std::string::npos);
}

// Each block builds the device in another way and shows how much of the setup runs. The blocks
// share one prompt recorder, so their order matters: the first two must ask nothing for the count
// of one in the third to hold.
TEST_F(ZvoFileDevice, ConstructionsAndCopies)
{
    {
        SCOPED_TRACE("the base only");
        CZvoFileDevice device;
        EXPECT_TRUE(prompts.asked.empty());
        EXPECT_TRUE(device.m_analog_channels.empty());
        EXPECT_EQ(device.GetFilename(), "");
    }
    {
        SCOPED_TRACE("a negative index and another model: the unit-ordering code only");
        CZvoFileDevice device(-1, 3);
        EXPECT_TRUE(prompts.asked.empty());
        EXPECT_TRUE(device.m_analog_channels.empty());
        EXPECT_EQ(device.m_sync_family, 0);
    }
    {
        SCOPED_TRACE("a negative index and model 47: the channels and the question, no trace");
        prompts.file_answers = {wxT("/data/a.zvoply")};
        // Model 47 alone is enough for the channels and the question. The index decides about the
        // trace: -1 leaves it empty, while index 0 in CreationAsksForTheFile writes the
        // InitializeDevice() line.
        CZvoFileDevice device(-1, 47);
        EXPECT_EQ(prompts.asked.size(), 1u);
        EXPECT_EQ(device.m_analog_channels.size(), 4u);
        EXPECT_EQ(device.GetFilename(), "/data/a.zvoply");
        EXPECT_EQ(Trace(), "");
    }
    {
        SCOPED_TRACE("the emulated construction at index 0 and the factory's");
        prompts.asked.clear();
        prompts.file_answers = {wxT("/data/b.zvoply")};
        std::unique_ptr<CDevice> device = CDeviceFactory::CreateEmulatedDevice(47, 0);
        ASSERT_TRUE(device);
        EXPECT_NE(dynamic_cast<CZvoFileDevice*>(device.get()), nullptr);
        EXPECT_EQ(device->GetFilename(), "/data/b.zvoply");
        EXPECT_EQ(device->GetDeviceIndex(), 0);
        // This device is a temporary that is gone at the end of the statement. Creating it still
        // asks for a file, which makes the count below two.
        EXPECT_NE(dynamic_cast<CZvoFileDevice*>(CDeviceFactory::CreateDevice(47, 1).get()), nullptr);
        EXPECT_EQ(prompts.asked.size(), 2u);
    }
    {
        SCOPED_TRACE("a copy: the device base only");
        prompts.file_answers = {wxT("/data/c.zvoply")};
        auto source = Loaded("NUM_CHANNELS 2\nCH_OPTIONS A B\nEND_HEADER\n1 2\n");
        // Makes sure the source really has a name; without that, the empty names of the copies
        // would prove nothing.
        ASSERT_EQ(source->GetFilename(), "/data/c.zvoply");
        // Neither the copy nor the assigned device takes over the file name or the samples, so
        // neither can replay what the source holds. The model number, which belongs to the base,
        // does come along.
        CZvoFileDevice copy(*source);
        EXPECT_EQ(copy.GetFilename(), "");
        EXPECT_TRUE(copy.m_samples.empty());
        EXPECT_EQ(copy.m_model, 47);
        CZvoFileDevice assigned;
        assigned = *source;
        EXPECT_EQ(assigned.GetFilename(), "");
        EXPECT_TRUE(assigned.m_samples.empty());
        EXPECT_EQ(assigned.GetDeviceName(), "ZVOFile");
    }
}

TEST_F(ZvoFileDevice, OperationsWithoutEffect)
{
    CZvoFileDevice device(0);
    struct Case
    {
        const char* name;
        // A plain function pointer is enough because the lambdas capture nothing. Each one fixes
        // the arguments of its call, so methods with different signatures fit into one table.
        int (*call)(CZvoFileDevice&);
        int code;
    };
    // Most of these report success with 0 although they do nothing. SetDOutput() answers 11 and
    // InitializeDevice() 7, so a caller must not take every one of these calls for a success.
    const Case cases[] = {
        {"ChangeOutputSetting", [](CZvoFileDevice& d) { return d.ChangeOutputSetting(CSequenceMessage()); }, 0},
        {"CheckDevice", [](CZvoFileDevice& d) { return d.CheckDevice(); }, 0},
        {"SetDOutput", [](CZvoFileDevice& d) { return d.SetDOutput(1); }, 11},
        {"StartDacs", [](CZvoFileDevice& d) { return d.StartDacs(1, true, false); }, 0},
        {"StopDacs", [](CZvoFileDevice& d) { return d.StopDacs(1); }, 0},
        {"Pause", [](CZvoFileDevice& d) { return d.Pause(); }, 0},
        {"PreStartSetup", [](CZvoFileDevice& d) { return d.PreStartSetup(nullptr); }, 0},
        {"SetInputMode", [](CZvoFileDevice& d) { return d.SetInputMode(); }, 0},
        {"InitializeDevice", [](CZvoFileDevice& d) { return d.InitializeDevice(); }, 7},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.call(device), c.code) << c.name;
    EXPECT_NE(Trace().find("CZvoFileDevice::SetInputMode() entered\n"), std::string::npos);
    EXPECT_FALSE(device.SyncStatus(true, true, true));
}

TEST_F(ZvoFileDevice, ThePlaybackEntryBuildsChannelsAndPacing)
{
    struct Case
    {
        const char* name;
        std::string text;
        std::vector<wxString> names;
        float speed;
        int64_t paced_rate;
        // Whole milliseconds between releases: 1000 / speed rounded down, but not below 10. A
        // speed of 30 gives 33 and 3 gives 333, while 250 would give 4 and is held at 10.
        int interval_ms;
        size_t samples;
    };
    // The table also fixes the defaults. A header without SPEED means 1000, one without
    // NUM_CHANNELS means four channels, a channel without a name is called BNC, and surplus names
    // are dropped. Samples are counted as single values and not as rows, so two channels with
    // three rows give 6.
    const Case cases[] = {
        {"two named channels at 1000",
         "SPEED 1000\nNUM_CHANNELS 2\nCH_OPTIONS A B\nEND_HEADER\n1 2 3 4 5 6\n",
         {"A", "B"},
         1000,
         1000,
         10,
         6},
        {"250 paced at 250 every 10 ms", "SPEED 250\nNUM_CHANNELS 1\nEND_HEADER\n1\n", {"BNC"}, 250, 250, 10, 1},
        {"150", "SPEED 150\nNUM_CHANNELS 1\nEND_HEADER\n1\n", {"BNC"}, 150, 150, 10, 1},
        {"100", "SPEED 100\nNUM_CHANNELS 1\nEND_HEADER\n1\n", {"BNC"}, 100, 100, 10, 1},
        {"30 paced every 33 ms", "SPEED 30\nNUM_CHANNELS 1\nEND_HEADER\n1\n", {"BNC"}, 30, 30, 33, 1},
        {"3", "SPEED 3\nNUM_CHANNELS 1\nEND_HEADER\n1\n", {"BNC"}, 3, 3, 333, 1},
        {"one name for three channels",
         "NUM_CHANNELS 3\nCH_OPTIONS Flow\nEND_HEADER\n1 2 3\n",
         {"Flow", "BNC", "BNC"},
         1000,
         1000,
         10,
         3},
        {"more names than channels", "NUM_CHANNELS 1\nCH_OPTIONS P Q\nEND_HEADER\n1\n", {"P"}, 1000, 1000, 10, 1},
        {"the default header", "END_HEADER\n1 2 3 4 5 6 7 8\n", {"BNC", "BNC", "BNC", "BNC"}, 1000, 1000, 10, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        prompts.file_answers = {wxT("/data/run.zvoply")};
        // A new recorder for each case starts its counts at zero. The two calls that end at depth
        // 0 are one begin and one end of the busy state, so a load must not leave it switched on.
        zvotest::UiRecorder ui;
        auto device = Loaded(c.text);
        EXPECT_EQ(ui.busy_calls, 2);
        EXPECT_EQ(ui.busy_depth, 0);
        EXPECT_EQ(ModeNames(*device), c.names);
        // A loaded entry gives its channels code 3, whereas the channels made at creation carry
        // code 0. This tells rebuilt channels from the initial ones even when both are named BNC.
        EXPECT_EQ(ModeCodes(*device), std::vector<unsigned>(c.names.size(), 3u));
        EXPECT_EQ(ModeOf(device->m_analog_channels[0]).unit, "Volts");
        EXPECT_EQ(ModeOf(device->m_analog_channels[0]).slope, 1.0f);
        EXPECT_EQ(device->m_num_file_channels, static_cast<int>(c.names.size()));
        EXPECT_EQ(device->m_max_speed, c.speed);
        EXPECT_EQ(device->m_single_device_rate, c.speed);
        EXPECT_EQ(device->m_chain_rate, c.speed);
        EXPECT_EQ(device->m_pacing.GetRate(), c.paced_rate);
        EXPECT_EQ(device->m_release_interval_ms, c.interval_ms);
        EXPECT_EQ(device->m_samples.size(), c.samples);
        EXPECT_EQ(device->GetDeviceName(), "ZVOFile");
        EXPECT_EQ(device->m_serial_number, "/data/run.zvoply") << "the path chosen, not the entry's name";
        // Kind 'b' is the message box. The file question from the creation is expected in the
        // list, but a successful load must not add a box.
        for (const auto& asked : prompts.asked)
            EXPECT_NE(asked.kind, 'b');
        prompts.asked.clear();
    }
}

// An entry without samples still rebuilds the channels from its header; an entry that cannot
// be played, or one of another name, leaves the device as it was.
TEST_F(ZvoFileDevice, EntriesThatCannotBePlayed)
{
    struct Case
    {
        const char* name;
        std::string text;
        wxString entry_name;
        bool box;
        std::vector<wxString> names;
    };
    // The names the device holds from the valid entry loaded first. In the table they also mark
    // the cases in which nothing may change.
    const std::vector<wxString> before = {"A", "B"};
    // There are two kinds of failure. A header with rate 0 or 66 channels is refused before the
    // device is touched, so the old channels, samples and speed stay. A header that is usable but
    // followed by no samples has already replaced the channels and emptied the samples when the
    // load fails. An entry of another name is turned down without a message box.
    const Case cases[] = {
        {"no END_HEADER", "NUM_CHANNELS 3\n1 2 3\n", wxT("playback.txt"), true, {"BNC", "BNC", "BNC"}},
        {"nothing numeric", "NUM_CHANNELS 1\nCH_OPTIONS X\nEND_HEADER\n--\n", wxT("playback.txt"), true, {"X"}},
        {"a rate of 0", "SPEED 0\nEND_HEADER\n1 2 3 4\n", wxT("playback.txt"), true, before},
        {"66 channels", "NUM_CHANNELS 66\nEND_HEADER\n1\n", wxT("playback.txt"), true, before},
        {"another entry", "END_HEADER\n1 2 3 4\n", wxT("settings.txt"), false, before},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto device = Loaded("SPEED 500\nNUM_CHANNELS 2\nCH_OPTIONS A B\nEND_HEADER\n1 2\n");
        // Building the device has already recorded its file question, which would spoil the count
        // of one box below.
        prompts.asked.clear();
        prompts.box_answers = {wxOK};
        EXPECT_EQ(zvotest::LoadPlayback(*device, c.text, c.entry_name), 7);
        EXPECT_EQ(ModeNames(*device), c.names);
        if (c.box) {
            ASSERT_EQ(prompts.asked.size(), 1u);
            EXPECT_EQ(prompts.asked[0].kind, 'b');
            EXPECT_EQ(prompts.asked[0].text, "Error reading playback file");
            EXPECT_EQ(prompts.asked[0].caption, "Message");
            EXPECT_EQ(prompts.asked[0].style, wxOK | wxCENTRE);
        } else {
            EXPECT_TRUE(prompts.asked.empty());
        }
        // The expected names decide which state to check: unchanged names go with the old samples
        // and speed, and new names go with an empty sample list.
        if (c.names == before) {
            EXPECT_EQ(device->m_samples, (std::vector<float>{1, 2}));
            EXPECT_EQ(device->m_max_speed, 500.0f);
        } else {
            EXPECT_TRUE(device->m_samples.empty());
        }
    }
}

TEST_F(ZvoFileDevice, AnEntryNameThatHoldsThePlaybackNameIsRead)
{
    CZvoFileDevice device(0);
    // The name is matched by what it contains, so an entry inside a folder is accepted as well.
    EXPECT_EQ(zvotest::LoadPlayback(device, "NUM_CHANNELS 1\nEND_HEADER\n4\n", wxT("run/playback.txt")), 0);
    EXPECT_EQ(device.m_samples, std::vector<float>{4});
}

TEST_F(ZvoFileDevice, ReleasedRowsAreHandedOver)
{
    struct Case
    {
        const char* name;
        std::string text;
        std::vector<int> used;
        // Rows that are averaged into one frame handed over.
        int averaging;
        // Rows, not frames: with an averaging of 2, four released rows make two frames.
        int released;
        // Room in the caller's buffer, counted in values over all used channels. Only whole frames
        // are written, so 5 values with two channels hold 2 frames, and the third released row
        // stays for a later read.
        int capacity;
        std::vector<float> values;
    };
    const std::string four = "NUM_CHANNELS 4\nEND_HEADER\n11 12 13 14\n21 22 23 24\n31 32 33 34\n";
    const std::string two = "NUM_CHANNELS 2\nEND_HEADER\n1 2 3 4 5 6\n";
    // The averaging cases follow the rows around the end of the file. Column 0 gives 11, 21, 31
    // and then 11 again, so two rows per frame yield 16 and 21. Column 1 with four rows per frame
    // yields (12+22+32+12)/4 = 19.5 and then (22+32+12+22)/4 = 22. With three rows released and
    // two needed per frame, only 16 comes out.
    const Case cases[] = {
        {"every row released", two, {0, 1}, 1, 3, 100, {1, 2, 3, 4, 5, 6}},
        {"only the rows released", two, {0, 1}, 1, 2, 100, {1, 2, 3, 4}},
        {"the frames that fit", two, {0, 1}, 1, 3, 5, {1, 2, 3, 4}},
        {"the first two of four columns", four, {0, 1}, 1, 2, 100, {11, 12, 21, 22}},
        {"each channel takes its own column", four, {2, 3}, 1, 2, 100, {13, 14, 23, 24}},
        {"in the order of the used list", four, {3, 0}, 1, 2, 100, {14, 11, 24, 21}},
        {"after the last row the first", four, {1}, 1, 5, 100, {12, 22, 32, 12, 22}},
        {"the mean of two rows per frame", four, {0}, 2, 4, 100, {16, 21}},
        {"a part of a frame waits", four, {0}, 2, 3, 100, {16}},
        {"four rows per frame, across the end", four, {1}, 4, 8, 100, {19.5f, 22}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto device = Loaded(c.text);
        // The channels in use and the averaging are set before the counters, since they decide how
        // many rows one frame consumes.
        zvotest::UseChannels(*device, c.used, c.averaging);
        device->m_running = true;
        device->m_frames_released = c.released;
        const zvotest::ReadResult read = zvotest::ReadFrames(*device, c.capacity);
        EXPECT_EQ(read.code, 0);
        EXPECT_EQ(read.frames * static_cast<int>(c.used.size()), static_cast<int>(c.values.size()));
        EXPECT_EQ(read.values, c.values);
        // The delivered counter advances by frames handed over, so under averaging it stays below
        // the count of released rows even when every row was used.
        EXPECT_EQ(device->m_frames_delivered.load(), read.frames);
    }
}

TEST_F(ZvoFileDevice, NothingReleasedWaitsWhileRunningAndEndsAfterTheStop)
{
    struct Case
    {
        const char* name;
        int released;
        bool running;
        int code;
    };
    // The code depends on two things: whether undelivered rows remain and whether the replay runs.
    // With none left, -3 tells the reader to try again and 47 tells it that the replay is over.
    const Case cases[] = {
        {"running", 0, true, -3},
        {"stopped", 0, false, 47},
        {"all delivered, running", 3, true, -3},
        {"all delivered, stopped", 3, false, 47},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto device = Loaded("NUM_CHANNELS 1\nEND_HEADER\n1 2 3\n");
        zvotest::UseChannels(*device, {0});
        device->m_running = true;
        device->m_frames_released = c.released;
        // Drains the released rows while the replay still counts as running, so that the read
        // under test finds released and delivered equal at 3 and not merely both at 0.
        if (c.released > 0)
            ASSERT_EQ(zvotest::ReadFrames(*device, 10).frames, c.released);
        device->m_running = c.running;
        const zvotest::ReadResult read = zvotest::ReadFrames(*device, 10);
        EXPECT_EQ(read.code, c.code);
        // ReadFrames() hands in -1 frames and a buffer full of -99, so these values still being
        // there proves that the device wrote to neither.
        EXPECT_EQ(read.frames, -1) << "frames untouched";
        EXPECT_EQ(read.buffer, std::vector<float>(10, -99.0f)) << "values untouched";
    }
}

TEST_F(ZvoFileDevice, AReplayWithoutSamplesDeliversNothing)
{
    CZvoFileDevice device(0);
    zvotest::UseChannels(device, {0, 1});
    device.m_running = true;
    device.m_frames_released = 5;
    const zvotest::ReadResult read = zvotest::ReadFrames(device, 10);
    // Unlike an empty wait, this is a success with zero frames: five rows count as released, but
    // there is no row to take them from.
    EXPECT_EQ(read.code, 0);
    EXPECT_EQ(read.frames, 0);
}

// A pacing step releases what fell due by the clock, then pauses; here each pause moves the
// clock by what it asked for, as real time would. Nothing is due before a replay started.
TEST_F(ZvoFileDevice, OnePacingStepOnTheCallersThread)
{
    // The scale of 0 keeps the pauses from costing real time; the observer still receives the
    // length asked for and moves the test's clock by it.
    CDeviceSleep::SetScale(0);
    std::atomic<int64_t> now_us{5000000};
    CDeviceSleep::SetObserver([&](int ms) { now_us += int64_t(ms) * 1000; });
    const struct
    {
        const char* text;
        // Rows released after each of four steps, and after a fifth one second late.
        std::vector<int64_t> released;
        // Four pauses plus one second after the start. At 1000 rows per second that is 1.04 s and
        // 1040 rows; at 360 it is 374.4, rounded down to 374.
        int64_t late;
    } cases[] = {
        {"SPEED 1000\nNUM_CHANNELS 1\nEND_HEADER\n1\n", {0, 10, 20, 30}, 1040},
        // 3.6 rows every 10 ms: the fractions carry over.
        {"SPEED 360\nNUM_CHANNELS 1\nEND_HEADER\n1\n", {0, 3, 7, 10}, 374},
        // Steps of 33 ms: 0.99, 1.98, 2.97 rows due; 1.132 s late, 33.96.
        {"SPEED 30\nNUM_CHANNELS 1\nEND_HEADER\n1\n", {0, 0, 1, 2}, 33},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        auto device = Loaded(c.text);
        device->SetClock([&] { return now_us.load(); });
        // This step releases nothing but still pauses, so the clock moves on before Start(). The
        // counts below are right only if time is measured from Start() and not from the first
        // step.
        EXPECT_EQ(device->OnRecordTimer(), 0);
        EXPECT_EQ(device->m_frames_released.load(), 0) << "no replay yet";
        device->m_pacing.Start();
        std::vector<int64_t> released;
        for (int step = 0; step < 4; ++step) {
            // Each step releases first and pauses afterwards. The first one therefore sees no time
            // passed and releases 0, and the second sees one whole interval.
            EXPECT_EQ(device->OnRecordTimer(), 0);
            released.push_back(device->m_frames_released.load());
        }
        EXPECT_EQ(released, c.released);
        // A step that comes a second late releases all that fell due meanwhile at once.
        now_us += 1000000;
        device->OnRecordTimer();
        EXPECT_EQ(device->m_frames_released.load(), c.late);
    }
    // The observer refers to the local clock, so it must be removed before this function returns.
    // Both settings are global and would also change the pauses of later tests.
    CDeviceSleep::SetObserver(nullptr);
    CDeviceSleep::SetScale(1);
}

TEST_F(ZvoFileDevice, AStartWithoutAThreadFails)
{
    auto device = Loaded("NUM_CHANNELS 1\nEND_HEADER\n1\n");
    // Armed only after the load, so that the refusal meets the start of the replay and nothing
    // earlier.
    CDeviceThreadStarter::RefuseNextStarts(1);
    EXPECT_EQ(device->StartAcquisition(0), 23);
    EXPECT_FALSE(device->m_running.load());
    // A start that succeeds writes this line, so its absence shows that the trace comes after the
    // thread has been started. m_running must be false as well, or a reader would keep waiting for
    // rows that no thread releases.
    EXPECT_EQ(Trace().find("CZvoFileDevice::StartAcquisition() entered"), std::string::npos);
}

TEST_F(ZvoFileDevice, StopFreesTheRawBufferAndBothStopsAreTraced)
{
    auto device = Loaded("NUM_CHANNELS 1\nEND_HEADER\n1\n");
    // Allocated by hand, because no acquisition ran that could have done it. The size is set along
    // with it, since the two fields must agree.
    device->m_raw_buffer.reset(new uint8_t[16]);
    device->m_raw_buffer_size = 16;
    // Must come before Stop(): it is expected to leave the buffer in place, which could no longer
    // be seen once Stop() has freed it.
    EXPECT_EQ(device->StopADConly(), 0);
    EXPECT_TRUE(device->m_raw_buffer);
    EXPECT_EQ(device->Stop(), 0);
    EXPECT_FALSE(device->m_raw_buffer);
    EXPECT_EQ(device->m_raw_buffer_size, 0u);
    const std::string trace = Trace();
    const size_t first = trace.find("CZvoFileDevice::Stop() entered\n");
    ASSERT_NE(first, std::string::npos);
    // Both stops are expected under the same text, so the second search starts just behind the
    // beginning of the first match.
    EXPECT_NE(trace.find("CZvoFileDevice::Stop() entered\n", first + 1), std::string::npos);
}
