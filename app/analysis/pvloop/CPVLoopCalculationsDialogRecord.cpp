// The settings record, the units and the small handlers of the pressure-volume loop analysis
// dialog.
#include "CPVLoopCalculationsDialog.h"

#include "CDisplayChannel.h"
#include "CPlxDocument.h"
#include "CZvoBaseChart.h"
#include "CZvoOnlineCalcData.h"
#include "ChannelTitles.h"

#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/spinctrl.h>

#include <algorithm>
#include <iterator>
#include <map>

namespace {

// Item `index` of a list, or its first item for an index past it: a stored index from a file
// may lie anywhere.
void SelectStored(wxComboBox* list, int index)
{
    // For a list of two items, 1 selects the second, while 5 and -1 both select the first.
    list->SetSelection(index >= 0 && index < int(list->GetCount()) ? index : 0);
}

} // namespace

// ---- Loading and saving.

void CPVLoopCalculationsDialog::LoadParameterData()
{
    LoadChannelLists();
    std::vector<int32_t>& channels = m_calc_data.m_channels;
    // The fit types are read before PadChannels lengthens the list, so StoredFitType still sees
    // the list at its stored length.
    SelectStored(m_espvr_fit_choice, PVLoopRecord::StoredFitType(channels, PVLoopRecord::ESPVR_FIT));
    SelectStored(m_edpvr_fit_choice, PVLoopRecord::StoredFitType(channels, PVLoopRecord::EDPVR_FIT));
    PVLoopRecord::PadChannels(channels);

    // ControlSettings is evaluated before any setter below runs, so it hands over the values the
    // controls had when loading began. The setters then show the merged result.
    const PVLoopSettings s = PVLoopRecord::LoadedSettings(m_calc_data.m_parameters, ControlSettings());
    m_tau_limit_spin->SetValue(s.tau_limit);
    m_es_offset_spin->SetValue(s.es_offset);
    SelectStored(m_es_algorithm_choice, s.es_algorithm);
    m_use_ecg_checkbox->SetValue(s.use_ecg);
    m_threshold_sensitivity_spin->SetValue(s.sensitivity);
    SelectStored(m_prsw_choice, s.prsw_abscissa);
    m_ed_offset_spin->SetValue(s.ed_offset);
    SelectStored(m_volume_units_combo, s.volume_unit);
    m_wall_volume_spin->SetValue(s.wall_volume);
    // The table's units follow the stored volume unit from the start.
    RelabelUnits();
    LoadColours();

    // The channel pass needs the list selections made by LoadChannelLists, and it sets
    // m_pressure_channel, which the choice of cursor positions below depends on.
    OnChChanged();
    m_data_chart->SetNumCursors(2, true, 1, false);
    long first = -1;
    long second = -1;
    if (m_pressure_channel) {
        m_document->GetDisplayWindow().GetCursorPosition(first, second);
    } else {
        // Without a pressure channel the cursors go to 30 and 70 percent of the trace: 1000 points
        // put them at 300 and 700.
        first = long(0.3 * double(m_trace_points));
        second = long(0.7 * double(m_trace_points));
    }
    m_data_chart->SetCursors(static_cast<float>(first), static_cast<float>(second));
    // The sheet paints its cells from m_display_colours, so it is set up after LoadColours has
    // read them.
    OnSetupDisplaySheet();
}

// Fills the three lists and selects the stored channels. The titles come from the document, so a
// stored number may have no entry among them.
void CPVLoopCalculationsDialog::LoadChannelLists()
{
    const std::map<int, wxString> titles = ChannelTitlesOf(m_document);
    const std::vector<int32_t>& channels = m_calc_data.m_channels;
    const int pressure = PVLoopRecord::StoredChannel(channels, PVLoopRecord::PRESSURE_CHANNEL);
    const int volume = PVLoopRecord::StoredChannel(channels, PVLoopRecord::VOLUME_CHANNEL);
    const int ecg = PVLoopRecord::StoredChannel(channels, PVLoopRecord::ECG_CHANNEL);
    FillChannelChoice(*m_pressure_channel_combo, titles, false, pressure);
    FillChannelChoice(*m_volume_channel_combo, titles, false, volume);
    // The record's NO_ECG is turned into the lists' NO_CHANNEL here; OnChChanged makes the
    // opposite translation when it stores the choice.
    FillChannelChoice(*m_ecg_channel_combo, titles, true, ecg == PVLoopRecord::NO_ECG ? NO_CHANNEL : ecg);
    // A stored volume channel the document lacks falls back to the second channel, so that
    // the two lists do not start on the same one.
    if (titles.size() >= 2 && titles.count(volume) == 0)
        m_volume_channel_combo->SetSelection(1);
}

void CPVLoopCalculationsDialog::LoadColours()
{
    // A record without colours leaves the present list as it is. Otherwise the list takes the
    // record's length, with blue for new entries, and OnSetupDisplaySheet later fits it to the
    // number of rows.
    const wxArrayString& strings = m_calc_data.m_text_parameters;
    if (strings.empty())
        return;
    m_display_colours.resize(strings.size(), wxColour(0, 0, 255));
    for (size_t k = 0; k < strings.size(); ++k) {
        // An unreadable colour keeps the one the list had.
        wxColour colour;
        if (colour.Set(strings[k]))
            m_display_colours[k] = colour;
    }
}

// Writes only the colours. The channel numbers are stored by OnChChanged and the numeric settings
// by OnRawDataChanged, so both of those are already in the record by then.
void CPVLoopCalculationsDialog::SaveParameterData()
{
    wxArrayString& strings = m_calc_data.m_text_parameters;
    strings.clear();
    // The HTML form, such as #0000FF for blue, is one that wxColour::Set in LoadColours can read
    // back.
    for (const wxColour& colour : m_display_colours)
        strings.Add(colour.GetAsString(wxC2S_HTML_SYNTAX));
}

// Gathers the controls into one settings value, used as input when loading and as the parameters
// of a detection. A list without a selection reports -1, which the clamps turn into its first
// item.
PVLoopSettings CPVLoopCalculationsDialog::ControlSettings() const
{
    PVLoopSettings s;
    s.tau_limit = m_tau_limit_spin->GetValue();
    s.es_offset = m_es_offset_spin->GetValue();
    s.es_algorithm = std::max(m_es_algorithm_choice->GetSelection(), 0);
    s.use_ecg = m_use_ecg_checkbox->GetValue();
    s.sensitivity = m_threshold_sensitivity_spin->GetValue();
    s.prsw_abscissa = std::max(m_prsw_choice->GetSelection(), 0);
    s.ed_offset = m_ed_offset_spin->GetValue();
    s.volume_unit = std::max(m_volume_units_combo->GetSelection(), 0);
    s.wall_volume = m_wall_volume_spin->GetValue();
    return s;
}

// ---- The units.

void CPVLoopCalculationsDialog::RelabelUnits()
{
    // The units start again from the shared table on each call, so going back from mL to uL
    // restores the original texts. The resize cuts the list or adds empty units to match the
    // parameter count.
    m_units.assign(CZvoOnlineCalcData::Online_PVLOOP_Units.begin(), CZvoOnlineCalcData::Online_PVLOOP_Units.end());
    m_units.resize(size_t(m_num_parameters));
    if (m_volume_units_combo->GetSelection() == VOLUME_UNIT_ML) {
        static const char* const ml_units[] = {
            wxTRANSLATE("mL"),    wxTRANSLATE("mL"),           wxTRANSLATE("mL"),      wxTRANSLATE("mL"),
            wxTRANSLATE("mL"),    wxTRANSLATE("mL/min"),       wxTRANSLATE("%"),       wxTRANSLATE("Joule"),
            wxTRANSLATE("Watt"),  wxTRANSLATE("Watt/(mL*mL)"), wxTRANSLATE("mmHg/mL"), wxTRANSLATE("Joule"),
            wxTRANSLATE("Joule"),
        };
        // The thirteen texts replace units 9 to 21, in the order of the parameters: "mL/min" is
        // entry 5 and so lands on unit 14. The loop also stops at the end of a shorter unit list.
        constexpr size_t first = 9;
        for (size_t k = 0; k < std::size(ml_units) && first + k < m_units.size(); ++k)
            m_units[first + k] = wxGetTranslation(ml_units[k]);
    }
    OnUpdateTableColumns();
}

void CPVLoopCalculationsDialog::OnUnitsChanged(wxCommandEvent&)
{
    // The volume unit is part of the settings given to the detection, so relabelling is not enough
    // and the loops are determined again.
    RelabelUnits();
    OnRawDataChanged();
}

// ---- The small handlers.

void CPVLoopCalculationsDialog::OnPvChComboboxSelected(wxCommandEvent&)
{
    OnChChanged();
}

void CPVLoopCalculationsDialog::OnChecklistboxToggled(wxCommandEvent&)
{
    // The handler only marks the graph as out of date; nothing is drawn here.
    m_update_graph = true;
}

void CPVLoopCalculationsDialog::OnPRSWGraphChanged(wxCommandEvent&)
{
    // Switching between EDV and Vmax changes what the horizontal axis shows, so automatic scaling
    // is turned back on in place of limits that belonged to the other quantity.
    m_analysis.m_auto_x_prsw = true;
    m_update_graph = true;
}
