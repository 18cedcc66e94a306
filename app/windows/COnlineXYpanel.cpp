#include "COnlineXYpanel.h"

wxIMPLEMENT_CLASS(COnlineXYpanel, wxPanel);

COnlineXYpanel::COnlineXYpanel(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
    : wxPanel(parent, id, pos, size, style, wxT("panel"))
{
}
