/*
 * Lays out cells from left to right in a horizontal sizer. The constructor adds that sizer to the
 * parent at once, so rows stand in the order they are constructed. Labels and fields both go
 * through AddCell, which gives each the row's cell border.
 */
#include "CFormRow.h"

#include <wx/sizer.h>
#include <wx/stattext.h>

CFormRow::CFormRow(wxWindow* window, wxSizer* parent, int flags, int border, int cell_border, int proportion)
    : m_window(window), m_row(new wxBoxSizer(wxHORIZONTAL)), m_cell_border(cell_border)
{
    parent->Add(m_row, proportion, flags, border);
}

wxStaticText* CFormRow::AddLabel(const wxString& text, int id)
{
    auto* label = new wxStaticText(m_window, id, text);
    AddCell(label, 0, CELL_FLAGS);
    return label;
}

void CFormRow::AddCell(wxWindow* cell, int proportion, int flags)
{
    m_row->Add(cell, proportion, flags, m_cell_border);
}
