// The image window: the picture at (5, 5) with its returned size, text mode's colours,
// centring and rotated start corner, and the background that a picture brings back.
#include "SideDisplayTestSupport.h"

#include "zvoImageDisplay.h"

#include <gtest/gtest.h>
#include <wx/dcmemory.h>

#include <cmath>

namespace {

using charttest::InkBox;
using charttest::PixelAt;
using sidedisplaytest::RenderPicture;
using sidedisplaytest::SideDisplayTest;

// A picture whose every pixel tells where it lies: red x, green y.
wxBitmap ImageDisplayGradient(int width, int height)
{
    wxImage image(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.SetRGB(x, y, static_cast<unsigned char>(x % 200), static_cast<unsigned char>(y % 200), 222);
    return wxBitmap(image);
}

class ImageDisplayTest : public SideDisplayTest
{
protected:
    zvoImageDisplay* Display(const wxSize& size)
    {
        return new zvoImageDisplay(m_host, 11196, wxNullBitmap, wxPoint(0, 0), size);
    }
    static TextDisplayInfo Text(const char* text, double angle, const char* colour, const char* background)
    {
        TextDisplayInfo info;
        info.m_text = text;
        info.m_point_size = 24;
        info.m_family = wxFONTFAMILY_SWISS;
        info.m_angle = angle;
        info.m_text_colour = colour;
        info.m_background_colour = background;
        return info;
    }
    // The text's own box in the display's font, as the window measures it.
    static wxSize TextBox(const TextDisplayInfo& info)
    {
        wxMemoryDC dc;
        dc.SetFont(zvoImageDisplay::TextFont(info));
        return dc.GetTextExtent(info.m_text);
    }
};

TEST_F(ImageDisplayTest, PictureStandsAtItsMarginWhateverTheWindowSize)
{
    zvoImageDisplay* display = Display(wxSize(300, 200));
    EXPECT_EQ(display->m_image_background, display->GetBackgroundColour());
    EXPECT_EQ(display->SetImage(ImageDisplayGradient(640, 480)), wxSize(650, 490));
    const wxImage picture = RenderPicture(*display);
    sidedisplaytest::KeepPicture(picture, "image_display_picture");
    const wxColour background = display->GetBackgroundColour();
    EXPECT_EQ(PixelAt(picture, 4, 4), background);
    EXPECT_EQ(PixelAt(picture, 4, 100), background);
    EXPECT_EQ(PixelAt(picture, 5, 5), wxColour(0, 0, 222));
    // Unscaled: window pixel (x, y) shows picture pixel (x - 5, y - 5) up to the edge.
    EXPECT_EQ(PixelAt(picture, 105, 55), wxColour(100, 50, 222));
    EXPECT_EQ(PixelAt(picture, 299, 199), wxColour(94, 194, 222));

    // A larger window after a resize: the picture stays where it was.
    display->SetSize(wxSize(700, 520));
    wxSizeEvent resized(wxSize(700, 520));
    display->GetEventHandler()->ProcessEvent(resized);
    const wxImage larger = RenderPicture(*display);
    EXPECT_EQ(PixelAt(larger, 5, 5), wxColour(0, 0, 222));
    EXPECT_EQ(PixelAt(larger, 644, 484), wxColour(39, 79, 222));
    EXPECT_EQ(PixelAt(larger, 646, 486), background);
}

TEST_F(ImageDisplayTest, TextModeCentresTheTextInItsColours)
{
    zvoImageDisplay* display = Display(wxSize(400, 200));
    const TextDisplayInfo info = Text("Breathe in", 0.0, "blue", "yellow");
    display->SetText(info);
    EXPECT_EQ(display->m_text_mode, 1);
    EXPECT_FALSE(display->m_bitmap.IsOk());
    const wxImage picture = RenderPicture(*display);
    sidedisplaytest::KeepPicture(picture, "image_display_text");
    EXPECT_EQ(display->GetBackgroundColour(), wxColour(255, 255, 0));
    EXPECT_EQ(display->GetForegroundColour(), wxColour(0, 0, 255));
    EXPECT_EQ(PixelAt(picture, 2, 2), wxColour(255, 255, 0));
    const wxRect ink = InkBox(picture, wxRect(0, 0, 400, 200), wxColour(255, 255, 0));
    ASSERT_FALSE(ink.IsEmpty());
    // The glyphs lie inside the text's box, which stands in the middle.
    const wxSize box = TextBox(info);
    const wxRect expected((400 - box.x) / 2, (200 - box.y) / 2, box.x, box.y);
    EXPECT_TRUE(expected.Contains(ink)) << ink.x << "," << ink.y << " " << ink.width << "x" << ink.height;
    EXPECT_NEAR(ink.x + ink.width / 2.0, 200.0, 4.0);
    EXPECT_GT(ink.width, box.x / 2);
}

TEST_F(ImageDisplayTest, RotatedTextStartsAtTheDiagonalsCorner)
{
    zvoImageDisplay* display = Display(wxSize(400, 400));
    const TextDisplayInfo info = Text("Rest now", 90.0, "#0000FF", "white");
    display->SetText(info);
    const wxImage picture = RenderPicture(*display);
    sidedisplaytest::KeepPicture(picture, "image_display_rotated");
    const wxSize box = TextBox(info);
    const int diagonal = static_cast<int>(std::sqrt(double(box.x) * box.x + double(box.y) * box.y));
    const int corner = (400 - diagonal) / 2;
    // A quarter turn counter-clockwise: the text runs upward from the corner, its box
    // (height by width) to the corner's right and above it.
    const wxRect expected(corner, corner - box.x, box.y, box.x);
    const wxRect ink = InkBox(picture, wxRect(0, 0, 400, 400), *wxWHITE);
    ASSERT_FALSE(ink.IsEmpty());
    EXPECT_TRUE(expected.Contains(ink)) << ink.x << "," << ink.y << " " << ink.width << "x" << ink.height;
    EXPECT_GT(ink.height, box.x / 2);
    EXPECT_LT(ink.width, box.y + 1);
}

TEST_F(ImageDisplayTest, EmptyColourNamesGiveTheToolkitsWindowColours)
{
    zvoImageDisplay* display = Display(wxSize(200, 100));
    display->SetText(Text("x", 0.0, "", ""));
    RenderPicture(*display);
    const wxVisualAttributes defaults = display->GetDefaultAttributes();
    EXPECT_EQ(display->GetBackgroundColour(), defaults.colBg);
    EXPECT_EQ(display->GetForegroundColour(), defaults.colFg);
}

TEST_F(ImageDisplayTest, PictureAfterTextShowsTheConstructionBackground)
{
    zvoImageDisplay* display = Display(wxSize(100, 100));
    // The colour the window has when the display is made is its picture background.
    const wxColour constructed = display->GetBackgroundColour();
    ASSERT_EQ(display->m_image_background, constructed);
    ASSERT_NE(constructed, wxColour(255, 0, 0));
    display->SetText(Text("x", 0.0, "black", "red"));
    RenderPicture(*display);
    EXPECT_EQ(display->GetBackgroundColour(), wxColour(255, 0, 0));
    EXPECT_EQ(display->SetImage(ImageDisplayGradient(20, 10)), wxSize(30, 20));
    EXPECT_EQ(display->m_text_mode, 0);
    const wxImage picture = RenderPicture(*display);
    EXPECT_EQ(PixelAt(picture, 2, 2), constructed);
    EXPECT_EQ(PixelAt(picture, 50, 50), constructed);
    EXPECT_EQ(PixelAt(picture, 6, 6), wxColour(1, 1, 222));
    // An empty picture leaves the colour alone on show.
    EXPECT_EQ(display->SetImage(wxNullBitmap), wxSize(10, 10));
    EXPECT_TRUE(InkBox(RenderPicture(*display), wxRect(0, 0, 100, 100), constructed).IsEmpty());
}

} // namespace
