// The 1-pixel line that the XY chart writes for a dense line going back and forth in x.
#include "DenseLinePixels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

struct Picture
{
    static constexpr int W = 12;
    static constexpr int H = 8;
    std::vector<uint32_t> data = std::vector<uint32_t>(size_t(W * H), 0u);
    TracePixels View() { return TracePixels{reinterpret_cast<unsigned char*>(data.data()), W, H, 4 * size_t(W)}; }
    uint32_t At(int x, int y) const { return data[size_t(y * W + x)]; }
    int Count() const
    {
        int n = 0;
        for (uint32_t p : data)
            n += p != 0u;
        return n;
    }
};

constexpr uint32_t RED = 0xff0000u;

} // namespace

TEST(DenseLinePixels, ALineSteppedByPixelsBackAndForth)
{
    Picture picture;
    // Right along row 2, then back along row 5: a loop that no column order can hold.
    zvochart::WriteLinePixels({{1, 2}, {9, 2}, {9, 5}, {1, 5}}, RED, picture.View());
    for (int x = 1; x <= 9; ++x) {
        EXPECT_EQ(picture.At(x, 2), 0xffff0000u) << x;
        EXPECT_EQ(picture.At(x, 5), 0xffff0000u) << x;
    }
    for (int y = 3; y <= 4; ++y)
        EXPECT_NE(picture.At(9, y), 0u) << y;
    EXPECT_EQ(picture.Count(), 9 + 9 + 2);
}

TEST(DenseLinePixels, ADiagonalIsContiguousAndOutsidePartsAreLeftOut)
{
    Picture picture;
    zvochart::WriteLinePixels({{-5, -5}, {20, 20}}, RED, picture.View());
    // The picture's part of the diagonal: rows 0 to 7, one pixel each.
    for (int y = 0; y < Picture::H; ++y)
        EXPECT_NE(picture.At(y, y), 0u) << y;
    EXPECT_EQ(picture.Count(), Picture::H);
}

TEST(DenseLinePixels, ABreakMarkAndNotANumberBreakTheLine)
{
    Picture picture;
    const zvochart::LinePixel gap = zvochart::PixelOf(NAN, 3.0);
    EXPECT_EQ(gap.x, zvochart::LINE_BREAK);
    zvochart::WriteLinePixels({{1, 1}, {3, 1}, gap, {8, 1}, {10, 1}}, RED, picture.View());
    EXPECT_EQ(picture.At(5, 1), 0u);
    EXPECT_EQ(picture.Count(), 6);
    // Pixels of coordinates: whole pixels down, far points held.
    EXPECT_EQ(zvochart::PixelOf(2.7, -0.2).x, 2);
    EXPECT_EQ(zvochart::PixelOf(2.7, -0.2).y, -1);
    EXPECT_EQ(zvochart::PixelOf(1e300, 0).x, 1000000);
}

namespace {

// Every step of the line from a to b, as the writer's fixed-point walk takes them, kept
// where it lands inside the picture: what the writer must leave, however far out the ends lie.
std::vector<uint32_t> WalkedPixels(zvochart::LinePixel a, zvochart::LinePixel b)
{
    std::vector<uint32_t> expected(size_t(Picture::W * Picture::H), 0u);
    const auto put = [&](int64_t x, int64_t y) {
        if (x >= 0 && x < Picture::W && y >= 0 && y < Picture::H)
            expected[size_t(y * Picture::W + x)] = 0xff000000u | RED;
    };
    put(a.x, a.y);
    const int64_t dx = int64_t(b.x) - a.x;
    const int64_t dy = int64_t(b.y) - a.y;
    const int64_t steps = std::max(std::llabs(dx), std::llabs(dy));
    if (steps == 0)
        return expected;
    const int64_t sx = (dx << 16) / steps;
    const int64_t sy = (dy << 16) / steps;
    for (int64_t s = 1; s < steps; ++s)
        put(((int64_t(a.x) << 16) + 0x8000 + s * sx) >> 16, ((int64_t(a.y) << 16) + 0x8000 + s * sy) >> 16);
    put(b.x, b.y);
    return expected;
}

} // namespace

TEST(DenseLinePixels, LinesFromFarOutsideLeaveExactlyTheStepsInsideThePicture)
{
    const struct
    {
        zvochart::LinePixel from;
        zvochart::LinePixel to;
    } lines[] = {
        {{-100000, 3}, {100000, 4}},    // across, far out both ways
        {{100000, -7}, {-99999, 11}},   // back across, leaving at the top and bottom
        {{5, -500000}, {6, 400000}},    // down through one column
        {{-1000, -1000}, {1011, 1007}}, // a diagonal through a corner region
        {{30, 2}, {-20, 5}},            // right to left, both ends outside
        {{3, 3}, {900000, -900000}},    // from inside to far out
        {{-50, 20}, {50, 20}},          // below the picture: nothing
        {{0, 0}, {11, 7}},              // wholly inside
    };
    for (const auto& line : lines) {
        Picture picture;
        zvochart::WriteLinePixels({line.from, line.to}, RED, picture.View());
        EXPECT_EQ(picture.data, WalkedPixels(line.from, line.to))
            << line.from.x << "," << line.from.y << " to " << line.to.x << "," << line.to.y;
    }
}

// Dots are the pixels whose centres lie within the reach of a dot's centre, each once, row by
// row: nine round a pixel's centre, twelve round a pixel's corner; a dot outside the picture
// or not a number covers nothing, and one half outside keeps its inside part.
TEST(DenseLinePixels, DotsCoverThePixelsWithinTheirReach)
{
    const auto fraction = [](double u, double v) { return wxPoint2DDouble(u / Picture::W, 1.0 - v / Picture::H); };
    struct Case
    {
        const char* name;
        std::vector<wxPoint2DDouble> dots;
        size_t covered;
    };
    const Case cases[] = {
        {"a pixel's centre", {fraction(5.5, 4.5)}, 9},
        {"a pixel's corner", {fraction(5.0, 4.0)}, 12},
        {"twice the same dot", {fraction(5.5, 4.5), fraction(5.5, 4.5)}, 9},
        {"half outside on the left", {fraction(0.5, 4.5)}, 6},
        {"outside", {fraction(-5.0, 4.0), fraction(30.0, 4.0)}, 0},
        {"not a number", {wxPoint2DDouble(NAN, 0.5)}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<zvochart::LinePixel> covered;
        zvochart::CoveredDotPixels(c.dots, Picture::W, Picture::H, 2.0, Picture::W, Picture::H, covered);
        EXPECT_EQ(covered.size(), c.covered);
        for (size_t i = 1; i < covered.size(); ++i)
            EXPECT_TRUE(covered[i - 1].y < covered[i].y ||
                        (covered[i - 1].y == covered[i].y && covered[i - 1].x < covered[i].x));
        for (const zvochart::LinePixel& p : covered) {
            const wxPoint2DDouble& d = c.dots.front();
            const double dx = p.x + 0.5 - d.m_x * Picture::W;
            const double dy = p.y + 0.5 - (1.0 - d.m_y) * Picture::H;
            EXPECT_LT(dx * dx + dy * dy, 4.0) << p.x << ", " << p.y;
        }
        Picture picture;
        zvochart::WriteCoveredPixels(covered, RED, picture.View());
        EXPECT_EQ(size_t(picture.Count()), c.covered);
    }
}

// The pixels a line covers are the ones its writer writes, so that a kept list paints the line.
TEST(DenseLinePixels, ALinesCoveredPixelsAreTheOnesItsWriterWrites)
{
    const std::vector<zvochart::LinePixel> loop = {{1, 1}, {10, 2}, {6, 7},  {-3, 4}, {1, 1}, {zvochart::LINE_BREAK, 0},
                                                   {4, 4}, {4, 4},  {20, -9}};
    Picture written;
    zvochart::WriteLinePixels(loop, RED, written.View());
    std::vector<zvochart::LinePixel> covered;
    zvochart::CoveredLinePixels(loop, Picture::W, Picture::H, covered);
    Picture kept;
    zvochart::WriteCoveredPixels(covered, RED, kept.View());
    EXPECT_EQ(kept.data, written.data);
    EXPECT_EQ(size_t(written.Count()), covered.size());
}

// Made from points at once, the line covers the pixels its vertices cover, through ends inside
// and outside the picture and breaks.
TEST(DenseLinePixels, ALineOfPointsCoversWhatItsVerticesCover)
{
    std::vector<wxPoint2DDouble> points;
    uint32_t state = 12345u;
    const auto next = [&state] {
        state = state * 1664525u + 1013904223u;
        return double(state >> 8) / double(1u << 24);
    };
    for (int i = 0; i < 400; ++i)
        points.emplace_back(i % 97 == 0 ? NAN : 1.6 * next() - 0.3, 1.6 * next() - 0.3);
    std::vector<zvochart::LinePixel> vertices;
    for (const wxPoint2DDouble& p : points)
        vertices.push_back(zvochart::PixelOf(p.m_x * Picture::W + 0.5, (1.0 - p.m_y) * Picture::H + 0.5));
    std::vector<zvochart::LinePixel> expected;
    zvochart::CoveredLinePixels(vertices, Picture::W, Picture::H, expected);
    std::vector<zvochart::LinePixel> covered;
    zvochart::CoveredPointLinePixels(points, Picture::W, Picture::H, 0.5, Picture::W, Picture::H, covered);
    ASSERT_EQ(covered.size(), expected.size());
    for (size_t i = 0; i < covered.size(); ++i) {
        EXPECT_EQ(covered[i].x, expected[i].x) << i;
        EXPECT_EQ(covered[i].y, expected[i].y) << i;
    }
}
