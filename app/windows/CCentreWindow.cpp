#include "CCentreWindow.h"

#include <wx/app.h>
#include <wx/event.h>

wxIMPLEMENT_CLASS(CCentreWindow, wxPanel);

CCentreWindow::CCentreWindow(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
    : wxPanel(parent, id, pos, size, style, wxT("panel"))
{
    Bind(wxEVT_IDLE, &CCentreWindow::OnIdle, this);
}

void CCentreWindow::UpdateGraph(bool now)
{
    if (now) {
        DrawGraph();
        return;
    }
    m_redraw_needed = true;
    wxWakeUpIdle();
}

void CCentreWindow::DrawGraph()
{
    m_redraw_needed = false;
    ++m_draw_count;
    Refresh();
}

void CCentreWindow::OnIdle(wxIdleEvent& event)
{
    if (m_redraw_needed)
        DrawGraph();
    event.Skip();
}
