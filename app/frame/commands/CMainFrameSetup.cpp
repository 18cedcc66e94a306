// CMainFrame: the commands that change the program's set-up rather than the recording:
// the document properties, display themes, the interface language, the first-run
// configuration and the factory defaults.
#include "CMainFrame.h"

#include "CDataModule.h"
#include "CDocPropDlg.h"
#include "CPlurimondConstants.h"
#include "CPlxDocument.h"
#include "CTraceLog.h"

#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/msgdlg.h>
#include <wx/utils.h>

namespace {

// The theme dialogs start in the file-dialog folder (an empty one leaves the choice to the
// system) and show theme files only; the chosen path, empty when cancelled.
wxString ChooseTheme(CMainFrame* frame, const wxString& folder, const wxString& message, long style)
{
    CMainFrame::FileChooserRequest request;
    request.message = message;
    request.folder = folder;
    request.wildcard = _("Theme files (*.theme)|*.theme");
    request.style = style;
    const CMainFrame::FileChooserAnswer answer = CMainFrame::ChooseFile(frame, request);
    if (answer.result != wxID_OK)
        return wxString();
    return answer.path;
}

} // namespace

void CMainFrame::OnDocProperties(wxCommandEvent&)
{
    CTraceLog::Append(wxT("CMainFrame::OnDocProperties enter: \n"));
    CDocPropDlg dialog(m_document, this, ID_DOC_PROP_DIALOG, _("Document Properties"), wxDefaultPosition,
                       wxSize(600, 500), wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER);
    if (dialog.ShowModal() != wxID_OK)
        return;
    CDataModule& module = m_document->DataModule();
    module.GetSettingInfo() = dialog.GetSettingInfo();
    // The edited information is part of the data file: the save question must not pass it by.
    module.SetChangedFlag(1);
}

void CMainFrame::OnThemeSave(wxCommandEvent&)
{
    const wxString path = ChooseTheme(this, m_last_folder, _("Save Theme"), wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    if (path.empty())
        return;
    int code = 0;
    {
        wxBusyCursor busy;
        code = m_document->SaveTheme(path);
    }
    if (code == 0)
        return;
    // The theme is written whole or not at all: an old file of the name is still as it was.
    CTraceLog::Append(wxT("CMainFrame::OnThemeSave: ") + CPlurimondConstants::GetError(code) + path + wxT("\n"));
    wxMessageBox(CPlurimondConstants::GetError(code) + path, _("Error Dialog"), wxOK | wxICON_ERROR, this);
}

void CMainFrame::OnThemeLoad(wxCommandEvent&)
{
    const wxString path =
        ChooseTheme(this, m_last_folder, _("Choose a Theme to Import"), wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    if (!path.empty()) {
        wxBusyCursor busy;
        m_document->LoadTheme(path);
    }
    // Colours and the other display settings show at once, also when the choice was
    // cancelled.
    ViewChanged();
}

void CMainFrame::OnLanguageChange(wxCommandEvent&)
{
    CTraceLog::Append(wxT("CMainFrame::OnLanguageChange enter \n"));
    const CDisplaySettings& display = m_document->DataModule().GetDisplaySettings();
    const int before = display.m_language;
    m_document->GetLanguage(true);
    // A cancelled choice keeps the language in use, and there is nothing to take effect.
    if (display.m_language == before)
        return;
    wxMessageBox(_("Language change will be in effect when the application restarts"), wxT("Message"), wxOK, this);
}

void CMainFrame::OnSetConfiguration(wxCommandEvent&)
{
    m_document->SetConfiguration();
    UpdateSettingsMenu();
}

void CMainFrame::DeleteUserPreferences(wxCommandEvent&)
{
    if (!m_document->DeleteUserPreferences())
        return;
    m_document->Initialize();
    m_document->CreateDefaultSettings();
    OpenNewFile(false);
    wxMessageBox(_("Please restart the application."), _("Restart"), wxOK, this);
}
