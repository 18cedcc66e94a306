// The macro editor's command page of Image & Media steps.
#pragma once

#include "CMacroStepPage.h"

class wxChoice;
class wxCommandEvent;
class wxStaticText;
class wxTextCtrl;

// A picture, sound or video of the document's media folder: I0 says where its name comes
// from (0 a wildcard pattern, 1 a column of the current sheet row, 2 and up that entry's
// file), S0 holds the pattern, the column number or the file name.
class CMacroImagePanel : public CMacroStepPage
{
    wxDECLARE_DYNAMIC_CLASS(CMacroImagePanel);
    wxDECLARE_EVENT_TABLE();

public:
    enum
    {
        ID_MEDIA = 10050,
        ID_PATTERN = 10051,
        ID_COLUMN_LABEL = 10564,
    };
    enum Source
    {
        WILDCARD = 0,
        SPREADSHEET = 1,
        FIRST_FILE = 2,
    };

    CMacroImagePanel() = default;
    CMacroImagePanel(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                     const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);

    void LoadMacroObject(CMacroObject* step) override;
    void SaveMacroObject(CMacroObject* step) override;

    void OnImageChoiceSelected(wxCommandEvent& event);
    // The pattern field shows for a pattern or a column, the label for a column.
    void ImageChoiceChanged();

    wxChoice* m_media_choice = nullptr;
    wxStaticText* m_column_label = nullptr;
    wxTextCtrl* m_pattern = nullptr;

protected:
    void CreateControls() override;

private:
    // The two fixed entries, then the media folder's files as last listed.
    void FillEntries();
    // A stored file that the media folder no longer lists: it gets an entry of its own,
    // and while that entry is selected the step is saved with its stored index and name.
    void KeepUnlistedFile(int stored_index, const wxString& name);

    int m_unlisted_entry = wxNOT_FOUND;
    int m_unlisted_index = 0;
};
