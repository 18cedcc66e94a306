// The application's start-up and shut-down, run as the program runs them, with the
// dialogs answered by the tests.
#include "FrameTestSupport.h"

#include "CAcquisitionSettings.h"
#include "CDataModule.h"
#include "CDisplayChannel.h"
#include "CKeyStateQuery.h"
#include "CMainWinChView.h"
#include "CPlxDocument.h"
#include "CUsbHostProvider.h"
#include "MainFrameIds.h"
#include "SimUsbHost.h"
#include "ZvoTestDisplayWindow.h"

#include <wx/checkbox.h>
#include <wx/cshelp.h>
#include <wx/dir.h>
#include <wx/dirdlg.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/richtext/richtextbuffer.h>
#include <wx/richtext/richtextctrl.h>
#include <wx/richtext/richtextprint.h>
#include <wx/richtext/richtextstyles.h>

namespace {

using namespace zvotest;

// Runs the application's StartUp and ShutDown inside the test process, in a home and working
// folder of its own, and checks the frame, document, log and files they leave. A test first stores
// a language value: 1 brings the first-run questions, while values such as 57 skip them. It then
// starts under wxTEST_DIALOG, whose expectations answer the dialogs in the listed order, and
// compares what the dialog records collected. The application object and its document outlive a
// test, so state from one start reaches the next unless it is reset. Tests that start several
// times therefore destroy the frame, let the events settle and call ShutDown between starts.
class AppStartUp : public ::testing::Test
{
protected:
    void SetUp() override { zvotest::ForgetAnyCrash(document()); }
    void TearDown() override
    {
        // Runs even when a failed ASSERT has left the test body early, so a frame still open is
        // dealt with here. The program is closed before the document's traces of the start are
        // cleared.
        zvotest::CloseTheStartedProgram();
        zvotest::ForgetTheStart(document());
    }

    static CPlxDocument& document() { return *wxGetApp().GetDocument(); }

    // The preferences of a program that has run before: the language is chosen.
    void ChooseLanguage(int code) { document().DataModule().GetDisplaySettings().m_language = code; }

    // Starts with the given arguments; the hardware choice is answered with OK.
    bool StartWith(const wxArrayString& args)
    {
        bool result = false;
        // The hardware choice is not optional: a start that ends before it fails the test. The two
        // optional boxes may stay away; those that come are kept in boxes for the caller to count.
        // Captions and messages are added to what earlier starts recorded.
        wxTEST_DIALOG(result = wxGetApp().StartUp(args),
                      ExpectChoice(&choices, zvotest::EMULATED_UNIT_WITH_DRIVER).Describe("Find Hardware Dialog"),
                      ExpectBox(&boxes, wxOK).Optional(), ExpectBox(&boxes, wxOK).Optional());
        return result;
    }

    // A previous run that did not end: its log starts with "2", and its working copy holds
    // a block folder.
    void LeaveACrashBehind()
    {
        const wxString folder = environment.UserFolder();
        // wxPATH_MKDIR_FULL also makes the parents, user folder and cur_file included. The writes
        // below create no folders, so this has to come first.
        wxFileName::Mkdir(folder + wxT("/cur_file/blk1"), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
        wxFFile(folder + wxT("/zarvo.log"), "w").Write(wxString(wxT("2\nCMainFrame::Create: Begin\nlast line\n")));
        wxFFile(folder + wxT("/cur_file/blk1/CH001.dat"), "w").Write(wxString(wxT("samples")));
        wxFFile(folder + wxT("/cur_file/audit.txt"), "w").Write(wxString(wxT("audit")));
        // The plain word is a marker: CrashChoicesAct finds it again in crash_setting.zvoset,
        // which shows that the file was copied, and looks for its absence in cur_set.zvoset after
        // choice 1.
        wxFFile(folder + wxT("/cur_set.zvoset"), "w").Write(wxString(wxT("settings")));
    }

    wxArrayString Args(std::initializer_list<const char*> words)
    {
        wxArrayString args;
        // The first entry is the program's own path, as in argv, so Args({}) has one element and
        // Args({"missing.zvodata"}) two. Its bin folder is the program folder that the search list
        // test looks for.
        args.Add(environment.Cwd() + wxT("/bin/plurimond"));
        for (const char* word : words)
            args.Add(wxString::FromUTF8(word));
        return args;
    }

    // Declared first, so it is built before the dialog records and destroyed after them, and it
    // still exists while TearDown runs.
    AppEnvironment environment;
    DialogRecord choices;
    DialogRecord boxes;
};

TEST_F(AppStartUp, FirstRunAsksUseAndLanguageThenShowsTheFrame)
{
    // The value 1 counts as no language chosen yet, which makes this a first run.
    ChooseLanguage(1);
    bool started = false;
    // The message box between the two first-run choices goes into boxes, not choices. That is why
    // three captions are expected although four dialogs are answered.
    wxTEST_DIALOG(started = wxGetApp().StartUp(Args({})), ExpectChoice(&choices, 0).Describe("Configuration"),
                  ExpectBox(&boxes, wxOK).Describe("Loaded Settings Group"),
                  ExpectChoice(&choices, 2).Describe("Language"),
                  ExpectChoice(&choices, zvotest::EMULATED_UNIT_WITH_DRIVER).Describe("Find Hardware Dialog"));
    ASSERT_TRUE(started);
    ASSERT_EQ(choices.captions.size(), 3u);
    EXPECT_EQ(choices.captions[0], "Configuration");
    EXPECT_EQ(choices.captions[1], "Language");
    EXPECT_EQ(choices.captions[2], "Find Hardware Dialog");
    EXPECT_EQ(document().DataModule().GetCurrentSettingList(), "Complete Settings/QOLTv6Complete.zvogrp");
    // The setting holds a language value, not the row of the list: row 2 is stored as 88, and row
    // 0, chosen in the first-session crash test, as 57.
    EXPECT_EQ(document().DataModule().GetDisplaySettings().m_language, 88);
    ASSERT_NE(wxGetApp().GetLocale(), nullptr);
    EXPECT_EQ(wxGetApp().GetLocale()->GetLanguage(), wxLANGUAGE_GERMAN);
    ASSERT_NE(wxGetApp().GetDocument()->GetFrame(), nullptr);
    EXPECT_TRUE(wxGetApp().GetDocument()->GetFrame()->IsShown());
    EXPECT_EQ(wxGetApp().GetTopWindow(), wxGetApp().GetDocument()->GetFrame());
    EXPECT_EQ(wxGetApp().GetPrinting()->GetParentWindow(), wxGetApp().GetDocument()->GetFrame());
    EXPECT_NE(wxHelpProvider::Get(), nullptr);
    EXPECT_EQ(document().UserFolder(), environment.UserFolder());
    EXPECT_EQ(log_filename, environment.UserFolder() + wxT("/zarvo.log"));
    // A running program's log begins with the same mark that LeaveACrashBehind writes. It is there
    // during a normal session too, so it tells of a crash only when a later start finds it.
    EXPECT_EQ(zvotest::FileBytes(log_filename).substr(0, 2), "2\n");
    EXPECT_FALSE(document().Crashed());
}

// A stored language value and the wxWidgets language the locale must get from it.
struct StoredLanguageRow
{
    int stored;
    int locale_language;
};

TEST_F(AppStartUp, StoredLanguageGivesTheLocaleWithoutAsking)
{
    // Different values may share a locale: 58 and 111 both give US English. The last check in the
    // loop makes sure that 111 is still stored as 111 and not replaced by the value of the locale
    // in use.
    const StoredLanguageRow rows[] = {
        {58, wxLANGUAGE_ENGLISH_US}, {88, wxLANGUAGE_GERMAN}, {111, wxLANGUAGE_ENGLISH_US}};
    for (const StoredLanguageRow& row : rows) {
        SCOPED_TRACE(row.stored);
        ChooseLanguage(row.stored);
        ASSERT_TRUE(StartWith(Args({})));
        // The record is not emptied between rows, so the last caption belongs to this start. A
        // language question would fail in StartWith, which has no expectation for it.
        EXPECT_EQ(choices.captions.back(), "Find Hardware Dialog");
        EXPECT_EQ(wxGetApp().GetLocale()->GetLanguage(), row.locale_language);
        EXPECT_EQ(document().DataModule().GetDisplaySettings().m_language, row.stored);
        // Destroy only schedules the deletion of a top-level window. Settle lets the pending work
        // run before ShutDown, and without this sequence the next row would start with the old
        // frame still about.
        wxGetApp().GetDocument()->GetFrame()->Destroy();
        zvotest::Settle();
        wxGetApp().ShutDown();
    }
}

TEST_F(AppStartUp, ArgumentsOpenANewDocumentThenTheFirstFile)
{
    ChooseLanguage(57);
    TraceFile* trace = nullptr;
    const wxString first = environment.Cwd() + wxT("/first.zvodata");
    const wxString second = environment.Cwd() + wxT("/second.zvodata");
    // Plain text cannot be loaded as an archive. The test needs the attempt to open the file, not
    // its success, and the empty file name checked below follows from this.
    wxFFile(first, "w").Write(wxString(wxT("not a zip archive")));
    wxFFile(second, "w").Write(wxString(wxT("PK")));
    struct Case
    {
        wxArrayString args;
        size_t boxes;
        bool opens_first;
    };
    // The names are relative to the test's working folder. A name without a file is passed over:
    // no box and no attempt to load it.
    const Case cases[] = {
        {Args({}), 0, false},
        {Args({"first.zvodata", "second.zvodata"}), 0, true},
        {Args({"missing.zvodata"}), 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args.size());
        // The number of boxes is compared for each case, so those of the previous start must go.
        boxes = DialogRecord();
        ASSERT_TRUE(StartWith(c.args));
        const std::string log = zvotest::FileBytes(log_filename);
        // Positions in the log stand for order in time, since lines are added at its end. The new
        // document's line must come before the line about loading the file.
        const size_t new_file = log.find("CMainFrame::OpenNewFile enter");
        const size_t open = log.find("CMainFrame:: OpenFile : Loading File: first.zvodata");
        ASSERT_NE(new_file, std::string::npos);
        EXPECT_EQ(open != std::string::npos, c.opens_first);
        // Compared only when the line was found: npos is the largest size_t, so the comparison
        // would otherwise hold without proving any order.
        if (c.opens_first) {
            EXPECT_LT(new_file, open);
        }
        EXPECT_EQ(log.find("second.zvodata"), std::string::npos);
        EXPECT_EQ(boxes.messages.size(), c.boxes);
        EXPECT_EQ(wxGetApp().GetDocument()->GetFrame()->GetFileName(), "");
        wxGetApp().GetDocument()->GetFrame()->Destroy();
        zvotest::Settle();
        wxGetApp().ShutDown();
    }
    delete trace;
}

TEST_F(AppStartUp, SearchListHoldsThePathFoldersTheProgramFolderAndTheWorkingFolder)
{
    ChooseLanguage(57);
    wxString old_path;
    // PATH belongs to the whole process. The old value is put back right after the start and
    // before the first ASSERT, which could leave the test and pass the two test folders on to
    // later ones.
    wxGetEnv(wxT("PATH"), &old_path);
    const wxString a = environment.Cwd() + wxT("/a");
    const wxString b = environment.Cwd() + wxT("/b");
    wxMkdir(a);
    wxMkdir(b);
    wxSetEnv(wxT("PATH"), a + wxT(":") + b);
    const bool started = StartWith(Args({}));
    wxSetEnv(wxT("PATH"), old_path);
    ASSERT_TRUE(started);
    const wxPathList& paths = document().DataModule().GetMediaSearchPaths();
    // Gives the first position of a folder, or -1. Both sides go through wxFileName::DirName, so a
    // trailing separator makes no difference to the comparison.
    auto index = [&paths](const wxString& folder) {
        for (size_t i = 0; i < paths.size(); ++i) {
            if (wxFileName::DirName(paths[i]).SameAs(wxFileName::DirName(folder)))
                return static_cast<int>(i);
        }
        return -1;
    };
    const int ia = index(a);
    const int ib = index(b);
    const int program = index(environment.Cwd() + wxT("/bin"));
    const int cwd = index(environment.Cwd());
    // This one bound covers all four folders. Were b not in the list, ib would be -1 and the next
    // line, ia < ib, would fail for an ia of 0 or more; the same holds along the rest of the
    // chain.
    ASSERT_GE(ia, 0);
    EXPECT_LT(ia, ib);
    EXPECT_LT(ib, program);
    EXPECT_LT(program, cwd);
}

TEST_F(AppStartUp, TipOfTheDayFollowsItsOptionAndTheTipFile)
{
    ChooseLanguage(57);
    CDisplaySettings& settings = document().DataModule().GetDisplaySettings();
    const wxString tips = environment.Cwd() + wxT("/Tips.txt");
    // The first two values are the state before the start, untick is what the user does in the tip
    // window, and shown is whether that window should come at all.
    struct Case
    {
        bool option;
        bool file;
        bool untick;
        bool shown;
    };
    for (const Case c : {Case{false, true, false, false}, Case{true, false, false, false}, Case{true, true, true, true},
                         Case{true, true, false, true}}) {
        SCOPED_TRACE(c.option * 100 + c.file * 10 + c.untick);
        // The start changes both settings in the document, which lives on between cases, so each
        // case sets them anew.
        settings.m_show_tips_at_startup = c.option;
        settings.m_startup_tip_index = 1;
        // The file from an earlier case is still there, so the case without tips has to remove it:
        // option on and no file gives no tip.
        if (c.file)
            wxFFile(tips, "w").Write(wxString(wxT("first tip\nsecond tip\nthird tip\n")));
        else
            wxRemoveFile(tips);
        bool seen = false;
        bool started = false;
        // The tip is optional because two of the cases show none; seen tells afterwards whether it
        // came. The first argument is the tick to leave in its box, hence the negated untick.
        wxTEST_DIALOG(started = wxGetApp().StartUp(Args({})), ExpectTip(!c.untick, &seen).Optional(),
                      ExpectChoice(&choices, zvotest::EMULATED_UNIT_WITH_DRIVER).Describe("Find Hardware Dialog"));
        ASSERT_TRUE(started);
        EXPECT_EQ(seen, c.shown);
        // Unticking turns the option off for later starts: true && !true gives false in the third
        // case. In the second case no tip is shown, yet the option stays on.
        EXPECT_EQ(settings.m_show_tips_at_startup, c.option && !c.untick);
        // A shown tip moves the index on by one, from 1 to 2; otherwise it keeps its place.
        EXPECT_EQ(settings.m_startup_tip_index, c.shown ? 2 : 1);
        wxGetApp().GetDocument()->GetFrame()->Destroy();
        zvotest::Settle();
        wxGetApp().ShutDown();
    }
}

// After an unclean exit the crash files are collected (the data as a zip archive that
// python reads), the mail offer is declined, and the recovery choice acts.
TEST_F(AppStartUp, CrashChoicesAct)
{
    ChooseLanguage(57);
    // The choice is the row given to the recovery dialog, and confirm_reset the answer to the
    // question that follows row 3, or 0 where none is expected. Only a confirmed reset makes
    // StartUp return false.
    struct Case
    {
        int choice;
        int confirm_reset;
        bool started;
    };
    for (const Case c : {Case{0, 0, true}, Case{1, 0, true}, Case{2, 0, true}, Case{3, wxNO, true}, Case{-1, 0, true},
                         Case{3, wxYES, false}}) {
        SCOPED_TRACE(c.choice * 10 + c.confirm_reset);
        LeaveACrashBehind();
        document().SetCrashed(false);
        // The document remembers that it has looked for a crash. Unless both flags are cleared,
        // the files left for this case would not be examined as those of a new start.
        document().SetCrashCheckDone(false);
        boxes = DialogRecord();
        choices = DialogRecord();
        bool started = false;
        // The hardware choice comes between the mail offer and the recovery choice. The first
        // optional box takes the reset's answer in the cases with row 3; where confirm_reset is 0,
        // it answers OK should some other box appear.
        wxTEST_DIALOG(started = wxGetApp().StartUp(Args({})), ExpectBox(&boxes, wxYES).Describe("Try to recover"),
                      ExpectBox(&boxes, wxNO).Describe("Email a bug report"),
                      ExpectChoice(&choices, zvotest::EMULATED_UNIT_WITH_DRIVER).Describe("Find Hardware Dialog"),
                      ExpectChoice(&choices, c.choice).Describe("Recover or Reset"),
                      ExpectBox(&boxes, c.confirm_reset ? c.confirm_reset : wxOK).Optional(),
                      ExpectBox(&boxes, wxOK).Optional());
        EXPECT_EQ(started, c.started);
        EXPECT_TRUE(document().Crashed());
        EXPECT_EQ(boxes.messages.at(0), "Try to recover Data?");
        EXPECT_EQ(boxes.messages.at(1), "Would you like to Email a bug Report?");
        EXPECT_EQ(choices.captions.at(1), "Recover or Reset Settings Dialog");
        const wxString folder = environment.UserFolder();
        // A confirmed factory reset removes the log copies with the program's other files;
        // the crash data file, an unsaved recording, stays.
        const bool reset = c.choice == 3 && c.confirm_reset == wxYES;
        // A file that has been removed reads as an empty string here, so one comparison serves
        // both outcomes: the log's mark when the copy was kept, nothing after the reset.
        EXPECT_EQ(zvotest::FileBytes(folder + wxT("/crash_info.txt")).substr(0, 2), reset ? "" : "2\n");
        EXPECT_EQ(zvotest::FileBytes(folder + wxT("/crash_setting.zvoset")), reset ? "" : "settings");
        EXPECT_TRUE(wxFileExists(folder + wxT("/crash_data.zvodata")));
        if (c.choice == 0) {
            // The recovered data are opened instead of a new document, as a recording of
            // no file of its own.
            ASSERT_NE(wxGetApp().GetDocument()->GetFrame(), nullptr);
            EXPECT_NE(zvotest::FileBytes(log_filename).find("Loaded File: crash_data.zvodata"), std::string::npos);
            EXPECT_EQ(wxGetApp().GetDocument()->GetFrame()->GetFileName(), "");
            // Python's zipfile reads the archive, so the check does not depend on the program's
            // own reader. testzip returns None when no entry is damaged, and the names are sorted
            // because their order in the archive does not matter.
            const std::string command = "/usr/bin/python3 -c \"import zipfile,sys; z=zipfile.ZipFile(sys.argv[1]); "
                                        "assert z.testzip() is None; print(' '.join(sorted(z.namelist())))\" " +
                                        std::string(document().CrashDataFile().utf8_str());
            wxArrayString output;
            // With wxEXEC_SYNC the result is the exit code. A failed assert in the script ends
            // Python with a code other than 0.
            ASSERT_EQ(wxExecute(wxString::FromUTF8(command.c_str()), output, wxEXEC_SYNC), 0);
            ASSERT_EQ(output.size(), 1u);
            // The paths start at cur_file. The block folder has an entry of its own, with a
            // trailing slash, but cur_file itself has none.
            EXPECT_EQ(output[0], "cur_file/audit.txt cur_file/blk1/ cur_file/blk1/CH001.dat");
        }
        // After this choice the working settings file no longer holds the crashed session's
        // content.
        if (c.choice == 1) {
            EXPECT_NE(zvotest::FileBytes(folder + wxT("/cur_set.zvoset")), "settings");
        }
        if (c.choice == 3) {
            EXPECT_EQ(boxes.messages.at(2), "Are you sure you want to set preferences to Factory Defaults?.");
        }
        if (c.started) {
            ASSERT_NE(wxGetApp().GetDocument()->GetFrame(), nullptr);
            wxGetApp().GetDocument()->GetFrame()->Destroy();
        } else {
            EXPECT_EQ(wxGetApp().GetStyleSheet(), nullptr);
        }
        zvotest::Settle();
        wxGetApp().ShutDown();
        // The settings carry over into the next case, so the language is stored again; the
        // first-run questions would find no expectation to answer them.
        ChooseLanguage(57);
    }
}

// A crash in the very first session leaves no preferences: the next start asks about the
// crashed data first, then the first-run questions, then offers the bug report, then the
// hardware, then what to recover; every question once.
TEST_F(AppStartUp, AfterACrashInTheFirstSessionEachQuestionComesOnceInOrder)
{
    ChooseLanguage(1);
    LeaveACrashBehind();
    std::vector<wxString> asked;
    // Records title and first message line, so longer texts compare by their beginning. The answer
    // is a button id such as wxID_NO, not the wxNO style that ExpectBox takes. It is captured by
    // value because the handler runs after this lambda has returned.
    const auto box = [&asked](int answer) {
        return ExpectDriven<wxMessageDialog>([&asked, answer](wxMessageDialog& dialog) {
            asked.push_back(dialog.GetTitle() + wxT(": ") + dialog.GetMessage().BeforeFirst('\n'));
            return answer;
        });
    };
    // Selects the row itself and returns wxID_OK, as the user's click would. The cast gives the
    // handler the return type int in place of the enumeration's.
    const auto choice = [&asked](int answer) {
        return ExpectDriven<wxSingleChoiceDialog>([&asked, answer](wxSingleChoiceDialog& dialog) {
            asked.push_back(dialog.GetTitle());
            dialog.SetSelection(answer);
            return static_cast<int>(wxID_OK);
        });
    };
    bool started = false;
    // In order: refuse the recovery, take the first configuration, accept the message about its
    // settings group, take the first language, refuse the mail, choose the unit, then take row 2
    // of the recovery list.
    wxTEST_DIALOG(started = wxGetApp().StartUp(Args({})), box(wxID_NO), choice(0), box(wxID_OK), choice(0),
                  box(wxID_NO), choice(zvotest::EMULATED_UNIT_WITH_DRIVER), choice(2));
    ASSERT_TRUE(started);
    // The first-run answers are kept at once: a start after this session's crash asks
    // none of them again.
    EXPECT_NE(zvotest::FileBytes(environment.UserFolder() + wxT("/plurimond.ini")).find("LANGUAGE: 57"),
              std::string::npos);
    const std::vector<wxString> expected = {
        "Crash Recovery: Try to recover Data?",
        "Configuration",
        "Message: Settings Group not found: Complete Settings/QOLTv6Complete.zvogrp",
        "Language",
        "Bug Report: Would you like to Email a bug Report?",
        "Find Hardware Dialog",
        "Recover or Reset Settings Dialog",
    };
    // Comparing the whole list catches a question that is left out, asked twice or asked out of
    // turn.
    EXPECT_EQ(asked, expected);
}

TEST_F(AppStartUp, WithoutMailOrCrashFileTheUserIsToldAndANewDocumentOpens)
{
    ChooseLanguage(57);
    LeaveACrashBehind();
    bool started = false;
    // Refusing the recovery leaves no crash data file. Choosing to recover data at the end
    // therefore finds nothing, which brings the last box and a new document.
    wxTEST_DIALOG(started = wxGetApp().StartUp(Args({})), ExpectBox(&boxes, wxNO).Describe("Try to recover"),
                  ExpectBox(&boxes, wxYES).Describe("Email a bug report"),
                  ExpectBox(&boxes, wxOK).Describe("mail by hand"),
                  ExpectChoice(&choices, zvotest::EMULATED_UNIT_WITH_DRIVER).Describe("Find Hardware Dialog"),
                  ExpectChoice(&choices, 0).Describe("Recover Data"), ExpectBox(&boxes, wxOK).Describe("nothing"));
    ASSERT_TRUE(started);
    EXPECT_TRUE(document().CrashDataFile().empty());
    // The mail cannot be sent yet, so the user is asked to send the three files by hand.
    const wxString folder = environment.UserFolder();
    // Two paths are listed, the log copy and the settings copy. The data file is absent because
    // its recovery was refused above.
    EXPECT_EQ(boxes.messages.at(2), wxT("Unable to send report, please email bugs@example.org the following files:\n") +
                                        folder + wxT("/crash_info.txt\n") + folder + wxT("/crash_setting.zvoset\n\n"));
    EXPECT_EQ(boxes.messages.at(3), "No data could be recovered from the last session.");
    EXPECT_NE(zvotest::FileBytes(log_filename).find("CMainFrame::OpenNewFile enter"), std::string::npos);
}

TEST_F(AppStartUp, ControlKeyOffersTheFactoryReset)
{
    ChooseLanguage(57);
    // Reports Control as held whatever the real keyboard does, and every other key as up.
    CKeyStateQuery::Set([](wxKeyCode key) { return key == WXK_CONTROL; });
    const bool started = [&] {
        bool result = false;
        wxTEST_DIALOG(result = wxGetApp().StartUp(Args({})), ExpectBox(&boxes, wxNO).Describe("factory defaults"),
                      ExpectChoice(&choices, zvotest::EMULATED_UNIT_WITH_DRIVER).Describe("Find Hardware Dialog"));
        return result;
    }();
    // Removed before the ASSERT below, which could otherwise end the test with Control still
    // reported as held to later ones.
    CKeyStateQuery::Set(nullptr);
    ASSERT_TRUE(started);
    EXPECT_EQ(boxes.messages.at(0), "Are you sure you want to set preferences to Factory Defaults?.");
    EXPECT_EQ(boxes.captions.at(0), "Set Factory Defaults");
}

TEST_F(AppStartUp, ASecondProgramOnTheSameUserSaysSoAndEnds)
{
    ChooseLanguage(57);
    // The other program is a process that holds the lock file with its own id.
    const long other = wxExecute(wxT("sleep 60"), wxEXEC_ASYNC);
    // wxExecute gives the process id here. It must be positive, also because wxKill below sends a
    // signal to it, and 0 would address the test's own process group.
    ASSERT_GT(other, 0);
    const wxString lock = environment.Home() + wxT("/") + PlurimondApp::InstanceLockName();
    wxFFile(lock, "w").Write(wxString::Format(wxT("%ld\n"), other));
    // A running program's lock file is its owner's alone.
    wxChmod(lock, 0600);
    // Begins as true, so the false expected below can only come from StartUp.
    bool started = true;
    wxTEST_DIALOG(started = wxGetApp().StartUp(Args({})), ExpectBox(&boxes, wxOK));
    wxKill(other, wxSIGKILL);
    EXPECT_FALSE(started);
    EXPECT_EQ(wxGetApp().GetDocument()->GetFrame(), nullptr);
    // The refused start ends before it takes a log file, so the log of the program already running
    // is not written over.
    EXPECT_TRUE(log_filename.empty());
    ASSERT_EQ(boxes.messages.size(), 1u);
    EXPECT_NE(boxes.messages[0].Find(wxT("already running")), wxNOT_FOUND);
}

// A HOME that is missing is made with the settings folder; one that cannot hold the
// settings folder is no other running program: the start goes on, says why and asks for
// another folder.
TEST_F(AppStartUp, AMissingOrUnusableHomeIsToldApartFromARunningProgram)
{
    struct Case
    {
        const char* what;
        const char* home; // below the test's folder
        const char* file; // made as a plain file first, when not null
        int reason;       // the system's error in the message; 0: no message
    };
    // ENOTDIR is the system's error when a part of a path is a file. In the second case HOME
    // itself is that file, in the third the folder above it.
    const Case cases[] = {
        {"missing HOME", "missing/home", nullptr, 0},
        {"HOME is a file", "plain", "plain", ENOTDIR},
        {"HOME below a file", "plain2/home", "plain2", ENOTDIR},
    };
    const wxString error = wxT("Error: Creating Application Folder in user home directory\n");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ChooseLanguage(57);
        if (c.file)
            wxFFile(environment.Cwd() + wxT("/") + c.file, "w").Write(wxString(wxT("not a folder")));
        const wxString home = environment.Cwd() + wxT("/") + c.home;
        wxSetEnv(wxT("HOME"), home);
        // Emptied for each case, because the check below takes the first message as this start's.
        environment.log->messages.clear();
        boxes = DialogRecord();
        bool started = false;
        if (c.reason == 0) {
            started = StartWith(Args({}));
        } else {
            // The folder chooser is asked for another folder and cancelled (the script's answer).
            environment.chooser = zvotest::FileChooserScript();
            wxTEST_DIALOG(started = wxGetApp().StartUp(Args({})),
                          ExpectChoice(&choices, zvotest::EMULATED_UNIT_WITH_DRIVER).Describe("Find Hardware Dialog"),
                          ExpectBox(&boxes, wxOK).Optional(), ExpectBox(&boxes, wxOK).Optional());
            ASSERT_EQ(environment.chooser.requests.size(), 1u);
            EXPECT_EQ(environment.chooser.requests[0].message, "Choose directory to Store Buffer Files");
        }
        // Delivers messages the log still holds back, so that they are in the list before it is
        // read.
        wxLog::FlushActive();
        wxSetEnv(wxT("HOME"), environment.Home());
        EXPECT_TRUE(started);
        ASSERT_NE(wxGetApp().GetDocument()->GetFrame(), nullptr);
        for (const wxString& box : boxes.messages)
            EXPECT_EQ(box.Find(wxT("already running")), wxNOT_FOUND) << box;
        const wxString folder = home + wxT("/.plurimond");
        if (c.reason == 0) {
            EXPECT_TRUE(wxDirExists(folder));
            EXPECT_EQ(document().UserFolder(), folder);
            EXPECT_TRUE(environment.log->messages.empty());
        } else {
            ASSERT_FALSE(environment.log->messages.empty());
            // The message has three parts: the fixed line, the folder that could not be made, such
            // as plain/.plurimond below the working folder, and the system's own text for the
            // error.
            EXPECT_EQ(environment.log->messages[0], error + folder + wxT("\n") + wxSysErrorMsgStr(c.reason));
        }
        wxGetApp().GetDocument()->GetFrame()->Destroy();
        zvotest::Settle();
        wxGetApp().ShutDown();
    }
}

TEST_F(AppStartUp, ShutDownRaisesTheExitingFlagAndFreesTheJournalPrinting)
{
    ChooseLanguage(57);
    ASSERT_TRUE(StartWith(Args({})));
    EXPECT_FALSE(wxGetApp().IsExiting());
    // The frame goes before ShutDown because its journal editor holds the style sheet that
    // ShutDown frees.
    wxGetApp().GetDocument()->GetFrame()->Destroy();
    zvotest::Settle();
    wxGetApp().ShutDown();
    EXPECT_TRUE(wxGetApp().IsExiting());
    EXPECT_EQ(wxHelpProvider::Get(), nullptr);
    EXPECT_EQ(wxGetApp().GetStyleSheet(), nullptr);
    EXPECT_EQ(wxGetApp().GetPrinting(), nullptr);
}

TEST_F(AppStartUp, RichTextAndFileSystemHandlersAreRegistered)
{
    ChooseLanguage(57);
    ASSERT_TRUE(StartWith(Args({})));
    struct Handler
    {
        const char* name;
        const char* extension;
        int type;
    };
    for (const Handler h : {Handler{"XML", "xml", wxRICHTEXT_TYPE_XML}, Handler{"HTML", "html", wxRICHTEXT_TYPE_HTML},
                            Handler{"ODT", "odt", 6}}) {
        // The handlers sit in a static list of wxRichTextBuffer, shared by the whole process, so
        // they outlast a ShutDown.
        wxRichTextFileHandler* handler = wxRichTextBuffer::FindHandler(h.name);
        ASSERT_NE(handler, nullptr) << h.name;
        EXPECT_EQ(handler->GetExtension(), h.extension);
        EXPECT_EQ(handler->GetType(), h.type);
    }
    // A second start-up registers nothing twice.
    wxGetApp().GetDocument()->GetFrame()->Destroy();
    zvotest::Settle();
    wxGetApp().ShutDown();
    // Counted after the first shut-down and compared after the second start. A start that added
    // its handlers without looking would make the list longer.
    const size_t handlers = wxRichTextBuffer::GetHandlers().GetCount();
    ASSERT_TRUE(StartWith(Args({})));
    EXPECT_EQ(wxRichTextBuffer::GetHandlers().GetCount(), handlers);
}

TEST_F(AppStartUp, JournalStylesAndFooters)
{
    ChooseLanguage(57);
    ASSERT_TRUE(StartWith(Args({})));
    wxRichTextStyleSheet* sheet = wxGetApp().GetStyleSheet();
    ASSERT_NE(sheet, nullptr);
    // The exact counts are asserted because the loop below reads positions 0 to 2 of both lists.
    ASSERT_EQ(sheet->GetParagraphStyleCount(), 3u);
    ASSERT_EQ(sheet->GetCharacterStyleCount(), 3u);
    EXPECT_EQ(sheet->GetListStyleCount(), 0u);
    const char* paragraphs[] = {"Normal", "Indented", "First Line Indented"};
    const char* characters[] = {"Bold", "Italic", "Red Bold"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(sheet->GetParagraphStyle(size_t(i))->GetName(), paragraphs[i]);
        EXPECT_EQ(sheet->GetCharacterStyle(size_t(i))->GetName(), characters[i]);
    }
    const wxRichTextAttr& normal = sheet->GetParagraphStyle(0)->GetStyle();
    ASSERT_EQ(normal.GetTabs().size(), 100u);
    EXPECT_EQ(normal.GetTabs()[0], 0);
    // Tab stops are in tenths of a millimetre. The stops begin at 0, so 99 steps of 254, one inch
    // each, end at 99 * 254 = 25146.
    EXPECT_EQ(normal.GetTabs()[99], 25146);
    EXPECT_EQ(normal.GetFontSize(), 12);
    EXPECT_TRUE(normal.HasFlag(wxTEXT_ATTR_FONT_FACE) && normal.HasFlag(wxTEXT_ATTR_BULLET_NUMBER));
    const wxRichTextAttr& first = sheet->GetParagraphStyle(2)->GetStyle();
    EXPECT_EQ(first.GetLeftIndent(), 100);
    // The sub-indent applies to the lines after the first and is added to the left indent: the
    // first line starts at 100, which is 10 mm, and the others at 100 - 100 = 0.
    EXPECT_EQ(first.GetLeftSubIndent(), -100);
    // The style sheet adds the flag of the style's own name.
    const long names = wxTEXT_ATTR_PARAGRAPH_STYLE_NAME | wxTEXT_ATTR_CHARACTER_STYLE_NAME;
    // The whole flag set is compared, not single bits, so a style that also set a font or a tab
    // list would fail here.
    EXPECT_EQ(first.GetFlags() & ~names, wxTEXT_ATTR_LEFT_INDENT | wxTEXT_ATTR_RIGHT_INDENT);
    const wxRichTextAttr& red = sheet->GetCharacterStyle(2)->GetStyle();
    EXPECT_EQ(red.GetTextColour(), *wxRED);
    EXPECT_EQ(red.GetFlags() & ~names, wxTEXT_ATTR_TEXT_COLOUR | wxTEXT_ATTR_FONT_FACE | wxTEXT_ATTR_FONT_WEIGHT);
    const wxRichTextHeaderFooterData& footers = wxGetApp().GetPrinting()->GetHeaderFooterData();
    // The words between @ signs are placeholders that the rich-text printing replaces for each
    // page, so the stored text still contains them.
    EXPECT_EQ(footers.GetFooterText(wxRICHTEXT_PAGE_ODD, wxRICHTEXT_PAGE_CENTRE), "@TITLE@");
    EXPECT_EQ(footers.GetFooterText(wxRICHTEXT_PAGE_EVEN, wxRICHTEXT_PAGE_RIGHT), "Page @PAGENUM@");
    EXPECT_TRUE(footers.GetHeaderText(wxRICHTEXT_PAGE_ODD, wxRICHTEXT_PAGE_CENTRE).empty());
}

// The first rich-text editor among a window's descendants.
wxRichTextCtrl* FindJournalEditor(wxWindow* window)
{
    // Looks depth first and tries the window itself before its children. The cast gives null for a
    // window of another class, and the result is null when no editor is found.
    if (auto* editor = wxDynamicCast(window, wxRichTextCtrl))
        return editor;
    for (wxWindow* child : window->GetChildren()) {
        if (wxRichTextCtrl* editor = FindJournalEditor(child))
            return editor;
    }
    return nullptr;
}

// Applied to text, each style changes only what its flags name; the journal's editor holds
// the sheet and the printing object belongs to the frame once it is up.
TEST_F(AppStartUp, JournalStylesChangeOnlyTheirOwnAttributes)
{
    ChooseLanguage(57);
    ASSERT_TRUE(StartWith(Args({})));
    wxRichTextStyleSheet* sheet = wxGetApp().GetStyleSheet();
    ASSERT_NE(sheet, nullptr);
    ASSERT_NE(wxGetApp().GetDocument()->GetFrame(), nullptr);
    EXPECT_EQ(wxGetApp().GetPrinting()->GetParentWindow(),
              static_cast<wxWindow*>(wxGetApp().GetDocument()->GetFrame()));
    wxRichTextCtrl* editor = FindJournalEditor(wxGetApp().GetDocument()->GetFrame());
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->GetStyleSheet(), sheet);

    // Red, italic, 20-point text, then one style over all of it.
    const auto styled = [&](const wxString& name, bool character) {
        wxRichTextBuffer buffer;
        buffer.SetStyleSheet(sheet);
        buffer.AddParagraph(wxT("Recording of the day"));
        // These values differ from what the styles set, so an attribute changed by mistake shows:
        // size 20 against the sheet's 12, for example.
        wxRichTextAttr start;
        start.SetTextColour(*wxRED);
        start.SetFontStyle(wxFONTSTYLE_ITALIC);
        start.SetFontSize(20);
        start.SetFontFaceName(wxT("Serif"));
        const wxRichTextRange all(0, buffer.GetOwnRange().GetEnd());
        buffer.SetStyle(all, start);
        // Paragraph and character styles are kept in separate lists. The casts give both branches
        // the common base type that the conditional operator needs.
        wxRichTextStyleDefinition* style =
            character ? static_cast<wxRichTextStyleDefinition*>(sheet->FindCharacterStyle(name))
                      : static_cast<wxRichTextStyleDefinition*>(sheet->FindParagraphStyle(name));
        // An ASSERT cannot stand in a lambda that returns a value, so a style not found is
        // reported here and then passed over.
        EXPECT_NE(style, nullptr) << name;
        if (style)
            buffer.SetStyle(all, style->GetStyleMergedWithBase(sheet));
        wxRichTextAttr after;
        buffer.GetStyle(2, after);
        return after;
    };
    const wxString face = sheet->FindParagraphStyle(wxT("Normal"))->GetStyle().GetFontFaceName();
    const wxRichTextAttr bold = styled(wxT("Bold"), true);
    EXPECT_EQ(bold.GetFontWeight(), wxFONTWEIGHT_BOLD);
    EXPECT_EQ(bold.GetTextColour(), *wxRED);
    EXPECT_EQ(bold.GetFontSize(), 20);
    EXPECT_EQ(bold.GetFontFaceName(), wxT("Serif"));
    const wxRichTextAttr red_bold = styled(wxT("Red Bold"), true);
    EXPECT_EQ(red_bold.GetFontWeight(), wxFONTWEIGHT_BOLD);
    // Red Bold names a font face but no size: Serif gives way to the sheet's face, while 20 points
    // and italic stay.
    EXPECT_EQ(red_bold.GetFontFaceName(), face);
    EXPECT_EQ(red_bold.GetFontSize(), 20);
    EXPECT_EQ(red_bold.GetFontStyle(), wxFONTSTYLE_ITALIC);
    const wxRichTextAttr italic = styled(wxT("Italic"), true);
    EXPECT_EQ(italic.GetFontStyle(), wxFONTSTYLE_ITALIC);
    EXPECT_EQ(italic.GetFontSize(), 20);
    const wxRichTextAttr indented = styled(wxT("Indented"), false);
    EXPECT_EQ(indented.GetLeftIndent(), 100);
    EXPECT_EQ(indented.GetLeftSubIndent(), 0);
    EXPECT_EQ(indented.GetFontSize(), 20);
    const wxRichTextAttr normal = styled(wxT("Normal"), false);
    // Unlike Indented, this style does set a size, so 20 becomes 12.
    EXPECT_EQ(normal.GetFontSize(), 12);
    EXPECT_EQ(normal.GetFontFaceName(), face);
    EXPECT_EQ(normal.GetTabs().size(), 100u);
}

// A unit on the bus: the start-up names it in the log's "Hardware Found" box, which comes
// over the main window (the start-up creates the frame before it looks for hardware) and is
// answered before the start-up goes on, so that no recording can start behind it; nothing
// is left to show later, when a recording runs.
TEST_F(AppStartUp, TheHardwareFoundBoxIsAnsweredBeforeARecordingCanStart)
{
    ChooseLanguage(58);
    CDataModule& module = document().DataModule();
    // Copies, not references: the start with a unit on the bus changes the live settings and
    // views, and the end of the test puts these back.
    const CAcquisitionSettings saved_settings = module.GetAcquisitionSettings();
    const std::vector<CMainWinChView> saved_views = document().MainWindowViews();
    const double saved_display_time = document().DisplayTime();
    CUsbHostProvider::Set(CUsbHostProvider::MakeHost(wxT("sim")));
    // The toolkit's window log, as the program has it.
    wxLog* const recording_log = wxLog::SetActiveTarget(new wxLogGui);
    bool started = false;
    bool frame_shown = false;
    // Begins with the unwanted value, as frame_shown does, so both checks fail if the box's
    // handler does not run.
    bool was_recording = true;
    DialogRecord found;
    wxTEST_DIALOG(started = wxGetApp().StartUp(Args({})),
                  ExpectDriven<wxMessageDialog>([&](wxMessageDialog& box) {
                      // Runs while the box is open inside StartUp, so the frame and the recording
                      // flags are seen as they are at that moment.
                      found.messages.push_back(box.GetMessage());
                      frame_shown =
                          wxGetApp().GetDocument()->GetFrame() && wxGetApp().GetDocument()->GetFrame()->IsShown();
                      was_recording = (module.GetRecordFlags() & CDataModule::RECORD_LIVE) != 0;
                      return wxID_OK;
                  }).Describe("Hardware Found"));
    ASSERT_TRUE(started);
    ASSERT_EQ(found.messages.size(), 1u);
    EXPECT_TRUE(found.messages[0].StartsWith(wxT("Hardware Found : ZVO560"))) << found.messages[0];
    EXPECT_TRUE(frame_shown);
    EXPECT_FALSE(was_recording);

    // The Record tool starts the recording with no box waiting to come over it.
    DialogRecord late;
    // Runs the event loop by hand until the condition holds or 20 seconds have passed. News from
    // worker threads is delivered in these calls, so plain sleeping would not do. The condition is
    // asked once more at the end, and the caller gets false after a timeout.
    const auto pump_until = [](const std::function<bool()>& done) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!done() && std::chrono::steady_clock::now() < end) {
            wxTheApp->ProcessPendingEvents();
            wxYield();
            wxTheApp->ProcessIdle();
            wxMilliSleep(2);
        }
        return done();
    };
    const auto live = [&module] { return (module.GetRecordFlags() & CDataModule::RECORD_LIVE) != 0; };
    // One event serves twice: the first sending starts the recording and the second stops it, with
    // a wait for the live flag after both.
    wxCommandEvent record(wxEVT_TOOL, ID_START);
    wxTEST_DIALOG(
        {
            wxGetApp().GetDocument()->GetFrame()->ProcessWindowEvent(record);
            EXPECT_TRUE(pump_until(live));
            wxGetApp().GetDocument()->GetFrame()->ProcessWindowEvent(record);
            EXPECT_TRUE(pump_until([&] { return !live(); }));
            wxLog::FlushActive();
        },
        ExpectBox(&late, wxOK).Optional());
    // The text after << is evaluated only when the check fails, and then the list has a first
    // element to print.
    EXPECT_TRUE(late.messages.empty()) << late.messages.front();
    // SetActiveTarget returns the target it replaces, here the wxLogGui made above, which is
    // deleted once the earlier log is active again.
    delete wxLog::SetActiveTarget(recording_log);
    // The block recorded here and the unit's settings go, so that a later test starts as
    // the others leave it.
    zvotest::Settle();
    EXPECT_EQ(module.OnNewFile(), 0);
    // The getter returns a reference, so this overwrites the module's own settings. The call after
    // it tells the module about the change.
    module.GetAcquisitionSettings() = saved_settings;
    module.OnAcquisitionSettingsChanged(false);
    document().MainWindowViews() = saved_views;
    document().SetDisplayTimeValue(saved_display_time);
    document().OnAcquisitionSettingsChanged();
    TestDisplayWindow().m_block_separator_vector.clear();
    CUsbHostProvider::Set(nullptr);
}

} // namespace
