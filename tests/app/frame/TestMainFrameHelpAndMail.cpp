// The Help menu (manual, quick-start guide, web pages, About and the unit's factory test)
// and the mail commands (the data file, the bug report) of the main frame.
#include "../../base/datamodule/DataModuleTestPeer.h"
#include "FakeMailProgram.h"
#include "FrameTestSupport.h"
#include "MainFrameTestPeer.h"

#include "CAboutDlg.h"
#include "CDeviceSleep.h"
#include "CJournalPanel.h"
#include "CUsbHostProvider.h"
#include "CDataModule.h"
#include "CDataModuleThread.h"
#include "CPlxDocument.h"
#include "MainFrameIds.h"
#include "SimAfeUnit.h"
#include "wxEmail.h"

#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/stopwatch.h>

#include <string>
#include <vector>

namespace {

using zvotest::AppEnvironment;
using zvotest::DialogRecord;
using zvotest::ExpectBox;
using zvotest::ExpectTextEntry;
using zvotest::FakeMailProgram;

class MainFrameHelpAndMail : public ::testing::Test
{
protected:
    void SetUp() override
    {
        doc = wxGetApp().GetDocument();
        // Earlier suites may leave recorded time, unsaved changes or their units in the
        // shared document: it starts with the units of an empty simulated bus.
        ForgetRecording();
        zvotest::UseTheEnvironmentsUnits(*doc);
        frame = zvotest::NewMainFrame(wxGetApp(), wxSize(900, 600));
        support = environment.Home() + wxT("/support");
        wxFileName::Mkdir(support + wxT("/help"), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
        frame->SetAppSupportFolder(support);
        old_log = wxLog::SetActiveTarget(&log);
    }
    void TearDown() override
    {
        wxLog::SetActiveTarget(old_log);
        delete frame;
        ForgetRecording();
        zvotest::Settle();
    }
    void ForgetRecording()
    {
        CDataModuleTestPeer::m_total_recorded_time(doc->DataModule()) = 0;
        CDataModuleTestPeer::m_changed_flags(doc->DataModule()) = 0;
        CDataModuleTestPeer::m_record(doc->DataModule()).store(0);
    }
    // Waits until the worker has run the factory test to its end; the record flags may stay
    // set until the unit is stopped, so the wait ends on whichever comes first.
    bool WaitForTheFactoryTest()
    {
        const auto ended = [this] {
            const auto& worker = CDataModuleTestPeer::m_thread(doc->DataModule());
            return doc->DataModule().GetRecordFlags() == 0 || (worker && worker->HasFinished());
        };
        const wxStopWatch waited;
        while (!ended() && waited.Time() < 30000) {
            wxMilliSleep(10);
            wxTheApp->Yield(true);
        }
        return ended();
    }
    void Command(int id)
    {
        wxCommandEvent event(wxEVT_MENU, id);
        frame->ProcessWindowEvent(event);
    }
    static void Touch(const wxString& path, const char* text = "pdf") { wxFFile(path, "w").Write(text); }
    wxString MailFolder() const
    {
        const wxString folder = environment.Home() + wxT("/mail");
        wxMkdir(folder);
        return folder;
    }
    // A document with recorded time whose data file is on disk.
    wxString RecordedFile(const char* name, const char* bytes)
    {
        const wxString path = environment.Home() + wxT("/") + wxString::FromUTF8(name);
        Touch(path, bytes);
        CDataModuleTestPeer::m_total_recorded_time(doc->DataModule()) = 3.0;
        CDataModuleTestPeer::m_changed_flags(doc->DataModule()) = 0;
        CMainFrameTestPeer::SetFileNames(*frame, path, wxString());
        return path;
    }

    AppEnvironment environment;
    zvotest::RecordingLog log;
    wxLog* old_log = nullptr;
    CPlxDocument* doc = nullptr;
    CMainFrame* frame = nullptr;
    wxString support;
};

// ---- Help.

TEST_F(MainFrameHelpAndMail, TheManualIsLookedUpInOrderAndNotDuringAcquisition)
{
    // Nowhere: the log says so, with the newer name.
    Command(wxID_HELP);
    EXPECT_TRUE(environment.launched.empty());
    ASSERT_EQ(log.messages.size(), 1u);
    EXPECT_EQ(log.messages[0], "Unable to open Help file: Pm4Manual.pdf");
    // Only the older manual in the help subfolder.
    Touch(support + wxT("/help/PmManual.pdf"));
    Command(wxID_HELP);
    ASSERT_EQ(environment.launched.size(), 1u);
    EXPECT_EQ(environment.launched[0], support + wxT("/help/PmManual.pdf"));
    // The newer one in the data folder comes first; then the one in the working folder.
    Touch(environment.Cwd() + wxT("/Pm4Manual.pdf"));
    Command(wxID_HELP);
    ASSERT_EQ(environment.launched.size(), 2u);
    EXPECT_EQ(environment.launched[1], environment.Cwd() + wxT("/Pm4Manual.pdf"));
    Touch(support + wxT("/Pm4Manual.pdf"));
    Command(wxID_HELP);
    ASSERT_EQ(environment.launched.size(), 3u);
    EXPECT_EQ(environment.launched[2], support + wxT("/Pm4Manual.pdf"));
    // Recording or preview: nothing.
    for (const int flags : {0x10, 0x30}) {
        CDataModuleTestPeer::m_record(doc->DataModule()).store(flags);
        Command(wxID_HELP);
        CDataModuleTestPeer::m_record(doc->DataModule()).store(0);
    }
    EXPECT_EQ(environment.launched.size(), 3u);
    EXPECT_EQ(log.messages.size(), 1u);
}

TEST_F(MainFrameHelpAndMail, TheQuickStartGuideOpensWhenFoundAndSaysNothingElse)
{
    for (const int id : {ID_QUICK_START, ID_QUICK_START2})
        Command(id);
    EXPECT_TRUE(environment.launched.empty());
    EXPECT_TRUE(log.messages.empty());
    Touch(support + wxT("/help/PmQuickStart.pdf"));
    for (const int id : {ID_QUICK_START, ID_QUICK_START2})
        Command(id);
    EXPECT_EQ(environment.launched, std::vector<wxString>(2, support + wxT("/help/PmQuickStart.pdf")));
}

TEST_F(MainFrameHelpAndMail, WebPagesOpenTheirAddressAndAnEmptyOneNothing)
{
    const int pages[] = {ID_WEB_PAGE, ID_WEB_VIDEOS, ID_CHECK_UPDATE};
    for (const int id : pages)
        Command(id);
    EXPECT_TRUE(environment.browsed.empty());
    ASSERT_EQ(log.messages.size(), 3u);
    EXPECT_EQ(log.messages[0], "No web address is set for the home page.");
    EXPECT_EQ(log.messages[1], "No web address is set for the tutorial videos.");
    EXPECT_EQ(log.messages[2], "No web address is set for the user page.");
    CMainFrame::SetWebAddresses(wxT("https://lab.example.org"), wxT("https://videos.example.org/list"));
    for (const int id : pages)
        Command(id);
    EXPECT_EQ(environment.browsed,
              (std::vector<wxString>{wxT("https://lab.example.org"), wxT("https://videos.example.org/list"),
                                     wxT("https://lab.example.org/users/")}));
    // The two help pages of other instruments do nothing.
    Command(ID_FOCAL_HELP);
    Command(ID_GANZFELD_HELP);
    EXPECT_EQ(environment.browsed.size(), 3u);
    EXPECT_TRUE(environment.launched.empty());
}

TEST_F(MainFrameHelpAndMail, AboutShowsTheBoxUnlessShiftAndCtrlAreBothHeld)
{
    struct Row
    {
        bool shift, control;
    };
    for (const Row row : {Row{false, false}, Row{true, false}, Row{false, true}}) {
        CMainFrame::SetKeyStateReader(
            [row](wxKeyCode key) { return (key == WXK_SHIFT && row.shift) || (key == WXK_CONTROL && row.control); });
        wxString title;
        wxTEST_DIALOG(Command(wxID_ABOUT), zvotest::ExpectDriven<CAboutDlg>([&title](CAboutDlg& box) {
                          title = box.GetTitle();
                          return static_cast<int>(wxID_OK);
                      }));
        EXPECT_EQ(title, "About Dialog");
        EXPECT_EQ(doc->DataModule().GetAcquisitionMode() / 100, 0) << row.shift << row.control;
    }
    // Both: the unit's factory test on the worker, and no box (a box would fail the test).
    CMainFrame::SetKeyStateReader([](wxKeyCode key) { return key == WXK_SHIFT || key == WXK_CONTROL; });
    const int mode = doc->DataModule().GetAcquisitionMode();
    DialogRecord none;
    wxTEST_DIALOG(Command(wxID_ABOUT), ExpectBox(&none, wxOK).Optional());
    EXPECT_TRUE(none.messages.empty());
    EXPECT_EQ(doc->DataModule().GetAcquisitionMode(), mode + 100);
    EXPECT_TRUE(WaitForTheFactoryTest());
    doc->DataModule().Stop(true);
    EXPECT_EQ(doc->DataModule().GetAcquisitionMode(), mode);
}

// A connected Nesbra unit's factory test from About with Shift and Control: its pages reach
// the journal in order, each once.
TEST_F(MainFrameHelpAndMail, FactoryTestPagesOfAnAnalogFrontEndUnitReachTheJournal)
{
    SimWiredUnit::RegisterModel(35, -1, [](int made, uint16_t vendor, uint16_t product) {
        auto unit = std::make_shared<SimAfeUnit>(made, vendor, product);
        unit->SetPaced(false); // the test's blocks at once
        return unit;
    });
    CDeviceSleep::SetScale(0);
    CUsbHostProvider::Set(CUsbHostProvider::MakeHost(wxT("sim:m35")));
    int count = -1;
    doc->DataModule().FindDevices(count, false);
    ASSERT_EQ(doc->DataModule().GetAcquisitionModule().GetDeviceName(), "Nesbra");
    CMainFrame* const previous = wxGetApp().GetDocument()->GetFrame();
    wxGetApp().GetDocument()->SetFrame(frame);
    CMainFrame::SetKeyStateReader([](wxKeyCode key) { return key == WXK_SHIFT || key == WXK_CONTROL; });
    Command(wxID_ABOUT);
    EXPECT_TRUE(WaitForTheFactoryTest());
    doc->DataModule().Stop(true);
    zvotest::Settle();
    wxGetApp().GetDocument()->SetFrame(previous);

    wxString journal;
    wxGrid* sheet = frame->GetJournalPanel()->m_sheet;
    for (int row = 0; row < sheet->GetNumberRows(); ++row) {
        for (int column = 0; column < sheet->GetNumberCols(); ++column)
            journal += sheet->GetCellValue(row, column) + wxT("|");
        journal += wxT("\n");
    }
    const char* pages[] = {"Testing Nesbra",
                           "Testing Input shorted Noise",
                           "Channel|Mean|Max|Min|Max-Min|StdDev",
                           "Testing Input using internal test signal",
                           "Starting...",
                           "Channel|Mean|Max|Min|Max-Min|StdDev",
                           "Congratulations!!!! Device Passed Test"};
    size_t at = 0;
    for (const char* page : pages) {
        const size_t found = journal.find(page, at);
        ASSERT_NE(found, wxString::npos) << page << "\n" << journal;
        at = found + 1;
    }
    for (const char* once : {"Testing Nesbra", "Testing Input shorted Noise", "Starting...", "Congratulations"}) {
        const size_t first = journal.find(once);
        EXPECT_EQ(journal.find(once, first + 1), wxString::npos) << once;
    }

    SimAfeUnit::RegisterSimulatedModels();
    CDeviceSleep::SetScale(1.0);
    zvotest::UseTheEnvironmentsUnits(*doc);
}

// ---- Mail.

TEST_F(MainFrameHelpAndMail, TheDataFileGoesAttachedToTheAddressTheUserGives)
{
    FakeMailProgram program(MailFolder(), 0);
    CMainFrame::SetMailCommand(program.Command());
    const std::string bytes("PK\x03\x04 data\x00\x01\x02", 12);
    RecordedFile("Run 7.zvodata", "");
    wxFFile(environment.Home() + wxT("/Run 7.zvodata"), "wb").Write(bytes.data(), bytes.size());
    std::vector<wxString> asked;
    wxTEST_DIALOG(Command(ID_EMAIL_DOCUMENT), ExpectTextEntry(" lab@example.org ", &asked));
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0], "Email");
    ASSERT_TRUE(program.Ran());
    EXPECT_EQ(program.Arguments(), "-t\n");
    EXPECT_EQ(program.Parsed(), "To: lab@example.org\nFrom: " + zvotest::Utf8(wxGetEmailAddress()) +
                                    "\nSubject: Run 7\nBODY\n\nATTACHMENT Run 7.zvodata 12\n" +
                                    FakeMailProgram::Hex(bytes) + "\n");
    EXPECT_EQ(program.Mode(), "600\n");
    EXPECT_FALSE(wxFileExists(program.InputPath()));
    // Unsaved changes: the save question comes first; No sends the file as last saved.
    program.Forget();
    CDataModuleTestPeer::m_changed_flags(doc->DataModule()) = 1;
    DialogRecord boxes;
    wxTEST_DIALOG(Command(ID_EMAIL_DOCUMENT), ExpectBox(&boxes, wxNO), ExpectTextEntry("lab@example.org"));
    ASSERT_EQ(boxes.messages.size(), 1u);
    EXPECT_EQ(boxes.messages[0], "Would you like to Save the Current File?");
    EXPECT_NE(program.Parsed().find(FakeMailProgram::Hex(bytes)), std::string::npos);
}

// Line breaks in header fields (a subject from a file name, a typed address) never start a
// header of their own; words outside ASCII are encoded.
TEST(MailMessageText, HeaderFieldsStayOnTheirLine)
{
    wxMailMessage message;
    message.m_to.Add(wxT("lab@example.org\r\nBcc: x@example.org"));
    message.m_from = wxT("me@example.org");
    message.m_subject = wxString::FromUTF8("Lauf\nBcc: y@example.org Grüße");
    const std::string text = wxEmail::MessageText(message);
    EXPECT_EQ(text.find("\nBcc:"), std::string::npos) << text;
    EXPECT_EQ(text.find("\r"), std::string::npos) << text;
    EXPECT_NE(text.find("To: lab@example.org  Bcc: x@example.org\n"), std::string::npos) << text;
    EXPECT_NE(text.find("Subject: =?UTF-8?B?"), std::string::npos) << text;
}

TEST_F(MainFrameHelpAndMail, NoRecipientNoDataOrAFailingProgramSendsNothing)
{
    // No recorded data: the log says so and nothing is asked.
    FakeMailProgram program(MailFolder(), 0);
    CMainFrame::SetMailCommand(program.Command());
    CMainFrameTestPeer::SetFileNames(*frame, environment.Home() + wxT("/none.zvodata"), wxString());
    DialogRecord none;
    wxTEST_DIALOG(Command(ID_EMAIL_DOCUMENT), ExpectBox(&none, wxOK).Optional());
    EXPECT_TRUE(none.messages.empty());
    ASSERT_EQ(log.messages.size(), 1u);
    EXPECT_EQ(log.messages[0], "No Data Recorded.");
    EXPECT_FALSE(program.Ran());
    // The address dialog cancelled or left empty: the failure box, nothing sent.
    RecordedFile("a.zvodata", "x");
    for (const char* answer : {static_cast<const char*>(nullptr), "  "}) {
        DialogRecord boxes;
        wxTEST_DIALOG(Command(ID_EMAIL_DOCUMENT), ExpectTextEntry(answer), ExpectBox(&boxes, wxOK));
        ASSERT_EQ(boxes.messages.size(), 1u);
        EXPECT_EQ(boxes.messages[0], "Error!. Unable to send the Datafile\n");
        EXPECT_EQ(boxes.captions[0], "Message");
        EXPECT_FALSE(program.Ran());
    }
    // A program that fails, one that is missing (the log names it first) and one that hangs.
    FakeMailProgram failing(MailFolder() + wxT("/.."), 4);
    FakeMailProgram hanging(environment.Cwd(), 0, 5);
    wxEmail::SetTimeLimit(1);
    const wxString missing = MailFolder() + wxT("/no-sendmail");
    for (const wxString& command : {failing.Command(), missing + wxT(" -t"), hanging.Command()}) {
        SCOPED_TRACE(command);
        log.messages.clear();
        // The modal loops before may redraw the shared document's views, and a new display
        // time is a change of the data file: each try starts from a saved file again.
        CDataModuleTestPeer::m_changed_flags(doc->DataModule()) = 0;
        CMainFrame::SetMailCommand(command);
        DialogRecord boxes;
        wxTEST_DIALOG(Command(ID_EMAIL_DOCUMENT), ExpectTextEntry("lab@example.org"), ExpectBox(&boxes, wxOK));
        ASSERT_EQ(boxes.messages.size(), 1u);
        EXPECT_EQ(boxes.messages[0], "Error!. Unable to send the Datafile\n");
        if (command.StartsWith(missing))
            EXPECT_EQ(log.messages, std::vector<wxString>{wxT("The mail program ") + missing + wxT(" was not found.")});
    }
    wxEmail::SetTimeLimit(120);
    EXPECT_TRUE(failing.Ran());
    EXPECT_TRUE(hanging.Ran());
}

TEST_F(MainFrameHelpAndMail, TheBugReportsThreeAnswers)
{
    FakeMailProgram program(MailFolder(), 0);
    CMainFrame::SetMailCommand(program.Command());
    const wxString folder = wxFileName(doc->GetCrashLogFile()).GetPath();
    wxFileName::Mkdir(folder, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    Touch(doc->GetCrashLogFile(), "old log\n");
    Touch(doc->GetCrashSettingFile(), "old settings\n");
    doc->SetCrashDataFile({});
    // Cancel: nothing collected, nothing sent.
    DialogRecord boxes;
    wxTEST_DIALOG(Command(ID_REPORT_BUG), ExpectBox(&boxes, wxCANCEL));
    ASSERT_EQ(boxes.messages.size(), 1u);
    EXPECT_EQ(boxes.messages[0],
              "Have you restarted Plurimond after a crash, and wish to send the report from the previous session?.");
    EXPECT_EQ(boxes.captions[0], "Bug Report");
    EXPECT_FALSE(program.Ran());
    EXPECT_EQ(zvotest::FileBytes(doc->GetCrashLogFile()), "old log\n");
    // Yes: the files as they stand; the empty data path is left out.
    wxTEST_DIALOG(Command(ID_REPORT_BUG), ExpectBox(&boxes, wxYES));
    ASSERT_TRUE(program.Ran());
    EXPECT_EQ(program.Parsed(), "To: bugs@example.org\nFrom: " + zvotest::Utf8(wxGetEmailAddress()) +
                                    "\nSubject: plurimond v4.343000 Bug Report.\nBODY\n\nATTACHMENT "
                                    "crash_setting.zvoset 13\n" +
                                    FakeMailProgram::Hex("old settings\n") + "\nATTACHMENT crash_info.txt 8\n" +
                                    FakeMailProgram::Hex("old log\n") + "\n");
    // No: the current run's files are collected first.
    program.Forget();
    wxTEST_DIALOG(Command(ID_REPORT_BUG), ExpectBox(&boxes, wxNO));
    ASSERT_TRUE(program.Ran());
    // The collection zips the working copy as the third file (or names none when it cannot).
    const std::string parsed = program.Parsed();
    EXPECT_NE(parsed.find("ATTACHMENT crash_setting.zvoset"), std::string::npos) << parsed;
    if (!doc->CrashDataFile().empty())
        EXPECT_NE(parsed.find("ATTACHMENT crash_data.zvodata"), std::string::npos) << parsed;
    // Without a mailbox the user is asked; a failed send shows where to mail the files.
    CMainFrame::SetBugReportAddress(wxString());
    CMainFrame::SetMailCommand(wxT("/bin/false"));
    boxes = DialogRecord();
    std::vector<wxString> asked;
    wxTEST_DIALOG(Command(ID_REPORT_BUG), ExpectBox(&boxes, wxYES), ExpectTextEntry("desk@example.org", &asked),
                  ExpectBox(&boxes, wxOK));
    EXPECT_EQ(asked.size(), 2u);
    ASSERT_EQ(boxes.messages.size(), 2u);
    EXPECT_EQ(boxes.messages[1], wxT("Unable to send report, please email  the following files:\n") +
                                     doc->GetCrashLogFile() + wxT("\n") + doc->GetCrashSettingFile() + wxT("\n") +
                                     doc->CrashDataFile() + wxT("\n"));
}

} // namespace
