#include "CEventPref.h"

#include "CAcquisitionSettings.h"

#include <wx/choice.h>
#include <wx/sizer.h>

CEventPref::CEventPref(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
    : CNotBuiltPage(parent, id, pos, size, style, _("Events"))
{
    const wxString modes[] = {_("Simple"), _("Advanced")};
    m_event_mode = new wxChoice(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, 2, modes);
    m_event_mode->SetSelection(0);
    GetSizer()->Insert(0, m_event_mode, 0, wxALL, 10);
}

void CEventPref::SetEventVector(std::vector<CEvent> events, const CMacroSetupDialog* macros,
                                CAcquisitionSettings* settings, std::vector<CDisplayChannel*> channels)
{
    m_events = std::move(events);
    m_macros = macros;
    m_acquisition_settings = settings;
    m_channels = std::move(channels);
    m_event_mode->SetSelection(settings && settings->m_advanced_event_setup ? 1 : 0);
    Refresh();
}

std::vector<CEvent> CEventPref::GetEventVector() const
{
    return m_events;
}

void CEventPref::UpdateSequenceandChTitle() {}
