// One recording end to end for each older recorder: the unit chosen by the host selection's
// list form, found, published, set up, started, read and saved on a thread of its own and
// stopped. The read-back's frame counter shows that no frame is lost, a ZVO376 marker becomes
// a mark "Trigger " at its sample (an unplugged unit: TestWiredUnplugRecordingThreads).
#include "WiredTestBench.h"

#include "../../data/BufferFileBytes.h"
#include "CAcquisitionModule.h"
#include "CAcquisitionSettings.h"
#include "SimZvo376Unit.h"
#include "SimZvo472Unit.h"
#include "ZvoRecordingRun.h"

namespace {

// Each recorder: the list item, its name, the read-back's volts per count and the counter
// of the first frame saved (the start of models 3 and 5 drops two sub-samples).
struct OlderUnit
{
    const char* choice;
    const char* name;
    int inputs;
    double input_volts;  // of 32768 + 256 × (input + 1) counts, per (input + 1)
    double input_offset; // volts at 32768 counts
    double readback_scale;
    int first_counter;
};

const OlderUnit OLDER_UNITS[] = {
    {"sim:m3", "ZVO472", 4, 256 * 10.0 / 65535.0, 32768 * 10.0 / 65535.0 - 5.0, 4096.0 / 10.0, 2},
    {"sim:m5", "ZVO372", 4, 256 * 10.0 / 65535.0, 32768 * 10.0 / 65535.0 - 5.0, 4096.0 / 10.0, 2},
    {"sim:m4", "ZVO376", 8, 256 * 20.0 / 65535.0, 32768 * 20.0 / 65535.0 - 10.0, 4096.0 / 20.0, 0},
};

class Zvo472RecordingThreads : public wiredtest::WiredTest
{
protected:
    void SetUp() override
    {
        wiredtest::WiredTest::SetUp();
        CDeviceSleep::SetScale(1.0); // a real recording: real pauses and waits
        // The units the list form makes, kept so that the test can script them; each frame
        // counter value held for one sub-sample.
        for (int model : {3, 5}) {
            SimWiredUnit::RegisterModel(model, -1, [this](int which, uint16_t vendor, uint16_t product) {
                auto sim = std::make_shared<SimZvo472Unit>(which, vendor, product);
                m_sim = sim;
                return sim;
            });
        }
        SimWiredUnit::RegisterModel(4, -1, [this](int which, uint16_t vendor, uint16_t product) {
            auto sim = std::make_shared<SimZvo376Unit>(which, vendor, product);
            for (uint64_t sub : m_marks)
                sim->MarkAt(sub);
            m_sim = sim;
            return sim;
        });
    }
    void TearDown() override
    {
        SimZvo472Unit::RegisterSimulatedModels();
        SimZvo376Unit::RegisterSimulatedModels();
        wiredtest::WiredTest::TearDown();
    }

    // The unit of the choice found and recording all its channels at 1000 samples per second.
    void StartRecording(CAcquisitionModule& module, const OlderUnit& unit, zvotest::RecordingRun& run)
    {
        m_bus = std::dynamic_pointer_cast<SimUsbHost>(CUsbHostProvider::MakeHost(unit.choice));
        ASSERT_NE(m_bus, nullptr);
        CUsbHostProvider::Set(m_bus);
        ASSERT_EQ(module.FindDevices(false, std::bitset<32>(), true), 0);
        ASSERT_EQ(module.GetDevicesCount(), 1);
        EXPECT_EQ(module.GetDeviceName(), unit.name);
        zvotest::RecordingRun::Options options;
        options.output = true;
        options.digital = unit.inputs == 8;
        ASSERT_EQ(run.Prepare(options), 0);
        // Models 3 and 5 sample at the speed, model 4 ten times faster: one counter a frame.
        m_sim->SetFrameLength(module.m_master_device->m_oversampling);
        ASSERT_EQ(run.Start(), 0);
    }
    static std::vector<double> Values(const zvotest::TempDir& dir, int mapped_index)
    {
        return wiredtest::SavedValues(dir.File("blk0"), mapped_index);
    }

    std::shared_ptr<SimWiredScanUnit> m_sim;
    std::vector<uint64_t> m_marks;
};

// The unit's trigger marks its frame, also the first frame of the recording (which is the
// first frame of a read). Only the ZVO376 has a trigger: the others record once.
TEST_F(Zvo472RecordingThreads, EachUnitToBufferFiles)
{
    for (const OlderUnit& unit : OLDER_UNITS)
        for (const int MARK_FRAME : unit.inputs == 8 ? std::vector<int>{321, 0} : std::vector<int>{321}) {
            SCOPED_TRACE(wxString::Format("%s, mark at %d", unit.name, MARK_FRAME));
            m_marks = {10 * static_cast<uint64_t>(MARK_FRAME) + 4};
            CAcquisitionModule module;
            zvotest::TempDir dir;
            zvotest::RecordingRun run(module, dir.File("blk0"));
            StartRecording(module, unit, run);
            const int outputs = unit.inputs == 8 ? 2 : 1;
            EXPECT_EQ(run.m_settings.m_num_ain_available, unit.inputs);
            EXPECT_EQ(run.m_settings.m_num_dac_available, outputs);
            ASSERT_TRUE(usbtest::WaitFor([&] { return run.FramesSaved() >= 600; }, 5000));
            run.Stop();

            const int64_t saved = run.FramesSaved();
            for (int input = 0; input < unit.inputs; ++input) {
                const std::vector<double> analog = Values(dir, input);
                ASSERT_EQ(static_cast<int64_t>(analog.size()), saved) << input;
                const double volts = unit.input_offset + unit.input_volts * (input + 1);
                for (size_t k = 0; k < analog.size(); ++k)
                    ASSERT_NEAR(analog[k], volts, 1e-4) << input << " " << k;
            }
            for (int output = 0; output < outputs; ++output) {
                const std::vector<double> readback = Values(dir, CAcquisitionSettings::FIRST_STIM_INDEX + output);
                ASSERT_EQ(static_cast<int64_t>(readback.size()), saved);
                for (size_t k = 0; k < readback.size(); ++k)
                    ASSERT_NEAR(readback[k] * unit.readback_scale, static_cast<double>(k + unit.first_counter), 0.05)
                        << output << " " << k;
            }
            std::vector<const CMark*> marks;
            for (const CMark& mark : run.m_block.m_marks) {
                if (mark.m_type == MARK_DEVICE)
                    marks.push_back(&mark);
            }
            if (unit.inputs == 8) {
                const std::vector<double> digital = Values(dir, CAcquisitionSettings::FIRST_DIGITAL_INDEX);
                ASSERT_EQ(static_cast<int64_t>(digital.size()), saved);
                for (size_t k = 0; k < digital.size(); ++k)
                    ASSERT_EQ(digital[k], static_cast<double>(k)) << k;
                ASSERT_EQ(marks.size(), 1u);
                EXPECT_EQ(marks[0]->m_text, "Trigger ");
                EXPECT_EQ(marks[0]->m_sample_index, MARK_FRAME);
            } else {
                EXPECT_TRUE(marks.empty()); // models 3 and 5 report no events
            }
        }
}

} // namespace
