/*
 * Forwards the engine's progress to a status bar and a gauge, skipping whichever is null.
 */
#include "CStatusBarProgress.h"

#include <wx/gauge.h>
#include <wx/statusbr.h>

void CStatusBarProgress::Start(const wxString& title, int maximum)
{
    // Without a positive maximum the gauge keeps its range and position.
    if (m_gauge && maximum > 0) {
        m_gauge->SetRange(maximum);
        m_gauge->SetValue(0);
    }
    Message(title);
}

void CStatusBarProgress::Step(int done)
{
    if (m_gauge)
        m_gauge->SetValue(done);
}

void CStatusBarProgress::Message(const wxString& text)
{
    if (m_bar)
        m_bar->SetStatusText(text, 0);
}
