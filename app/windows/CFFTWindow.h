// The Fourier window, one of the four windows of the main frame's centre pane.
#pragma once

#include <wx/panel.h>

// The frame creates it hidden; its power chart and commands come with its own work. GUI
// thread only.
class CFFTWindow : public wxPanel
{
public:
    CFFTWindow(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
               const wxSize& size = wxDefaultSize, long style = 0);

    // Takes the keyboard focus for the window's commands.
    void ActivateWindow() { SetFocus(); }
    // No power chart to size yet.
    void OnResetChSize() {}

private:
    wxDECLARE_CLASS(CFFTWindow);
};
