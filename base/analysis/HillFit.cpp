#include "HillFit.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <system_error>

double HillEquation(double x, const double* p)
{
    return p[HILL_BOTTOM] +
           (p[HILL_TOP] - p[HILL_BOTTOM]) / (std::pow(10.0, (p[HILL_LOG_EC50] - x) * p[HILL_SLOPE]) + 1.0);
}

std::vector<HillPoint> HillFitPoints(const std::vector<double>& concentrations,
                                     const std::vector<double>& mean_responses)
{
    std::vector<HillPoint> points;
    const size_t rows = std::min(concentrations.size(), mean_responses.size());
    for (size_t i = 0; i < rows; ++i) {
        const double c = concentrations[i];
        if (!(c > 0) || !std::isfinite(c) || !std::isfinite(mean_responses[i]))
            continue;
        points.push_back({std::log10(c), mean_responses[i], i});
    }
    return points;
}

bool HillDecadeRange(const std::vector<HillPoint>& points, double& log_conc_min, double& log_conc_max)
{
    if (points.size() < 3)
        return false;
    const auto [low, high] = std::minmax_element(
        points.begin(), points.end(), [](const HillPoint& a, const HillPoint& b) { return a.log_conc < b.log_conc; });
    log_conc_min = std::trunc(low->log_conc) - 1;
    log_conc_max = std::trunc(high->log_conc) + 1;
    return true;
}

HillParameters HillStartValues(const std::vector<HillPoint>& points)
{
    HillParameters p{1.0, 0.0, -1.0, 0.0};
    if (points.empty())
        return p;
    p[HILL_TOP] = p[HILL_BOTTOM] = points.front().response;
    for (const HillPoint& point : points) {
        p[HILL_TOP] = std::max(p[HILL_TOP], point.response);
        p[HILL_BOTTOM] = std::min(p[HILL_BOTTOM], point.response);
    }
    return p;
}

bool HillGuessValue(const std::string& text, double& value)
{
    const char* first = text.data();
    const char* last = first + text.size();
    while (first < last && (*first == ' ' || *first == '\t'))
        ++first;
    if (first < last && *first == '+')
        ++first;
    // Only a plain decimal number counts: from_chars would also take "inf" and "nan".
    if (first == last || !(std::isdigit(static_cast<unsigned char>(*first)) || *first == '-' || *first == '.'))
        return false;
    double parsed = 0;
    const auto [end, error] = std::from_chars(first, last, parsed);
    if (error != std::errc() || end == first || !std::isfinite(parsed))
        return false;
    value = parsed;
    return true;
}

void ApplyHillGuesses(HillParameters& p, const std::vector<std::string>& guess_cells)
{
    const size_t n = std::min(guess_cells.size(), p.size());
    for (size_t r = 0; r < n; ++r)
        HillGuessValue(guess_cells[r], p[r]);
}

lm_control_struct HillFitControl()
{
    lm_control_struct control = lm_control_double;
    control.printflags = 3;
    return control;
}

HillFitOutcome FitHill(const std::vector<HillPoint>& points, const HillParameters& start,
                       const lm_control_struct& control)
{
    HillFitOutcome outcome;
    outcome.p = start;
    std::vector<double> x, y;
    x.reserve(points.size());
    y.reserve(points.size());
    for (const HillPoint& point : points) {
        x.push_back(point.log_conc);
        y.push_back(point.response);
    }
    lmcurve_fit(HILL_PARAMETER_COUNT, outcome.p.data(), static_cast<int>(points.size()), x.data(), y.data(),
                HillEquation, &control, &outcome.status);
    const bool finite = std::all_of(outcome.p.begin(), outcome.p.end(), [](double v) { return std::isfinite(v); });
    outcome.fitted = outcome.status.outcome != LM_INVALID_INPUT && outcome.status.outcome != LM_STOPPED && finite;
    if (!outcome.fitted)
        outcome.p = start;
    return outcome;
}

std::string HillFitMessage(const HillFitOutcome& outcome, size_t point_count)
{
    char text[200];
    if (!outcome.fitted && point_count < HILL_PARAMETER_COUNT) {
        std::snprintf(text, sizeof text,
                      "Curve fit not possible: %zu concentration(s) with a response, at least %d needed", point_count,
                      static_cast<int>(HILL_PARAMETER_COUNT));
        return text;
    }
    if (!outcome.fitted)
        return "Curve fit failed: the Hill curve gives no finite value for these points";
    if (outcome.status.outcome == LM_PATIENCE_EXHAUSTED) {
        std::snprintf(text, sizeof text, "Curve fit did not converge within %d evaluations", outcome.status.nfev);
        return text;
    }
    return {};
}

namespace {

DoseResponseChartPoint HillNormalised(double x, double y, double x_min, double x_max, double y_min, double y_max)
{
    return {(x - x_min) / (x_max - x_min), (y - y_min) / (y_max - y_min)};
}

} // namespace

std::vector<DoseResponseChartPoint> HillMeasuredPoints(const std::vector<HillPoint>& points, double log_conc_min,
                                                       double log_conc_max, double resp_min, double resp_max)
{
    std::vector<DoseResponseChartPoint> out;
    if (!DoseResponseRangeDrawable(log_conc_min, log_conc_max) || !DoseResponseRangeDrawable(resp_min, resp_max))
        return out;
    out.reserve(points.size());
    for (const HillPoint& point : points)
        out.push_back(HillNormalised(point.log_conc, point.response, log_conc_min, log_conc_max, resp_min, resp_max));
    return out;
}

std::vector<DoseResponseChartPoint> HillCurve(const HillFitOutcome& outcome, double log_conc_min, double log_conc_max,
                                              double resp_min, double resp_max)
{
    std::vector<DoseResponseChartPoint> out;
    if (!outcome.fitted || !DoseResponseRangeDrawable(log_conc_min, log_conc_max) ||
        !DoseResponseRangeDrawable(resp_min, resp_max))
        return out;
    constexpr int kHillCurvePoints = 100;
    out.reserve(kHillCurvePoints);
    const double step = (log_conc_max - log_conc_min) / kHillCurvePoints;
    for (int j = 0; j < kHillCurvePoints; ++j) {
        const double x = log_conc_min + j * step;
        out.push_back(
            HillNormalised(x, HillEquation(x, outcome.p.data()), log_conc_min, log_conc_max, resp_min, resp_max));
    }
    return out;
}

std::vector<double> HillResidues(const HillFitOutcome& outcome, const std::vector<HillPoint>& points, size_t row_count)
{
    std::vector<double> residues(row_count, 0.0);
    if (!outcome.fitted)
        return residues;
    for (const HillPoint& point : points)
        if (point.row < row_count)
            residues[point.row] = HillEquation(point.log_conc, outcome.p.data()) - point.response;
    return residues;
}
