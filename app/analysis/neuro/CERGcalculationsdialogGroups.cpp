// The electroretinogram window's calculation over the sweep groups: the full pass, the
// groups' lists and notes, the sweep list of the shown group and the channel binding.
#include "CERGcalculationsdialog.h"

#include "CDisplayChannel.h"
#include "CPlxDocument.h"
#include "CStatusLabelProgress.h"
#include "ZvoSaturatingCast.h"

#include <wx/checklst.h>
#include <wx/grid.h>
#include <wx/notebook.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <algorithm>

namespace {

constexpr int ERG_NOTES_LABEL_WIDTH = 50;
constexpr int ERG_NOTES_COLUMN_WIDTH = 250;

} // namespace

void CERGcalculationsdialog::CalculateERGParameters(bool keep_stored_selection)
{
    // The inclusion flags are copied before the analysis is cleared, since the calculation below
    // fills the records anew. They come from the stored settings or from the records as they
    // stand.
    std::vector<bool> previous;
    if (keep_stored_selection) {
        previous = m_calc_data.m_sweep_selection;
    } else {
        for (const CERGClassifierData& sweep : m_analysis.m_sweep_records)
            previous.push_back(sweep.included);
    }
    m_cycle_values.clear();
    m_cycle_texts.clear();
    m_analysis.Clear();
    if (!m_document)
        return;
    CStatusLabelProgress status(m_status_text);
    m_document->DataModule().CalculateERGParametersDocument(m_calc_data, m_analysis.m_sweep_data, &status,
                                                             m_analysis.m_sweep_records);
    // Must follow the calculation above, because SweepRate looks up the block of the first record.
    m_sample_rate = SweepRate();
    m_analysis.m_sample_rate = m_sample_rate;
    // With a stored selection the user is not asked, as the left side already decides.
    const bool kept = keep_stored_selection || AskYesNo(_("Sweep Selection"), _("Remember manually selected Sweeps?"));
    if (kept) {
        std::vector<CERGClassifierData>& records = m_analysis.m_sweep_records;
        // Flags are matched by position. If there were 10 sweeps and there are now 12, the first
        // 10 get their old flags and the last two keep what the calculation gave them.
        for (size_t i = 0; i < records.size() && i < previous.size(); ++i)
            records[i].included = previous[i];
    }
    // Read before the groups are listed again, because ListGroups empties the list and the
    // selection with it.
    const int remembered = m_cycle_list->GetSelection();
    if (m_analysis.m_sweep_records.empty())
        return;

    CreateRecordingGroupsIfMissing();
    CalculateParametersForAllGroups();
    const int items = int(m_cycle_list->GetCount());
    if (items <= 1)
        return;
    // The last entry is the waterfall, so items - 2 is the last group. With 4 groups there are 5
    // entries, and without a usable earlier selection index 3, group 4, is shown.
    m_cycle_list->SetSelection(remembered >= 0 && remembered < items ? remembered : items - 2);
    ShowCyclesInCurrentGroup();
    if (kept) {
        // ListGroups checks all groups, so the stored checks are put back after it. The limit of
        // m_num_groups keeps the loop off the waterfall entry.
        const std::vector<bool>& checks = m_calc_data.m_group_selection;
        for (size_t i = 0; i < checks.size() && i < size_t(m_num_groups); ++i)
            m_cycle_list->Check(unsigned(i), checks[i]);
    }

    // TakeGroupRows leaves the table alone while this count is 0, so on a first pass the table is
    // filled by the call below.
    m_num_cycles = m_num_groups;
    if (m_num_cycles == 0)
        return;
    RefreshTable();
    wxString properties;
    m_document->DataModule().GetERGProperties(properties);
    properties += wxString::Format(_("OP Bandpass Filter between %d Hz and %d Hz \n"),
                                   SaturatingCast<int>(m_analysis.m_settings.op_low_hz),
                                   SaturatingCast<int>(m_analysis.m_settings.op_high_hz));
    m_results_text->SetValue(properties);
    if (keep_stored_selection) {
        m_erg_waterfall_offset = m_erg_offset_spin->GetValue();
        m_op_waterfall_offset = m_op_offset_spin->GetValue();
        m_waterfall_y_autoscale = true;
    }
    m_update_graph = true;
}

float CERGcalculationsdialog::SweepRate() const
{
    // The sweeps are the blocks' stored samples, whatever speed the main window displays.
    if (m_document && !m_analysis.m_sweep_records.empty()) {
        // The block of the first sweep stands for all of them. If it reports no positive rate, the
        // display speed is used.
        const float rate = m_document->DataModule().GetBlockSpeed(m_analysis.m_sweep_records.front().block_number);
        if (rate > 0)
            return rate;
    }
    return m_document->GetDisplayWindow().m_current_display_speed;
}

void CERGcalculationsdialog::CreateRecordingGroupsIfMissing()
{
    m_analysis.CreateRecordingGroupsIfMissing();
    m_num_sweeps = m_analysis.m_num_sweeps;
    if (m_analysis.m_sweep_records.empty())
        return;
    // The group count must be copied before the grid and the list are built, as both take their
    // number of rows from it.
    m_num_groups = m_analysis.m_num_groups;
    FillNotesGrid();
    ListGroups();
}

void CERGcalculationsdialog::FillNotesGrid()
{
    wxGrid* grid = m_notes_grid;
    grid->BeginBatch();
    if (grid->GetNumberRows() > 0)
        grid->DeleteRows(0, grid->GetNumberRows());
    if (grid->GetNumberCols() < 1)
        grid->AppendCols(1);
    grid->AppendRows(m_num_groups);
    grid->SetCornerLabelValue(_("Group"));
    grid->SetColLabelValue(0, _("Notes"));
    grid->SetRowLabelSize(ERG_NOTES_LABEL_WIDTH);
    grid->SetColSize(0, ERG_NOTES_COLUMN_WIDTH);
    // The group number is the default note. CalculateParametersForAllGroups writes the stored
    // texts over it.
    for (int i = 0; i < m_num_groups; ++i)
        grid->SetCellValue(i, 0, wxString::Format(wxT("%d"), i + 1));
    grid->EndBatch();
}

void CERGcalculationsdialog::ListGroups()
{
    m_cycle_list->Freeze();
    m_cycle_list->Clear();
    for (int g = 1; g <= m_num_groups; ++g)
        m_cycle_list->Check(unsigned(m_cycle_list->Append(wxString::Format(wxT("%d"), g))), true);
    // The waterfall entry has to stay last: ShowCyclesInCurrentGroup recognises it by its position
    // and not by its text.
    m_cycle_list->Append(_("Waterfall"));
    m_cycle_list->Thaw();
}

void CERGcalculationsdialog::CalculateBaselines()
{
    m_analysis.CalculateBaselines();
}

void CERGcalculationsdialog::CalculateParametersForAllGroups()
{
    m_analysis.CalculateParametersForAllGroups();
    const wxArrayString& stored = m_calc_data.m_text_parameters;
    // Stored notes go into the grid before the texts are read back from it. With 2 stored notes
    // and 4 groups, groups 3 and 4 keep their numbers as notes.
    for (int m = 0; size_t(m) < stored.size() && m < m_notes_grid->GetNumberRows(); ++m)
        m_notes_grid->SetCellValue(m, 0, stored[size_t(m)]);
    m_cycle_texts.assign(size_t(std::max(m_num_groups, 0)), wxString());
    for (int i = 0; i < m_num_groups && i < m_notes_grid->GetNumberRows(); ++i)
        m_cycle_texts[size_t(i)] = m_notes_grid->GetCellValue(i, 0);
    TakeGroupRows();
}

void CERGcalculationsdialog::CalculateParametersForCurrentGroup(int g)
{
    m_analysis.CalculateParametersForCurrentGroup(g);
    TakeGroupRows();
}

void CERGcalculationsdialog::TakeGroupRows()
{
    m_cycle_values = m_analysis.m_rows;
    if (m_num_cycles > 0)
        RefreshTable();
}

// ---- The sweep list and the channel.

void CERGcalculationsdialog::ShowCyclesInCurrentGroup()
{
    const int s = m_cycle_list->GetSelection();
    const int c = int(m_cycle_list->GetCount());
    m_sweep_list->Freeze();
    m_sweep_list->Clear();
    // The last entry means the waterfall, and its index equals the number of groups before it. The
    // test of c is needed for an empty list, where s and c - 1 are both -1 and would otherwise
    // match.
    if (c > 0 && s == c - 1) {
        m_waterfall_mode = true;
        for (int g = 1; g <= s; ++g)
            m_sweep_list->Check(unsigned(m_sweep_list->Append(wxString::Format(_("G%d"), g))), true);
        m_graph_view = PageView(true);
    } else {
        m_waterfall_mode = false;
        // With nothing selected the first group is shown. m_current_group counts from 0 while the
        // group numbers in the records count from 1, hence the + 1 below.
        m_current_group = std::max(s, 0);
        m_shown_sweep_rows.clear();
        const std::vector<CERGClassifierData>& records = m_analysis.m_sweep_records;
        for (size_t i = 0; i < records.size(); ++i) {
            if (records[i].group != m_current_group + 1)
                continue;
            const unsigned row =
                unsigned(m_sweep_list->Append(wxString::Format(wxT("%d"), records[i].number_in_group)));
            m_sweep_list->Check(row, records[i].included);
            // Pushed once per appended row, so that entry k of this table belongs to row k of the
            // list; ShownRecord relies on it.
            m_shown_sweep_rows.push_back(int(i));
        }
        m_graph_view = PageView(false);
    }
    m_sweep_list->Thaw();
    // The curves are not built here. The flag leaves that to OnRawDataChanged.
    m_raw_data_changed = true;
}

void CERGcalculationsdialog::OnChChanged()
{
    SaveParameterData();
    if (!m_document)
        return;
    m_erg_display_channel = m_document->FindDsplChannelByMappedIndex(m_calc_data.m_channels[0]);
    // The rate is renewed even if no channel is found, so the analysis and the time axis use the
    // same one.
    m_sample_rate = SweepRate();
    m_analysis.m_sample_rate = m_sample_rate;
    if (!m_erg_display_channel)
        return;
    m_data_name = m_document->GetFileNameOnly() + wxT("_") + m_erg_display_channel->GetTitle();
    FixResultAxisDivisions();
    // The channel's own limits serve as a first scale. With autoscaling on, UpdateERGGraph
    // replaces them by the range of the checked sweeps.
    m_erg_auto_range.max = m_erg_display_channel->GetYMax();
    m_erg_auto_range.min = m_erg_display_channel->GetYMin();
    m_trace_points = m_document->GetDisplayWindow().m_num_data_points;
    if (m_x_autoscale) {
        m_x_max = m_x_range_max;
        m_x_min = m_x_range_min;
    }
    if (m_erg_y_autoscale) {
        m_y_max = m_erg_auto_range.max;
        m_y_min = m_erg_auto_range.min;
    }
    m_raw_data_changed = true;
}
