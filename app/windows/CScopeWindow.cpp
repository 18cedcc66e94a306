#include "CScopeWindow.h"

wxIMPLEMENT_CLASS(CScopeWindow, CCentreWindow);

CScopeWindow::CScopeWindow(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
    : CCentreWindow(parent, id, pos, size, style)
{
}
