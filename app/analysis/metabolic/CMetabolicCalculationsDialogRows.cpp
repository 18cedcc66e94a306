// The settings record through the set-up pages and back, "Calculate" and the refresh from
// the result rows of the metabolic analysis dialog.
#include "CMetabolicCalculationsDialog.h"

#include "AnalysisSetupPages.h"
#include "CDisplayChannel.h"
#include "CMetabolicChannelRoles.h"
#include "CMetabolicRowRanges.h"
#include "CPlxDocument.h"
#include "CRecordingHooks.h"
#include "CStatusLabelProgress.h"
#include "ChannelTitles.h"

#include <wx/checklst.h>
#include <wx/combobox.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <map>

namespace {

// The index travels in the pointer value itself: nothing is allocated, so clearing a list leaks
// nothing, and the pointer must never be dereferenced.
void* ChannelData(int mapped_index)
{
    return reinterpret_cast<void*>(static_cast<intptr_t>(mapped_index));
}

// A channel's index is not its place in the list, so the client data is searched; the first match
// wins.
int ItemWithChannel(const wxComboBox* combo, int mapped_index)
{
    for (unsigned k = 0; k < combo->GetCount(); ++k) {
        if (int(reinterpret_cast<intptr_t>(combo->GetClientData(k))) == mapped_index)
            return int(k);
    }
    return wxNOT_FOUND;
}

// The item of the wanted channel, else the fallback item when the list has it.
void SelectChannel(wxComboBox* combo, int wanted, unsigned fallback)
{
    // A negative index means no channel is wanted, so the search is skipped and the fallback
    // decides.
    int item = wanted < 0 ? wxNOT_FOUND : ItemWithChannel(combo, wanted);
    if (item == wxNOT_FOUND && fallback < combo->GetCount())
        item = int(fallback);
    // With neither a match nor a usable fallback the selection is left alone, which in a freshly
    // filled list means none.
    if (item != wxNOT_FOUND)
        combo->SetSelection(item);
}

} // namespace

// Gives -1 when nothing is selected. The "None" item of an optional list gives NO_CHANNEL instead,
// which ReadSetup turns into -1.
int CMetabolicCalculationsDialog::SelectedChannel(const wxComboBox* combo)
{
    const int item = combo->GetSelection();
    if (item == wxNOT_FOUND)
        return -1;
    return int(reinterpret_cast<intptr_t>(combo->GetClientData(unsigned(item))));
}

// ---- The record and the pages.

void CMetabolicCalculationsDialog::LoadParameterData()
{
    // The record is loaded over what the controls show now, not over an empty setup.
    CMetabolicSetup setup = ReadSetup();
    const CMetabolicSetupRecord::LoadResult loaded = CMetabolicSetupRecord::Load(m_calc_data, setup);
    // The channel selections are made here, since WriteSetup leaves the channel lists alone.
    FillChannelLists(setup, loaded.channels_stored);
    WriteSetup(setup, loaded.numbers_read);
    // The zones are computed from the spin controls, so this has to follow WriteSetup.
    if (loaded.numbers_read)
        CalculateSubjectHrZones(false);
}

// Carries the pages into m_calc_data, which the calculation reads instead of the controls. The
// three optional channels are also kept as members, with -1 for none; UpdateCalculations relies on
// that when it asks for a heart-rate channel.
void CMetabolicCalculationsDialog::SaveParameterData()
{
    const CMetabolicSetup setup = ReadSetup();
    m_HRCh = setup.m_heart_rate;
    m_EnergyCh = setup.m_energy;
    m_RespRateCh = setup.m_resp_rate;
    CMetabolicSetupRecord::Save(setup, m_calc_data);
    CalculateSubjectHrZones(false);
}

// Rebuilds the six lists from the document's channels and selects either the stored channels or
// those guessed from titles and units.
void CMetabolicCalculationsDialog::FillChannelLists(const CMetabolicSetup& setup, bool stored)
{
    // The map is ordered by channel index, so the items are too. Channels 0, 2 and 5 become items
    // 0, 1 and 2 of a gas list, and items 1, 2 and 3 of an optional list, behind "None".
    const std::map<int, wxString> titles = ChannelTitlesOf(m_document);
    wxComboBox* gases[3] = {m_O2ChCombo, m_CO2ChCombo, m_VolChCombo};
    wxComboBox* optional[3] = {m_HRChCombo, m_EnergyChCombo, m_RespRateChCombo};
    for (wxComboBox* combo : gases)
        combo->Clear();
    for (wxComboBox* combo : optional) {
        combo->Clear();
        combo->Append(_("None"), ChannelData(NO_CHANNEL));
        combo->SetSelection(0);
    }
    for (const auto& [index, title] : titles) {
        for (wxComboBox* combo : gases)
            combo->Append(title, ChannelData(index));
        for (wxComboBox* combo : optional)
            combo->Append(title, ChannelData(index));
    }
    CMetabolicChannelRoles wanted;
    if (stored) {
        wanted.m_o2 = setup.m_o2;
        wanted.m_co2 = setup.m_co2;
        wanted.m_volume = setup.m_volume;
        wanted.m_heart_rate = setup.m_heart_rate;
        wanted.m_energy = setup.m_energy;
        wanted.m_resp_rate = setup.m_resp_rate;
    } else {
        std::map<int, wxString> units;
        m_document->DataModule().GetChUnitsMap(units);
        wanted = CMetabolicChannelRoles::GuessFromTitles(titles, units);
    }
    // A stored channel that no list holds any more leaves the list at its fallback; a gas
    // role that no title or unit fills leaves its list empty, rather than reading whatever
    // channel stands at the fallback's place as its gas.
    const size_t n = titles.size();
    // The largest unsigned value is never below an item count, so SelectChannel then selects
    // nothing and ReadSetup stores -1 for that gas.
    const auto fallback = [stored](unsigned item) { return stored ? item : std::numeric_limits<unsigned>::max(); };
    // For a stored setup whose channels are gone, four channels give items 0, 1 and 3 for CO2, O2
    // and volume; with two or three channels the volume falls back to item 0.
    SelectChannel(m_CO2ChCombo, wanted.m_co2, fallback(0));
    SelectChannel(m_O2ChCombo, wanted.m_o2, fallback(n >= 2 ? 1 : 0));
    SelectChannel(m_VolChCombo, wanted.m_volume, fallback(n >= 4 ? 3 : 0));
    // Item 0 is "None" in the optional lists, so this fallback is right for stored and guessed
    // channels alike.
    SelectChannel(m_HRChCombo, wanted.m_heart_rate, 0);
    SelectChannel(m_EnergyChCombo, wanted.m_energy, 0);
    SelectChannel(m_RespRateChCombo, wanted.m_resp_rate, 0);
}

// Only reads the controls and changes no member; LoadParameterData and SaveParameterData both
// start from it.
CMetabolicSetup CMetabolicCalculationsDialog::ReadSetup() const
{
    CMetabolicSetup setup;
    // An empty list (no channel of its kind) stores -1: the mixing chamber then stays idle
    // instead of reading another channel as its gas.
    setup.m_o2 = SelectedChannel(m_O2ChCombo);
    setup.m_co2 = SelectedChannel(m_CO2ChCombo);
    setup.m_volume = SelectedChannel(m_VolChCombo);
    // Folds the "None" item into the same -1 that an empty list gives, so the record knows a
    // single value for no channel.
    auto optional = [](const wxComboBox* combo) {
        const int index = SelectedChannel(combo);
        return index == NO_CHANNEL ? -1 : index;
    };
    setup.m_heart_rate = optional(m_HRChCombo);
    setup.m_energy = optional(m_EnergyChCombo);
    setup.m_resp_rate = optional(m_RespRateChCombo);
    // GetSelection gives -1 when nothing is selected; the first item is stored then.
    setup.m_sex = std::max(m_SexCombo->GetSelection(), 0);
    setup.m_weight_unit = std::max(m_WeightUnitCombo->GetSelection(), 0);
    setup.m_height_unit = std::max(m_HeightUnitCombo->GetSelection(), 0);
    setup.m_insp_o2 = m_InspO2Spin->GetValue();
    setup.m_insp_co2 = m_InspCO2Spin->GetValue();
    setup.m_average_seconds = m_AverageSpin->GetValue();
    setup.m_height = m_HeightSpin->GetValue();
    setup.m_weight = m_WeightSpin->GetValue();
    setup.m_age = m_AgeSpin->GetValue();
    setup.m_flow_rate = m_FlowRateSpin->GetValue();
    setup.m_max_hr = m_MaxHRSpin->GetValue();
    for (size_t z = 0; z < size_t(NUM_ZONES); ++z) {
        setup.m_zone_min[z] = m_ZoneMinPctSpin[z]->GetValue();
        setup.m_zone_max[z] = m_ZoneMaxPctSpin[z]->GetValue();
    }
    setup.m_systolic = m_SystolicSpin->GetValue();
    setup.m_diastolic = m_DiastolicSpin->GetValue();
    setup.m_zone_basis = std::max(m_ZoneBasisCombo->GetSelection(), 0);
    setup.m_template_text = m_TemplateText->GetValue();
    setup.m_name = m_NameText->GetValue();
    setup.m_protocol = m_ProtocolText->GetValue();
    return setup;
}

// Choices, zone percentages and texts are written in any case. The other numbers are written only
// when the record held them, so that otherwise the controls keep their values, such as the age of
// 30 set when the page is built.
void CMetabolicCalculationsDialog::WriteSetup(const CMetabolicSetup& setup, bool numbers_read)
{
    AnalysisSetupPages::SelectStored(m_SexCombo, setup.m_sex);
    AnalysisSetupPages::SelectStored(m_WeightUnitCombo, setup.m_weight_unit);
    AnalysisSetupPages::SelectStored(m_HeightUnitCombo, setup.m_height_unit);
    for (size_t z = 0; z < size_t(NUM_ZONES); ++z) {
        AnalysisSetupPages::SetStored(m_ZoneMinPctSpin[z], setup.m_zone_min[z]);
        AnalysisSetupPages::SetStored(m_ZoneMaxPctSpin[z], setup.m_zone_max[z]);
    }
    if (numbers_read) {
        AnalysisSetupPages::SetStored(m_InspO2Spin, setup.m_insp_o2);
        AnalysisSetupPages::SetStored(m_InspCO2Spin, setup.m_insp_co2);
        AnalysisSetupPages::SetStored(m_AverageSpin, setup.m_average_seconds);
        AnalysisSetupPages::SetStored(m_HeightSpin, setup.m_height);
        AnalysisSetupPages::SetStored(m_WeightSpin, setup.m_weight);
        AnalysisSetupPages::SetStored(m_AgeSpin, setup.m_age);
        AnalysisSetupPages::SetStored(m_FlowRateSpin, setup.m_flow_rate);
        AnalysisSetupPages::SetStored(m_MaxHRSpin, setup.m_max_hr);
        AnalysisSetupPages::SetStored(m_SystolicSpin, setup.m_systolic);
        AnalysisSetupPages::SetStored(m_DiastolicSpin, setup.m_diastolic);
        AnalysisSetupPages::SelectStored(m_ZoneBasisCombo, setup.m_zone_basis);
    }
    m_TemplateText->SetValue(setup.m_template_text);
    m_NameText->SetValue(setup.m_name);
    m_ProtocolText->SetValue(setup.m_protocol);
}

// Turns the zone percentages into heart-rate limits and shows them beside the zones. The basis is
// the maximum heart rate or, when the second item of the basis list is chosen, the heart rate at
// the threshold.
void CMetabolicCalculationsDialog::CalculateSubjectHrZones(bool recompute)
{
    const int max_hr = m_MaxHRSpin->GetValue();
    for (size_t z = 0; z < size_t(NUM_ZONES); ++z) {
        // Read afresh on each call, so default bands put in by an earlier call do not outlast it.
        m_ZoneMinPct[z] = m_ZoneMinPctSpin[z]->GetValue();
        m_ZoneMaxPct[z] = m_ZoneMaxPctSpin[z]->GetValue();
    }
    int basis = max_hr;
    if (m_ZoneBasisCombo->GetSelection() == 1) {
        m_ZoneHeaderText->SetLabel(_("% of AT"));
        // With a maximum of 200 and a threshold heart rate of 160 the basis becomes 160. At 0 or
        // below it stays 200 and the default bands replace the members only; the spin controls
        // keep the user's percentages.
        if (m_ATHR > 0) {
            basis = m_ATHR;
        } else {
            // Without a heart rate at the threshold the default bands of the maximum apply.
            m_ZoneMinPct = CMetabolicZones::DEFAULT_MIN_PCT;
            m_ZoneMaxPct = CMetabolicZones::DEFAULT_MAX_PCT;
        }
    } else {
        m_ZoneHeaderText->SetLabel(_("% of max Heart Rate"));
    }
    const CMetabolicZones zones = CMetabolicZones::FromPercentages(m_ZoneMinPct, m_ZoneMaxPct, basis);
    m_ZoneLowHR = zones.low_hr;
    m_ZoneHighHR = zones.high_hr;
    for (size_t z = 0; z < size_t(NUM_ZONES); ++z)
        m_ZoneRangeText[z]->SetLabel(wxString::Format(_("%d to %d"), m_ZoneLowHR[z], m_ZoneHighHR[z]));
    // Raised only on request: loading and saving pass false and leave the flag as it was.
    if (recompute)
        m_ZonesChanged = true;
}

// ---- The calculation and the refresh.

void CMetabolicCalculationsDialog::OnChChanged()
{
    // Runs the whole calculation: saves the pages, computes the rows, scales them and refreshes
    // everything that hangs on them.
    if (!m_document)
        return;
    wxBusyCursor busy;
    // Must come first, because the calculation takes its settings from m_calc_data.
    SaveParameterData();
    UpdateInfoString(VolumeDisplayChannel());
    // The table counts the rows' times from the start of the displayed data.
    const wxDateTime& origin = m_document->GetDisplayWindow().m_data_start_time;
    // The start is held in milliseconds since 1970. An invalid time leaves the former start in
    // place.
    if (origin.IsValid())
        m_start_date_time = origin.GetValue().GetValue();
    FixResultAxisDivisions();
    m_status_text->SetLabel(_("Starting Calculations"));
    // Emptied first, so a run that yields nothing does not leave the rows of the last one on show.
    m_cycle_values.clear();
    m_cycle_texts.clear();
    CStatusLabelProgress status(m_status_text);
    const int result = m_document->DataModule().CalculateMetabolicOutput(m_calc_data, m_cycle_values, m_cycle_texts,
                                                                         m_TestTime, m_Mode, &status);
    m_num_cycles = int(std::min<size_t>(m_cycle_values.size(), size_t(INT32_MAX)));
    // Applied once, here, before the ranges are scanned. Inside OnRawDataChanged a second refresh
    // of the same rows would scale them twice.
    CMetabolicColumns::ApplyVolumeFactor(m_cycle_values, m_Mode, m_VolumeFactor);
    m_status_text->SetLabel(_("Calculations Completed"));
    // The refresh also runs after a failed calculation, so the list and ranges match whatever rows
    // there are before the error is shown.
    OnRawDataChanged();
    // A block still being recorded is not analysed: the user is told why nothing came.
    if (result != 0)
        ShowError(result);
}

// Rebuilds all that derives from m_cycle_values without calculating the rows again. The order
// matters: the list gets its check marks before the statistics, and the ranges supply the maximum
// printed below.
void CMetabolicCalculationsDialog::OnRawDataChanged()
{
    m_raw_data_changed = false;
    const int rows = int(std::min<size_t>(m_cycle_values.size(), size_t(INT32_MAX)));
    m_num_cycles = rows;
    // Keeps one text entry for each row; rows without texts get empty ones.
    m_cycle_texts.resize(m_cycle_values.size());
    ListRows(rows);
    TakeRanges();
    // One entry for each row, all back at -1, so no zone of the former rows remains.
    m_RowZone.assign(size_t(rows), -1);
    CalculateMeanSd();
    // The marks are emptied but the containers stay, ready for the zone pass that follows.
    for (auto& marks : m_ZoneMarks)
        marks.clear();
    CalculateZoneParameters();
    CalculateATIndices();
    CalculateAT();
    const wxString info = wxString::Format(_("Max VO2 = %g \n"), m_MaxVO2);
    m_results_text->SetValue(info);
    // An empty list has no item 0 to select.
    if (rows > 0)
        m_cycle_list->SetSelection(0);
    m_update_graph = true;
    ShowATRow(true);
    CRecordingHooks::Yield();
}

// Numbers the rows from 1 and checks all but the first. Three rows give the items 1, 2 and 3 with
// 2 and 3 checked; a single row stays unchecked. The list is frozen meanwhile, so it repaints
// once.
void CMetabolicCalculationsDialog::ListRows(int n)
{
    m_cycle_list->Freeze();
    m_cycle_list->Clear();
    wxArrayString items;
    for (int t = 0; t < n; ++t)
        items.Add(wxString::Format(wxT("%d"), t + 1));
    m_cycle_list->Append(items);
    // The first row is the rest before the test: left out of the statistics.
    for (int t = 1; t < n; ++t)
        m_cycle_list->Check(unsigned(t), true);
    m_cycle_list->Thaw();
}

// Copies the extremes of the scanned rows into the members. UpdateCalculations later passes on the
// peak heart rate with its row, the gas maxima and m_ExerciseRows, so this must run again whenever
// the rows change.
void CMetabolicCalculationsDialog::TakeRanges()
{
    const CMetabolicRowRanges r = CMetabolicRowRanges::Scan(m_cycle_values, CMetabolicColumns::ForMode(m_Mode));
    m_MaxVCO2 = r.max_vco2;
    m_MinVCO2 = r.min_vco2;
    m_MaxVO2 = r.max_vo2;
    m_MinVO2 = r.min_vo2;
    m_MaxVE = r.max_ve;
    m_MinVE = r.min_ve;
    m_MaxTV = r.max_tv;
    m_MinTV = r.min_tv;
    m_MaxWatts = r.max_watts;
    m_MinWatts = r.min_watts;
    m_MaxREE = r.max_ree;
    m_MinREE = r.min_ree;
    m_MaxRER = r.max_rer;
    m_MinRER = r.min_rer;
    m_MaxHRAxis = r.max_hr_axis;
    m_MinHR = r.min_hr;
    m_PeakHR = r.peak_hr;
    m_PeakHRRow = r.peak_hr_row;
    m_MaxFatPct = r.max_fat_pct;
    m_MaxCarbPct = r.max_carb_pct;
    m_ExerciseRows = r.exercise_rows;
    m_HasWatts = r.has_watts;
}
