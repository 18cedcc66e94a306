#include "CBPBarPanel.h"

wxIMPLEMENT_CLASS(CBPBarPanel, wxPanel);

CBPBarPanel::CBPBarPanel(int bar, wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
    : wxPanel(parent, id, pos, size, style, wxT("panel")), m_bar(bar)
{
}
