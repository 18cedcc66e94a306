// Reading the stream of the 800-family recorder and of the pulse oximeter while the
// transport's reader thread fills its ring from the simulated unit: frames and their
// oversampling, the digital word, short reads, and pauses with restarts.
#include "DLKTestBench.h"

#include "ZvoErrorCodes.h"

#include <atomic>
#include <cmath>
#include <vector>

namespace {

constexpr double COUNT_VOLTS = 20.0 / 65535.0;

class DLKRecording : public wiredtest::DLKTest
{
protected:
    // Reads frames (0: what there is) into values with room for capacity values.
    int Read(CDevice& device, int& frames, int capacity, int run_flag = 1)
    {
        m_values.assign(static_cast<size_t>(std::max(capacity, 1)), NAN);
        std::atomic<int> run{run_flag};
        long event_frame = -1;
        wxString event_text;
        return device.ReadData(m_values.data(), capacity, frames, event_frame, run, event_text);
    }

    std::vector<float> m_values;
};

// Four inputs and the digital word without oversampling: each frame one scan, the inputs in
// volts on the plain scale and the frame counter as the digital value.
TEST_F(DLKRecording, FramesWithoutOversampling)
{
    NewBus(10);
    m_sim->SetFrameLength(1);
    CDLKDevice device(0);
    ASSERT_EQ(Prepare(device, 4, true, 1000.0), 0);
    ASSERT_EQ(device.m_oversampling, 1);
    ASSERT_EQ(device.StartAcquisition(0), 0);
    int frames = 50;
    ASSERT_EQ(Read(device, frames, 5 * 50), 0);
    ASSERT_EQ(frames, 50);
    for (int f = 0; f < frames; ++f) {
        for (int input = 0; input < 4; ++input)
            EXPECT_NEAR(m_values[5 * f + input], -10.0 + (32768 + 256 * (input + 1)) * COUNT_VOLTS, 1e-4);
        EXPECT_EQ(m_values[5 * f + 4], static_cast<float>(f));
    }
    EXPECT_EQ(device.Stop(), 0);
}

// Four scans a frame: one value per input and the OR of the digital words.
TEST_F(DLKRecording, OversampledFramesAverageAndOr)
{
    NewBus(10);
    CDLKDevice device(0);
    // Set after the offset measurement, which keeps the plain scale (offset -10 V).
    m_sim->SetAnalogSource([](int input, uint64_t) -> uint32_t { return 1000u * (input + 1); });
    m_sim->SetDigitalSource([](int, uint64_t scan) -> uint32_t { return scan % 4 == 0 ? 0x1 : 0x4; });
    ASSERT_EQ(Prepare(device, 2, true, 250.0), 0);
    ASSERT_EQ(device.m_oversampling, 4);
    ASSERT_EQ(device.StartAcquisition(0), 0);
    int frames = 20;
    ASSERT_EQ(Read(device, frames, 3 * 20), 0);
    ASSERT_EQ(frames, 20);
    // The inputs pass the anti-aliasing filter of the oversampled rate: settled after a few
    // frames.
    for (int f = 0; f < frames; ++f) {
        if (f >= 10) {
            EXPECT_NEAR(m_values[3 * f], -10.0 + 1000 * COUNT_VOLTS, 1e-3);
            EXPECT_NEAR(m_values[3 * f + 1], -10.0 + 2000 * COUNT_VOLTS, 1e-3);
        }
        EXPECT_EQ(m_values[3 * f + 2], 5.0f);
    }
    EXPECT_EQ(device.Stop(), 0);
}

// Frames asked as what there is: no more than the values' room holds; -3 while none is there.
TEST_F(DLKRecording, WhatThereIsWithinTheRoom)
{
    NewBus(10);
    CDLKDevice device(0);
    ASSERT_EQ(Prepare(device, 4, true, 1000.0), 0);
    m_sim->SetSampleLimit(0);
    ASSERT_EQ(device.StartAcquisition(0), 0);
    int frames = 0;
    EXPECT_EQ(Read(device, frames, 50), CODE_WAITING_FOR_DATA);
    EXPECT_EQ(frames, 0);

    m_sim->SetSampleLimit(10);
    ASSERT_TRUE(WaitForBytes(device, 10 * 10));
    frames = 0;
    ASSERT_EQ(Read(device, frames, 4 * 5), 0);
    EXPECT_EQ(frames, 4);
    frames = 0;
    ASSERT_EQ(Read(device, frames, 50), 0);
    EXPECT_EQ(frames, 6);
    EXPECT_EQ(m_values[5 * 5 + 4], 9.0f); // the frame counter goes on: nothing stale
    EXPECT_EQ(device.Stop(), 0);
}

// The wait ended before the frames asked for came: the frames there are, converted from the
// stream; none there: -3.
TEST_F(DLKRecording, WaitEndedEarlyDeliversOnlyWhatCame)
{
    NewBus(CPO2Device::MODEL);
    m_sim->SetFrameLength(1);
    CPO2Device device(0);
    ASSERT_EQ(Prepare(device, 2, false, 1000.0), 0);
    m_sim->SetSampleLimit(0);
    ASSERT_EQ(device.StartAcquisition(0), 0);
    int frames = 20;
    EXPECT_EQ(Read(device, frames, 40, 0), CODE_WAITING_FOR_DATA);
    EXPECT_EQ(frames, 0);

    m_sim->SetSampleLimit(7);
    ASSERT_TRUE(WaitForBytes(device, 7 * 4));
    frames = 20;
    ASSERT_EQ(Read(device, frames, 40, 0), 0);
    ASSERT_EQ(frames, 7);
    for (int f = 0; f < frames; ++f) {
        EXPECT_NEAR(m_values[2 * f], -10.0 + f * COUNT_VOLTS, 1e-4);
        EXPECT_NEAR(m_values[2 * f + 1], 97.0, 1e-4);
    }
    EXPECT_TRUE(std::isnan(m_values[14])); // nothing written beyond
    EXPECT_EQ(device.Stop(), 0);
}

// The sweeps of the scope's multiple-device mode: each restart starts the unit's scans anew,
// and nothing of the sweep before is delivered, nothing lost within a sweep. The unit sends
// 150 scans a sweep: an unpaced unit that never stops fills the transport's ring before the
// sweep is read, and a full ring ends the transport's reader (an overrun), which this test is
// not about.
TEST_F(DLKRecording, PauseAndRestartPerSweep)
{
    NewBus(10);
    m_sim->SetFrameLength(1);
    m_sim->SetSampleLimit(150);
    CDLKDevice device(0);
    ASSERT_EQ(Prepare(device, 1, true, 1000.0), 0);
    ASSERT_EQ(device.StartAcquisition(0), 0);
    for (int sweep = 0; sweep < 3; ++sweep) {
        int frames = 100;
        ASSERT_EQ(Read(device, frames, 2 * 100), 0);
        ASSERT_EQ(frames, 100);
        for (int f = 0; f < frames; ++f)
            ASSERT_EQ(m_values[2 * f + 1], static_cast<float>(f)) << sweep << " " << f;
        ClearLog();
        EXPECT_EQ(device.Pause(), 0);
        EXPECT_FALSE(m_sim->GetState().sampling);
        EXPECT_EQ(device.Restart(0), 0);
        const std::vector<wiredtest::Req> requests = Requests();
        ASSERT_EQ(requests.size(), 2u);
        EXPECT_EQ(requests[0], (wiredtest::Req{dlk::REQ_STOP, 0x15, 1, 0}));
        EXPECT_EQ(requests[1], (wiredtest::Req{dlk::REQ_START, 0x0011, 41536, 0}));
    }
    EXPECT_EQ(device.Stop(), 0);
}

} // namespace
