// What the analysis, scope and Fourier windows of the main frame's centre pane share: the
// deferred redraw.
#pragma once

#include <wx/panel.h>

class wxIdleEvent;

// UpdateGraph(false) only raises the redraw flag and wakes the idle pass, which draws;
// UpdateGraph(true) draws at once. GUI thread only.
class CCentreWindow : public wxPanel
{
public:
    CCentreWindow(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style);

    // Draws at once when now, otherwise at the next idle pass.
    void UpdateGraph(bool now);
    // Draws the window now and lowers the redraw flag.
    virtual void DrawGraph();
    virtual void OnIdle(wxIdleEvent& event);

    // A redraw is due at the next idle pass.
    bool m_redraw_needed = false;
    // Redraws done, for the frame's tests.
    unsigned long m_draw_count = 0;

private:
    wxDECLARE_CLASS(CCentreWindow);
};
