// A 1-pixel line written into a picture's pixels.
#include "DenseLinePixels.h"

#include <algorithm>
#include <cstdlib>

namespace zvochart {

namespace {

constexpr uint32_t LINE_OPAQUE = 0xff000000u;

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
            // Fixed point with 16 fraction bits, from the pixel centre.
            const int64_t sx = (int64_t(dx) << 16) / steps;
            const int64_t sy = (int64_t(dy) << 16) / steps;
            int64_t fx = (int64_t(last.x) << 16) + 0x8000;
            int64_t fy = (int64_t(last.y) << 16) + 0x8000;
            for (int32_t s = 1; s < steps; ++s) {
                fx += sx;
                fy += sy;
                put(int32_t(fx >> 16), int32_t(fy >> 16));
            }
            put(v.x, v.y);
        }
        last = v;
    }
}

} // namespace zvochart
