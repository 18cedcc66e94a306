// The display options page of the preferences.
#pragma once

#include "CDisplaySettings.h"
#include "CNotBuiltPage.h"

// Not built yet: it keeps a copy of the display settings it is given and writes that copy
// back unchanged.
class CDsplPrefPanel : public CNotBuiltPage
{
public:
    CDsplPrefPanel(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                   const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);

    void SetDisplaySettings(const CDisplaySettings* settings);
    void GetNewDisplaySettings(CDisplaySettings* settings) const;

    CDisplaySettings m_display_settings;
    bool m_filled = false;
};
