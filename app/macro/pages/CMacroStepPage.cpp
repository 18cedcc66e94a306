#include "CMacroStepPage.h"

wxIMPLEMENT_ABSTRACT_CLASS(CMacroStepPage, CZvoPanel);

bool CMacroStepPage::Create(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
{
    // Command events of a page's controls go on to the editor like any panel's.
    SetExtraStyle(0);
    return CreatePanel(parent, id, pos, size, style);
}
