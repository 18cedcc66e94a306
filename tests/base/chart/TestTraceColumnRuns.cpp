// The runs of rows a 1-pixel trace sets per pixel column, against the toolkit's strokes.
#include "BaseChartPixels.h"

#include "CTraceColumnRuns.h"

#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/graphics.h>

#include <functional>
#include <limits>
#include <memory>
#include <random>
#include <vector>

using namespace charttest;

namespace {

using RunVertices = std::vector<wxPoint2DDouble>;

// The runs filled in black.
wxImage RunsPicture(const RunVertices& vertices, int w, int h)
{
    return PaintOnWhite(w, h, [&](wxGraphicsContext* gc) {
        CTraceColumnRuns runs;
        runs.Begin(w, h);
        for (const wxPoint2DDouble& p : vertices)
            runs.Add(p.m_x, p.m_y);
        wxGraphicsPath path = gc->CreatePath();
        runs.AddRectangles(path);
        gc->SetPen(*wxTRANSPARENT_PEN);
        gc->SetBrush(*wxBLACK_BRUSH);
        gc->FillPath(path);
    });
}

// Every segment stroked on its own with the 1-pixel pen: the toolkit sets a pixel of a
// single segment exactly when its centre lies within half a pixel of it.
wxImage SegmentStrokes(const RunVertices& vertices, int w, int h)
{
    return PaintOnWhite(w, h, [&](wxGraphicsContext* gc) {
        gc->SetPen(*wxThePenList->FindOrCreatePen(*wxBLACK, 1, wxPENSTYLE_SOLID));
        for (size_t i = 0; i + 1 < vertices.size(); ++i) {
            wxGraphicsPath path = gc->CreatePath();
            path.MoveToPoint(vertices[i]);
            path.AddLineToPoint(vertices[i + 1]);
            gc->StrokePath(path);
        }
    });
}

std::vector<int> BlackRows(const wxImage& image, int x)
{
    return RowsOfColour(image, x, *wxBLACK);
}

// Column by column the runs hold the strokes' rows; the toolkit rounds the ends of its
// strokes by its own grid, so an end may differ by a row. Returns the columns that agree
// exactly.
int CompareRunsWithStrokes(const wxImage& runs, const wxImage& strokes)
{
    int exact = 0;
    for (int x = 0; x < runs.GetWidth(); ++x) {
        const std::vector<int> a = BlackRows(runs, x);
        const std::vector<int> b = BlackRows(strokes, x);
        EXPECT_EQ(a.empty(), b.empty()) << "column " << x;
        exact += a == b ? 1 : 0;
        if (a.empty() || b.empty())
            continue;
        EXPECT_EQ(a.size(), static_cast<size_t>(a.back() - a.front() + 1)) << "one run in column " << x;
        EXPECT_NEAR(a.front(), b.front(), 1) << "column " << x;
        EXPECT_NEAR(a.back(), b.back(), 1) << "column " << x;
    }
    return exact;
}

} // namespace

// Zigzags down a few columns: each column's run is the rows the segments near it set,
// within the toolkit's rounding of their ends.
TEST(TraceColumnRuns, EachColumnHoldsTheRowsItsSegmentsSet)
{
    const int w = 12;
    const int h = 60;
    std::mt19937 random(3);
    std::uniform_real_distribution<double> row(5, 55);
    for (const int per_column : {3, 8, 30}) {
        SCOPED_TRACE(per_column);
        RunVertices vertices;
        const int n = w * per_column;
        for (int k = 0; k < n; ++k)
            vertices.emplace_back(k * (w - 1.0) / (n - 1), row(random));
        EXPECT_GE(CompareRunsWithStrokes(RunsPicture(vertices, w, h), SegmentStrokes(vertices, w, h)), w * 2 / 3);
    }
}

// Single strokes of every slope and their round ends, against the toolkit (all but one
// column exactly); a vertex that is not a number is left out; rows beyond the chart are
// cut off.
TEST(TraceColumnRuns, StrokesOfEverySlopeAndTheirEnds)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case
    {
        const char* name;
        RunVertices vertices;
    };
    const std::vector<Case> cases = {
        {"vertical", {{3, 4.3}, {3, 15.6}}},
        {"nearly vertical at a column's edge", {{3.4, 4.2}, {3.6, 16.2}}},
        {"steep", {{2, 3}, {4.5, 18}}},
        {"shallow", {{0.6, 5.2}, {9.5, 8.7}}},
        {"horizontal", {{1.2, 10.4}, {8.7, 10.4}}},
        {"a single point", {{4.3, 7.7}}},
        {"a turn", {{1, 3}, {5, 16}, {9, 2}}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        const wxImage runs = RunsPicture(test.vertices, 12, 20);
        const wxImage strokes = test.vertices.size() == 1 ? SegmentStrokes({test.vertices[0], test.vertices[0]}, 12, 20)
                                                          : SegmentStrokes(test.vertices, 12, 20);
        EXPECT_GE(CompareRunsWithStrokes(runs, strokes), 11);
    }

    RunVertices broken = {{1, 5}, {2, 5}, {nan, 8}, {3, 5}};
    EXPECT_EQ(BlackRows(RunsPicture(broken, 12, 20), 2), std::vector<int>{5});
    RunVertices beyond = {{2, -30}, {2, 40}};
    EXPECT_EQ(BlackRows(RunsPicture(beyond, 12, 20), 2).size(), 20u);
}
