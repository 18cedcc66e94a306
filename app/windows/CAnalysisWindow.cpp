#include "CAnalysisWindow.h"

wxIMPLEMENT_CLASS(CAnalysisWindow, CCentreWindow);

CAnalysisWindow::CAnalysisWindow(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
    : CCentreWindow(parent, id, pos, size, style)
{
}
