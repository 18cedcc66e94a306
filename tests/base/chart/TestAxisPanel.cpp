// The axis panel as a window: what it draws and how it answers the user.
#include "ChartTestSupport.h"

#include "CAxisPanel.h"
#include "CSideDisplayMenu.h"
#include "CMultiYAxisPanel.h"
#include "CTraceLog.h"
#include "ZvoScaleMenuIds.h"
#include "ZvoTestSupport.h"

#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/menu.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

using charttest::CEventCount;
using charttest::ChartTest;
using charttest::InkBox;
using charttest::LineNear;
using charttest::PixelAt;

namespace {

// Panels are built as children of the fixture's frame, scaled through SetTitleAndScaling or
// UpdateYmaxMin, and then judged by their members and by the pixels of m_bitmap. Expected places
// are worked out from the panel size and from texts measured in the panel's own font, so the
// checks follow whatever font is in use. Input comes from Mouse and Menu, whose handlers run
// before the call returns, while the panel's own notifications wait in a queue until
// charttest::Deliver. Tests therefore act, check the range, deliver, and then count events. The
// set-scale and popup hooks are static and shared by the panels, so the fixture puts them in order
// around each test.
constexpr int PANEL_ID = 4711;

class AxisPanelTest : public ChartTest
{
protected:
    // The application's own hooks come back after each test, for the tests that follow.
    void SetUp() override
    {
        ChartTest::SetUp();
        // Installing a hook returns the one it replaces, so this one call both saves the old hook
        // and clears it. A test thus starts with no set-scale dialog connected, which
        // SetScaleWithoutADialogChangesNothingAndSaysSo relies on.
        m_saved_scale_hook = CAxisPanel::InstallSetScaleHook(nullptr);
    }
    void TearDown() override
    {
        CAxisPanel::InstallSetScaleHook(m_saved_scale_hook);
        // The popup hook of the right-button test captures that test's locals by reference, so it
        // has to be gone before a later test can open a menu.
        CSideDisplayMenu::InstallPopupHook({});
        ChartTest::TearDown();
    }

    CAxisPanel::SetScaleHook m_saved_scale_hook;

    // The frame is the parent and deletes the panel along with its other children, so tests hold a
    // plain pointer. Loops that build many panels may call Destroy() earlier.
    CAxisPanel* Panel(int width, int height)
    {
        return new CAxisPanel(m_frame, PANEL_ID, wxDefaultPosition, wxSize(width, height));
    }

    // Size of a text in the panel's font, as the drawing measures it.
    static wxSize TextSize(CAxisPanel& panel, const wxString& text)
    {
        // A memory DC needs a bitmap selected into it before it can work. The size of 10 by 10
        // does not matter, because measuring a text is not limited by the bitmap.
        wxBitmap bitmap(10, 10);
        wxMemoryDC dc(bitmap);
        dc.SetFont(panel.m_font);
        return dc.GetTextExtent(text);
    }
};

// Runs the panel's handler for one mouse event synchronously. left_held is the button state that
// travels with the event: true while pressing and dragging, false for a release.
void Mouse(CAxisPanel& panel, wxEventType type, int x, int y, bool left_held)
{
    wxMouseEvent event(type);
    event.m_x = x;
    event.m_y = y;
    event.m_leftDown = left_held;
    event.SetEventObject(&panel);
    event.SetId(panel.GetId());
    panel.GetEventHandler()->ProcessEvent(event);
}

// Sends a scale command straight to the panel as the menu event a picked item would cause, so the
// commands can be tried without opening a menu.
void Menu(CAxisPanel& panel, int id)
{
    wxCommandEvent event(wxEVT_MENU, id);
    event.SetEventObject(&panel);
    panel.GetEventHandler()->ProcessEvent(event);
}

} // namespace

TEST_F(AxisPanelTest, NewPanelsHoldTheInitialValues)
{
    CAxisPanel* sized = Panel(33, 44);
    // This panel comes from wx's run-time class information by its name, through the default
    // constructor. It gets no parent and no size, and so shows the built-in 100 by 20.
    wxObject* made = wxCreateDynamicObject("CAxisPanel");
    ASSERT_NE(made, nullptr);
    CAxisPanel* by_name = wxDynamicCast(made, CAxisPanel);
    ASSERT_NE(by_name, nullptr);
    EXPECT_EQ(by_name->m_width, 100);
    EXPECT_EQ(by_name->m_height, 20);
    EXPECT_EQ(sized->m_width, 33);
    EXPECT_EQ(sized->m_height, 44);
    EXPECT_EQ(sized->GetName(), "panel");
    EXPECT_EQ(sized->GetBackgroundStyle(), wxBG_STYLE_PAINT);
    for (const CAxisPanel* panel : {static_cast<const CAxisPanel*>(sized), static_cast<const CAxisPanel*>(by_name)}) {
        EXPECT_EQ(panel->m_format, "%g");
        EXPECT_EQ(panel->m_axis_type, AXIS_HORIZONTAL);
        EXPECT_EQ(panel->m_num_minor_divisions, 2);
        EXPECT_EQ(panel->m_text_height, 15);
        EXPECT_EQ(panel->m_num_labels, 0);
        EXPECT_EQ(panel->m_max, 5.0);
        EXPECT_EQ(panel->m_min, -5.0);
        EXPECT_EQ(panel->m_colour, *wxBLACK);
        EXPECT_EQ(panel->m_bg_colour, wxSystemSettings::GetColour(wxSYS_COLOUR_BTNFACE));
        // -1 means that no mouse position is held. The drag test expects m_last_y to return to it
        // when the button is released.
        EXPECT_EQ(panel->m_last_x, -1);
        EXPECT_EQ(panel->m_last_y, -1);
        EXPECT_EQ(panel->m_drag_mode, 0);
        EXPECT_FALSE(panel->m_enable_menu);
        EXPECT_FALSE(panel->m_lock_minor_divisions);
        EXPECT_FALSE(panel->m_is_time);
        EXPECT_TRUE(panel->m_labels.empty() && panel->m_minor_ticks.empty() && panel->m_legends.empty());
    }
    // Without a parent no other window deletes this panel, unlike sized, which goes with the
    // frame.
    delete by_name;
}

TEST_F(AxisPanelTest, ScalingStoresTheRangeAndKeepsALockedDivisionCount)
{
    CAxisPanel* panel = Panel(60, 200);
    panel->SetTitleAndScaling("mV", 5, -5, AXIS_VERTICAL, 4, false, "%.2f", *wxRED);
    EXPECT_EQ(panel->m_title, "mV");
    EXPECT_EQ(panel->m_preferred_max, 5);
    EXPECT_EQ(panel->m_preferred_min, -5);
    // The range from -5 to 5 is 10 wide, and a value range of 10 has a start step of 10.
    EXPECT_EQ(panel->m_step, 10);
    EXPECT_EQ(panel->m_num_minor_divisions, 4);
    EXPECT_EQ(panel->m_format, "%.2f");
    EXPECT_EQ(panel->m_colour, *wxRED);
    // The first scaling works with the initial text height of 15, since nothing has been measured
    // yet: 200 / (15 + 2) gives 11 slots, enough for -4, -2, 0, 2 and 4.
    EXPECT_EQ(panel->m_num_labels, 5);

    panel->m_lock_minor_divisions = true;
    // With the lock set, the 9 divisions asked for are dropped and 4 stay, while the range, the
    // time flag and the rest of the call still take effect.
    panel->SetTitleAndScaling("mV", 50, 0, AXIS_VERTICAL, 9, true, "%g", *wxBLACK);
    EXPECT_EQ(panel->m_num_minor_divisions, 4);
    EXPECT_TRUE(panel->m_is_time);

    // A new range keeps the preferred one and the step.
    panel->UpdateYmaxMin(30, 10);
    EXPECT_EQ(panel->m_max, 30);
    EXPECT_EQ(panel->m_min, 10);
    EXPECT_EQ(panel->m_preferred_max, 50);
    // 1 is the start step of the time axis from 0 to 50 set above; time ranges from 1 to 60
    // seconds begin with steps of one second.
    EXPECT_EQ(panel->m_step, 1);
}

TEST_F(AxisPanelTest, AVerticalAxisDrawsTicksAndRightAlignedLabels)
{
    CAxisPanel* panel = Panel(60, 200);
    // The maximum is at the top, so a value v lies at y = 200 * (5 - v) / 10. That puts -4 at 180
    // and -3, the minor tick halfway to -2, at 160.
    panel->SetTitleAndScaling("", 5, -5, AXIS_VERTICAL, 2, false, "%g", *wxBLACK);
    ASSERT_TRUE(panel->m_bitmap.IsOk());
    ASSERT_EQ(panel->m_bitmap.GetWidth(), 60);
    const wxImage image = panel->m_bitmap.ConvertToImage();
    const wxColour background = panel->m_bg_colour;
    // The label of -4 stands at y 180: its tick is 7 pixels long from the right edge.
    for (int x = 54; x <= 59; ++x)
        EXPECT_TRUE(LineNear(image, x, 180, true)) << x;
    // The minor tick of -3 at y 160 is 3 pixels long.
    EXPECT_TRUE(LineNear(image, 59, 160, true));
    EXPECT_TRUE(LineNear(image, 58, 160, true));
    // A tick of 3 pixels covers x 57 to 59, so x 56 has to be free. This is what tells a minor
    // tick from a label's tick, which reaches x 53.
    EXPECT_FALSE(LineNear(image, 56, 160, true));
    // The text of -4 ends against its tick and is centred on it.
    const wxSize text = TextSize(*panel, "-4");
    // The box spans x 0 to 52 and so stops just before the label's tick. Vertically it takes in
    // about one text height either side of y 180; the next label, -2, stands 40 pixels higher and
    // stays out of it.
    const wxRect label = InkBox(image, wxRect(0, 181 - text.y, 53, 2 * text.y - 2), background);
    ASSERT_FALSE(label.IsEmpty());
    EXPECT_NEAR(label.GetRight(), 52, 2);
    EXPECT_NEAR(label.GetLeft(), 53 - text.x, 3);
    EXPECT_NEAR((label.GetTop() + label.GetBottom()) / 2.0, 180, 3);
    // The drawing replaces the initial 15 by the height it measured, and the next computation of
    // the ticks uses that.
    EXPECT_EQ(panel->m_text_height, text.y);
}

TEST_F(AxisPanelTest, TitlesAndRotatedLabelsOfVerticalAxes)
{
    CAxisPanel* panel = Panel(60, 200);
    panel->SetTitleAndScaling("Volts", 5, -5, AXIS_VERTICAL, 2, false, "%g", *wxBLACK);
    const wxSize title = TextSize(*panel, "Volts");
    wxImage image = panel->m_bitmap.ConvertToImage();
    // The title reads upwards at the left edge, centred in the height.
    const wxRect turned = InkBox(image, wxRect(0, 0, title.y, 200), panel->m_bg_colour);
    ASSERT_FALSE(turned.IsEmpty());
    // Turned by a quarter, the word's width becomes its height on the panel, so the ink has to be
    // taller than wide and about title.x high.
    EXPECT_GT(turned.height, turned.width);
    EXPECT_NEAR(turned.height, title.x, 3);
    EXPECT_NEAR(turned.GetTop() + turned.height / 2.0, 100, 3);

    // Rotated labels stand in a column after the title, upwards from half their width
    // above their tick.
    panel->SetTitleAndScaling("Volts", 5, -5, AXIS_VERTICAL_ROTATED, 2, false, "%g", *wxBLACK);
    image = panel->m_bitmap.ConvertToImage();
    const wxSize zero = TextSize(*panel, "0");
    // The tick of 0 is at y 100. Its text starts half its width above that and runs upwards for
    // its whole width. With a width of 8 it covers y 96 up to 88, and the box runs from 100 - 12 -
    // 2 = 86 over 11 pixels to 96.
    const wxRect label =
        InkBox(image, wxRect(title.y, 100 - 3 * zero.x / 2 - 2, zero.y + 1, zero.x + 3), panel->m_bg_colour);
    ASSERT_FALSE(label.IsEmpty());
    EXPECT_GE(label.GetLeft(), title.y);
    EXPECT_NEAR(label.GetBottom(), 100 - zero.x / 2, 2);
    // Nothing of the labels stands beside their ticks.
    EXPECT_TRUE(
        InkBox(image, wxRect(title.y + zero.y + 2, 0, 60 - title.y - zero.y - 10, 200), panel->m_bg_colour).IsEmpty());
}

TEST_F(AxisPanelTest, AHorizontalAxisHangsItsTicksFromTheTop)
{
    CAxisPanel* panel = Panel(700, 50);
    // Ten seconds over 700 pixels make 70 pixels a second. Labels come every 2 s, so 2 s stands at
    // x 140, and two divisions put a minor tick at 1 s, x 70.
    panel->SetTitleAndScaling("Time", 10, 0, AXIS_HORIZONTAL, 2, true, "%g", *wxBLACK);
    const wxImage image = panel->m_bitmap.ConvertToImage();
    const wxColour background = panel->m_bg_colour;
    // The label of 2 s at x 140: a 5-pixel tick, its text below it.
    for (int y = 0; y <= 4; ++y)
        EXPECT_TRUE(LineNear(image, 140, y, false)) << y;
    // The minor tick at x 70 is 3 pixels long.
    EXPECT_TRUE(LineNear(image, 70, 2, false));
    EXPECT_FALSE(LineNear(image, 70, 4, false));
    const wxSize text = TextSize(*panel, "2 sec");
    // The box starts at y 5, right under the tick, and covers x 100 to 179. The neighbouring
    // labels are centred on x 0 and x 280, so only the text of 2 s is expected in it.
    const wxRect label = InkBox(image, wxRect(100, 5, 80, text.y), background);
    ASSERT_FALSE(label.IsEmpty());
    EXPECT_NEAR((label.GetLeft() + label.GetRight()) / 2.0, 140, 3);
    // The title is centred under the labels.
    const wxSize title = TextSize(*panel, "Time");
    // The title is looked for from one text height below the ticks down to the bottom edge, so ink
    // of the labels does not widen the box that is measured.
    const wxRect under = InkBox(image, wxRect(0, text.y + 5, 700, 50 - text.y - 5), background);
    ASSERT_FALSE(under.IsEmpty());
    EXPECT_NEAR((under.GetLeft() + under.GetRight()) / 2.0, 350, 3);
    EXPECT_NEAR(under.width, title.x, 3);
}

// The same scaling handed over again (a dialog redrawing its graph) leaves the bitmap as it
// is; a change of anything the axis draws from redraws it as a panel given that at once.
TEST_F(AxisPanelTest, TheSameScalingAgainKeepsTheBitmapAndAChangeRedrawsIt)
{
    struct Scaling
    {
        wxString title = "mV";
        double max = 5;
        double min = -5;
        int type = AXIS_VERTICAL;
        int divisions = 2;
        bool time = false;
        wxString format = "%g";
        wxColour colour = *wxBLACK;
    };
    const auto scale = [](CAxisPanel& panel, const Scaling& s) {
        panel.SetTitleAndScaling(s.title, s.max, s.min, s.type, s.divisions, s.time, s.format, s.colour);
    };
    // One change made between two scalings. scaling alters the arguments, panel alters the panel
    // itself, and a null function means that this side stays as it was.
    struct Case
    {
        const char* name;
        bool redrawn;
        std::function<void(Scaling&)> scaling;
        std::function<void(CAxisPanel&)> panel;
    };
    // The number format is the one changed argument that keeps the bitmap: the panel stores it,
    // but the drawn labels do not depend on it.
    const std::vector<Case> cases = {
        {"the same", false, nullptr, nullptr},
        {"another number format", false, [](Scaling& s) { s.format = "%.2f"; }, nullptr},
        {"title", true, [](Scaling& s) { s.title = "V"; }, nullptr},
        {"maximum", true, [](Scaling& s) { s.max = 6; }, nullptr},
        {"minimum", true, [](Scaling& s) { s.min = -4; }, nullptr},
        {"type", true, [](Scaling& s) { s.type = AXIS_VERTICAL_ROTATED; }, nullptr},
        {"minor divisions", true, [](Scaling& s) { s.divisions = 4; }, nullptr},
        {"time axis", true, [](Scaling& s) { s.time = true; }, nullptr},
        {"text colour", true, [](Scaling& s) { s.colour = *wxRED; }, nullptr},
        {"background", true, nullptr, [](CAxisPanel& p) { p.m_bg_colour = *wxWHITE; }},
        {"font", true, nullptr, [](CAxisPanel& p) { p.m_font = p.m_font.Larger().Larger(); }},
        {"size", true, nullptr, [](CAxisPanel& p) { p.SetClientSize(70, 180); }},
    };
    const wxColour mark(255, 0, 255);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scaling scaling;
        CAxisPanel* panel = Panel(60, 200);
        // Twice, so that the label height measured at the first drawing is the one drawn with.
        scale(*panel, scaling);
        scale(*panel, scaling);
        {
            // One pixel in a colour the cases do not draw with tells whether the bitmap was
            // replaced, since a redraw paints the background over it. The inner block ends the DC,
            // which lets go of the bitmap before the panel draws or the image is taken.
            wxMemoryDC dc(panel->m_bitmap);
            dc.SetPen(wxPen(mark));
            dc.DrawPoint(1, 1);
        }
        if (c.scaling)
            c.scaling(scaling);
        CAxisPanel* fresh = Panel(60, 200);
        // A change to the panel is applied to the fresh one too, before its first scaling, so that
        // both pictures are drawn from the same colour, font and size.
        if (c.panel) {
            c.panel(*panel);
            c.panel(*fresh);
        }
        scale(*panel, scaling);
        const wxImage image = panel->m_bitmap.ConvertToImage();
        ASSERT_TRUE(image.IsOk());
        EXPECT_EQ(PixelAt(image, 1, 1) != mark, c.redrawn);
        if (!c.redrawn)
            continue;
        // The fresh panel also needs two scalings: the first works with the initial text height of
        // 15, the second with the measured one.
        scale(*fresh, scaling);
        scale(*fresh, scaling);
        const wxImage expected = fresh->m_bitmap.ConvertToImage();
        ASSERT_EQ(image.GetSize(), expected.GetSize());
        // wxImage holds three bytes per pixel, and the sizes were asserted equal just before, so
        // this length is valid for both buffers.
        EXPECT_EQ(0, std::memcmp(image.GetData(), expected.GetData(), 3 * size_t(image.GetWidth()) * image.GetHeight()));
    }
}

// The first drawing measures the labels' height, which the ticks of the next scaling are
// worked out with: the same scaling again draws anew only where that moves the ticks, and
// shows what a drawing from scratch at that height shows, at every panel height.
TEST_F(AxisPanelTest, TheSecondScalingRedrawsOnlyWhereTheMeasuredHeightMovesTheTicks)
{
    const wxColour mark(255, 0, 255);
    // Both outcomes are counted, because a sweep that met just one of them would leave the checks
    // for the other untried.
    int kept = 0;
    int redrawn = 0;
    for (int type : {AXIS_VERTICAL, AXIS_VERTICAL_ROTATED, AXIS_HORIZONTAL}) {
        for (int height = 40; height <= 400; height += 9) {
            SCOPED_TRACE(testing::Message() << "type " << type << ", height " << height);
            // The length of the axis is what varies. For a horizontal axis that is the width, from
            // 80 to 800 pixels, at a fixed height of 40.
            const wxSize size = type == AXIS_HORIZONTAL ? wxSize(height * 2, 40) : wxSize(60, height);
            CAxisPanel* panel = Panel(size.x, size.y);
            panel->SetTitleAndScaling("mV", 5, -5, type, 2, false, "%g", *wxBLACK);
            const std::vector<wxString> first_labels = panel->m_labels;
            {
                wxMemoryDC dc(panel->m_bitmap);
                dc.SetPen(wxPen(mark));
                dc.DrawPoint(1, 1);
            }
            // Whether this call redraws depends on the measured height. At panel height 85 the
            // initial 15 gives 85 / 17 = 5 slots and a step of 2. A measured height of 20 would
            // give 85 / 22 = 3 slots and a step of 5, so the ticks would move.
            panel->SetTitleAndScaling("mV", 5, -5, type, 2, false, "%g", *wxBLACK);
            const wxImage image = panel->m_bitmap.ConvertToImage();
            const bool was_kept = PixelAt(image, 1, 1) == mark;
            (was_kept ? kept : redrawn) += 1;
            // Copies are taken here because UpdateLabels below writes these members anew.
            const std::vector<wxString> labels = panel->m_labels;
            const std::vector<double> positions = panel->m_label_positions;
            const std::vector<double> minors = panel->m_minor_ticks;
            // Kept, the labels are the ones drawn at first.
            if (was_kept)
                EXPECT_EQ(labels, first_labels);
            // UpdateLabels redraws unconditionally and by now works with the measured height, so
            // its result is the reference for both the kept and the redrawn case.
            panel->UpdateLabels();
            EXPECT_EQ(panel->m_labels, labels);
            EXPECT_EQ(panel->m_label_positions, positions);
            EXPECT_EQ(panel->m_minor_ticks, minors);
            const wxImage full = panel->m_bitmap.ConvertToImage();
            ASSERT_EQ(full.GetSize(), image.GetSize());
            // The mark aside, the picture kept is the one drawn anew.
            wxImage unmarked = image.Copy();
            // A kept bitmap still carries the mark. That one pixel is taken from the new drawing
            // so that the comparison tests the others; a redrawn bitmap is compared as it is.
            if (was_kept)
                unmarked.SetRGB(1, 1, full.GetRed(1, 1), full.GetGreen(1, 1), full.GetBlue(1, 1));
            EXPECT_EQ(0, std::memcmp(unmarked.GetData(), full.GetData(), 3 * size_t(full.GetWidth()) * full.GetHeight()));
            // Three types at 41 heights make 123 panels, which would otherwise all stay under the
            // frame until the test ends.
            panel->Destroy();
        }
    }
    // Both kinds of heights met.
    EXPECT_GT(kept, 0);
    EXPECT_GT(redrawn, 0);
}

// A new range redraws; the range the axis shows already does not.
TEST_F(AxisPanelTest, ANewRangeRedrawsAndTheSameRangeKeepsTheBitmap)
{
    CAxisPanel* panel = Panel(60, 200);
    panel->SetTitleAndScaling("mV", 5, -5, AXIS_VERTICAL, 2, false, "%g", *wxBLACK);
    // The first drawing has just measured the text height, which may move the ticks once more.
    // This call lets that redraw happen before the mark is set, so that it cannot be taken for an
    // answer to the repeated range.
    panel->UpdateYmaxMin(5, -5);
    const wxColour mark(255, 0, 255);
    const auto marked = [&] {
        wxMemoryDC dc(panel->m_bitmap);
        dc.SetPen(wxPen(mark));
        dc.DrawPoint(1, 1);
    };
    marked();
    panel->UpdateYmaxMin(5, -5);
    EXPECT_EQ(PixelAt(panel->m_bitmap.ConvertToImage(), 1, 1), mark);
    panel->UpdateYmaxMin(25, -5);
    EXPECT_NE(PixelAt(panel->m_bitmap.ConvertToImage(), 1, 1), mark);
    ASSERT_FALSE(panel->m_label_values.empty());
    // The range is now 30 and has three start steps of 10. With three slots for each, the step is
    // halved to 5, so the labels run -5, 0, 5 and so on and end on the maximum itself.
    EXPECT_EQ(panel->m_label_values.back(), 25);
    // UpdateLabels itself always draws anew.
    marked();
    panel->UpdateLabels();
    EXPECT_NE(PixelAt(panel->m_bitmap.ConvertToImage(), 1, 1), mark);
}

TEST_F(AxisPanelTest, AnAxisWithoutLabelsShowsItsBackgroundOnly)
{
    for (int type : {AXIS_HORIZONTAL, AXIS_VERTICAL, AXIS_VERTICAL_ROTATED}) {
        SCOPED_TRACE(type);
        CAxisPanel* panel = Panel(200, 120);
        // Equal ends leave no range to divide, so there are no labels, and without labels the
        // title is left off as well.
        panel->SetTitleAndScaling("Title", 2, 2, type, 2, false, "%g", *wxBLACK);
        const wxImage image = panel->m_bitmap.ConvertToImage();
        EXPECT_TRUE(InkBox(image, wxRect(0, 0, 200, 120), panel->m_bg_colour).IsEmpty());
        EXPECT_EQ(panel->m_num_labels, 0);
    }
}

// An explicit axis shows the host's labels and a row of legends in stock colours, from the
// next redraw on.
TEST_F(AxisPanelTest, AnExplicitAxisShowsItsLegendsAtTheNextRedraw)
{
    CAxisPanel* panel = Panel(700, 90);
    // The labels of an explicit axis come from the host, so equal ends do not matter here. The
    // panel stays empty at first because no labels have been handed over yet.
    panel->SetTitleAndScaling("", 2, 2, AXIS_HORIZONTAL_EXPLICIT, 2, false, "%g", *wxBLACK);
    const wxImage empty = panel->m_bitmap.ConvertToImage();
    EXPECT_TRUE(InkBox(empty, wxRect(0, 0, 700, 90), panel->m_bg_colour).IsEmpty());

    std::vector<wxString> labels = {"Rest", "Load"};
    // Positions are fractions of the width: 0.25 and 0.75 of 700 pixels are the ticks looked for
    // at x 175 and x 525.
    std::vector<double> positions = {0.25, 0.75};
    // The number selects the colour of the square. The search below expects blue for 1, red for 8
    // and green for 3, in this order from left to right.
    std::vector<CLegend> legends = {{"VO2", 1}, {"HR", 8}, {"RER", 3}};
    panel->SetGridLabelsAndLocation(labels, positions);
    panel->SetLegends(legends);
    EXPECT_TRUE(InkBox(panel->m_bitmap.ConvertToImage(), wxRect(0, 0, 700, 90), panel->m_bg_colour).IsEmpty());

    panel->SetTitleAndScaling("Trend", 2, 2, AXIS_HORIZONTAL_EXPLICIT, 2, false, "%g", *wxBLACK);
    const wxImage image = panel->m_bitmap.ConvertToImage();
    EXPECT_EQ(panel->m_num_labels, 2);
    EXPECT_TRUE(LineNear(image, 175, 2, false));
    EXPECT_TRUE(LineNear(image, 525, 2, false));
    // The squares stand in the row below the title, left to right from 1 % of the width.
    const std::vector<wxColour> stock = {*wxBLUE, *wxRED, *wxGREEN};
    std::vector<int> first_x;
    for (const wxColour& colour : stock) {
        // Columns are scanned from the left, so the first exact match is the square's left edge. A
        // colour that is missing leaves -1, which fails either the check of first_x[0] or the
        // rising order after it.
        int found = -1;
        for (int x = 0; x < 700 && found < 0; ++x)
            for (int y = 0; y < 90 && found < 0; ++y)
                if (PixelAt(image, x, y) == colour)
                    found = x;
        first_x.push_back(found);
    }
    ASSERT_GE(first_x[0], 0);
    EXPECT_NEAR(first_x[0], 8, 2);
    EXPECT_LT(first_x[0], first_x[1]);
    EXPECT_LT(first_x[1], first_x[2]);
    const int h = TextSize(*panel, "HR").y;
    // From one square to the next the row takes the width of the first legend's text plus two text
    // heights for the rest.
    EXPECT_NEAR(first_x[1] - first_x[0], TextSize(*panel, "VO2").x + 2 * h, 3);
}

// ---- The user on the panel.

TEST_F(AxisPanelTest, DraggingAnEndOfTheAxis)
{
    struct Case
    {
        const char* name;
        int type;
        wxSize size;
        double max;
        double min;
        wxPoint down;
        wxPoint to;
        // Expected m_drag_mode after the press: 1 while the maximum is dragged, 2 while the
        // minimum is. The half of the axis under the pointer decides which.
        int mode;
        double new_max;
        double new_min;
    };
    const std::vector<Case> cases = {
        {"vertical, upper half down", AXIS_VERTICAL, {60, 200}, 5, -5, {30, 50}, {30, 70}, 1, 6, -5},
        {"vertical, lower half up", AXIS_VERTICAL, {60, 200}, 5, -5, {30, 150}, {30, 130}, 2, 5, -6},
        {"horizontal, left half right", AXIS_HORIZONTAL, {400, 40}, 10, 0, {100, 20}, {140, 20}, 2, 10, -1},
        {"horizontal, right half right", AXIS_HORIZONTAL, {400, 40}, 10, 0, {300, 20}, {340, 20}, 1, 9, 0},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        CAxisPanel* panel = Panel(test.size.x, test.size.y);
        panel->SetTitleAndScaling("", test.max, test.min, test.type, 2, false, "%g", *wxBLACK);
        CEventCount changes(m_frame, wxEVT_ZVO_AXIS_CHANGESCALE, PANEL_ID);
        Mouse(*panel, wxEVT_LEFT_DOWN, test.down.x, test.down.y, true);
        EXPECT_EQ(panel->m_drag_mode, test.mode);
        EXPECT_TRUE(panel->GetCursor().IsOk());
        Mouse(*panel, wxEVT_MOTION, test.to.x, test.to.y, true);
        // The end moves by the dragged share of the range: 20 of 200 pixels, or 40 of 400, is a
        // tenth of 10, so 1. Dragging towards the middle widens the range, 5 to 6 or 0 to -1.
        // Dragging away from it narrows the range, 10 to 9.
        EXPECT_NEAR(panel->m_max, test.new_max, 1e-12);
        EXPECT_NEAR(panel->m_min, test.new_min, 1e-12);
        // Moving along the other direction changes nothing and tells nothing.
        Mouse(*panel, wxEVT_MOTION, test.to.x + (test.type == AXIS_HORIZONTAL ? 0 : 9),
              test.to.y + (test.type == AXIS_HORIZONTAL ? 9 : 0), true);
        // The panel queues its notification instead of sending it, so the frame's handlers run
        // after the panel's mouse handler has returned. The range itself has already changed at
        // this point.
        EXPECT_EQ(changes.Count(), 0) << "delivered inside the handler";
        charttest::Deliver(*panel);
        EXPECT_EQ(changes.Count(), 1);
        Mouse(*panel, wxEVT_LEFT_UP, test.to.x, test.to.y, false);
        EXPECT_EQ(panel->m_drag_mode, 0);
        EXPECT_EQ(panel->m_last_y, -1);
        // An invalid cursor means the panel has none of its own again, so the drag cursor is gone.
        EXPECT_FALSE(panel->GetCursor().IsOk());
        panel->Destroy();
    }
}

TEST_F(AxisPanelTest, ClicksAndScaleCommands)
{
    struct Case
    {
        const char* name;
        std::function<void(CAxisPanel&)> act;
        // The range expected after the action, starting from 5 and -5. Zooming in takes a quarter
        // of the range off either end, giving 2.5 and -2.5; zooming out adds a quarter, giving 7.5
        // and -7.5.
        double max;
        double min;
        int changes;
        // An autoscale request leaves the range alone and is told by its own event, so the
        // receiver has to supply the new range.
        int autoscales;
    };
    const std::vector<Case> cases = {
        {"double click", [](CAxisPanel& p) { Mouse(p, wxEVT_LEFT_DCLICK, 30, 50, true); }, 5, -5, 0, 1},
        {"zoom in", [](CAxisPanel& p) { Menu(p, ID_ZOOM_IN); }, 2.5, -2.5, 1, 0},
        {"zoom out", [](CAxisPanel& p) { Menu(p, ID_ZOOM_OUT); }, 7.5, -7.5, 1, 0},
        {"autoscale", [](CAxisPanel& p) { Menu(p, ID_AUTOSCALE); }, 5, -5, 0, 1},
        {"preferred scale",
         [](CAxisPanel& p) {
             // The shown range is moved away from the preferred 5 and -5 first; otherwise the
             // command would have nothing to bring back.
             p.m_max = 40;
             p.m_min = 30;
             Menu(p, ID_PREFERRED_SCALE);
         },
         5, -5, 1, 0},
        {"set scale confirmed",
         [](CAxisPanel& p) {
             // The hook stands in for the dialog: it is handed the current range by reference,
             // changes it in place and returns true to confirm.
             CAxisPanel::InstallSetScaleHook([&p](wxWindow* parent, double& max, double& min) {
                 EXPECT_EQ(parent, &p);
                 EXPECT_EQ(max, 5);
                 EXPECT_EQ(min, -5);
                 max = 8;
                 min = -2;
                 return true;
             });
             Menu(p, ID_SET_SCALE);
         },
         8, -2, 1, 0},
        {"set scale cancelled",
         [](CAxisPanel& p) {
             // The hook writes new values and still returns false, which shows that values from a
             // cancelled dialog do not reach the panel.
             CAxisPanel::InstallSetScaleHook([](wxWindow*, double& max, double& min) {
                 max = 100;
                 min = 99;
                 return false;
             });
             Menu(p, ID_SET_SCALE);
         },
         5, -5, 0, 0},
        {"the wheel", [](CAxisPanel& p) { Mouse(p, wxEVT_MOUSEWHEEL, 30, 50, false); }, 5, -5, 0, 0},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // The hook of an earlier case may refer to a panel that has been destroyed since, so every
        // case starts without one.
        CAxisPanel::InstallSetScaleHook(nullptr);
        CAxisPanel* panel = Panel(60, 200);
        panel->SetTitleAndScaling("", 5, -5, AXIS_VERTICAL, 2, false, "%g", *wxBLACK);
        CEventCount changes(m_frame, wxEVT_ZVO_AXIS_CHANGESCALE, PANEL_ID);
        CEventCount autoscales(m_frame, wxEVT_ZVO_AXIS_AUTOSCALE, PANEL_ID);
        test.act(*panel);
        EXPECT_EQ(changes.Count() + autoscales.Count(), 0) << "delivered inside the handler";
        charttest::Deliver(*panel);
        EXPECT_DOUBLE_EQ(panel->m_max, test.max);
        EXPECT_DOUBLE_EQ(panel->m_min, test.min);
        EXPECT_EQ(changes.Count(), test.changes);
        EXPECT_EQ(autoscales.Count(), test.autoscales);
        // This matters for the double click, which arrives with the left button held and yet must
        // not start a drag.
        EXPECT_EQ(panel->m_drag_mode, 0);
        panel->Destroy();
    }
}

TEST_F(AxisPanelTest, SetScaleWithoutADialogChangesNothingAndSaysSo)
{
    zvotest::TempDir folder;
    const wxString saved = log_filename;
    // The trace goes to a file of its own, so its whole content can be compared. log_filename is
    // global; the file is read through it first and the old name put back before the checks.
    log_filename = folder.File("zarvo.log");
    CAxisPanel* panel = Panel(60, 200);
    panel->SetTitleAndScaling("", 5, -5, AXIS_VERTICAL, 2, false, "%g", *wxBLACK);
    CEventCount changes(m_frame, wxEVT_ZVO_AXIS_CHANGESCALE, PANEL_ID);
    Menu(*panel, ID_SET_SCALE);
    charttest::Deliver(*panel);
    const std::string trace = zvotest::FileBytes(log_filename);
    log_filename = saved;
    EXPECT_EQ(panel->m_max, 5);
    EXPECT_EQ(panel->m_min, -5);
    EXPECT_EQ(changes.Count(), 0);
    EXPECT_EQ(trace, "CAxisPanel::OnSetScale: no set-scale dialog is connected\n");
}

TEST_F(AxisPanelTest, TheRightButtonOpensTheScaleMenuOnlyWhenEnabled)
{
    CAxisPanel* panel = Panel(60, 200);
    panel->SetTitleAndScaling("", 5, -5, AXIS_VERTICAL, 2, false, "%g", *wxBLACK);
    std::vector<std::pair<int, std::string>> shown;
    // The hook takes the place of the real popup, which would wait for a user. It records the
    // items and then acts as the user.
    CSideDisplayMenu::InstallPopupHook([&](wxWindow* window, wxMenu& menu, const wxPoint&) {
        EXPECT_EQ(window, panel);
        for (const wxMenuItem* item : menu.GetMenuItems())
            shown.emplace_back(item->GetId(), item->GetItemLabelText().ToStdString());
        // The user picks "Zoom In": the item comes back as a menu event on the panel.
        wxCommandEvent pick(wxEVT_MENU, ID_ZOOM_IN);
        window->GetEventHandler()->ProcessEvent(pick);
    });
    CEventCount changes(m_frame, wxEVT_ZVO_AXIS_CHANGESCALE, PANEL_ID);

    // The left press starts a drag. The right press that follows has to end it even though the
    // menu is disabled, hence the drag mode of 0 below.
    Mouse(*panel, wxEVT_LEFT_DOWN, 30, 40, true);
    Mouse(*panel, wxEVT_RIGHT_DOWN, 30, 40, true);
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(panel->m_drag_mode, 0);

    panel->m_enable_menu = true;
    Mouse(*panel, wxEVT_RIGHT_DOWN, 30, 40, false);
    // The order counts as well. ID_PREFERRED_SCALE is not among these items, although the panel
    // answers that command.
    const std::vector<std::pair<int, std::string>> expected = {{ID_SET_SCALE, "Set Scale..."},
                                                               {ID_ZOOM_IN, "Zoom In"},
                                                               {ID_AUTOSCALE, "AutoScale"},
                                                               {ID_ZOOM_OUT, "Zoom Out"}};
    EXPECT_EQ(shown, expected);
    // The pick was handled inside the right-button event, so the range has already halved while
    // the change event is still waiting.
    EXPECT_EQ(panel->m_max, 2.5);
    EXPECT_EQ(changes.Count(), 0);
    charttest::Deliver(*panel);
    EXPECT_EQ(changes.Count(), 1);
}
