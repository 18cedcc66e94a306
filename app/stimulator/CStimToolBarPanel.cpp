#include "CStimToolBarPanel.h"

wxIMPLEMENT_CLASS(CStimToolBarPanel, wxPanel);

CStimToolBarPanel::CStimToolBarPanel(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size,
                                     long style)
    : wxPanel(parent, id, pos, size, style, wxT("panel"))
{
}
