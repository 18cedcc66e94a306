// A metabolic value bar of the main recording window.
#pragma once

#include <wx/panel.h>

// Shows the online data 10 (breath by breath) or 11 (mixing chamber); created hidden, its
// value grid and set-up come with its own work. GUI thread only.
class CMetabolicBarPanel : public wxPanel
{
public:
    CMetabolicBarPanel(wxWindow* parent, int online_data, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                       const wxSize& size = wxDefaultSize, long style = 0);
    // True rebuilds the grid from the stored settings; false opens the set-up dialog
    // first. False: the bar is not to be shown.
    bool SetupMetabolicBar(bool rebuild_only);
    // The bar has no value grid yet: there is nothing to bring up to date.
    void UpdateMetabolicBYBValues() {}

    int GetOnlineData() const { return m_online_data; }

private:
    int m_online_data = 10;
    wxDECLARE_CLASS(CMetabolicBarPanel);
};
