// Copying files into a macro data folder of the document, deleting them and the names file.
#include "CMacroFolderFiles.h"
#include "CSafeFileSave.h"

#include "ZvoTestSupport.h"

#include <wx/ffile.h>
#include <wx/filefn.h>

#include <sys/stat.h>

#include <string>
#include <vector>

namespace {

using zvotest::FileBytes;
using zvotest::TempDir;

// Binary mode writes the bytes as given, so "\n" stays one byte and FileBytes can be compared with
// the same literal. The file is closed on return, before the code under test opens it.
void WriteText(const wxString& path, const std::string& text)
{
    wxFFile file(path, wxT("wb"));
    file.Write(text.data(), text.size());
}

class MacroFolderFilesTest : public ::testing::Test
{
protected:
    // Leaves files.Folder() unmade, so a test that needs it beforehand has to make it itself. The
    // sources get a folder of their own, which keeps them apart from their copies.
    MacroFolderFilesTest()
        : files(root.File(wxT("MacroFile")), [this](const wxString& text) { notices.push_back(text); })
    {
        wxMkdir(root.File(wxT("picked")));
    }
    // A file the user picks, in a folder of its own.
    wxString Picked(const wxString& name, const std::string& text)
    {
        const wxString path = root.File(wxT("picked/") + name);
        WriteText(path, text);
        return path;
    }
    wxString Target(const wxString& name) const { return files.Folder() + wxT("/") + name; }

    // Members are built in the order declared here: files takes its path from root and its
    // callback fills notices, so it has to stay last.
    TempDir root;
    std::vector<wxString> notices;
    CMacroFolderFiles files;
};

TEST(MacroFolderFilesName, OnlyTheExtensionIsLowerCased)
{
    // What changes is the part after the last dot of the file name: "Two.Dots.PNG" keeps
    // "Two.Dots". In "/A.B/plain" the dot belongs to the folder, so there is no extension to
    // lower.
    const std::vector<std::pair<const char*, const char*>> cases = {
        {"/a/Scores.CSV", "Scores.csv"}, {"/a/Trial.Zvostim", "Trial.zvostim"}, {"/a/README", "README"},
        {"/a/Intro.MP4", "Intro.mp4"},   {"/a/Two.Dots.PNG", "Two.Dots.png"},   {"/A.B/plain", "plain"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CMacroFolderFiles::TargetName(wxString::FromUTF8(c.first)), c.second) << c.first;
}

TEST_F(MacroFolderFilesTest, AMissingFolderIsMadeAndTheCopyIsExact)
{
    ASSERT_FALSE(wxDirExists(files.Folder()));
    wxArrayString paths;
    paths.Add(Picked(wxT("Scores.CSV"), "a;b\n1;2\n"));
    EXPECT_EQ(files.Import(paths), 1);
    EXPECT_EQ(FileBytes(Target(wxT("Scores.csv"))), "a;b\n1;2\n");
    EXPECT_TRUE(notices.empty());
    struct stat info
    {
    };
    ASSERT_EQ(stat(files.Folder().fn_str(), &info), 0);
    // umask can be read only by setting it, so it is set to 0 and put back at once. With a mask of
    // 022 the folder must have mode 0755.
    const mode_t mask = umask(0);
    umask(mask);
    EXPECT_EQ(info.st_mode & 0777, 0777 & ~mask);
}

TEST_F(MacroFolderFilesTest, AFileOfTheSameNameIsReplacedAfterTheNotice)
{
    wxArrayString first;
    first.Add(Picked(wxT("Scores.CSV"), "old"));
    ASSERT_EQ(files.Import(first), 1);
    wxMkdir(root.File(wxT("elsewhere")));
    // This name differs from the first source in the case of its extension, yet both become
    // Scores.csv in the folder and so collide.
    const wxString again = root.File(wxT("elsewhere/Scores.csv"));
    WriteText(again, "new");
    wxArrayString second;
    second.Add(again);
    EXPECT_EQ(files.Import(second), 1);
    // One notice after two imports: the first went into a folder without that name and gave none.
    EXPECT_EQ(notices, (std::vector<wxString>{wxT("Replacing existing file with new version")}));
    EXPECT_EQ(FileBytes(Target(wxT("Scores.csv"))), "new");
}

TEST_F(MacroFolderFilesTest, AVanishedFileIsSkippedAndAFailedCopyIsNotCounted)
{
    // Made here because wxMkdir makes a single level and blocked.csv has to go inside it.
    wxMkdir(files.Folder());
    // A folder where the copy should go: the copy cannot be made.
    wxMkdir(Target(wxT("blocked.csv")));
    wxArrayString paths;
    paths.Add(Picked(wxT("gone.csv"), "x"));
    paths.Add(Picked(wxT("blocked.CSV"), "y"));
    paths.Add(Picked(wxT("kept.csv"), "z"));
    wxRemoveFile(paths[0]);
    EXPECT_EQ(files.Import(paths), 1);
    // The vanished file gives no notice. The failed one is named as its target, with the extension
    // in lower case, not as it was picked.
    EXPECT_EQ(notices, (std::vector<wxString>{wxT("Error!: Unable to copy the file: blocked.csv")}));
    EXPECT_TRUE(wxDirExists(Target(wxT("blocked.csv"))));
    // This file comes after the failed one in the list, so a failure must not end the import.
    EXPECT_EQ(FileBytes(Target(wxT("kept.csv"))), "z");
    EXPECT_FALSE(wxFileExists(Target(wxT("gone.csv"))));
}

TEST_F(MacroFolderFilesTest, AFolderThatCannotBeMadeRefusesEveryFile)
{
    // Only one level is made: a folder below a missing one is never there.
    CMacroFolderFiles deep(root.File(wxT("cur_file/MacroFile")),
                           [this](const wxString& text) { notices.push_back(text); });
    wxArrayString paths;
    paths.Add(Picked(wxT("a.csv"), "1"));
    paths.Add(Picked(wxT("b.zvostim"), "2"));
    EXPECT_EQ(deep.Import(paths), 0);
    // One notice per file, in the order of the list, rather than one for the folder.
    EXPECT_EQ(notices, (std::vector<wxString>{wxT("Error!: Unable to copy the file: a.csv"),
                                              wxT("Error!: Unable to copy the file: b.zvostim")}));
    EXPECT_FALSE(wxDirExists(root.File(wxT("cur_file"))));
}

TEST_F(MacroFolderFilesTest, DeleteRemovesOnlyTheNamedFiles)
{
    wxArrayString paths;
    for (const wxString name : {wxT("a.csv"), wxT("b.csv"), wxT("a.zvostim")})
        paths.Add(Picked(name, "x"));
    ASSERT_EQ(files.Import(paths), 3);
    wxArrayString names;
    names.Add(wxT("a.csv"));
    // A name with no file behind it is neither counted nor reported.
    names.Add(wxT("missing.csv"));
    EXPECT_EQ(files.Delete(names), 1);
    EXPECT_FALSE(wxFileExists(Target(wxT("a.csv"))));
    EXPECT_TRUE(wxFileExists(Target(wxT("b.csv"))));
    // Shares its stem with the deleted a.csv: names are matched whole, extension included.
    EXPECT_TRUE(wxFileExists(Target(wxT("a.zvostim"))));
    EXPECT_TRUE(notices.empty());
}

TEST_F(MacroFolderFilesTest, TheNamesFileHoldsOneLinePerNameInUtf8)
{
    const wxString path = root.File(wxT("names.csv"));
    // These are 25 bytes against the 24 of the names written next, so a write that did not cut the
    // old file would leave its last line feed behind.
    WriteText(path, "an older and longer text\n");
    wxArrayString names;
    names.Add(wxT("intro.mp4"));
    names.Add(wxString::FromUTF8("Bild Ä.png"));
    names.Add(wxT("c"));
    ASSERT_TRUE(CMacroFolderFiles::WriteNames(path, names));
    EXPECT_EQ(FileBytes(path), "intro.mp4\nBild \xC3\x84.png\nc\n");
    // An empty list gives an empty file, without a lone line feed.
    ASSERT_TRUE(CMacroFolderFiles::WriteNames(path, wxArrayString()));
    EXPECT_EQ(FileBytes(path), "");
}

TEST_F(MacroFolderFilesTest, ANamesFileThatCannotBeWrittenLeavesTheOldOne)
{
    const wxString path = root.File(wxT("names.csv"));
    WriteText(path, "old\n");
    // A folder where the temporary file should go: root cannot write it either.
    wxMkdir(CSafeFileSave::TemporaryPath(path));
    wxArrayString names;
    names.Add(wxT("x"));
    // The new text goes to the temporary path first, so a failure there leaves the file itself
    // untouched.
    EXPECT_FALSE(CMacroFolderFiles::WriteNames(path, names));
    EXPECT_EQ(FileBytes(path), "old\n");
}

} // namespace
