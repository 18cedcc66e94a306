// The electrode-pair labels beside the EEG montage chart: one per strip, centred in it at
// the left edge, in the font that fits the sample label, laid out again when the size or
// the list changes.
#include "../ChartTestSupport.h"

#include "CEEGyAxisPanel.h"

#include <wx/frame.h>

#include <gtest/gtest.h>

#include <vector>

namespace {

using charttest::InkBox;
using charttest::InkRows;

// All entries are the same pair, so each strip shows the same label and one expectation fits them
// all.
std::vector<CMontageChannelData> Channels(size_t count, const wxString& active = wxT("FP1"))
{
    return std::vector<CMontageChannelData>(count, CMontageChannelData(active, wxT("F7")));
}

class EEGyAxisPanelTest : public ::testing::Test
{
protected:
    // The panels stand on a holder, so that the frame does not stretch them over itself.
    EEGyAxisPanelTest()
        : frame(new wxFrame(nullptr, wxID_ANY, wxT("axis"), wxDefaultPosition, wxSize(300, 700))),
          holder(new wxPanel(frame))
    {
    }
    // The holder and the panels are children of the frame and go with it, so no test deletes a
    // panel.
    ~EEGyAxisPanelTest() override { frame->Destroy(); }
    CEEGyAxisPanel& Panel(int width, int height)
    {
        // A second call within a test only moves the pointer on: the earlier panel stays a child
        // of the holder until the frame goes.
        panel = new CEEGyAxisPanel(holder, 10004, wxPoint(0, 0), wxSize(width, height));
        panel->SetBackgroundColour(*wxWHITE);
        panel->SetForegroundColour(*wxBLACK);
        panel->SetClientSize(width, height);
        return *panel;
    }
    wxImage Labels() const { return panel->m_label_bitmap.ConvertToImage(); }

    wxFrame* frame;
    wxPanel* holder;
    CEEGyAxisPanel* panel = nullptr;
};

TEST_F(EEGyAxisPanelTest, EighteenChannelsIn540PixelsAreCentredInStripsOf30)
{
    CEEGyAxisPanel& p = Panel(70, 540);
    p.SetEEGMontageChannelData(Channels(18));
    // A height of -1 fits no real panel, so it marks the labels as out of date until they are next
    // laid out.
    EXPECT_EQ(p.m_height, -1);
    p.UpdateLabels();
    // 540 pixels over 18 channels give 30 each.
    EXPECT_EQ(p.m_channel_height, 30);
    EXPECT_EQ(p.m_num_channels, 18);
    ASSERT_TRUE(p.m_label_bitmap.IsOk());
    EXPECT_EQ(p.m_label_bitmap.GetWidth(), 70);
    EXPECT_EQ(p.m_label_bitmap.GetHeight(), 540);
    const wxImage image = Labels();
    // Each run of inked rows is one label, so 18 runs also show that no two labels touch.
    const std::vector<std::pair<int, int>> rows = InkRows(image, wxRect(0, 0, 70, 540), *wxWHITE, 1);
    ASSERT_EQ(rows.size(), 18u);
    for (int i = 0; i < 18; ++i) {
        SCOPED_TRACE(i);
        // Strip i covers rows 30 * i to 30 * i + 29: label 2 must lie within 60 to 89, with its
        // middle at most 4 away from 75.
        EXPECT_GE(rows[static_cast<size_t>(i)].first, 30 * i);
        EXPECT_LE(rows[static_cast<size_t>(i)].second, 30 * i + 29);
        const int middle = (rows[static_cast<size_t>(i)].first + rows[static_cast<size_t>(i)].second) / 2;
        EXPECT_NEAR(middle, 30 * i + 15, 4);
    }
    // At the left edge, and the sample label fits a strip.
    EXPECT_LE(InkBox(image, wxRect(0, 0, 70, 540), *wxWHITE).x, 3);
    wxSize sample;
    // Returns the chosen point size and writes the measured text size to sample. An empty text
    // gives -1.
    EXPECT_EQ(p.SetIdealFontSize(wxT("FP1 - FP2"), wxSize(70, 30), sample), p.GetFont().GetPointSize());
    EXPECT_LE(sample.x, 70);
    EXPECT_LE(sample.y, 30);
    EXPECT_EQ(p.SetIdealFontSize(wxString(), wxSize(70, 30), sample), -1);
}

TEST_F(EEGyAxisPanelTest, AStripOrAPanelTooSmallForTheSampleKeepsTheFont)
{
    struct Case
    {
        const char* what;
        int width, height;
        size_t channels;
    };
    const Case cases[] = {
        {"more channels than pixels of height", 70, 100, 200},
        {"narrower than the sample at size 1", 2, 540, 18},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CEEGyAxisPanel& p = Panel(c.width, c.height);
        const int points = p.GetFont().GetPointSize();
        p.SetEEGMontageChannelData(Channels(c.channels));
        p.UpdateLabels();
        EXPECT_EQ(p.GetFont().GetPointSize(), points);
        wxSize size;
        // 0 means that no size fits, unlike the -1 for an empty text. With 200 channels in 100
        // pixels a strip has less than one pixel.
        EXPECT_EQ(p.SetIdealFontSize(wxT("FP1 - FP2"), wxSize(c.width, p.m_channel_height), size), 0);
        EXPECT_TRUE(p.m_label_bitmap.IsOk());
    }
}

TEST_F(EEGyAxisPanelTest, ANewListOfTheSameLengthShowsAtTheNextPaint)
{
    CEEGyAxisPanel& p = Panel(70, 120);
    frame->Show();
    p.SetEEGMontageChannelData(Channels(4));
    p.Update();
    wxYield();
    // Called directly, so the first picture exists whether or not a paint event has arrived.
    p.UpdateLabels();
    const wxImage before = Labels();
    p.SetEEGMontageChannelData(Channels(4, wxT("Cz")));
    EXPECT_EQ(p.m_height, -1);
    p.Refresh();
    p.Update();
    wxYield();
    // Nothing called UpdateLabels since the list was replaced, so the step from -1 to 120 shows
    // that the paint did the layout.
    EXPECT_EQ(p.m_height, 120);
    const wxImage after = Labels();
    bool changed = false;
    // Only the first strip is searched, 120 / 4 = 30 rows, and both loops stop at the first pixel
    // that differs.
    for (int y = 0; y < 30 && !changed; ++y)
        for (int x = 0; x < 70 && !changed; ++x)
            changed = charttest::PixelAt(before, x, y) != charttest::PixelAt(after, x, y);
    EXPECT_TRUE(changed);
    // A montage without channels leaves no labels of the one before.
    p.SetEEGMontageChannelData({});
    p.UpdateLabels();
    // The bitmap is left invalid, so code that uses it has to ask IsOk() first.
    EXPECT_FALSE(p.m_label_bitmap.IsOk());
}

} // namespace
