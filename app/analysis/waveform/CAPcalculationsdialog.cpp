// Construction, the event table, the set-up panel and the settings record of the action
// potential analysis dialog.
#include "CAPcalculationsdialog.h"

#include "AnalysisSetupPages.h"
#include "CFormRow.h"

#include "CAPSelectionPass.h"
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

#include <map>

wxIMPLEMENT_DYNAMIC_CLASS(CAPcalculationsdialog, CCalculationsDialogBase);

// The set-up controls; the graph menu, axes, raw-data chart, cycle list and close are the
// base's.
// clang-format off
wxBEGIN_EVENT_TABLE(CAPcalculationsdialog, CCycleAnalysisDialog)
    EVT_COMBOBOX(CAPcalculationsdialog::ID_CHANNEL, CAPcalculationsdialog::OnAPChComboboxSelected)
    EVT_COMBOBOX(CAPcalculationsdialog::ID_DATA_RANGE, CAPcalculationsdialog::OnAPSelectionComboboxSelected)
wxEND_EVENT_TABLE()

CAPcalculationsdialog::CAPcalculationsdialog()
    : CCycleAnalysisDialog(ANALYSIS_TYPE)
{
    Init();
}
// clang-format on

CAPcalculationsdialog::CAPcalculationsdialog(wxWindow* parent, CPlxDocument* doc, int id, const wxString& caption,
                                             const wxPoint& pos, const wxSize& size, long style)
    : CAPcalculationsdialog()
{
    // The delegated constructor has already run Init, so the parameter catalog and the names are
    // in place, and the document is set, before Create starts building the window.
    m_document = doc;
    Create(parent, id, caption, pos, size, style);
}

CAPcalculationsdialog::~CAPcalculationsdialog() = default;

void CAPcalculationsdialog::Init()
{
    UseCatalog(CZvoOnlineCalcData::NUM_AP_PARAMETERS, CZvoOnlineCalcData::Online_AP_Long_Labels,
               CZvoOnlineCalcData::Online_AP_Short_Labels, CZvoOnlineCalcData::AP_Decimal_Resolution,
               CZvoOnlineCalcData::AP_Algorithms, CZvoOnlineCalcData::Online_AP_Units);
    m_data_name = _("AP Data");
    m_title_prefix = _("AP Calculations : ");
    // A recovery level or end the potential never meets has no time.
    for (const size_t column : AP_NO_VALUE_COLUMNS)
        m_no_value_mask.set(column);
}

// ---- The panel.

namespace {

constexpr int AP_SETUP_BORDER = 3;

} // namespace

void CAPcalculationsdialog::CreateSetupPanelControls()
{
    // The notebook comes first because each page is created as its child. The whole-document pass
    // later reports its progress in m_status_text.
    m_notebook =
        CreateNotebookSetupPanel(ID_NOTEBOOK, ID_CALCULATE, ID_STATUS, wxLB_SINGLE | wxLB_ALWAYS_SB, m_status_text);
    m_notebook->AddPage(CreateChannelsPage(m_notebook), _("Channels"));
    m_notebook->AddPage(CreateSettingsPage(m_notebook), _("Settings"));
    m_notebook->AddPage(CreateDisplayPage(m_notebook), _("Display"));
    AddResultsPage(m_notebook, ID_SUMMARY);
}

wxWindow* CAPcalculationsdialog::CreateChannelsPage(wxWindow* notebook)
{
    auto* page = new wxPanel(notebook, ID_CHANNELS_PAGE);
    auto* sizer = new wxBoxSizer(wxHORIZONTAL);
    page->SetSizer(sizer);
    const int centred = wxALIGN_CENTER_VERTICAL | wxALL;
    sizer->Add(new wxStaticText(page, wxID_STATIC, _("Action Potential Channel")), 0, centred, AP_SETUP_BORDER);
    // The list starts empty; LoadParameterData passes it to LoadFirstChannel once there is a
    // record to load.
    m_channel_combo = AnalysisSetupPages::ReadOnlyList(page, ID_CHANNEL, wxArrayString());
    sizer->Add(m_channel_combo, 0, centred, AP_SETUP_BORDER);
    // With a single item the stored type is 0 whether or not the item is selected, because
    // SaveParameterData turns "no selection" into 0 as well.
    m_ap_type_combo = AnalysisSetupPages::ReadOnlyList(
        page, ID_AP_TYPE, AnalysisSetupPages::TranslatedItems({wxTRANSLATE("Cardiac AP")}));
    sizer->Add(m_ap_type_combo, 0, centred, AP_SETUP_BORDER);
    return page;
}

wxWindow* CAPcalculationsdialog::CreateSettingsPage(wxWindow* notebook)
{
    wxBoxSizer* sizer = nullptr;
    wxScrolledWindow* page =
        AnalysisSetupPages::ScrolledPage(notebook, ID_SETTINGS_PAGE, sizer, wxScrolledWindowStyle, wxDefaultSize);
    const int centred = wxALIGN_CENTER_VERTICAL | wxALL;

    CFormRow range(page, sizer, wxALL, AP_SETUP_BORDER, AP_SETUP_BORDER);
    range.AddLabel(_("Data To Analyze"));
    // The record stores the item's position, so the order must match DataRange: Selection is 0,
    // Block 1 and File 2.
    m_data_range_combo = range.Add(AnalysisSetupPages::ReadOnlyList(
        page, ID_DATA_RANGE,
        AnalysisSetupPages::TranslatedItems({wxTRANSLATE("Selection"), wxTRANSLATE("Block"), wxTRANSLATE("File")})));

    auto* grid = new wxFlexGridSizer(2, 0, 0);
    sizer->Add(grid, 0, wxALL, AP_SETUP_BORDER);
    // Percentages shown until LoadParameterData finds stored ones.
    const int defaults[NUM_RECOVERIES] = {30, 60, 90};
    for (int k = 0; k < NUM_RECOVERIES; ++k) {
        grid->Add(new wxStaticText(page, wxID_STATIC, wxString::Format(_("Recovery %d %%"), k + 1)), 0,
                  wxALIGN_RIGHT | centred, AP_SETUP_BORDER);
        // The three spins take the consecutive ids 10046 to 10048, and spin k is stored at
        // RECOVERY_1 + k, that is in settings 2 to 4.
        m_recovery_spins[k] = AnalysisSetupPages::WholeSpin(page, ID_RECOVERY_1 + k, 0, 100, defaults[k]);
        grid->Add(m_recovery_spins[k], 0, centred, AP_SETUP_BORDER);
    }

    CFormRow sensitivity(page, sizer, wxALL, AP_SETUP_BORDER, AP_SETUP_BORDER);
    sensitivity.AddLabel(_("Cycle Detection Threshold Sensitivity"));
    m_sensitivity_spin = sensitivity.Add(AnalysisSetupPages::WholeSpin(page, ID_SENSITIVITY, 2, 100, 2));
    // Computes the scrollable area from the sizer, so it has to follow the last control added;
    // otherwise the scroll bars would not take account of all the rows.
    page->FitInside();
    return page;
}

wxWindow* CAPcalculationsdialog::CreateDisplayPage(wxWindow* notebook)
{
    // The order must match DisplayItem, since ShownMarkers ties each landmark to its item by that
    // number: "Rec1" is item 3, SHOW_REC_1.
    const wxArrayString items = AnalysisSetupPages::TranslatedItems(
        {wxTRANSLATE("ED location"), wxTRANSLATE("Max dAdt"), wxTRANSLATE("Min dAdt"), wxTRANSLATE("Rec1"),
         wxTRANSLATE("Rec2"), wxTRANSLATE("Rec3")});
    m_display_list = CreateShowOnGraphPage(notebook, ID_DISPLAY_PAGE, ID_DISPLAY_LIST, items, m_display_page);
    return m_display_page;
}

// ---- The settings record.

void CAPcalculationsdialog::LoadParameterData()
{
    LoadFirstChannel(*m_channel_combo);

    const std::vector<double>& s = m_calc_data.m_parameters;
    // Each setting is checked against the record's length separately, so a short record loads what
    // it has and leaves the other controls at their defaults. With two stored values the range and
    // the sensitivity are loaded, while the recoveries stay at 30, 60 and 90.
    if (s.size() > DATA_RANGE)
        AnalysisSetupPages::SelectStored(m_data_range_combo, StoredWhole(s, DATA_RANGE, 0));
    if (s.size() > SENSITIVITY)
        m_sensitivity_spin->SetValue(StoredWhole(s, SENSITIVITY, 0));
    for (size_t k = 0; k < size_t(NUM_RECOVERIES); ++k)
        if (s.size() > RECOVERY_1 + k)
            m_recovery_spins[k]->SetValue(StoredWhole(s, RECOVERY_1 + k, 0));
    if (s.size() > AP_TYPE)
        AnalysisSetupPages::SelectStored(m_ap_type_combo, StoredWhole(s, AP_TYPE, 0));
    // This has to come last: OnChChanged begins by saving the controls into the record, so calling
    // it earlier would overwrite stored settings with the controls' defaults.
    OnChChanged();
}

// Runs both on a channel change and on Calculate. OnChChanged calls it before deriving the new
// channel, so the thresholds set then still rest on the previous extremes. The call from Calculate
// comes after the series was read and brings them into line with the chosen channel, provided that
// channel was found on the display.
void CAPcalculationsdialog::SaveParameterData()
{
    // The indexed writes below rely on the record having NUM_SETTINGS entries after this call.
    SaveFirstChannel(*m_channel_combo, NUM_SETTINGS);
    std::vector<double>& s = m_calc_data.m_parameters;
    // A file named "run1" with channel "AP" gives "run1_AP". Without a document the earlier name
    // stays, at first the one set by Init.
    if (m_document)
        m_data_name = m_document->GetFileNameOnly() + wxT("_") + m_channel_combo->GetStringSelection();
    // A list without a selection returns -1, which is stored as 0, the cursors' stretch.
    s[DATA_RANGE] = std::max(m_data_range_combo->GetSelection(), 0);
    const int sensitivity = m_sensitivity_spin->GetValue();
    s[SENSITIVITY] = sensitivity;
    for (size_t k = 0; k < size_t(NUM_RECOVERIES); ++k)
        s[RECOVERY_1 + k] = m_recovery_spins[k]->GetValue();
    s[AP_TYPE] = std::max(m_ap_type_combo->GetSelection(), 0);
    // The spin keeps the sensitivity at 2 or more.
    SetThresholds(m_series.m_derivative_max, m_series.m_derivative_min, sensitivity);
}

// Asks the record and not the list, so a new choice counts only after SaveParameterData has run,
// on Calculate or on a channel change. Until then UpdateGraph keeps to the stored range. Block (1)
// and File (2) both give false.
bool CAPcalculationsdialog::IsSelectionRange() const
{
    return StoredWhole(m_calc_data.m_parameters, DATA_RANGE, RANGE_SELECTION) == RANGE_SELECTION;
}

// ---- Handlers of the panel.

void CAPcalculationsdialog::OnAPChComboboxSelected(wxCommandEvent&)
{
    OnChChanged();
}

void CAPcalculationsdialog::OnAPSelectionComboboxSelected(wxCommandEvent&) {}
