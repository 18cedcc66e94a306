/*
 * Marks itself out of date in UpdateEEGDialog and lets the idle handler call DrawGraph, which
 * lowers the flag, counts the redraw and refreshes the panel.
 */
#include "CEEGDisplay.h"

#include "CTraceLog.h"

#include <wx/event.h>

wxIMPLEMENT_CLASS(CEEGDisplay, wxPanel);

CEEGDisplay::CEEGDisplay(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
    : wxPanel(parent, id, pos, size, style, wxT("panel"))
{
    Bind(wxEVT_IDLE, &CEEGDisplay::OnIdle, this);
}

void CEEGDisplay::UpdateEEGDialog(CPlxDocument* document)
{
    m_document = document;
    CTraceLog::Append(wxT("CEEGDisplay::UpdateEEGDialog: the montage chart and list are not built yet\n"));
    m_update_graph = true;
}

void CEEGDisplay::UpdateEEGMontages()
{
    CTraceLog::Append(wxT("CEEGDisplay::UpdateEEGMontages: the montage list is not built yet\n"));
}

void CEEGDisplay::DrawGraph()
{
    m_update_graph = false;
    ++m_draw_count;
    Refresh();
}

void CEEGDisplay::OnIdle(wxIdleEvent& event)
{
    // The flag starts raised, so the first idle pass draws even before a document is bound.
    if (m_update_graph)
        DrawGraph();
    event.Skip();
}

void CEEGDisplay::GetTableString(wxString&, wxString, int) {}
