// The series, the two passes, Calculate and the results graph of the blood pressure
// analysis dialog.
#include "CBPcalculationsdialog.h"

#include "CAutoMarkCalculation.h"
#include "CBPSelectionPass.h"
#include "CDisplayChannel.h"
#include "CPlxDocument.h"
#include "CStatusLabelProgress.h"
#include "CZvoBaseChart.h"

#include <wx/checkbox.h>
#include <wx/checklst.h>
#include <wx/choice.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include <algorithm>

namespace {

// The first pressure column of pressure n (0 to 3) and their count.
constexpr size_t BP_PRESSURE_COLUMNS = CAutoMarkCalculation::BP_ROW_CHANNEL_SIZE;
// Pressures are counted from 0 here, so n = 0 gives the first column of pressure 1 and n = 2 gives
// BP_ROW_CHANNEL plus two full blocks for pressure 3.
size_t BPPressureColumn(size_t n)
{
    return CAutoMarkCalculation::BP_ROW_CHANNEL + BP_PRESSURE_COLUMNS * n;
}

} // namespace

// ---- The series.

void CBPcalculationsdialog::OnChChanged()
{
    if (m_document)
        m_data_name = m_document->GetFileNameOnly() + wxT("_BP");
    // This comes first because it fills m_pressure_channels and m_ecg_channel from the choices.
    // The lines below read those pointers.
    SaveParameterData();
    m_chart_channel = m_pressure_channels[0];
    // The old series is dropped before the early return, so a missing pressure 1 channel does not
    // leave the previous beats behind for UpdateGraph to draw.
    m_series = CBPBeatSeries();
    if (!m_chart_channel)
        return;
    std::array<const CDisplayChannel*, NUM_PRESSURES> pressures;
    // An array of pointers does not convert to an array of pointers to const, so the entries are
    // copied one by one.
    for (size_t n = 0; n < size_t(NUM_PRESSURES); ++n)
        pressures[n] = m_pressure_channels[n];
    m_series.ReadDisplay(pressures, m_ecg_channel, m_document->GetDisplayWindow().m_num_data_points);
    // The half width comes straight from the spin that SaveParameterData has just stored, so
    // StoredSmoothing() matches what the series were built with.
    m_series.Derive(m_document->GetDisplayWindow().m_current_display_speed, m_smoothing_spin->GetValue());
    FixResultAxisDivisions();
    m_trace_points = m_series.NumPoints();
    m_trace_buffer = m_series.m_chart;
    ShowTwoTraces(m_series.m_p1_max, m_series.m_p1_min, m_series.m_pressure_data[0]);
}

int CBPcalculationsdialog::StoredSmoothing() const
{
    return StoredWhole(m_calc_data.m_parameters, SMOOTHING, 0);
}

bool CBPcalculationsdialog::SaveSettingsAndRebind()
{
    // The stored value is read before the save overwrites it. Comparing the two afterwards is how
    // a change of the spin is noticed.
    const int smoothing = StoredSmoothing();
    SaveParameterData();
    if (StoredSmoothing() == smoothing)
        return false;
    float first = 0.0f;
    float second = 0.0f;
    // OnChChanged shows the raw-data chart anew, so the cursors are read before it and put back
    // after it.
    CursorPositions(first, second);
    OnChChanged();
    RestoreCursorPositions(first, second);
    return true;
}

void CBPcalculationsdialog::OnRawDataChanged()
{
    m_raw_data_changed = false;
    // The rebinding asks for this pass again; it is this pass.
    if (SaveSettingsAndRebind())
        m_raw_data_changed = false;
    // With "File" the range comes from the start and duration settings, so a cursor move saves the
    // settings but detects nothing.
    if (!IsFileRange())
        CalculateBPParametersForSelection();
}

// ---- The passes.

void CBPcalculationsdialog::CalculateBPParametersForSelection()
{
    if (!m_chart_channel || m_trace_buffer.empty() || !m_document)
        return;
    const CycleSelection selection = TakeCursorSelection();
    CBPSelectionPass pass;
    pass.Run(m_calc_data, m_series, m_document->GetDisplayWindow().m_current_display_speed,
             m_use_derivative_check->GetValue(), selection.start, selection.end, m_document->GetMarkContainer());
    // The thresholds the pass used are kept in the dialog's fields until the next
    // SaveParameterData, which works both out again from the series.
    m_upper_threshold = pass.m_upper_threshold;
    m_lower_threshold = pass.m_lower_threshold;
    // A selection without a whole beat keeps what it had.
    TakePassCycles(pass, pass.m_boundaries);
}

void CBPcalculationsdialog::CalculateBPParameters()
{
    if (!m_document)
        return;
    // Emptied before the duration is tested, so a run that stops at a zero duration leaves no
    // values from an earlier run.
    m_cycle_values.clear();
    m_cycle_texts.clear();
    // The range of every block analysed: from the start setting on, for the duration.
    const std::vector<double>& p = m_calc_data.m_parameters;
    const double from = p.size() > size_t(START) ? p[START] : 0.0;
    const double duration = p.size() > size_t(DURATION) ? p[DURATION] : 0.0;
    m_selection_length = std::max(duration, 0.0);
    CDataModule& module = m_document->DataModule();
    const wxDateTime& start = module.GetFileStartTime();
    // wxDateTime counts in milliseconds, so the start setting is converted before it is added: 5
    // sec moves the time on by 5000. Without a valid file start time the field keeps its value.
    if (start.IsValid())
        m_start_date_time = start.GetValue().GetValue() + CycleSelection::Milliseconds(from);
    // Written as a negated comparison so that a duration that is not a number also stops here.
    if (!(duration > 0)) {
        m_num_cycles = 0;
        m_status_text->SetLabel(_("No beats analysed: the duration is 0 sec"));
        return;
    }
    CStatusLabelProgress status(m_status_text);
    module.CalculateBPParametersDocument(m_calc_data, m_cycle_values, m_cycle_texts, &status);
    TakeDocumentCycles(_("No beats found in the analysed range"));
}

// ---- Calculate.

void CBPcalculationsdialog::DropUnusedPressureColumns()
{
    // The loop starts at 1 because pressure 1 bounds the beats and its columns stay in the table.
    for (size_t n = 1; n < size_t(NUM_PRESSURES); ++n) {
        const int channel = m_calc_data.m_channels[n];
        if (channel >= 0 && channel <= 255)
            continue;
        for (size_t c = BPPressureColumn(n); c < BPPressureColumn(n) + BP_PRESSURE_COLUMNS; ++c)
            m_calc_data.m_column_mask.reset(c);
    }
    OnUpdateTableColumns();
}

wxString CBPcalculationsdialog::ChannelSummary()
{
    wxString text = _("Channels :\n");
    for (size_t n = 0; n < size_t(NUM_PRESSURES); ++n) {
        const int channel = m_calc_data.m_channels[n];
        // The pointer is looked up again from the record. It can be null for a chosen channel, in
        // which case the line below prints an empty title.
        m_pressure_channels[n] = DisplayChannelOf(channel);
        text += wxString::Format(_("Pressure%d: \t"), int(n + 1));
        if (channel < 0 || channel > 255)
            text += _("Not Selected\n");
        else
            text += (m_pressure_channels[n] ? m_pressure_channels[n]->GetTitle() : wxString()) + wxT("\n");
    }
    return text;
}

void CBPcalculationsdialog::OnCalculateButtonClick(wxCommandEvent&)
{
    wxBusyCursor busy;
    // Both passes work from the settings record, so the controls must be taken into it before
    // either one runs.
    SaveSettingsAndRebind();
    if (m_first_calculation) {
        DropUnusedPressureColumns();
        m_first_calculation = false;
    }
    // The last bit of the column mask goes with the time display: it is set for "File", whose
    // results span the document, and cleared for "Selection".
    const size_t time_bit = COfflineCalcData::NUM_COLUMN_BITS - 1;
    if (!IsFileRange()) {
        CalculateBPParametersForSelection();
        m_time_display_mode = 0;
        m_calc_data.m_column_mask.reset(time_bit);
        ShowGraphPane();
    } else {
        CalculateBPParameters();
        HideGraphPane();
        m_calc_data.m_column_mask.set(time_bit);
        m_time_display_mode = 1;
    }
    // Written after the pass, because the pass sets the selection start and length that belong
    // under the channel list.
    m_results_text->SetValue(ChannelSummary() + SelectionSummary(_("Selection Start:\t")));
    wxWakeUpIdle();
}

// ---- The results graph.

std::vector<CycleMarkerSpec> CBPcalculationsdialog::ShownMarkers() const
{
    using Row = CAutoMarkCalculation::BPRow;
    // Each entry ties an item of the display list to the BPRow column that holds the landmark's
    // position. An item added to DisplayItem needs an entry here to appear on the graph.
    return CheckedLandmarks({
        {SHOW_DIASTOLIC, {wxT("D"), Row::BP_ROW_START, -0.05, true}},
        {SHOW_ED, {wxT("ED"), Row::BP_ROW_ED, -0.05, false}},
        {SHOW_MAX_DPDT, {wxT("MaxDP"), Row::BP_ROW_MAX_DPDT, 0.0, false}},
        {SHOW_ES, {wxT("ES"), Row::BP_ROW_ES, 0.0, false}},
        {SHOW_SYSTOLIC, {wxT("S"), Row::BP_ROW_PEAK, 0.05, false}},
        {SHOW_NOTCH, {wxT("N"), Row::BP_ROW_NOTCH, 0.0, false}},
        {SHOW_MIN_DPDT, {wxT("MinDP"), Row::BP_ROW_MIN_DPDT, 0.0, false}},
        {SHOW_FILL_END, {wxT("FillEnd"), Row::BP_ROW_FILL_END, 0.0, false}},
    });
}

void CBPcalculationsdialog::UpdateGraph()
{
    // Cleared before any return, so a request that ends early still counts as handled.
    m_update_graph = false;
    // The whole-document results have no graph pane.
    if (IsFileRange()) {
        CalculateMeanSd();
        return;
    }
    wxBusyCursor busy;
    const std::deque<float>& p1 = m_series.m_pressure_data[0];
    if (p1.empty())
        return;
    if (CyclesReadyToDraw())
        DrawCycles(p1, CAutoMarkCalculation::BP_ROW_ED, ShownMarkers());
}

void CBPcalculationsdialog::DrawBPGraph()
{
    DrawCycleGraph(m_document->GetDisplayWindow().m_current_display_speed);
}
