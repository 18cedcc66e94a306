#include "COnlineMCPanel.h"

#include "CDataModule.h"
#include "CValueBarSetup.h"

#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>

wxIMPLEMENT_CLASS(COnlineMCPanel, wxPanel);

COnlineMCPanel::COnlineMCPanel(CDataModule* module, wxWindow* parent, wxWindowID id, const wxPoint& pos,
                               const wxSize& size, long style)
    : wxPanel(parent, id, pos, size, style, wxT("panel")), m_module(module)
{
    CreateControls();
}

void COnlineMCPanel::CreateControls()
{
    auto* column = new wxBoxSizer(wxVERTICAL);
    SetSizer(column);

    auto* setup_row = new wxBoxSizer(wxHORIZONTAL);
    column->Add(setup_row, 0, wxEXPAND | wxALL, 0);
    m_setup_button = new wxButton(this, ID_SETUP_BUTTON, _("Setup"));
    setup_row->Add(m_setup_button, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    auto* mark_row = new wxBoxSizer(wxHORIZONTAL);
    column->Add(mark_row, 0, wxEXPAND | wxALL, 0);
    mark_row->Add(new wxButton(this, ID_MARK_BUTTON, _("Mark")), 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxTOP | wxBOTTOM,
                  2);
    m_mark_combo = new wxComboBox(this, ID_MARK_COMBO, wxString(), wxDefaultPosition, wxDefaultSize, 0, nullptr,
                                  wxCB_DROPDOWN | wxTE_PROCESS_ENTER);
    mark_row->Add(m_mark_combo, 1, wxALIGN_CENTER_VERTICAL, 2);

    auto* lactate_row = new wxBoxSizer(wxHORIZONTAL);
    column->Add(lactate_row, 0, wxALL, 5);
    lactate_row->Add(new wxButton(this, ID_ADD_LACTATE_BUTTON, _("Add Lactate")), 0,
                     wxALIGN_CENTER_VERTICAL | wxTOP | wxBOTTOM, 2);
    m_lactate_value = new wxSpinCtrlDouble(this, ID_LACTATE_VALUE, wxT("0"), wxDefaultPosition, wxSize(60, -1),
                                           wxSP_ARROW_KEYS, 0, 500, 0, 1);
    // Lactate is read to a hundredth of a mmol/L.
    m_lactate_value->SetDigits(2);
    lactate_row->Add(m_lactate_value, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    lactate_row->Add(new wxStaticText(this, wxID_STATIC, _("mmol/L")), 0, wxALIGN_CENTER_VERTICAL, 5);
}

void COnlineMCPanel::OnRecordingStarted(bool)
{
    m_run_active = true;
}

void COnlineMCPanel::OnRecordingStopped(bool)
{
    m_run_active = false;
}

void COnlineMCPanel::UpdatePresetMarkDropdown(const wxArrayString& presets)
{
    m_mark_combo->Clear();
    if (!presets.empty())
        m_mark_combo->Append(presets);
}

bool COnlineMCPanel::SetupMetabolicBar(bool rebuild_only)
{
    if (!CValueBarSetup::Run(this, wxT("COnlineMCPanel::SetupMetabolicBar"), _("Metabolic Cart Setup"), rebuild_only))
        return false;
    if (!m_module)
        return true;
    const COnlineMCGraphSetupData& graph = m_module->GetMetabolicGraphSetup();
    m_graph_width = graph.m_graph_width;
    m_show_online_graph = !graph.m_yaxes.empty();
    return true;
}
