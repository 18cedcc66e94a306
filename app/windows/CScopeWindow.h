// The scope window, one of the four windows of the main frame's centre pane.
#pragma once

#include <wx/event.h>
#include <wx/panel.h>

// The frame creates it hidden; its sweep display and commands come with its own work. GUI
// thread only.
class CScopeWindow : public wxPanel
{
public:
    CScopeWindow(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                 const wxSize& size = wxDefaultSize, long style = 0);

    // The window has no sweep chart yet: a cursor move has nothing to follow.
    void OnCursorsChange(wxCommandEvent&) {}
    // Takes the keyboard focus for the window's commands.
    void ActivateWindow() { SetFocus(); }
    // No sweep charts to size yet; a view change only repaints the window.
    void OnResetChSize() {}
    void OnViewChanged() { Refresh(); }

private:
    wxDECLARE_CLASS(CScopeWindow);
};
