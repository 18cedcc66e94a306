#include "CAnalysisWindow.h"

wxIMPLEMENT_CLASS(CAnalysisWindow, wxPanel);

CAnalysisWindow::CAnalysisWindow(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
    : wxPanel(parent, id, pos, size, style, wxT("panel"))
{
}
