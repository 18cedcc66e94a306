// The panels of the main recording window that come and go: the stimulator strip and its
// commands, the value bars with their set-up, the metabolic-cart panel in the splitter, the
// view's panel flags and the document's toolbar-visibility word.
#include "../frame/FrameTestSupport.h"

#include "../../base/datamodule/DataModuleTestPeer.h"
#include "../document/MemoryBlocksDocument.h"
#include "AppResources.h"
#include "CAddLactateDataDialog.h"
#include "CBPBarPanel.h"
#include "CChannelChart.h"
#include "CKeyStateQuery.h"
#include "CMainChartPanel.h"
#include "CMetabolicBarPanel.h"
#include "COSBBarPanel.h"
#include "COnlineOSBSetupDlg.h"
#include "COnlinePVLoopSetupDlg.h"
#include "COnlineMCPanel.h"
#include "CSubjectDialog.h"
#include "CPVLoopBarPanel.h"
#include "CPlxDocument.h"
#include "CPrefDialog.h"
#include "CProMainWindow.h"
#include "CStimPrefPanel.h"
#include "CStimToolBarPanel.h"
#include "MainFrameIds.h"
#include "mmMultiButton.h"

#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/grid.h>
#include <wx/spinctrl.h>
#include <wx/textdlg.h>
#include <wx/splitter.h>

#include <memory>
#include <string>

#include "ProMainWindowTestPeer.h"

namespace {

using zvotest::AppEnvironment;
using zvotest::DialogRecord;
using zvotest::ExpectBox;
using zvotest::ExpectDriven;
using zvotest::TraceFile;
using Peer = CProMainWindowTestPeer;
using DM = CDataModuleTestPeer;

// All 32 bits set, whatever the number of outputs: the tests expect this same mask with three
// outputs or with 34.
constexpr unsigned int ALL_OUTPUTS = ~0u;

// The document belongs to the application and outlives each test, so the fixture copies what the
// tests change, builds a new frame per test and puts the copies back. A test that changes other
// document state, such as a view's flags or the online records' enabled values, has to restore it
// itself.
class MainWindowPanels : public ::testing::Test
{
protected:
    // The copies are taken before the frame exists, so nothing the window does while it is built
    // can get into them. The cart's channels are also set before that, so the window is built with
    // a cart that is set up.
    void SetUp() override
    {
        doc = wxGetApp().GetDocument();
        saved_settings = std::make_unique<CAcquisitionSettings>(doc->DataModule().GetAcquisitionSettings());
        saved_display = doc->DataModule().GetDisplaySettings();
        saved_word = doc->ToolbarVisibility();
        saved_channel_bar = CChannelChart::m_show_channel_bar;
        saved_metabolic_channels = doc->DataModule().GetAdvAnalysisTableSettings(4).m_channels;
        // A set-up metabolic cart: its O2, CO2 and volume channels are chosen.
        doc->DataModule().GetAdvAnalysisTableSettings(4).m_channels = {0, 1, 2};
        // The width matters to the splitter test, which expects sash positions up to 700 and so
        // needs a window wider than that.
        frame = zvotest::NewMainFrame(wxGetApp(), wxSize(1200, 700));
        wxGetApp().GetDocument()->SetFrame(frame);
        window = frame->GetMainWindow();
        frame->Show();
        zvotest::Settle();
        CNotBuiltReport::ForgetShown();
    }
    // The recording values are cleared first, then the frame is deleted, and only then are the
    // settings put back, so no panel is left to react to the restored values. The document's frame
    // pointer is cleared right after the delete, as it would otherwise point to a destroyed
    // window.
    void TearDown() override
    {
        // The key function installed by a test stays in force until it is replaced; left in place,
        // it would let the last Shift state reach the next test.
        CKeyStateQuery::Set(nullptr);
        CDataModule& module = doc->DataModule();
        // Tests store a live recording value without starting any device. If it stayed, the next
        // test would begin as if a recording were running.
        DM::m_record(module).store(0);
        DM::m_dac_start_mask(module).store(0);
        DM::m_dac_stop_mask(module).store(0);
        DM::m_mark_queue(module).clear();
        DM::m_requests_pending(module).store(0);
        delete frame;
        frame = nullptr;
        wxGetApp().GetDocument()->SetFrame(nullptr);
        // The acquisition settings saved in SetUp go back through this call, which is the only
        // place the fixture uses that copy. It undoes GiveOutputs.
        zvotest::EmptyMemoryBlocks(*doc, *saved_settings);
        module.GetDisplaySettings() = saved_display;
        DM::m_metabolic_graph_setup(module) = COnlineMCGraphSetupData();
        doc->SetToolbarVisibility(saved_word);
        CChannelChart::m_show_channel_bar = saved_channel_bar;
        module.GetAdvAnalysisTableSettings(4).m_channels = saved_metabolic_channels;
        zvotest::Settle();
    }

    // `count` stimulator outputs giving pulses, named "Out 1", "Out 2", ... (the units records
    // of the first three only); every output offers every protocol and "Apply Now".
    void GiveOutputs(size_t count)
    {
        CAcquisitionSettings& settings = doc->DataModule().GetAcquisitionSettings();
        // assign replaces every old record, so each output starts from the defaults. Several tests
        // count on this when they expect an amplitude of 0 on an output they have not touched.
        settings.m_dac_settings.assign(count, CDacChannelSettings());
        for (CDacChannelSettings& output : settings.m_dac_settings) {
            output.m_protocol = CDacChannelSettings::PROTOCOL_PULSE;
            output.m_limits.protocol_mask = 0x1FFFF;
            output.m_limits.capability_flags = 0x8;
            // The limits must leave room for what the tests type: an amplitude of 2.5 lies within
            // -10 to 10, an on time of 0.01 is below 2, and 4 pulses are below 100.
            output.m_limits.min_amplitude = -10;
            output.m_limits.max_amplitude = 10;
            output.m_limits.update_period = 1e-4f;
            output.m_limits.max_pulse_time = 2;
            output.m_limits.max_time = 2;
            output.m_limits.max_pulses = 100;
            output.m_limits.max_repeats = 100;
            output.m_limits.max_intertrain = 10;
        }
        settings.m_num_dac_available = static_cast<int>(count);
        // Outputs from the fourth on get no label record, so the window has to make up a name:
        // output index 31 is expected as "Stim 32", while index 2 is "Out 3". With fewer than
        // three outputs there are as many records as outputs.
        settings.m_dac_calibration.resize(std::min<size_t>(count, 3));
        for (size_t i = 0; i < settings.m_dac_calibration.size(); ++i)
            settings.m_dac_calibration[i].m_hardware_label = wxString::Format(wxT("Out %zu"), i + 1);
    }
    // Counts how often the text occurs anywhere in the trace so far, not whole lines. A caller who
    // needs the line to end there puts "\n" at the end of the text.
    size_t Count(const std::string& line) const
    {
        const std::string text = trace.Text();
        size_t count = 0;
        for (size_t at = text.find(line); at != std::string::npos; at = text.find(line, at + 1))
            ++count;
        return count;
    }
    // The event is handled before ProcessWindowEvent returns, so a test can check masks and fields
    // straight after the call. It goes to the recording window itself and skips the strip and its
    // menu.
    void Command(int id, wxEventType type = wxEVT_MENU)
    {
        wxCommandEvent event(type, id);
        event.SetEventObject(window);
        window->ProcessWindowEvent(event);
    }

    AppEnvironment environment;
    // Must stay declared after environment: members are initialised in the order of declaration,
    // and the path is built from environment.Cwd(). They are destroyed in reverse, so the trace
    // goes first.
    TraceFile trace{environment.Cwd() + wxT("/trace.log")};
    CPlxDocument* doc = nullptr;
    std::vector<int32_t> saved_metabolic_channels;
    std::unique_ptr<CAcquisitionSettings> saved_settings;
    CDisplaySettings saved_display;
    uint64_t saved_word = 0;
    bool saved_channel_bar = true;
    CMainFrame* frame = nullptr;
    CProMainWindow* window = nullptr;
};

// OnShowStimulatorPanel returns whether the strip is shown afterwards, not whether the call
// worked, so hiding it returns false. The request to show is refused both with no outputs and with
// three that are all off.
TEST_F(MainWindowPanels, StimulatorStripShowsOnlyWithAnOutputThatIsOn)
{
    GiveOutputs(0);
    EXPECT_FALSE(window->OnShowStimulatorPanel(true));
    EXPECT_FALSE(window->IsStimPanelVisible());

    GiveOutputs(3);
    for (CDacChannelSettings& output : doc->GetDacSettingsVector())
        output.m_protocol = CDacChannelSettings::PROTOCOL_OFF;
    EXPECT_FALSE(window->OnShowStimulatorPanel(true));
    EXPECT_FALSE(window->IsStimPanelVisible());

    // Only the second output is on. The strip still lists all three, but it opens on the first one
    // that is on: index 1, "Out 2".
    doc->GetDacSettingsVector()[1].m_protocol = CDacChannelSettings::PROTOCOL_TRAIN;
    EXPECT_TRUE(window->OnShowStimulatorPanel(true));
    EXPECT_TRUE(window->IsStimPanelVisible());
    CStimToolBarPanel& strip = *Peer::StimPanel(*window);
    EXPECT_EQ(strip.GetOutputs().size(), 3u);
    EXPECT_EQ(strip.GetStimulatorName(), wxT("Out 2"));
    EXPECT_EQ(strip.GetCurrentOutput(), 1);
    EXPECT_FALSE(window->OnShowStimulatorPanel(false));
    EXPECT_FALSE(window->IsStimPanelVisible());

    // A macro's change while hidden leaves the strip alone; the next show loads it.
    doc->GetDacSettingsVector()[1].m_amplitude = 0.5f;
    // The strip works on its own copy of the settings. The document already holds 0.5 here, while
    // the hidden strip still reports 0 until it is shown again.
    window->OnStimChangedByMacro(1, nullptr);
    EXPECT_EQ(strip.GetOutputs()[1].m_amplitude, 0.0f);
    window->OnShowStimulatorPanel(true);
    EXPECT_EQ(strip.GetOutputs()[1].m_amplitude, 0.5f);
    doc->GetDacSettingsVector()[1].m_amplitude = 0.25f;
    // The strip is visible this time, so the new 0.25 reaches its copy at once, without a hide and
    // show.
    window->OnStimChangedBySeq();
    EXPECT_EQ(strip.GetOutputs()[1].m_amplitude, 0.25f);
    EXPECT_FALSE(trace.Holds("OnStimChangedBy")) << trace.Text();

    // A settings change refills the strip (the view's flags keep it shown); the first output
    // is chosen again.
    doc->GetDacSettingsVector()[0].m_protocol = CDacChannelSettings::PROTOCOL_PULSE;
    const uint32_t flags = doc->GetCurrentView().m_show_flags;
    // The settings change applies the view's flags again, and 0x10 is the strip's bit there. It
    // must be set before the call for the strip to stay visible.
    doc->GetCurrentView().m_show_flags |= 0x10;
    window->OnAcqSettingsChanged();
    EXPECT_TRUE(window->IsStimPanelVisible());
    // Output 0 was switched on just above, so the first output that is on is now index 0, and the
    // choice moves there from index 1.
    EXPECT_EQ(strip.GetCurrentOutput(), 0);
    EXPECT_EQ(strip.GetStimulatorName(), wxT("Out 1"));
    // The fixture does not save the view's flags, so the test puts them back itself.
    doc->GetCurrentView().m_show_flags = flags;
}

// One command sent to the window: the state it meets, then the masks, flag and mark it must leave
// behind.
struct StimCommandRow
{
    int id;
    // Zero-based index of the output chosen in the strip. Its bit in the masks is 1 << output, so
    // output 2 gives 4 and output 0 gives 1.
    int output;
    bool shift;
    int state; // the window's recording state; non-zero runs the devices
    unsigned int start_mask;
    // Tells apart commands that send the same mask: 16595 and 16592 both start all outputs, but
    // only 16595 sets the flag.
    bool start_flag;
    unsigned int stop_mask;
    // The mark holds the output's name and a channel number of 65 plus the output index: output 2
    // gives 67 and output 31 gives 96.
    const char* mark; // nullptr: none
};

// Each row sets up the strip, the Shift key and the recording state, sends one command and
// compares everything it may have changed, so a command that touches a mask it should leave alone
// also fails.
TEST_F(MainWindowPanels, StimulatorCommandsSendMasksFlagsAndMarks)
{
    // Shift widens the start of one output (16590, 16594) to all of them, but the mark still names
    // the chosen output. It makes no difference to 16592 or to the stop 16591. A mark is added
    // only by 16590 and only in state 2; in state 1 the same masks go out without one.
    const StimCommandRow rows[] = {
        {16590, 2, false, 2, 4, true, 0, "Out 3 Fired, ch= 67"},
        {16590, 2, true, 2, ALL_OUTPUTS, true, 0, "Out 3 Fired, ch= 67"},
        {16590, 2, false, 1, 4, true, 0, nullptr},
        {16590, 0, false, 2, 1, true, 0, "Out 1 Fired, ch= 65"},
        {16590, 31, false, 2, 1u << 31, true, 0, "Stim 32 Fired, ch= 96"},
        {16594, 1, false, 2, 2, true, 0, nullptr},
        {16594, 1, true, 2, ALL_OUTPUTS, true, 0, nullptr},
        {16592, 1, false, 2, ALL_OUTPUTS, false, 0, nullptr},
        {16592, 1, true, 2, ALL_OUTPUTS, false, 0, nullptr},
        {16595, 1, false, 2, ALL_OUTPUTS, true, 0, nullptr},
        {16591, 1, false, 2, 0, false, 2, nullptr},
        {16591, 1, true, 2, 0, false, 2, nullptr},
        {16593, 1, false, 2, 0, false, ALL_OUTPUTS, nullptr},
        // Outputs the 32-bit mask cannot address send nothing and add no mark.
        {16590, 33, false, 2, 0, false, 0, nullptr},
        {16594, 33, false, 2, 0, false, 0, nullptr},
        {16591, 33, false, 2, 0, false, 0, nullptr},
        // Nothing runs: no stop is kept.
        {16591, 1, false, 0, 0, false, 0, nullptr},
        {16593, 1, false, 0, 0, false, 0, nullptr},
    };
    // With 34 outputs both edges can be chosen: index 31 uses the top bit of the 32-bit mask, and
    // index 33 lies beyond it.
    GiveOutputs(34);
    ASSERT_TRUE(window->OnShowStimulatorPanel(true));
    CDataModule& module = doc->DataModule();
    CStimToolBarPanel& strip = *Peer::StimPanel(*window);
    for (const StimCommandRow& row : rows) {
        SCOPED_TRACE(::testing::Message()
                     << row.id << " output " << row.output << " shift " << row.shift << " state " << row.state);
        ASSERT_TRUE(strip.SelectOutput(row.output));
        const bool shift = row.shift;
        // The lambda copies shift, because the installed function stays in use after this pass of
        // the loop has ended.
        CKeyStateQuery::Set([shift](wxKeyCode key) { return shift && key == WXK_SHIFT; });
        DM::m_record(module).store(row.state != 0 ? CDataModule::RECORD_LIVE : 0);
        // Cleared for every row, so a mask left by the row before cannot pass for this row's
        // result.
        DM::m_dac_start_mask(module).store(0);
        DM::m_dac_start_flag(module).store(false);
        DM::m_dac_stop_mask(module).store(0);
        Peer::SetRecordingState(*window, row.state);
        // Taken before the command, since the trace keeps the marks of all earlier rows.
        const size_t marks = Count("CPlxDocument::AddOnlineMark:");
        // 16590 is the strip's button and arrives as a button event; the others are menu entries.
        Command(row.id, row.id == 16590 ? wxEVT_BUTTON : wxEVT_MENU);
        EXPECT_EQ(DM::m_dac_start_mask(module).load(), row.start_mask);
        EXPECT_EQ(DM::m_dac_start_flag(module).load(), row.start_flag);
        EXPECT_EQ(DM::m_dac_stop_mask(module).load(), row.stop_mask);
        // This finds the text anywhere in the trace, and the first two rows expect the same text.
        // The count below is what shows that this row added a line of its own.
        if (row.mark)
            EXPECT_TRUE(trace.Text().rfind(std::string("CPlxDocument::AddOnlineMark:") + row.mark) !=
                        std::string::npos);
        EXPECT_EQ(Count("CPlxDocument::AddOnlineMark:"), marks + (row.mark ? 1 : 0));
    }
    DM::m_record(module).store(0);
    Peer::SetRecordingState(*window, 0);
}

// The button collects the fields into the strip's copy, hands the copy to the document and
// reloads the strip from it, which checks the record; "Stop" leaves the strip as it is.
TEST_F(MainWindowPanels, ApplyHandsTheCollectedFieldsToTheDocument)
{
    GiveOutputs(2);
    ASSERT_TRUE(window->OnShowStimulatorPanel(true));
    CStimToolBarPanel& strip = *Peer::StimPanel(*window);
    // The second output is chosen so that the test can tell a write to the right record from a
    // write to the first one, which must keep its amplitude of 0.
    ASSERT_TRUE(strip.SelectOutput(1));
    auto* amplitude = static_cast<wxSpinCtrlDouble*>(strip.FindWindow(CStimToolBarPanel::ID_AMPLITUDE));
    auto* width = static_cast<wxSpinCtrlDouble*>(strip.FindWindow(CStimToolBarPanel::ID_WIDTH));
    auto* count = static_cast<wxSpinCtrl*>(strip.FindWindow(CStimToolBarPanel::ID_COUNT));
    amplitude->SetValue(2.5);
    // The field counts in thousandths of the record's unit: 10 typed here is stored as an on time
    // of 0.01.
    width->SetValue(10);
    count->SetValue(4);
    CKeyStateQuery::Set(nullptr);
    Command(16590, wxEVT_BUTTON);
    const CDacChannelSettings& stored = doc->GetDacSettingsVector()[1];
    EXPECT_FLOAT_EQ(stored.m_amplitude, 2.5f);
    EXPECT_FLOAT_EQ(stored.m_on_time, 0.01f);
    EXPECT_EQ(stored.m_num_pulses, 4);
    EXPECT_EQ(doc->GetDacSettingsVector()[0].m_amplitude, 0.0f);
    // The reload checked the strip's copy: the pulse count follows into the repeat count.
    EXPECT_EQ(strip.GetOutputs()[1].m_repeat_count, 4);
    // The reload after the button keeps the chosen output, unlike the refill after a settings
    // change, which goes back to the first output that is on.
    EXPECT_EQ(strip.GetCurrentOutput(), 1);

    amplitude->SetValue(1);
    // Stop neither collects the fields nor reloads them: the 1 just typed stays in the field, and
    // the document keeps the 2.5 applied before.
    Command(16591);
    EXPECT_EQ(amplitude->GetValue(), 1.0);
    EXPECT_FLOAT_EQ(doc->GetDacSettingsVector()[1].m_amplitude, 2.5f);
}

// The menu pops up on the strip; its entries travel as commands to the recording window.
TEST_F(MainWindowPanels, TheApplyMenuPopsUpOnTheStripAndItsEntriesReachTheWindow)
{
    GiveOutputs(3);
    ASSERT_TRUE(window->OnShowStimulatorPanel(true));
    CStimToolBarPanel& strip = *Peer::StimPanel(*window);
    ASSERT_TRUE(strip.SelectOutput(2));
    std::vector<int> ids;
    wxWindow* shown_on = nullptr;
    // The hook stands in for the real popup, which would wait for a user. It notes the entries and
    // then chooses Stop by sending the event to the window the menu was opened on, so the command
    // has to rise through the parents to reach the recording window.
    AppResources::InstallPopupMenuHook([&](wxWindow* on, wxMenu& menu, const wxPoint&) {
        shown_on = on;
        for (const wxMenuItem* item : menu.GetMenuItems())
            ids.push_back(item->GetId());
        wxCommandEvent choice(wxEVT_MENU, CStimToolBarPanel::ID_STOP);
        choice.SetEventObject(on);
        on->ProcessWindowEvent(choice);
    });
    // A stop is kept only while something runs. The module's record value is enough for that; the
    // window's own recording state is not touched here.
    DM::m_record(doc->DataModule()).store(CDataModule::RECORD_LIVE);
    DM::m_dac_stop_mask(doc->DataModule()).store(0);
    wxCommandEvent arrow(wxEVT_ZVO_MULTIBUTTON_DROP_TOGGLE, CStimToolBarPanel::ID_APPLY_BUTTON);
    wxWindow* button = strip.FindWindow(CStimToolBarPanel::ID_APPLY_BUTTON);
    arrow.SetEventObject(button);
    button->ProcessWindowEvent(arrow);
    // The hook refers to local variables of this test, so it must be removed before they go out of
    // scope.
    AppResources::InstallPopupMenuHook(nullptr);
    EXPECT_EQ(shown_on, &strip);
    // The order counts as well. GetMenuItems also returns separators, so the list shows that the
    // menu has none.
    EXPECT_EQ(ids, (std::vector<int>{16591, 16592, 16593, 16594, 16595, 16596}));
    // Output 2 was chosen, and 1 << 2 is 4: the entry acted on the strip's current output.
    EXPECT_EQ(DM::m_dac_stop_mask(doc->DataModule()).load(), 4u);
}

// "Edit..." opens the preferences on the stimulator page alone, after the toolbars' bits are
// recorded; OK hands the dialog's settings to the document, Cancel leaves it.
TEST_F(MainWindowPanels, StimulatorEditOpensTheStimulatorPageAndOnlyOkWritesBack)
{
    GiveOutputs(2);
    ASSERT_TRUE(window->OnShowStimulatorPanel(true));
    // 0x2 belongs to neither of the two panels shown here. It must survive when the window records
    // their bits, which gives 0x2 | 0x8 | 0x1.
    doc->SetToolbarVisibility(0x2);
    window->OnShowPVLoopPanel(true, true);
    // Cancel has to come first: it expects the amplitude still at 0, and the OK pass leaves 0.75
    // in the document.
    for (const int answer : {wxID_CANCEL, wxID_OK}) {
        SCOPED_TRACE(answer == wxID_OK ? "OK" : "Cancel");
        wxTEST_DIALOG(Command(16596), ExpectDriven<CPrefDialog>([&](CPrefDialog& dialog) {
                          EXPECT_EQ(dialog.GetTitle(), "Preferences Dialog");
                          EXPECT_EQ(dialog.m_page_mask, CPrefDialog::STIMULATOR_PAGE_BIT);
                          EXPECT_NE(dialog.m_stimulator_page, nullptr);
                          EXPECT_EQ(dialog.m_channel_page, nullptr);
                          EXPECT_EQ(dialog.m_notebook->GetPageCount(), 1u);
                          EXPECT_EQ(dialog.m_acquisition_settings.m_dac_settings.size(), 2u);
                          // The user picks the second output and types its amplitude.
                          CStimPrefPanel& page = *dialog.m_stimulator_page;
                          auto* outputs = static_cast<wxChoice*>(page.FindWindow(CStimPrefPanel::ID_OUTPUT));
                          outputs->SetSelection(1);
                          // SetSelection sends no event, so the page's handler is called by hand.
                          // It must run before the amplitude is typed, so that the value goes to
                          // the second output and not to the first.
                          page.StimulatorNumberChanged();
                          static_cast<wxSpinCtrlDouble*>(page.FindWindow(CStimPrefPanel::ID_AMPLITUDE))->SetValue(0.75);
                          return answer;
                      }));
        // The strip and the PV loop bar are shown.
        EXPECT_EQ(doc->ToolbarVisibility(), 0x2u | 0x8u | 0x1u);
        // Pending events are handled before the document and the strip are checked.
        zvotest::Settle();
        const float expected = answer == wxID_OK ? 0.75f : 0.0f;
        EXPECT_FLOAT_EQ(doc->GetDacSettingsVector()[1].m_amplitude, expected);
    }
    // The document's settings change refilled the strip.
    EXPECT_FLOAT_EQ(Peer::StimPanel(*window)->GetOutputs()[1].m_amplitude, 0.75f);
}

// The frame's stimulator command: nothing without outputs, a message when every output is
// off, and with an output on the strip comes and goes.
TEST_F(MainWindowPanels, TheFramesStimulatorCommandTogglesTheStripOfAnOutputThatIsOn)
{
    // Sent to the frame, not to the recording window as Command does, so this covers the frame's
    // own handler.
    const auto command = [&] {
        wxCommandEvent event(wxEVT_MENU, ID_STIM_PREFERENCES);
        event.SetEventObject(frame);
        frame->ProcessWindowEvent(event);
    };
    GiveOutputs(0);
    command();
    EXPECT_FALSE(window->IsStimPanelVisible());

    GiveOutputs(3);
    for (CDacChannelSettings& output : doc->GetDacSettingsVector())
        output.m_protocol = CDacChannelSettings::PROTOCOL_OFF;
    DialogRecord boxes;
    // The box is answered with OK, and its text is kept in boxes for the checks below.
    wxTEST_DIALOG(command(), ExpectBox(&boxes, wxOK));
    ASSERT_EQ(boxes.messages.size(), 1u);
    EXPECT_EQ(boxes.messages[0],
              "No Stimulators have been enabled. Please setup the stimulators in the Preferences Dialog.");
    EXPECT_FALSE(window->IsStimPanelVisible());

    // Only the third output is on, so the strip opens on "Out 3" and no message appears. The same
    // command then hides it again.
    doc->GetDacSettingsVector()[2].m_protocol = CDacChannelSettings::PROTOCOL_TRAIN;
    command();
    EXPECT_TRUE(window->IsStimPanelVisible());
    EXPECT_EQ(Peer::StimPanel(*window)->GetStimulatorName(), "Out 3");
    command();
    EXPECT_FALSE(window->IsStimPanelVisible());
}

TEST_F(MainWindowPanels, BarsRebuildTheirGridWhenShownAndStayShownAfterACancelledSetUp)
{
    window->OnShowPVLoopPanel(true, true);
    // A second show of a visible PV loop bar does not rebuild its grid, so the count stays at 1.
    // The OSB and blood-pressure bars below rebuild on every show: two calls give 2 and three
    // calls give 3.
    window->OnShowPVLoopPanel(true, true);
    EXPECT_TRUE(window->IsPVLoopPanelVisible());
    EXPECT_EQ(Count("CPVLoopBarPanel::UpdateFnGrid entered"), 1u);
    window->OnShowOSBPanel(true, true);
    window->OnShowOSBPanel(true, true);
    EXPECT_EQ(Count("COSBBarPanel::UpdateFnGrid entered"), 2u);
    window->OnShowBPPanel(0, true, true);
    window->OnShowBPPanel(3, true, true);
    window->OnShowBPPanel(3, true, true);
    EXPECT_EQ(Count("CBPBarPanel::UpdateFnGrid entered"), 3u);
    // The blood-pressure bars report a bit mask, one bit per bar index: bars 0 and 3 give 1 + 8 =
    // 9, and hiding bar 0 leaves 8.
    EXPECT_EQ(window->IsBPPanelVisible(), 9u);
    window->OnShowBPPanel(0, false, true);
    EXPECT_EQ(window->IsBPPanelVisible(), 8u);
    window->OnShowBPPanel(8, true, true); // no such bar
    EXPECT_EQ(window->IsBPPanelVisible(), 8u);

    // A set-up dialog cancelled leaves the bar shown with its grid rebuilt.
    wxTEST_DIALOG(window->OnShowBPPanel(5, true, false),
                  ExpectDriven<COnlinePVLoopSetupDlg>([](COnlinePVLoopSetupDlg&) { return wxID_CANCEL; }));
    // Bar 5 adds 1 << 5, which is 0x20, to the bit of bar 3. The last argument was false, which is
    // what opens the set-up dialog.
    EXPECT_EQ(window->IsBPPanelVisible(), 8u | 0x20u);
    // Hidden first, so that the next call has to show the bar again and its visibility proves
    // something.
    window->OnShowPVLoopPanel(false, true);
    wxTEST_DIALOG(window->OnShowPVLoopPanel(true, false),
                  ExpectDriven<COnlinePVLoopSetupDlg>([](COnlinePVLoopSetupDlg&) { return wxID_CANCEL; }));
    EXPECT_TRUE(window->IsPVLoopPanelVisible());
    wxTEST_DIALOG(window->OnShowOSBPanel(true, false),
                  ExpectDriven<COnlineOSBSetupDlg>([](COnlineOSBSetupDlg&) { return wxID_CANCEL; }));
    EXPECT_TRUE(window->IsOSBPanelVisible());
    EXPECT_FALSE(window->IsVoltmeterPanelVisible());
    EXPECT_FALSE(window->IsOnlineXYPanelVisible());
}

// The same show command leads to two panels: analysis type 1 shows the metabolic bar and leaves
// the splitter alone, while type 0 puts the cart panel into the splitter as its first window. The
// type is read when the panel is shown, so each part sets it beforehand.
TEST_F(MainWindowPanels, MetabolicDisplayFollowsTheAnalysisType)
{
    wxSplitterWindow& splitter = *Peer::Splitter(*window);
    CDataModule& module = doc->DataModule();
    module.GetDisplaySettings().m_metabolic_analysis_type = 1;
    window->OnShowMetabolicPanel(true, true);
    EXPECT_TRUE(Peer::MetabolicPanel(*window)->IsShown());
    EXPECT_TRUE(window->IsMetabolicPanelVisible());
    EXPECT_FALSE(splitter.IsSplit());
    window->OnShowMetabolicPanel(false, true);
    EXPECT_FALSE(window->IsMetabolicPanelVisible());

    module.GetDisplaySettings().m_metabolic_analysis_type = 0;
    window->OnShowMetabolicPanel(true, true);
    EXPECT_TRUE(splitter.IsSplit());
    EXPECT_EQ(splitter.GetWindow1(), Peer::MCPanel(*window));
    // 300 is the width of the cart panel alone. The positions below build on it: 300 + 400 = 700
    // with the first graph, and 300 + 350 = 650 with the second.
    EXPECT_EQ(splitter.GetSashPosition(), 300);
    EXPECT_TRUE(window->IsMetabolicPanelVisible());
    EXPECT_FALSE(Peer::MetabolicPanel(*window)->IsShown());
    window->OnShowMetabolicPanel(false, true);
    EXPECT_FALSE(splitter.IsSplit());
    EXPECT_FALSE(window->IsMetabolicMCPanelVisible());

    // The online graph adds its width; the sash is taken again after the set-up.
    COnlineMCGraphSetupData graph;
    graph.m_yaxes.resize(1);
    graph.m_graph_width = 400;
    DM::m_metabolic_graph_setup(module) = graph;
    window->OnShowMetabolicPanel(true, true);
    EXPECT_EQ(splitter.GetSashPosition(), 700);
    // Written straight into the module, so nothing tells the panel. The sash can move only once
    // the set-up button makes the panel read the set-up again.
    DM::m_metabolic_graph_setup(module).m_graph_width = 350;
    wxCommandEvent setup(wxEVT_BUTTON, COnlineMCPanel::ID_SETUP_BUTTON);
    auto* button = wxWindow::FindWindowById(COnlineMCPanel::ID_SETUP_BUTTON, Peer::MCPanel(*window));
    setup.SetEventObject(button);
    // The set-up button opens the set-up dialog; even after Cancel the panel takes the graph
    // set-up again and the window places the sash for it.
    const auto cancel = zvotest::ExpectDriven<CSubjectDialog>([](CSubjectDialog&) { return wxID_CANCEL; });
    wxTEST_DIALOG(button->ProcessWindowEvent(setup), cancel);
    EXPECT_EQ(splitter.GetSashPosition(), 650);
    Peer::MCPanel(*window)->SetupMetabolicBar(true);
    // Repeating the set-up and the sizing with the same graph must not move the sash, so the
    // graph's width is not added twice.
    window->UpdateMetabolicPanelsize();
    EXPECT_EQ(splitter.GetSashPosition(), 650);

    // The cart command without the flag opens the set-up dialog; Cancel keeps the panel in.
    window->OnShowMetabolicMCPanel(false, true);
    wxTEST_DIALOG(window->OnShowMetabolicMCPanel(true, false), cancel);
    EXPECT_TRUE(splitter.IsSplit());
    EXPECT_TRUE(window->IsMetabolicMCPanelVisible());
    window->OnShowMetabolicMCPanel(false, true);
    window->OnShowMetabolicMCPanel(true, true);
    EXPECT_TRUE(splitter.IsSplit());
    // Shown through this command, the panel gets its sash at 600, not at the 650 that the graph's
    // width gave above.
    EXPECT_EQ(splitter.GetSashPosition(), 600);

    window->OnShowPVLoopPanel(true, true);
    window->OnShowOSBPanel(true, true);
    // The two bars are shown just before, and the cart panel is still in, so that the return to
    // default settings has something to hide in each case.
    window->OnDefaultSettings();
    EXPECT_FALSE(window->IsMetabolicMCPanelVisible());
    EXPECT_FALSE(window->IsPVLoopPanelVisible());
    EXPECT_FALSE(window->IsOSBPanelVisible());
}

// Two sets of bits are tested. The view's flags use 0x08 for the PV loop bar, 0x10 for the strip
// and 0x04 for the metabolic panel. The document's toolbar word uses 0x1 for the strip and 0x8 for
// the PV loop bar, and there 0x10 hides the channel bar. The same number must not be carried from
// one to the other.
TEST_F(MainWindowPanels, ViewFlagsAndTheToolbarWordDecideThePanels)
{
    GiveOutputs(2);
    window->OnShowStimulatorPanel(true);
    doc->GetCurrentView().m_show_flags = 0x08;
    window->OnViewChanged();
    EXPECT_TRUE(window->IsPVLoopPanelVisible());
    EXPECT_FALSE(window->IsStimPanelVisible());
    EXPECT_FALSE(window->IsMetabolicPanelVisible());

    doc->GetCurrentView().m_show_flags = 0x14;
    window->OnViewChanged();
    EXPECT_FALSE(window->IsPVLoopPanelVisible());
    EXPECT_TRUE(window->IsStimPanelVisible());
    EXPECT_TRUE(window->IsMetabolicPanelVisible());

    // The chart needs a block with data to have channels, and the channel bar is checked on a
    // chart that has some.
    zvotest::FillMemoryBlocks(*doc, {{1000, 100}}, 1000);
    doc->SetCurrentViewIndex(0);
    window->OnAcqSettingsChanged();
    ASSERT_GT(window->GetChartPanel()->GetNumChannels(), 0);
    doc->SetToolbarVisibility(0x10 | 0x8);
    window->SetToolbarVisibility();
    EXPECT_FALSE(window->IsStimPanelVisible());
    EXPECT_TRUE(window->IsPVLoopPanelVisible());
    EXPECT_FALSE(window->IsChannelBarShown());

    doc->SetToolbarVisibility(0x1);
    window->SetToolbarVisibility();
    EXPECT_TRUE(window->IsStimPanelVisible());
    EXPECT_FALSE(window->IsPVLoopPanelVisible());
    EXPECT_TRUE(window->IsChannelBarShown());
    doc->SetToolbarVisibility(0x4);
    // This goes the other way: the window writes its panels' state into the word. 0x4 is kept and
    // 0x1 is added for the visible strip; the hidden PV loop bar and the shown channel bar add
    // nothing.
    window->UpdateToolbarVisibility();
    EXPECT_EQ(doc->ToolbarVisibility(), 0x4u | 0x1u);
}

// A start publishes the shown bars: their calculations run, the others' do not.
TEST_F(MainWindowPanels, ShownBarsDecideWhichCalculationsRun)
{
    CDataModule& module = doc->DataModule();
    // The fixture does not keep the enabled values, so the test saves all twelve and puts them
    // back at the end.
    std::vector<int> saved;
    for (int n = 0; n < 12; ++n)
        saved.push_back(module.GetOnlineData(n + 1).m_enabled);
    module.GetDisplaySettings().m_metabolic_analysis_type = 1;
    window->OnShowPVLoopPanel(true, true);
    // Bar 2 belongs to record 4, as the blood-pressure records begin at 2. The rows below also
    // check both ends of that range, 2 and 9, whose bars are hidden.
    window->OnShowBPPanel(2, true, true);
    window->OnShowMetabolicPanel(true, true);
    // A start already under way: the window publishes the bars and asks for nothing more.
    // The records are asked for by type: the PV loop 1, blood pressure 2 to 9, breath by
    // breath 10, the metabolic cart 11, vital signs 12.
    Peer::SetRecordingState(*window, 3);
    window->StartRecording(false);
    Peer::SetRecordingState(*window, 0);
    const struct
    {
        int online_data;
        int enabled;
    } rows[] = {{1, 1}, {2, 0}, {4, 1}, {9, 0}, {10, 1}, {11, 0}, {12, 0}};
    for (const auto& row : rows)
        EXPECT_EQ(module.GetOnlineData(row.online_data).m_enabled, row.enabled) << row.online_data;

    window->OnShowPVLoopPanel(false, true);
    window->OnShowOSBPanel(true, true);
    Peer::SetRecordingState(*window, 3);
    window->StartRecording(false);
    Peer::SetRecordingState(*window, 0);
    // A start also switches off what an earlier start switched on: record 1 was 1 after the first
    // start and is 0 now that its bar is hidden. The OSB bar switches on record 12.
    EXPECT_EQ(module.GetOnlineData(1).m_enabled, 0);
    EXPECT_EQ(module.GetOnlineData(12).m_enabled, 1);
    for (int n = 0; n < 12; ++n)
        module.GetOnlineData(n + 1).m_enabled = saved[size_t(n)];
}

// Presses the metabolic-cart panel's button as the user does: the event rises to the window.
void PressPanelButton(COnlineMCPanel& panel, int id)
{
    wxWindow* button = wxWindow::FindWindowById(id, &panel);
    // A failed ASSERT leaves only this helper. The calling test goes on, with the failure already
    // recorded.
    ASSERT_NE(button, nullptr);
    wxCommandEvent press(wxEVT_BUTTON, id);
    press.SetEventObject(button);
    button->ProcessWindowEvent(press);
}

// The texts the window handed to a running recording, in order.
std::vector<wxString> QueuedMarkTexts(CDataModule& module)
{
    // The queue is read and not emptied, so within one test the texts of earlier presses stay in
    // front of the new ones.
    std::vector<wxString> texts;
    for (const auto& request : DM::m_mark_queue(module))
        texts.push_back(request.text);
    return texts;
}

TEST_F(MainWindowPanels, PanelMarksGoToAddMarkWithThePanelsText)
{
    COnlineMCPanel& panel = *Peer::MCPanel(*window);
    CDataModule& module = doc->DataModule();
    Peer::SetRecordingState(*window, 2);
    panel.m_mark_combo->SetValue(wxT("Warm up"));
    PressPanelButton(panel, COnlineMCPanel::ID_MARK_BUTTON);
    // Pressing Enter in the box is the second way to add the mark, so the same text is expected
    // twice, in the trace and in the queue.
    wxCommandEvent enter(wxEVT_TEXT_ENTER, COnlineMCPanel::ID_MARK_COMBO);
    enter.SetEventObject(panel.m_mark_combo);
    panel.m_mark_combo->ProcessWindowEvent(enter);
    Peer::SetRecordingState(*window, 0);
    // The "\n" makes the count miss any line where something follows the text, such as a channel
    // suffix.
    EXPECT_EQ(Count("CProMainWindow::OnAddMcPanelMark: Warm up\n"), 2u);
    // The panel's box keeps its text and gets no channel suffix.
    EXPECT_EQ(panel.m_mark_combo->GetValue(), wxT("Warm up"));
    EXPECT_EQ(QueuedMarkTexts(module), (std::vector<wxString>{wxT("Warm up"), wxT("Warm up")}));
}

// The button has three ways to go: a value in the field is marked at once, an empty value of 0
// during a recording opens a text box, and while idle a table is offered. The first two put texts
// in the queue, the last writes marks into the block.
TEST_F(MainWindowPanels, LactateButtonByFieldValueAndState)
{
    COnlineMCPanel& panel = *Peer::MCPanel(*window);
    // A value in the field is marked at once.
    CDataModule& module = doc->DataModule();
    panel.m_lactate_value->SetValue(4.2);
    Peer::SetRecordingState(*window, 2);
    PressPanelButton(panel, COnlineMCPanel::ID_ADD_LACTATE_BUTTON);
    EXPECT_TRUE(trace.Holds("CProMainWindow::OnAddLactateMark: Lactate = 4.2 mmol/L\n"));

    // Without one a running recording asks; the answer stays as typed.
    panel.m_lactate_value->SetValue(0);
    wxString caption;
    wxTEST_DIALOG(PressPanelButton(panel, COnlineMCPanel::ID_ADD_LACTATE_BUTTON),
                  zvotest::ExpectDriven<wxTextEntryDialog>([&](wxTextEntryDialog& dialog) {
                      caption = dialog.GetTitle();
                      // A comma is typed on purpose: the answer goes into the mark as text and is
                      // not turned into a number, so "3,5" comes out unchanged.
                      dialog.SetValue(wxT("3,5"));
                      return wxID_OK;
                  }));
    EXPECT_EQ(caption, wxT("Set Lactate"));
    EXPECT_EQ(QueuedMarkTexts(module),
              (std::vector<wxString>{wxT("Lactate = 4.2 mmol/L"), wxT("Lactate = 3,5 mmol/L")}));

    // While idle the table's rows become marks at their times in the last block.
    Peer::SetRecordingState(*window, 0);
    zvotest::FillMemoryBlocks(*doc, {{100, 20000}}, 100);
    // The reference is taken after the block is filled, because it points into the last block.
    // Filling the memory again would leave it pointing at the wrong marks or at none.
    auto& marks = DM::m_block_list(doc->DataModule()).back()->m_marks;
    const size_t before = marks.size();
    wxTEST_DIALOG(PressPanelButton(panel, COnlineMCPanel::ID_ADD_LACTATE_BUTTON),
                  zvotest::ExpectDriven<CAddLactateDataDialog>([](CAddLactateDataDialog& dialog) {
                      // The columns are minutes, seconds and value. At 100 samples a second, 1 min
                      // 30 s is sample 9000. The second row leaves the minutes empty, which counts
                      // as 0, so 20 s is sample 2000.
                      dialog.m_grid->SetCellValue(0, 0, wxT("1"));
                      dialog.m_grid->SetCellValue(0, 1, wxT("30"));
                      dialog.m_grid->SetCellValue(0, 2, wxT("4.5"));
                      dialog.m_grid->SetCellValue(1, 1, wxT("20"));
                      dialog.m_grid->SetCellValue(1, 2, wxT("2"));
                      return wxID_OK;
                  }));
    ASSERT_EQ(marks.size(), before + 2);
    // The rows were typed with the later time first, but the marks come out in time order: the one
    // at 20 s stands before the one at 90 s.
    EXPECT_EQ(marks[before].m_text, wxT("Lactate = 2 mmol/L"));
    EXPECT_EQ(marks[before].m_sample_index, 2000);
    EXPECT_EQ(marks[before + 1].m_text, wxT("Lactate = 4.5 mmol/L"));
    EXPECT_EQ(marks[before + 1].m_sample_index, 9000);

    wxTEST_DIALOG(PressPanelButton(panel, COnlineMCPanel::ID_ADD_LACTATE_BUTTON),
                  zvotest::ExpectDriven<CAddLactateDataDialog>([](CAddLactateDataDialog& dialog) {
                      // A complete row is entered before Cancel, so the unchanged number of marks
                      // is due to the answer and not to an empty table.
                      dialog.m_grid->SetCellValue(0, 1, wxT("40"));
                      dialog.m_grid->SetCellValue(0, 2, wxT("3"));
                      return wxID_CANCEL;
                  }));
    EXPECT_EQ(marks.size(), before + 2);
}

} // namespace
