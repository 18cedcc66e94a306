// The frame's toggles of its toolbars, the status bar and the main recording window's
// panels, with the check marks of the toolbar items.
#include "CMainFrame.h"
#include "CProMainWindow.h"

#include "CAcquisitionSettings.h"
#include "CMainWinChView.h"
#include "COnlineXYpanel.h"
#include "CPlxDocument.h"
#include "CTraceLog.h"
#include "MainFrameIds.h"

#include <wx/aui/auibar.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/statusbr.h>

// ---- Toolbars.

void CMainFrame::SetToolBarBit(uint64_t bit, bool on)
{
    // All toolbars share one word, so it is read, changed in one bit and written back: 0xC000 with
    // bit 0x4000 switched off becomes 0x8000.
    const uint64_t word = m_document->ToolbarVisibility();
    m_document->SetToolbarVisibility(on ? (word | bit) : (word & ~bit));
}

// Returns the new state, which the callers pass on to SetToolBarBit. The toolbar must not be null;
// the callers check that.
bool CMainFrame::ToggleToolBarPane(wxAuiToolBar* toolbar, bool may_float)
{
    // This is a reference into the manager, so Show and Float change the stored pane, but the
    // screen follows only at Update below.
    wxAuiPaneInfo& pane = m_aui_manager.GetPane(toolbar);
    const bool show = !pane.IsShown();
    pane.Show(show);
    if (show && may_float) {
        // Lays out the tools first, so that the width measured next is that of the finished
        // toolbar.
        toolbar->Realize();
        const int x = toolbar->GetScreenPosition().x;
        const int w = toolbar->GetSize().GetWidth();
        const int frame_x = GetScreenPosition().x;
        const int frame_w = GetSize().GetWidth();
        // Floats a toolbar that runs past the frame's right edge. With the frame at 100 and 800
        // wide the limit is 900: a toolbar at 700 and 250 wide ends at 949 and floats, while one
        // 201 wide ends at 900 and stays docked.
        if (frame_x + frame_w < x + w - 1) {
            pane.Float();
            toolbar->Realize();
        }
    }
    m_aui_manager.Update();
    return show;
}

// Each bit follows the toolbar both ways, so that the next view change keeps a toolbar the
// user hid hidden.
void CMainFrame::OnToolBarMain(wxCommandEvent&)
{
    CTraceLog::Append(wxT("CMainFrame::OnToolBarMain\n"));
    // Unlike the other two, the main toolbar is not allowed to float when it doesn't fit.
    if (m_main_toolbar)
        SetToolBarBit(0x4000, ToggleToolBarPane(m_main_toolbar, false));
}

void CMainFrame::OnToolBarViews(wxCommandEvent&)
{
    CTraceLog::Append(wxT("CMainFrame::OnToolBarViews\n"));
    if (m_views_toolbar)
        SetToolBarBit(0x8000, ToggleToolBarPane(m_views_toolbar, true));
}

void CMainFrame::OnToolBarMacro(wxCommandEvent&)
{
    CTraceLog::Append(wxT("CMainFrame::OnToolBarMacro\n"));
    if (m_macro_toolbar)
        SetToolBarBit(0x20000, ToggleToolBarPane(m_macro_toolbar, true));
}

void CMainFrame::OnUpdateToolBarMain(wxUpdateUIEvent& event)
{
    // The check mark is read from the pane itself, not from the visibility word, so it shows what
    // the manager currently holds.
    if (m_main_toolbar)
        event.Check(m_aui_manager.GetPane(m_main_toolbar).IsShown());
}

void CMainFrame::OnUpdateToolBarViews(wxUpdateUIEvent& event)
{
    if (m_views_toolbar)
        event.Check(m_aui_manager.GetPane(m_views_toolbar).IsShown());
}

void CMainFrame::OnUpdateToolBarMacro(wxUpdateUIEvent& event)
{
    if (m_macro_toolbar)
        event.Check(m_aui_manager.GetPane(m_macro_toolbar).IsShown());
}

void CMainFrame::OnStatusbarClick(wxCommandEvent&)
{
    CTraceLog::Append(wxT("CMainFrame::OnStatusbarClick\n"));
    if (!m_status_bar)
        return;
    m_status_bar->Show(!m_status_bar->IsShown());
    // Showing or hiding the bar doesn't lay out the frame again by itself; the size event makes it
    // share out the space anew.
    SendSizeEvent();
}

// ---- Panels of the main recording window.

void CMainFrame::OnToggleChannelBar(wxCommandEvent&)
{
    CTraceLog::Append(wxT("CMainFrame::OnToggleChannelBar\n"));
    if (m_window_mode != 0 || !m_main_window)
        return;
    // The menu mark takes the state the main window reports back, so no second flag has to be kept
    // in step.
    const bool shown = m_main_window->OnShowChannelBar(-1);
    // Check needs an existing item, so the menu is searched for it first.
    if (m_view_menu && m_view_menu->FindItem(ID_TOGGLE_CHANNEL_BAR))
        m_view_menu->Check(ID_TOGGLE_CHANNEL_BAR, shown);
}

void CMainFrame::OnVoltmeterPanel(wxCommandEvent&)
{
    CTraceLog::Append(wxT("CMainFrame::OnVoltmeterPanel\n"));
    // The view is fetched afresh before its flags are written, so the change lands in the
    // document's current view.
    m_current_view = &m_document->GetCurrentView();
    // The member flag decides and bit 0x2 of the view copies it. Both must be set before the
    // visibility update below.
    m_voltmeter_shown = !m_voltmeter_shown;
    if (m_voltmeter_shown)
        m_current_view->m_show_flags |= 0x2;
    else
        m_current_view->m_show_flags &= ~0x2u;
    UpdateVoltmeterVisibility();
}

void CMainFrame::OnOnlineXYPanel(wxCommandEvent&)
{
    CTraceLog::Append(wxT("CMainFrame::OnOnlineXYPanel\n"));
    m_current_view = &m_document->GetCurrentView();
    if (!m_online_xy_panel)
        return;
    wxAuiPaneInfo& pane = m_aui_manager.GetPane(m_online_xy_panel);
    // Here the pane's own state decides, and bit 0x1 of the view follows it.
    const bool show = !pane.IsShown();
    pane.Show(show);
    if (show) {
        m_online_xy_panel->RedrawWindow();
        m_current_view->m_show_flags |= 0x1;
    } else {
        m_current_view->m_show_flags &= ~0x1u;
    }
    m_aui_manager.Update();
}

void CMainFrame::OnStimPreferences(wxCommandEvent&)
{
    CTraceLog::Append(wxT("CMainFrame::OnStimPreferences\n"));
    if (!m_main_window)
        return;
    const std::vector<CChannelUnitsSettings>* outputs = m_document->GetAcquisitionSettings().UnitsOfKind(1);
    // A null list and an empty one both count as having no outputs.
    const bool has_outputs = outputs && !outputs->empty();
    // Hiding comes first: a visible panel is closed, and without outputs the panel is kept hidden
    // with no message. The box below appears only when outputs exist and the main window still
    // refuses to show the panel.
    if (m_main_window->IsStimPanelVisible() || !has_outputs) {
        m_main_window->OnShowStimulatorPanel(false);
        return;
    }
    if (!m_main_window->OnShowStimulatorPanel(true))
        wxMessageBox(_("No Stimulators have been enabled. Please setup the stimulators in the Preferences Dialog."),
                     _("Message"), wxOK, this);
}

// ---- Value bars: each command switches its own bar and leaves the others alone.

void CMainFrame::OnPVLoopPanel(wxCommandEvent&)
{
    // The present state is asked of the main window at each command, so the frame keeps no flag of
    // its own for this bar.
    if (m_main_window)
        m_main_window->OnShowPVLoopPanel(!m_main_window->IsPVLoopPanelVisible(), true);
}

void CMainFrame::OnBPPanel(wxCommandEvent& event)
{
    // The command's distance from the first id is the bar number, 0 to 7; anything else is ignored
    // before it can be used as a shift.
    const int n = event.GetId() - ID_BP_PANEL_FIRST;
    if (!m_main_window || n < 0 || n > 7)
        return;
    // The main window returns one bit per bar. With 0x05, bars 0 and 2 are shown: for n = 2 the
    // shift leaves 1, so that bar is hidden, while n = 1 gives 0 and shows bar 1.
    const bool shown = (m_main_window->IsBPPanelVisible() >> n) & 1u;
    m_main_window->OnShowBPPanel(n, !shown, true);
}

void CMainFrame::OnMetabolicPanel(wxCommandEvent&)
{
    if (m_main_window)
        m_main_window->OnShowMetabolicPanel(!m_main_window->IsMetabolicPanelVisible(), true);
}

void CMainFrame::OnMetabolicMCPanel(wxCommandEvent&)
{
    if (m_main_window)
        m_main_window->OnShowMetabolicMCPanel(!m_main_window->IsMetabolicMCPanelVisible(), true);
}

void CMainFrame::OnOSBPanel(wxCommandEvent&)
{
    if (m_main_window)
        m_main_window->OnShowOSBPanel(!m_main_window->IsOSBPanelVisible(), true);
}
