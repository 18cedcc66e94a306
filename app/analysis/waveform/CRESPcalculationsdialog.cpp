// Construction, the event table, the set-up panel and the settings record of the respiratory
// analysis dialog.
#include "CRESPcalculationsdialog.h"

#include "AnalysisSetupPages.h"
#include "CFormRow.h"

#include "CPlxDocument.h"
#include "CRESPSelectionPass.h"
#include "CZvoOnlineCalcData.h"
#include "ChannelTitles.h"

#include <wx/button.h>
#include <wx/checklst.h>
#include <wx/combobox.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/scrolwin.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/statline.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <map>

// Builds the respiratory dialog's notebook and moves the two channels and three settings between
// its controls and the stored record. LoadParameterData fills the lists and spins from the record
// and then calls OnChChanged; SaveParameterData goes the other way and also renews the detection
// thresholds. Those thresholds depend on the extremes of the flow held in m_volume, so a save is
// needed after the volume series changes as well as after an edit. The indices of both record
// vectors come from the enums Setting and ChannelEntry.
wxIMPLEMENT_DYNAMIC_CLASS(CRESPcalculationsdialog, CCalculationsDialogBase);

// clang-format off
wxBEGIN_EVENT_TABLE(CRESPcalculationsdialog, CCycleAnalysisDialog)
    EVT_COMBOBOX(CRESPcalculationsdialog::ID_VOLUME_CHANNEL, CRESPcalculationsdialog::OnRESPChComboboxSelected)
    EVT_COMBOBOX(CRESPcalculationsdialog::ID_PRESSURE_CHANNEL, CRESPcalculationsdialog::OnRESPChComboboxSelected)
wxEND_EVENT_TABLE()
    // clang-format on

    CRESPcalculationsdialog::CRESPcalculationsdialog()
    : CCycleAnalysisDialog(ANALYSIS_TYPE)
{
    Init();
}

CRESPcalculationsdialog::CRESPcalculationsdialog(wxWindow* parent, CPlxDocument* doc, int id, const wxString& caption,
                                                 const wxPoint& pos, const wxSize& size, long style)
    : CRESPcalculationsdialog()
{
    // Init has already run through the delegated constructor. The document is set ahead of Create
    // so that anything Create sets off can use it.
    m_document = doc;
    Create(parent, id, caption, pos, size, style);
}

CRESPcalculationsdialog::~CRESPcalculationsdialog() = default;

void CRESPcalculationsdialog::Init()
{
    UseCatalog(CZvoOnlineCalcData::NUM_RESP_PARAMETERS, CZvoOnlineCalcData::Online_RESP_Long_Labels,
               CZvoOnlineCalcData::Online_RESP_Short_Labels, CZvoOnlineCalcData::RESP_Decimal_Resolution,
               CZvoOnlineCalcData::RESP_Algorithms, CZvoOnlineCalcData::Online_RESP_Units);
    m_data_name = _("RESP Data");
    m_title_prefix = _("RESP Calculations : ");
    // Set once here, as the column is a fixed property of this module and not a setting in the
    // record.
    m_no_value_mask.set(RESP_NO_VALUE_COLUMN);
}

// ---- The panel.

namespace {

constexpr int RESP_SETUP_BORDER = 3;

} // namespace

void CRESPcalculationsdialog::CreateSetupPanelControls()
{
    m_notebook =
        CreateNotebookSetupPanel(ID_NOTEBOOK, ID_CALCULATE, ID_STATUS, wxLB_SINGLE | wxLB_NEEDED_SB, m_status_text);
    // Pages appear in the order in which they are added: channels, settings, results.
    m_notebook->AddPage(CreateChannelsPage(m_notebook), _("Channels"));
    m_notebook->AddPage(CreateSettingsPage(m_notebook), _("Settings"));
    AddResultsPage(m_notebook, ID_SUMMARY);
}

wxWindow* CRESPcalculationsdialog::CreateChannelsPage(wxWindow* notebook)
{
    auto* page = new wxPanel(notebook, ID_CHANNELS_PAGE);
    // Two columns filled from left to right, so each label has to be added directly before its
    // list.
    auto* grid = new wxFlexGridSizer(2, 0, 0);
    page->SetSizer(grid);
    const int centred = wxALIGN_CENTER_VERTICAL | wxALL;
    grid->Add(new wxStaticText(page, wxID_STATIC, _(" Volume Channel")), 0, wxALIGN_RIGHT | centred, RESP_SETUP_BORDER);
    // Both lists are created empty; LoadParameterData fills them with the document's channel
    // titles.
    m_volume_ch_combo = AnalysisSetupPages::ReadOnlyList(page, ID_VOLUME_CHANNEL, wxArrayString());
    grid->Add(m_volume_ch_combo, 0, centred, RESP_SETUP_BORDER);
    grid->Add(new wxStaticText(page, wxID_STATIC, _("Pressure Channel")), 0, wxALIGN_RIGHT | centred,
              RESP_SETUP_BORDER);
    m_pressure_ch_combo = AnalysisSetupPages::ReadOnlyList(page, ID_PRESSURE_CHANNEL, wxArrayString());
    grid->Add(m_pressure_ch_combo, 0, centred, RESP_SETUP_BORDER);
    return page;
}

wxWindow* CRESPcalculationsdialog::CreateSettingsPage(wxWindow* notebook)
{
    wxBoxSizer* sizer = nullptr;
    // The call hands back the page's sizer through the third argument; it is null until then and
    // is used right below.
    wxScrolledWindow* page =
        AnalysisSetupPages::ScrolledPage(notebook, ID_SETTINGS_PAGE, sizer, wxScrolledWindowStyle, wxDefaultSize);
    const int centred = wxALIGN_CENTER_VERTICAL | wxALL;
    // Three columns: label, spin and the percentage text. Every row needs all three, or the
    // following rows would shift by a cell.
    auto* grid = new wxFlexGridSizer(3, 0, 0);
    sizer->Add(grid, 0, wxALL, RESP_SETUP_BORDER);
    auto add_level = [&](const wxString& label, wxSpinCtrl* spin) {
        grid->Add(new wxStaticText(page, wxID_STATIC, label), 0, wxALIGN_RIGHT | centred, RESP_SETUP_BORDER);
        grid->Add(spin, 0, centred, RESP_SETUP_BORDER);
        grid->Add(new wxStaticText(page, wxID_STATIC, _("% of maximum")), 0, centred, RESP_SETUP_BORDER);
    };
    // The last three arguments are the lowest, highest and initial value, so a new dialog starts
    // at 1 % here and at 70 % for the resistance.
    m_end_of_breath_spin = AnalysisSetupPages::WholeSpin(page, ID_END_OF_BREATH, 1, 100, 1);
    add_level(_("End of Breath when value returns to"), m_end_of_breath_spin);
    m_resistance_level_spin = AnalysisSetupPages::WholeSpin(page, ID_RESISTANCE_LEVEL, 1, 100, 70);
    add_level(_("Measure Resistance at"), m_resistance_level_spin);
    // The sensitivity gets a row of its own below the grid because it is no percentage and has no
    // third column. Its lower limit of 2 is what SaveParameterData relies on.
    CFormRow sensitivity(page, sizer, wxALL, RESP_SETUP_BORDER, RESP_SETUP_BORDER);
    sensitivity.AddLabel(_("Cycle Detection Threshold Sensitivity"));
    m_sensitivity_spin = sensitivity.Add(AnalysisSetupPages::WholeSpin(page, ID_SENSITIVITY, 2, 100, 5));
    // Called once all rows are in the sizer, since the scrollable area is measured from its
    // content.
    page->FitInside();
    return page;
}

// ---- The settings record.

void CRESPcalculationsdialog::LoadParameterData()
{
    const std::map<int, wxString> titles = ChannelTitlesOf(m_document);
    const std::vector<int32_t>& channels = m_calc_data.m_channels;
    // A record without both entries starts from channel 0 in both lists.
    const bool stored = channels.size() >= NUM_CHANNELS;
    FillChannelChoice(*m_volume_ch_combo, titles, false, stored ? StoredChannel(channels, VOLUME, 0) : 0);
    FillChannelChoice(*m_pressure_ch_combo, titles, true, stored ? StoredChannel(channels, PRESSURE, 0) : 0);

    const std::vector<double>& s = m_calc_data.m_parameters;
    // The length is tested for each setting, so a record with 2 numbers sets the two percentages
    // and leaves the sensitivity at its initial 5.
    if (s.size() > END_OF_BREATH)
        AnalysisSetupPages::SetStored(m_end_of_breath_spin, StoredWhole(s, END_OF_BREATH, 0));
    if (s.size() > RESISTANCE_LEVEL)
        AnalysisSetupPages::SetStored(m_resistance_level_spin, StoredWhole(s, RESISTANCE_LEVEL, 0));
    if (s.size() > SENSITIVITY)
        AnalysisSetupPages::SetStored(m_sensitivity_spin, StoredWhole(s, SENSITIVITY, 0));
    // Called last, when lists and spins show the record, because it reads the channels chosen in
    // them.
    OnChChanged();
}

void CRESPcalculationsdialog::SaveParameterData()
{
    // Brings the record to its fixed size before the indexed writes. Entries already there are
    // kept and new ones start at -1, so {3} becomes {3, -1}; a longer record is cut to two.
    m_calc_data.m_channels.resize(NUM_CHANNELS, -1);
    m_calc_data.m_parameters.resize(NUM_SETTINGS, 0.0);
    // With no channel to choose (a document without channels) the record keeps its own.
    const int volume = SelectedChannel(*m_volume_ch_combo);
    if (volume != NO_CHANNEL)
        m_calc_data.m_channels[VOLUME] = volume;
    // The test is on the selection and not on the result, unlike for the volume: a selected entry
    // is stored even when SelectedChannel returns NO_CHANNEL for it, which is how a record can go
    // without pressure.
    if (m_pressure_ch_combo->GetSelection() != wxNOT_FOUND)
        m_calc_data.m_channels[PRESSURE] = SelectedChannel(*m_pressure_ch_combo);
    std::vector<double>& s = m_calc_data.m_parameters;
    s[END_OF_BREATH] = m_end_of_breath_spin->GetValue();
    s[RESISTANCE_LEVEL] = m_resistance_level_spin->GetValue();
    // Read once, so the record and the thresholds are given the same sensitivity.
    const int sensitivity = m_sensitivity_spin->GetValue();
    s[SENSITIVITY] = sensitivity;
    // The spin keeps the sensitivity at 2 or more.
    SetThresholds(m_volume.m_derivative_max, m_volume.m_derivative_min, sensitivity);
}

void CRESPcalculationsdialog::OnRESPChComboboxSelected(wxCommandEvent&)
{
    // Both channel lists end up here, so changing either one reads volume and pressure again.
    OnChChanged();
}
