// The frame's side of the macro runner: its timer and message window, the stimulus panes
// the steps fill, the programs and keys they send, and the picture of the shown window.
#include "FrameDocumentFolder.h"
#include "FrameTestSupport.h"
#include "MainFrameTestPeer.h"

#include "CFFTWindow.h"
#include "CHtmlMsgDialog.h"
#include "CMacroRunner.h"
#include "CMacroSequence.h"
#include "CMainFrameMacroServices.h"
#include "CPlurimondConstants.h"
#include "zvoImageDisplay.h"

#include <wx/ffile.h>
#include <wx/dcmemory.h>
#include <wx/filefn.h>
#include <wx/timer.h>
#include <wx/utils.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/aui/framemanager.h>

#include <functional>

#include <gtest/gtest.h>

#include <cstring>

#include <sys/stat.h>

namespace {

using MacroModulePeer = CDataModuleTestPeer;
using MacroFramePeer = CMainFrameTestPeer;

// Runs macros of hand-built steps through the frame and checks what each step leaves behind in
// windows, parameters, started programs or typed text. A test stores its steps as macro 0 with
// SetMacro(), starts them with RunMacro(0) and, where a step waits, fires the frame's timer itself
// instead of letting time pass. A parameter step behind a wait serves as a marker: its value
// changes only once the macro has moved on. The macros, the user parameters and the program
// starter are reset around each test. What a step's integers, strings and floats mean depends on
// its kind.
CMacroObject FrameMacroStep(int kind, std::vector<int32_t> ints, std::vector<wxString> strings = {},
                            std::vector<float> floats = {})
{
    CMacroObject step(kind);
    step.m_int_params = std::move(ints);
    step.m_string_params = std::move(strings);
    step.m_float_params = std::move(floats);
    return step;
}

class FrameMacroRunner : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Starts from zero so that a value other than zero can only come from the macro under
        // test.
        for (auto& parameter : world.Module().GetUserParameters().m_parameter)
            parameter = 0;
    }
    void TearDown() override
    {
        MacroModulePeer::m_macros(world.Module()).clear();
        for (auto& parameter : world.Module().GetUserParameters().m_parameter)
            parameter = 0;
        // The starter is static and outlives the test. The one set below refers to a vector local
        // to its test, so it must not be called after that test has ended.
        CMainFrameMacroServices::SetProgramStarter(nullptr);
    }
    void SetMacro(std::vector<CMacroObject> steps)
    {
        std::vector<CMacroSequence>& macros = MacroModulePeer::m_macros(world.Module());
        // Emptied first so that the new macro gets index 0, the index the tests pass to
        // RunMacro().
        macros.clear();
        macros.emplace_back();
        macros.back().m_operations = std::move(steps);
    }
    CMainFrame& Frame() { return *world.frame; }
    // A folder of the test's working folder for the programs a test starts.
    wxString ProgramFolder() const
    {
        const wxString folder = app.Cwd() + wxT("/programs");
        wxMkdir(folder);
        return folder;
    }

    // Must come before the frame's folder, which is built from its UserFolder().
    zvotest::AppEnvironment app;
    zvotest::DialogRecord boxes;
    zvotest::FrameDocumentFolder world{app.UserFolder()};
};

TEST_F(FrameMacroRunner, AMessageWaitPollsUntilItsWindowCloses)
{
    // The second step writes 7 into parameter 0, so 0 means that the macro still waits and 7 that
    // it went on.
    SetMacro({FrameMacroStep(CMacroObject::KIND_MESSAGE, {0, 1}, {wxT("Press Next\nwhen ready")}),
              FrameMacroStep(CMacroObject::KIND_PARAMETER, {0, 0, 7})});
    Frame().RunMacro(0);
    CHtmlMsgDialog* message = MacroFramePeer::MacroMessage(Frame());
    ASSERT_TRUE(message);
    EXPECT_TRUE(message->IsShown());
    EXPECT_FALSE(message->m_cancel_button->IsShown());
    EXPECT_FALSE(message->m_gauge->IsShown());
    EXPECT_EQ(message->GetId(), 11154);
    ASSERT_TRUE(MacroFramePeer::MacroTimer(Frame()));
    EXPECT_TRUE(MacroFramePeer::MacroTimer(Frame())->IsRunning());
    // A tick with the window still open has to leave the macro at its first step.
    MacroFramePeer::FireMacroTimer(Frame());
    EXPECT_EQ(world.Module().GetUserParameters().m_parameter[0].load(), 0);
    EXPECT_TRUE(Frame().GetMacroRunner().IsWaitingForMessage());
    // Hiding is enough: the runner takes a message window that is no longer shown as closed, and
    // the next tick goes on to the second step.
    message->Hide();
    MacroFramePeer::FireMacroTimer(Frame());
    EXPECT_EQ(world.Module().GetUserParameters().m_parameter[0].load(), 7);
    EXPECT_FALSE(Frame().GetMacroRunner().IsRunning());
    // The timer lives no longer than the macro: after the last step the frame has none.
    EXPECT_FALSE(MacroFramePeer::MacroTimer(Frame()));
}

TEST_F(FrameMacroRunner, TheMacroCommandsRunAndStopByToolId)
{
    // The wait keeps the macro running while the test looks at it; no tick is fired here, so the
    // parameter step is not reached.
    SetMacro({FrameMacroStep(CMacroObject::KIND_WAIT, {0}, {}, {30.0f, 0.0f}),
              FrameMacroStep(CMacroObject::KIND_PARAMETER, {0, 0, 1})});
    // The tool ids follow ID_MACRO_OFF: the id plus 1 runs macro 0, and ID_MACRO_OFF itself stops
    // the running one.
    wxCommandEvent run(wxEVT_MENU, ID_MACRO_OFF + 1);
    Frame().ProcessWindowEvent(run);
    EXPECT_TRUE(Frame().GetMacroRunner().IsRunning());
    EXPECT_EQ(Frame().GetMacroRunner().MacroIndex(), 0);
    wxCommandEvent off(wxEVT_MENU, ID_MACRO_OFF);
    Frame().ProcessWindowEvent(off);
    EXPECT_FALSE(Frame().GetMacroRunner().IsRunning());
    // The stopped macro's index is kept as the previous one.
    EXPECT_EQ(Frame().GetMacroRunner().PreviousMacroIndex(), 0);
}

// Nothing acquires: the step must not turn into a start.
TEST_F(FrameMacroRunner, AStopRecordingStepWithoutAcquisitionStartsNothing)
{
    SetMacro({FrameMacroStep(CMacroObject::KIND_GENERAL, {1})});
    Frame().RunMacro(0);
    // The data module's live bit and the frame's own state are both checked, since a start would
    // have to show in one of them.
    EXPECT_FALSE(world.Module().GetRecordFlags() & CDataModule::RECORD_LIVE);
    EXPECT_FALSE(Frame().IsRecording());
}

TEST_F(FrameMacroRunner, TextAndColourStepsFillTheImageWindow)
{
    // The two waits cut the macro into parts that can be looked at. RunMacro() goes as far as the
    // first wait, with the text shown; one tick goes on through the colour step to the second. The
    // last step is never reached.
    SetMacro({FrameMacroStep(CMacroObject::KIND_TEXT, {0, 1, 30, 0}, {wxT("Breathe in"), wxT("blue"), wxT("yellow")}),
              FrameMacroStep(CMacroObject::KIND_WAIT, {0}, {}, {30.0f, 0.0f}),
              FrameMacroStep(CMacroObject::KIND_COLOR, {6}),
              FrameMacroStep(CMacroObject::KIND_WAIT, {0}, {}, {30.0f, 0.0f}),
              FrameMacroStep(CMacroObject::KIND_PARAMETER, {0, 0, 1})});
    Frame().RunMacro(0);
    zvoImageDisplay* image = MacroFramePeer::ImageDisplay(Frame());
    ASSERT_TRUE(image);
    EXPECT_TRUE(Frame().IsImagePaneShown());
    EXPECT_EQ(image->m_text_mode, 1);
    EXPECT_EQ(image->m_text_info.m_text, wxT("Breathe in"));
    EXPECT_EQ(image->m_text_info.m_weight, TextDisplayInfo::WEIGHT_BOLD);
    MacroFramePeer::FireMacroTimer(Frame());
    // The colour step ends the text display as well as setting the background.
    EXPECT_EQ(image->m_text_mode, 0);
    EXPECT_EQ(image->GetBackgroundColour(), *wxRED);
    // The colour is what the window paints.
    image->SetClientSize(40, 30);
    wxBitmap bitmap(40, 30, 24);
    {
        // The inner block ends the memory DC's hold on the bitmap before it is converted to an
        // image.
        wxMemoryDC dc(bitmap);
        image->Render(dc);
    }
    const wxImage pixels = bitmap.ConvertToImage();
    // The middle of the 40 by 30 picture. Red alone would also be 255 for white, so green is
    // checked too.
    EXPECT_EQ(pixels.GetRed(20, 15), 255);
    EXPECT_EQ(pixels.GetGreen(20, 15), 0);
    // The macro still stands at its second wait and would otherwise be left running.
    Frame().StopMacro(false);
}

TEST_F(FrameMacroRunner, TheApplicationStepRunsOnlyTheNamedFile)
{
    const wxString dir = ProgramFolder();
    std::vector<std::vector<wxString>> started;
    // Takes the place of a real start, so nothing is executed and each argument list is kept for
    // comparison.
    CMainFrameMacroServices::SetProgramStarter([&started](const std::vector<wxString>& argv) {
        started.push_back(argv);
        return 1L;
    });
    // A shell would split the first name at its blank, run a second command after the semicolon
    // and carry out the $( ) part. Each name has to arrive as one unbroken argument.
    const wxString names[] = {wxT("with blanks.sh"), wxT("a;touch injected.sh"), wxT("$(touch injected).sh")};
    std::vector<CMacroObject> steps;
    for (const wxString& name : names) {
        const wxString path = (dir + wxT("/") + name);
        wxFFile(path, "w").Write(wxT("#!/bin/sh\n"));
        steps.push_back(FrameMacroStep(CMacroObject::KIND_APPLICATION, {}, {path}));
    }
    steps.push_back(FrameMacroStep(CMacroObject::KIND_APPLICATION, {}, {(dir + wxT("/") + wxT("missing.sh"))}));
    // An address is handed to the launcher and not to the program starter. The five steps
    // therefore give three starts and one launch, and the missing file gives neither.
    steps.push_back(FrameMacroStep(CMacroObject::KIND_APPLICATION, {}, {wxT("http://localhost/page")}));
    SetMacro(steps);
    Frame().RunMacro(0);
    ASSERT_EQ(started.size(), 3u);
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ(started[i], std::vector<wxString>{(dir + wxT("/") + names[i])});
    EXPECT_EQ(app.launched, std::vector<wxString>{wxT("http://localhost/page")});
}

// A real start without a shell: the script writes its marker, and the name's shell
// syntax makes nothing else.
TEST_F(FrameMacroRunner, AHostileProgramNameStartsThatProgramAlone)
{
    const wxString dir = ProgramFolder();
    const wxString script = (dir + wxT("/") + wxT("go $(touch injected); touch injected.sh"));
    const wxString marker = (dir + wxT("/") + wxT("ran"));
    // The temporary file object closes at the end of this statement. The script must be closed by
    // then, since a file still open for writing cannot be executed on Linux.
    wxFFile(script, "w").Write(wxT("#!/bin/sh\necho ok > '") + marker + wxT("'\n"));
    // A command run by a shell would write into the working directory, so this brings a stray file
    // to where the checks below look.
    wxSetWorkingDirectory(dir);
    // A newly written file has no execute permission, and the start would fail without it.
    ASSERT_EQ(chmod(script.fn_str(), 0700), 0);
    SetMacro({FrameMacroStep(CMacroObject::KIND_APPLICATION, {}, {script})});
    Frame().RunMacro(0);
    // The script runs as a process of its own after RunMacro() has returned, so the test polls for
    // the marker for at most ten seconds.
    const wxLongLong until = wxGetLocalTimeMillis() + 10000;
    while (!wxFileExists(marker) && wxGetLocalTimeMillis() < until) {
        wxMilliSleep(20);
        zvotest::Settle();
    }
    EXPECT_TRUE(wxFileExists(marker));
    EXPECT_FALSE(wxFileExists((dir + wxT("/") + wxT("injected"))));
    EXPECT_FALSE(wxFileExists(wxT("injected")));
    // Leaves the programs folder, as the working directory belongs to the whole process.
    wxSetWorkingDirectory(app.Cwd());
}

TEST_F(FrameMacroRunner, TheScreenPictureIsTheShownWindowsOwn)
{
    // The window has to be shown and laid out before its picture and client size can be compared.
    Frame().Show();
    zvotest::Settle();
    ASSERT_TRUE(Frame().GetMainWindow());
    const wxBitmap main = Frame().GetScreenBitmap();
    EXPECT_TRUE(main.IsOk());
    EXPECT_EQ(main.GetSize(), Frame().GetMainWindow()->GetClientSize());
    // Pixel for pixel the main recording window's own picture.
    const wxImage seen = main.ConvertToImage();
    const wxImage own = Frame().GetMainWindow()->GetScreenBitmap().ConvertToImage();
    ASSERT_EQ(seen.GetSize(), own.GetSize());
    // An image holds three bytes for each pixel. The sizes were asserted equal before, so the
    // length taken from one image fits the other.
    EXPECT_EQ(std::memcmp(seen.GetData(), own.GetData(), size_t(seen.GetWidth()) * size_t(seen.GetHeight()) * 3), 0);
    // The analysis and scope windows give their own pictures; mode 3 none yet.
    for (int mode : {1, 2}) {
        MacroFramePeer::SetWindowMode(Frame(), mode);
        EXPECT_TRUE(Frame().GetScreenBitmap().IsOk()) << mode;
    }
    MacroFramePeer::SetWindowMode(Frame(), 3);
    EXPECT_FALSE(Frame().GetScreenBitmap().IsOk());
    // The Fourier window gives its own.
    MacroFramePeer::SetWindowMode(Frame(), 4);
    const wxBitmap fourier = Frame().GetScreenBitmap();
    EXPECT_TRUE(fourier.IsOk());
    EXPECT_EQ(fourier.GetSize(), Frame().GetFFTWindow()->GetClientSize());
    MacroFramePeer::SetWindowMode(Frame(), 0);
}

// The first picture sizes the floating pane to the picture and its margin; a smaller one
// leaves the pane alone, a larger one grows it. Review news only swap the picture.
TEST_F(FrameMacroRunner, TheImagePaneFitsTheFirstPictureAndGrowsOnlyForLargerOnes)
{
    // The handler is needed to write the PNG files below. The search avoids a second registration,
    // and wxImage owns the handler once it is added.
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxImage::AddHandler(new wxPNGHandler);
    Frame().Show();
    zvotest::Settle();
    zvoImageDisplay* image = MacroFramePeer::ImageDisplay(Frame());
    ASSERT_TRUE(image);
    // Writes a picture of one colour, hands it to the data module as the stimulus and lets pending
    // events run. The pane is not opened here; that is left to show().
    const auto offer = [&](const char* name, int width, int height) {
        wxImage picture(width, height);
        picture.SetRGB(wxRect(0, 0, width, height), 0, 128, 255);
        const wxString path = app.Cwd() + wxT("/") + wxString::FromUTF8(name);
        ASSERT_TRUE(picture.SaveFile(path, wxBITMAP_TYPE_PNG));
        world.Module().ShowPictureStimulus(wxString::FromUTF8(name), path);
        zvotest::Settle();
    };
    const auto show = [&] {
        Frame().ShowImageInWindow(true);
        zvotest::Settle();
    };
    offer("first.png", 120, 80);
    show();
    EXPECT_TRUE(Frame().GetAuiManager().GetPane(image).IsShown());
    EXPECT_TRUE(Frame().IsImagePaneShown());
    // The margin adds 10 both ways: 120 by 80 gives 130 by 90, and further down 200 by 150 gives
    // 210 by 160.
    EXPECT_EQ(image->GetClientSize(), wxSize(130, 90));
    EXPECT_GT(MacroFramePeer::ImagePaneBorder(Frame()).x, -1);

    offer("small.png", 40, 30);
    show();
    // The smaller picture does replace the first one; only the pane keeps its size.
    EXPECT_EQ(image->m_bitmap.GetSize(), wxSize(40, 30));
    EXPECT_EQ(image->GetClientSize(), wxSize(130, 90));

    offer("large.png", 200, 150);
    show();
    EXPECT_EQ(image->GetClientSize(), wxSize(210, 160));

    // Review news with the pane closed: the picture changes, the pane stays closed.
    Frame().GetAuiManager().GetPane(image).Hide();
    // A pane's changed state takes effect only with Update().
    Frame().GetAuiManager().Update();
    offer("review.png", 60, 50);
    // With false the picture is exchanged without opening the pane, where show() passes true.
    Frame().ShowImageInWindow(false);
    EXPECT_EQ(image->m_bitmap.GetSize(), wxSize(60, 50));
    EXPECT_FALSE(Frame().GetAuiManager().GetPane(image).IsShown());
}

// The Keyboard step types into the control that has the focus, then presses Return.
TEST_F(FrameMacroRunner, TheKeyboardStepTypesIntoTheFocusedControl)
{
    auto* top = new wxFrame(nullptr, wxID_ANY, wxT("Typing"), wxPoint(40, 40), wxSize(300, 120));
    // Without wxTE_PROCESS_ENTER the control sends no wxEVT_TEXT_ENTER, and Return could not be
    // counted.
    auto* field = new wxTextCtrl(top, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxTE_PROCESS_ENTER);
    int entered = 0;
    field->Bind(wxEVT_TEXT_ENTER, [&entered](wxCommandEvent&) { ++entered; });
    top->Show();
    top->Raise();
    zvotest::Settle();
    wxUIActionSimulator pointer;
    // Where the window manager lets the focus follow the pointer, the pointer must lie over the
    // field or the keys would go elsewhere.
    pointer.MouseMove(field->GetScreenRect().GetLeftTop() + wxPoint(5, 5));
    field->SetFocus();
    // The simulated keys come back as events, so the loop lets them be handled until the condition
    // holds or ten seconds have passed. The condition is asked once more at the end, which gives
    // the result after a timeout too.
    const auto pump = [](const std::function<bool()>& done) {
        const wxLongLong until = wxGetLocalTimeMillis() + 10000;
        while (!done() && wxGetLocalTimeMillis() < until) {
            wxMilliSleep(10);
            wxYield();
        }
        return done();
    };
    // The pointer's move and the focus reach the window first.
    for (int k = 0; k < 20; ++k) {
        wxMilliSleep(10);
        wxYield();
    }
    SetMacro({FrameMacroStep(CMacroObject::KIND_KEYBOARD, {1, 0, 0}, {wxT("ab1")})});
    Frame().RunMacro(0);
    // Waits for the text and the Return together, since Return comes last. The two checks after it
    // show which of them failed.
    EXPECT_TRUE(pump([&] { return field->GetValue() == wxT("ab1") && entered == 1; }));
    EXPECT_EQ(field->GetValue(), wxT("ab1"));
    EXPECT_EQ(entered, 1);
    // Destroy() only schedules a top-level window for deletion. Settling here lets that happen
    // while the counter its handler refers to still exists.
    top->Destroy();
    zvotest::Settle();
}

} // namespace
