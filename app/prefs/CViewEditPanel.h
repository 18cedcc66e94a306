// The views page of the preferences.
#pragma once

#include "CMainWinChView.h"
#include "CNotBuiltPage.h"

#include <vector>

class CAcquisitionSettings;

// Not built yet: it keeps the copy of the view list it is given and returns it unchanged.
class CViewEditPanel : public CNotBuiltPage
{
public:
    CViewEditPanel(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                   const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);

    void SetSettings(CAcquisitionSettings* settings, std::vector<CMainWinChView> views, int current_view);
    std::vector<CMainWinChView> GetSettings(CAcquisitionSettings* settings);

    CAcquisitionSettings* m_acquisition_settings = nullptr;
    std::vector<CMainWinChView> m_views;
    int m_current_view = 0;
};
