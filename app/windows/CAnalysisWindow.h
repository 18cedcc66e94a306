// The analysis window, one of the four windows of the main frame's centre pane.
#pragma once

#include <wx/event.h>
#include <wx/panel.h>

// The frame creates it hidden and shows it in place of the main recording window; its
// channel strips, function grid and commands come with its own work. GUI thread only.
class CAnalysisWindow : public wxPanel
{
public:
    CAnalysisWindow(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                    const wxSize& size = wxDefaultSize, long style = 0);

    // The window has no charts yet: cursor commands have nothing to move.
    void OnCursorsChange(wxCommandEvent&) {}
    void SetDualCursors() {}
    // Takes the keyboard focus for the window's commands.
    void ActivateWindow() { SetFocus(); }
    // No channel strips to size yet; a view change only repaints the window.
    void OnResetChSize() {}
    void OnViewChanged() { Refresh(); }

private:
    wxDECLARE_CLASS(CAnalysisWindow);
};
