// The parameter display options dialog.
#include "COfflineCalculationsOptionsDialog.h"

#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <vector>

wxIMPLEMENT_DYNAMIC_CLASS(COfflineCalculationsOptionsDialog, CZvoDialog);

COfflineCalculationsOptionsDialog::COfflineCalculationsOptionsDialog() = default;

// The dialog keeps a pointer into the caller's array rather than a copy, so the array must live
// until CreateControls has read it. Both members skip entry 0: with a count of 5, m_num_labels is
// 4 and m_labels[0] is the caller's labels[1].
COfflineCalculationsOptionsDialog::COfflineCalculationsOptionsDialog(wxWindow* parent, const wxString* labels,
                                                                     int count, const Mask& mask, int id,
                                                                     const wxString& caption, const wxPoint& pos,
                                                                     const wxSize& size, long style)
    : m_labels(labels ? labels + 1 : nullptr), m_selection(mask), m_num_labels(labels && count > 0 ? count - 1 : 0)
{
    Create(parent, id, caption, pos, size, style);
}

void COfflineCalculationsOptionsDialog::CreateControls()
{
    auto* outer = new wxBoxSizer(wxVERTICAL);
    SetSizer(outer);
    auto* inner = new wxBoxSizer(wxVERTICAL);
    outer->Add(inner, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    inner->Add(new wxStaticText(this, wxID_STATIC, _(" Parameters to Display")), 0, wxALIGN_CENTER_HORIZONTAL | wxALL,
               5);

    wxArrayString labels;
    for (int k = 0; k < m_num_labels; ++k)
        labels.Add(m_labels[k]);
    m_parameter_list = new wxListBox(this, ID_PARAMETER_LIST, wxDefaultPosition, wxSize(-1, 350), labels,
                                     wxLB_EXTENDED | wxLB_ALWAYS_SB);
    inner->Add(m_parameter_list, 1, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    // The bound on k + 1 matters because bitset::test throws std::out_of_range past the last bit.
    for (int k = 0; k < m_num_labels && k + 1 < int(m_selection.size()); ++k) {
        if (m_selection.test(size_t(k + 1)))
            m_parameter_list->SetSelection(k);
    }

    const wxString choices[2] = {_("Display Time from Selection Start"), _("Display Time of Day")};
    // Read-only, so that no typed text leaves the choice without a selection.
    m_time_choice = new wxComboBox(this, ID_TIME_CHOICE, choices[0], wxDefaultPosition, wxDefaultSize, 2, choices,
                                   wxCB_DROPDOWN | wxCB_READONLY);
    inner->Add(m_time_choice, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    m_time_choice->SetSelection(m_selection.test(m_selection.size() - 1) ? 1 : 0);

    AddOkCancelRow(inner, wxALIGN_CENTER_HORIZONTAL | wxALL);
}

// Rebuilds the mask from nothing, so a bit without a selected entry ends up clear. With entries 0
// and 2 selected, bits 0, 1 and 3 are set.
void COfflineCalculationsOptionsDialog::UpdateSelection()
{
    m_selection.reset();
    // Bit 0 belongs to the label that the list does not offer, so the user cannot turn it off.
    m_selection.set(0);
    for (int k = 0; k < m_num_labels && m_parameter_list; ++k) {
        // The last bit is the time choice's, so no list entry may stand for it.
        if (k + 1 < int(m_selection.size()) - 1 && m_parameter_list->IsSelected(k))
            m_selection.set(size_t(k + 1));
    }
    m_selection.set(m_selection.size() - 1, m_time_choice && m_time_choice->GetSelection() != 0);
}
