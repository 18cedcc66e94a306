// The analysis pass of the pressure-volume loop module over the loops the user keeps checked.
#pragma once

#include "CCycleCurves.h"
#include "PVLoopGraphRange.h"

#include <wx/string.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

class CPVLoopSeries;

// Builds, from the loops' result rows and check marks, everything the graphs, the report and
// the exports show: the selected-loop vectors, the normalised point lists of the PV loop and
// location graphs, the ranges of the occlusion graphs with their margins, and the four
// regressions (stroke work against EDV or Vmax, max dP/dt, PVA against EDV and against ESP)
// with their 100-point lines and report lines. The relations, the PVA and the Emax passes run
// between its two halves. Ranges whose automatic flag is off are left as the user set them.
class CPVLoopAnalysis
{
public:
    // The items of the "Show on PVLoop Graph" list this pass reads.
    enum ShowItem
    {
        SHOW_ES = 1,
        SHOW_ED = 2,
        SHOW_EES_EA = 5,
        SHOW_TAU_START = 6,
        SHOW_TAU_STOP = 7,
        SHOW_AVERAGE_LOOP = 8,
        NUM_SHOW_ITEMS = 9,
    };
    // The PRSW abscissa.
    enum Abscissa
    {
        PRSW_ON_EDV = 0,
        PRSW_ON_VMAX = 1,
    };

    struct Input
    {
        std::vector<std::vector<double>>* rows = nullptr;
        const std::vector<int>* starts = nullptr;
        const std::vector<bool>* checked = nullptr;
        // The highlighted loop; -1 for none.
        int selected = -1;
        const CPVLoopSeries* series = nullptr;
        std::array<bool, NUM_SHOW_ITEMS> show = {};
        int prsw_abscissa = PRSW_ON_EDV;
        PVLoopGraphRange range;
    };

    // The first half: rows' use marks, the selected vectors, the point lists, the ranges seeded
    // from the first loop and widened by the checked ones, the location markers. `tau_bound`
    // grows to the largest whole pressure drop from the dP/dt minimum to EDP.
    void Collect(const Input& input, int& tau_bound);
    // Before the PVA pass rewrites them: the PVA range from the first loop's PVA.
    void SeedPvaRange(const std::vector<std::vector<double>>& rows);
    // The second half: the regressions, the margins, the lines and the report lines after
    // `report`. False when fewer than two checked loops give no PRSW line: the report, the
    // table selection and the graph then stay as they were.
    bool Regress(const Input& input, wxString& report);
    // Nothing of an earlier loop set.
    void Clear();

    // Stroke work in pressure x volume units from a row's entry 16.
    static double StrokeWork(const std::vector<double>& row);
    // The least-squares line through the points: false without two points or with a line that
    // is not finite.
    static bool FitLine(const std::vector<double>& x, const std::vector<double>& y, double& slope, double& intercept,
                        double& r);
    // 100 points of the line over x_min ... x_max, normalised by that range and y_min ... y_max;
    // none without spans.
    static std::vector<CycleGraphPoint> LinePoints(double slope, double intercept, double x_min, double x_max,
                                                   double y_min, double y_max);
    // A tenth of the span on both sides.
    static void Widen(double& max, double& min);

    // ---- The selected loops, in loop order.
    std::vector<double> m_sel_edp, m_sel_edv, m_sel_esp, m_sel_esv;
    std::vector<double> m_vmax_values, m_max_dpdt_values, m_stroke_work_values, m_pva_values;
    double m_max_esv = 0.0;
    double m_max_edv = 0.0;
    double m_min_pmin = 0.0;

    // ---- Point lists, normalised.
    std::vector<CycleGraphPoint> m_loop_pts, m_current_loop_pts, m_marker_pts, m_ees_ea_pts;
    // Moves whenever a pass or Clear leaves m_loop_pts different from what it was (a pass
    // that gives the same points leaves it), so that a view of millions of points is rebuilt
    // only when they changed.
    uint64_t m_loop_pts_epoch = 1;
    std::vector<CycleGraphPoint> m_location_pressure_pts, m_location_volume_pts, m_location_ecg_pts;
    std::vector<CycleGraphPoint> m_prsw_line_pts, m_prsw_pts, m_dpmax_edv_line_pts, m_dpmax_edv_pts;
    std::vector<CycleGraphPoint> m_pva_edv_line_pts, m_pva_edv_pts, m_pva_esp_line_pts, m_pva_esp_pts;
    // The location graph's five markers.
    std::vector<wxString> m_cursor_labels;
    std::vector<float> m_cursor_positions;
    std::vector<float> m_cursor_values;
    double m_location_xmax = 0.0;
    double m_location_xmin = 0.0;

    // ---- Ranges of the occlusion graphs and whether they follow the data.
    double m_prsw_edv_max = 0.0, m_prsw_edv_min = 0.0;
    double m_prsw_xmax = 0.0, m_prsw_xmin = 0.0, m_prsw_ymax = 0.0, m_prsw_ymin = 0.0;
    double m_prsw_vmax_xmax = 0.0, m_prsw_vmax_xmin = 0.0;
    double m_dpmax_edv_xmax = 0.0, m_dpmax_edv_xmin = 0.0, m_dpmax_edv_ymax = 0.0, m_dpmax_edv_ymin = 0.0;
    double m_pva_edv_xmax = 0.0, m_pva_edv_xmin = 0.0;
    double m_pva_esp_xmax = 0.0, m_pva_esp_xmin = 0.0;
    double m_pva_ymax = 0.0, m_pva_ymin = 0.0;
    bool m_auto_x_prsw = true, m_auto_y_prsw = true, m_auto_x_dpmax_edv = true, m_auto_y_dpmax_edv = true;
    bool m_auto_x_pva_edv = true, m_auto_y_pva_edv = true, m_auto_x_pva_esp = true, m_auto_y_pva_esp = true;

    // ---- The regressions.
    double m_prsw_slope = 0.0, m_prsw_intercept = 0.0;
    double m_dpmax_edv_slope = 0.0, m_dpmax_edv_intercept = 0.0;
    double m_pva_edv_slope = 0.0, m_pva_edv_intercept = 0.0;
    double m_pva_esp_slope = 0.0, m_pva_esp_intercept = 0.0;

private:
    // One reported regression: its points, its line's slope and intercept, the ranges that
    // normalise its points and its line, and where they go.
    struct Regression
    {
        const std::vector<double>* x;
        const std::vector<double>* y;
        double* slope;
        double* intercept;
        double* x_max;
        double* x_min;
        double* y_max;
        double* y_min;
        std::vector<CycleGraphPoint>* line;
        std::vector<CycleGraphPoint>* points;
    };
    // Fits the line; when it fits, widens the range given (none: nullptr), draws the line,
    // normalises the points and appends the report lines the format gives from the slope,
    // the intercept, R, the volume-axis intercept and the slope again.
    static void ReportRegression(const Regression& g, double* widen_max, double* widen_min, const wxString& format,
                                 wxString& report);
    void SeedRanges(const std::vector<double>& first, int abscissa);
    // Clear but for the loop points, which a pass rewrites in place (PutLoopPoint from the
    // first, EndLoopPoints after the last), noting whether they changed.
    void ClearAllButLoopPoints();
    void PutLoopPoint(const CycleGraphPoint& p)
    {
        if (m_loop_fill < m_loop_pts.size()) {
            CycleGraphPoint& q = m_loop_pts[m_loop_fill];
            if (!(q.x == p.x && q.y == p.y)) {
                q = p;
                m_loop_changed = true;
            }
        } else {
            m_loop_pts.push_back(p);
            m_loop_changed = true;
        }
        ++m_loop_fill;
    }
    void EndLoopPoints();
    size_t m_loop_fill = 0;
    bool m_loop_changed = false;
    void AddCheckedLoop(const Input& input, size_t k, bool& first_checked, int& tau_bound);
    void AddHighlightedLoop(const Input& input, size_t k);
};
