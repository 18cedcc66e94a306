// Zip and tar archives extracted into a folder, gzip files decompressed, zip entries found
// and copied, and the add-on's binary string reader; the archives are made by python's
// own zipfile, tarfile and gzip modules (tests/tools/archive_fixtures.py).
#include "ArchiveUtilities.h"
#include "FileUtilities.h"
#include "RichTextTestSupport.h"
#include "wxDataInputStreamEx.h"

#include "ZvoTestPaths.h"
#include "ZvoTestSupport.h"

#include <gtest/gtest.h>
#include <wx/dir.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/filesys.h>
#include <wx/fs_arc.h>
#include <wx/image.h>
#include <wx/imagpng.h>
#include <wx/mstream.h>
#include <wx/progdlg.h>
#include <wx/utils.h>
#include <wx/wfstream.h>
#include <wx/zipstrm.h>

#include <sys/stat.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

using Names = std::vector<std::string>;

// Every file and folder below root, relative, sorted.
Names Tree(const wxString& root)
{
    // GetAllFiles reports files; wxDIR_DIRS makes it walk into subfolders rather than list them. A
    // folder therefore shows up just as part of a file's path, and an empty one leaves no entry.
    wxArrayString found;
    wxDir::GetAllFiles(root, &found, wxString(), wxDIR_FILES | wxDIR_DIRS | wxDIR_HIDDEN);
    // The cut at root.length() + 1 also drops the separator, so root must come without a trailing
    // slash: with root "/t/out", "/t/out/a/b/c.txt" becomes "a/b/c.txt".
    Names names;
    for (const wxString& path : found)
        names.push_back(std::string(path.Mid(root.length() + 1).utf8_str()));
    // The file system hands out names in no fixed order, so they are sorted before being compared
    // with literal lists.
    std::sort(names.begin(), names.end());
    return names;
}

// Each test gets a new instance, and with it a new dir, so files extracted by one test are not
// seen by another.
class Archives : public ::testing::Test
{
protected:
    // Both folders must exist before the script runs, since it is told to write into "fixtures". A
    // failed assertion here keeps the test body from running.
    void SetUp() override
    {
        wxMkdir(dir.File("fixtures"));
        wxMkdir(dir.File("out"));
        const wxString script = wxString::FromUTF8(ZVO_TEST_SOURCE_DIR) + "/tools/archive_fixtures.py";
        const wxString folder = dir.File("fixtures");
        // The array form passes each path as one argument, without a shell or quoting, and needs
        // the closing nullptr. The pointers lead into script and folder, so both strings must
        // outlive the call.
        const wchar_t* argv[] = {L"/usr/bin/python3", script.wc_str(), folder.wc_str(), nullptr};
        // With wxEXEC_SYNC the result is the script's exit code, or -1 if it could not be started;
        // either kind of failure stops the test.
        ASSERT_EQ(wxExecute(const_cast<wchar_t**>(argv), wxEXEC_SYNC), 0);
    }
    wxString Fixture(const char* name) const { return dir.File("fixtures") + "/" + name; }
    wxString Out() const { return dir.File("out"); }
    // Nothing appears beside the fixtures and the destination.
    void ExpectNothingOutside() const
    {
        wxArrayString top;
        // Without wxDIR_DIRS the listing stays at the top level, so a stray file lying directly in
        // dir fails the prefix test below.
        wxDir::GetAllFiles(dir.Path(), &top, wxString(), wxDIR_FILES | wxDIR_HIDDEN);
        for (const wxString& path : top)
            EXPECT_TRUE(path.StartsWith(dir.File("fixtures/")) || path.StartsWith(Out() + "/")) << path;
        // A file inside a new subfolder escapes the listing above, so this likely landing place is
        // asked for by name.
        EXPECT_FALSE(wxFileExists(dir.File("b/x.txt")));
        EXPECT_FALSE(wxFileExists(dir.File("x.txt")));
    }

    zvotest::TempDir dir;
};

// A progress dialog that records what it is told and can answer as a cancel.
class RecordingProgress : public wxProgressDialog
{
public:
    // The count starts at one: cancel_at 2 refuses the second update. The default -1 equals no
    // count and so never cancels.
    explicit RecordingProgress(int cancel_at = -1)
        : wxProgressDialog("Unpacking", "Starting", 100, nullptr, wxPD_CAN_ABORT), m_cancel_at(cancel_at)
    {
    }
    // The base method is not called, so the answer depends on the count alone. Returning false is
    // how wxProgressDialog reports a cancel.
    bool Update(int value, const wxString& message, bool* skip = nullptr) override
    {
        if (skip)
            *skip = false;
        // The value is stored before the size is compared, so the refused update is recorded too.
        values.push_back(value);
        messages.push_back(std::string(message.utf8_str()));
        return static_cast<int>(values.size()) != m_cancel_at;
    }
    std::vector<int> values;
    Names messages;

private:
    int m_cancel_at;
};

TEST_F(Archives, AZipArchiveExtractsItsFilesWithTheirFolders)
{
    // Three bytes are put in the way of an archive member of 3000, so the size check further down
    // tells old content from new.
    zvotest::WriteUtf8File(Out() + "/top.txt", "old");
    EXPECT_TRUE(ArchiveUtilities::UnzipTo(Fixture("nested.zip"), Out(), nullptr));
    EXPECT_EQ(Tree(Out()), (Names{"a/b/c.txt", "top.txt"}));
    EXPECT_EQ(zvotest::FileBytes(Out() + "/a/b/c.txt"), "deep text");
    EXPECT_EQ(zvotest::FileBytes(Out() + "/top.txt").size(), 3000u) << "an existing file is overwritten";
    // Entries are counted, not files written: four here, while the tree above holds two files.
    EXPECT_EQ(ArchiveUtilities::GetZipEntryCount(Fixture("nested.zip")), 4);

    EXPECT_TRUE(ArchiveUtilities::UnzipTo(Fixture("folders.zip"), dir.File("folders"), nullptr));
    EXPECT_FALSE(wxDirExists(dir.File("folders/x"))) << "folder entries make no folder";
    EXPECT_FALSE(ArchiveUtilities::UnzipTo(Fixture("missing.zip"), Out(), nullptr));
    EXPECT_EQ(ArchiveUtilities::GetZipEntryCount(Fixture("missing.zip")), 0);
}

// Names that would leave the destination stop the extraction; nothing lands outside.
TEST_F(Archives, EntriesNamedOutsideTheDestinationStopTheExtraction)
{
    for (const char* name : {"up.zip", "deep_up.zip", "backslash.zip"}) {
        EXPECT_FALSE(ArchiveUtilities::UnzipTo(Fixture(name), Out(), nullptr)) << name;
        EXPECT_EQ(zvotest::FileBytes(Out() + "/fine.txt"), "fine") << "written before the stop, it stays";
    }
    EXPECT_FALSE(ArchiveUtilities::UntarTo(Fixture("up.tar"), Out(), nullptr));
    // The zip reader takes "/abs.txt" as the relative "abs.txt": it stays inside.
    ArchiveUtilities::UnzipTo(Fixture("absolute.zip"), Out(), nullptr);
    // This looks at the root of the real file system, where an absolute name taken literally would
    // have been written.
    EXPECT_FALSE(wxFileExists("/abs.txt"));
    ExpectNothingOutside();
}

// Damaged data are found: no file and no half file of a damaged entry remains.
TEST_F(Archives, DamagedArchivesGiveFalseAndLeaveNoHalfFile)
{
    EXPECT_FALSE(ArchiveUtilities::UnzipTo(Fixture("badcrc.zip"), Out(), nullptr));
    EXPECT_FALSE(ArchiveUtilities::UnzipTo(Fixture("truncated.zip"), Out(), nullptr));
    EXPECT_FALSE(ArchiveUtilities::UntarTo(Fixture("truncated.tar"), Out(), nullptr));
    // The destination started empty and three extractions have failed into it, so anything listed
    // here would be a leftover.
    EXPECT_EQ(Tree(Out()), Names{}) << "temporary files are removed too";

    const wxString text = Out() + "/text.txt";
    // The target exists before the failing calls, which shows that a failed decompression leaves
    // the earlier content alone; the good archive comes last because it replaces it.
    zvotest::WriteUtf8File(text, "kept");
    EXPECT_FALSE(ArchiveUtilities::GUnzipTo(Fixture("badcrc.gz"), text));
    EXPECT_FALSE(ArchiveUtilities::GUnzipTo(Fixture("truncated.gz"), text));
    EXPECT_FALSE(ArchiveUtilities::GUnzipTo(Fixture("missing.gz"), text));
    EXPECT_EQ(zvotest::FileBytes(text), "kept");
    EXPECT_TRUE(ArchiveUtilities::GUnzipTo(Fixture("good.gz"), text));
    EXPECT_TRUE(FileUtilities::FilesEqual(text, Fixture("good.txt")));
    EXPECT_EQ(Tree(Out()), Names{"text.txt"});
}

// Only regular files come out of a tar archive, with their permission bits only.
TEST_F(Archives, ATarArchiveGivesItsRegularFilesWithTheirPermissions)
{
    EXPECT_TRUE(ArchiveUtilities::UntarTo(Fixture("mixed.tar"), Out(), nullptr));
    EXPECT_EQ(Tree(Out()), (Names{"dir/tool", "plain.txt"})) << "no link";
    struct stat status;
    ASSERT_EQ(stat(wxString(Out() + "/dir/tool").fn_str(), &status), 0);
    // The mask 07777 includes the set-user-id, set-group-id and sticky bits; a kept set-user-id
    // bit would give 04755 and fail.
    EXPECT_EQ(status.st_mode & 07777, 0755u) << "the set-user-id bit is dropped";
    ASSERT_EQ(stat(wxString(Out() + "/plain.txt").fn_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0640u);
    EXPECT_TRUE(ArchiveUtilities::UntarTo(Fixture("big.tar"), Out(), nullptr));
}

TEST_F(Archives, ProgressNamesEachFileAndCancelStops)
{
    {
        RecordingProgress progress;
        EXPECT_TRUE(ArchiveUtilities::UnzipTo(Fixture("progress.zip"), Out(), &progress));
        // Comparing the whole vector also proves that no second update came.
        EXPECT_EQ(progress.values, std::vector<int>{1});
        EXPECT_EQ(progress.messages, Names{"Writing second.txt"});
    }
    {
        RecordingProgress progress(1);
        EXPECT_FALSE(ArchiveUtilities::UnzipTo(Fixture("nested.zip"), dir.File("cancelled"), &progress));
        EXPECT_FALSE(wxFileExists(dir.File("cancelled/a/b/c.txt")));
    }
    {
        // The first update is accepted and good.txt is copied; the second is refused before
        // nested.zip is written. The update therefore has to come ahead of each copy.
        RecordingProgress progress(2);
        wxArrayString files;
        files.Add(Fixture("good.txt"));
        files.Add(Fixture("nested.zip"));
        EXPECT_FALSE(ArchiveUtilities::CopyTo(dir.Path(), files, dir.File("copies"), &progress));
        // The path below dir.Path() is kept under the destination, which is why "fixtures" appears
        // again inside "copies".
        EXPECT_TRUE(wxFileExists(dir.File("copies/fixtures/good.txt"))) << "copied before the cancel";
        EXPECT_FALSE(wxFileExists(dir.File("copies/fixtures/nested.zip")));
        EXPECT_EQ(progress.messages, (Names{"Writing fixtures/good.txt", "Writing fixtures/nested.zip"}));
    }
    // An empty list counts as success and does not even create the destination folder.
    EXPECT_TRUE(ArchiveUtilities::CopyTo(dir.Path(), wxArrayString(), dir.File("none"), nullptr));
    EXPECT_FALSE(wxDirExists(dir.File("none")));
}

TEST_F(Archives, FindEntryTakesTheFirstExactNameAndItsDataCopies)
{
    wxFFileInputStream file(Fixture("twice.zip"));
    wxZipInputStream zip(file);
    // The caller owns the entry returned. The search reads the stream forwards and leaves it at
    // the entry's data, so the copy must follow before any other search.
    std::unique_ptr<wxZipEntry> entry(ArchiveUtilities::FindEntry(zip, "one.txt"));
    ASSERT_TRUE(entry);
    ASSERT_TRUE(ArchiveUtilities::CopyEntryToFile(zip, dir.File("one.txt"), *entry));
    EXPECT_EQ(zvotest::FileBytes(dir.File("one.txt")), "first");
    std::unique_ptr<wxZipEntry> again(ArchiveUtilities::FindEntry(zip, "one.txt"));
    ASSERT_TRUE(again) << "the second copy after the stream's position";
    std::unique_ptr<wxZipEntry> none(ArchiveUtilities::FindEntry(zip, "ONE.TXT"));
    EXPECT_FALSE(none);
}

TEST_F(Archives, AnImageLoadsFromAZipMember)
{
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxImage::AddHandler(new wxPNGHandler);
    // This handler resolves the "#zip:" part of the location built below; wxFileSystem takes
    // ownership of it.
    wxFileSystem::AddHandler(new wxArchiveFSHandler);
    wxImage picture(5, 4);
    picture.SetRGB(wxRect(0, 0, 5, 4), 10, 200, 30);
    wxMemoryOutputStream png;
    ASSERT_TRUE(picture.SaveFile(png, wxBITMAP_TYPE_PNG));
    {
        // The inner scope matters: zip is destroyed first and writes the archive's directory, then
        // file is closed. Only after that can the archive be read.
        wxFFileOutputStream file(dir.File("pictures.zip"));
        wxZipOutputStream zip(file);
        zip.PutNextEntry("inside/p.png");
        const std::string bytes = zvotest::BytesOf(png);
        zip.Write(bytes.data(), bytes.size());
    }
    wxImage loaded;
    const wxString location = wxFileSystem::FileNameToURL(wxFileName(dir.File("pictures.zip"))) + "#zip:inside/p.png";
    ASSERT_TRUE(ArchiveUtilities::ExtractImage(location, loaded, wxBITMAP_TYPE_PNG));
    EXPECT_EQ(loaded.GetSize(), wxSize(5, 4));
    // PNG is lossless, so the green value of 200 must come back exactly.
    EXPECT_EQ(loaded.GetGreen(2, 2), 200);
    EXPECT_FALSE(ArchiveUtilities::ExtractImage(dir.File("none.png"), loaded, wxBITMAP_TYPE_PNG));
}

// The bytes are a four-byte length, low byte first, followed by the text; consumed counts those
// four bytes as well.
struct StringCase
{
    std::string bytes;
    bool converter;
    std::string text; // UTF-8
    size_t consumed;
};

// Lengths beyond the data give an empty string, however large they claim to be.
TEST(DataInputStreamEx, StringsAreReadAsFarAsTheirDataGo)
{
    using namespace std::string_literals;
    // The s suffix keeps embedded zero bytes, which a plain C string would end at. In the first
    // row the length 3 is followed by 41 E9 42, so 4 + 3 = 7 bytes are consumed. Its expected text
    // is split because "\xA9B" would be read as one hex escape. In the last rows the length
    // exceeds the two bytes present: both are consumed, giving 6, and the text is empty.
    const StringCase cases[] = {
        {"\x03\x00\x00\x00\x41\xE9\x42"s, false,
         "A\xC3\xA9"
         "B",
         7},
        {"\x00\x00\x00\x00\x41"s, false, "", 4},
        {"\x03\x00\x00\x00\x41\x00\x42"s, false, "A", 7},
        {"\x02\x00\x00\x00\xC3\xA9"s, true, "\xC3\xA9", 6},
        {"\x10\x00\x00\x00\x41\x42"s, false, "", 6},
        {"\xFF\xFF\xFF\x7F\x41\x42"s, false, "", 6},
        {"\xFF\xFF\xFF\xFF\x41\x42"s, true, "", 6},
    };
    for (const StringCase& c : cases) {
        wxMemoryInputStream memory(c.bytes.data(), c.bytes.size());
        wxDataInputStreamEx reader(memory);
        reader.BigEndianOrdered(false);
        EXPECT_EQ(std::string(reader.ReadStringEx(c.converter).utf8_str()), c.text);
        // The position matters as much as the text, because the next read from the same stream
        // starts there.
        EXPECT_EQ(static_cast<size_t>(memory.TellI()), c.consumed);
    }
}

} // namespace
