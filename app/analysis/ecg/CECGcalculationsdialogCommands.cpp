// The commands of the ECG dialog: the set-up controls' flags, the cycle and group check
// marks, "Get" and "Reset Parameters", the graph menu and the export of the group averages.
#include "CECGcalculationsdialog.h"

#include "AppResources.h"
#include "CAutoMarkCalculation.h"
#include "CSafeFileSave.h"
#include "ECGCycleGroups.h"
#include "ZvoSaturatingCast.h"
#include "wxCLocaleTextOutputStream.h"

#include <wx/checklst.h>
#include <wx/grid.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/spinctrl.h>
#include <wx/stream.h>

#include <cmath>
#include <algorithm>
#include <memory>

namespace {
using Calc = CAutoMarkCalculation;

// The "Get" buttons in id order: the wave point's row entry, the amplitude's, the control.
struct EcgGetButton
{
    int id;
    // Index into a row of m_cycle_values; the value found there is used as a sample index into
    // m_average_work.
    int position_entry;
    // Index of the amplitude the percentage is relative to. Begin and end of a wave share one: 14
    // for both P points, 18 for both T points, 16 for Q begin and S end.
    int amplitude_entry;
    CECGSetupValues::WavePoint point;
};
// Entries are found by id, and T stands before Q here, unlike in CECGSetupValues::WavePoint. The
// percentage control must therefore be picked through the point field, not through the entry's
// place in this table.
constexpr EcgGetButton ECG_GET_BUTTONS[] = {
    {CECGcalculationsdialog::ID_GET_P_BEGIN, Calc::ECG_ROW_P_BEGIN, 14, CECGSetupValues::P_BEGIN},
    {CECGcalculationsdialog::ID_GET_P_END, Calc::ECG_ROW_P_END, 14, CECGSetupValues::P_END},
    {CECGcalculationsdialog::ID_GET_T_BEGIN, Calc::ECG_ROW_T_BEGIN, 18, CECGSetupValues::T_BEGIN},
    {CECGcalculationsdialog::ID_GET_T_END, Calc::ECG_ROW_T_END, 18, CECGSetupValues::T_END},
    {CECGcalculationsdialog::ID_GET_Q_BEGIN, Calc::ECG_ROW_Q_BEGIN, 16, CECGSetupValues::Q_BEGIN},
    {CECGcalculationsdialog::ID_GET_S_END, Calc::ECG_ROW_S_END, 16, CECGSetupValues::S_END},
};

// A cycle's state after its check mark was set or cleared in the cycle list.
int32_t EcgTickedState(int32_t state, bool checked)
{
    using namespace ecgcycles;
    if (checked) {
        if (state == STATE_VALID || state == STATE_EXCLUDED_VALID)
            return STATE_VALID;
        return state == STATE_ARTIFACT ? STATE_INCLUDED_ARTIFACT : STATE_INCLUDED;
    }
    if (state == STATE_VALID)
        return STATE_EXCLUDED_VALID;
    if (state == STATE_INCLUDED_ARTIFACT || state == STATE_ARTIFACT)
        return STATE_ARTIFACT;
    return STATE_EXCLUDED;
}

bool EcgWriteText(wxOutputStream& stream, const wxString& text)
{
    // The length comes from the converted buffer, since a translated text can take more bytes in
    // UTF-8 than it has characters.
    const wxScopedCharBuffer utf8 = text.utf8_str();
    stream.Write(utf8.data(), utf8.length());
    return stream.IsOk();
}
} // namespace

// ---- Flags of the set-up controls.

void CECGcalculationsdialog::OnClassifierChanged(wxCommandEvent&)
{
    // Only flags are raised, so stepping through values in a spin control does not start a
    // detection at each step.
    m_classifier_changed = true;
    m_raw_data_changed = true;
}

void CECGcalculationsdialog::OnClassifierDataChanged(wxSpinDoubleEvent& event)
{
    OnClassifierChanged(event);
}

void CECGcalculationsdialog::OnClassifierDataChanged(wxSpinEvent& event)
{
    OnClassifierChanged(event);
}

void CECGcalculationsdialog::OnValidCyclesChanged(wxSpinEvent&)
{
    // m_classifier_changed stays as it is: the R waves already found are not marked stale, only
    // their grouping.
    m_groups_changed = true;
    m_raw_data_changed = true;
}

void CECGcalculationsdialog::OnArtifactDataChanged(wxSpinDoubleEvent&)
{
    SaveParameterData();
    m_update_graph = true;
    m_groups_changed = true;
}

void CECGcalculationsdialog::OnECGChComboboxSelected(wxCommandEvent&)
{
    OnChChanged();
}

void CECGcalculationsdialog::OnCalculateButtonClick(wxCommandEvent&)
{
    CalculateECGParameters();
}

void CECGcalculationsdialog::OnArtifactPlotButtonClick(wxCommandEvent&)
{
    m_artifact_autoscale_x = true;
    m_artifact_autoscale_y = true;
    DrawArtifactGraph();
}

// ---- Wave points.

void CECGcalculationsdialog::OnResetParam(wxCommandEvent&)
{
    // Setting a spin control from code sends no change event, so the handlers do not run for the
    // six values and the save below has to be explicit.
    for (wxSpinCtrlDouble* spin : m_percent_spins)
        if (spin)
            spin->SetValue(0.0);
    SaveParameterData();
}

void CECGcalculationsdialog::OnGetParamFromGraphClick(wxCommandEvent& event)
{
    if (m_graph_view != VIEW_ECG || !m_cycle_list)
        return;
    // Stays null for an id outside the table, which the check below turns into a plain return.
    const EcgGetButton* button = nullptr;
    for (const EcgGetButton& b : ECG_GET_BUTTONS)
        if (b.id == event.GetId())
            button = &b;
    const int selected = m_cycle_list->GetSelection();
    const size_t g = selected == wxNOT_FOUND ? 0 : size_t(selected);
    // Before any Calculate there is no row; a point off the averaged cycle or a flat
    // amplitude gives no percentage.
    if (!button || g >= m_cycle_values.size() || m_cycle_values[g].size() < size_t(Calc::ECG_ROW_SIZE))
        return;
    const std::vector<double>& row = m_cycle_values[g];
    const double p = row[size_t(button->position_entry)];
    const double a = row[size_t(button->amplitude_entry)];
    // The negated comparisons also reject NaN, which a test for p < 0 would let through to the
    // index. The upper bound keeps the index inside the averaged cycle.
    if (!(p >= 0) || !(p < double(m_average_work.size())) || a == 0 || !std::isfinite(a))
        return;
    // Height of the marked sample above the isoelectric level, in percent of the amplitude. With
    // level 0.1, amplitude 0.8 and sample 0.16 this is 0.06 * 100 / 0.8 = 7.5. For a negative wave
    // both differences are negative, so the percentage is still positive.
    const double percent = (m_average_work[size_t(p)] - row[Calc::ECG_ROW_ISOELECTRIC]) * 100.0 / a;
    if (!std::isfinite(percent))
        return;
    // A tiny amplitude can give a finite percentage beyond the int range, where a plain cast would
    // be undefined.
    if (wxSpinCtrlDouble* spin = m_percent_spins[size_t(button->point)])
        spin->SetValue(double(SaturatingCast<int>(percent)));
    SaveParameterData();
}

// ---- Check marks.

void CECGcalculationsdialog::OnECGCyclesChanged(wxCommandEvent&)
{
    const int selected = m_cycle_list ? m_cycle_list->GetSelection() : wxNOT_FOUND;
    const size_t g = selected == wxNOT_FOUND ? 0 : size_t(selected);
    if (!m_cycles_list || g >= m_group_starts.size())
        return;
    // The last two records belong to no group: 12 records leave 10 usable ones. The size becomes
    // an int before the subtraction, so fewer than two records give 0 instead of wrapping around.
    const int usable = std::max(int(m_classifier_data.size()) - 2, 0);
    const int start = m_group_starts[g];
    // A group ends where the next one starts, the last one at the usable count. With starts 0, 4,
    // 8 and 10 usable cycles, group 1 covers cycles 4 to 7 and group 2 covers 8 and 9.
    const int end = g + 1 < m_group_starts.size() ? m_group_starts[g + 1] : usable;
    // The starts may date from an earlier detection, so the span is checked against the present
    // cycles before it is used as an index.
    if (start < 0 || end > int(m_cycle_waveforms.size()) || end > usable)
        return;
    bool changed = false;
    // Row q of the list stands for cycle start + q; the count check covers a list with fewer rows
    // than the group has cycles.
    for (int q = 0; q < end - start && unsigned(q) < m_cycles_list->GetCount(); ++q) {
        CECGClassifierData& cycle = m_classifier_data[size_t(start + q)];
        const int32_t state = EcgTickedState(cycle.m_state, m_cycles_list->IsChecked(unsigned(q)));
        changed = changed || state != cycle.m_state;
        cycle.m_state = state;
    }
    if (changed)
        m_remember_manual = true;
    // Comes after the loop because the page has to be built from the new states.
    UpdateOutlierList();
    m_groups_changed = true;
    m_update_graph = true;
}

void CECGcalculationsdialog::OnGroupChecked(wxCommandEvent&)
{
    ShowCyclesInCurrentGroup();
    const int selected = m_cycle_list ? m_cycle_list->GetSelection() : wxNOT_FOUND;
    const unsigned g = selected == wxNOT_FOUND ? 0 : unsigned(selected);
    // Group rows begin at m_units_row: if that is 2, group 3 is in table row 5.
    const int row = int(g) + m_units_row;
    if (m_cycle_list && g < m_cycle_list->GetCount() && m_results_table && row < m_results_table->GetNumberRows())
        m_results_table->SetCellValue(row, 0, m_cycle_list->IsChecked(g) ? _("Yes") : _("No"));
    // The statistics are only marked stale here, after the table cell holds the new answer.
    m_update_statistics = true;
}

// ---- Graph menu and export.

wxMenu* CECGcalculationsdialog::CreateGraphMenu()
{
    auto* menu = new wxMenu;
    menu->Append(ID_COPY_GRAPH, _("Copy Graph"));
    menu->Append(ID_VIEW_ECG_GRAPH, _("View ECG Graph"));
    menu->Append(ID_VIEW_AVERAGE_ECG_GRAPH, _("View Average ECG Graph"));
    menu->Append(ID_VIEW_ARTIFACT_GRAPH, _("View Artifact Graph"));
    menu->Append(ID_EXPORT_AVG_DATA, _("Export Avg. Data"));
    menu->Append(ID_VIEW_WATERFALL_GRAPH, _("View Waterfall Plot"));
    AppendAxisScaleItems(*menu);
    return menu;
}

void CECGcalculationsdialog::OnGraphMenu(wxCommandEvent&)
{
    // A popup menu is attached to no menu bar that would delete it, so the pointer frees it when
    // the handler returns.
    std::unique_ptr<wxMenu> menu(CreateGraphMenu());
    AppResources::ShowPopupMenu(this, *menu);
}

void CECGcalculationsdialog::ExportAvgData(wxString& path)
{
    if (m_average_cycles.empty())
        return;
    const size_t groups = m_average_cycles.size();
    // The first group's average sets the number of lines for the whole table.
    const size_t samples = m_average_cycles.front().size();
    // The times count samples of the first group's block.
    const float step = float(1000.0 / GroupRate(0));
    wxString text = _("Average ECG Cycle Data\n");
    // Header and data lines both end in a comma, so the column counts agree: two groups give "Time
    // (ms),Group1,Group2,".
    text << _("Time (ms),");
    for (size_t k = 1; k <= groups; ++k)
        text << wxString::Format(_("Group%d,"), int(k));
    text << "\n";
    for (size_t j = 0; j < samples; ++j) {
        // The number must have a decimal point in every locale, as a decimal comma would split the
        // column. At 250 samples per second the step is 4 ms, so sample 3 is written as 12.000000.
        text << wxCLocaleTextOutputStream::FormatFixed(double(float(j) * step), 6) << ",";
        // An average shorter than the first one leaves an empty cell but keeps its comma, so later
        // groups stay in their columns.
        for (const std::deque<float>& average : m_average_cycles)
            text << (j < average.size() ? wxCLocaleTextOutputStream::FormatFixed(double(average[j]), 6) : wxString())
                 << ",";
        text << "\n";
    }
    CSafeFileSave save(path);
    // The order matters: Commit is reached only when the file opened and the stream is still good
    // after the whole text was written. A failure at any of the three steps leads to the same
    // message.
    const bool written = save.IsOk() && EcgWriteText(save.GetStream(), text) && save.Commit();
    if (!written)
        wxMessageBox(wxString::Format(_("The average data could not be written to \"%s\"."), path),
                     _("Export Avg. Data"), wxOK | wxICON_ERROR, this);
}
