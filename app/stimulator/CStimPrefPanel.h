// The stimulator page of the preferences.
#pragma once

#include "CNotBuiltPage.h"

class CAcquisitionSettings;

// Not built yet: it keeps the settings it is given and writes nothing into them; its
// protocol graph has nothing to show.
class CStimPrefPanel : public CNotBuiltPage
{
public:
    CStimPrefPanel(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                   const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);

    void SetAcquisitionSettings(CAcquisitionSettings* settings);
    void GetAcquisitionSettings(CAcquisitionSettings* settings);
    void ActivateGraph();

    CAcquisitionSettings* m_acquisition_settings = nullptr;
};
