// The model-30 stream through the transport's reader thread: constant counts in the
// reversed calibration and the digital word per frame; one recording end to end from the
// host selection's list form (unplugged while it records: TestWiredUnplugRecordingThreads).
#include "WiredRecordingTestBench.h"
#include "Zvo560ZTestBench.h"

#include "CAcquisitionSettings.h"

namespace {

class Zvo560ZRecordingThreads : public wiredtest::RecordingThreadsTest<wiredtest::Zvo560ZTest, SimZvo560ZUnit>
{
protected:

    // Prepares and starts the driver on an unpaced unit streaming `sub_samples` sub-samples
    // of the analog and digital words; waits until the transport holds them all.
    void Record(CZvo560ZDevice& device, int64_t sub_samples)
    {
        ASSERT_EQ(Prepare(device, true, 1000.0), 0);
        wiredtest::StartUnpaced(*m_sim, device, sub_samples, 4 * sub_samples);
    }

    // The unit the list form makes, kept for the test; found and recording at 1000 samples
    // per second (oversampled ten times) with the digital input.
    void StartFromList(CAcquisitionModule& module, zvotest::RecordingRun& run) override
    {
        ASSERT_NO_FATAL_FAILURE(FindListedUnit(module, 30, 2, "ZVO560Z", m_listed));
        zvotest::RecordingRun::Options options;
        options.digital = true;
        ASSERT_EQ(run.Prepare(options), 0);
        EXPECT_EQ(module.m_master_device->m_oversampling, 10);
        ASSERT_EQ(run.Start(), 0);
    }
};

// A count comes out reversed: +500 µV at 0, -500 µV at 65535; the digital word is the
// frame's first; a read that asks for nothing takes nothing.
TEST_F(Zvo560ZRecordingThreads, DecodeThroughTheReader)
{
    const struct
    {
        uint16_t count;
        float microvolts;
    } cases[] = {{0, 500.0f}, {65535, -500.0f}, {32768, 500.0f - 32768.0f * 1000.0f / 65535.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count);
        auto device = Identified();
        const uint16_t count = c.count;
        m_sim->SetAnalogSource([count](uint64_t) { return count; });
        m_sim->SetDigitalSource([](uint64_t sub_sample) { return static_cast<uint16_t>(sub_sample / 10 + 5); });
        Record(*device, 10 * 40);

        std::vector<float> values(1024);
        ExpectEmptyRead(*device, values);
        EXPECT_EQ(device->m_usb.GetNumOfBytesAvailable(), 4 * 400);

        const int frames = ReadInto(*device, values);
        ASSERT_EQ(frames, 40);
        ASSERT_EQ(device->m_num_channels_used, 2);
        for (int k = 0; k < frames; ++k) {
            ASSERT_NEAR(values[2 * k], c.microvolts, 1e-2f) << k;
            ASSERT_EQ(values[2 * k + 1], static_cast<float>(k + 5)) << k;
        }
        EXPECT_EQ(device->Stop(), 0);
    }
}

TEST_F(Zvo560ZRecordingThreads, ListedUnitToBufferFiles)
{
    CAcquisitionModule module;
    zvotest::RecordingRun run(module, m_dir.File("blk0"));
    ASSERT_NO_FATAL_FAILURE(RecordListed(module, run, 400));

    const std::vector<double> analog = ValuesOf(m_dir, 0);
    const std::vector<double> digital = ValuesOf(m_dir, CAcquisitionSettings::FIRST_DIGITAL_INDEX);
    ASSERT_EQ(static_cast<int64_t>(analog.size()), run.FramesSaved());
    ASSERT_EQ(digital.size(), analog.size());
    const double microvolts = 500.0 - 40000.0 * 1000.0 / 65535.0;
    for (size_t k = 0; k < analog.size(); ++k) {
        ASSERT_NEAR(analog[k], microvolts, 1e-2) << k;
        ASSERT_EQ(digital[k], static_cast<double>(k)) << k;
    }
}

} // namespace
