// A whole recording without hardware: the simulated model-17 unit on the simulated bus,
// found, recorded from through its driver and transport, and stopped into a block folder;
// output changes handed to the running recording reach the unit.
#include "../usb/UsbTestBus.h"
#include "RecordingTestBench.h"

#include "CDeviceSleep.h"
#include "CUsbHostProvider.h"
#include "PlurimondDefines.h"
#include "SimZvo560Unit.h"

#include <wx/filename.h>

namespace {

using rectest::P;

class RecordingSimulatedUnitThreads : public usbtest::UsbTest
{
protected:
    void SetUp() override
    {
        usbtest::UsbTest::SetUp();
        SimZvo560Unit::RegisterSimulatedModel();
        m_sim = std::make_shared<SimZvo560Unit>(usbtest::VENDOR, usbtest::ProductOf(SimZvo560Unit::MODEL));
        m_bus->AddUnit(m_sim->GetUsbUnit());
        CUsbHostProvider::Set(m_bus);
        CDeviceSleep::SetScale(0.02);
        zvodisplaytest::ResetSharedState();
        module = std::make_unique<CDataModule>();
        P::m_current_file_folder(*module) = dir.File("cur_file");
    }
    void TearDown() override
    {
        module.reset();
        zvodisplaytest::ResetSharedState();
        CDeviceSleep::SetScale(1.0);
        CUsbHostProvider::Set(nullptr);
        usbtest::UsbTest::TearDown();
    }

    bool WaitForPoints(int64_t points)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (module->GetRecordedPointCount() < points) {
            if (std::chrono::steady_clock::now() > end)
                return false;
            app.ProcessPendingEvents();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }

    // Until the worker has taken the waiting output change and carried it out: the points it
    // counts after taking it are read after the change went to the unit, however long the
    // worker waited for its turn.
    bool WaitForOutputChangeCarriedOut()
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (P::m_sequence_message(*module).m_output_changed.load(std::memory_order_acquire)) {
            if (std::chrono::steady_clock::now() > end)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return WaitForPoints(module->GetRecordedPointCount() + 1);
    }

    zvotest::TempDir dir;
    rectest::EventApp app;
    std::shared_ptr<SimZvo560Unit> m_sim;
    std::unique_ptr<CDataModule> module;
};

// A change of the digital lines as the macro step builds it: lines to switch on, and the
// lines to switch off (the complement is kept).
CSequenceMessage DigitalChange(unsigned on, unsigned off)
{
    CSequenceMessage message;
    message.Reset();
    message.m_dout_on = on;
    message.m_dout_keep = ~off;
    message.m_output_changed = true;
    return message;
}

TEST_F(RecordingSimulatedUnitThreads, RecordsIntoABlockFolder)
{
    int count = 0;
    const wxArrayString units = module->FindDevices(count, false);
    ASSERT_EQ(count, 1) << (units.empty() ? wxString() : units[0]);
    CAcquisitionSettings& settings = module->GetAcquisitionSettings();
    settings.m_speed = 1000;
    settings.m_acquisition_mode = 0;
    module->OnAcquisitionSettingsChanged(false);
    ASSERT_TRUE(settings.m_ain_used.test(0));

    double time = 1.0;
    ASSERT_EQ(module->Start(65, time, false), 0);
    ASSERT_TRUE(WaitForPoints(300));
    EXPECT_EQ(module->Stop(true), 0);
    app.ProcessPendingEvents();
    EXPECT_GE(app.Count(wxEVT_ZVO_ON_DATA_ACQUIRED), 1);
    EXPECT_EQ(app.Count(wxEVT_ZVO_ON_RECORDING_STOPPED), 1);

    ASSERT_EQ(P::m_block_list(*module).size(), 1u);
    const COnlineBlock& block = *P::m_block_list(*module).back();
    EXPECT_GE(block.m_acq_settings.m_num_points, 300);
    EXPECT_FALSE(block.IsBeingRecorded());
    const wxString folder = dir.File("cur_file") + wxFILE_SEP_PATH + "blk0";
    EXPECT_TRUE(wxFileName::FileExists(folder + wxFILE_SEP_PATH + BLK_SETTING_FILE));
    EXPECT_TRUE(wxFileName::FileExists(folder + wxFILE_SEP_PATH + MARK_FILE));
    EXPECT_TRUE(wxFileName::FileExists(CDataChannel::GetBufferFileName(folder, 0)));
    EXPECT_TRUE(wxFileName::FileExists(dir.File("cur_file") + wxFILE_SEP_PATH + ACQ_SETTING_FILE));
    // Header and one 10-byte value per sample.
    const std::string bytes = zvotest::FileBytes(CDataChannel::GetBufferFileName(folder, 0));
    EXPECT_EQ(static_cast<int64_t>(bytes.size()), 128 + 10 * block.m_acq_settings.m_num_points);
}

// "D1 On" then "D2 On" before the pass switches both lines on; a line the second change
// switches off ends off even when the first switched it on.
TEST_F(RecordingSimulatedUnitThreads, TwoChangesBeforeOnePassGiveTheByteOfBothInTurn)
{
    int count = 0;
    module->FindDevices(count, false);
    ASSERT_EQ(count, 1);
    CAcquisitionSettings& settings = module->GetAcquisitionSettings();
    settings.m_speed = 1000;
    settings.m_acquisition_mode = 0;
    module->OnAcquisitionSettingsChanged(false);
    double time = 1.0;
    ASSERT_EQ(module->Start(65, time, false), 0);
    ASSERT_TRUE(WaitForPoints(50));

    struct Step
    {
        unsigned on1, off1, on2, off2;
        uint8_t byte;
    };
    // From the byte left by the step before.
    const Step steps[] = {
        {0x02, 0x00, 0x04, 0x00, 0x06}, // D1 On, D2 On
        {0x01, 0x00, 0x00, 0x04, 0x03}, // D0 On, D2 Off
        {0x10, 0x00, 0x00, 0x10, 0x03}, // D4 on, then off again
        {0x00, 0xFF, 0x80, 0x00, 0x80}, // all off, then D7 on
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(static_cast<int>(s.byte));
        // Both are queued within one GUI-thread turn: the worker's next pass takes them at once.
        module->QueueOutputChange(DigitalChange(s.on1, s.off1));
        module->QueueOutputChange(DigitalChange(s.on2, s.off2));
        ASSERT_TRUE(WaitForOutputChangeCarriedOut());
        EXPECT_EQ(m_sim->GetState().digital_outputs, s.byte);
    }
    EXPECT_EQ(module->Stop(true), 0);
}

} // namespace
