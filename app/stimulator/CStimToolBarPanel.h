// The stimulator strip at the top of the main recording window.
#pragma once

#include <wx/panel.h>

// Created hidden by the main recording window; its output choice, protocol fields and apply
// button come with its own work. GUI thread only.
class CStimToolBarPanel : public wxPanel
{
public:
    CStimToolBarPanel(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                      const wxSize& size = wxDefaultSize, long style = 0);

private:
    wxDECLARE_CLASS(CStimToolBarPanel);
};
