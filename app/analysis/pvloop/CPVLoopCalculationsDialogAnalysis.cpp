// The analysis pass of the pressure-volume loop analysis dialog: the checked loops' points and
// ranges, the ESPVR and EDPVR, the pressure-volume areas, the regressions, Emax, the average
// loop and the report on the "Results" page.
#include "CPVLoopCalculationsDialog.h"

#include "CDisplayChannel.h"
#include "CPVLoopArea.h"
#include "PVLoopAverage.h"
#include "CPlxDocument.h"

#include <wx/checklst.h>
#include <wx/combobox.h>
#include <wx/grid.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include <algorithm>

// Rows, starts, check marks and series go in as pointers, not copies, so the vector passed in has
// to outlive the returned input. UpdateGraph meets this by holding both as locals of one scope.
CPVLoopAnalysis::Input CPVLoopCalculationsDialog::AnalysisInput(const std::vector<bool>& checked)
{
    CPVLoopAnalysis::Input input;
    input.rows = &m_cycle_values;
    input.starts = &m_cycle_starts;
    input.checked = &checked;
    input.selected = m_cycle_list->GetSelection();
    input.series = &m_series;
    // Two bounds are needed because the list also carries the items of the occlusion sets,
    // appended by ListOcclusionSets, while show has room for NUM_SHOW_ITEMS.
    for (unsigned item = 0; item < CPVLoopAnalysis::NUM_SHOW_ITEMS && item < m_show_on_graph_checklist->GetCount();
         ++item)
        input.show[item] = m_show_on_graph_checklist->IsChecked(item);
    // A combo box without a choice reports -1, which becomes item 0 here.
    input.prsw_abscissa = std::max(m_prsw_choice->GetSelection(), 0);
    input.range = GraphRange();
    return input;
}

void CPVLoopCalculationsDialog::UpdateGraph()
{
    // Cleared before the work starts, so that a request raised during the pass, as by
    // OnRawDataChanged below, is still standing afterwards.
    m_update_graph = false;
    wxBusyCursor busy;
    if (m_series.m_pressure_data.empty() || m_series.m_volume_data.empty())
        return;
    const int table_loops = TableCycleRows();
    if (table_loops != m_num_cycles) {
        // The new loops ask for this pass again.
        OnRawDataChanged();
        return;
    }
    // The loops are bounded by one more start than there are loops: 3 loops need 3 rows and 4
    // starts.
    if (m_num_cycles < 2 || m_cycle_values.size() < size_t(m_num_cycles) ||
        m_cycle_starts.size() < size_t(m_num_cycles) + 1) {
        // What was forgotten of the loops leaves the graph too.
        DrawGraph();
        return;
    }

    const std::vector<bool> checked = CheckedCycles();
    const CPVLoopAnalysis::Input input = AnalysisInput(checked);
    // Goes in as the control's present maximum. If that is 50 and Collect leaves 40, the range set
    // below stays 0 to 50.
    int tau_bound = m_tau_limit_spin->GetMax();
    m_analysis.Collect(input, tau_bound);
    // The bound only grows, so that a limit the user chose stays reachable.
    m_tau_limit_spin->SetRange(0, std::max(tau_bound, m_tau_limit_spin->GetMax()));
    CalculateMeanSd();

    wxString report = SelectionSummary(_("Selection Start: "));
    CalculateESandEDPVR();
    report += m_relations.m_occlusion_text;
    // Takes the rows as they stand before CalculatePVA. The order from here on is fixed: the areas
    // need the relations, and Regress comes after the areas.
    m_analysis.SeedPvaRange(m_cycle_values);
    CalculatePVA();
    // A false result ends the pass with the results text, the graph and the table selection left
    // as they were.
    if (!m_analysis.Regress(input, report))
        return;
    if (input.show[CPVLoopAnalysis::SHOW_AVERAGE_LOOP])
        CalculateAverageLoop();
    CalculateEmax(report);
    m_results_text->SetValue(report);
    DrawGraph();

    // Loop rows start at m_units_row: with a value of 2, list item 3 is table row 5.
    const int row = input.selected + m_units_row;
    if (input.selected >= 0 && m_results_table && row < m_results_table->GetNumberRows()) {
        m_results_table->SelectRow(row);
        m_results_table->MakeCellVisible(row, 0);
    }
}

void CPVLoopCalculationsDialog::CalculateESandEDPVR()
{
    std::vector<int32_t>& channels = m_calc_data.m_channels;
    // Padding comes first so that the two indexed writes below fall inside the vector.
    PVLoopRecord::PadChannels(channels);
    channels[PVLoopRecord::ESPVR_FIT] = std::max(m_espvr_fit_choice->GetSelection(), 0);
    channels[PVLoopRecord::EDPVR_FIT] = std::max(m_edpvr_fit_choice->GetSelection(), 0);
    CPVLoopRelations::Input input;
    input.esp = &m_analysis.m_sel_esp;
    input.esv = &m_analysis.m_sel_esv;
    input.edp = &m_analysis.m_sel_edp;
    input.edv = &m_analysis.m_sel_edv;
    input.espvr_fit = channels[PVLoopRecord::ESPVR_FIT];
    input.edpvr_fit = channels[PVLoopRecord::EDPVR_FIT];
    input.wall_volume = static_cast<float>(m_wall_volume_spin->GetValue());
    input.use_occlusion_set = m_use_occlusion_set;
    input.ref_edpvr_a = m_ref_edpvr_a;
    input.ref_edpvr_c = m_ref_edpvr_c;
    input.max_esv = m_analysis.m_max_esv;
    input.min_pmin = m_analysis.m_min_pmin;
    input.range = GraphRange();
    m_relations.Run(input);
    // Without a new text the parser keeps the expression it compiled before. V is the one variable
    // of both expressions.
    if (m_relations.m_new_espvr)
        m_espvr_parser.Parse(m_relations.m_espvr_text.wc_str(), 1, int('V'));
    if (m_relations.m_new_edpvr)
        m_edpvr_parser.Parse(m_relations.m_edpvr_text.wc_str(), 1, int('V'));
    m_have_relations = m_relations.m_new_espvr && m_relations.m_new_edpvr;
}

// Evaluates the two parsers, so CalculateESandEDPVR has to run first.
void CPVLoopCalculationsDialog::CalculatePVA()
{
    CPVLoopArea::Run(m_cycle_values, m_espvr_parser, m_edpvr_parser,
                     m_document->GetDisplayWindow().m_current_display_speed, m_have_relations);
    // UpdateGraph took the statistics before the areas were in the rows, so they are taken again.
    CalculateMeanSd();
}

void CPVLoopCalculationsDialog::CalculateEmax(wxString& report)
{
    const std::vector<bool> checked = CheckedCycles();
    CPVLoopElastance::Input input;
    input.rows = &m_cycle_values;
    input.checked = &checked;
    input.pressure = &m_series.m_pressure_data;
    input.volume = &m_series.m_volume_data;
    input.num_points = m_trace_points;
    // V0 comes from the last run of the relations, which is why UpdateGraph calls this method
    // after CalculateESandEDPVR.
    input.v0 = m_relations.m_v0;
    input.rate = m_document->GetDisplayWindow().m_current_display_speed;
    m_elastance.Run(input, report);
}

void CPVLoopCalculationsDialog::CalculateAverageLoop()
{
    m_avg_loop_pts = PVLoopAverage::Compute(m_cycle_starts, CheckedCycles(), m_series.m_pressure_data,
                                            m_series.m_volume_data, GraphRange());
}
