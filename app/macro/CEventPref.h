// The events page of the preferences.
#pragma once

#include "CEvent.h"
#include "CNotBuiltPage.h"

#include <vector>

class CAcquisitionSettings;
class CDisplayChannel;
class CMacroSetupDialog;
class wxChoice;

// The event-mode choice ("Simple", "Advanced") is real; the event editor is not built
// yet, so the list comes back as it was given.
class CEventPref : public CNotBuiltPage
{
public:
    CEventPref(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
               const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);

    // Selects "Advanced" when the settings' advanced-events flag is set.
    void SetEventVector(std::vector<CEvent> events, const CMacroSetupDialog* macros, CAcquisitionSettings* settings,
                        std::vector<CDisplayChannel*> channels);
    std::vector<CEvent> GetEventVector() const;
    void UpdateSequenceandChTitle();

    wxChoice* m_event_mode = nullptr;
    std::vector<CEvent> m_events;
    const CMacroSetupDialog* m_macros = nullptr;
    CAcquisitionSettings* m_acquisition_settings = nullptr;
    std::vector<CDisplayChannel*> m_channels;
};
