// One recording end to end per driver: the unit chosen by the host selection's list form,
// found, published, set up, started, read and saved on a thread of its own and stopped; a
// frame counter in a read-back or digital word shows that no frame is lost, a hardware
// trigger becomes a mark at its sample (an unplugged unit: TestWiredUnplugRecordingThreads).
#include "WiredTestBench.h"

#include "../../data/BufferFileBytes.h"
#include "CAcquisitionModule.h"
#include "CAcquisitionSettings.h"
#include "SimZvo704Unit.h"
#include "SimZvo8xxUnit.h"
#include "ZvoRecordingRun.h"

namespace {

class WiredMultiInputRecordingThreads : public wiredtest::WiredTest
{
protected:
    void SetUp() override
    {
        wiredtest::WiredTest::SetUp();
        CDeviceSleep::SetScale(1.0); // a real recording: real pauses and waits
        // The units the list form makes, kept so that the test can script them.
        SimWiredUnit::RegisterModel(7, 1, [this](int model, uint16_t vendor, uint16_t product) {
            m_sim704 = std::make_shared<SimZvo704Unit>(model, vendor, product);
            return m_sim704;
        });
        SimWiredUnit::RegisterModel(12, -1, [this](int model, uint16_t vendor, uint16_t product) {
            m_sim8xx = std::make_shared<SimZvo8xxUnit>(model, vendor, product);
            return m_sim8xx;
        });
    }
    void TearDown() override
    {
        SimZvo704Unit::RegisterSimulatedModels();
        SimZvo8xxUnit::RegisterSimulatedModels();
        wiredtest::WiredTest::TearDown();
    }

    // The unit of the choice found and recording at 1000 samples per second (no
    // oversampling), the frame counter held for one sub-sample.
    void StartRecording(const char* choice, const char* name, zvotest::RecordingRun& run,
                        const zvotest::RecordingRun::Options& options)
    {
        m_bus = std::dynamic_pointer_cast<SimUsbHost>(CUsbHostProvider::MakeHost(choice));
        ASSERT_NE(m_bus, nullptr);
        CUsbHostProvider::Set(m_bus);
        ASSERT_EQ(m_module.FindDevices(false, std::bitset<32>(), true), 0);
        ASSERT_EQ(m_module.GetDevicesCount(), 1);
        EXPECT_EQ(m_module.GetDeviceName(), name);
        if (m_sim704)
            m_sim704->SetFrameLength(1);
        if (m_sim8xx)
            m_sim8xx->SetFrameLength(1);
        ASSERT_EQ(run.Prepare(options), 0);
        EXPECT_EQ(m_module.m_master_device->m_oversampling, 1);
        ASSERT_EQ(run.Start(), 0);
    }
    std::vector<double> Values(int mapped_index) const
    {
        return wiredtest::SavedValues(m_dir.File("blk0"), mapped_index);
    }

    CAcquisitionModule m_module;
    std::shared_ptr<SimZvo704Unit> m_sim704;
    std::shared_ptr<SimZvo8xxUnit> m_sim8xx;
};

TEST_F(WiredMultiInputRecordingThreads, Zvo704UnitToBufferFilesWithATriggerMark)
{
    constexpr int TRIGGER_SAMPLE = 321;
    zvotest::RecordingRun run(m_module, m_dir.File("blk0"));
    zvotest::RecordingRun::Options options;
    options.output = true;
    m_bus.reset();
    // The trigger is scheduled before sampling starts: the unit counts sub-samples from then.
    SimWiredUnit::RegisterModel(7, 1, [this](int model, uint16_t vendor, uint16_t product) {
        m_sim704 = std::make_shared<SimZvo704Unit>(model, vendor, product);
        m_sim704->TriggerAt(TRIGGER_SAMPLE);
        return m_sim704;
    });
    StartRecording("sim:m7", "ZVO704", run, options);
    EXPECT_EQ(run.m_settings.m_num_ain_available, 4);
    EXPECT_EQ(run.m_settings.m_num_dac_available, 4);
    ASSERT_TRUE(usbtest::WaitFor([&] { return run.FramesSaved() >= 600; }, 5000));
    run.Stop();
    EXPECT_FALSE(m_sim704->GetState().sampling);
    EXPECT_EQ(m_sim704->GetState().running_outputs, 0);

    const int64_t saved = run.FramesSaved();
    for (int input = 0; input < 4; ++input) {
        SCOPED_TRACE(input);
        const std::vector<double> analog = Values(input);
        ASSERT_EQ(static_cast<int64_t>(analog.size()), saved);
        for (size_t k = 0; k < analog.size(); ++k)
            ASSERT_NEAR(analog[k], 0.3125 * (input + 1), 1e-4) << k;
        // Each read-back counts the frames up from 0 V, one code a frame.
        const std::vector<double> readback = Values(CAcquisitionSettings::FIRST_STIM_INDEX + input);
        ASSERT_EQ(static_cast<int64_t>(readback.size()), saved);
        for (size_t k = 0; k < readback.size(); ++k)
            ASSERT_NEAR(readback[k] * 32768.0 / 10.0, static_cast<double>(k), 0.05) << k;
    }
    std::vector<const CMark*> triggers;
    for (const CMark& mark : run.m_block.m_marks) {
        if (mark.m_type == MARK_DEVICE)
            triggers.push_back(&mark);
    }
    ASSERT_EQ(triggers.size(), 1u);
    EXPECT_EQ(triggers[0]->m_text, "Trigger ");
    EXPECT_EQ(triggers[0]->m_sample_index, TRIGGER_SAMPLE);
}

TEST_F(WiredMultiInputRecordingThreads, Zvo808UnitToBufferFiles)
{
    zvotest::RecordingRun run(m_module, m_dir.File("blk0"));
    zvotest::RecordingRun::Options options;
    options.output = true;
    options.digital = true;
    StartRecording("sim:m12", "ZVO808", run, options);
    EXPECT_EQ(run.m_settings.m_num_ain_available, 8);
    EXPECT_EQ(run.m_settings.m_num_dac_available, 1);
    ASSERT_TRUE(usbtest::WaitFor([&] { return run.FramesSaved() >= 600; }, 5000));
    run.Stop();
    EXPECT_FALSE(m_sim8xx->GetState().sampling);

    const int64_t saved = run.FramesSaved();
    for (int input = 0; input < 8; ++input) {
        const std::vector<double> analog = Values(input);
        ASSERT_EQ(static_cast<int64_t>(analog.size()), saved) << input;
        const double volts = (32768.0 + 256.0 * (input + 1)) * 20.0 / 65535.0 - 10.0;
        for (size_t k = 0; k < analog.size(); ++k)
            ASSERT_NEAR(analog[k], volts, 1e-4) << input << " " << k;
    }
    const std::vector<double> output = Values(CAcquisitionSettings::FIRST_STIM_INDEX);
    const std::vector<double> digital = Values(CAcquisitionSettings::FIRST_DIGITAL_INDEX);
    ASSERT_EQ(static_cast<int64_t>(output.size()), saved);
    ASSERT_EQ(static_cast<int64_t>(digital.size()), saved);
    for (size_t k = 0; k < digital.size(); ++k) {
        ASSERT_NEAR(output[k], (42597.0 - 32767.0) * 10.0 / 32768.0, 1e-4) << k;
        ASSERT_EQ(digital[k], static_cast<double>(k % 65536)) << k;
    }
}

} // namespace
