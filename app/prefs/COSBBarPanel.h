// The vital-signs value bar of the main recording window.
#pragma once

#include <wx/panel.h>

// Created hidden; its value grid and set-up come with its own work. GUI thread only.
class COSBBarPanel : public wxPanel
{
public:
    COSBBarPanel(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                 const wxSize& size = wxDefaultSize, long style = 0);
    // True rebuilds the grid from the stored settings; false opens the set-up dialog
    // first. False: the bar is not to be shown.
    bool Setup(bool rebuild_only);
    // The bar has no value grid yet: there is nothing to bring up to date.
    void UpdateOSBValues() {}

private:
    wxDECLARE_CLASS(COSBBarPanel);
};
