// The main frame's events, bound at creation, and the labels of its commands.
#include "CMainFrame.h"
#include "CProMainWindow.h"

#include "CEEGDisplay.h"
#include "CMainFrameCommands.h"
#include "MainFrameIds.h"

#include <wx/aui/auibar.h>
#include <wx/menu.h>

wxIMPLEMENT_CLASS(CMainFrame, wxFrame);

void CMainFrame::BindWindowEvents()
{
    CMainFrameCommands::Bind(*this);
    Bind(wxEVT_SIZE, &CMainFrame::OnSize, this);
    Bind(wxEVT_CLOSE_WINDOW, &CMainFrame::OnExit, this);
    Bind(wxEVT_IDLE, &CMainFrame::OnIdle, this);
    Bind(wxEVT_AUI_PANE_CLOSE, &CMainFrame::OnPaneClose, this);
    for (const wxEventTypeTag<wxScrollEvent>& scroll :
         {wxEVT_SCROLL_TOP, wxEVT_SCROLL_BOTTOM, wxEVT_SCROLL_LINEUP, wxEVT_SCROLL_LINEDOWN, wxEVT_SCROLL_PAGEUP,
          wxEVT_SCROLL_PAGEDOWN, wxEVT_SCROLL_THUMBTRACK, wxEVT_SCROLL_THUMBRELEASE, wxEVT_SCROLL_CHANGED})
        Bind(scroll, &CMainFrame::OnScroll, this, ID_TIME_SCROLLBAR);
    Bind(wxEVT_TIMER, &CMainFrame::OnExtDevRecordTimer, this, ID_EXT_DEVICE_TIMER);
    Bind(wxEVT_TIMER, &CMainFrame::OnPlayBackTimer, this, ID_PLAYBACK_TIMER);
    Bind(wxEVT_TIMER, &CMainFrame::OnMacroTimer, this, ID_MACRO_TIMER);
}

wxString CMainFrame::GetCommandLabel(int id) const
{
    if (wxMenuBar* bar = GetMenuBar()) {
        if (wxMenuItem* item = bar->FindItem(id)) {
            const wxString label = item->GetItemLabelText().Strip(wxString::both);
            if (!label.empty())
                return label;
        }
    }
    for (wxAuiToolBar* toolbar : {m_main_toolbar, m_views_toolbar, m_macro_toolbar}) {
        if (!toolbar)
            continue;
        if (wxAuiToolBarItem* tool = toolbar->FindTool(id)) {
            if (!tool->GetLabel().empty())
                return tool->GetLabel();
            if (!tool->GetShortHelp().empty())
                return tool->GetShortHelp();
        }
    }
    if (const CFrameCommand* row = CMainFrameCommands::Find(id, CFrameCommand::ALL_KINDS))
        return wxMenuItem::GetLabelText(wxGetTranslation(row->label)).Strip(wxString::both);
    return wxString::Format(wxT("#%d"), id);
}

// New acquisition settings reach the main recording window and a shown EEG pane, then the
// views follow them.
void CMainFrame::OnAcqSettingsChanged()
{
    if (m_main_window)
        m_main_window->OnAcqSettingsChanged();
    if (m_eeg_pane_shown && m_eeg_display)
        m_eeg_display->UpdateEEGMontages();
    ViewChanged();
}
