// The progress of a long pass, repainted at most every 50 ms.
#pragma once

#include "CProgressSink.h"

#include <wx/string.h>

#include <functional>

// Hands every report on to the sink it wraps, in order, but lets the window repaint (the safe
// yield of CZvoUiHook::ShowProgress) only after the first message and then when at least
// 50 ms have passed since the last repaint ended, and at least four times as long as that
// repaint took: a pass over thousands of cycles no longer spends most of its time repainting,
// even where a repaint greys and redraws many windows. Over a silent sink nothing is shown
// or repainted. GUI thread only.
class CPacedProgressSink : public CProgressSink
{
public:
    static constexpr double REPAINT_SECONDS = 0.050;
    static constexpr double WORK_PER_REPAINT = 4.0;

    // now: seconds of a steady clock; the default reads std::chrono::steady_clock.
    explicit CPacedProgressSink(CProgressSink& shown, std::function<double()> now = {});

    void Start(const wxString& title, int maximum) override { m_shown.Start(title, maximum); }
    void Step(int done) override { m_shown.Step(done); }
    // The text, then a repaint when one is due.
    void Message(const wxString& text) override;
    bool Cancelled() const override { return m_shown.Cancelled(); }
    wxString CurrentMessage() const override { return m_shown.CurrentMessage(); }
    bool IsSilent() const override { return m_shown.IsSilent(); }

    // The text only when it would repaint: a pass that has a text for each of many thousand
    // steps sets the few that can be seen. The text is made only then.
    void MessageIfDue(const std::function<wxString()>& text);

private:
    bool Due(double now) const;

    CProgressSink& m_shown;
    std::function<double()> m_now;
    double m_last_repaint = 0;
    double m_wait = REPAINT_SECONDS;
    bool m_repainted = false;
};
