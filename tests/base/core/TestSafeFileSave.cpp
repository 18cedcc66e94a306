// Whole-or-nothing saving: the old file survives every failure.
#include "CSafeFileSave.h"

#include "ZvoTestSupport.h"

#include <wx/dir.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/stream.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// The file closes on return, so the bytes are on disk under that name before a save starts.
void WriteBytes(const wxString& path, const std::string& bytes)
{
    wxFFile file(path, "wb");
    file.Write(bytes.data(), bytes.size());
}

// Files and folders directly in a folder.
size_t EntryCount(const wxString& folder)
{
    wxDir dir(folder);
    wxString name;
    size_t count = 0;
    // Hidden entries are counted too, so a leftover temporary file with a hidden name would be
    // noticed. The entries for the folder itself and its parent are not included.
    for (bool more = dir.GetFirst(&name, wxEmptyString, wxDIR_FILES | wxDIR_DIRS | wxDIR_HIDDEN); more;
         more = dir.GetNext(&name))
        ++count;
    return count;
}

// The result of the write is not looked at here; a save reports through Commit whether it
// succeeded.
void Put(wxOutputStream& out, const std::string& bytes)
{
    out.Write(bytes.data(), bytes.size());
}

// A save that waits for the disk and one that does not keep the same whole-or-nothing rule.
class SafeFileSaveDurability : public testing::TestWithParam<CSafeFileSave::Durability>
{
};

// Runs each TEST_P below once per durability; GetParam hands the value to the save.
INSTANTIATE_TEST_SUITE_P(Durability, SafeFileSaveDurability,
                         testing::Values(CSafeFileSave::Durability::DISK, CSafeFileSave::Durability::CACHE));

TEST_P(SafeFileSaveDurability, ACommittedSaveReplacesTheFileWhole)
{
    zvotest::TempDir dir;
    const wxString path = dir.File("prefs.ini");
    struct Case
    {
        const char* what;
        const char* before; // null: no file yet
        std::string written;
    };
    const Case cases[] = {
        {"new file", nullptr, "one\n"},
        {"longer than the old file", "short\n", std::string(100000, 'x')},
        {"shorter than the old file", "a much longer old text\n", "new\n"},
        {"empty", "old\n", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one path, and the case before has left its committed file there.
        if (wxFileName::FileExists(path))
            wxRemoveFile(path);
        if (c.before)
            WriteBytes(path, c.before);
        // A temporary file left by an earlier failure is simply overwritten.
        WriteBytes(CSafeFileSave::TemporaryPath(path), "stale");
        CSafeFileSave save(path, GetParam());
        ASSERT_TRUE(save.IsOk());
        Put(save.GetStream(), c.written);
        EXPECT_TRUE(save.Commit());
        // A commit works once. The second call must return false and leave the file just saved
        // untouched, which the next check of its bytes confirms.
        EXPECT_FALSE(save.Commit()) << "a second commit";
        EXPECT_EQ(zvotest::FileBytes(path), c.written);
        EXPECT_EQ(EntryCount(dir.Path()), 1u) << "no temporary file is left";
    }
}

TEST_P(SafeFileSaveDurability, EveryFailureLeavesTheOldFileAsItWas)
{
    zvotest::TempDir dir;
    const wxString path = dir.File("prefs.ini");
    const std::string old_bytes = "BEGIN_DISPLAY_SETTINGS\nold\nEND_DISPLAY_SETTINGS\n";
    // The expected count covers what the preparation left behind: 2 when a folder blocks the
    // temporary name, being the old file and that folder, and otherwise 1.
    struct Case
    {
        const char* what;
        std::function<void()> prepare;
        std::function<void(CSafeFileSave&)> save;
        size_t entries_after;
    };
    const Case cases[] = {
        {"the writer gives up before the commit", [] {},
         [](CSafeFileSave& save) { Put(save.GetStream(), "half a reco"); }, 1},
        {"the temporary name is taken by a folder", [&] { wxFileName::Mkdir(CSafeFileSave::TemporaryPath(path)); },
         [](CSafeFileSave& save) {
             EXPECT_FALSE(save.IsOk());
             EXPECT_FALSE(save.Commit());
         },
         2},
        {"the target is a folder",
         [&] {
             wxRemoveFile(path);
             wxFileName::Mkdir(path);
         },
         [](CSafeFileSave& save) {
             // A folder at the target does not stop the save from opening, since writing goes to
             // the temporary file. The failure shows only in Commit, when the target would have to
             // be replaced.
             ASSERT_TRUE(save.IsOk());
             Put(save.GetStream(), "new");
             EXPECT_FALSE(save.Commit());
         },
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The folder is rebuilt for each case because some cases leave folders where the next one
        // needs files.
        wxFileName::Rmdir(dir.Path(), wxPATH_RMDIR_RECURSIVE);
        wxFileName::Mkdir(dir.Path());
        WriteBytes(path, old_bytes);
        c.prepare();
        const bool target_is_folder = wxFileName::DirExists(path);
        {
            // The save must be destroyed before the checks. When the writer gives up without a
            // commit, it is the end of this scope that has to remove the temporary file.
            CSafeFileSave save(path, GetParam());
            c.save(save);
        }
        if (!target_is_folder) {
            EXPECT_EQ(zvotest::FileBytes(path), old_bytes);
        }
        // FileExists is false for a folder, so this also holds in the case where a folder keeps
        // the temporary name.
        EXPECT_FALSE(wxFileName::FileExists(CSafeFileSave::TemporaryPath(path)));
        EXPECT_EQ(EntryCount(dir.Path()), c.entries_after);
    }
}

// Neither the missing folder nor a file may be created, so the parent stays empty.
TEST(SafeFileSave, AMissingFolderGetsNothing)
{
    zvotest::TempDir dir;
    CSafeFileSave save(dir.File("missing") + wxFileName::GetPathSeparator() + "prefs.ini");
    EXPECT_FALSE(save.IsOk());
    EXPECT_FALSE(save.Commit());
    EXPECT_EQ(EntryCount(dir.Path()), 0u);
}

} // namespace
