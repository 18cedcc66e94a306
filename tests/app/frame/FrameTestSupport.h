// Shared helpers of the application and main-frame tests: a fresh HOME and working
// folder, a recording log target, the trace file, a stand-in media engine, and dialog
// expectations that answer the program's boxes and choices.
#pragma once

#include "CDisplayScaling.h"
#include "CFindCalculation.h"
#include "CMainFrame.h"
#include "CNotBuiltReport.h"
#include "CPlxDocument.h"
#include "CQuestionBoxAnswer.h"
#include "CTraceLog.h"
#include "CUsbHostProvider.h"
#include "CZvoMessageHook.h"
#include "CZvoQuestionHook.h"
#include "MainFrameIds.h"
#include "PlurimondApp.h"
#include "ZvoTestSupport.h"

#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choicdlg.h>
#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/dialog.h>
#include <wx/intl.h>
#include <wx/ffile.h>
#include <wx/filefn.h>
#include <wx/log.h>
#include <wx/filedlg.h>
#include <wx/frame.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/stopwatch.h>
#include <wx/testing.h>
#include <wx/textdlg.h>
#include <wx/utils.h>

#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace zvotest {

// The entry of the emulated-unit list whose unit this program can make: model 17, whose
// driver is built in. The other entries tell the user that no unit could be made.
constexpr int EMULATED_UNIT_WITH_DRIVER = 14;

// A frame that scales the windows built inside it by its own factor.
class ScalingFrame : public wxFrame, public CDisplayScaling
{
public:
    ScalingFrame(float scaling, const wxString& title, const wxPoint& pos = wxDefaultPosition,
                 const wxSize& size = wxDefaultSize)
        : wxFrame(nullptr, wxID_ANY, title, pos, size)
    {
        SetDisplayScaling(scaling);
    }
};

// Keeps every message of the toolkit's log instead of showing it.
class RecordingLog : public wxLog
{
public:
    std::vector<wxString> messages;

protected:
    void DoLogRecord(wxLogLevel, const wxString& text, const wxLogRecordInfo&) override { messages.push_back(text); }
};

// The texts of the boxes a test answered, in order.
struct DialogRecord
{
    std::vector<wxString> messages;
    std::vector<wxString> captions;
};

// Answers a message box and records its text and caption.
class ExpectBox : public wxExpectModalBase<wxMessageDialog, ExpectBox>
{
public:
    ExpectBox(DialogRecord* record, int answer) : m_record(record), m_answer(answer) {}

protected:
    int OnInvoked(wxMessageDialog* dialog) const override
    {
        if (m_record) {
            m_record->messages.push_back(dialog->GetMessage());
            m_record->captions.push_back(dialog->GetTitle());
        }
        switch (m_answer) {
        case wxYES:
            return wxID_YES;
        case wxNO:
            return wxID_NO;
        case wxCANCEL:
            return wxID_CANCEL;
        default:
            return wxID_OK;
        }
    }

private:
    DialogRecord* m_record;
    int m_answer;
};

// Picks an entry of a single-choice dialog (or cancels it with -1) and records the
// dialog's caption and its entries.
class ExpectChoice : public wxExpectModalBase<wxSingleChoiceDialog, ExpectChoice>
{
public:
    ExpectChoice(DialogRecord* record, int choice, int* preselected = nullptr)
        : m_record(record), m_choice(choice), m_preselected(preselected)
    {
    }

protected:
    int OnInvoked(wxSingleChoiceDialog* dialog) const override
    {
        if (m_record) {
            m_record->captions.push_back(dialog->GetTitle());
            m_record->messages.push_back(dialog->GetStringSelection());
        }
        if (m_preselected)
            *m_preselected = dialog->GetSelection();
        if (m_choice < 0)
            return wxID_CANCEL;
        dialog->SetSelection(m_choice);
        return wxID_OK;
    }

private:
    DialogRecord* m_record;
    int m_choice;
    int* m_preselected;
};

// Ticks the tip dialog's check box as told and closes the dialog.
class ExpectTip : public wxExpectModalBase<wxDialog, ExpectTip>
{
public:
    ExpectTip(bool show_at_startup, bool* seen) : m_show(show_at_startup), m_seen(seen) {}

protected:
    int OnInvoked(wxDialog* dialog) const override
    {
        if (dialog->GetTitle() != _("Tip of the Day"))
            return wxID_NONE;
        for (wxWindow* child : dialog->GetChildren()) {
            if (auto* box = wxDynamicCast(child, wxCheckBox))
                box->SetValue(m_show);
        }
        *m_seen = true;
        return wxID_OK;
    }
    wxString GetDefaultDescription() const override { return wxT("tip of the day"); }

private:
    bool m_show;
    bool* m_seen;
};

// Answers a dialog of type Dialog by driving it: the function works the dialog's controls
// and handlers and returns the dialog's result.
template <class Dialog> class ExpectDriven : public wxExpectModalBase<Dialog, ExpectDriven<Dialog>>
{
public:
    explicit ExpectDriven(std::function<int(Dialog&)> drive) : m_drive(std::move(drive)) {}

protected:
    int OnInvoked(Dialog* dialog) const override { return m_drive(*dialog); }

private:
    std::function<int(Dialog&)> m_drive;
};

// What a file chooser showed: its message, wildcard, file name and style.
struct ChooserSeen
{
    wxString message;
    wxString wildcard;
    wxString file_name;
    long style = 0;
};

// Notes what the file chooser shows in `seen` and answers it with OK on `path`.
inline ExpectDriven<wxFileDialog> ExpectChooserOn(const wxString& path, ChooserSeen& seen)
{
    return ExpectDriven<wxFileDialog>([path, &seen](wxFileDialog& files) {
        seen.message = files.GetMessage();
        seen.wildcard = files.GetWildcard();
        seen.file_name = files.GetFilename();
        seen.style = files.GetWindowStyle();
        files.SetPath(path);
        return int(wxID_OK);
    });
}

// Answers a file chooser with a path (answer OK) or cancels it. The native chooser takes a
// path a while after it is told it, so the answer waits until the path shows (the wait is
// generous for a loaded machine and ends as soon as it does). `then` runs once the path
// shows, before the answer.
inline ExpectDriven<wxFileDialog> ExpectChosenFile(const wxString& path, int answer = wxID_OK,
                                                   std::function<void()> then = nullptr)
{
    return ExpectDriven<wxFileDialog>([path, answer, then](wxFileDialog& chooser) {
        constexpr long CHOOSER_WAIT_MS = 30000;
        if (answer != wxID_OK)
            return answer;
        chooser.SetPath(path);
        const wxStopWatch waited;
        while (chooser.GetPath() != path && waited.Time() < CHOOSER_WAIT_MS) {
            wxYield();
            wxMilliSleep(5);
        }
        if (then)
            then();
        return answer;
    });
}

// Answers a text-entry dialog with a text (OK) or cancels it (null), recording the dialog's
// caption and its initial text when asked to.
class ExpectTextEntry : public wxExpectModalBase<wxTextEntryDialog, ExpectTextEntry>
{
public:
    explicit ExpectTextEntry(const char* answer, std::vector<wxString>* seen = nullptr) : m_answer(answer), m_seen(seen)
    {
    }

protected:
    int OnInvoked(wxTextEntryDialog* dialog) const override
    {
        if (m_seen) {
            m_seen->push_back(dialog->GetTitle());
            m_seen->push_back(dialog->GetValue());
        }
        if (!m_answer)
            return wxID_CANCEL;
        dialog->SetValue(wxString::FromUTF8(m_answer));
        return wxID_OK;
    }

private:
    const char* m_answer;
    std::vector<wxString>* m_seen;
};

// The trace log in a file of its own for the lifetime of the object.
class TraceFile
{
public:
    explicit TraceFile(const wxString& path) : m_old(log_filename)
    {
        log_filename = path;
        if (wxFileExists(path))
            wxRemoveFile(path);
    }
    ~TraceFile() { log_filename = m_old; }
    std::string Text() const { return FileBytes(log_filename); }
    bool Holds(const std::string& line) const { return Text().find(line) != std::string::npos; }

private:
    wxString m_old;
};

// Answers the frame's file and folder dialogs in the order given and keeps every request;
// a dialog with no answer left is cancelled.
struct FileChooserScript
{
    void Answer(const wxString& folder, const wxString& file_name, int filter_index = 0)
    {
        CMainFrame::FileChooserAnswer answer;
        answer.result = wxID_OK;
        answer.folder = folder;
        answer.file_name = file_name;
        answer.filter_index = filter_index;
        answers.push_back(answer);
    }
    // Several files of one folder, chosen at once, in the dialog's order.
    void AnswerMany(const wxString& folder, std::initializer_list<wxString> file_names)
    {
        CMainFrame::FileChooserAnswer answer;
        answer.result = wxID_OK;
        answer.folder = folder;
        for (const wxString& name : file_names)
            answer.file_names.Add(name);
        if (!answer.file_names.empty())
            answer.file_name = answer.file_names[0];
        answers.push_back(answer);
    }
    void Cancel() { answers.push_back(CMainFrame::FileChooserAnswer()); }
    // From no answer on: one answer, the file in the folder or Cancel.
    void AnswerOnly(bool choose, const wxString& folder, const wxString& file_name)
    {
        *this = FileChooserScript();
        if (choose)
            Answer(folder, file_name);
        else
            Cancel();
    }
    CMainFrame::FileChooserAnswer Next(const CMainFrame::FileChooserRequest& request)
    {
        requests.push_back(request);
        if (answers.empty())
            return CMainFrame::FileChooserAnswer();
        CMainFrame::FileChooserAnswer answer = answers.front();
        answers.erase(answers.begin());
        return answer;
    }

    std::vector<CMainFrame::FileChooserRequest> requests;
    std::vector<CMainFrame::FileChooserAnswer> answers;
};

// One run of a command that shows its dialog, then the file chooser after OK, then
// exports: how the dialog and the chooser are answered, how many choosers follow and
// whether the export runs.
struct DialogThenChooserRun
{
    int dialog_answer;
    bool choose;
    size_t requests;
    bool exports;
};
// Cancel in the dialog, Cancel in the chooser, a file chosen.
inline std::vector<DialogThenChooserRun> DialogThenChooserRuns()
{
    return {{wxID_CANCEL, true, 0, false}, {wxID_OK, false, 1, false}, {wxID_OK, true, 1, true}};
}

// The engine's questions and messages shown as the program shows them, in boxes that the
// test's expectations answer, while the object lives; afterwards the engine's defaults
// again (questions answered No or Cancel, messages dropped).
class EngineBoxesShown
{
public:
    EngineBoxesShown()
    {
        CQuestionBoxAnswer::Install();
        CZvoMessageHook::Install([](const wxString& text, const wxString& caption, long style) {
            return wxMessageBox(text, caption, style);
        });
    }
    ~EngineBoxesShown()
    {
        CZvoQuestionHook::Set(nullptr);
        CZvoMessageHook::Uninstall();
    }
    EngineBoxesShown(const EngineBoxesShown&) = delete;
    EngineBoxesShown& operator=(const EngineBoxesShown&) = delete;
};

// A HOME and a working folder of their own, a recording log target, a media engine that
// makes a plain window (no playback engine is needed) and no box remembered as shown.
class AppEnvironment
{
public:
    AppEnvironment()
    {
        wxGetEnv(wxT("HOME"), &m_old_home);
        m_old_cwd = wxGetCwd();
        m_home = m_root.File(wxT("home"));
        m_cwd = m_root.File(wxT("work"));
        wxMkdir(m_home);
        wxMkdir(m_cwd);
        wxSetEnv(wxT("HOME"), m_home);
        wxSetEnv(wxT("PLURIMOND_USB_HOST"), wxT("sim:0"));
        wxSetWorkingDirectory(m_cwd);
        m_old_log = wxLog::SetActiveTarget(log = new RecordingLog);
        CMainFrame::SetMediaInitializer([](wxMediaCtrl& ctrl, wxWindow* parent, const wxString& backend) {
            return backend == CMainFrame::MEDIA_BACKENDS[1] &&
                   ctrl.wxControl::Create(parent, 11198, wxDefaultPosition, wxDefaultSize, 0);
        });
        CMainFrame::SetLauncher([this](const wxString& path) {
            launched.push_back(path);
            return true;
        });
        // No test mails anyone: the mail program fails unless a test sets its own fake.
        CMainFrame::SetMailCommand(wxT("/bin/false"));
        CMainFrame::SetBugReportAddress(wxT("bugs@example.org"));
        CMainFrame::SetBrowserLauncher([this](const wxString& address) {
            browsed.push_back(address);
            return true;
        });
        CMainFrame::SetFileChooser(
            [this](wxWindow*, const CMainFrame::FileChooserRequest& request) { return chooser.Next(request); });
        CNotBuiltReport::ForgetShown();
        // The metabolic cart's calculation has its O2, CO2 and volume channels, so that the
        // cart's panel shown with its stored set-up opens no set-up dialog.
        std::vector<int32_t>& cart = MetabolicChannels();
        m_old_cart_channels = cart;
        if (cart.size() <= 2)
            cart = {0, 1, 2};
    }
    ~AppEnvironment()
    {
        CMainFrame::SetMediaInitializer(nullptr);
        CMainFrame::SetLauncher(nullptr);
        CMainFrame::SetMailCommand(wxString());
        CMainFrame::SetBugReportAddress(wxString());
        CMainFrame::SetBrowserLauncher(nullptr);
        CMainFrame::SetKeyStateReader(nullptr);
        CMainFrame::SetWebAddresses(wxString(), wxString());
        CMainFrame::SetFileChooser(nullptr);
        MetabolicChannels() = m_old_cart_channels;
        delete wxLog::SetActiveTarget(m_old_log);
        wxSetWorkingDirectory(m_old_cwd);
        wxSetEnv(wxT("HOME"), m_old_home);
    }
    AppEnvironment(const AppEnvironment&) = delete;
    AppEnvironment& operator=(const AppEnvironment&) = delete;

    // The file choosers show the toolkit's own chooser, which the test answers through its
    // modal expectations (wxTEST_DIALOG), instead of the script.
    void UseToolkitChooser() { CMainFrame::SetFileChooser(nullptr); }

    const wxString& Home() const { return m_home; }
    const wxString& Cwd() const { return m_cwd; }
    // The program's user folder under the HOME of the test.
    wxString UserFolder() const { return m_home + wxT("/.plurimond"); }

    RecordingLog* log = nullptr;
    std::vector<wxString> launched;
    // The web addresses the frame opened in the browser.
    std::vector<wxString> browsed;
    FileChooserScript chooser;

private:
    static std::vector<int32_t>& MetabolicChannels()
    {
        return wxGetApp().GetDocument()->DataModule().GetAdvAnalysisTableSettings(4).m_channels;
    }

    TempDir m_root;
    std::vector<int32_t> m_old_cart_channels;
    wxString m_home;
    wxString m_cwd;
    wxString m_old_home;
    wxString m_old_cwd;
    wxLog* m_old_log = nullptr;
};

// An AppEnvironment whose file choosers show the toolkit's own chooser, answered by the
// test's modal expectations (wxTEST_DIALOG).
class ToolkitChooserEnvironment : public AppEnvironment
{
public:
    ToolkitChooserEnvironment() { UseToolkitChooser(); }
};

// The hardware piece of the frame's title: the names of the document's current units, each
// followed by a blank, or "None".
inline wxString TitleHardwareNames()
{
    wxString names;
    wxString serials;
    wxString levels;
    wxGetApp().GetDocument()->DataModule().GetCurrentHardwareInfo(names, serials, levels);
    return names;
}

// The program's one document takes the units of the bus the environment names (an empty
// simulated one under AppEnvironment): whatever units an earlier test found go.
inline void UseTheEnvironmentsUnits(CPlxDocument& document)
{
    CUsbHostProvider::Set(nullptr);
    int count = -1;
    document.DataModule().FindDevices(count, false);
}

inline void CNotBuiltReportShownReset()
{
    CNotBuiltReport::ForgetShown();
}

// Find settings whose every AutoFind cycle moves cursor 1 on by a second, cursor 2 half a
// second after it, for hits cycles.
inline void FindEverySecond(CDataModule& module, int hits)
{
    CFindCalculation find;
    find.m_find_dialog_mode = 2;
    find.m_find_cur1_option = 0;
    find.m_find_cur1_offset = 1;
    find.m_find_cur2_option = 0;
    find.m_find_cur2_offset = 0.5f;
    find.m_find_repeat_mode = 0;
    find.m_find_repeat_count = hits;
    module.SetFindCalcData(find);
}

// The document's crash state as a program's start finds it after a run that ended well,
// before its crash check.
inline void ForgetAnyCrash(CPlxDocument& document)
{
    document.SetCrashed(false);
    document.SetCrashCheckDone(false);
    document.SetCrashDataFile({});
}

// The main frame as the program makes it, of the size given, for the host.
inline CMainFrame* NewMainFrame(CFrameHost& host, const wxSize& size)
{
    return new CMainFrame(host, nullptr, ID_MAIN_FRAME, wxT("Plurimond"), wxDefaultPosition, size,
                          wxDEFAULT_FRAME_STYLE & ~wxCLIP_CHILDREN);
}

// A page made in a frame of its own at the screen's corner, the frame of the title and size
// given, shown, the page filling it.
template <class Page> Page* PageFillingAFrame(wxFrame*& frame, const wxString& title, const wxSize& size, int id)
{
    frame = new wxFrame(nullptr, wxID_ANY, title, wxPoint(0, 0), size);
    auto* page = new Page(frame, id);
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(page, 1, wxEXPAND);
    frame->SetSizer(column);
    frame->Show();
    return page;
}

// Lets the toolkit run its pending events and deletions.
inline void Settle()
{
    for (int i = 0; i < 3; ++i) {
        wxTheApp->ProcessPendingEvents();
        wxTheApp->ProcessIdle();
    }
}

// The window shown for six seconds, the toolkit running meanwhile, so that a picture of it
// can be taken from outside.
inline void ShowForAPicture(wxWindow* window)
{
    window->Show();
    const wxLongLong end = wxGetLocalTimeMillis() + 6000;
    while (wxGetLocalTimeMillis() < end) {
        wxTheApp->Yield(true);
        Settle();
        wxMilliSleep(50);
    }
}

// The dialog's standard OK and Cancel buttons, there and labelled "&OK" and "&Cancel".
inline void ExpectOkAndCancelButtons(const wxWindow& dialog, wxButton*& ok, wxButton*& cancel)
{
    ok = wxDynamicCast(dialog.FindWindow(wxID_OK), wxButton);
    cancel = wxDynamicCast(dialog.FindWindow(wxID_CANCEL), wxButton);
    ASSERT_NE(ok, nullptr);
    ASSERT_NE(cancel, nullptr);
    EXPECT_EQ(ok->GetLabel(), "&OK");
    EXPECT_EQ(cancel->GetLabel(), "&Cancel");
}

// What a test that started the program leaves behind, undone after its frame went: the unit
// the start found (a later test's document has found none), the trace log's name, and the
// crash it may have found (the next frame would offer its report).
inline void ForgetTheStart(CPlxDocument& document)
{
    int count = -1;
    document.DataModule().FindDevices(count, false);
    log_filename.clear();
    document.SetCrashed(false);
    document.SetCrashDataFile({});
}

// The text on the clipboard, "<none>" without one.
inline wxString ClipboardText()
{
    wxClipboardLocker locker;
    wxTextDataObject text;
    if (!locker || !wxTheClipboard->GetData(text))
        return wxT("<none>");
    return text.GetText();
}

// The frame a start made, if any, destroyed and the program shut down.
inline void CloseTheStartedProgram()
{
    if (wxGetApp().GetDocument()->GetFrame())
        wxGetApp().GetDocument()->GetFrame()->Destroy();
    Settle();
    wxGetApp().ShutDown();
}

} // namespace zvotest
