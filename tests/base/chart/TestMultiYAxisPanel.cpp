/*
 * Draws a multi-axis panel into bitmaps and checks both the pixels and the public fields it leaves
 * behind. A fixture supplies three channels with their units, builders for panels and views, and
 * helpers that turn a rendering into an image and measure ink in it. A typical test configures a
 * panel through SetYAxisData, SetDsplChannels or SetTitleAndScaling, renders it at a chosen size,
 * then compares text runs, colours and tick lines with expected places. The tick positions and
 * their count are read after rendering, because drawing replaces them in all layouts but the
 * channel one. Text lengths are measured in the panel's own font, so the expectations follow the
 * font in use.
 */
#include "ChartTestSupport.h"

#include "CChannelUnitsSettings.h"
#include "CMainWinChView.h"
#include "CMultiYAxisPanel.h"
#include "ZvoColourConversion.h"
#include "ZvoTestDisplayWindow.h"

#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/sizer.h>

#include <memory>
#include <string>
#include <vector>

using charttest::ChartTest;
using charttest::InkBox;
using charttest::InkRows;
using charttest::LineNear;
using charttest::PixelAt;

namespace {

// Takes the maximum before the minimum: Axis("HR", 200, 40, ...) runs from 40 up to 200.
CYaxisData Axis(const wxString& title, float max, float min, CZvoColour colour)
{
    CYaxisData axis;
    axis.m_title = title;
    axis.m_ymax = max;
    axis.m_ymin = min;
    axis.m_colour = colour;
    return axis;
}

// Holds one channel per column the channel layout can show, in red, green and blue, so that a
// column can be recognised by its colour alone.
class MultiYAxisPanelTest : public ChartTest
{
protected:
    MultiYAxisPanelTest()
    {
        const CZvoColour colours[3] = {CZvoColour(255, 0, 0), CZvoColour(0, 160, 0), CZvoColour(0, 0, 255)};
        const char* titles[3] = {"ECG", "BP", "Resp"};
        for (int i = 0; i < 3; ++i) {
            m_units[i].m_colour = colours[i];
            m_units[i].SetTitle(titles[i]);
            // The range gives the end labels "10" and "-10", whose lengths the column test
            // measures.
            m_units[i].m_display_max = 10;
            m_units[i].m_display_min = -10;
            m_channels.push_back(std::make_unique<CDisplayChannel>(TestDisplayWindow(), i, 0, &m_units[i], nullptr));
            // The unit text ends up behind the title in the channel layout, as in "ECG(mV)".
            m_channels.back()->m_units = "mV";
        }
    }

    // The panel is a child of the frame, which deletes it unless a test destroys it earlier. The
    // width given here also becomes the panel's own minimum width.
    CMultiYAxisPanel* Panel(int width, int height)
    {
        return new CMultiYAxisPanel(m_frame, wxID_ANY, wxDefaultPosition, wxSize(width, height));
    }

    // A view whose chart entries show the given channels (null for an entry without one).
    static CMainWinChView View(const std::vector<CDisplayChannel*>& channels)
    {
        // The entries hold plain pointers, so the channels have to outlive the view. The order of
        // the list is the order of the columns.
        CMainWinChView view;
        for (CDisplayChannel* channel : channels) {
            Dspl_Channel_info entry(0);
            entry.m_p_dspl_channel = channel;
            view.m_chart_channels.push_back(entry);
        }
        return view;
    }

    // Calls Render directly with the given size, so the picture may be larger or smaller than the
    // panel's window.
    static wxImage Rendered(CMultiYAxisPanel& panel, int width, int height)
    {
        wxBitmap bitmap(width, height, 24);
        {
            // The inner block ends the DC before the conversion: a bitmap has to be released from
            // its memory DC before its pixels are read.
            wxMemoryDC dc(bitmap);
            panel.Render(dc, wxSize(width, height));
        }
        return bitmap.ConvertToImage();
    }

    static wxSize TextSize(CMultiYAxisPanel& panel, const wxString& text)
    {
        // Nothing is drawn here. The small bitmap only gives the DC something to work on, and its
        // size does not limit the measured extent.
        wxBitmap bitmap(10, 10);
        wxMemoryDC dc(bitmap);
        dc.SetFont(panel.GetFont());
        return dc.GetTextExtent(text);
    }

    // The length of the ink of a text drawn reading upwards in the panel's font.
    static int UpwardInk(CMultiYAxisPanel& panel, const wxString& text)
    {
        wxBitmap bitmap(40, 300, 24);
        {
            wxMemoryDC dc(bitmap);
            dc.SetBackground(*wxWHITE_BRUSH);
            dc.Clear();
            dc.SetFont(panel.GetFont());
            dc.SetTextForeground(*wxBLACK);
            // At 90 degrees the text runs upwards from y = 250, which leaves 250 rows for it; a
            // longer text would be cut off and measured too short.
            dc.DrawRotatedText(text, 5, 250, 90);
        }
        const auto runs = InkRows(bitmap.ConvertToImage(), wxRect(0, 0, 40, 300), *wxWHITE);
        // Measures from the first row of the first run to the last row of the last, so gaps
        // between letters count: runs 10-14 and 17-20 give 20 - 10 + 1 = 11. No ink gives 0.
        return runs.empty() ? 0 : runs.back().second - runs.front().first + 1;
    }

    // True when a pixel of the area is mostly of the channel's green.
    static bool HasGreen(const wxImage& image, const wxRect& area)
    {
        // GetBottom and GetRight are inclusive, hence the <=: a rectangle at x = 10 of width 10
        // covers the columns 10 to 19.
        for (int y = area.y; y <= area.GetBottom(); ++y)
            for (int x = area.x; x <= area.GetRight(); ++x) {
                const wxColour c = PixelAt(image, x, y);
                // Green must lead both other components by more than 60. The channel's (0, 160, 0)
                // passes and so does a half-blended edge such as (120, 200, 120), while a grey,
                // with its equal components, does not.
                if (c.Green() > c.Red() + 60 && c.Green() > c.Blue() + 60)
                    return true;
            }
        return false;
    }

    // True when a pixel of the area is the colour.
    static bool HasColour(const wxImage& image, const wxRect& area, const wxColour& colour)
    {
        // Needs an exact match, so at least one pixel has to carry the pure colour; blended edges
        // of the letters do not count.
        for (int y = area.y; y <= area.GetBottom(); ++y)
            for (int x = area.x; x <= area.GetRight(); ++x)
                if (PixelAt(image, x, y) == colour)
                    return true;
        return false;
    }

    // Declared before the channels, which are given the addresses of these entries. Members are
    // destroyed in reverse order, so the channels go first.
    CChannelUnitsSettings m_units[3];
    std::vector<std::unique_ptr<CDisplayChannel>> m_channels;
};

} // namespace

TEST_F(MultiYAxisPanelTest, NewPanelsHoldTheInitialValues)
{
    // The sized constructor already fills three tick positions while the tick count is still 4;
    // the two agree only after a rendering.
    CMultiYAxisPanel* sized = Panel(40, 300);
    EXPECT_EQ(sized->m_min_width, 40);
    EXPECT_EQ(sized->m_tick_positions, (std::vector<double>{0.25, 0.5, 0.75}));
    EXPECT_EQ(sized->GetName(), "panel");
    // Creation by class name goes through the toolkit's run-time class information and the default
    // constructor, so it also checks that the class is registered there.
    wxObject* made = wxCreateDynamicObject("CMultiYAxisPanel");
    CMultiYAxisPanel* by_name = wxDynamicCast(made, CMultiYAxisPanel);
    ASSERT_NE(by_name, nullptr);
    EXPECT_EQ(by_name->m_min_width, 50);
    EXPECT_TRUE(by_name->m_tick_positions.empty());
    for (const CMultiYAxisPanel* panel :
         {static_cast<const CMultiYAxisPanel*>(sized), static_cast<const CMultiYAxisPanel*>(by_name)}) {
        EXPECT_EQ(panel->m_num_ticks, 4);
        EXPECT_EQ(panel->m_title, "title");
        EXPECT_EQ(panel->m_max, 5.0);
        EXPECT_EQ(panel->m_min, -5.0);
        EXPECT_EQ(panel->m_format, "%g");
        EXPECT_TRUE(panel->m_side_by_side);
        EXPECT_EQ(panel->m_last_channel, nullptr);
    }
    // Made without a parent, so no window deletes it.
    delete by_name;
}

// The layout follows the setter called last.
TEST_F(MultiYAxisPanelTest, TheModeFollowsTheLastSetter)
{
    // The empty entry in the middle shows that the returned channel is the last one present, not
    // the neighbour of a gap.
    CMainWinChView with_channels = View({m_channels[0].get(), nullptr, m_channels[2].get()});
    // This view has entries but no channel in them, which must count the same as having no
    // channels to show.
    CMainWinChView without_channels = View({nullptr, nullptr});
    const std::vector<CYaxisData> four = {Axis("A", 1, 0, {}), Axis("B", 1, 0, {}), Axis("C", 1, 0, {}),
                                          Axis("D", 1, 0, {})};
    wxString title = "Flow";
    // The expected layout, recognised after rendering by the tick positions it leaves.
    enum Mode
    {
        SINGLE,
        SIDE_BY_SIDE,
        STACKED,
        CHANNELS
    };
    struct Case
    {
        const char* name;
        // The setters capture the views, descriptions and title above by reference, so the cases
        // must run while these still exist.
        std::function<void(CMultiYAxisPanel&)> set;
        Mode mode;
    };
    const std::vector<Case> cases = {
        {"nothing set", [](CMultiYAxisPanel&) {}, SINGLE},
        {"descriptions side by side", [&](CMultiYAxisPanel& p) { p.SetYAxisData(four, true); }, SIDE_BY_SIDE},
        {"descriptions stacked", [&](CMultiYAxisPanel& p) { p.SetYAxisData(four, false); }, STACKED},
        {"channels after descriptions",
         [&](CMultiYAxisPanel& p) {
             p.SetYAxisData(four, false);
             EXPECT_EQ(p.SetDsplChannels(&with_channels), m_channels[2].get());
         },
         CHANNELS},
        {"a view without channels falls back to the descriptions",
         [&](CMultiYAxisPanel& p) {
             p.SetYAxisData(four, false);
             EXPECT_EQ(p.SetDsplChannels(&without_channels), nullptr);
         },
         STACKED},
        {"no view", [&](CMultiYAxisPanel& p) { EXPECT_EQ(p.SetDsplChannels(nullptr), nullptr); }, SINGLE},
        {"a single axis removes channels and descriptions",
         [&](CMultiYAxisPanel& p) {
             // Both descriptions and channels are in place before the single axis is set, so the
             // checks below show that one call clears the two of them.
             p.SetYAxisData(four, true);
             p.SetDsplChannels(&with_channels);
             p.SetTitleAndScaling(title, 2, 1, "%.1f");
             EXPECT_TRUE(p.m_axis_data.empty());
             EXPECT_TRUE(p.m_channels.empty());
             EXPECT_EQ(p.m_format, "%.1f");
         },
         SINGLE},
        {"descriptions after channels",
         [&](CMultiYAxisPanel& p) {
             p.SetDsplChannels(&with_channels);
             p.SetYAxisData(four, true);
             EXPECT_TRUE(p.m_channels.empty());
         },
         SIDE_BY_SIDE},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // A new panel for each case keeps the settings of one from deciding the layout of the
        // next.
        CMultiYAxisPanel* panel = Panel(40, 400);
        test.set(*panel);
        // A marker that none of the layouts produces. A layout that computes its ticks overwrites
        // it, and channel mode leaves it, which is how the two are told apart.
        panel->m_tick_positions = {0.9};
        Rendered(*panel, 40, 400);
        switch (test.mode) {
        case SINGLE:
            EXPECT_EQ(panel->m_tick_positions, (std::vector<double>{0.5}));
            break;
        case SIDE_BY_SIDE:
            ASSERT_FALSE(panel->m_tick_positions.empty());
            // Only the first tick is compared, since the quarter ticks behind it depend on the
            // height and the text widths.
            EXPECT_EQ(panel->m_tick_positions[0], 0.5);
            break;
        case STACKED:
            // The centres of four equal bands, from (3 + 0.5) / 4 = 0.875 down to 0.5 / 4 = 0.125.
            // These fractions are exact in binary, so comparing doubles for equality works.
            EXPECT_EQ(panel->m_tick_positions, (std::vector<double>{0.875, 0.625, 0.375, 0.125}));
            break;
        case CHANNELS:
            EXPECT_NE(panel->m_last_channel, nullptr);
            EXPECT_EQ(panel->m_tick_positions, (std::vector<double>{0.9})) << "channel mode keeps the ticks";
            EXPECT_EQ(panel->m_num_ticks, 4);
            break;
        }
        // In channel mode the count stays at 4 beside the single marker, so the two sizes need not
        // agree there.
        if (test.mode != CHANNELS) {
            EXPECT_EQ(panel->m_num_ticks, static_cast<int>(panel->m_tick_positions.size()));
        }
        panel->Destroy();
    }
}

TEST_F(MultiYAxisPanelTest, TheMinimumWidthGrowsWithTheChartEntries)
{
    CMainWinChView three = View({m_channels[0].get(), m_channels[1].get(), m_channels[2].get()});
    struct Case
    {
        int min_width;
        CMainWinChView* view;
        int expected;
    };
    // The expected widths fit the larger of the panel's own minimum and 10 pixels per entry plus
    // 5: three entries give 35, which beats 20 but not 50, and no view gives 5, which beats 2 but
    // not 30.
    for (const Case& test : {Case{20, &three, 35}, Case{50, &three, 50}, Case{2, nullptr, 5}, Case{30, nullptr, 30}}) {
        SCOPED_TRACE(test.expected);
        CMultiYAxisPanel* panel = Panel(test.min_width, 300);
        panel->SetDsplChannels(test.view);
        EXPECT_EQ(panel->GetMinWidth(), test.expected);
        // -1 is the toolkit's value for "not set": only the width is constrained.
        EXPECT_EQ(panel->GetMinHeight(), -1);
        EXPECT_EQ(panel->GetMaxSize(), wxDefaultSize);
        panel->Destroy();
    }

    // In a sizer the panel is laid out again at its new width.
    wxPanel* host = new wxPanel(m_frame, wxID_ANY, wxDefaultPosition, wxSize(600, 300));
    auto* sizer = new wxBoxSizer(wxHORIZONTAL);
    auto* panel = new CMultiYAxisPanel(host, wxID_ANY, wxDefaultPosition, wxSize(10, 300));
    // With proportion 0 the panel gets just its minimum width, and the neighbour with proportion 1
    // takes the rest, so the panel's size shows its minimum directly.
    sizer->Add(panel, 0, wxEXPAND);
    sizer->Add(new wxPanel(host), 1, wxEXPAND);
    host->SetSizer(sizer);
    host->Layout();
    EXPECT_EQ(panel->GetSize().x, 10);
    panel->SetDsplChannels(&three);
    // No Layout call stands in between: SetDsplChannels itself has to make the sizer apply the new
    // width.
    EXPECT_EQ(panel->GetSize().x, 35);
}

TEST_F(MultiYAxisPanelTest, ChannelColumnsInTheirColours)
{
    // Three columns of 10 pixels plus 5 at the right edge; column i starts at x = 10 i.
    CMultiYAxisPanel* panel = Panel(35, 300);
    CMainWinChView view = View({m_channels[0].get(), nullptr, m_channels[2].get()});
    panel->SetDsplChannels(&view);
    const wxImage image = Rendered(*panel, 35, 300);
    const wxColour background = panel->GetBackgroundColour();
    EXPECT_TRUE(HasColour(image, wxRect(0, 0, 10, 300), *wxRED));
    EXPECT_TRUE(HasColour(image, wxRect(20, 0, 10, 300), *wxBLUE));
    // The entry without a display channel keeps its column empty.
    EXPECT_FALSE(HasGreen(image, wxRect(10, 0, 10, 300)));
    CMainWinChView full = View({m_channels[0].get(), m_channels[1].get(), m_channels[2].get()});
    panel->SetDsplChannels(&full);
    // The same area turns green once the entry has its channel, so the empty column above was due
    // to the missing channel. The picture used further down is still that of the first view.
    EXPECT_TRUE(HasGreen(Rendered(*panel, 35, 300), wxRect(10, 0, 10, 300)));
    // No ticks in channel mode.
    for (int y : {75, 150, 225})
        EXPECT_FALSE(LineNear(image, 33, y, true)) << y;

    // Maximum at the top, the title with its units and no blank in the middle, minimum at
    // the bottom, each reading upwards.
    const auto runs = InkRows(image, wxRect(0, 0, 10, 300), background);
    // Must stop here on failure, as the runs are indexed below.
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_NEAR(runs[0].first, 0, 2);
    EXPECT_NEAR(runs[0].second - runs[0].first + 1, UpwardInk(*panel, "10"), 1);
    EXPECT_NEAR(runs[1].second - runs[1].first + 1, UpwardInk(*panel, "ECG(mV)"), 1);
    // Shows that the blank changes the length by more than the tolerance of 1, so the comparison
    // above can tell the two spellings apart.
    EXPECT_GT(UpwardInk(*panel, "ECG (mV)") - UpwardInk(*panel, "ECG(mV)"), 1);
    EXPECT_NEAR((runs[1].first + runs[1].second) / 2.0, 150, 3);
    EXPECT_NEAR(runs[2].second, 299, 2);
    EXPECT_NEAR(runs[2].second - runs[2].first + 1, UpwardInk(*panel, "-10"), 1);
}

TEST_F(MultiYAxisPanelTest, SideBySideColumnsAndTheirQuarterLabels)
{
    CMultiYAxisPanel* panel = Panel(105, 300);
    panel->SetYAxisData({Axis("VO2", 4, 0, CZvoColour(255, 0, 0)), Axis("HR", 200, 40, CZvoColour(0, 0, 255))}, true);
    // Rendered 400 high although the window is 300: the height passed to Render decides whether
    // the quarter labels fit.
    const wxImage tall = Rendered(*panel, 105, 400);
    const wxColour background = panel->GetBackgroundColour();
    EXPECT_TRUE(HasColour(tall, wxRect(0, 0, 20, 400), *wxRED));
    EXPECT_FALSE(HasColour(tall, wxRect(0, 0, 48, 400), *wxBLUE));
    EXPECT_TRUE(HasColour(tall, wxRect(50, 0, 20, 400), *wxBLUE));
    // Tall enough for the quarter labels: five texts per column and their ticks.
    EXPECT_EQ(InkRows(tall, wxRect(50, 0, 20, 400), background).size(), 5u);
    // The middle tick comes first and once, then a quarter pair for each column. Equal positions
    // of the two columns are kept, not merged.
    EXPECT_EQ(panel->m_tick_positions, (std::vector<double>{0.5, 0.25, 0.75, 0.25, 0.75}));
    // Ticks sit at position times height: 0.5 * 400 = 200 and 0.25 * 400 = 100.
    EXPECT_TRUE(LineNear(tall, 103, 200, true));
    EXPECT_TRUE(LineNear(tall, 103, 100, true));

    // Where the height leaves less than four widths of the last maximum, three texts.
    const wxSize max = TextSize(*panel, "200");
    // The texts read upwards, so their widths use up height: a title and two end labels per
    // column, of which the larger sum counts.
    const int used = TextSize(*panel, "VO2").x + 2 * TextSize(*panel, "4").x;
    // Two pixels below the limit for quarter labels. With example widths of 30 for "VO2", 8 for
    // "4", 18 for "HR" and 24 for "200", the sums are 46 and 66, and the height is 66 + 4 * 24 - 2
    // = 160.
    const int low = std::max(used, TextSize(*panel, "HR").x + 2 * max.x) + 4 * max.x - 2;
    const wxImage short_image = Rendered(*panel, 105, low);
    EXPECT_EQ(InkRows(short_image, wxRect(50, 0, 20, low), background).size(), 3u);
    EXPECT_EQ(panel->m_tick_positions, (std::vector<double>{0.5}));
}

TEST_F(MultiYAxisPanelTest, StackedBandsWithTheirValues)
{
    // Four bands of 100 rows each; the checks on the texts look at the second, rows 100 to 199.
    CMultiYAxisPanel* panel = Panel(80, 400);
    std::vector<CYaxisData> axes;
    for (int i = 0; i < 4; ++i)
        axes.push_back(Axis(wxString::Format("V%d", i), 10, 0, CZvoColour(0, 0, 255)));
    panel->SetYAxisData(axes, false);
    const wxImage image = Rendered(*panel, 80, 400);
    const wxColour background = panel->GetBackgroundColour();
    for (int y : {50, 150, 250, 350})
        EXPECT_TRUE(LineNear(image, 78, y, true)) << y;
    // In each band: 10.0 at the top, 5 in the middle and " 0.0" at the bottom, right-
    // aligned 5 pixels from the right edge.
    const wxRect values = InkBox(image, wxRect(30, 100, 45, 100), background);
    ASSERT_FALSE(values.IsEmpty());
    // The last column 5 pixels in from the right edge is 80 - 5 - 1 = 74. The searched area ends
    // there, which keeps the tick near x = 78 out of it.
    EXPECT_NEAR(values.GetRight(), 74, 2);
    // Text boxes hold some space above and below the digits.
    EXPECT_NEAR(values.GetTop(), 100, 5);
    EXPECT_NEAR(values.GetBottom(), 199, 6);
    const auto rows = InkRows(image, wxRect(30, 100, 45, 100), background);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_NEAR((rows[1].first + rows[1].second) / 2.0, 150, 3);
    // Limited to the rows of the topmost text, so that the width is that of "10.0" alone and not
    // of the widest of the three values.
    EXPECT_NEAR(InkBox(image, wxRect(30, rows[0].first, 45, rows[0].second - rows[0].first + 1), background).width,
                TextSize(*panel, "10.0").x, 3);
    // The title reads upwards at the left edge, centred in its band.
    const auto title = InkRows(image, wxRect(0, 100, 20, 100), background);
    ASSERT_EQ(title.size(), 1u);
    EXPECT_NEAR((title[0].first + title[0].second) / 2.0, 150, 3);
}

// Nothing is set before rendering, so the picture comes from the initial title, range and format;
// "%g" writes 5.0 as "5".
TEST_F(MultiYAxisPanelTest, AFreshPanelShowsASingleAxis)
{
    CMultiYAxisPanel* panel = Panel(30, 300);
    const wxImage image = Rendered(*panel, 30, 300);
    const wxColour background = panel->GetBackgroundColour();
    const auto runs = InkRows(image, wxRect(0, 0, 20, 300), background);
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_NEAR(runs[0].second - runs[0].first + 1, UpwardInk(*panel, "5"), 1);
    EXPECT_NEAR(runs[1].second - runs[1].first + 1, UpwardInk(*panel, "title"), 1);
    EXPECT_NEAR((runs[1].first + runs[1].second) / 2.0, 150, 3);
    EXPECT_NEAR(runs[2].second - runs[2].first + 1, UpwardInk(*panel, "-5"), 1);
    EXPECT_TRUE(HasColour(image, wxRect(0, runs[1].first, 20, runs[1].second - runs[1].first + 1), *wxBLACK));
    EXPECT_TRUE(LineNear(image, 28, 150, true));
    // Rendering has replaced the initial count of 4 by that of the one tick drawn at half the
    // height.
    EXPECT_EQ(panel->m_num_ticks, 1);
}
