#include "CPVLoopBarPanel.h"

wxIMPLEMENT_CLASS(CPVLoopBarPanel, wxPanel);

CPVLoopBarPanel::CPVLoopBarPanel(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
    : wxPanel(parent, id, pos, size, style, wxT("panel"))
{
}
