/*
 * Turns the result rows of pressure-volume loops into normalised point lists, graph ranges, four
 * fitted lines and report text. Collect runs first: it seeds the automatic ranges from the first
 * row, then walks the loops once, adding checked loops to the selected vectors and the highlighted
 * one to the location graph. Regress works on the vectors and ranges Collect left, and
 * SeedPvaRange has to run before it. Ranges are members that are seeded, stretched and then
 * widened, so a new pass starts again at Collect; repeating Regress alone would add the margins
 * twice.
 */
#include "CPVLoopAnalysis.h"

#include "CAutoMarkCalculation.h"
#include "CCurveFit.h"
#include "CPVLoopSeries.h"
#include "ZvoSaturatingCast.h"

#include <wx/intl.h>

#include <algorithm>
#include <cmath>

namespace {

using Row = CAutoMarkCalculation::PVLoopRow;

// A NaN value leaves both bounds as they are, because std::max and std::min keep their first
// argument when the comparison is false.
void Stretch(double value, double& max, double& min)
{
    max = std::max(max, value);
    min = std::min(min, value);
}

// NaN becomes 0 here, since std::max keeps its first argument, 0.0; swapping the arguments would
// let NaN through.
float Clamped(double value)
{
    return float(std::min(1.0, std::max(0.0, value)));
}

// The X axis intercept of a line, for the report; 0 for a flat line.
double AxisIntercept(double slope, double intercept)
{
    // A zero slope gives an infinity or NaN, and the finite test turns both into 0. For y = 2x -
    // 10 the result is 5.
    const double x = -intercept / slope;
    return std::isfinite(x) ? x : 0.0;
}

} // namespace

double CPVLoopAnalysis::StrokeWork(const std::vector<double>& row)
{
    // The factor is about 7518.8, so an entry of 0.133 gives 1000.
    return row[Row::PV_ROW_STROKE_WORK] * 1000000.0 / 133.0;
}

void CPVLoopAnalysis::Widen(double& max, double& min)
{
    // The margin is taken before either bound moves, so both sides get the same amount: 20 ... 120
    // becomes 10 ... 130. Equal bounds stay equal, and a span that is not finite leaves the range
    // alone.
    const double margin = (max - min) / 10.0;
    if (!std::isfinite(margin))
        return;
    max += margin;
    min -= margin;
}

bool CPVLoopAnalysis::FitLine(const std::vector<double>& x, const std::vector<double>& y, double& slope,
                              double& intercept, double& r)
{
    CCurveFit fit;
    double sse = 0.0;
    std::vector<double> c;
    r = 0.0;
    fit.FitData(CCurveFit::MODEL_LINE, x, y, r, sse, c, 1);
    // The coefficients come constant first, then slope. On failure slope and intercept keep the
    // caller's earlier values, so the return value must be checked before they are used.
    if (c.size() < 2 || !std::isfinite(c[0]) || !std::isfinite(c[1]))
        return false;
    intercept = c[0];
    slope = c[1];
    // An undefined correlation does not reject a usable line; it is reported as 0.
    if (!std::isfinite(r))
        r = 0.0;
    return true;
}

std::vector<CycleGraphPoint> CPVLoopAnalysis::LinePoints(double slope, double intercept, double x_min, double x_max,
                                                         double y_min, double y_max)
{
    // The range takes each maximum before its minimum, the reverse of this function's parameters.
    const PVLoopGraphRange range{x_max, x_min, y_max, y_min};
    std::vector<CycleGraphPoint> points;
    if (!range.HasSpans())
        return points;
    points.reserve(100);
    for (int j = 0; j < 100; ++j) {
        // u is the normalised abscissa, from 0 to 0.99. Over 50 ... 150, u = 0.25 evaluates the
        // line at x = 75.
        const double u = j * 0.01;
        points.push_back({u, range.Y(slope * (x_min + u * (x_max - x_min)) + intercept)});
    }
    return points;
}

void CPVLoopAnalysis::Clear()
{
    // The loop points are not emptied directly: with the fill count at 0, EndLoopPoints trims the
    // list and moves the epoch only if there was something to remove.
    ClearAllButLoopPoints();
    m_loop_fill = 0;
    m_loop_changed = false;
    EndLoopPoints();
}

void CPVLoopAnalysis::EndLoopPoints()
{
    // PutLoopPoint overwrites from the front, so entries past the fill count belong to a longer
    // earlier pass. If 5000 points were kept and 4000 identical ones came in, the tail goes and
    // the epoch still moves, once for the whole pass.
    if (m_loop_fill != m_loop_pts.size()) {
        m_loop_pts.resize(m_loop_fill);
        m_loop_changed = true;
    }
    if (m_loop_changed)
        ++m_loop_pts_epoch;
    m_loop_changed = false;
}

// Ranges, slopes and intercepts are not reset here, which lets ranges set by the user survive a
// new pass.
void CPVLoopAnalysis::ClearAllButLoopPoints()
{
    for (std::vector<double>* v : {&m_sel_edp, &m_sel_edv, &m_sel_esp, &m_sel_esv, &m_vmax_values, &m_max_dpdt_values,
                                   &m_stroke_work_values, &m_pva_values})
        v->clear();
    for (std::vector<CycleGraphPoint>* p :
         {&m_current_loop_pts, &m_marker_pts, &m_ees_ea_pts, &m_location_pressure_pts, &m_location_volume_pts,
          &m_location_ecg_pts, &m_prsw_line_pts, &m_prsw_pts, &m_dpmax_edv_line_pts, &m_dpmax_edv_pts,
          &m_pva_edv_line_pts, &m_pva_edv_pts, &m_pva_esp_line_pts, &m_pva_esp_pts})
        p->clear();
    m_cursor_labels.clear();
    m_cursor_positions.clear();
    m_cursor_values.clear();
}

// ---- The first half.

void CPVLoopAnalysis::SeedRanges(const std::vector<double>& first, int abscissa)
{
    // The first row seeds the bounds whether or not it is checked, so an unchecked first loop
    // still counts in the automatic ranges.
    const double edv = first[Row::PV_ROW_EDV];
    m_max_esv = m_max_edv = first[Row::PV_ROW_ESV];
    m_min_pmin = first[Row::PV_ROW_MIN_PRESSURE];
    // The EDV reference pair follows every pass, so that no earlier pass's value stays.
    m_prsw_edv_max = m_prsw_edv_min = edv;
    // Only the axis of the chosen abscissa is seeded; the other one keeps its last values.
    if (m_auto_x_prsw) {
        if (abscissa == PRSW_ON_VMAX)
            m_prsw_vmax_xmax = m_prsw_vmax_xmin = first[Row::PV_ROW_MAX_VOLUME];
        else
            m_prsw_xmax = m_prsw_xmin = edv;
    }
    if (m_auto_y_prsw)
        m_prsw_ymax = m_prsw_ymin = StrokeWork(first);
    if (m_auto_x_dpmax_edv)
        m_dpmax_edv_xmax = m_dpmax_edv_xmin = edv;
    if (m_auto_y_dpmax_edv)
        m_dpmax_edv_ymax = m_dpmax_edv_ymin = first[Row::PV_ROW_MAX_DPDT];
    if (m_auto_x_pva_edv)
        m_pva_edv_xmax = m_pva_edv_xmin = edv;
    if (m_auto_x_pva_esp)
        m_pva_esp_xmax = m_pva_esp_xmin = first[Row::PV_ROW_ESP];
}

void CPVLoopAnalysis::Collect(const Input& input, int& tau_bound)
{
    ClearAllButLoopPoints();
    m_loop_fill = 0;
    m_loop_changed = false;
    std::vector<std::vector<double>>& rows = *input.rows;
    // Even with nothing to collect the loop points must be closed, or the previous set would stay
    // on the graph. The ranges and tau_bound are left unchanged.
    if (rows.empty() || rows[0].size() < Row::PV_ROW_SIZE) {
        EndLoopPoints();
        return;
    }
    SeedRanges(rows[0], input.prsw_abscissa);
    bool first_checked = true;
    // Loop k runs from starts[k] to starts[k + 1], so four starts describe three loops. The size
    // test keeps an empty list from wrapping the unsigned subtraction.
    const size_t loops = std::min(rows.size(), input.starts->size() > 0 ? input.starts->size() - 1 : 0);
    for (size_t k = 0; k < loops; ++k) {
        if (rows[k].size() < Row::PV_ROW_SIZE)
            continue;
        // A row beyond the end of the check list counts as unchecked.
        const bool checked = k < input.checked->size() && (*input.checked)[k];
        rows[k][Row::PV_ROW_BEAT] = checked ? 1.0 : 0.0;
        if (checked)
            AddCheckedLoop(input, k, first_checked, tau_bound);
        // The highlighted loop goes to the location graph even when it is unchecked.
        if (int(k) == input.selected)
            AddHighlightedLoop(input, k);
    }
    EndLoopPoints();
}

void CPVLoopAnalysis::AddCheckedLoop(const Input& input, size_t k, bool& first_checked, int& tau_bound)
{
    const std::vector<double>& row = (*input.rows)[k];
    const PVLoopGraphRange& r = input.range;
    const std::deque<float>& pressure = input.series->m_pressure_data;
    const std::deque<float>& volume = input.series->m_volume_data;
    const int64_t available = int64_t(std::min(pressure.size(), volume.size()));
    auto normalised = [&](int64_t s) -> CycleGraphPoint {
        // A marker sample outside the data moves to the nearest end: with 1000 samples, -1 reads
        // sample 0 and 1200 reads sample 999.
        s = std::min(std::max<int64_t>(s, 0), available - 1);
        return {r.X(volume[size_t(s)]), r.Y(pressure[size_t(s)])};
    };
    const int64_t a = (*input.starts)[k];
    // The next loop's first sample is excluded, and a loop that runs past the shorter of the two
    // signals is cut there.
    const int64_t b = std::min<int64_t>((*input.starts)[k + 1], available);
    for (int64_t s = a; s < b; ++s)
        PutLoopPoint(normalised(s));
    const double esp = row[Row::PV_ROW_ESP], esv = row[Row::PV_ROW_ESV];
    const double edp = row[Row::PV_ROW_EDP], edv = row[Row::PV_ROW_EDV];
    m_sel_edp.push_back(edp);
    m_sel_edv.push_back(edv);
    m_sel_esp.push_back(esp);
    m_sel_esv.push_back(esv);
    m_vmax_values.push_back(row[Row::PV_ROW_MAX_VOLUME]);
    m_max_dpdt_values.push_back(row[Row::PV_ROW_MAX_DPDT]);
    m_min_pmin = std::min(m_min_pmin, row[Row::PV_ROW_MIN_PRESSURE]);
    const CycleGraphPoint es{r.X(esv), r.Y(esp)};
    const bool ees_ea = input.show[SHOW_EES_EA];
    // The first checked loop alone supplies this list: its end-systolic point here, then its EDV
    // at zero pressure below. The flag may be cleared only after the second point.
    if (first_checked && ees_ea)
        m_ees_ea_pts.push_back(es);
    if (input.show[SHOW_ES])
        m_marker_pts.push_back(es);
    if (input.show[SHOW_ED])
        m_marker_pts.push_back({r.X(edv), r.Y(edp)});
    if (first_checked && ees_ea) {
        m_ees_ea_pts.push_back({r.X(edv), r.Y(0.0)});
        first_checked = false;
    }
    const int64_t tau_start = SaturatingCast<int64_t>(row[Row::PV_ROW_MIN_DPDT_INDEX]);
    // Unlike the markers, a sample outside the data is ignored rather than clamped. A pressure of
    // 62.4 with an EDP of 8.2 raises the bound to 54; a smaller drop leaves it.
    if (tau_start >= 0 && tau_start < available)
        tau_bound = std::max(tau_bound, SaturatingCast<int>(double(pressure[size_t(tau_start)]) - edp));
    if (input.show[SHOW_TAU_START])
        m_marker_pts.push_back(normalised(tau_start));
    if (input.show[SHOW_TAU_STOP])
        m_marker_pts.push_back(normalised(SaturatingCast<int64_t>(row[Row::PV_ROW_LAST_FIT_SAMPLE])));

    m_max_esv = std::max(m_max_esv, esv);
    m_max_edv = std::max(m_max_edv, edv);
    // Stretched whatever the automatic flags say, because Regress needs the lowest EDV for the
    // Vmax axis.
    Stretch(edv, m_prsw_edv_max, m_prsw_edv_min);
    if (m_auto_x_dpmax_edv)
        Stretch(edv, m_dpmax_edv_xmax, m_dpmax_edv_xmin);
    if (m_auto_x_pva_edv)
        Stretch(edv, m_pva_edv_xmax, m_pva_edv_xmin);
    if (m_auto_x_prsw) {
        if (input.prsw_abscissa == PRSW_ON_VMAX)
            Stretch(row[Row::PV_ROW_MAX_VOLUME], m_prsw_vmax_xmax, m_prsw_vmax_xmin);
        else
            Stretch(edv, m_prsw_xmax, m_prsw_xmin);
    }
    if (m_auto_y_prsw)
        Stretch(StrokeWork(row), m_prsw_ymax, m_prsw_ymin);
    if (m_auto_y_dpmax_edv)
        Stretch(row[Row::PV_ROW_MAX_DPDT], m_dpmax_edv_ymax, m_dpmax_edv_ymin);
    if (m_auto_x_pva_esp)
        Stretch(esp, m_pva_esp_xmax, m_pva_esp_xmin);
}

void CPVLoopAnalysis::AddHighlightedLoop(const Input& input, size_t k)
{
    const std::vector<double>& row = (*input.rows)[k];
    const PVLoopGraphRange& r = input.range;
    const CPVLoopSeries& series = *input.series;
    const std::deque<float>& pressure = series.m_pressure_data;
    const std::deque<float>& volume = series.m_volume_data;
    const std::deque<float>& ecg = series.m_ecg_data;
    const int64_t available = int64_t(std::min(pressure.size(), volume.size()));
    const int64_t a = (*input.starts)[k];
    const int64_t b = std::min<int64_t>((*input.starts)[k + 1], available);
    // The length is the full distance to the next start, not the part with data, so the time scale
    // holds when the signals stop early. In a loop of 500 samples, sample 125 lies at 0.25. With a
    // length of 0 the loop below does not run, so nothing is divided by it.
    const int64_t length = (*input.starts)[k + 1] - a;
    m_location_xmax = double(length);
    m_location_xmin = 0.0;
    for (int64_t s = a; s < b; ++s) {
        const double f = double(s - a) / double(length);
        const double p = r.Y(pressure[size_t(s)]);
        const double v = r.X(volume[size_t(s)]);
        m_current_loop_pts.push_back({v, p});
        m_location_pressure_pts.push_back({f, p});
        m_location_volume_pts.push_back({f, v});
        // The ECG may be shorter than the other signals; its missing points are left out. It is
        // scaled by its own extremes, not by the graph range.
        if (size_t(s) < ecg.size())
            m_location_ecg_pts.push_back(
                {f, PVLoopGraphRange::Fraction(ecg[size_t(s)], series.m_ecg_min, series.m_ecg_max)});
    }
    struct Marker
    {
        const char* label;
        size_t entry;
        double offset;
    };
    // wxTRANSLATE only marks the labels for the catalogue; the lookup happens on use, so this
    // static table does not fix a language. The offsets shift each marker in normalised height.
    static const Marker markers[] = {{wxTRANSLATE("ES"), Row::PV_ROW_ES, 0.01},
                                     {wxTRANSLATE("ED"), Row::PV_ROW_ED, -0.05},
                                     {wxTRANSLATE("MaxDP"), Row::PV_ROW_MAX_DPDT_INDEX, -0.01},
                                     {wxTRANSLATE("MinDP"), Row::PV_ROW_MIN_DPDT_INDEX, 0.0},
                                     {wxTRANSLATE("UDP"), Row::PV_ROW_LAST_FIT_SAMPLE, 0.0}};
    for (const Marker& m : markers) {
        const int64_t s = SaturatingCast<int64_t>(row[m.entry]);
        // A marker outside the data starts from height 0 before its offset, and clamping brings a
        // negative result back to 0.
        const double p = s >= 0 && s < available ? r.Y(pressure[size_t(s)]) : 0.0;
        // Positions are samples from the loop's start, not fractions as in the point lists: sample
        // 2150 of a loop starting at 2000 gives 150.
        m_cursor_positions.push_back(float(s - a));
        m_cursor_labels.push_back(wxGetTranslation(m.label));
        m_cursor_values.push_back(Clamped(p + m.offset));
    }
}

void CPVLoopAnalysis::SeedPvaRange(const std::vector<std::vector<double>>& rows)
{
    // Both PVA graphs share one vertical range, so either automatic flag reseeds it.
    if ((m_auto_y_pva_esp || m_auto_y_pva_edv) && !rows.empty() && rows[0].size() > Row::PV_ROW_PVA)
        m_pva_ymax = m_pva_ymin = rows[0][Row::PV_ROW_PVA];
}

// ---- The second half.

bool CPVLoopAnalysis::Regress(const Input& input, wxString& report)
{
    const std::vector<std::vector<double>>& rows = *input.rows;
    m_stroke_work_values.clear();
    m_pva_values.clear();
    for (size_t k = 0; k < rows.size(); ++k) {
        // Values are paired by index with the vectors Collect filled, so the check marks must
        // still be those it saw.
        if (k >= input.checked->size() || !(*input.checked)[k] || rows[k].size() < Row::PV_ROW_SIZE)
            continue;
        m_stroke_work_values.push_back(StrokeWork(rows[k]));
        m_pva_values.push_back(rows[k][Row::PV_ROW_PVA]);
        if (m_auto_y_pva_edv || m_auto_y_pva_esp)
            Stretch(rows[k][Row::PV_ROW_PVA], m_pva_ymax, m_pva_ymin);
    }
    const bool on_vmax = input.prsw_abscissa == PRSW_ON_VMAX;
    const std::vector<double>& prsw_x = on_vmax ? m_vmax_values : m_sel_edv;
    double r = 0.0;
    // Tested before any margin, line or report text is produced, so a failed fit leaves those
    // untouched.
    if (!FitLine(prsw_x, m_stroke_work_values, m_prsw_slope, m_prsw_intercept, r))
        return false;

    // The EDV axes widen by a tenth of their own span.
    if (m_auto_x_dpmax_edv)
        Widen(m_dpmax_edv_xmax, m_dpmax_edv_xmin);
    if (m_auto_x_pva_edv)
        Widen(m_pva_edv_xmax, m_pva_edv_xmin);
    if (m_auto_x_prsw) {
        if (on_vmax) {
            // The Vmax axis is first extended down to the lowest EDV, so the margin covers that
            // part too: 120 ... 150 with an EDV of 100 becomes 100 ... 150, then 95 ... 155.
            m_prsw_vmax_xmin = std::min(m_prsw_vmax_xmin, m_prsw_edv_min);
            Widen(m_prsw_vmax_xmax, m_prsw_vmax_xmin);
        } else {
            Widen(m_prsw_xmax, m_prsw_xmin);
        }
    }
    if (m_auto_y_prsw)
        Widen(m_prsw_ymax, m_prsw_ymin);

    // Read after the margins are added, so that the line and the points are normalised by the same
    // final range.
    const double x_max = on_vmax ? m_prsw_vmax_xmax : m_prsw_xmax;
    const double x_min = on_vmax ? m_prsw_vmax_xmin : m_prsw_xmin;
    m_prsw_line_pts = LinePoints(m_prsw_slope, m_prsw_intercept, x_min, x_max, m_prsw_ymin, m_prsw_ymax);
    const PVLoopGraphRange prsw{x_max, x_min, m_prsw_ymax, m_prsw_ymin};
    for (size_t i = 0; i < prsw_x.size(); ++i)
        m_prsw_pts.push_back({prsw.X(prsw_x[i]), prsw.Y(m_stroke_work_values[i])});
    report += wxString::Format(
        _("PRSW (mmHg):\n    Equation: \ty = %.3fx + %.3f\n    R Value = \t%.3f\n    Intercept = \t%.3f\t   Slope = "
          "\t%.3f \n"),
        m_prsw_slope, m_prsw_intercept, r, AxisIntercept(m_prsw_slope, m_prsw_intercept), m_prsw_slope);

    // The horizontal range already has its margin; the vertical one is passed on to be widened
    // once the fit succeeds.
    ReportRegression({&m_sel_edv, &m_max_dpdt_values, &m_dpmax_edv_slope, &m_dpmax_edv_intercept, &m_dpmax_edv_xmax,
                      &m_dpmax_edv_xmin, &m_dpmax_edv_ymax, &m_dpmax_edv_ymin, &m_dpmax_edv_line_pts, &m_dpmax_edv_pts},
                     m_auto_y_dpmax_edv ? &m_dpmax_edv_ymax : nullptr, &m_dpmax_edv_ymin,
                     _("Max dP vs EDV:\n    Equation: \ty = %.3fx + %.3f\n    R Value = \t%.3f\n    "
                       "Intercept = \t%.3f\t    Slope = \t%.3f\n"),
                     report);
    ReportRegression({&m_sel_edv, &m_pva_values, &m_pva_edv_slope, &m_pva_edv_intercept, &m_pva_edv_xmax,
                      &m_pva_edv_xmin, &m_pva_ymax, &m_pva_ymin, &m_pva_edv_line_pts, &m_pva_edv_pts},
                     m_auto_y_pva_edv ? &m_pva_ymax : nullptr, &m_pva_ymin,
                     _("PVA vs EDV:\n    Equation: \ty = %.3fx + %.3f\n    R Value = \t%.3f\n    "
                       "Intercept = \t%.3f\t    Slope = \t%.3f\n"),
                     report);
    // The shared PVA range was left to the previous call, whose points are already normalised by
    // it, so this call widens only the ESP axis. Widening PVA again would put the two graphs on
    // different scales.
    ReportRegression({&m_sel_esp, &m_pva_values, &m_pva_esp_slope, &m_pva_esp_intercept, &m_pva_esp_xmax,
                      &m_pva_esp_xmin, &m_pva_ymax, &m_pva_ymin, &m_pva_esp_line_pts, &m_pva_esp_pts},
                     m_auto_x_pva_esp ? &m_pva_esp_xmax : nullptr, &m_pva_esp_xmin,
                     _("PVA vs ESP:\n    Equation: \ty = %.3fx + %.3f\n    R Value = \t%.3f\n    "
                       "Intercept = \t%.3f\t    Slope = \t%.3f\n"),
                     report);
    return true;
}

void CPVLoopAnalysis::ReportRegression(const Regression& g, double* widen_max, double* widen_min,
                                       const wxString& format, wxString& report)
{
    double r = 0.0;
    // A failed fit adds no report text, and its line and points stay as empty as Collect left
    // them.
    if (!FitLine(*g.x, *g.y, *g.slope, *g.intercept, r))
        return;
    if (widen_max)
        Widen(*widen_max, *widen_min);
    *g.line = LinePoints(*g.slope, *g.intercept, *g.x_min, *g.x_max, *g.y_min, *g.y_max);
    const PVLoopGraphRange range{*g.x_max, *g.x_min, *g.y_max, *g.y_min};
    // The line is replaced but the points are appended, which relies on Collect having cleared the
    // list.
    for (size_t i = 0; i < g.x->size() && i < g.y->size(); ++i)
        g.points->push_back({range.X((*g.x)[i]), range.Y((*g.y)[i])});
    report += wxString::Format(format, *g.slope, *g.intercept, r, AxisIntercept(*g.slope, *g.intercept), *g.slope);
}
