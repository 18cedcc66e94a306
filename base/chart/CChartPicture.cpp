#include "CChartPicture.h"

#include <wx/bitmap.h>
#include <wx/graphics.h>
#include <wx/image.h>

#include <cairo.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <memory>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// Columns sent to the screen by every picture of the process: a measure the tests and the
// benchmarks read, and the one process-wide count of this file, kept atomic so that it
// is safe from any thread.
std::atomic<int64_t> g_columns_sent{0};

std::shared_ptr<cairo_surface_t> KeptSurface(cairo_surface_t* surface)
{
    std::shared_ptr<cairo_surface_t> kept(surface, cairo_surface_destroy);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS)
        kept.reset();
    return kept;
}

// The target's own pixels where a context draws into an image surface, one unit to a
// pixel and unclipped over the width and height; none (data null) otherwise.
TracePixels DirectPixels(cairo_t* cr, int width, int height)
{
    TracePixels pixels;
    cairo_surface_t* target = cairo_get_target(cr);
    if (cairo_surface_get_type(target) != CAIRO_SURFACE_TYPE_IMAGE)
        return pixels;
    const cairo_format_t format = cairo_image_surface_get_format(target);
    if (format != CAIRO_FORMAT_RGB24 && format != CAIRO_FORMAT_ARGB32)
        return pixels;
    cairo_matrix_t matrix;
    cairo_get_matrix(cr, &matrix);
    double offset_x = 0;
    double offset_y = 0;
    cairo_surface_get_device_offset(target, &offset_x, &offset_y);
    double scale_x = 1;
    double scale_y = 1;
    cairo_surface_get_device_scale(target, &scale_x, &scale_y);
    if (matrix.xx != 1 || matrix.yy != 1 || matrix.xy != 0 || matrix.yx != 0 || matrix.x0 != 0 || matrix.y0 != 0 ||
        offset_x != 0 || offset_y != 0 || scale_x != 1 || scale_y != 1)
        return pixels;
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;
    cairo_clip_extents(cr, &left, &top, &right, &bottom);
    const int w = std::min(width, cairo_image_surface_get_width(target));
    const int h = std::min(height, cairo_image_surface_get_height(target));
    if (left > 0 || top > 0 || right < w || bottom < h)
        return pixels;
    // A clip of more than one rectangle may still span the whole area.
    cairo_rectangle_list_t* clip = cairo_copy_clip_rectangle_list(cr);
    const bool whole = clip->status == CAIRO_STATUS_SUCCESS && clip->num_rectangles == 1;
    cairo_rectangle_list_destroy(clip);
    if (!whole)
        return pixels;
    cairo_surface_flush(target);
    pixels.data = cairo_image_surface_get_data(target);
    pixels.width = w;
    pixels.height = h;
    pixels.stride = static_cast<size_t>(cairo_image_surface_get_stride(target));
    return pixels;
}

// Every pixel the value.
void FillPixels(const TracePixels& pixels, uint32_t value)
{
    // Four pixels a store: a loop of one pixel a store is as slow as its few instructions'
    // place in the code lets it be (half as fast where they straddle a line of the code cache).
    const __m128i four = _mm_set1_epi32(static_cast<int>(value));
    for (int y = 0; y < pixels.height; ++y) {
        uint32_t* row = pixels.Row(y);
        int x = 0;
        for (; x + 4 <= pixels.width; x += 4)
            _mm_storeu_si128(reinterpret_cast<__m128i*>(row + x), four);
        std::fill_n(row + x, pixels.width - x, value);
    }
}

} // namespace

CChartPicture::CChartPicture(bool transparent, const IDisplayCopies& copies)
    : m_transparent(transparent), m_copies(copies)
{
}

CChartPicture::~CChartPicture() = default;

bool CChartPicture::Ensure(int width, int height)
{
    if (width <= 0 || height <= 0)
        return false;
    if (m_surface && width == m_width && height == m_height)
        return true;
    DropDisplayCopy();
    DropView();
    m_offset = 0;
    m_store = KeptSurface(
        cairo_image_surface_create(m_transparent ? CAIRO_FORMAT_ARGB32 : CAIRO_FORMAT_RGB24, width, height));
    m_surface = m_store;
    if (!m_surface) {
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

void CChartPicture::Changed()
{
    Changed(0, m_width);
}

void CChartPicture::Changed(int from, int to)
{
    if (!m_surface)
        return;
    from = std::max(from, 0);
    to = std::min(to, m_width);
    if (from >= to)
        return;
    cairo_surface_mark_dirty_rectangle(m_surface.get(), from, 0, to - from, m_height);
    if (m_display_copy)
        std::fill(m_changed.begin() + from, m_changed.begin() + to, 1);
}

void CChartPicture::Fill(uint32_t colour)
{
    FillPixels(Pixels(), 0xff000000u | colour);
    Changed();
}

void CChartPicture::Clear()
{
    FillPixels(Pixels(), 0u);
    Changed();
}

namespace {

// A channel times a coverage in 0 … 255, rounded as the display's compositing rounds it.
uint32_t TimesCoverage(uint32_t channel, uint32_t coverage)
{
    const uint32_t t = channel * coverage + 0x80u;
    return (t + (t >> 8)) >> 8;
}

// A premultiplied pixel over another one.
uint32_t PixelOver(uint32_t over, uint32_t under)
{
    const uint32_t alpha = over >> 24;
    if (alpha == 0xffu)
        return over;
    if (over == 0)
        return under;
    const uint32_t rest = 0xffu - alpha;
    uint32_t pixel = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const uint32_t sum = ((over >> shift) & 0xffu) + TimesCoverage((under >> shift) & 0xffu, rest);
        pixel |= std::min(sum, 0xffu) << shift;
    }
    return pixel;
}

// A row of premultiplied pixels laid over another; `opaque` is or-ed into the pixels under
// partly covering ones.
void LayRowOver(uint32_t* row, const uint32_t* source, int width, uint32_t opaque)
{
    int x = 0;
#if defined(__SSE2__)
    // Four pixels at a time where each is clear or opaque (all of a dense trace's): the
    // one under a clear pixel kept, an opaque one taken.
    const __m128i none = _mm_setzero_si128();
    const __m128i full = _mm_set1_epi32(0xff);
    for (; x + 4 <= width; x += 4) {
        const __m128i over = _mm_loadu_si128(reinterpret_cast<const __m128i*>(source + x));
        const __m128i clear = _mm_cmpeq_epi32(over, none);
        const int clear_mask = _mm_movemask_epi8(clear);
        if (clear_mask == 0xffff)
            continue;
        const __m128i covers = _mm_cmpeq_epi32(_mm_srli_epi32(over, 24), full);
        if (_mm_movemask_epi8(_mm_or_si128(clear, covers)) != 0xffff) {
            for (int k = x; k < x + 4; ++k)
                if (source[k] != 0)
                    row[k] = PixelOver(source[k], row[k] | opaque);
            continue;
        }
        __m128i* at = reinterpret_cast<__m128i*>(row + x);
        const __m128i under = _mm_loadu_si128(at);
        _mm_storeu_si128(at, _mm_or_si128(_mm_and_si128(clear, under), _mm_andnot_si128(clear, over)));
    }
#endif
    for (; x < width; ++x)
        if (source[x] != 0)
            row[x] = PixelOver(source[x], row[x] | opaque);
}

} // namespace

void CChartPicture::LayOver(const CChartPicture& over)
{
    if (!m_surface || !over.m_surface)
        return;
    LayPixelsOver(Pixels(), over.Pixels(), !m_transparent);
    Changed(0, std::min(m_width, over.m_width));
}

void CChartPicture::LayPixelsOver(const TracePixels& under, const TracePixels& over, bool opaque)
{
    const int width = std::min(under.width, over.width);
    const int height = std::min(under.height, over.height);
    for (int y = 0; y < height; ++y)
        LayRowOver(under.Row(y), over.Row(y), width, opaque ? 0xff000000u : 0u);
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
    Changed(first, end);
}

void CChartPicture::ShiftLeft(int columns)
{
    if (columns <= 0 || columns >= m_width)
        return;
    if (StoreColumns() == m_width && !WidenStore())
        return;
    const TracePixels pixels = Pixels();
    const size_t freed = 4 * static_cast<size_t>(columns);
    if (m_offset + m_width + columns <= StoreColumns()) {
        // The picture starts further on; the columns that come free are given what the
        // last ones held.
        for (int y = 0; y < m_height; ++y)
            std::memcpy(pixels.Row(y) + m_width, pixels.Row(y) + m_width - columns, freed);
        ShowStoreFrom(m_offset + columns);
    } else {
        // At the store's end: the columns kept go back to its start, once in so many shifts.
        const size_t kept = 4 * static_cast<size_t>(m_width - columns);
        for (int y = 0; y < m_height; ++y) {
            uint32_t* row = pixels.Row(y) - m_offset;
            std::memmove(row, pixels.Row(y) + columns, kept);
            std::memmove(row + m_width - columns, pixels.Row(y) + m_width - columns, freed);
        }
        ShowStoreFrom(0);
    }
    if (!m_display_copy)
        return;
    // The display's copy moves along at the next paint; what was to be sent moves with
    // the columns, and the columns that came free are sent anew.
    m_moved += columns;
    std::copy(m_changed.begin() + columns, m_changed.end(), m_changed.begin());
    std::fill(m_changed.end() - columns, m_changed.end(), 1);
}

int CChartPicture::StoreColumns() const
{
    return m_store ? cairo_image_surface_get_width(m_store.get()) : 0;
}

bool CChartPicture::WidenStore()
{
    const cairo_format_t format = m_transparent ? CAIRO_FORMAT_ARGB32 : CAIRO_FORMAT_RGB24;
    std::shared_ptr<cairo_surface_t> wide = KeptSurface(cairo_image_surface_create(format, 2 * m_width, m_height));
    if (!wide)
        return false;
    const TracePixels from = Pixels();
    cairo_surface_flush(wide.get());
    unsigned char* data = cairo_image_surface_get_data(wide.get());
    const size_t stride = static_cast<size_t>(cairo_image_surface_get_stride(wide.get()));
    for (int y = 0; y < m_height; ++y)
        std::memcpy(data + y * stride, from.Row(y), 4 * static_cast<size_t>(m_width));
    DropView();
    m_store = std::move(wide);
    ShowStoreFrom(0);
    return true;
}

void CChartPicture::DropView()
{
    // A surface over the store's pixels is finished before it goes, so that nothing drawn
    // from it keeps them.
    if (m_surface && m_surface != m_store)
        cairo_surface_finish(m_surface.get());
    m_surface.reset();
}

void CChartPicture::ShowStoreFrom(int offset)
{
    DropView();
    m_offset = offset;
    cairo_surface_t* store = m_store.get();
    cairo_surface_mark_dirty(store);
    const int stride = cairo_image_surface_get_stride(store);
    unsigned char* start = cairo_image_surface_get_data(store) + 4 * static_cast<size_t>(offset);
    m_surface = KeptSurface(
        cairo_image_surface_create_for_data(start, cairo_image_surface_get_format(store), m_width, m_height, stride));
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
    Changed();
    return drawn;
}

void CChartPicture::DropDisplayCopy()
{
    m_display_copy.reset();
    m_device = nullptr;
    m_display_type = -1;
    m_origin = 0;
    m_changed.clear();
    m_moved = 0;
}

bool CChartPicture::UpdateDisplayCopy(cairo_surface_t* target)
{
    // A transparent picture is laid over the target anew each time.
    if (m_transparent)
        return false;
    const cairo_surface_type_t type = cairo_surface_get_type(target);
    cairo_device_t* device = cairo_surface_get_device(target);
    // A window's own surface, drawn on outside a paint, names no device: it lies on the
    // display of the paints' buffers, and takes the copy made for them (and they the one
    // made for it).
    const bool other_device = device && m_device && device != m_device;
    if (!m_display_copy || other_device || static_cast<int>(type) != m_display_type) {
        DropDisplayCopy();
        m_display_copy = m_copies.MakeFor(target, m_width, m_height);
        if (!m_display_copy)
            return false;
        m_display_type = static_cast<int>(type);
        m_changed.assign(static_cast<size_t>(m_width), 1);
    }
    if (device)
        m_device = device;
    SendChanged();
    return true;
}

bool CChartPicture::SendToDisplay()
{
    if (!m_display_copy)
        return false;
    SendChanged();
    return true;
}

void CChartPicture::SendChanged()
{
    // The picture moved left: its column 0 lies further on in the copy's ring (the columns
    // that came free were marked changed when it moved).
    m_origin = static_cast<int>((static_cast<int64_t>(m_origin) + m_moved) % m_width);
    m_moved = 0;
    const TracePixels pixels = Pixels();
    for (int x = 0; x < m_width;) {
        if (!m_changed[static_cast<size_t>(x)]) {
            ++x;
            continue;
        }
        int end = x;
        while (end < m_width && m_changed[static_cast<size_t>(end)])
            ++end;
        SendColumns(pixels, x, end);
        x = end;
    }
    std::fill(m_changed.begin(), m_changed.end(), 0);
}

void CChartPicture::SendColumns(const TracePixels& pixels, int from, int to)
{
    g_columns_sent.fetch_add(to - from, std::memory_order_relaxed);
    // The run goes to its place in the ring, in two parts where it wraps round the end.
    const int at = (m_origin + from) % m_width;
    const int before_end = std::min(to - from, m_width - at);
    m_display_copy->Write(pixels, from, from + before_end, at);
    if (from + before_end < to)
        m_display_copy->Write(pixels, from + before_end, to, 0);
}

bool CChartPicture::PaintOnto(wxGraphicsContext* target)
{
    if (!m_surface || !target || target->GetRenderer() != wxGraphicsRenderer::GetCairoRenderer())
        return false;
    cairo_t* out = static_cast<cairo_t*>(target->GetNativeContext());
    if (!out)
        return false;
    target->Flush();
    if (UpdateDisplayCopy(cairo_get_target(out))) {
        m_display_copy->Show(out, m_origin);
        return true;
    }
    cairo_save(out);
    cairo_set_source_surface(out, m_surface.get(), 0, 0);
    cairo_set_operator(out, m_transparent ? CAIRO_OPERATOR_OVER : CAIRO_OPERATOR_SOURCE);
    cairo_rectangle(out, 0, 0, m_width, m_height);
    cairo_fill(out);
    cairo_restore(out);
    return true;
}

bool CChartPicture::ShownAsIs() const
{
    return m_display_copy && m_moved == 0 && std::find(m_changed.begin(), m_changed.end(), 1) == m_changed.end();
}

wxImage CChartPicture::ToImage() const
{
    if (!m_surface)
        return wxImage();
    wxImage image(m_width, m_height, false);
    if (m_transparent)
        image.InitAlpha();
    const TracePixels pixels = Pixels();
    unsigned char* rgb = image.GetData();
    unsigned char* alpha = m_transparent ? image.GetAlpha() : nullptr;
    for (int y = 0; y < m_height; ++y) {
        const uint32_t* row = pixels.Row(y);
        for (int x = 0; x < m_width; ++x, rgb += 3) {
            // The dense traces write opaque pixels only, so that premultiplied colours are
            // the colours themselves.
            rgb[0] = static_cast<unsigned char>(row[x] >> 16);
            rgb[1] = static_cast<unsigned char>(row[x] >> 8);
            rgb[2] = static_cast<unsigned char>(row[x]);
            if (alpha)
                *alpha++ = static_cast<unsigned char>(row[x] >> 24);
        }
    }
    return image;
}

bool CChartPicture::DrawOnto(wxGraphicsContext* target, int width, int height, uint32_t colour,
                             const std::function<void(wxGraphicsContext*)>& draw, bool fill)
{
    if (!target || width <= 0 || height <= 0 || target->GetRenderer() != wxGraphicsRenderer::GetCairoRenderer())
        return false;
    cairo_t* cr = static_cast<cairo_t*>(target->GetNativeContext());
    if (!cr)
        return false;
    target->Flush();
    const TracePixels pixels = DirectPixels(cr, width, height);
    if (!pixels.data || pixels.width != width || pixels.height != height)
        return false;
    if (fill) {
        FillPixels(pixels, 0xff000000u | colour);
        cairo_surface_mark_dirty_rectangle(cairo_get_target(cr), 0, 0, width, height);
    }
    target->SetAntialiasMode(wxANTIALIAS_NONE);
    target->SetInterpolationQuality(wxINTERPOLATION_FAST);
    draw(target);
    target->Flush();
    return true;
}

bool CChartPicture::WriteOnto(wxGraphicsContext* target, int width, int height,
                              const std::function<void(const TracePixels&)>& write)
{
    if (!target || width <= 0 || height <= 0)
        return false;
    cairo_t* cr = target->GetRenderer() == wxGraphicsRenderer::GetCairoRenderer()
                      ? static_cast<cairo_t*>(target->GetNativeContext())
                      : nullptr;
    if (cr) {
        target->Flush();
        const TracePixels direct = DirectPixels(cr, width, height);
        if (direct.data) {
            write(direct);
            cairo_surface_mark_dirty_rectangle(cairo_get_target(cr), 0, 0, direct.width, direct.height);
            return true;
        }
    }
    // One overlay for every chart: the GUI thread draws one chart at a time.
    static CChartPicture overlay(true);
    if (!overlay.Ensure(width, height))
        return false;
    overlay.Clear();
    write(overlay.Pixels());
    overlay.Changed();
    if (cr)
        return overlay.PaintOnto(target);
    target->DrawBitmap(wxBitmap(overlay.ToImage()), 0, 0, width, height);
    return true;
}

int64_t CChartPicture::ColumnsSent()
{
    return g_columns_sent.load(std::memory_order_relaxed);
}
