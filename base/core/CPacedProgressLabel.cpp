/*
 * Sets each text given to Show at once, but yields for a repaint only when Due allows it, and
 * times that yield to space out the next.
 */
#include "CPacedProgressLabel.h"

#include "CZvoUiHook.h"

#include <algorithm>
#include <chrono>
#include <utility>

namespace {
double PacedLabelSteadySeconds()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}
} // namespace

CPacedProgressLabel::CPacedProgressLabel(wxStaticText* label, std::function<double()> now)
    : m_label(label), m_now(now ? std::move(now) : std::function<double()>(PacedLabelSteadySeconds))
{
}

void CPacedProgressLabel::Show(const wxString& text)
{
    if (!m_label)
        return;
    // Comes before the pacing test, so the label holds the newest text even when the repaint is
    // skipped.
    CZvoUiHook::SetLabelText(m_label, text);
    const double now = m_now();
    if (!Due(now))
        return;
    m_repainted = true;
    CZvoUiHook::SafeYield();
    m_last_repaint = m_now();
    // A repaint of 0.03 s makes the next wait 0.12 s; one of 0.01 s keeps the minimum of 0.05 s.
    m_wait = std::max(REPAINT_SECONDS, WORK_PER_REPAINT * (m_last_repaint - now));
}

void CPacedProgressLabel::ShowIfDue(const std::function<wxString()>& text)
{
    if (m_label && Due(m_now()))
        Show(text());
}

bool CPacedProgressLabel::Due(double now) const
{
    return !m_repainted || now - m_last_repaint >= m_wait;
}
