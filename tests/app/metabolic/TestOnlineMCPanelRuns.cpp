// The metabolic-cart panel's runs: the two calibration wizards, the protocol run with the
// trainer's target power, the set-up with its equipment check, the two views and the mark
// list. The timer is stepped by hand on a clock the test moves; the recording window is a
// fake that logs the Record commands, marks, saves and calibrations.
#include "COnlineMCPanel.h"

#include "../frame/FrameTestSupport.h"
#include "CAntNetworkKey.h"
#include "CAntStickProvider.h"
#include "CAntStickSession.h"
#include "CDeviceSleep.h"
#include "CHtmlMsgDialog.h"
#include "CMetabolicProtocolEditorDialog.h"
#include "COnlineMCPanelHost.h"
#include "CPlxDocument.h"
#include "CSimAntStickHost.h"
#include "CSubjectDialog.h"
#include "CZvoOnlineCalcData.h"
#include "ConlineMBsetupdlg.h"
#include "ZvoAntSdk.h"
#include "ZvoScopedEnv.h"

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/progdlg.h>
#include <wx/stattext.h>
#include <wx/timer.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using zvotest::DialogRecord;
using zvotest::ExpectBox;
using zvotest::ExpectDriven;
using Calls = std::vector<std::string>;

// Channel index used for the volume. SetUp puts it third in the metabolic channel list, and the
// flow wizard must hand the same number to SetupChannelFunction, which the fake logs as "set up
// 130 ...".
constexpr int VOLUME = 130;

// What the panel asked of the recording window, in order.
struct HostState
{
    // One log for all kinds of request, so comparing the whole vector checks the order as well as
    // the content. Tests clear it between steps to compare just what one step asked.
    Calls calls;
    // Tests also write this flag directly to play the user stopping the recording behind the
    // panel's back. Nothing is logged then, so a "stop" or "start" in the log comes from the
    // panel.
    bool recording = false;
    // Makes the next start fail without an error: ToggleRecording logs "start refused" and
    // recording stays false, so the panel can learn of the refusal only by asking IsRecording.
    bool refuse_start = false;
    bool enabled = true;
    int model = 17;
    bool analyser = false;
    bool warm = false;
    // Must be set before a calibration runs, because the two calibration calls read the display
    // span from it. HostState() resets it to null, so the tests that renew the state in a loop
    // assign it again.
    CPlxDocument* document = nullptr;
};

// Stands in for the recording window. The panel owns this object through a unique_ptr, so
// everything a test wants to read or change lives in the HostState it refers to. It sends no news
// back to the panel; tests call OnRecordingStarted and OnRecordingStopped themselves.
class FakeHost : public COnlineMCPanelHost
{
public:
    explicit FakeHost(HostState& state) : m_state(state) {}

    bool IsRecordingEnabled(bool) override { return m_state.enabled; }
    bool IsRecording() override { return m_state.recording; }
    void ToggleRecording() override
    {
        // A toggle, as the panel sees it: the same call stops a running recording and starts one
        // otherwise. A stray call after the user's own stop would therefore show up as an extra
        // "start".
        if (m_state.recording) {
            m_state.calls.push_back("stop");
            m_state.recording = false;
            return;
        }
        m_state.calls.push_back(m_state.refuse_start ? "start refused" : "start");
        m_state.recording = !m_state.refuse_start;
    }
    void AddMark(const wxString& text, int channel, long position, MARK_TYPE type) override
    {
        // The order in the text is type, channel, position, label. "mark 990 -1 -1 Room Air" is
        // type 990 on channel -1 at position -1.
        m_state.calls.push_back(
            wxString::Format("mark %d %d %ld %s", int(type), channel, position, text).ToStdString());
    }
    void SaveDocument() override { m_state.calls.push_back("save"); }
    int DeviceModel() override { return m_state.model; }
    bool IsGasAnalyser() override { return m_state.analyser; }
    bool WaitForWarmup() override { return m_state.warm; }
    void SetSamplingPort(GAS_PORT port) override { m_state.calls.push_back("port " + std::to_string(int(port))); }
    void SetupChannelFunction(int mapped_index) override
    {
        // The display time is read at the moment of the call. This catches the span the wizard
        // sets just for the set-up, even though the panel puts the old one back before the test
        // can look at the document.
        m_state.calls.push_back(
            wxString::Format("set up %d over %.3f s", mapped_index, m_state.document->DisplayTime()).ToStdString());
    }
    void CalibrateGasChannels(int online_index) override
    {
        // Logs the span and its start as they stand during the call, rounded to whole seconds, so
        // the test can check which stretch of the file the calibration would use.
        m_state.calls.push_back(wxString::Format("calibrate %d over %.0f s from %.0f", online_index,
                                                 m_state.document->DisplayTime(), m_state.document->DisplayStart())
                                    .ToStdString());
    }

private:
    // Refers to the fixture's member. The fixture outlives the panel, which TearDown destroys with
    // the frame, so the reference stays valid for as long as the fake exists.
    HostState& m_state;
};

// The pages a run showed: caption and text, answered in turn.
struct PageRecord
{
    std::vector<wxString> titles;
    std::vector<wxString> pages;
};

// Builds the expectation for one HTML page: it notes what was shown and closes the page with the
// given answer. The record is held by reference and appended to, so one PageRecord can collect the
// pages of a whole run and must outlive the expectation.
ExpectDriven<CHtmlMsgDialog> Page(PageRecord& record, int answer)
{
    return ExpectDriven<CHtmlMsgDialog>([&record, answer](CHtmlMsgDialog& dialog) {
        record.titles.push_back(dialog.GetTitle());
        record.pages.push_back(dialog.m_html_string);
        return answer;
    });
}

// The minutes are counted from the start of the run, not from the previous stage: Stage(3, 100)
// followed by Stage(4, 150) gives a second stage of one minute. The parameters are watts and
// cadence for a bike, grade and speed for a treadmill.
CMetabolicProtocolStage Stage(float minutes, float p1, float p2 = -1)
{
    CMetabolicProtocolStage stage;
    stage.m_elapsed_time = minutes;
    stage.m_param1 = p1;
    stage.m_param2 = p2;
    return stage;
}

// Gives every protocol the same pre-start message and a recovery value of 50. StartProtocol checks
// the message, and the trainer test finds the 50 as the last power sent.
CMetabolicProtocol Protocol(const char* name, MET_PROTOCOL_EQUIPMENT equipment, int baseline,
                            std::vector<CMetabolicProtocolStage> stages)
{
    CMetabolicProtocol protocol;
    protocol.m_name = name;
    protocol.m_equipment = equipment;
    protocol.m_baseline_seconds = baseline;
    protocol.m_prestart_message = wxT("Sit on the bike.");
    protocol.m_stages = std::move(stages);
    protocol.m_recovery_value = 50;
    return protocol;
}

class OnlineMCPanelRuns : public ::testing::Test
{
protected:
    void SetUp() override
    {
        doc = wxGetApp().GetDocument();
        CDataModule& data = doc->DataModule();
        // The document belongs to the application and is shared by the tests, so these are copies,
        // taken before anything is changed. TearDown writes them back.
        saved_record = data.GetOnlineData(CZvoOnlineCalcData::TYPE_MIXING_CHAMBER);
        saved_protocols = data.GetMetabolicProtocols();
        saved_table = data.GetAdvAnalysisTableSettings(4);
        saved_presets = doc->GetPresetMarksVector();
        saved_display_time = doc->DisplayTime();
        saved_display_start = doc->DisplayStart();
        // The calculation takes its channels from the metabolic analysis settings.
        data.GetAdvAnalysisTableSettings(4).m_channels = {1, 2, VOLUME, -1, -1, 0, 0, 0, -1, 0};
        // The 70.0 enters the treadmill power checked in StageMarksByEquipment, so changing it
        // here changes the expected marks there.
        data.GetOnlineData(CZvoOnlineCalcData::TYPE_MIXING_CHAMBER).m_params = {30.0, 0, 0, 70.0};
        state.document = doc;
        frame = new wxFrame(nullptr, wxID_ANY, wxT("Cart"), wxPoint(0, 0), wxSize(900, 760));
        // The panel is a child of the frame, which deletes it. The fixture's pointer does not own
        // it.
        panel = new COnlineMCPanel(doc, frame, 13325);
        panel->SetHost(std::make_unique<FakeHost>(state));
        // With the timer by hand the panel moves on only when a test calls Tick, so the number of
        // steps taken is exact and does not depend on how fast the test runs.
        panel->SetTimerByHand(true);
        // The stopwatch reads the test's clock in microseconds. Time stands still until a test
        // sets now, either directly or through Tick.
        panel->m_stopwatch.SetSource([this] { return now; });
        frame->Show();
    }
    void TearDown() override
    {
        // Destroying a top-level window only schedules its deletion; processing the pending events
        // carries it out. The panel must be gone before the document's data is put back below,
        // since it works on that document.
        frame->Destroy();
        wxTheApp->ProcessPendingEvents();
        CDataModule& data = doc->DataModule();
        data.GetOnlineData(CZvoOnlineCalcData::TYPE_MIXING_CHAMBER) = saved_record;
        data.GetMetabolicProtocols() = saved_protocols;
        data.GetAdvAnalysisTableSettings(4) = saved_table;
        doc->GetPresetMarksVector() = saved_presets;
        doc->SetDisplayTimeValue(saved_display_time);
        doc->SetDisplayStart(saved_display_start);
    }
    // Sets the clock to an absolute time and runs one timer step. Without an argument the clock
    // stays where it is, which steps the panel without any time passing.
    void Tick(int64_t at_microseconds = -1)
    {
        if (at_microseconds >= 0) {
            now = at_microseconds;
        }
        wxTimer timer;
        wxTimerEvent tick(timer);
        panel->OnTimer(tick);
    }
    // Calls the handler directly, without the window's event routing. A test that cares whether
    // the command travels on to the parent has to send a real event instead.
    void Press(void (COnlineMCPanel::*handler)(wxCommandEvent&))
    {
        wxCommandEvent press(wxEVT_BUTTON);
        (panel->*handler)(press);
    }
    // Starts the protocol at list position k (0 the first), answering the pre-start message.
    void StartProtocol(std::vector<CMetabolicProtocol> protocols, int k = 0)
    {
        // The protocols go into the document first, then the choice is filled from it. The
        // selection is k + 1 because row 0 is "None": k = 0 selects row 1, the first protocol.
        doc->DataModule().GetMetabolicProtocols() = std::move(protocols);
        panel->LoadProtocolsFromDocument();
        panel->m_protocol_choice->SetSelection(k + 1);
        DialogRecord boxes;
        wxTEST_DIALOG(Press(&COnlineMCPanel::OnProtocolStart), ExpectBox(&boxes, wxOK));
        // A failed ASSERT leaves only this helper, not the test that called it. The count is
        // checked here so that reading messages[0] is in range.
        ASSERT_EQ(boxes.messages.size(), 1u);
        EXPECT_EQ(boxes.messages[0], "Sit on the bike.");
    }
    wxString Label(wxStaticText* text) const { return text->GetLabel(); }

    CPlxDocument* doc = nullptr;
    HostState state;
    // Microseconds on the panel's stopwatch: 25'432'100 is 25.4321 s. Tests that start a second
    // run set it back to 0 first.
    int64_t now = 0;
    wxFrame* frame = nullptr;
    // Owned by the frame. A test that deletes the panel itself sets this to null.
    COnlineMCPanel* panel = nullptr;
    CZvoOnlineCalcData saved_record;
    std::vector<CMetabolicProtocol> saved_protocols;
    COfflineCalcData saved_table;
    wxArrayString saved_presets;
    double saved_display_time = 0;
    double saved_display_start = 0;
};

// ---- The quick flow-head calibration.

TEST_F(OnlineMCPanelRuns, FlowWizardRecordsBaselineAndStrokesThenSetsUpTheVolume)
{
    // Longer than the recording made below, so the end of the test can tell the span restored by
    // the wizard from the short one used for the set-up.
    doc->SetDisplayTimeValue(60);
    DialogRecord boxes;
    PageRecord pages;
    wxTEST_DIALOG(Press(&COnlineMCPanel::OnButtonCalFlowClick), ExpectBox(&boxes, wxYES), Page(pages, wxID_OK));
    ASSERT_EQ(boxes.messages.size(), 1u);
    EXPECT_EQ(boxes.messages[0], "Would you like to perform the Quick Flow Head Calibration?");
    EXPECT_EQ(boxes.captions[0], "Quick FlowHead Calibration");
    ASSERT_EQ(pages.titles.size(), 1u);
    EXPECT_EQ(pages.titles[0], "Quick FlowHead Calibration");
    EXPECT_TRUE(pages.pages[0].Contains("Pull the plunger on the 3L Calibration Syringe"));
    EXPECT_EQ(state.calls, (Calls{"start"}));
    // The flow wizard goes through state 1 while the baseline is recorded, 2 while the strokes are
    // made with the Done page open, and 3 once the recording is stopped and the set-up is due.
    // State 0 means no run is going on. Run kind 1 stands for this wizard.
    EXPECT_EQ(panel->m_wizard_state, 1);
    EXPECT_EQ(panel->m_run_kind, 1);
    EXPECT_EQ(panel->m_timer_delay, 1000);
    ASSERT_NE(panel->m_timer, nullptr);
    ASSERT_NE(panel->m_progress_dialog, nullptr);
    EXPECT_EQ(panel->m_progress_dialog->GetTitle(), "Quick FlowHead Calibration");
    EXPECT_FALSE(panel->m_record_button->IsEnabled()) << "the record button waits for the wizard";

    // Nine steps must leave the baseline running; the tenth, at 10 s, ends it. Checking both sides
    // pins the length exactly.
    for (int tick = 1; tick <= 9; ++tick)
        Tick(tick * 1'000'000);
    EXPECT_EQ(panel->m_wizard_state, 1);
    EXPECT_EQ(panel->m_html_dialog, nullptr);
    Tick(10'000'000);
    EXPECT_EQ(panel->m_wizard_state, 2);
    EXPECT_EQ(panel->m_progress_dialog, nullptr);
    // This page is not modal: it stays open while the ticks go on, and the wizard learns that the
    // user is finished by looking at whether it is still shown.
    ASSERT_NE(panel->m_html_dialog, nullptr);
    EXPECT_TRUE(panel->m_html_dialog->IsShown());
    EXPECT_EQ(panel->m_html_dialog->GetTitle(), "Flow Head Calibration");
    EXPECT_EQ(panel->m_html_dialog->m_next_button->GetLabel(), "Done");
    EXPECT_TRUE(panel->m_html_dialog->m_html_string.Contains("then click Done"));
    EXPECT_EQ(panel->m_timer_delay, 1000);

    // The page is still open, so the state must not change. Only the pace does: the step drops
    // from 1000 to 100, so that the closing of the page is noticed soon after it happens.
    Tick(11'000'000);
    EXPECT_EQ(panel->m_wizard_state, 2);
    EXPECT_EQ(panel->m_timer_delay, 100);
    // Done, Cancel and the close box all hide it.
    panel->m_html_dialog->Hide();
    // The first tick after the page is hidden stops the recording and fixes its length. 25'432'100
    // microseconds is 25.4321 s, which the fake prints as 25.432.
    Tick(25'432'100);
    EXPECT_EQ(panel->m_wizard_state, 3);
    EXPECT_EQ(panel->m_html_dialog, nullptr);
    EXPECT_EQ(state.calls, (Calls{"start", "stop"}));
    now = 40'000'000; // the stopwatch was paused at the close
    // The page opens modally inside the tick, so the tick itself has to run under wxTEST_DIALOG or
    // it would wait for an answer.
    wxTEST_DIALOG(Tick(), Page(pages, wxID_OK));
    ASSERT_EQ(pages.titles.size(), 2u);
    EXPECT_EQ(pages.titles[1], "Flow Head Calibration");
    EXPECT_TRUE(pages.pages[1].Contains("We will now calibrate the flow channel."));
    // The span is still 25.432 s although the clock now says 40 s. The time the user takes between
    // closing the page and this step must not count as recorded strokes.
    EXPECT_EQ(state.calls, (Calls{"start", "stop", "set up 130 over 25.432 s"}));
    EXPECT_EQ(panel->m_wizard_state, 0);
    EXPECT_EQ(panel->m_timer, nullptr);
    EXPECT_TRUE(panel->m_record_button->IsEnabled());
    // The set-up ran with 25.432 s on display. Of that and the 60 s from before, the longer one
    // has to remain.
    EXPECT_DOUBLE_EQ(doc->DisplayTime(), 60) << "the longer display time comes back";
}

TEST_F(OnlineMCPanelRuns, FlowWizardEndsAtEveryRefusal)
{
    struct Case
    {
        const char* name;
        bool enabled;
        int answer;      // the question
        int page_answer; // the assembly page (0: not reached)
        bool refuse_start;
        Calls calls;
        std::vector<const char*> messages;
    };
    // Each row goes one step further than the one before: no question, question only, question and
    // page, then a start that fails. The messages list every box expected in order, so its length
    // also says how many boxes there are.
    const Case cases[] = {
        {"no recording possible: nothing at all", false, 0, 0, false, {}, {}},
        {"No at the question",
         true,
         wxNO,
         0,
         false,
         {},
         {"Would you like to perform the Quick Flow Head Calibration?"}},
        {"Cancel at the page",
         true,
         wxYES,
         wxID_CANCEL,
         false,
         {},
         {"Would you like to perform the Quick Flow Head Calibration?"}},
        {"the recording does not start",
         true,
         wxYES,
         wxID_OK,
         true,
         {"start refused"},
         {"Would you like to perform the Quick Flow Head Calibration?", "The recording did not start."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Assigns into the same object instead of making another, because the panel's fake host
        // keeps a reference to it.
        state = HostState();
        state.document = doc;
        state.enabled = c.enabled;
        state.refuse_start = c.refuse_start;
        DialogRecord boxes;
        PageRecord pages;
        // The branches differ only in the dialogs they expect. wxTEST_DIALOG wants exactly the
        // listed ones in the listed order, so each way out needs its own list.
        if (!c.enabled) {
            Press(&COnlineMCPanel::OnButtonCalFlowClick);
        } else if (c.page_answer == 0) {
            wxTEST_DIALOG(Press(&COnlineMCPanel::OnButtonCalFlowClick), ExpectBox(&boxes, c.answer));
        } else if (!c.refuse_start) {
            wxTEST_DIALOG(Press(&COnlineMCPanel::OnButtonCalFlowClick), ExpectBox(&boxes, c.answer),
                          Page(pages, c.page_answer));
        } else {
            // The last box is the message about the failed start, which follows the page. Both
            // boxes go into the same record.
            wxTEST_DIALOG(Press(&COnlineMCPanel::OnButtonCalFlowClick), ExpectBox(&boxes, c.answer),
                          Page(pages, c.page_answer), ExpectBox(&boxes, wxOK));
        }
        EXPECT_EQ(state.calls, c.calls);
        // The sizes must match before the loop uses one index for both lists.
        ASSERT_EQ(boxes.messages.size(), c.messages.size());
        for (size_t k = 0; k < c.messages.size(); ++k)
            EXPECT_EQ(boxes.messages[k], c.messages[k]);
        // Every way out has to leave the panel idle, with no timer or progress window left behind
        // and the record button usable. The next case relies on it, since all cases share one
        // panel.
        EXPECT_EQ(panel->m_wizard_state, 0);
        EXPECT_EQ(panel->m_timer, nullptr);
        EXPECT_EQ(panel->m_progress_dialog, nullptr);
        EXPECT_TRUE(panel->m_record_button->IsEnabled());
    }
}

// The user stops the recording during the baseline: the wizard ends with a message, and no
// later step toggles the recording (which would start a new one).
TEST_F(OnlineMCPanelRuns, FlowWizardStoppedUnderItEndsWithAMessage)
{
    DialogRecord boxes;
    PageRecord pages;
    wxTEST_DIALOG(Press(&COnlineMCPanel::OnButtonCalFlowClick), ExpectBox(&boxes, wxYES), Page(pages, wxID_OK));
    Tick(1'000'000);
    // Changes the flag without ToggleRecording, so the log is untouched and the panel finds out
    // only when it asks on its next tick.
    state.recording = false;
    wxTEST_DIALOG(Tick(2'000'000), ExpectBox(&boxes, wxOK));
    ASSERT_EQ(boxes.messages.size(), 2u);
    EXPECT_EQ(boxes.messages[1], "The recording was stopped before the calibration was done.");
    // A wizard that toggled once more to "stop" would add a second "start" here, because the
    // recording is already off.
    EXPECT_EQ(state.calls, (Calls{"start"}));
    EXPECT_EQ(panel->m_wizard_state, 0);
    EXPECT_EQ(panel->m_timer, nullptr);
    EXPECT_EQ(panel->m_progress_dialog, nullptr);
    EXPECT_TRUE(panel->m_record_button->IsEnabled());
}

// ---- The quick gas calibration.

TEST_F(OnlineMCPanelRuns, GasWizardForBothLengths)
{
    struct Case
    {
        const char* name;
        int model;
        bool analyser;
        bool warm;
        int start_seconds;
        int seconds;
    };
    // The third row starts from 60 although the unit is a warm gas analyser, which shows that a
    // length once raised to 60 is not lowered to 20 again.
    const Case cases[] = {
        {"a gas analyser, warm: 20 s", 32, true, true, 20, 20},
        {"any other unit (kind 2): 60 s", 17, false, false, 20, 60},
        {"a later calibration keeps 60 s", 32, true, true, 60, 60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        state = HostState();
        state.document = doc;
        state.model = c.model;
        state.analyser = c.analyser;
        state.warm = c.warm;
        // Set by hand for each case, because the panel keeps the value from one calibration to the
        // next and the second case raises it.
        panel->m_cal_seconds = c.start_seconds;
        // More than either calibration span, 30 or 70 s, so the restored value can be told apart
        // from both.
        doc->SetDisplayTimeValue(100);
        DialogRecord boxes;
        PageRecord pages;
        // A host that reports itself warm is not asked about. Otherwise a second question comes
        // between the first one and the page.
        if (c.warm) {
            wxTEST_DIALOG(Press(&COnlineMCPanel::OnButtonCalGasClick), ExpectBox(&boxes, wxYES), Page(pages, wxID_OK));
        } else {
            wxTEST_DIALOG(Press(&COnlineMCPanel::OnButtonCalGasClick), ExpectBox(&boxes, wxYES),
                          ExpectBox(&boxes, wxYES), Page(pages, wxID_OK));
        }
        EXPECT_EQ(boxes.messages[0], "Would you like to perform the Quick Gas Calibration?.\n");
        EXPECT_EQ(boxes.captions[0], "Gas Calibration");
        if (!c.warm) {
            EXPECT_EQ(boxes.messages[1], "Has the Gas Analyzer has warmed up for 15 minutes?.\n");
        }
        EXPECT_EQ(pages.pages[0].Contains("A-CAL-570"), c.analyser);
        // The port is switched before the recording starts, so that the recording holds room air
        // from its first sample. Started the other way round, it would begin with whatever the old
        // port delivered.
        EXPECT_EQ(state.calls, (Calls{"port 1", "start"}));
        // The gas wizard uses states 4 to 8: 4 records room air, 5 waits to show the
        // calibration-gas page, 6 samples that gas, 7 waits to show the done page and 8 is
        // followed by the calibration. Run kind 2 stands for this wizard.
        EXPECT_EQ(panel->m_wizard_state, 4);
        EXPECT_EQ(panel->m_run_kind, 2);
        EXPECT_EQ(panel->m_progress_dialog->GetTitle(), "Calibrating Room Air");

        // Room air: the mark on the seventh tick, the stop on the tenth.
        for (int tick = 1; tick <= 9; ++tick)
            Tick();
        // The clock does not move in this loop, so the wizard must be counting ticks here, not
        // reading the stopwatch. After nine ticks there is one mark and still no stop.
        EXPECT_EQ(state.calls, (Calls{"port 1", "start", "mark 990 -1 -1 Room Air"}));
        Tick();
        EXPECT_EQ(panel->m_wizard_state, 5);
        // The next step has nothing to wait for but the page, so the delay is cut to 10.
        EXPECT_EQ(panel->m_timer_delay, 10);
        EXPECT_EQ(state.calls.back(), "stop");

        // From here on each step is checked by itself, with the log emptied before it.
        state.calls.clear();
        wxTEST_DIALOG(Tick(), Page(pages, wxID_OK));
        EXPECT_EQ(pages.pages[1].Contains("A-CAL-390"), !c.analyser);
        EXPECT_EQ(state.calls, (Calls{"port 0", "start"}));
        // The length is settled at this step: the start value of 20 stays for the analyser and
        // becomes 60 for the other unit. The loop below depends on it.
        EXPECT_EQ(panel->m_cal_seconds, c.seconds);
        EXPECT_EQ(panel->m_wizard_state, 6);
        EXPECT_EQ(panel->m_timer_delay, 100);
        EXPECT_EQ(panel->m_progress_dialog->GetTitle(), "Sampling Calibration Gas...");

        state.calls.clear();
        // One tick fewer than the length, 19 or 59, must leave the state at 6 with the mark set
        // once. The next tick completes it.
        for (int tick = 1; tick < c.seconds; ++tick)
            Tick();
        EXPECT_EQ(state.calls, (Calls{"mark 991 -1 -1 Cal Air"}));
        EXPECT_EQ(panel->m_wizard_state, 6);
        Tick();
        EXPECT_EQ(panel->m_wizard_state, 7);

        state.calls.clear();
        wxTEST_DIALOG(Tick(), Page(pages, wxID_OK));
        EXPECT_TRUE(pages.pages[2].Contains("Done Sampling Calibration Gas."));
        // The recording is stopped before the calibration, which works on what has been recorded.
        EXPECT_EQ(state.calls, (Calls{"stop", "port 0"}));
        EXPECT_EQ(panel->m_wizard_state, 8);
        EXPECT_EQ(panel->m_timer_delay, 500);

        state.calls.clear();
        // Taken before the tick, since the calibration's start is counted back from the end of the
        // file.
        const double total = doc->GetTotalTimeInFile();
        Tick();
        // The span covers both recordings: 10 s of room air plus the gas. For 20 s of gas that is
        // 30 s, starting at the total minus 30; for 60 s it is 70. The number is formatted as the
        // fake does it, so both sides round alike.
        const std::string expected =
            wxString::Format("calibrate 11 over %d s from %.0f", c.seconds + 10, total - (c.seconds + 10))
                .ToStdString();
        EXPECT_EQ(state.calls, (Calls{expected}));
        EXPECT_EQ(panel->m_wizard_state, 0);
        EXPECT_EQ(panel->m_timer, nullptr);
        EXPECT_DOUBLE_EQ(doc->DisplayTime(), 100) << "the longer span comes back";
        for (const wxString& title : pages.titles)
            EXPECT_EQ(title, "Gas Calibration");
    }
}

TEST_F(OnlineMCPanelRuns, GasWizardEndsAtEveryRefusal)
{
    DialogRecord boxes;
    PageRecord pages;
    // Not warm, and the user says so.
    wxTEST_DIALOG(Press(&COnlineMCPanel::OnButtonCalGasClick), ExpectBox(&boxes, wxYES), ExpectBox(&boxes, wxNO),
                  ExpectBox(&boxes, wxOK));
    // Three boxes: the question, the warm-up question answered with No, and the request to wait.
    // No port is switched and no recording started.
    ASSERT_EQ(boxes.messages.size(), 3u);
    EXPECT_EQ(boxes.messages[2], "Please wait until the Gas Analyzer is warmed up before performing a calibration \n");
    EXPECT_TRUE(state.calls.empty());

    // No recording possible: nothing is asked.
    state.enabled = false;
    Press(&COnlineMCPanel::OnButtonCalGasClick);
    // The record is kept from the part above, so an unchanged count of three means that no box was
    // shown.
    EXPECT_EQ(boxes.messages.size(), 3u);
    state.enabled = true;

    // Cancel at the calibration-gas page: room air was recorded and stopped, nothing more.
    state.warm = true;
    state.analyser = true;
    state.model = 32;
    wxTEST_DIALOG(Press(&COnlineMCPanel::OnButtonCalGasClick), ExpectBox(&boxes, wxYES), Page(pages, wxID_OK));
    // Ten ticks finish room air and stop its recording. The next tick is the one that opens the
    // calibration-gas page.
    for (int tick = 1; tick <= 10; ++tick)
        Tick();
    wxTEST_DIALOG(Tick(), Page(pages, wxID_CANCEL));
    // Port 0 is logged although the page was cancelled, and no second "start" follows.
    EXPECT_EQ(state.calls, (Calls{"port 1", "start", "mark 990 -1 -1 Room Air", "stop", "port 0"}));
    EXPECT_EQ(panel->m_wizard_state, 0);

    // The calibration gas's recording does not start: a message, no calibration.
    state.calls.clear();
    wxTEST_DIALOG(Press(&COnlineMCPanel::OnButtonCalGasClick), ExpectBox(&boxes, wxYES), Page(pages, wxID_OK));
    for (int tick = 1; tick <= 10; ++tick)
        Tick();
    // Set only now, because the room-air recording must start normally; the refusal is meant for
    // the second start.
    state.refuse_start = true;
    boxes = DialogRecord();
    wxTEST_DIALOG(Tick(), Page(pages, wxID_OK), ExpectBox(&boxes, wxOK));
    EXPECT_EQ(boxes.messages, (std::vector<wxString>{"The recording did not start."}));
    EXPECT_EQ(panel->m_wizard_state, 0);
    EXPECT_EQ(state.calls.back(), "start refused");

    // Stopped while the gas is sampled: a message, and the done page never comes.
    state.refuse_start = false;
    state.calls.clear();
    wxTEST_DIALOG(Press(&COnlineMCPanel::OnButtonCalGasClick), ExpectBox(&boxes, wxYES), Page(pages, wxID_OK));
    for (int tick = 1; tick <= 10; ++tick)
        Tick();
    wxTEST_DIALOG(Tick(), Page(pages, wxID_OK));
    // One tick into the sampling, so that the stop below falls in the middle of it and not on the
    // step that started it.
    Tick();
    state.recording = false;
    boxes = DialogRecord();
    wxTEST_DIALOG(Tick(), ExpectBox(&boxes, wxOK));
    EXPECT_EQ(boxes.messages, (std::vector<wxString>{"The recording was stopped before the calibration was done."}));
    EXPECT_EQ(panel->m_wizard_state, 0);
    EXPECT_EQ(panel->m_progress_dialog, nullptr);
    // Looks at the whole run's log: a recording that was cut short must not be used for a
    // calibration.
    for (const std::string& call : state.calls)
        EXPECT_EQ(call.find("calibrate"), std::string::npos);
}

// ---- The protocol run.

TEST_F(OnlineMCPanelRuns, ProtocolCountdownStagesMarksAndTheEnd)
{
    // Baseline 10 s, stage 1 up to 3 minutes and stage 2 up to 4 minutes, all counted from the
    // start. The run therefore changes stage after 180 s and ends after 240 s.
    StartProtocol({Protocol("Ramp", MET_BIKE, 10, {Stage(3, 100), Stage(4, 150)})});
    EXPECT_EQ(state.calls, (Calls{"start", "mark 0 -1 100 Ramp protocol started"}));
    // States of a protocol run: 9 is the baseline, 10 a stage, and 13 a run that is ending and
    // that the next tick clears to 0. Run kind 3 stands for a protocol.
    EXPECT_EQ(panel->m_wizard_state, 9);
    EXPECT_EQ(panel->m_run_kind, 3);
    EXPECT_EQ(Label(panel->m_stage_time), "0:10");
    EXPECT_EQ(Label(panel->m_current_stage_text), "Baseline");
    EXPECT_EQ(Label(panel->m_param1_caption), "Watts");
    // The value shown is the load of the stage to come, so that the user can prepare for it: 100
    // during the baseline, 150 during stage 1, and a dash in the last stage.
    EXPECT_EQ(Label(panel->m_param1_value), "100");
    EXPECT_FALSE(panel->m_param2_value->IsShown());
    EXPECT_TRUE(panel->m_recovery_button->IsShown());

    Tick(1'000'000);
    EXPECT_EQ(Label(panel->m_stage_time), "00:09");
    // At exactly 10 s the countdown reads zero but the baseline still holds. The change comes with
    // the tick after that, at 11 s, and the stages below behave the same way at 180 and 181 s.
    Tick(10'000'000);
    EXPECT_EQ(Label(panel->m_stage_time), "00:00");
    EXPECT_EQ(panel->m_wizard_state, 9);
    Tick(11'000'000);
    EXPECT_EQ(panel->m_wizard_state, 10);
    EXPECT_EQ(Label(panel->m_current_stage_text), "1: power= 100");
    EXPECT_EQ(Label(panel->m_param1_value), "150");
    EXPECT_EQ(state.calls.back(), "mark 0 -1 -1 1: power= 100");
    // Stage 1 ends 180 s after the start button, baseline included.
    Tick(180'000'000);
    EXPECT_EQ(Label(panel->m_stage_time), "00:00");
    Tick(181'000'000);
    EXPECT_EQ(Label(panel->m_current_stage_text), "2: power= 150");
    EXPECT_EQ(Label(panel->m_param1_value), "-");
    // Past the 240 s at which the last stage ends. The panel stops the recording itself and waits
    // in state 13.
    Tick(241'000'000);
    EXPECT_EQ(panel->m_wizard_state, 13);
    // The fake only logs the stop and clears its flag. What the real window would tell the panel
    // is played by the call that follows.
    EXPECT_EQ(state.calls.back(), "stop");
    // The window's news of the stop: the set-up view and one save.
    panel->OnRecordingStopped(true);
    EXPECT_EQ(std::count(state.calls.begin(), state.calls.end(), "save"), 1);
    EXPECT_EQ(panel->m_run_kind, 0);
    EXPECT_EQ(panel->m_protocol, nullptr);
    // The stop alone does not end the run: the timer lives until one more tick has taken state 13
    // to 0. A further tick after that must change nothing.
    Tick();
    EXPECT_EQ(panel->m_wizard_state, 0);
    EXPECT_EQ(panel->m_timer, nullptr);
    Tick();
    EXPECT_EQ(panel->m_wizard_state, 0);
}

TEST_F(OnlineMCPanelRuns, StageMarksByEquipment)
{
    struct Case
    {
        const char* name;
        CMetabolicProtocol protocol;
        const char* first_mark;
    };
    CMetabolicProtocol kph = Protocol("Kph", MET_TREADMILL, 0, {Stage(2, 12, 2.5f)});
    // Marks the same stage as km/h. The first row leaves the units at their default, which is mph.
    kph.m_speed_units = 1;
    // The km/h power works out as 70 x 9.81 x 2.5 / 3.6 x sin(atan(0.12)) = 56.8174, the 70
    // agreeing with the value SetUp puts into m_params. For mph the speed is 1.609344 times
    // greater, which gives 91.4387, and a grade of 0 gives 0. A cadence of 0 leaves out the RPM
    // part, and without equipment the label is empty, so the mark ends in a space.
    const Case cases[] = {
        {"treadmill, mph", Protocol("Mph", MET_TREADMILL, 0, {Stage(2, 12, 2.5f)}),
         "mark 0 -1 -1 1: grad= 12, sp= 2.5, pwr= 91.4387"},
        {"treadmill, km/h", kph, "mark 0 -1 -1 1: grad= 12, sp= 2.5, pwr= 56.8174"},
        {"treadmill, flat", Protocol("Flat", MET_TREADMILL, 0, {Stage(2, 0, 9)}),
         "mark 0 -1 -1 1: grad= 0, sp= 9, pwr= 0"},
        {"bike with cadence", Protocol("Rpm", MET_BIKE_CADENCE, 0, {Stage(2, 120, 80)}),
         "mark 0 -1 -1 1: power= 120 RPM=80"},
        {"bike, no cadence", Protocol("Rpm0", MET_BIKE_CADENCE, 0, {Stage(2, 120, 0)}), "mark 0 -1 -1 1: power= 120"},
        {"no load: empty texts", Protocol("None", MET_NO_EQUIPMENT, 0, {Stage(2, 1, 1)}), "mark 0 -1 -1 "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        state.calls.clear();
        // OnRecordingStopped at the end of a case does not touch the fake's flag. Left at true,
        // the next start would be logged as "stop".
        state.recording = false;
        now = 0;
        StartProtocol({c.protocol});
        // Without a baseline the run enters its first stage at the start button, but the stage's
        // mark comes only with the first tick.
        EXPECT_EQ(panel->m_wizard_state, 10) << "a baseline of 0";
        Tick(1'000'000);
        ASSERT_EQ(state.calls.size(), 3u);
        // The third entry, after "start" and the mark that the protocol has started.
        EXPECT_EQ(state.calls[2], c.first_mark);
        // Ends the run in the two steps it needs, the news of the stop and then a tick, so that
        // the next case starts from state 0.
        panel->OnRecordingStopped(true);
        Tick();
    }
}

TEST_F(OnlineMCPanelRuns, ChoiceEditorNoneAndARefusedStart)
{
    doc->DataModule().GetMetabolicProtocols() = {Protocol("A", MET_BIKE, 5, {Stage(1, 50)}),
                                                  Protocol("B", MET_BIKE, 5, {Stage(1, 60)})};
    panel->LoadProtocolsFromDocument();
    // Two protocols between "None" in front and "Edit..." at the end.
    ASSERT_EQ(panel->m_protocol_choice->GetCount(), 4u);
    EXPECT_EQ(panel->m_protocol_choice->GetString(0), "None");
    EXPECT_EQ(panel->m_protocol_choice->GetString(3), "Edit...");
    EXPECT_EQ(panel->m_protocol_choice->GetSelection(), 0);

    // Selecting a row from code sends no event, so the handler is called by hand after each
    // SetSelection.
    wxCommandEvent choose(wxEVT_CHOICE);
    panel->m_protocol_choice->SetSelection(2);
    panel->OnProtocolChoiceSelected(choose);
    // Row 2 is the second protocol, index 1, since "None" takes row 0.
    EXPECT_EQ(panel->m_protocol_index, 1);

    // "Edit..." and Cancel: nothing changes; start while it shows does nothing.
    panel->m_protocol_choice->SetSelection(3);
    bool opened = false;
    wxTEST_DIALOG(panel->OnProtocolChoiceSelected(choose),
                  ExpectDriven<CMetabolicProtocolEditorDialog>([&](CMetabolicProtocolEditorDialog& editor) {
                      opened = true;
                      EXPECT_EQ(editor.GetTitle(), "Metabolic Protocol EditorDialog");
                      return wxID_CANCEL;
                  }));
    EXPECT_TRUE(opened);
    EXPECT_EQ(panel->m_protocol_index, 1);
    // The row still shows "Edit..." while the index still points to the second protocol. The start
    // button must go by the row, or it would start a protocol the user cannot see.
    EXPECT_EQ(panel->m_protocol_choice->GetSelection(), 3);
    Press(&COnlineMCPanel::OnProtocolStart);
    EXPECT_TRUE(state.calls.empty());
    EXPECT_EQ(panel->m_wizard_state, 0);

    // "Edit..." and OK: the list is filled again, "None" selected.
    wxTEST_DIALOG(
        panel->OnProtocolChoiceSelected(choose),
        ExpectDriven<CMetabolicProtocolEditorDialog>([](CMetabolicProtocolEditorDialog&) { return wxID_OK; }));
    EXPECT_EQ(panel->m_protocol_choice->GetSelection(), 0);
    Press(&COnlineMCPanel::OnProtocolStart);
    EXPECT_TRUE(state.calls.empty()) << "None starts nothing";

    // A start that does not take: a message, no run, and nothing later stops or starts.
    state.refuse_start = true;
    panel->m_protocol_choice->SetSelection(1);
    DialogRecord boxes;
    // The first box is the pre-start message, which comes before the attempt to record; the second
    // reports the refusal.
    wxTEST_DIALOG(Press(&COnlineMCPanel::OnProtocolStart), ExpectBox(&boxes, wxOK), ExpectBox(&boxes, wxOK));
    EXPECT_EQ(boxes.messages.back(), "The recording did not start.");
    // No "protocol started" mark may follow a start that was refused.
    EXPECT_EQ(state.calls, (Calls{"start refused"}));
    EXPECT_EQ(panel->m_wizard_state, 0);
    EXPECT_EQ(panel->m_protocol, nullptr);
    EXPECT_EQ(panel->m_timer, nullptr);
}

TEST_F(OnlineMCPanelRuns, RecoveryAndAStopDuringTheCountdown)
{
    // Recovery in stage 2: its text and mark, the countdown stands, the recording goes on.
    StartProtocol({Protocol("Ramp", MET_BIKE, 0, {Stage(1, 100), Stage(2, 150), Stage(3, 200)})});
    // With a baseline of 0 this is already stage 1. The tick at 61 s is the first one past its end
    // at 60 s and brings stage 2.
    Tick(1'000'000);
    Tick(61'000'000);
    EXPECT_EQ(Label(panel->m_current_stage_text), "2: power= 150");
    Tick(62'000'000);
    // Kept to compare with after a later tick: Recovery has to freeze the countdown, not restart
    // it.
    const wxString shown = Label(panel->m_stage_time);
    Press(&COnlineMCPanel::OnRecovery);
    EXPECT_EQ(Label(panel->m_current_stage_text), "Recovery");
    EXPECT_EQ(state.calls.back(), "mark 0 -1 -1 Recovery");
    // The same ending state as at the end of a protocol, but reached without stopping the
    // recording. The next tick clears it.
    EXPECT_EQ(panel->m_wizard_state, 13);
    Tick(63'000'000);
    EXPECT_EQ(panel->m_wizard_state, 0);
    EXPECT_EQ(Label(panel->m_stage_time), shown);
    EXPECT_TRUE(state.recording);
    panel->OnRecordingStopped(true);
    EXPECT_EQ(std::count(state.calls.begin(), state.calls.end(), "save"), 1);

    // The user stops the recording in a countdown: the next tick ends it, one save.
    state.calls.clear();
    // The recording went on through Recovery and the fake's flag is still true, so it is cleared
    // by hand for the second run.
    state.recording = false;
    now = 0;
    StartProtocol({Protocol("Ramp", MET_BIKE, 10, {Stage(1, 100)})});
    Tick(3'000'000);
    state.recording = false;
    panel->OnRecordingStopped(true);
    // The news of the stop brings back the set-up view at once, while the run itself stays in
    // state 13 until the next tick.
    EXPECT_EQ(panel->m_wizard_state, 13);
    EXPECT_TRUE(panel->m_buttons_panel->IsShown());
    EXPECT_FALSE(panel->m_stage_panel->IsShown());
    Tick(4'000'000);
    EXPECT_EQ(panel->m_wizard_state, 0);
    // No "stop" in the log: the recording was already off, and toggling it would have started a
    // new one.
    EXPECT_EQ(state.calls, (Calls{"start", "mark 0 -1 100 Ramp protocol started", "save"}));
}

// ---- The trainer on the simulated stick.

class OnlineMCPanelTrainer : public OnlineMCPanelRuns
{
protected:
    void SetUp() override
    {
        // The base set-up comes first, so the panel exists already. Nothing looks for the trainer
        // until a test asks for it.
        OnlineMCPanelRuns::SetUp();
        home = std::make_unique<zvotest::TempDir>();
        // HOME is moved to a temporary folder before the key's path is asked for, so that the test
        // does not write into the real user's files.
        home_env = std::make_unique<zvotest::ScopedEnv>("HOME", home->Path());
        // Scales the device waits to nothing, so the tests do not sit through them. TearDown sets
        // the scale back to 1.
        CDeviceSleep::SetScale(0);
        key_path = CAntNetworkKey::DefaultPath();
        wxFileName::Mkdir(wxFileName(key_path).GetPath(), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
        // The file object is a temporary and closes at the end of the statement, so the key is on
        // disk before anything reads it.
        wxFFile(key_path, "wb").Write(wxString("01 02 03 04 05 06 07 08"));
        host = std::make_shared<CSimAntStickHost>(std::set<int>{0}, false);
        // Shared with the provider, so the test can still read the pages and the log that the
        // panel's calls leave in the host.
        CAntStickProvider::Set(host);
    }
    void TearDown() override
    {
        // The panel goes first, while the simulated stick is still in place, because its
        // destruction closes the channel and the stick through it. Only then are the provider and
        // the global state reset.
        OnlineMCPanelRuns::TearDown();
        ANT_Close();
        ANT_SYSTEM_RESET = false;
        CAntStickProvider::Set(nullptr);
        CDeviceSleep::SetScale(1);
        // The environment is put back before the folder that HOME pointed to is removed.
        home_env.reset();
        home.reset();
    }
    // Turns the recorded trainer pages into watts. The power is in bytes 6 and 7, low byte first,
    // in quarter watts: 100 W is 400, sent as 0x90 and 0x01, and (144 + 256) / 4 gives 100 again.
    std::vector<int> Watts() const
    {
        std::vector<int> watts;
        for (const auto& page : host->TrainerPages())
            watts.push_back((page[6] | (page[7] << 8)) / 4);
        return watts;
    }

    std::unique_ptr<zvotest::TempDir> home;
    std::unique_ptr<zvotest::ScopedEnv> home_env;
    wxString key_path;
    std::shared_ptr<CSimAntStickHost> host;
};

TEST_F(OnlineMCPanelTrainer, EachStageSetsThePowerAndTheEndLetsItDown)
{
    panel->FindAntErgometer();
    ASSERT_TRUE(panel->m_ant_bike_found);
    EXPECT_EQ(CAntStickSession::Users(), 1);
    // The stages end at 60, 120 and 180 s, so the ticks at 1, 61, 121 and 181 s each take the run
    // one step further. The -5 is sent as 0 and not left out, so the list has one entry for each
    // stage and one for the end.
    StartProtocol({Protocol("Ramp", MET_BIKE, 0, {Stage(1, 100), Stage(2, -5), Stage(3, 300)})});
    Tick(1'000'000);
    Tick(61'000'000);
    Tick(121'000'000);
    Tick(181'000'000);
    EXPECT_EQ(panel->m_wizard_state, 13);
    // A negative stage asks nothing of the trainer; the end sends the recovery load.
    EXPECT_EQ(Watts(), (std::vector<int>{100, 0, 300, 50}));
    // The panel has already sent the recovery load when the last stage ran out. Hearing of the
    // stop afterwards must not send it a second time.
    panel->OnRecordingStopped(true);
    EXPECT_EQ(Watts().size(), 4u) << "the end was sent once";

    // Recovery sends the recovery load too.
    now = 0;
    // The host's pages are not cleared, so the list checked below still begins with the four
    // powers of the first run.
    StartProtocol({Protocol("Ramp", MET_BIKE, 0, {Stage(1, 100), Stage(2, 150)})});
    Tick(1'000'000);
    Press(&COnlineMCPanel::OnRecovery);
    EXPECT_EQ(Watts(), (std::vector<int>{100, 0, 300, 50, 100, 50}));

    // The panel going closes channel 3 and, as the last user, the stick.
    host->ClearLog();
    // Deleting a child window takes it out of its parent, so the frame does not delete it again in
    // TearDown. The pointer is cleared so that nothing uses it.
    delete panel;
    panel = nullptr;
    EXPECT_EQ(host->Log(), (Calls{"ANT_CloseChannel(3)", "ANT_Close()"}));
    EXPECT_EQ(CAntStickSession::Users(), 0);
}

TEST_F(OnlineMCPanelTrainer, SetUpFindsTheTrainerOrWarns)
{
    // The subject's equipment is the ANT+ trainer.
    COfflineCalcData& table = doc->DataModule().GetAdvAnalysisTableSettings(4);
    // The equipment choice is the tenth entry, index 9, so the list has to be filled to ten first.
    // The value 3 stands for the ANT+ bike.
    table.m_channels.assign(10, 0);
    table.m_channels[9] = 3;
    ASSERT_TRUE(panel->SetupMetabolicBar(true));
    EXPECT_TRUE(panel->m_ant_bike_found);
    EXPECT_EQ(Label(panel->m_equipment_warning), "");

    // No key: trainer control stays off and the label warns.
    panel->StopAntErgometer();
    // The trainer was released just before, so the next set-up has to look for it again and finds
    // no key.
    wxRemoveFile(key_path);
    ASSERT_TRUE(panel->SetupMetabolicBar(true));
    EXPECT_FALSE(panel->m_ant_bike_found);
    EXPECT_EQ(Label(panel->m_equipment_warning), "Warning!!! Ant+ Fitness Bike not Detected.");
    // The failed search must not keep a hold on the stick.
    EXPECT_EQ(CAntStickSession::Users(), 0);
}

// ---- The set-up and the views.

TEST_F(OnlineMCPanelRuns, SetUpChecksTheEquipmentAsConfigured)
{
    struct Case
    {
        int selection;
        bool configured;
        const char* box;
        const char* label;
    };
    // An equipment already configured is only reported on the label; setting it up through the
    // dialog shows a box too. The box text has two spaces after the exclamation marks and the
    // label has one, and both are compared exactly.
    const Case cases[] = {
        {0, true, nullptr, ""},
        {0, false, nullptr, ""},
        {1, true, nullptr, "Warning!!! Trackmaster Compatible Treadmill not Detected."},
        {1, false, "Warning!!!  Trackmaster Compatible Treadmill not Detected.",
         "Warning!!! Trackmaster Compatible Treadmill not Detected."},
        {2, true, nullptr, "Warning!!! Lode Ergometer not Detected."},
        {2, false, "Warning!!!  Lode Ergometer not Detected.", "Warning!!! Lode Ergometer not Detected."},
        {3, true, nullptr, "Warning!!! Ant+ Fitness Bike not Detected."},
        {3, false, "Warning!!!  Ant+ Fitness Bike not Detected.", "Warning!!! Ant+ Fitness Bike not Detected."},
        {4, false, "Warning!!!  Monark Ergometer not Detected.", "Warning!!! Monark Ergometer not Detected."},
    };
    // No ANT stick here.
    CAntStickProvider::Set(std::make_shared<CSimAntStickHost>(std::set<int>{}, false));
    CDeviceSleep::SetScale(0);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.selection << (c.configured ? " configured" : " set up"));
        COfflineCalcData& table = doc->DataModule().GetAdvAnalysisTableSettings(4);
        table.m_channels.assign(10, 0);
        table.m_channels[9] = c.selection;
        // The label keeps its text between set-ups. Emptied here, it shows what this case wrote.
        panel->m_equipment_warning->SetLabel(wxString());
        DialogRecord boxes;
        bool dialog = false;
        // The dialog is answered with Cancel each time, and the equipment check is still expected
        // to follow it.
        auto cancel = ExpectDriven<CSubjectDialog>([&](CSubjectDialog& d) {
            dialog = true;
            EXPECT_EQ(d.GetTitle(), "Online Metabolic Setup Dialog");
            return wxID_CANCEL;
        });
        if (c.configured) {
            panel->SetupMetabolicBar(true);
        } else if (c.box) {
            // The order matters: first the dialog, then the warning box.
            wxTEST_DIALOG(panel->SetupMetabolicBar(false), cancel, ExpectBox(&boxes, wxOK));
        } else {
            wxTEST_DIALOG(panel->SetupMetabolicBar(false), cancel);
        }
        EXPECT_EQ(dialog, !c.configured);
        EXPECT_EQ(Label(panel->m_equipment_warning), c.label);
        if (c.box) {
            ASSERT_EQ(boxes.messages.size(), 1u);
            EXPECT_EQ(boxes.messages[0], c.box);
            EXPECT_EQ(boxes.captions[0], "Message");
        }
    }
    // The provider, the sleep scale and the reset flag are global, and this fixture's TearDown
    // does not handle them, so they are put back here.
    CAntStickProvider::Set(nullptr);
    CDeviceSleep::SetScale(1);
    ANT_SYSTEM_RESET = false;

    // A list shorter than 10: no check.
    doc->DataModule().GetAdvAnalysisTableSettings(4).m_channels.assign(9, 2);
    // With nine entries there is no index 9 to read. The entries are 2, which as an equipment
    // choice would have warned about the Lode ergometer.
    panel->m_equipment_warning->SetLabel(wxString());
    panel->SetupMetabolicBar(true);
    EXPECT_EQ(Label(panel->m_equipment_warning), "");
}

TEST_F(OnlineMCPanelRuns, SetUpDialogHelpButtonFormatAndProtocols)
{
    doc->DataModule().GetMetabolicProtocols() = {Protocol("A", MET_BIKE, 5, {Stage(1, 50)})};
    // The help button is shown for models 22, 32 and 33 only. Repeating the set-up on one panel
    // also shows that the button is hidden again for the others.
    for (int model : {22, 32, 33, 3, 17}) {
        state.model = model;
        panel->SetupMetabolicBar(true);
        EXPECT_EQ(panel->m_equipment_help_button->IsShown(), model == 22 || model == 32 || model == 33) << model;
    }
    // "None", the one protocol and "Edit...". After five set-ups the count is still three, so the
    // list is refilled and not added to.
    EXPECT_EQ(panel->m_protocol_choice->GetCount(), 3u);
    // The doubled percent sign leaves one in the result: a precision of 2 gives "%.2f", a format
    // for the values themselves.
    EXPECT_EQ(panel->m_value_format,
              wxString::Format("%%.%df", doc->DataModule().GetDisplaySettings().m_data_precision));

    // A calculation without its channel choices is set up through the dialog even with the flag.
    std::vector<int32_t>& channels = doc->DataModule().GetAdvAnalysisTableSettings(4).m_channels;
    channels = {1, 2};
    bool opened = false;
    wxTEST_DIALOG(panel->SetupMetabolicBar(true), ExpectDriven<CSubjectDialog>([&](CSubjectDialog&) {
                      opened = true;
                      return wxID_CANCEL;
                  }));
    EXPECT_TRUE(opened);
    EXPECT_EQ(channels, (std::vector<int32_t>{1, 2})) << "Cancel keeps the settings";

    // The Setup button always opens the dialog, and the command goes on to the window.
    channels = {1, 2, VOLUME};
    bool travelled = false;
    // A button command climbs to the parent only if the handler below it lets it through, so this
    // flag shows that the panel does not swallow it.
    frame->Bind(wxEVT_BUTTON, [&](wxCommandEvent& e) { travelled = e.GetId() == COnlineMCPanel::ID_SETUP_BUTTON; });
    opened = false;
    wxCommandEvent setup(wxEVT_BUTTON, COnlineMCPanel::ID_SETUP_BUTTON);
    setup.SetEventObject(panel->m_setup_button);
    // Sent through the window, unlike Press, so that the event can reach the frame after the
    // panel's own handler.
    wxTEST_DIALOG(panel->m_setup_button->ProcessWindowEvent(setup), ExpectDriven<CSubjectDialog>([&](CSubjectDialog&) {
                      opened = true;
                      return wxID_CANCEL;
                  }));
    EXPECT_TRUE(opened);
    EXPECT_TRUE(travelled);
}

// A panel of the breath-by-breath calculation is set up through the metabolic set-up, which
// edits a copy: Cancel leaves the record, OK hands the copy back.
TEST_F(OnlineMCPanelRuns, ABreathByBreathPanelIsSetUpThroughTheMetabolicSetUp)
{
    doc->DataModule().GetAdvAnalysisTableSettings(4).m_channels = {1, 2};
    // Switches the existing panel to the other calculation, which decides the dialog that
    // SetupMetabolicBar opens.
    panel->m_online_index = CZvoOnlineCalcData::TYPE_METABOLIC;
    CZvoOnlineCalcData& record = doc->DataModule().GetOnlineData(CZvoOnlineCalcData::TYPE_METABOLIC);
    // Serves as a marker: the record changes from TYPE_NONE only if the edited copy is handed
    // back. Cancel is tried first, so the marker is still in place for OK.
    record.m_type = CZvoOnlineCalcData::TYPE_NONE;
    for (int answer : {wxID_CANCEL, wxID_OK}) {
        SCOPED_TRACE(answer);
        bool opened = false;
        wxTEST_DIALOG(panel->SetupMetabolicBar(false), ExpectDriven<ConlineMBsetupdlg>([&](ConlineMBsetupdlg& d) {
                          opened = true;
                          EXPECT_EQ(d.GetTitle(), "Online Metabolic Calculations Setup");
                          return answer;
                      }));
        EXPECT_TRUE(opened);
        EXPECT_EQ(record.m_type, answer == wxID_OK ? CZvoOnlineCalcData::TYPE_METABOLIC : CZvoOnlineCalcData::TYPE_NONE);
    }
    panel->m_online_index = CZvoOnlineCalcData::TYPE_MIXING_CHAMBER;
}

TEST_F(OnlineMCPanelRuns, RecordingViewsAndTheMarkList)
{
    // A left-over row, to show that a new recording starts with an empty list.
    panel->m_value_rows = {{1, 2}};
    panel->OnRecordingStarted(true);
    EXPECT_TRUE(panel->m_value_rows.empty());
    EXPECT_FALSE(panel->m_buttons_panel->IsShown());
    EXPECT_TRUE(panel->m_status_text->IsShown());
    EXPECT_FALSE(panel->m_stage_panel->IsShown());
    // Pretends that a gas calibration was running. Its end brings back the buttons and clears the
    // run kind like a protocol's, but must not save the document.
    panel->m_run_kind = 2;
    panel->OnRecordingStopped(true);
    EXPECT_TRUE(panel->m_buttons_panel->IsShown());
    EXPECT_FALSE(panel->m_status_text->IsShown());
    EXPECT_EQ(panel->m_run_kind, 0);
    EXPECT_TRUE(state.calls.empty()) << "no save after a wizard";

    StartProtocol({Protocol("Ramp", MET_BIKE, 10, {Stage(1, 100)})});
    // In a protocol run the stage panel takes the place of the status text that a plain recording
    // shows.
    panel->OnRecordingStarted(true);
    EXPECT_TRUE(panel->m_stage_panel->IsShown());
    EXPECT_FALSE(panel->m_status_text->IsShown());
    panel->OnRecordingStopped(true);

    wxArrayString& presets = doc->GetPresetMarksVector();
    presets.Clear();
    presets.Add(wxT("Rest"));
    presets.Add(wxT("Warm-up"));
    // An entry that is not among the presets. The count of two below shows that the list is
    // replaced.
    panel->m_mark_combo->Append(wxT("old"));
    panel->UpdatePresetMarkDropdown();
    ASSERT_EQ(panel->m_mark_combo->GetCount(), 2u);
    EXPECT_EQ(panel->m_mark_combo->GetString(0), "Rest");
    EXPECT_EQ(panel->m_mark_combo->GetString(1), "Warm-up");
}

TEST_F(OnlineMCPanelRuns, EquipmentInstructionsByModel)
{
    struct Case
    {
        int model;
        int o2;
        const char* holds; // nullptr: nothing shown
    };
    // For model 22 the text depends on the first channel of the metabolic settings, which counts
    // from 0: 3 is input A4 and 4 is input A5. Model 17 has no instructions, so no page may open.
    const Case cases[] = {
        {32, 0, "Turn on Zarvo Ambor or AmborPro"},
        {33, 0, "FH-2600 Flowhead to the mixing chamber"},
        {22, 3, "GA-570 should be connected to A4 channel"},
        {22, 4, "GA-700 should be connected to A5 channel"},
        {17, 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.model);
        state.model = c.model;
        doc->DataModule().GetAdvAnalysisTableSettings(4).m_channels[0] = c.o2;
        PageRecord pages;
        if (c.holds) {
            wxTEST_DIALOG(Press(&COnlineMCPanel::OnInitialEquipmentSetup), Page(pages, wxID_OK));
        } else {
            Press(&COnlineMCPanel::OnInitialEquipmentSetup);
        }
        // Checked before pages[0] is read, and for model 17 it confirms that nothing was shown.
        ASSERT_EQ(pages.pages.size(), c.holds ? 1u : 0u);
        if (c.holds) {
            EXPECT_EQ(pages.titles[0], "Equipment setup");
            EXPECT_TRUE(pages.pages[0].Contains(c.holds));
            // The closing part is the same for each model and ends the HTML, so a text cut short
            // or left without its end would fail here.
            EXPECT_TRUE(pages.pages[0].Contains("closest to the mixing chamber.</li></ul></body></html>"));
        }
        EXPECT_EQ(panel->m_html_dialog, nullptr);
    }
}

} // namespace
