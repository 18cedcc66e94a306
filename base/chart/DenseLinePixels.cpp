// A 1-pixel line written into a picture's pixels.
#include "DenseLinePixels.h"

#include <algorithm>
#include <cstdlib>

namespace zvochart {

namespace {

constexpr uint32_t LINE_OPAQUE = 0xff000000u;

} // namespace

namespace {

// The steps first ... last of a line, both included (none when first > last).
struct StepRange
{
    int64_t first;
    int64_t last;
};

int64_t FloorDiv(int64_t a, int64_t b)
{
    const int64_t q = a / b;
    return (a % b != 0 && ((a < 0) != (b < 0))) ? q - 1 : q;
}

int64_t CeilDiv(int64_t a, int64_t b)
{
    const int64_t q = a / b;
    return (a % b != 0 && ((a < 0) == (b < 0))) ? q + 1 : q;
}

// Narrows the range to the steps s whose coordinate start + s × step lies in 0 ... end − 1.
void KeepInside(StepRange& range, int64_t start, int64_t step, int64_t end)
{
    if (step == 0) {
        if (start < 0 || start >= end)
            range.last = range.first - 1;
        return;
    }
    const int64_t low = step > 0 ? CeilDiv(-start, step) : CeilDiv(end - 1 - start, step);
    const int64_t high = step > 0 ? FloorDiv(end - 1 - start, step) : FloorDiv(-start, step);
    range.first = std::max(range.first, low);
    range.last = std::min(range.last, high);
}

} // namespace

namespace {

// Where a walk along a line stands: whether it has a vertex to go on from, and that vertex.
struct LineWalk
{
    bool joined = false;
    LinePixel last{0, 0};
};

// Walks the line on to the vertex by 1-pixel steps, calling put(x, y) for every pixel of it
// inside a picture of width × height (and only those); a break mark breaks the line.
template <class Put> inline void WalkTo(LineWalk& walk, const LinePixel& v, uint32_t width, uint32_t height, Put& put)
{
    auto inside = [&](int32_t x, int32_t y) {
        // Negative coordinates wrap to large unsigned ones: one test per side.
        if (uint32_t(x) < width && uint32_t(y) < height)
            put(x, y);
    };
    if (v.x == LINE_BREAK) {
        walk.joined = false;
        return;
    }
    const LinePixel last = walk.last;
    walk.last = v;
    if (!walk.joined) {
        inside(v.x, v.y);
        walk.joined = true;
        return;
    }
    const int32_t dx = v.x - last.x;
    const int32_t dy = v.y - last.y;
    const int32_t steps = std::max(std::abs(dx), std::abs(dy));
    if (steps == 0)
        return;
    if (steps == 1) {
        inside(v.x, v.y);
        return;
    }
    // Fixed point with 16 fraction bits, from the pixel centre (multiplied, not shifted: the
    // coordinates and steps can be negative).
    const int64_t one = int64_t(1) << 16;
    const int64_t sx = int64_t(dx) * one / steps;
    const int64_t sy = int64_t(dy) * one / steps;
    const int64_t fx = int64_t(last.x) * one + one / 2;
    const int64_t fy = int64_t(last.y) * one + one / 2;
    StepRange range{1, int64_t(steps) - 1};
    // Only the steps that land inside the picture are taken: a line through points far outside
    // it (a range narrower than the values) would step through every pixel out there. Between
    // two ends inside it every step is inside.
    if (!(uint32_t(last.x) < width && uint32_t(last.y) < height && uint32_t(v.x) < width && uint32_t(v.y) < height)) {
        KeepInside(range, fx, sx, int64_t(width) << 16);
        KeepInside(range, fy, sy, int64_t(height) << 16);
    }
    for (int64_t s = range.first; s <= range.last; ++s)
        inside(int32_t((fx + s * sx) >> 16), int32_t((fy + s * sy) >> 16));
    inside(v.x, v.y);
}

template <class Put>
void WalkLinePixels(const std::vector<LinePixel>& vertices, uint32_t width, uint32_t height, Put put)
{
    LineWalk walk;
    for (const LinePixel& v : vertices)
        WalkTo(walk, v, width, height, put);
}

} // namespace

void WriteLinePixels(const std::vector<LinePixel>& vertices, uint32_t colour, const TracePixels& pixels)
{
    if (!pixels.data || pixels.width <= 0 || pixels.height <= 0)
        return;
    const uint32_t value = colour | LINE_OPAQUE;
    WalkLinePixels(vertices, uint32_t(pixels.width), uint32_t(pixels.height),
                   [&](int32_t x, int32_t y) { pixels.Row(y)[x] = value; });
}

namespace {

void CollectMask(const std::vector<unsigned char>& mask, int width, int height, std::vector<LinePixel>& covered)
{
    const auto w = size_t(width);
    for (int y = 0; y < height; ++y) {
        const unsigned char* row = mask.data() + size_t(y) * w;
        for (int x = 0; x < width; ++x)
            if (row[x])
                covered.push_back({x, y});
    }
}

} // namespace

void CoveredLinePixels(const std::vector<LinePixel>& vertices, int width, int height, std::vector<LinePixel>& covered)
{
    covered.clear();
    if (width <= 0 || height <= 0)
        return;
    const auto w = size_t(width);
    std::vector<unsigned char> mask(w * size_t(height), 0);
    WalkLinePixels(vertices, uint32_t(width), uint32_t(height),
                   [&](int32_t x, int32_t y) { mask[size_t(y) * w + size_t(x)] = 1; });
    CollectMask(mask, width, height, covered);
}

void CoveredPointLinePixels(const std::vector<wxPoint2DDouble>& points, double scale_x, double scale_y, double centre,
                            int width, int height, std::vector<LinePixel>& covered)
{
    covered.clear();
    if (width <= 0 || height <= 0)
        return;
    const auto w = size_t(width);
    std::vector<unsigned char> mask(w * size_t(height), 0);
    auto put = [&](int32_t x, int32_t y) { mask[size_t(y) * w + size_t(x)] = 1; };
    LineWalk walk;
    for (const wxPoint2DDouble& p : points)
        WalkTo(walk, PixelOf(p.m_x * scale_x + centre, (1.0 - p.m_y) * scale_y + centre), uint32_t(width),
               uint32_t(height), put);
    CollectMask(mask, width, height, covered);
}

void CoveredDotPixels(const std::vector<wxPoint2DDouble>& points, double scale_x, double scale_y, double reach,
                      int width, int height, std::vector<LinePixel>& covered)
{
    covered.clear();
    if (width <= 0 || height <= 0 || !(reach > 0.0))
        return;
    const auto w = size_t(width);
    std::vector<unsigned char> mask(w * size_t(height), 0);
    const double reach2 = reach * reach;
    for (const wxPoint2DDouble& p : points) {
        const double cx = p.m_x * scale_x;
        const double cy = (1.0 - p.m_y) * scale_y;
        if (!(cx > -reach && cx < width + reach && cy > -reach && cy < height + reach))
            continue;
        // The pixels whose centres (x + ½, y + ½) can lie within reach.
        const int x0 = std::max(0, PixelIndex(cx - reach - 0.5) + 1);
        const int x1 = std::min(width - 1, PixelIndex(cx + reach - 0.5));
        const int y0 = std::max(0, PixelIndex(cy - reach - 0.5) + 1);
        const int y1 = std::min(height - 1, PixelIndex(cy + reach - 0.5));
        for (int y = y0; y <= y1; ++y) {
            const double dy = y + 0.5 - cy;
            unsigned char* row = mask.data() + size_t(y) * w;
            for (int x = x0; x <= x1; ++x) {
                const double dx = x + 0.5 - cx;
                if (dx * dx + dy * dy < reach2)
                    row[x] = 1;
            }
        }
    }
    CollectMask(mask, width, height, covered);
}

void WriteCoveredPixels(const std::vector<LinePixel>& covered, uint32_t colour, const TracePixels& pixels)
{
    if (!pixels.data)
        return;
    const uint32_t value = colour | LINE_OPAQUE;
    const auto width = uint32_t(pixels.width);
    const auto height = uint32_t(pixels.height);
    for (const LinePixel& p : covered)
        if (uint32_t(p.x) < width && uint32_t(p.y) < height)
            pixels.Row(p.y)[p.x] = value;
}

} // namespace zvochart
