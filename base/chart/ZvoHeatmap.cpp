/*
 * Makes stamps and maps of float weights, adds stamps into maps, and builds a colour scale at
 * compile time. A caller makes one map and a stamp, adds the stamp once per point, reads the sums
 * from the map and frees both. Weights of overlapping stamps add up without a limit, so a reader
 * has to scale them itself. Structures and buffers come from malloc and calloc and must go back
 * through the matching free functions, not delete.
 */
#include "ZvoHeatmap.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>

namespace {

constexpr size_t HEATMAP_SCALE_COLOURS = 1025;

// The colours the default scale passes through, at their entries; the entries between two
// of them are interpolated linearly, each channel rounded to the nearest integer.
struct CHeatmapAnchor
{
    int entry;
    int red;
    int green;
    int blue;
};

// Entries must rise strictly, because BuildHeatmapScale divides by the difference of neighbours,
// and the last must stay below HEATMAP_SCALE_COLOURS. The first is 1, which leaves entry 0
// untouched.
constexpr CHeatmapAnchor HEATMAP_SCALE_ANCHORS[] = {
    {1, 94, 79, 162},     {64, 56, 120, 185},  {128, 10, 149, 191}, {256, 129, 204, 163},
    {512, 240, 236, 147}, {768, 249, 149, 82}, {1000, 168, 17, 68}, {1024, 158, 1, 66},
};

constexpr int HeatmapInterpolate(int from, int to, int step, int steps)
{
    // Rounded half away from zero, in integers so that the table is a constant.
    const int scaled = (to - from) * step * 2;
    // Integer division cuts towards zero, so a falling channel is negated, rounded and negated
    // back. From 94 to 56 over 63 steps, step 1 has scaled = -76, then -((76 + 63) / 126) = -1,
    // giving 93.
    const int rounded = scaled >= 0 ? (scaled + steps) / (2 * steps) : -((-scaled + steps) / (2 * steps));
    return from + rounded;
}

constexpr std::array<unsigned char, HEATMAP_SCALE_COLOURS * 4> BuildHeatmapScale()
{
    std::array<unsigned char, HEATMAP_SCALE_COLOURS * 4> table{};
    // Entry 0 stays black and fully transparent.
    const size_t anchors = sizeof(HEATMAP_SCALE_ANCHORS) / sizeof(HEATMAP_SCALE_ANCHORS[0]);
    for (size_t a = 0; a + 1 < anchors; ++a) {
        const CHeatmapAnchor& lo = HEATMAP_SCALE_ANCHORS[a];
        const CHeatmapAnchor& hi = HEATMAP_SCALE_ANCHORS[a + 1];
        const int steps = hi.entry - lo.entry;
        // The end is included, so an inner anchor is written by both of its segments, with the
        // same colour each time; this way the last anchor needs no step of its own.
        for (int entry = lo.entry; entry <= hi.entry; ++entry) {
            const int step = entry - lo.entry;
            const size_t at = static_cast<size_t>(entry) * 4;
            table[at] = static_cast<unsigned char>(HeatmapInterpolate(lo.red, hi.red, step, steps));
            table[at + 1] = static_cast<unsigned char>(HeatmapInterpolate(lo.green, hi.green, step, steps));
            table[at + 2] = static_cast<unsigned char>(HeatmapInterpolate(lo.blue, hi.blue, step, steps));
            table[at + 3] = 255;
        }
    }
    return table;
}

constexpr std::array<unsigned char, HEATMAP_SCALE_COLOURS* 4> HEATMAP_SCALE_TABLE = BuildHeatmapScale();
constexpr heatmap_colorscheme_t HEATMAP_SCALE = {HEATMAP_SCALE_TABLE.data(), HEATMAP_SCALE_COLOURS};

} // namespace

const heatmap_colorscheme_t* const heatmap_cs_default = &HEATMAP_SCALE;

heatmap_stamp_t* heatmap_stamp_gen(unsigned r)
{
    // A side of 2r + 1 must fit, and so must its square of values.
    if (r > 4096)
        return nullptr;
    // At the largest radius the side is 8193 and the buffer about 268 million bytes, which even a
    // 32-bit size_t holds.
    const unsigned side = 2 * r + 1;
    auto* stamp = static_cast<heatmap_stamp_t*>(std::malloc(sizeof(heatmap_stamp_t)));
    if (!stamp)
        return nullptr;
    stamp->buf = static_cast<float*>(std::calloc(static_cast<size_t>(side) * side, sizeof(float)));
    if (!stamp->buf) {
        std::free(stamp);
        return nullptr;
    }
    stamp->w = side;
    stamp->h = side;
    // With r + 1 as the reach, points at distance r still weigh something: for r = 1 the centre is
    // 1, its direct neighbours 0.5 and the corners about 0.29. It also keeps the divisor above 0
    // for r = 0, whose stamp is a single 1.
    const double reach = static_cast<double>(r) + 1.0;
    for (unsigned y = 0; y < side; ++y) {
        for (unsigned x = 0; x < side; ++x) {
            const double dx = static_cast<double>(x) - r;
            const double dy = static_cast<double>(y) - r;
            const double weight = 1.0 - std::sqrt(dx * dx + dy * dy) / reach;
            stamp->buf[static_cast<size_t>(y) * side + x] = weight > 0.0 ? static_cast<float>(weight) : 0.0f;
        }
    }
    return stamp;
}

void heatmap_stamp_free(heatmap_stamp_t* stamp)
{
    if (!stamp)
        return;
    // The buffer goes first, as its address is read from the structure.
    std::free(stamp->buf);
    std::free(stamp);
}

heatmap_t* heatmap_new(unsigned w, unsigned h)
{
    // Dividing the limit instead of multiplying the sides keeps the test itself from overflowing;
    // the zero tests must come first, since h is a divisor.
    if (w == 0 || h == 0 || static_cast<size_t>(w) > std::numeric_limits<size_t>::max() / sizeof(float) / h)
        return nullptr;
    auto* map = static_cast<heatmap_t*>(std::malloc(sizeof(heatmap_t)));
    if (!map)
        return nullptr;
    map->buf = static_cast<float*>(std::calloc(static_cast<size_t>(w) * h, sizeof(float)));
    if (!map->buf) {
        std::free(map);
        return nullptr;
    }
    map->w = w;
    map->h = h;
    return map;
}

void heatmap_free(heatmap_t* map)
{
    if (!map)
        return;
    std::free(map->buf);
    std::free(map);
}

void heatmap_add_point_with_stamp(heatmap_t* map, unsigned x, unsigned y, const heatmap_stamp_t* stamp)
{
    if (!map || !stamp || x >= map->w || y >= map->h)
        return;
    // The stamp's centre lands on (x, y); rows and columns outside the map are cut off.
    const int64_t half_w = stamp->w / 2;
    const int64_t half_h = stamp->h / 2;
    // Signed 64-bit, because the corner can lie outside the map. A stamp 5 wide at x = 1 has left
    // = -1, so its column 0 is skipped and columns 1 to 4 land on map columns 0 to 3.
    const int64_t left = static_cast<int64_t>(x) - half_w;
    const int64_t top = static_cast<int64_t>(y) - half_h;
    const int64_t first_col = left < 0 ? -left : 0;
    const int64_t first_row = top < 0 ? -top : 0;
    // Ends are in stamp columns and rows: at x = 9 in a map 10 wide, left is 7 and only the first
    // 3 of 5 columns are added.
    const int64_t end_col = std::min<int64_t>(stamp->w, static_cast<int64_t>(map->w) - left);
    const int64_t end_row = std::min<int64_t>(stamp->h, static_cast<int64_t>(map->h) - top);
    for (int64_t row = first_row; row < end_row; ++row) {
        float* target = map->buf + (top + row) * static_cast<int64_t>(map->w) + left;
        const float* source = stamp->buf + row * static_cast<int64_t>(stamp->w);
        for (int64_t col = first_col; col < end_col; ++col)
            target[col] += source[col];
    }
}
