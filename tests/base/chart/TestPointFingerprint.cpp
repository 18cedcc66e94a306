// The words a chart folds a series' points into: the same with either of the processor's
// units, and moved by any change a series' owner can make to its points.
#include "CLineOutline.h"
#include "PointFingerprint.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <random>
#include <utility>
#include <vector>

namespace {

using Points = std::vector<wxPoint2DDouble>;

// Baseline comes first, and the wide units are added only where the processor has them, so
// elsewhere the tests still run, on the baseline alone.
std::vector<bool> Units()
{
    std::vector<bool> units = {false};
    if (CLineOutline::HasWideUnits())
        units.push_back(true);
    return units;
}

// Copies the four words into a vector, so that one gtest comparison covers them all.
std::vector<uint64_t> Folded(const Points& points, bool wide)
{
    uint64_t folded[4];
    pointprint::FoldStripes(points.data(), points.size(), folded, wide);
    return {folded[0], folded[1], folded[2], folded[3]};
}

// A spike of n points as fractions of the plot, with noise.
Points Spike(size_t n, unsigned seed)
{
    // A fixed seed repeats the same points on each run; the peak, about 0.9, lies at point 100.
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> noise(-0.01, 0.01);
    Points points;
    for (size_t i = 0; i < n; ++i)
        points.emplace_back(double(i) / double(n), 0.5 + 0.4 * std::exp(-0.01 * std::pow(double(i) - 100.0, 2)) +
                                                       noise(random));
    return points;
}

} // namespace

TEST(PointFingerprint, BothUnitsFoldTheSameWords)
{
    // An odd count, with a NaN, a negative zero and an infinity among the points. The words are
    // integers, so they compare exactly even where the points hold a NaN.
    Points odd = Spike(201, 3);
    odd[5].m_y = std::numeric_limits<double>::quiet_NaN();
    odd[6].m_x = -0.0;
    odd[7].m_y = std::numeric_limits<double>::infinity();
    const Points cases[] = {{}, Spike(1, 1), Spike(2, 2), odd, Spike(200, 4), Spike(4000, 5)};
    for (const Points& points : cases) {
        // The cases' sizes all differ, so the size alone tells which one failed.
        SCOPED_TRACE(points.size());
        const std::vector<uint64_t> baseline = Folded(points, false);
        // The first pass folds with the baseline again, which checks that a fold repeats itself.
        for (const bool wide : Units())
            EXPECT_EQ(Folded(points, wide), baseline);
    }
}

// Each change moves at least one of the four words, with each of the units.
TEST(PointFingerprint, AnyChangeOfThePointsMovesTheWords)
{
    // Point 0 has x = 0 / 200 = 0.0, so changing its sign below gives -0.0: equal as a double,
    // different only in its bits.
    const Points held = Spike(200, 7);
    // All coordinates here lie below 2.0, so this steps up to the very next double.
    const auto next_up = [](double& v) { v = std::nextafter(v, 2.0); };
    const std::pair<const char*, std::function<void(Points&)>> changes[] = {
        {"a y one step up", [&](Points& p) { next_up(p[100].m_y); }},
        {"an x one step up", [&](Points& p) { next_up(p[37].m_x); }},
        {"the last point's y one step up", [&](Points& p) { next_up(p[199].m_y); }},
        {"the first point's x of the other sign", [](Points& p) { p[0].m_x = -p[0].m_x; }},
        {"a top bit of a y", [](Points& p) {
             uint64_t w;
             std::memcpy(&w, &p[50].m_y, sizeof w);
             // Bit 62 is the exponent's highest: y is near 0.5 here, and setting the bit makes it
             // huge but still finite.
             w ^= uint64_t{1} << 62;
             std::memcpy(&p[50].m_y, &w, sizeof w);
         }},
        {"two points of a stripe traded", [](Points& p) { std::swap(p[10], p[11]); }},
        {"two points of two stripes traded", [](Points& p) { std::swap(p[10], p[12]); }},
        {"two far points traded", [](Points& p) { std::swap(p[3], p[181]); }},
        {"a point's x and y traded", [](Points& p) { std::swap(p[60].m_x, p[60].m_y); }},
        {"every y moved up", [](Points& p) {
             for (wxPoint2DDouble& q : p)
                 q.m_y += 0.05;
         }},
        {"one y up and another down as much", [](Points& p) {
             // Equal and opposite moves leave the sum of the y as it was, but for rounding, so a
             // plain sum would miss them.
             p[20].m_y += 0.125;
             p[22].m_y -= 0.125;
         }},
        {"a y not a number", [](Points& p) { p[90].m_y = std::numeric_limits<double>::quiet_NaN(); }},
    };
    for (const bool wide : Units()) {
        const std::vector<uint64_t> before = Folded(held, wide);
        for (const auto& change : changes) {
            SCOPED_TRACE(testing::Message() << change.first << (wide ? ", wide" : ", baseline"));
            // A fresh copy for each change, so that changes do not add up or cancel out.
            Points points = held;
            change.second(points);
            EXPECT_NE(Folded(points, wide), before);
        }
    }
}
