// A chart's own picture, kept from paint to paint.
#pragma once

#include "CDenseTraceRenderer.h"

#include <cstdint>
#include <functional>
#include <memory>

class wxGraphicsContext;
class wxImage;
struct _cairo_surface; // cairo_surface_t

// An opaque picture of 32-bit pixels (a cairo image surface) that a chart draws into once
// and paints from at every paint: the toolkit's vector drawing goes in through a graphics
// context (Draw), dense traces straight into its pixels (Pixels), and a paint copies it
// onto the window in one opaque paint (PaintOnto), without the conversions a bitmap goes
// through on the way to the screen. GUI thread.
class CChartPicture
{
public:
    // A picture of the size, made anew only when the size changes (its pixels are then
    // undefined); false when no picture can be made.
    bool Ensure(int width, int height);
    bool IsOk() const { return static_cast<bool>(m_surface); }
    int Width() const { return m_width; }
    int Height() const { return m_height; }

    // The pixels to write into; Changed tells the picture once they were written.
    TracePixels Pixels() const;
    void Changed() const;

    // Every pixel the colour (0xRRGGBB).
    void Fill(uint32_t colour);
    // The pixel columns from … to − 1 of a picture of the same size.
    void CopyColumns(const CChartPicture& from, int first, int end);
    // Moves every row left by the columns; the columns that come free on the right keep
    // what they held.
    void ShiftLeft(int columns);

    // Draws through a graphics context on the picture, without antialiasing and with the
    // pixel offset for thin lines as given; false where the toolkit offers no such context.
    bool Draw(const std::function<void(wxGraphicsContext*)>& draw, bool offset);
    // Paints the picture at the top left of the target, whose native context must be a
    // cairo context; false (nothing painted) otherwise.
    bool PaintOnto(wxGraphicsContext* target) const;
    // The picture as an image (for the contexts that are not cairo's, and for tests).
    wxImage ToImage() const;

private:
    std::shared_ptr<_cairo_surface> m_surface;
    int m_width = 0;
    int m_height = 0;
};
