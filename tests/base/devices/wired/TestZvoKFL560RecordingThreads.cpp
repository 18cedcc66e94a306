// The model-23 stream through the transport's reader thread: the four inputs, the 12-bit
// read-back with its top bits cleared and the digital word per frame; one recording end to
// end from the host selection's list form with the frame counter in the digital word (a unit
// unplugged while it records: TestWiredUnplugRecordingThreads).
#include "WiredRecordingTestBench.h"
#include "ZvoKFL560TestBench.h"

#include "CAcquisitionSettings.h"

#include <cmath>

namespace {

class ZvoKFL560RecordingThreads
    : public wiredtest::RecordingThreadsTest<wiredtest::ZvoKFL560Test, SimZvoKFL560Unit>
{
protected:

    // The unit the list form makes, kept for the test; found and recording its four inputs
    // and the digital input at 1000 samples per second (no oversampling), the counter moving
    // every sub-sample.
    void StartFromList(CAcquisitionModule& module, zvotest::RecordingRun& run) override
    {
        ASSERT_NO_FATAL_FAILURE(FindListedUnit(module, 23, -1, "KF-560", m_listed));
        m_listed->SetFrameLength(1);
        zvotest::RecordingRun::Options options;
        options.digital = true;
        ASSERT_EQ(run.Prepare(options), 0);
        EXPECT_EQ(module.m_master_device->m_oversampling, 1);
        ASSERT_EQ(run.Start(), 0);
    }
};

double FlowVolts(unsigned count, unsigned full)
{
    return -5.0 + 10.0 * count / full;
}

// 100 samples per second oversampled ten times: each frame averages the inputs, keeps the
// read-back's 12-bit level and takes the digital word of its sub-samples.
TEST_F(ZvoKFL560RecordingThreads, DecodeThroughTheReader)
{
    struct Case
    {
        uint16_t count;
        uint16_t top_bits;
        float constant; // a protocol "Constant" fired by the preparation; NAN: "Off"
        unsigned level;
    };
    const Case cases[] = {
        {0, 0xF000, NAN, 0x800}, {65535, 0, NAN, 0x800}, {32768, 0x7000, NAN, 0x800}, {40000, 0xF000, 2.5f, 0xBFF}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.count << " " << c.top_bits);
        auto device = Identified();
        CDacChannelSettings& protocol = Protocol(*device);
        protocol.m_protocol =
            std::isnan(c.constant) ? CDacChannelSettings::PROTOCOL_OFF : CDacChannelSettings::PROTOCOL_CONSTANT;
        protocol.m_amplitude = std::isnan(c.constant) ? 0.0f : c.constant;
        const uint16_t count = c.count;
        m_sim->SetAnalogSource([count](uint64_t) { return count; });
        m_sim->SetDigitalSource([](uint64_t sub_sample) { return static_cast<uint16_t>(sub_sample / 10 + 5); });
        m_sim->SetReadBackTopBits(c.top_bits);
        ASSERT_EQ(Prepare(*device, 4, true, true, 100.0), 0);
        ASSERT_EQ(device->m_oversampling, 10);
        const int64_t sub_samples = 10 * 40;
        const int64_t bytes = 2 * 6 * sub_samples;
        ASSERT_NO_FATAL_FAILURE(wiredtest::StartUnpaced(*m_sim, *device, sub_samples, bytes));

        std::vector<float> values(1024);
        ExpectEmptyRead(*device, values);
        EXPECT_EQ(device->m_usb.GetNumOfBytesAvailable(), bytes);

        const int frames = ReadInto(*device, values);
        ASSERT_EQ(frames, 40);
        ASSERT_EQ(device->m_num_channels_used, 6);
        for (int k = 0; k < frames; ++k) {
            const float* frame = &values[static_cast<size_t>(6 * k)];
            for (int input = 0; input < 4; ++input)
                ASSERT_NEAR(frame[input], FlowVolts(c.count, 65535), 1e-3) << k << " " << input;
            ASSERT_NEAR(frame[4], FlowVolts(c.level, 4095), 1e-3) << k;
            ASSERT_EQ(frame[5], static_cast<float>(k + 5)) << k;
        }
        EXPECT_EQ(device->Stop(), 0);
    }
}

TEST_F(ZvoKFL560RecordingThreads, ListedUnitToBufferFiles)
{
    CAcquisitionModule module;
    zvotest::RecordingRun run(module, m_dir.File("blk0"));
    ASSERT_NO_FATAL_FAILURE(RecordListed(module, run, 400));

    const std::vector<double> digital = ValuesOf(m_dir, CAcquisitionSettings::FIRST_DIGITAL_INDEX);
    ASSERT_EQ(static_cast<int64_t>(digital.size()), run.FramesSaved());
    for (size_t k = 0; k < digital.size(); ++k)
        ASSERT_EQ(digital[k], static_cast<double>(k)) << k;
    for (int input = 0; input < 4; ++input) {
        SCOPED_TRACE(input);
        const std::vector<double> analog = ValuesOf(m_dir, input);
        ASSERT_EQ(analog.size(), digital.size());
        const double value = FlowVolts(32768u + 256u * static_cast<unsigned>(input + 1), 65535);
        for (size_t k = 0; k < analog.size(); ++k)
            ASSERT_NEAR(analog[k], value, 1e-4) << k;
    }
}

} // namespace
