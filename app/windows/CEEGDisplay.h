// The EEG display in the main frame's "EEG" pane.
#pragma once

#include <wx/panel.h>
#include <wx/string.h>

// Created hidden with the frame; its montage and band-power table come with its own work.
// GUI thread only.
class CEEGDisplay : public wxPanel
{
public:
    CEEGDisplay(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = 0);

    // The display has no montage chart yet: a cursor move has nothing to follow.
    void OnCursorsChange() {}
    // Appends the band-power table from `first_row` on (-1 the column labels), each cell
    // followed by `separator`. The display has no table yet: nothing is appended.
    void GetTableString(wxString& text, wxString separator, int first_row);
    // Writes the edited montages back into the data module before a save. The display
    // holds no montage list of its own yet, so nothing has been edited here.
    void GetDataFromDialog() {}

private:
    wxDECLARE_CLASS(CEEGDisplay);
};
