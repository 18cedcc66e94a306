// The heat-map kit of the eye-tracking display: gaze points stamped into a map of floats,
// and the colour scale the display colours the map with.
#pragma once

#include <cstddef>

// A map of width times height weights, row after row (width values per row), every value
// 0 when made. Readers use the members directly.
struct heatmap_t
{
    float* buf;
    unsigned w;
    unsigned h;
};

// A square of weights, 2r + 1 on a side, centred on its middle value.
struct heatmap_stamp_t
{
    float* buf;
    unsigned w;
    unsigned h;
};

// ncolors colours of four bytes each: red, green, blue, alpha.
struct heatmap_colorscheme_t
{
    const unsigned char* colors;
    size_t ncolors;
};

// A circular stamp of radius r: weight 1 - d / (r + 1) at distance d from the centre, 0
// where that is below 0. Null when it cannot be made.
heatmap_stamp_t* heatmap_stamp_gen(unsigned r);
// Frees a stamp; null is allowed.
void heatmap_stamp_free(heatmap_stamp_t* stamp);
// A map of w by h zeros; null when it cannot be made (also for a side of 0).
heatmap_t* heatmap_new(unsigned w, unsigned h);
// Frees a map; null is allowed.
void heatmap_free(heatmap_t* map);
// Adds the stamp's weights centred on (x, y), cut at the map's edges. A point with x at
// or beyond the width, or y at or beyond the height, adds nothing.
void heatmap_add_point_with_stamp(heatmap_t* map, unsigned x, unsigned y, const heatmap_stamp_t* stamp);

// The default scale: 1025 colours, entry 0 black with alpha 0, entries 1 to 1024 opaque,
// a smooth ramp from blue-violet through blue, green, pale yellow and orange to dark red.
extern const heatmap_colorscheme_t* const heatmap_cs_default;
