// The welcome dialog: the quick-start page from the working folder (or an empty view), the
// check box's flag, its size and its result.
#include "../../../gui/RealModalRuns.h"
#include "../FrameTestSupport.h"

#include "CWelcomeDialog.h"
#include "ZvoDialogPicture.h"
#include "ZvoTestSupport.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/ffile.h>
#include <wx/html/htmlwin.h>
#include <wx/sizer.h>

#include <cstdlib>
#include <memory>

namespace {

// The working folder is a fresh temporary one while the object lives.
class WelcomeFolder
{
public:
    WelcomeFolder() : m_old(wxGetCwd()) { wxSetWorkingDirectory(m_dir.Path()); }
    ~WelcomeFolder() { wxSetWorkingDirectory(m_old); }
    void WritePage(const wxString& html) { wxFFile(m_dir.File(wxT("quickstart.html")), wxT("w")).Write(html); }

private:
    zvotest::TempDir m_dir;
    wxString m_old;
};

void ClickCheckBox(CWelcomeDialog& dialog, bool value)
{
    dialog.m_check_box->SetValue(value);
    wxCommandEvent click(wxEVT_CHECKBOX, CWelcomeDialog::ID_CHECKBOX);
    click.SetInt(value ? 1 : 0);
    click.SetEventObject(dialog.m_check_box);
    dialog.m_check_box->GetEventHandler()->ProcessEvent(click);
}

TEST(WelcomeDialog, LoadsTheQuickStartPageOfTheWorkingFolder)
{
    WelcomeFolder folder;
    {
        zvotest::RecordingLog* log = new zvotest::RecordingLog;
        wxLog* old = wxLog::SetActiveTarget(log);
        CWelcomeDialog dialog(nullptr);
        EXPECT_TRUE(dialog.m_html_window->ToText().empty());
        EXPECT_TRUE(log->messages.empty());
        delete wxLog::SetActiveTarget(old);
    }
    folder.WritePage(wxT("<html><body><p>Start a recording with the Start button.</p></body></html>"));
    CWelcomeDialog dialog(nullptr);
    EXPECT_EQ(dialog.m_html_window->ToText().Strip(wxString::both), wxT("Start a recording with the Start button."));
}

// The flag follows the user's last click; untouched it stays false.
TEST(WelcomeDialog, FlagAfterTheClicks)
{
    WelcomeFolder folder;
    const struct
    {
        std::vector<bool> clicks;
        bool flag;
    } cases[] = {{{}, false}, {{true}, true}, {{true, false}, false}, {{true, false, true}, true}};
    for (const auto& c : cases) {
        CWelcomeDialog dialog(nullptr);
        EXPECT_FALSE(dialog.m_check_box->GetValue());
        for (bool click : c.clicks)
            ClickCheckBox(dialog, click);
        EXPECT_EQ(dialog.m_dont_show_again, c.flag) << c.clicks.size();
    }
}

// The controls, their identifiers and labels; the dialog never smaller than its contents:
// the 700 × 500 view with the check box and button rows; OK ends a modal run with wxID_OK.
TEST(WelcomeDialog, ControlsSizeAndResult)
{
    WelcomeFolder folder;
    CWelcomeDialog dialog(nullptr);
    EXPECT_EQ(dialog.GetId(), 10051);
    EXPECT_TRUE(dialog.HasExtraStyle(wxWS_EX_BLOCK_EVENTS));
    EXPECT_EQ(dialog.m_html_window->GetId(), 10052);
    EXPECT_EQ(dialog.m_html_window->GetName(), wxT("htmlWindow"));
    EXPECT_EQ(dialog.m_check_box->GetId(), 10053);
    EXPECT_EQ(dialog.m_check_box->GetLabel(), wxT("Don't show this window again"));
    auto* ok = wxDynamicCast(dialog.FindWindow(wxID_OK), wxButton);
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->GetLabel(), wxT("&OK"));

    const wxSize minimum = dialog.GetMinSize();
    const wxSize contents = dialog.ClientToWindowSize(dialog.GetSizer()->GetMinSize());
    EXPECT_EQ(minimum, contents);
    const wxSize rows = dialog.m_check_box->GetBestSize() + ok->GetBestSize();
    EXPECT_GE(contents.GetWidth(), 710);
    EXPECT_GE(dialog.GetClientSize().GetHeight(), 510 + rows.GetHeight());
    dialog.SetSize(wxSize(200, 200));
    EXPECT_GE(dialog.GetSize().GetWidth(), minimum.GetWidth());

    zvotest::RealModalRuns real_run;
    dialog.CallAfter([&dialog] {
        wxCommandEvent click(wxEVT_BUTTON, wxID_OK);
        click.SetEventObject(dialog.FindWindow(wxID_OK));
        dialog.FindWindow(wxID_OK)->GetEventHandler()->ProcessEvent(click);
    });
    EXPECT_EQ(dialog.ShowModal(), wxID_OK);
}

TEST(WelcomeDialog, CreatedByClassName)
{
    std::unique_ptr<wxObject> made(wxCreateDynamicObject(wxT("CWelcomeDialog")));
    auto* dialog = wxDynamicCast(made.get(), CWelcomeDialog);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->m_html_window, nullptr);
    EXPECT_FALSE(dialog->m_dont_show_again);
}

// With ZVO_DIALOG_SCREENSHOT_DIR set, the dialog with a page as the user sees it.
TEST(WelcomeDialog, Screenshot)
{
    const char* folder = std::getenv("ZVO_DIALOG_SCREENSHOT_DIR");
    if (!folder)
        GTEST_SKIP() << "no screenshot asked for";
    WelcomeFolder here;
    here.WritePage(wxT("<html><body><h2>Quick start</h2><p>Connect the unit, then press Start.</p></body></html>"));
    CWelcomeDialog dialog(nullptr);
    zvotest::SaveDialogPicture(dialog, wxString(folder) + "/welcome.png");
}

} // namespace
