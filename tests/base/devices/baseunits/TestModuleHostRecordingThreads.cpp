// Recordings from a simulated host unit of the host selection's list form: two module doubles
// in the ports of a ZV-RA recorded through the data module, their words arriving in their
// channels (unsigned on the base units, signed on the gas analysers), and a unit lost in the
// middle of a recording.
#include "../../data/BufferFileBytes.h"
#include "../../datamodule/RecordingTestBench.h"
#include "../../usb/UsbTestBus.h"
#include "../tevra/ModuleTestDoubles.h"
#include "../wired/WiredTestBench.h"
#include "CAcquisitionModule.h"
#include "CDataModule.h"
#include "CDeviceSleep.h"
#include "CModuleHostDevice.h"
#include "CUsbHostProvider.h"
#include "SimModuleHostUnit.h"
#include "ZvoRecordingRun.h"

#include <wx/app.h>

#include <cstdint>

namespace {

using rectest::P;

class ModuleHostRecordingThreads : public usbtest::UsbTest
{
protected:
    void SetUp() override
    {
        usbtest::UsbTest::SetUp();
        CDeviceSleep::SetScale(0.02);
        zvodisplaytest::ResetSharedState();
        m_log = std::make_shared<moduletest::Log>();
    }
    void TearDown() override
    {
        m_module.reset();
        CBlock::p_mark_vector = nullptr;
        zvodisplaytest::ResetSharedState();
        SimModuleHostUnit::RegisterSimulatedModels();
        CDeviceSleep::SetScale(1.0);
        CUsbHostProvider::Set(nullptr);
        usbtest::UsbTest::TearDown();
    }

    // The bus of "sim:m<model>"; the unit made for it is kept.
    void ListBus(int model)
    {
        SimWiredUnit::RegisterModel(model, -1, [this](int made, uint16_t vendor, uint16_t product) {
            m_listed = std::make_shared<SimModuleHostUnit>(made, vendor, product);
            return m_listed;
        });
        m_bus = std::dynamic_pointer_cast<SimUsbHost>(CUsbHostProvider::MakeHost(wxString::Format("sim:m%d", model)));
        ASSERT_NE(m_bus, nullptr);
        CUsbHostProvider::Set(m_bus);
    }

    // Two doubles of two inputs each in ports 0 and 2, configured by the host's channel set-up.
    void AttachDoubles(CDevice* device)
    {
        auto* host = dynamic_cast<CModuleHostDevice*>(device);
        ASSERT_NE(host, nullptr);
        host->m_tevra_devices = {new moduletest::LoggingModule(m_log, "A", 0, 2),
                                 new moduletest::LoggingModule(m_log, "B", 2, 2)};
        host->CommonInitialization(host->m_model);
    }

    // Every value of input k of the recording in the folder.
    std::vector<double> Saved(const wxString& folder, int k) const
    {
        return zvotest::FileValues(zvotest::FileBytes(CDataChannel::GetBufferFileName(folder, k)));
    }

    std::shared_ptr<moduletest::Log> m_log;
    std::shared_ptr<SimModuleHostUnit> m_listed;
    std::unique_ptr<CDataModule> m_module;
};

TEST_F(ModuleHostRecordingThreads, ModuleWordsLandInTheirChannels)
{
    const struct
    {
        int model;
        const char* name;
        bool signed_words;
    } cases[] = {{28, "ZV-RA & A & B", false}, {32, "Zarvo Ambor & A & B", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.model);
        zvotest::TempDir dir;
        rectest::EventApp app;
        ListBus(c.model);
        m_module = std::make_unique<CDataModule>();
        P::m_current_file_folder(*m_module) = dir.File("cur_file");
        int count = 0;
        m_module->FindDevices(count, false);
        ASSERT_EQ(count, 1);
        CAcquisitionModule& acquisition = m_module->GetAcquisitionModule();
        AttachDoubles(acquisition.m_master_device);
        EXPECT_EQ(acquisition.m_master_device->GetDeviceName(), c.name);

        CAcquisitionSettings& settings = m_module->GetAcquisitionSettings();
        ASSERT_EQ(acquisition.GetDeviceAcquisitionSettings(settings), 0);
        settings.m_speed = 1000;
        settings.m_acquisition_mode = 0;
        for (size_t k = 0; k < 4; ++k)
            settings.m_ain_used.set(k);
        m_module->OnAcquisitionSettingsChanged(false);
        ASSERT_EQ(settings.m_num_ain_available, 4);

        double time = 1.0;
        ASSERT_EQ(m_module->Start(65, time, false), 0);
        EXPECT_EQ(m_listed->GetState().words, 4);
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (m_module->GetRecordedPointCount() < 300 && std::chrono::steady_clock::now() < end) {
            app.ProcessPendingEvents();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        ASSERT_GE(m_module->GetRecordedPointCount(), 300);
        EXPECT_EQ(m_module->Stop(true), 0);
        app.ProcessPendingEvents();
        EXPECT_FALSE(m_listed->GetState().sampling);
        // Both modules were prepared with all four inputs recorded, and stopped.
        EXPECT_NE(std::find(m_log->begin(), m_log->end(), "A: prepare 1000 1000 4 15 0"), m_log->end());
        EXPECT_NE(std::find(m_log->begin(), m_log->end(), "B: stop"), m_log->end());

        const wxString folder = dir.File("cur_file") + wxFILE_SEP_PATH + "blk0";
        for (int k = 0; k < 4; ++k) {
            SCOPED_TRACE(k);
            const uint16_t word =
                static_cast<uint16_t>(SimModuleHostUnit::ANALOG_ZERO_WORD + SimModuleHostUnit::CHANNEL_STEP * (k + 1));
            const double expected = c.signed_words ? static_cast<int16_t>(word) : word;
            const std::vector<double> values = Saved(folder, k);
            ASSERT_GE(values.size(), 300u);
            for (double v : values)
                ASSERT_EQ(v, expected);
        }
        m_module.reset();
        m_log->clear();
    }
}

TEST_F(ModuleHostRecordingThreads, ALostUnitEndsTheStreamAndKeepsWhatCame)
{
    rectest::EventApp app;
    // Outlives the module, whose transport hands it its events.
    wiredtest::HardwareErrors errors;
    ListBus(28);
    CAcquisitionModule module;
    ASSERT_EQ(module.FindDevices(false, std::bitset<32>(), true), 0);
    ASSERT_EQ(module.GetDevicesCount(), 1);
    AttachDoubles(module.m_master_device);
    // The first input counts the scans.
    m_listed->SetWordSource([](int channel, uint64_t scan) {
        return static_cast<uint16_t>(channel == 0 ? scan & 0xFFFF : 1000 + channel);
    });
    zvotest::TempDir dir;
    zvotest::RecordingRun run(module, dir.File("blk0"));
    zvotest::RecordingRun::Options options;
    options.speed = 2000;
    ASSERT_EQ(run.Prepare(options), 0);
    ASSERT_EQ(run.Start(), 0);
    CUSB& usb = module.m_master_device->m_usb;
    usb.SetNextHandler(&errors);
    ASSERT_TRUE(usbtest::WaitFor([&] { return run.FramesSaved() >= 500; }, 5000));
    m_bus->Unplug(0);
    ASSERT_TRUE(usbtest::WaitFor([&] { return !usb.IsRecording(); }, 3000));
    EXPECT_EQ(usb.GetThreadError(), 17);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    app.ProcessPendingEvents();
    EXPECT_EQ(errors.count, 1);
    run.Stop();
    usb.SetNextHandler(nullptr);

    const std::vector<double> counts = Saved(dir.File("blk0"), 0);
    EXPECT_EQ(static_cast<int64_t>(counts.size()), run.FramesSaved());
    for (size_t k = 0; k < counts.size(); ++k)
        ASSERT_EQ(counts[k], static_cast<double>(k % 65536)) << k;
    const std::vector<double> fourth = Saved(dir.File("blk0"), 3);
    EXPECT_EQ(fourth.size(), counts.size());
}

} // namespace
