// A whole recording without hardware: the simulated model-17 unit on the simulated bus,
// found, recorded from through its driver and transport, and stopped into a block folder.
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
        SimZvo560Unit::BuildBus(*m_bus, 1);
        CUsbHostProvider::Set(m_bus);
        CDeviceSleep::SetScale(0.02);
        zvodisplaytest::ResetSharedState();
        module = std::make_unique<CDataModule>();
        P::m_current_file_folder(*module) = dir.File("cur_file");
    }
    void TearDown() override
    {
        module.reset();
        CBlock::p_mark_vector = nullptr;
        zvodisplaytest::ResetSharedState();
        CDeviceSleep::SetScale(1.0);
        CUsbHostProvider::Set(nullptr);
        usbtest::UsbTest::TearDown();
    }

    zvotest::TempDir dir;
    rectest::EventApp app;
    std::unique_ptr<CDataModule> module;
};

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
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (module->GetRecordedPointCount() < 300 && std::chrono::steady_clock::now() < end) {
        app.ProcessPendingEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_GE(module->GetRecordedPointCount(), 300);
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

} // namespace
