// The pressure-volume loop value bar of the main recording window.
#pragma once

#include <wx/panel.h>

// Created hidden; its value grid and set-up come with its own work. GUI thread only.
class CPVLoopBarPanel : public wxPanel
{
public:
    CPVLoopBarPanel(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                    const wxSize& size = wxDefaultSize, long style = 0);

private:
    wxDECLARE_CLASS(CPVLoopBarPanel);
};
