// Construction, the event table, the set-up panel and the settings record of the lymphatic
// contraction analysis dialog.
#include "CLymphContractionsCalcDialog.h"

#include "CPlxDocument.h"
#include "CZvoOnlineCalcData.h"

#include <wx/button.h>
#include <wx/checklst.h>
#include <wx/combobox.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/scrolwin.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/statbox.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>
#include <cmath>
#include <map>

wxIMPLEMENT_DYNAMIC_CLASS(CLymphContractionsCalcDialog, CCalculationsDialogBase);

// clang-format off
wxBEGIN_EVENT_TABLE(CLymphContractionsCalcDialog, CCycleAnalysisDialog)
    EVT_BUTTON(CLymphContractionsCalcDialog::ID_CALCULATE, CLymphContractionsCalcDialog::OnCalculateButtonClick)
    EVT_COMBOBOX(CLymphContractionsCalcDialog::ID_CHANNEL, CLymphContractionsCalcDialog::OnLCChComboboxSelected)
    EVT_CHECKLISTBOX(CLymphContractionsCalcDialog::ID_DISPLAY_LIST,
                     CLymphContractionsCalcDialog::OnDisplayChecklistboxToggled)
wxEND_EVENT_TABLE()
    // clang-format on

    CLymphContractionsCalcDialog::CLymphContractionsCalcDialog()
    : CCycleAnalysisDialog(ANALYSIS_TYPE)
{
    Init();
}

CLymphContractionsCalcDialog::CLymphContractionsCalcDialog(wxWindow* parent, CPlxDocument* doc, int id,
                                                           const wxString& caption, const wxPoint& pos,
                                                           const wxSize& size, long style)
    : CCycleAnalysisDialog(ANALYSIS_TYPE)
{
    Init();
    m_document = doc;
    Create(parent, id, caption, pos, size, style);
}

CLymphContractionsCalcDialog::~CLymphContractionsCalcDialog() = default;

void CLymphContractionsCalcDialog::Init()
{
    m_channel_combo = nullptr;
    m_sensitivity_spin = nullptr;
    m_baseline_spin = nullptr;
    m_smooth_spin = nullptr;
    m_display_list = nullptr;
    m_status_text = nullptr;
    m_display_page = nullptr;
    m_notebook = nullptr;
    m_num_parameters = CZvoOnlineCalcData::NUM_LC_PARAMETERS;
    // The catalog has no short labels for this module.
    m_long_labels = CZvoOnlineCalcData::Online_LC_Long_Labels.data();
    m_short_labels = CZvoOnlineCalcData::Online_LC_Long_Labels.data();
    m_decimals = CZvoOnlineCalcData::LC_Decimal_Resolution.data();
    m_algorithms_page = &CZvoOnlineCalcData::LC_Algorithms;
    m_units.assign(CZvoOnlineCalcData::Online_LC_Units.begin(), CZvoOnlineCalcData::Online_LC_Units.end());
    m_units.resize(size_t(m_num_parameters));
    m_data_name = _("LC Data");
    m_title_prefix = _("LC Calculations : ");
    m_chart_channel = nullptr;
    m_update_graph = false;
    m_raw_data_changed = false;
    m_x_auto = true;
    m_y_auto = true;
    m_upper_threshold = 0.0f;
    m_lower_threshold = 0.0f;
}

// ---- The panel.

namespace {

constexpr int LC_SETUP_BORDER = 3;

wxSpinCtrl* LCSpin(wxWindow* parent, int id, int min, int max, int initial)
{
    return new wxSpinCtrl(parent, id, wxString::Format(wxT("%d"), initial), wxDefaultPosition, wxDefaultSize,
                          wxSP_ARROW_KEYS, min, max, initial);
}

// A stored setting from a file may lie anywhere: held in the spin's range.
void LCSetClamped(wxSpinCtrl* spin, int value)
{
    spin->SetValue(std::clamp(value, spin->GetMin(), spin->GetMax()));
}

} // namespace

void CLymphContractionsCalcDialog::CreateSetupPanelControls()
{
    m_notebook =
        CreateNotebookSetupPanel(ID_NOTEBOOK, ID_CALCULATE, ID_STATUS, wxLB_SINGLE | wxLB_ALWAYS_SB, m_status_text);
    m_notebook->AddPage(CreateSettingsPage(m_notebook), _("Settings"));
    m_notebook->AddPage(CreateDisplayPage(m_notebook), _("Display"));
    m_results_text =
        new wxTextCtrl(m_notebook, ID_SUMMARY, wxString(), wxDefaultPosition, wxDefaultSize, wxTE_MULTILINE);
    m_notebook->AddPage(m_results_text, _("Results"));
}

wxWindow* CLymphContractionsCalcDialog::CreateSettingsPage(wxWindow* notebook)
{
    auto* page = new wxScrolledWindow(notebook, ID_SETTINGS_PAGE);
    page->SetScrollRate(1, 1);
    auto* grid = new wxFlexGridSizer(2, 0, 0);
    page->SetSizer(grid);
    const int centred = wxALIGN_CENTER_VERTICAL | wxALL;
    auto add = [&](const wxString& label, wxWindow* control) {
        grid->Add(new wxStaticText(page, wxID_STATIC, label), 0, wxALIGN_RIGHT | centred, LC_SETUP_BORDER);
        grid->Add(control, 0, centred, LC_SETUP_BORDER);
    };
    m_channel_combo = new wxComboBox(page, ID_CHANNEL, wxString(), wxDefaultPosition, wxDefaultSize, wxArrayString(),
                                     wxCB_DROPDOWN | wxCB_READONLY);
    add(_("Lymphatic Contraction Channel"), m_channel_combo);
    m_sensitivity_spin = LCSpin(page, ID_SENSITIVITY, 2, 100, 2);
    add(_("Cycle Detection Threshold Sensitivity"), m_sensitivity_spin);
    m_baseline_spin = new wxSpinCtrlDouble(page, ID_BASELINE, wxT("10"), wxDefaultPosition, wxDefaultSize,
                                           wxSP_ARROW_KEYS, 0.0, 100.0, 10.0, 1.0);
    // Baselines between the whole seconds can be typed in and come back from a record.
    m_baseline_spin->SetDigits(2);
    add(_("Baseline(s) before ED"), m_baseline_spin);
    m_smooth_spin = LCSpin(page, ID_SMOOTH, 0, 1000, 10);
    add(_("Smooth Derivative"), m_smooth_spin);
    page->FitInside();
    return page;
}

wxWindow* CLymphContractionsCalcDialog::CreateDisplayPage(wxWindow* notebook)
{
    m_display_page = new wxPanel(notebook, ID_DISPLAY_PAGE);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    m_display_page->SetSizer(sizer);
    auto* box = new wxStaticBoxSizer(wxVERTICAL, m_display_page, _("Show on Graph"));
    sizer->Add(box, 1, wxEXPAND | wxALL, LC_SETUP_BORDER);
    wxArrayString items;
    for (const char* text :
         {wxTRANSLATE("ED location"), wxTRANSLATE("Max dAdt"), wxTRANSLATE("Min dAdt"), wxTRANSLATE("Derivative")})
        items.Add(wxGetTranslation(text));
    m_display_list =
        new wxCheckListBox(box->GetStaticBox(), ID_DISPLAY_LIST, wxDefaultPosition, wxDefaultSize, items, wxLB_SINGLE);
    box->Add(m_display_list, 1, wxEXPAND | wxALL, LC_SETUP_BORDER);
    return m_display_page;
}

// ---- The settings record.

void CLymphContractionsCalcDialog::LoadParameterData()
{
    std::map<int, wxString> titles;
    if (m_document)
        m_document->GetChTitlesMap(titles);
    std::vector<int32_t>& channels = m_calc_data.m_channels;
    if (channels.empty())
        channels.push_back(0);
    FillChannelChoice(*m_channel_combo, titles, false, channels[0]);

    const std::vector<double>& s = m_calc_data.m_parameters;
    if (s.size() > SENSITIVITY)
        LCSetClamped(m_sensitivity_spin, StoredWhole(s, SENSITIVITY, 0));
    if (s.size() > BASELINE && !std::isnan(s[BASELINE]))
        m_baseline_spin->SetValue(std::clamp(s[BASELINE], m_baseline_spin->GetMin(), m_baseline_spin->GetMax()));
    if (s.size() > SMOOTH)
        LCSetClamped(m_smooth_spin, StoredWhole(s, SMOOTH, 0));
    OnChChanged();
}

void CLymphContractionsCalcDialog::SaveParameterData()
{
    m_calc_data.m_channels.resize(1, -1);
    m_calc_data.m_parameters.resize(NUM_SETTINGS, 0.0);
    std::vector<double>& s = m_calc_data.m_parameters;
    // With no channel to choose (a document without channels) the record keeps its own.
    const int channel = SelectedChannel(*m_channel_combo);
    if (channel != NO_CHANNEL)
        m_calc_data.m_channels[0] = channel;
    s[DATA_RANGE] = 0.0;
    const int sensitivity = m_sensitivity_spin->GetValue();
    s[SENSITIVITY] = sensitivity;
    s[BASELINE] = m_baseline_spin->GetValue();
    s[SMOOTH] = m_smooth_spin->GetValue();
    // The spin keeps the sensitivity at 2 or more.
    m_upper_threshold = static_cast<float>(static_cast<double>(m_series.m_derivative_max) / sensitivity);
    m_lower_threshold = static_cast<float>(static_cast<double>(m_series.m_derivative_min) / sensitivity);
}

bool CLymphContractionsCalcDialog::HaveParametersChanged() const
{
    const std::vector<double>& s = m_calc_data.m_parameters;
    if (s.size() < NUM_SETTINGS || m_calc_data.m_channels.empty())
        return true;
    const int channel = SelectedChannel(*m_channel_combo);
    return (channel != NO_CHANNEL && m_calc_data.m_channels[0] != channel) ||
           s[SENSITIVITY] != m_sensitivity_spin->GetValue() || s[BASELINE] != m_baseline_spin->GetValue() ||
           s[SMOOTH] != m_smooth_spin->GetValue();
}

// ---- Handlers of the panel.

void CLymphContractionsCalcDialog::OnLCChComboboxSelected(wxCommandEvent&)
{
    OnChChanged();
}

void CLymphContractionsCalcDialog::OnDisplayChecklistboxToggled(wxCommandEvent&)
{
    m_update_graph = true;
}
