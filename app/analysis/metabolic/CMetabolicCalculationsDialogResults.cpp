// The summary of the analysed test, its zone and normative tables.
#include "CMetabolicCalculationsDialog.h"

#include "CMetabolicResultsTable.h"
#include "CMetabolicZonesHtml.h"
#include "CResultsTableBody.h"

#include <wx/grid.h>
#include <wx/spinctrl.h>

#include <algorithm>

// Hands the rows of the last calculation, their ranges and the threshold fit to the results table,
// then takes back its HTML and the values at the aerobic base and at the threshold, and has it
// fill the record of the current test. Rows, ranges and fit must be up to date before it runs.
// Without a heart-rate channel m_ATHR keeps the value it had, while the other results are
// overwritten.
void CMetabolicCalculationsDialog::UpdateCalculations()
{
    CMetabolicResultsInputs in;
    in.rows = &m_cycle_values;
    in.columns = CMetabolicColumns::ForMode(m_Mode);
    in.threshold_rows = m_ExerciseRows;
    in.row_zone = &m_RowZone;
    in.average_seconds = m_AverageSpin->GetValue();
    in.max_hr = m_PeakHR;
    in.max_hr_row = m_PeakHRRow;
    in.max_vo2 = m_MaxVO2;
    in.max_vco2 = m_MaxVCO2;
    in.vo2_at_threshold = m_ATVO2;
    in.lower_fit_slope = m_ATSlope1;
    in.lower_fit_intercept = m_ATIntercept1;
    in.has_hr_channel = m_HRCh != -1;
    in.test_start = m_TestTime;
    if (in.test_start.IsValid())
        in.test_start.SetMillisecond(0);
    in.earlier_tests = &m_PreviousTests;
    in.mean_text = [this](int parameter) { return MeanRowText(parameter); };
    const CMetabolicResultsTable table = CMetabolicResultsTable::Calculate(in);
    m_CalculationsHtml = table.m_html;
    if (in.has_hr_channel)
        m_ATHR = table.m_hr_at_threshold;
    m_BaseHR = table.m_hr_at_aerobic_base;
    m_BaseVO2 = table.m_vo2_at_aerobic_base;
    m_BaseVCO2 = table.m_vco2_at_aerobic_base;
    m_ATVCO2 = table.m_vco2_at_threshold;
    table.FillRecord(m_CurrentTest, in);
}

// Reads the text as the results grid shows it, so the summary and the grid agree; without a grid
// the text is empty.
wxString CMetabolicCalculationsDialog::MeanRowText(int parameter) const
{
    if (!m_results_table)
        return wxString();
    const std::vector<int> shown = CResultsTableBody::ShownParameters(m_display_mask, m_num_parameters);
    const auto it = std::find(shown.begin(), shown.end(), parameter);
    // Counted from the units row: units row 1 and 10 cycles give row 13.
    const int row = m_units_row + m_num_cycles + 2;
    const int column = int(it - shown.begin());
    // For a parameter the mask hides, column is just the number of shown ones, so the search
    // result is tested before the cell is read.
    if (it == shown.end() || row >= m_results_table->GetNumberRows() || column >= m_results_table->GetNumberCols())
        return wxString();
    return m_results_table->GetCellValue(row, column);
}

wxString CMetabolicCalculationsDialog::GetZonesHTMLString() const
{
    return CMetabolicZonesHtml::Panel(m_Zones, m_HRCh != -1);
}

wxString CMetabolicCalculationsDialog::Getv2ZonesHTMLString() const
{
    return CMetabolicZonesHtml::Table(m_Zones);
}

wxString CMetabolicCalculationsDialog::GetNormativeDataString() const
{
    return CMetabolicZonesHtml::NormativePanel();
}
