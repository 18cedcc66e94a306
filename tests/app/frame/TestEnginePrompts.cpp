// The engine's questions reach the toolkit's dialogs once the application installed its
// hooks; the document's offset and display-time dialogs answer Cancel until they are built.
#include "FrameTestSupport.h"

#include "../../base/devices/ant/AntTestSupport.h"
#include "CAntPlusDeviceSetupDialog.h"
#include "CAntSetupHook.h"
#include "CExtSerialdevicesetupdialog.h"
#include "CSerialData.h"
#include "CSerialSetupHook.h"
#include "SerialParserSetupDialog.h"
#include "ZvoFakeSerialPorts.h"
#include "ZvoPtyPeer.h"
#include "CDisplayTimeSetupDialog.h"
#include "COffsetUnitsDlg.h"
#include "CWxDocumentUi.h"
#include "CZvoMessageHook.h"
#include "CZvoPromptHook.h"
#include "CZvoUiHook.h"
#include "CTevraChooserHook.h"

#include <wx/checkbox.h>
#include <wx/file.h>
#include <wx/filedlg.h>
#include <wx/stopwatch.h>
#include <wx/listbox.h>
#include <wx/radiobox.h>
#include <wx/textctrl.h>
#include <wx/textdlg.h>

#include <vector>

namespace {

using zvotest::DialogRecord;
using zvotest::ExpectBox;
using zvotest::ExpectChoice;
using zvotest::ExpectDriven;

// The application's hooks for the lifetime of the object; afterwards no one is asked.
class InstalledEngineHooks
{
public:
    // The hooks are installed and removed through static calls, so the object holds no state of
    // its own; a test declares it first and its scope decides how long questions reach real
    // dialogs.
    InstalledEngineHooks() { PlurimondApp::InstallEngineHooks(); }
    // Runs on each way out of a test body, including the early return of a failed ASSERT, so that
    // no hook removed here stays installed for the next test in the same process.
    ~InstalledEngineHooks()
    {
        CZvoPromptHook::Uninstall();
        CZvoMessageHook::Uninstall();
        CZvoUiHook::Uninstall();
        CTevraChooserHook::Uninstall();
        CAntSetupHook::Uninstall();
        CSerialSetupHook::Uninstall();
    }
    // A copy would run the destructor a second time and remove the hooks while the first object
    // still counts on them.
    InstalledEngineHooks(const InstalledEngineHooks&) = delete;
    InstalledEngineHooks& operator=(const InstalledEngineHooks&) = delete;
};

} // namespace

// Each prompt runs inside wxTEST_DIALOG, which answers the modal dialog from the given expectation
// and reports a failure if that dialog does not appear. No question therefore waits for a user.
TEST(EnginePrompts, TextEntriesChoicesAndQuestionsAreTheToolkitsDialogs)
{
    InstalledEngineHooks hooks;
    wxString title = wxT("Sweep 3");
    wxString shown_caption;
    wxString shown_value;
    // The title is both input and output: "Sweep 3" goes in and is seen as the box's first value,
    // then "Tetanus" replaces it because the handler ends with wxID_OK.
    wxTEST_DIALOG(
        EXPECT_TRUE(CZvoPromptHook::GetTextEntry(wxT("Please enter the new title"), wxT("Edit Sweep Title"), title)),
        ExpectDriven<wxTextEntryDialog>([&](wxTextEntryDialog& dialog) {
            shown_caption = dialog.GetTitle();
            shown_value = dialog.GetValue();
            dialog.SetValue(wxT("Tetanus"));
            return wxID_OK;
        }));
    EXPECT_EQ(shown_caption, wxT("Edit Sweep Title"));
    EXPECT_EQ(shown_value, wxT("Sweep 3"));
    EXPECT_EQ(title, wxT("Tetanus"));
    // The box holds "gone" when it is cancelled, so an unchanged title shows that the text is
    // copied back only after OK.
    wxTEST_DIALOG(
        EXPECT_FALSE(CZvoPromptHook::GetTextEntry(wxT("Please enter the new title"), wxT("Edit Sweep Title"), title)),
        ExpectDriven<wxTextEntryDialog>([](wxTextEntryDialog& dialog) {
            dialog.SetValue(wxT("gone"));
            return wxID_CANCEL;
        }));
    EXPECT_EQ(title, wxT("Tetanus"));

    wxArrayString speeds;
    speeds.Add(wxT("100"));
    speeds.Add(wxT("200"));
    DialogRecord record;
    // The answer is a position in the list, not its text: 1 stands for the second entry, "200".
    // The same call gives -1 when no entry is chosen.
    wxTEST_DIALOG(
        EXPECT_EQ(
            CZvoPromptHook::GetSingleChoice(wxT("Choose the new Sampling Speed"), wxT("DownSample Block"), speeds), 1),
        ExpectChoice(&record, 1));
    wxTEST_DIALOG(
        EXPECT_EQ(
            CZvoPromptHook::GetSingleChoice(wxT("Choose the new Sampling Speed"), wxT("DownSample Block"), speeds), -1),
        ExpectChoice(&record, -1));
    // Two captions are expected because the record gathers both runs, which shows that the
    // cancelled choice was put to the user as well.
    EXPECT_EQ(record.captions, (std::vector<wxString>{wxT("DownSample Block"), wxT("DownSample Block")}));

    // The result is the message box value wxYES, from the same family as the wxYES_NO style flags,
    // and not the dialog id wxID_YES.
    wxTEST_DIALOG(EXPECT_EQ(CZvoMessageHook::ShowMessage(wxT("Are you sure you want to delete 2?"), wxT("Delete Sweep"),
                                                         wxYES_NO | wxCANCEL | wxICON_QUESTION),
                            wxYES),
                  ExpectBox(&record, wxYES));
    // The record is shared with the choices above, so only its latest message is compared.
    EXPECT_EQ(record.messages.back(), wxT("Are you sure you want to delete 2?"));
}

// A file to open is asked with the toolkit's file dialog: an existing file, the engine's
// message, default file and wildcard; Cancel gives no path.
TEST(EnginePrompts, AFileToOpenIsTheToolkitsFileDialog)
{
    InstalledEngineHooks hooks;
    // Filled while the dialog is open and checked after it has closed. Both flags start as false,
    // so the checks below fail if the handler never ran.
    struct Seen
    {
        wxString message;
        wxString wildcard;
        wxString file;
        bool open = false;
        bool must_exist = false;
    };
    Seen seen;
    // The native chooser takes a preset path only once it has read the folder; the bound
    // is generous and the wait ends as soon as the path shows.
    constexpr long CHOOSER_WAIT_MS = 30000;
    // The handler runs after this lambda has returned, so it keeps its own copies of the path and
    // result; the record is held by reference and must outlive the dialog, which it does as a
    // local of the test.
    const auto answer = [&seen](const wxString& path, int result) {
        return ExpectDriven<wxFileDialog>([&seen, path, result](wxFileDialog& dialog) {
            // The dialog's own settings are read before SetPath, which would otherwise replace the
            // default file name that is to be checked.
            seen.message = dialog.GetMessage();
            seen.wildcard = dialog.GetWildcard();
            seen.file = dialog.GetFilename();
            seen.open = dialog.HasFlag(wxFD_OPEN);
            seen.must_exist = dialog.HasFlag(wxFD_FILE_MUST_EXIST);
            dialog.SetPath(path);
            const wxStopWatch waited;
            // wxYield lets the chooser handle its pending events between looks at the path. If the
            // path never shows, the loop ends at the bound and the comparison of the chosen path
            // decides the test, so nothing hangs.
            while (dialog.GetPath() != path && waited.Time() < CHOOSER_WAIT_MS) {
                wxYield();
                wxMilliSleep(5);
            }
            return result;
        });
    };
    zvotest::TempDir dir;
    const wxString path = dir.File("run.zvoply");
    // The dialog is asked for an existing file, so the rest of the test has no meaning without
    // this one and stops here if it cannot be created.
    ASSERT_TRUE(wxFile().Create(path));
    wxString chosen;
    wxTEST_DIALOG(chosen = CZvoPromptHook::GetOpenFileName(wxT("Open a file"), wxT("run.zvoply"),
                                                           wxT("Runs (*.zvoply)|*.zvoply")),
                  answer(path, wxID_OK));
    EXPECT_EQ(chosen, path);
    EXPECT_EQ(seen.message, "Open a file");
    EXPECT_EQ(seen.wildcard, "Runs (*.zvoply)|*.zvoply");
    EXPECT_EQ(seen.file, "run.zvoply");
    EXPECT_TRUE(seen.open);
    EXPECT_TRUE(seen.must_exist);
    // The dialog is given the same path again and the variable still holds it from the first run,
    // so an empty result can only come from the cancel.
    wxTEST_DIALOG(chosen = CZvoPromptHook::GetOpenFileName(wxT("Open a file"), wxString(), wxT("*.zvoply")),
                  answer(path, wxID_CANCEL));
    EXPECT_EQ(chosen, "");
}

// An ANT+ device's set-up is the ANT+ set-up dialog once the application installed it.
TEST(EnginePrompts, TheAntSetupIsTheAntPlusDialog)
{
    InstalledEngineHooks hooks;
    zvotest::ScopedAntHost ant({1});
    int port = 0;
    bool enable = false;
    wxTEST_DIALOG(EXPECT_TRUE(CAntSetupHook::AskUser(wxT("Ant+ Heart Rate Monitor"), port, enable)),
                  ExpectDriven<CAntPlusDeviceSetupDialog>([](CAntPlusDeviceSetupDialog& dialog) {
                      // Only the box is ticked; the port, which went in as 0, is left to the
                      // dialog's own selection and comes back as 1.
                      dialog.m_enable_checkbox->SetValue(true);
                      return wxID_OK;
                  }));
    EXPECT_EQ(port, 1);
    EXPECT_TRUE(enable);
}

// The serial devices' set-ups are the serial set-up dialogs once the application installed
// them.
TEST(EnginePrompts, TheSerialSetupsAreTheSerialDialogs)
{
    InstalledEngineHooks hooks;
    zvotest::ScopedSerialService service(std::make_shared<zvotest::FakeSerialPorts>(2));
    int port = 0;
    bool enable = false;
    // Starts at a value that differs from the expected 9600; the handler below sets only the port,
    // so the speed has to come from the set-up itself.
    long speed = -1;
    wxTEST_DIALOG(EXPECT_TRUE(CSerialSetupHook::AskUserForDevice(wxT("CMS50D+ PulseOx Sensor"), port, enable, speed)),
                  ExpectDriven<CExtSerialdevicesetupdialog>([](CExtSerialdevicesetupdialog& dialog) {
                      dialog.m_port_choice->SetSelection(1);
                      return wxID_OK;
                  }));
    EXPECT_EQ(port, 1);
    EXPECT_EQ(speed, 9600);
    CSerialData data;
    // Unlike the device question, this one hands its port back inside the data object.
    wxTEST_DIALOG(EXPECT_TRUE(CSerialSetupHook::AskUserForParser(data, enable)),
                  ExpectDriven<SerialParserSetupDialog>([](SerialParserSetupDialog& dialog) {
                      dialog.m_port->SetSelection(1);
                      return wxID_OK;
                  }));
    EXPECT_EQ(data.m_port, 1);
}

// No wxTEST_DIALOG is used, since no dialog is expected. Each question gives the answer of a
// cancelled one: false, -1 or an empty path, with the checked arguments left as they were.
TEST(EnginePrompts, WithoutTheApplicationsHooksEveryQuestionIsCancelled)
{
    {
        // Installing and at once removing the hooks tests the state after removal, not just that
        // of a process in which none were installed.
        InstalledEngineHooks hooks;
    }
    wxString title = wxT("kept");
    EXPECT_FALSE(CZvoPromptHook::GetTextEntry(wxT("Please enter the new title"), wxT("Edit Sweep Title"), title));
    EXPECT_EQ(title, wxT("kept"));
    wxArrayString one;
    one.Add(wxT("100"));
    EXPECT_EQ(CZvoPromptHook::GetSingleChoice(wxT("Choose"), wxT("DownSample Block"), one), -1);
    EXPECT_EQ(CZvoPromptHook::GetOpenFileName(wxT("Open"), wxString(), wxT("*.zvoply")), "");
    // The values differ from the 0 and false used in the tests above, so a reset to those would
    // show.
    int port = 2;
    bool enable = true;
    EXPECT_FALSE(CAntSetupHook::AskUser(wxT("Ant+ Heart Rate Monitor"), port, enable));
    EXPECT_EQ(port, 2);
    EXPECT_TRUE(enable);
    long speed = 9600;
    EXPECT_FALSE(CSerialSetupHook::AskUserForDevice(wxT("CMS50D+ PulseOx Sensor"), port, enable, speed));
    EXPECT_EQ(port, 2);
    CSerialData data;
    EXPECT_FALSE(CSerialSetupHook::AskUserForParser(data, enable));
    EXPECT_TRUE(enable);
}

// The display-time editor is the display-time dialog over a copy of the list: Cancel keeps
// the list, OK hands back the dialog's sorted lines.
TEST(EnginePrompts, DisplayTimesEditedThroughTheDisplayTimeDialog)
{
    CWxDocumentUi ui;
    const auto answer = [](const char* added, int result) {
        return ExpectDriven<CDisplayTimeSetupDialog>([=](CDisplayTimeSetupDialog& dialog) {
            EXPECT_EQ(dialog.GetTitle(), "DisplayTime Setup Dialog");
            // Holds for both runs: the 5 added in the cancelled run must not be there when the
            // dialog opens again.
            EXPECT_EQ(dialog.m_time_list->GetCount(), 2u);
            dialog.m_time_text->SetValue(added);
            wxCommandEvent add(wxEVT_BUTTON, CDisplayTimeSetupDialog::ID_DSPL_ADD_BUTTON);
            // The add button's event is handled before this call returns, so the new line is in
            // the list by the time the result closes the dialog.
            dialog.ProcessWindowEvent(add);
            return result;
        });
    };
    // Deliberately out of order: after Cancel the list must still read 10, 1, while OK with 5
    // added gives 1, 5, 10.
    std::vector<double> times{10, 1};
    bool confirmed = true;
    wxTEST_DIALOG(confirmed = ui.EditDisplayTimes(times), answer("5", wxID_CANCEL));
    EXPECT_FALSE(confirmed);
    EXPECT_EQ(times, (std::vector<double>{10, 1}));
    wxTEST_DIALOG(confirmed = ui.EditDisplayTimes(times), answer("5", wxID_OK));
    EXPECT_TRUE(confirmed);
    EXPECT_EQ(times, (std::vector<double>{1, 5, 10}));
}

// The offset question of a baseline is the offset dialog, filled with the mean; only OK
// hands its answers on, and a value box without a number keeps the mean.
TEST(EnginePrompts, OffsetQuestionThroughTheOffsetDialog)
{
    CWxDocumentUi ui;
    const auto answer = [](const char* text, int apply, bool check, int result) {
        return ExpectDriven<COffsetUnitsDlg>([=](COffsetUnitsDlg& dialog) {
            EXPECT_EQ(dialog.GetTitle(), "Apply Offset to Data");
            EXPECT_EQ(dialog.GetId(), 10267);
            // The box shows the mean of 2.5 with six decimals, whatever the caller's value holds:
            // 4.5 in the first run, 1.75 in the second.
            EXPECT_EQ(dialog.m_value_text->GetValue(), "2.500000");
            // ChangeValue, unlike SetValue, sends no text event, so only the text itself changes.
            dialog.m_value_text->ChangeValue(text);
            dialog.m_apply_radiobox->SetSelection(apply);
            dialog.m_next_block_checkbox->SetValue(check);
            return result;
        });
    };
    double value = 4.5;
    bool next_block = true;
    int choice = -1;
    wxTEST_DIALOG(EXPECT_TRUE(ui.AskOffset(2.5, value, next_block, choice)), answer("1.75", 3, false, wxID_OK));
    EXPECT_EQ(value, 1.75);
    EXPECT_FALSE(next_block);
    EXPECT_EQ(choice, 3);
    // "none" is no number, so the value goes from 1.75 to the mean of 2.5, while the tick and the
    // choice are still taken over.
    wxTEST_DIALOG(EXPECT_TRUE(ui.AskOffset(2.5, value, next_block, choice)), answer("none", 1, true, wxID_OK));
    EXPECT_EQ(value, 2.5);
    EXPECT_TRUE(next_block);
    EXPECT_EQ(choice, 1);
    // Set apart from both the mean of 2.5 and the typed 9, so that either one being written after
    // Cancel would be noticed; the choice likewise has to stay 1 and not become 2.
    value = 4.5;
    wxTEST_DIALOG(EXPECT_FALSE(ui.AskOffset(2.5, value, next_block, choice)), answer("9", 2, false, wxID_CANCEL));
    EXPECT_EQ(value, 4.5);
    EXPECT_EQ(choice, 1);
}
