// The pressure-volume loop value bar of the main recording window.
#pragma once

#include <wx/panel.h>

// Created hidden; its value grid and set-up come with its own work. GUI thread only.
class CPVLoopBarPanel : public wxPanel
{
public:
    CPVLoopBarPanel(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                    const wxSize& size = wxDefaultSize, long style = 0);

    // Set while a file is taken over: the bar's set-up then only rebuilds its grid.
    static bool m_setup_dialog_open;
    // True rebuilds the grid from the stored settings (so does any call while
    // m_setup_dialog_open is set); false opens the set-up dialog first. False: the bar is
    // not to be shown.
    bool SetupPVLoop(bool rebuild_only);
    // The bar has no value grid yet: there is nothing to bring up to date.
    void UpdatePVLoopValues() {}

private:
    wxDECLARE_CLASS(CPVLoopBarPanel);
};
