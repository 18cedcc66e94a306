// A wired unit gone while it records, for every driver: chosen by the host selection's list
// form, found, published, set up and recording on a thread of its own when it is unplugged.
// The transport ends the stream and reports it once; the stop is clean and keeps every frame
// saved, in order, as a frame counter in a read-back, digital or analog word shows.
#include "WiredTestBench.h"

#include "../../data/BufferFileBytes.h"
#include "CAcquisitionModule.h"
#include "CAcquisitionSettings.h"
#include "ZvoRecordingRun.h"

#include <wx/app.h>

#include <chrono>
#include <cmath>
#include <ostream>
#include <thread>
#include <vector>

namespace {

struct UnplugRow
{
    const char* choice;
    const char* name;
    double speed;
    bool output;
    bool digital;
    // The saved channel that carries the counter, and its value per counter step.
    int counter_index;
    double per_count;
    // Frames per counter step (the bus holds a counter for 10 sub-samples), and the counter
    // of the first frame saved; -1 where the start drops a number of words first.
    int frames_per_count;
    int first_count;
};

std::ostream& operator<<(std::ostream& out, const UnplugRow& row)
{
    return out << row.name;
}

constexpr int DIGITAL = CAcquisitionSettings::FIRST_DIGITAL_INDEX;
constexpr int OUTPUT = CAcquisitionSettings::FIRST_STIM_INDEX;

const UnplugRow UNPLUG_ROWS[] = {
    // Ten sub-samples a frame: one count per frame.
    {"sim:m17", "ZVO560", 1000, true, true, DIGITAL, 1.0, 1, 0},
    {"sim:m30", "ZVO560Z", 1000, false, true, DIGITAL, 1.0, 1, 0},
    {"sim:m4", "ZVO376", 1000, true, true, OUTPUT, 20.0 / 4096.0, 1, 0},
    // No oversampling: one count per ten frames; the start of model 3 drops two sub-samples.
    // The impedance input is the counter itself (-5000/65535 µV per count), after the drain
    // read of 64 words.
    {"sim:m3", "ZVO472", 1000, true, false, OUTPUT, 10.0 / 4096.0, 10, 0},
    {"sim:m31", "ZV-560F", 10000, false, false, 0, -5000.0 / 65535.0, 10, -1},
    {"sim:m23", "KF-560", 1000, false, true, DIGITAL, 1.0, 10, 0},
    {"sim:m7", "ZVO704", 1000, true, true, OUTPUT, 10.0 / 32768.0, 10, 0},
    {"sim:m12", "ZVO808", 1000, true, true, DIGITAL, 1.0, 10, 0},
    {"sim:m10", "DLK800", 1000, false, true, DIGITAL, 1.0, 10, 0},
    {"sim:m11", "804", 1000, false, true, DIGITAL, 1.0, 10, 0},
    // The stimulator unit's first monitor input carries the counter in raw counts.
    {"sim:m44", "Pavon-Stimulation", 1000, true, false, 0, 1.0, 10, 0},
    // The EEG unit records at 500 samples/s without oversampling; its last input ("EM", 2 V
    // full scale) streams the counter in steps of 65536 counts.
    {"sim:m29", "ZV-EEG", 500, false, false, 23, 65536.0 * 2.0 / 2147483392.0, 10, 0},
};

class WiredUnplugRecordingThreads : public wiredtest::WiredTest, public ::testing::WithParamInterface<UnplugRow>
{
protected:
    void SetUp() override
    {
        wiredtest::WiredTest::SetUp();
        CDeviceSleep::SetScale(1.0); // a real recording: real pauses and waits
    }
};

TEST_P(WiredUnplugRecordingThreads, StreamEndsOnceAndTheStopKeepsEveryFrame)
{
    const UnplugRow& row = GetParam();
    CAcquisitionModule module;
    zvotest::RecordingRun run(module, m_dir.File("blk0"));
    m_bus = std::dynamic_pointer_cast<SimUsbHost>(CUsbHostProvider::MakeHost(row.choice));
    ASSERT_NE(m_bus, nullptr);
    CUsbHostProvider::Set(m_bus);
    ASSERT_EQ(module.FindDevices(false, std::bitset<32>(), true), 0);
    ASSERT_EQ(module.GetDevicesCount(), 1);
    ASSERT_EQ(module.GetDeviceName(), row.name);
    zvotest::RecordingRun::Options options;
    options.speed = row.speed;
    options.output = row.output;
    options.digital = row.digital;
    ASSERT_EQ(run.Prepare(options), 0);
    ASSERT_EQ(run.Start(), 0);

    wiredtest::HardwareErrors errors;
    CUSB& usb = module.m_master_device->m_usb;
    usb.SetNextHandler(&errors);
    ASSERT_TRUE(usbtest::WaitFor([&] { return run.FramesSaved() >= 100; }, 5000));
    m_bus->Unplug(0);
    ASSERT_TRUE(usbtest::WaitFor([&] { return !usb.IsRecording(); }, 3000));
    EXPECT_EQ(usb.GetThreadError(), 17);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    ASSERT_NE(wxAppConsole::GetInstance(), nullptr);
    wxAppConsole::GetInstance()->ProcessPendingEvents();
    EXPECT_EQ(errors.count, 1);
    run.Stop();
    usb.SetNextHandler(nullptr);

    const std::vector<double> saved = wiredtest::SavedValues(m_dir.File("blk0"), row.counter_index);
    ASSERT_EQ(static_cast<int64_t>(saved.size()), run.FramesSaved());
    ASSERT_FALSE(saved.empty());
    std::vector<double> counts;
    for (double value : saved) {
        const double count = value / row.per_count;
        // A read-back carries the counter within its calibration's rounding.
        EXPECT_NEAR(count, std::round(count), 0.05);
        counts.push_back(std::round(count));
    }
    if (row.first_count >= 0)
        EXPECT_EQ(counts[0], static_cast<double>(row.first_count));
    // The first counter step may come before a whole step of frames; from there on one step
    // every frames_per_count frames, none lost.
    size_t phase = 0;
    while (phase < counts.size() && counts[phase] == counts[0])
        ++phase;
    const size_t step = static_cast<size_t>(row.frames_per_count);
    ASSERT_LE(phase, step);
    const size_t shift = (step - phase) % step;
    for (size_t k = 0; k < counts.size(); ++k)
        ASSERT_EQ(counts[k], counts[0] + static_cast<double>((k + shift) / step)) << k;
}

INSTANTIATE_TEST_SUITE_P(EveryDriver, WiredUnplugRecordingThreads, ::testing::ValuesIn(UNPLUG_ROWS));

} // namespace
