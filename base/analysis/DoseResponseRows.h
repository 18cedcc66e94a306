// The results rows of the dose-response module: one row per concentration of the table with
// the means of its selections.
#pragma once

#include <vector>

class CDoseResponseData;

// The columns of a dose-response results row.
enum DoseResponseColumn : int
{
    DR_ROW_SELECTION = 0,
    DR_ROW_CONCENTRATION = 1,
    DR_ROW_BASELINE = 2,
    DR_ROW_RESPONSE = 3,
    DR_ROW_RESIDUE = 4,
    DR_ROW_COUNT = 5,
    DR_ROW_STD_DEV = 6,
    DR_ROW_SPARE = 7,
    DR_ROW_WIDTH = 8,
};

// The Y range of the concentration-response view, set with the rows.
struct DoseResponseRange
{
    double max = 0;
    double min = 0;
};

// For each concentration: its value, the mean baseline and mean response of the k records
// of exactly that concentration, k, and the sample standard deviation of their responses (0
// for k below 2; a variance that rounding leaves below 0 counts as 0). A concentration
// without records gives zeros. The residues stay 0 for the fit to fill. No rows, and range
// untouched, without records. Otherwise range starts at shown_min ... shown_max swapped (the
// extremes of the shown data), follows the mean responses and is widened by a tenth of its
// span at each end.
std::vector<std::vector<double>> DoseResponseResultRows(const std::vector<double>& concentrations,
                                                        const std::vector<CDoseResponseData>& records, double shown_min,
                                                        double shown_max, DoseResponseRange& range);

// The mean responses of the rows, in row order, for the fit.
std::vector<double> DoseResponseMeanResponses(const std::vector<std::vector<double>>& rows);
