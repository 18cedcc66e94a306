// The table of a data file's document-wide entries over the records the data module hands
// it: every piece has its row, each row's reader takes back what its writer wrote into the
// records it belongs to, and every entry a data file holds finds its row by its name.
#include "CDataFileEntries.h"
#include "CDataFileWriter.h"
#include "CToolkitZipOutput.h"
#include "DataModuleTestPeer.h"
#include "IDataFileDocument.h"
#include "ListEntriesFill.h"
#include "RecordedBlocks.h"

#include "PlurimondDefines.h"
#include "ZvoTestSupport.h"
#include "ZvoZipTestSupport.h"

#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/wfstream.h>
#include <wx/zipstrm.h>

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

using P = CDataModuleTestPeer;
using zvotest::SEP;

void PutEntryFile(const wxString& path, const std::string& bytes)
{
    wxFFile file(path, "wb");
    file.Write(bytes.data(), bytes.size());
}

// The row's body as the one entry of an archive at path; the bytes it wrote.
std::string WriteRow(CDataModule& module, const CDataFileEntry& row, const wxString& path)
{
    {
        wxFileOutputStream file(path);
        wxZipOutputStream zip(file);
        CToolkitZipOutput entries(zip);
        unsigned int sum = 0;
        uint32_t crc = 0;
        entries.OpenEntry(wxT("entry.txt"), wxDateTime::Now());
        CDataFileParts parts = module.FileParts();
        EXPECT_EQ(row.write(parts, entries, sum, false), 0);
        entries.CloseEntry(crc);
    }
    return zvotest::EntryBytes(zvotest::ReadArchive(path), wxT("entry.txt"));
}

void ReadRow(CDataModule& module, const CDataFileEntry& row, const wxString& path)
{
    zvotest::ForEachEntry(path, [&](wxZipInputStream& zip, const wxZipEntry& entry) {
        wxString name = entry.GetName();
        CDataFileParts parts = module.FileParts();
        row.read(parts, zip, name, false);
    });
}

// Something of its own in every record a document-wide entry holds.
void FillEveryRecord(CDataModule& module)
{
    zvotest::FillLists(module);
    P::m_setting_info(module).m_author = wxT("Ann Author");
    module.GetAcquisitionSettings().m_user_name = wxT("Tester");
    P::m_last_display_time(module) = 12.0;
    CPlaybackExerciseSettings exercise;
    exercise.m_name = wxT("Two blocks");
    exercise.m_block_index = {1, 0};
    exercise.m_block_loopback = {0, 1};
    P::m_playback_exercises(module) = {exercise};
    PutEntryFile(module.GetUserFolder() + SEP + JOURNAL_FILE, "<richtext>the journal</richtext>\n");
    PutEntryFile(module.GetUserFolder() + SEP + JOURNAL_TABLE_FILE, "a,b\n1,2\n");
    PutEntryFile(module.GetAuditFilename(), "Tester\t10:00\tRecording\tstarted\n");
}

struct DataFileEntryTable : public ::testing::Test
{
    // A module as a document starts it, working in the folder.
    void Start(CDataModule& module, const wxString& folder)
    {
        module.Reset();
        zvotest::UseUserFolder(module, dir.File(folder));
    }

    zvotest::TempDir dir;
};

TEST_F(DataFileEntryTable, EveryPieceHasItsOneRow)
{
    std::set<int> pieces;
    for (const CDataFileEntry* row : CDataFileEntries::All())
        EXPECT_TRUE(pieces.insert(row->piece).second) << "piece " << row->piece << " has two rows";
    for (int piece = 0; piece < IDataFileDocument::PIECE_COUNT; ++piece) {
        const CDataFileEntry* row = CDataFileEntries::OfPiece(piece);
        ASSERT_NE(row, nullptr) << "piece " << piece << " has no row";
        EXPECT_EQ(row->piece, piece);
    }
    EXPECT_EQ(CDataFileEntries::OfPiece(IDataFileDocument::PIECE_COUNT), nullptr);
}

// A row's reader puts what its writer wrote back into the same records: read into a second
// module and written again, and once more into a third, the entry stays the same (the
// second time: a first read makes whole what a module that no file has set leaves out),
// and it is not what a module that holds nothing of its own writes (the records did go
// through).
TEST_F(DataFileEntryTable, EachRowReadsBackWhatItsWriterWrote)
{
    CDataModule saved;
    Start(saved, "saved");
    FillEveryRecord(saved);
    for (const CDataFileEntry* row : CDataFileEntries::All()) {
        // The block folders open entries of their own: the block tests read them back.
        if (!row->write || !row->read || row == &CDataFileEntries::BLOCKS)
            continue;
        SCOPED_TRACE(row->name ? *row->name : wxString::Format("piece %d", row->piece));
        const wxString tag = wxString::Format("%d", row->piece);
        WriteRow(saved, *row, dir.File("gen0-" + tag + ".zip"));
        CDataModule first;
        Start(first, "first" + tag);
        ReadRow(first, *row, dir.File("gen0-" + tag + ".zip"));
        const std::string written = WriteRow(first, *row, dir.File("gen1-" + tag + ".zip"));
        CDataModule second;
        Start(second, "second" + tag);
        ReadRow(second, *row, dir.File("gen1-" + tag + ".zip"));
        EXPECT_EQ(WriteRow(second, *row, dir.File("gen2-" + tag + ".zip")), written);
        CDataModule empty;
        Start(empty, "empty" + tag);
        EXPECT_NE(WriteRow(empty, *row, dir.File("empty-" + tag + ".zip")), written);
    }
}

// Each document-wide entry a data file holds is found by its name, and each row that has
// a name and a writer has its entry in the file: an entry left out of the table, or out
// of the writer's steps, fails here.
TEST_F(DataFileEntryTable, EveryEntryOfADataFileFindsItsRow)
{
    CDataModule module;
    Start(module, "user");
    FillEveryRecord(module);
    zvotest::AddRecordedBlock(module, 0, 100, 300, 1, {});
    module.UpdateBlockList();
    wxFileName::Mkdir(module.GetMediaFolder(), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    PutEntryFile(module.GetMediaFolder() + SEP + "picture.png", "png");
    wxFileName::Mkdir(module.GetMacroSheetFolder(), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    PutEntryFile(module.GetMacroSheetFolder() + SEP + "sheet.csv", "1,2\n");
    CDataFileExtras extras;
    const wxString path = dir.File("all.zvodata");
    ASSERT_EQ(CDataFileWriter(module, extras).Write(path, CDataFileWriter::Content::DATA, true), 0);

    std::set<const CDataFileEntry*> found;
    const zvotest::Archive archive = zvotest::ReadArchive(path);
    ASSERT_TRUE(archive.readable);
    for (const wxString& name : archive.Names()) {
        if (name.StartsWith(BLOCK_FOLDER_PREFIX) || name.StartsWith(MEDIA + "/") || name.StartsWith(MACROFILE + "/") ||
            name == VIEWS_FILE || name == wxT("import.txt"))
            continue;
        SCOPED_TRACE(name);
        const CDataFileEntry* row = CDataFileEntries::Named(name, true);
        if (!row)
            row = CDataFileEntries::Named(name, false);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(*row->name, name);
        EXPECT_NE(row->read, nullptr);
        found.insert(row);
    }
    for (const CDataFileEntry* row : CDataFileEntries::All()) {
        if (row->name && row->write)
            EXPECT_EQ(found.count(row), 1u) << *row->name << " is not in the file";
    }
}

} // namespace
