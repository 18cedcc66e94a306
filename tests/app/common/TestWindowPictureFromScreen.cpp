// The picture of a window as the screen shows it: the window's client size, 24 bits, and
// never empty, so that the parts drawn over it and the files written from it always have
// a picture to go to.
#include "CWindowPicture.h"
#include "ZvoTestFrame.h"

#include <gtest/gtest.h>
#include <wx/panel.h>

TEST(WindowPictureFromScreen, IsTheClientSizeAndNeverEmpty)
{
    const zvotest::OwnedFrame frame = zvotest::MakeTestFrame(wxT("screen"), wxSize(400, 300));
    struct Case
    {
        const char* name;
        wxSize client;
        wxSize picture;
    } cases[] = {
        {"a window with a client area", wxSize(120, 80), wxSize(120, 80)},
        {"a window of no width", wxSize(0, 50), wxSize(1, 50)},
        {"a window of no size", wxSize(0, 0), wxSize(1, 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* panel = new wxPanel(frame.get(), wxID_ANY, wxPoint(0, 0), wxDefaultSize, wxBORDER_NONE);
        panel->SetClientSize(c.client);
        ASSERT_EQ(panel->GetClientSize(), c.client);
        const wxBitmap picture = CWindowPicture::FromScreen(panel);
        ASSERT_TRUE(picture.IsOk());
        EXPECT_EQ(picture.GetSize(), c.picture);
        EXPECT_EQ(picture.GetDepth(), 24);
        panel->Destroy();
    }
}
