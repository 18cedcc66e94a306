#include "CFFTWindow.h"

wxIMPLEMENT_CLASS(CFFTWindow, CCentreWindow);

CFFTWindow::CFFTWindow(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
    : CCentreWindow(parent, id, pos, size, style)
{
}
