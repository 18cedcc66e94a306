// The online XY panel in the main frame's "XY" pane.
#pragma once

#include <wx/panel.h>

// Created hidden with the frame; its XY plot comes with its own work. GUI thread only.
class COnlineXYpanel : public wxPanel
{
public:
    COnlineXYpanel(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                   const wxSize& size = wxDefaultSize, long style = 0);

    // Repaints the panel; its XY plot is drawn once it exists.
    void RedrawWindow() { Refresh(); }

private:
    wxDECLARE_CLASS(COnlineXYpanel);
};
