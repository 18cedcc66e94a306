// The Import and Batch Import commands: a text or EDF file becomes the open document, saved
// at once as a data file beside it; a folder tree of text files becomes data files in an
// output folder.
#include "CMainFrame.h"
#include "CProMainWindow.h"

#include "CPlurimondConstants.h"
#include "CPlxDocument.h"
#include "CTextImportDlg.h"
#include "CTraceLog.h"
#include "MainFrameIds.h"

#include <wx/file.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/log.h>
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

constexpr int TEXT_IMPORT_DIALOG_ID = 10000;

} // namespace

void CMainFrame::OnImport(wxCommandEvent&)
{
    CTraceLog::Append(wxT("CMainFrame::OnImport enter: \n"));
    m_text_import_parameters = m_document->TextImportParameters();
    const FileChooserAnswer answer = ChooseFileToOpen(_("Choose a file to Import"), m_last_folder,
                                                      _("Text files (*.txt;*.csv)|*.txt;*.csv|EDF files(*.edf)|*.edf"));
    if (answer.result != wxID_OK)
        return;
    const wxString& path = answer.path;
    if (wxFileName(path).GetExt().Contains(wxT("edf")))
        ImportEDFCommand(path);
    else
        ImportTextFile(path);
}

void CMainFrame::ImportEDFCommand(const wxString& path)
{
    // A file that would be refused is refused before anything of the open document changes.
    const wxString refusal = m_document->EDFImportRefusal(path);
    if (!refusal.empty()) {
        wxLogMessage(wxT("%s %s (%s)"), _("Error! Importing file:"), path, refusal);
        return;
    }
    const int use_current = wxMessageBox(_("Use Current Settings for Import?"), _("Import EDF file"),
                                         wxYES_NO | wxCANCEL | wxICON_QUESTION, this);
    if (use_current == wxCANCEL)
        return;
    // A data file of the import's name is replaced only when the user says so, unless it
    // is the open document's own.
    const wxString target = ImportDataFileName(path);
    if (target != m_file_name && wxFileExists(target) && !ConfirmReplace(target))
        return;
    if (use_current == wxNO) {
        DefaultSettingsForImport();
    } else {
        if (!SaveExistingFileIfNeeded(false))
            return;
        SwitchtoMainWindow();
        OpenNewFile(true);
    }
    wxBusyCursor busy;
    ImportEDFFile(path);
}

void CMainFrame::ImportTextFile(const wxString& path)
{
    if (!wxFile::Access(path, wxFile::read)) {
        wxLogMessage(wxT("%s %s (%s)"), _("Error! Importing file:"), path, _("the file cannot be read"));
        return;
    }
    m_text_import_parameters.m_file_name = path;
    CTextImportParameters confirmed;
    {
        CTextImportDlg dialog(
            this, m_text_import_parameters, static_cast<int>(m_document->GetAcquisitionSettings().m_speed),
            TEXT_IMPORT_DIALOG_ID, _("Text Import"), wxDefaultPosition, wxSize(1000, 800),
            wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxMINIMIZE_BOX | wxMAXIMIZE_BOX | wxCLOSE_BOX);
        if (dialog.ShowModal() != wxID_OK)
            return;
        confirmed = dialog.GetParameters();
    }
    const int mode = confirmed.m_import_mode;
    const bool new_document = mode == CTextImportParameters::DEFAULT_SETTINGS ||
                              mode == CTextImportParameters::NEW_FILE || m_file_name.empty();
    // Appending saves over the open document's own file; a new document's name may belong
    // to an older data file, which is replaced only when the user says so.
    const wxString target = new_document ? ImportDataFileName(path) : m_file_name;
    if (target != m_file_name && wxFileExists(target) && !ConfirmReplace(target))
        return;
    m_text_import_parameters = confirmed;
    m_text_import_parameters.m_needs_preset = false;
    m_document->TextImportParameters() = m_text_import_parameters;
    if (mode == CTextImportParameters::DEFAULT_SETTINGS) {
        DefaultSettingsForImport();
        m_file_name = target;
    }
    if (mode == CTextImportParameters::NEW_FILE || m_file_name.empty()) {
        if (!SaveExistingFileIfNeeded(false))
            return;
        SwitchtoMainWindow();
        OpenNewFile(true);
        m_file_name = target;
    }
    m_settings_file_name.clear();
    wxBusyCursor busy;
    const int code = m_document->ImportFile(m_text_import_parameters);
    if (code != 0) {
        ImportFailed(path, code);
        // A new document that stayed empty is no file of the import's name.
        if (new_document)
            m_file_name.clear();
        return;
    }
    FinishImport();
}

void CMainFrame::DefaultSettingsForImport()
{
    wxCommandEvent event(wxEVT_MENU, ID_DEFAULT_SETTING);
    OnDefaultSetting(event);
}

void CMainFrame::ImportEDFFile(wxString path)
{
    CTraceLog::Append(wxT("CMainFrame::ImportEDFFile enter: \n"));
    const int code = m_document->ImportEDFFile(path);
    if (code != 0) {
        // The document has logged the file and the reason, and holds what it held.
        CTraceLog::Append(wxT("Error! Importing data file:") + path + wxT("\n"));
        return;
    }
    m_file_name = ImportDataFileName(path);
    FinishImport();
}

void CMainFrame::FinishImport()
{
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

void CMainFrame::ImportFailed(const wxString& path, int code)
{
    wxLogMessage(wxT("%s %s (%s)"), _("Error! Importing file:"), path,
                 CPlurimondConstants::GetError(code).Strip(wxString::both));
    CTraceLog::Append(wxT("Error! Importing data file:") + path + wxT("\n"));
}

void CMainFrame::OnBatchImport(wxCommandEvent&)
{
    CTraceLog::Append(wxT("CMainFrame::OnBatchImport enter \n"));
    m_text_import_parameters = m_document->TextImportParameters();
    if (m_text_import_parameters.m_needs_preset) {
        wxMessageBox(_("Please import a single file first so that the import parameters can be preset."), _("Message"),
                     wxOK | wxCENTRE, this);
        return;
    }
    wxString source;
    wxString output;
    const bool chosen = ChooseBatchFolders(_("Choose the directory containing Text files"), source, output);
    CTraceLog::Append(wxT("CMainFrame::OnBatchImport exit \n"));
    if (!chosen)
        return;
    // The first file may start a new document: unsaved changes are offered for saving.
    if (!SaveExistingFileIfNeeded(false))
        return;
    m_batch_import_names.clear();
    {
        wxBusyCursor busy;
        ImportTextFilesInDir(source, output);
    }
    m_batch_import_names.clear();
    LoadJournalWorkingCopies();
    if (m_main_window)
        m_main_window->Reset();
    OnFileChanged();
    ShowBatchDone(_("Done Importing Files."));
}

void CMainFrame::ImportTextFilesInDir(wxString folder, wxString output_folder)
{
    ForEachFolderEntry(folder, [&](const wxString& path, const wxString& extension) {
        if (extension.IsSameAs(wxT("txt"), false) || extension.IsSameAs(wxT("csv"), false))
            ImportOneTextFile(path, output_folder);
        else if (extension.empty())
            ImportTextFilesInDir(path, output_folder);
    });
}

bool CMainFrame::ImportOneTextFile(wxString path, wxString output_folder)
{
    CTraceLog::Append(wxT("CMainFrame::ImportOneTextFile enter \n"));
    m_text_import_parameters.m_file_name = path;
    SetStatusField0(_("Importing file:") + path);
    const int mode = m_text_import_parameters.m_import_mode;
    if (mode == CTextImportParameters::DEFAULT_SETTINGS || mode == CTextImportParameters::NEW_FILE) {
        if (mode == CTextImportParameters::DEFAULT_SETTINGS)
            m_document->CreateDefaultSettings();
        OpenNewFile(true);
        m_file_name = ImportDataFileName(path);
    }
    const int code = m_document->ImportFile(m_text_import_parameters);
    if (code != 0) {
        ImportFailed(path, code);
        if (mode == CTextImportParameters::DEFAULT_SETTINGS || mode == CTextImportParameters::NEW_FILE)
            m_file_name.clear();
        return false;
    }
    // Files of equal base name from different folders meet in the one output folder: a
    // later one takes the next free name instead of replacing an earlier one.
    const wxString base = wxFileName(path).GetName();
    wxString target = wxFileName(output_folder, base, wxT("zvodata")).GetFullPath();
    for (int k = 1; m_batch_import_names.count(target) != 0; ++k)
        target = wxFileName(output_folder, wxString::Format(wxT("%s_%d"), base, k), wxT("zvodata")).GetFullPath();
    wxFileName::Mkdir(output_folder, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    const int saved = m_document->SaveFile(target, false, false);
    if (saved != 0) {
        wxLogMessage(wxT("%s %s (%s)"), _("Error! Importing file:"), path,
                     CPlurimondConstants::GetError(saved).Strip(wxString::both));
        return false;
    }
    m_batch_import_names.insert(target);
    if (wxFileName(target).GetName() != base)
        wxLogMessage(_("%s is saved as %s: an earlier file of this batch has its name."), path, target);
    return true;
}
