// The layout arithmetic of the main chart panel: heights from weights, the sash walk and
// the strip under a point, as tables without windows.
#include "CChartPanelLayout.h"

#include <gtest/gtest.h>

#include <vector>

// Each strip gets 23 pixels plus its share of what is left, with fractions dropped. For 400 and
// {1, 1, 0} there are 400 - 69 = 331 to share, so 165.5 + 23 gives 188 twice and the strip of
// weight 0 keeps 23.
TEST(ChartPanelLayout, HeightsFromWeights)
{
    struct Case
    {
        int height;
        std::vector<float> weights;
        std::vector<int> heights;
        std::vector<float> weights_after;
    };
    const Case cases[] = {
        {400, {1, 1, 0}, {188, 188, 23}, {1, 1, 0}},
        {400, {1, 0}, {377, 23}, {1, 0}},
        {400, {0, 1}, {23, 377}, {0, 1}},
        // All minimised: an equal share, and the weights back to normal.
        {400, {0, 0, 0}, {133, 133, 133}, {1, 1, 1}},
        {100, {2, 1}, {59, 41}, {2, 1}},
        // Lower than 23 pixels a strip: every strip keeps its 23.
        {40, {1, 1}, {23, 23}, {1, 1}},
        {400, {}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.height << " with " << c.weights.size() << " strips");
        // A copy, because StripHeights changes the weights it is given when all of them are 0.
        std::vector<float> weights = c.weights;
        EXPECT_EQ(CChartPanelLayout::StripHeights(c.height, weights), c.heights);
        EXPECT_EQ(weights, c.weights_after);
    }
}

TEST(ChartPanelLayout, AtMostTwoHundredFiftySixStrips)
{
    EXPECT_EQ(CChartPanelLayout::ShownEntries(300), 256);
    EXPECT_EQ(CChartPanelLayout::ShownEntries(256), 256);
    EXPECT_EQ(CChartPanelLayout::ShownEntries(4), 4);
    EXPECT_EQ(CChartPanelLayout::ShownEntries(0), 0);
}

// All rows share a total height of 300. Dragging to 220 adds 120 to strip 0: strip 1 can give 77
// before it is down to 23, and strip 2 gives the other 43, ending at 57. Strips above the sash
// keep their heights.
TEST(ChartPanelLayout, SashWalk)
{
    struct Case
    {
        const char* what;
        int i;
        int dragged;
        bool out_of_range;
        std::vector<int> present;
        bool changed;
        std::vector<int> stored;
    };
    const Case cases[] = {
        {"growth from i + 1", 0, 150, false, {100, 100, 100}, true, {150, 50, 100}},
        {"then from i + 2, each to 23", 0, 220, false, {100, 100, 100}, true, {220, 23, 57}},
        {"shrinking feeds i + 1 only", 0, 60, false, {100, 100, 100}, true, {60, 140, 100}},
        {"middle strip", 1, 130, false, {100, 100, 100}, true, {100, 130, 70}},
        {"under 23", 0, 10, false, {100, 100, 100}, true, {23, 177, 100}},
        {"22 becomes 23", 0, 22, false, {100, 100, 100}, true, {23, 177, 100}},
        {"out of range", 0, 150, true, {100, 100, 100}, true, {23, 177, 100}},
        // H = 300: no strip above 300 - 69.
        {"past the room", 0, 280, false, {100, 100, 100}, true, {231, 23, 46}},
        {"last sash", 2, 50, false, {100, 100, 100}, false, {100, 100, 100}},
        {"foreign id", -1, 50, false, {100, 100, 100}, false, {100, 100, 100}},
        {"one strip", 0, 50, false, {300}, false, {300}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Starts as the present heights, so a drag that is refused must leave them as they were.
        std::vector<int> stored = c.present;
        EXPECT_EQ(CChartPanelLayout::DragSash(300, c.i, c.dragged, c.out_of_range, c.present, stored), c.changed);
        EXPECT_EQ(stored, c.stored);
    }
}

TEST(ChartPanelLayout, WeightsFromHeights)
{
    // The reverse of the sharing: 23 comes off each height and the rest is divided by the spare
    // room, 300 - 69 = 231, so 150 becomes 127 / 231.
    EXPECT_EQ(CChartPanelLayout::WeightsFromHeights({150, 50, 100}),
              (std::vector<float>{127.0f / 231, 27.0f / 231, 77.0f / 231}));
    EXPECT_EQ(CChartPanelLayout::WeightsFromHeights({23, 123}), (std::vector<float>{0, 1}));
    // Every strip at 23 pixels: no share, all normal.
    EXPECT_EQ(CChartPanelLayout::WeightsFromHeights({23, 23, 23}), (std::vector<float>{1, 1, 1}));
    // The weights lay the same stack out again.
    std::vector<float> weights = CChartPanelLayout::WeightsFromHeights({150, 50, 100});
    EXPECT_EQ(CChartPanelLayout::StripHeights(300, weights), (std::vector<int>{150, 50, 100}));
}

// The strips' rectangles count from 22 pixels below the point's origin: y = 121 is row 99, the
// last of strip 0, and y = 122 is row 100, the first of strip 1.
TEST(ChartPanelLayout, PointToStrip)
{
    const std::vector<wxRect> strips = {wxRect(0, 0, 500, 100), wxRect(0, 100, 500, 80)};
    struct Case
    {
        wxPoint point;
        int strip;
    };
    const Case cases[] = {
        {{10, 0}, -1},  {{10, 21}, -1}, {{10, 22}, 0},   {{10, 121}, 0},
        {{10, 122}, 1}, {{10, 201}, 1}, {{10, 202}, -1}, {{600, 50}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.point.y);
        EXPECT_EQ(CChartPanelLayout::StripAtPoint(strips, c.point), c.strip);
    }
    EXPECT_EQ(CChartPanelLayout::StripAtPoint({}, wxPoint(1, 1)), -1);
    // (60 - 10) / 200 = 0.25. Above the trace the fraction is held at 0, below it runs on past 1,
    // and a height of 0 gives 0 instead of a division by zero.
    EXPECT_DOUBLE_EQ(CChartPanelLayout::TraceFraction(60, 10, 200), 0.25);
    EXPECT_DOUBLE_EQ(CChartPanelLayout::TraceFraction(5, 10, 200), 0.0);
    EXPECT_DOUBLE_EQ(CChartPanelLayout::TraceFraction(410, 10, 200), 2.0);
    EXPECT_DOUBLE_EQ(CChartPanelLayout::TraceFraction(10, 10, 0), 0.0);
}
