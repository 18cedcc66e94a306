// The heart-rate zones of the rows and the anaerobic threshold of the metabolic analysis
// dialog.
#include "CMetabolicCalculationsDialog.h"

#include "CMetabolicThreshold.h"
#include "CXYDataChart.h"
#include "CZvoMessageHook.h"

#include <wx/defs.h>
#include <wx/grid.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/combobox.h>

#include <cmath>

namespace {

// Assigns heart-rate zones to the measured rows and derives the anaerobic threshold from two
// fitted lines. Zones come first, since the automatic segment search reads m_RowZone. The
// segments, from that search or from the chart markers, are stored in members; CalculateAT fits
// the lines to them, and CalculateHRatAT turns the resulting VO2 into a row and a heart rate.
// Moving the first marker enters this chain at its last step.
constexpr int VCO2_VO2_GRAPH = 1;

} // namespace

void CMetabolicCalculationsDialog::CalculateZoneParameters()
{
    CMetabolicZones zones;
    zones.low_hr = m_ZoneLowHR;
    zones.high_hr = m_ZoneHighHR;
    const CMetabolicColumns columns = CMetabolicColumns::ForMode(m_Mode);
    const size_t count = m_cycle_values.size();
    m_RowZone.resize(count, -1);
    wxGrid* grid = m_results_table;
    if (grid)
        grid->BeginBatch();
    for (size_t i = 0; i < count; ++i) {
        const std::vector<double>& row = m_cycle_values[i];
        // A negative column cast to size_t becomes huge, so this one test catches a missing column
        // as well as a short row; both give NaN.
        const double hr = size_t(m_ColHR) < row.size() ? row[size_t(m_ColHR)] : std::nan("");
        const int z = zones.ZoneOf(hr);
        if (z < 0)
            continue;
        m_RowZone[i] = z;
        MarkRowZone(i, count);
        // Row i of the values sits m_units_row lines lower in the grid: with m_units_row at 2, row
        // 3 is grid row 5.
        const int grid_row = m_units_row + int(i);
        if (grid && grid_row < grid->GetNumberRows())
            for (int c = 0; c < grid->GetNumberCols(); ++c)
                grid->SetCellBackgroundColour(grid_row, c, m_ZoneColour[size_t(z)]);
    }
    if (grid)
        grid->EndBatch();
    // Runs after the loop because it needs the finished m_RowZone.
    const auto statistics = CZoneData::Statistics(m_cycle_values, columns, m_RowZone, m_ExerciseRows);
    m_Zones.assign(statistics.begin(), statistics.end());
}

void CMetabolicCalculationsDialog::CalculateATIndices()
{
    const CMetabolicThreshold::Segments s = CMetabolicThreshold::FindSegments(
        m_cycle_values, CMetabolicColumns::ForMode(m_Mode), m_RowZone, m_ExerciseRows, m_MaxVO2, m_MinVO2);
    m_ATSeg1First = s.seg1_first;
    m_ATSeg1Last = s.seg1_last;
    m_ATSeg2First = s.seg2_first;
    m_ATSeg2Last = s.seg2_last;
    m_ATRange = s.range;
}

void CMetabolicCalculationsDialog::CalculateAT()
{
    // Rebuilds the segments from the members, so searched and marker-chosen ones are fitted alike;
    // either kind must be stored before this call.
    CMetabolicThreshold::Segments s;
    s.seg1_first = m_ATSeg1First;
    s.seg1_last = m_ATSeg1Last;
    s.seg2_first = m_ATSeg2First;
    s.seg2_last = m_ATSeg2Last;
    s.range = m_ATRange;
    const CMetabolicThreshold::Lines lines =
        CMetabolicThreshold::Fit(m_cycle_values, CMetabolicColumns::ForMode(m_Mode), m_ExerciseRows, s);
    // Lines that were not fitted are not kept either: a threshold of an earlier calculation
    // would show on rows it was not found on.
    m_ATSlope1 = lines.slope1;
    m_ATIntercept1 = lines.intercept1;
    m_ATSlope2 = lines.slope2;
    m_ATIntercept2 = lines.intercept2;
    m_ATVO2 = lines.at_vo2;
    m_ATRow = -1;
    CalculateHRatAT();
}

void CMetabolicCalculationsDialog::CalculateHRatAT()
{
    // -1 stands for no heart rate and remains when no row matches the threshold; the label is then
    // blank.
    m_ATHR = -1;
    m_ATRow =
        CMetabolicThreshold::ThresholdRow(m_cycle_values, CMetabolicColumns::ForMode(m_Mode), m_ExerciseRows, m_ATVO2);
    if (m_ATRow >= 0) {
        const std::vector<double>& row = m_cycle_values[size_t(m_ATRow)];
        const double hr = size_t(m_ColHR) < row.size() ? row[size_t(m_ColHR)] : 0.0;
        m_ATHR = std::isfinite(hr) ? int(hr) : -1;
    }
    // Zones based on the threshold follow it, also when it is gone (they fall back to the
    // maximum heart rate then).
    if (m_ZoneBasisCombo->GetSelection() == 1)
        CalculateSubjectHrZones(true);
    m_ATHRText->SetLabel(m_ATHR > 0 ? wxString::Format(_("HR at AT= %d bpm"), m_ATHR) : wxString());
    Layout();
}

void CMetabolicCalculationsDialog::OnCalculateAT(wxCommandEvent&)
{
    bool from_markers = false;
    if (m_graph_view == VCO2_VO2_GRAPH)
        from_markers = CZvoMessageHook::ShowMessage(_("Remember manually selected AT calculation segments?"),
                                                    _("AT Calculation"), wxYES_NO | wxICON_QUESTION) == wxYES;
    if (from_markers) {
        m_xy_chart->GetOnlyCursorLocations(m_marker_x);
        std::array<float, 4> range = m_ATRange;
        const bool enough = m_marker_x.size() >= 6;
        // Markers 2 to 5 give the four bounds, hence the minimum of six. They are fractions of the
        // x axis: on an axis from 10 to 50, 0.25 becomes 0.25 * 40 + 10 = 20.
        if (enough)
            for (size_t k = 0; k < 4; ++k)
                range[k] = float(m_marker_x[k + 2] * (m_x_max - m_x_min) + m_x_min);
        const CMetabolicThreshold::Segments s = CMetabolicThreshold::SegmentsInRanges(
            m_cycle_values, CMetabolicColumns::ForMode(m_Mode), enough ? m_ExerciseRows : 0, range);
        // With too few markers each segment starts at m_ExerciseRows and ends at -1, first after
        // last, which leaves both empty.
        m_ATSeg1First = enough ? s.seg1_first : m_ExerciseRows;
        m_ATSeg2First = enough ? s.seg2_first : m_ExerciseRows;
        m_ATSeg1Last = enough ? s.seg1_last : -1;
        m_ATSeg2Last = enough ? s.seg2_last : -1;
        m_ATRange = range;
    } else {
        CalculateATIndices();
    }
    CalculateAT();
    DrawVCO2_VO2Graph();
}

void CMetabolicCalculationsDialog::OnXYCursorChanged(wxCommandEvent&)
{
    if (m_graph_view != VCO2_VO2_GRAPH)
        return;
    std::vector<float> positions;
    m_xy_chart->GetOnlyCursorLocations(positions);
    if (positions.empty())
        return;
    m_marker_x = positions;
    const double v = positions[0] * (m_x_max - m_x_min) + m_x_min;
    // A marker over an axis without range has no value.
    if (!std::isfinite(v))
        return;
    // Compared in whole thousandths: 32.4567 becomes 32456, and a move within the same thousandth
    // recalculates nothing. The clamp keeps the value within the range of int, outside which the
    // cast is undefined.
    const int thousandths = int(std::clamp(v * 1000.0, -2e9, 2e9));
    if (thousandths == int(std::clamp(m_ATVO2 * 1000.0, -2e9, 2e9)))
        return;
    // Only the threshold's row and heart rate follow the marker; the fitted lines keep their
    // values.
    m_ATVO2 = thousandths / 1000.0;
    CalculateHRatAT();
}
