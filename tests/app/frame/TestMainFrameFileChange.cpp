// What follows a change of file, settings or hardware: the title, the one refresh, the
// hardware search, the save prompt, the analysis dialogs by the recording state, and the
// crash report handed to the mail program.
#include "../../base/datamodule/DataModuleTestPeer.h"
#include "FakeMailProgram.h"
#include "FrameTestSupport.h"
#include "MainFrameTestPeer.h"

#include "CEEGDisplay.h"
#include "CProMainWindow.h"
#include "CScopeWindow.h"
#include "CMainWinChView.h"
#include "CPlxDocument.h"
#include "CUsbHostProvider.h"
#include "CUsbModelTable.h"
#include "CVideoPlaybackPanel.h"
#include "MainFrameIds.h"
#include "MainFramePictures.h"
#include "SimUsbHost.h"
#include "SimZvo560Unit.h"
#include "wxEmail.h"

#include <wx/aui/auibar.h>
#include <wx/choice.h>
#include <wx/dialog.h>
#include <wx/mediactrl.h>
#include <wx/menu.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/utils.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

using zvotest::AppEnvironment;
using zvotest::DialogRecord;
using zvotest::ExpectBox;
using zvotest::FakeMailProgram;
using zvotest::TraceFile;
using FramePeer = CMainFrameTestPeer;

// Fixture message for the sender test, with one value for each thing the text must get right: two
// recipients to join with a comma, a body with characters outside ASCII, and an attachment path
// that must not exist, because the expected text ends with a note naming it.
wxMailMessage TwoRecipientMessage()
{
    wxMailMessage message;
    message.m_to.Add(wxT("lab@example.org"));
    message.m_to.Add(wxT("desk@example.org"));
    message.m_from = wxT("me@example.org");
    message.m_subject = wxT("Run 7");
    // The literal holds UTF-8 bytes, so it goes through FromUTF8; a plain conversion would depend
    // on the locale. The body's own last line break stays, which is why a blank line stands before
    // the note in the expected text.
    message.m_body = wxString::FromUTF8("Grüße\nline two\n");
    message.m_attachments.Add(wxT("/tmp/not-sent.txt"));
    return message;
}

TEST(MailSender, TheMessageGoesToTheProgramFromAPrivateFileThatIsRemoved)
{
    zvotest::TempDir folder;
    struct Row
    {
        int status;
        bool sent;
    };
    // Exit status 0 counts as sent, 3 as not sent. The checks that follow are the same for both
    // rows: a program that fails must still have received the whole message, and the file must be
    // gone afterwards.
    for (const Row& row : {Row{0, true}, Row{3, false}}) {
        SCOPED_TRACE(row.status);
        FakeMailProgram program(folder.Path(), row.status);
        EXPECT_EQ(wxEmail::Send(TwoRecipientMessage(), wxString(), program.Command()), row.sent);
        ASSERT_TRUE(program.Ran());
        EXPECT_EQ(program.Input(), "To: lab@example.org, desk@example.org\nFrom: me@example.org\nSubject: Run 7\n"
                                   "MIME-Version: 1.0\nContent-Type: text/plain; charset=utf-8\n"
                                   "Content-Transfer-Encoding: 8bit\n\nGrüße\nline two\n\n"
                                   "The file /tmp/not-sent.txt was not found and is not attached.\n");
        // With sendmail-style programs -t takes the recipients from the message's headers, so the
        // To line checked above is what addresses the mail.
        EXPECT_EQ(program.Arguments(), "-t\n");
        // Mode 600 lets only the owner read or write the file while the program runs.
        EXPECT_EQ(program.Mode(), "600\n");
        // An empty path would also make wxFileExists return false, so the removal check below
        // means something only after this one.
        EXPECT_FALSE(program.InputPath().empty());
        EXPECT_FALSE(wxFileExists(program.InputPath())) << program.InputPath();
    }
    // A program that is not there.
    EXPECT_FALSE(wxEmail::Send(TwoRecipientMessage(), wxString(), folder.Path() + wxT("/no-such-program -t")));
    EXPECT_FALSE(wxEmail::Send(TwoRecipientMessage(), wxString(), wxString()));
}

TEST(MailSender, WithoutSenderTheUsersAddressAndWithoutRecipientsAnEmptyToLine)
{
    // No recipient, sender or body is set. The To line stays with nothing after it, the sender
    // comes from wxGetEmailAddress at run time because it differs by machine, and the text ends at
    // the blank line after the headers. No program runs here.
    wxMailMessage message;
    message.m_subject = wxT("s");
    EXPECT_EQ(wxEmail::MessageText(message), "To: \nFrom: " + zvotest::Utf8(wxGetEmailAddress()) +
                                                 "\nSubject: s\nMIME-Version: 1.0\nContent-Type: text/plain; "
                                                 "charset=utf-8\nContent-Transfer-Encoding: 8bit\n\n");
}

// Gives each test a new main frame on the application's one document. That document outlives the
// test, so SetUp copies the settings a test may change and TearDown puts them back; a test that
// changes other document state has to restore it itself.
class MainFrameFileChange : public ::testing::Test
{
protected:
    // The copies are taken before MakeFrame, so nothing the new frame does to the document can end
    // up in them.
    void SetUp() override
    {
        doc = wxGetApp().GetDocument();
        saved_word = doc->ToolbarVisibility();
        saved_views = doc->MainWindowViews();
        saved_current = doc->CurrentViewIndex();
        MakeFrame();
    }
    void TearDown() override
    {
        // The frame goes first, so that no window of it is left to react while the document's
        // state is put back below.
        delete frame;
        frame = nullptr;
        CDataModule& module = doc->DataModule();
        // Recorded time, changed flags and record bits are set directly by the tests. Left over,
        // they would let the next test start with unsaved data or in the middle of a recording.
        CDataModuleTestPeer::m_total_recorded_time(module) = 0;
        CDataModuleTestPeer::m_changed_flags(module) = 0;
        CDataModuleTestPeer::m_record(module).store(0);
        doc->SetCrashed(false);
        doc->SetCrashDataFile({});
        // Tests replace the USB host with a bus of their own, so the units are set again here, and
        // the model table goes back to the copy made with the fixture.
        zvotest::UseTheEnvironmentsUnits(*doc);
        CUsbModelTable::SetCurrent(m_table);
        doc->SetToolbarVisibility(saved_word);
        // The views go back before the index that selects one of them.
        doc->SetViews(saved_views);
        doc->SetCurrentViewIndex(saved_current);
        doc->SetCrashed(false);
        doc->SetFileName({});
        zvotest::Settle();
    }
    void MakeFrame()
    {
        frame = zvotest::NewMainFrame(wxGetApp(), wxSize(900, 600));
        wxGetApp().GetDocument()->SetFrame(frame);
    }
    // Puts a simulated bus with this many units in place and lets the data module search it. The
    // frame's own FindHardware is not involved, so the title and the Settings menu are not brought
    // up to date by this call. The count found is not used.
    void Attach(int units)
    {
        auto bus = std::make_shared<SimUsbHost>();
        SimZvo560Unit::BuildBus(*bus, units);
        CUsbHostProvider::Set(bus);
        int count = -1;
        doc->DataModule().FindDevices(count, false);
    }
    // Sets recorded time and changed flags together: 2.0 and 1 for unsaved data, zero for both
    // otherwise. The prompt test checks that IsFileChanged then gives the same answer.
    void UnsavedData(bool unsaved)
    {
        CDataModuleTestPeer::m_total_recorded_time(doc->DataModule()) = unsaved ? 2.0 : 0.0;
        CDataModuleTestPeer::m_changed_flags(doc->DataModule()) = unsaved ? 1 : 0;
    }
    // Returns the manager's own pane entry, so Show() on the result changes the layout data
    // itself. For a name the manager does not know, wxAUI returns its null pane, whose window is
    // null; the tests cast and use that window, so the names must match exactly.
    wxAuiPaneInfo& Pane(const char* name) { return frame->GetAuiManager().GetPane(wxString::FromUTF8(name)); }

    AppEnvironment environment;
    // Declared after environment because its path needs the environment's folder; members are
    // built in the order of their declaration.
    TraceFile trace{environment.Cwd() + wxT("/file-change.log")};
    CPlxDocument* doc = nullptr;
    CMainFrame* frame = nullptr;
    uint64_t saved_word = 0;
    std::vector<CMainWinChView> saved_views;
    int saved_current = 0;
    // Copied when the fixture is built, before SetUp runs and before a test attaches units.
    CUsbModelTable m_table = CUsbModelTable::GetCurrent();
};

TEST_F(MainFrameFileChange, TitleNamesTheFileTheUnitsAndTheSettings)
{
    struct Row
    {
        int units;
        const char* file;
        const char* settings;
        const char* title;
    };
    // Each unit adds its name and a space, so one unit leaves two spaces before the dash, and no
    // unit gives "None". Files and settings lose folder and extension: "/data/Run 1.zvodata"
    // becomes "Run 1". The rows share one frame, so the last one also shows that the title returns
    // to "Untitled" once the file name is empty.
    const Row rows[] = {
        {0, "", "", "Untitled - None - None - Plurimond"},
        {1, "", "", "Untitled - ZVO560  - None - Plurimond"},
        {2, "/data/Run 1.zvodata", "", "Run 1 - ZVO560 ZVO560  - None - Plurimond"},
        {1, "", "/any/folder/Lab 2.zvoset", "Untitled - ZVO560  - Lab 2 - Plurimond"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.title);
        Attach(row.units);
        FramePeer::SetFileNames(*frame, wxString::FromUTF8(row.file), wxString::FromUTF8(row.settings));
        frame->UpdateTitle();
        EXPECT_EQ(frame->GetTitle(), wxString::FromUTF8(row.title));
        // Only the title is shortened; the document holds the full path.
        EXPECT_EQ(doc->GetFileName(), wxString::FromUTF8(row.file));
    }
}

TEST_F(MainFrameFileChange, TheRefreshForgetsTheVideoClearsTheVideoBitsAndBindsTheEEGDisplay)
{
    auto* video = static_cast<CVideoPlaybackPanel*>(Pane("Video Playback").window);
    auto* eeg = static_cast<CEEGDisplay*>(Pane("EEG").window);
    // A loaded medium and a shown pane are faked here, so that the empty values after the refresh
    // can only come from the refresh.
    video->m_loaded_file = wxT("/media/old.mp4");
    video->m_media_loaded = true;
    Pane("Video Playback").Show();
    eeg->m_document = nullptr;
    // The word starts as 0x1940. The refresh must clear 0x100 and 0x800 and leave 0x1000; bit 0x40
    // is what brings up the EEG pane.
    doc->SetToolbarVisibility(0x40 | 0x100 | 0x800 | 0x1000);
    frame->OnFileChanged();
    EXPECT_TRUE(video->m_loaded_file.empty());
    EXPECT_FALSE(video->m_media_loaded);
    EXPECT_FALSE(Pane("Video Playback").IsShown());
    EXPECT_FALSE(frame->IsVideoPlaybackPaneShown());
    EXPECT_TRUE(frame->IsEEGPaneShown());
    EXPECT_EQ(eeg->m_document, doc);
    EXPECT_EQ(doc->ToolbarVisibility() & (0x100 | 0x800), 0u);
    EXPECT_TRUE(doc->ToolbarVisibility() & 0x1000);
    EXPECT_TRUE(Pane("EEG").IsShown());
    // The view must hold the layout as it is after the panes were shown and hidden. A perspective
    // saved earlier in the refresh would differ from the manager's present one.
    EXPECT_EQ(doc->GetCurrentView().m_voltmeter_perspective, frame->GetAuiManager().SavePerspective());
    EXPECT_TRUE(trace.Holds("CMainFrame::OnFileChanged enter \n"));
    EXPECT_TRUE(trace.Holds("CMainFrame::OnFileChanged exit \n"));
    // With the EEG pane shown, a second refresh reloads its montages.
    ASSERT_FALSE(eeg->m_montages.empty());
    doc->DataModule().GetEEGMontageData()[0].m_title = wxT("Reloaded");
    // The display keeps its own copy of the montages. Without this check the one after the refresh
    // could pass with no reload at all.
    EXPECT_NE(eeg->m_montages[0].m_title, wxT("Reloaded"));
    frame->OnFileChanged();
    EXPECT_EQ(eeg->m_montages[0].m_title, wxT("Reloaded"));
    // The choice box has its own strings, so it has to be filled again along with the list.
    EXPECT_EQ(eeg->m_montage_choice->GetString(0), wxT("Reloaded"));
}

TEST_F(MainFrameFileChange, FindHardwareRebuildsTheSettingsMenuOnlyForAnotherModel)
{
    struct Row
    {
        int units;
        bool rebuilt;
    };
    // No unit, then one (model 17 instead of none), then the same model again.
    Attach(0);
    for (const Row& row : {Row{1, true}, Row{1, false}}) {
        SCOPED_TRACE(row.rebuilt);
        auto bus = std::make_shared<SimUsbHost>();
        SimZvo560Unit::BuildBus(*bus, row.units);
        CUsbHostProvider::Set(bus);
        // Each pass has its own log; otherwise the menu line written in the first pass could be
        // found in the second, where it must be missing.
        TraceFile pass(environment.Cwd() + (row.rebuilt ? wxT("/first.log") : wxT("/again.log")));
        frame->FindHardware();
        EXPECT_EQ(doc->DataModule().GetDeviceModelNumber(), 17);
        EXPECT_EQ(pass.Holds("CMainFrame::UpdateSettingsMenu \t"), row.rebuilt);
        EXPECT_TRUE(pass.Holds("CMainFrame::OnFileChanged exit \n"));
        EXPECT_EQ(frame->GetTitle(), "Untitled - ZVO560  - None - Plurimond");
    }
}

// The prompt returns false when a save was asked for and did not complete; the frame's save
// is not built yet, so every save asked for fails here.
TEST_F(MainFrameFileChange, SavePromptAsATable)
{
    // `ask` is the reverse of the argument passed: SaveExistingFileIfNeeded(true) saves without a
    // question. `question` and `save_tried` tell apart the ways to the same result.
    struct Row
    {
        const char* name;
        bool unsaved;
        bool ask;
        int answer;
        bool question;
        bool save_tried;
        bool result;
    };
    const Row rows[] = {
        {"nothing unsaved", false, true, wxYES, false, false, true},
        {"nothing unsaved, no question", false, false, wxYES, false, false, true},
        {"No discards", true, true, wxNO, true, false, true},
        {"Yes and the save fails", true, true, wxYES, true, true, false},
        {"without asking and the save fails", true, false, wxYES, false, true, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        UnsavedData(row.unsaved);
        CNotBuiltReport::ForgetShown();
        TraceFile pass(environment.Cwd() + wxT("/prompt.log"));
        DialogRecord boxes;
        // Starts as the opposite of what is expected, so a call that never assigned it would fail
        // the row.
        bool result = !row.result;
        // Both boxes are optional because the rows differ in how many appear. When nothing is
        // asked, a box from the failing save would take the first expectation, so the recorded
        // text decides below which box it was.
        wxTEST_DIALOG(result = frame->SaveExistingFileIfNeeded(!row.ask), ExpectBox(&boxes, row.answer).Optional(),
                      ExpectBox(&boxes, wxOK).Optional());
        EXPECT_EQ(result, row.result);
        const bool asked = !boxes.messages.empty() && boxes.messages[0] == "Would you like to Save the Current File?";
        EXPECT_EQ(asked, row.question);
        if (asked) {
            EXPECT_EQ(boxes.captions[0], "Save File");
        }
        // The trace shows that the save was entered even though it fails; the return value alone
        // could not tell that from a refusal.
        EXPECT_EQ(pass.Holds("CMainFrame::SaveFile"), row.save_tried);
        // The unsaved data stay as they were.
        EXPECT_EQ(doc->DataModule().IsFileChanged(), row.unsaved);
    }
}

TEST_F(MainFrameFileChange, AFailedSaveKeepsTheSettingFromBeingLoaded)
{
    const wxString folder = environment.Home() + wxT("/lab");
    wxMkdir(folder);
    // A real settings file is written first, so that the setting is not missing merely because
    // there was nothing to load.
    ASSERT_EQ(doc->SaveFile(folder + wxT("/Heart.zvoset"), true, false), 0);
    // The temporary wxFFile closes at the end of this statement, so the group file is complete on
    // disk before the document is pointed at it.
    wxFFile(folder + wxT("/lab.zvogrp"), "w")
        .Write(wxT("BEGIN_SETTING_GROUP:\nCardio^Heart.zvoset^\nEND_SETTING_GROUP:\n"));
    doc->DataModule().SetCurrentSettingList(folder + wxT("/lab.zvogrp"));
    // The menu has to be rebuilt from the new list before ID_SETTING_FIRST stands for the Heart
    // entry.
    frame->UpdateSettingsMenu();
    UnsavedData(true);
    DialogRecord boxes;
    wxCommandEvent choose(wxEVT_MENU, ID_SETTING_FIRST);
    // The save question is required here, not optional: loading a setting over unsaved data
    // without asking fails the test.
    wxTEST_DIALOG(frame->ProcessWindowEvent(choose), ExpectBox(&boxes, wxYES), ExpectBox(&boxes, wxOK).Optional());
    EXPECT_TRUE(frame->GetSettingsFileName().empty());
    EXPECT_TRUE(doc->DataModule().IsFileChanged());
    // TearDown does not reset the setting list, so the shared document would carry it into the
    // next test.
    doc->DataModule().SetCurrentSettingList(wxString());
}

TEST_F(MainFrameFileChange, AnalysisDialogsHideWhileRecordingAndTheEEGMontagesFollow)
{
    // The refresh closes open analysis dialogs, so the EEG pane comes up first.
    doc->SetToolbarVisibility(0x40);
    frame->OnFileChanged();
    ASSERT_TRUE(frame->IsEEGPaneShown());
    auto* eeg = static_cast<CEEGDisplay*>(Pane("EEG").window);
    // The dialogs are children of the frame but owned here. They are destroyed when the test body
    // ends, before TearDown deletes the frame, and a destroyed child leaves its parent's list, so
    // none is deleted twice.
    std::vector<std::unique_ptr<wxDialog>> dialogs;
    const int types[] = {0, 1, 4};
    for (int type : types) {
        dialogs.push_back(std::make_unique<wxDialog>(frame, wxID_ANY, wxT("analysis")));
        frame->SetAnalysisDialog(type, dialogs.back().get());
        dialogs.back()->Show();
    }
    // Recording comes first, so the second pass shows that hidden dialogs come back. The montage
    // title differs between the passes, which proves a reload in both.
    for (bool recording : {true, false}) {
        SCOPED_TRACE(recording);
        const wxString title = recording ? wxT("While recording") : wxT("Stopped");
        doc->DataModule().GetEEGMontageData()[0].m_title = title;
        FramePeer::SetRecording(*frame, recording);
        frame->UpdateAdvancedWindows();
        for (const auto& dialog : dialogs)
            EXPECT_EQ(dialog->IsShown(), !recording);
        // The EEG window reloaded its montages.
        ASSERT_FALSE(eeg->m_montages.empty());
        EXPECT_EQ(eeg->m_montages[0].m_title, title);
    }
    // The frame was given plain pointers, so they are taken back before the dialogs are destroyed.
    for (int type : types)
        frame->SetAnalysisDialog(type, nullptr);
}

TEST_F(MainFrameFileChange, ViewItemsFollowRecordedTimeScopeRecordingAndOutputs)
{
    struct Row
    {
        double recorded;
        bool scope_recording;
        int outputs;
        bool analysis;
        bool stimulator;
    };
    // Analysis needs recorded time and no scope recording in progress; the stimulator item needs
    // only an output. The third row has 3 recorded and 2 outputs while the scope records, so
    // analysis is off and the stimulator on.
    const Row rows[] = {
        {0, false, 0, false, false}, {3, false, 0, true, false}, {3, true, 2, false, true}, {0, false, 1, false, true}};
    CDataModule& module = doc->DataModule();
    CAcquisitionSettings& settings = doc->GetAcquisitionSettings();
    // These settings belong to the shared document and TearDown does not restore them, so the test
    // keeps the old values itself.
    const int mode = settings.m_acquisition_mode;
    const int outputs = settings.m_num_dac_available;
    wxMenuBar* bar = frame->GetMenuBar();
    for (const Row& row : rows) {
        // Packs the row into one number for the failure message: 3 recorded, scope recording and 2
        // outputs give 3 + 10 + 200 = 213. The four rows give 0, 3, 213 and 100.
        SCOPED_TRACE(row.recorded + row.scope_recording * 10 + row.outputs * 100);
        CDataModuleTestPeer::m_total_recorded_time(module) = row.recorded;
        CDataModuleTestPeer::m_record(module).store(row.scope_recording ? 0x11 : 0);
        settings.m_acquisition_mode = row.scope_recording ? 1 : 0;
        settings.m_num_dac_available = row.outputs;
        frame->EnableMenuItems();
        EXPECT_EQ(bar->IsEnabled(ID_ANALYSIS_CLICK), row.analysis);
        EXPECT_EQ(bar->IsEnabled(ID_FFT_WINDOW_CLICK), row.analysis);
        EXPECT_EQ(bar->IsEnabled(ID_STIM_PREFERENCES), row.stimulator);
        EXPECT_TRUE(bar->IsEnabled(ID_MAIN_WINDOW_CLICK));
    }
    settings.m_acquisition_mode = mode;
    settings.m_num_dac_available = outputs;
}

// ---- Recording state.

bool ToolShows(wxAuiToolBar* toolbar, int id, const char* const* xpm)
{
    // Compares the tool's picture with the XPM by pixels, since the bitmaps are separate objects.
    // The id must belong to a tool on the bar, as FindTool returns null otherwise.
    const wxImage shown = toolbar->FindTool(id)->GetBitmapBundle().GetBitmap(wxDefaultSize).ConvertToImage();
    const wxImage picture = wxBitmap(xpm).ConvertToImage();
    // The sizes are compared first, so memcmp runs only over buffers of equal length. wxImage
    // keeps three bytes a pixel: 16 by 16 makes 768. A mask or alpha channel is not compared.
    return shown.GetSize() == picture.GetSize() &&
           std::memcmp(shown.GetData(), picture.GetData(), size_t(shown.GetWidth()) * shown.GetHeight() * 3) == 0;
}

// One step of the sequence in the test below: the record bits to set, then what the toolbar, the
// menus and the analysis dialog must show.
struct RecordingStateRow
{
    const char* name;
    int record_bits; // 0 for a stop
    const char* const* record_picture;
    const char* const* preview_picture;
    bool preview_enabled;
    bool idle;
};

TEST_F(MainFrameFileChange, StartsAndStopsFollowTheStateTable)
{
    // The order matters, as each row starts from the state the one before left. Saving entered
    // from a preview keeps the stop picture on the preview tool, while saving entered from a stop
    // shows the normal preview picture; the bits are 0x11 both times.
    const RecordingStateRow rows[] = {
        {"stop without a start", 0, record_xpm, preview_xpm, true, true},
        {"preview", 0x10, record_xpm, stop_xpm, true, false},
        {"saving after the preview keeps the preview picture", 0x11, stop_xpm, stop_xpm, false, false},
        {"stop", 0, record_xpm, preview_xpm, true, true},
        {"saving", 0x11, stop_xpm, preview_xpm, false, false},
        {"stop after saving", 0, record_xpm, preview_xpm, true, true},
    };
    wxAuiToolBar* tools = frame->GetMainToolBar();
    wxMenuBar* bar = frame->GetMenuBar();
    auto dialog = std::make_unique<wxDialog>(frame, wxID_ANY, wxT("analysis"));
    frame->SetAnalysisDialog(0, dialog.get());
    dialog->Show();
    for (const RecordingStateRow& row : rows) {
        SCOPED_TRACE(row.name);
        // No acquisition runs here, so the test sets the bits itself before it tells the frame.
        CDataModuleTestPeer::m_record(doc->DataModule()).store(row.record_bits);
        // Kept only to compare addresses after the call. A stop replaces this menu, so the pointer
        // must not be followed afterwards.
        const wxMenu* advanced = bar->GetMenu(5);
        // The low bit tells a start that saves from a preview: 0x10 & 1 passes false, 0x11 & 1
        // passes true.
        if (row.idle)
            frame->OnRecordingStopped(false);
        else
            frame->OnRecordingStarted(row.record_bits & 0x1);
        EXPECT_EQ(frame->IsRecording(), !row.idle);
        EXPECT_TRUE(ToolShows(tools, ID_START, row.record_picture));
        EXPECT_TRUE(ToolShows(tools, ID_PREVIEW, row.preview_picture));
        // During a preview the tool shows the stop picture and must stay usable; while saving it
        // is disabled.
        EXPECT_EQ(tools->GetToolEnabled(ID_PREVIEW), row.preview_enabled);
        for (int id : {int(wxID_NEW), int(wxID_OPEN), int(wxID_SAVE), int(ID_MARKS_CLICK)})
            EXPECT_EQ(tools->GetToolEnabled(id), row.idle) << id;
        // The menu at position 2 is the one that stays usable during an acquisition.
        for (size_t k = 0; k < bar->GetMenuCount(); ++k)
            EXPECT_EQ(bar->IsEnabledTop(k), row.idle || k == 2) << k;
        EXPECT_EQ(dialog->IsShown(), row.idle);
        // A stop rebuilds the Advanced menu.
        EXPECT_EQ(bar->GetMenu(5) != advanced, row.idle);
    }
    CDataModuleTestPeer::m_record(doc->DataModule()).store(0);
    frame->SetAnalysisDialog(0, nullptr);
}

TEST_F(MainFrameFileChange, SwitchingBackToTheMainWindowWhileAcquiring)
{
    CDataModuleTestPeer::m_record(doc->DataModule()).store(0x11);
    wxMenuBar* bar = frame->GetMenuBar();
    // Already in the main window: the Advanced menu is left alone.
    frame->SwitchtoMainWindow();
    // Proves that the menu was still enabled, so that the disabled state found below comes from
    // the second call, the one that really changes windows.
    EXPECT_TRUE(bar->IsEnabledTop(5));
    FramePeer::SetWindowMode(*frame, 2);
    // Shown by hand, because otherwise the check that the switch hides it could pass on a window
    // that was never visible.
    frame->GetScopeWindow()->Show();
    frame->SwitchtoMainWindow();
    EXPECT_EQ(frame->GetWindowMode(), 0);
    EXPECT_FALSE(bar->IsEnabledTop(5));
    EXPECT_FALSE(frame->GetScopeWindow()->IsShown());
    EXPECT_TRUE(frame->GetMainWindow()->IsShown());
}

// The test program's media control has no playback engine, so every medium goes to the
// default application; only while acquiring does it leave a mark with its full path.
TEST_F(MainFrameFileChange, AMediumThatCannotPlayOpensElsewhereAndIsMarkedWhileAcquiring)
{
    CDataModuleTestPeer::m_media_file(doc->DataModule()) = wxT("/media/clip.mp4");
    for (bool acquiring : {false, true}) {
        SCOPED_TRACE(acquiring);
        TraceFile pass(environment.Cwd() + wxT("/media.log"));
        CDataModuleTestPeer::m_record(doc->DataModule()).store(acquiring ? 0x11 : 0);
        environment.launched.clear();
        // The event is sent by hand in place of one from the media control, so the handler runs
        // without real playback.
        wxMediaEvent loaded(wxEVT_MEDIA_LOADED, ID_MEDIA_CTRL);
        frame->ProcessWindowEvent(loaded);
        EXPECT_EQ(environment.launched, std::vector<wxString>{"/media/clip.mp4"});
        EXPECT_EQ(pass.Holds("CPlxDocument::AddOnlineMark:/media/clip.mp4, ch= -1 \n"), acquiring);
    }
    CDataModuleTestPeer::m_record(doc->DataModule()).store(0);
    CDataModuleTestPeer::m_media_file(doc->DataModule()).clear();
    // No recording takes the mark it queued: it goes with the test.
    CDataModuleTestPeer::m_mark_queue(doc->DataModule()).clear();
}

// ---- The crash report.

class MainFrameCrashReport : public MainFrameFileChange
{
protected:
    // Puts the document in the state a crashed run leaves. Only the log is written; the data file
    // is merely named and the settings file is not created, so the mail has two missing files to
    // report. TearDown clears the crashed flag and the data file name again.
    void Crash(const std::string& log)
    {
        wxFileName::Mkdir(wxFileName(doc->GetCrashLogFile()).GetPath(), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
        wxFFile(doc->GetCrashLogFile(), "w").Write(wxString::FromUTF8(log));
        doc->SetCrashed(true);
        doc->SetCrashDataFile(wxT("/data/crash_data.zvodata"));
    }
    // The text of the box shown when sending fails: the log, the settings file and the data file,
    // one path a line in this order.
    wxString Request() const
    {
        return wxString::Format(wxT("Unable to send report, please email %s the following files:\n"),
                                CMainFrame::GetBugReportAddress()) +
               doc->GetCrashLogFile() + wxT("\n") + doc->GetCrashSettingFile() + wxT("\n") + doc->CrashDataFile() +
               wxT("\n");
    }
    // What a mail reader finds: the mailbox, the subject, the log's lines after the first
    // as the body, the log attached, and the two files that are not there named.
    void ExpectCrashMail(const FakeMailProgram& program, const std::string& body, const std::string& log) const
    {
        const std::string parsed = program.Parsed();
        EXPECT_NE(parsed.find("To: bugs@example.org\n"), std::string::npos) << parsed;
        EXPECT_NE(parsed.find("Subject: plurimond v4.343000 crash report.\n"), std::string::npos) << parsed;
        // Only the start of the body is fixed by this search; the notes on the missing files may
        // follow it.
        EXPECT_NE(parsed.find("BODY\n" + body), std::string::npos) << parsed;
        EXPECT_NE(parsed.find("/data/crash_data.zvodata was not found"), std::string::npos) << parsed;
        // Size and hex dump together show that the attachment arrived byte for byte: the log
        // "2\nsecond\nthird\n" must be listed with 15 bytes.
        EXPECT_NE(parsed.find("ATTACHMENT crash_info.txt " + std::to_string(log.size()) + "\n" +
                              FakeMailProgram::Hex(log) + "\n"),
                  std::string::npos)
            << parsed;
        EXPECT_EQ(parsed.find("DEFECTS"), std::string::npos) << parsed;
    }
    // The mail program's folder, inside the test's own HOME.
    wxString MailFolder() const
    {
        // A test may call this more than once, and then the folder is already there, so the result
        // of wxMkdir is not looked at.
        const wxString folder = environment.Home() + wxT("/mail");
        wxMkdir(folder);
        return folder;
    }
};

TEST_F(MainFrameCrashReport, OnlyYesAfterACrashMails)
{
    FakeMailProgram program(MailFolder(), 0);
    CMainFrame::SetMailCommand(program.Command());
    // Before a crash no question may appear, so this call stands outside wxTEST_DIALOG.
    frame->EmailIfCrashed();
    EXPECT_FALSE(program.Ran());
    Crash("2\nsecond\nthird\n");
    // No and Cancel both refuse. Crash is not called again in between, so a refusal must leave the
    // crashed state set for the question to come up the next time.
    for (int answer : {wxNO, wxCANCEL}) {
        DialogRecord boxes;
        wxTEST_DIALOG(frame->EmailIfCrashed(), ExpectBox(&boxes, answer));
        ASSERT_EQ(boxes.messages.size(), 1u);
        EXPECT_EQ(boxes.messages[0], "Would you like to Email a bug Report?");
        EXPECT_EQ(boxes.captions[0], "Bug Report");
        EXPECT_FALSE(program.Ran());
    }
    DialogRecord boxes;
    wxTEST_DIALOG(frame->EmailIfCrashed(), ExpectBox(&boxes, wxYES));
    EXPECT_EQ(boxes.messages.size(), 1u);
    ASSERT_TRUE(program.Ran());
    // The body drops the log's first line, "2", and ends with one line break more than the log
    // does.
    ExpectCrashMail(program, "second\nthird\n\n", "2\nsecond\nthird\n");
    EXPECT_EQ(program.Mode(), "600\n");
    EXPECT_FALSE(wxFileExists(program.InputPath()));
}

TEST_F(MainFrameCrashReport, AOneLineLogGivesOneLineBreak)
{
    FakeMailProgram program(MailFolder(), 0);
    CMainFrame::SetMailCommand(program.Command());
    Crash("2\n");
    DialogRecord boxes;
    wxTEST_DIALOG(frame->EmailIfCrashed(), ExpectBox(&boxes, wxYES));
    // Nothing is left of the log after its first line, so the body is just the added line break.
    ExpectCrashMail(program, "\n", "2\n");
}

TEST_F(MainFrameCrashReport, AFailedSendShowsTheManualRequest)
{
    FakeMailProgram failing(MailFolder(), 1);
    // Two ways to fail: a program that runs and returns 1, and one that cannot be started. Both
    // must lead to the same request.
    for (const wxString& command : {failing.Command(), MailFolder() + wxT("/missing -t")}) {
        SCOPED_TRACE(command);
        CMainFrame::SetMailCommand(command);
        Crash("2\nsecond\n");
        DialogRecord boxes;
        // The second box is required: a failure that stayed silent would fail the test.
        wxTEST_DIALOG(frame->EmailIfCrashed(), ExpectBox(&boxes, wxYES), ExpectBox(&boxes, wxOK));
        ASSERT_EQ(boxes.messages.size(), 2u);
        EXPECT_EQ(boxes.messages[1], Request());
        EXPECT_EQ(boxes.captions[1], "Message");
    }
    // Shows that the first pass failed by the program's exit status and not because it never
    // started.
    EXPECT_TRUE(failing.Ran());
}

} // namespace
