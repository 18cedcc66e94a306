// Construction, the event table, the set-up panel and the settings record of the lymphatic
// contraction analysis dialog.
#include "CLymphContractionsCalcDialog.h"

#include "AnalysisSetupPages.h"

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

// Builds the lymphatic contraction dialog's set-up notebook and moves its settings between the
// controls and the stored record. LoadParameterData fills the controls and ends in OnChChanged,
// which calls SaveParameterData to write them back and reads the channel. The detection thresholds
// are derived in SaveParameterData from the series' current extremes, so it has to run again
// whenever the series changes. HaveParametersChanged compares controls and record, which lets
// Calculate skip reading the channel again when nothing differs.
wxIMPLEMENT_DYNAMIC_CLASS(CLymphContractionsCalcDialog, CCalculationsDialogBase);

// clang-format off
wxBEGIN_EVENT_TABLE(CLymphContractionsCalcDialog, CCycleAnalysisDialog)
    EVT_COMBOBOX(CLymphContractionsCalcDialog::ID_CHANNEL, CLymphContractionsCalcDialog::OnLCChComboboxSelected)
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
    : CLymphContractionsCalcDialog()
{
    // The delegated constructor has already run Init, and the document is set before Create, so
    // both the catalog and the document are there for anything Create sets off.
    m_document = doc;
    Create(parent, id, caption, pos, size, style);
}

CLymphContractionsCalcDialog::~CLymphContractionsCalcDialog() = default;

void CLymphContractionsCalcDialog::Init()
{
    // The catalog has no short labels for this module.
    UseCatalog(CZvoOnlineCalcData::NUM_LC_PARAMETERS, CZvoOnlineCalcData::Online_LC_Long_Labels,
               CZvoOnlineCalcData::Online_LC_Long_Labels, CZvoOnlineCalcData::LC_Decimal_Resolution,
               CZvoOnlineCalcData::LC_Algorithms, CZvoOnlineCalcData::Online_LC_Units);
    m_data_name = _("LC Data");
    m_title_prefix = _("LC Calculations : ");
}

// ---- The panel.

namespace {

constexpr int LC_SETUP_BORDER = 3;

} // namespace

void CLymphContractionsCalcDialog::CreateSetupPanelControls()
{
    m_notebook =
        CreateNotebookSetupPanel(ID_NOTEBOOK, ID_CALCULATE, ID_STATUS, wxLB_SINGLE | wxLB_ALWAYS_SB, m_status_text);
    m_notebook->AddPage(CreateSettingsPage(m_notebook), _("Settings"));
    m_notebook->AddPage(CreateDisplayPage(m_notebook), _("Display"));
    AddResultsPage(m_notebook, ID_SUMMARY);
}

wxWindow* CLymphContractionsCalcDialog::CreateSettingsPage(wxWindow* notebook)
{
    auto* page = new wxScrolledWindow(notebook, ID_SETTINGS_PAGE);
    page->SetScrollRate(1, 1);
    // Two columns, label and control: each call of add fills one row, so the order of the calls is
    // the order on the page.
    auto* grid = new wxFlexGridSizer(2, 0, 0);
    page->SetSizer(grid);
    const int centred = wxALIGN_CENTER_VERTICAL | wxALL;
    auto add = [&](const wxString& label, wxWindow* control) {
        grid->Add(new wxStaticText(page, wxID_STATIC, label), 0, wxALIGN_RIGHT | centred, LC_SETUP_BORDER);
        grid->Add(control, 0, centred, LC_SETUP_BORDER);
    };
    // The list starts without entries; LoadParameterData passes it to LoadFirstChannel once the
    // record is at hand.
    m_channel_combo = AnalysisSetupPages::ReadOnlyList(page, ID_CHANNEL, wxArrayString());
    add(_("Lymphatic Contraction Channel"), m_channel_combo);
    // The lower limit of 2 is a precondition of SaveParameterData, which hands the value to
    // SetThresholds without a test of its own.
    m_sensitivity_spin = AnalysisSetupPages::WholeSpin(page, ID_SENSITIVITY, 2, 100, 2);
    add(_("Cycle Detection Threshold Sensitivity"), m_sensitivity_spin);
    m_baseline_spin = new wxSpinCtrlDouble(page, ID_BASELINE, wxT("10"), wxDefaultPosition, wxDefaultSize,
                                           wxSP_ARROW_KEYS, 0.0, 100.0, 10.0, 1.0);
    // Baselines between the whole seconds can be typed in and come back from a record.
    m_baseline_spin->SetDigits(2);
    add(_("Baseline(s) before ED"), m_baseline_spin);
    m_smooth_spin = AnalysisSetupPages::WholeSpin(page, ID_SMOOTH, 0, 1000, 10);
    add(_("Smooth Derivative"), m_smooth_spin);
    // Comes after the last control, because the scrollable area is measured from what the sizer
    // holds at this moment.
    page->FitInside();
    return page;
}

wxWindow* CLymphContractionsCalcDialog::CreateDisplayPage(wxWindow* notebook)
{
    // The order must follow DisplayItem, whose values serve as item numbers when the ticks are
    // read. wxTRANSLATE only marks the texts for the catalog; they are translated when the list is
    // made.
    const wxArrayString items = AnalysisSetupPages::TranslatedItems(
        {wxTRANSLATE("ED location"), wxTRANSLATE("Max dAdt"), wxTRANSLATE("Min dAdt"), wxTRANSLATE("Derivative")});
    m_display_list = CreateShowOnGraphPage(notebook, ID_DISPLAY_PAGE, ID_DISPLAY_LIST, items, m_display_page);
    return m_display_page;
}

// ---- The settings record.

void CLymphContractionsCalcDialog::LoadParameterData()
{
    LoadFirstChannel(*m_channel_combo);

    const std::vector<double>& s = m_calc_data.m_parameters;
    // Each setting is read only if the record is long enough, so a short one leaves the remaining
    // spins at their initial values: with 2 numbers the sensitivity is loaded and the baseline
    // stays at 10.
    if (s.size() > SENSITIVITY)
        AnalysisSetupPages::SetStored(m_sensitivity_spin, StoredWhole(s, SENSITIVITY, 0));
    // A NaN would pass through std::clamp unchanged, so it is skipped. Other values are pulled
    // into the spin's range: a stored 250 shows as 100, and the save within OnChChanged puts 100
    // into the record.
    if (s.size() > BASELINE && !std::isnan(s[BASELINE]))
        m_baseline_spin->SetValue(std::clamp(s[BASELINE], m_baseline_spin->GetMin(), m_baseline_spin->GetMax()));
    if (s.size() > SMOOTH)
        AnalysisSetupPages::SetStored(m_smooth_spin, StoredWhole(s, SMOOTH, 0));
    // Has to be last: it begins by saving the controls, which would overwrite stored settings not
    // yet loaded.
    OnChChanged();
}

void CLymphContractionsCalcDialog::SaveParameterData()
{
    // The indexed writes below count on the record having at least NUM_SETTINGS numbers after this
    // call.
    SaveFirstChannel(*m_channel_combo, NUM_SETTINGS);
    std::vector<double>& s = m_calc_data.m_parameters;
    s[DATA_RANGE] = 0.0;
    const int sensitivity = m_sensitivity_spin->GetValue();
    s[SENSITIVITY] = sensitivity;
    s[BASELINE] = m_baseline_spin->GetValue();
    s[SMOOTH] = m_smooth_spin->GetValue();
    // The spin keeps the sensitivity at 2 or more.
    SetThresholds(m_series.m_derivative_max, m_series.m_derivative_min, sensitivity);
}

bool CLymphContractionsCalcDialog::HaveParametersChanged() const
{
    const std::vector<double>& s = m_calc_data.m_parameters;
    // An incomplete record counts as changed, which also protects the indexing below.
    if (s.size() < NUM_SETTINGS || m_calc_data.m_channels.empty())
        return true;
    const int channel = SelectedChannel(*m_channel_combo);
    // A list with no channel chosen is not a change. The exact comparison of the numbers works
    // because SaveParameterData stores the spins' values as they are; a smoothing moved from 10 to
    // 12 therefore gives true.
    return (channel != NO_CHANNEL && m_calc_data.m_channels[0] != channel) ||
           s[SENSITIVITY] != m_sensitivity_spin->GetValue() || s[BASELINE] != m_baseline_spin->GetValue() ||
           s[SMOOTH] != m_smooth_spin->GetValue();
}

// ---- Handlers of the panel.

void CLymphContractionsCalcDialog::OnLCChComboboxSelected(wxCommandEvent&)
{
    // Only the channel list acts at once; edits in the spins wait for Calculate.
    OnChChanged();
}
