// What the analysis, scope and Fourier windows of the main frame's centre pane share: the
// deferred redraw.
#pragma once

#include <wx/bitmap.h>
#include <wx/panel.h>

#include <array>

class wxIdleEvent;
class wxSizer;
class wxStaticText;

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

    static constexpr int NUM_TIME_LABELS = 5;
    using TimeLabels = std::array<wxStaticText*, NUM_TIME_LABELS>;

protected:
    // What a redraw repaints beyond what its drawing refreshed on its own: the whole window
    // unless a window knows that its controls repaint themselves as they change.
    virtual void RefreshGraph() { Refresh(); }
    // The row of the display window's time labels under the charts: a 20-pixel spacer,
    // then labels first_id ... first_id + 4 (left, centred, wide centred, centred, right).
    void AddTimeLabels(wxSizer* column, int first_id, TimeLabels& labels);
    // The five time texts of the display window into the labels, in order.
    static void ShowTimeLabels(const wxArrayString& texts, TimeLabels& labels);
    // The window as shown, with the picture of one of its charts drawn over it at `at`: the
    // screen gives nothing back for parts it never showed.
    wxBitmap PictureWith(const wxBitmap& part, const wxPoint& at);

private:
    wxDECLARE_CLASS(CCentreWindow);
};
