#include "COSBBarPanel.h"

#include "CValueBarSetup.h"

wxIMPLEMENT_CLASS(COSBBarPanel, wxPanel);

COSBBarPanel::COSBBarPanel(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
    : wxPanel(parent, id, pos, size, style, wxT("panel"))
{
}

bool COSBBarPanel::Setup(bool rebuild_only)
{
    return CValueBarSetup::Run(this, wxT("COSBBarPanel::Setup"), _("Vital Signs Bar Setup"), rebuild_only);
}
