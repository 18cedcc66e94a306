// Start-up of the data module: the user folder and "cur_file", the preferences read, the
// user name, the media search paths, a second program on the same folder, and the
// removal of folders and of the program's own entries.
#include "DataModuleTestPeer.h"

#include "PlurimondDefines.h"
#include "ZvoTestFiles.h"
#include "ZvoReadOnlyFolder.h"
#include "ZvoScopedEnv.h"
#include "ZvoTestSupport.h"

#include <wx/dir.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/socket.h>
#include <wx/stdpaths.h>
#include <wx/utils.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using P = CDataModuleTestPeer;

using zvotest::SEP;

// An ASSERT in a helper returns from the helper alone. The failure is recorded, but the calling
// test runs on to its next line.
void WriteText(const wxString& path, const std::string& text)
{
    ASSERT_TRUE(zvotest::WriteFileBytes(path, text)) << path;
}

// The full flag makes missing parents too, so a test can ask for "cur_file/blk0" before "cur_file"
// is there. A folder that already exists counts as success.
void MakeFolder(const wxString& path)
{
    ASSERT_TRUE(wxFileName::Mkdir(path, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL)) << path;
}

// One line per entry, for readable comparisons.
std::string Lines(const wxArrayString& list)
{
    return std::string(wxJoin(list, '\n').utf8_str());
}

// Sorted, so the order of the arguments does not matter. The result is compared entry by entry,
// which needs the other list in the same sorted order.
wxArrayString Names(std::initializer_list<const char*> names)
{
    wxArrayString list;
    for (const char* name : names)
        list.Add(name);
    list.Sort();
    return list;
}

using zvotest::ScopedEnv;

// Collects the toolkit's log messages while it lives.
class LogCollector : public wxLog
{
public:
    // SetActiveTarget hands back the target it replaces, and the destructor installs that one
    // again. Collectors that overlap must therefore end in the reverse order of their making.
    LogCollector() : m_old(wxLog::SetActiveTarget(this)) {}
    ~LogCollector() override { wxLog::SetActiveTarget(m_old); }
    wxArrayString messages;

protected:
    // Taking the record at this level gives the bare text, without the time stamp and level prefix
    // that the default handler puts in front. That is why tests can compare whole messages.
    void DoLogRecord(wxLogLevel, const wxString& text, const wxLogRecordInfo&) override { messages.Add(text); }

private:
    // Must stay declared after messages. Members are built in the order of declaration, and the
    // initializer of this one installs the collector, so the list has to exist by then.
    wxLog* m_old;
};

// The start-up program of tests/tools/datamodule_init_probe, run on a folder; with a
// signals folder it holds its module until released.
class ProbeProgram
{
public:
    explicit ProbeProgram(const wxString& folder, const wxString& signals = wxString())
    {
        // The argument vector holds bare pointers into these three strings, so they have to live
        // until posix_spawn has returned. After that the child has its own copy.
        const std::string program =
            std::string(ZVO_TEST_BINARY_DIR) + "/tools/datamodule_init_probe/datamodule_init_probe";
        const std::string first(folder.utf8_str());
        const std::string second(signals.utf8_str());
        // The casts only satisfy the parameter type of posix_spawn, which does not write to the
        // arguments.
        std::vector<char*> argv = {const_cast<char*>(program.c_str()), const_cast<char*>(first.c_str())};
        if (!signals.empty())
            argv.push_back(const_cast<char*>(second.c_str()));
        // The argument list must end with a null pointer, as there is no count to go with it.
        argv.push_back(nullptr);
        // posix_spawn returns an error number instead of setting errno, so anything but 0 is a
        // failure. The process id is then not to be relied on, and -1 keeps the other methods from
        // using it. Passing environ hands the child this process's environment, with the HOME that
        // the fixture has set.
        if (posix_spawn(&m_pid, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0)
            m_pid = -1;
    }
    // Collects the child in case the test did not, so that no finished process is left over. A
    // program given a signals folder ends after its "release" file has been written.
    ~ProbeProgram() { Wait(); }
    // A copy would hold the same process id, and the child can be waited for just once.
    ProbeProgram(const ProbeProgram&) = delete;
    ProbeProgram& operator=(const ProbeProgram&) = delete;

    bool WaitUntilReady(const wxString& signals) const
    {
        // Looks for the "ready" file up to 1000 times with 10 ms between, so for about ten
        // seconds. A program that was not started has m_pid -1 and gives false at once.
        for (int i = 0; i < 1000 && m_pid > 0; ++i) {
            if (wxFileName::FileExists(signals + SEP + "ready"))
                return true;
            wxMilliSleep(10);
        }
        return false;
    }
    // The program's exit code; -1 when it could not be run.
    int Wait()
    {
        // Clearing m_pid makes further calls return the remembered code. The destructor depends on
        // this when the test has already waited.
        if (m_pid > 0) {
            int status = 0;
            // The exit status has a meaning only after a normal end, so a child stopped by a
            // signal gives -1, as does a failed waitpid.
            m_code = waitpid(m_pid, &status, 0) == m_pid && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            m_pid = -1;
        }
        return m_code;
    }

private:
    pid_t m_pid = -1;
    int m_code = -1;
};

// A temporary folder that also serves as HOME, so that the platform folders of the
// search paths lie inside it.
struct StartUpFixture : public ::testing::Test
{
    // The order of these members matters: the HOME entry needs the path of the folder, so the
    // folder comes first. On the way out HOME is put back before the folder object goes.
    zvotest::ScopedConsoleApp app;
    zvotest::TempDir dir;
    ScopedEnv home{"HOME", dir.Path()};
    // Gives the path alone and makes nothing. Initialize creates the folder, unless the test has
    // made it first.
    wxString User() const { return dir.File("user"); }
};

using DataModuleInit = StartUpFixture;

// The module is a local of the test and ends before the fixture's temporary folder, so the
// preferences its destructor writes still have a place to go.
TEST_F(DataModuleInit, ANewFolderGetsAnEmptyCurrentFileFolderAndDefaults)
{
    CDataModule module;
    ASSERT_EQ(module.Initialize(User()), 0);
    EXPECT_EQ(module.GetUserFolder(), User());
    EXPECT_EQ(P::m_current_file_folder(module), User() + SEP + "cur_file");
    EXPECT_TRUE(zvotest::FolderEntries(User() + SEP + "cur_file").IsEmpty());
    EXPECT_EQ(P::m_current_settings_list(module), "Complete Settings/QOLTv6Complete.zvogrp");
    EXPECT_TRUE(P::m_path_values(module).IsEmpty());
    EXPECT_TRUE(P::m_file_history(module).empty());
    EXPECT_EQ(P::m_display_settings(module).m_data_precision, CDisplaySettings().m_data_precision);
    // With this flag set, the next GetAuditTrail reads the audit file instead of giving back the
    // list it holds.
    EXPECT_TRUE(P::m_audit_reload(module));
    // The system's user name, in the settings and for the audit lines.
    EXPECT_FALSE(P::m_os_user_name(module).empty());
    EXPECT_EQ(module.GetAcquisitionSettings().m_user_name, P::m_os_user_name(module));
    // No outside host is set, so no connection is tried.
    EXPECT_TRUE(P::m_local_ip_address(module).empty());
    EXPECT_EQ(module.GetMediaFolder(), User() + SEP + "cur_file" + SEP + "Media");
    EXPECT_EQ(module.GetMacroSheetFolder(), User() + SEP + "cur_file" + SEP + "MacroFile");
}

// The tree has nested folders, files on several levels and a hidden file. The file next to
// "cur_file" shows that the clearing stops at that one folder.
TEST_F(DataModuleInit, ALeftOverCurrentFileTreeIsReplacedByAnEmptyFolder)
{
    const wxString cur = User() + SEP + "cur_file";
    MakeFolder(cur + SEP + "blk0");
    MakeFolder(cur + SEP + "Media" + SEP + "clips");
    WriteText(cur + SEP + "blk0" + SEP + "CH000.dat", "samples");
    WriteText(cur + SEP + "Media" + SEP + "clips" + SEP + "a.png", "png");
    // A directory listing can leave out hidden entries, and one that is missed would keep the
    // folder from being removed.
    WriteText(cur + SEP + ".hidden", "x");
    WriteText(User() + SEP + "notes.txt", "the user's");
    CDataModule module;
    ASSERT_EQ(module.Initialize(User()), 0);
    EXPECT_TRUE(zvotest::FolderEntries(cur).IsEmpty());
    EXPECT_EQ(zvotest::FileBytes(User() + SEP + "notes.txt"), "the user's");
}

TEST_F(DataModuleInit, AFolderThatCannotBeMadeGives44AndReadsNothing)
{
    // The folder is made one level at a time, so a missing parent stops it.
    const wxString folder = dir.File("missing") + SEP + "user";
    LogCollector log;
    CDataModule module;
    // Set beforehand to show that a failed start stops before the preferences: neither a value
    // from a file nor a default may replace it.
    P::m_user_name(module) = "kept";
    EXPECT_EQ(module.Initialize(folder), 44);
    EXPECT_FALSE(wxFileName::DirExists(folder));
    // Compares the whole list, so a second message would fail the test as well.
    EXPECT_EQ(log.messages, wxArrayString(1, wxString("Error: Creating Directory:" + folder)));
    EXPECT_EQ(P::m_user_name(module), "kept");
    EXPECT_TRUE(P::m_os_user_name(module).empty());
}

TEST_F(DataModuleInit, AnUnwritableFolderIsReportedAndItsCurrentFileFolderGives44)
{
    MakeFolder(User());
    std::string why_not;
    // Make gives nothing where the folder cannot be made read-only, and the test is then skipped
    // with the reason it reports.
    auto read_only = zvotest::ReadOnlyFolder::Make(User(), why_not);
    if (!read_only)
        GTEST_SKIP() << why_not;
    LogCollector log;
    int result = 0;
    {
        // The module ends inside this block, while the folder is still read-only and the collector
        // is listening. As the list below is compared whole, its destruction must not log anything
        // further.
        CDataModule module;
        result = module.Initialize(User());
    }
    // The folder becomes writable again before the checks, so a failing one cannot leave it locked
    // for the clean-up.
    read_only.reset();
    EXPECT_EQ(result, 44);
    const wxString cur = User() + SEP + "cur_file";
    const wxArrayString expected = [&] {
        wxArrayString list;
        // Two messages are expected because the missing write permission is reported without
        // ending the start. It is the failure to make "cur_file" that gives 44. The texts are
        // compared letter by letter, with the space and line end that close the first.
        list.Add("Error: Premissions to write to the folder: " + User() + " required \n");
        list.Add("Error: Creating Directory:" + cur);
        return list;
    }();
    EXPECT_EQ(log.messages, expected);
}

TEST_F(DataModuleInit, PreferencesAreReadWhenTheFileIsThere)
{
    struct Case
    {
        const char* name;
        std::string file; // empty: no preferences file
        int precision;
        const char* user_name;
        const char* settings_list;
    };
    const std::string display = "BEGIN_DISPLAY_SETTINGS\nDATA_PRECISION: 6\nEND_DISPLAY_SETTINGS\n";
    // The path block is followed by single lines of a key, "^" and the value, which lie outside
    // its begin and end lines.
    const std::string paths = "BEGIN_PATH_VALUES\n/data/a\nEND_PATH_VALUES\nCURRENT_LIST^Mine/My.zvogrp\n"
                              "USERNAME^Ann\nLASTSETTINGPATH^/data/last\n";
    const int default_precision = CDisplaySettings().m_data_precision;
    // The display settings are read first and the path values from where that reading stopped. In
    // "display and paths" it stops at END_DISPLAY_SETTINGS, so USERNAME^Ann is still ahead and the
    // name becomes "Ann". In "paths only" there is no such line, the reader uses up the file, and
    // name and list keep their defaults.
    const Case cases[] = {
        {"no file", "", default_precision, "", "Complete Settings/QOLTv6Complete.zvogrp"},
        {"display and paths", display + paths, 6, "Ann", "Mine/My.zvogrp"},
        {"display only", display, 6, "", "Complete Settings/QOLTv6Complete.zvogrp"},
        // The display reader looks for its end line to the end of the file.
        {"paths only", paths, default_precision, "", "Complete Settings/QOLTv6Complete.zvogrp"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        zvotest::TempDir user;
        if (!c.file.empty())
            WriteText(user.File(CONFIG_FILE), c.file);
        CDataModule module;
        // A failure here returns from the test, so the remaining cases are not run.
        ASSERT_EQ(module.Initialize(user.Path()), 0);
        EXPECT_EQ(P::m_display_settings(module).m_data_precision, c.precision);
        EXPECT_EQ(P::m_user_name(module), c.user_name);
        EXPECT_EQ(P::m_current_settings_list(module), c.settings_list);
        // The destructor writes no preferences when the user folder is empty.
        P::m_user_folder(module).clear(); // leave the folder as it was for the next case
    }
}

TEST_F(DataModuleInit, WhatTheLastRunWroteTheNextStartReads)
{
    {
        // This block has to end before the second start. The preferences are written by the
        // destructor, and the hold on the folder goes with the module too.
        CDataModule first;
        ASSERT_EQ(first.Initialize(User()), 0);
        P::m_display_settings(first).m_data_precision = 5;
        P::m_user_email(first) = "ann@lab.example";
        first.AddtoFileHistory("/data/run.zvodata");
    }
    CDataModule next;
    ASSERT_EQ(next.Initialize(User()), 0);
    EXPECT_EQ(P::m_display_settings(next).m_data_precision, 5);
    EXPECT_EQ(P::m_user_email(next), "ann@lab.example");
    // Index 0 is the entry added last, here the only one.
    EXPECT_EQ(next.GetFileFromHistory(0), "/data/run.zvodata");
}

TEST_F(DataModuleInit, MediaSearchPathsFollowTheirOrderWithoutRepeats)
{
    const wxString a = dir.File("bin_a");
    const wxString b = dir.File("bin_b");
    // The value reads a, b, an empty element and a again. The empty element must add no path and
    // the second a no repeat. Neither folder is ever made, so a path is listed without having to
    // exist.
    ScopedEnv path("PATH", a + ":" + b + "::" + a);
    MakeFolder(User());
    // LASTSETTINGPATH names b, which puts b ahead of a although PATH has them the other way round.
    WriteText(User() + SEP + CONFIG_FILE,
              "BEGIN_DISPLAY_SETTINGS\nEND_DISPLAY_SETTINGS\nBEGIN_PATH_VALUES\nEND_PATH_VALUES\nLASTSETTINGPATH^" +
                  std::string(b.utf8_str()) + "\n");
    CDataModule module;
    ASSERT_EQ(module.Initialize(User()), 0);
    // Asked for while HOME points into the temporary folder, so these are the same folders that
    // the module sees.
    const wxStandardPathsBase& standard = wxStandardPaths::Get();
    wxArrayString expected;
    for (const wxString& folder : {module.GetMediaFolder(), b, a, wxFileName(standard.GetExecutablePath()).GetPath(),
                                   standard.GetUserLocalDataDir(), standard.GetUserDataDir()}) {
        // The expected list drops repeats as well, since the two user data folders can be one and
        // the same, as on Linux.
        if (expected.Index(folder) == wxNOT_FOUND)
            expected.Add(folder);
    }
    EXPECT_EQ(Lines(module.GetMediaSearchPaths()), Lines(expected));
    // Later start-up steps add their folders to the same list.
    module.AddMediaSearchPath(a);
    // A path of blanks is not added, just as a path already in the list is not added again.
    module.AddMediaSearchPath("  ");
    EXPECT_EQ(Lines(module.GetMediaSearchPaths()), Lines(expected));
}

TEST_F(DataModuleInit, ASecondProgramLeavesTheRunningOnesCurrentFileFolderAlone)
{
    // Stands for a channel buffer of the running program. A start-up that took the folder over
    // would delete it with the rest of "cur_file".
    const wxString buffer = User() + SEP + "cur_file" + SEP + "CH000.dat";
    {
        CDataModule running;
        ASSERT_EQ(running.Initialize(User()), 0);
        WriteText(buffer, "live samples");
        // Wait returns after the other program has ended, so the checks below see all it did. It
        // gets 44, the code Initialize also gives for a folder it cannot make.
        EXPECT_EQ(ProbeProgram(User()).Wait(), 44);
        EXPECT_EQ(zvotest::FileBytes(buffer), "live samples");
        // Nor did it leave its preferences in the folder.
        EXPECT_FALSE(wxFileName::FileExists(User() + SEP + CONFIG_FILE));
    }
    // The running module has gone and so has its lock: the next program takes the folder.
    EXPECT_EQ(ProbeProgram(User()).Wait(), 0);
    // Gone because a start that succeeds replaces the old "cur_file" tree with an empty folder.
    EXPECT_FALSE(wxFileName::FileExists(buffer));
    EXPECT_TRUE(wxFileName::FileExists(User() + SEP + CONFIG_FILE));
}

TEST_F(DataModuleInit, AFolderInUseByAnotherProgramIsNotResetFromHere)
{
    const wxString signals = dir.File("signals");
    MakeFolder(signals);
    ProbeProgram holder(User(), signals);
    // The buffer may be written only after this. The holder empties "cur_file" as it starts and
    // would delete a file put there earlier.
    ASSERT_TRUE(holder.WaitUntilReady(signals));
    const wxString buffer = User() + SEP + "cur_file" + SEP + "CH000.dat";
    WriteText(buffer, "live samples");
    CDataModule module;
    // Any value other than the default would do; it makes the reset visible.
    P::m_display_settings(module).m_data_precision = 9;
    // This module was never initialized and does not hold the folder itself. The refusal covers
    // the files alone: the display settings go back to their defaults even so.
    EXPECT_EQ(module.DeleteUserPreferences(User()), 46);
    EXPECT_EQ(P::m_display_settings(module).m_data_precision, CDisplaySettings().m_data_precision);
    EXPECT_EQ(zvotest::FileBytes(buffer), "live samples");
    WriteText(signals + SEP + "release", "");
    // Waiting for the end, and not just writing the release file, makes sure the folder is free
    // before the second attempt.
    EXPECT_EQ(holder.Wait(), 0);
    // Once the other program has gone the folder may be reset.
    EXPECT_EQ(module.DeleteUserPreferences(User()), 0);
    EXPECT_FALSE(wxFileName::Exists(User() + SEP + "cur_file"));
}

TEST_F(DataModuleInit, TheStartUpProbeGivesTheLocalAddressOrTheUnspecifiedOne)
{
    // The socket library has to be initialized before the first socket is made.
    wxSocketBase::Initialize();
    wxIPV4address listen_address;
    listen_address.LocalHost();
    // Port 0 lets the system choose a free port, so the test cannot clash with another program.
    // The number chosen is read back through GetLocal.
    listen_address.Service(0);
    // The server listens as soon as it is built. No Accept is needed, as the system completes the
    // connection by itself.
    auto server = std::make_unique<wxSocketServer>(listen_address, wxSOCKET_BLOCK | wxSOCKET_REUSEADDR);
    ASSERT_TRUE(server->IsOk());
    wxIPV4address bound;
    ASSERT_TRUE(server->GetLocal(bound));
    const unsigned short port = bound.Service();
    EXPECT_EQ(P::LocalAddressTowards("127.0.0.1", port, 3), "127.0.0.1");
    // Closes the listening socket, so a connection to the same port is now refused.
    server.reset();
    // Nobody listens there any more.
    EXPECT_EQ(P::LocalAddressTowards("127.0.0.1", port, 3), "0.0.0.0");
    EXPECT_EQ(P::LocalAddressTowards("", port, 3), "");
}

using DataModuleFolders = StartUpFixture;

TEST_F(DataModuleFolders, DeleteDirectoryRemovesEveryLevelAndNeverFollowsLinks)
{
    const wxString tree = dir.File("tree");
    MakeFolder(tree + SEP + "a" + SEP + "b" + SEP + "c");
    WriteText(tree + SEP + "top.txt", "1");
    WriteText(tree + SEP + "a" + SEP + ".hidden", "2");
    WriteText(tree + SEP + "a" + SEP + "b" + SEP + "c" + SEP + "deep.dat", "3");
    // Links out of the tree: to a folder, to a file, and one that leads nowhere.
    const wxString outside = dir.File("outside");
    MakeFolder(outside);
    WriteText(outside + SEP + "keep.txt", "keep");
    // If the removal went through this link, "keep.txt" outside the tree would be lost.
    ASSERT_EQ(symlink(outside.fn_str(), (tree + SEP + "a" + SEP + "to_folder").fn_str()), 0);
    ASSERT_EQ(symlink((outside + SEP + "keep.txt").fn_str(), (tree + SEP + "to_file").fn_str()), 0);
    // An existence test that follows links reports this one as absent. A removal that relied on
    // such a test would leave the link behind, and the folder could not be removed.
    ASSERT_EQ(symlink(dir.File("nowhere").fn_str(), (tree + SEP + "dangling").fn_str()), 0);
    CDataModule module;
    EXPECT_EQ(module.DeleteDirectory(tree), 0);
    // Without the no-follow flag a link would be judged by its target, and a leftover dangling
    // link would pass as gone.
    EXPECT_FALSE(wxFileName::Exists(tree, wxFILE_EXISTS_ANY | wxFILE_EXISTS_NO_FOLLOW));
    EXPECT_EQ(zvotest::FileBytes(outside + SEP + "keep.txt"), "keep");
    // A link to a folder goes as a link.
    const wxString link = dir.File("link");
    ASSERT_EQ(symlink(outside.fn_str(), link.fn_str()), 0);
    EXPECT_EQ(module.DeleteDirectory(link), 0);
    EXPECT_FALSE(wxFileName::Exists(link, wxFILE_EXISTS_ANY | wxFILE_EXISTS_NO_FOLLOW));
    EXPECT_EQ(zvotest::FolderEntries(outside), Names({"keep.txt"}));
}

// A result of 0 means that no folder is left under that name, not that something was removed. An
// ordinary file is not touched.
TEST_F(DataModuleFolders, DeleteDirectoryOfWhatIsNoFolderGives0AndLeavesIt)
{
    CDataModule module;
    EXPECT_EQ(module.DeleteDirectory(dir.File("not-there")), 0);
    EXPECT_EQ(module.DeleteDirectory(""), 0);
    WriteText(dir.File("plain.txt"), "file");
    EXPECT_EQ(module.DeleteDirectory(dir.File("plain.txt")), 0);
    EXPECT_EQ(zvotest::FileBytes(dir.File("plain.txt")), "file");
}

TEST_F(DataModuleFolders, AFolderThatStaysGives46)
{
    const wxString tree = dir.File("tree");
    MakeFolder(tree + SEP + "locked");
    // Deleting a file needs write permission on the folder that holds it, so this file stays, and
    // with it "locked" and "tree".
    WriteText(tree + SEP + "locked" + SEP + "stays.txt", "x");
    WriteText(tree + SEP + "goes.txt", "y");
    std::string why_not;
    auto read_only = zvotest::ReadOnlyFolder::Make(tree + SEP + "locked", why_not);
    if (!read_only)
        GTEST_SKIP() << why_not;
    CDataModule module;
    const int result = module.DeleteDirectory(tree);
    read_only.reset();
    EXPECT_EQ(result, 46);
    // "goes.txt" has been removed although its neighbour could not be: a failure does not end the
    // work on the other entries.
    EXPECT_EQ(zvotest::FolderEntries(tree), Names({"locked"}));
}

TEST_F(DataModuleFolders, DeleteUserPreferencesRemovesOnlyTheProgramsOwnEntries)
{
    const wxString folder = dir.File("chosen");
    MakeFolder(folder);
    // These names are the program's own, but not all of them go: the crash data file is expected
    // to stay.
    for (const char* name : {"plurimond.ini", "cur_set.zvoset", "zarvo.log", "crash_info.txt", "crash_setting.zvoset",
                             "crash_data.zvodata", "journal.xml", "jrnl_table.txt"})
        WriteText(folder + SEP + name, "own");
    for (const char* name : {"cur_file/blk0", "Analysis/1", "stim_settings"})
        MakeFolder(folder + SEP + name);
    WriteText(folder + SEP + "cur_file" + SEP + "blk0" + SEP + "CH000.dat", "own");
    // What the user keeps in the same folder.
    MakeFolder(folder + SEP + "recordings");
    // Has the extension of a recording and lies in a folder the program does not own, so neither a
    // match by extension nor a full clearing would pass.
    WriteText(folder + SEP + "recordings" + SEP + "run1.zvodata", "user");
    WriteText(folder + SEP + "notes.txt", "user");
    WriteText(folder + SEP + "my.theme", "user");
    CDataModule module;
    P::m_display_settings(module).m_data_precision = 9;
    EXPECT_EQ(module.DeleteUserPreferences(folder), 0);
    EXPECT_EQ(P::m_display_settings(module).m_data_precision, CDisplaySettings().m_data_precision);
    // The crash data file holds an unsaved recording and stays with the user's files.
    EXPECT_EQ(zvotest::FolderEntries(folder), Names({"crash_data.zvodata", "my.theme", "notes.txt", "recordings"}));
    EXPECT_EQ(zvotest::FileBytes(folder + SEP + "recordings" + SEP + "run1.zvodata"), "user");
    // Nothing of the program's is left: again 0.
    EXPECT_EQ(module.DeleteUserPreferences(folder), 0);
    // A folder that does not exist is no failure either.
    EXPECT_EQ(module.DeleteUserPreferences(dir.File("never-made")), 0);
}

// The entry that stays decides the result, 46, but does not hold back the reset of the settings in
// memory.
TEST_F(DataModuleFolders, DeleteUserPreferencesResetsTheDisplayEvenWhenAnEntryStays)
{
    const wxString cur = User() + SEP + "cur_file";
    MakeFolder(cur);
    WriteText(cur + SEP + "CH000.dat", "x");
    std::string why_not;
    auto read_only = zvotest::ReadOnlyFolder::Make(cur, why_not);
    if (!read_only)
        GTEST_SKIP() << why_not;
    CDataModule module;
    P::m_display_settings(module).m_data_precision = 9;
    const int result = module.DeleteUserPreferences(User());
    // Unlocked before the checks, so that the temporary folder can be removed however they turn
    // out.
    read_only.reset();
    EXPECT_EQ(result, 46);
    EXPECT_EQ(P::m_display_settings(module).m_data_precision, CDisplaySettings().m_data_precision);
}

} // namespace
