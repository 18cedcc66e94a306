#include "CStimPrefPanel.h"

CStimPrefPanel::CStimPrefPanel(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
    : CNotBuiltPage(parent, id, pos, size, style, _("Stimulator"))
{
}

void CStimPrefPanel::SetAcquisitionSettings(CAcquisitionSettings* settings)
{
    m_acquisition_settings = settings;
}

void CStimPrefPanel::GetAcquisitionSettings(CAcquisitionSettings*) {}

void CStimPrefPanel::ActivateGraph() {}
