// The measurements of the spike analysis dialog: the mark offsets, the type rows and their
// table, the histogram with the period data, and the two exports.
#include "CSpikeCalculationsDialog.h"

#include "CDisplayChannel.h"
#include "CFixedPointText.h"
#include "CFlatRange.h"
#include "SpikeSorting.h"

#include <wx/checklst.h>
#include <wx/choice.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/grid.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>

#include <algorithm>

namespace {

// The seconds from the file start of the mark chosen in a mark choice; -1 for "None".
double ChosenMarkTime(const wxChoice* choice, const std::vector<MarkValueTime>& marks)
{
    const int item = choice->GetSelection();
    if (item == wxNOT_FOUND)
        return -1.0;
    // The client data is not a pointer to anything but an index into marks stored in the pointer's
    // bits. An index outside the list, negative or too large, counts as no mark.
    const auto index = reinterpret_cast<intptr_t>(choice->GetClientData(static_cast<unsigned>(item)));
    if (index < 0 || static_cast<size_t>(index) >= marks.size())
        return -1.0;
    return marks[static_cast<size_t>(index)].m_time;
}

} // namespace

// ---- Marks.

void CSpikeCalculationsDialog::GetMarkLocation()
{
    // Everything is reset before the early return, so that without spikes or a rate no offset or
    // marker of an earlier call is left.
    m_baseline_offset = m_stimulus_offset = m_recovery_offset = -1.0;
    m_marker_texts.clear();
    m_marker_x.clear();
    m_marker_y.clear();
    if (m_spike_data.empty() || !(m_sampling_speed > 0))
        return;
    // The first spike's time from the file start, at its block's rate; in double precision,
    // so that a mark at the first spike's time is not a hair before it (and dropped).
    const double t0 = static_cast<double>(m_spike_data[0].m_position) / m_sampling_speed;
    // Entry k of the three arrays belongs to one mark, in the order baseline, stimulus, recovery.
    // The offsets are addresses of members, so the loop fills the members themselves.
    double* const offsets[] = {&m_baseline_offset, &m_stimulus_offset, &m_recovery_offset};
    const wxChoice* const choices[] = {m_baseline_choice, m_stimulus_choice, m_recovery_choice};
    const wxString labels[] = {wxT("B"), wxT("S"), wxT("R")};
    for (size_t k = 0; k < 3; ++k) {
        const double time = ChosenMarkTime(choices[k], m_marks);
        // With the first spike at 2.5 s, a mark at 4.0 s gets the offset 1.5. One at 1.0 s gets
        // -1.5, and the loop below leaves it out just like a mark that was not chosen.
        if (time >= 0)
            *offsets[k] = time - t0;
    }
    const double hist_start = m_hist_x_min * BinSize();
    for (size_t k = 0; k < 3; ++k) {
        if (!(*offsets[k] >= 0))
            continue;
        m_marker_texts.push_back(labels[k]);
        // Markers count milliseconds from the left edge of the axis. If the axis begins at bin 2
        // of 0.5 s, that is at 1 s, an offset of 1.5 s becomes 500.
        m_marker_x.push_back(static_cast<float>((*offsets[k] - hist_start) * 1000.0));
        m_marker_y.push_back(0.1f);
    }
}

// ---- The type rows.

void CSpikeCalculationsDialog::OnCalcParamClicked(wxCommandEvent&)
{
    CalculateParametersForSpikeTypes();
}

void CSpikeCalculationsDialog::CalculateParametersForSpikeTypes()
{
    if (spikesorting::SpikeCount(m_spike_data) == 0)
        return;
    // The offsets are read again because the choices may have changed since the last drawing.
    GetMarkLocation();
    const double from = m_measure_from_spin->GetValue();
    const double to = m_measure_to_spin->GetValue();
    // The three windows differ only in their mark; SpikeTypeRow gets them in the order baseline,
    // stimulus, recovery.
    const spikemeasure::MarkWindow windows[3] = {
        spikemeasure::WindowAfterMark(m_baseline_offset, from, to, m_sampling_speed),
        spikemeasure::WindowAfterMark(m_stimulus_offset, from, to, m_sampling_speed),
        spikemeasure::WindowAfterMark(m_recovery_offset, from, to, m_sampling_speed),
    };
    const double duration = m_max_duration_spin->GetValue() / 1000.0;
    std::vector<std::vector<double>> rows;
    for (size_t i = 0; i < m_spike_types.size(); ++i) {
        // A type without an average (made after the last sorting) ends the rows; the table
        // keeps what it shows.
        if (i >= m_type_averages.size())
            return;
        rows.push_back(spikemeasure::SpikeTypeRow(static_cast<int>(i), m_type_averages[i], m_spike_data, windows,
                                                  m_sampling_speed, duration));
    }
    // The rows replace the old ones only when every type has one, so the table never shows a
    // mixture of two calculations.
    m_cycle_values = std::move(rows);
    CalculateMeanSd();
}

// Writes m_cycle_values into the table and calculates nothing itself. Row 0 holds the units, so
// type r stands in row r + 1 and three types need four rows.
void CSpikeCalculationsDialog::CalculateMeanSd()
{
    wxGrid* grid = m_results_table;
    if (!grid)
        return;
    // Begin and end of the batch belong together: a return between them would leave the grid
    // without repainting.
    grid->BeginBatch();
    const int wanted = static_cast<int>(m_cycle_values.size()) + 1;
    const int rows = grid->GetNumberRows();
    if (rows < wanted)
        grid->AppendRows(wanted - rows);
    else if (rows > wanted)
        grid->DeleteRows(wanted, rows - wanted);
    const int columns = grid->GetNumberCols();
    if (columns > 0)
        grid->SetColLabelValue(0, _("Type"));
    for (size_t r = 0; r < m_cycle_values.size(); ++r) {
        const int row = static_cast<int>(r) + 1;
        if (columns > 0 && r < m_cycle_list->GetCount())
            grid->SetCellValue(row, 0, m_cycle_list->GetString(static_cast<unsigned>(r)));
        // Column 0 has the type's name, so the values start at index 1 and the row's entry 0 is
        // not shown. A value of -1 means not measured and shows as a dash, as does a column that
        // the row is too short for.
        for (int b = 1; b < m_num_parameters && b < columns; ++b) {
            const double value = b < static_cast<int>(m_cycle_values[r].size()) ? m_cycle_values[r][size_t(b)] : -1;
            grid->SetCellValue(row, b,
                               value == -1.0 ? wxString(wxT("-")) : CFixedPointText::Format(value, m_decimals[b]));
        }
    }
    if (m_display_channel && columns > 1)
        grid->SetCellValue(0, 1, m_display_channel->m_units);
    grid->EndBatch();
    grid->ForceRefresh();
}

// ---- The histogram and the periods.

void CSpikeCalculationsDialog::CreateSpikeHistogram()
{
    const double bin = m_bin_size_spin->GetValue();
    m_histogram = spikemeasure::BuildSpikeHistogram(m_spike_data, m_spike_types.size(), m_sampling_speed, bin);
    // Both lists get one empty curve for each type before the early return, so the drawing finds a
    // curve for every group even when there is no histogram.
    m_histogram_curves.assign(m_histogram.num_types, {});
    m_period_curves.assign(m_histogram.num_types, {});
    if (m_histogram.Empty()) {
        if (spikesorting::SpikeCount(m_spike_data) > 0 && !(bin > 0))
            m_status_text->SetLabel(_("No histogram: the bin size is 0"));
        return;
    }
    const double bins = static_cast<double>(m_histogram.num_bins);
    // An automatic axis leaves one bin free at the right: 50 bins give 0 to 51. The ranges have to
    // be settled before any point is made, since the points are fractions of them.
    if (m_auto_hist_x) {
        m_hist_x_min = 0.0;
        m_hist_x_max = bins + 1.0;
    }
    if (m_auto_hist_y) {
        m_hist_y_min = 0.0;
        m_hist_y_max = 1.05 * m_histogram.LargestCount();
        // The points below are divided by this range, so it must not be left without height.
        CFlatRange::Open(m_hist_y_max, m_hist_y_min);
    }
    // Turns bins and values into fractions of the axes. With x from 0 to 11 and y from 0 to 21, a
    // count of 7 at bin 3 becomes (3/11, 7/21), about (0.27, 0.33).
    auto point = [&](double x, double y, double y_min, double y_max) {
        return wxPoint2DDouble(static_cast<float>((x - m_hist_x_min) / (m_hist_x_max - m_hist_x_min)),
                               static_cast<float>((y - y_min) / (y_max - y_min)));
    };
    for (size_t t = 0; t < m_histogram.num_types; ++t) {
        std::vector<wxPoint2DDouble>& outline = m_histogram_curves[t];
        // The outline is a staircase that starts and ends on the zero line, with two points for
        // each bin. Counts of 2 and 5 give (0,0), (0,2), (1,2), (1,5), (2,5), (2,0) before
        // scaling.
        outline.push_back(point(0, 0, m_hist_y_min, m_hist_y_max));
        for (size_t k = 0; k < m_histogram.num_bins; ++k) {
            const double c = m_histogram.Count(t, k);
            outline.push_back(point(static_cast<double>(k), c, m_hist_y_min, m_hist_y_max));
            outline.push_back(point(static_cast<double>(k + 1), c, m_hist_y_min, m_hist_y_max));
        }
        outline.push_back(point(bins, 0, m_hist_y_min, m_hist_y_max));
    }
    if (m_auto_period_y) {
        m_period_y_min = m_histogram.interval_min_ms;
        m_period_y_max = m_histogram.interval_max_ms;
        // Spikes at equal intervals give one period: a range around it.
        CFlatRange::Open(m_period_y_max, m_period_y_min);
    }
    for (size_t t = 0; t < m_histogram.num_types; ++t) {
        const std::vector<int64_t>& positions = m_histogram.type_positions[t];
        // A period is the distance between neighbouring spikes of one type, drawn at the time of
        // the earlier one. Positions 1000 and 1400 at a rate of 20000 are 400 * 1000 / 20000 = 20
        // ms apart; with first at 0 and 10000 samples to a bin, the point stands at x = 0.1. A
        // type with fewer than two spikes gets no point.
        for (size_t i = 1; i < positions.size(); ++i) {
            const double x = static_cast<double>(positions[i - 1] - m_histogram.first) / m_histogram.bin_width;
            const double y = static_cast<double>(positions[i] - positions[i - 1]) * 1000.0 / m_sampling_speed;
            m_period_curves[t].push_back(point(x, y, m_period_y_min, m_period_y_max));
        }
    }
}

// ---- The exports.

void CSpikeCalculationsDialog::ExportHistogramTo(const wxString& path)
{
    // The histogram is built again so that the file follows the present bin size, sorting and
    // types, whichever view is shown.
    CreateSpikeHistogram();
    if (m_spike_types.empty() || m_histogram.Empty()) {
        m_status_text->SetLabel(_("No histogram to export"));
        return;
    }
    WriteResultsTextFile(path, spikemeasure::HistogramExportText(m_histogram, BinSize()));
}

void CSpikeCalculationsDialog::OnExportHistogramData(wxCommandEvent&)
{
    wxString path;
    if (ChooseTextExportFile(_("Histogram_Data"), path))
        ExportHistogramTo(path);
}

// Writes the same text as the histogram export; only the name handed to the file dialog differs.
void CSpikeCalculationsDialog::OnExportIBPData(wxCommandEvent&)
{
    wxString path;
    if (ChooseTextExportFile(_("Period_Data"), path))
        ExportHistogramTo(path);
}

void CSpikeCalculationsDialog::ExportAvgData(wxString& path)
{
    // The averages come from a sorting, so before the first one no file is written.
    if (m_type_averages.empty())
        return;
    WriteResultsTextFile(path, spikemeasure::AverageExportText(m_type_averages, m_sampling_speed));
}
