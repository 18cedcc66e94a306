// The main frame's files: what a name is taken for, the outside converter, the recent
// files, closing with unsaved data, and a system without a media playback engine.
#include "../../base/datamodule/DataModuleTestPeer.h"
#include "FrameTestSupport.h"

#include "CPlxDocument.h"
#include "CProMainWindow.h"
#include "MainFrameIds.h"

#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/menu.h>
#include <wx/statusbr.h>

namespace {

using zvotest::AppEnvironment;
using zvotest::DialogRecord;
using zvotest::ExpectBox;
using zvotest::TraceFile;

// One path and the kind expected for it. The rows need no files on disk, since the kind is read
// from the name alone.
struct KindRow
{
    const char* name;
    CMainFrame::FileKind kind;
};

TEST(MainFrameFileKinds, AFileIsTakenForWhatItsExtensionSays)
{
    // The match is case-sensitive, so ".ZVODATA" is unknown, and it looks at the extension only,
    // so "zvodata.txt" is unknown too. Two extensions share SETTINGS and two share
    // FIRST_GENERATION.
    const KindRow rows[] = {
        {"/data/run.zvodata", CMainFrame::FileKind::DATA},
        {"/data/run.ZVODATA", CMainFrame::FileKind::UNKNOWN},
        {"/data/lab.zvoset", CMainFrame::FileKind::SETTINGS},
        {"/data/lab.zvoply", CMainFrame::FileKind::SETTINGS},
        {"/data/seq.zvoseq", CMainFrame::FileKind::OUTPUT_SEQUENCE},
        {"/data/old.zvd", CMainFrame::FileKind::FIRST_GENERATION},
        {"/data/old.pzvd1", CMainFrame::FileKind::FIRST_GENERATION},
        {"/data/zvodata.txt", CMainFrame::FileKind::UNKNOWN},
        {"/data/no extension", CMainFrame::FileKind::UNKNOWN},
    };
    for (const KindRow& row : rows)
        EXPECT_EQ(CMainFrame::KindOfFile(wxString::FromUTF8(row.name)), row.kind) << row.name;
}

class MainFrameFiles : public ::testing::Test
{
protected:
    void SetUp() override { MakeFrame(); }
    // The document is reached through the application and not owned by the fixture, so the
    // recorded time, the changed flags and the history that tests put into it are emptied here.
    void TearDown() override
    {
        CDataModuleTestPeer::m_total_recorded_time(document().DataModule()) = 0;
        CDataModuleTestPeer::m_changed_flags(document().DataModule()) = 0;
        CDataModuleTestPeer::m_file_history(document().DataModule()).clear();
        // A test may have closed its frame already, which leaves this pointer dangling. Only the
        // addresses are compared, and the frame is deleted only while the document still names it,
        // so it cannot be destroyed twice.
        if (wxGetApp().GetDocument()->GetFrame() == frame)
            delete frame;
        zvotest::Settle();
    }
    // Overwrites the pointer without deleting the frame it held, so a caller must first have
    // deleted that frame or seen it closed. Registering the new one with the document is what the
    // checks by GetFrame() rely on.
    void MakeFrame()
    {
        frame = zvotest::NewMainFrame(wxGetApp(), wxSize(800, 600));
        wxGetApp().GetDocument()->SetFrame(frame);
    }
    static CPlxDocument& document() { return *wxGetApp().GetDocument(); }
    wxString Write(const wxString& name, const wxString& text)
    {
        const wxString path = environment.Cwd() + wxT("/") + name;
        // The temporary file object closes at the end of this statement, so the text is on disk
        // before the path is returned. Mode "w" replaces a file of the same name.
        wxFFile(path, "w").Write(text);
        return path;
    }

    // Must stay declared before the trace, whose initializer asks it for the working folder.
    AppEnvironment environment;
    TraceFile trace{environment.Cwd() + wxT("/trace.log")};
    DialogRecord boxes;
    CMainFrame* frame = nullptr;
};

TEST_F(MainFrameFiles, MissingOrUnknownFilesOpenNothing)
{
    frame->OpenFile(wxString());
    frame->OpenFile(environment.Cwd() + wxT("/missing.zvodata"));
    // Checked before the next call, because opening a file that exists does write "OpenFile" to
    // the trace.
    EXPECT_FALSE(trace.Holds("OpenFile"));
    // The percent signs would be taken as conversions if the name were ever used as a format
    // string; the trace and the status bar must show them unchanged.
    frame->OpenFile(Write(wxT("notes %s 100%.txt"), wxT("text")));
    EXPECT_TRUE(trace.Holds("CMainFrame:: OpenFile : Loading File: notes %s 100%.txt\n"));
    EXPECT_TRUE(trace.Holds("CMainFrame::OpenFile exit"));
    EXPECT_EQ(frame->GetStatusBar()->GetStatusText(0), "Loading File: notes %s 100%.txt");
}

// A file that is no archive fails to load before anything of the open document changes:
// the names stay, and the one message names the file and the reason, for all three kinds.
TEST_F(MainFrameFiles, AFailedLoadLeavesTheOpenDocumentAndSaysWhy)
{
    for (const char* name : {"run.zvodata", "lab.zvoset", "seq.zvoseq"}) {
        SCOPED_TRACE(name);
        // Boxes and log are emptied for each file, or the count of one message below would include
        // those of the file before.
        boxes = DialogRecord();
        environment.log->messages.clear();
        const wxString path = Write(wxString::FromUTF8(name), wxT("PK"));
        frame->OpenFile(path);
        EXPECT_TRUE(boxes.messages.empty());
        EXPECT_EQ(frame->GetFileName(), "");
        EXPECT_EQ(frame->GetSettingsFileName(), "");
        // A log target may hold messages back until it is flushed, so this comes before the count.
        wxLog::FlushActive();
        ASSERT_EQ(environment.log->messages.size(), 1u);
        EXPECT_EQ(environment.log->messages[0], wxT("Error! Loading file: ") + path + wxT(" (the file is not a data file)"));
    }
}

// A data file and a settings file the document wrote open, and the frame keeps their names.
TEST_F(MainFrameFiles, SavedFilesOpenUnderTheirNames)
{
    const wxString data = environment.Cwd() + wxT("/run.zvodata");
    const wxString settings = environment.Cwd() + wxT("/lab.zvoset");
    ASSERT_EQ(document().SaveFile(data, false, true), 0);
    ASSERT_EQ(document().SaveFile(settings, true, true), 0);
    // The settings go first, while no data file is open, so the empty data name below shows that
    // loading settings does not touch it.
    frame->OpenFile(settings);
    EXPECT_EQ(frame->GetSettingsFileName(), settings);
    EXPECT_EQ(frame->GetFileName(), "");
    EXPECT_EQ(frame->GetStatusBar()->GetStatusText(0), "Loaded File: lab.zvoset");
    frame->OpenFile(data);
    EXPECT_EQ(frame->GetFileName(), data);
    // The status bar shows the bare name, while GetFileName() keeps the full path.
    EXPECT_EQ(frame->GetStatusBar()->GetStatusText(0), "Loaded File: run.zvodata");
    EXPECT_TRUE(boxes.messages.empty());
}

// The outside converter gets the file and its folder as two arguments, whatever they hold,
// reports its progress line by line and leaves the data file beside the source.
TEST_F(MainFrameFiles, FirstGenerationFilesGoThroughTheConverter)
{
    // The blank, the semicolon and the "$(...)" would be split or expanded by a shell, so the name
    // arrives whole only if it is passed as one argument.
    const wxString source = Write(wxT("old run; $(rm -rf x).zvd"), wxT("first generation"));
    EXPECT_TRUE(wxFileExists(source));
    // No converter is in the working folder yet, so this first try must end in the error checked
    // below.
    wxTEST_DIALOG(frame->OpenFile(source), ExpectBox(&boxes, wxOK).Optional());
    wxLog::FlushActive();
    ASSERT_FALSE(environment.log->messages.empty());
    EXPECT_EQ(environment.log->messages[0], "Error: Unable to find ZvoFileConverter.exe to convert Plurimond1 files");

    // A shell script plays the converter: it records its two arguments joined by "|", prints three
    // progress lines and writes "PK" to a file named after the source, with ".zvd" replaced by
    // ".zvodata".
    const wxString converter =
        Write(CMainFrame::CONVERTER_PROGRAM, wxT("#!/bin/sh\n"
                                                 "printf '%s|%s\\n' \"$1\" \"$2\" > arguments.txt\n"
                                                 "echo 'Creating blk 1'\necho 'Creating blk 2'\necho 'Done'\n"
                                                 "base=$(basename \"$1\" .zvd)\nprintf PK > \"$2/$base.zvodata\"\n"));
    // A newly written file has no execute permission, and without it the script could not be
    // started.
    wxFileName(converter).SetPermissions(wxPOSIX_USER_READ | wxPOSIX_USER_WRITE | wxPOSIX_USER_EXECUTE);
    environment.log->messages.clear();
    boxes = DialogRecord();
    frame->OpenFile(source);
    wxLog::FlushActive();
    const wxString made = environment.Cwd() + wxT("/old run; $(rm -rf x).zvodata");
    EXPECT_EQ(zvotest::FileBytes(environment.Cwd() + wxT("/arguments.txt")),
              std::string((source + wxT("|") + environment.Cwd() + wxT("\n")).utf8_str()));
    ASSERT_TRUE(wxFileExists(made));
    ASSERT_GE(environment.log->messages.size(), 2u);
    EXPECT_EQ(environment.log->messages[0], wxT("Plurimond1 file has been converted to ") + made);
    EXPECT_EQ(environment.log->messages[1], wxT("Error! Loading file: ") + made + wxT(" (the file is not a data file)"))
        << "what the converter left is no archive";
}

TEST_F(MainFrameFiles, RecentFilesMenuFollowsTheHistory)
{
    CDataModule& module = document().DataModule();
    for (int i = 0; i < 3; ++i)
        module.AddtoFileHistory(wxString::Format(wxT("/data/run%d.zvodata"), i));
    frame->UpdateRecentFilesMenu();
    wxMenu* recent = frame->GetRecentFilesMenu();
    ASSERT_EQ(recent->GetMenuItemCount(), 3u);
    EXPECT_EQ(recent->FindItem(ID_RECENT_FILE_FIRST)->GetItemLabel(), "/data/run2.zvodata");
    // Twelve names have now been added, run0 to run11, newest first. The menu stops at ten, run11
    // down to run2, so the last item is run2.
    for (int i = 3; i < 12; ++i)
        module.AddtoFileHistory(wxString::Format(wxT("/data/run%d.zvodata"), i));
    frame->UpdateRecentFilesMenu();
    ASSERT_EQ(recent->GetMenuItemCount(), 10u);
    EXPECT_NE(recent->FindItem(ID_RECENT_FILE_LAST), nullptr);
    EXPECT_EQ(recent->FindItem(ID_RECENT_FILE_LAST)->GetItemLabel(), "/data/run2.zvodata");
    // Shortening the history shows that the update also removes surplus items, here eight of ten.
    CDataModuleTestPeer::m_file_history(module).resize(2);
    frame->UpdateRecentFilesMenu();
    EXPECT_EQ(recent->GetMenuItemCount(), 2u);
}

// One way of closing: whether data is unsaved, the button that answers the save question (0 where
// none is asked), whether the event may be refused, and whether the frame should close.
struct CloseRow
{
    bool changed;
    int answer;
    bool can_veto;
    bool closes;
};

// With unsaved recorded data a close that may be refused is refused after Cancel and
// after a save that did not take place; No throws the data away on purpose.
TEST_F(MainFrameFiles, ClosingWithUnsavedDataIsVetoedWhenTheSaveDidNotHappen)
{
    const CloseRow rows[] = {
        {false, 0, true, true},     {true, wxNO, true, true},      {true, wxCANCEL, true, false},
        {true, wxYES, true, false}, {true, wxCANCEL, false, true},
    };
    for (const CloseRow& row : rows) {
        // Gives each row its own number: Cancel is 16, so it reads 261 when a veto is allowed and
        // 260 when it is not.
        SCOPED_TRACE(row.changed * 100 + row.answer * 10 + row.can_veto);
        CDataModuleTestPeer::m_total_recorded_time(document().DataModule()) = row.changed ? 12.5 : 0.0;
        CDataModuleTestPeer::m_changed_flags(document().DataModule()) = row.changed ? 1 : 0;
        boxes = DialogRecord();
        wxCloseEvent close(wxEVT_CLOSE_WINDOW, frame->GetId());
        close.SetEventObject(frame);
        close.SetCanVeto(row.can_veto);
        if (row.changed) {
            wxTEST_DIALOG(frame->ProcessWindowEvent(close), ExpectBox(&boxes, row.answer),
                          ExpectBox(&boxes, wxOK).Optional());
            EXPECT_EQ(boxes.messages.at(0), "Would you like to Save the Current File?");
            EXPECT_EQ(boxes.captions.at(0), "Save File");
        } else {
            // No dialog is expected here, since without unsaved data the question must not come
            // up.
            frame->ProcessWindowEvent(close);
        }
        EXPECT_EQ(close.GetVeto(), !row.closes);
        zvotest::Settle();
        // A frame that closed is no longer the document's, so the next row gets a new one; a
        // refused close leaves the frame in use.
        if (wxGetApp().GetDocument()->GetFrame() != frame) {
            MakeFrame();
        }
    }
}

TEST_F(MainFrameFiles, WithoutAPlaybackEngineTheMediaPaneHoldsANote)
{
    // SetUp built this frame before the initializer below was set, so it has to be built again to
    // go through it.
    delete frame;
    std::vector<wxString> tried;
    // The frame's own tries; the video playback panel makes its player the same way.
    CMainFrame::SetMediaInitializer([&tried](wxMediaCtrl&, wxWindow* parent, const wxString& backend) {
        if (wxDynamicCast(parent, CMainFrame))
            tried.push_back(backend);
        // False reports that the engine failed, which sends the frame on to the next name. The
        // last one is empty, which leaves the choice to wxWidgets.
        return false;
    });
    MakeFrame();
    ASSERT_EQ(tried.size(), 3u);
    EXPECT_EQ(tried[0], "wxQTMediaBackend");
    EXPECT_EQ(tried[1], "wxGStreamerMediaBackend");
    EXPECT_EQ(tried[2], "");
    EXPECT_EQ(frame->GetMediaCtrl(), nullptr);
    wxAuiPaneInfo& media = frame->GetAuiManager().GetPane(wxT("Media"));
    ASSERT_TRUE(media.IsOk());
    EXPECT_NE(media.window, nullptr);
    EXPECT_EQ(media.caption, "Media Display");
    // The frame works on: its panes show and hide, its title and menus are there.
    media.Show();
    frame->GetAuiManager().Update();
    EXPECT_TRUE(media.window->IsShown());
    EXPECT_EQ(frame->GetTitle(), wxT("Untitled - ") + zvotest::TitleHardwareNames() + wxT(" - None - Plurimond"));
    EXPECT_EQ(frame->GetMenuBar()->GetMenuCount(), 8u);

    // The second engine serves: the first is left after its failure.
    delete frame;
    // Without this the three earlier tries would still be counted, giving five instead of two.
    tried.clear();
    CMainFrame::SetMediaInitializer([&tried](wxMediaCtrl& ctrl, wxWindow* parent, const wxString& backend) {
        if (wxDynamicCast(parent, CMainFrame))
            tried.push_back(backend);
        // Only the second name succeeds. The qualified call creates a plain control window and
        // bypasses wxMediaCtrl's own Create, so no real engine is needed.
        return backend == CMainFrame::MEDIA_BACKENDS[1] && ctrl.wxControl::Create(parent, ID_MEDIA_CTRL);
    });
    MakeFrame();
    EXPECT_EQ(tried.size(), 2u);
    ASSERT_NE(frame->GetMediaCtrl(), nullptr);
    // The pane now holds the control itself in place of the note.
    EXPECT_EQ(frame->GetAuiManager().GetPane(wxT("Media")).window, frame->GetMediaCtrl());
}

TEST_F(MainFrameFiles, TitleNamesTheFileAndTheSettings)
{
    frame->UpdateTitle();
    EXPECT_EQ(frame->GetTitle(), wxT("Untitled - ") + zvotest::TitleHardwareNames() + wxT(" - None - Plurimond"));
    // "Untitled" exists in the title only; the document's own name stays empty.
    EXPECT_EQ(document().GetFileName(), "");
}

} // namespace
