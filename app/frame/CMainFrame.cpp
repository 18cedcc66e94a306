// The main frame as an object: construction, creation, destruction, and the frame-level
// events of size, idle and close.
#include "CMainFrame.h"
#include "CFrameHost.h"
#include "CMacroRunner.h"
#include "CMainFrameMacroServices.h"

#include "CDataModule.h"
#include "CHtmlDialog.h"
#include "CPlurimondConstants.h"
#include "CPlxDocument.h"
#include "CQuestionBoxAnswer.h"
#include "CStatusBarProgress.h"
#include "CProMainWindow.h"
#include "CTraceLog.h"
#include "MainFrameIds.h"
#include "MainFramePictures.h"

#include <wx/cmndata.h>
#include <wx/filefn.h>
#include <wx/gauge.h>
#include <wx/html/htmprint.h>
#include <wx/icon.h>
#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/richtext/richtextprint.h>
#include <wx/statusbr.h>
#include <wx/tipdlg.h>
#include <wx/utils.h>

namespace {

// The frame whose printer the HTML dialogs print with: the last one made that still exists.
CMainFrame* s_html_printing_frame = nullptr;

} // namespace

// A reference to the array in CMediaControls, not a copy, so both names show the same three
// strings. The size 3 is part of the type, and a changed array there must be matched here.
const wxString (&CMainFrame::MEDIA_BACKENDS)[3] = CMediaControls::BACKENDS;

// The launcher lives in a function-local static, made on first use, so it can be set before a
// frame exists. It is shared by all frames.
CMainFrame::Launcher& CMainFrame::CurrentLauncher()
{
    static Launcher launcher;
    return launcher;
}

void CMainFrame::SetLauncher(Launcher launcher)
{
    CurrentLauncher() = std::move(launcher);
}

namespace {

wxString& CurrentMailCommand()
{
    static wxString command = CMainFrame::DEFAULT_MAIL_COMMAND;
    return command;
}

} // namespace

void CMainFrame::SetMailCommand(const wxString& command)
{
    // An empty command restores the default, so the stored command is not left empty by this call.
    CurrentMailCommand() = command.empty() ? wxString(DEFAULT_MAIL_COMMAND) : command;
}

const wxString& CMainFrame::GetMailCommand()
{
    return CurrentMailCommand();
}

// An installed launcher replaces the toolkit's call completely, and its result is returned as it
// is, with no second try through the toolkit.
bool CMainFrame::LaunchDefaultApplication(const wxString& path)
{
    if (CurrentLauncher())
        return CurrentLauncher()(path);
    return wxLaunchDefaultApplication(path);
}

CMainFrame::CMainFrame()
{
    StopMacro(false);
}

// The host is stored before the body runs because Create, through SetMemberDefaults, fetches the
// document and the support folder from it. The print data are also ready before any window exists,
// and the HTML printer comes after Create because it takes the finished frame as its parent.
CMainFrame::CMainFrame(CFrameHost& host, wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                       const wxSize& size, long style)
    : m_host(&host)
{
    m_image_pane_border[0] = 0;
    m_image_pane_border[1] = 0;
    m_print_data = new wxPrintData;
    m_page_setup_data = new wxPageSetupDialogData;
    m_page_setup_data->SetMarginTopLeft(wxPoint(10, 10));
    m_page_setup_data->SetMarginBottomRight(wxPoint(10, 10));
    *m_print_data = m_page_setup_data->GetPrintData();
    if (wxRichTextPrinting* printing = m_host->GetPrinting())
        printing->SetPrintData(*m_print_data);
    // SetMemberDefaults does not touch this pointer, and the destructor deletes it, so it has to
    // be null from here on.
    m_ext_device_timer = nullptr;
    // The charts of the frame and of its dialogs show the host's document.
    SetChartDocument(&m_host->GetChartDocument());
    Create(parent, id, caption, pos, size, style);
    m_html_printer = new wxHtmlEasyPrinting(_("Plx2-Output"), this);
    // The function captures this frame and is stored outside it, so it must be withdrawn before
    // the printer goes. The destructor does that with the help of s_html_printing_frame.
    CHtmlDialog::SetPrintFunction([this](const wxString& html) { m_html_printer->PrintText(html, wxEmptyString); });
    s_html_printing_frame = this;
}

// Links from longer-lived objects are cut first, then the frame's own helpers are deleted, while
// the base class removes the remaining child windows afterwards. The document is tested because it
// is null in a frame that had no host.
CMainFrame::~CMainFrame()
{
    if (m_document) {
        // Late news of the document never reach a destroyed frame.
        if (m_document->GetFrame() == this)
            m_document->SetFrame(nullptr);
        m_document->StopRecording();
        // The data module outlives the frame: it must not report into the windows that go now.
        if (m_document->DataModule().GetProgressSink() == m_progress_sink.get())
            m_document->SetProgressSink(nullptr);
    }
    delete m_print_data;
    m_print_data = nullptr;
    delete m_page_setup_data;
    m_page_setup_data = nullptr;
    // Only the frame that installed the print function last removes it. If frame A is made, then
    // frame B, destroying A leaves B's function in place.
    if (s_html_printing_frame == this) {
        CHtmlDialog::SetPrintFunction(nullptr);
        s_html_printing_frame = nullptr;
    }
    delete m_html_printer;
    m_html_printer = nullptr;
    delete m_ext_device_timer;
    m_ext_device_timer = nullptr;
    CloseAdvancedDialogs();
    // The toolkit requires the pane manager to let go of its frame before the frame is destroyed.
    m_aui_manager.UnInit();
    delete m_playback_timer;
    m_playback_timer = nullptr;
    m_macro_runner.reset();
    m_macro_services.reset();
    delete m_macro_timer;
    m_macro_timer = nullptr;
}

// Defaults come first and events are bound before the window is made, because making it can
// already send size events. OnSize then finds null pointers for the status bar and gauge and
// passes the event on.
bool CMainFrame::Create(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                        const wxSize& size, long style)
{
    CTraceLog::Append(wxT("CMainFrame::Create: Begin\n"));
    SetMemberDefaults();
    BindWindowEvents();
    wxFrame::Create(parent, id, caption, pos, size, style, wxFrameNameStr);
    CreateControls();
    CTraceLog::Append(wxT("Frame CreateControls Done\n"));
    SetIcon(wxIcon(plurimond_icon_xpm));
    m_experiment_pages_available = false;
    EmailIfCrashed();
    CTraceLog::Append(wxT("Frame EmailIfCrashed Done\n"));
    UpdateScriptingMenu();
    CTraceLog::Append(wxT("Frame FindHardware Done\n"));
    UpdateTitle();
    CTraceLog::Append(wxT("Frame UpdateTitle Done\n"));
    ShowTipOfTheDayAtStartUp();
    Maximize();
    SendSizeEvent();
    return true;
}

void CMainFrame::SetMemberDefaults()
{
    m_main_window = nullptr;
    m_status_bar = nullptr;
    m_progress_gauge = nullptr;
    m_settings_menu = m_advanced_menu = m_view_menu = nullptr;
    m_main_toolbar = m_views_toolbar = m_macro_toolbar = nullptr;
    m_media_ctrl = nullptr;
    m_advanced_menu_index = -1;
    m_ext_devices_menu_index = -1;
    m_voltmeter_shown = false;
    m_analysis_button_index = 0;
    StopMacro(false);
    m_macro_message_dialog = nullptr;
    for (wxWindow*& dialog : m_analysis_dialogs)
        dialog = nullptr;
    m_playback_timer = nullptr;
    m_macro_timer = nullptr;

    // Keeps the working folder of this moment, so a later change of folder does not alter it.
    m_startup_folder = wxGetCwd();
    m_app_support_folder = m_host ? m_host->GetAppSupportFolder() : wxString();
    m_last_folder.clear();
    m_file_name.clear();
    m_settings_file_name.clear();
    m_experiment_file_name.clear();

    m_current_view = nullptr;
    m_document = m_host ? m_host->GetDocument() : nullptr;
    m_is_recording = false;
    m_page_setup_done = false;
    m_start_requested = false;
    m_window_mode = 0;
}

void CMainFrame::ShowTipOfTheDayAtStartUp()
{
    if (m_document->DataModule().GetDisplaySettings().m_show_tips_at_startup)
        ShowTips();
}

// The file name is relative, so the tips are looked for in the current working folder, and without
// the file nothing is shown or changed.
void CMainFrame::ShowTips()
{
    if (!wxFileExists(wxT("Tips.txt")))
        return;
    CDataModule& data_module = m_document->DataModule();
    CDisplaySettings settings = data_module.GetDisplaySettings();
    wxTipProvider* tips = wxCreateFileTipProvider(wxT("Tips.txt"), static_cast<size_t>(settings.m_startup_tip_index));
    // The call waits until the tip window closes and returns the state of its start-up check box.
    // The tip position is read afterwards, as the user may have paged on, and before the provider,
    // owned here, is deleted.
    settings.m_show_tips_at_startup = wxShowTip(this, tips, true);
    settings.m_startup_tip_index = static_cast<long>(tips->GetCurrentTip());
    delete tips;
    data_module.GetDisplaySettings() = settings;
}

// The loop variable is a reference, so setting it to null clears the slot itself and a second call
// finds nothing to delete. The destructor relies on m_document still being set here.
void CMainFrame::CloseAdvancedDialogs()
{
    for (wxWindow*& dialog : m_analysis_dialogs) {
        if (dialog) {
            delete dialog;
            dialog = nullptr;
        }
    }
    if (m_document)
        m_document->SetToolbarVisibility(m_document->ToolbarVisibility() & (~uint64_t(0x900)));
}

int CMainFrame::AnalysisDialogSlot(int type)
{
    // The slots in the order of the launchers: PV loop, blood pressure, calcium, action
    // potential, ECG, dose response, respiratory, metabolic, mixing chamber, ERP,
    // lymphatic, spikes.
    static constexpr int slot_of_type[15] = {0, 1, 4, 7, 8, 5, 2, 3, -1, 6, 9, -1, 10, 11, -1};
    if (type < 0 || type >= 15)
        return -1;
    // Types and slots are numbered differently: type 2 gives slot 4, the ECG dialog, and type 6
    // gives slot 2, the calcium one. Types 8, 11 and 14 have no slot and give -1, like any type
    // outside 0 to 14.
    return slot_of_type[type];
}

wxWindow* CMainFrame::GetAnalysisDialog(int type) const
{
    int slot = AnalysisDialogSlot(type);
    // Null means either that the type has no slot or that its dialog is not open.
    return slot < 0 ? nullptr : m_analysis_dialogs[slot];
}

void CMainFrame::SetAnalysisDialog(int type, wxWindow* dialog)
{
    int slot = AnalysisDialogSlot(type);
    if (slot >= 0)
        m_analysis_dialogs[slot] = dialog;
}

// Only forgets the pointer and deletes nothing. Without this call, CloseAdvancedDialogs would
// later delete a dialog that is already gone.
void CMainFrame::AdvancedDialogClosed(int type)
{
    SetAnalysisDialog(type, nullptr);
}

// The status bar does not place child windows itself, so the gauge is laid over its third field
// again after each change of size. Skip lets the frame's own size handling run too.
void CMainFrame::OnSize(wxSizeEvent& event)
{
    if (m_status_bar && m_progress_gauge) {
        wxRect rect;
        if (m_status_bar->GetFieldRect(2, rect))
            m_progress_gauge->SetSize(rect.x, rect.y, rect.width, rect.height, wxSIZE_AUTO);
    }
    event.Skip();
}

void CMainFrame::OnIdle(wxIdleEvent& event)
{
    if (m_document && m_document->DataModule().TakeStatusInfo(m_status_shown)) {
        if (m_status_bar)
            m_status_bar->SetStatusText(m_status_shown.m_text, 0);
        // Progress is held within the gauge, as the toolkit does not accept values outside it:
        // with a range of 100, 120 shows as 100 and -5 as 0.
        if (m_progress_gauge)
            m_progress_gauge->SetValue(std::max(0, std::min(m_status_shown.m_progress, m_progress_gauge->GetRange())));
        UpdateOnlineXY();
    }
    event.Skip();
}

void CMainFrame::OnExitApp(wxCommandEvent&)
{
    // The argument forces the close: OnExit still runs, but CanVeto is false there.
    Close(true);
}

// A close that may be refused is refused after a cancelled or failed save, so that
// unsaved recorded data are never thrown away without the user's say.
void CMainFrame::OnExit(wxCloseEvent& event)
{
    // A self-test waiting for the operator is answered No or Cancel first, so that stopping
    // its worker does not wait for it.
    CQuestionBoxAnswer::Close();
    // Recording ends before the changed flag is read and before the question, so it stays stopped
    // even when the user cancels the close.
    m_document->StopRecording();
    if (m_document->DataModule().IsFileChanged()) {
        const int answer = wxMessageBox(_("Would you like to Save the Current File?"), _("Save File"),
                                        wxYES_NO | wxCANCEL | wxICON_QUESTION, this);
        if (answer == wxCANCEL) {
            if (event.CanVeto()) {
                // The program goes on after a refused close, so the question box closed at the top
                // is opened again before returning.
                CQuestionBoxAnswer::Open();
                event.Veto();
                return;
            }
            // A close that cannot be refused ends the frame here, without saving.
            Destroy();
            return;
        }
        if (answer == wxYES && !SaveFile() && event.CanVeto()) {
            CQuestionBoxAnswer::Open();
            event.Veto();
            return;
        }
    }
    // Reached with no changes, after No, or after a save. Skip passes the event to the toolkit's
    // default handler, which destroys the frame.
    event.Skip();
}

void CMainFrame::OnPrintAll(wxCommandEvent&)
{
    wxLogMessage(_("Not Yet Implemented"));
}
