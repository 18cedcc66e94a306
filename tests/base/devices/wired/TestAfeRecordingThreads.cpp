// The analog-front-end streams through the transport's reader thread: the read rules,
// calibrated 32-bit samples, oversampling, a read whose wait the run flag ends; and whole
// recordings from the host selection's list form, the K7V line and the Kondel recorder among
// them (a lost unit:
// TestWiredUnplugRecordingThreads).
#include "AfeTestBench.h"

#include "../../data/BufferFileBytes.h"
#include "CAcquisitionModule.h"
#include "CAcquisitionSettings.h"
#include "CKeyStateQuery.h"
#include "SimKondelUnit.h"
#include "ZvoRecordingRun.h"

#include <atomic>
#include <cmath>
#include <vector>

namespace {

using namespace wiredtest::afemodels;

class AfeRecordingThreads : public wiredtest::AfeTest
{
protected:
    void TearDown() override
    {
        CDeviceSleep::SetObserver(nullptr);
        wiredtest::AfeTest::TearDown();
    }

    // Prepared and started on an unpaced unit streaming `sub_samples` converter frames;
    // waits until the transport holds them all.
    std::unique_ptr<CzvoAfeDevice> Recording(int model, unsigned long long inputs, double speed, int64_t sub_samples)
    {
        Plug(model);
        auto device = Identified(model);
        EXPECT_EQ(Prepare(*device, inputs, speed), 0);
        StartUnpaced(*device, sub_samples);
        const int64_t bytes = sub_samples * 4 * static_cast<int64_t>(std::bitset<64>(inputs).count());
        EXPECT_TRUE(usbtest::WaitFor([&] { return device->m_usb.GetNumOfBytesAvailable() >= bytes; }));
        return device;
    }

    // The prepared device started on its unit, which streams `sub_samples` converter frames
    // as fast as they are read.
    void StartUnpaced(CzvoAfeDevice& device, int64_t sub_samples)
    {
        m_sim->SetPaced(false);
        m_sim->SetSampleLimit(sub_samples);
        EXPECT_EQ(device.PreStartSetup(nullptr), 0);
        EXPECT_EQ(device.StartAcquisition(0), 0);
    }

    int Read(CzvoAfeDevice& device, std::vector<float>& values, int& frames)
    {
        long event_frame = -1;
        wxString event_text;
        return device.ReadData(values.data(), static_cast<int>(values.size()), frames, event_frame, m_run, event_text);
    }

    std::atomic<int> m_run{1};
};

// Four inputs oversampled 4 times: a frame is 64 bytes. Three converter frames (48 bytes)
// are no frame: -3 for a read of what is there; eight give 2 frames; a read is cut to the
// capacity and says so.
TEST_F(AfeRecordingThreads, ReadRules)
{
    auto device = Recording(NESBRA, 0xF, 1000, 3);
    ASSERT_EQ(device->m_oversampling, 4);
    std::vector<float> values(400);
    int frames = 0;
    EXPECT_EQ(Read(*device, values, frames), -3);
    EXPECT_EQ(frames, 0);

    m_sim->SetSampleLimit(8);
    ASSERT_TRUE(usbtest::WaitFor([&] { return device->m_usb.GetNumOfBytesAvailable() >= 128; }));
    frames = 0;
    EXPECT_EQ(Read(*device, values, frames), 0);
    EXPECT_EQ(frames, 2);
    EXPECT_EQ(device->m_usb.GetNumOfBytesAvailable(), 0);

    m_sim->SetSampleLimit(8 + 4 * 100);
    ASSERT_TRUE(usbtest::WaitFor([&] { return device->m_usb.GetNumOfBytesAvailable() >= 6400; }));
    std::vector<float> small(10); // room for two frames of four values
    frames = 5;
    EXPECT_EQ(Read(*device, small, frames), 0);
    EXPECT_EQ(frames, 2);
    frames = 98;
    EXPECT_EQ(Read(*device, values, frames), 0);
    EXPECT_EQ(frames, 98);
    EXPECT_EQ(device->Stop(), 0);
}

// 0xFFFFFFFF is -1 on the EEG unit and 4294967295 on the others, through each input's
// calibration.
TEST_F(AfeRecordingThreads, ThirtyTwoBitSamplesCalibrated)
{
    const struct
    {
        int model;
        double speed;
        int mode;
        double raw;
    } cases[] = {{NESBRA, 1000, 1, 4294967295.0}, {500, 1000, 3, 4294967295.0}, {EEG, 500, 0, -1.0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.model);
        Plug(c.model);
        auto device = Identified(c.model);
        device->m_analog_channels[1].SetCurrentChannelMode(c.mode);
        ASSERT_EQ(Prepare(*device, 0x2, c.speed), 0);
        m_sim->SetAnalogSource([](int, uint64_t) { return 0xFFFFFFFFu; });
        StartUnpaced(*device, 40 * device->m_oversampling);
        std::vector<float> values(100);
        int frames = 40;
        ASSERT_EQ(Read(*device, values, frames), 0);
        ASSERT_EQ(frames, 40);
        const CAnalogInChannel& channel = device->m_analog_channels[1];
        const double expected = c.raw * channel.GetSlope() + channel.GetOffset();
        for (int k = 0; k < frames; ++k)
            ASSERT_NEAR(values[k], expected, 1e-5 * std::max(1.0, std::abs(expected))) << k;
        EXPECT_EQ(device->Stop(), 0);
    }
}

// A recorded frame is the mean of its converter frames: a pattern that repeats every four
// converter frames reads as its mean once the channel's low-pass has settled.
TEST_F(AfeRecordingThreads, OversamplingAverages)
{
    Plug(NESBRA);
    auto device = Identified(NESBRA);
    device->m_analog_channels[1].SetCurrentChannelMode(1); // 200mV, linear
    ASSERT_EQ(Prepare(*device, 0x2, 1000), 0);
    ASSERT_EQ(device->m_oversampling, 4);
    const uint32_t pattern[] = {8000000, 9000000, 8500000, 7500000};
    m_sim->SetAnalogSource([&pattern](int, uint64_t sub_sample) { return pattern[sub_sample % 4]; });
    StartUnpaced(*device, 4 * 400);
    std::vector<float> values(400);
    int frames = 400;
    ASSERT_EQ(Read(*device, values, frames), 0);
    ASSERT_EQ(frames, 400);
    const CAnalogInChannel& channel = device->m_analog_channels[1];
    const double mean = 8250000.0 * channel.GetSlope() + channel.GetOffset();
    for (int k = 200; k < frames; ++k)
        ASSERT_NEAR(values[k], mean, 1e-3) << k;
    EXPECT_EQ(device->Stop(), 0);
}

// A read waiting for 100 frames whose wait the run flag ends delivers the 10 frames the
// unit sent, in order, and says so.
TEST_F(AfeRecordingThreads, RunFlagEndsTheWait)
{
    auto device = Recording(EEG, 0x3, 500, 10);
    CDeviceSleep::SetObserver([this](int ms) {
        if (ms == 10)
            m_run.store(0);
    });
    std::vector<float> values(400);
    int frames = 100;
    EXPECT_EQ(Read(*device, values, frames), 0);
    EXPECT_EQ(m_run.load(), 0);
    ASSERT_EQ(frames, 10);
    // Input 2, the last one, carries the frame counter held for one frame.
    const CAnalogInChannel& counter = device->m_analog_channels[1];
    for (int k = 0; k < frames; ++k) {
        const double expected = k * 65536.0 * counter.GetSlope() + counter.GetOffset();
        ASSERT_NEAR(values[2 * k + 1], expected, 1e-6) << k;
    }
    CDeviceSleep::SetObserver(nullptr);
    EXPECT_EQ(device->Stop(), 0);
}

// ---- Whole recordings --------------------------------------------------------------------------

class AfeListedRecordings : public wiredtest::WiredTest
{
protected:
    void SetUp() override
    {
        wiredtest::WiredTest::SetUp();
        CDeviceSleep::SetScale(1.0); // a real recording: real pauses and waits
    }
    void TearDown() override
    {
        SimAfeUnit::RegisterSimulatedModels();
        SimKondelUnit::RegisterSimulatedModel();
        wiredtest::WiredTest::TearDown();
    }

    // The units of the choice found, each unit's frame counter held for `frame_length`
    // sub-samples.
    void Find(CAcquisitionModule& module, const char* choice, int units, int frame_length)
    {
        SimWiredUnit::RegisterModel(SimKondelUnit::MODEL, -1, [this](int, uint16_t vendor, uint16_t product) {
            auto unit = std::make_shared<SimKondelUnit>(vendor, product);
            m_kondels.push_back(unit);
            return unit;
        });
        for (int model : {35, 500, 29, 25}) {
            SimWiredUnit::RegisterModel(model, model == 29 ? 29 : (model == 25 ? 2 : -1),
                                        [this, frame_length](int which, uint16_t vendor, uint16_t product) {
                                            auto unit = std::make_shared<SimAfeUnit>(which, vendor, product);
                                            m_listed.push_back(unit);
                                            return unit;
                                        });
        }
        m_bus = std::dynamic_pointer_cast<SimUsbHost>(CUsbHostProvider::MakeHost(choice));
        ASSERT_NE(m_bus, nullptr);
        CUsbHostProvider::Set(m_bus);
        for (const auto& unit : m_listed)
            unit->SetFrameLength(frame_length);
        for (const auto& unit : m_kondels)
            unit->SetFrameLength(frame_length);
        ASSERT_EQ(module.FindDevices(false, std::bitset<32>(), true), 0);
        ASSERT_EQ(module.GetDevicesCount(), units);
    }

    std::vector<double> Saved(int mapped_index) const
    {
        return wiredtest::SavedValues(m_dir.File("blk0"), mapped_index);
    }

    // The frame counter of a saved channel: per_count units a count, one count a frame from
    // `from` on (the converter's low-pass delays a ramp but keeps its slope).
    static void ExpectOneCountPerFrame(const std::vector<double>& values, double per_count, size_t from,
                                       double tolerance)
    {
        ASSERT_GT(values.size(), from + 10);
        for (size_t k = from + 1; k < values.size(); ++k)
            ASSERT_NEAR((values[k] - values[k - 1]) / per_count, 1.0, tolerance) << k;
    }

    std::vector<std::shared_ptr<SimAfeUnit>> m_listed;
    std::vector<std::shared_ptr<SimKondelUnit>> m_kondels;
};

// Each model records from the list form through the recording worker: every input saved
// for every frame, the last input's counter one count a frame, the other inputs their
// known words.
TEST_F(AfeListedRecordings, EveryModelRecords)
{
    const struct
    {
        const char* choice;
        const char* name;
        double speed;
        int oversampling;
        int inputs;
        int mode; // of every input that has it
        // Units per count on the last input.
        double per_count;
        size_t settle;
        double tolerance;
    } cases[] = {
        {"sim:m35", "Nesbra", 1000, 4, 4, 1, 65536.0 * 400.0 / 16777215.0, 50, 1e-3},
        // Mode 3 of the fourth Tamrel input is its reversed 1200 mV range.
        {"sim:m500", "Tamrel", 1000, 4, 4, 3, -65536.0 * 2400.0 / 16777215.0, 50, 1e-3},
        {"sim:m29", "ZV-EEG", 500, 1, 24, 0, 65536.0 * 2.0 / 2147483392.0, 0, 1e-4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_listed.clear();
        CAcquisitionModule module;
        Find(module, c.choice, 1, c.oversampling);
        ASSERT_EQ(module.GetDeviceName(), c.name);
        {
            zvotest::RecordingRun run(module, m_dir.File("blk0"));
            zvotest::RecordingRun::Options options;
            options.speed = c.speed;
            options.analog_mode = c.mode;
            ASSERT_EQ(run.Prepare(options), 0);
            EXPECT_EQ(module.m_master_device->m_oversampling, c.oversampling);
            ASSERT_EQ(run.Start(), 0);
            ASSERT_TRUE(usbtest::WaitFor([&] { return run.FramesSaved() >= 300; }, 5000));
            run.Stop();
            EXPECT_FALSE(m_listed.front()->GetState().sampling);
            for (int input = 0; input < c.inputs; ++input)
                ASSERT_EQ(static_cast<int64_t>(Saved(input).size()), run.FramesSaved()) << input;
        }
        ExpectOneCountPerFrame(Saved(c.inputs - 1), c.per_count, c.settle, c.tolerance);
    }
}

// Two chained EEG units: ordered by their synchronisation lines, the first found leads;
// both record every frame.
TEST_F(AfeListedRecordings, TwoChainedEegUnits)
{
    CAcquisitionModule module;
    Find(module, "sim:m29x2", 2, 1);
    ASSERT_EQ(module.m_current_devices.size(), 2u);
    EXPECT_TRUE(module.m_current_devices[0]->m_sync_enabled);
    EXPECT_EQ(module.m_current_devices[0]->GetDeviceIndex(), 0);
    EXPECT_EQ(module.m_current_devices[1]->GetDeviceIndex(), 1);
    zvotest::RecordingRun run(module, m_dir.File("blk0"));
    zvotest::RecordingRun::Options options;
    options.speed = 500;
    ASSERT_EQ(run.Prepare(options), 0);
    ASSERT_EQ(run.Start(), 0);
    ASSERT_TRUE(usbtest::WaitFor([&] { return run.FramesSaved() >= 300; }, 5000));
    run.Stop();
    EXPECT_EQ(m_listed[0]->GetState().chain_role, 1);
    EXPECT_EQ(m_listed[1]->GetState().chain_role, 3);
    const double per_count = 65536.0 * 2.0 / 2147483392.0;
    ExpectOneCountPerFrame(Saved(23), per_count, 0, 1e-4);
    ExpectOneCountPerFrame(Saved(47), per_count, 0, 1e-4);
    EXPECT_EQ(Saved(47).size(), Saved(23).size());
}

// Model 25, eight inputs at 10000 samples/s in "DC-10kHz 2400mV".
TEST_F(AfeListedRecordings, K7VEightInputs)
{
    CAcquisitionModule module;
    Find(module, "sim:m25", 1, 1);
    ASSERT_EQ(module.GetDeviceName(), "ZV-ECG12v2");
    {
        zvotest::RecordingRun run(module, m_dir.File("blk0"));
        zvotest::RecordingRun::Options options;
        options.speed = 10000;
        options.analog_mode = 10;
        ASSERT_EQ(run.Prepare(options), 0);
        ASSERT_EQ(run.Start(), 0);
        ASSERT_TRUE(usbtest::WaitFor([&] { return run.FramesSaved() >= 3000; }, 5000));
        run.Stop();
        for (int input = 0; input < 8; ++input)
            ASSERT_EQ(static_cast<int64_t>(Saved(input).size()), run.FramesSaved()) << input;
    }
    ExpectOneCountPerFrame(Saved(7), 4800.0 / 65535.0, 0, 1e-2); // saved as floats
}

// The Kondel with every channel: six inputs, the audio output, the digital input. Without
// Shift and Control it is not found at all.
TEST_F(AfeListedRecordings, KondelAllChannels)
{
    CKeyStateQuery::Set([](wxKeyCode key) { return key == WXK_SHIFT || key == WXK_CONTROL; });
    CAcquisitionModule module;
    Find(module, "sim:m46", 1, 1);
    ASSERT_EQ(module.GetDeviceName(), "KONDEL");
    {
        zvotest::RecordingRun run(module, m_dir.File("blk0"));
        zvotest::RecordingRun::Options options;
        options.speed = 1000;
        options.output = true;
        options.digital = true;
        ASSERT_EQ(run.Prepare(options), 0);
        ASSERT_EQ(run.Start(), 0);
        ASSERT_TRUE(usbtest::WaitFor([&] { return run.FramesSaved() >= 300; }, 5000));
        run.Stop();
        // The analog inputs, the output (mapped 65) and the digital input (mapped 96).
        for (int channel : {0, 1, 2, 3, 4, 5, 65, 96})
            ASSERT_EQ(static_cast<int64_t>(Saved(channel).size()), run.FramesSaved()) << channel;
    }
    // Input 6 ("Event", 1 per 8388608 counts) holds the counter; the audio output reads 100
    // (63 counts), the digital input the low byte of its word.
    ExpectOneCountPerFrame(Saved(5), 1.0 / 8388608.0, 0, 1e-3);
    EXPECT_NEAR(Saved(65).back(), 100.0, 1e-3);
    EXPECT_EQ(Saved(96).back(), static_cast<double>(SimKondelUnit::DIGITAL_WORD & 0xFF));

    CKeyStateQuery::Set(nullptr);
    CAcquisitionModule hidden;
    hidden.FindDevices(false, std::bitset<32>(), true);
    EXPECT_EQ(hidden.GetDevicesCount(), 0);
}

} // namespace
