#include "CScopeWindow.h"

wxIMPLEMENT_CLASS(CScopeWindow, wxPanel);

CScopeWindow::CScopeWindow(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
    : wxPanel(parent, id, pos, size, style, wxT("panel"))
{
}
