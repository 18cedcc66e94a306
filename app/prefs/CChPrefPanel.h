// The channel and acquisition preferences page.
#pragma once

#include "CMainWinChView.h"
#include "CNotBuiltPage.h"

class CAcquisitionSettings;
class CDisplaySettings;
class CPlxDocument;

// Not built yet: it keeps what it is given and writes nothing back, so the acquisition
// settings and the display time leave the dialog as they came in.
class CChPrefPanel : public CNotBuiltPage
{
public:
    CChPrefPanel(wxWindow* parent, wxWindowID id, const wxPoint& pos = wxDefaultPosition,
                 const wxSize& size = wxDefaultSize, long style = wxTAB_TRAVERSAL);

    void SetAcquisitionSettings(CPlxDocument* document, CAcquisitionSettings* settings, float display_time,
                                CDisplaySettings* display_settings, CMainWinChView view);
    // The display time comes back as it was given.
    void UpdateAcquisitionSettings(double& display_time);
    void UpdateChBars();

    CPlxDocument* m_document = nullptr;
    CAcquisitionSettings* m_acquisition_settings = nullptr;
    CDisplaySettings* m_display_settings = nullptr;
    float m_display_time = 0;
    CMainWinChView m_view;
};
