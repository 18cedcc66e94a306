// The four-parameter Hill fit of the dose-response module: the curve, its start values,
// the guesses typed into the curve-fit table, the least-squares fit, the fitted curve and
// the residues. Plain functions without windows, so that the dialog and the outside checks
// run the same code.
#pragma once

#include "DoseResponseChartPoint.h"
#include "LevenbergMarquardt.h"

#include <array>
#include <cstddef>
#include <string>
#include <vector>

// Hill parameters, always in this order.
enum HillParameter : int
{
    HILL_SLOPE = 0,
    HILL_TOP = 1,
    HILL_BOTTOM = 2,
    HILL_LOG_EC50 = 3,
    HILL_PARAMETER_COUNT = 4,
};

using HillParameters = std::array<double, HILL_PARAMETER_COUNT>;

// y = Bottom + (Top - Bottom) / (10^((LogEC50 - x) Slope) + 1), x = log10 of the
// concentration: Bottom at low, Top at high concentration for a positive Slope and the
// middle of both at x = LogEC50.
double HillEquation(double x, const double* p);

// One mean response of the concentration-response view.
struct HillPoint
{
    // log10 of the concentration.
    double log_conc = 0;
    double response = 0;
    // The results row (and concentration) the point comes from.
    size_t row = 0;
};

// The concentrations that can be fitted: above 0 and finite, with a results row holding a
// finite mean response (mean_responses[i] belongs to concentrations[i]). An unparsed table
// row or the spare row (concentration 0) and a concentration without a row are left out,
// since log10 has no value for them.
std::vector<HillPoint> HillFitPoints(const std::vector<double>& concentrations,
                                     const std::vector<double>& mean_responses);

// The decade range of the concentration-response view: trunc(log10(smallest)) - 1 to
// trunc(log10(largest)) + 1 over the concentrations HillFitPoints keeps. False, leaving both
// untouched, when fewer than three are kept.
bool HillDecadeRange(const std::vector<HillPoint>& points, double& log_conc_min, double& log_conc_max);

// Slope 1, LogEC50 0, Top the largest and Bottom the smallest response; Top 0 and Bottom -1
// without points.
HillParameters HillStartValues(const std::vector<HillPoint>& points);

// The number a curve-fit table cell begins with (blanks before it allowed, text after it
// ignored, the decimal point whatever the locale). False for an empty cell, a cell that does
// not begin with a number and a number that is not finite.
bool HillGuessValue(const std::string& text, double& value);

// Replaces each start value whose "Initial Guess" cell (one per parameter, in order) begins
// with a number by that number.
void ApplyHillGuesses(HillParameters& p, const std::vector<std::string>& guess_cells);

// The control record of the module's fits: lmfit's double defaults, progress printed on
// standard output.
lm_control_struct HillFitControl();

struct HillFitOutcome
{
    // The fit ran and handed back finite parameters. False for too few points (fewer than
    // the four parameters) and for a stopped fit: p then still holds the start values and
    // is no result.
    bool fitted = false;
    HillParameters p{};
    lm_status_struct status{};
};

// Fits the Hill curve through the points from the start values.
HillFitOutcome FitHill(const std::vector<HillPoint>& points, const HillParameters& start,
                       const lm_control_struct& control = HillFitControl());

// What the dialog says about a fit that gave no result or did not converge; empty for a fit
// that converged.
std::string HillFitMessage(const HillFitOutcome& outcome, size_t point_count);

// The measured points normalised to the view's ranges; empty when a range cannot be drawn.
std::vector<DoseResponseChartPoint> HillMeasuredPoints(const std::vector<HillPoint>& points, double log_conc_min,
                                                       double log_conc_max, double resp_min, double resp_max);

// 100 points of the fitted curve from log_conc_min in steps of a hundredth of the range (so
// the last lies at 99 % of it), normalised; empty for a fit without result or a range that
// cannot be drawn.
std::vector<DoseResponseChartPoint> HillCurve(const HillFitOutcome& outcome, double log_conc_min, double log_conc_max,
                                              double resp_min, double resp_max);

// The residue of every results row (row_count of them): fitted minus measured for the rows
// of the points, 0 for the other rows and for every row of a fit without result.
std::vector<double> HillResidues(const HillFitOutcome& outcome, const std::vector<HillPoint>& points, size_t row_count);
