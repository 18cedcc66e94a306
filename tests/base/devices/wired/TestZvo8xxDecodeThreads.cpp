// The 800- and 900-series stream decoded through the transport's reader thread: the inputs
// in order, then the output's read-back and the digital input, with more than 16 inputs.
#include "Zvo8xxTestBench.h"

#include <atomic>

namespace {

class Zvo8xxDecodeThreads : public wiredtest::Zvo8xxTest
{
protected:
    // Prepared and started on an unpaced unit that streams `sub_samples` sub-samples;
    // returns once the transport holds them all.
    void Record(CZvo8xxDevice& device, int inputs, bool output, bool digital, double speed, int64_t sub_samples)
    {
        ASSERT_EQ(Prepare(device, inputs, output, digital, speed), 0);
        wiredtest::StartUnpaced(*m_sim, device, sub_samples,
                                2 * (inputs + (output ? 1 : 0) + (digital ? 1 : 0)) * sub_samples);
    }
    std::vector<float> ReadAll(CZvo8xxDevice& device, int& frames)
    {
        frames = 0;
        long event_frame = -1;
        wxString event_text;
        int code = 0;
        std::vector<float> values = wiredtest::ReadFrames(device, m_run, 65536, frames, event_frame, event_text, code);
        EXPECT_EQ(code, 0);
        EXPECT_EQ(event_frame, -1); // this family signals no events
        return values;
    }

    std::atomic<int> m_run{1};
};

// Each input's constant count, in the inputs' order, then the largest read-back of the
// frame and every digital bit set in it; 10 sub-samples a frame at 100 samples per second.
TEST_F(Zvo8xxDecodeThreads, WordOrderOfASubSample)
{
    auto device = Identified(12);
    m_sim->SetAnalogSource([](int input, uint64_t) { return static_cast<uint32_t>(1000 * (input + 1)); });
    m_sim->SetReadbackSource([](int, uint64_t sub) { return static_cast<uint32_t>(sub % 10 == 6 ? 49151 : 32767); });
    m_sim->SetDigitalSource([](int, uint64_t sub) { return static_cast<uint32_t>(sub % 10 == 2 ? 0x8 : 0x1); });
    Record(*device, 8, true, true, 100.0, 10 * 40);
    ASSERT_EQ(device->m_oversampling, 10);
    int frames = 0;
    const std::vector<float> values = ReadAll(*device, frames);
    ASSERT_EQ(frames, 40);
    ASSERT_EQ(device->m_num_channels_used, 10);
    for (int k = 0; k < frames; ++k) {
        for (int input = 0; input < 8; ++input)
            ASSERT_NEAR(values[static_cast<size_t>(10 * k + input)], 1000.0 * (input + 1) * 20.0 / 65535.0 - 10.0, 1e-4)
                << k << " " << input;
        ASSERT_NEAR(values[static_cast<size_t>(10 * k + 8)], 5.0, 1e-3);
        ASSERT_EQ(values[static_cast<size_t>(10 * k + 9)], 9.0f);
    }
}

// Twenty inputs of a ZVO832: the channel set-up carries only the first 16, the unit is told
// of the others, and every sub-sample holds 20 input words; the frame counter of the
// digital input shows no gap.
TEST_F(Zvo8xxDecodeThreads, MoreThanSixteenInputs)
{
    auto device = Identified(14);
    m_sim->SetInputCount(20);
    m_sim->SetAnalogSource([](int input, uint64_t) { return static_cast<uint32_t>(30000 + 100 * input); });
    m_sim->SetFrameLength(1);
    Record(*device, 20, false, true, 1000.0, 300);
    EXPECT_EQ(m_sim->GetState().analog_words, 20);
    EXPECT_DOUBLE_EQ(m_sim->GetState().sub_samples_per_second, 1000.0);
    int frames = 0;
    const std::vector<float> values = ReadAll(*device, frames);
    ASSERT_EQ(frames, 300);
    for (int k = 0; k < frames; ++k) {
        for (int input = 0; input < 20; ++input)
            ASSERT_NEAR(values[static_cast<size_t>(21 * k + input)], (30000 + 100 * input) * 20.0 / 65535.0 - 10.0,
                        1e-4);
        ASSERT_EQ(values[static_cast<size_t>(21 * k + 20)], static_cast<float>(k));
    }
}

} // namespace
