// Crash recovery end to end: a program that records is killed, and the next start gives
// the recording back from its working copy.
#include "../../base/datamodule/DataModuleTestPeer.h"
#include "../frame/FrameTestSupport.h"

#include "CPlxDocument.h"
#include "CUsbHostProvider.h"
#include "PlurimondDefines.h"
#include "ZvoTestPaths.h"

#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/utils.h>

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <string>
#include <vector>

extern char** environ;

namespace {

using zvotest::AppEnvironment;
using zvotest::DialogRecord;
using zvotest::ExpectBox;
using zvotest::ExpectChoice;

// The probe program that records until it is killed, run in the test's HOME on the
// simulated bus.
class KilledRecorder
{
public:
    explicit KilledRecorder(const wxString& home) : m_home(home) {}
    ~KilledRecorder() { Kill(); }
    KilledRecorder(const KilledRecorder&) = delete;
    KilledRecorder& operator=(const KilledRecorder&) = delete;

    // Starts the program and waits for its line; the line, or what it printed instead.
    std::string StartAndWait()
    {
        const std::string program = std::string(ZVO_TEST_BINARY_DIR) + "/tools/crash_probe/crash_probe";
        int out[2];
        if (pipe(out) != 0)
            return "no pipe";
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        posix_spawn_file_actions_addclose(&actions, out[1]);
        std::vector<std::string> env;
        for (char** entry = environ; *entry; ++entry) {
            const std::string text = *entry;
            if (text.rfind("HOME=", 0) != 0 && text.rfind("PLURIMOND_USB_HOST=", 0) != 0)
                env.push_back(text);
        }
        env.push_back("HOME=" + std::string(m_home.utf8_str()));
        env.push_back("PLURIMOND_USB_HOST=sim");
        std::vector<char*> envp;
        for (std::string& text : env)
            envp.push_back(text.data());
        envp.push_back(nullptr);
        char* argv[] = {const_cast<char*>(program.c_str()), nullptr};
        const int spawned = posix_spawn(&m_pid, program.c_str(), &actions, nullptr, argv, envp.data());
        posix_spawn_file_actions_destroy(&actions);
        close(out[1]);
        if (spawned != 0) {
            close(out[0]);
            m_pid = -1;
            return "not started: " + program;
        }
        const std::string line = ReadLine(out[0]);
        close(out[0]);
        return line;
    }

    // SIGKILL, then the program is reaped, so that its process id is free: only then do
    // its locks count as stale.
    void Kill()
    {
        if (m_pid <= 0)
            return;
        kill(m_pid, SIGKILL);
        int status = 0;
        waitpid(m_pid, &status, 0);
        m_pid = -1;
    }

private:
    static std::string ReadLine(int fd)
    {
        std::string line;
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (std::chrono::steady_clock::now() < end) {
            pollfd ready{fd, POLLIN, 0};
            if (poll(&ready, 1, 100) <= 0)
                continue;
            char c = 0;
            if (read(fd, &c, 1) != 1)
                break;
            if (c == '\n')
                return line;
            line += c;
        }
        return line.empty() ? "no line" : line;
    }

    wxString m_home;
    pid_t m_pid = -1;
};

// The files of folder, below it, copied into copy.
void CopyTree(const wxString& folder, const wxString& copy)
{
    wxArrayString files;
    wxDir::GetAllFiles(folder, &files, wxEmptyString, wxDIR_FILES | wxDIR_DIRS);
    for (const wxString& file : files) {
        wxFileName target(file);
        target.MakeRelativeTo(folder);
        target.MakeAbsolute(copy);
        wxFileName::Mkdir(target.GetPath(), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
        wxCopyFile(file, target.GetFullPath());
    }
}

// The lines the outside check printed, or its failures.
wxArrayString CheckCrashData(const wxString& archive, const wxString& copy, long& code)
{
    const wxString script = wxString::FromUTF8(ZVO_TEST_SOURCE_DIR) + wxT("/tools/crash_data_check.py");
    const wxString command =
        wxT("/usr/bin/python3 \"") + script + wxT("\" \"") + archive + wxT("\" \"") + copy + wxT("\"");
    wxArrayString output;
    wxArrayString errors;
    code = wxExecute(command, output, errors, wxEXEC_SYNC);
    for (const wxString& line : errors)
        output.Add(line);
    return output;
}

long NumberAfter(const wxArrayString& lines, const wxString& word)
{
    for (const wxString& line : lines) {
        long value = 0;
        if (line.StartsWith(word + wxT(" ")) && line.AfterFirst(' ').ToLong(&value))
            return value;
    }
    return -1;
}

class PlxDocumentCrashRecovery : public ::testing::Test
{
protected:
    void SetUp() override
    {
        zvotest::ForgetAnyCrash(document());
        document().DataModule().GetDisplaySettings().m_language = 57;
    }
    void TearDown() override
    {
        zvotest::CloseTheStartedProgram();
        CUsbHostProvider::Set(nullptr);
        zvotest::ForgetTheStart(document());
    }
    static CPlxDocument& document() { return *wxGetApp().GetDocument(); }

    wxArrayString Args() const
    {
        wxArrayString args;
        args.Add(environment.Cwd() + wxT("/plurimond"));
        return args;
    }

    // The settings a clean run before the crash left behind.
    std::string LeaveSettingsOfACleanRun()
    {
        const wxString folder = environment.UserFolder();
        wxFileName::Mkdir(folder, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
        wxFFile(folder + wxT("/") + CURSET_FILE, "w").Write(wxString(wxT("settings of the last clean run")));
        return zvotest::FileBytes(folder + wxT("/") + CURSET_FILE);
    }

    AppEnvironment environment;
    DialogRecord boxes;
    DialogRecord choices;
};

TEST_F(PlxDocumentCrashRecovery, AKilledRecordingComesBackWithItsSamplesMarkAndSettings)
{
    // Files other tests saved in this program are not this user's history.
    CDataModuleTestPeer::m_file_history(document().DataModule()).clear();
    const std::string settings_before = LeaveSettingsOfACleanRun();
    const wxString folder = environment.UserFolder();
    const wxString at_kill = environment.Cwd() + wxT("/cur_file at the kill");
    {
        KilledRecorder recorder(environment.Home());
        const std::string line = recorder.StartAndWait();
        ASSERT_EQ(line.rfind("recording ", 0), 0u) << line;
        recorder.Kill();
        // The kill may cut a value short; the part written is no sample.
        wxFFile cut(folder + wxT("/cur_file/blk0/CH000.dat"), "ab");
        ASSERT_TRUE(cut.IsOpened());
        cut.Write("\x40\x0b\xfa", 3);
        cut.Close();
        CopyTree(folder + wxT("/cur_file"), at_kill);
    }
    const std::string crashed_log = zvotest::FileBytes(folder + wxT("/zarvo.log"));
    ASSERT_EQ(crashed_log.substr(0, 2), "2\n");

    bool started = false;
    wxTEST_DIALOG(started = wxGetApp().StartUp(Args()), ExpectBox(&boxes, wxYES).Describe("Try to recover"),
                  ExpectBox(&boxes, wxNO).Describe("Email a bug report"),
                  ExpectChoice(&choices, zvotest::EMULATED_UNIT_WITH_DRIVER).Describe("Find Hardware Dialog"),
                  ExpectChoice(&choices, 0).Describe("Recover or Reset"));
    ASSERT_TRUE(started);
    EXPECT_EQ(boxes.messages.at(0), "Try to recover Data?");
    EXPECT_EQ(boxes.captions.at(0), "Crash Recovery");
    ASSERT_TRUE(document().Crashed());
    ASSERT_EQ(document().CrashDataFile(), folder + wxT("/crash_data.zvodata"));

    // The three crash files: the crashed run's log, the settings found at this start and
    // the working copy as it stood at the kill.
    EXPECT_EQ(zvotest::FileBytes(folder + wxT("/crash_info.txt")), crashed_log);
    EXPECT_EQ(zvotest::FileBytes(folder + wxT("/crash_setting.zvoset")), settings_before);
    long code = -1;
    const wxArrayString check = CheckCrashData(document().CrashDataFile(), at_kill, code);
    ASSERT_EQ(code, 0) << wxJoin(check, '\n');
    const long frames = NumberAfter(check, wxT("frames"));
    const long counter = NumberAfter(check, wxT("counter"));
    ASSERT_GT(frames, 0) << wxJoin(check, '\n');

    // The recovered block holds every whole value of the channel files, the mark and the
    // settings it was recorded with.
    auto& blocks = CDataModuleTestPeer::m_block_list(document().DataModule());
    ASSERT_EQ(blocks.size(), 1u);
    const COnlineBlock& block = *blocks.front();
    EXPECT_EQ(block.m_acq_settings.m_num_points, frames);
    EXPECT_DOUBLE_EQ(block.m_acq_settings.m_speed, 1000.0);
    const CDataChannel* digital = nullptr;
    for (const CDataChannel* channel : block.m_all_channels) {
        // A kill between the channels' writes leaves one channel a pass ahead.
        EXPECT_GE(channel->GetNumPointsInChannel(), static_cast<uint64_t>(frames)) << channel->GetChannelIndex();
        if (channel->GetChannelIndex() == CAcquisitionSettings::FIRST_DIGITAL_INDEX)
            digital = channel;
    }
    ASSERT_NE(digital, nullptr);
    for (long k = 0; k < frames; ++k) {
        ASSERT_EQ(digital->GetData(k), static_cast<float>((counter + k) % 65536)) << k;
    }
    ASSERT_EQ(block.m_marks.size(), 1u);
    EXPECT_EQ(block.m_marks.front().m_text, "crash mark");

    // The recovered recording is the user's unsaved data, not the crash file.
    EXPECT_TRUE(document().DataModule().IsFileChanged());
    EXPECT_EQ(wxGetApp().GetDocument()->GetFrame()->GetFileName(), "");
    EXPECT_EQ(document().GetFileName(), "");
    EXPECT_EQ(document().DataModule().GetFileFromHistory(0), "");
    int answer = 0;
    wxTEST_DIALOG(
        {
            wxCloseEvent close(wxEVT_CLOSE_WINDOW, wxGetApp().GetDocument()->GetFrame()->GetId());
            close.SetCanVeto(true);
            wxGetApp().GetDocument()->GetFrame()->GetEventHandler()->ProcessEvent(close);
            answer = close.GetVeto() ? 1 : 2;
        },
        ExpectBox(&boxes, wxCANCEL).Describe("Save the current file"));
    EXPECT_EQ(boxes.messages.back(), "Would you like to Save the Current File?");
    EXPECT_EQ(answer, 1);

    // A clean exit, and the next start finds no crash.
    wxGetApp().GetDocument()->GetFrame()->Destroy();
    zvotest::Settle();
    wxGetApp().ShutDown();
    document().MarkCleanExit();
    document().SetCrashed(false);
    document().SetCrashCheckDone(false);
    boxes = DialogRecord();
    wxTEST_DIALOG(started = wxGetApp().StartUp(Args()),
                  ExpectChoice(&choices, zvotest::EMULATED_UNIT_WITH_DRIVER).Describe("Find Hardware Dialog"));
    ASSERT_TRUE(started);
    EXPECT_FALSE(document().Crashed());
    EXPECT_TRUE(boxes.messages.empty());
}

// Declining the recovery makes no crash data file, and the program starts as usual.
TEST_F(PlxDocumentCrashRecovery, DecliningKeepsNoCrashDataAndStillStarts)
{
    const wxString folder = environment.UserFolder();
    {
        KilledRecorder recorder(environment.Home());
        const std::string line = recorder.StartAndWait();
        ASSERT_EQ(line.rfind("recording ", 0), 0u) << line;
    }
    bool started = false;
    wxTEST_DIALOG(started = wxGetApp().StartUp(Args()), ExpectBox(&boxes, wxNO).Describe("Try to recover"),
                  ExpectBox(&boxes, wxNO).Describe("Email a bug report"),
                  ExpectChoice(&choices, zvotest::EMULATED_UNIT_WITH_DRIVER).Describe("Find Hardware Dialog"),
                  ExpectChoice(&choices, 2).Describe("Recover or Reset"));
    ASSERT_TRUE(started);
    EXPECT_TRUE(document().Crashed());
    EXPECT_TRUE(document().CrashDataFile().empty());
    EXPECT_FALSE(wxFileExists(folder + wxT("/crash_data.zvodata")));
    EXPECT_EQ(zvotest::FileBytes(folder + wxT("/crash_info.txt")).substr(0, 2), "2\n");
    EXPECT_TRUE(CDataModuleTestPeer::m_block_list(document().DataModule()).empty());
    ASSERT_NE(wxGetApp().GetDocument()->GetFrame(), nullptr);
    EXPECT_TRUE(wxGetApp().GetDocument()->GetFrame()->IsShown());
}

} // namespace
