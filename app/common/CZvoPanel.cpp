/*
 * Creates a panel in the order window, controls, fit to the sizer, and stops with false before
 * CreateControls when the window is refused.
 */
#include "CZvoPanel.h"

#include <wx/sizer.h>

wxIMPLEMENT_ABSTRACT_CLASS(CZvoPanel, wxPanel);

bool CZvoPanel::CreatePanel(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
{
    if (!wxPanel::Create(parent, id, pos, size, style))
        return false;
    CreateControls();
    FitToSizer();
    return true;
}

bool CZvoPanel::CreateCentredPanel(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
{
    if (!CreatePanel(parent, id, pos, size, style))
        return false;
    Centre(wxBOTH);
    return true;
}

void CZvoPanel::FitToSizer()
{
    // A panel without a sizer keeps the size it was created with.
    if (GetSizer())
        GetSizer()->SetSizeHints(this);
}
