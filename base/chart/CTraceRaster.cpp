/*
 * Collects vertical pixel runs, one column wide and coloured, and later paints them into a bitmap,
 * an image, a raw 32-bit buffer or a graphics context. Add appends to one list whose order is the
 * painting order, so a later run overwrites an earlier one where they cross. The direct pixel
 * writers share one clipped walk over that list and differ only in how they store a pixel.
 * Painting leaves the list as it is, so the same runs can be painted again.
 */
#include "CTraceRaster.h"

#include "CTraceColumnRuns.h"

#include <wx/bitmap.h>
#include <wx/brush.h>
#include <wx/graphics.h>
#include <wx/image.h>
#include <wx/pen.h>
#include <wx/rawbmp.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

void CTraceRaster::Add(const CTraceColumnRuns& runs, const wxColour& colour)
{
    const unsigned char red = colour.Red();
    const unsigned char green = colour.Green();
    const unsigned char blue = colour.Blue();
    const bool same_colour =
        !m_runs.empty() && m_runs.back().red == red && m_runs.back().green == green && m_runs.back().blue == blue;
    // The per-column indices may only point at runs of the current colour; kept across a colour
    // change, they would merge new rows into a run painted earlier in another colour.
    if (!same_colour)
        m_group_runs.clear();
    runs.ForEachRun([&](int column, int top, int bottom) {
        const size_t c = static_cast<size_t>(column);
        if (c >= m_group_runs.size())
            m_group_runs.resize(c + 1, NO_RUN);
        size_t& at = m_group_runs[c];
        // A run of the colour drawn just before that overlaps or touches this one: both
        // set the same pixels as their union.
        if (at != NO_RUN && top <= m_runs[at].bottom + 1 && bottom + 1 >= m_runs[at].top) {
            m_runs[at].top = std::min(m_runs[at].top, top);
            m_runs[at].bottom = std::max(m_runs[at].bottom, bottom);
            return;
        }
        // Only the column's newest run is a merge candidate. With rows 4 to 6 stored, 7 to 9
        // extends them to 4 to 9, while 8 to 9 leaves row 7 free and starts a new run.
        at = m_runs.size();
        m_runs.push_back({column, top, bottom, red, green, blue});
    });
}

template <class Write> void CTraceRaster::ForEachPixel(int width, int height, Write write) const
{
    for (const Run& run : m_runs) {
        if (run.column < 0 || run.column >= width)
            continue;
        // Top and bottom are both inclusive, hence height - 1. In a picture 10 rows high, a run
        // from -3 to 2 writes rows 0 to 2, and one starting at row 10 writes none.
        const int last = std::min(run.bottom, height - 1);
        for (int row = std::max(run.top, 0); row <= last; ++row)
            write(run, row);
    }
}

bool CTraceRaster::WriteInto(wxBitmap& bitmap) const
{
    if (!bitmap.IsOk())
        return false;
    if (bitmap.GetDepth() == 32 && bitmap.HasAlpha()) {
        wxAlphaPixelData data(bitmap);
        if (!data)
            return false;
        wxAlphaPixelData::Iterator pixel(data);
        ForEachPixel(data.GetWidth(), data.GetHeight(), [&](const Run& run, int row) {
            pixel.MoveTo(data, run.column, row);
            pixel.Red() = run.red;
            pixel.Green() = run.green;
            pixel.Blue() = run.blue;
            pixel.Alpha() = wxIMAGE_ALPHA_OPAQUE;
        });
        return true;
    }
    // A 32-bit bitmap without alpha also ends here, before any pixel is touched, so the caller can
    // still use FillThrough.
    if (bitmap.GetDepth() != 24)
        return false;
    wxNativePixelData data(bitmap);
    if (!data)
        return false;
    wxNativePixelData::Iterator pixel(data);
    ForEachPixel(data.GetWidth(), data.GetHeight(), [&](const Run& run, int row) {
        pixel.MoveTo(data, run.column, row);
        pixel.Red() = run.red;
        pixel.Green() = run.green;
        pixel.Blue() = run.blue;
    });
    return true;
}

bool CTraceRaster::ClearToTransparent(wxBitmap& bitmap)
{
    if (!bitmap.IsOk() || bitmap.GetDepth() != 32 || !bitmap.HasAlpha())
        return false;
    wxAlphaPixelData data(bitmap);
    if (!data)
        return false;
    // Every channel 0: transparent whether or not the colours are premultiplied.
    wxAlphaPixelData::Iterator row(data);
    // Covers only the row's pixels, not any padding; OffsetY then steps by the bitmap's own row
    // distance.
    const size_t bytes = static_cast<size_t>(data.GetWidth()) * wxAlphaPixelFormat::SizePixel;
    for (int y = 0; y < data.GetHeight(); ++y) {
        std::memset(row.m_ptr, 0, bytes);
        row.OffsetY(data, 1);
    }
    return true;
}

void CTraceRaster::WriteInto(wxImage& image) const
{
    if (!image.IsOk())
        return;
    unsigned char* rgb = image.GetData();
    unsigned char* alpha = image.HasAlpha() ? image.GetAlpha() : nullptr;
    const size_t width = static_cast<size_t>(image.GetWidth());
    ForEachPixel(image.GetWidth(), image.GetHeight(), [&](const Run& run, int row) {
        // Colours and alpha are separate arrays sharing this pixel index: at width 100, row 2,
        // column 5 gives 205, so colour bytes 615 to 617 and alpha byte 205.
        const size_t at = static_cast<size_t>(row) * width + static_cast<size_t>(run.column);
        rgb[3 * at] = run.red;
        rgb[3 * at + 1] = run.green;
        rgb[3 * at + 2] = run.blue;
        if (alpha)
            alpha[at] = wxIMAGE_ALPHA_OPAQUE;
    });
}

void CTraceRaster::WriteInto(unsigned char* pixels, int width, int height, size_t stride) const
{
    ForEachPixel(width, height, [&](const Run& run, int row) {
        const uint32_t value = 0xff000000u | (uint32_t{run.red} << 16) | (uint32_t{run.green} << 8) | run.blue;
        std::memcpy(pixels + static_cast<size_t>(row) * stride + 4 * static_cast<size_t>(run.column), &value, 4);
    });
}

void CTraceRaster::FillThrough(wxGraphicsContext* gc) const
{
    gc->SetPen(*wxTRANSPARENT_PEN);
    size_t i = 0;
    while (i < m_runs.size()) {
        const Run& first = m_runs[i];
        const wxColour colour(first.red, first.green, first.blue);
        wxGraphicsPath path = gc->CreatePath();
        // The run at i always matches itself, so each pass advances. A colour that returns after
        // another gets a new path, which keeps the painting order.
        for (; i < m_runs.size() && m_runs[i].red == first.red && m_runs[i].green == first.green &&
               m_runs[i].blue == first.blue;
             ++i)
            path.AddRectangle(m_runs[i].column, m_runs[i].top, 1, m_runs[i].bottom - m_runs[i].top + 1);
        gc->SetBrush(*wxTheBrushList->FindOrCreateBrush(colour, wxBRUSHSTYLE_SOLID));
        gc->FillPath(path);
    }
}
