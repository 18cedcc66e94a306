/*
 * Add builds the labels and hands their pointers back, and the caller later passes the middle and
 * right ones to Show; nothing is kept here between the calls.
 */
#include "CFrequencyAxis.h"

#include <wx/sizer.h>
#include <wx/stattext.h>

std::array<wxStaticText*, 3> CFrequencyAxis::Add(wxWindow* parent, wxSizer* top, const std::array<Label, 3>& labels)
{
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    top->Add(row, 0, wxEXPAND, 0);
    std::array<wxStaticText*, 3> shown{};
    for (size_t k = 0; k < labels.size(); ++k) {
        shown[k] =
            new wxStaticText(parent, labels[k].id, labels[k].text, wxDefaultPosition, wxDefaultSize, labels[k].style);
        row->Add(shown[k], 1, wxALIGN_CENTER_VERTICAL, 0);
    }
    top->Add(new wxStaticText(parent, wxID_STATIC, _("Frequency")), 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    return shown;
}

void CFrequencyAxis::Show(wxStaticText* middle, wxStaticText* right, double top_frequency)
{
    // A top frequency of 500 gives "250" and "500"; the left label keeps its text.
    middle->SetLabel(wxString::Format(wxT("%.0f"), top_frequency * 0.5));
    right->SetLabel(wxString::Format(wxT("%.0f"), top_frequency));
}
