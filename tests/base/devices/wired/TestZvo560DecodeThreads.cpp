// The model-17 stream decoded through the transport's reader thread: calibrated constants,
// ramps, frame maxima and collected bits, frame counts and the limits of a read.
#include "Zvo560TestBench.h"

#include <atomic>

namespace {

using wiredtest::Use;

class Zvo560DecodeThreads : public wiredtest::Zvo560Test
{
protected:
    // Prepares and starts the driver on an unpaced unit that streams `sub_samples`
    // sub-samples, then waits until the transport holds them all.
    void Record(CZvo560Device& device, Use use, double speed, int64_t sub_samples, int frames = 4096)
    {
        ASSERT_EQ(Prepare(device, use, speed, frames), 0);
        const int words = (use.analog ? 1 : 0) + (use.output ? 1 : 0) + (use.digital ? 1 : 0);
        wiredtest::StartUnpaced(*m_sim, device, sub_samples, 2 * words * sub_samples);
    }
    // Reads as many frames as there are.
    std::vector<float> ReadAll(CZvo560Device& device, int& frames, int* code = nullptr)
    {
        frames = 0;
        long event_frame = -1;
        wxString event_text;
        int result = 0;
        std::vector<float> values = wiredtest::ReadFrames(device, m_run, 8192, frames, event_frame, event_text, result);
        if (code)
            *code = result;
        EXPECT_EQ(event_frame, -1); // this unit signals no events
        return values;
    }

    std::atomic<int> m_run{1};
};

// A constant count comes out as count × slope + offset of the mode (the low-pass starts
// settled and passes a constant), averaged over the 10 sub-samples of each frame.
TEST_F(Zvo560DecodeThreads, ConstantCountsInEveryMode)
{
    const struct
    {
        int mode;
        uint16_t count;
    } cases[] = {{0, 40000}, {1, 0}, {2, 65535}, {3, 12345}, {4, 32768}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        auto device = Identified();
        device->m_analog_channels[0].SetCurrentChannelMode(c.mode);
        const uint16_t count = c.count;
        m_sim->SetAnalogSource([count](uint64_t) { return count; });
        Record(*device, Use{}, 1000.0, 10 * 50);
        int frames = 0;
        const std::vector<float> values = ReadAll(*device, frames);
        ASSERT_EQ(frames, 50);
        float slope = 0;
        float offset = 0;
        device->m_analog_channels[0].GetCalibration(slope, offset);
        const float expected = static_cast<float>(count) * slope + offset;
        for (float v : values)
            ASSERT_NEAR(v, expected, 1e-5);
        EXPECT_EQ(device->Stop(), 0);
    }
}

// With no low-pass active (EMG at 10000 per second: no oversampling, the mode's 10 kHz is
// above the channel's cut-off) every word of a ramp comes through exactly.
TEST_F(Zvo560DecodeThreads, RampWithoutLowPass)
{
    auto device = Identified();
    device->m_analog_channels[0].SetCurrentChannelMode(2);
    m_sim->SetAnalogSource([](uint64_t sub) { return static_cast<uint16_t>(sub * 97); });
    Record(*device, Use{}, 10000.0, 600);
    ASSERT_EQ(device->m_oversampling, 1);
    int frames = 0;
    const std::vector<float> values = ReadAll(*device, frames);
    ASSERT_EQ(frames, 600);
    const float slope = device->m_analog_channels[0].GetSlope();
    const float offset = device->m_analog_channels[0].GetOffset();
    for (int k = 0; k < frames; ++k)
        ASSERT_FLOAT_EQ(values[k], static_cast<float>(static_cast<uint16_t>(k * 97)) * slope + offset) << k;
}

// Analog, output and digital words of one sub-sample go to their channels in that order: the
// output gives the largest value of its frame, the digital input every bit set in any
// sub-sample of it.
TEST_F(Zvo560DecodeThreads, OutputMaximumAndDigitalBitsOfAFrame)
{
    auto device = Identified();
    m_sim->SetOutputSource([](uint64_t sub) { return static_cast<uint16_t>(sub % 10 == 7 ? 60000 : 1000); });
    m_sim->SetDigitalSource([](uint64_t sub) { return static_cast<uint16_t>(sub % 10 == 3 ? 0x4 : 0); });
    m_sim->SetAnalogSource([](uint64_t) { return uint16_t(30000); });
    Record(*device, Use{true, true, true}, 1000.0, 10 * 40);
    int frames = 0;
    const std::vector<float> values = ReadAll(*device, frames);
    ASSERT_EQ(frames, 40);
    ASSERT_EQ(device->m_num_channels_used, 3);
    const float analog = 30000.0f * device->m_analog_channels[0].GetSlope() + device->m_analog_channels[0].GetOffset();
    const float maximum = 60000.0f * (10.0f / 65535.0f) - 5.0f;
    for (int k = 0; k < frames; ++k) {
        ASSERT_NEAR(values[3 * k], analog, 1e-5);
        ASSERT_NEAR(values[3 * k + 1], maximum, 1e-4);
        ASSERT_EQ(values[3 * k + 2], 4.0f);
    }
}

// The frame counter the unit holds for a frame's 10 sub-samples comes out once per frame,
// without a gap, over reads of any size.
TEST_F(Zvo560DecodeThreads, FrameCounterWithoutGaps)
{
    auto device = Identified();
    m_sim->SetFrameLength(10);
    Record(*device, Use{false, false, true}, 1000.0, 10 * 1000);
    std::vector<float> counters;
    long event_frame = -1;
    wxString event_text;
    for (int wanted : {1, 7, 250, 3, 739}) {
        std::vector<float> values(static_cast<size_t>(wanted));
        int frames = wanted;
        ASSERT_EQ(device->ReadData(values.data(), wanted, frames, event_frame, m_run, event_text), 0);
        ASSERT_EQ(frames, wanted);
        counters.insert(counters.end(), values.begin(), values.end());
    }
    ASSERT_EQ(counters.size(), 1000u);
    for (size_t k = 0; k < counters.size(); ++k)
        ASSERT_EQ(counters[k], static_cast<float>(k));
}

// Reads that ask for as many frames as there are: 2.5 frames give 2, half a frame -3; a
// buffer smaller than one frame gives none and takes nothing.
TEST_F(Zvo560DecodeThreads, ReadsOfWhatIsBuffered)
{
    auto device = Identified();
    Record(*device, Use{}, 1000.0, 25);
    int frames = 0;
    int code = -100;
    ReadAll(*device, frames, &code);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(frames, 2);
    ReadAll(*device, frames, &code);
    EXPECT_EQ(code, -3);
    EXPECT_EQ(frames, 0);
    EXPECT_EQ(device->m_usb.GetNumOfBytesAvailable(), 10);
    EXPECT_EQ(device->Stop(), 0);

    Record(*device, Use{}, 1000.0, 20);
    std::vector<float> one(1);
    long event_frame = -1;
    wxString event_text;
    frames = 0;
    EXPECT_EQ(device->ReadData(one.data(), 0, frames, event_frame, m_run, event_text), 0);
    EXPECT_EQ(frames, 0);
    EXPECT_EQ(device->m_usb.GetNumOfBytesAvailable(), 40);
}

// A read that waits for more frames than come ends when the run flag is cleared; a read is
// never larger than the raw buffer of the set-up.
TEST_F(Zvo560DecodeThreads, WaitEndsWithTheRunFlagAndReadsStayInTheRawBuffer)
{
    auto device = Identified();
    Record(*device, Use{}, 1000.0, 10 * 30, 4);
    // 4 frames of 20 bytes and 128 spare bytes: at most 10 frames per read.
    ASSERT_EQ(device->m_raw_buffer_size, 4u * 20u + 128u);
    int frames = 0;
    ReadAll(*device, frames);
    EXPECT_EQ(frames, 10);

    std::thread stopper([this] {
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        m_run.store(0);
    });
    std::vector<float> values(100);
    long event_frame = -1;
    wxString event_text;
    frames = 100;
    EXPECT_EQ(device->ReadData(values.data(), 100, frames, event_frame, m_run, event_text), 0);
    stopper.join();
    EXPECT_EQ(frames, 10); // what there was, up to the raw buffer
}

} // namespace
