// The frame's playback toggle, the external devices' set-up and enable commands, and the
// check marks of the enable items and of the value-bar panel items.
#include "CMainFrame.h"

#include "CAcquisitionModule.h"
#include "CPlxDocument.h"
#include "CProMainWindow.h"
#include "CzvoEyeTrackingDisplay.h"
#include "MainFrameIds.h"

#include <wx/timer.h>

namespace {

constexpr int PLAYBACK_PERIOD_MS = 50;

} // namespace

void CMainFrame::OnPlayBack(wxCommandEvent&)
{
    if (m_playback_timer) {
        m_playback_timer->Stop();
        delete m_playback_timer;
        m_playback_timer = nullptr;
        return;
    }
    m_playback_timer = new wxTimer(this, ID_PLAYBACK_TIMER);
    m_playback_timer->Start(PLAYBACK_PERIOD_MS, wxTIMER_CONTINUOUS);
}

void CMainFrame::OnExtDevSetupClicked(wxCommandEvent& event)
{
    const auto index = static_cast<EXT_DEV_INDEX>(event.GetId() - ID_EXT_DEV_SETUP_FIRST);
    // The set-up may rebuild the panes: the current view keeps the layout shown now.
    SaveViewPerspective();
    m_document->DataModule().SetupExtDevice(index);
    if (index == EXT_DEV_EYE_TRACKER && m_eye_tracking_pane_shown && m_eye_tracking_display)
        m_eye_tracking_display->UpdateDataIfNeeded(true);
}

void CMainFrame::OnExtDevEnableClicked(wxCommandEvent& event)
{
    m_document->DataModule().ToggleExtDevEnabled(static_cast<EXT_DEV_INDEX>(event.GetId() - ID_EXT_DEV_ENABLE_FIRST));
}

void CMainFrame::OnExtDevMenuEnableUpdate(wxUpdateUIEvent& event)
{
    event.Check(
        m_document->DataModule().IsExtDevEnabled(static_cast<EXT_DEV_INDEX>(event.GetId() - ID_EXT_DEV_ENABLE_FIRST)));
}

void CMainFrame::OnUpdateOnlineMCMenu(wxUpdateUIEvent& event)
{
    event.Check(m_main_window && m_main_window->IsMetabolicMCPanelVisible());
}

void CMainFrame::OnUpdateOnlinePVMenu(wxUpdateUIEvent& event)
{
    event.Check(m_main_window && m_main_window->IsPVLoopPanelVisible());
}

// Any of the eight blood-pressure panels checks the item.
void CMainFrame::OnUpdateOnlineBPMenu(wxUpdateUIEvent& event)
{
    event.Check(m_main_window && m_main_window->IsBPPanelVisible() != 0);
}
