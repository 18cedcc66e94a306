// Where the EEG montage chart puts its strips, traces and band-power cells.
#pragma once

#include "CDenseTraceRenderer.h"
#include "CMontageChannelData.h"

#include <wx/colour.h>
#include <wx/geometry.h>

#include <cstddef>
#include <vector>

namespace zvoeeg {

// The height of each of n equal strips of a chart h pixels high, in single precision; 0
// without strips.
float StripHeight(double height, size_t n);
// The centre lines of n strips of height h: the first at h / 2, each next one h lower.
std::vector<float> StripCentres(float h, size_t n);
// Where a montage value v of a strip lands: y = centre + v × h / range, positive values
// below the centre line. False, rows untouched, where that mapping divides by zero or
// gives no number (a range of 0).
bool ValueRows(float centre, float h, float range, TraceRowMapping& rows);
// x of point k of count points across the width: k × width / (count − 1). False where the
// spacing is no number (fewer than two points).
bool PointSpacing(double width, double count, double& dx);
// The cell of band row r (0 alpha, 1 beta, 2 theta, 3 delta) of entry k of strip i: the
// four rows fill the top 80 % of the strip, the entries columns of width c from the left.
wxRect2DDouble BandCell(size_t i, int r, size_t k, float h, double c);
// Band 0 (alpha), 1 (beta), 2 (theta) or 3 (delta) of a power entry.
float BandPower(const CEEGPower& power, int band);
// The colour of a band power on the scale to max: blue at 0 through cyan, green and yellow
// to red at max; with a maximum not above 0, powers above 0 red and the rest blue.
wxColour PowerColour(float power, float max);

} // namespace zvoeeg
