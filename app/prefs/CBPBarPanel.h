// One of the eight blood-pressure value bars of the main recording window.
#pragma once

#include <wx/panel.h>

// Bar n (0 to 7) shows the online data 2 + n; created hidden, its value grid and set-up come
// with its own work. GUI thread only.
class CBPBarPanel : public wxPanel
{
public:
    CBPBarPanel(int bar, wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                const wxSize& size = wxDefaultSize, long style = 0);

    int GetBar() const { return m_bar; }
    // True rebuilds the grid from the stored settings; false opens the set-up dialog
    // first. False: the bar is not to be shown.
    bool SetupBPBar(bool rebuild_only);
    // The bar has no value grid yet: there is nothing to bring up to date.
    void UpdateBPValues() {}

private:
    int m_bar = 0;
    wxDECLARE_CLASS(CBPBarPanel);
};
