// Safe saving with retry prompts, volumes and the recent-files history.
#include "FileUtilities.h"
#include "RichTextTestSupport.h"
#include "ZvoTestSupport.h"

#include <gtest/gtest.h>
#include <wx/ffile.h>
#include <wx/filehistory.h>
#include <wx/fileconf.h>
#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/sstream.h>
#include <wx/testing.h>
#include <wx/wfstream.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Paths, prompts and file contents are all compared as UTF-8 text, so they can be joined with
// ordinary strings.
std::string SavingText(const wxString& text)
{
    return std::string(text.utf8_str());
}

bool WriteSavingFixture(const wxString& path, const std::string& bytes)
{
    wxFFile file(path, "wb");
    return file.IsOpened() && file.Write(bytes.data(), bytes.size()) == bytes.size() && file.Close();
}

// Answers one retry prompt, keeping its text and caption, and runs a step first.
class RetryAnswer : public wxExpectModalBase<wxMessageDialog, RetryAnswer>
{
public:
    // The list belongs to the test and must outlive this object. It is held by pointer because
    // OnInvoked is const and several answers add to the same list.
    RetryAnswer(std::vector<std::string>* asked, int answer, std::function<void()> before = nullptr)
        : m_asked(asked), m_answer(answer), m_before(std::move(before))
    {
    }

protected:
    // Stands in for the user: no dialog is shown, and the returned value is what the caller sees
    // as the button pressed. The step runs before the answer is given, so a Yes can be followed by
    // an attempt that finds the cause of the failure gone.
    int OnInvoked(wxMessageDialog* dialog) const override
    {
        m_asked->push_back(SavingText(dialog->GetTitle() + "|" + dialog->GetMessage()));
        if (m_before)
            m_before();
        return m_answer;
    }

private:
    std::vector<std::string>* m_asked;
    int m_answer;
    std::function<void()> m_before;
};

TEST(FileUtilitiesSaving, ANewFileTakesThePlaceOfTheOldWithItsBackup)
{
    zvotest::TempDir dir;
    const wxString destination = dir.File("data.zvo");
    ASSERT_TRUE(WriteSavingFixture(destination, "old"));
    ASSERT_TRUE(WriteSavingFixture(dir.File("new.tmp"), "new"));
    // The new data takes the name of the old file, the old data goes to the backup path, and the
    // source is gone afterwards.
    EXPECT_TRUE(FileUtilities::SafelyCopyFile(dir.File("new.tmp"), destination, dir.File("data.bak"), true, nullptr));
    EXPECT_EQ(zvotest::FileBytes(destination), "new");
    EXPECT_EQ(zvotest::FileBytes(dir.File("data.bak")), "old");
    EXPECT_FALSE(wxFileExists(dir.File("new.tmp")));

    ASSERT_TRUE(WriteSavingFixture(dir.File("newer.tmp"), "newer"));
    EXPECT_TRUE(FileUtilities::SafelyCopyFile(dir.File("newer.tmp"), destination, wxString(), true, nullptr));
    EXPECT_EQ(zvotest::FileBytes(destination), "newer");
    EXPECT_EQ(zvotest::FileBytes(dir.File("data.bak")), "old") << "an empty backup path keeps no backup";
}

// A destination that cannot be written asks again; No gives false and keeps the new data
// in the source. A backup that cannot be written asks with its own path and keeps both.
TEST(FileUtilitiesSaving, FailedWritesAskToTryAgain)
{
    zvotest::TempDir dir;
    wxLogNull quiet;
    const wxString source = dir.File("new.tmp");
    ASSERT_TRUE(WriteSavingFixture(source, "new"));
    // The folder "later" is never made in this test, so every attempt to write there fails.
    const wxString destination = dir.File("later/data.zvo");
    std::vector<std::string> asked;
    // Starts as true, so the false checked below can only have come from the call.
    bool copied = true;
    // The answers are used in order. Yes leads to a second attempt, which fails again, and No ends
    // it, so the same prompt is recorded twice. A dialog beyond those listed, or one that does not
    // appear, is reported as a failure.
    wxTEST_DIALOG(copied = FileUtilities::SafelyCopyFile(source, destination, wxString(), false, nullptr),
                  RetryAnswer(&asked, wxID_YES), RetryAnswer(&asked, wxID_NO));
    EXPECT_FALSE(copied);
    const std::string prompt = "File Saving|Sorry, could not write to " + SavingText(destination) + ".\nTry again?";
    EXPECT_EQ(asked, (std::vector<std::string>{prompt, prompt}));
    EXPECT_EQ(zvotest::FileBytes(source), "new");

    // The list is emptied so that the next comparison sees only the prompt about the backup.
    asked.clear();
    const wxString old = dir.File("data.zvo");
    ASSERT_TRUE(WriteSavingFixture(old, "old"));
    // Only the backup lies in a folder that does not exist; the destination itself could be
    // written. It still has to keep "old", so the backup must succeed before the old file is
    // replaced.
    const wxString backup = dir.File("no/backup.bak");
    wxTEST_DIALOG(copied = FileUtilities::SafelyCopyFile(source, old, backup, true, nullptr),
                  RetryAnswer(&asked, wxID_NO));
    EXPECT_FALSE(copied);
    EXPECT_EQ(asked, std::vector<std::string>{"File Saving|Sorry, could not write to " + SavingText(backup) +
                                              ".\nTry again?"});
    EXPECT_EQ(zvotest::FileBytes(old), "old");
    EXPECT_EQ(zvotest::FileBytes(source), "new");
}

TEST(FileUtilitiesSaving, CreationAsksUntilTheFileOpens)
{
    zvotest::TempDir dir;
    wxLogNull quiet;
    const wxString path = dir.File("later/out.txt");
    std::vector<std::string> asked;
    wxFFile* file = nullptr;
    bool created = false;
    // The first attempt fails because the folder is missing. The answer makes the folder and says
    // Yes, so the second attempt opens the file and one prompt is all that is recorded.
    wxTEST_DIALOG(created = FileUtilities::SafelyCreateFile(&file, path, nullptr),
                  RetryAnswer(&asked, wxID_YES, [&] { wxMkdir(dir.File("later")); }));
    ASSERT_TRUE(created);
    ASSERT_NE(file, nullptr);
    EXPECT_TRUE(file->IsOpened());
    // The caller owns the file object it was given; deleting it also closes the file.
    delete file;
    EXPECT_EQ(asked, std::vector<std::string>{"File Saving Problem|Sorry, could not write to " + SavingText(path) +
                                              ".\nTry again?"});

    // A pointer that is neither null nor valid shows that a failed call sets it to null. It is
    // never followed.
    wxFileOutputStream* stream = reinterpret_cast<wxFileOutputStream*>(1);
    // The message and caption can be replaced by the caller, with %s standing for the path. The
    // default text about trying again is then not added.
    wxTEST_DIALOG(created = FileUtilities::SafelyCreateFileOutputStream(&stream, dir.File("no/x"), nullptr,
                                                                        "Cannot save %s", "Saving"),
                  RetryAnswer(&asked, wxID_NO));
    EXPECT_FALSE(created);
    EXPECT_EQ(stream, nullptr);
    // The list still holds the prompt from the first part, so only its last entry is compared.
    EXPECT_EQ(asked.back(), "Saving|Cannot save " + SavingText(dir.File("no/x")));
    wxFile* plain = nullptr;
    EXPECT_TRUE(FileUtilities::SafelyCreateFile(&plain, dir.File("plain.bin"), nullptr));
    ASSERT_NE(plain, nullptr);
    delete plain;
}

class Volumes : public ::testing::Test
{
protected:
    // Replaces the system's list of volumes by a fixed one, so the results do not depend on what
    // is mounted. Paths and names are added in step and share an index; "/" gets an empty name.
    // One volume lies inside another and one begins with the name of another, the two cases in
    // which a simple prefix match goes wrong.
    void SetUp() override
    {
        FileUtilities::SetVolumeLister([](wxArrayString& paths, wxArrayString& names) {
            for (const char* path : {"/", "/media/disk", "/media/disk/sub", "/media/disk2"}) {
                paths.Add(path);
                names.Add(wxString(path).AfterLast('/'));
            }
        });
    }
    // The lister outlives a single test, so it is reset here to keep the made-up volumes from
    // reaching later tests.
    void TearDown() override { FileUtilities::SetVolumeLister(nullptr); }
};

// A volume counts only when a '/' or the end follows it.
TEST_F(Volumes, TheLongestWholeVolumeOfAPathIsFound)
{
    // For "/media/disk/sub/a.txt" both disk and disk/sub fit, and the longer one wins. In
    // "/media/disk2/x" the text "/media/disk" is followed by "2", so it does not count. The root
    // is in the list but is not accepted as a volume, which is why "/home/a.txt" finds none and
    // leaves both outputs empty.
    const struct
    {
        const char* path;
        bool found;
        const char* volume;
        const char* rest;
    } cases[] = {
        {"/media/disk/sub/a.txt", true, "/media/disk/sub", "a.txt"},
        {"/media/disk2/x", true, "/media/disk2", "x"},
        {"/media/disk/docs/a.txt", true, "/media/disk", "docs/a.txt"},
        {"/media/disk", true, "/media/disk", ""},
        {"/media/diskette/a", false, "", ""},
        {"/home/a.txt", false, "", ""},
    };
    for (const auto& c : cases) {
        wxString volume;
        wxString rest;
        EXPECT_EQ(FileUtilities::SplitVolume(c.path, rest, volume), c.found) << c.path;
        EXPECT_EQ(SavingText(volume), c.volume) << c.path;
        EXPECT_EQ(SavingText(rest), c.rest) << c.path;
    }
    wxArrayString paths;
    wxArrayString names;
    FileUtilities::GetAvailableDrives(paths, names, true);
    // Four volumes are listed, and the last argument drops "/" from them.
    EXPECT_EQ(paths.size(), 3u) << "the root left out";
}

TEST_F(Volumes, AFileOnAVolumeThatCameBackUnderAnotherNameIsFound)
{
    zvotest::TempDir dir;
    ASSERT_TRUE(wxMkdir(dir.File("Disk 1")));
    ASSERT_TRUE(WriteSavingFixture(dir.File("Disk 1/a.txt"), "a"));
    ASSERT_TRUE(WriteSavingFixture(dir.File("Disk 1/b.txt"), "b"));
    const wxString old_volume = dir.File("Disk");
    wxString moved = "unchanged";
    // The old volume is recognised whatever its case, so "DISK/a.txt" matches "Disk". That part is
    // exchanged for "Disk 1" and the rest of the path is kept.
    EXPECT_TRUE(FileUtilities::GetFilenameSubstitutingVolume(dir.File("DISK/a.txt"), moved, dir.File("Disk 1"),
                                                             old_volume, true));
    EXPECT_EQ(moved, dir.File("Disk 1/a.txt"));
    moved = "unchanged";
    // "Disk" is only the beginning of "Disk2", so nothing is exchanged. The next two calls are
    // refused because the old volume is the root and because the new one is empty.
    EXPECT_FALSE(FileUtilities::GetFilenameSubstitutingVolume(dir.File("Disk2/a.txt"), moved, dir.File("Disk 1"),
                                                              old_volume, true));
    EXPECT_FALSE(FileUtilities::GetFilenameSubstitutingVolume("/a.txt", moved, dir.File("Disk 1"), "/", true));
    EXPECT_FALSE(FileUtilities::GetFilenameSubstitutingVolume(dir.File("Disk/a.txt"), moved, "", old_volume, true));
    // One check serves the three refusals above: the output is written only on success.
    EXPECT_EQ(SavingText(moved), "unchanged");

    // file3 is missing: reading stops there. The moved entry is written back.
    const std::string stored = "file1=" + SavingText(dir.File("Disk 1/b.txt")) +
                               "\nfile2=" + SavingText(dir.File("Disk/a.txt")) +
                               "\nfile4=" + SavingText(dir.File("Disk 1/b.txt")) + "\n";
    wxStringInputStream text(wxString::FromUTF8(stored));
    wxFileConfig config(text);
    // There is room for nine entries, so the count checked below is set by the gap in the
    // numbering and not by the limit.
    wxFileHistory history(9);
    FileUtilities::FileHistoryLoadWithVolumeSubstitution(history, config, dir.File("Disk 1"), old_volume);
    // file1 is kept as it is, file2 is found under the new volume, and file4 is not reached
    // although its file exists.
    ASSERT_EQ(history.GetCount(), 2u);
    EXPECT_EQ(history.GetHistoryFile(0), dir.File("Disk 1/b.txt"));
    EXPECT_EQ(history.GetHistoryFile(1), dir.File("Disk 1/a.txt"));
    EXPECT_EQ(config.Read("file2"), dir.File("Disk 1/a.txt"));
}

} // namespace
