// Cycle detection, validation, groups, results and presets of the ECG analysis dialog.
#include "CECGcalculationsdialog.h"

#include "CAutoMarkCalculation.h"
#include "CDisplayChannel.h"
#include "CMobdThresholdLevel.h"
#include "CPlxDocument.h"
#include "CStatusLabelProgress.h"
#include "CZvoBaseChart.h"
#include "CXYDataChart.h"
#include "ECGArtifactScatter.h"
#include "ECGCycleGroups.h"
#include "ECGGroupRows.h"
#include "ECGPresets.h"
#include "ZvoSaturatingCast.h"

#include <wx/checklst.h>
#include <wx/grid.h>
#include <wx/choicdlg.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include <algorithm>
#include <iterator>
#include <cmath>

namespace {
// The settings record's averaging span and data range.
constexpr size_t ECG_CYCLES_AVERAGE = 2;
// Compared with the ECG_DATA_RANGE parameter in UpdateClassifierData; a value that is neither 2
// nor 1 there means the span between the cursors.
constexpr int ECG_CYCLES_COMPLETE_FILE = 2;
constexpr int ECG_CYCLES_CURRENT_BLOCK = 1;

void EcgCyclesStatus(wxStaticText* status, const wxString& text)
{
    if (status)
        status->SetLabel(text);
}

// A higher sensitivity lowers the threshold: a level of 12 at sensitivity 3 gives 4. A sensitivity
// of 0 or less leaves the level as it is, which also keeps the division away from zero.
float EcgUpperThreshold(double mobd_level, double sensitivity)
{
    return sensitivity > 0 ? float(mobd_level / sensitivity) : float(mobd_level);
}
} // namespace

// ---- Detection.

void CECGcalculationsdialog::TakeSelection()
{
    // The raw chart's two cursors stand where the shared display cursors are.
    long first = -1;
    long second = -1;
    m_document->GetDisplayWindow().GetCursorPosition(first, second);
    // Either cursor may be the left one, so the pair is put in ascending order: 800 and 200 become
    // start 200 and end 800.
    int64_t start = std::min<int64_t>(first, second);
    int64_t end = std::max<int64_t>(first, second);
    if (start < 0)
        start = 0;
    // Reached when both cursors are negative, as with the initial -1 and -1: start was raised to 0
    // and end still lies below it, so the whole trace is taken.
    if (end < start)
        end = int64_t(m_ecg_data.size());
    m_sel_start = start;
    m_sel_end = std::min<int64_t>(end, int64_t(m_ecg_data.size()));
    // Length in seconds: samples 500 to 2500 at 1000 Hz give 2.0. The value passes through float,
    // so it carries single precision only.
    m_selection_length = double(float(double(m_sel_end - m_sel_start) / m_sample_rate));
}

// Detects in two passes. The first marks R waves on the display trace for the raw chart; the
// second, FindECG_R_Location, fills the classifier records and waveforms that the groups are built
// from. Then FindValidCycles sorts the new records.
void CECGcalculationsdialog::UpdateClassifierData()
{
    // Cleared before the checks, so the request counts as handled even when there is nothing to
    // search.
    m_classifier_changed = false;
    if (!m_ecg_display_channel || m_ecg_data.empty() || !m_document)
        return;
    wxBusyCursor busy;
    TakeSelection();
    SaveParameterData();
    // A reference into the settings record: the block thresholds written through it below reach
    // FindECG_R_Location, which is given the same record.
    std::vector<double>& s = m_calc_data.m_parameters;
    // One value per sample of the trace, 0 for no mark and 1 for an R wave; the chart receives it
    // together with the trace buffer.
    m_r_markers.assign(m_ecg_data.size(), 0.0f);

    // The display's own thresholds mark the R waves on the raw chart; the block search gets
    // those of the block samples under the span, since the MOBD grows with the fourth power
    // of the sample spacing and the display may show the block at another rate. Both come
    // from the robust level of the MOBD, so one artefact does not lift them above the beats.
    const CMobdThresholdLevel display_level(m_ecg_data, m_sel_start, m_sel_end, double(m_sample_rate));
    m_mobd_max = display_level.Maximum();
    const double sensitivity = s[CAutoMarkCalculation::ECG_THRESHOLD_SENSITIVITY];
    m_mobd_upper = EcgUpperThreshold(display_level.Level(), sensitivity);
    // The lower threshold is half the upper one here and for the block search alike: an upper
    // value of 4 goes with a lower value of 2.
    m_mobd_lower = 0.5f * m_mobd_upper;
    // Copies go to the call, so that m_sel_start and m_sel_end keep their display samples for the
    // marker search further down.
    long block_from = long(m_sel_start);
    long block_to = long(m_sel_end);
    float block_speed = 0;
    const std::deque<float>* block_data =
        m_document->DataModule().GetBlockSpanAtDisplayStart(m_ecg_channel, block_from, block_to, block_speed);
    // Without block data or a positive block speed the display's sample rate stands in; without
    // block data the display's threshold does too. CycleBlockRates later uses this rate as its
    // fallback.
    m_block_rate = block_data && block_speed > 0 ? double(block_speed) : double(m_sample_rate);
    const float block_upper =
        block_data ? EcgUpperThreshold(CMobdThresholdLevel(*block_data, block_from, block_to, m_block_rate).Level(),
                                       sensitivity)
                   : m_mobd_upper;
    s[CAutoMarkCalculation::ECG_UPPER_THRESHOLD] = block_upper;
    s[CAutoMarkCalculation::ECG_LOWER_THRESHOLD] = 0.5f * block_upper;

    // A highest rate of 0 allows no R-R interval at all: nothing is searched.
    m_cycle_starts.clear();
    CStatusLabelProgress status(m_status_text);
    const double max_rate = s[CAutoMarkCalculation::ECG_MAX_RATE];
    if (max_rate > 0) {
        // Smallest R-R distance in samples: 1000 Hz and a highest rate of 200 bpm give 1000 * 60 /
        // 200 = 300. A very small rate makes the quotient too large for an int, hence the
        // saturating cast.
        const int spacing = SaturatingCast<int>(double(m_sample_rate) * 60.0 / max_rate);
        // The longest PR time turned from milliseconds into samples, 120 ms at 500 Hz being 60; it
        // stays 0 unless the option for a P wave larger than R is on.
        const int p_allowance = s[CAutoMarkCalculation::ECG_P_LARGER_THAN_R] > 0
                                    ? SaturatingCast<int>(s[CAutoMarkCalculation::ECG_MAX_PR] * m_sample_rate / 1000)
                                    : 0;
        const int qrs = SaturatingCast<int>(double(m_sample_rate) * s[CAutoMarkCalculation::ECG_QRS_WIDTH] / 1000);
        CAutoMarkCalculation::FindECGrIndicesFromMOBD(m_ecg_data, m_cycle_starts, m_mobd_upper, m_mobd_lower,
                                                      int(m_sel_start), int(m_sel_end), spacing, &status, p_allowance,
                                                      qrs, m_sample_rate);
    }
    // R waves bound the cycles, so 8 of them make 7 cycles, and an empty list gives 0 instead of
    // -1. CalculateECGParameters later replaces this number with the count of groups.
    m_num_cycles = std::max(int(m_cycle_starts.size()) - 1, 0);
    for (int r : m_cycle_starts)
        if (r >= 0 && size_t(r) < m_r_markers.size())
            m_r_markers[size_t(r)] = 1.0f;

    const int range = SaturatingCast<int>(s[CAutoMarkCalculation::ECG_DATA_RANGE]);
    wxDateTime start = m_document->GetDisplayWindow().m_data_start_time;
    // From here on the selection members may hold a code instead of sample positions: -2 for the
    // complete file, -1 for the current block. The thresholds and the marker search need real
    // positions and therefore have to run before this.
    if (range == ECG_CYCLES_COMPLETE_FILE) {
        m_sel_start = m_sel_end = -2;
    } else if (range == ECG_CYCLES_CURRENT_BLOCK) {
        m_sel_start = m_sel_end = -1;
    } else if (start.IsValid()) {
        // The selection's start as whole milliseconds after the start of the display's data:
        // sample 2500 at 1000 Hz is 2500 ms. Only a cursor span with a valid start time moves the
        // start.
        const double ms = std::round(double(m_sel_start) / m_sample_rate * 1000.0);
        start.Add(wxTimeSpan::Milliseconds(wxLongLong(int64_t(ms))));
        m_start_date_time = start.GetValue().GetValue();
    }
    // Emptied even when no search follows, so a highest rate of 0 leaves no cycles of an earlier
    // run for FindValidCycles.
    m_classifier_data.clear();
    m_cycle_waveforms.clear();
    if (max_rate > 0)
        m_document->DataModule().FindECG_R_Location(start, m_ecg_channel, m_classifier_data, m_cycle_waveforms,
                                                     long(m_sel_start), long(m_sel_end), s, &status);
    // Choices made by hand belonged to the old records, so they are dropped without a question.
    // The second flag is needed because FindValidCycles returns at once without it.
    m_remember_manual = false;
    m_groups_changed = true;
    FindValidCycles();
    // Written after FindValidCycles, which puts its own closing text into the same label and would
    // replace this one.
    if (max_rate <= 0)
        EcgCyclesStatus(m_status_text, _("No cycle found: the highest rate is 0 bpm"));
    if (m_data_chart)
        m_data_chart->UpdateData(m_trace_buffer.data(), int(m_trace_points), 1, m_r_markers.data());
}

// ---- Validation and groups.

void CECGcalculationsdialog::FindValidCycles()
{
    // Lets callers ask for validation freely: CalculateECGParameters calls this right after
    // UpdateClassifierData, and the second call does no work unless something has changed the
    // groups since.
    if (!m_groups_changed)
        return;
    EcgCyclesStatus(m_status_text, _("Creating Groups"));
    // Lowered before the work starts, so that the limit reset below can raise it again for a
    // second pass.
    m_groups_changed = false;
    SaveParameterData();
    wxArrayString& texts = m_calc_data.m_text_parameters;
    // Entries 1 and 2 receive the lists of cycles included and excluded by hand, so the array
    // needs at least three entries; entry 0 is left alone.
    if (texts.size() < 3)
        texts.resize(3);
    texts[1].clear();
    texts[2].clear();
    // The question appears only when there are choices to keep. A refusal has to clear the flag
    // before ValidateCycles reads it.
    if (m_remember_manual && !AskYesNo(_("Outlier Detection"), _("Remember manually selected cycles?")))
        m_remember_manual = false;
    const ecgcycles::ValidationOutcome outcome =
        ecgcycles::ValidateCycles(m_classifier_data, m_calc_data.m_parameters, m_remember_manual);
    texts[1] = outcome.included_by_hand;
    texts[2] = outcome.excluded_by_hand;
    // Every cycle that was not accepted counts as an artifact: 40 cycles with 35 accepted give 5.
    int artifacts = outcome.cycles - outcome.accepted;
    bool reset = false;
    // The reset is offered only if not a single cycle passed and at least one was rejected. The
    // counts are tested first, so a search without cycles brings up no dialog.
    if (outcome.accepted == 0 && outcome.rejected > 0 &&
        AskYesNo(_("Artifact Rejection"), ecgcycles::ArtifactReport(outcome))) {
        // The new limits go into the settings record and from there into the setup values. Both
        // are needed, because the second pass begins with SaveParameterData again.
        ecgcycles::ResetArtifactLimits(outcome, m_calc_data.m_parameters);
        CECGSetupValues values = GetSetupValues();
        values.Load(m_calc_data.m_parameters);
        SetSetupValues(values);
        CheckArtifactData(values);
        // Without this the call at the end would return immediately and the new limits would have
        // no effect.
        m_groups_changed = true;
        reset = true;
        artifacts = outcome.cycles;
    }
    SortCyclesIntoGroups();
    EcgCyclesStatus(m_status_text,
                    wxString::Format(_("Done: Creating Groups: %d cycles marked as Artifacts"), artifacts));
    // Validates again with the new limits. It goes one level deeper only if again no cycle is
    // accepted and the user agrees to another reset.
    if (reset)
        FindValidCycles();
}

// Fills m_group_starts with the index of each group's first cycle plus one closing entry, the end
// of the last group. Starts of 0, 10 and 20 thus mean two groups, listed as 1 and 2, both checked
// at first.
void CECGcalculationsdialog::SortCyclesIntoGroups()
{
    if (m_cycle_list)
        m_cycle_list->Clear();
    const int groupable = ecgcycles::GroupableCycles(m_classifier_data, m_cycle_waveforms.size());
    const double average = m_calc_data.m_parameters[ECG_CYCLES_AVERAGE];
    // The seconds spans count samples of each cycle's block, from the selection's first sample.
    const double ratio = m_sample_rate > 0 && m_block_rate > 0 ? m_block_rate / double(m_sample_rate) : 1.0;
    // Converts the selection's start from display to block samples: with the block at 2000 Hz and
    // the display at 500 Hz the ratio is 4, so sample 100 becomes 400.
    const int64_t first = SaturatingCast<int64_t>(double(m_sel_start) * ratio);
    m_group_starts = ecgcycles::SortIntoGroups(m_classifier_data, groupable, average, first, CycleBlockRates());
    if (m_cycle_list)
        for (size_t g = 1; g < m_group_starts.size(); ++g)
            m_cycle_list->Check(m_cycle_list->Append(wxString::Format("%d", int(g))));
    UpdateOutlierList();
}

void CECGcalculationsdialog::UpdateOutlierList()
{
    const size_t entries = m_cycle_list ? m_cycle_list->GetCount() : 0;
    const int groupable = ecgcycles::GroupableCycles(m_classifier_data, m_cycle_waveforms.size());
    const wxString text = ecgcycles::OutlierText(m_classifier_data, m_group_starts, entries, groupable);
    if (m_results_text)
        m_results_text->SetValue(text);
}

// Lists the cycles of the selected group, sets the synchronised time span around them and selects
// the group's row in the results table. With no group selected it takes the first one.
void CECGcalculationsdialog::ShowCyclesInCurrentGroup()
{
    if (!m_cycles_list || m_group_starts.empty())
        return;
    const int selected = m_cycle_list ? m_cycle_list->GetSelection() : wxNOT_FOUND;
    const size_t g = selected == wxNOT_FOUND ? 0 : size_t(selected);
    if (g >= m_group_starts.size())
        return;
    const int groupable = ecgcycles::GroupableCycles(m_classifier_data, m_cycle_waveforms.size());
    const int a = m_group_starts[g];
    // A group ends where the next begins; for the last entry of m_group_starts the number of
    // groupable cycles serves as the end.
    const int b = g + 1 < m_group_starts.size() ? m_group_starts[g + 1] : groupable;
    m_cycles_list->Clear();
    // The old entries are gone by now, so a range that is empty or does not fit the records and
    // waveforms leaves an empty list.
    if (m_cycle_waveforms.size() < size_t(b) || a < 0 || a >= b || size_t(b) > m_classifier_data.size())
        return;
    const CECGClassifierData& first = m_classifier_data[size_t(a)];
    // The span reaches one R-R interval before the first R wave and one after the last: at 75 bpm
    // that is 60 / 75 = 0.8 s, so an R wave at 10.0 s starts it at 9.2 s.
    m_sync_start = first.m_r_time - 60.0 / first.m_rate;
    for (int c = a; c < b; ++c) {
        const CECGClassifierData& cycle = m_classifier_data[size_t(c)];
        m_sync_end = cycle.m_r_time + 60.0 / cycle.m_rate;
        // Block indices count from 0 but are shown from 1: cycle 5 of block index 0 reads B1:5.
        const int item =
            m_cycles_list->Append(wxString::Format("B%d:%d", cycle.m_block_index + 1, cycle.m_cycle_number));
        if (cycle.m_state > 0) {
            m_cycles_list->Check(unsigned(item));
            m_cycles_list->SetSelection(item);
        }
    }
    m_cycles_list->SetSelection(0);
    // Group rows begin at m_units_row in the table, so group 0 lands on that row. A table with too
    // few rows is left as it is.
    const int row = int(g) + m_units_row;
    if (m_results_table && row < m_results_table->GetNumberRows()) {
        m_results_table->SelectRow(row);
        m_results_table->MakeCellVisible(row, 0);
    }
    ShowCycleParameters(size_t(a));
    m_update_graph = true;
}

// ---- Results.

void CECGcalculationsdialog::CalculateECGParameters()
{
    // Brings detection and groups up to date, then averages each group, searches the wave points
    // on the average and stores one result row per group.
    if (!m_ecg_display_channel || m_ecg_data.empty())
        return;
    if (m_classifier_changed)
        UpdateClassifierData();
    else
        SaveParameterData();
    FindValidCycles();
    if (!m_cycle_list || m_cycle_list->IsEmpty())
        return;
    m_cycle_list->SetSelection(0);
    ShowCyclesInCurrentGroup();
    wxBusyCursor busy;
    // Old results go before the waveform check, so a run without waveforms does not keep the rows
    // of the previous one.
    m_cycle_values.clear();
    m_cycle_texts.clear();
    m_row_rates.clear();
    if (m_cycle_waveforms.empty())
        return;
    m_average_cycles.clear();
    const ecgrows::BlockRates rates = CycleBlockRates();
    CAutoMarkCalculation calc;
    // The list is not empty here, and its entries come from m_group_starts, so there is a first
    // element to read.
    const int first_processed = m_group_starts.front();
    // Stops before the closing entry, which only marks the end of the last group.
    for (size_t g = 0; g + 1 < m_group_starts.size(); ++g) {
        std::vector<double> row;
        const double rate = ecgrows::AverageGroup(m_classifier_data, m_cycle_waveforms, int(g), m_group_starts[g],
                                                  m_group_starts[g + 1], first_processed, rates, m_average_work, row);
        m_average_cycles.push_back(m_average_work);
        // Adds the wave points to the row, so it has to run before the row is copied into
        // m_cycle_values. Rows, averages and rates each get one entry per pass and share the group
        // index.
        calc.DetectECGPointsForSingleCycle(m_average_work, row, float(rate), m_calc_data.m_parameters);
        m_cycle_values.push_back(row);
        m_row_rates.push_back(rate);
    }
    m_num_cycles = int(m_cycle_values.size());
    // Takes all rows at once and therefore waits until the loop has finished.
    CalculateTPInterval();
    CalculateMeanSd();
    m_update_graph = true;
}

// Gives a sample rate for each block index that occurs, along with a fallback rate, because blocks
// of one file may differ in speed.
ecgrows::BlockRates CECGcalculationsdialog::CycleBlockRates() const
{
    ecgrows::BlockRates rates{{}, m_block_rate > 0 ? m_block_rate : double(m_sample_rate)};
    if (!m_document)
        return rates;
    // Grows the table to the highest block index in use: records from blocks 0 and 2 make three
    // entries, and block 1 is filled in below as well. Negative indices are passed over.
    for (const CECGClassifierData& cycle : m_classifier_data)
        if (cycle.m_block_index >= 0 && size_t(cycle.m_block_index) >= rates.rates.size())
            rates.rates.resize(size_t(cycle.m_block_index) + 1, 0.0);
    for (size_t b = 0; b < rates.rates.size(); ++b)
        rates.rates[b] = m_document->DataModule().GetBlockSpeed(int(b));
    return rates;
}

void CECGcalculationsdialog::ShowCycleParameters(size_t i)
{
    if (!m_artifact_note_text || i >= m_classifier_data.size())
        return;
    m_artifact_note_text->SetValue(
        m_classifier_data[i].GetCurrentCycleParameters() +
        _("\nNote:\nRate: Heart Rate\nR-Amplitude: Peak of R minus the baseline\nActivity: Sum of the difference "
          "between adjacent points\nNoise: Sum ofthe square of the distance of each point from the baseline.\n"
          "Minimum: Baseline - Minimum value \nP-Amplitude: Maximum Value after pre-P points to QRSwidth/2 before "
          "R \nT-Amplitude: Maximum Value after R + QRSwidth/2 to Max RT duration \n"));
}

void CECGcalculationsdialog::CalculateTPInterval()
{
    // Each row needs a rate. Missing ones are added at the end with the block's rate, or the
    // display's if there is none; existing ones stay.
    if (m_row_rates.size() < m_cycle_values.size())
        m_row_rates.resize(m_cycle_values.size(), m_block_rate > 0 ? m_block_rate : double(m_sample_rate));
    ecgrows::CalculateTPIntervals(m_cycle_values, m_row_rates);
}

// Takes over wave points dragged on the ECG graph: their new positions are written into the
// group's row and its values are calculated anew, without another search for the points.
void CECGcalculationsdialog::OnECGPointsChanged()
{
    if (m_graph_view != 0 || !m_xy_chart || !m_cycle_list)
        return;
    const int selected = m_cycle_list->GetSelection();
    const size_t a = selected == wxNOT_FOUND ? 0 : size_t(selected);
    if (a >= m_cycle_values.size() || a >= m_average_cycles.size())
        return;
    std::vector<float> fractions;
    m_xy_chart->GetOnlyCursorLocations(fractions);
    // All nine positions are read below, so a shorter cursor list is ignored as a whole.
    if (fractions.size() < 9)
        return;
    std::vector<float> positions;
    // Turns a fraction of the graph's width into a sample of the average: in a view from 100 to
    // 600, 0.25 becomes 0.25 * 500 + 100 = 225.
    for (float f : fractions)
        positions.push_back(float(f * (m_view_end_sample - m_view_first_sample) + m_view_first_sample));
    // The nine movable points in cursor order; Q and S stay where the search put them.
    using Calc = CAutoMarkCalculation;
    constexpr int moved[] = {Calc::ECG_ROW_P_BEGIN, Calc::ECG_ROW_P_PEAK, Calc::ECG_ROW_P_END,
                             Calc::ECG_ROW_Q_BEGIN, Calc::ECG_ROW_R,      Calc::ECG_ROW_S_END,
                             Calc::ECG_ROW_T_BEGIN, Calc::ECG_ROW_T_PEAK, Calc::ECG_ROW_T_END};
    // A reference, so the moved points and the values calculated from them stay in the stored
    // results.
    std::vector<double>& row = m_cycle_values[a];
    for (size_t k = 0; k < std::size(moved); ++k)
        row[size_t(moved[k])] = positions[k];
    m_average_work = m_average_cycles[a];
    const double rate = a < m_row_rates.size() ? m_row_rates[a] : double(m_sample_rate);
    CAutoMarkCalculation calc;
    calc.CalculateECGParametersForSingleCycle(m_average_work, row, float(rate), m_calc_data.m_parameters);
    CalculateMeanSd();
}

// ---- The artifact graph.

void CECGcalculationsdialog::GetArtifactData()
{
    // Scales both axes, sorts the cycles into accepted, rejected and selected points and builds
    // the polygon of the limits. The axis members are copied into local structures, changed there
    // by ScaleAxis and copied back.
    CECGSetupValues values = GetSetupValues();
    CheckArtifactData(values);
    SaveParameterData();
    // Without the combo boxes the graph shows parameter 0 across and parameter 1 upwards; the
    // cursor and pick handlers use the same defaults.
    const int x_parameter = m_artifact_x_combo ? m_artifact_x_combo->GetSelection() : 0;
    const int y_parameter = m_artifact_y_combo ? m_artifact_y_combo->GetSelection() : 1;
    ecgscatter::ScatterAxis x{m_artifact_data_x_min, m_artifact_data_x_max, m_artifact_x_min, m_artifact_x_max,
                              m_artifact_autoscale_x};
    ecgscatter::ScatterAxis y{m_artifact_data_y_min, m_artifact_data_y_max, m_artifact_y_min, m_artifact_y_max,
                              m_artifact_autoscale_y};
    ecgscatter::ScaleAxis(m_classifier_data, x_parameter, x);
    ecgscatter::ScaleAxis(m_classifier_data, y_parameter, y);
    m_artifact_data_x_min = x.data_min;
    m_artifact_data_x_max = x.data_max;
    m_artifact_x_min = x.axis_min;
    m_artifact_x_max = x.axis_max;
    m_artifact_data_y_min = y.data_min;
    m_artifact_data_y_max = y.data_max;
    m_artifact_y_min = y.axis_min;
    m_artifact_y_max = y.axis_max;
    // The selected cycle: the selected group's first cycle plus the cycle list's selection.
    const int group = m_cycle_list && m_cycle_list->GetSelection() != wxNOT_FOUND ? m_cycle_list->GetSelection() : 0;
    // A position inside the group, added to the group's first cycle: with starts of 0, 10 and 20,
    // entry 3 of the second group is cycle 13.
    const int in_group =
        m_cycles_list && m_cycles_list->GetSelection() != wxNOT_FOUND ? m_cycles_list->GetSelection() : 0;
    const int first = size_t(group) < m_group_starts.size() ? m_group_starts[size_t(group)] : 0;
    const int last_start = m_group_starts.empty() ? 0 : m_group_starts.back();
    ecgscatter::ScatterData data = ecgscatter::Scatter(m_classifier_data, last_start, first + in_group, x_parameter,
                                                       y_parameter, x, y, m_calc_data.m_parameters);
    m_selected_points = std::move(data.selected);
    m_rejected_points = std::move(data.rejected);
    m_accepted_points = std::move(data.accepted);
    m_artifact_polygon = std::move(data.polygon);
    if (m_graph_view == 1 && m_xy_chart)
        m_xy_chart->SetPolygonCursor(m_artifact_polygon, *wxBLUE);
}

// Turns a dragged polygon corner into new artifact limits. MoveLimit changes the settings record,
// and the result is loaded into the setup values before GetArtifactData saves those again.
void CECGcalculationsdialog::OnArtifactCursorChanged()
{
    if (!m_xy_chart)
        return;
    const int x_parameter = m_artifact_x_combo ? m_artifact_x_combo->GetSelection() : 0;
    const int y_parameter = m_artifact_y_combo ? m_artifact_y_combo->GetSelection() : 1;
    const ecgscatter::ScatterAxis x{m_artifact_data_x_min, m_artifact_data_x_max, m_artifact_x_min, m_artifact_x_max,
                                    m_artifact_autoscale_x};
    const ecgscatter::ScatterAxis y{m_artifact_data_y_min, m_artifact_data_y_max, m_artifact_y_min, m_artifact_y_max,
                                    m_artifact_autoscale_y};
    // The chart's grabbed point is the corner the user moved.
    const int k = m_xy_chart->m_active_cursor + 1;
    SaveParameterData();
    if (ecgscatter::MoveLimit(k, m_xy_chart->m_polygon_points, x_parameter, y_parameter, x, y,
                              m_calc_data.m_parameters)) {
        CECGSetupValues values = GetSetupValues();
        values.Load(m_calc_data.m_parameters);
        SetSetupValues(values);
        CheckArtifactData(values);
    }
    // Also runs when no limit has changed, so the polygon is set again from the stored limits.
    GetArtifactData();
    // The groups are not sorted here; the next FindValidCycles does that with the new limits.
    m_groups_changed = true;
}

// ---- Presets.

void CECGcalculationsdialog::OnPresetComboboxSelected(wxCommandEvent&)
{
    wxSingleChoiceDialog choice(this, _("Load Presets for Animal:"), _("ECG Preset Dialog"),
                                ecgpresets::PresetChoices());
    choice.SetSelection(0);
    const bool chosen = choice.ShowModal() == wxID_OK;
    const int k = chosen ? choice.GetSelection() : -1;
    // The first choice leaves everything as it is. The others stand one above their preset number,
    // so choice 2, the mouse, applies preset 1.
    if (k == 0)
        return;
    switch (k) {
    case 1:
        SetHumanParameters();
        break;
    case 2:
        SetMouseParameters();
        break;
    case 3:
        SetRatParameters();
        break;
    case 4:
        SetRabbitParameters();
        break;
    case 5:
        SetPigParameters();
        break;
    case 6:
        SetGuineaPigParameters();
        break;
    case 7:
        SetSmallDogParameters();
        break;
    case 8:
        SetLargeDogParameters();
        break;
    case 9:
        SetZebraFishParameters();
        break;
    default:
        break;
    }
    SaveParameterData();
    // Makes the next CalculateECGParameters detect the cycles afresh, since the preset may have
    // changed the parameters of the search.
    m_classifier_changed = true;
    m_raw_data_changed = true;
}

// Starts from the present values, so whatever ApplyPreset does not set keeps its value.
void CECGcalculationsdialog::SetPresetParameters(int k)
{
    CECGSetupValues values = GetSetupValues();
    ecgpresets::ApplyPreset(k, values);
    SetSetupValues(values);
}

// The numbers in this and the following methods have to agree with the order ApplyPreset uses.
void CECGcalculationsdialog::SetHumanParameters()
{
    SetPresetParameters(0);
}
void CECGcalculationsdialog::SetMouseParameters()
{
    SetPresetParameters(1);
}
void CECGcalculationsdialog::SetRatParameters()
{
    SetPresetParameters(2);
}
void CECGcalculationsdialog::SetRabbitParameters()
{
    SetPresetParameters(3);
}
void CECGcalculationsdialog::SetPigParameters()
{
    SetPresetParameters(4);
}
void CECGcalculationsdialog::SetGuineaPigParameters()
{
    SetPresetParameters(5);
}
void CECGcalculationsdialog::SetSmallDogParameters()
{
    SetPresetParameters(6);
}
void CECGcalculationsdialog::SetLargeDogParameters()
{
    SetPresetParameters(7);
}
void CECGcalculationsdialog::SetZebraFishParameters()
{
    SetPresetParameters(8);
}
