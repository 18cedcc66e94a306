// The words a chart folds a series' points into, to tell later whether they changed.
#pragma once

#include <wx/geometry.h>

#include <cstddef>
#include <cstdint>

namespace pointprint {

// The n points' words folded into four: the points two at a time (four words a stripe),
// each word moved by a key that moves on with every stripe, multiplied by its own two
// halves into its lane and added as it is to the lane beside it, so that a change of a bit
// of a point, and points or coordinates that trade places, all but surely move the words.
// With the processor's AVX2 units where wide (only where CLineOutline::HasWideUnits), or
// with the baseline set: the same words either way. An odd point out is left to the caller
// (n / 2 stripes read).
void FoldStripes(const wxPoint2DDouble* points, size_t n, uint64_t folded[4], bool wide);
// The same with AVX2 where the processor has it.
void FoldStripes(const wxPoint2DDouble* points, size_t n, uint64_t folded[4]);

} // namespace pointprint
