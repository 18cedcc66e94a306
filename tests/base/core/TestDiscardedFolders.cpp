// Folders moved out of the way at once and deleted on a thread: the old path is free at
// once, nothing outside the folder is touched, and what a run left behind goes the next
// time.
#include "CDiscardedFolders.h"

#include "ZvoTestSupport.h"

#include <wx/dir.h>
#include <wx/ffile.h>
#include <wx/filefn.h>
#include <wx/filename.h>

#include <gtest/gtest.h>

#include <unistd.h>

#include <string>

namespace {

void WriteText(const wxString& path, const std::string& text)
{
    wxFFile file(path, "wb");
    ASSERT_TRUE(file.IsOpened()) << path;
    file.Write(text.data(), text.size());
}

// A working copy in small: files at two depths and an empty folder.
void MakeTree(const wxString& folder)
{
    ASSERT_TRUE(wxFileName::Mkdir(folder + "/blk0/Media", wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL));
    ASSERT_TRUE(wxFileName::Mkdir(folder + "/blk1", wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL));
    WriteText(folder + "/audit.txt", "audit");
    WriteText(folder + "/blk0/CH000.dat", std::string(100000, 'x'));
    WriteText(folder + "/blk0/Media/picture.png", "png");
}

size_t EntriesBelow(const wxString& folder)
{
    wxArrayString found;
    if (wxDirExists(folder))
        wxDir::GetAllFiles(folder, &found, wxEmptyString, wxDIR_FILES | wxDIR_DIRS | wxDIR_HIDDEN);
    return found.size();
}

bool Exists(const wxString& path)
{
    return wxFileName::Exists(path, wxFILE_EXISTS_ANY | wxFILE_EXISTS_NO_FOLLOW);
}

struct DiscardedFoldersThreads : public ::testing::Test
{
    zvotest::TempDir dir;
    const wxString working = dir.File("cur_file");
    const wxString aside = dir.File("cur_file_old");
};

// Held, the thread deletes nothing of a folder discarded meanwhile; resumed, or waited for,
// it deletes what waits.
TEST_F(DiscardedFoldersThreads, HeldItDeletesNothingUntilResumed)
{
    MakeTree(working);
    CDiscardedFolders discarded;
    discarded.Hold();
    ASSERT_TRUE(discarded.Discard(working, aside));
    EXPECT_FALSE(Exists(working));
    // Not held, the thread would now delete everything before it settles.
    discarded.Settle();
    EXPECT_EQ(EntriesBelow(aside + "/old1"), 3u) << "everything waits in the aside folder";
    EXPECT_EQ(zvotest::FileBytes(aside + "/old1/blk0/CH000.dat"), std::string(100000, 'x'));
    discarded.Resume();
    discarded.Wait();
    EXPECT_FALSE(Exists(aside));
    MakeTree(working);
    discarded.Hold();
    ASSERT_TRUE(discarded.Discard(working, aside));
    discarded.Wait();
    EXPECT_FALSE(Exists(aside)) << "waiting resumes the thread";
}

// The folder's path is free when Discard returns; the thread deletes it whole, links
// inside it go as links (the folder a link points to keeps its files), and the aside
// folder goes once empty.
TEST_F(DiscardedFoldersThreads, MovesTheFolderAtOnceAndDeletesItWholeButNotWhatLinksPointTo)
{
    MakeTree(working);
    const wxString outside = dir.File("outside");
    ASSERT_TRUE(wxMkdir(outside));
    WriteText(outside + "/keep.txt", "keep");
    ASSERT_EQ(::symlink(outside.fn_str(), (working + "/blk1/linked").fn_str()), 0);
    ASSERT_EQ(::symlink((outside + "/keep.txt").fn_str(), (working + "/linked.txt").fn_str()), 0);
    CDiscardedFolders discarded;
    ASSERT_TRUE(discarded.Discard(working, aside));
    EXPECT_FALSE(Exists(working));
    // A new working folder can be made at once.
    ASSERT_TRUE(wxMkdir(working));
    WriteText(working + "/audit.txt", "new");
    discarded.Wait();
    EXPECT_FALSE(Exists(aside));
    EXPECT_EQ(zvotest::FileBytes(outside + "/keep.txt"), "keep");
    EXPECT_EQ(zvotest::FileBytes(working + "/audit.txt"), "new");
}

// What cannot be moved stays as it was, and nothing is left in the aside folder.
TEST_F(DiscardedFoldersThreads, LeavesAFolderItCannotMoveAsItWas)
{
    MakeTree(working);
    const wxString link = dir.File("link_to_working");
    ASSERT_EQ(::symlink(working.fn_str(), link.fn_str()), 0);
    const wxString blocked = dir.File("aside_is_a_file");
    WriteText(blocked, "file");
    struct Case
    {
        const char* what;
        wxString folder;
        wxString aside;
    };
    const size_t entries = EntriesBelow(working);
    ASSERT_GT(entries, 0u);
    for (const Case& c : {Case{"no such folder", dir.File("missing"), aside}, Case{"a link to a folder", link, aside},
                          Case{"the aside folder cannot be made", working, blocked},
                          Case{"another disk", working, wxT("/dev/shm/zvotest_aside_") + wxString::Format("%d", getpid())}}) {
        SCOPED_TRACE(c.what);
        CDiscardedFolders discarded;
        EXPECT_FALSE(discarded.Discard(c.folder, c.aside));
        discarded.Wait();
        EXPECT_EQ(EntriesBelow(working), entries);
        EXPECT_TRUE(Exists(link));
        EXPECT_FALSE(wxDirExists(c.aside));
    }
    EXPECT_EQ(zvotest::FileBytes(blocked), "file");
}

// A run that stopped while deleting left folders in the aside folder: the next run's first
// discard deletes them with its own, and its own takes a name none of them has.
TEST_F(DiscardedFoldersThreads, TheNextRunDeletesWhatAnEarlierOneLeftAndTakesAFreeName)
{
    MakeTree(aside + "/old1");
    MakeTree(aside + "/old2");
    WriteText(aside + "/old3", "a file half deleted");
    MakeTree(working);
    {
        CDiscardedFolders discarded;
        ASSERT_TRUE(discarded.Discard(working, aside));
        EXPECT_FALSE(Exists(working));
    }
    EXPECT_FALSE(Exists(aside)) << "the destructor waits for the thread";

    // Leftovers alone, with no working folder to discard.
    MakeTree(aside + "/old1");
    CDiscardedFolders again;
    EXPECT_FALSE(again.Discard(dir.File("missing"), aside));
    again.Wait();
    EXPECT_FALSE(Exists(aside));
}

// Opens in a row: the working folder is made and discarded again while the thread is
// still deleting the ones before; every one goes, none is taken for another.
TEST_F(DiscardedFoldersThreads, DiscardsInARowDoNotCollide)
{
    CDiscardedFolders discarded;
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE(round);
        MakeTree(working);
        ASSERT_TRUE(discarded.Discard(working, aside));
        EXPECT_FALSE(Exists(working));
    }
    MakeTree(working);
    const size_t entries = EntriesBelow(working);
    discarded.Wait();
    EXPECT_FALSE(Exists(aside));
    EXPECT_EQ(EntriesBelow(working), entries) << "the folder made after the last discard is untouched";
}

} // namespace
