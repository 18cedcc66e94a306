#include "IDisplayCopies.h"

#include <cairo.h>

#include <memory>

namespace {

// A copy held in a cairo surface: one on the display's side (similar to a window's) or an
// image in memory. Copies between surfaces of one display stay on its side.
class CSurfaceCopy : public IDisplayCopy
{
public:
    CSurfaceCopy(cairo_surface_t* surface, int width, int height)
        : m_surface(surface), m_width(width), m_height(height)
    {
    }
    ~CSurfaceCopy() override { cairo_surface_destroy(m_surface); }
    CSurfaceCopy(const CSurfaceCopy&) = delete;
    CSurfaceCopy& operator=(const CSurfaceCopy&) = delete;

    void Write(const TracePixels& pixels, int from, int to, int at) override
    {
        // A picture of the run's columns alone over the pixels: a source of the whole
        // picture would have it converted whole at each write.
        cairo_surface_t* run = cairo_image_surface_create_for_data(
            reinterpret_cast<unsigned char*>(pixels.Row(0) + from), CAIRO_FORMAT_RGB24, to - from, m_height,
            static_cast<int>(pixels.stride));
        cairo_t* cr = cairo_create(m_surface);
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        cairo_set_source_surface(cr, run, at, 0);
        cairo_rectangle(cr, at, 0, to - from, m_height);
        cairo_fill(cr);
        cairo_destroy(cr);
        cairo_surface_finish(run);
        cairo_surface_destroy(run);
    }

    void Show(cairo_t* target, int first) const override
    {
        cairo_save(target);
        cairo_set_operator(target, CAIRO_OPERATOR_SOURCE);
        const int right = m_width - first;
        cairo_set_source_surface(target, m_surface, -first, 0);
        cairo_rectangle(target, 0, 0, right, m_height);
        cairo_fill(target);
        if (first > 0) {
            cairo_set_source_surface(target, m_surface, right, 0);
            cairo_rectangle(target, right, 0, first, m_height);
            cairo_fill(target);
        }
        cairo_restore(target);
    }

private:
    cairo_surface_t* m_surface;
    int m_width;
    int m_height;
};

std::unique_ptr<IDisplayCopy> CopyIn(cairo_surface_t* surface, int width, int height)
{
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(surface);
        return nullptr;
    }
    return std::make_unique<CSurfaceCopy>(surface, width, height);
}

class CDisplaySideCopies : public IDisplayCopies
{
public:
    std::unique_ptr<IDisplayCopy> MakeFor(cairo_surface_t* target, int width, int height) const override
    {
        if (cairo_surface_get_type(target) == CAIRO_SURFACE_TYPE_IMAGE)
            return nullptr;
        cairo_surface_t* similar = cairo_surface_create_similar(target, CAIRO_CONTENT_COLOR, width, height);
        // A display that cannot keep one on its side gives an image: no use as a copy.
        if (cairo_surface_get_type(similar) == CAIRO_SURFACE_TYPE_IMAGE) {
            cairo_surface_destroy(similar);
            return nullptr;
        }
        return CopyIn(similar, width, height);
    }
};

class CMemoryCopies : public IDisplayCopies
{
public:
    std::unique_ptr<IDisplayCopy> MakeFor(cairo_surface_t* /*target*/, int width, int height) const override
    {
        return CopyIn(cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height), width, height);
    }
};

} // namespace

namespace zvochart {

const IDisplayCopies& DisplaySideCopies()
{
    static const CDisplaySideCopies copies;
    return copies;
}

const IDisplayCopies& MemoryCopies()
{
    static const CMemoryCopies copies;
    return copies;
}

} // namespace zvochart
