/*
 * Ties the bar to one online data number, set at construction, and leaves the set-up to
 * CValueBarSetup::Run, whose result tells the caller whether to show the bar.
 */
#include "CMetabolicBarPanel.h"

#include "CValueBarSetup.h"

wxIMPLEMENT_CLASS(CMetabolicBarPanel, wxPanel);

CMetabolicBarPanel::CMetabolicBarPanel(wxWindow* parent, int online_data, wxWindowID id, const wxPoint& pos,
                                       const wxSize& size, long style)
    : wxPanel(parent, id, pos, size, style, wxT("panel")), m_online_data(online_data)
{
}

bool CMetabolicBarPanel::SetupMetabolicBar(bool rebuild_only)
{
    return CValueBarSetup::Run(this, wxT("CMetabolicBarPanel::SetupMetabolicBar"), _("Metabolic Bar Setup"),
                               rebuild_only);
}
