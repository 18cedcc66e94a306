// The main frame's road from the open document to a file: Save, Save As and the choice of
// what to write by the chosen name's extension.
#include "CMainFrame.h"

#include "CDataModule.h"
#include "CEEGDisplay.h"
#include "CJournalPanel.h"
#include "CPlurimondConstants.h"
#include "CPlxDocument.h"
#include "CProMainWindow.h"
#include "CTraceLog.h"
#include "ZvoErrorCodes.h"

#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/msgdlg.h>
#include <wx/utils.h>

// Turns the two save commands into a file on disk. SaveFile writes straight back to m_file_name
// when that file exists and is writable; otherwise it hands over to SaveFileAs, which asks for a
// path and lets its extension pick the writer. On either road PreFileSave runs before the document
// is written, and CopyJournal takes the journal before the write. Error codes, 0 meaning success,
// travel up to ShowSaveError. Here m_file_name changes only after a data file was written
// successfully.
void CMainFrame::OnFileSave(wxCommandEvent&)
{
    SaveFile();
    TakeKeyboardBack();
}

void CMainFrame::OnFileSaveAs(wxCommandEvent&)
{
    SaveFileAs(true);
    TakeKeyboardBack();
}

void CMainFrame::TakeKeyboardBack()
{
    // IsShownOnScreen also looks at the parents, so a main window inside a hidden parent is passed
    // over and the frame takes the focus.
    if (m_main_window && m_main_window->IsShownOnScreen())
        m_main_window->SetFocus();
    else
        SetFocus();
}

void CMainFrame::PreFileSave()
{
    SaveToolBarsVisibility();
    SaveViewPerspective();
    // The dialog's values are read only while its pane is shown; with the pane hidden, this step
    // is skipped.
    if (m_eeg_pane_shown && m_eeg_display)
        m_eeg_display->GetDataFromDialog();
}

// Returns true only when the data file itself was written; a cancelled dialog or an error gives
// false.
bool CMainFrame::SaveFile()
{
    CTraceLog::Append(wxT("CMainFrame::SaveFile enter: \n") + m_file_name + wxT(" \n"));
    PreFileSave();
    // Three cases need a new path: no name yet, a file that has since gone, and one that may not
    // be written.
    if (m_file_name.empty() || !wxFileExists(m_file_name) || !wxFileName::IsFileWritable(m_file_name)) {
        // PreFileSave has already run above, hence false.
        if (!SaveFileAs(false))
            return false;
        // SaveFileAs returned true, so m_file_name already holds the newly chosen path.
        SetStatusField0(_("Saved File: ") + m_file_name);
        return true;
    }
    const int code = SaveDocumentInPlace();
    if (code != 0) {
        ShowSaveError(code);
        return false;
    }
    SetStatusField0(_("Saved File: ") + m_file_name);
    return true;
}

// The result answers "is the data file saved?", not "did the command work?": exporting settings, a
// sequence or a journal succeeds and still returns false, as cancelling does.
bool CMainFrame::SaveFileAs(bool prepare)
{
    CTraceLog::Append(wxT("CMainFrame::SaveFileAs enter: "));
    if (prepare)
        PreFileSave();
    // The journal is taken (and counts as saved) whatever the user answers below.
    std::optional<CJournalBytes> journal;
    // The code is held until the user confirms. A failed copy then takes the place of the write
    // and is reported; after a cancel it is dropped.
    const int copies = CopyJournal(journal);
    FileChooserRequest request;
    request.message = _("Choose a file");
    request.folder = m_last_folder;
    // GetName drops folder and extension, so "/data/run1.zvodata" is offered as "run1" and the
    // selected filter can supply the extension.
    request.file_name = wxFileName(m_file_name).GetName();
    if (request.file_name.empty())
        request.file_name = _("Untitled");
    request.wildcard = _("Data file (*.zvodata)|*.zvodata|Settings(*.zvoset)|*.zvoset|Journal as OpenOffice "
                         "Doc(*.odt)|*.odt|Journal as webpage(*.html)|*.html|Journal as XML(*.xml)|*.xml");
    request.style = wxFD_SAVE | wxFD_OVERWRITE_PROMPT;
    request.window_name = wxT("filedlg");
    // A name typed without extension gets the selected filter's; one with an extension is
    // written by that extension (a sequence file, say) or not at all.
    request.extension = CFileChooser::Extension::WHEN_MISSING;
    const FileChooserAnswer answer = ChooseFile(this, request);
    bool data_file_written = false;
    if (answer.result == wxID_OK) {
        m_last_folder = answer.folder;
        CTraceLog::Append(answer.path + wxT("\n"));
        wxBusyCursor busy;
        const int code = copies != 0 ? copies : SaveFileByExtension(answer.path, journal, data_file_written);
        if (code != 0)
            ShowSaveError(code);
    }
    UpdateRecentFilesMenu();
    UpdateTitle();
    CTraceLog::Append(wxT("\nCMainFrame::SaveFileAs exit \n"));
    return data_file_written;
}

// The flag is only ever raised here, never cleared, so the caller must start it at false.
int CMainFrame::SaveFileByExtension(const wxString& path, const std::optional<CJournalBytes>& journal,
                                    bool& data_file_written)
{
    const wxString extension = wxFileName(path).GetExt();
    // Null stands for "no journal taken". The pointer looks into the caller's optional, which must
    // outlive the save call.
    const CJournalBytes* bytes = journal ? &*journal : nullptr;
    if (extension.Contains(wxT("zvodata"))) {
        const int code = m_document->SaveFile(path, false, true, bytes);
        if (code == 0) {
            // The new name is adopted only after success, so a failed save leaves the document
            // tied to its former file.
            m_file_name = path;
            data_file_written = true;
        }
        m_document->SaveCurrentSettings();
        return code;
    }
    if (extension.Contains(wxT("zvoset"))) {
        // m_file_name stays as it is, so a later Save still goes to the data file and not to the
        // settings file.
        const int code = m_document->SaveFile(path, true, true, bytes);
        m_document->SaveCurrentSettings();
        return code;
    }
    if (extension.Contains(wxT("zvoseq")))
        return m_document->SaveOutputSeqFile(path);
    for (const wchar_t* journal : {L"odt", L"html", L"xml"}) {
        // The panel writes these formats itself from the path; the journal copy taken earlier
        // plays no part.
        if (extension.Contains(journal))
            return m_journal_panel ? m_journal_panel->SaveJournal(path) : ERROR_INVALID_JOURNAL_FILE;
    }
    return 0;
}

// No panel gives 0 and an empty optional, which is not an error. A failed copy gives its code and
// also leaves the optional empty, so old bytes never survive the call.
int CMainFrame::CopyJournal(std::optional<CJournalBytes>& journal)
{
    journal.reset();
    if (!m_journal_panel)
        return 0;
    CJournalBytes bytes;
    const int code = m_journal_panel->CopyJournal(bytes);
    if (code == 0)
        journal = std::move(bytes);
    return code;
}

int CMainFrame::SaveDocumentInPlace()
{
    std::optional<CJournalBytes> journal;
    // A journal that can't be copied ends the save before the document's writer is called on the
    // existing file.
    const int code = CopyJournal(journal);
    if (code != 0)
        return code;
    wxBusyCursor busy;
    return m_document->SaveFile(m_file_name, false, false, journal ? &*journal : nullptr);
}

bool CMainFrame::ConfirmReplace(const wxString& path)
{
    const wxString text =
        wxString::Format(_("%s already exists.\nDo you want to replace it?"), wxFileName(path).GetFullName());
    return wxMessageBox(text, _("Save File"), wxYES_NO | wxICON_QUESTION, this) == wxYES;
}

void CMainFrame::ShowSaveError(int code)
{
    // A save the user stopped left the old file as it was: the status line says so, and no
    // box waits for an answer.
    if (code == CODE_STOPPED_BY_USER) {
        wxString text = CPlurimondConstants::GetError(CODE_SAVE_CANCELLED);
        CTraceLog::Append(wxT("CMainFrame::SaveFile: ") + text);
        // Trim changes the text in place, so the log line above gets it untrimmed and the status
        // line without trailing white space.
        SetStatusField0(text.Trim());
        return;
    }
    CTraceLog::Append(wxT("CMainFrame::SaveFile: ") + CPlurimondConstants::GetError(code) + wxT("\n"));
    wxMessageBox(CPlurimondConstants::GetError(code), _("Error Dialog"), wxOK | wxICON_ERROR, this);
}
