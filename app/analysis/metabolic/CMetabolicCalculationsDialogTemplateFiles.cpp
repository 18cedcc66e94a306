// The report template's files and the laboratory's logo on the Report page of the metabolic
// analysis dialog.
#include "CMetabolicCalculationsDialog.h"

#include "CFileChooser.h"
#include "CMetabolicReport.h"
#include "CPlxDocument.h"
#include "CSafeFileSave.h"
#include "CZvoMessageHook.h"

#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/stattext.h>
#include <wx/wfstream.h>

namespace {

// Moves report templates between disk and m_pReport, and keeps that report's logo as a copy in the
// user folder. The button handlers ask for a path and leave the loading, saving and copying to
// methods that return whether they succeeded. TakeLogo serves both a logo picked by hand and one
// named by a loaded template. A failed read, copy or write ends in an error message.
wxString TemplateWildcard()
{
    return _("Metabolic Report Template(*.zvomrt)|*.zvomrt");
}

void ShowTemplateError(const wxString& text)
{
    CZvoMessageHook::ShowMessage(text, _("Error Dialog"), wxOK | wxICON_ERROR | wxCENTRE);
}

// A file the toolkit decodes as a picture; a file of any other kind never becomes the logo.
bool IsLogoPicture(const wxString& path)
{
    // Silences the toolkit's own log messages until the function returns; TakeLogo reports a
    // refusal itself.
    wxLogNull quiet;
    return wxFileExists(path) && wxImage(path).IsOk();
}

} // namespace

// Checks, copies and only then changes the report, so a refusal at any step leaves both logo
// fields as they were. Without a report or a document it returns false with no message.
bool CMetabolicCalculationsDialog::TakeLogo(const wxString& path)
{
    if (!m_pReport || !m_document)
        return false;
    const wxString copy = m_document->DataModule().GetUserFolder() + wxFILE_SEP_PATH + wxT("logo.jpg");
    if (!IsLogoPicture(path)) {
        ShowTemplateError(wxString::Format(_("%s is no picture: the logo stays as it was."), path));
        return false;
    }
    bool copied = false;
    {
        // The inner block ends the silence before the error below is shown.
        wxLogNull quiet;
        copied = wxCopyFile(path, copy, true);
    }
    if (!copied) {
        ShowTemplateError(wxString::Format(_("The logo could not be copied to %s."), copy));
        return false;
    }
    // The working file is the copy; the file name keeps the chosen path, which
    // LoadReportTemplateFrom uses to find the picture again.
    m_pReport->m_logo_working_file = copy;
    m_pReport->m_logo_filename = path;
    return true;
}

void CMetabolicCalculationsDialog::OnUpdateLogo(wxCommandEvent&)
{
    const wxString path =
        CFileChooser::ChoosePath(this, CFileChooser::FileRequest(_("Please select your logo in jpg format"), wxString(),
                                                                 wxT("*.jpg"), wxFD_OPEN | wxFD_FILE_MUST_EXIST));
    if (path.empty() || !wxFileExists(path))
        return;
    if (TakeLogo(path))
        m_LogoInfoText->SetLabel(wxFileName(path).GetFullName());
}

bool CMetabolicCalculationsDialog::LoadReportTemplateFrom(const wxString& path)
{
    if (!m_pReport)
        return false;
    // Kept before reading, because the field is cleared further down and has to be put back when
    // TakeLogo refuses the template's picture.
    const wxString old_logo = m_pReport->m_logo_working_file;
    int result = 0;
    {
        wxLogNull quiet;
        wxFileInputStream in(path);
        // The reader replaces the template only once it met a template in the file.
        result = in.IsOk() ? m_pReport->ReadFile(in) : -1;
    }
    if (result != 0) {
        ShowTemplateError(
            wxString::Format(_("%s holds no metabolic report template: the template stays as it was."), path));
        return false;
    }
    // The template's logo when its file is still there; a file that is no picture leaves
    // the logo as it was.
    const wxString logo = m_pReport->m_logo_filename;
    // Stays empty when the template names no logo or its file is gone, so the former logo does not
    // carry over.
    m_pReport->m_logo_working_file.clear();
    if (!logo.empty() && wxFileExists(logo)) {
        if (TakeLogo(logo))
            m_LogoInfoText->SetLabel(wxT("logo.jpg"));
        else
            m_pReport->m_logo_working_file = old_logo;
    }
    m_CurrentSection = 0;
    LoadReportTemplate();
    return true;
}

void CMetabolicCalculationsDialog::OnLoadReportTemplate(wxCommandEvent&)
{
    const wxString path =
        CFileChooser::ChoosePath(this, CFileChooser::FileRequest(_("Metabolic Report Template"), wxString(),
                                                                 TemplateWildcard(), wxFD_OPEN | wxFD_FILE_MUST_EXIST));
    if (!path.empty())
        LoadReportTemplateFrom(path);
}

bool CMetabolicCalculationsDialog::SaveReportTemplateTo(const wxString& path)
{
    if (!m_pReport)
        return false;
    bool written = false;
    {
        wxLogNull quiet;
        CSafeFileSave save(path);
        // The chain stops at its first failure: Commit runs only after WriteFile returned 0.
        written = save.IsOk() && m_pReport->WriteFile(save.GetStream()) == 0 && save.Commit();
    }
    if (!written)
        ShowTemplateError(wxString::Format(_("The report template %s could not be written."), path));
    return written;
}

void CMetabolicCalculationsDialog::OnSaveReportTemplate(wxCommandEvent&)
{
    // Both calls come before the path is asked for, so they have run even when the chooser is
    // cancelled.
    SaveReportSection();
    SaveReportTemplate();
    const wxString path = CFileChooser::ChoosePath(
        this, CFileChooser::FileRequest(_("Save Metabolic Report Template"), _("Metabolic Report Template"),
                                        TemplateWildcard(), wxFD_SAVE | wxFD_OVERWRITE_PROMPT));
    if (!path.empty())
        SaveReportTemplateTo(path);
}
