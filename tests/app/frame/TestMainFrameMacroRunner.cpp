// The frame's side of the macro runner: its timer and message window, the stimulus panes
// the steps fill, the programs and keys they send, and the picture of the shown window.
#include "FrameDocumentFolder.h"
#include "FrameTestSupport.h"
#include "MainFrameTestPeer.h"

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

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

using MacroModulePeer = CDataModuleTestPeer;
using MacroFramePeer = CMainFrameTestPeer;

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
        for (auto& parameter : CPlurimondConstants::m_parameter)
            parameter = 0;
    }
    void TearDown() override
    {
        MacroModulePeer::m_macros(world.Module()).clear();
        for (auto& parameter : CPlurimondConstants::m_parameter)
            parameter = 0;
        CMainFrameMacroServices::SetProgramStarter(nullptr);
    }
    void SetMacro(std::vector<CMacroObject> steps)
    {
        std::vector<CMacroSequence>& macros = MacroModulePeer::m_macros(world.Module());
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

    zvotest::AppEnvironment app;
    zvotest::DialogRecord boxes;
    zvotest::FrameDocumentFolder world{app.UserFolder()};
};

TEST_F(FrameMacroRunner, AMessageWaitPollsUntilItsWindowCloses)
{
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
    MacroFramePeer::FireMacroTimer(Frame());
    EXPECT_EQ(CPlurimondConstants::m_parameter[0].load(), 0);
    EXPECT_TRUE(Frame().GetMacroRunner().IsWaitingForMessage());
    message->Hide();
    MacroFramePeer::FireMacroTimer(Frame());
    EXPECT_EQ(CPlurimondConstants::m_parameter[0].load(), 7);
    EXPECT_FALSE(Frame().GetMacroRunner().IsRunning());
    EXPECT_FALSE(MacroFramePeer::MacroTimer(Frame()));
}

TEST_F(FrameMacroRunner, TheMacroCommandsRunAndStopByToolId)
{
    SetMacro({FrameMacroStep(CMacroObject::KIND_WAIT, {0}, {}, {30.0f, 0.0f}),
              FrameMacroStep(CMacroObject::KIND_PARAMETER, {0, 0, 1})});
    wxCommandEvent run(wxEVT_MENU, ID_MACRO_OFF + 1);
    Frame().ProcessWindowEvent(run);
    EXPECT_TRUE(Frame().GetMacroRunner().IsRunning());
    EXPECT_EQ(Frame().GetMacroRunner().MacroIndex(), 0);
    wxCommandEvent off(wxEVT_MENU, ID_MACRO_OFF);
    Frame().ProcessWindowEvent(off);
    EXPECT_FALSE(Frame().GetMacroRunner().IsRunning());
    EXPECT_EQ(Frame().GetMacroRunner().PreviousMacroIndex(), 0);
}

// Nothing acquires: the step must not turn into a start.
TEST_F(FrameMacroRunner, AStopRecordingStepWithoutAcquisitionStartsNothing)
{
    SetMacro({FrameMacroStep(CMacroObject::KIND_GENERAL, {1})});
    Frame().RunMacro(0);
    EXPECT_FALSE(world.Module().GetRecordFlags() & CDataModule::RECORD_LIVE);
    EXPECT_FALSE(Frame().IsRecording());
}

TEST_F(FrameMacroRunner, TextAndColourStepsFillTheImageWindow)
{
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
    EXPECT_EQ(image->m_text_mode, 0);
    EXPECT_EQ(image->GetBackgroundColour(), *wxRED);
    // The colour is what the window paints.
    image->SetClientSize(40, 30);
    wxBitmap bitmap(40, 30, 24);
    {
        wxMemoryDC dc(bitmap);
        image->Render(dc);
    }
    const wxImage pixels = bitmap.ConvertToImage();
    EXPECT_EQ(pixels.GetRed(20, 15), 255);
    EXPECT_EQ(pixels.GetGreen(20, 15), 0);
    Frame().StopMacro(false);
}

TEST_F(FrameMacroRunner, TheApplicationStepRunsOnlyTheNamedFile)
{
    const wxString dir = ProgramFolder();
    std::vector<std::vector<wxString>> started;
    CMainFrameMacroServices::SetProgramStarter([&started](const std::vector<wxString>& argv) {
        started.push_back(argv);
        return 1L;
    });
    const wxString names[] = {wxT("with blanks.sh"), wxT("a;touch injected.sh"), wxT("$(touch injected).sh")};
    std::vector<CMacroObject> steps;
    for (const wxString& name : names) {
        const wxString path = (dir + wxT("/") + name);
        wxFFile(path, "w").Write(wxT("#!/bin/sh\n"));
        steps.push_back(FrameMacroStep(CMacroObject::KIND_APPLICATION, {}, {path}));
    }
    steps.push_back(FrameMacroStep(CMacroObject::KIND_APPLICATION, {}, {(dir + wxT("/") + wxT("missing.sh"))}));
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
    wxFFile(script, "w").Write(wxT("#!/bin/sh\necho ok > '") + marker + wxT("'\n"));
    wxSetWorkingDirectory(dir);
    ASSERT_EQ(chmod(script.fn_str(), 0700), 0);
    SetMacro({FrameMacroStep(CMacroObject::KIND_APPLICATION, {}, {script})});
    Frame().RunMacro(0);
    const wxLongLong until = wxGetLocalTimeMillis() + 10000;
    while (!wxFileExists(marker) && wxGetLocalTimeMillis() < until) {
        wxMilliSleep(20);
        zvotest::Settle();
    }
    EXPECT_TRUE(wxFileExists(marker));
    EXPECT_FALSE(wxFileExists((dir + wxT("/") + wxT("injected"))));
    EXPECT_FALSE(wxFileExists(wxT("injected")));
    wxSetWorkingDirectory(app.Cwd());
}

TEST_F(FrameMacroRunner, TheScreenPictureIsTheShownWindowsOwn)
{
    Frame().Show();
    zvotest::Settle();
    ASSERT_TRUE(Frame().GetMainWindow());
    const wxBitmap main = Frame().GetScreenBitmap();
    EXPECT_TRUE(main.IsOk());
    EXPECT_EQ(main.GetSize(), Frame().GetMainWindow()->GetClientSize());
    for (int mode : {1, 2, 3, 4}) {
        MacroFramePeer::SetWindowMode(Frame(), mode);
        EXPECT_FALSE(Frame().GetScreenBitmap().IsOk()) << mode;
    }
    MacroFramePeer::SetWindowMode(Frame(), 0);
}

} // namespace
