// The head map: four heads in the quarters of the control, one dot per channel at its
// active electrode, coloured by its value on the scale to the maximum, and the colour bar.
#include "../ChartTestSupport.h"

#include "CZvoEEGHeadViewGC.h"

#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/graphics.h>
#include <wx/panel.h>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

using charttest::PixelAt;

CMontageChannelData At(const char* label, float p0, float p1)
{
    CMontageChannelData channel(label, wxT("Gnd"));
    channel.m_active_position[0] = p0;
    channel.m_active_position[1] = p1;
    return channel;
}

class HeadViewTest : public ::testing::Test
{
protected:
    HeadViewTest()
        : frame(new wxFrame(nullptr, wxID_ANY, wxT("head"), wxDefaultPosition, wxSize(600, 600))),
          holder(new wxPanel(frame)), view(new CZvoEEGHeadViewGC(holder, 10017, wxPoint(0, 0), wxSize(400, 400)))
    {
        view->SetClientSize(400, 400);
        wxSizeEvent size(wxSize(400, 400), view->GetId());
        view->GetEventHandler()->ProcessEvent(size);
    }
    ~HeadViewTest() override { frame->Destroy(); }
    // What Draw paints on a white 400 x 400 picture.
    wxImage Picture()
    {
        wxBitmap bitmap(400, 400, 24);
        {
            wxMemoryDC dc(bitmap);
            dc.SetBackground(*wxWHITE_BRUSH);
            dc.Clear();
            std::unique_ptr<wxGraphicsContext> gc(wxGraphicsContext::Create(dc));
            view->Draw(gc.get());
        }
        return bitmap.ConvertToImage();
    }

    wxFrame* frame;
    wxPanel* holder;
    CZvoEEGHeadViewGC* view;
};

TEST_F(HeadViewTest, BlankBeforeData)
{
    EXPECT_EQ(view->m_width, 400);
    const wxImage picture = Picture();
    for (int y = 0; y < 400; y += 7)
        for (int x = 0; x < 400; x += 7)
            ASSERT_EQ(PixelAt(picture, x, y), *wxWHITE) << x << "," << y;
}

TEST_F(HeadViewTest, HeadsAndDotsWhereTheGeometrySays)
{
    const std::vector<CMontageChannelData> channels = {At("T3", 0, 1), At("FP1", 0.9511f, 0.309f)};
    const std::vector<CEEGPower> powers = {{20, 10, 0, -1}, {5, 0, 0, 0}};
    view->UpdateData(&powers, &channels, 20);
    const wxImage picture = Picture();
    EXPECT_EQ(view->m_labels[5], "20 ");
    EXPECT_DOUBLE_EQ(view->m_head_radius_x, 60);
    EXPECT_DOUBLE_EQ(view->m_head_radius_y, 80);
    const wxPoint2DDouble t3 = view->DotCentre(0, channels[0]);
    EXPECT_DOUBLE_EQ(t3.m_x, 145);
    EXPECT_DOUBLE_EQ(t3.m_y, 100);
    const wxPoint2DDouble fp1 = view->DotCentre(0, channels[1]);
    EXPECT_NEAR(fp1.m_x, 113.9, 0.05);
    EXPECT_NEAR(fp1.m_y, 23.9, 0.05);
    // Head 0's dots: T3 red at the maximum, FP1 at a quarter of it (cyan to blue side);
    // head 1's T3 green at half; head 3's T3 blue below 0.
    EXPECT_EQ(PixelAt(picture, 145, 100), wxColour(255, 0, 0));
    const wxColour quarter = PixelAt(picture, 114, 24);
    EXPECT_EQ(quarter.Red(), 0);
    EXPECT_GT(quarter.Blue(), 200);
    EXPECT_EQ(PixelAt(picture, 345, 100), wxColour(0, 255, 0));
    EXPECT_EQ(PixelAt(picture, 345, 300), wxColour(0, 0, 255));
    // The head picture fills its box: x 40 .. 160, y 4 .. 196 for head 0 (the title stands
    // in the quarter's top-left corner).
    const wxRect across = charttest::InkBox(picture, wxRect(0, 30, 200, 140), *wxWHITE);
    EXPECT_NEAR(across.x, 40, 2);
    EXPECT_NEAR(across.GetRight(), 160, 2);
    const wxRect down = charttest::InkBox(picture, wxRect(60, 0, 80, 200), *wxWHITE);
    EXPECT_NEAR(down.y, 4, 2);
    EXPECT_NEAR(down.GetBottom(), 196, 2);
    // The bar in the middle of the bottom, blue at its left and red at its right.
    const wxRect bar = charttest::BoxOfPixels(picture, wxRect(160, 370, 80, 30),
                                              [](const wxColour& c) { return c.Blue() > 200 && c.Red() < 30; });
    EXPECT_NEAR(bar.x, 160, 1);
}

TEST_F(HeadViewTest, AMaximumNotAbove0DrawsPositiveValuesRed)
{
    EXPECT_EQ(CZvoEEGHeadViewGC::DotColour(3, 0), wxColour(255, 0, 0));
    EXPECT_EQ(CZvoEEGHeadViewGC::DotColour(0, 0), wxColour(0, 0, 255));
    EXPECT_EQ(CZvoEEGHeadViewGC::DotColour(-2, -5), wxColour(0, 0, 255));
    EXPECT_EQ(CZvoEEGHeadViewGC::DotColour(30, 20), wxColour(255, 0, 0));
    EXPECT_EQ(CZvoEEGHeadViewGC::DotColour(0, 20), wxColour(0, 0, 255));
}

TEST_F(HeadViewTest, TheMapStillDrawsAfterTheCallersListsAreGone)
{
    {
        auto channels = std::make_unique<std::vector<CMontageChannelData>>(1, At("T3", 0, 1));
        auto powers = std::make_unique<std::vector<CEEGPower>>(1, CEEGPower{20, 20, 20, 20});
        view->UpdateData(powers.get(), channels.get(), 20);
    }
    const wxImage picture = Picture();
    EXPECT_EQ(PixelAt(picture, 145, 100), wxColour(255, 0, 0));
    // A value that is no number (a channel without a value) has no dot.
    const std::vector<CMontageChannelData> one(1, At("T3", 0, 1));
    const std::vector<CEEGPower> no_number(1, CEEGPower{std::nanf(""), 20, 20, 20});
    view->UpdateData(&no_number, &one, 20);
    const wxImage without = Picture();
    EXPECT_NE(PixelAt(without, 145, 100), wxColour(255, 0, 0));
    EXPECT_EQ(PixelAt(without, 345, 100), wxColour(255, 0, 0));
    // An empty list: heads and bar, no dots.
    const std::vector<CMontageChannelData> none;
    const std::vector<CEEGPower> no_powers;
    view->UpdateData(&no_powers, &none, 20);
    const wxImage empty = Picture();
    EXPECT_NE(PixelAt(empty, 145, 100), wxColour(255, 0, 0));
    EXPECT_NE(charttest::InkBox(empty, wxRect(0, 0, 200, 200), *wxWHITE).width, 0);
}

} // namespace

TEST_F(HeadViewTest, TheHeadPictureIsScaledOncePerSize)
{
    const std::vector<CMontageChannelData> channels = {At("T3", 0, 1)};
    const std::vector<CEEGPower> powers = {{20, 10, 0, 0}};
    view->UpdateData(&powers, &channels, 20);
    Picture();
    ASSERT_TRUE(view->m_scaled_head.IsOk());
    EXPECT_EQ(view->m_scaled_head.GetSize(), wxSize(120, 192));
    const wxObjectRefData* scaled = view->m_scaled_head.GetRefData();
    Picture();
    EXPECT_EQ(view->m_scaled_head.GetRefData(), scaled);
    view->m_width = 200;
    Picture();
    EXPECT_EQ(view->m_scaled_head.GetSize(), wxSize(60, 192));
}
