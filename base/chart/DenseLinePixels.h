// A 1-pixel line through many points in any order, written straight into a picture's pixels.
#pragma once

#include "CDenseTraceRenderer.h"

#include <wx/geometry.h>

#include <cstdint>
#include <limits>
#include <vector>

namespace zvochart {

// A vertex in whole pixels: pixel (x, y) covers x <= u < x + 1 and y <= v < y + 1.
struct LinePixel
{
    int32_t x;
    int32_t y;
};

// The mark of a break in the line.
constexpr int32_t LINE_BREAK = std::numeric_limits<int32_t>::min();

// The pixel of a coordinate, held to a million pixels either way.
inline int32_t PixelIndex(double u)
{
    constexpr double FAR_PIXELS = 1000000.0;
    const double held = u < -FAR_PIXELS ? -FAR_PIXELS : (u > FAR_PIXELS ? FAR_PIXELS : u);
    const auto i = static_cast<int32_t>(held);
    return held < i ? i - 1 : i;
}

// The pixel of the point (u, v); a point that is not a number becomes the break mark. Inline:
// a loop view asks it for millions of points at every paint.
inline LinePixel PixelOf(double u, double v)
{
    if (u != u || v != v)
        return {LINE_BREAK, LINE_BREAK};
    return {PixelIndex(u), PixelIndex(v)};
}

// Joins the vertices one after the other by 1-pixel steps in the colour (0xRRGGBB, written
// opaque), leaving out what lies outside the picture; a break mark breaks the line. A line
// that loops back over itself (pressure against volume, beat after beat) costs about one
// write per vertex, where the toolkit's stroker joins and scans every segment.
void WriteLinePixels(const std::vector<LinePixel>& vertices, uint32_t colour, const TracePixels& pixels);

// The pixels of a picture of width × height that WriteLinePixels would write for the
// vertices, each once, row by row: the line reduced to what it covers, which a chart keeps
// from paint to paint where millions of vertices land on a few thousand pixels.
void CoveredLinePixels(const std::vector<LinePixel>& vertices, int width, int height, std::vector<LinePixel>& covered);
// The same for the line through the points as fractions of the scale (x from the left, y
// from the bottom), vertex (u, v) = (x × scale_x + centre, (1 − y) × scale_y + centre)
// taken as PixelOf(u, v): the vertices are made and walked at once, never held.
void CoveredPointLinePixels(const std::vector<wxPoint2DDouble>& points, double scale_x, double scale_y, double centre,
                            int width, int height, std::vector<LinePixel>& covered);
// The pixels of a picture of width × height whose centres lie within `reach` pixels of a dot
// centre, each once, row by row; the centres are the points as fractions of the scale (x
// from the left, y from the bottom) times scale_x and scale_y. A point that is not a number
// covers nothing. Thousands of dots are written so, where the toolkit strokes each circle.
void CoveredDotPixels(const std::vector<wxPoint2DDouble>& points, double scale_x, double scale_y, double reach,
                      int width, int height, std::vector<LinePixel>& covered);
// Writes the pixels (from CoveredLinePixels or CoveredDotPixels) in the colour, opaque, as WriteLinePixels would
// have written the line; those outside the picture are left out.
void WriteCoveredPixels(const std::vector<LinePixel>& covered, uint32_t colour, const TracePixels& pixels);

} // namespace zvochart
