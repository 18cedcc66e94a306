/*
 * Lays out a panel with nested sizers that keep one button in the top right corner, and fetches
 * the document pointer from the application once, at construction.
 */
#include "CProMainWindow.h"

#include "PlurimondApp.h"

#include <wx/button.h>
#include <wx/sizer.h>

wxIMPLEMENT_DYNAMIC_CLASS(CProMainWindow, wxPanel);

namespace {
constexpr int ID_ADD_MARK_BUTTON = 13304;
}

CProMainWindow::CProMainWindow(wxWindow* parent, wxWindowID id, const wxPoint& pos, const wxSize& size, long style)
    : wxPanel(parent, id, pos, size, style, wxT("CProMainWindow"))
{
    m_document = wxGetApp().GetDocument();
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    m_add_mark_button = new wxButton(this, ID_ADD_MARK_BUTTON, _("Mark"));
    // This spacer takes the spare width and pushes the button right.
    row->AddStretchSpacer();
    row->Add(m_add_mark_button, 0, wxALL, 4);
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(row, 0, wxEXPAND);
    column->AddStretchSpacer();
    SetSizer(column);
}
