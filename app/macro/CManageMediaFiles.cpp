/*
 * Shows the media folder's file names in a list box and lets the user import, delete and export
 * them. The document owns the names, and the dialog reads them through MediaNames whenever it
 * fills the box. Import and delete follow one path: change the folder through CMacroFolderFiles,
 * have the document refill its lists, then show them again with ShowMediaNames. A null document
 * gives an empty list, and import and delete then do nothing.
 */
#include "CManageMediaFiles.h"

#include "CMacroFolderFiles.h"
#include "CMacroObject.h"
#include "CFileChooser.h"
#include "CPlxDocument.h"
#include "MacroNotice.h"

#include <wx/button.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/listbox.h>
#include <wx/sizer.h>

wxIMPLEMENT_DYNAMIC_CLASS(CManageMediaFiles, CZvoDialog);

// Makes the object without a window, as wxWidgets' dynamic creation needs; Create has to follow
// before the dialog can be shown.
CManageMediaFiles::CManageMediaFiles()
{
    Init();
}

CManageMediaFiles::CManageMediaFiles(wxWindow* parent, CPlxDocument* document, wxWindowID id, const wxString& caption,
                                     const wxPoint& pos, const wxSize& size, long style)
{
    Init();
    Create(parent, document, id, caption, pos, size, style);
}

bool CManageMediaFiles::Create(wxWindow* parent, CPlxDocument* document, wxWindowID id, const wxString& caption,
                               const wxPoint& pos, const wxSize& size, long style)
{
    // Stored before the window is built, because CreateControls fills the list box from
    // MediaNames, which is empty while m_document is null.
    m_document = document;
    return CreateDialog(parent, id, caption, pos, size, style);
}

void CManageMediaFiles::Init()
{
    m_media_list = nullptr;
}

void CManageMediaFiles::CreateControls()
{
    auto* column = new wxBoxSizer(wxVERTICAL);
    SetSizer(column);
    column->Add(new wxButton(this, ID_IMPORT, _("Import Files")), 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    m_media_list = new wxListBox(this, ID_MEDIA_LIST, wxDefaultPosition, wxSize(-1, 400), MediaNames(), wxLB_EXTENDED);
    column->Add(m_media_list, 1, wxEXPAND | wxALL, 5);
    column->Add(new wxButton(this, ID_DELETE, _("Delete Selected Files")), 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    column->Add(new wxButton(this, ID_SAVE_NAMES, _("Save Media Filenames")), 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    AddButtonRow(this, column, wxALIGN_CENTER_HORIZONTAL | wxALL, {wxID_OK});
}

// Returns a reference into the document's lists, so a refill shows through it; the fallback is
// static to stay valid after the return.
const wxArrayString& CManageMediaFiles::MediaNames() const
{
    static const wxArrayString none;
    return m_document ? m_document->DataModule().GetMacroFileNames().m_media_name_vector : none;
}

void CManageMediaFiles::ShowMediaNames()
{
    m_media_list->Clear();
    if (!MediaNames().empty())
        m_media_list->Append(MediaNames());
}

void CManageMediaFiles::OnImportFilesButtonClick(wxCommandEvent&)
{
    if (!m_document)
        return;
    CFileChooser::Request request;
    request.message = _("Import Media files");
    request.style = wxFD_OPEN | wxFD_FILE_MUST_EXIST | wxFD_MULTIPLE;
    const CFileChooser::Answer answer = CFileChooser::Choose(this, request);
    if (answer.result != wxID_OK)
        return;
    CMacroFolderFiles(m_document->DataModule().GetMediaFolder(), macro_notice::Tell).Import(answer.paths);
    // The order matters: the document rereads the folder first, and ShowMediaNames then copies its
    // names into the box. The other way round the box would show the names from before the import.
    m_document->GetlistofMediaFiles();
    ShowMediaNames();
}

void CManageMediaFiles::OnDeleteButtonClick(wxCommandEvent&)
{
    if (!m_document)
        return;
    m_document->GetlistofMediaFiles();
    wxArrayInt selections;
    m_media_list->GetSelections(selections);
    // The names come from the list box, not from MediaNames, since the refill above may have
    // shifted the document's list. If the box shows a, b, c and a has vanished from the folder,
    // position 1 is still b in the box but c in the document's list.
    wxArrayString chosen;
    for (int entry : selections)
        chosen.Add(m_media_list->GetString(static_cast<unsigned>(entry)));
    CMacroFolderFiles(m_document->DataModule().GetMediaFolder(), macro_notice::Tell).Delete(chosen);
    m_document->GetlistofMediaFiles();
    ShowMediaNames();
}

// Needs no document: the names are then an empty list. The names written are the document's,
// whatever is selected in the box.
void CManageMediaFiles::OnSaveFilenamesButtonClick(wxCommandEvent&)
{
    CFileChooser::Request request;
    request.message = _("Choose a file");
    request.file_name = _("Export Media Names");
    request.wildcard = _("Comma Separated Text File (*.csv)|*.csv");
    request.style = wxFD_SAVE;
    const CFileChooser::Answer answer = CFileChooser::Choose(this, request);
    if (answer.result != wxID_OK)
        return;
    const wxString& path = answer.path;
    // A names file that cannot be written is reported, and an older one stays as it was.
    if (!CMacroFolderFiles::WriteNames(path, MediaNames())) {
        macro_notice::TellNotWritten(this, path);
        return;
    }
    macro_notice::Tell(_("Filename saved to file."));
}

// clang-format off
wxBEGIN_EVENT_TABLE(CManageMediaFiles, CZvoDialog)
    EVT_BUTTON(CManageMediaFiles::ID_IMPORT, CManageMediaFiles::OnImportFilesButtonClick)
    EVT_BUTTON(CManageMediaFiles::ID_DELETE, CManageMediaFiles::OnDeleteButtonClick)
    EVT_BUTTON(CManageMediaFiles::ID_SAVE_NAMES, CManageMediaFiles::OnSaveFilenamesButtonClick)
wxEND_EVENT_TABLE()
    // clang-format on
