// Files written without a name: nothing of them is in the folder until they are named,
// whole, and a file never named leaves nothing behind.
#include "CUnnamedFile.h"

#include "ZvoTestSupport.h"

#include <wx/dir.h>
#include <wx/ffile.h>
#include <wx/filefn.h>
#include <wx/filename.h>

#include <gtest/gtest.h>

#include <string>

namespace {

size_t UnnamedEntriesIn(const wxString& folder)
{
    wxArrayString found;
    wxDir::GetAllFiles(folder, &found, wxEmptyString, wxDIR_FILES | wxDIR_DIRS | wxDIR_HIDDEN);
    return found.size();
}

std::string UnnamedPattern(size_t size)
{
    std::string bytes(size, '\0');
    for (size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<char>((i * 131 + i / 977) & 0xFF);
    return bytes;
}

const unsigned char* UnnamedBytesOf(const std::string& text)
{
    return reinterpret_cast<const unsigned char*>(text.data());
}

class UnnamedFile : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!CUnnamedFile(dir.Path()).IsOk())
            GTEST_SKIP() << "the system or the disk has no unnamed files";
    }

    zvotest::TempDir dir;
};

TEST_F(UnnamedFile, ComesIntoTheFolderWholeOnlyWhenNamed)
{
    const std::string first = UnnamedPattern(3 << 20);
    const std::string second = UnnamedPattern(12345);
    const wxString path = dir.File("CH000.dat");
    {
        CUnnamedFile file(dir.Path());
        ASSERT_TRUE(file.Write(UnnamedBytesOf(first), first.size()));
        ASSERT_TRUE(file.Write(UnnamedBytesOf(second), second.size()));
        EXPECT_EQ(UnnamedEntriesIn(dir.Path()), 0u);
        EXPECT_EQ(file.Size(), first.size() + second.size());
        const unsigned char* mapped = file.Map();
        ASSERT_NE(mapped, nullptr);
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(mapped), file.Size()), first + second);
        ASSERT_TRUE(file.LinkAs(path));
    }
    EXPECT_EQ(UnnamedEntriesIn(dir.Path()), 1u);
    EXPECT_EQ(zvotest::FileBytes(path), first + second);
}

TEST_F(UnnamedFile, OneNeverNamedLeavesNothing)
{
    {
        CUnnamedFile file(dir.Path());
        const std::string bytes = UnnamedPattern(1 << 20);
        ASSERT_TRUE(file.Write(UnnamedBytesOf(bytes), bytes.size()));
    }
    EXPECT_EQ(UnnamedEntriesIn(dir.Path()), 0u);
}

TEST_F(UnnamedFile, ANameTakenAlreadyIsLeftAsItWas)
{
    const wxString path = dir.File("CH001.dat");
    wxFFile(path, "wb").Write(std::string("older"));
    CUnnamedFile file(dir.Path());
    const std::string bytes = UnnamedPattern(4096);
    ASSERT_TRUE(file.Write(UnnamedBytesOf(bytes), bytes.size()));
    EXPECT_FALSE(file.LinkAs(path));
    EXPECT_EQ(zvotest::FileBytes(path), "older");
    // Named in another folder of the same disk, made after the file.
    const wxString other = dir.File("blk0");
    ASSERT_TRUE(wxMkdir(other));
    EXPECT_TRUE(file.LinkAs(other + "/CH001.dat"));
    EXPECT_EQ(zvotest::FileBytes(other + "/CH001.dat"), bytes);
}

// As in an open: the file is made in the old working folder, which is then removed with
// everything in it and made again before the file is named there.
TEST_F(UnnamedFile, IsNamedInAFolderMadeAgainAfterItsOwnWasRemoved)
{
    const wxString working = dir.File("cur_file");
    ASSERT_TRUE(wxMkdir(working));
    wxFFile(working + "/CH000.dat", "wb").Write(std::string("old copy"));
    CUnnamedFile file(working);
    const std::string bytes = UnnamedPattern(200000);
    ASSERT_TRUE(file.Write(UnnamedBytesOf(bytes), bytes.size()));
    ASSERT_TRUE(wxFileName::Rmdir(working, wxPATH_RMDIR_RECURSIVE));
    ASSERT_TRUE(wxFileName::Mkdir(working + "/blk0", wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL));
    ASSERT_TRUE(file.LinkAs(working + "/blk0/CH000.dat"));
    EXPECT_EQ(zvotest::FileBytes(working + "/blk0/CH000.dat"), bytes);
    EXPECT_EQ(UnnamedEntriesIn(working), 1u); // the old copy is gone
}

TEST(UnnamedFileAbsent, AFolderThatIsNotThereGivesNoFile)
{
    CUnnamedFile file(wxT("/nonexistent-folder-of-no-disk/sub"));
    EXPECT_FALSE(file.IsOk());
    const unsigned char byte = 1;
    EXPECT_FALSE(file.Write(&byte, 1));
    EXPECT_FALSE(file.LinkAs(wxT("/nonexistent-folder-of-no-disk/x")));
}

} // namespace
