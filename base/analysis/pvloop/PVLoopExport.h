// The text exports of the pressure-volume loop analysis: E(t), the average loop and the
// checked loops.
#pragma once

#include "CCycleCurves.h"
#include "PVLoopGraphRange.h"

#include <wx/string.h>

#include <utility>
#include <vector>

namespace PVLoopExport {

using Rows = std::vector<std::pair<double, double>>;

// The title line, "Sampling Speed: " with the rate cut to a whole number, the column line
// (its trailing blank starts the first row), one "%g\t%g" row per pair in the C locale, and
// an empty line; with `csv` every tab becomes a comma. The texts come translated.
wxString Text(const wxString& title, const wxString& columns, double rate, const Rows& rows, bool csv);

// (time in ms after end diastole, E(t)) for every stored value, at the rate cut to a whole
// number: the time of the value's step (a step without a slope stores no value, so the
// value's place in the list is used only when the step list does not match); no rows at a
// rate below 1, where no time can be given.
Rows ElastanceRows(const std::vector<double>& values, const std::vector<int>& steps, double rate);

// (pressure, volume) of normalised loop-view points, turned back by the range.
Rows PressureVolumeRows(const std::vector<CycleGraphPoint>& points, const PVLoopGraphRange& range);

} // namespace PVLoopExport
