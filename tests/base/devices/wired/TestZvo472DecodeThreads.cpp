// The streams of the older recorders decoded through the transport's reader thread: each
// input's words reach its channel in scan-list order, the read-backs' top bit is cleared,
// and on the eight-input unit a marked read-back becomes the read's event.
#include "Zvo472TestBench.h"

#include "CPlurimondConstants.h"

#include <wx/intl.h>

#include <atomic>

namespace {

class Zvo472DecodeThreads : public wiredtest::OlderWiredTest
{
protected:
    // Returns once the transport holds `sub_samples` sub-samples of `words` words.
    void WaitForSubSamples(CDevice& device, int words, int64_t sub_samples)
    {
        ASSERT_TRUE(wiredtest::TransportHolds(device, 2 * words * sub_samples));
    }
    std::vector<float> Read(CDevice& device, int& frames, long& event_frame, wxString& event_text)
    {
        int code = 0;
        std::vector<float> values = wiredtest::ReadFrames(device, m_run, 65536, frames, event_frame, event_text, code);
        EXPECT_EQ(code, 0);
        return values;
    }

    std::atomic<int> m_run{1};
};

double Volts472(uint32_t word)
{
    return word * 10.0 / 65535.0 - 5.0;
}

double Volts376(uint32_t word)
{
    return word * 20.0 / 65535.0 - 10.0;
}

// Inputs 2 and 4 and the read-back of a ZVO472: each input its own constant, the read-back
// 0 V whether its top bit is set or not; the unit reports no events.
TEST_F(Zvo472DecodeThreads, InputsInScanListOrderAndTheReadBack)
{
    auto device = Identified472(3);
    m_sim472->SetAnalogSource([](int input, uint64_t) { return static_cast<uint32_t>(10000 * (input + 1)); });
    m_sim472->SetReadbackSource([](int, uint64_t sub) { return static_cast<uint32_t>(sub % 3 == 0 ? 0x8800 : 0x800); });
    m_sim472->SetPaced(false);
    m_sim472->SetSampleLimit(202);
    ASSERT_EQ(Prepare(*device, 0xA, 1, false, 1000), 0);
    ASSERT_EQ(StartWithData(*device, 0), 0);
    ASSERT_EQ(device->m_oversampling, 1);
    WaitForSubSamples(*device, 3, 200); // the start took the first two
    int frames = 0;
    long event_frame = -1;
    wxString event_text;
    const std::vector<float> values = Read(*device, frames, event_frame, event_text);
    ASSERT_EQ(frames, 200);
    for (int k = 0; k < frames; ++k) {
        ASSERT_NEAR(values[static_cast<size_t>(3 * k)], Volts472(20000), 1e-4) << k;
        ASSERT_NEAR(values[static_cast<size_t>(3 * k + 1)], Volts472(40000), 1e-4) << k;
        ASSERT_NEAR(values[static_cast<size_t>(3 * k + 2)], 0.0, 1e-4) << k;
    }
    EXPECT_EQ(event_frame, -1);
    EXPECT_TRUE(event_text.empty());
    device->Stop();
}

// Inputs 1, 3 and 8 of a ZVO376 oversampled ten times, both read-backs and the digital
// input: the read-backs carry the frame counter over 0 V, the digital word the frame
// counter. Marked read-backs in frames 2 and 3 of the first read give event frame 2 and
// "Trigger " once; the mark in frame 5 is frame 1 of the second read.
TEST_F(Zvo472DecodeThreads, EightInputUnitWithItsMarker)
{
    auto device = Identified376();
    m_sim376->SetAnalogSource([](int input, uint64_t) { return static_cast<uint32_t>(5000 * (input + 1)); });
    m_sim376->SetFrameLength(10);
    for (uint64_t frame : {2u, 3u, 5u})
        m_sim376->MarkAt(10 * frame + 3);
    m_sim376->SetPaced(false);
    m_sim376->SetSampleLimit(10 * 8);
    ASSERT_EQ(Prepare(*device, 0x85, 3, true, 1000), 0);
    ASSERT_EQ(StartWithData(*device, 0), 0);
    ASSERT_EQ(device->m_oversampling, 10);
    ASSERT_EQ(device->m_num_channels_used, 6);
    WaitForSubSamples(*device, 6, 80);

    const wxString trigger = wxGetTranslation(CPlurimondConstants::m_start_comboStrings[2]);
    int frames = 4;
    long event_frame = -1;
    wxString event_text;
    std::vector<float> values = Read(*device, frames, event_frame, event_text);
    ASSERT_EQ(frames, 4);
    EXPECT_EQ(event_frame, 2);
    EXPECT_EQ(event_text, trigger);
    EXPECT_EQ(trigger, "Trigger ");
    frames = 0;
    std::vector<float> rest = Read(*device, frames, event_frame, event_text);
    ASSERT_EQ(frames, 4);
    EXPECT_EQ(event_frame, 1);
    EXPECT_EQ(event_text, trigger);
    values.insert(values.end(), rest.begin(), rest.end());
    for (int k = 0; k < 8; ++k) {
        const float* frame = &values[static_cast<size_t>(6 * k)];
        ASSERT_NEAR(frame[0], Volts376(5000), 1e-4) << k;
        ASSERT_NEAR(frame[1], Volts376(15000), 1e-4) << k;
        ASSERT_NEAR(frame[2], Volts376(40000), 1e-4) << k;
        for (int output = 0; output < 2; ++output)
            ASSERT_NEAR(frame[3 + output], k * 20.0 / 4096.0, 1e-4) << k;
        ASSERT_EQ(frame[5], static_cast<float>(k));
    }
    device->Stop();
}

} // namespace
