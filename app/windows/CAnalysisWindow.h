// The analysis window, one of the four windows of the main frame's centre pane.
#pragma once

#include <wx/panel.h>

// The frame creates it hidden and shows it in place of the main recording window; its
// channel strips, function grid and commands come with its own work. GUI thread only.
class CAnalysisWindow : public wxPanel
{
public:
    CAnalysisWindow(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                    const wxSize& size = wxDefaultSize, long style = 0);

private:
    wxDECLARE_CLASS(CAnalysisWindow);
};
