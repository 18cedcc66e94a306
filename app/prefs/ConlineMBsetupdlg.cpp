/*
 * Edits the online record of a metabolic calculation in one of two forms, breath by breath (type
 * 10) or mixing chamber (type 11). CreateControls builds the same fields for both, and
 * SetupDialogParameters then fills them and hides what the chamber does not use. GetDataFromDialog
 * writes the choices into a record and, if asked, into a computed channel's settings. Both
 * directions find the numbers through one table of places, so loading and storing stay in step. A
 * change of channel refreshes the notice of missing channels, and for CO2 the preview as well.
 */
#include "ConlineMBsetupdlg.h"

#include "CCompChannelSettings.h"
#include "CFormGrid.h"
#include "CMetabolicChannelRoles.h"
#include "COnlineSetupLists.h"
#include "COnlineThresholdPreview.h"
#include "CPlxDocument.h"
#include "CShownSpinCtrlDouble.h"
#include "CZvoBaseChart.h"
#include "CZvoOnlineCalcData.h"
#include "FnSetupChannelData.h"

#include <wx/combobox.h>
#include <wx/listbox.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/spinctrl.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include <algorithm>
#include <cmath>
#include <map>

wxIMPLEMENT_DYNAMIC_CLASS(ConlineMBsetupdlg, COnlineSetupDialog);

namespace {

constexpr int MAX_WHOLE = 10000;

// Where a metabolic calculation keeps the set-up's fields among its parameters, and how
// many parameters it has.
struct MetabolicFieldPlaces
{
    // A stored list shorter than this is not read at all; the controls then keep their initial
    // values.
    size_t count;
    size_t inhaled_o2;
    size_t inhaled_co2;
    size_t weight;
    size_t average;
};

const MetabolicFieldPlaces& MetabolicFieldsOf(bool breath_by_breath)
{
    // The places are indexes into m_params. The average, for example, is at 6 for breaths but at 0
    // for the chamber, so neither form may read a list written by the other. Changing an index
    // alters the meaning of records already stored.
    static constexpr MetabolicFieldPlaces breaths{ConlineMBsetupdlg::NUM_MB_PARAMS, 3, 4, 5, 6};
    static constexpr MetabolicFieldPlaces chamber{ConlineMBsetupdlg::NUM_MC_PARAMS, 1, 2, 3, 0};
    return breath_by_breath ? breaths : chamber;
}

} // namespace

ConlineMBsetupdlg::ConlineMBsetupdlg() : COnlineSetupDialog(BREATH_BY_BREATH) {}

ConlineMBsetupdlg::ConlineMBsetupdlg(wxWindow* parent, wxWindowID id, const wxString& caption, const wxPoint& pos,
                                     const wxSize& size, long style)
    : ConlineMBsetupdlg()
{
    Create(parent, id, caption, pos, size, style);
}

void ConlineMBsetupdlg::CreateControls()
{
    const auto [top, upper, left] = COnlineSetupLists::CreateChannelColumn(this);
    const int flags = wxALIGN_CENTER_VERTICAL | wxALL;

    CFormGrid channels(this, left, wxALL, 2, 0);
    m_co2_channel = channels.AddChoiceRow(_("CO2 Channel"), ID_CO2_COMBOBOX, wxSize(140, -1), flags);
    m_o2_channel = channels.AddChoiceRow(_("O2 Channel"), ID_O2_COMBOBOX, wxSize(140, -1), flags);
    m_volume_channel = channels.AddChoiceRow(_("Volume Channel"), ID_VOL_COMBOBOX, wxSize(140, -1), flags);
    m_missing_text = new wxStaticText(this, wxID_STATIC, wxString());
    left->Add(m_missing_text, 0, wxALL, 5);

    // Three columns: label, field, unit. Each row must add all three, or the rows after it shift.
    CFormGrid numbers(this, left, wxALL, 3, 0);
    const auto label = [&](const wxString& text) { return numbers.AddLabel(text, wxID_STATIC, flags); };
    label(_("Average"));
    m_average = new wxSpinCtrl(this, ID_AVERAGE, wxT("10"), wxDefaultPosition, wxDefaultSize, wxSP_ARROW_KEYS, 1,
                               MAX_WHOLE, 10);
    numbers.AddField(m_average, flags);
    // Kept in a member because the unit depends on the form: cycles for breaths, seconds for the
    // chamber.
    m_average_unit = label(_("cycles."));
    label(_("Weight"));
    m_weight = new wxSpinCtrl(this, ID_WEIGHT, wxT("100"), wxDefaultPosition, wxDefaultSize, wxSP_ARROW_KEYS, 1,
                              MAX_WHOLE, 100);
    numbers.AddField(m_weight, flags);
    label(_("Kg"));
    label(_("O2 Conc. in Inhaled Air"));
    m_inhaled_o2 = new CShownSpinCtrlDouble(this, ID_INHALED_O2, wxT("21"), wxDefaultSize, 1, 100, 21, 1, 0);
    numbers.AddField(m_inhaled_o2, flags);
    label(_("%"));
    label(_("CO2 Conc. in Inhaled Air"));
    m_inhaled_co2 = new CShownSpinCtrlDouble(this, ID_INHALED_CO2, wxT("0.04"), wxDefaultSize, 0, 100, 0.04, 1, 2);
    numbers.AddField(m_inhaled_co2, flags);
    label(_("%"));

    AddCalculationsBox(upper, ID_CALCULATIONS_LIST, 200);
    AddPreview(top, ID_PERCENT_RADIO, ID_ABSOLUTE_RADIO, ID_PREVIEW_CHART);
    // The hint belongs to the preview, so this has to follow AddPreview. The pointer is kept so
    // that the chamber form can hide it.
    m_hint = m_preview->m_hint;
    AddOkCancelRow(top, wxALIGN_RIGHT | wxALL);
}

void ConlineMBsetupdlg::SetupDialogParameters(CPlxDocument* document, int online_index)
{
    m_online_index = online_index;
    std::map<int, wxString> titles;
    // The same type numbers are stored again by GetDataFromDialog. Without a record the dialog
    // keeps the state CreateControls gave it.
    const CZvoOnlineCalcData* const opened = OpenOnlineRecord(document, IsBreathByBreath() ? 10 : 11, titles);
    if (!opened)
        return;
    const CZvoOnlineCalcData& record = *opened;
    std::map<int, wxString> units;
    document->DataModule().GetChUnitsMap(units);
    // Titles and units give a first proposal for the three channels; a record that already lists
    // at least three overrides it.
    CMetabolicChannelRoles roles = CMetabolicChannelRoles::FromTitles(titles, units);
    const std::vector<double>& params = record.m_params;
    if (record.m_channels.size() >= 3) {
        roles.m_o2 = record.m_channels[0];
        roles.m_co2 = record.m_channels[1];
        roles.m_volume = record.m_channels[2];
    }
    if (IsBreathByBreath()) {
        m_average_unit->SetLabel(_("cycles"));
        COnlineSetupLists::FillOutputs(*m_calculations_list, CZvoOnlineCalcData::Online_MB_Long_Labels, NUM_MB_OUTPUTS,
                                       record.m_values_used, -1);
    } else {
        // The chamber form stores no thresholds, so the preview and its controls go. The casts
        // give the braced list a single element type.
        for (wxWindow* window : {static_cast<wxWindow*>(m_percent_radio), static_cast<wxWindow*>(m_absolute_radio),
                                 static_cast<wxWindow*>(m_hint), static_cast<wxWindow*>(m_chart)})
            window->Hide();
        m_average_unit->SetLabel(_("seconds"));
        COnlineSetupLists::FillOutputs(*m_calculations_list, CZvoOnlineCalcData::Online_MC_Long_Labels, NUM_MC_OUTPUTS,
                                       record.m_values_used, -1);
    }
    const MetabolicFieldPlaces& places = MetabolicFieldsOf(IsBreathByBreath());
    // Otherwise the fields stay at 21 % O2, 0.04 % CO2, a weight of 100 and an average of 10.
    if (params.size() >= places.count) {
        m_inhaled_o2->SetShownValue(params[places.inhaled_o2]);
        m_inhaled_co2->SetShownValue(params[places.inhaled_co2]);
        m_weight->SetValue(COnlineSetupLists::StoredWhole(params[places.weight], *m_weight));
        m_average->SetValue(COnlineSetupLists::StoredWhole(params[places.average], *m_average));
    }
    // The two arrays are matched by index, so their order must agree: CO2, O2, volume. The
    // record's own order starts with O2.
    wxComboBox* const boxes[] = {m_co2_channel, m_o2_channel, m_volume_channel};
    const int wanted[] = {roles.m_co2, roles.m_o2, roles.m_volume};
    COnlineSetupLists::OfferChannels(boxes, wanted, 3, titles);
    // Reads the boxes' selections, so it must follow OfferChannels.
    ShowMissingChannels();
    FitToSizer();
    OnChChanged();
    // The stored thresholds are shown after OnChChanged has filled the preview for the CO2
    // channel.
    if (IsBreathByBreath() && params.size() >= NUM_MB_PARAMS)
        m_preview->ShowStored(params, 0);
}

void ConlineMBsetupdlg::OnChChanged()
{
    // With no CO2 channel selected the preview is left as it is.
    const int item = m_co2_channel->GetSelection();
    if (item == wxNOT_FOUND)
        return;
    m_preview->Fill(m_document, FnSetupChannelOf(m_co2_channel, item));
}

// Without a record nothing is written, not even to settings; settings itself is optional.
void ConlineMBsetupdlg::GetDataFromDialog(CZvoOnlineCalcData* record, CCompChannelSettings* settings)
{
    if (!record)
        return;
    // A box left empty (no channel of its kind) stores no channel, and the calculation then
    // stays idle instead of reading another channel as its gas.
    const int co2 = COnlineSetupLists::ChosenChannel(*m_co2_channel);
    const int o2 = COnlineSetupLists::ChosenChannel(*m_o2_channel);
    const int volume = COnlineSetupLists::ChosenChannel(*m_volume_channel);
    // The mixing chamber keeps the further channels its subject set-up chose after the three.
    if (IsBreathByBreath() || record->m_channels.size() < 3)
        record->m_channels.assign(3, 0);
    // The order O2, CO2, volume is the one SetupDialogParameters reads back. In a chamber record
    // with five channels, entries 3 and 4 survive; a breath record is cut to these three.
    record->m_channels[0] = o2;
    record->m_channels[1] = co2;
    record->m_channels[2] = volume;
    StoreOutputs(*record);
    // Widths already stored are kept and only added entries get NEW_WIDTH: with 4 widths and 6
    // listed outputs, two are appended.
    record->m_widths.resize(m_calculations_list->GetCount(), NEW_WIDTH);
    record->m_units1 = COnlineSetupLists::ChannelUnits(m_document, co2);
    std::vector<double>& params = record->m_params;
    const MetabolicFieldPlaces& places = MetabolicFieldsOf(IsBreathByBreath());
    // Resizing comes before the indexed writes below, which need every place to exist. Added
    // places start at 0.
    params.resize(places.count, 0.0);
    record->m_type = IsBreathByBreath() ? 10 : 11;
    if (IsBreathByBreath())
        StoreThresholds(params);
    params[places.inhaled_o2] = m_inhaled_o2->ShownValue();
    params[places.inhaled_co2] = m_inhaled_co2->ShownValue();
    params[places.weight] = m_weight->GetValue();
    params[places.average] = m_average->GetValue();
    if (!settings)
        return;
    // The computed channel's sources must name a channel.
    settings->m_source_channels[0] = std::max(co2, 0);
    // The order here is CO2, O2, volume, unlike the record's. An empty box becomes channel 0 here,
    // while the record keeps the value for no channel.
    settings->m_source_channels[1] = std::max(o2, 0);
    settings->m_source_channels[2] = std::max(volume, 0);
    // Copied last, with the fields above already in place.
    settings->m_extra_parameters = params;
}

// Works from the boxes' present selections, not from the record, so it has to run again after each
// selection. Layout makes room for the new text.
void ConlineMBsetupdlg::ShowMissingChannels()
{
    CMetabolicChannelRoles chosen;
    chosen.m_co2 = COnlineSetupLists::ChosenChannel(*m_co2_channel);
    chosen.m_o2 = COnlineSetupLists::ChosenChannel(*m_o2_channel);
    chosen.m_volume = COnlineSetupLists::ChosenChannel(*m_volume_channel);
    m_missing_text->SetLabel(chosen.Missing());
    Layout();
}

// Only this handler refreshes the preview, because the preview is drawn from the CO2 channel
// alone.
void ConlineMBsetupdlg::OnCO2ComboboxSelected(wxCommandEvent&)
{
    ShowMissingChannels();
    OnChChanged();
}

void ConlineMBsetupdlg::OnO2ComboboxSelected(wxCommandEvent&)
{
    ShowMissingChannels();
}

void ConlineMBsetupdlg::OnVolComboboxSelected(wxCommandEvent&)
{
    ShowMissingChannels();
}

// clang-format off
wxBEGIN_EVENT_TABLE(ConlineMBsetupdlg, COnlineSetupDialog)
    EVT_COMBOBOX(ID_CO2_COMBOBOX, ConlineMBsetupdlg::OnCO2ComboboxSelected)
    EVT_COMBOBOX(ID_O2_COMBOBOX, ConlineMBsetupdlg::OnO2ComboboxSelected)
    EVT_COMBOBOX(ID_VOL_COMBOBOX, ConlineMBsetupdlg::OnVolComboboxSelected)
wxEND_EVENT_TABLE()
    // clang-format on
