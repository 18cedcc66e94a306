#include "CEEGDisplay.h"

wxIMPLEMENT_CLASS(CEEGDisplay, wxPanel);

CEEGDisplay::CEEGDisplay(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
    : wxPanel(parent, id, pos, size, style, wxT("panel"))
{
}

void CEEGDisplay::GetTableString(wxString&, wxString, int) {}
