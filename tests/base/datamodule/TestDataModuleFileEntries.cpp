// The document-wide entries of data files: what each writes and reads, the block folders
// and their numbers, and the working folder around a load.
#include "DataModuleTestPeer.h"
#include "CToolkitZipOutput.h"
#include "CZipArchiveOutput.h"
#include "RecordedBlocks.h"

#include "PlurimondDefines.h"
#include "ZvoTestSupport.h"
#include "ZvoZipTestSupport.h"

#include <wx/ffile.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/wfstream.h>
#include <wx/zipstrm.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using P = CDataModuleTestPeer;
using Entries = zvotest::ZipEntries;
using zvotest::SEP;

// Mode "wb" replaces whatever the file held and keeps the bytes untranslated. The file closes when
// the object goes out of scope, so the content can be read as soon as this returns.
void WriteFileBytes(const wxString& path, const std::string& bytes)
{
    wxFFile file(path, "wb");
    file.Write(bytes.data(), bytes.size());
}

// An archive whose entries the writer fills, each opened here; the entries read back.
Entries SavePieces(const wxString& path, const std::function<void(CZipArchiveOutput&, unsigned int&)>& write)
{
    {
        // This inner scope has to end before the archive is read back. The objects go in reverse
        // order, so the zip stream closes and writes its central directory while the file beneath
        // it is still open.
        wxFileOutputStream file(path);
        wxZipOutputStream zip(file);
        CToolkitZipOutput entries(zip);
        // Handed on by reference, so one running sum covers everything the callback writes. It
        // lives only in this scope, and a test that wants it copies it out.
        unsigned int sum = 0;
        write(entries, sum);
    }
    return zvotest::EntriesOf(zvotest::ReadArchive(path));
}

// One piece as the whole of an entry named name.
Entries SaveOnePiece(CDataModule& module, const wxString& path, const wxString& name, int piece, int& result)
{
    // The entry is opened and closed here because these pieces supply content only. PIECE_BLOCKS
    // opens its own entries and therefore goes through SavePieces directly. The piece's return
    // code comes back through result, as the return value is taken by the entries.
    return SavePieces(path, [&](CZipArchiveOutput& zip, unsigned int& sum) {
        uint32_t crc = 0;
        zip.OpenEntry(name, wxDateTime::Now());
        result = module.SaveFilePieces(zip, sum, piece, false);
        zip.CloseEntry(crc);
    });
}

// Entries written to an archive and handed in order to piece(name) of the module.
void LoadPieces(CDataModule& module, const wxString& path, const Entries& entries,
                const std::function<int(const wxString& name)>& piece, bool import_settings)
{
    // The entries pass through a real archive on disk, so the module reads them from a zip stream,
    // in the order given. That order matters: a block entry ahead of the settings has a different
    // effect from one after them.
    zvotest::WriteArchive(path, entries);
    zvotest::ForEachEntry(path, [&](wxZipInputStream& zip, const wxZipEntry& entry) {
        wxString name = entry.GetName();
        module.LoadFilePiece(zip, piece(name), name, import_settings);
    });
    // Called once after the last entry, not per entry, and before any test looks at the block
    // list.
    module.FinishReadingBlocks();
}

int BlockOrSettings(const wxString& name)
{
    // Contains instead of equality lets the settings entry be recognised behind a folder prefix
    // too. Every other name counts as a block entry, so archives with further kinds of entry need
    // their own callback.
    return name.Contains(ACQ_SETTING_FILE) ? CDataModule::PIECE_ACQ_SETTINGS : CDataModule::PIECE_BLOCKS;
}

// The numbers come in list order, unsorted, so the expectations also fix where a loaded block is
// placed, as in {9, 3}.
std::vector<int> BlockNumbers(CDataModule& module)
{
    std::vector<int> numbers;
    for (const auto& block : P::m_block_list(module))
        numbers.push_back(block->m_block_number);
    return numbers;
}

struct FileEntries : public ::testing::Test
{
    FileEntries()
    {
        // Separate user folders keep the files of the saving module out of the loading one, so
        // what a test finds there came through the archive.
        zvotest::UseUserFolder(saved, dir.File("saved"));
        zvotest::UseUserFolder(loaded, dir.File("loaded"));
    }
    // Declared before the modules: the constructor body needs it, and members are destroyed in
    // reverse order, so both modules are gone before the folder object is.
    zvotest::TempDir dir;
    CDataModule saved;
    CDataModule loaded;
};

TEST_F(FileEntries, BlockFoldersAreNumberedByPlaceAndReadBackByTheirNumber)
{
    // Blocks numbered 2 and 5, as a file with gaps leaves them.
    zvotest::AddRecordedBlock(saved, 2, 1000, 300, 2, {7});
    // The blocks differ in length and channel count, so an exchange of the two would show in the
    // point counts checked after the load.
    zvotest::AddRecordedBlock(saved, 5, 100, 40, 1, {});
    int result = -1;
    unsigned int checksum = 0;
    const Entries entries = SavePieces(dir.File("a.zip"), [&](CZipArchiveOutput& zip, unsigned int& sum) {
        result = saved.SaveFilePieces(zip, sum, CDataModule::PIECE_BLOCKS, false);
        checksum = sum;
    });
    ASSERT_EQ(result, 0);
    // Block 2 is first in the list and goes to blk0, block 5 is second and goes to blk1. The
    // double separator is part of the stored name.
    EXPECT_EQ(entries.front().first, "blk0//blk_setting.txt");
    EXPECT_EQ(entries.back().first, "blk1//marks.txt");
    EXPECT_NE(checksum, 0u);

    // The folder numbers become the block numbers: blk2/ and blk5/, and names that begin
    // before "blk" or hold one separator.
    Entries renamed;
    // For example, "blk0//blk_setting.txt" becomes "Data/blk2/blk_setting.txt". The contents stay
    // as they were, so only the folder name can tell the loader the number.
    for (const auto& entry : entries) {
        wxString name = entry.first;
        name.Replace("blk0//", "Data/blk2/");
        name.Replace("blk1//", "blk5/");
        renamed.emplace_back(name, entry.second);
    }
    LoadPieces(loaded, dir.File("b.zip"), renamed, BlockOrSettings, false);
    EXPECT_EQ(BlockNumbers(loaded), (std::vector<int>{2, 5}));
    auto& blocks = P::m_block_list(loaded);
    EXPECT_EQ(blocks.front()->m_block_folder, zvotest::BlockFolder(loaded, 2));
    // Index 299 is the last of the 300 points, so a load that stops short fails here. The expected
    // value is computed for block 2, channel 1, which ties the data to the right block and
    // channel.
    EXPECT_EQ(blocks.front()->m_all_channels[1]->GetData(299), static_cast<float>(zvotest::RecordedRaw(2, 1, 299)));
    EXPECT_EQ(blocks.back()->m_all_channels[0]->GetNumPointsInChannel(), 40u);
    // Saved again they are blk0/ and blk1/.
    const Entries again = SavePieces(dir.File("c.zip"), [&](CZipArchiveOutput& zip, unsigned int& sum) {
        loaded.SaveFilePieces(zip, sum, CDataModule::PIECE_BLOCKS, false);
    });
    EXPECT_EQ(again.front().first, "blk0//blk_setting.txt");
    EXPECT_EQ(again.back().first, "blk1//marks.txt");
}

TEST_F(FileEntries, WithoutBlocksNoBlockEntryIsWrittenAndAMissingChannelFileFailsTheSave)
{
    // Starting at -1 makes the later 0 prove that the save ran and returned success. An empty
    // block list is no error.
    int result = -1;
    EXPECT_TRUE(SavePieces(dir.File("a.zip"), [&](CZipArchiveOutput& zip, unsigned int& sum) {
                    result = saved.SaveFilePieces(zip, sum, CDataModule::PIECE_BLOCKS, false);
                }).empty());
    EXPECT_EQ(result, 0);
    zvotest::AddRecordedBlock(saved, 0, 100, 10, 2, {});
    // The file goes after the block has joined the list, so the save still expects it and has to
    // report the failure through its return code.
    wxRemoveFile(zvotest::BlockFolder(saved, 0) + SEP + "CH001.dat");
    SavePieces(dir.File("b.zip"), [&](CZipArchiveOutput& zip, unsigned int& sum) {
        result = saved.SaveFilePieces(zip, sum, CDataModule::PIECE_BLOCKS, false);
    });
    EXPECT_EQ(result, 16);
}

TEST_F(FileEntries, TheAcquisitionSettingsReplaceTheBlocksUnlessImportedOrBegunByTheFile)
{
    zvotest::RecordedSettings(saved.GetAcquisitionSettings(), 400, 0, 2);
    // Ten is not divisible by three, which shows the rounding: 10/3 = 3.33 is written as 3, and
    // 20/3 = 6.67 as 6, not 7.
    P::m_last_display_time(saved) = 10;
    int result = -1;
    const Entries settings =
        SaveOnePiece(saved, dir.File("a.zip"), ACQ_SETTING_FILE, CDataModule::PIECE_ACQ_SETTINGS, result);
    ASSERT_EQ(result, 0);
    // Without display channels the cursors stand at a third and two thirds of the time.
    EXPECT_NE(settings[0].second.find("DSPL_TIME:\t10.0000000000000000\t3\t6"), std::string::npos);

    zvotest::AddRecordedBlock(saved, 0, 100, 10, 1, {});
    // The settings text is taken from the recorded block's folder, which gives a usable block
    // entry without saving an archive first.
    const std::string block_settings = zvotest::FileBytes(zvotest::BlockFolder(saved, 0) + SEP + BLK_SETTING_FILE);
    struct Case
    {
        const char* what;
        Entries entries;
        bool import_settings;
        std::vector<int> blocks;
    };
    // Each case starts with block 9 in the module. Settings alone empty the list, and the import
    // flag keeps 9. In the last case blk3 is read first, so the list is {9, 3} by the time the
    // settings arrive and they leave both blocks in place.
    const Case cases[] = {
        {"settings replace the blocks", {settings[0]}, false, {}},
        {"imported settings keep them", {settings[0]}, true, {9}},
        {"a block entry before the settings stays",
         {{"blk3/blk_setting.txt", block_settings}, settings[0]},
         false,
         {9, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CDataModule module;
        zvotest::UseUserFolder(module, dir.File("module"));
        zvotest::AddRecordedBlock(module, 9, 100, 5, 1, {});
        // A value the file does not hold, so the 3 expected below can only come from the load.
        P::m_loaded_cursor1(module) = 77;
        LoadPieces(module, dir.File("b.zip"), c.entries, BlockOrSettings, c.import_settings);
        EXPECT_EQ(BlockNumbers(module), c.blocks);
        EXPECT_EQ(module.GetAcquisitionSettings().m_speed, 400);
        EXPECT_EQ(module.GetAcquisitionSettings().m_num_points, 0);
        EXPECT_EQ(module.GetDisplayTime(), 10);
        EXPECT_EQ(P::m_loaded_cursor1(module), 3);
        EXPECT_EQ(P::m_loaded_cursor2(module), 6);
        // The copy in the current-file folder holds what was read.
        const std::string copy = zvotest::FileBytes(P::m_current_file_folder(module) + SEP + ACQ_SETTING_FILE);
        EXPECT_NE(copy.find("DSPL_TIME:\t10.0000000000000000\t3\t6"), std::string::npos);
    }
}

TEST_F(FileEntries, JournalAuditAndTableCopyTheirFilesAndNewJournalsStartBlank)
{
    const wxString user = dir.File("saved");
    struct Case
    {
        int piece;
        wxString name;
        wxString file;
    };
    // The audit file's path is asked of the module, while both journal files lie directly in the
    // user folder.
    const Case cases[] = {{CDataModule::PIECE_JOURNAL, JOURNAL_FILE, user + SEP + JOURNAL_FILE},
                          {CDataModule::PIECE_JOURNAL_TABLE, JOURNAL_TABLE_FILE, user + SEP + JOURNAL_TABLE_FILE},
                          {CDataModule::PIECE_AUDIT, AUDIT_FILE, saved.GetAuditFilename()}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name.utf8_str()));
        int result = -1;
        // None of the three files has been written yet, so this first save takes the missing-file
        // path. It still returns 0.
        const Entries missing = SaveOnePiece(saved, dir.File("a.zip"), c.name, c.piece, result);
        EXPECT_EQ(result, 0);
        if (c.piece == CDataModule::PIECE_JOURNAL) {
            EXPECT_EQ(missing[0].second,
                      "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?> \n<richtext version=\"1.0.0.0\" >\n"
                      "<paragraphlayout textcolor=\"#000000\" bgcolor=\"#FFFFFF\" fontsize=\"12\" fontfamily=\"72\" "
                      "fontstyle=\"90\" fontweight=\"90\" fontunderlined=\"0\" fontface=\"Times New Roman\" "
                      "alignment=\"1\" leftindent=\"0\" leftsubindent=\"0\" rightindent=\"0\" parspacingafter=\"0\" "
                      "parspacingbefore=\"0\" linespacing=\"0\" bulletstyle=\"0\" bulletnumber=\"0\" "
                      "bulletsymbol=\"*\">\n</paragraphlayout>\n</richtext>\n");
            // Saving has a side effect here: the blank journal is also created on disk, with the
            // same bytes as the entry.
            EXPECT_EQ(zvotest::FileBytes(c.file), missing[0].second) << "the blank journal stays";
        } else {
            EXPECT_EQ(missing[0].second, "") << "a missing file gives an empty entry";
        }
        // This overwrites the blank journal left by the first save. The text contains the entry's
        // name, so a piece that copied the wrong file would be noticed.
        WriteFileBytes(c.file, "content of " + std::string(c.name.utf8_str()));
        const Entries present = SaveOnePiece(saved, dir.File("a.zip"), c.name, c.piece, result);
        LoadPieces(
            loaded, dir.File("b.zip"), present, [&](const wxString&) { return c.piece; }, false);
        const wxString target =
            c.piece == CDataModule::PIECE_AUDIT ? loaded.GetAuditFilename() : dir.File("loaded") + SEP + c.name;
        EXPECT_EQ(zvotest::FileBytes(target), "content of " + std::string(c.name.utf8_str()));
    }
}

TEST_F(FileEntries, TheERGEntryAndUnknownEntryNumbersWriteNothing)
{
    // The ERG entry is read and ignored; numbers beyond the pieces do nothing.
    for (int piece : {9, 16, -1}) {
        int result = -1;
        // The entry exists because SaveOnePiece opens it itself, so index 0 is valid even though
        // the piece writes nothing.
        EXPECT_EQ(SaveOnePiece(saved, dir.File("a.zip"), "x.txt", piece, result)[0].second, "");
        EXPECT_EQ(result, 0);
    }
}

TEST_F(FileEntries, ThePlaybackListGoesBothWays)
{
    CPlaybackExerciseSettings exercise;
    exercise.m_name = "Rest";
    exercise.m_block_index = {0, 2};
    exercise.m_block_loopback = {0, 1};
    P::m_playback_exercises(saved) = {exercise, exercise};
    // The two exercises differ only in name, so finding "Walk" at index 1 after the load shows
    // that the order is kept.
    P::m_playback_exercises(saved)[1].m_name = "Walk";
    int result = -1;
    const Entries entries =
        SaveOnePiece(saved, dir.File("a.zip"), "list.txt", CDataModule::PIECE_PLAYBACK_LIST, result);
    EXPECT_EQ(result, 0);
    // Searching backwards from position 0 can match only at the very start, so this tests the
    // prefix.
    EXPECT_EQ(entries[0].second.rfind("BEGIN_PLAYBACK_SETTINGS: \n", 0), 0u);
    LoadPieces(
        loaded, dir.File("b.zip"), entries, [](const wxString&) { return CDataModule::PIECE_PLAYBACK_LIST; }, false);
    ASSERT_EQ(P::m_playback_exercises(loaded).size(), 2u);
    EXPECT_EQ(P::m_playback_exercises(loaded)[1].m_name, "Walk");
    EXPECT_EQ(P::m_playback_exercises(loaded)[0].m_block_index, (std::vector<int>{0, 2}));
}

TEST_F(FileEntries, TheCurrentFileFolderIsEmptiedBeforeALoad)
{
    const wxString user = dir.File("saved");
    zvotest::AddRecordedBlock(saved, 0, 100, 10, 1, {});
    WriteFileBytes(user + SEP + JOURNAL_FILE, "j");
    WriteFileBytes(user + SEP + JOURNAL_TABLE_FILE, "t");
    // A file the module has no name for. It must outlive the clean-up, which removes the two
    // journal files from the user folder but does not empty that folder.
    WriteFileBytes(user + SEP + "mine.txt", "m");
    EXPECT_EQ(saved.DeleteTempFileFolder(), 0);
    EXPECT_TRUE(zvotest::FolderEntries(P::m_current_file_folder(saved)).IsEmpty());
    EXPECT_FALSE(wxFileExists(user + SEP + JOURNAL_FILE));
    EXPECT_FALSE(wxFileExists(user + SEP + JOURNAL_TABLE_FILE));
    EXPECT_TRUE(wxFileExists(user + SEP + "mine.txt"));
    // Without a user folder nothing is touched.
    CDataModule bare;
    // A module without a user folder answers with code 44 instead of 0.
    EXPECT_EQ(bare.DeleteTempFileFolder(), 44);

    // A file from outside the user folder names the last settings folder.
    wxString inside = user + SEP + "cur_set.zvoset";
    wxString outside = dir.File("lab") + SEP + "run.zvodata";
    // A marker text that shows whether the call changed the path. The file inside the user folder
    // leaves it alone, while the one outside replaces it with its folder, without the file name.
    // Neither file is created here, as only the paths matter.
    P::m_last_setting_path(saved) = "before";
    saved.SetCurrentFilename(inside);
    EXPECT_EQ(P::m_last_setting_path(saved), "before");
    saved.SetCurrentFilename(outside);
    EXPECT_EQ(P::m_last_setting_path(saved), dir.File("lab"));
    saved.UpdateAuditFilename();
    EXPECT_EQ(P::m_audit_filename(saved), P::m_current_file_folder(saved) + SEP + AUDIT_FILE);
}

} // namespace
