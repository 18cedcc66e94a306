// The data file written and read by the data module alone (the entries' order is checked
// through the document's save, which uses the same writer): a file read and written again
// entry for entry as it was, the journal handed over in memory, and a save that its
// progress sink stops.
#include "CDataFileReader.h"
#include "CDataFileWriter.h"
#include "CDataModule.h"
#include "CProgressSink.h"
#include "CSafeFileSave.h"
#include "RecordedBlocks.h"

#include "PlurimondDefines.h"
#include "ZvoErrorCodes.h"
#include "ZvoTestSupport.h"
#include "ZvoZipTestSupport.h"

#include <wx/ffile.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using zvotest::SEP;

void PutBytes(const wxString& path, const std::string& bytes)
{
    wxFFile file(path, "wb");
    file.Write(bytes.data(), bytes.size());
}

// Names and CRC-32 of the entries, in their order.
std::vector<std::pair<wxString, unsigned int>> NamesAndCrcs(const zvotest::Archive& archive)
{
    std::vector<std::pair<wxString, unsigned int>> out;
    for (const zvotest::ArchiveEntry& entry : archive.entries)
        out.emplace_back(entry.name, entry.crc);
    return out;
}

// Counts its steps and says it is cancelled from the step `stop_at` on (counted from 1;
// 0 never) or from the start.
class StoppingSink : public CProgressSink
{
public:
    void Start(const wxString& title, int maximum) override
    {
        titles.push_back(title);
        this->maximum = maximum;
    }
    void Step(int done) override { steps.push_back(done); }
    void Message(const wxString&) override {}
    bool Cancelled() const override { return from_start || (stop_at > 0 && static_cast<int>(steps.size()) >= stop_at); }

    bool from_start = false;
    int stop_at = 0;
    int maximum = 0;
    std::vector<wxString> titles;
    std::vector<int> steps;
};

struct DataFileWriter : public ::testing::Test
{
    DataFileWriter()
    {
        zvotest::UseUserFolder(module, dir.File("user"));
        // Two channels of 3000 samples: channel files of 12000 bytes, deflated segment by
        // segment with the sink told after each.
        zvotest::AddRecordedBlock(module, 0, 1000, 3000, 2, {2500, 10});
        zvotest::AddRecordedBlock(module, 1, 250, 700, 1, {});
        module.UpdateBlockList();
        PutBytes(module.GetUserFolder() + SEP + JOURNAL_FILE, "<richtext>working copy</richtext>\n");
        PutBytes(module.GetUserFolder() + SEP + JOURNAL_TABLE_FILE, "a,b\n");
        extras.display_start = 2.5;
        extras.current_view = 0;
        extras.views.resize(1);
        extras.views[0].m_view_name = wxT("All");
    }

    zvotest::TempDir dir;
    CDataModule module;
    CDataFileExtras extras;
};

// The engine alone reads a file into a new module and writes it again; what that writes
// reads and writes again the same entries, in the same order, with the same CRC-32 (the
// first file was written from a module that no file had set, whose toolbar word and
// cursors a read makes whole).
TEST_F(DataFileWriter, AFileReadAndWrittenAgainIsTheSameEntryForEntry)
{
    std::vector<wxString> files = {dir.File("gen0.zvodata")};
    ASSERT_EQ(CDataFileWriter(module, extras).Write(files[0], CDataFileWriter::Content::DATA, true), 0);
    for (int generation = 1; generation <= 2; ++generation) {
        CDataModule again;
        zvotest::UseUserFolder(again, dir.File(wxString::Format("user%d", generation)));
        CDataFileExtras read;
        CDataFileReader reader(again, true, false);
        ASSERT_TRUE(reader.Open(files.back()));
        ASSERT_EQ(reader.Read(read), 0);
        EXPECT_TRUE(reader.HasChecksum());
        EXPECT_TRUE(reader.ChecksumMatches());
        EXPECT_TRUE(reader.DisplayStartRead());
        EXPECT_EQ(read.display_start, 2.5);
        ASSERT_EQ(read.views.size(), 1u);
        EXPECT_EQ(read.views[0].m_view_name, "All");
        files.push_back(dir.File(wxString::Format("gen%d.zvodata", generation)));
        ASSERT_EQ(CDataFileWriter(again, read).Write(files.back(), CDataFileWriter::Content::DATA, true), 0);
    }
    const zvotest::Archive a = zvotest::ReadArchive(files[1]);
    const zvotest::Archive b = zvotest::ReadArchive(files[2]);
    ASSERT_TRUE(a.readable);
    ASSERT_TRUE(b.readable);
    EXPECT_EQ(a.Names(), zvotest::ReadArchive(files[0]).Names());
    EXPECT_EQ(NamesAndCrcs(a), NamesAndCrcs(b));
    EXPECT_EQ(a.comment, b.comment);
}

// The editor's bytes go into the journal entries as they are; without them the working
// copies of the user folder do.
TEST_F(DataFileWriter, TheJournalComesFromMemoryWhenItIsHandedOver)
{
    const struct
    {
        bool handed_over;
        const char* journal;
        const char* table;
    } cases[] = {
        {false, "<richtext>working copy</richtext>\n", "a,b\n"},
        {true, "<richtext>from the editor</richtext>\n", "HR,72\n"},
    };
    for (const auto& c : cases) {
        CDataFileExtras given = extras;
        if (c.handed_over)
            given.journal = CJournalBytes{c.journal, c.table};
        const wxString path = dir.File("journal.zvodata");
        ASSERT_EQ(CDataFileWriter(module, given).Write(path, CDataFileWriter::Content::DATA, false), 0);
        const zvotest::Archive archive = zvotest::ReadArchive(path);
        const std::string journal = zvotest::EntryBytes(archive, JOURNAL_FILE);
        const std::string table = zvotest::EntryBytes(archive, JOURNAL_TABLE_FILE);
        EXPECT_EQ(journal, c.journal) << c.handed_over;
        EXPECT_EQ(table, c.table) << c.handed_over;
    }
    EXPECT_EQ(zvotest::FileBytes(module.GetUserFolder() + SEP + JOURNAL_FILE), "<richtext>working copy</richtext>\n")
        << "the working copy is not written by a save";
}

// A sink that is cancelled before the first entry, or after a deflated segment, stops the
// save: the old file stays byte for byte and no temporary file is left beside it. One
// never cancelled sees the steps rise to their maximum.
TEST_F(DataFileWriter, ACancelledSinkStopsTheSaveAndLeavesTheOldFile)
{
    const wxString path = dir.File("run.zvodata");
    PutBytes(path, "the old file");
    StoppingSink watched;
    {
        CDataFileWriter writer(module, extras);
        writer.SetProgress(&watched);
        ASSERT_EQ(writer.Write(path, CDataFileWriter::Content::DATA, true), 0);
    }
    ASSERT_EQ(watched.titles.size(), 1u);
    EXPECT_EQ(watched.titles[0], wxT("Saving ") + path);
    ASSERT_GE(watched.steps.size(), 3u) << "two channel files long enough to be deflated in segments";
    EXPECT_TRUE(std::is_sorted(watched.steps.begin(), watched.steps.end()));
    EXPECT_EQ(watched.steps.back(), watched.maximum);
    const std::string saved = zvotest::FileBytes(path);

    const struct
    {
        bool from_start;
        int stop_at;
    } cases[] = {{true, 0}, {false, 1}, {false, 2}};
    for (const auto& c : cases) {
        StoppingSink sink;
        sink.from_start = c.from_start;
        sink.stop_at = c.stop_at;
        CDataFileWriter writer(module, extras);
        writer.SetProgress(&sink);
        EXPECT_EQ(writer.Write(path, CDataFileWriter::Content::DATA, true), CODE_STOPPED_BY_USER) << c.stop_at;
        EXPECT_EQ(zvotest::FileBytes(path), saved) << c.stop_at;
        EXPECT_FALSE(wxFileExists(CSafeFileSave::TemporaryPath(path))) << c.stop_at;
    }
}

} // namespace
