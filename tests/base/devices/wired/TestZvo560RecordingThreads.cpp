// The first recording from end to end: the simulated unit found on the simulated bus, its
// channels published and set up, a block set up, the unit started, read and saved on a
// thread of its own, and stopped (a unit unplugged while it records:
// TestWiredUnplugRecordingThreads).
#include "Zvo560TestBench.h"

#include "../../data/BufferFileBytes.h"
#include "CAcquisitionModule.h"
#include "ZvoRecordingRun.h"

#include <cmath>

namespace {

class Zvo560RecordingThreads : public wiredtest::Zvo560Test
{
protected:
    void SetUp() override
    {
        wiredtest::Zvo560Test::SetUp();
        CDeviceSleep::SetScale(1.0); // a real recording: real pauses and waits
        m_sim->SetFrameLength(10);   // a frame is 10 sub-samples at 1000 per second
    }
    std::vector<double> Values(int mapped_index) const
    {
        return wiredtest::SavedValues(m_dir.File("blk0"), mapped_index);
    }
    // The unit found, published and recording into the block, its output on `protocols`.
    void StartRecording(zvotest::RecordingRun& run, std::vector<CDacChannelSettings> protocols = {})
    {
        ASSERT_EQ(m_module.FindDevices(false, std::bitset<32>(), true), 0);
        ASSERT_EQ(m_module.GetDevicesCount(), 1);
        ASSERT_NE(m_module.m_master_device, nullptr);
        EXPECT_EQ(m_module.GetDeviceName(), "ZVO560");
        zvotest::RecordingRun::Options options;
        options.output = true;
        options.digital = true;
        options.protocols = std::move(protocols);
        ASSERT_EQ(run.Prepare(options), 0);
        EXPECT_EQ(run.m_settings.m_num_ain_available, 1);
        EXPECT_EQ(run.m_settings.m_num_dac_available, 1);
        EXPECT_EQ(run.m_settings.m_num_din_available, 1);
        EXPECT_EQ(m_module.m_master_device->m_oversampling, 10);
        EXPECT_EQ(m_module.m_master_device->m_num_channels_used, 3);
        ASSERT_EQ(run.Start(), 0);
    }

    CAcquisitionModule m_module;
};

TEST_F(Zvo560RecordingThreads, UnitToBufferFiles)
{
    zvotest::RecordingRun run(m_module, m_dir.File("blk0"));
    StartRecording(run);
    ASSERT_TRUE(usbtest::WaitFor([&] { return run.FramesSaved() >= 400; }, 5000));
    run.Stop();
    EXPECT_EQ(m_sim->GetState().sampling, false);

    const std::vector<double> analog = Values(0);
    const std::vector<double> output = Values(65);
    const std::vector<double> digital = Values(96);
    ASSERT_EQ(static_cast<int64_t>(analog.size()), run.FramesSaved());
    ASSERT_EQ(output.size(), analog.size());
    ASSERT_EQ(digital.size(), analog.size());
    // 40000 counts in ECG1 (±12.5 mV), the 3 V pulse of every frame, the frame counter.
    const double mv = 40000.0 * 25.0 / 65535.0 - 12.5;
    const double volts = 52428.0 * 10.0 / 65535.0 - 5.0;
    for (size_t k = 0; k < analog.size(); ++k) {
        ASSERT_NEAR(analog[k], mv, 1e-4) << k;
        ASSERT_NEAR(output[k], volts, 1e-4) << k;
        ASSERT_EQ(digital[k], static_cast<double>(k)) << k;
    }
}

// A train on the stimulator output, recorded at 1000 samples a second: the read-back shows
// its pulses at their programmed times and level from the first sample on, and 0 V between
// them and after the train.
TEST_F(Zvo560RecordingThreads, TheRecordedOutputShowsTheProgrammedTrain)
{
    // 3 V pulses of 2 ms every 50 ms, 8 to a train, two trains 100 ms apart.
    CDacChannelSettings train = wiredtest::TestProtocol(CDacChannelSettings::PROTOCOL_TRAIN, 0.048f);
    train.m_on_time = 0.002f;
    train.m_amplitude = 3.0f;
    train.m_num_pulses = 8;
    train.m_num_trains = 2;
    train.m_intertrain_duration = 0.1f;
    zvotest::RecordingRun run(m_module, m_dir.File("blk0"));
    StartRecording(run, {train});
    ASSERT_TRUE(usbtest::WaitFor([&] { return run.FramesSaved() >= 1200; }, 10000));
    run.Stop();

    const std::vector<double> output = Values(65);
    const std::vector<double> digital = Values(96);
    ASSERT_EQ(static_cast<int64_t>(output.size()), run.FramesSaved());
    // A train lasts 8 × 50 + 100 ms; the output's code of 3 V and of 0 V on its ±5 V scale.
    const double pulse = 52428.0 * 10.0 / 65535.0 - 5.0;
    const double rest = 32767.0 * 10.0 / 65535.0 - 5.0;
    for (size_t k = 0; k < output.size(); ++k) {
        const size_t r = k % 500;
        const bool in_pulse = k < 1000 && r < 400 && r % 50 < 2;
        ASSERT_NEAR(output[k], in_pulse ? pulse : rest, 1e-4) << k;
        ASSERT_EQ(digital[k], static_cast<double>(k)) << k;
    }
}

} // namespace
