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

void WriteLinePixels(const std::vector<LinePixel>& vertices, uint32_t colour, const TracePixels& pixels)
{
    if (!pixels.data || pixels.width <= 0 || pixels.height <= 0)
        return;
    const uint32_t value = colour | LINE_OPAQUE;
    const auto width = uint32_t(pixels.width);
    const auto height = uint32_t(pixels.height);
    auto put = [&](int32_t x, int32_t y) {
        // Negative coordinates wrap to large unsigned ones: one test per side.
        if (uint32_t(x) < width && uint32_t(y) < height)
            pixels.Row(y)[x] = value;
    };
    bool joined = false;
    LinePixel last{0, 0};
    for (const LinePixel& v : vertices) {
        if (v.x == LINE_BREAK) {
            joined = false;
            continue;
        }
        if (!joined) {
            put(v.x, v.y);
            last = v;
            joined = true;
            continue;
        }
        const int32_t dx = v.x - last.x;
        const int32_t dy = v.y - last.y;
        const int32_t steps = std::max(std::abs(dx), std::abs(dy));
        if (steps == 0)
            continue;
        if (steps == 1) {
            put(v.x, v.y);
        } else {
            // Fixed point with 16 fraction bits, from the pixel centre (multiplied, not
            // shifted: the coordinates and steps can be negative).
            const int64_t one = int64_t(1) << 16;
            const int64_t sx = int64_t(dx) * one / steps;
            const int64_t sy = int64_t(dy) * one / steps;
            const int64_t fx = int64_t(last.x) * one + one / 2;
            const int64_t fy = int64_t(last.y) * one + one / 2;
            // Only the steps that land inside the picture are taken: a line through points far
            // outside it (a range narrower than the values) would step through every pixel
            // out there.
            StepRange range{1, int64_t(steps) - 1};
            KeepInside(range, fx, sx, int64_t(width) << 16);
            KeepInside(range, fy, sy, int64_t(height) << 16);
            for (int64_t s = range.first; s <= range.last; ++s)
                put(int32_t((fx + s * sx) >> 16), int32_t((fy + s * sy) >> 16));
            put(v.x, v.y);
        }
        last = v;
    }
}

} // namespace zvochart
