// The news that worker threads and panels post reach the main frame, and only a living
// one: the data module's through its document, the rest through the application object.
#include "FrameTestSupport.h"

#include "../../base/datamodule/DataModuleTestPeer.h"

#include "CDataModule.h"
#include "CDevice.h"
#include "COnlineBlock.h"
#include "CUSB.h"
#include "CProMainWindow.h"
#include "MainFrameIds.h"
#include "ZvoDataModuleEvents.h"
#include "ZvoIndependentDeviceEvents.h"
#include "ZvoPlaybackEvents.h"
#include "ZvoLogCapture.h"
#include "ZvoQueueEvent.h"

#include <wx/aui/auibar.h>
#include <wx/menu.h>

namespace {

using zvotest::AppEnvironment;
using zvotest::DialogRecord;
using zvotest::ExpectBox;
using zvotest::TraceFile;

class AppForwarding : public ::testing::Test
{
protected:
    void SetUp() override
    {
        wxGetApp().SetExiting(false);
        // The routing of a part starts no recording: the document has no unit to record from.
        zvotest::UseTheEnvironmentsUnits(*wxGetApp().GetDocument());
        frame = zvotest::NewMainFrame(wxGetApp(), wxSize(800, 600));
        wxGetApp().GetDocument()->SetFrame(frame);
    }
    void TearDown() override
    {
        wxGetApp().SetExiting(false);
        if (wxGetApp().GetDocument()->GetFrame() == frame)
            delete frame;
        zvotest::Settle();
    }

    // Posts an event as the workers do, on the document's data module (which passes on
    // what is not its own news, as the units' and the panels' handlers do), and lets the
    // toolkit deliver it; the news boxes are answered.
    void Post(const wxEventType& type, int id = -1, long extra = 0, const wxString& text = wxString())
    {
        auto* event = new wxThreadEvent(type, id);
        event->SetExtraLong(extra);
        event->SetString(text);
        CDataModule& poster = wxGetApp().GetDocument()->DataModule();
        wxQueueEvent(&poster, event);
        wxTEST_DIALOG(poster.ProcessPendingEvents(), ExpectBox(&boxes, wxOK).Optional());
    }

    AppEnvironment environment;
    TraceFile trace{environment.Cwd() + wxT("/trace.log")};
    DialogRecord boxes;
    CMainFrame* frame = nullptr;
};

struct NewsRow
{
    wxEventType type;
    int id;
    long extra;
    const char* text;
    // The frame member's trace line, with its argument where it takes one.
    const char* reaches;
};

// Each trace line names the frame member with the argument it was given.
TEST_F(AppForwarding, EachEntryReachesItsFrameMemberWithItsArgument)
{
    const NewsRow rows[] = {
        {wxEVT_ZVO_DATA_EVENT_DETECTED, 3, 0, "", "CMainFrame::OnEventDetected(3):"},
        {wxEVT_ZVO_ON_STIM_CHANGED, -1, 0, "", "CMainFrame::OnStimChangedBySeq:"},
        {wxEVT_ZVO_ON_DISPLAY_IMAGE, -1, 0, "", "CMainFrame::ShowImageInWindow(0):"},
        {wxEVT_ZVO_ON_DISPLAY_MEDIA, -1, 0, "", "CMainFrame::ShowMediaInWindow:"},
        {wxEVT_ZVO_ON_DISPLAY_COLOUR, -1, 0, "", "CMainFrame::ShowColorInImageWindow:"},
        {wxEVT_ZVO_ON_INDEPENDENT_DEVICE_MARK, -1, 0, "Bolus given", "CPlxDocument::AddOnlineMark:Bolus given, ch= -1"},
    };
    for (const NewsRow& row : rows) {
        SCOPED_TRACE(row.reaches);
        Post(row.type, row.id, row.extra, wxString::FromUTF8(row.text));
        EXPECT_TRUE(trace.Holds(row.reaches));
    }
}

// The settings news is the frame's own work: the views follow without a notice, as at
// every start-up and new file.
TEST_F(AppForwarding, SettingsNewsRefreshesTheViewsWithoutANotice)
{
    Post(wxEVT_ZVO_ON_ACQ_SETTING_CHANGED);
    EXPECT_TRUE(boxes.messages.empty());
    EXPECT_FALSE(trace.Holds("CMainFrame::OnAcqSettingsChanged:"));
}

TEST_F(AppForwarding, RecordingStateNewsSwitchTheFrame)
{
    Post(wxEVT_ZVO_ON_RECORDING_STARTED);
    EXPECT_TRUE(frame->IsRecording());
    EXPECT_FALSE(frame->GetMenuBar()->IsEnabledTop(0));
    EXPECT_TRUE(frame->GetMenuBar()->IsEnabledTop(2));
    EXPECT_FALSE(frame->GetMainToolBar()->GetToolEnabled(wxID_NEW));
    Post(wxEVT_ZVO_ON_RECORDING_STOPPED);
    EXPECT_FALSE(frame->IsRecording());
    EXPECT_TRUE(frame->GetMenuBar()->IsEnabledTop(0));
    EXPECT_TRUE(frame->GetMainToolBar()->GetToolEnabled(wxID_NEW));
    EXPECT_TRUE(frame->GetMainToolBar()->GetToolEnabled(ID_PREVIEW));
    // A preview, then the thread's own end and a hardware error, which count the same.
    for (wxEventType stop :
         {wxEventType(wxEVT_ZVO_ON_RECORDING_THREAD_STOPPED), wxEventType(wxEVT_ZVO_ON_HARDWARE_ERROR)}) {
        Post(wxEVT_ZVO_ON_PREVIEW_STARTED);
        EXPECT_TRUE(frame->IsRecording());
        Post(stop);
        EXPECT_FALSE(frame->IsRecording());
    }
    // The save-mode news and the data-changed news change no state the frame shows.
    Post(wxEVT_ZVO_ON_SAVE_DATA_MODE_STARTED);
    Post(wxEVT_ZVO_ON_PREVIEW_MODE_STARTED);
    Post(wxEVT_ZVO_ON_DATA_CHANGED);
    Post(wxEVT_ZVO_ON_DISPLAY_DATA_CHANGED);
    Post(wxEVT_ZVO_ON_FILEDEVICE_LOADED);
    EXPECT_FALSE(frame->IsRecording());
    EXPECT_TRUE(boxes.messages.empty());
    // The thread's own end left the main window waiting for the ordinary stopped news.
    Post(wxEVT_ZVO_ON_RECORDING_STOPPED);
}

TEST_F(AppForwarding, MetabolicCartAnalysisButtonOpensTheCalculations)
{
    // The program's one document, emptied whatever an earlier test recorded into it.
    wxGetApp().GetDocument()->DataModule().Reset();
    wxCommandEvent click(wxEVT_BUTTON, ID_MC_ANALYSIS_BUTTON);
    wxTEST_DIALOG(wxGetApp().ProcessEvent(click), ExpectBox(&boxes, wxOK));
    // The launcher ran: on a document without recorded data it only warns.
    ASSERT_EQ(boxes.messages.size(), 1u);
    EXPECT_EQ(boxes.messages[0], "Warning!!!. No data recorded in file.");
}

TEST_F(AppForwarding, ExitingDropsStoppedAndAcquiredNewsOnly)
{
    Post(wxEVT_ZVO_ON_RECORDING_STARTED);
    wxGetApp().SetExiting(true);
    Post(wxEVT_ZVO_ON_RECORDING_STOPPED);
    EXPECT_TRUE(frame->IsRecording());
    frame->GetMainWindow()->DrawGraph(false);
    Post(wxEVT_ZVO_ON_DATA_ACQUIRED);
    EXPECT_FALSE(frame->GetMainWindow()->IsRedrawPending());
    Post(wxEVT_ZVO_ON_HARDWARE_ERROR);
    EXPECT_FALSE(frame->IsRecording());
    // The windows leave the run they were told of.
    wxGetApp().SetExiting(false);
    Post(wxEVT_ZVO_ON_RECORDING_STOPPED);
}

TEST_F(AppForwarding, NothingReachesADestroyedFrame)
{
    delete frame;
    ASSERT_EQ(wxGetApp().GetDocument()->GetFrame(), nullptr);
    wxRemoveFile(log_filename);
    for (wxEventType type : {wxEventType(wxEVT_ZVO_ON_RECORDING_STARTED), wxEventType(wxEVT_ZVO_ON_RECORDING_STOPPED),
                             wxEventType(wxEVT_ZVO_ON_DATA_ACQUIRED), wxEventType(wxEVT_ZVO_ON_DATA_CHANGED),
                             wxEventType(wxEVT_ZVO_ON_BPDATA_CHANGED), wxEventType(wxEVT_ZVO_ON_HARDWARE_ERROR),
                             wxEventType(wxEVT_ZVO_ON_TESTREPORT_UPDATE)})
        Post(type);
    EXPECT_FALSE(trace.Holds("CMainFrame::"));
    frame = nullptr;
}

struct SweepRow
{
    int mode;
    unsigned answer;
    std::vector<const char*> reached;
    std::vector<const char*> not_reached;
    // The parts the data module was told to record next; -1 when it was not told.
    int continued;
};

// A count left saves the part in multiple-chart mode and has the data module start the
// next one; none shows the sweep.
TEST_F(AppForwarding, SweepRoutingFollowsModeAndAnswer)
{
    const SweepRow rows[] = {
        {4, 0, {"CMainFrame::SaveFile enter:", "CMainFrame::OnAcquiredSweep:"}, {"SaveMultipleChartFile"}, -1},
        {0, 0, {"CMainFrame::OnAcquiredSweep:"}, {"CMainFrame::SaveFile enter:", "SaveMultipleChartFile"}, -1},
        {4, 3, {"CMainFrame::SaveMultipleChartFile enter:"}, {"OnAcquiredSweep"}, 3},
        {0, 2, {}, {"SaveMultipleChartFile", "OnAcquiredSweep"}, 2},
    };
    CPlxDocument& document = *wxGetApp().GetDocument();
    CDataModule& module = document.DataModule();
    for (const SweepRow& row : rows) {
        SCOPED_TRACE(row.mode * 100 + static_cast<int>(row.answer));
        wxRemoveFile(log_filename);
        zvotest::CNotBuiltReportShownReset();
        document.SetAcquisitionMode(row.mode);
        CDataModuleTestPeer::m_sweeps_left(module) = -1;
        wxTEST_DIALOG(wxGetApp().RouteAcquiredSweep(row.answer), ExpectBox(&boxes, wxOK).Optional(),
                      ExpectBox(&boxes, wxOK).Optional());
        for (const char* line : row.reached)
            EXPECT_TRUE(trace.Holds(line)) << line;
        for (const char* line : row.not_reached)
            EXPECT_FALSE(trace.Holds(line)) << line;
        EXPECT_EQ(CDataModuleTestPeer::m_sweeps_left(module).load(), row.continued);
        // Nothing to record from: the next part cannot start.
        EXPECT_FALSE(CDataModuleTestPeer::m_thread(module));
    }
    document.SetAcquisitionMode(0);
}

// The news of a part that the data module no longer records (here: nothing runs) starts
// nothing and leaves the frame alone.
TEST_F(AppForwarding, ThePartNewsOfNoRunningRecordingContinueNothing)
{
    CDataModule& module = wxGetApp().GetDocument()->DataModule();
    CDataModuleTestPeer::m_sweeps_left(module) = 5;
    wxGetApp().GetDocument()->SetAcquisitionMode(4);
    wxThreadEvent news(wxEVT_ZVO_ON_SWEEP_ACQUIRED);
    wxTEST_DIALOG(module.ProcessEvent(news), ExpectBox(&boxes, wxOK).Optional(), ExpectBox(&boxes, wxOK).Optional());
    EXPECT_EQ(CDataModuleTestPeer::m_sweeps_left(module).load(), 5);
    EXPECT_FALSE(trace.Holds("SaveMultipleChartFile"));
    EXPECT_TRUE(trace.Holds("CMainFrame::SaveFile enter:"));
    EXPECT_TRUE(trace.Holds("CMainFrame::OnAcquiredSweep:"));
    wxGetApp().GetDocument()->SetAcquisitionMode(0);
}

// Without a frame the program is closing: no part is saved and none is started.
TEST_F(AppForwarding, WithoutAFrameNoPartIsContinued)
{
    delete frame;
    frame = nullptr;
    CDataModule& module = wxGetApp().GetDocument()->DataModule();
    CDataModuleTestPeer::m_sweeps_left(module) = -1;
    wxGetApp().RouteAcquiredSweep(3);
    EXPECT_EQ(CDataModuleTestPeer::m_sweeps_left(module).load(), -1);
}

} // namespace

// A monitor that stops on an error leaves a warning with the code's text; the recording
// goes on without it.
TEST_F(AppForwarding, AnIndependentDeviceErrorIsLoggedAsAWarning)
{
    Post(wxEVT_ZVO_ON_RECORDING_STARTED);
    ASSERT_TRUE(frame->IsRecording());
    {
        zvotest::LogCapture log;
        auto* event = new wxThreadEvent(wxEVT_ZVO_ON_INDEPENDENT_DEVICE_ERROR, -1);
        event->SetInt(20);
        CDataModule& poster = wxGetApp().GetDocument()->DataModule();
        wxQueueEvent(&poster, event);
        poster.ProcessPendingEvents();
        EXPECT_EQ(log.Texts(wxLOG_Warning), std::vector<wxString>{"Error: Insufficient Data to fulfil request"});
    }
    EXPECT_TRUE(trace.Holds("PlurimondApp::OnIndependentDeviceError: code= 20"));
    EXPECT_TRUE(frame->IsRecording());
    EXPECT_TRUE(boxes.messages.empty());
    Post(wxEVT_ZVO_ON_RECORDING_STOPPED);
}
