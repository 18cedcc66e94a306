#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/frame.h>

// The harness gives every GUI test a running application object and a display.
TEST(GuiHarness, CreatesAndDestroysATopLevelWindow)
{
    ASSERT_NE(wxTheApp, nullptr);
    auto* frame = new wxFrame(nullptr, wxID_ANY, "harness");
    frame->Show();
    EXPECT_TRUE(frame->IsShown());
    frame->Destroy();
    wxTheApp->ProcessIdle();
}
