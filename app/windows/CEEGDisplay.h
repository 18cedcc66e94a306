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

private:
    wxDECLARE_CLASS(CEEGDisplay);
};
