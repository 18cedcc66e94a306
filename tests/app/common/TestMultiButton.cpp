// The flat multi-button: its size from the label, its clicks and its frame under the pointer.
#include "mmMultiButton.h"

#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/image.h>

#include <utility>
#include <vector>

namespace {

// Fixture for the button tests. Its frame is the parent of the buttons a test creates and the
// place where their clicks arrive, so events lists the type and id of each click in order of
// arrival.
class MultiButtonTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        frame = new wxFrame(nullptr, wxID_ANY, "Buttons");
        frame->Show();
        // Command events climb from a button to its parent, so one binding on the frame hears the
        // buttons inside it, and the id tells which one was clicked.
        frame->Bind(wxEVT_BUTTON, [this](wxCommandEvent& e) { events.emplace_back(e.GetEventType(), e.GetId()); });
        frame->Bind(wxEVT_ZVO_MULTIBUTTON_DROP_TOGGLE,
                    [this](wxCommandEvent& e) { events.emplace_back(e.GetEventType(), e.GetId()); });
    }
    // Deleting the frame deletes its child buttons too, so the tests create them with new and must
    // not delete them.
    void TearDown() override { delete frame; }

    // A press and a release at x (client coordinates), the release at release_x.
    void Press(mmMultiButton& button, int x, int release_x)
    {
        // The events are built by hand and given straight to the button, so no real pointer is
        // involved and the outcome is already in events when Press returns.
        wxMouseEvent down(wxEVT_LEFT_DOWN);
        down.SetEventObject(&button);
        down.m_x = x;
        down.m_y = button.GetClientSize().y / 2;
        button.ProcessWindowEvent(down);
        wxMouseEvent up(wxEVT_LEFT_UP);
        up.SetEventObject(&button);
        up.m_x = release_x;
        up.m_y = down.m_y;
        button.ProcessWindowEvent(up);
    }
    void Hover(mmMultiButton& button, bool inside)
    {
        wxMouseEvent event(inside ? wxEVT_ENTER_WINDOW : wxEVT_LEAVE_WINDOW);
        event.SetEventObject(&button);
        button.ProcessWindowEvent(event);
    }
    // Measures with the button's own font, so the expected sizes hold whatever font the platform
    // supplies.
    int LabelWidth(mmMultiButton& button) const
    {
        int width = 0;
        button.GetTextExtent(button.GetLabel(), &width, nullptr);
        return width;
    }

    wxFrame* frame = nullptr;
    std::vector<std::pair<wxEventType, int>> events;
};

// The colour of the top left pixel as the button draws itself.
wxColour MultiButtonCornerColour(mmMultiButton& button)
{
    const wxSize size = button.GetClientSize();
    wxBitmap bitmap(size.x, size.y, 24);
    {
        // The inner block ends the DC's life before the bitmap is converted, because a bitmap
        // should not be read while still selected into a DC.
        wxMemoryDC dc(bitmap);
        button.Render(dc);
    }
    const wxImage image = bitmap.ConvertToImage();
    return wxColour(image.GetRed(0, 0), image.GetGreen(0, 0), image.GetBlue(0, 0));
}

TEST_F(MultiButtonTest, SizeFollowsTheLabelUnlessFixed)
{
    auto* plain = new mmMultiButton(frame, 100, wxT("Display Time:"), wxNullBitmap, wxDefaultPosition, wxSize(100, 20),
                                    mmMultiButton::FLAT);
    // The width of 100 asked for gives way to the label plus a margin on either side, while the
    // height of 20 is kept.
    EXPECT_EQ(plain->GetSize(), wxSize(LabelWidth(*plain) + 2 * mmMultiButton::MARGIN, 20));
    EXPECT_EQ(plain->GetMinSize(), plain->GetSize());
    auto* drop = new mmMultiButton(frame, 101, wxT("Mark"), wxNullBitmap, wxDefaultPosition, wxSize(70, 20),
                                   mmMultiButton::FLAT | mmMultiButton::DROP_DOWN);
    // A drop-down button also reserves ARROW_WIDTH for its arrow, again in place of the width
    // asked for.
    EXPECT_EQ(drop->GetSize().x, LabelWidth(*drop) + 2 * mmMultiButton::MARGIN + mmMultiButton::ARROW_WIDTH);
    auto* fixed = new mmMultiButton(frame, 102, wxT("ALL"), wxNullBitmap, wxDefaultPosition, wxSize(40, 20),
                                    mmMultiButton::FLAT | mmMultiButton::FIXED_SIZE);
    EXPECT_EQ(fixed->GetSize(), wxSize(40, 20));

    // Relabelling refits all but the fixed button.
    const int before = plain->GetSize().x;
    plain->SetLabel(wxT("Display Time: a much longer text"));
    EXPECT_GT(plain->GetSize().x, before);
    EXPECT_EQ(plain->GetSize().x, LabelWidth(*plain) + 2 * mmMultiButton::MARGIN);
    EXPECT_EQ(plain->GetSize().y, 20);
    fixed->SetLabel(wxT("A12 and more"));
    EXPECT_EQ(fixed->GetSize(), wxSize(40, 20));
    EXPECT_EQ(fixed->GetLabel(), "A12 and more");

    // Without a given height the label sets it too; a picture widens the button.
    wxImage picture(16, 30);
    auto* pictured = new mmMultiButton(frame, 103, wxT("Go"), wxBitmap(picture));
    // The picture adds its own 16 pixels and one margin more than a label alone has.
    EXPECT_EQ(pictured->GetSize().x, LabelWidth(*pictured) + 16 + 3 * mmMultiButton::MARGIN);
    EXPECT_EQ(pictured->GetSize().y, 30 + 2 * mmMultiButton::MARGIN);
}

TEST_F(MultiButtonTest, ClicksSendTheButtonOrTheDropToggle)
{
    auto* drop = new mmMultiButton(frame, 13304, wxT("Mark"), wxNullBitmap, wxDefaultPosition, wxSize(70, 20),
                                   mmMultiButton::FLAT | mmMultiButton::DROP_DOWN);
    const int width = drop->GetClientSize().x;
    // x = 3 lies on the label part and sends wxEVT_BUTTON; width - 2 lies on the arrow and sends
    // the drop toggle.
    Press(*drop, 3, 3);
    Press(*drop, width - 2, width - 2);
    // Pressed inside, released outside: nothing.
    Press(*drop, 3, width + 20);
    auto* plain = new mmMultiButton(frame, 13313, wxT("TimeOfBlock"));
    // Without DROP_DOWN there is no arrow zone, so the same spot near the right edge counts as an
    // ordinary click.
    Press(*plain, plain->GetClientSize().x - 2, plain->GetClientSize().x - 2);
    // A disabled button must stay silent even when the mouse events reach its handlers directly.
    plain->Disable();
    Press(*plain, 3, 3);
    // Five presses leave three events: the one released outside and the one on the disabled button
    // add nothing.
    const std::vector<std::pair<wxEventType, int>> expected = {
        {wxEVT_BUTTON, 13304}, {wxEVT_ZVO_MULTIBUTTON_DROP_TOGGLE, 13304}, {wxEVT_BUTTON, 13313}};
    EXPECT_EQ(events, expected);
    EXPECT_FALSE(plain->IsOnArrow(plain->GetClientSize().x - 1));
    // The arrow zone includes its left edge: width - ARROW_WIDTH is the first x on it and the
    // pixel before is not.
    EXPECT_TRUE(drop->IsOnArrow(width - mmMultiButton::ARROW_WIDTH));
    EXPECT_FALSE(drop->IsOnArrow(width - mmMultiButton::ARROW_WIDTH - 1));
}

TEST_F(MultiButtonTest, FlatButtonsShowTheirFrameOnlyUnderThePointer)
{
    auto* flat =
        new mmMultiButton(frame, 1, wxT("Flat"), wxNullBitmap, wxDefaultPosition, wxSize(-1, 20), mmMultiButton::FLAT);
    const wxColour background = flat->GetBackgroundColour();
    // The corner pixel is part of the frame, so it has the background colour exactly while no
    // frame is drawn.
    EXPECT_EQ(MultiButtonCornerColour(*flat), background);
    Hover(*flat, true);
    EXPECT_TRUE(flat->IsHovered());
    EXPECT_NE(MultiButtonCornerColour(*flat), background);
    Hover(*flat, false);
    EXPECT_EQ(MultiButtonCornerColour(*flat), background);
    // Style 0 leaves out FLAT, so the frame shows without any hover.
    auto* framed = new mmMultiButton(frame, 2, wxT("Framed"), wxNullBitmap, wxDefaultPosition, wxSize(-1, 20), 0);
    EXPECT_NE(MultiButtonCornerColour(*framed), framed->GetBackgroundColour());
}

} // namespace
