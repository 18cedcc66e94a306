// A bio-amplifier recorder's recording from end to end: found on its bus, all ten inputs,
// both outputs and the digital input recorded in real time into the block's files with the
// current output's train starting with the recording; a loss of compliance becomes a mark at
// its sample; and the unit unplugged while it records.
#include "Zvo648TestBench.h"

#include "../../data/BufferFileBytes.h"
#include "CAcquisitionModule.h"
#include "CBlock.h"
#include "ZvoRecordingRun.h"

#include <wx/app.h>

#include <chrono>
#include <cmath>
#include <thread>

namespace {

// A train of the current output: 8 mA, pulses of 5 ms every 20 ms, 4 a train, trains 100 ms
// apart, 100 trains.
CDacChannelSettings RecordedTrain648()
{
    CDacChannelSettings p = wiredtest::TestProtocol(CDacChannelSettings::PROTOCOL_HV_TRAIN, 0.015f);
    p.m_on_time = 0.005f;
    p.m_amplitude = 8.0f;
    p.m_num_pulses = 4;
    p.m_num_trains = 100;
    p.m_intertrain_duration = 0.1f;
    return p;
}

// Whether sample k of the recording falls in a pulse of that train (the unit's 20 µs steps,
// one recorded sample per millisecond, the train from the first sample on).
bool InPulse648(size_t k)
{
    const size_t train_length = 3 * 20 + 5 + 15 + 100;
    const size_t r = k % train_length;
    return r < 4 * 20 && r % 20 < 5;
}

class Zvo648RecordingThreads : public wiredtest::Zvo648Test
{
protected:
    void SetUp() override
    {
        wiredtest::Zvo648Test::SetUp();
        CDeviceSleep::SetScale(1.0); // a real recording: real pauses and waits
        NewBus();
        m_sim->SetPaced(true);
    }
    std::vector<double> Values(int mapped_index) const
    {
        return wiredtest::SavedValues(m_dir.File("blk0"), mapped_index);
    }
    void StartRecording(zvotest::RecordingRun& run)
    {
        ASSERT_EQ(m_module.FindDevices(false, std::bitset<32>(), true), 0);
        ASSERT_EQ(m_module.GetDevicesCount(), 1);
        auto* device = dynamic_cast<CZvo648Device*>(m_module.m_master_device);
        ASSERT_NE(device, nullptr);
        zvotest::RecordingRun::Options options;
        options.protocols = {CDacChannelSettings(), RecordedTrain648()};
        options.output = true;
        options.digital = true;
        options.start_stimulator = 3;
        ASSERT_EQ(run.Prepare(options), 0);
        EXPECT_EQ(run.m_settings.m_num_ain_available, 10);
        EXPECT_EQ(run.m_settings.m_num_dac_available, 2);
        EXPECT_EQ(device->m_oversampling, 1);
        EXPECT_EQ(device->m_num_channels_used, 13);
        ASSERT_EQ(run.Start(), 0);
    }

    CAcquisitionModule m_module;
};

TEST_F(Zvo648RecordingThreads, UnitToBufferFilesWithMarks)
{
    // Pulses of the fifth train's second pulse (sample 4 × 180 + 20 on) lose compliance.
    const uint64_t lost_at = 4 * 180 + 20;
    m_sim->LoseCompliance(lost_at, 3);
    zvotest::RecordingRun run(m_module, m_dir.File("blk0"));
    StartRecording(run);
    ASSERT_TRUE(usbtest::WaitFor([&] { return run.FramesSaved() >= 1500; }, 10000));
    run.Stop();
    EXPECT_FALSE(m_sim->GetState().sampling);

    const std::vector<double> input3 = Values(2);
    const std::vector<double> output1 = Values(65);
    const std::vector<double> output2 = Values(66);
    const std::vector<double> digital = Values(96);
    ASSERT_EQ(static_cast<int64_t>(output1.size()), run.FramesSaved());
    ASSERT_EQ(output2.size(), output1.size());
    ASSERT_EQ(digital.size(), output1.size());
    ASSERT_EQ(input3.size(), output1.size());
    const double input3_volts = (32768.0 + 256.0 * 3) * 20.0 / 65535.0 - 10.0;
    for (size_t k = 0; k < output1.size(); ++k) {
        ASSERT_NEAR(input3[k], input3_volts, 1e-3) << k;
        // Output 1's read-back counts the unit's sub-samples: none lost or doubled.
        const double code = 32768.0 + static_cast<double>(k & 0x7FFF);
        ASSERT_NEAR(output1[k], code * 20.0 / 65535.0 - 10.0, 2e-4) << k;
        ASSERT_EQ(digital[k], static_cast<double>(k & 0xFF)) << k;
        ASSERT_NEAR(output2[k], InPulse648(k) ? 8.0 * 1.005 : 0.0, 1e-4) << k;
    }
    const std::vector<CMark>& marks = run.Marks();
    ASSERT_EQ(marks.size(), 1u);
    EXPECT_EQ(marks[0].m_text, "Out of Compliance");
    EXPECT_EQ(marks[0].m_sample_index, static_cast<int64_t>(lost_at));
}

// The unit gone while it records: one hardware-error event, the reading finds nothing more,
// and the stop is clean and keeps what was saved.
TEST_F(Zvo648RecordingThreads, UnplugWhileRecording)
{
    zvotest::RecordingRun run(m_module, m_dir.File("blk0"));
    StartRecording(run);
    wiredtest::HardwareErrors errors;
    CUSB& usb = m_module.m_master_device->m_usb;
    usb.SetNextHandler(&errors);
    ASSERT_TRUE(usbtest::WaitFor([&] { return run.FramesSaved() >= 100; }, 5000));
    m_bus->Unplug(0);
    ASSERT_TRUE(usbtest::WaitFor([&] { return !usb.IsRecording(); }, 3000));
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    wxAppConsole::GetInstance()->ProcessPendingEvents();
    EXPECT_EQ(errors.count, 1);

    run.Stop();
    usb.SetNextHandler(nullptr);
    const std::vector<double> digital = Values(96);
    EXPECT_EQ(static_cast<int64_t>(digital.size()), run.FramesSaved());
    for (size_t k = 0; k < digital.size(); ++k)
        ASSERT_EQ(digital[k], static_cast<double>(k & 0xFF)) << k;
}

} // namespace
