// The chart printout: its page range from the main frame, and the page drawn by the main
// frame into the printable area of the device context.
#include "../frame/FrameTestSupport.h"

#include "CMainFrame.h"
#include "CZvoPrintout.h"

#include <gtest/gtest.h>
#include <wx/cmndata.h>
#include <wx/dcmemory.h>
#include <wx/image.h>

#include <cmath>

using zvotest::AppEnvironment;

namespace {

class ZvoPrintoutTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        frame = new CMainFrame(wxGetApp(), nullptr, wxID_ANY, wxT("Plurimond"), wxDefaultPosition, wxSize(800, 600),
                               wxDEFAULT_FRAME_STYLE & ~wxCLIP_CHILDREN);
        wxGetApp().GetDocument()->SetFrame(frame);
    }
    void TearDown() override
    {
        delete frame;
        frame = nullptr;
        zvotest::Settle();
    }
    static wxBitmap RedPicture(int w, int h)
    {
        wxImage image(w, h);
        image.SetRGB(wxRect(0, 0, w, h), 255, 0, 0);
        return wxBitmap(image, 24);
    }
    // The box of the page's red pixels: left, top, right, bottom (right and bottom excluded).
    static wxRect RedBox(const wxImage& page)
    {
        int left = page.GetWidth(), top = page.GetHeight(), right = -1, bottom = -1;
        for (int y = 0; y < page.GetHeight(); ++y)
            for (int x = 0; x < page.GetWidth(); ++x)
                if (page.GetRed(x, y) > 200 && page.GetGreen(x, y) < 60) {
                    left = std::min(left, x);
                    top = std::min(top, y);
                    right = std::max(right, x);
                    bottom = std::max(bottom, y);
                }
        return right < 0 ? wxRect() : wxRect(left, top, right - left + 1, bottom - top + 1);
    }

    AppEnvironment environment;
    CMainFrame* frame = nullptr;
};

} // namespace

TEST_F(ZvoPrintoutTest, PageRangeComesFromTheMainFrame)
{
    CZvoPrintout printout(wxT("Recording"), *frame, RedPicture(20, 10));
    EXPECT_EQ(printout.GetTitle(), "Recording");
    EXPECT_FALSE(printout.HasPage(1)); // no range before the framework asked for it
    int range[4] = {-5, -5, -5, -5};
    printout.GetPageInfo(&range[0], &range[1], &range[2], &range[3]);
    EXPECT_EQ(std::vector<int>(range, range + 4), (std::vector<int>{1, 1, 1, 1}));
    EXPECT_TRUE(printout.HasPage(1));
    EXPECT_FALSE(printout.HasPage(0));
    EXPECT_FALSE(printout.HasPage(2));
}

TEST_F(ZvoPrintoutTest, WithoutADeviceContextNothingIsDrawn)
{
    zvotest::TraceFile trace(environment.Home() + wxT("/trace.txt"));
    CZvoPrintout printout(wxT("Recording"), *frame, RedPicture(20, 10));
    printout.GetPageInfo(nullptr, nullptr, nullptr, nullptr);
    EXPECT_FALSE(printout.OnPrintPage(1));
    EXPECT_FALSE(trace.Holds("CMainFrame::PrintPage enter: \n"));
}

// The page set-up's margins of 10 mm on every side: the picture keeps its aspect and fills
// the printable width from the top-left corner of the printable area.
TEST_F(ZvoPrintoutTest, PictureLandsScaledInThePrintableArea)
{
    zvotest::TraceFile trace(environment.Home() + wxT("/trace.txt"));
    constexpr int W = 1050, H = 1485; // an A4 page at 5 device units per millimetre
    wxBitmap page(W, H, 24);
    wxMemoryDC dc(page);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    CZvoPrintout printout(wxT("Recording"), *frame, RedPicture(200, 100));
    printout.SetDC(&dc);
    printout.GetPageInfo(nullptr, nullptr, nullptr, nullptr);
    EXPECT_TRUE(printout.OnPrintPage(1));
    EXPECT_TRUE(trace.Holds("CMainFrame::PrintPage enter: \n"));
    dc.SelectObject(wxNullBitmap);
    const wxRect box = RedBox(page.ConvertToImage());
    // Equal margins on the left, top and right; the picture fills the width between them
    // and keeps its 2:1 aspect.
    EXPECT_GT(box.x, 10);
    EXPECT_NEAR(box.y, box.x, 1);
    EXPECT_NEAR(W - (box.x + box.width), box.x, 2);
    EXPECT_NEAR(box.width, 2.0 * box.height, 3);
    EXPECT_LT(box.GetBottom(), H / 2);
}

TEST_F(ZvoPrintoutTest, WithoutAPictureThePageNumberIsDrawn)
{
    constexpr int W = 400, H = 400;
    wxBitmap page(W, H, 24);
    wxMemoryDC dc(page);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    dc.SetTextForeground(*wxBLACK);
    CZvoPrintout printout(wxT("Recording"), *frame, wxNullBitmap);
    printout.SetDC(&dc);
    EXPECT_TRUE(printout.OnPrintPage(3));
    dc.SelectObject(wxNullBitmap);
    const wxImage image = page.ConvertToImage();
    int dark_near_corner = 0, dark_elsewhere = 0;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x)
            if (image.GetRed(x, y) < 128)
                ++(x >= 10 && x < 150 && y >= 10 && y < 60 ? dark_near_corner : dark_elsewhere);
    EXPECT_GT(dark_near_corner, 20);
    EXPECT_EQ(dark_elsewhere, 0);
}
