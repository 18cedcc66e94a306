// A data file opened while another unit is connected keeps its own inputs: every channel
// with its title and units, and the same text export as under the unit that recorded it.
// The connected unit takes over again when a recording starts.
#include "CDataFileReader.h"
#include "CDataFileWriter.h"
#include "CDataModule.h"
#include "AllDataExport.h"
#include "DataModuleTestPeer.h"
#include "RecordedBlocks.h"

#include "ZvoTestSupport.h"

#include <wx/filename.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using P = CDataModuleTestPeer;

const char* const TITLES[] = {"Flow", "Pressure", "ECG", "EMG", "Temp", "SpO2", "Resp", "EEG", "GSR", "Force"};

class DataFileOtherUnit : public ::testing::Test
{
protected:
    // A recording of `channels` inputs, each with its title and units, saved at path.
    void SaveRecording(CDataModule& module, size_t channels, const wxString& path)
    {
        zvotest::UseUserFolder(module, dir.File("recorded"));
        zvotest::AddRecordedBlock(module, 0, 100, 300, channels, {50});
        CAcquisitionSettings& settings = module.GetAcquisitionSettings();
        zvotest::RecordedSettings(settings, 100, 0, channels);
        for (size_t c = 0; c < channels; ++c) {
            settings.m_ain_calibration[c].SetTitle(TITLES[c]);
            settings.m_ain_calibration[c].m_units = wxString::Format("u%zu", c);
            CDataModuleTestPeer::m_block_list(module).front()->m_acq_settings.m_ain_calibration[c] =
                settings.m_ain_calibration[c];
        }
        module.UpdateBlockList();
        module.OnAcquisitionSettingsChanged(false);
        CDataFileExtras extras;
        ASSERT_EQ(CDataFileWriter(module, extras).Write(path, CDataFileWriter::Content::DATA, true), 0);
    }

    zvotest::TempDir dir;
};

TEST_F(DataFileOtherUnit, AFileWithMoreInputsThanTheUnitOpensWithAllOfThemAndExportsAsRecorded)
{
    // The emulated unit's inputs, and a file of two more.
    auto unit = std::make_unique<CDataModule>();
    zvotest::UseUserFolder(*unit, dir.File("unit"));
    P::m_current_file_folder(*unit) = unit->GetUserFolder() + wxT("/cur_file");
    std::vector<int> models{17};
    wxString text;
    ASSERT_EQ(unit->CreateDummyDevice(models, text, false), 0);
    const size_t unit_inputs = static_cast<size_t>(unit->GetAcquisitionSettings().m_num_ain_available);
    ASSERT_GT(unit_inputs, 0u);
    const size_t channels = unit_inputs + 2;
    ASSERT_LE(channels, std::size(TITLES));

    const wxString path = dir.File("recorded.zvodata");
    std::string recorded_export;
    {
        CDataModule recording;
        SaveRecording(recording, channels, path);
        ASSERT_EQ(zvotest::AllDisplayChannels(recording).size(), channels);
        recorded_export = zvotest::AllDataText(recording, dir.File("recorded.txt"));
    }
    ASSERT_FALSE(recorded_export.empty());

    CDataFileReader reader(*unit, true, false);
    ASSERT_TRUE(reader.Open(path));
    ASSERT_TRUE(reader.Check());
    CDataFileExtras extras;
    ASSERT_EQ(reader.Read(extras), 0);
    const CAcquisitionSettings& settings = unit->GetAcquisitionSettings();
    EXPECT_EQ(settings.m_ain_used.count(), channels);
    ASSERT_GE(settings.m_ain_calibration.size(), channels);
    for (size_t c = 0; c < channels; ++c) {
        EXPECT_EQ(settings.m_ain_calibration[c].GetTitle(), TITLES[c]) << c;
        EXPECT_EQ(settings.m_ain_calibration[c].m_units, wxString::Format("u%zu", c)) << c;
    }
    const std::vector<CDisplayChannel*> shown = zvotest::AllDisplayChannels(*unit);
    ASSERT_EQ(shown.size(), channels);
    for (size_t c = 0; c < channels; ++c)
        EXPECT_EQ(shown[c]->GetTitle(), TITLES[c]) << c;
    EXPECT_EQ(zvotest::AllDataText(*unit, dir.File("reopened.txt")), recorded_export);

    // A recording is the unit's again: its own inputs, no more.
    double time = 1.0;
    unit->Start(65, time, false);
    EXPECT_EQ(unit->GetAcquisitionSettings().m_ain_calibration.size(), unit_inputs);
    unit.reset();
}

} // namespace
