// Entry point of the GUI tests: the program's application object is started once, then
// every test runs on the GUI thread with a display (xvfb in CI). The start-up sequence is
// not run here; the start-up tests call it themselves. The list of the tests
// (--gtest_list_tests) needs no display: the build makes the CTest shards from it.
#include "CDisplayChannel.h"
#include "PlurimondApp.h"
#include "RealModalRuns.h"
#include "ZvoTestDisplayWindow.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/image.h>
#include <wx/init.h>
#include <wx/log.h>
#include <wx/modalhook.h>
#include <wx/timer.h>

namespace {

class CGuiTestApp : public PlurimondApp
{
public:
    bool OnInit() override { return true; }
};

wxAppConsole* CreateGuiTestApp()
{
    return new CGuiTestApp;
}

// Called after the hooks of the tests (later hooks come first): a modal dialog that no
// test expects fails the test and is closed at once instead of waiting for a user.
class CUnexpectedDialogHook : public wxModalDialogHook
{
protected:
    int Enter(wxDialog* dialog) override
    {
        if (zvotest::RealModalRuns::Allowed()) {
            EndRunThatNothingEnds(dialog);
            return wxID_NONE;
        }
        ADD_FAILURE() << "unexpected modal dialog \"" << dialog->GetTitle() << "\"";
        return wxID_CANCEL;
    }
    void Exit(wxDialog*) override { m_watchdog.Stop(); }

public:
    CUnexpectedDialogHook()
    {
        m_watchdog.Bind(wxEVT_TIMER, [this](wxTimerEvent&) {
            ADD_FAILURE() << "modal run of \"" << m_running->GetTitle() << "\" was not ended";
            m_running->EndModal(zvotest::RealModalRuns::TIMED_OUT);
        });
    }

private:
    void EndRunThatNothingEnds(wxDialog* dialog)
    {
        m_running = dialog;
        m_watchdog.StartOnce(20000);
    }
    wxTimer m_watchdog;
    wxDialog* m_running = nullptr;
};

// Every test starts with the display channels' shared cursors as the program starts with
// them, whatever an earlier test moved them to: strips and windows take these positions
// when they are given a channel.
class SharedCursorsStartState : public ::testing::EmptyTestEventListener
{
public:
    void OnTestStart(const ::testing::TestInfo&) override { Restore(); }
    void OnTestEnd(const ::testing::TestInfo&) override { Restore(); }

private:
    void Restore() const
    {
        TestDisplayWindow().m_cursor1_point_index = m_cursor1;
        TestDisplayWindow().m_cursor2_point_index = m_cursor2;
        TestDisplayWindow().m_trend_cursor_point_index = m_trend_cursor;
        TestDisplayWindow().m_num_cursors = m_num_cursors;
        TestDisplayWindow().m_last_cursor_moved = m_last_moved;
        TestDisplayWindow().m_lock_cursor_separation = m_locked;
    }

    long m_cursor1 = TestDisplayWindow().m_cursor1_point_index;
    long m_cursor2 = TestDisplayWindow().m_cursor2_point_index;
    long m_trend_cursor = TestDisplayWindow().m_trend_cursor_point_index;
    int m_num_cursors = TestDisplayWindow().m_num_cursors;
    int m_last_moved = TestDisplayWindow().m_last_cursor_moved;
    bool m_locked = TestDisplayWindow().m_lock_cursor_separation;
};

void FailOnAssert(const wxString& file, int line, const wxString& func, const wxString& cond, const wxString& msg)
{
    ADD_FAILURE_AT(file.utf8_str(), line) << func << ": " << cond << " " << msg;
}

} // namespace

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    if (GTEST_FLAG_GET(list_tests))
        return RUN_ALL_TESTS();
    wxApp::SetInitializerFunction(CreateGuiTestApp);
    if (!wxEntryStart(argc, argv))
        return 1;
    wxSetAssertHandler(FailOnAssert);
    // The image formats the program's start registers (pictures on the clipboard, PNG exports),
    // here for every test, whichever runs first.
    wxInitAllImageHandlers();
    // Log messages go to the standard error stream, never into a box that waits for a user.
    delete wxLog::SetActiveTarget(new wxLogStderr);
    CUnexpectedDialogHook unexpected_dialogs;
    unexpected_dialogs.Register();
    int result = 1;
    if (wxTheApp && wxTheApp->CallOnInit()) {
        ::testing::UnitTest::GetInstance()->listeners().Append(new SharedCursorsStartState);
        result = RUN_ALL_TESTS();
        wxTheApp->OnExit();
    }
    unexpected_dialogs.Unregister();
    wxEntryCleanup();
    return result;
}
