// The 700-series stream decoded through the transport's reader thread: calibrated 32-bit
// counts, the trigger line in bit 0 of the analog words, read-back maxima and frame
// counters, and the limits of a read.
#include "Zvo704TestBench.h"

#include <atomic>

namespace {

class Zvo704DecodeThreads : public wiredtest::Zvo704Test
{
protected:
    // A model-7 unit recording inputs and read-backs at speed, unpaced, that streams
    // `sub_samples` sub-samples; returns once the transport holds them all.
    void Record(int inputs, int outputs, double speed, int64_t sub_samples, int buffer_frames = 4096)
    {
        ASSERT_EQ(Prepare(*m_device, inputs, outputs, speed, buffer_frames), 0);
        wiredtest::StartUnpaced(*m_sim, *m_device, sub_samples, 4 * (inputs + outputs) * sub_samples);
    }
    // One read of `wanted` frames (0: as many as there are).
    std::vector<float> Read(int wanted, int& frames, long& event_frame, wxString& event_text, int* code = nullptr)
    {
        frames = wanted;
        int result = 0;
        std::vector<float> values =
            wiredtest::ReadFrames(*m_device, m_run, 16384, frames, event_frame, event_text, result);
        if (code)
            *code = result;
        return values;
    }
    void SetUp() override
    {
        wiredtest::Zvo704Test::SetUp();
        m_device = Identified(7);
    }

    std::unique_ptr<CZvo704Device> m_device;
    std::atomic<int> m_run{1};
};

// Constant counts come out as count × slope + offset per frame (2^29 counts are 0 V, 2^28
// counts span 10 V), averaged over the 10 sub-samples of each frame; the read-backs as
// 10 V over 32768 codes from 0 V at 32767.
TEST_F(Zvo704DecodeThreads, ConstantCountsAndReadbacks)
{
    m_sim->SetAnalogSource([](int input, uint64_t) { return static_cast<uint32_t>(0x10000000u * (input + 1) + 64); });
    m_sim->SetReadbackSource([](int output, uint64_t) { return static_cast<uint32_t>(32767 + 3277 * (output + 1)); });
    Record(3, 2, 100.0, 10 * 50);
    ASSERT_EQ(m_device->m_oversampling, 10);
    int frames = 0;
    long event_frame = -1;
    wxString event_text;
    const std::vector<float> values = Read(0, frames, event_frame, event_text);
    ASSERT_EQ(frames, 50);
    ASSERT_EQ(m_device->m_num_channels_used, 5);
    const double volts[5] = {-20.0 + 10.0 * (1 + 64.0 / 0x10000000), -20.0 + 10.0 * (2 + 64.0 / 0x10000000),
                             -20.0 + 10.0 * (3 + 64.0 / 0x10000000), 3277 * 10.0 / 32768, 2 * 3277 * 10.0 / 32768};
    for (int k = 0; k < frames; ++k) {
        for (int c = 0; c < 5; ++c)
            ASSERT_NEAR(values[static_cast<size_t>(5 * k + c)], volts[c], 1e-4) << k << " " << c;
    }
    EXPECT_EQ(event_frame, -1);
    EXPECT_TRUE(event_text.empty());
}

// A trigger in a frame of a read gives that frame, counted from the read's first frame,
// and the text "Trigger "; later triggers of the same read change nothing.
TEST_F(Zvo704DecodeThreads, TriggerFrames)
{
    struct Case
    {
        std::vector<uint64_t> trigger_frames;
        std::vector<int> reads;         // frames per read
        std::vector<long> event_frames; // per read
    };
    const Case cases[] = {
        {{5}, {20}, {5}},
        {{5, 9}, {20}, {5}},
        {{0}, {10, 10}, {0, -1}},
        {{10}, {10, 10}, {-1, 0}},
        {{3, 12, 19}, {10, 10}, {3, 2}},
        {{}, {20}, {-1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.trigger_frames.size() << " triggers");
        m_device = Identified(7);
        // The trigger in a middle sub-sample of its frame.
        for (uint64_t frame : c.trigger_frames)
            m_sim->TriggerAt(10 * frame + 4);
        Record(2, 0, 100.0, 10 * 20);
        for (size_t r = 0; r < c.reads.size(); ++r) {
            int frames = 0;
            long event_frame = -1;
            wxString event_text;
            Read(c.reads[r], frames, event_frame, event_text);
            ASSERT_EQ(frames, c.reads[r]);
            EXPECT_EQ(event_frame, c.event_frames[r]) << r;
            EXPECT_EQ(event_text, c.event_frames[r] >= 0 ? "Trigger " : "") << r;
        }
        EXPECT_EQ(m_device->Stop(), 0);
    }
}

// Each read-back gives the largest value of its frame; with the unit's own read-back words
// the frame counter comes through without a gap over reads of any size.
TEST_F(Zvo704DecodeThreads, ReadbackMaximaAndFrameCounter)
{
    m_sim->SetReadbackSource(
        [](int, uint64_t sub) { return static_cast<uint32_t>(sub % 10 == 7 ? 65535 : 32767 + sub / 10); });
    Record(1, 1, 100.0, 10 * 30);
    int frames = 0;
    long event_frame = -1;
    wxString event_text;
    std::vector<float> values = Read(0, frames, event_frame, event_text);
    ASSERT_EQ(frames, 30);
    for (int k = 0; k < frames; ++k)
        ASSERT_NEAR(values[static_cast<size_t>(2 * k + 1)], 10.0, 1e-4) << k;
    EXPECT_EQ(m_device->Stop(), 0);

    m_device = Identified(7);
    m_sim->SetFrameLength(10);
    Record(1, 1, 100.0, 10 * 1000);
    std::vector<double> counters;
    for (int wanted : {1, 7, 250, 3, 739}) {
        values = Read(wanted, frames, event_frame, event_text);
        ASSERT_EQ(frames, wanted);
        for (int k = 0; k < frames; ++k)
            counters.push_back(values[static_cast<size_t>(2 * k + 1)] * 32768.0 / 10.0);
    }
    ASSERT_EQ(counters.size(), 1000u);
    for (size_t k = 0; k < counters.size(); ++k)
        ASSERT_NEAR(counters[k], static_cast<double>(k), 0.05) << k;
}

// Reads that ask for as many frames as there are: half a frame gives -3; a buffer smaller
// than one frame gives none and takes nothing.
TEST_F(Zvo704DecodeThreads, ReadsOfWhatIsBuffered)
{
    Record(2, 0, 100.0, 25);
    int frames = 0;
    long event_frame = -1;
    wxString event_text;
    std::vector<float> one(1);
    EXPECT_EQ(m_device->ReadData(one.data(), 1, frames, event_frame, m_run, event_text), 0);
    EXPECT_EQ(frames, 0);
    EXPECT_EQ(m_device->m_usb.GetNumOfBytesAvailable(), 25 * 2 * 4);
    int code = -100;
    Read(0, frames, event_frame, event_text, &code);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(frames, 2);
    Read(0, frames, event_frame, event_text, &code);
    EXPECT_EQ(code, -3);
    EXPECT_EQ(frames, 0);
    EXPECT_EQ(m_device->m_usb.GetNumOfBytesAvailable(), 5 * 2 * 4);
}

} // namespace
