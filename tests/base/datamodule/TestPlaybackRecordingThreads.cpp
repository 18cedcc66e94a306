// A recording of the ECG excerpt replayed by the playback-file device, the way "File" in the
// hardware search makes it: the file opened as a document, the data module's recording
// worker reading the device, the replay paced by a clock that the test moves through 20 s.
#include "RecordingTestBench.h"

#include "../devices/playback/PlaybackTestSupport.h"
#include "CDataFileReader.h"
#include "CZvoFileDevice.h"
#include "ZvoCsvTable.h"
#include "ZvoPromptRecorder.h"
#include "ZvoTestPaths.h"

#include <wx/ffile.h>

namespace {

using namespace rectest;

constexpr int64_t SPEED = 360;
constexpr int64_t SECONDS = 20;

// The playback file as tools/make_playback_file.py writes it: the CSV's cells as they stand.
std::string PlaybackText(const zvotest::CsvTable& csv)
{
    const std::vector<std::string>& mlii = csv.Text("MLII_mV");
    const std::vector<std::string>& v5 = csv.Text("V5_mV");
    std::string text = "SPEED 360\nNUM_CHANNELS 2\nCH_OPTIONS MLII_mV V5_mV\nEND_HEADER\n";
    text.reserve(text.size() + mlii.size() * 16);
    for (size_t k = 0; k < mlii.size(); ++k)
        text += mlii[k] + " " + v5[k] + "\n";
    return text;
}

class PlaybackRecordingThreads : public RecordingTest
{
};

} // namespace

TEST_F(PlaybackRecordingThreads, AReplayRecordsTheFilesRowsAtTheFilesRate)
{
    zvotest::CsvTable csv;
    ASSERT_TRUE(csv.Load(std::string(ZVO_TEST_SOURCE_DIR) + "/data/ecg/mitbih-100-0-10min.csv"));
    const wxString path = dir.File("ecg.zvoply");
    {
        const std::string archive = zvotest::PlaybackArchive(PlaybackText(csv));
        wxFFile out(path, "wb");
        ASSERT_TRUE(out.IsOpened() && out.Write(archive.data(), archive.size()) == archive.size());
    }

    // "File": the unit asks for the file, then the file is opened as the document.
    zvotest::PromptRecorder prompts;
    prompts.file_answers = {path};
    std::vector<int> models = {47};
    wxString chosen;
    ASSERT_EQ(module->CreateDummyDevice(models, chosen, false), 0);
    ASSERT_EQ(chosen, path);
    Settings().m_speed = 100;
    CDataFileReader reader(*module, false, false);
    ASSERT_TRUE(reader.Open(path));
    CDataFileExtras extras;
    ASSERT_EQ(reader.Read(extras), 0);
    EXPECT_EQ(Settings().m_speed, SPEED) << "the document takes the file's rate";

    auto* unit = dynamic_cast<CZvoFileDevice*>(Acquisition().m_master_device);
    ASSERT_NE(unit, nullptr);
    std::atomic<int64_t> now_us{1000000};
    unit->SetClock([&] { return now_us.load(); });
    // The preferences page hands back both leads in chart mode, at a speed of its list.
    CAcquisitionSettings s = Settings();
    ASSERT_EQ(s.m_num_ain_available, 2);
    for (size_t i = 0; i < s.m_ain_calibration.size(); ++i)
        s.m_ain_calibration[i].m_mode_index = i < 2 ? 0 : -1;
    s.m_acquisition_mode = 0;
    s.m_speed = 100;
    ASSERT_EQ(module->SetAcquisitionSettings(s, false), 0);
    EXPECT_EQ(Settings().m_speed, SPEED) << "a replay keeps the file's rate";
    ASSERT_EQ(StartRecording(), 0);
    for (int step = 1; step <= SECONDS * 10; ++step) {
        now_us += 100000;
        const int64_t due = step * SPEED / 10;
        ASSERT_TRUE(WaitFor([&] {
            return unit->m_frames_released.load() == due && unit->m_frames_delivered.load() == due;
        })) << step
            << ": " << unit->m_frames_released.load() << " released, " << unit->m_frames_delivered.load()
            << " delivered";
    }
    ASSERT_EQ(unit->m_frames_released.load(), SECONDS * SPEED);
    EXPECT_EQ(module->Stop(true), 0);
    ASSERT_TRUE(WorkerGone());

    COnlineBlock* block = LastBlock();
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block->m_acq_settings.m_speed, SPEED);
    ASSERT_EQ(block->m_analog_channels.size(), 2u);
    const std::vector<double> leads[] = {csv.Numbers("MLII_mV"), csv.Numbers("V5_mV")};
    for (size_t c = 0; c < 2; ++c) {
        SCOPED_TRACE(c);
        const CDataChannel& channel = block->m_analog_channels[c];
        ASSERT_EQ(channel.GetNumPointsInChannel(), size_t(SECONDS * SPEED));
        size_t differ = 0;
        for (size_t k = 0; k < channel.GetNumPointsInChannel(); ++k)
            differ += channel.GetData(k) == static_cast<float>(leads[c][k]) ? 0 : 1;
        EXPECT_EQ(differ, 0u) << "every recorded sample is the file's row of its place";
    }
}
