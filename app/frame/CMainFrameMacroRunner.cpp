// The main frame's macro runner: the engine's runner works through the frame's services;
// the frame starts it from the macro commands, the timer and the detected events.
#include "CMacroRunner.h"
#include "CMainFrame.h"
#include "CMainFrameMacroServices.h"

#include "CPlxDocument.h"
#include "CProMainWindow.h"
#include "CTraceLog.h"
#include "MainFrameIds.h"

#include <wx/timer.h>

CMacroRunner& CMainFrame::Runner()
{
    if (!m_macro_runner) {
        m_macro_services = std::make_unique<CMainFrameMacroServices>(*this);
        m_macro_runner = std::make_unique<CMacroRunner>(*m_macro_services);
    }
    return *m_macro_runner;
}

void CMainFrame::StopMacro(bool update_toolbar)
{
    Runner().StopMacro(update_toolbar);
}

void CMainFrame::RunMacro(int index)
{
    Runner().RunMacro(index);
}

void CMainFrame::ProcessMacroObject()
{
    Runner().ProcessMacroObject();
}

void CMainFrame::OnEventDetected(int event_index)
{
    CTraceLog::Append(wxString::Format(wxT("CMainFrame::OnEventDetected(%d):\n"), event_index));
    Runner().OnEventDetected(event_index);
}

void CMainFrame::OnRunMacro(wxCommandEvent& event)
{
    UpdateMacroSheets();
    RunMacro(event.GetId() - ID_MACRO_OFF - 1);
}

// A message step's window is polled until it closes; a parameter wait tests its value.
void CMainFrame::OnMacroTimer(wxTimerEvent&)
{
    Runner().OnTimer();
}
