// EDF and EDF+ files written by EDFlib's own writer become a new block: the speed chosen
// from the first signal, the held values of other rates, the inputs switched on and off,
// the titles and units; damaged and foreign files are refused with their reason.
#include "../datamodule/DataModuleTestPeer.h"
#include "../datamodule/RecordedBlocks.h"
#include "../display/DisplayChannelTestSupport.h"

#include "CEDFFile.h"
#include "EDFFixture.h"
#include "ZvoLogCapture.h"
#include "ZvoTestFiles.h"
#include "ZvoTestSupport.h"
#include "ZvoZipTestSupport.h"

#include <wx/ffile.h>
#include <wx/filename.h>

#include <gtest/gtest.h>

#include <list>
#include <memory>
#include <cstring>
#include <string>
#include <vector>

namespace {

using P = CDataModuleTestPeer;
using zvotest::EDFFixtureValue;
using zvotest::EDFSignalFixture;
using zvotest::WriteEDFFixture;

// Gives each test a module whose user folder lies in a temporary directory, with settings for
// three inputs at speed 100. Tests compare the module's blocks and settings after an import with
// these starting values.
class EDFImport : public ::testing::Test
{
protected:
    // Also called by hand from a test that loops over cases, so it must work more than once on the
    // same fixture. The shared state is reset before the module is built, and the module is told
    // of the settings only after they are filled in.
    void SetUp() override
    {
        zvodisplaytest::ResetSharedState();
        module = std::make_unique<CDataModule>();
        zvotest::UseUserFolder(*module, dir.File(wxT("user")));
        zvotest::RecordedSettings(module->GetAcquisitionSettings(), 100, 0, 3);
        module->OnAcquisitionSettingsChanged(false);
    }
    // The module goes first, while the shared state is still as it left it. A second call finds a
    // null pointer and does no harm, which the looping test relies on.
    void TearDown() override
    {
        module.reset();
        zvodisplaytest::ResetSharedState();
    }
    // The default name is the same on each call, so a second fixture overwrites the first; a test
    // that needs two files passes names. EXPECT is used because ASSERT cannot leave a function
    // that returns a value.
    wxString Fixture(const std::vector<EDFSignalFixture>& signals, int seconds, const char* name = "in.edf")
    {
        const wxString path = dir.File(name);
        EXPECT_TRUE(WriteEDFFixture(path, signals, seconds));
        return path;
    }
    // A reference to the module's own list, reached through the test peer. It must be fetched
    // again once SetUp has replaced the module.
    std::list<std::unique_ptr<COnlineBlock>>& Blocks() { return P::m_block_list(*module); }

    // Declared before the module so that the directory outlives it: members are destroyed in
    // reverse order.
    zvotest::TempDir dir;
    std::unique_ptr<CDataModule> module;
};

TEST_F(EDFImport, TheWrapperAnswersTheHeaderAndReadsPhysicalSamples)
{
    const wxString path = Fixture({{"ECG", "mV", 256}, {"Resp", "l/s", 2}}, 3);
    // Without an open file the wrapper answers with fixed values: -1 for the signal count and for
    // a read, 1 for speed and length, an empty name.
    CEDFFile closed;
    EXPECT_EQ(closed.GetnoOfSignals(), -1);
    EXPECT_EQ(closed.GetSamplingSpeed(0), 1);
    EXPECT_EQ(closed.GetNumPoints(0), 1);
    EXPECT_TRUE(closed.GetsignalName(0).empty());
    double sample = 0;
    EXPECT_EQ(closed.readSamples(0, 1, &sample), -1);

    CEDFFile file(path);
    ASSERT_TRUE(file.IsOpen());
    EXPECT_EQ(file.GetnoOfSignals(), 2);
    EXPECT_EQ(file.GetSamplingSpeed(0), 256);
    EXPECT_EQ(file.GetSamplingSpeed(1), 2);
    // Index 2 is one past the last signal and gets the same 1 as a closed file.
    EXPECT_EQ(file.GetSamplingSpeed(2), 1);
    // Length is rate times seconds: 256 * 3 = 768, and 2 * 3 = 6 for the slow signal.
    EXPECT_EQ(file.GetNumPoints(0), 768);
    EXPECT_EQ(file.GetNumPoints(1), 6);
    // EDF header fields have a fixed width and are padded with spaces, so the padding is stripped
    // before comparing.
    EXPECT_EQ(file.GetsignalName(1).Strip(wxString::trailing), wxT("Resp"));
    EXPECT_EQ(file.GetphysicalDimension(1).Strip(wxString::trailing), wxT("l/s"));
    std::vector<double> samples(10);
    ASSERT_EQ(file.readSamples(0, 10, samples.data()), 10);
    for (int64_t i = 0; i < 10; ++i)
        EXPECT_NEAR(samples[static_cast<size_t>(i)], EDFFixtureValue(0, i), 0.011);
    // A copy does not take over the open file, so closing the original below concerns one object
    // only.
    CEDFFile copy(file);
    EXPECT_FALSE(copy.IsOpen());
    EXPECT_EQ(copy.GetnoOfSignals(), -1);
    file.closeEDFFile();
    EXPECT_FALSE(file.IsOpen());
}

TEST_F(EDFImport, SignalsBecomeChannelsAtTheSpeedOfTheFirstSignal)
{
    struct Case
    {
        const char* name;
        std::vector<EDFSignalFixture> signals;
        double speed;
        int64_t points;
        // Per channel: samples expected, and how many block steps one file sample covers
        // (0: one file sample in every `-hold` is taken).
        std::vector<int> hold;
    };
    // The speed need not be a rate found in the file: 250 and 50 become 500, so each EMG sample
    // covers 2 steps and each Resp sample 10, and two seconds make 1000 points.
    const Case cases[] = {
        {"same rate", {{"ECG", "mV", 1000}, {"BP", "mmHg", 1000}}, 1000, 2000, {1, 1}},
        {"held", {{"EMG", "uV", 250}, {"Resp", "l/s", 50}}, 500, 1000, {2, 10}},
        // The fastest signal sets the speed: the slower one is held, none loses samples.
        {"faster second", {{"A", "V", 100}, {"B", "V", 200}}, 200, 400, {2, 1}},
        {"faster third", {{"A", "V", 50}, {"B", "V", 100}, {"C", "V", 500}}, 500, 1000, {10, 5, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh module for each row; otherwise blocks of earlier rows would still be listed and
        // the count of 1 would fail.
        SetUp();
        const wxString path = Fixture(c.signals, 2);
        ASSERT_TRUE(module->ImportEDFFile(path));
        ASSERT_EQ(Blocks().size(), 1u);
        const COnlineBlock& block = *Blocks().back();
        EXPECT_EQ(block.m_acq_settings.m_speed, c.speed);
        EXPECT_EQ(module->GetAcquisitionSettings().m_speed, c.speed);
        EXPECT_EQ(block.m_acq_settings.m_num_points, c.points);
        ASSERT_EQ(block.m_analog_channels.size(), c.signals.size());
        for (size_t s = 0; s < c.signals.size(); ++s) {
            const std::vector<float> samples = zvotest::Samples(block.m_analog_channels[s]);
            ASSERT_EQ(samples.size(), static_cast<size_t>(c.points));
            // A stride of 7 shares no factor with the holds 2, 5 and 10, so the checks land at
            // varying places inside a held run and not just on its first step.
            for (size_t j = 0; j < samples.size(); j += 7) {
                const int h = c.hold[s];
                // Integer division finds the held file sample: with a hold of 2, block samples 6
                // and 7 both come from file sample 3.
                const int64_t source = h > 0 ? static_cast<int64_t>(j) / h : static_cast<int64_t>(j) * -h;
                ASSERT_NEAR(samples[j], EDFFixtureValue(s, source), 0.011) << j;
            }
            const CChannelUnitsSettings& units = block.m_acq_settings.m_ain_calibration[s];
            EXPECT_EQ(units.GetTitle(), wxString(c.signals[s].label));
            EXPECT_EQ(units.m_units, wxString(c.signals[s].dimension));
        }
        // The block's folder holds what a save stores.
        EXPECT_TRUE(wxFileExists(block.m_block_folder + wxT("/marks.txt")));
        EXPECT_TRUE(wxFileExists(block.m_block_folder + wxT("/blk_setting.txt")));
        EXPECT_TRUE(wxFileExists(CDataChannel::GetBufferFileName(block.m_block_folder, 0)));
        TearDown();
    }
}

TEST_F(EDFImport, InputsBeyondTheFileAreSwitchedOffAndEverySignalGetsAnInput)
{
    // One signal against the three inputs of the fixture: input 0 stays on, the other two are
    // cleared and lose their mode, and the block holds a single channel.
    ASSERT_TRUE(module->ImportEDFFile(Fixture({{"One", "V", 10}}, 1, "one.edf")));
    const CAcquisitionSettings& s = module->GetAcquisitionSettings();
    EXPECT_TRUE(s.m_ain_used.test(0));
    EXPECT_FALSE(s.m_ain_used.test(1));
    EXPECT_FALSE(s.m_ain_used.test(2));
    EXPECT_EQ(s.m_ain_calibration[1].m_mode_index, -1);
    EXPECT_EQ(Blocks().back()->m_analog_channels.size(), 1u);

    // Narrows the settings to two inputs before the second import, so four signals can only fit if
    // the import adds inputs.
    zvotest::RecordedSettings(module->GetAcquisitionSettings(), 100, 0, 2);
    ASSERT_TRUE(module->ImportEDFFile(
        Fixture({{"A", "V", 10}, {"B", "V", 10}, {"C", "V", 10}, {"D", "V", 10}}, 1, "four.edf")));
    EXPECT_EQ(Blocks().size(), 2u);
    // Settings of two inputs take all four signals, each under its own title.
    const COnlineBlock& four = *Blocks().back();
    ASSERT_EQ(four.m_analog_channels.size(), 4u);
    for (size_t c = 0; c < 4; ++c) {
        EXPECT_EQ(four.m_acq_settings.m_ain_calibration[c].GetTitle(), wxString(wxUniChar('A' + c)));
        EXPECT_EQ(zvotest::Samples(four.m_analog_channels[c]).size(), 10u);
    }
    // The second import gets the next folder index; the first block stays in the list.
    EXPECT_EQ(four.m_block_folder, zvotest::BlockFolder(*module, 1));
    EXPECT_EQ(module->GetAcquisitionSettings().m_ain_used.count(), 4u);
    int shown = 0;
    // Walks the mapped display channels until the lookup returns null, so the count also proves
    // that the indices have no gap before the fourth.
    while (module->FindDsplChannelByMappedIndex(shown))
        ++shown;
    EXPECT_EQ(shown, 4);
}

TEST_F(EDFImport, MoreSignalsThanTheEngineHasInputsAreRefusedNamingTheLeftOver)
{
    std::vector<EDFSignalFixture> signals;
    // Two more than the limit of 64, so the message has to name exactly S65 and S66.
    for (int s = 0; s < 66; ++s)
        signals.push_back({"S" + std::to_string(s + 1), "mV", 1});
    const wxString path = Fixture(signals, 1, "many.edf");
    // A copy, not a reference: the module's settings object could change during the import, and
    // the comparison would then be with itself.
    const CAcquisitionSettings before = module->GetAcquisitionSettings();
    zvotest::LogCapture log;
    EXPECT_FALSE(module->ImportEDFFile(path));
    EXPECT_TRUE(Blocks().empty());
    EXPECT_EQ(module->GetAcquisitionSettings().m_ain_calibration.size(), before.m_ain_calibration.size());
    EXPECT_EQ(module->GetAcquisitionSettings().m_ain_used, before.m_ain_used);
    const std::vector<wxString> errors = log.Texts(wxLOG_Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_TRUE(errors[0].Contains(wxT("the file holds 66 signals and at most 64 can be imported; left over: S65, S66")))
        << errors[0];
}

TEST_F(EDFImport, AnnotationsBecomeMarksAndTheHeadersStartIsTheBlocksStart)
{
    const wxString path = dir.File(wxT("notes.edf"));
    ASSERT_TRUE(zvotest::WriteEDFFixture(path, {{"ECG", "mV", 100}}, 4,
                                         {{5000, "eyes closed"}, {25000, "tone"}, {25000, "second"}}));
    ASSERT_TRUE(module->ImportEDFFile(path));
    const COnlineBlock& block = *Blocks().back();
    // Three annotations give two marks, because the two with the same onset are joined with a
    // semicolon. Onsets count 100 microseconds: 5000 is 0.5 s, sample 50 at 100 per second, and
    // 25000 is 2.5 s, sample 250.
    ASSERT_EQ(block.m_marks.size(), 2u);
    EXPECT_EQ(block.m_marks[0].m_text, wxT("eyes closed"));
    EXPECT_EQ(block.m_marks[0].m_sample_index, 50);
    EXPECT_EQ(block.m_marks[1].m_text, wxT("tone; second"));
    EXPECT_EQ(block.m_marks[1].m_sample_index, 250);
    EXPECT_EQ(block.m_acq_settings.m_start_time.Format(wxT("%Y-%m-%d %H:%M:%S")), wxT("2021-06-30 08:15:07"));
}

TEST_F(EDFImport, AFillThatFailsLeavesTheSettingsAndTheBlocks)
{
    // Four signals against three inputs, titled differently from the settings: an import that
    // applied its settings before the folder was made would show in the checks below.
    const wxString path = Fixture({{"A", "V", 10}, {"B", "V", 10}, {"C", "V", 10}, {"D", "V", 10}}, 1);
    // A file where the block's folder would be.
    zvotest::WriteFileBytes(zvotest::BlockFolder(*module, 0), "in the way");
    const CAcquisitionSettings before = module->GetAcquisitionSettings();
    zvotest::LogCapture log;
    EXPECT_FALSE(module->ImportEDFFile(path));
    EXPECT_TRUE(Blocks().empty());
    EXPECT_EQ(module->GetAcquisitionSettings().m_speed, before.m_speed);
    EXPECT_EQ(module->GetAcquisitionSettings().m_ain_calibration.size(), before.m_ain_calibration.size());
    EXPECT_EQ(module->GetAcquisitionSettings().m_ain_calibration[0].GetTitle(), before.m_ain_calibration[0].GetTitle());
    // The obstacle must survive: a failed import may not delete or overwrite what it found at the
    // folder's path.
    EXPECT_EQ(zvotest::FileBytes(zvotest::BlockFolder(*module, 0)), "in the way");
    const std::vector<wxString> errors = log.Texts(wxLOG_Error);
    ASSERT_EQ(errors.size(), 1u) << errors[0];
    EXPECT_TRUE(errors[0].Contains(wxT("Error: Creating Folder"))) << errors[0];
}

// Files written by other programs: the generator's file with its two bytes outside ASCII is
// refused naming the field; the copy with plain units imports whole with its own start and
// units; the annotations-only file holds no signal to make a block of.
TEST_F(EDFImport, FilesOfOtherProgramsImportWholeOrAreRefusedNamingTheField)
{
    const wxString original = wxString(ZVO_TEST_SOURCE_DIR) + wxT("/data/edf/test_generator_2.edf");
    const std::string bytes = zvotest::FileBytes(original);
    // Makes an absent data file fail here and not pass for a refusal by the importer.
    ASSERT_FALSE(bytes.empty());
    {
        // Each capture lives in its own scope, so every refusal is counted alone and must log
        // exactly one error.
        zvotest::LogCapture log;
        EXPECT_FALSE(module->ImportEDFFile(original));
        EXPECT_TRUE(Blocks().empty());
        const std::vector<wxString> errors = log.Texts(wxLOG_Error);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_TRUE(errors[0].Contains(
            wxT("(EDF header field 'physical dimension' of signal 9 holds a byte that is not ASCII)")))
            << errors[0];
    }
    {
        zvotest::LogCapture log;
        EXPECT_FALSE(module->ImportEDFFile(wxString(ZVO_TEST_SOURCE_DIR) + wxT("/data/edf/test_edfann.edf")));
        EXPECT_TRUE(Blocks().empty());
        const std::vector<wxString> errors = log.Texts(wxLOG_Error);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_TRUE(errors[0].Contains(wxT("(the file holds no signals)"))) << errors[0];
    }
    std::string ascii = bytes;
    // The header is 256 bytes plus 256 for each of 12 signals, one more than the 11 channels that
    // result. The replacement stops at its end, because the same byte value may occur in the
    // samples, where it is data. One byte replaces one, so no offset moves.
    for (size_t at = 256; at < 256 + 12 * 256; ++at) {
        // Where char is signed, this byte is negative and would never equal 0xB0 without the cast.
        if (static_cast<unsigned char>(ascii[at]) == 0xB0)
            ascii[at] = 'd';
    }
    const wxString copy = dir.File(wxT("generator_ascii.edf"));
    ASSERT_TRUE(zvotest::WriteFileBytes(copy, ascii));
    ASSERT_TRUE(module->ImportEDFFile(copy));
    const COnlineBlock& block = *Blocks().back();
    EXPECT_EQ(block.m_acq_settings.m_speed, 200);
    EXPECT_EQ(block.m_acq_settings.m_num_points, 120000);
    ASSERT_EQ(block.m_analog_channels.size(), 11u);
    const char* const titles[] = {"squarewave", "ramp",      "pulse",       "ECG",        "noise",     "sine 1 Hz",
                                  "sine 8 Hz",  "sine 8.5 Hz", "sine 15 Hz", "sine 17 Hz", "sine 50 Hz"};
    for (size_t c = 0; c < 11; ++c) {
        EXPECT_EQ(block.m_acq_settings.m_ain_calibration[c].GetTitle(), wxString(titles[c]));
        // Counting from 0, channels 8 and 9 carried the replaced bytes; channel 8 is the signal 9
        // that the refusal above names.
        EXPECT_EQ(block.m_acq_settings.m_ain_calibration[c].m_units, wxString(c == 8 || c == 9 ? "d" : "uV"));
        EXPECT_EQ(zvotest::Samples(block.m_analog_channels[c]).size(), 120000u);
    }
    EXPECT_EQ(block.m_acq_settings.m_start_time.Format(wxT("%Y-%m-%d %H:%M:%S")), wxT("2009-12-10 12:44:02"));
}

TEST_F(EDFImport, DamagedAndForeignFilesAreRefusedWithTheirReason)
{
    const wxString good = Fixture({{"ECG", "mV", 10000}}, 2);
    wxString bytes;
    {
        wxFFile file(good, "rb");
        // ISO 8859-1 maps each byte to one character and back, so string positions equal file
        // offsets and the binary samples survive the round trip. A multi-byte encoding would break
        // both.
        ASSERT_TRUE(file.ReadAll(&bytes, wxConvISO8859_1));
    }
    struct Case
    {
        const char* name;
        size_t at; // byte replaced; npos: the text below is the file
        const char* text;
        const char* reason;
        char by = 'X';
        const char* field = nullptr; // written from `at` on, in place of `by`
    };
    // Offsets follow the EDF header: the label of the first signal starts at 256, so 256 + 2 hits
    // its third character, and 196 is the fifth character of the reserved field at 192. In the
    // last row 10,000 samples in 0.000001 s would be 10^10 per second.
    const Case cases[] = {
        {"version.edf", 0, nullptr, "EDF header field 'version' holds no number"},
        {"header size.edf", 184, nullptr, "EDF header field 'number of bytes in header' holds no number"},
        {"label.edf", 256 + 2, nullptr, "EDF header field 'label' of signal 1 holds a byte that is not ASCII", '\x01'},
        {"signal count.edf", 252, nullptr, ""},
        // The reserved field "EDF+C" of a continuous file made "EDF+D".
        {"discontinuous.edf", 196, nullptr, "discontinuous", 'D'},
        {"notes.edf", std::string::npos, "plain lab notes\n", "the file ends inside its EDF header"},
        {"missing.edf", std::string::npos, nullptr, "no such file"},
        // Records of a microsecond: 10,000 samples in each are a rate no speed can hold.
        {"record duration.edf", 244, nullptr, "sampling rate of a signal is out of range", 'X', "0.000001"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const wxString path = dir.File(c.name);
        // The row with neither an offset nor a text writes nothing, so the import meets a path
        // that does not exist.
        if (c.at != std::string::npos || c.text) {
            wxString damaged = c.text ? wxString(c.text) : bytes;
            // Overwrites as many characters as the field has, so everything after it keeps its
            // offset and only this value is damaged.
            if (!c.text && c.field)
                damaged.replace(c.at, std::strlen(c.field), c.field);
            else if (!c.text)
                damaged[c.at] = c.by;
            wxFFile file(path, "wb");
            file.Write(damaged, wxConvISO8859_1);
        }
        zvotest::LogCapture log;
        EXPECT_FALSE(module->ImportEDFFile(path));
        EXPECT_TRUE(Blocks().empty());
        // A refused file may not leave an empty block folder behind, so the refusal has to come
        // before the folder is made or clean up after itself.
        EXPECT_FALSE(wxDirExists(zvotest::BlockFolder(*module, 0)));
        const std::vector<wxString> errors = log.Texts(wxLOG_Error);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_TRUE(errors[0].StartsWith(wxT("Error! Importing file: ") + path)) << errors[0];
        EXPECT_TRUE(errors[0].Contains(c.reason)) << errors[0];
    }
}

} // namespace
