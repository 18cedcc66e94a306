// The analysis window, one of the four windows of the main frame's centre pane.
#pragma once

#include "CCentreWindow.h"

#include <wx/event.h>

// The frame creates it hidden and shows it in place of the main recording window; its
// channel strips, function grid and commands come with its own work. GUI thread only.
class CAnalysisWindow : public CCentreWindow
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
    // Applies the current view: with no charts yet, only a redraw is due.
    void OnViewChanged() { m_redraw_needed = true; }
    // A new file changes nothing the window keeps.
    void OnFileChanged() {}

private:
    wxDECLARE_CLASS(CAnalysisWindow);
};
