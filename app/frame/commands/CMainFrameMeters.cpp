// The meter tiles of the main frame: a meter added to the current view, the default view's
// rule for changing a view, and the refresh of the tiles' read-outs.
#include "CMainFrame.h"

#include "COnlineXYpanel.h"

#include "AppResources.h"
#include "CMainWinChView.h"
#include "CPlxDocument.h"
#include "CTraceLog.h"
#include "Dspl_Channel_info.h"
#include "zvoVoltText.h"

#include <wx/aui/framemanager.h>
#include <wx/msgdlg.h>

namespace {

// The display kind of a meter with a valid range; its tile is highlighted only outside it.
constexpr int METER_RANGE_ALARM = 3;

} // namespace

bool CMainFrame::MakeCurrentViewEditable()
{
    if (m_document->CurrentViewIndex() > 0)
        return true;
    if (m_document->MainWindowViews().size() <= 1) {
        wxMessageBox(_("Default View Cannot be modified. Creating a new View."), _("Create View"), wxOK, this);
        m_document->DuplicateView();
        return true;
    }
    wxMessageBox(_("Default View cannot be modified. Please choose a different View."), _("Edit View"), wxOK, this);
    return false;
}

void CMainFrame::AddVoltmeter(int mapped_index)
{
    CTraceLog::Append(wxString::Format(wxT("CMainFrame::AddVoltmeter(%d)\n"), mapped_index));
    if (!m_document || !MakeCurrentViewEditable())
        return;
    Dspl_Channel_info entry(mapped_index);
    wxString title;
    if (!AppResources::GetVoltmeterSettings(m_document, this, entry, title))
        return;
    m_current_view = &m_document->GetCurrentView();
    entry.m_p_dspl_channel = m_document->FindDsplChannelByMappedIndex(entry.m_ch_index);
    m_current_view->AddVoltmeter(entry);
    UpdateVoltmeterVisibility();
}

// Read while recording from the live display buffers, otherwise at the chart cursors.
void CMainFrame::UpdateOnlineXY()
{
    if (!m_document)
        return;
    if (m_online_xy_panel && IsPaneShown(m_online_xy_panel))
        m_online_xy_panel->UpdateDataDisplayed();
    const int current = m_document->CurrentViewIndex();
    if (current < 0 || static_cast<size_t>(current) >= m_document->MainWindowViews().size())
        return;
    const CMainWinChView& view = m_document->MainWindowViews()[static_cast<size_t>(current)];
    const size_t count = std::min<size_t>(view.m_voltmeter_channels.size(), NUM_METER_TILES);
    for (size_t i = 0; i < count; ++i) {
        const Dspl_Channel_info& meter = view.m_voltmeter_channels[i];
        zvoVoltText* tile = m_meter_tiles[i];
        if (!meter.m_p_dspl_channel || !tile)
            continue;
        float value = 0.0f;
        float fraction = 0.0f;
        const wxString text = meter.GetVoltmeterValue(value, fraction, m_is_recording);
        int alarm = meter.m_meter_style;
        if (alarm == METER_RANGE_ALARM && meter.m_lower_limit <= value && value <= meter.m_upper_limit)
            alarm = 0;
        const bool refit = tile->m_display_style != alarm || tile->m_text.length() != text.length();
        tile->m_text = text;
        tile->m_bar_fraction = fraction;
        tile->m_display_style = alarm;
        // A text of another length or another kind needs its font fitted again.
        if (refit)
            tile->SizeChanged();
        else
            tile->Refresh();
    }
}
