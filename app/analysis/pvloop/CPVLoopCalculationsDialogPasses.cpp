// The channel pass, the loop detection and the analysis pass of the pressure-volume loop
// analysis dialog.
#include "CPVLoopCalculationsDialog.h"

#include "CAutoMarkCalculation.h"
#include "CAxisPanel.h"
#include "CDisplayChannel.h"
#include "CFlatRange.h"
#include "CPVLoopDetection.h"
#include "CZvoBaseChart.h"
#include "ZvoSaturatingCast.h"
#include "CPlxDocument.h"

#include <wx/checklst.h>
#include <wx/combobox.h>
#include <wx/spinctrl.h>
#include <wx/utils.h>

#include <algorithm>
#include <limits>

// ---- The channel pass.

void CPVLoopCalculationsDialog::OnChChanged()
{
    // Padding comes first because the lambda and the ECG line below write into the list by slot
    // number, and a list read from an older or shorter record could end before those slots.
    std::vector<int32_t>& channels = m_calc_data.m_channels;
    PVLoopRecord::PadChannels(channels);
    // A list without a selection stands for no channel and keeps the stored entry.
    auto take = [this, &channels](const wxComboBox* list, size_t slot) -> CDisplayChannel* {
        const int index = SelectedChannel(*list);
        if (index == NO_CHANNEL)
            return nullptr;
        channels[slot] = index;
        return DisplayChannelOf(index);
    };
    m_pressure_channel = take(m_pressure_channel_combo, PVLoopRecord::PRESSURE_CHANNEL);
    m_volume_channel = take(m_volume_channel_combo, PVLoopRecord::VOLUME_CHANNEL);
    const int ecg = SelectedChannel(*m_ecg_channel_combo);
    m_ecg_channel = ecg == NO_CHANNEL ? nullptr : DisplayChannelOf(ecg);
    // Unlike the other two lists, an ECG list without a selection is written back as NO_ECG, so
    // "no ECG" is itself a stored choice and replaces an earlier channel.
    channels[PVLoopRecord::ECG_CHANNEL] = ecg == NO_CHANNEL ? PVLoopRecord::NO_ECG : ecg;
    m_chart_channel = m_pressure_channel;

    // Without both channels the series keep what they held; without an ECG there is none.
    m_series.m_ecg_data.clear();
    m_series.m_ecg_max = m_series.m_ecg_min = m_ecg_channel ? m_ecg_channel->GetOfflineValueAtCursor(0) : 0.0;
    // Leaving here also skips raising m_raw_data_changed at the end, so an incomplete channel
    // choice does not ask for a new loop detection.
    if (!m_pressure_channel || !m_volume_channel)
        return;
    FixResultAxisDivisions();
    for (CAxisPanel* panel : {m_x_axis_panel, m_y_axis_panel})
        panel->Refresh();
    // A negative point count is treated as zero, so the reader and the chart below never get a
    // negative length.
    const int64_t n = std::max<int64_t>(m_document->GetDisplayWindow().m_num_data_points, 0);
    m_series.ReadDisplay(*m_pressure_channel, *m_volume_channel, m_ecg_channel, n,
                         m_document->GetDisplayWindow().m_current_display_speed, m_trace_buffer);
    m_trace_points = n;
    // An automatic axis takes the limits ReadDisplay has just found, so this must follow the read.
    // With the automatic flag off, the limits in use are left alone.
    if (m_auto_x_pvloop) {
        m_x_max = m_series.m_volume_ymax;
        m_x_min = m_series.m_volume_ymin;
        CFlatRange::Open(m_x_max, m_x_min);
    }
    if (m_auto_y_pvloop) {
        m_y_max = m_series.m_pressure_ymax;
        m_y_min = m_series.m_pressure_ymin;
        CFlatRange::Open(m_y_max, m_y_min);
    }
    // The 64-bit count is clamped rather than cut to int, so a very large count cannot wrap to a
    // negative one.
    m_data_chart->UpdateData(m_trace_buffer.data(), SaturatingCast<int>(double(n)), 2, nullptr);
    m_raw_data_changed = true;
}

// ---- The loop detection.

void CPVLoopCalculationsDialog::OnRawDataChanged()
{
    // The flag falls before the early returns, so a pass that cannot run counts as handled until
    // the channel pass raises the flag again.
    m_raw_data_changed = false;
    if (!m_pressure_channel || !m_volume_channel || m_pressure_channel == m_volume_channel || m_trace_buffer.empty())
        return;
    const CycleSelection selection = TakeCursorSelection();
    // The lowest 64-bit value stands for "no start time" and gives an invalid wxDateTime; other
    // values are read as milliseconds since the epoch.
    m_selection_start = m_start_date_time == std::numeric_limits<int64_t>::min()
                            ? wxDateTime()
                            : wxDateTime(wxLongLong(m_start_date_time));
    const PVLoopSettings settings = ControlSettings();
    m_sensitivity = settings.sensitivity;
    CPVLoopDetection detection;
    detection.Run(m_series, m_trace_buffer, selection.start, selection.end,
                  m_document->GetDisplayWindow().m_current_display_speed, settings);
    // The thresholds are taken over before the loop count is tested, so they describe this run
    // even when it found nothing.
    m_upper_threshold = detection.m_upper_threshold;
    m_lower_threshold = detection.m_lower_threshold;
    if (detection.NumLoops() == 0) {
        ForgetLoops();
        return;
    }
    // Settings enter the record only after a detection that found loops; a run without any leaves
    // the stored parameters as they were.
    PVLoopRecord::StoreSettings(m_calc_data.m_parameters, settings);
    // The count is read before the boundaries and rows are moved out, because the order in which
    // call arguments are evaluated is not fixed.
    const int found = detection.NumLoops();
    TakeCycles(found, std::move(detection.m_boundaries), std::move(detection.m_rows), {}, 0);
}

// Empties what was derived from the loops, starting with the cycles and ending with the mean and
// deviation, which are recomputed last so that they see the emptied state.
void CPVLoopCalculationsDialog::ForgetLoops()
{
    // Loops of an earlier selection would otherwise stay in the list, the table and what the
    // exports and occlusion files write as the current selection.
    TakeCycles(0, {}, {}, {}, 0);
    m_analysis.Clear();
    m_relations.m_espvr_pts.clear();
    m_relations.m_edpvr_pts.clear();
    m_avg_loop_pts.clear();
    m_elastance.m_elastance_values.clear();
    m_elastance.m_elastance_steps.clear();
    CalculateMeanSd();
}
