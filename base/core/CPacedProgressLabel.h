// A progress label of a long pass that repaints at most every 50 ms.
#pragma once

#include <wx/string.h>

#include <functional>

class wxStaticText;

// Sets every progress text on the label, in order, but lets the window repaint (the safe
// yield of CZvoUiHook::ShowProgress) only for the first text and then when at least 50 ms
// have passed since the last repaint ended, and at least four times as long as that repaint
// took: a pass over thousands of cycles no longer spends most of its time repainting, even
// where a repaint greys and redraws many windows. Nothing at all for a null label. GUI
// thread only.
class CPacedProgressLabel
{
public:
    static constexpr double REPAINT_SECONDS = 0.050;
    static constexpr double WORK_PER_REPAINT = 4.0;

    // now: seconds of a steady clock; the default reads std::chrono::steady_clock.
    explicit CPacedProgressLabel(wxStaticText* label, std::function<double()> now = {});

    void Show(const wxString& text);
    // The text only when it would repaint: a pass that has a text for each of many thousand
    // steps sets the few that can be seen. The text is made only then.
    void ShowIfDue(const std::function<wxString()>& text);
    wxStaticText* Label() const { return m_label; }

private:
    bool Due(double now) const;

    wxStaticText* m_label;
    std::function<double()> m_now;
    double m_last_repaint = 0;
    double m_wait = REPAINT_SECONDS;
    bool m_repainted = false;
};
