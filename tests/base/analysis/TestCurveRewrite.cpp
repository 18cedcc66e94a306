// A curve rewritten in place tells whether it changed and which points it stored: a chart
// that lays in only the points told must be told every point that moved.
#include "CurveRewrite.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

TEST(CurveRewrite, TellsWhetherTheCurveChangedAndWhichPointsItStored)
{
    using Curve = std::vector<wxPoint2DDouble>;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const Curve held = {{0, 0}, {1, 1}, {2, 4}, {3, 9}, {4, 16}, {5, 25}};
    struct Case
    {
        const char* name;
        Curve next;
        bool changed;
        size_t first;
        size_t end;
    };
    const Case cases[] = {
        {"the same points", held, false, 0, 0},
        {"one point moved", {{0, 0}, {1, 1}, {2, 4.5}, {3, 9}, {4, 16}, {5, 25}}, true, 2, 3},
        {"the first and the last moved", {{0, 0.5}, {1, 1}, {2, 4}, {3, 9}, {4, 16}, {5, 26}}, true, 0, 6},
        {"points appended", {{0, 0}, {1, 1}, {2, 4}, {3, 9}, {4, 16}, {5, 25}, {6, 36}, {7, 49}}, true, 6, 8},
        {"points removed from the end", {{0, 0}, {1, 1}, {2, 4}}, true, 0, 0},
        {"a break", {{0, 0}, {1, 1}, {2, 4}, {nan, 9}, {4, 16}, {5, 25}}, true, 3, 4},
        {"no points", {}, true, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Curve curve = held;
        curverewrite::Span written{99, 99};
        const bool changed =
            curverewrite::Rewrite(curve, c.next.size(), [&c](size_t i) { return c.next[i]; }, &written);
        EXPECT_EQ(changed, c.changed);
        EXPECT_EQ(written.first, c.first);
        EXPECT_EQ(written.end, c.end);
        ASSERT_EQ(curve.size(), c.next.size());
        for (size_t i = 0; i < curve.size(); ++i)
            EXPECT_TRUE(curve[i] == c.next[i] || (std::isnan(curve[i].m_x) && std::isnan(c.next[i].m_x)));
    }
}

TEST(CurveRewrite, ANotANumberPointIsStoredAgainAtEveryRewrite)
{
    std::vector<wxPoint2DDouble> curve = {{0, 0}, {std::numeric_limits<double>::quiet_NaN(), 1}};
    const std::vector<wxPoint2DDouble> next = curve;
    curverewrite::Span written;
    EXPECT_TRUE(curverewrite::Rewrite(curve, next.size(), [&next](size_t i) { return next[i]; }, &written));
    EXPECT_EQ(written.first, 1u);
    EXPECT_EQ(written.end, 2u);
}
