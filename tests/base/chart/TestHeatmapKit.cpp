// The heat-map kit: the stamp's weights, points cut at and beyond the map's edges, the
// map's layout, and the default scale's anchors and smoothness.
#include "ZvoHeatmap.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <numeric>
#include <vector>

namespace {

float HeatmapValue(const heatmap_t& map, unsigned x, unsigned y)
{
    return map.buf[static_cast<size_t>(y) * map.w + x];
}

TEST(HeatmapKit, StampOfRadius16WeighsOneMinusDistanceOver17)
{
    heatmap_stamp_t* stamp = heatmap_stamp_gen(16);
    ASSERT_NE(stamp, nullptr);
    EXPECT_EQ(stamp->w, 33u);
    EXPECT_EQ(stamp->h, 33u);
    struct Case
    {
        int dx;
        int dy;
        float weight;
    };
    const Case cases[] = {
        {0, 0, 1.0f},
        {3, 4, 1.0f - 5.0f / 17.0f},
        {-16, 0, 1.0f / 17.0f},
        {0, 16, 1.0f / 17.0f},
        {8, -15, 0.0f}, // exactly 17 away
        {12, 12, 1.0f - std::sqrt(288.0f) / 17.0f},
        {16, 16, 0.0f}, // the corners lie beyond the reach
        {-13, 11, 0.0f},
    };
    for (const Case& c : cases) {
        const float weight = stamp->buf[static_cast<size_t>(16 + c.dy) * 33 + static_cast<size_t>(16 + c.dx)];
        EXPECT_NEAR(weight, c.weight, 1e-6f) << c.dx << "," << c.dy;
        EXPECT_GE(weight, 0.0f);
    }
    heatmap_stamp_free(stamp);
    heatmap_stamp_free(nullptr);
}

TEST(HeatmapKit, PointsAddTheStampCutAtTheEdges)
{
    heatmap_stamp_t* stamp = heatmap_stamp_gen(16);
    heatmap_t* map = heatmap_new(40, 20);
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->w, 40u);
    EXPECT_EQ(map->h, 20u);
    EXPECT_EQ(std::accumulate(map->buf, map->buf + 800, 0.0f), 0.0f);
    // Row after row: the centre of a point at (3, 1) is value 1 * 40 + 3.
    heatmap_add_point_with_stamp(map, 3, 1, stamp);
    EXPECT_EQ(map->buf[43], 1.0f);
    EXPECT_NEAR(HeatmapValue(*map, 0, 1), 1.0f - 3.0f / 17.0f, 1e-6f);
    EXPECT_EQ(HeatmapValue(*map, 3, 19), 0.0f); // 18 away
    EXPECT_NEAR(HeatmapValue(*map, 3, 17), 1.0f / 17.0f, 1e-6f);
    // Nothing wraps to the other side of a row.
    EXPECT_EQ(HeatmapValue(*map, 39, 1), 0.0f);
    EXPECT_EQ(HeatmapValue(*map, 39, 0), 0.0f);
    // A second point adds on top.
    heatmap_add_point_with_stamp(map, 3, 1, stamp);
    EXPECT_EQ(map->buf[43], 2.0f);

    // At or beyond the width or height, and negative coordinates (large unsigned values),
    // add nothing.
    const std::vector<float> before(map->buf, map->buf + 800);
    const unsigned outside[][2] = {
        {40, 5}, {5, 20}, {41, 25}, {static_cast<unsigned>(-1), 5}, {5, static_cast<unsigned>(-3)}};
    for (const auto& p : outside)
        heatmap_add_point_with_stamp(map, p[0], p[1], stamp);
    EXPECT_EQ(std::vector<float>(map->buf, map->buf + 800), before);
    // A point in the last column and row reaches back in.
    heatmap_add_point_with_stamp(map, 39, 19, stamp);
    EXPECT_EQ(HeatmapValue(*map, 39, 19), 1.0f);
    EXPECT_NEAR(HeatmapValue(*map, 29, 19), 1.0f - 10.0f / 17.0f, 1e-6f);
    heatmap_free(map);
    heatmap_free(nullptr);
    heatmap_stamp_free(stamp);

    EXPECT_EQ(heatmap_new(0, 5), nullptr);
    EXPECT_EQ(heatmap_new(5, 0), nullptr);
}

TEST(HeatmapKit, DefaultScaleAnchorsAndRamp)
{
    ASSERT_NE(heatmap_cs_default, nullptr);
    ASSERT_EQ(heatmap_cs_default->ncolors, 1025u);
    const unsigned char* c = heatmap_cs_default->colors;
    EXPECT_EQ(c[0], 0);
    EXPECT_EQ(c[1], 0);
    EXPECT_EQ(c[2], 0);
    EXPECT_EQ(c[3], 0);
    struct Anchor
    {
        int entry;
        int r;
        int g;
        int b;
    };
    const Anchor anchors[] = {{1, 94, 79, 162},     {64, 56, 120, 185},  {128, 10, 149, 191}, {256, 129, 204, 163},
                              {512, 240, 236, 147}, {768, 249, 149, 82}, {1000, 168, 17, 68}, {1024, 158, 1, 66}};
    for (const Anchor& a : anchors) {
        const unsigned char* e = c + 4 * a.entry;
        EXPECT_EQ(e[0], a.r) << a.entry;
        EXPECT_EQ(e[1], a.g) << a.entry;
        EXPECT_EQ(e[2], a.b) << a.entry;
    }
    // Opaque, and smooth: neighbouring entries differ by at most 2 in every channel, and
    // every entry lies between its anchors.
    for (int entry = 1; entry <= 1024; ++entry) {
        const unsigned char* e = c + 4 * entry;
        EXPECT_EQ(e[3], 255) << entry;
        if (entry > 1)
            for (int k = 0; k < 3; ++k)
                EXPECT_LE(std::abs(int(e[k]) - int(e[k - 4])), 2) << entry << " channel " << k;
    }
    for (size_t a = 0; a + 1 < sizeof(anchors) / sizeof(anchors[0]); ++a) {
        const int mid = (anchors[a].entry + anchors[a + 1].entry) / 2;
        const int lo[] = {anchors[a].r, anchors[a].g, anchors[a].b};
        const int hi[] = {anchors[a + 1].r, anchors[a + 1].g, anchors[a + 1].b};
        for (int k = 0; k < 3; ++k) {
            EXPECT_GE(c[4 * mid + k], std::min(lo[k], hi[k])) << mid;
            EXPECT_LE(c[4 * mid + k], std::max(lo[k], hi[k])) << mid;
        }
    }
}

} // namespace
