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
        return zvotest::FileValues(
            zvotest::FileBytes(CDataChannel::GetBufferFileName(m_dir.File("blk0"), mapped_index)));
    }
    // The unit found, published and recording into the block.
    void StartRecording(zvotest::RecordingRun& run)
    {
        ASSERT_EQ(m_module.FindDevices(false, std::bitset<32>(), true), 0);
        ASSERT_EQ(m_module.GetDevicesCount(), 1);
        ASSERT_NE(m_module.m_master_device, nullptr);
        EXPECT_EQ(m_module.GetDeviceName(), "ZVO560");
        zvotest::RecordingRun::Options options;
        options.output = true;
        options.digital = true;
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

} // namespace
