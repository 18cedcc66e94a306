// A K7V unit and a Kondel recorder found on the host selection's list and recorded through
// the recording worker: every channel saved for every frame, none lost.
#include "../../data/BufferFileBytes.h"
#include "CAcquisitionModule.h"
#include "CAcquisitionSettings.h"
#include "CKeyStateQuery.h"
#include "SimAfeUnit.h"
#include "SimKondelUnit.h"
#include "WiredTestBench.h"
#include "ZvoRecordingRun.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace k7v_kondel_listed_test {

class K7VKondelListedRecordings : public wiredtest::WiredTest
{
protected:
    void SetUp() override
    {
        wiredtest::WiredTest::SetUp();
        CDeviceSleep::SetScale(1.0); // a real recording: real pauses and waits
    }
    void TearDown() override
    {
        SimAfeUnit::RegisterSimulatedModels();
        SimKondelUnit::RegisterSimulatedModel();
        wiredtest::WiredTest::TearDown();
    }

    // The one unit of the choice found; its frame counter held for `frame_length` sub-samples.
    void Find(CAcquisitionModule& module, const char* choice, int frame_length)
    {
        SimWiredUnit::RegisterModel(25, 2, [this](int which, uint16_t vendor, uint16_t product) {
            auto unit = std::make_shared<SimAfeUnit>(which, vendor, product);
            m_listed.push_back(unit);
            return unit;
        });
        SimWiredUnit::RegisterModel(SimKondelUnit::MODEL, -1, [this](int, uint16_t vendor, uint16_t product) {
            auto unit = std::make_shared<SimKondelUnit>(vendor, product);
            m_listed.push_back(unit);
            return unit;
        });
        m_bus = std::dynamic_pointer_cast<SimUsbHost>(CUsbHostProvider::MakeHost(choice));
        ASSERT_NE(m_bus, nullptr);
        CUsbHostProvider::Set(m_bus);
        for (const auto& unit : m_listed)
            unit->SetFrameLength(frame_length);
        ASSERT_EQ(module.FindDevices(false, std::bitset<32>(), true), 0);
    }

    std::vector<double> Saved(int mapped_index) const
    {
        return zvotest::FileValues(
            zvotest::FileBytes(CDataChannel::GetBufferFileName(m_dir.File("blk0"), mapped_index)));
    }

    static void ExpectOneCountPerFrame(const std::vector<double>& values, double per_count)
    {
        ASSERT_GT(values.size(), 10u);
        for (size_t k = 1; k < values.size(); ++k)
            ASSERT_NEAR((values[k] - values[k - 1]) / per_count, 1.0, 1e-2) << k; // saved as floats
    }

    std::vector<std::shared_ptr<SimWiredUnit>> m_listed;
};

// Model 25, eight inputs at 10000 samples/s in "DC-10kHz 2400mV".
TEST_F(K7VKondelListedRecordings, K7VEightInputs)
{
    CAcquisitionModule module;
    Find(module, "sim:m25", 1);
    ASSERT_EQ(module.GetDevicesCount(), 1);
    ASSERT_EQ(module.GetDeviceName(), "ZV-ECG12v2");
    {
        zvotest::RecordingRun run(module, m_dir.File("blk0"));
        zvotest::RecordingRun::Options options;
        options.speed = 10000;
        options.analog_mode = 10;
        ASSERT_EQ(run.Prepare(options), 0);
        ASSERT_EQ(run.Start(), 0);
        ASSERT_TRUE(usbtest::WaitFor([&] { return run.FramesSaved() >= 3000; }, 5000));
        run.Stop();
        for (int input = 0; input < 8; ++input)
            ASSERT_EQ(static_cast<int64_t>(Saved(input).size()), run.FramesSaved()) << input;
    }
    ExpectOneCountPerFrame(Saved(7), 4800.0 / 65535.0);
}

// The Kondel with every channel: six inputs, the audio output, the digital input. Without
// Shift and Control it is not found at all.
TEST_F(K7VKondelListedRecordings, KondelAllChannels)
{
    {
        CAcquisitionModule hidden;
        Find(hidden, "sim:m46", 1);
        EXPECT_EQ(hidden.GetDevicesCount(), 0);
    }
    m_listed.clear();
    CKeyStateQuery::Set([](wxKeyCode key) { return key == WXK_SHIFT || key == WXK_CONTROL; });
    CAcquisitionModule module;
    Find(module, "sim:m46", 1);
    ASSERT_EQ(module.GetDevicesCount(), 1);
    ASSERT_EQ(module.GetDeviceName(), "KONDEL");
    {
        zvotest::RecordingRun run(module, m_dir.File("blk0"));
        zvotest::RecordingRun::Options options;
        options.speed = 1000;
        options.output = true;
        options.digital = true;
        ASSERT_EQ(run.Prepare(options), 0);
        ASSERT_EQ(run.Start(), 0);
        ASSERT_TRUE(usbtest::WaitFor([&] { return run.FramesSaved() >= 300; }, 5000));
        run.Stop();
        // The analog inputs, the output (mapped 65) and the digital input (mapped 96).
        for (int channel : {0, 1, 2, 3, 4, 5, 65, 96})
            ASSERT_EQ(static_cast<int64_t>(Saved(channel).size()), run.FramesSaved()) << channel;
    }
    // Input 6 ("Event", 1 per 8388608 counts) holds the counter; the audio output reads 100
    // (63 counts), the digital input the low byte of its word.
    ExpectOneCountPerFrame(Saved(5), 1.0 / 8388608.0);
    EXPECT_NEAR(Saved(65).back(), 100.0, 1e-3);
    EXPECT_EQ(Saved(96).back(), static_cast<double>(SimKondelUnit::DIGITAL_WORD & 0xFF));
}

} // namespace k7v_kondel_listed_test
