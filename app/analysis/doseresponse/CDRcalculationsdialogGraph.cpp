// The two views of the dose-response dialog, the Hill fit, the graph menu and the scales.
#include "CDRcalculationsdialog.h"

#include "CAxisPanel.h"
#include "CECGSetupValues.h"
#include "CXYDataChart.h"
#include "ZvoColourConversion.h"
#include "DoseResponseRows.h"

#include <wx/checklst.h>
#include <wx/grid.h>
#include <wx/menu.h>
#include <wx/utils.h>

#include <algorithm>
#include <string>

namespace {

// Fills the dialog's one chart, where m_graph_view 0 stands for the responses over time and 1 for
// the Hill fit. Changes of scale or size just raise m_update_graph; UpdateGraph clears it and
// rebuilds the view in force. The time view builds its traces from m_selections, the fit view its
// points and curve from m_cycle_values, and the two Draw methods then pass the chart pointers to
// those member vectors. m_series and m_graph_colours are matched by position, so they have to be
// filled together.
constexpr int DR_POLYLINE_STYLE = 2;
constexpr int DR_AXIS_DIVISIONS = 5;

void DrToChartSeries(const std::vector<DoseResponseChartPoint>& points, std::vector<wxPoint2DDouble>& out)
{
    out.clear();
    out.reserve(points.size());
    for (const DoseResponseChartPoint& p : points)
        out.emplace_back(p.x, p.y);
}

void DrSetAxis(CAxisPanel* panel, const wxString& title, double max, double min, int axis_type)
{
    if (panel)
        panel->SetTitleAndScaling(title, max, min, axis_type, DR_AXIS_DIVISIONS, false, wxT("%4.2f"), *wxBLACK);
}

} // namespace

void CDRcalculationsdialog::UpdateGraph()
{
    wxBusyCursor busy;
    m_update_graph = false;
    if (m_graph_view == 1) {
        CurveFit();
        DrawSchildGraph();
    } else {
        UpdateDRGraph();
    }
}

void CDRcalculationsdialog::UpdateDRGraph()
{
    const int highlighted = m_selection_list->GetSelection();
    m_time_min = 0;
    m_time_max = DurationSetting() + m_x_min;
    m_x_max = std::min(m_x_max, m_time_max);
    m_x_min = std::max(m_x_min, 0.0);
    // The limits are cut back in the members themselves, so a wider range is lost and not just
    // hidden. With responses from 2 to 8, a vertical range of 0 to 10 becomes 2 to 8.
    m_y_max = std::min(m_y_max, m_resp_max);
    m_y_min = std::max(m_y_min, m_resp_min);

    DoseResponseTimeCourseView view;
    view.shown_conc = m_shown_conc;
    view.highlighted = highlighted;
    view.ticked.resize(m_selection_list->GetCount());
    for (unsigned i = 0; i < m_selection_list->GetCount(); ++i)
        view.ticked[i] = m_selection_list->IsChecked(i);
    view.duration = DurationSetting();
    view.x_min = m_x_min;
    view.x_max = m_x_max;
    view.y_min = m_y_min;
    view.y_max = m_y_max;
    // Stored before the build because ThinTimeCourseSeries, called back from it, takes its span
    // from this width. OnChartSize later compares against it to tell whether the traces were
    // thinned for a narrower chart.
    m_thinned_width = m_xy_chart ? m_xy_chart->m_width : 0.0;
    view.thin = [this](const double* values, int64_t count, int64_t shown) -> const std::vector<int64_t>& {
        return ThinTimeCourseSeries(values, count, shown);
    };
    BuildDoseResponseTimeCourse(m_selections, view, m_time_course);

    // Resizing may move the inner vectors, which leaves the pointers of the last draw in m_series
    // stale until DrawDRGraph collects new ones at the end.
    m_traces.resize(m_time_course.traces.size());
    m_trace_colours.clear();
    for (size_t i = 0; i < m_time_course.traces.size(); ++i) {
        DrToChartSeries(m_time_course.traces[i], m_traces[i]);
        m_trace_colours.push_back(ToWxColour(m_selections[m_time_course.trace_records[i]].m_colour));
    }
    DrToChartSeries(m_time_course.highlight, m_highlight_trace);
    DrToChartSeries(m_time_course.average, m_average_trace);
    DrawDRGraph();
}

// Works out the width that all count points would cover, which exceeds the chart when just part of
// them is in view. With a width of 800, 1001 points and 500 shown, the span is 800 * 1000 / 500 =
// 1600. A single point, or nothing shown, gives 0.
const std::vector<int64_t>& CDRcalculationsdialog::ThinTimeCourseSeries(const double* values, int64_t count,
                                                                        int64_t shown)
{
    // Point k stands at k / shown of the width: the picker spaces its count points evenly
    // over the width they span.
    const double span =
        count > 1 && shown > 0 ? m_thinned_width * static_cast<double>(count - 1) / static_cast<double>(shown) : 0.0;
    // The values whole, so that the picker looks up where a column's extremes stand only
    // once the column closes.
    m_trace_pick_values.resize(static_cast<size_t>(std::max<int64_t>(count, 0)));
    std::transform(values, values + std::max<int64_t>(count, 0), m_trace_pick_values.begin(),
                   [](double v) { return static_cast<float>(v); });
    return m_trace_picker.Pick(m_trace_pick_values.data(), count, span);
}

void CDRcalculationsdialog::OnChartSize(wxSizeEvent& event)
{
    // A chart that got narrower still has traces thinned finely enough, so just a wider one asks
    // for a rebuild. The fit view is not thinned.
    if (m_graph_view == 0 && event.GetSize().GetWidth() > m_thinned_width)
        m_update_graph = true;
    event.Skip();
}

void CDRcalculationsdialog::DrawDRGraph()
{
    m_graph_view = 0;
    m_series.clear();
    m_graph_colours.clear();
    m_graph_markers.clear();
    for (size_t i = 0; i < m_traces.size(); ++i) {
        m_series.push_back(&m_traces[i]);
        m_graph_colours.push_back(m_trace_colours[i]);
    }
    m_series.push_back(&m_highlight_trace);
    m_graph_colours.push_back(m_graph_line_colours.at(0));
    if (m_shown_conc_index < m_num_concentrations) {
        m_series.push_back(&m_average_trace);
        m_graph_colours.push_back(m_graph_line_colours.at(1));
    }
    m_graph_markers.assign(m_series.size(), DR_POLYLINE_STYLE);
    if (m_xy_chart)
        m_xy_chart->UpdateData(m_series, m_graph_colours, m_graph_markers);
    DrSetAxis(m_y_axis_panel, _("Response"), m_y_max, m_y_min, AXIS_VERTICAL);
    DrSetAxis(m_x_axis_panel, _("Time"), m_x_max, m_x_min, AXIS_HORIZONTAL);
}

// Rebuilds points, start values, fit, curve and residues from m_cycle_values and the texts in the
// grid, then switches the chart to the fit view through DrawSchildGraph, on the early return too.
// The old results are cleared first so that a return without points draws an empty plot.
void CDRcalculationsdialog::CurveFit()
{
    m_dr_points.clear();
    m_fit_curve.clear();
    m_fit = HillFitOutcome{};
    const std::vector<HillPoint> points = HillFitPoints(m_concentrations, DoseResponseMeanResponses(m_cycle_values));
    // Without a single measured point there is nothing to fit, and start values written now
    // would stand in for the automatic ones at every later fit.
    if (points.empty()) {
        for (int r = 0; r < HILL_PARAMETER_COUNT; ++r)
            m_curvefit_sheet->SetCellValue(r, 1, wxString());
        DrawSchildGraph();
        return;
    }
    // Automatic start values come first and the texts of column 0 are then applied over them. The
    // outcome is written back to column 0, so the next fit reads these numbers as its guesses.
    HillParameters p = HillStartValues(points);
    DrToChartSeries(HillMeasuredPoints(points, m_log_conc_min, m_log_conc_max, m_avg_resp_min, m_avg_resp_max),
                    m_dr_points);

    // Text in an open cell editor is not yet in the grid's table, so without this GetCellValue
    // would return the former value.
    if (m_curvefit_sheet->IsCellEditControlEnabled())
        m_curvefit_sheet->SaveEditControlValue();
    std::vector<std::string> guesses;
    for (int r = 0; r < HILL_PARAMETER_COUNT; ++r)
        guesses.push_back(m_curvefit_sheet->GetCellValue(r, 0).utf8_string());
    ApplyHillGuesses(p, guesses);
    for (int r = 0; r < HILL_PARAMETER_COUNT; ++r)
        m_curvefit_sheet->SetCellValue(r, 0, CECGSetupValues::FormatG(p[size_t(r)]));

    m_fit = FitHill(points, p);
    m_fit_message = wxString::FromUTF8(HillFitMessage(m_fit, points.size()));
    for (int r = 0; r < HILL_PARAMETER_COUNT; ++r)
        m_curvefit_sheet->SetCellValue(r, 1, m_fit.fitted ? CECGSetupValues::FormatG(m_fit.p[size_t(r)]) : wxString());
    m_status_text->SetLabel(m_fit_message.empty() ? _("Status:") : m_fit_message);
    DrToChartSeries(HillCurve(m_fit, m_log_conc_min, m_log_conc_max, m_avg_resp_min, m_avg_resp_max), m_fit_curve);
    // Sized by the number of cycles, not of points, since the loop reads one residue for each
    // entry of m_cycle_values. Entries too short to have a residue row are left alone.
    const std::vector<double> residues = HillResidues(m_fit, points, m_cycle_values.size());
    for (size_t i = 0; i < m_cycle_values.size(); ++i)
        if (m_cycle_values[i].size() > DR_ROW_RESIDUE)
            m_cycle_values[i][DR_ROW_RESIDUE] = residues[i];
    CalculateMeanSd();
    DrawSchildGraph();
}

void CDRcalculationsdialog::DrawSchildGraph()
{
    m_graph_view = 1;
    // The empty series holds the middle place so that the curve stays third and takes the third
    // colour.
    m_series = {&m_dr_points, &m_empty_series, &m_fit_curve};
    m_graph_colours = {*wxBLACK, wxColour(192, 192, 192), *wxBLUE};
    m_graph_markers.clear();
    if (m_xy_chart)
        m_xy_chart->UpdateData(m_series, m_graph_colours, {});
    DrSetAxis(m_y_axis_panel, _("Response"), m_avg_resp_max, m_avg_resp_min, AXIS_VERTICAL);
    DrSetAxis(m_x_axis_panel, _("Log( Concentration )"), m_log_conc_max, m_log_conc_min, AXIS_HORIZONTAL);
}

void CDRcalculationsdialog::UpdateSchildGraph()
{
    CurveFit();
    DrawSchildGraph();
}

// Also brings the fit view up, since CurveFit ends in DrawSchildGraph.
void CDRcalculationsdialog::OnCurvefitButtonClick(wxCommandEvent&)
{
    CurveFit();
}

// ---- Graph menu and scales.

void CDRcalculationsdialog::OnGraphMenu(wxCommandEvent&)
{
    ShowGraphMenu([](wxMenu& menu) {
        menu.Append(ID_VIEW_DR_GRAPH, _("View DR Graph"));
        menu.Append(ID_VIEW_SCHILD_GRAPH, _("View Schild Plot"));
        menu.Append(ID_EXPORT_AVG_DATA, _("Export Avg. Data"));
        AppendAxisScaleItems(menu);
        menu.Append(ID_SAVE_DR_FILE, _("Save DR Data File..."));
        menu.Append(ID_LOAD_DR_FILE, _("Load DR Data File..."));
    });
}

void CDRcalculationsdialog::OnViewDRGraph(wxCommandEvent&)
{
    m_graph_view = 0;
    UpdateGraph();
}

void CDRcalculationsdialog::OnViewSchildGraph(wxCommandEvent&)
{
    m_graph_view = 1;
    UpdateGraph();
}

CCalculationsDialogBase::AxisRange CDRcalculationsdialog::GraphAxisRange(bool vertical)
{
    if (m_graph_view == 1)
        return vertical ? AxisRange{&m_avg_resp_max, &m_avg_resp_min} : AxisRange{&m_log_conc_max, &m_log_conc_min};
    return vertical ? AxisRange{&m_y_max, &m_y_min} : AxisRange{&m_x_max, &m_x_min};
}

// The fit view gets a new horizontal range from the measured points, while its vertical range
// stays as it is and the result is true all the same. The time view goes back to its full range.
bool CDRcalculationsdialog::AutoScaleGraphAxis(bool vertical)
{
    if (m_graph_view == 1) {
        if (!vertical) {
            const std::vector<HillPoint> points =
                HillFitPoints(m_concentrations, DoseResponseMeanResponses(m_cycle_values));
            HillDecadeRange(points, m_log_conc_min, m_log_conc_max);
        }
    } else if (!vertical) {
        m_x_max = m_time_max;
        m_x_min = m_time_min;
    } else if (m_graph_view == 0) {
        m_y_max = m_resp_max;
        m_y_min = m_resp_min;
    }
    return true;
}

void CDRcalculationsdialog::AfterGraphAxisChange(bool vertical, AxisChange how, bool taken)
{
    // With times from 0 to 10, a range of -2 to 15 set on the horizontal axis is cut to 0 to 10.
    if (how == AxisChange::Panel && !vertical && taken && m_graph_view != 1) {
        m_x_max = std::min(m_x_max, m_time_max);
        m_x_min = std::max(m_x_min, m_time_min);
    }
    m_update_graph = true;
}
