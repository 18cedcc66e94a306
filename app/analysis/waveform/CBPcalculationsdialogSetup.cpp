// The set-up panel of the blood pressure analysis dialog and its settings record.
#include "CBPcalculationsdialog.h"

#include "AnalysisSetupPages.h"
#include "CFixedChoice.h"
#include "CFormRow.h"

#include "CPlxDocument.h"
#include "ChannelTitles.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/checklst.h>
#include <wx/choice.h>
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

namespace {

constexpr int BP_SETUP_BORDER = 3;

// The per-pressure settings of the "Settings" page: label, range, default and first id.
struct BPPressureSpinRow
{
    // Marked with wxTRANSLATE only, which leaves the text as it is; CreateSettingsPage translates
    // it when it builds the label.
    const char* label;
    int max;
    int initial;
    // Pressure n, counted from 0, gets first_id + n, so the four ids from here on must stay free
    // for the row. The Tau spin of pressure 3 is 10067 + 2 = 10069.
    int first_id;
    // A pointer to the dialog's member array that receives the row's four spins. It lets one loop
    // create the rows while the rest of the class uses plain named arrays.
    std::array<wxSpinCtrl*, CBPcalculationsdialog::NUM_PRESSURES> CBPcalculationsdialog::*spins;
};

// The order of the entries is the order of the rows on the page. Every range starts at 0, and the
// initial values stand until LoadParameterData finds stored ones.
const BPPressureSpinRow BP_PRESSURE_SPIN_ROWS[] = {
    {wxTRANSLATE("Tau: Fit upto\n(mmHg above EDP)"), 15, 5, CBPcalculationsdialog::ID_TAU_1,
     &CBPcalculationsdialog::m_tau_spins},
    {wxTRANSLATE("Percent Recovery\n(%)"), 100, 5, CBPcalculationsdialog::ID_RECOVERY_1,
     &CBPcalculationsdialog::m_recovery_spins},
    {wxTRANSLATE("Relaxation Time\n(%)"), 100, 50, CBPcalculationsdialog::ID_RELAXATION_1,
     &CBPcalculationsdialog::m_relaxation_spins},
    {wxTRANSLATE("DPDT A\n(mmHg)"), 100, 5, CBPcalculationsdialog::ID_DPDT_A_1, &CBPcalculationsdialog::m_dpdt_a_spins},
    {wxTRANSLATE("DPDT B\n(mmHg)"), 100, 10, CBPcalculationsdialog::ID_DPDT_B_1,
     &CBPcalculationsdialog::m_dpdt_b_spins},
};

} // namespace

// ---- The panel.

void CBPcalculationsdialog::CreateSetupPanelControls()
{
    // The notebook must exist first, since it is the parent of the pages added below. The order of
    // the AddPage calls is the order of the tabs.
    m_notebook =
        CreateNotebookSetupPanel(ID_NOTEBOOK, ID_CALCULATE, ID_STATUS, wxLB_SINGLE | wxLB_ALWAYS_SB, m_status_text);
    m_notebook->AddPage(CreateChannelsPage(m_notebook), _("Channels"));
    m_notebook->AddPage(CreateSelectionPage(m_notebook), _("Selection"));
    m_notebook->AddPage(CreateSettingsPage(m_notebook), _("Settings"));
    m_notebook->AddPage(CreateDisplayPage(m_notebook), _("Display"));
    AddResultsPage(m_notebook, ID_SUMMARY, _("Results"), wxTE_MULTILINE | wxTE_READONLY);
}

wxWindow* CBPcalculationsdialog::CreateChannelsPage(wxWindow* notebook)
{
    auto* page = new wxPanel(notebook, ID_CHANNELS_PAGE);
    auto* grid = new wxFlexGridSizer(3, 0, 0);
    page->SetSizer(grid);
    // The order matters beyond the display: the index is stored as PRESSURE_TYPE, and
    // UpdateSettingsLabels takes index 1 as ventricular.
    const wxArrayString types =
        AnalysisSetupPages::TranslatedItems({wxTRANSLATE("Arterial Pressure"), wxTRANSLATE("Ventricular Pressure")});
    const int centred = wxALIGN_CENTER_VERTICAL | wxALL;
    for (int n = 0; n < NUM_PRESSURES; ++n) {
        grid->Add(new wxStaticText(page, wxID_STATIC, wxString::Format(_("Presssure %d"), n + 1)), 0, centred,
                  BP_SETUP_BORDER);
        // The list starts empty and without a selection; LoadParameterData fills it from the
        // document's channel titles.
        m_pressure_choices[size_t(n)] = CFixedChoice::Make(page, ID_PRESSURE_1 + n, wxArrayString(), wxNOT_FOUND);
        grid->Add(m_pressure_choices[size_t(n)], 0, centred, BP_SETUP_BORDER);
        m_type_choices[size_t(n)] = CFixedChoice::Make(page, ID_TYPE_1 + n, types);
        grid->Add(m_type_choices[size_t(n)], 0, centred, BP_SETUP_BORDER);
    }
    grid->Add(new wxStaticText(page, wxID_STATIC, _("ECG ")), 0, centred, BP_SETUP_BORDER);
    m_ecg_choice = CFixedChoice::Make(page, ID_ECG, wxArrayString(), wxNOT_FOUND);
    grid->Add(m_ecg_choice, 0, centred, BP_SETUP_BORDER);
    // The grid has three columns and the ECG has no type choice, so an empty cell completes its
    // row.
    grid->AddSpacer(0);
    return page;
}

wxWindow* CBPcalculationsdialog::CreateSelectionPage(wxWindow* notebook)
{
    wxBoxSizer* sizer = nullptr;
    wxPanel* page = AnalysisSetupPages::ColumnPage(notebook, ID_SELECTION_PAGE, sizer);
    // The index is the stored DATA_RANGE value, and IsFileRange() tests it for 1. Reordering the
    // items would change the meaning of existing records.
    m_range_choice = CFixedChoice::Make(
        page, ID_DATA_RANGE, AnalysisSetupPages::TranslatedItems({wxTRANSLATE("Selection"), wxTRANSLATE("File")}));
    sizer->Add(m_range_choice, 0, wxALL, BP_SETUP_BORDER);
    m_range_grid = new wxFlexGridSizer(3, 0, 0);
    sizer->Add(m_range_grid, 0, wxALL, BP_SETUP_BORDER);
    const int centred = wxALIGN_CENTER_VERTICAL | wxALL;
    m_range_grid->Add(new wxStaticText(page, wxID_STATIC, _("Start")), 0, centred, BP_SETUP_BORDER);
    m_start_spin = AnalysisSetupPages::WholeSpin(page, ID_START, 0, 100000, 0);
    m_range_grid->Add(m_start_spin, 0, centred, BP_SETUP_BORDER);
    m_range_grid->Add(new wxStaticText(page, wxID_STATIC, _("sec")), 0, centred, BP_SETUP_BORDER);
    m_range_grid->Add(new wxStaticText(page, wxID_STATIC, _("Duration")), 0, centred, BP_SETUP_BORDER);
    m_duration_spin = AnalysisSetupPages::WholeSpin(page, ID_DURATION, 0, 100000, 0);
    m_range_grid->Add(m_duration_spin, 0, centred, BP_SETUP_BORDER);
    m_range_grid->Add(new wxStaticText(page, wxID_STATIC, _("sec")), 0, centred, BP_SETUP_BORDER);
    // Index 1, " Repeat Every", is the one that OnBpRepeatComboboxSelected tests before it shows
    // the interval.
    m_repeat_choice = CFixedChoice::Make(
        page, ID_REPEAT,
        AnalysisSetupPages::TranslatedItems({wxTRANSLATE("Repeat Every Block"), wxTRANSLATE(" Repeat Every")}));
    m_range_grid->Add(m_repeat_choice, 0, centred, BP_SETUP_BORDER);
    m_repeat_spin = AnalysisSetupPages::WholeSpin(page, ID_REPEAT_INTERVAL, 0, 100000, 0);
    m_range_grid->Add(m_repeat_spin, 0, centred, BP_SETUP_BORDER);
    m_repeat_units = new wxStaticText(page, wxID_STATIC, _("sec"));
    m_range_grid->Add(m_repeat_units, 0, centred, BP_SETUP_BORDER);
    // The grid stays hidden until OnBpSelectionComboboxSelected finds "File" chosen;
    // LoadParameterData calls that handler once the stored range is in the control.
    sizer->Show(m_range_grid, false);
    return page;
}

wxWindow* CBPcalculationsdialog::CreateSettingsPage(wxWindow* notebook)
{
    wxBoxSizer* sizer = nullptr;
    wxScrolledWindow* page =
        AnalysisSetupPages::ScrolledPage(notebook, ID_SETTINGS_PAGE, sizer, wxScrolledWindowStyle, wxDefaultSize);
    const int centred = wxALIGN_CENTER_VERTICAL | wxALL;
    m_use_ecg_check = new wxCheckBox(page, ID_USE_ECG, _("Use ECG for Detecting ED"));
    sizer->Add(m_use_ecg_check, 0, wxALL, BP_SETUP_BORDER);
    m_use_derivative_check = new wxCheckBox(page, ID_USE_DERIVATIVE, _("Use Derivative for detecting cycles"));
    m_use_derivative_check->SetValue(true);
    sizer->Add(m_use_derivative_check, 0, wxALL, BP_SETUP_BORDER);

    auto* rates = new wxBoxSizer(wxHORIZONTAL);
    sizer->Add(rates, 0, wxALL, BP_SETUP_BORDER);
    m_min_rate_spin = AnalysisSetupPages::WholeSpin(page, ID_MIN_RATE, 0, 1000, 10);
    m_max_rate_spin = AnalysisSetupPages::WholeSpin(page, ID_MAX_RATE, 0, 10000, 1000);
    AnalysisSetupPages::AddLimitRow(rates, page, m_min_rate_spin, _("Rate (bpm)"), m_max_rate_spin, BP_SETUP_BORDER);

    CFormRow sensitivity(page, sizer, wxALL, BP_SETUP_BORDER, BP_SETUP_BORDER);
    sensitivity.AddLabel(_("Cycle Detection Threshold Sensitivity"));
    // The lower limit of 1.1 keeps the value clear of zero, as SaveParameterData divides by it
    // when the derivative is not used.
    m_sensitivity_spin = sensitivity.Add(new wxSpinCtrlDouble(page, ID_SENSITIVITY, wxT("5"), wxDefaultPosition,
                                                              wxDefaultSize, wxSP_ARROW_KEYS, 1.1, 100.0, 5.0, 1.0));
    m_sensitivity_spin->SetDigits(1);

    CFormRow smoothing(page, sizer, wxALL, BP_SETUP_BORDER, BP_SETUP_BORDER);
    smoothing.AddLabel(_("Smooth Signal for Calculating Derivatives"));
    m_smoothing_spin = smoothing.Add(AnalysisSetupPages::WholeSpin(page, ID_SMOOTHING, 0, 100, 0));

    // One column for the label and one for each pressure, so every row below must add exactly 1 +
    // NUM_PRESSURES cells or the later rows shift.
    auto* grid = new wxFlexGridSizer(1 + NUM_PRESSURES, 0, 0);
    sizer->Add(grid, 0, wxALL, BP_SETUP_BORDER);
    grid->Add(new wxStaticText(page, wxID_STATIC, _("Parameter")), 0, centred, BP_SETUP_BORDER);
    for (int n = 0; n < NUM_PRESSURES; ++n) {
        m_pressure_headers[size_t(n)] = new wxStaticText(page, wxID_STATIC, wxString::Format(_("Pressure%d"), n + 1));
        grid->Add(m_pressure_headers[size_t(n)], 0, centred, BP_SETUP_BORDER);
    }
    for (const BPPressureSpinRow& spin_row : BP_PRESSURE_SPIN_ROWS) {
        grid->Add(new wxStaticText(page, wxID_STATIC, wxGetTranslation(spin_row.label)), 0, centred, BP_SETUP_BORDER);
        for (int n = 0; n < NUM_PRESSURES; ++n) {
            // The same pointer goes into the sizer and into the array named by the row, so
            // UpdateSettingsLabels, LoadParameterData and SaveParameterData reach the spin by
            // pressure number.
            wxSpinCtrl* spin =
                AnalysisSetupPages::WholeSpin(page, spin_row.first_id + n, 0, spin_row.max, spin_row.initial);
            (this->*spin_row.spins)[size_t(n)] = spin;
            grid->Add(spin, 0, centred, BP_SETUP_BORDER);
        }
    }
    // Sets the scrolled area to the size the sizer needs, so that the scrollbars reach the last
    // row. It has to follow the creation of the controls.
    page->FitInside();
    return page;
}

wxWindow* CBPcalculationsdialog::CreateDisplayPage(wxWindow* notebook)
{
    // The items must stand in the order of DisplayItem, because the enum values serve as list
    // positions, both in the Check calls below and in ShownMarkers.
    const wxArrayString items = AnalysisSetupPages::TranslatedItems(
        {wxTRANSLATE("ES location"), wxTRANSLATE("ED location"), wxTRANSLATE("Systolic"), wxTRANSLATE("Diastolic"),
         wxTRANSLATE("MaxdPdt"), wxTRANSLATE("MindPdt"), wxTRANSLATE("Notch"), wxTRANSLATE("Fill End")});
    wxPanel* page = nullptr;
    m_display_list = CreateShowOnGraphPage(notebook, ID_DISPLAY_PAGE, ID_DISPLAY_LIST, items, page);
    m_display_list->Check(SHOW_ES, true);
    m_display_list->Check(SHOW_ED, true);
    return page;
}

// ---- The settings record.

void CBPcalculationsdialog::LoadParameterData()
{
    const std::map<int, wxString> titles = ChannelTitlesOf(m_document);
    std::vector<int32_t>& channels = m_calc_data.m_channels;
    // Pressure 1 must have a channel, so a stored -1 becomes channel 0. The other pressures and
    // the ECG keep -1, which means not selected.
    const int p1 = std::max(StoredChannel(channels, 0, 0), 0);
    FillChannelChoice(*m_pressure_choices[0], titles, false, p1);
    for (size_t n = 1; n < size_t(NUM_PRESSURES); ++n)
        FillChannelChoice(*m_pressure_choices[n], titles, true, StoredChannel(channels, n, -1));
    FillChannelChoice(*m_ecg_choice, titles, true, StoredChannel(channels, ECG_CHANNEL_ENTRY, -1));
    // Done after the choices are filled; from here on the vector has exactly five entries, and the
    // added ones are -1.
    channels.resize(NUM_CHANNEL_ENTRIES, -1);

    const std::vector<double>& s = m_calc_data.m_parameters;
    for (size_t n = 0; n < size_t(NUM_PRESSURES); ++n) {
        const size_t first = PRESSURE_SETTINGS * n;
        // Tests the last setting read for this pressure, so its six values are taken together or
        // not at all. For pressure 3 the block starts at 14 and the type is entry 19, so the
        // record needs at least 20 entries.
        if (s.size() <= first + PRESSURE_TYPE)
            continue;
        m_tau_spins[n]->SetValue(StoredWhole(s, first + TAU_FIT_LIMIT, 0));
        m_recovery_spins[n]->SetValue(StoredWhole(s, first + PERCENT_RECOVERY, 0));
        m_relaxation_spins[n]->SetValue(StoredWhole(s, first + RELAXATION_PERCENT, 0));
        m_dpdt_a_spins[n]->SetValue(StoredWhole(s, first + DPDT_LEVEL_A, 0));
        m_dpdt_b_spins[n]->SetValue(StoredWhole(s, first + DPDT_LEVEL_B, 0));
        AnalysisSetupPages::SelectStored(m_type_choices[n], StoredWhole(s, first + PRESSURE_TYPE, 0));
    }
    // From here each setting is tested on its own, and one beyond the end of the record leaves its
    // control at the initial value. A record of 28 entries restores the four pressures and nothing
    // below this line.
    if (s.size() > DATA_RANGE)
        AnalysisSetupPages::SelectStored(m_range_choice, StoredWhole(s, DATA_RANGE, 0));
    if (s.size() > START)
        m_start_spin->SetValue(StoredWhole(s, START, 0));
    if (s.size() > DURATION)
        m_duration_spin->SetValue(StoredWhole(s, DURATION, 0));
    if (s.size() > REPEAT)
        AnalysisSetupPages::SelectStored(m_repeat_choice, StoredWhole(s, REPEAT, 0));
    if (s.size() > REPEAT_INTERVAL)
        m_repeat_spin->SetValue(StoredWhole(s, REPEAT_INTERVAL, 0));
    if (s.size() > USE_ECG)
        m_use_ecg_check->SetValue(s[USE_ECG] != 0.0);
    // The decimal spin keeps its range; a value that is not a number leaves it as it is.
    if (s.size() > SENSITIVITY && !std::isnan(s[SENSITIVITY]))
        m_sensitivity_spin->SetValue(s[SENSITIVITY]);
    if (s.size() > USE_DERIVATIVE)
        m_use_derivative_check->SetValue(s[USE_DERIVATIVE] != 0.0);
    // The two thresholds at 36 and 37 are passed over because no control shows them;
    // SaveParameterData computes them again from the series.
    if (s.size() > MAX_RATE)
        m_max_rate_spin->SetValue(StoredWhole(s, MAX_RATE, 0));
    if (s.size() > MIN_RATE)
        m_min_rate_spin->SetValue(StoredWhole(s, MIN_RATE, 0));
    if (s.size() > SMOOTHING)
        m_smoothing_spin->SetValue(StoredWhole(s, SMOOTHING, 0));

    wxCommandEvent none;
    // The order of these three calls counts. The first settles the range grid and resets the
    // repeat for "Selection". OnChChanged then writes every control back into the record, so all
    // stored values must be in the controls by now or the initial ones would replace them.
    OnBpSelectionComboboxSelected(none);
    OnChChanged();
    UpdateSettingsLabels();
}

void CBPcalculationsdialog::SaveParameterData()
{
    m_calc_data.m_channels.resize(NUM_CHANNEL_ENTRIES, -1);
    // Gives the record exactly 41 entries: a shorter one is filled up with zeros and a longer one
    // is cut. Entry 6 of each pressure's block of seven is not written below and keeps its value.
    m_calc_data.m_parameters.resize(NUM_SETTINGS, 0.0);
    std::vector<int32_t>& channels = m_calc_data.m_channels;
    std::vector<double>& s = m_calc_data.m_parameters;
    for (size_t n = 0; n < size_t(NUM_PRESSURES); ++n) {
        channels[n] = SelectedChannel(*m_pressure_choices[n]);
        // The pointer is refreshed together with the stored number, so the two agree after every
        // save. OnChChanged relies on this when it takes pressure 1 as the chart channel.
        m_pressure_channels[n] = DisplayChannelOf(channels[n]);
        const size_t first = PRESSURE_SETTINGS * n;
        s[first + TAU_FIT_LIMIT] = m_tau_spins[n]->GetValue();
        s[first + PERCENT_RECOVERY] = m_recovery_spins[n]->GetValue();
        s[first + RELAXATION_PERCENT] = m_relaxation_spins[n]->GetValue();
        s[first + DPDT_LEVEL_A] = m_dpdt_a_spins[n]->GetValue();
        s[first + DPDT_LEVEL_B] = m_dpdt_b_spins[n]->GetValue();
        // GetSelection() gives -1 when nothing is chosen, and the maximum stores that as 0, the
        // arterial type. The range and repeat choices below are treated the same way.
        s[first + PRESSURE_TYPE] = std::max(m_type_choices[n]->GetSelection(), 0);
    }
    channels[ECG_CHANNEL_ENTRY] = SelectedChannel(*m_ecg_choice);
    m_ecg_channel = DisplayChannelOf(channels[ECG_CHANNEL_ENTRY]);
    s[DATA_RANGE] = std::max(m_range_choice->GetSelection(), 0);
    s[START] = m_start_spin->GetValue();
    s[DURATION] = m_duration_spin->GetValue();
    s[REPEAT] = std::max(m_repeat_choice->GetSelection(), 0);
    s[REPEAT_INTERVAL] = m_repeat_spin->GetValue();
    s[USE_ECG] = m_use_ecg_check->GetValue() ? 1.0 : 0.0;
    s[MAX_RATE] = m_max_rate_spin->GetValue();
    s[MIN_RATE] = m_min_rate_spin->GetValue();
    const bool derivative = m_use_derivative_check->GetValue();
    const double sensitivity = m_sensitivity_spin->GetValue();
    s[USE_DERIVATIVE] = derivative ? 1.0 : 0.0;
    s[SENSITIVITY] = sensitivity;
    s[SMOOTHING] = m_smoothing_spin->GetValue();
    // The whole-document pass detects with these; they follow the display last read.
    if (derivative) {
        SetThresholds(m_series.m_dpdt_max, m_series.m_dpdt_min, sensitivity);
    } else {
        const double band = (m_series.m_p1_max - m_series.m_p1_min) / sensitivity;
        m_upper_threshold = static_cast<float>(m_series.m_p1_min + band);
        m_lower_threshold = static_cast<float>(m_series.m_p1_min - band);
    }
    // Copied into the record after either branch, since the record is what
    // CalculateBPParametersDocument receives.
    s[UPPER_THRESHOLD] = m_upper_threshold;
    s[LOWER_THRESHOLD] = m_lower_threshold;
}

void CBPcalculationsdialog::UpdateSettingsLabels()
{
    for (size_t n = 0; n < size_t(NUM_PRESSURES); ++n) {
        // Reads the choices and not the record, so the page follows the panel even before the
        // settings are saved.
        const bool used = SelectedChannel(*m_pressure_choices[n]) != NO_CHANNEL;
        const bool ventricular = used && m_type_choices[n]->GetSelection() == 1;
        m_pressure_headers[n]->Show(used);
        m_recovery_spins[n]->Show(used);
        // Hidden spins keep their values and SaveParameterData still stores them, so switching a
        // pressure to arterial and back loses nothing.
        for (wxSpinCtrl* spin : {m_tau_spins[n], m_relaxation_spins[n], m_dpdt_a_spins[n], m_dpdt_b_spins[n]})
            spin->Show(ventricular);
    }
    // Showing or hiding a control does not move its neighbours, so the page, reached here as the
    // parent of one of the spins, is laid out again.
    m_recovery_spins[0]->GetParent()->Layout();
}

// ---- Handlers of the panel.

void CBPcalculationsdialog::OnBPPChTypeComboboxSelected(wxCommandEvent&)
{
    // A new type changes only which settings are shown. It reaches the record at the next
    // SaveParameterData, for example on Calculate or a cursor move.
    UpdateSettingsLabels();
}

void CBPcalculationsdialog::OnBPPChComboboxSelected(wxCommandEvent&)
{
    // A new channel means new samples, so the series are read and derived again. OnChChanged also
    // saves the settings.
    OnChChanged();
}

void CBPcalculationsdialog::OnBpSelectionComboboxSelected(wxCommandEvent&)
{
    const bool file = IsFileRange();
    if (!file)
        m_repeat_choice->SetSelection(0);
    wxSizer* page = m_range_choice->GetParent()->GetSizer();
    // Showing a nested sizer shows all the controls in it, the repeat interval included. That is
    // why the repeat handler has to run afterwards: it hides the interval again unless " Repeat
    // Every" is chosen.
    page->Show(m_range_grid, file);
    wxCommandEvent none;
    OnBpRepeatComboboxSelected(none);
}

void CBPcalculationsdialog::OnBpRepeatComboboxSelected(wxCommandEvent&)
{
    // Both conditions are needed, because the handler also runs for "Selection", where the whole
    // grid has to stay hidden.
    const bool every = IsFileRange() && m_repeat_choice->GetSelection() == 1;
    m_repeat_spin->Show(every);
    m_repeat_units->Show(every);
    m_range_choice->GetParent()->Layout();
}

bool CBPcalculationsdialog::IsFileRange() const
{
    // Index 1 is "File". With nothing chosen the index is -1, which counts as "Selection".
    return m_range_choice->GetSelection() == 1;
}
