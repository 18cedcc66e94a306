#include "CChartPicture.h"

#include <wx/graphics.h>
#include <wx/image.h>

#include <cairo.h>

#include <algorithm>
#include <cstring>
#include <memory>

bool CChartPicture::Ensure(int width, int height)
{
    if (width <= 0 || height <= 0)
        return false;
    if (m_surface && width == m_width && height == m_height)
        return true;
    m_surface.reset(cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height), cairo_surface_destroy);
    if (cairo_surface_status(m_surface.get()) != CAIRO_STATUS_SUCCESS) {
        m_surface.reset();
        m_width = m_height = 0;
        return false;
    }
    m_width = width;
    m_height = height;
    return true;
}

TracePixels CChartPicture::Pixels() const
{
    TracePixels pixels;
    if (!m_surface)
        return pixels;
    cairo_surface_flush(m_surface.get());
    pixels.data = cairo_image_surface_get_data(m_surface.get());
    pixels.width = m_width;
    pixels.height = m_height;
    pixels.stride = static_cast<size_t>(cairo_image_surface_get_stride(m_surface.get()));
    return pixels;
}

void CChartPicture::Changed() const
{
    if (m_surface)
        cairo_surface_mark_dirty(m_surface.get());
}

void CChartPicture::Fill(uint32_t colour)
{
    const TracePixels pixels = Pixels();
    const uint32_t value = 0xff000000u | colour;
    for (int y = 0; y < pixels.height; ++y)
        std::fill_n(pixels.Row(y), pixels.width, value);
    Changed();
}

void CChartPicture::CopyColumns(const CChartPicture& from, int first, int end)
{
    if (!from.m_surface || from.m_width != m_width || from.m_height != m_height)
        return;
    first = std::max(first, 0);
    end = std::min(end, m_width);
    if (first >= end)
        return;
    const TracePixels source = from.Pixels();
    const TracePixels target = Pixels();
    const size_t bytes = 4 * static_cast<size_t>(end - first);
    for (int y = 0; y < m_height; ++y)
        std::memcpy(target.Row(y) + first, source.Row(y) + first, bytes);
    Changed();
}

void CChartPicture::ShiftLeft(int columns)
{
    if (columns <= 0 || columns >= m_width)
        return;
    const TracePixels pixels = Pixels();
    const size_t bytes = 4 * static_cast<size_t>(m_width - columns);
    for (int y = 0; y < m_height; ++y)
        std::memmove(pixels.Row(y), pixels.Row(y) + columns, bytes);
    Changed();
}

bool CChartPicture::Draw(const std::function<void(wxGraphicsContext*)>& draw, bool offset)
{
    wxGraphicsRenderer* renderer = wxGraphicsRenderer::GetCairoRenderer();
    if (!m_surface || !renderer)
        return false;
    cairo_surface_flush(m_surface.get());
    cairo_t* cr = cairo_create(m_surface.get());
    bool drawn = false;
    {
        const std::unique_ptr<wxGraphicsContext> gc(renderer->CreateContextFromNativeContext(cr));
        if (gc) {
            gc->EnableOffset(offset);
            gc->SetAntialiasMode(wxANTIALIAS_NONE);
            gc->SetInterpolationQuality(wxINTERPOLATION_FAST);
            draw(gc.get());
            gc->Flush();
            drawn = true;
        }
    }
    cairo_destroy(cr);
    cairo_surface_flush(m_surface.get());
    return drawn;
}

bool CChartPicture::PaintOnto(wxGraphicsContext* target) const
{
    if (!m_surface || !target || target->GetRenderer() != wxGraphicsRenderer::GetCairoRenderer())
        return false;
    cairo_t* out = static_cast<cairo_t*>(target->GetNativeContext());
    if (!out)
        return false;
    target->Flush();
    cairo_save(out);
    cairo_set_source_surface(out, m_surface.get(), 0, 0);
    cairo_set_operator(out, CAIRO_OPERATOR_SOURCE);
    cairo_rectangle(out, 0, 0, m_width, m_height);
    cairo_fill(out);
    cairo_restore(out);
    return true;
}

wxImage CChartPicture::ToImage() const
{
    if (!m_surface)
        return wxImage();
    wxImage image(m_width, m_height, false);
    const TracePixels pixels = Pixels();
    unsigned char* rgb = image.GetData();
    for (int y = 0; y < m_height; ++y) {
        const uint32_t* row = pixels.Row(y);
        for (int x = 0; x < m_width; ++x, rgb += 3) {
            rgb[0] = static_cast<unsigned char>(row[x] >> 16);
            rgb[1] = static_cast<unsigned char>(row[x] >> 8);
            rgb[2] = static_cast<unsigned char>(row[x]);
        }
    }
    return image;
}
