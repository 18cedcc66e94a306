/*
 * Places labels and fields in a flexible grid sizer, cell by cell, so the order of the calls
 * decides where each one lands. Labels, and the fields the grid can create itself, become children
 * of the window given at construction. ChoiceList and Spin only create a field; it has no cell
 * until AddField or AddRow places it.
 */
#include "CFormGrid.h"

#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>

// Zero rows lets the sizer grow downwards: with 2 columns, the fifth cell added starts the third
// row.
CFormGrid::CFormGrid(wxWindow* window, wxSizer* parent, int flags, int columns, int border)
    : m_window(window), m_grid(new wxFlexGridSizer(0, columns, 0, 0))
{
    // Without a parent sizer, `flags` and `border` go unused, and SetSizer gives the grid to the
    // window.
    if (parent)
        parent->Add(m_grid, 0, flags, border);
    else
        window->SetSizer(m_grid);
}

wxStaticText* CFormGrid::AddLabel(const wxString& text, int id, int flags)
{
    auto* label = new wxStaticText(m_window, id, text);
    m_grid->Add(label, 0, flags, BORDER);
    return label;
}

void CFormGrid::AddField(wxWindow* field, int flags, int proportion)
{
    m_grid->Add(field, proportion, flags, BORDER);
}

wxComboBox* CFormGrid::ChoiceList(int id, const wxSize& size, const wxArrayString& items) const
{
    return new wxComboBox(m_window, id, wxEmptyString, wxDefaultPosition, size, items, wxCB_READONLY);
}

wxComboBox* CFormGrid::AddChoiceRow(const wxString& text, int id, const wxSize& size, int flags, wxStaticText** label)
{
    wxStaticText* shown = AddLabel(text, wxID_STATIC, flags);
    if (label)
        *label = shown;
    wxComboBox* list = ChoiceList(id, size);
    AddField(list, flags);
    return list;
}

wxSpinCtrl* CFormGrid::Spin(int id, int minimum, int maximum, int initial, const wxSize& size) const
{
    // The number is passed both as the text and as the initial value, so the two agree.
    return new wxSpinCtrl(m_window, id, wxString::Format(wxT("%d"), initial), wxDefaultPosition, size, wxSP_ARROW_KEYS,
                          minimum, maximum, initial);
}

void CFormGrid::AddCancelOkCells(int cancel_flags, int ok_flags)
{
    AddCancelOk(m_window, m_grid, cancel_flags, ok_flags);
}

void CFormGrid::AddCancelOk(wxWindow* window, wxSizer* sizer, int cancel_flags, int ok_flags, int border)
{
    sizer->Add(new wxButton(window, wxID_CANCEL, _("&Cancel")), 0, cancel_flags, border);
    auto* ok = new wxButton(window, wxID_OK, _("&OK"));
    ok->SetDefault();
    sizer->Add(ok, 0, ok_flags, border);
}
