// The macro editor's exchange with the disk: macro files, and the spreadsheets and
// stimulator settings files of the document's macro-sheet folder.
#include "CMacroSetupDialog.h"

#include "CMacroFolderFiles.h"
#include "CMacroObject.h"
#include "CFileChooser.h"
#include "CManageMediaFiles.h"
#include "CPlxDocument.h"
#include "CSafeFileSave.h"
#include "MacroNotice.h"

#include <wx/button.h>
#include <wx/choicdlg.h>
#include <wx/combobox.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/textdlg.h>
#include <wx/wfstream.h>

namespace {

// Export and import both use this filter, so a file written by one is offered by the other. The
// text before the bar is what the user reads, and the pattern after it selects the files.
wxString MacroFileFilter()
{
    return _("Zarvo Macro (*.zvomacro)|*.zvomacro");
}

} // namespace

// The style decides the kind of dialog: export passes wxFD_SAVE, import wxFD_OPEN. Every answer
// other than wxID_OK becomes an empty string, which is what both callers test before they touch a
// file.
wxString CMacroSetupDialog::ChoosePath(const wxString& file_name, const wxString& wildcard, long style)
{
    CFileChooser::Request request;
    request.message = _("Choose a file");
    request.file_name = file_name;
    request.wildcard = wildcard;
    request.style = style;
    const CFileChooser::Answer answer = CFileChooser::Choose(this, request);
    if (answer.result != wxID_OK)
        return wxString();
    return answer.path;
}

void CMacroSetupDialog::OnMacroExportButtonClick(wxCommandEvent&)
{
    if (!m_editor.CurrentMacro())
        return;
    // The file holds the macro as the user sees it, the shown step included.
    SaveCurrentMacroObject();
    // Taken after the store above, so that the name and the steps written are those that include
    // the shown page.
    const CMacroSequence& macro = *m_editor.CurrentMacro();
    const wxString path = ChoosePath(macro.m_name, MacroFileFilter(), wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    if (path.empty())
        return;
    // A file that cannot be written in full leaves the one it would replace as it was.
    CSafeFileSave save(path);
    // The flag covers both ways to fail: a file that could not be opened skips the writing, and
    // the result of Commit then decides whether the user reads the success text or the failure
    // notice.
    bool written = save.IsOk();
    if (written) {
        macro.WriteFile(save.GetStream());
        written = save.Commit();
    }
    if (!written) {
        macro_notice::TellNotWritten(this, path);
        return;
    }
    macro_notice::Tell(_("Macro File Exported"));
}

// The file is read into a local macro first, and the edited list changes only once reading has
// succeeded. A cancelled choice, an unreadable file or a macro without steps therefore leaves the
// list as it was.
void CMacroSetupDialog::OnMacroImportButtonClick(wxCommandEvent&)
{
    const wxString path = ChoosePath(_("Import Plurimond Macro"), MacroFileFilter(), wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    if (path.empty())
        return;
    CMacroSequence macro;
    {
        // Silences the wxWidgets log messages while the file is opened and read. The inner block
        // ends this, and closes the file, before the name prompt opens.
        wxLogNull quiet;
        wxFileInputStream in(path);
        // The reader accepts a macro block without steps; such a macro is not imported.
        if (!in.IsOk() || !macro.ReadFile(in) || macro.m_operations.empty())
            return;
    }
    // A cancelled prompt still imports the macro, without a name.
    macro.m_name = wxGetTextFromUser(_("Imported Macro"), _("Macro Name"), macro.m_name, nullptr);
    // The shown step is stored before the list changes. With no macros yet there is no step to
    // store.
    if (m_editor.HasMacros())
        SaveCurrentMacroObject();
    m_editor.AppendMacro(std::move(macro));
    UpdateMacroList();
}

// The document's name lists are refilled even when nothing was copied, because the callers set
// their delete buttons from those lists right afterwards.
void CMacroSetupDialog::ImportIntoSheetFolder(const wxString& message, const wxString& wildcard,
                                              const wxString& closing)
{
    if (!m_document)
        return;
    CFileChooser::Request request;
    request.message = message;
    request.wildcard = wildcard;
    request.style = wxFD_OPEN | wxFD_FILE_MUST_EXIST;
    const CFileChooser::Answer answer = CFileChooser::Choose(this, request);
    if (answer.result != wxID_OK)
        return;
    CMacroFolderFiles folder(m_document->DataModule().GetMacroSheetFolder(), macro_notice::Tell);
    wxArrayString chosen;
    chosen.Add(answer.path);
    if (folder.Import(chosen) > 0 && !closing.empty())
        macro_notice::Tell(closing);
    m_document->GetlistofMediaFiles();
}

// The result is a reference, so the empty fallback is static and outlives the call.
const CMacroFileNames& CMacroSetupDialog::MacroFiles() const
{
    static const CMacroFileNames none;
    return m_document ? m_document->DataModule().GetMacroFileNames() : none;
}

const CStimulatorNames& CMacroSetupDialog::StimulatorNames() const
{
    static const CStimulatorNames start_up;
    return m_document ? m_document->DataModule().GetAcquisitionSettings().m_stimulator_names : start_up;
}

void CMacroSetupDialog::OnImportSheetButtonClick(wxCommandEvent&)
{
    ImportIntoSheetFolder(_("Import Macro Sheet file"), _("*.csv"),
                          _("Imported file are now available under Spreadsheet."));
    // The lists were refilled by the import, so this reads the folder's present state. Without a
    // document the list is empty and the button is disabled.
    m_delete_sheet_button->Enable(!MacroFiles().m_sheet_name_vector.empty());
}

void CMacroSetupDialog::OnImportStimFileButtonClick(wxCommandEvent&)
{
    ImportIntoSheetFolder(_("Import Stimulator Settings file"), _("*.zvostim"), wxString());
    m_delete_stim_button->Enable(!MacroFiles().m_stim_filename_vector.empty());
}

void CMacroSetupDialog::OnManageFilesButtonClick(wxCommandEvent&)
{
    CManageMediaFiles manager(this, m_document);
    manager.ShowModal();
    if (!MacroFiles().m_media_name_vector.empty())
        macro_notice::Tell(_("Imported Media Files are now available under Image & Media Operation"));
}

// `listed` has to refer to the document's own list, not to a copy: the refill below changes that
// list, and the dialog then offers the names as refilled.
void CMacroSetupDialog::DeleteFromSheetFolder(const wxArrayString& listed)
{
    if (!m_document)
        return;
    m_document->GetlistofMediaFiles();
    wxMultiChoiceDialog dialog(nullptr, _("Select the Macro files to Delete"), _("Delete Macro Files"), listed);
    if (dialog.ShowModal() == wxID_OK) {
        wxArrayInt selections = dialog.GetSelections();
        selections.Sort([](int* a, int* b) { return *a - *b; });
        wxArrayString chosen;
        // The selections are positions in `listed`, so the names are collected before the final
        // refill can move them.
        for (int entry : selections)
            chosen.Add(listed[static_cast<size_t>(entry)]);
        CMacroFolderFiles(m_document->DataModule().GetMacroSheetFolder(), macro_notice::Tell).Delete(chosen);
    }
    m_document->GetlistofMediaFiles();
}

void CMacroSetupDialog::OnDeleteSheetButtonClick(wxCommandEvent&)
{
    DeleteFromSheetFolder(MacroFiles().m_sheet_name_vector);
}

void CMacroSetupDialog::OnDeleteStimFileButtonClick(wxCommandEvent&)
{
    DeleteFromSheetFolder(MacroFiles().m_stim_filename_vector);
}
