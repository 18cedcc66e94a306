#include "PlurimondApp.h"

#include "AppResources.h"
#include "CAntPlusDeviceSetupDialog.h"
#include "CAntSetupHook.h"
#include "CExtSerialdevicesetupdialog.h"
#include "CFileChooser.h"
#include "CSerialSetupHook.h"
#include "CTextEntryQuestion.h"
#include "SerialParserSetupDialog.h"
#include "CAxisPanel.h"
#include "CDevice.h"
#include "CDummyTevraDevicesDialog.h"
#include "CIMUSetupDialog.h"
#include "CInstanceLock.h"
#include "CJournalStyles.h"
#include "CKeyStateQuery.h"
#include "CMainFrame.h"
#include "CProgressWindowHook.h"
#include "CQuestionBoxAnswer.h"
#include "CSettingGroup.h"
#include "CTevraChooserHook.h"
#include "COnlineBlock.h"
#include "CPlurimondConstants.h"
#include "CTraceLog.h"
#include "CUSB.h"
#include "CzvoIMUDisplayGC.h"
#include "CZvoMessageHook.h"
#include "CZvoPromptHook.h"
#include "CZvoUiHook.h"
#include "MainFrameIds.h"
#include "ZvoDataModuleEvents.h"
#include "ZvoIndependentDeviceEvents.h"
#include "ZvoPlaybackEvents.h"
#include "wxRichTextCheckedXMLHandler.h"
#include "wxRichTextODTHandler.h"
#include "zvoRichTextHTMLHandler.h"

#include <wx/choicdlg.h>
#include <wx/cshelp.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/fs_inet.h>
#include <wx/fs_mem.h>
#include <wx/gauge.h>
#include <wx/image.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/msgdlg.h>
#include <wx/richtext/richtextprint.h>
#include <wx/richtext/richtextstyles.h>
#include <wx/richtext/richtextxml.h>
#include <wx/statusbr.h>
#include <wx/stdpaths.h>
#include <wx/translation.h>
#include <wx/utils.h>

PlurimondApp& wxGetApp()
{
    return *static_cast<PlurimondApp*>(wxApp::GetInstance());
}

// Every entry matches any id but the metabolic-cart panel's analysis button.
#define ZVO_EVT(type, handler) wx__DECLARE_EVT1(type, wxID_ANY, wxThreadEventHandler(handler))

// clang-format off
wxBEGIN_EVENT_TABLE(PlurimondApp, wxApp)
    ZVO_EVT(wxEVT_ZVO_DATA_EVENT_DETECTED, PlurimondApp::OnEventDetected)
    EVT_BUTTON(ID_MC_ANALYSIS_BUTTON, PlurimondApp::OnMCAnalysisClick)
    ZVO_EVT(wxEVT_ZVO_ON_DATA_CHANGED, PlurimondApp::OnDataChanged)
    ZVO_EVT(wxEVT_ZVO_ON_HARDWARE_ERROR, PlurimondApp::OnHardwareError)
    ZVO_EVT(wxEVT_ZVO_ON_PVLOOP_CHANGED, PlurimondApp::OnAddOnlinePVLoopDataToJournal)
    ZVO_EVT(wxEVT_ZVO_ON_BPDATA_CHANGED, PlurimondApp::OnAddOnlineBPDataToJournal)
    ZVO_EVT(wxEVT_ZVO_ON_MBDATA_CHANGED, PlurimondApp::OnAddOnlineMBDataToJournal)
    ZVO_EVT(wxEVT_ZVO_ON_MCDATA_CHANGED, PlurimondApp::OnAddOnlineMCDataToJournal)
    ZVO_EVT(wxEVT_ZVO_ON_OSB_CHANGED, PlurimondApp::OnAddOnlineOSBDataToJournal)
    ZVO_EVT(wxEVT_ZVO_ON_FILEDEVICE_LOADED, PlurimondApp::OnFileDeviceLoaded)
    ZVO_EVT(wxEVT_ZVO_ON_INDEPENDENT_DEVICE_MARK, PlurimondApp::OnAddDeviceMark)
    ZVO_EVT(wxEVT_ZVO_ON_INDEPENDENT_DEVICE_ERROR, PlurimondApp::OnIndependentDeviceError)
    ZVO_EVT(wxEVT_ZVO_ON_TESTREPORT_UPDATE, PlurimondApp::OnTestReportDataToJournal)
wxEND_EVENT_TABLE()
    // clang-format on

    namespace
{

    void Trace(const wxString& text)
    {
        if (CTraceLog::IsEnabled())
            CTraceLog::Append(text);
    }

} // namespace

PlurimondApp::PlurimondApp()
{
    SetAppName(wxT("plurimond"));
    CChannelDialogs::Install(&m_channel_dialogs);
}

PlurimondApp::~PlurimondApp()
{
    AppResources::InstallOnlineDocument(nullptr);
    if (CChannelDialogs::Installed() == &m_channel_dialogs)
        CChannelDialogs::Install(nullptr);
    delete wxHelpProvider::Set(nullptr);
    delete m_style_sheet;
    delete m_printing;
}

bool PlurimondApp::OnInit()
{
    InstallEngineHooks();
    AppResources::InstallOnlineDocument(&m_document);
    CzvoIMUDisplayGC::InstallSetupDialogHook(
        [this](wxWindow* parent) { return CIMUSetupDialog::ShowForDisplay(GetDocument()->DataModule(), parent); });
    return StartUp(argv.GetArguments());
}

int PlurimondApp::OnExit()
{
    ShutDown();
    return wxApp::OnExit();
}

wxString PlurimondApp::GetAppSupportFolder() const
{
    return CSettingGroup::ProgramCollectionsFolder();
}

bool PlurimondApp::StartUp(const wxArrayString& args)
{
    {
        // The standard handlers are among all handlers already; the toolkit's note about
        // the duplicate is of no use to anyone.
        wxLogNull quiet;
        wxInitAllImageHandlers();
        wxBitmap::InitStandardHandlers();
        wxImage::InitStandardHandlers();
    }
    m_document.SetAnalysisOnly(false);
    // The operating-system check that would set analysis-only mode applies to none of the
    // systems this program runs on.
    if (TakeInstanceLock() == CInstanceLock::Outcome::AnotherRunning) {
        wxMessageBox(_("Plurimond is already running. Please use the program that is open."), wxT("Plurimond"),
                     wxOK | wxICON_ERROR | wxCENTRE);
        return false;
    }
    m_document.Initialize();
    SetExiting(false);
    InitializeLanguage();
    CreateJournalPrinting();
    RegisterFileHandlers();
    wxHelpProvider::Set(new wxSimpleHelpProvider);
    CreateMainFrame();
    m_document.FindHardware(false, true);
    bool open_first_document = true;
    if (!OfferCrashRecovery(open_first_document)) {
        if (CMainFrame* frame = m_document.GetFrame())
            frame->Destroy();
        ShutDown();
        return false;
    }
    if (open_first_document)
        OpenFirstDocument(args);
    BuildSearchPaths(args);
    Frame()->UpdateSettingsMenu();
    Frame()->UpdateExperimentMenu();
    Frame()->OnFileChanged();
    return true;
}

void PlurimondApp::ShutDown()
{
    SetExiting(true);
    // A self-test waiting for an answer gets No or Cancel, so its worker can end.
    CQuestionBoxAnswer::Close();
    wxYieldIfNeeded();
    delete wxHelpProvider::Set(nullptr);
    delete m_style_sheet;
    m_style_sheet = nullptr;
    delete m_printing;
    m_printing = nullptr;
    m_instance_lock.Release();
    // The chosen language ends with the session: the number format and the texts go back to
    // what they were before the start.
    m_locale.reset();
}

// The engine reports progress, asks for the busy cursor and queries keys through hooks,
// since it links no window library.
void PlurimondApp::InstallEngineHooks()
{
    CZvoUiHook::Callbacks hooks;
    hooks.busy_cursor = [](bool begin) {
        if (begin)
            wxBeginBusyCursor();
        else
            wxEndBusyCursor();
    };
    hooks.wake_up_idle = [] { wxWakeUpIdle(); };
    hooks.safe_yield = [] { wxSafeYield(nullptr, true); };
    CProgressWindowHook::Fill(hooks);
    CZvoUiHook::Install(hooks);
    CKeyStateQuery::Set([](wxKeyCode key) { return wxGetKeyState(key); });
    CZvoMessageHook::Install(
        [](const wxString& text, const wxString& caption, long style) { return wxMessageBox(text, caption, style); });
    CZvoPromptHook::Callbacks prompts;
    prompts.text_entry = [](const wxString& message, const wxString& caption, wxString& value) {
        return CTextEntryQuestion::Ask(nullptr, message, caption, value);
    };
    prompts.single_choice = [](const wxString& message, const wxString& caption, const wxArrayString& choices) {
        wxSingleChoiceDialog dialog(nullptr, message, caption, choices);
        return dialog.ShowModal() == wxID_OK ? dialog.GetSelection() : -1;
    };
    prompts.open_file = [](const wxString& message, const wxString& default_file, const wxString& wildcard) {
        CFileChooser::Request request =
            CFileChooser::FileRequest(message, default_file, wildcard, wxFD_OPEN | wxFD_FILE_MUST_EXIST);
        request.window_name = wxT("filedlg");
        return CFileChooser::ChoosePath(nullptr, request);
    };
    CZvoPromptHook::Install(prompts);
    CTevraChooserHook::Install(&CDummyTevraDevicesDialog::ChooseModules);
    // A unit's self-test asks the operator from the recording worker.
    CQuestionBoxAnswer::Install();
    CAxisPanel::InstallSetScaleHook(&AppResources::SetScaleWithDialog);
    CAntSetupHook::Install(&CAntPlusDeviceSetupDialog::AskForDevice);
    CSerialSetupHook::Install(&CExtSerialdevicesetupdialog::AskForDevice, &SerialParserSetupDialog::AskForParser);
}

wxString PlurimondApp::InstanceLockName()
{
    return wxT(".plurimond-") + wxGetUserId() + wxT(".lock");
}

// A second running program on the same user's data would empty the first one's working
// copy and read its running log as a crash, so only one may run at a time. A settings
// folder that cannot be made is no reason to refuse the start: the document's start-up
// says why and asks for another folder.
CInstanceLock::Outcome PlurimondApp::TakeInstanceLock()
{
    if (m_instance_lock.IsHeld())
        return CInstanceLock::Outcome::Taken;
    const CInstanceLock::Outcome outcome =
        m_instance_lock.Take(wxStandardPaths::Get().GetUserLocalDataDir(), InstanceLockName());
    if (outcome == CInstanceLock::Outcome::NoSettingsFolder)
        Trace(wxT("PlurimondApp: no settings folder: ") + m_instance_lock.GetReason() + wxT("\n"));
    return outcome;
}

void PlurimondApp::InitializeLanguage()
{
    int language = m_document.GetLanguage(false);
    if (language == wxLANGUAGE_UNKNOWN)
        language = wxLANGUAGE_ENGLISH_US;
    m_locale = std::make_unique<wxLocale>();
    {
        // A language whose system locale is not installed keeps the texts in English.
        wxLogNull quiet;
        if (!m_locale->Init(language, wxLOCALE_LOAD_DEFAULT))
            Trace(wxT("PlurimondApp: the locale of the chosen language is not available\n"));
    }
    wxFileTranslationsLoader::AddCatalogLookupPathPrefix(wxT("."));
    wxFileTranslationsLoader::AddCatalogLookupPathPrefix(wxT(".."));
    wxFileTranslationsLoader::AddCatalogLookupPathPrefix(wxT("locale"));
    const wxFileName program(wxStandardPaths::Get().GetExecutablePath());
    wxFileTranslationsLoader::AddCatalogLookupPathPrefix(program.GetPathWithSep() + wxT("locale"));
    wxLogNull quiet;
    m_locale->AddCatalog(wxT("Plurimond"));
}

void PlurimondApp::CreateJournalPrinting()
{
    delete m_style_sheet;
    delete m_printing;
    m_style_sheet = new wxRichTextStyleSheet;
    m_printing = new wxRichTextPrinting(wxT("Journal"), nullptr);
    m_printing->SetFooterText(wxT("@TITLE@"), wxRICHTEXT_PAGE_ALL, wxRICHTEXT_PAGE_CENTRE);
    m_printing->SetFooterText(wxT("Page @PAGENUM@"), wxRICHTEXT_PAGE_ALL, wxRICHTEXT_PAGE_RIGHT);
    CreateStyles();
}

void PlurimondApp::CreateStyles()
{
    CJournalStyles::AddTo(*m_style_sheet);
}

// The handlers are registered once per process: the toolkit keeps them in lists of its
// own, which a second start-up (in the tests) would otherwise fill twice.
void PlurimondApp::RegisterFileHandlers()
{
    if (!wxRichTextBuffer::FindHandler(wxT("XML")))
        wxRichTextBuffer::AddHandler(new wxRichTextCheckedXMLHandler(wxT("XML"), wxT("xml"), wxRICHTEXT_TYPE_XML));
    if (!wxRichTextBuffer::FindHandler(wxT("HTML")))
        wxRichTextBuffer::AddHandler(new zvoRichTextHTMLHandler(wxT("HTML"), wxT("html"), wxRICHTEXT_TYPE_HTML));
    if (!wxRichTextBuffer::FindHandler(wxT("ODT")))
        wxRichTextBuffer::AddHandler(new wxRichTextODTHandler(wxT("ODT"), wxT("odt"), 6));
    static bool file_systems_added = false;
    if (!file_systems_added) {
        wxFileSystem::AddHandler(new wxMemoryFSHandler);
        wxFileSystem::AddHandler(new wxInternetFSHandler);
        file_systems_added = true;
    }
}

void PlurimondApp::CreateMainFrame()
{
    auto* frame = new CMainFrame(*this, nullptr, ID_MAIN_FRAME, wxT("Plurimond"), wxDefaultPosition, wxSize(800, 600),
                                 wxDEFAULT_FRAME_STYLE & ~wxCLIP_CHILDREN);
    m_document.SetFrame(frame);
    frame->Show(true);
    SetTopWindow(frame);
    m_printing->SetParentWindow(frame);
}

bool PlurimondApp::OfferCrashRecovery(bool& open_first_document)
{
    open_first_document = true;
    if (!m_document.Crashed())
        return true;
    wxArrayString choices;
    choices.Add(_("Recover Data"));
    choices.Add(_("Load default settings"));
    choices.Add(_("Load last used settings"));
    choices.Add(_("Reset to Factory Default"));
    wxSingleChoiceDialog dialog(nullptr, _("Choose the operation you would like to perform"),
                                _("Recover or Reset Settings Dialog"), choices);
    if (dialog.ShowModal() != wxID_OK)
        return true;
    switch (dialog.GetSelection()) {
    case 0:
        // Without a crash data file there is nothing to open: say so and start as usual.
        if (m_document.CrashDataFile().empty() || !wxFileExists(m_document.CrashDataFile())) {
            wxMessageBox(_("No data could be recovered from the last session."), _("Crash Recovery"),
                         wxOK | wxICON_INFORMATION | wxCENTRE);
            return true;
        }
        Frame()->OpenFile(m_document.CrashDataFile());
        open_first_document = false;
        return true;
    case 1:
        m_document.CreateDefaultSettings();
        return true;
    case 3:
        return !m_document.DeleteUserPreferences();
    default:
        return true;
    }
}

void PlurimondApp::OpenFirstDocument(const wxArrayString& args)
{
    Frame()->OpenNewFile(false);
    if (args.size() >= 2)
        Frame()->OpenFile(args[1]);
}

void PlurimondApp::BuildSearchPaths(const wxArrayString& args)
{
    CDataModule& data_module = m_document.DataModule();
    wxString path_list;
    if (wxGetEnv(wxT("PATH"), &path_list)) {
        for (const wxString& folder : wxSplit(path_list, wxPATH_SEP[0], 0))
            data_module.AddMediaSearchPath(folder);
    }
    if (!args.empty())
        data_module.AddMediaSearchPath(wxFileName(args[0]).GetPath());
    data_module.AddMediaSearchPath(wxGetCwd());
}

// ---- Forwarding of what the data module does not hear itself: the news of the units, the
// bus, the blocks and the panels, posted on handlers of their own, pass on to the
// application object. Every handler tests the document's frame first: news that arrive
// after the frame is gone are dropped.

void PlurimondApp::OnEventDetected(wxThreadEvent& event)
{
    if (Frame())
        Frame()->OnEventDetected(event.GetId());
}

void PlurimondApp::OnMCAnalysisClick(wxCommandEvent& event)
{
    if (Frame())
        Frame()->OnOfflineMetabolicCalc(event);
}

// A display channel's edit: the document's news, as the data module's own edits are.
void PlurimondApp::OnDataChanged(wxThreadEvent&)
{
    m_document.DataChanged();
}

// The bus's error ends the recording as the worker's own end does.
void PlurimondApp::OnHardwareError(wxThreadEvent&)
{
    m_document.RecordingThreadStopped(0);
}

void PlurimondApp::RouteAcquiredSweep(unsigned parts_left)
{
    m_document.RouteAcquiredSweep(parts_left);
}

void PlurimondApp::OnAddOnlinePVLoopDataToJournal(wxThreadEvent&)
{
    if (Frame())
        Frame()->OnAddOnlinePVLoopDataToJournal();
}

void PlurimondApp::OnAddOnlineBPDataToJournal(wxThreadEvent& event)
{
    if (Frame())
        Frame()->OnAddOnlineBPDataToJournal(static_cast<long>(event.GetExtraLong()));
}

void PlurimondApp::OnAddOnlineMBDataToJournal(wxThreadEvent&)
{
    if (Frame())
        Frame()->OnAddOnlineMBDataToJournal();
}

void PlurimondApp::OnAddOnlineMCDataToJournal(wxThreadEvent&)
{
    if (Frame())
        Frame()->OnAddOnlineMCDataToJournal();
}

void PlurimondApp::OnAddOnlineOSBDataToJournal(wxThreadEvent&)
{
    if (Frame())
        Frame()->OnAddOnlineOSBDataToJournal();
}

void PlurimondApp::OnFileDeviceLoaded(wxThreadEvent&) {}

void PlurimondApp::OnAddDeviceMark(wxThreadEvent& event)
{
    m_document.AddOnlineMark(event.GetString(), -1, -1, MARK_ORDINARY);
}

void PlurimondApp::OnIndependentDeviceError(wxThreadEvent& event)
{
    const int code = event.GetInt();
    Trace(wxString::Format("PlurimondApp::OnIndependentDeviceError: code= %d\n", code));
    wxString text = CPlurimondConstants::GetError(code);
    wxLogWarning("%s", text.Trim());
}

void PlurimondApp::OnTestReportDataToJournal(wxThreadEvent&)
{
    if (Frame())
        Frame()->OnTestReportDataToJournal();
}
