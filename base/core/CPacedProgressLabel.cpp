#include "CPacedProgressLabel.h"

#include "CZvoUiHook.h"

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
    CZvoUiHook::SetLabelText(m_label, text);
    const double now = m_now();
    if (m_repainted && now - m_last_repaint < REPAINT_SECONDS)
        return;
    m_repainted = true;
    m_last_repaint = now;
    CZvoUiHook::SafeYield();
}
