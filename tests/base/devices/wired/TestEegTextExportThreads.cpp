// The text export of an EEG recording names its columns by the channels' titles
// (CDisplayChannel::GetTitle), and a recording's set-up gives an input the user has not
// titled the title "Raw Ch" with its number: the strips show it after the electrode's label
// ("FP1:Raw Ch 1", the title with its prefix), the montage display the label alone. A title
// the user gives goes into the export as it is.
#include "../../data/BufferFileBytes.h"
#include "../../datamodule/DataModuleTestPeer.h"
#include "../../datamodule/RecordingTestBench.h"
#include "../../usb/UsbTestBus.h"
#include "CDataModule.h"
#include "CDisplayChannel.h"
#include "CExportParameters.h"
#include "CUsbHostProvider.h"
#include "SimUsbHost.h"

#include <wx/ffile.h>
#include <wx/tokenzr.h>

#include <memory>

namespace {

using P = CDataModuleTestPeer;

class EegTextExportThreads : public usbtest::UsbTest
{
protected:
    void SetUp() override
    {
        usbtest::UsbTest::SetUp();
        zvodisplaytest::ResetSharedState();
    }
    void TearDown() override
    {
        m_module.reset();
        zvodisplaytest::ResetSharedState();
        CUsbHostProvider::Set(nullptr);
        usbtest::UsbTest::TearDown();
    }

    // The title line of a text export of the first four inputs.
    wxString ExportedTitles(const wxString& path)
    {
        std::vector<CDisplayChannel*> channels;
        for (int c = 0; c < 4; ++c)
            channels.push_back(m_module->FindDsplChannelByMappedIndex(c));
        CExportParameters params;
        params.m_include_titles = true;
        params.m_include_time = true;
        params.m_points_per_value = 1;
        m_module->GetDisplaySettings().m_data_separator = 1;
        wxString name = path;
        int count = 0;
        double start = 0;
        double duration = -1;
        EXPECT_EQ(m_module->Export(name, count, channels, start, duration, params), 0);
        wxString text;
        wxFFile file(path, "rb");
        EXPECT_TRUE(file.IsOpened() && file.ReadAll(&text, wxConvUTF8));
        return text.BeforeFirst('\n');
    }

    std::unique_ptr<CDataModule> m_module;
};

TEST_F(EegTextExportThreads, ColumnsAreTheChannelsTitlesTheStripsShowAfterTheElectrodes)
{
    zvotest::TempDir dir;
    rectest::EventApp app;
    auto bus = std::dynamic_pointer_cast<SimUsbHost>(CUsbHostProvider::MakeHost(wxT("sim:m29")));
    ASSERT_NE(bus, nullptr);
    CUsbHostProvider::Set(bus);
    int count = 0;
    m_module = rectest::ModuleFindingDevices(dir, count);
    ASSERT_EQ(count, 1);
    CAcquisitionSettings& settings = m_module->GetAcquisitionSettings();
    ASSERT_EQ(m_module->GetAcquisitionModule().GetDeviceAcquisitionSettings(settings), 0);
    settings.m_speed = 500;
    settings.m_acquisition_mode = 0;
    settings.m_ain_used.reset();
    for (size_t k = 0; k < 4; ++k)
        settings.m_ain_used.set(k);
    m_module->OnAcquisitionSettingsChanged(false);
    const char* const electrodes[] = {"FP1", "FP2", "F7", "F3"};
    for (int c = 0; c < 4; ++c) {
        CDisplayChannel* channel = m_module->FindDsplChannelByMappedIndex(c);
        ASSERT_NE(channel, nullptr);
        EXPECT_EQ(channel->m_units_settings->m_hardware_label, electrodes[c]);
    }

    double time = 1.0;
    ASSERT_EQ(m_module->Start(65, time, false), 0);
    ASSERT_TRUE(rectest::RecordPoints(*m_module, app, 100)) << m_module->GetRecordedPointCount();
    EXPECT_EQ(m_module->Stop(true), 0);
    app.ProcessPendingEvents();

    for (int c = 0; c < 4; ++c) {
        const CDisplayChannel* channel = m_module->FindDsplChannelByMappedIndex(c);
        EXPECT_EQ(channel->GetTitle(), wxString::Format("Raw Ch %d", c + 1));
        EXPECT_EQ(channel->GetTitleAndPrefix(), wxString::Format("%s:Raw Ch %d", electrodes[c], c + 1));
    }
    EXPECT_EQ(ExportedTitles(dir.File("eeg.txt")), wxT("Time\tRaw Ch 1\tRaw Ch 2\tRaw Ch 3\tRaw Ch 4"));

    // Titled by the user: the export and the strip show the title.
    m_module->FindDsplChannelByMappedIndex(0)->SetTitle(wxT("Fp1 left frontal"));
    EXPECT_EQ(m_module->FindDsplChannelByMappedIndex(0)->GetTitleAndPrefix(), wxT("FP1:Fp1 left frontal"));
    EXPECT_EQ(ExportedTitles(dir.File("eeg2.txt")), wxT("Time\tFp1 left frontal\tRaw Ch 2\tRaw Ch 3\tRaw Ch 4"));
}

} // namespace
