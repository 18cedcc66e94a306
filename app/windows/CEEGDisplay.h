// The EEG display in the main frame's "EEG" pane.
#pragma once

#include <wx/panel.h>

// Created hidden with the frame; its montage and band-power table come with its own work.
// GUI thread only.
class CEEGDisplay : public wxPanel
{
public:
    CEEGDisplay(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = 0);

    // The display has no montage chart yet: a cursor move has nothing to follow.
    void OnCursorsChange() {}
    // Writes the edited montages back into the data module before a save. The display
    // holds no montage list of its own yet, so nothing has been edited here.
    void GetDataFromDialog() {}

private:
    wxDECLARE_CLASS(CEEGDisplay);
};
