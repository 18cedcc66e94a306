// The bio-amplifier recorder's stream decoded through the transport's reader thread: the
// words of a sub-sample with and without the status word, the current output's value in
// frames with a pulse, the compliance event once per read, and the digital inputs from the
// low byte of the status or digital word.
#include "Zvo648TestBench.h"

#include <atomic>

namespace {

using wiredtest::Use648;

// Sub-samples per frame at 100 samples per second (the unit alone runs at 1000).
constexpr int SUBS_648 = 10;

class Zvo648DecodeThreads : public wiredtest::Zvo648Test
{
protected:
    void SetUp() override
    {
        wiredtest::Zvo648Test::SetUp();
        m_device = Identified();
    }
    // Records the channels at 100 samples per second until the transport holds `frames`
    // frames of the unit's words per sub-sample.
    void Record(const Use648& use, int frames, int words)
    {
        ASSERT_EQ(Prepare(*m_device, use, 100.0), 0);
        ASSERT_EQ(m_device->m_oversampling, SUBS_648);
        m_sim->SetSampleLimit(static_cast<int64_t>(frames) * SUBS_648);
        ASSERT_EQ(m_device->PreStartSetup(nullptr), 0);
        ASSERT_EQ(m_device->StartAcquisition(0), 0);
        const int64_t bytes = 2LL * words * SUBS_648 * frames;
        ASSERT_TRUE(wiredtest::TransportHolds(*m_device, bytes));
        EXPECT_EQ(m_device->m_usb.GetNumOfBytesAvailable(), bytes);
    }
    std::vector<float> Read(int wanted, int& frames, long& event_frame, wxString& event_text)
    {
        frames = wanted;
        int code = 0;
        std::vector<float> values =
            wiredtest::ReadFrames(*m_device, m_run, 4096, frames, event_frame, event_text, code);
        EXPECT_EQ(code, 0);
        return values;
    }

    std::unique_ptr<CZvo648Device> m_device;
    std::atomic<int> m_run{1};
};

// Two inputs, both outputs and the digital input: four words a sub-sample (the status word
// carries the lines), five values a frame. Frames 2, 5, 7 and 10 hold a pulse in one
// sub-sample, those of 5, 7 and 10 out of compliance: output 2 shows the amplitude in those
// frames only, the first loss of a read is its event, the lines come from the low byte.
TEST_F(Zvo648DecodeThreads, StatusWordCarriesPulseComplianceAndLines)
{
    m_sim->SetStatusSource([](int, uint64_t sub) {
        const uint64_t frame = sub / SUBS_648;
        uint32_t word = static_cast<uint32_t>(frame & 0xFF) | 0x100u;
        if (sub % SUBS_648 == 3 && (frame == 2 || frame == 5 || frame == 7 || frame == 10))
            word |= 0x200u;
        if (sub % SUBS_648 == 3 && (frame == 5 || frame == 7 || frame == 10))
            word &= ~0x100u;
        return word;
    });
    Record(Use648{0x3, true, true, true}, 20, 4);
    m_device->m_hv_amplitude = 7.5f;
    ASSERT_EQ(m_device->m_num_channels_used, 5);

    int frames = 0;
    long event_frame = -1;
    wxString event_text;
    std::vector<float> values = Read(10, frames, event_frame, event_text);
    ASSERT_EQ(frames, 10);
    EXPECT_EQ(event_frame, 5);
    EXPECT_EQ(event_text, "Out of Compliance");
    for (int k = 0; k < frames; ++k) {
        const bool pulse = k == 2 || k == 5 || k == 7;
        EXPECT_EQ(values[static_cast<size_t>(5 * k + 3)], pulse ? 7.5f : 0.0f) << k;
        EXPECT_EQ(values[static_cast<size_t>(5 * k + 4)], static_cast<float>(k)) << k;
    }
    // The next read reports its own first loss, counted from its first frame: a loss in
    // that first frame is frame 0, a real event.
    values = Read(10, frames, event_frame, event_text);
    ASSERT_EQ(frames, 10);
    EXPECT_EQ(event_frame, 0);
    EXPECT_EQ(event_text, "Out of Compliance");
    EXPECT_EQ(values[5 * 0 + 3], 7.5f);
    EXPECT_EQ(values[5 * 9 + 4], 19.0f);
}

// Without output 2 the digital input has a word of its own: three words a sub-sample, and
// neither pulse nor compliance bits in it give an event; the lines are its low byte.
TEST_F(Zvo648DecodeThreads, DigitalWordWithoutTheCurrentOutput)
{
    m_sim->SetStatusSource([](int, uint64_t sub) { return static_cast<uint32_t>(0x200u | ((sub / SUBS_648) & 0xFF)); });
    Record(Use648{0x3, false, false, true}, 12, 3);
    ASSERT_EQ(m_device->m_num_channels_used, 3);
    int frames = 0;
    long event_frame = -1;
    wxString event_text;
    const std::vector<float> values = Read(0, frames, event_frame, event_text);
    ASSERT_EQ(frames, 12);
    EXPECT_EQ(event_frame, -1);
    EXPECT_TRUE(event_text.empty());
    for (int k = 0; k < frames; ++k)
        EXPECT_EQ(values[static_cast<size_t>(3 * k + 2)], static_cast<float>(k)) << k;
}

// Output 2 recorded without the digital input: the status word is its own slot, so a frame
// is still one word per channel; a frame without a pulse shows 0 even with a train held.
TEST_F(Zvo648DecodeThreads, CurrentOutputWithoutDigitalInput)
{
    m_sim->SetStatusSource([](int, uint64_t sub) { return sub / SUBS_648 == 4 ? 0x3FFu : 0x1FFu; });
    Record(Use648{0x1, false, true, false}, 8, 2);
    m_device->m_hv_amplitude = 20.1f;
    ASSERT_EQ(m_device->m_num_channels_used, 2);
    int frames = 0;
    long event_frame = -1;
    wxString event_text;
    const std::vector<float> values = Read(0, frames, event_frame, event_text);
    ASSERT_EQ(frames, 8);
    EXPECT_EQ(event_frame, -1); // compliance kept
    for (int k = 0; k < frames; ++k)
        EXPECT_EQ(values[static_cast<size_t>(2 * k + 1)], k == 4 ? 20.1f : 0.0f) << k;
}

// The calibrated inputs and output 1's frame counter come through reads of any size
// without a gap: ten ±10 V inputs and the bio-amplifier inputs at mid-scale.
TEST_F(Zvo648DecodeThreads, InputsAndFrameCounterOverReads)
{
    Use648 use;
    use.inputs = 0x3FF;
    use.output1 = true;
    Record(use, 30, 11);
    ASSERT_EQ(m_device->m_num_channels_used, 11);
    std::vector<float> all;
    for (int wanted : {1, 7, 0}) {
        int frames = 0;
        long event_frame = -1;
        wxString event_text;
        const std::vector<float> values = Read(wanted, frames, event_frame, event_text);
        all.insert(all.end(), values.begin(), values.end());
    }
    ASSERT_EQ(all.size(), 30u * 11u);
    for (size_t k = 0; k < 30; ++k) {
        // Input i from 3 on holds 32768 + 256 × i counts.
        for (size_t input = 2; input < 10; ++input) {
            const double count = 32768.0 + 256.0 * static_cast<double>(input + 1);
            ASSERT_NEAR(all[11 * k + input], count * 20.0 / 65535.0 - 10.0, 1e-4) << k << " " << input;
        }
        // Output 1's read-back counts sub-samples up from mid-scale (32768); the frame shows
        // its largest.
        const double last_code = 32768.0 + static_cast<double>(k) * SUBS_648 + (SUBS_648 - 1);
        ASSERT_NEAR(all[11 * k + 10], last_code * 20.0 / 65535.0 - 10.0, 2e-4) << k;
    }
}

} // namespace
