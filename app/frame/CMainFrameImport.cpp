// The Import command: a text or EDF file becomes the open document, saved at once as a
// data file beside it.
#include "CMainFrame.h"
#include "CProMainWindow.h"

#include "CPlxDocument.h"
#include "CTraceLog.h"

#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/msgdlg.h>
#include <wx/utils.h>

namespace {

// The data file an import writes: the imported file's folder and base name.
wxString ImportDataFileName(const wxString& path)
{
    wxFileName name(path);
    name.SetExt(wxT("zvodata"));
    return name.GetFullPath();
}

} // namespace

void CMainFrame::OnImport(wxCommandEvent&)
{
    CTraceLog::Append(wxT("CMainFrame::OnImport enter: \n"));
    FileChooserRequest request;
    request.message = _("Choose a file to Import");
    request.folder = m_last_folder;
    request.wildcard = _("Text files (*.txt;*.csv)|*.txt;*.csv|EDF files(*.edf)|*.edf");
    request.style = wxFD_OPEN | wxFD_FILE_MUST_EXIST;
    const FileChooserAnswer answer = ChooseFile(this, request);
    if (answer.result != wxID_OK)
        return;
    const wxString path = answer.folder + wxFileName::GetPathSeparator() + answer.file_name;
    if (!wxFileName(path).GetExt().Contains(wxT("edf"))) {
        ReportNotBuilt(wxT("CTextImportDlg"), _("Text Import"));
        return;
    }
    const int use_current = wxMessageBox(_("Use Current Settings for Import?"), _("Import EDF file"),
                                         wxYES_NO | wxCANCEL | wxICON_QUESTION, this);
    if (use_current == wxCANCEL)
        return;
    if (use_current == wxNO) {
        ReportNotBuilt(wxT("CMainFrame::OnDefaultSetting"), _("Default Setting"));
        return;
    }
    // A data file of the import's name is replaced only when the user says so, unless it
    // is the open document's own.
    const wxString target = ImportDataFileName(path);
    if (target != m_file_name && wxFileExists(target) && !ConfirmReplace(target))
        return;
    if (!SaveExistingFileIfNeeded(false))
        return;
    SwitchtoMainWindow();
    OpenNewFile(true);
    wxBusyCursor busy;
    ImportEDFFile(path);
}

void CMainFrame::ImportEDFFile(wxString path)
{
    CTraceLog::Append(wxT("CMainFrame::ImportEDFFile enter: \n"));
    m_file_name = ImportDataFileName(path);
    if (m_document->ImportEDFFile(path) != 0) {
        // The document has logged the file and the reason.
        CTraceLog::Append(wxT("Error! Importing data file:") + path + wxT("\n"));
        OpenNewFile(false);
        return;
    }
    LoadJournalWorkingCopies();
    if (m_main_window)
        m_main_window->Reset();
    OnFileChanged();
    m_document->OnAutoScaleAll();
    SetStatusField0(_("File Imported"));
    const int code = m_document->SaveFile(m_file_name, false, false);
    if (code != 0)
        ShowSaveError(code);
    UpdateTitle();
}
