#include "CMetabolicBarPanel.h"

wxIMPLEMENT_CLASS(CMetabolicBarPanel, wxPanel);

CMetabolicBarPanel::CMetabolicBarPanel(wxWindow* parent, int online_data, wxWindowID id, const wxPoint& pos,
                                       const wxSize& size, long style)
    : wxPanel(parent, id, pos, size, style, wxT("panel")), m_online_data(online_data)
{
}
