// The application object: the document, the locale, the journal's style sheet and
// printing, the start-up and shut-down sequences and the forwarding of the news that
// units, the bus and panels post (the data module's own go to the document).
#pragma once

#include "CFrameHost.h"
#include "CInstanceLock.h"
#include "CPlxChartDocument.h"
#include "CPlxDocument.h"
#include "CProgramChannelDialogs.h"

#include <wx/app.h>
#include <wx/arrstr.h>

#include <memory>

class CMainFrame;
class wxCommandEvent;
class wxLocale;
class wxRichTextPrinting;
class wxRichTextStyleSheet;
class wxSingleInstanceChecker;
class wxThreadEvent;

class PlurimondApp : public wxApp, public CFrameHost
{
public:
    PlurimondApp();
    ~PlurimondApp() override;

    // The start-up sequence with the program's own command line.
    bool OnInit() override;
    int OnExit() override;

    // The whole start-up sequence; args[0] is the program path, args[1] the file to open.
    // False when the program is to end: a confirmed factory reset, or another running
    // program on the same user's data.
    bool StartUp(const wxArrayString& args);
    // The shut-down sequence without the toolkit's own clean-up; tests call it between
    // start-ups.
    void ShutDown();

    CPlxDocument* GetDocument() override { return &m_document; }
    // The document as the chart windows see it.
    CPlxChartDocument& GetChartDocument() override { return m_chart_document; }
    wxRichTextStyleSheet* GetStyleSheet() const override { return m_style_sheet; }
    wxRichTextPrinting* GetPrinting() const override { return m_printing; }
    const wxLocale* GetLocale() const { return m_locale.get(); }
    bool IsExiting() const { return m_is_exiting; }
    // Raised by the shut-down, lowered by the start-up; tests set it directly. The document
    // drops the late stopped and acquired news while it is raised.
    void SetExiting(bool exiting)
    {
        m_is_exiting = exiting;
        m_document.SetClosing(exiting);
    }
    // The folder of the product's shared application data.
    wxString GetAppSupportFolder() const override;

    // The journal's named styles (six, in a fixed order).
    void CreateStyles();

    // The document's step of a finished part of a multiple-sweep recording
    // (CPlxDocument::RouteAcquiredSweep).
    void RouteAcquiredSweep(unsigned parts_left);

    // ---- Handlers of the application's event table: the news that do not come from the
    // data module (it tells its document itself).
    void OnEventDetected(wxThreadEvent& event);
    void OnMCAnalysisClick(wxCommandEvent& event);
    // A display channel's data-changed news.
    void OnDataChanged(wxThreadEvent& event);
    void OnHardwareError(wxThreadEvent& event);
    void OnAddOnlinePVLoopDataToJournal(wxThreadEvent& event);
    void OnAddOnlineBPDataToJournal(wxThreadEvent& event);
    void OnAddOnlineMBDataToJournal(wxThreadEvent& event);
    void OnAddOnlineMCDataToJournal(wxThreadEvent& event);
    void OnAddOnlineOSBDataToJournal(wxThreadEvent& event);
    void OnFileDeviceLoaded(wxThreadEvent& event);
    void OnAddDeviceMark(wxThreadEvent& event);
    // An independent device's thread ended on an error (the event's integer): traced and
    // logged as a warning; the recording goes on without the device.
    void OnIndependentDeviceError(wxThreadEvent& event);
    void OnTestReportDataToJournal(wxThreadEvent& event);

    // The name of the lock file in HOME that the running program holds; the lock of a
    // program that has gone is taken over.
    static wxString InstanceLockName();

    // The engine's progress, busy-cursor and key-state hooks on the toolkit's windows;
    // installed by OnInit before the start-up (tests install their own).
    static void InstallEngineHooks();

private:
    // The main frame of the document; null before it is made and after it is gone.
    CMainFrame* Frame() const { return m_document.GetFrame(); }
    // Holds the lock of this user's running program; AnotherRunning when another one holds it.
    CInstanceLock::Outcome TakeInstanceLock();
    void InitializeLanguage();
    void CreateJournalPrinting();
    void RegisterFileHandlers();
    void CreateMainFrame();
    // The crash-recovery choice; false when a confirmed factory reset ends the start-up.
    // `open_first_document` becomes false after recovered data were opened.
    bool OfferCrashRecovery(bool& open_first_document);
    void OpenFirstDocument(const wxArrayString& args);
    void BuildSearchPaths(const wxArrayString& args);

    CPlxDocument m_document;
    // What the chart controls see of the document; installed by OnInit.
    CPlxChartDocument m_chart_document{m_document};
    // The channel set-up dialogs that the windows below the set-up dialogs open; installed
    // from construction to destruction, so that every window made in between finds them.
    CProgramChannelDialogs m_channel_dialogs;
    std::unique_ptr<wxLocale> m_locale;
    wxRichTextStyleSheet* m_style_sheet = nullptr;
    wxRichTextPrinting* m_printing = nullptr;
    bool m_is_exiting = false;
    CInstanceLock m_instance_lock;

    wxDECLARE_EVENT_TABLE();
};

wxDECLARE_APP(PlurimondApp);
