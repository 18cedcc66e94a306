// A chart's kept picture: its copy on the display's side after shifts and changed columns,
// and dense traces laid onto every kind of target alike.
#include "BaseChartPixels.h"

#include "CChartPicture.h"
#include "ZvoChartDrawing.h"

#include <gtest/gtest.h>
#include <wx/brush.h>
#include <wx/graphics.h>
#include <wx/pen.h>

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

using namespace charttest;

namespace {

// A surface that is no image (as a window's is), read back through an image; or an image.
class RecordedTarget
{
public:
    RecordedTarget(int width, int height, bool image = false) : m_width(width), m_height(height)
    {
        const cairo_rectangle_t extents{0, 0, static_cast<double>(width), static_cast<double>(height)};
        m_surface = image ? cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height)
                          : cairo_recording_surface_create(CAIRO_CONTENT_COLOR, &extents);
        m_cr = cairo_create(m_surface);
        cairo_set_source_rgb(m_cr, 1, 1, 1);
        cairo_paint(m_cr);
        m_gc.reset(wxGraphicsRenderer::GetCairoRenderer()->CreateContextFromNativeContext(m_cr));
        m_gc->SetAntialiasMode(wxANTIALIAS_NONE);
    }
    ~RecordedTarget()
    {
        m_gc.reset();
        cairo_destroy(m_cr);
        cairo_surface_destroy(m_surface);
    }
    wxGraphicsContext* Context() const { return m_gc.get(); }
    // Pixel (x, y) as 0xRRGGBB.
    std::vector<uint32_t> Pixels()
    {
        m_gc->Flush();
        cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_RGB24, m_width, m_height);
        cairo_t* cr = cairo_create(image);
        cairo_set_source_surface(cr, m_surface, 0, 0);
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        cairo_paint(cr);
        cairo_destroy(cr);
        cairo_surface_flush(image);
        std::vector<uint32_t> pixels;
        const unsigned char* data = cairo_image_surface_get_data(image);
        const int stride = cairo_image_surface_get_stride(image);
        for (int y = 0; y < m_height; ++y)
            for (int x = 0; x < m_width; ++x)
                pixels.push_back(reinterpret_cast<const uint32_t*>(data + y * stride)[x] & 0xffffffu);
        cairo_surface_destroy(image);
        return pixels;
    }

private:
    int m_width;
    int m_height;
    cairo_surface_t* m_surface;
    cairo_t* m_cr;
    std::unique_ptr<wxGraphicsContext> m_gc;
};

std::vector<uint32_t> PicturePixels(const CChartPicture& picture)
{
    const TracePixels pixels = picture.Pixels();
    std::vector<uint32_t> all;
    for (int y = 0; y < pixels.height; ++y)
        for (int x = 0; x < pixels.width; ++x)
            all.push_back(pixels.Row(y)[x] & 0xffffffu);
    return all;
}

std::vector<uint32_t> ImagePixels(const wxImage& image)
{
    std::vector<uint32_t> all;
    for (int y = 0; y < image.GetHeight(); ++y)
        for (int x = 0; x < image.GetWidth(); ++x)
            all.push_back((uint32_t{image.GetRed(x, y)} << 16) | (uint32_t{image.GetGreen(x, y)} << 8) |
                          image.GetBlue(x, y));
    return all;
}

} // namespace

// Painted onto a surface that is no image, the picture keeps a copy on that side (and in
// memory where the copies are kept there, onto a target of any kind): after shifts, columns
// written and columns left alone, each paint shows the picture as it is, and sends only the
// columns that changed since the paint before; a shifted picture is shown from further on
// in the copy, round its end. Columns sent ahead of a paint are not sent again by it.
class ChartPictureCopies : public ::testing::TestWithParam<bool>
{
};

TEST_P(ChartPictureCopies, TheDisplaysCopyShowsThePictureAndOnlyChangedColumnsAreSent)
{
    constexpr int W = 60;
    constexpr int H = 12;
    const bool in_memory = GetParam();
    std::mt19937 random(4);
    std::uniform_int_distribution<uint32_t> colour(0, 0xffffffu);
    CChartPicture picture(false, in_memory ? zvochart::MemoryCopies() : zvochart::DisplaySideCopies());
    ASSERT_TRUE(picture.Ensure(W, H));
    const auto write = [&](int from, int to) {
        const TracePixels pixels = picture.Pixels();
        for (int x = from; x < to; ++x) {
            const uint32_t c = 0xff000000u | colour(random);
            for (int y = 0; y < H; ++y)
                pixels.Row(y)[x] = y % 3 == 0 ? c : 0xff000000u | colour(random);
        }
        picture.Changed(from, to);
    };
    write(0, W);
    // Before any paint there is no copy to send to.
    {
        const int64_t before = CChartPicture::ColumnsSent();
        EXPECT_FALSE(picture.SendToDisplay());
        EXPECT_EQ(CChartPicture::ColumnsSent(), before);
    }
    struct Pass
    {
        int shift;
        std::vector<std::pair<int, int>> written;
        int sent;
        // The changed columns sent ahead of the paint.
        bool ahead = false;
    };
    const std::vector<Pass> passes = {
        {0, {}, W},           // the first paint sends everything
        {0, {}, 0},           // nothing changed
        {3, {{W - 3, W}}, 3}, // a live pass: the new columns
        {1, {{W - 1, W}, {10, 12}}, 3},
        {5, {{W - 5, W}, {0, 1}, {W - 9, W - 7}}, 8},
        {0, {{20, 21}}, 1},
        {W - 1, {{1, W}}, W - 1}, // all but one column moved away
        {2, {}, 2},               // the freed columns are sent though none was written
        {W - 2, {}, W - 2},       // more than once round the copy's ring since it began
        {7, {{3, 5}}, 9},
        {W / 2, {{0, 2}, {W / 2 - 1, W / 2 + 1}}, W / 2 + 3},
        {0, {{0, W}}, W, true},
        {4, {{W - 4, W}, {30, 33}}, 7, true},
        {0, {}, 0, true},
        {6, {{W - 6, W}}, 6},
    };
    for (size_t i = 0; i < passes.size(); ++i) {
        SCOPED_TRACE("pass " + std::to_string(i));
        const Pass& pass = passes[i];
        picture.ShiftLeft(pass.shift);
        for (const auto& [from, to] : pass.written)
            write(from, to);
        RecordedTarget target(W, H, in_memory);
        int64_t before = CChartPicture::ColumnsSent();
        if (pass.ahead) {
            EXPECT_TRUE(picture.SendToDisplay());
            EXPECT_EQ(CChartPicture::ColumnsSent() - before, pass.sent);
            before = CChartPicture::ColumnsSent();
        }
        ASSERT_TRUE(picture.PaintOnto(target.Context()));
        EXPECT_EQ(CChartPicture::ColumnsSent() - before, pass.ahead ? 0 : pass.sent);
        EXPECT_EQ(target.Pixels(), PicturePixels(picture));
    }
    // A new size starts the copy anew.
    ASSERT_TRUE(picture.Ensure(W / 2, H));
    write(0, W / 2);
    RecordedTarget target(W / 2, H, in_memory);
    const int64_t before = CChartPicture::ColumnsSent();
    ASSERT_TRUE(picture.PaintOnto(target.Context()));
    EXPECT_EQ(CChartPicture::ColumnsSent() - before, W / 2);
    EXPECT_EQ(target.Pixels(), PicturePixels(picture));
}

INSTANTIATE_TEST_SUITE_P(OnTheDisplaysSideAndInMemory, ChartPictureCopies, ::testing::Bool());

// A picture shifted left starts further on in its pixels instead of moving them, and moves
// them back once at the end of its room: after shifts of every size, more than twice
// through that room, it holds what moving every row holds (the columns that came free what
// they held), draws and takes columns where it now is, and its image and paints show it.
TEST(ChartPicture, AShiftedPictureHoldsWhatMovingEveryRowHolds)
{
    constexpr int W = 40;
    constexpr int H = 6;
    std::mt19937 random(9);
    std::uniform_int_distribution<uint32_t> colour(0, 0xffffffu);
    CChartPicture picture;
    ASSERT_TRUE(picture.Ensure(W, H));
    std::vector<uint32_t> truth(W * H);
    {
        const TracePixels pixels = picture.Pixels();
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x)
                pixels.Row(y)[x] = 0xff000000u | (truth[y * W + x] = colour(random));
        picture.Changed();
    }
    CChartPicture grid;
    ASSERT_TRUE(grid.Ensure(W, H));
    grid.Fill(0x102030u);
    const std::vector<int> shifts = {1, 3, 7, 20, 39, 1, 1, 12, 25, 5, 5, 5, 5, 5, 5, 5, 5, 30, 2, 38};
    for (size_t i = 0; i < shifts.size(); ++i) {
        SCOPED_TRACE("shift " + std::to_string(i) + " by " + std::to_string(shifts[i]));
        const int shift = shifts[i];
        picture.ShiftLeft(shift);
        for (int y = 0; y < H; ++y)
            std::copy(truth.begin() + y * W + shift, truth.begin() + (y + 1) * W, truth.begin() + y * W);
        EXPECT_EQ(PicturePixels(picture), truth);
        // A column written, a bar drawn and a column taken from another picture, where
        // the picture now is.
        const int written = static_cast<int>(i * 7) % W;
        const uint32_t c = colour(random);
        const TracePixels pixels = picture.Pixels();
        for (int y = 0; y < H; ++y)
            pixels.Row(y)[written] = 0xff000000u | (truth[y * W + written] = c);
        picture.Changed(written, written + 1);
        const int bar = static_cast<int>(i * 5) % (W - 3);
        const uint32_t b = colour(random);
        ASSERT_TRUE(picture.Draw(
            [&](wxGraphicsContext* gc) {
                gc->SetPen(*wxTRANSPARENT_PEN);
                gc->SetBrush(wxBrush(wxColour(b >> 16, (b >> 8) & 0xff, b & 0xff)));
                gc->DrawRectangle(bar, 0, 3, H);
            },
            false));
        const int taken = (written + 11) % W;
        picture.CopyColumns(grid, taken, taken + 1);
        for (int y = 0; y < H; ++y) {
            std::fill_n(truth.begin() + y * W + bar, 3, b);
            truth[y * W + taken] = 0x102030u;
        }
        EXPECT_EQ(PicturePixels(picture), truth);
        EXPECT_EQ(ImagePixels(picture.ToImage()), truth);
        RecordedTarget image(W, H, true);
        ASSERT_TRUE(picture.PaintOnto(image.Context()));
        EXPECT_EQ(image.Pixels(), truth);
    }
}

// A transparent picture laid over an opaque one gives the pixels of the drawing library
// painting it over them: clear, opaque and partly covering pixels of every coverage, over
// a picture of another size (only where both reach).
TEST(ChartPicture, APictureLaidOverAnotherHoldsWhatPaintingItOverThemHolds)
{
    constexpr int W = 64;
    constexpr int H = 40;
    std::mt19937 random(17);
    std::uniform_int_distribution<uint32_t> byte(0, 255);
    CChartPicture under;
    ASSERT_TRUE(under.Ensure(W, H));
    CChartPicture over(true);
    ASSERT_TRUE(over.Ensure(W + 5, H - 7));
    const TracePixels below = under.Pixels();
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
            below.Row(y)[x] = 0xff000000u | (byte(random) << 16) | (byte(random) << 8) | byte(random);
    under.Changed();
    const TracePixels above = over.Pixels();
    for (int y = 0; y < above.height; ++y)
        for (int x = 0; x < above.width; ++x) {
            const uint32_t kind = (x + 3 * y) % 4;
            const uint32_t alpha = kind == 0 ? 0 : kind == 1 ? 255 : byte(random);
            // Premultiplied: no channel above the coverage.
            const auto channel = [&] { return alpha == 0 ? 0u : byte(random) % (alpha + 1); };
            above.Row(y)[x] = (alpha << 24) | (channel() << 16) | (channel() << 8) | channel();
        }
    over.Changed();
    // The truth: the drawing library's own painting of the same pixels.
    cairo_surface_t* target = cairo_image_surface_create(CAIRO_FORMAT_RGB24, W, H);
    cairo_surface_t* source = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, above.width, above.height);
    const auto copy_into = [](cairo_surface_t* surface, const TracePixels& pixels) {
        cairo_surface_flush(surface);
        unsigned char* data = cairo_image_surface_get_data(surface);
        const int stride = cairo_image_surface_get_stride(surface);
        for (int y = 0; y < pixels.height; ++y)
            std::copy_n(pixels.Row(y), pixels.width, reinterpret_cast<uint32_t*>(data + y * stride));
        cairo_surface_mark_dirty(surface);
    };
    copy_into(target, below);
    copy_into(source, above);
    cairo_t* cr = cairo_create(target);
    cairo_set_source_surface(cr, source, 0, 0);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_flush(target);
    std::vector<uint32_t> truth;
    const unsigned char* data = cairo_image_surface_get_data(target);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
            truth.push_back(reinterpret_cast<const uint32_t*>(data + y * cairo_image_surface_get_stride(target))[x] &
                            0xffffffu);
    cairo_surface_destroy(source);
    cairo_surface_destroy(target);
    under.LayOver(over);
    EXPECT_EQ(PicturePixels(under), truth);
}

// Dense traces are written straight into an image the context draws on, and laid over any
// other target through a transparent picture: the pixels are the same, a clip holds them
// to its area, and a translated context moves them.
TEST(ChartPicture, DenseTracesLookTheSameOnEveryKindOfTarget)
{
    constexpr int W = 120;
    constexpr int H = 50;
    zvochart::ChartTraceVertices trace;
    const int n = 3000;
    for (int k = 0; k < n; ++k)
        trace.points.emplace_back(k * (W - 1.0) / (n - 1), 25 + 20 * std::sin(k * 0.01) + (k % 50 == 0 ? 4 : 0));
    trace.dense = true;
    const auto draw = [&](wxGraphicsContext* gc) { zvochart::DrawTraces(gc, {trace}, TRACE_COLOUR, 1, W, H); };
    const uint32_t trace_rgb =
        (uint32_t{TRACE_COLOUR.Red()} << 16) | (uint32_t{TRACE_COLOUR.Green()} << 8) | TRACE_COLOUR.Blue();

    const std::vector<uint32_t> bitmap = ImagePixels(PaintOnWhite(W, H, draw));
    CChartPicture own;
    ASSERT_TRUE(own.Ensure(W, H));
    own.Fill(0xffffffu);
    ASSERT_TRUE(own.Draw(draw, true));
    EXPECT_EQ(PicturePixels(own), bitmap);
    EXPECT_GT(std::count(bitmap.begin(), bitmap.end(), trace_rgb), W);

    RecordedTarget recorded(W, H);
    recorded.Context()->EnableOffset(true);
    draw(recorded.Context());
    EXPECT_EQ(recorded.Pixels(), bitmap);

    RecordedTarget clipped(W, H);
    clipped.Context()->EnableOffset(true);
    clipped.Context()->Clip(W / 2, 0, W / 2, H);
    draw(clipped.Context());
    const std::vector<uint32_t> half = clipped.Pixels();
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
            ASSERT_EQ(half[y * W + x], x < W / 2 ? 0xffffffu : bitmap[y * W + x]) << x << ", " << y;

    const std::vector<uint32_t> moved = ImagePixels(PaintOnWhite(W, H, [&](wxGraphicsContext* gc) {
        gc->Translate(7, 3);
        draw(gc);
    }));
    for (int y = 3; y < H; ++y)
        for (int x = 7; x < W; ++x)
            ASSERT_EQ(moved[y * W + x], bitmap[(y - 3) * W + x - 7]) << x << ", " << y;
}
