// The engine's progress shown in a frame's status bar and gauge.
#pragma once

#include "CProgressSink.h"

class wxGauge;
class wxStatusBar;

// Messages go to the first field of the status bar, steps to the gauge; either may be
// missing. The frame's status line offers no way to stop the work: never cancelled. GUI
// thread only; the windows must outlive the object's use.
class CStatusBarProgress : public CProgressSink
{
public:
    CStatusBarProgress(wxStatusBar* bar, wxGauge* gauge) : m_bar(bar), m_gauge(gauge) {}

    // The title in the status bar, the gauge's range the maximum.
    void Start(const wxString& title, int maximum) override;
    void Step(int done) override;
    void Message(const wxString& text) override;
    bool Cancelled() const override { return false; }

private:
    wxStatusBar* m_bar;
    wxGauge* m_gauge;
};
