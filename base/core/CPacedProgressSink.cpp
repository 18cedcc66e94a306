/*
 * Forwards reports to the wrapped sink and adds paced repaints after messages. The sink is held by
 * reference, so it must outlive this object.
 */
#include "CPacedProgressSink.h"

#include "CZvoUiHook.h"

#include <algorithm>
#include <chrono>
#include <utility>

namespace {
double PacedProgressSteadySeconds()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}
} // namespace

CPacedProgressSink::CPacedProgressSink(CProgressSink& shown, std::function<double()> now)
    : m_shown(shown), m_now(now ? std::move(now) : std::function<double()>(PacedProgressSteadySeconds))
{
}

void CPacedProgressSink::Message(const wxString& text)
{
    if (IsSilent())
        return;
    m_shown.Message(text);
    const double now = m_now();
    if (!Due(now))
        return;
    m_repainted = true;
    CZvoUiHook::SafeYield();
    m_last_repaint = m_now();
    // After a repaint of 0.02 s the next waits 0.08 s, which keeps repainting to about a fifth of
    // the time.
    m_wait = std::max(REPAINT_SECONDS, WORK_PER_REPAINT * (m_last_repaint - now));
}

void CPacedProgressSink::MessageIfDue(const std::function<wxString()>& text)
{
    // Message reads the clock again; as a steady clock never runs back, a text made here is still
    // due there.
    if (!IsSilent() && Due(m_now()))
        Message(text());
}

bool CPacedProgressSink::Due(double now) const
{
    return !m_repainted || now - m_last_repaint >= m_wait;
}
