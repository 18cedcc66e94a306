// The Help menu of the main frame: the manual and quick-start guide, the web pages and the
// About box (with Shift and Ctrl held: the unit's factory test).
#include "CMainFrame.h"

#include "CAboutDlg.h"
#include "CBrowserOpener.h"
#include "CDataModule.h"
#include "CPlxDocument.h"
#include "CTraceLog.h"
#include "PlurimondDefines.h"

#include <wx/filename.h>
#include <wx/log.h>
#include <wx/utils.h>

namespace {

CMainFrame::KeyStateReader& CurrentKeyStateReader()
{
    static CMainFrame::KeyStateReader reader;
    return reader;
}

struct HelpWebAddresses
{
    wxString home_page;
    wxString videos_page = WEBVIDEOS;
};

HelpWebAddresses& CurrentWebAddresses()
{
    static HelpWebAddresses addresses;
    return addresses;
}

// A bare name found in the working folder becomes its full path.
wxString HelpFullPath(const wxString& path)
{
    wxFileName name(path);
    name.MakeAbsolute();
    return name.GetFullPath();
}

bool HelpKeyHeld(wxKeyCode key)
{
    if (CurrentKeyStateReader())
        return CurrentKeyStateReader()(key);
    return wxGetKeyState(key);
}

// An empty address opens nothing; the log says which page has none.
void OpenWebAddress(const wxString& address, const wxString& page)
{
    if (address.empty()) {
        wxLogMessage(_("No web address is set for the %s."), page);
        return;
    }
    CTraceLog::Append(wxT("CMainFrame: opening ") + address + wxT("\n"));
    CMainFrame::OpenInBrowser(address);
}

} // namespace

void CMainFrame::OpenInBrowser(const wxString& address)
{
    CBrowserOpener::Open(address);
}

void CMainFrame::SetBrowserLauncher(BrowserLauncher launcher)
{
    CBrowserOpener::SetLauncher(std::move(launcher));
}

void CMainFrame::PrintHtml(const wxString& html, const wxString& folder)
{
    if (m_html_printer)
        m_html_printer->PrintText(html, folder);
}

void CMainFrame::SetKeyStateReader(KeyStateReader reader)
{
    CurrentKeyStateReader() = std::move(reader);
}

void CMainFrame::SetWebAddresses(const wxString& home_page, const wxString& videos_page)
{
    CurrentWebAddresses().home_page = home_page;
    CurrentWebAddresses().videos_page = videos_page;
}

void CMainFrame::OnHelp(wxCommandEvent&)
{
    if (m_document->DataModule().GetRecordFlags() & 0x10)
        return;
    wxString path = FindValidFile(wxT("Pm4Manual.pdf"));
    if (!wxFileExists(path))
        path = FindValidFile(wxT("PmManual.pdf"));
    if (wxFileExists(path))
        OpenHelperFile(HelpFullPath(path));
    else
        wxLogMessage(_("Unable to open Help file: %s"), wxT("Pm4Manual.pdf"));
}

void CMainFrame::OnQuickStart(wxCommandEvent&)
{
    const wxString path = FindValidFile(wxT("PmQuickStart.pdf"));
    if (!path.empty() && wxFileExists(path))
        OpenHelperFile(HelpFullPath(path));
}

void CMainFrame::OnQuickStart2(wxCommandEvent& event)
{
    OnQuickStart(event);
}

void CMainFrame::OnWebPage(wxCommandEvent&)
{
    OpenWebAddress(CurrentWebAddresses().home_page, _("home page"));
}

void CMainFrame::OnWebVideos(wxCommandEvent&)
{
    OpenWebAddress(CurrentWebAddresses().videos_page, _("tutorial videos"));
}

// The update check is only the user page: no versions are compared, nothing is fetched.
void CMainFrame::OnCheckUpdate(wxCommandEvent&)
{
    const wxString& home = CurrentWebAddresses().home_page;
    OpenWebAddress(home.empty() ? wxString() : home + wxT("/users/"), _("user page"));
}

void CMainFrame::OnFocalHelp(wxCommandEvent&) {}

void CMainFrame::OnGanzfeldHelp(wxCommandEvent&) {}

void CMainFrame::OnAboutApp(wxCommandEvent&)
{
    if (HelpKeyHeld(WXK_SHIFT) && HelpKeyHeld(WXK_CONTROL)) {
        m_document->DataModule().TestDevice();
        return;
    }
    CAboutDlg dialog(this, 10000, _("About Dialog"), wxDefaultPosition, wxSize(500, 400), wxDEFAULT_DIALOG_STYLE);
    dialog.UpdateDialogWithData(m_document);
    dialog.ShowModal();
}
