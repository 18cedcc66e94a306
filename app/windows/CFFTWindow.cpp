#include "CFFTWindow.h"

wxIMPLEMENT_CLASS(CFFTWindow, wxPanel);

CFFTWindow::CFFTWindow(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
    : wxPanel(parent, id, pos, size, style, wxT("panel"))
{
}
