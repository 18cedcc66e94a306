#include "CExportParametersDlg.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>

#include <algorithm>

namespace {

constexpr int EXPORT_MOST_POINTS_PER_VALUE = 100000;

} // namespace

CExportParametersDlg::CExportParametersDlg(wxWindow* parent, wxWindowID id, const wxString& caption,
                                           const wxPoint& pos, const wxSize& size, long style)
    : wxDialog(parent, id, caption, pos, size, style)
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    m_titles = new wxCheckBox(this, wxID_ANY, _("Include Titles "));
    m_time_values = new wxCheckBox(this, wxID_ANY, _("Include time values"));
    m_time_of_day = new wxCheckBox(this, wxID_ANY, _("Include time of Day"));
    m_file_per_block = new wxCheckBox(this, wxID_ANY, _("Separate file for each Block"));
    for (wxCheckBox* box : {m_titles, m_time_values, m_time_of_day, m_file_per_block})
        top->Add(box, 0, wxALL, 5);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    const wxString kinds[] = {_("Value at"), _("Mean Value of"), _("Max Value of"), _("Min Value of")};
    m_value_kind = new wxChoice(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, WXSIZEOF(kinds), kinds);
    row->Add(m_value_kind, 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
    row->Add(new wxStaticText(this, wxID_ANY, _("every")), 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
    m_points = new wxSpinCtrl(this, wxID_ANY, wxT("1"), wxDefaultPosition, wxDefaultSize, wxSP_ARROW_KEYS, 1,
                              EXPORT_MOST_POINTS_PER_VALUE, 1);
    row->Add(m_points, 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
    row->Add(new wxStaticText(this, wxID_ANY, _("data points")), 0, wxALL | wxALIGN_CENTER_VERTICAL, 5);
    top->Add(row);
    top->Add(CreateStdDialogButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 5);
    SetSizer(top);
    SetParameters(CExportParameters());
}

void CExportParametersDlg::SetParameters(const CExportParameters& params)
{
    m_titles->SetValue(params.m_include_titles);
    m_time_values->SetValue(params.m_include_time_values);
    m_time_of_day->SetValue(params.m_include_time_of_day);
    m_file_per_block->SetValue(params.m_one_file_per_block);
    m_value_kind->SetSelection(params.m_reduction_mode < 4 ? static_cast<int>(params.m_reduction_mode) : 0);
    m_points->SetValue(std::max<int32_t>(params.m_points_per_value, 1));
}

CExportParameters CExportParametersDlg::GetParameters() const
{
    CExportParameters params;
    params.m_include_titles = m_titles->GetValue();
    params.m_include_time_values = m_time_values->GetValue();
    params.m_include_time_of_day = m_time_of_day->GetValue();
    params.m_one_file_per_block = m_file_per_block->GetValue();
    params.m_reduction_mode = static_cast<uint32_t>(std::max(m_value_kind->GetSelection(), 0));
    params.m_points_per_value = std::max(m_points->GetValue(), 1);
    return params;
}
