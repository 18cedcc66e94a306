// The base chart's cursors: what each mode draws, the mouse that grabs and drags them
// with the chart events it queues, and the operations owners set them up and read them
// back with.
#include "BaseChartPixels.h"
#include "ZvoTestDisplayWindow.h"

#include <gtest/gtest.h>
#include <wx/uiaction.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

using namespace charttest;

namespace {

// The pictures are searched for exactly this colour, so a cursor drawn in another one counts as
// not drawn.
const wxColour CURSOR_COLOUR(0, 0, 255);

class ChartCursors : public BaseChartDrawingTest
{
protected:
    // gtest builds a new fixture object for each test, so every test body starts after this call.
    ChartCursors() { SetDocumentGrid(0, 0); }
};

// One synthetic mouse event through the chart's event table.
struct MouseStep
{
    wxEventType type;
    int x;
    int y;
    // The button state travels apart from the event type: a held motion carries true, while the
    // release itself already carries false.
    bool left_down;
    // The grabbed cursor after the event.
    int active;
};

// ProcessEvent runs the chart's handlers before it returns, so the caller can check the chart's
// members straight afterwards. The step's expected active value is not looked at here; comparing
// it is left to the caller.
void SendMouse(CZvoBaseChart& chart, const MouseStep& step)
{
    wxMouseEvent event(step.type);
    event.SetEventObject(&chart);
    event.SetId(chart.GetId());
    event.m_x = step.x;
    event.m_y = step.y;
    event.m_leftDown = step.left_down;
    chart.GetEventHandler()->ProcessEvent(event);
}

// The events each kind of chart event reaches the frame with.
struct ChartEventCounts
{
    // The counters listen on the frame under the chart's id, so the chart has to exist first, and
    // they have to exist before the queued events are delivered or those go uncounted.
    ChartEventCounts(wxWindow* frame, int id)
        : moves(frame, wxEVT_ZVO_CHART_CURSORS_MOVE, id), offsets(frame, wxEVT_ZVO_CHART_OFFSET_CHANGE, id),
          clicks(frame, wxEVT_ZVO_CHART_MOUSE_DBL_CLICK, id)
    {
    }
    CEventCount moves;
    CEventCount offsets;
    CEventCount clicks;
};

} // namespace

// ---- What each mode draws.

TEST_F(ChartCursors, EachModeDrawsItsCursors)
{
    // The setup puts the cursors on a fresh 200 x 200 chart. The check gets the finished picture
    // and the height of a line of text in the chart's font, which only the labelled ticks need.
    struct Case
    {
        const char* name;
        std::function<void(CZvoBaseChart&)> setup;
        std::function<void(const wxImage&, double text_height)> check;
    };
    const std::vector<Case> cases = {
        {"vertical lines with labels",
         [](CZvoBaseChart& c) {
             std::vector<wxString> labels = {"A", "B"};
             // With 201 points on 200 pixels a point index equals its pixel column: 50 / (201 - 1)
             // = 0.25, and 0.25 * 200 = 50. The label heights count from the bottom, so 0.5 gives
             // row 100 and 0.2 gives row 160.
             c.SetMultipleCursors(1, {50, 150}, 201, labels, true, {0.5f, 0.2f}, CURSOR_COLOUR);
         },
         [](const wxImage& image, double) {
             EXPECT_TRUE(LinesAt(Runs(ColumnsOfColour(image, 20, CURSOR_COLOUR)), {50, 150}));
             // The search box starts two pixels right of the line, so the line's own pixels stay
             // out of the label's box.
             const wxRect first = InkBox(image, wxRect(52, 80, 40, 60), *wxWHITE);
             ASSERT_FALSE(first.IsEmpty());
             EXPECT_NEAR(first.y, 100, 4);
             const wxRect second = InkBox(image, wxRect(152, 140, 40, 60), *wxWHITE);
             ASSERT_FALSE(second.IsEmpty());
             EXPECT_NEAR(second.y, 160, 4);
         }},
        {"a count above 16 set by an owner",
         [](CZvoBaseChart& c) {
             // All 16 cursors sit on point 100 of 201, which is column 100, so a correct picture
             // shows a single line however many of them are drawn.
             c.SetMultipleCursors(1, std::vector<float>(16, 100), 201, c.m_cursor_labels, true, {}, CURSOR_COLOUR);
             // Writing the member directly goes past the limit that SetNumCursors applies. The
             // lists hold 16 entries, so drawing has to stop there instead of following the count
             // of 40.
             c.m_num_cursors = 40;
         },
         [](const wxImage& image, double) {
             EXPECT_TRUE(LinesAt(Runs(ColumnsOfColour(image, 20, CURSOR_COLOUR)), {100}));
         }},
        {"horizontal lines",
         [](CZvoBaseChart& c) {
             std::vector<wxString> none;
             // In mode 2 the positions are fractions of the height from the top, not point
             // indices, so a point count of 0 does no harm: 0.3 * 200 = 60 and 0.6 * 200 = 120.
             c.SetMultipleCursors(2, {0.3f, 0.6f}, 0, none, true, {}, CURSOR_COLOUR);
         },
         [](const wxImage& image, double) {
             EXPECT_TRUE(LinesAt(Runs(RowsOfColour(image, 20, CURSOR_COLOUR)), {60, 120}));
         }},
        {"a closed polygon",
         [](CZvoBaseChart& c) {
             // The points are fractions of the chart's width and height. Rows 40 and 160 come from
             // 0.8 and 0.2, and the outline does not repeat its first point at the end.
             std::vector<wxPoint2DDouble> outline = {{0.2, 0.2}, {0.8, 0.2}, {0.8, 0.8}, {0.2, 0.8}};
             c.SetPolygonCursor(outline, CURSOR_COLOUR);
         },
         [](const wxImage& image, double) {
             // The left edge is the closing one, from the last point back to the first.
             EXPECT_TRUE(LinesAt(Runs(ColumnsOfColour(image, 100, CURSOR_COLOUR)), {40, 160}));
             EXPECT_TRUE(LinesAt(Runs(RowsOfColour(image, 100, CURSOR_COLOUR)), {40, 160}));
         }},
        {"a polygon of one point",
         [](CZvoBaseChart& c) {
             // A single point has no edge to draw, and the closing step must not make one from the
             // point to itself.
             std::vector<wxPoint2DDouble> outline = {{0.2, 0.2}};
             c.SetPolygonCursor(outline, CURSOR_COLOUR);
         },
         [](const wxImage& image, double) { EXPECT_EQ(CountOfColour(image, CURSOR_COLOUR), 0); }},
        {"labelled ticks without labels",
         [](CZvoBaseChart& c) {
             std::vector<wxString> none;
             c.SetMultipleCursors(6, {0.25f, 0.5f}, 0, none, true, {}, CURSOR_COLOUR);
             // The fractions are written after the set-up, so the expected columns depend on them
             // alone and not on what the set-up made of a display with 0 points.
             c.m_cursor_fraction[0] = 0.25f;
             c.m_cursor_fraction[1] = 0.5f;
         },
         [](const wxImage& image, double) {
             EXPECT_TRUE(LinesAt(Runs(ColumnsOfColour(image, 20, CURSOR_COLOUR)), {50, 100}));
         }},
        // Label heights -0.2 and 0.2 share the base 80 % down; the first label hangs below
        // it, the second stands above it, both centred on their ticks.
        {"labelled ticks",
         [](CZvoBaseChart& c) {
             std::vector<wxString> labels = {"WW", "WW"};
             // Both positions are placeholders, as the fractions below replace them. The sign of a
             // label height picks the side of the base, and its size sets the base: 200 - 0.2 *
             // 200 = 160.
             c.SetMultipleCursors(6, {0, 0}, 0, labels, true, {-0.2f, 0.2f}, CURSOR_COLOUR);
             c.m_cursor_fraction[0] = 0.25f;
             c.m_cursor_fraction[1] = 0.75f;
         },
         [](const wxImage& image, double h) {
             const double base = 160;
             for (const int x : {50, 150}) {
                 const std::vector<int> tick = RowsOfColour(image, x, CURSOR_COLOUR);
                 ASSERT_FALSE(tick.empty()) << x;
                 // A tick reaches h - 2 pixels to either side of the base, which leaves a small
                 // gap before the label that begins at a distance of h.
                 EXPECT_NEAR(tick.front(), base - (h - 2), 1) << x;
                 EXPECT_NEAR(tick.back(), base + (h - 2), 1) << x;
             }
             // Each box is 60 pixels wide around its tick and spans the full height, so a label on
             // the wrong side is still found and then fails the bounds below. The blue tick inside
             // the box must not count as dark.
             const wxRect below = DarkBox(image, wxRect(20, 0, 60, 200));
             const wxRect above = DarkBox(image, wxRect(120, 0, 60, 200));
             ASSERT_FALSE(below.IsEmpty());
             ASSERT_FALSE(above.IsEmpty());
             // The lower label fills the band from base + h to base + 2h and the upper one its
             // mirror image, each with one pixel of slack for rounding.
             EXPECT_GE(below.y, base + h - 1);
             EXPECT_LE(below.GetBottom(), base + 2 * h + 1);
             EXPECT_GE(above.y, base - 2 * h - 1);
             EXPECT_LE(above.GetBottom(), base - h + 1);
             EXPECT_NEAR(below.x + below.GetWidth() / 2.0, 50, 2);
             EXPECT_NEAR(above.x + above.GetWidth() / 2.0, 150, 2);
         }},
        {"offset drag", [](CZvoBaseChart& c) { c.SetNumCursors(2, false, 3, false); },
         [](const wxImage& image, double) { EXPECT_EQ(CountOfColour(image, CURSOR_COLOUR), 0); }},
        {"dual cursors", [](CZvoBaseChart& c) { c.SetNumCursors(2, false, 5, false); },
         [](const wxImage& image, double) { EXPECT_EQ(CountOfColour(image, CURSOR_COLOUR), 0); }},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        CZvoBaseChart& chart = NewChart(200, 200);
        test.setup(chart);
        double w = 0;
        double h = 0;
        // A context created without a window or bitmap can only measure text, which is all that is
        // needed here.
        const std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::Create());
        // The context has no font of its own, so one must be set before the text is measured.
        // Taking the chart's font makes h match the text height in the picture.
        gc->SetFont(chart.GetFont(), *wxBLACK);
        gc->GetTextExtent("WW", &w, &h);
        test.check(Picture(chart), h);
        // The reference is dead after this call, so the picture must be taken and checked before
        // it.
        chart.Destroy();
    }
}

// ---- The mouse.

TEST_F(ChartCursors, TheMouseGrabsAndDragsCursors)
{
    const int w = 400;
    const int h = 200;
    // The steps run in order on one chart, each with the cursor number expected after it. The last
    // three numbers are the events the frame should have received by the end, and the check looks
    // at the chart's final state.
    struct Case
    {
        const char* name;
        std::function<void(CZvoBaseChart&)> setup;
        std::vector<MouseStep> steps;
        std::function<void(const CZvoBaseChart&)> check;
        int moves;
        int offsets;
        int clicks;
    };
    // The positions are always set up in mode 1, where 401 points on 400 pixels make index and
    // pixel equal, and the mode is changed only afterwards. So every mode starts with fractions
    // 0.25 and 0.75, at x = 100 and x = 300.
    const auto two_vertical = [](int mode) {
        return [mode](CZvoBaseChart& c) {
            std::vector<wxString> none;
            c.SetMultipleCursors(1, {100, 300}, 401, none, true, {}, CURSOR_COLOUR);
            c.m_cursor_mode = mode;
        };
    };
    const auto rectangle = [](CZvoBaseChart& c) {
        // Heights count upwards, so 0.25 is pixel row 150 and 0.75 is row 50. The edge with index
        // i ends at point i, and the active cursor is i + 1: grabbing the right edge from point 1
        // to point 2 gives 3.
        std::vector<wxPoint2DDouble> outline = {{0.25, 0.25}, {0.75, 0.25}, {0.75, 0.75}, {0.25, 0.75}};
        c.SetPolygonCursor(outline, CURSOR_COLOUR);
    };
    const std::vector<Case> cases = {
        {"a press grabs, each held motion moves, the release lets go",
         two_vertical(1),
         {{wxEVT_LEFT_DOWN, 103, 50, true, 1},
          {wxEVT_MOTION, 150, 60, true, 1},
          {wxEVT_MOTION, 200, 60, true, 1},
          {wxEVT_LEFT_UP, 200, 60, false, -1},
          {wxEVT_MOTION, 250, 60, false, -1}},
         [](const CZvoBaseChart& c) {
             // The last held motion was at x = 200, so the fraction is 200 / 400 = 0.5 and the
             // location 0.5 * (401 - 1) = 200. The motion to 250 came after the release and must
             // leave no trace.
             EXPECT_FLOAT_EQ(c.m_cursor_fraction[0], 0.5f);
             EXPECT_FLOAT_EQ(c.m_cursor_location[0], 200.0f);
             EXPECT_FLOAT_EQ(c.m_cursor_fraction[1], 0.75f);
             EXPECT_FLOAT_EQ(c.m_cursor_location[1], 300.0f);
         },
         2,
         0,
         0},
        {"both bounds of the tolerance are strict",
         two_vertical(1),
         {{wxEVT_LEFT_DOWN, 105, 50, true, -1}, {wxEVT_MOTION, 150, 50, true, -1}},
         [](const CZvoBaseChart& c) { EXPECT_FLOAT_EQ(c.m_cursor_fraction[0], 0.25f); },
         0,
         0,
         0},
        {"between two cursors the higher number wins",
         [&](CZvoBaseChart& c) {
             two_vertical(1)(c);
             // 0.26 * 400 = 104, so the press at 102 is 2 pixels from both cursors and only the
             // order of the search decides. Changing the fraction alone is enough, because the
             // grab compares the pointer with fractions, not locations.
             c.m_cursor_fraction[1] = 0.26f;
         },
         {{wxEVT_LEFT_DOWN, 102, 50, true, 2}, {wxEVT_MOTION, 120, 50, true, 2}},
         [](const CZvoBaseChart& c) {
             EXPECT_FLOAT_EQ(c.m_cursor_fraction[0], 0.25f);
             EXPECT_FLOAT_EQ(c.m_cursor_fraction[1], 0.3f);
         },
         1,
         0,
         0},
        {"a drag across a higher cursor takes that one from the next event on",
         [&](CZvoBaseChart& c) {
             two_vertical(1)(c);
             // Cursor 2 now stands at x = 200. The motion to 199 still moves cursor 1, but then
             // finds cursor 2 within the tolerance and makes it active, so the motion to 260 moves
             // cursor 2 to 260 / 400 = 0.65.
             c.m_cursor_fraction[1] = 0.5f;
         },
         {{wxEVT_LEFT_DOWN, 100, 50, true, 1}, {wxEVT_MOTION, 199, 50, true, 2}, {wxEVT_MOTION, 260, 50, true, 2}},
         [](const CZvoBaseChart& c) {
             EXPECT_FLOAT_EQ(c.m_cursor_fraction[0], 199 / 400.0f);
             EXPECT_FLOAT_EQ(c.m_cursor_fraction[1], 0.65f);
         },
         2,
         0,
         0},
        {"not past the left edge, past the right one",
         two_vertical(5),
         {{wxEVT_LEFT_DOWN, 300, 50, true, 2},
          {wxEVT_MOTION, 500, 50, true, 2},
          {wxEVT_LEFT_UP, 500, 50, false, -1},
          {wxEVT_LEFT_DOWN, 100, 50, true, 1},
          {wxEVT_MOTION, -20, 50, true, 1}},
         [](const CZvoBaseChart& c) {
             // 500 / 400 = 1.25 is kept as it is, while the pointer at -20 is held at 0. Code that
             // reads a fraction after a drag can therefore meet values above 1.
             EXPECT_FLOAT_EQ(c.m_cursor_fraction[1], 1.25f);
             EXPECT_FLOAT_EQ(c.m_cursor_fraction[0], 0.0f);
             EXPECT_FLOAT_EQ(c.m_cursor_location[0], 0.0f);
         },
         2,
         0,
         0},
        {"labelled ticks drag like vertical cursors",
         two_vertical(6),
         {{wxEVT_LEFT_DOWN, 300, 50, true, 2}, {wxEVT_MOTION, 320, 50, true, 2}},
         [](const CZvoBaseChart& c) { EXPECT_FLOAT_EQ(c.m_cursor_fraction[1], 0.8f); },
         1,
         0,
         0},
        {"cursors that cannot move",
         [&](CZvoBaseChart& c) {
             two_vertical(1)(c);
             // The flag stops the grab but not the double click, which is still stored and
             // reported once.
             c.m_movable_cursors = false;
         },
         {{wxEVT_LEFT_DOWN, 100, 50, true, -1},
          {wxEVT_MOTION, 150, 50, true, -1},
          {wxEVT_LEFT_DCLICK, 200, 100, true, -1}},
         [](const CZvoBaseChart& c) {
             EXPECT_FLOAT_EQ(c.m_cursor_fraction[0], 0.25f);
             EXPECT_FLOAT_EQ(c.m_dclick_x, 0.5f);
             EXPECT_FLOAT_EQ(c.m_dclick_y, 0.5f);
         },
         0,
         0,
         1},
        {"horizontal cursors hold values from -1 to 1",
         [](CZvoBaseChart& c) {
             std::vector<wxString> none;
             // The fractions put the cursors at rows 50 and 150, so the press at row 52 is within
             // the tolerance of the first.
             c.SetMultipleCursors(2, {0.25f, 0.75f}, 0, none, true, {}, CURSOR_COLOUR);
         },
         {{wxEVT_LEFT_DOWN, 10, 52, true, 1}, {wxEVT_MOTION, 10, 100, true, 1}, {wxEVT_MOTION, 10, -30, true, 1}},
         [](const CZvoBaseChart& c) {
             // A value is 1 - 2 * fraction: the top edge is 1, the middle 0, and 0.75 gives -0.5.
             // The pointer at row -30 is above the chart and is held at fraction 0, hence the
             // value 1.
             EXPECT_FLOAT_EQ(c.m_cursor_fraction[0], 0.0f);
             EXPECT_FLOAT_EQ(c.m_cursor_location[0], 1.0f);
             EXPECT_FLOAT_EQ(c.m_cursor_location[1], -0.5f);
         },
         2,
         0,
         0},
        {"the offset drag reports vertical moves only",
         [](CZvoBaseChart& c) {
             c.SetNumCursors(1, false, 3, false);
             // The count gives the last check its number: the pointer's x still sets the location,
             // 140 / 400 * 1000 = 350, though no cursor is grabbed in this mode.
             c.m_num_points = 1000;
         },
         {{wxEVT_LEFT_DOWN, 100, 100, true, -1},
          {wxEVT_MOTION, 120, 90, true, -1},
          {wxEVT_MOTION, 140, 90, true, -1},
          {wxEVT_LEFT_UP, 140, 90, false, -1},
          {wxEVT_MOTION, 140, 50, false, -1}},
         [](const CZvoBaseChart& c) {
             // Only the motion from row 100 to row 90 queues an event. The next one keeps its row
             // and so leaves a step of 0, and the motion after the release is not a drag any more.
             EXPECT_FLOAT_EQ(c.m_offset_step, 0.0f);
             EXPECT_FLOAT_EQ(c.m_cursor_location[0], 350.0f);
             // -1 marks that no offset drag is under way, so the release must put it back or the
             // next motion would count as part of the drag.
             EXPECT_EQ(c.m_offset_drag_y, -1);
         },
         0,
         1,
         0},
        {"a polygon's vertical edge moves sideways, its horizontal edge up and down",
         rectangle,
         {{wxEVT_LEFT_DOWN, 298, 100, true, 3},
          {wxEVT_MOTION, 320, 100, true, 3},
          {wxEVT_LEFT_UP, 320, 100, false, -1},
          {wxEVT_LEFT_DOWN, 200, 48, true, 4},
          {wxEVT_MOTION, 200, 20, true, 4}},
         [](const CZvoBaseChart& c) {
             // The first drag takes points 1 and 2 to 320 / 400 = 0.8, the second takes points 2
             // and 3 to 1 - 20 / 200 = 0.9. Point 2 belongs to both edges and gets both changes;
             // each drag leaves the other coordinate alone.
             const std::vector<wxPoint2DDouble>& p = c.m_polygon_points;
             EXPECT_DOUBLE_EQ(p[0].m_x, 0.25);
             EXPECT_DOUBLE_EQ(p[1].m_x, 0.8);
             EXPECT_DOUBLE_EQ(p[2].m_x, 0.8);
             EXPECT_DOUBLE_EQ(p[2].m_y, 0.9);
             EXPECT_DOUBLE_EQ(p[3].m_y, 0.9);
             EXPECT_DOUBLE_EQ(p[0].m_y, 0.25);
         },
         2,
         0,
         0},
        {"the closing edge is edge 0",
         rectangle,
         {{wxEVT_LEFT_DOWN, 101, 100, true, 1}, {wxEVT_MOTION, 60, 100, true, 1}},
         [](const CZvoBaseChart& c) {
             // Edge 0 joins the last point to the first, so both ends go to 60 / 400 = 0.15.
             // Moving only one of them would turn the edge into a slope, which can't be grabbed
             // again.
             EXPECT_DOUBLE_EQ(c.m_polygon_points[3].m_x, 0.15);
             EXPECT_DOUBLE_EQ(c.m_polygon_points[0].m_x, 0.15);
         },
         1,
         0,
         0},
        {"a sloped edge is never grabbed",
         [](CZvoBaseChart& c) {
             // The first edge runs through the middle of the chart, so the press at (200, 100) is
             // exactly on it and still grabs nothing.
             std::vector<wxPoint2DDouble> outline = {{0.25, 0.25}, {0.75, 0.75}, {0.75, 0.25}};
             c.SetPolygonCursor(outline, CURSOR_COLOUR);
         },
         {{wxEVT_LEFT_DOWN, 200, 100, true, -1}, {wxEVT_MOTION, 220, 100, true, -1}},
         [](const CZvoBaseChart& c) { EXPECT_DOUBLE_EQ(c.m_polygon_points[1].m_x, 0.75); },
         0,
         0,
         0},
        {"a double click in any mode",
         two_vertical(3),
         {{wxEVT_LEFT_DCLICK, 100, 150, true, -1}},
         [](const CZvoBaseChart& c) {
             // Both values are fractions with y counted from the bottom: 100 / 400 = 0.25 and 1 -
             // 150 / 200 = 0.25. A y counted from the top would give 0.75.
             EXPECT_FLOAT_EQ(c.m_dclick_x, 0.25f);
             EXPECT_FLOAT_EQ(c.m_dclick_y, 0.25f);
         },
         0,
         0,
         1},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        CZvoBaseChart& chart = NewChart(w, h);
        test.setup(chart);
        ChartEventCounts counts(m_frame, chart.GetId());
        for (size_t i = 0; i < test.steps.size(); ++i) {
            SendMouse(chart, test.steps[i]);
            EXPECT_EQ(chart.m_active_cursor, test.steps[i].active) << "step " << i;
            // m_drag_x must stay at -1 through every step, whatever the mode, including the offset
            // drag, which keeps its own start in m_offset_drag_y.
            EXPECT_EQ(chart.m_drag_x, -1);
        }
        // Queued: nothing has arrived while the handlers ran.
        EXPECT_EQ(counts.moves.Count() + counts.offsets.Count() + counts.clicks.Count(), 0);
        // The handlers only queue the chart events, so the counters stay at 0 until this call lets
        // them through.
        Deliver(chart);
        EXPECT_EQ(counts.moves.Count(), test.moves);
        EXPECT_EQ(counts.offsets.Count(), test.offsets);
        EXPECT_EQ(counts.clicks.Count(), test.clicks);
        test.check(chart);
        chart.Destroy();
    }
}

// Mode 3 reports each vertical move with its step, positive upwards.
TEST_F(ChartCursors, TheOffsetStepIsTheMoveAsAFractionOfTheHeight)
{
    CZvoBaseChart& chart = NewChart(400, 200);
    chart.SetNumCursors(1, false, 3, false);
    ChartEventCounts counts(m_frame, chart.GetId());
    SendMouse(chart, {wxEVT_LEFT_DOWN, 100, 100, true, -1});
    Deliver(chart);
    EXPECT_EQ(counts.offsets.Count(), 0);
    // Ten pixels up on a height of 200 is a step of 10 / 200 = 0.05. The press before it only set
    // the starting row and queued nothing.
    SendMouse(chart, {wxEVT_MOTION, 100, 90, true, -1});
    Deliver(chart);
    EXPECT_EQ(counts.offsets.Count(), 1);
    EXPECT_FLOAT_EQ(chart.m_offset_step, 0.05f);
    SendMouse(chart, {wxEVT_MOTION, 100, 110, true, -1});
    // The step counts from the previous motion, not from the press: (90 - 110) / 200 = -0.1.
    // Measured from the press at row 100 it would be -0.05.
    EXPECT_FLOAT_EQ(chart.m_offset_step, -0.1f);
}

// With a display channel the grab tolerance is the document's live one; without one it is
// 5 pixels.
TEST_F(ChartCursors, TheGrabToleranceComesFromTheLiveSettings)
{
    CDisplaySettings live;
    live.m_cursor_click_width = 12;
    // The document now points at a local variable, so the pointer has to be cleared before this
    // test returns.
    TestDisplayWindow().p_display_settings = &live;
    Show(m_channel, std::vector<float>(401, 0.0f));
    struct Case
    {
        const char* name;
        bool channel;
        int x;
        int active;
    };
    // The first cursor stands at x = 100. Ten pixels off lies between the two tolerances of 5 and
    // 12 and so tells them apart, and 12 off shows that the live bound is strict too.
    for (const Case test :
         {Case{"channel, 10 px off", true, 110, 1}, Case{"channel, 12 px off", true, 112, -1},
          Case{"no channel, 4 px off", false, 104, 1}, Case{"no channel, 10 px off", false, 110, -1}}) {
        SCOPED_TRACE(test.name);
        CZvoBaseChart& chart = NewChart(400, 200);
        if (test.channel)
            chart.SetDsplChannel(&m_channel, nullptr);
        chart.m_num_cursors = 2;
        chart.m_cursor_fraction[0] = 0.25f;
        chart.m_cursor_fraction[1] = 0.75f;
        // The step's own active value is a filler that nothing reads; the expected one is in the
        // case.
        SendMouse(chart, {wxEVT_LEFT_DOWN, test.x, 50, true, 0});
        EXPECT_EQ(chart.m_active_cursor, test.active);
        chart.Destroy();
    }
    // The live record counts, not the charts' copy.
    TestDisplayWindow().m_display_settings.m_cursor_click_width = 50;
    TestDisplayWindow().p_display_settings = nullptr;
    CZvoBaseChart& chart = NewChart(400, 200);
    chart.SetDsplChannel(&m_channel, nullptr);
    chart.m_num_cursors = 2;
    chart.m_cursor_fraction[0] = 0.25f;
    // Eight pixels off would grab with the copy's 50 and also with the former live 12. Grabbing
    // nothing shows that without a live record the tolerance is neither of them.
    SendMouse(chart, {wxEVT_LEFT_DOWN, 108, 50, true, 0});
    EXPECT_EQ(chart.m_active_cursor, -1);
}

// Every mouse event sets the pointer shape back to the standard one.
TEST_F(ChartCursors, EveryMouseEventRestoresThePointer)
{
    CZvoBaseChart& chart = NewChart(400, 200);
    // A chart without a pointer shape of its own would pass the check below anyway, so it needs
    // one to lose first.
    chart.SetCursor(wxCursor(wxCURSOR_HAND));
    SendMouse(chart, {wxEVT_ENTER_WINDOW, 10, 10, false, -1});
    // An invalid cursor object means the window has no shape of its own and shows the standard
    // one.
    EXPECT_FALSE(chart.GetCursor().IsOk());
}

// A real drag through the toolkit: the pointer goes down on a cursor, moves and comes up.
TEST_F(ChartCursors, ADragWithTheMouseMovesACursor)
{
    CZvoBaseChart& chart = NewChart(400, 200);
    std::vector<wxString> none;
    chart.SetMultipleCursors(1, {100, 300}, 401, none, true, {}, CURSOR_COLOUR);
    ChartEventCounts counts(m_frame, chart.GetId());
    // The simulated pointer acts on the real screen, so the frame has to be visible and in front
    // or the clicks land on another window.
    m_frame->Show();
    m_frame->Raise();
    // One pass of the event loop may not bring a simulated event all the way, so this makes 20
    // passes with a 5 ms pause after each, at least 100 ms in all.
    const auto settle = [] {
        for (int pass = 0; pass < 20; ++pass) {
            wxTheApp->Yield(true);
            wxMilliSleep(5);
        }
    };
    settle();
    // The frame lays its only child out over its whole client area.
    const int from = static_cast<int>(chart.m_cursor_fraction[0] * chart.m_width);
    const int to = from + 90;
    wxUIActionSimulator mouse;
    mouse.MouseMove(chart.ClientToScreen(wxPoint(from, 50)));
    settle();
    mouse.MouseDown();
    settle();
    // The pointer visits from + 10, from + 50 and from + 90, the last of which is exactly the
    // target. Changing the distance or the stride must keep that, or the final check misses.
    for (int x = from + 10; x <= to; x += 40) {
        mouse.MouseMove(chart.ClientToScreen(wxPoint(x, 50)));
        settle();
    }
    mouse.MouseUp();
    // The events arrive with the toolkit's next passes.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // Waiting for a move event alone could end the loop before the release is handled, so it also
    // waits until the cursor is let go. The deadline turns a lost event into a failed check
    // instead of an endless loop.
    while ((counts.moves.Count() == 0 || chart.m_active_cursor != -1) && std::chrono::steady_clock::now() < until)
        settle();
    EXPECT_GT(counts.moves.Count(), 0);
    EXPECT_NEAR(chart.m_cursor_fraction[0] * chart.m_width, to, 1);
    EXPECT_EQ(chart.m_active_cursor, -1);
}

// ---- Set-up by the owner.

TEST_F(ChartCursors, OwnersSetUpAndReadTheCursors)
{
    TestDisplayWindow().m_num_data_points = 1000;
    TestDisplayWindow().m_online_num_data_points = 500;
    TestDisplayWindow().m_num_cursors = 2;
    TestDisplayWindow().m_lock_cursor_separation = false;
    // The act works on a new chart; the check may look at the chart, at the shared document, or at
    // both.
    struct Case
    {
        const char* name;
        std::function<void(CZvoBaseChart&)> act;
        std::function<void(CZvoBaseChart&)> check;
    };
    const std::vector<Case> cases = {
        {"dual cursors at 30 and 60 %", [](CZvoBaseChart& c) { c.SetNumCursors(2, true, 5, false); },
         [](CZvoBaseChart& c) {
             // The positions are shares of the 1000 data points: 0.3 * 1000 = 300 and 0.6 * 1000 =
             // 600. They are written to the document, not only to the chart.
             EXPECT_EQ(TestDisplayWindow().m_cursor1_point_index, 300);
             EXPECT_EQ(TestDisplayWindow().m_cursor2_point_index, 600);
             EXPECT_EQ(c.m_num_points, 1000);
             EXPECT_FLOAT_EQ(c.m_cursor_fraction[1], 0.6f);
         }},
        {"dual cursors while recording stay within the online points",
         [](CZvoBaseChart& c) { c.SetNumCursors(2, true, 5, true); },
         [](CZvoBaseChart&) {
             EXPECT_TRUE(TestDisplayWindow().m_is_recording);
             // The shares are still taken of all 1000 points, so the first cursor is at 300 and
             // not at 150. The second would be at 600, beyond the 500 online points, and is held
             // at the last one, 499.
             EXPECT_EQ(TestDisplayWindow().m_cursor1_point_index, 300);
             EXPECT_EQ(TestDisplayWindow().m_cursor2_point_index, 499);
         }},
        {"20 cursors are 16", [](CZvoBaseChart& c) { c.SetNumCursors(20, false, 1, false); },
         [](CZvoBaseChart& c) {
             EXPECT_EQ(c.m_num_cursors, 16);
             int mode = 0;
             int points = 0;
             std::vector<float> locations;
             c.GetCursorLocations(mode, locations, points);
             EXPECT_EQ(locations.size(), 16u);
         }},
        {"-1 cursors are none", [](CZvoBaseChart& c) { c.SetNumCursors(-1, false, 2, false); },
         [](CZvoBaseChart& c) {
             EXPECT_EQ(c.m_num_cursors, 0);
             EXPECT_EQ(c.m_cursor_mode, 2);
         }},
        {"point cursors of a one-point display",
         [](CZvoBaseChart& c) {
             std::vector<wxString> none;
             // A fraction is index / (points - 1), which would be 0 / 0 here. The exact comparison
             // with 0 also fails for a NaN, so it catches a missing guard.
             c.SetMultipleCursors(1, {0, 0}, 1, none, true, {}, CURSOR_COLOUR);
         },
         [](CZvoBaseChart& c) {
             EXPECT_EQ(c.m_cursor_fraction[0], 0.0f);
             EXPECT_EQ(c.m_cursor_fraction[1], 0.0f);
         }},
        {"values of horizontal cursors",
         [](CZvoBaseChart& c) {
             c.m_cursor_mode = 2;
             // The fraction of a value is (1 - value) / 2, the reverse of what a drag computes:
             // 0.5 gives 0.25 and -0.5 gives 0.75.
             c.SetCursors(0.5f, -0.5f);
         },
         [](CZvoBaseChart& c) {
             EXPECT_FLOAT_EQ(c.m_cursor_location[0], 0.5f);
             EXPECT_FLOAT_EQ(c.m_cursor_fraction[0], 0.25f);
             EXPECT_FLOAT_EQ(c.m_cursor_fraction[1], 0.75f);
         }},
        {"point indices of vertical cursors",
         [](CZvoBaseChart& c) {
             // With 101 points the last index is 100, so 10 and 50 become 0.1 and 0.5. The mode is
             // left as a new chart has it, which is a vertical one.
             c.m_num_points = 101;
             c.SetCursors(10, 50);
         },
         [](CZvoBaseChart& c) {
             EXPECT_FLOAT_EQ(c.m_cursor_location[1], 50.0f);
             EXPECT_FLOAT_EQ(c.m_cursor_fraction[0], 0.1f);
             EXPECT_FLOAT_EQ(c.m_cursor_fraction[1], 0.5f);
         }},
        {"point indices of a one-point display",
         [](CZvoBaseChart& c) {
             c.m_num_points = 1;
             c.SetCursors(0, 0);
         },
         [](CZvoBaseChart& c) { EXPECT_EQ(c.m_cursor_fraction[1], 0.0f); }},
        {"other modes keep their cursors",
         [](CZvoBaseChart& c) {
             c.m_cursor_mode = 3;
             c.SetCursors(7, 8);
         },
         [](CZvoBaseChart& c) {
             // These are the values a new chart starts with; a fraction of -0.5 is left of the
             // visible area. Finding them unchanged shows that mode 3 ignored the 7 and 8.
             EXPECT_FLOAT_EQ(c.m_cursor_location[0], 0.0f);
             EXPECT_FLOAT_EQ(c.m_cursor_fraction[0], -0.5f);
         }},
        {"a polygon outline",
         [](CZvoBaseChart& c) {
             std::vector<wxPoint2DDouble> outline = {{0.1, 0.2}, {0.3, 0.4}};
             c.SetPolygonCursor(outline, *wxGREEN);
             // The caller's list is emptied before the check, so the chart passes only if it holds
             // its own copy of the points.
             outline.clear();
         },
         [](CZvoBaseChart& c) {
             EXPECT_EQ(c.m_cursor_mode, 4);
             ASSERT_EQ(c.m_polygon_points.size(), 2u);
             EXPECT_DOUBLE_EQ(c.m_polygon_points[1].m_y, 0.4);
             EXPECT_EQ(c.m_cursor_colour, *wxGREEN);
         }},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // The document outlives each case's chart, and the dual cursor cases write to it, so its
        // indices and the recording flag are put back every time.
        TestDisplayWindow().m_cursor1_point_index = 3;
        TestDisplayWindow().m_cursor2_point_index = 6;
        TestDisplayWindow().m_is_recording = false;
        CZvoBaseChart& chart = NewChart(200, 100);
        test.act(chart);
        test.check(chart);
        chart.Destroy();
    }
}

// The shared cursor positions come through a valid display channel only.
TEST_F(ChartCursors, TheSharedPositionsNeedAValidChannel)
{
    CChannelUnitsSettings* no_record = nullptr;
    // The channel has no settings record, which makes it invalid. Its case expects the same result
    // as having no channel at all.
    CDisplayChannel invalid(TestDisplayWindow(), 0, 0, no_record, nullptr);
    // The larger index is put in the first cursor on purpose, so the case with two cursors shows
    // that the result is sorted.
    TestDisplayWindow().m_cursor1_point_index = 700;
    TestDisplayWindow().m_cursor2_point_index = 200;
    struct Case
    {
        const char* name;
        CDisplayChannel* channel;
        int shared;
        long first;
        long second;
    };
    for (const Case test : {Case{"two cursors, the smaller first", &m_channel, 2, 200, 700},
                            Case{"one cursor", &m_channel, 1, 700, -1}, Case{"none", &m_channel, 0, -1, -1},
                            Case{"no channel", nullptr, 2, 42, 43}, Case{"an invalid channel", &invalid, 2, 42, 43}}) {
        SCOPED_TRACE(test.name);
        TestDisplayWindow().m_num_cursors = test.shared;
        CZvoBaseChart& chart = NewChart(200, 100);
        chart.m_dspl_channel = test.channel;
        // 42 and 43 are markers: without a valid channel the outputs must keep them. With one, a
        // cursor that does not exist is reported as -1, so the two outcomes can be told apart.
        long first = 42;
        long second = 43;
        chart.GetCursorPosition(first, second);
        EXPECT_EQ(first, test.first);
        EXPECT_EQ(second, test.second);
        chart.Destroy();
    }
}

// Keyboard steps move the grabbed cursor and its shared counterpart, which may take the
// other shared cursor along.
TEST_F(ChartCursors, KeyboardStepsMoveTheSharedCursorsToo)
{
    TestDisplayWindow().m_num_cursors = 2;
    // One chart serves all the cases, so the loop has to rewrite every position a case can change.
    CZvoBaseChart& chart = NewChart(200, 100);
    chart.m_dspl_channel = &m_channel;
    chart.m_num_cursors = 3;
    struct Case
    {
        const char* name;
        int points;
        bool locked;
        int active;
        int step;
        float location;
        float fraction;
        long shared1;
        long shared2;
    };
    // In the locked case cursor 1 goes from 100 to 150, and the shared second cursor follows by
    // the same 50, from 400 to 450. The divisor 999 is the last index of 1000 points.
    const std::vector<Case> cases = {
        {"locked separation", 1000, true, 1, 50, 150, 150 / 999.0f, 150, 450},
        {"the third cursor has no shared one", 1000, false, 3, 5, 805, 805 / 999.0f, 100, 400},
        {"a cursor above the count", 1000, false, 4, 5, 0, 0, 100, 400},
        // Cursor 2 goes to the only point, left of cursor 1: the two change places.
        {"a one-point display", 1, false, 2, 3, 0, 0, 0, 100},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // The point count is changed in the document only, so a keyboard step must read it through
        // the channel. With one point the target 400 + 3 is held at 0, and the fraction must not
        // divide by 0.
        TestDisplayWindow().m_num_data_points = test.points;
        TestDisplayWindow().m_lock_cursor_separation = test.locked;
        TestDisplayWindow().m_cursor1_point_index = 100;
        TestDisplayWindow().m_cursor2_point_index = 400;
        chart.m_cursor_location[0] = 100;
        chart.m_cursor_location[1] = 400;
        chart.m_cursor_location[2] = 800;
        // The fourth entry lies above the chart's count of 3. It is zeroed so that the case with
        // cursor 4 can tell that nothing was written there.
        chart.m_cursor_location[3] = 0;
        chart.m_cursor_fraction[3] = 0;
        // The grab is set by hand, since a keyboard step acts on whichever cursor is active and
        // needs no mouse event before it.
        chart.m_active_cursor = test.active;
        chart.MoveCursor(test.step);
        // Cursor numbers start at 1 and entries at 0. In the one-point case this looks at the
        // chart's own second entry, which stays the second although the shared pair has changed
        // places.
        const int k = std::min(test.active, 4) - 1;
        EXPECT_FLOAT_EQ(chart.m_cursor_location[k], test.location);
        EXPECT_FLOAT_EQ(chart.m_cursor_fraction[k], test.fraction);
        EXPECT_EQ(TestDisplayWindow().m_cursor1_point_index, test.shared1);
        EXPECT_EQ(TestDisplayWindow().m_cursor2_point_index, test.shared2);
    }
}
