// Which pixel centres of a small box lie within the reach of a segment, with the processor's
// AVX2 units: the test by which the runs of a long line pass over a segment that could show
// nothing.
#pragma once

#include <cstdint>

namespace linerun {

// Whether the processor has the AVX2 and FMA units WideReach needs.
bool HasWideUnits();
// Whether the runs of a long line test pixels with those units (as they do where the
// processor has them) or with the baseline set; the pixels laid in are the same either way.
void UseWideUnits(bool wide);
bool UsesWideUnits();

// The margin round the reach that a pixel centre is taken within: far above the rounding of
// the test, so that it errs only toward a pixel within reach.
constexpr double REACH_MARGIN = 1.0 / 1024;

// Of the pixels of columns from ... from + columns − 1 (columns 1 ... 4) and rows top ...
// top + 7, the ones whose centre (column x's at x + centre, row y's at y + centre) lies within
// the reach and the margin of the segment a-b (pixels, its ends within a few pixels of the
// box): bit 8 × (x − from) + (y − top). Only where HasWideUnits.
uint32_t WideReach(double ax, double ay, double bx, double by, int from, int top, double centre, int columns);

} // namespace linerun
