// The points a dense trace keeps per pixel column, and that a trace drawn through them
// sets the pixels a trace through every point sets.
#include "BaseChartPixels.h"

#include "CTraceVertexPicker.h"

#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/graphics.h>

#include <cmath>
#include <deque>
#include <limits>
#include <memory>
#include <random>
#include <string>
#include <vector>

using namespace charttest;

namespace {

const float PICKER_NAN = std::numeric_limits<float>::quiet_NaN();

// Per column (the points from x = c − 0.5 to c + 0.5): the first point, the first lowest
// and the first highest number, the last point; and every point within 1/256 pixel of a
// column boundary. Ascending, each once.
std::vector<int64_t> PlainColumnExtremes(const std::vector<float>& values, int64_t count, double width)
{
    const auto shifted = [&](int64_t i) {
        return static_cast<double>(i) * width / static_cast<double>(count - 1) + 0.5;
    };
    const auto on_edge = [&](int64_t i) {
        const double into = shifted(i) - std::floor(shifted(i));
        return into < 1.0 / 256 || into > 1.0 - 1.0 / 256;
    };
    const auto number = [&](int64_t i) { return i < static_cast<int64_t>(values.size()) && !std::isnan(values[i]); };
    std::vector<int64_t> kept;
    for (int64_t k = 0; k < count;) {
        if (on_edge(k)) {
            kept.push_back(k++);
            continue;
        }
        const double column = std::floor(shifted(k));
        int64_t end = k;
        int64_t lowest = -1;
        int64_t highest = -1;
        for (; end < count && !on_edge(end) && std::floor(shifted(end)) == column; ++end) {
            if (number(end) && (lowest < 0 || values[end] < values[lowest]))
                lowest = end;
            if (number(end) && (highest < 0 || values[end] > values[highest]))
                highest = end;
        }
        std::vector<int64_t> column_points = {k, lowest, highest, end - 1};
        std::sort(column_points.begin(), column_points.end());
        for (const int64_t p : column_points) {
            if (p >= 0 && (kept.empty() || kept.back() < p))
                kept.push_back(p);
        }
        k = end;
    }
    return kept;
}

std::vector<int64_t> AllPoints(int64_t count)
{
    std::vector<int64_t> all;
    for (int64_t k = 0; k < count; ++k)
        all.push_back(k);
    return all;
}

std::vector<float> NoisyTrace(size_t count, unsigned seed)
{
    std::mt19937 random(seed);
    std::normal_distribution<float> noise(0.0f, 0.15f);
    std::vector<float> values(count);
    for (size_t k = 0; k < count; ++k)
        values[k] = 0.5f * static_cast<float>(std::sin(k * 2e-5)) + noise(random);
    return values;
}

} // namespace

TEST(TraceVertexPicker, OnlyTracesOfMoreThanFourPointsPerColumnAreReduced)
{
    struct Case
    {
        int64_t count;
        double width;
        bool reduced;
    };
    for (const Case test : {Case{8000, 2000, false}, Case{8001, 2000, true}, Case{1000000, 2000, true},
                            Case{100, 0, false}, Case{100, -5, false}, Case{1, 0.1, false}, Case{2, 0.25, true},
                            Case{100, std::numeric_limits<double>::quiet_NaN(), false},
                            Case{100, std::numeric_limits<double>::infinity(), false}}) {
        SCOPED_TRACE(std::to_string(test.count) + " over " + std::to_string(test.width));
        EXPECT_EQ(CTraceVertexPicker::Reduces(test.count, test.width), test.reduced);
        CTraceVertexPicker picker;
        std::vector<float> values(static_cast<size_t>(test.count), 1.0f);
        const std::vector<int64_t>& kept = picker.Pick(values.data(), test.count, test.width);
        EXPECT_EQ(kept, test.reduced ? PlainColumnExtremes(values, test.count, test.width) : AllPoints(test.count));
    }
}

// Each column keeps its first, lowest, highest and last point in their order; equal
// extremes keep their first place; values that are not numbers are never extremes; points
// beyond the values held can only be first or last; points on a boundary are kept.
TEST(TraceVertexPicker, EachColumnKeepsItsFirstLowestHighestAndLast)
{
    struct Case
    {
        const char* name;
        std::vector<float> values;
        int64_t count;
        double width;
        std::vector<int64_t> kept;
    };
    // 22 points over 2 pixels: columns 0 to 5, 6 to 15 and 16 to 21.
    const float nan = PICKER_NAN;
    const std::vector<Case> cases = {
        {"extremes inside",
         {0, 5, -3, 2, 9, 1, 4, 4, -1, 8, 3, 3, 3, 3, 3, 2, 7, 1, 1, 1, 1, 1},
         22,
         2,
         {0, 2, 4, 5, 6, 8, 9, 15, 16, 17, 21}},
        {"the highest before the lowest",
         {0, 9, 5, -3, 2, 1, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 7, 7, 7, 7, 7, 7},
         22,
         2,
         {0, 1, 3, 5, 6, 15, 16, 21}},
        {"extremes on the ends",
         {-5, 0, 1, 0, 0, 5, 1, 1, 2, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0},
         22,
         2,
         {0, 5, 6, 8, 15, 16, 21}},
        {"equal extremes keep the first",
         {1, 7, 2, 7, 2, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
         22,
         2,
         {0, 1, 5, 6, 15, 16, 21}},
        {"not a number",
         {nan, 3, nan, -2, 1, nan, nan, nan, nan, nan, nan, nan, nan, nan, nan, nan, nan, nan, nan, nan, nan, 1},
         22,
         2,
         {0, 1, 3, 5, 6, 15, 16, 21}},
        {"values held for part of the trace", {0, 5, -3, 2, 9, 1, 4, 4}, 22, 2, {0, 2, 4, 5, 6, 15, 16, 21}},
        {"no values held", {}, 22, 2, {0, 5, 6, 15, 16, 21}},
        // 21 points over 2 pixels: points 5 and 15 lie on the boundaries.
        {"points on column boundaries", std::vector<float>(21, 1.0f), 21, 2, {0, 4, 5, 6, 14, 15, 16, 20}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        CTraceVertexPicker picker;
        const std::deque<float> held(test.values.begin(), test.values.end());
        EXPECT_EQ(picker.Pick(held, test.count, test.width), test.kept);
        EXPECT_EQ(PlainColumnExtremes(test.values, test.count, test.width), test.kept);
    }
}

// The deque is walked block by block whatever its blocks' offsets, and in pieces as a
// caller feeds them: the same points as a plain pass over the values.
TEST(TraceVertexPicker, EveryWayOfWalkingKeepsTheSamePoints)
{
    const std::vector<float> values = NoisyTrace(50000, 7);
    for (const double width : {2000.0, 997.0, 333.3, 10.0, 1.0}) {
        SCOPED_TRACE(width);
        const int64_t count = static_cast<int64_t>(values.size());
        const std::vector<int64_t> plain = PlainColumnExtremes(values, count, width);
        CTraceVertexPicker picker;
        EXPECT_EQ(picker.Pick(values.data(), count, width), plain);
        for (const size_t shift : {0, 1, 37, 127, 128, 129}) {
            // Values pushed at the front and taken off again leave the first block
            // partly used.
            std::deque<float> held;
            for (size_t i = 0; i < shift; ++i)
                held.push_front(0.0f);
            held.insert(held.end(), values.begin(), values.end());
            held.erase(held.begin(), held.begin() + static_cast<std::ptrdiff_t>(shift));
            EXPECT_EQ(picker.Pick(held, count, width), plain) << "shift " << shift;
        }
        picker.Begin(count, width);
        for (size_t at = 0; at < values.size(); at += 1000)
            picker.Add(values.data() + at, std::min<size_t>(1000, values.size() - at));
        EXPECT_EQ(picker.Finish(), plain);
    }
}

// True when the pixel, or one of its eight neighbours, is of the colour.
bool ColourNear(const wxImage& image, int x, int y, const wxColour& colour)
{
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            const int px = x + dx;
            const int py = y + dy;
            if (px >= 0 && py >= 0 && px < image.GetWidth() && py < image.GetHeight() &&
                SameColour(PixelAt(image, px, py), colour))
                return true;
        }
    }
    return false;
}

// A noisy trace of 300,000 points across 1000 pixels, as the chart draws it, against a
// path through every point (the toolkit's stroke of the whole path is the slow part, and
// grows faster than the points). With a 1-pixel pen the chart fills the rows within half a
// pixel of the path through the kept points; the toolkit's stroke of a path with many
// segments sets a few pixels more at the ends of the runs, so a few per cent of the pixels
// differ, each next to a pixel of the other picture. A 2-pixel pen, which the toolkit does
// not move by half a pixel, fills the rows within a pixel of the path between pixel columns
// the same way.
TEST_F(BaseChartDrawingTest, AReducedTraceSetsThePixelsOfTheWholeTrace)
{
    SetDocumentGrid(0, 0);
    const int w = 1000;
    const int h = 200;
    struct Case
    {
        int pen;
        size_t points;
    };
    for (const Case test : {Case{1, 300000}, Case{2, 80000}}) {
        SCOPED_TRACE(test.pen);
        const std::vector<float> values = NoisyTrace(test.points, 11);
        const int n = static_cast<int>(values.size());
        Show(m_channel, values);
        ASSERT_TRUE(CTraceVertexPicker::Reduces(n, w));
        m_document.GetDisplaySettings().m_graph_line_width = test.pen;
        CZvoBaseChart& chart = NewChart(w, h);
        chart.SetDsplChannel(&m_channel, nullptr);
        chart.m_num_cursors = 0;
        const wxImage reduced = Picture(chart);

        const wxImage whole = PaintOnWhite(w, h, [&](wxGraphicsContext* gc) {
            gc->SetPen(*wxThePenList->FindOrCreatePen(TRACE_COLOUR, test.pen, wxPENSTYLE_SOLID));
            wxGraphicsPath path = gc->CreatePath();
            path.MoveToPoint(0, static_cast<float>(h - m_channel.GetScaledDataForGraph(0) * h));
            for (int j = 0; j < n; ++j)
                path.AddLineToPoint(j * static_cast<double>(w) / (n - 1),
                                    static_cast<float>(h - m_channel.GetScaledDataForGraph(j) * h));
            gc->StrokePath(path);
        });

        int differing = 0;
        int apart = 0;
        for (int x = 0; x < w; ++x) {
            for (int y = 0; y < h; ++y) {
                const bool in_reduced = SameColour(PixelAt(reduced, x, y), TRACE_COLOUR);
                const bool in_whole = SameColour(PixelAt(whole, x, y), TRACE_COLOUR);
                if (in_reduced == in_whole)
                    continue;
                ++differing;
                if (!ColourNear(in_reduced ? whole : reduced, x, y, TRACE_COLOUR))
                    ++apart;
            }
        }
        const int covered = CountOfColour(whole, TRACE_COLOUR);
        EXPECT_EQ(apart, 0);
        EXPECT_LE(differing, covered / 25) << "of " << covered;
        chart.Destroy();
    }
}
