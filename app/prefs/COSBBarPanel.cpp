#include "COSBBarPanel.h"

wxIMPLEMENT_CLASS(COSBBarPanel, wxPanel);

COSBBarPanel::COSBBarPanel(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
    : wxPanel(parent, id, pos, size, style, wxT("panel"))
{
}
