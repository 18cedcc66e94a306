#include "wxClickText.h"
#include "zvoBitmapButton.h"

#include <gtest/gtest.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/image.h>

#include <vector>

namespace {

// Records the button commands that reach the frame.
struct ClickRecorder
{
    explicit ClickRecorder(wxWindow* window)
    {
        window->Bind(wxEVT_BUTTON, [this](wxCommandEvent& e) { ids.push_back(e.GetId()); });
    }
    std::vector<int> ids;
};

void ClickOn(wxWindow* window)
{
    wxMouseEvent down(wxEVT_LEFT_DOWN);
    down.SetEventObject(window);
    window->ProcessWindowEvent(down);
}

void Hover(wxWindow* window, bool enter)
{
    wxMouseEvent move(enter ? wxEVT_ENTER_WINDOW : wxEVT_LEAVE_WINDOW);
    move.SetEventObject(window);
    window->ProcessWindowEvent(move);
}

// The top left pixel of the picture's dark mark, drawn as the button draws itself.
wxPoint ClickMarkCorner(zvoBitmapButton& button)
{
    const wxSize size = button.GetClientSize();
    wxBitmap bitmap(size.x, size.y, 24);
    {
        wxMemoryDC dc(bitmap);
        button.Render(dc);
    }
    const wxImage image = bitmap.ConvertToImage();
    for (int y = 0; y < size.y; ++y)
        for (int x = 0; x < size.x; ++x)
            if (image.GetRed(x, y) < 50 && image.GetGreen(x, y) < 50 && image.GetBlue(x, y) < 50)
                return wxPoint(x, y);
    return wxPoint(-1, -1);
}

class ClickControlsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_frame = new wxFrame(nullptr, wxID_ANY, "Clicks");
        m_frame->SetBackgroundColour(wxColour(100, 100, 200));
        m_frame->Show();
    }
    void TearDown() override { m_frame->Destroy(); }
    wxFrame* m_frame = nullptr;
};

} // namespace

TEST_F(ClickControlsTest, ClickTextPostsOneButtonEventAndLightensUnderThePointer)
{
    ClickRecorder recorder(m_frame);
    wxClickText* text = new wxClickText(m_frame, 13428, "Title");
    text->SetBackgroundColour(wxColour(100, 100, 200));
    ClickOn(text);
    EXPECT_TRUE(recorder.ids.empty());
    wxTheApp->ProcessPendingEvents();
    EXPECT_EQ(recorder.ids, (std::vector<int>{13428}));
    wxTheApp->ProcessPendingEvents();
    EXPECT_EQ(recorder.ids.size(), 1u);

    Hover(text, true);
    EXPECT_TRUE(text->IsHovered());
    EXPECT_EQ(text->GetBackgroundColour(), wxColour(100, 100, 200).ChangeLightness(150));
    Hover(text, false);
    EXPECT_EQ(text->GetBackgroundColour(), wxColour(100, 100, 200));

    // The text follows its parent: a strip that changed colour since the text was made
    // shows its new colour, lightened, and gets it back when the pointer leaves.
    m_frame->SetBackgroundColour(wxColour(40, 160, 40));
    Hover(text, true);
    EXPECT_EQ(text->GetBackgroundColour(), wxColour(40, 160, 40).ChangeLightness(150));
    Hover(text, false);
    EXPECT_EQ(text->GetBackgroundColour(), wxColour(40, 160, 40));
    text->Disable();
    ClickOn(text);
    wxTheApp->ProcessPendingEvents();
    EXPECT_EQ(recorder.ids.size(), 1u);
}

TEST_F(ClickControlsTest, BitmapButtonPostsOneEventAndMovesItsPictureUnderThePointer)
{
    ClickRecorder recorder(m_frame);
    wxImage picture(8, 8);
    picture.SetRGB(wxRect(0, 0, 8, 8), 0, 0, 0);
    zvoBitmapButton* button = new zvoBitmapButton(m_frame, 13432, wxBitmap(picture), wxDefaultPosition, wxSize(22, 22));
    EXPECT_EQ(button->GetSize(), wxSize(22, 22));
    ClickOn(button);
    EXPECT_TRUE(recorder.ids.empty());
    wxTheApp->ProcessPendingEvents();
    EXPECT_EQ(recorder.ids, (std::vector<int>{13432}));

    EXPECT_EQ(ClickMarkCorner(*button), wxPoint(7, 7));
    Hover(button, true);
    EXPECT_TRUE(button->IsHovered());
    EXPECT_EQ(ClickMarkCorner(*button), wxPoint(6, 6)) << "one pixel up and to the left";
    Hover(button, false);
    EXPECT_EQ(ClickMarkCorner(*button), wxPoint(7, 7));

    button->Disable();
    ClickOn(button);
    wxTheApp->ProcessPendingEvents();
    EXPECT_EQ(recorder.ids.size(), 1u);
}
