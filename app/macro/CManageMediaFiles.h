// The manager of the document's media folder.
#pragma once

#include "CZvoDialog.h"

#include <wx/arrstr.h>

class CPlxDocument;
class wxCommandEvent;
class wxListBox;

// Lists the pictures, sounds and videos that Image & Media steps show, copies further
// files into the media folder, deletes the selected ones and writes the names to a text
// file. It works on the folder at once, whatever becomes of the preferences afterwards,
// and keeps no names of its own: after each change it refills the program's name lists
// from the folder and shows the media list again.
class CManageMediaFiles : public CZvoDialog
{
    wxDECLARE_DYNAMIC_CLASS(CManageMediaFiles);
    wxDECLARE_EVENT_TABLE();

public:
    enum
    {
        ID_MANAGE_MEDIA_FILES = 10000,
        ID_MEDIA_LIST = 10001,
        ID_IMPORT = 10002,
        ID_DELETE = 10003,
        ID_SAVE_NAMES = 10004,
    };

    CManageMediaFiles();
    CManageMediaFiles(wxWindow* parent, CPlxDocument* document, wxWindowID id = ID_MANAGE_MEDIA_FILES,
                      const wxString& caption = _("ManageMediaFiles"), const wxPoint& pos = wxDefaultPosition,
                      const wxSize& size = wxSize(400, 300),
                      long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER | wxTAB_TRAVERSAL);

    bool Create(wxWindow* parent, CPlxDocument* document, wxWindowID id = ID_MANAGE_MEDIA_FILES,
                const wxString& caption = _("ManageMediaFiles"), const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxSize(400, 300),
                long style = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER | wxTAB_TRAVERSAL);

    void Init();

    void OnImportFilesButtonClick(wxCommandEvent& event);
    void OnDeleteButtonClick(wxCommandEvent& event);
    void OnSaveFilenamesButtonClick(wxCommandEvent& event);

    wxListBox* m_media_list = nullptr;

protected:
    void CreateControls() override;

private:
    // The media list again from the document's list of media names.
    void ShowMediaNames();
    // The document's media file names; none without a document.
    const wxArrayString& MediaNames() const;

    CPlxDocument* m_document = nullptr;
};
