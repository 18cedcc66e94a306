// Copies, comparisons and permissions of the add-on's file functions.
#include "FileUtilities.h"
#include "RichTextTestSupport.h"
#include "ZvoTestSupport.h"

#include <gtest/gtest.h>
#include <wx/dir.h>
#include <wx/ffile.h>
#include <wx/log.h>
#include <wx/mstream.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <string>

namespace {

// Masks st_mode down to the permission, set-id and sticky bits, so the file type is gone and the
// result compares directly with an octal literal such as 0640. A failed stat gives -1, which no
// real mode can equal, so a missing copy fails a comparison instead of passing by chance.
int CopyModeOf(const wxString& path)
{
    struct stat status;
    return stat(path.fn_str(), &status) == 0 ? static_cast<int>(status.st_mode & 07777) : -1;
}

// Sets the process's file-creation mask for the lifetime of the object.
class ScopedUmask
{
public:
    // umask() sets the new mask and returns the one it replaces, so one call both saves and
    // changes it. The destructor puts the old mask back even when an ASSERT leaves the test early;
    // otherwise later tests in the same process would create files under the wrong mask.
    explicit ScopedUmask(mode_t mask) : m_old(umask(mask)) {}
    ~ScopedUmask() { umask(m_old); }

private:
    mode_t m_old;
};

bool WriteCopyFixture(const wxString& path, const std::string& bytes)
{
    wxFFile file(path, "wb");
    return file.IsOpened() && file.Write(bytes.data(), bytes.size()) == bytes.size() && file.Close();
}

TEST(FileUtilitiesCopies, ACopyKeepsTheSourcesModeWhateverTheMask)
{
    zvotest::TempDir dir;
    const wxString source = dir.File("source.bin");
    std::string bytes;
    // 31 is odd, so any 256 steps in a row give each byte value once, NUL and newline included. A
    // copy that treated the data as text or stopped at a zero byte would not compare equal.
    for (int k = 0; k < 10000; ++k)
        bytes += static_cast<char>(k * 31);
    ASSERT_TRUE(WriteCopyFixture(source, bytes));
    // Each mask would cut at least one of the modes if the copy were merely created with it: 0755
    // under 077 would end as 0700, and 0604 as 0600.
    for (mode_t mask : {mode_t(022), mode_t(077)}) {
        ScopedUmask scoped(mask);
        for (int mode : {0640, 0755, 0604}) {
            // chmod is not filtered by the mask, unlike the mode given when a file is created, so
            // the source has exactly the listed bits.
            ASSERT_EQ(chmod(source.fn_str(), static_cast<mode_t>(mode)), 0);
            // Mode and mask are both part of the name, so each of the six copies is a new file and
            // cannot take its mode from an earlier round.
            const wxString copy = dir.File(wxString::Format("copy_%o_%o.bin", mode, mask));
            ASSERT_TRUE(FileUtilities::CopyFile(source, copy, 3));
            EXPECT_EQ(CopyModeOf(copy), mode) << std::oct << mode << " under " << mask;
            EXPECT_TRUE(FileUtilities::FilesEqual(source, copy));
        }
        EXPECT_EQ(FileUtilities::GetUmask(), static_cast<int>(mask));
        // An empty path asks for the mode a new plain file would get: 0666 becomes 0644 under 022
        // and 0600 under 077.
        EXPECT_EQ(FileUtilities::GetFileMode(wxString()), 0666 & ~static_cast<int>(mask));
        // The mask can only be read through umask() by setting it, so a getter built on that must
        // put it back. Setting the same value here returns what was in force without altering it.
        EXPECT_EQ(umask(mask), mask) << "the mask was never changed";
    }
}

TEST(FileUtilitiesCopies, AFailedCopyLeavesTheOldFileAsItWas)
{
    zvotest::TempDir dir;
    const wxString destination = dir.File("old.txt");
    ASSERT_TRUE(WriteCopyFixture(destination, "old contents"));
    ASSERT_TRUE(WriteCopyFixture(dir.File("new.txt"), "new contents"));
    // Mutes wxWidgets' log messages until the end of the test, as the failures below are expected.
    wxLogNull quiet;
    EXPECT_FALSE(FileUtilities::CopyFile(dir.File("new.txt"), destination, 0)) << "no overwrite without the flag";
    EXPECT_EQ(zvotest::FileBytes(destination), "old contents");
    // A source that opens but cannot be read (a folder) fails half way.
    ASSERT_TRUE(wxMkdir(dir.File("folder")));
    // Flag 3 permits the overwrite, as in the mode test above, so this failure comes from the
    // source and not from the refusal seen with flag 0.
    EXPECT_FALSE(FileUtilities::CopyFile(dir.File("folder"), destination, 3));
    EXPECT_EQ(zvotest::FileBytes(destination), "old contents");
    EXPECT_FALSE(FileUtilities::CopyFile(dir.File("missing"), destination, 3));
    EXPECT_EQ(zvotest::FileBytes(destination), "old contents");
    EXPECT_TRUE(FileUtilities::CopyFile(dir.File("new.txt"), destination, 1));
    EXPECT_EQ(zvotest::FileBytes(destination), "new contents");
    wxArrayString left;
    // Hidden files are asked for so that a temporary file with a leading dot is counted too.
    // Without wxDIR_DIRS the listing stays in the top folder, which leaves old.txt and new.txt.
    wxDir::GetAllFiles(dir.Path(), &left, wxString(), wxDIR_FILES | wxDIR_HIDDEN);
    EXPECT_EQ(left.size(), 2u) << "no temporary file stays";

    ASSERT_TRUE(WriteCopyFixture(dir.File("moved.txt"), "moved"));
    EXPECT_TRUE(FileUtilities::RenameOrCopyFile(dir.File("moved.txt"), destination));
    EXPECT_EQ(zvotest::FileBytes(destination), "moved");
    EXPECT_FALSE(wxFileExists(dir.File("moved.txt")));
    // The first call used up moved.txt, so this one has no source. It must fail without harming
    // the destination that the first call wrote.
    EXPECT_FALSE(FileUtilities::RenameOrCopyFile(dir.File("moved.txt"), destination));
    EXPECT_EQ(zvotest::FileBytes(destination), "moved");
}

TEST(FileUtilitiesCopies, FilesCompareByEveryByte)
{
    zvotest::TempDir dir;
    // The rows with a NUL give their length, since a string built from the bare literal would end
    // at "ab" and both sides would match. The 3000-byte rows differ in their last byte alone, so
    // neither the length nor the first part of the data can settle the result; "abc" against
    // "abcd" covers a file that is a prefix of the other.
    const struct
    {
        std::string a;
        std::string b;
        bool equal;
    } cases[] = {
        {"", "", true},
        {std::string("ab\0cd", 5), std::string("ab\0ce", 5), false},
        {std::string(3000, 'x'), std::string(3000, 'x'), true},
        {std::string(3000, 'x'), std::string(2999, 'x') + "y", false},
        {"abc", "abcd", false},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(WriteCopyFixture(dir.File("a"), c.a));
        ASSERT_TRUE(WriteCopyFixture(dir.File("b"), c.b));
        // The length labels a failing row, which keeps 3000 letters out of the message.
        EXPECT_EQ(FileUtilities::FilesEqual(dir.File("a"), dir.File("b")), c.equal) << c.a.size();
    }
    EXPECT_FALSE(FileUtilities::FilesEqual(dir.File("a"), dir.File("missing")));
}

// A stream that runs dry after a few bytes.
class ShortInputStream : public wxInputStream
{
public:
    explicit ShortInputStream(size_t room) : m_room(room) {}

protected:
    // Hands out at most what is left and reports the end only on a read that yields nothing. With
    // 1500 bytes of room, a request for 4000 returns 1500 with no error set, and the next one
    // returns 0 with wxSTREAM_EOF. A caller therefore has to go by the count returned, not by the
    // error state alone.
    size_t OnSysRead(void* buffer, size_t size) override
    {
        const size_t given = std::min(size, m_room);
        memset(buffer, 'r', given);
        m_room -= given;
        if (given == 0)
            m_lasterror = wxSTREAM_EOF;
        return given;
    }

private:
    // Bytes still to be given. It only shrinks, so a drained stream stays drained and each copy
    // under test needs a stream of its own.
    size_t m_room;
};

TEST(FileUtilitiesCopies, AShortReadIsReportedAndWritesOnlyWhatCame)
{
    ShortInputStream in(1500);
    wxMemoryOutputStream out;
    // The third argument is the number of bytes the caller expects: 4000 wanted and 1500 delivered
    // counts as a failure, although the bytes that did arrive are written.
    EXPECT_FALSE(FileUtilities::BufferedCopy(in, out, 4000));
    EXPECT_EQ(zvotest::BytesOf(out), std::string(1500, 'r')) << "what came, and no stale bytes after it";

    zvotest::TempDir dir;
    ShortInputStream again(1500);
    EXPECT_FALSE(FileUtilities::CopyStreamToFile(again, dir.File("short.bin"), 4000));
    ShortInputStream whole(1500);
    wxMemoryOutputStream all;
    // With no count given, the copy runs to the end of the stream, so the same 1500 bytes are now
    // a success.
    EXPECT_TRUE(FileUtilities::BufferedCopy(whole, all));
    EXPECT_EQ(all.GetSize(), 1500u);
}

TEST(FileUtilitiesCopies, AFolderCopyReportsAFailureInASubfolder)
{
    zvotest::TempDir dir;
    ASSERT_TRUE(FileUtilities::MkDirRecursively(dir.File("src/a")));
    ASSERT_TRUE(FileUtilities::MkDirRecursively(dir.File("src/b")));
    ASSERT_TRUE(WriteCopyFixture(dir.File("src/top.txt"), "top"));
    ASSERT_TRUE(WriteCopyFixture(dir.File("src/.hidden"), "h"));
    ASSERT_TRUE(WriteCopyFixture(dir.File("src/b/fine.txt"), "fine"));
    // A link to a name that does not exist is listed like any other entry but cannot be opened.
    // That makes the copy fail even for a user whom permission bits would not stop.
    ASSERT_EQ(symlink(dir.File("nowhere").fn_str(), dir.File("src/a/broken.txt").fn_str()), 0);
    wxLogNull quiet;
    // wxDIR_DIRS takes the copy into a and b. wxDIR_HIDDEN is not among the flags, which is why
    // dst/.hidden is expected to be absent below.
    EXPECT_FALSE(FileUtilities::CopyDir(dir.File("src"), dir.File("dst"), false, "*", wxDIR_FILES | wxDIR_DIRS));
    EXPECT_EQ(zvotest::FileBytes(dir.File("dst/b/fine.txt")), "fine") << "later folders are still copied";
    EXPECT_EQ(zvotest::FileBytes(dir.File("dst/top.txt")), "top");
    EXPECT_FALSE(wxFileExists(dir.File("dst/.hidden")));
    // A missing source folder is not an error here: there is nothing to copy, the destination is
    // still made, and the result is true.
    EXPECT_TRUE(FileUtilities::CopyDir(dir.File("missing"), dir.File("made"), false, "*", wxDIR_FILES));
    EXPECT_TRUE(wxDirExists(dir.File("made")));

    ASSERT_TRUE(WriteCopyFixture(dir.File("dst/top.txt"), "changed"));
    // src/b holds just fine.txt, so nothing in the source corresponds to dst/top.txt. Its new text
    // must survive, which shows that copying into an existing folder does not empty it first.
    EXPECT_TRUE(FileUtilities::CopyDir(dir.File("src/b"), dir.File("dst"), true, "*.txt", wxDIR_FILES));
    EXPECT_EQ(zvotest::FileBytes(dir.File("dst/top.txt")), "changed");
    // The search starts at dst and has to go down into dst/b to reach the file whose mode is
    // checked next.
    EXPECT_TRUE(FileUtilities::FindAndChmod(dir.File("dst"), "fine.txt", 0600, false));
    EXPECT_EQ(CopyModeOf(dir.File("dst/b/fine.txt")), 0600);
    // Names are matched with regard to case, and a search that finds nothing gives false.
    EXPECT_FALSE(FileUtilities::FindAndChmod(dir.File("dst"), "FINE.txt", 0600, false));
    // False does not prove that a file can be written: a path that does not exist gives it as
    // well.
    EXPECT_FALSE(FileUtilities::IsReadOnly(dir.File("missing")));
}

} // namespace
