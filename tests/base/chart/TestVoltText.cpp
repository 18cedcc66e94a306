// The meter tile: the bar's geometry and zones, the pixels of every kind, the fraction
// clamp, the font fit and the "Edit..." menu with its button command.
#include "SideDisplayTestSupport.h"

#include "zvoVoltText.h"

#include <gtest/gtest.h>
#include <wx/dcmemory.h>

#include <string>
#include <vector>

namespace {

using charttest::PixelAt;
using sidedisplaytest::RenderPicture;
using sidedisplaytest::SideDisplayTest;

const wxColour METER_BLUE(0, 0, 255), METER_GREEN(0, 255, 0), METER_YELLOW(255, 255, 0), METER_RED(255, 0, 0);
const wxColour METER_INK(128, 0, 128);

struct MeterFillCase
{
    wxRect rect;
    wxColour colour;
};

struct MeterBarCase
{
    const char* name;
    int kind;
    float fraction;
    float clamped;
    int percent;
    std::vector<MeterFillCase> fills;
};

// A 90 by 200 tile: margin 10, bar 180 pixels high, frame x 30 width 30, fill column
// x 31 width 27; zone bounds 135, 90 and 45 below the frame's top.
TEST(VoltTextBar, GeometryAndZonesOfEachKind)
{
    // Every zone filled: red up to the frame's top.
    const std::vector<MeterFillCase> full = {{{31, 145, 27, 45}, METER_BLUE},
                                             {{31, 100, 27, 45}, METER_GREEN},
                                             {{31, 55, 27, 45}, METER_YELLOW},
                                             {{31, 10, 27, 45}, METER_RED}};
    const MeterBarCase cases[] = {
        {"colour bar, first quarter", 1, 0.125f, 0.125f, 12, {{{31, 167, 27, 23}, METER_BLUE}}},
        {"colour bar at 0.25: full blue, empty green",
         1,
         0.25f,
         0.25f,
         25,
         {{{31, 145, 27, 45}, METER_BLUE}, {{31, 145, 27, 0}, METER_GREEN}}},
        {"colour bar, second quarter",
         1,
         0.375f,
         0.375f,
         37,
         {{{31, 145, 27, 45}, METER_BLUE}, {{31, 122, 27, 23}, METER_GREEN}}},
        {"colour bar, third quarter",
         1,
         0.625f,
         0.625f,
         62,
         {{{31, 145, 27, 45}, METER_BLUE}, {{31, 100, 27, 45}, METER_GREEN}, {{31, 77, 27, 23}, METER_YELLOW}}},
        {"colour bar, last quarter",
         1,
         0.875f,
         0.875f,
         87,
         {{{31, 145, 27, 45}, METER_BLUE},
          {{31, 100, 27, 45}, METER_GREEN},
          {{31, 55, 27, 45}, METER_YELLOW},
          {{31, 32, 27, 23}, METER_RED}}},
        {"colour bar full: red from the frame's top", 1, 1.0f, 1.0f, 100, full},
        {"colour bar above 1 is full", 1, 1.7f, 1.0f, 100, full},
        {"channel bar half", 2, 0.5f, 0.5f, 50, {{{31, 100, 27, 90}, METER_INK}}},
        {"channel bar below 0 is empty", 2, -0.2f, 0.0f, 0, {{{31, 190, 27, 0}, METER_INK}}},
        {"kind 7 paints as the channel bar", 7, 0.5f, 0.5f, 50, {{{31, 100, 27, 90}, METER_INK}}},
    };
    for (const MeterBarCase& c : cases) {
        SCOPED_TRACE(c.name);
        const CMeterBarLayout bar = ComputeMeterBar(c.kind, 90, 200, c.fraction, METER_INK);
        EXPECT_EQ(bar.m_frame, wxRect(30, 10, 30, 180));
        EXPECT_EQ(bar.m_fraction, c.clamped);
        EXPECT_EQ(bar.m_percent, c.percent);
        ASSERT_EQ(bar.m_fills.size(), c.fills.size());
        for (size_t i = 0; i < c.fills.size(); ++i) {
            EXPECT_EQ(bar.m_fills[i].m_rect, c.fills[i].rect) << "fill " << i;
            EXPECT_EQ(bar.m_fills[i].m_colour, c.fills[i].colour) << "fill " << i;
        }
    }
}

class VoltTextTest : public SideDisplayTest
{
protected:
    zvoVoltText* Tile(int kind, const wxString& text, wxSize size = wxSize(90, 200), int id = 14477)
    {
        auto* tile = new zvoVoltText(m_host, id, text, wxPoint(0, 0), size);
        tile->SetBackgroundColour(*wxWHITE);
        tile->SetForegroundColour(METER_INK);
        tile->m_display_style = kind;
        return tile;
    }
    static bool HasInk(const wxImage& image, const wxRect& area, const wxColour& ink)
    {
        for (int y = area.y; y <= area.GetBottom(); ++y)
            for (int x = area.x; x <= area.GetRight(); ++x)
                if (PixelAt(image, x, y) == ink)
                    return true;
        return false;
    }
};

TEST_F(VoltTextTest, NumberKindsPaintTextOnTheirField)
{
    struct Case
    {
        int kind;
        wxColour field;
        wxColour text;
    };
    const Case cases[] = {
        {zvoVoltText::METER_NUMBER, *wxWHITE, METER_INK},
        {zvoVoltText::METER_TIME, *wxWHITE, METER_INK},
        // Outside its limits the tile turns inverse: the field takes the foreground.
        {zvoVoltText::METER_OUT_OF_LIMITS, METER_INK, *wxWHITE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        zvoVoltText* tile = Tile(c.kind, wxT("12.5 mV"), wxSize(200, 60));
        tile->SizeChanged();
        const wxImage picture = RenderPicture(*tile);
        sidedisplaytest::KeepPicture(picture, "volt_text_kind_" + std::to_string(c.kind));
        // The text stands at the top-left corner; the far corner is bare field.
        EXPECT_TRUE(HasInk(picture, wxRect(0, 0, 60, 40), c.text));
        EXPECT_EQ(PixelAt(picture, 199, 59), c.field);
        const wxRect ink = charttest::InkBox(picture, wxRect(0, 0, 200, 60), c.field);
        EXPECT_LE(ink.x, 6);
        EXPECT_LE(ink.y, 20);
        tile->Destroy();
    }
}

TEST_F(VoltTextTest, BarPixelsFrameZonesAndCaption)
{
    zvoVoltText* tile = Tile(zvoVoltText::METER_COLOUR_BAR, wxT("3.0"));
    tile->m_bar_fraction = 0.875f;
    tile->SizeChanged();
    const wxImage picture = RenderPicture(*tile);
    sidedisplaytest::KeepPicture(picture, "volt_text_colour_bar");
    // Middle of each zone, in the fill column (x 31 to 57).
    EXPECT_EQ(PixelAt(picture, 44, 167), METER_BLUE);
    EXPECT_EQ(PixelAt(picture, 44, 122), METER_GREEN);
    EXPECT_EQ(PixelAt(picture, 44, 77), METER_YELLOW);
    EXPECT_EQ(PixelAt(picture, 44, 44), METER_RED);
    // Above the red level the frame's inside keeps the background.
    EXPECT_EQ(PixelAt(picture, 44, 25), *wxWHITE);
    // The 2-pixel black frame around the middle third, nothing outside it.
    // (The fills cover the frame's bottom edge.)
    EXPECT_TRUE(charttest::LineNear(picture, 30, 100, false));
    EXPECT_TRUE(charttest::LineNear(picture, 59, 100, false));
    EXPECT_TRUE(charttest::LineNear(picture, 44, 10, true));
    EXPECT_EQ(PixelAt(picture, 15, 100), *wxWHITE);
    EXPECT_EQ(PixelAt(picture, 75, 100), *wxWHITE);
    // The caption in the top strip (10 pixels), centred.
    const wxRect caption = charttest::InkBox(picture, wxRect(0, 0, 90, 9), *wxWHITE);
    ASSERT_FALSE(caption.IsEmpty());
    EXPECT_NEAR(caption.x + caption.width / 2.0, 45.0, 3.0);

    tile->m_display_style = zvoVoltText::METER_CHANNEL_BAR;
    tile->m_bar_fraction = 0.5f;
    const wxImage channel = RenderPicture(*tile);
    EXPECT_EQ(PixelAt(channel, 44, 150), METER_INK);
    EXPECT_EQ(PixelAt(channel, 44, 80), *wxWHITE);
}

TEST_F(VoltTextTest, PaintingClampsTheFractionAndKeepsIt)
{
    zvoVoltText* tile = Tile(zvoVoltText::METER_CHANNEL_BAR, wxT("1"));
    const struct
    {
        float set;
        float kept;
    } cases[] = {{1.7f, 1.0f}, {-0.2f, 0.0f}, {0.3f, 0.3f}};
    for (const auto& c : cases) {
        tile->m_bar_fraction = c.set;
        const wxImage picture = RenderPicture(*tile);
        EXPECT_EQ(tile->m_bar_fraction, c.kept) << c.set;
        // Full: the fill reaches the frame's top; empty: none of the column is filled.
        EXPECT_EQ(PixelAt(picture, 44, 15) == METER_INK, c.kept == 1.0f) << c.set;
        EXPECT_EQ(PixelAt(picture, 44, 185) == METER_INK, c.kept > 0.0f) << c.set;
    }
    EXPECT_EQ(wxString::Format(wxT("%d %%"), ComputeMeterBar(2, 90, 200, -0.2f, METER_INK).m_percent), wxT("0 %"));
}

TEST_F(VoltTextTest, FontFitIsTheLargestSizeThatFits)
{
    zvoVoltText* tile = Tile(zvoVoltText::METER_NUMBER, wxT("12.5 mV"), wxSize(200, 60));
    const wxSize area(200, 60);
    wxSize extent;
    const int size = tile->SetIdealFontSize(wxT("12.5 mV00"), area, extent);
    ASSERT_GT(size, 1);
    EXPECT_EQ(tile->GetFont().GetPointSize(), size);
    EXPECT_LE(extent.x, area.x);
    EXPECT_LE(extent.y, area.y);
    // One point larger no longer fits.
    wxMemoryDC dc;
    wxFont larger = tile->GetFont();
    larger.SetPointSize(size + 1);
    dc.SetFont(larger);
    wxCoord w = 0, h = 0, descent = 0;
    dc.GetTextExtent(wxT("12.5 mV00"), &w, &h, &descent);
    EXPECT_TRUE(w > area.x || h + descent > area.y);

    // Bar kinds fit the caption into the top twentieth.
    zvoVoltText* bar = Tile(zvoVoltText::METER_CHANNEL_BAR, wxT("7"), wxSize(200, 400));
    bar->SizeChanged();
    dc.SetFont(bar->GetFont());
    dc.GetTextExtent(wxT("700"), &w, &h, &descent);
    EXPECT_LE(h + descent, 20);
    EXPECT_LT(bar->GetFont().GetPointSize(), size);
}

TEST_F(VoltTextTest, FontStaysForAnEmptySampleAndANarrowTile)
{
    zvoVoltText* tile = Tile(zvoVoltText::METER_NUMBER, wxEmptyString, wxSize(200, 60));
    wxFont before = tile->GetFont();
    before.SetPointSize(13);
    tile->SetFont(before);
    wxSize extent(7, 7);
    EXPECT_EQ(tile->SetIdealFontSize(wxEmptyString, wxSize(200, 60), extent), -1);
    EXPECT_EQ(tile->GetFont().GetPointSize(), 13);
    EXPECT_EQ(tile->SetIdealFontSize(wxT("1.0"), wxSize(0, 60), extent), 0);
    EXPECT_EQ(tile->GetFont().GetPointSize(), 13);
    EXPECT_EQ(extent, wxSize(7, 7));
    // An empty text paints the background only.
    const wxImage picture = RenderPicture(*tile);
    EXPECT_TRUE(charttest::InkBox(picture, wxRect(0, 0, 200, 60), *wxWHITE).IsEmpty());

    zvoVoltText* narrow = Tile(zvoVoltText::METER_NUMBER, wxT("5"), wxSize(0, 60));
    narrow->SetFont(before);
    narrow->SizeChanged();
    EXPECT_EQ(narrow->GetFont().GetPointSize(), 13);
}

TEST_F(VoltTextTest, EditMenuReportsTheTileToTheFrameAfterItCloses)
{
    zvoVoltText* tile = Tile(zvoVoltText::METER_NUMBER, wxT("1.0"), wxSize(90, 40), 14490);
    tile->m_button_id = 14477;
    charttest::CEventCount buttons(m_frame, wxEVT_BUTTON, 14477);
    m_menu.choose = CSideDisplayMenu::ID_MENU_ITEM;
    Click(*tile, wxEVT_LEFT_DOWN);
    EXPECT_EQ(m_menu.shown, 1);
    EXPECT_EQ(m_menu.ids, std::vector<int>{CSideDisplayMenu::ID_MENU_ITEM});
    ASSERT_EQ(m_menu.labels.size(), 1u);
    EXPECT_EQ(m_menu.labels[0], wxT("Edit..."));
    // Queued: it climbs to the frame only on the next pass of the event loop, naming the tile.
    EXPECT_EQ(buttons.Count(), 0);
    charttest::Deliver(*tile);
    EXPECT_EQ(buttons.Count(), 1);
    EXPECT_EQ(buttons.LastInt(), 14490);

    // Either button offers the menu; the time tile offers none.
    m_menu.choose = 0;
    Click(*tile, wxEVT_RIGHT_DOWN);
    EXPECT_EQ(m_menu.shown, 2);
    tile->m_display_style = zvoVoltText::METER_TIME;
    Click(*tile, wxEVT_LEFT_DOWN);
    Click(*tile, wxEVT_RIGHT_DOWN);
    EXPECT_EQ(m_menu.shown, 2);
    charttest::Deliver(*tile);
    EXPECT_EQ(buttons.Count(), 1);
}

} // namespace
