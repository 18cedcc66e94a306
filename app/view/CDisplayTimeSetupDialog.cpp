/*
 * Keeps a list of times as text lines in a list box, which is the only store while the dialog is
 * open. SetDsplTimeVector fills it, the two button handlers add and remove lines, and
 * GetDsplTimeVector parses the lines back into numbers. Values therefore pass through text with
 * six decimals, and finer digits are lost. CreateControls must come before any of these calls,
 * since the control pointers are used unchecked.
 */
#include "CDisplayTimeSetupDialog.h"

#include "CNumberField.h"

#include <wx/button.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

#include <algorithm>

wxIMPLEMENT_DYNAMIC_CLASS(CDisplayTimeSetupDialog, CZvoDialog);

wxBEGIN_EVENT_TABLE(CDisplayTimeSetupDialog, CZvoDialog)
    EVT_BUTTON(ID_DSPL_ADD_BUTTON, CDisplayTimeSetupDialog::OnDsplAddButtonClick)
        EVT_BUTTON(ID_DSPL_DELETE_BUTTON, CDisplayTimeSetupDialog::OnDsplDeleteButtonClick) wxEND_EVENT_TABLE()

            CDisplayTimeSetupDialog::CDisplayTimeSetupDialog()
{
}

CDisplayTimeSetupDialog::CDisplayTimeSetupDialog(wxWindow* parent, wxWindowID id, const wxString& caption,
                                                 const wxPoint& pos, const wxSize& size, long style)
{
    Create(parent, id, caption, pos, size, style);
}

void CDisplayTimeSetupDialog::CreateControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    auto* main_row = new wxBoxSizer(wxHORIZONTAL);
    top->Add(main_row, 1, wxGROW | wxALL, 5);
    auto* left = new wxBoxSizer(wxVERTICAL);
    main_row->Add(left, 1, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_time_text = new wxTextCtrl(this, ID_DSPL_TIME_TEXT, wxEmptyString);
    left->Add(m_time_text, 0, wxGROW | wxALL, 5);
    m_time_list = new wxListBox(this, ID_DSPL_LIST, wxDefaultPosition, wxSize(-1, 150), 0, nullptr, wxLB_SINGLE);
    left->Add(m_time_list, 1, wxGROW | wxALL, 5);
    auto* right = new wxBoxSizer(wxVERTICAL);
    main_row->Add(right, 0, wxALL, 5);
    right->Add(new wxButton(this, ID_DSPL_ADD_BUTTON, _("Add")), 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    right->Add(new wxButton(this, ID_DSPL_DELETE_BUTTON, _("Delete")), 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    AddOkCancelRow(top, wxGROW | wxALL);
}

// Replaces whatever the list held. The vector is a copy, so sorting it leaves the caller's order
// alone.
void CDisplayTimeSetupDialog::SetDsplTimeVector(std::vector<double> times)
{
    m_time_list->Clear();
    std::sort(times.begin(), times.end());
    for (double t : times)
        m_time_list->Append(wxString::Format("%f", t));
}

// Sorts again because added lines stand at the end of the list, not in order. Lines that do not
// parse are left out, and duplicates are kept.
std::vector<double> CDisplayTimeSetupDialog::GetDsplTimeVector() const
{
    std::vector<double> times;
    const unsigned count = m_time_list->GetCount();
    for (unsigned i = 0; i < count; ++i) {
        double value = 0;
        if (CNumberField::ReadWhole(m_time_list->GetString(i), value))
            times.push_back(value);
    }
    std::sort(times.begin(), times.end());
    return times;
}

void CDisplayTimeSetupDialog::OnDsplAddButtonClick(wxCommandEvent&)
{
    double value = 0;
    // Text that does not parse adds nothing. Accepted text is reformatted, so 2.5 appears as
    // 2.500000.
    if (CNumberField::ReadWhole(m_time_text->GetValue(), value))
        m_time_list->Append(wxString::Format("%f", value));
}

void CDisplayTimeSetupDialog::OnDsplDeleteButtonClick(wxCommandEvent&)
{
    const int selected = m_time_list->GetSelection();
    // With no selection the index is -1, which must be ruled out before the cast to unsigned turns
    // it into a huge number.
    if (selected != wxNOT_FOUND && static_cast<unsigned>(selected) < m_time_list->GetCount())
        m_time_list->Delete(static_cast<unsigned>(selected));
}
