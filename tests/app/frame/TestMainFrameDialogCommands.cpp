// The frame commands that open a dialog and pass its answer on: the marks dialog's go-to
// times and presets, the preferences sequence, the segment and eye-tracking exports.
#include "FrameTestSupport.h"

#include "../../base/datamodule/DataModuleTestPeer.h"
#include "../document/MemoryBlocksDocument.h"
#include "CFlowHeadCalDlg.h"
#include "CMarksDialog.h"
#include "CPlurimondConstants.h"
#include "CPlxDocument.h"
#include "CMacroSetupDialog.h"
#include "CPrefDialog.h"
#include "CSegmentsExportDialog.h"
#include "ZvoTestSupport.h"
#include "CViewEditPanel.h"
#include "MainFrameIds.h"
#include "../../gui/RealModalRuns.h"

#include <wx/aui/auibar.h>
#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/ffile.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/grid.h>
#include <wx/modalhook.h>
#include <wx/spinctrl.h>
#include <wx/textctrl.h>

#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace {

using zvotest::AppEnvironment;
using zvotest::DialogRecord;
using zvotest::ExpectDriven;

// Each test works on the application's one document, which outlives the test, and on a frame made
// for that test alone. SetUp therefore copies the presets, views, view index and toolbar bits
// before anything changes them, and TearDown puts them back, so that a test may alter these
// freely. Other document state, such as the macros or the segment export record, is not covered,
// and a test that changes it has to restore it itself.
class MainFrameDialogCommands : public ::testing::Test
{
protected:
    void SetUp() override
    {
        doc = wxGetApp().GetDocument();
        // This has to be taken before FillMemoryBlocks below replaces the document's blocks;
        // otherwise it would keep the test's blocks instead of the earlier ones.
        restore = std::make_unique<zvotest::DocumentBlocksRestore>(*doc);
        saved_presets = doc->DataModule().GetPresetMarksVector();
        saved_views = doc->MainWindowViews();
        saved_view = doc->CurrentViewIndex();
        saved_toolbars = doc->ToolbarVisibility();
        frame = zvotest::NewMainFrame(wxGetApp(), wxSize(1000, 700));
        wxGetApp().GetDocument()->SetFrame(frame);
        // A minute of recording, so that every go-to time lies inside the file.
        zvotest::FillMemoryBlocks(*doc, {{1000, 60000}}, 1000);
        // A display from 20 s to 30 s is the starting point that the go-to cases and the cancel
        // test compare against. SetDisplayTime reports success as 0.
        doc->SetDisplayStart(20);
        ASSERT_EQ(doc->SetDisplayTime(10), 0);
    }
    void TearDown() override
    {
        // The frame is deleted at once, not through a deferred Destroy, and the document's pointer
        // to it is cleared next. Blocks, views and toolbar bits are then restored with no frame
        // attached to the document.
        delete frame;
        frame = nullptr;
        wxGetApp().GetDocument()->SetFrame(nullptr);
        restore.reset();
        doc->DataModule().SetPresetMarksVector(saved_presets);
        // The list goes back before the index, because the saved index refers to an entry of the
        // saved list and a test may have left a list of another length.
        doc->SetViews(saved_views);
        doc->SetCurrentViewIndex(saved_view);
        doc->SetToolbarVisibility(saved_toolbars);
        doc->SetDisplayStart(0);
        zvotest::Settle();
    }
    // Sends the menu command straight to the frame. ProcessWindowEvent returns only after the
    // handler has finished, so a modal dialog opens and closes within this call; that is what
    // allows the call to stand inside wxTEST_DIALOG and the results to be checked on the next
    // line.
    void Command(int id)
    {
        wxCommandEvent command(wxEVT_MENU, id);
        command.SetEventObject(frame);
        frame->ProcessWindowEvent(command);
    }

    // Declared first, so it is constructed before the other members and destroyed after them.
    AppEnvironment environment;
    DialogRecord boxes;
    // Borrowed from the application and never deleted here, while the frame below belongs to the
    // fixture until TearDown deletes it.
    CPlxDocument* doc = nullptr;
    CMainFrame* frame = nullptr;
    // Held by pointer so that TearDown can choose the moment of the restore, after the frame is
    // gone, rather than leave it to the destructor.
    std::unique_ptr<zvotest::DocumentBlocksRestore> restore;
    wxArrayString saved_presets;
    std::vector<CMainWinChView> saved_views;
    int saved_view = 0;
    uint64_t saved_toolbars = 0;
};

// The dialog's go-to start a and end b, with a display of 10 s starting at 20 s: the span
// from the earlier of two different times, otherwise a in the middle; -1 is no time, and a
// mark at 0 s is one.
TEST_F(MainFrameDialogCommands, MarksDialogGoToTimesMoveTheDisplayAndPresetsAreStored)
{
    // With a display time of 10 s, a = 12 alone gives a start of 12 - 10 / 2 = 7 and leaves the
    // time at 10. The pair 5 and 9, in either order, gives start 5 and time 9 - 5 = 4. Two equal
    // times count as one: 9 and 9 start at 9 - 5 = 4. A mark at 0 centres to -5, so a start before
    // the recording is expected and not clamped. With -1 twice the display stays at 20 and 10.
    const struct
    {
        double a, b, start, time;
    } cases[] = {
        {12, -1, 7, 10}, {5, 9, 5, 4},     {9, 5, 5, 4}, {9, 9, 4, 10}, {0, 0, -5, 10},
        {0, -1, -5, 10}, {-1, -1, 20, 10}, {0, 4, 0, 4}, {4, 0, 0, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "a " << c.a << ", b " << c.b);
        // A case with two different times shortens the display to 4 s, and the centred cases
        // depend on a display time of 10, so both values are set again for each case.
        doc->SetDisplayStart(20);
        ASSERT_EQ(doc->SetDisplayTime(10), 0);
        // Emptied for each case, since the dialog adds "Baseline" every time and the check below
        // expects exactly one preset.
        doc->DataModule().SetPresetMarksVector(wxArrayString());
        wxString title;
        wxTEST_DIALOG(Command(ID_MARKS_CLICK), ExpectDriven<CMarksDialog>([&](CMarksDialog& dialog) {
                          title = dialog.GetTitle();
                          // The go-to times are written straight into the dialog's fields, without
                          // selecting marks in the grid. This tests what the frame does with them
                          // after OK; the path through the grid and the go-to button has its own
                          // test below.
                          dialog.m_goto_start = c.a;
                          dialog.m_goto_end = c.b;
                          dialog.m_preset_text->SetValue(wxT("Baseline"));
                          // The event goes to the real button, so the dialog's own add handler has
                          // to move the text into the preset list. Setting the text alone would
                          // not show that.
                          wxCommandEvent add(wxEVT_BUTTON, dialog.m_preset_add_button->GetId());
                          add.SetEventObject(dialog.m_preset_add_button);
                          dialog.m_preset_add_button->ProcessWindowEvent(add);
                          return wxID_OK;
                      }));
        EXPECT_EQ(title, "Marks Dialog");
        EXPECT_DOUBLE_EQ(doc->DisplayStart(), c.start);
        EXPECT_DOUBLE_EQ(doc->DisplayTime(), c.time);
        ASSERT_EQ(doc->DataModule().GetPresetMarksVector().size(), 1u);
        EXPECT_EQ(doc->DataModule().GetPresetMarksVector()[0], "Baseline");
    }
}

// The marks dialog closed with OK and no edit hands the caller the marks and presets it
// was given.
TEST_F(MainFrameDialogCommands, MarksDialogGivesBackWhatItWasGiven)
{
    // One block of 60000 samples at 1000 a second with a single mark at sample 1500, which is 1.5
    // s.
    zvotest::FillMemoryBlocks(*doc, {{1000, 60000, 0, {{1500L, "Stimulus"}}}}, 1000);
    doc->DataModule().SetPresetMarksVector(wxArrayString(1, wxT("Rest")));
    size_t shown_marks = 0;
    wxTEST_DIALOG(Command(ID_MARKS_CLICK), ExpectDriven<CMarksDialog>([&](CMarksDialog& dialog) {
                      // Counted while the dialog is open: it shows that the mark really went into
                      // the dialog, so that finding it afterwards is not merely the result of a
                      // dialog that never received any.
                      shown_marks = dialog.m_marks.size();
                      return wxID_OK;
                  }));
    EXPECT_EQ(shown_marks, 1u);
    EXPECT_EQ(doc->GetMarkTimeVector(true).size(), 1u);
    EXPECT_EQ(doc->GetMarkTimeVector(false)[0].m_text, "Stimulus");
    EXPECT_EQ(doc->DataModule().GetPresetMarksVector(), wxArrayString(1, wxT("Rest")));
}

// A mark at 0 s and a selection made after sorting by time descending: the display shows the
// span from the earlier mark, and an edited text reaches the block's mark.
TEST_F(MainFrameDialogCommands, MarksDialogGoToAMarkAtZeroAndAnEditReachTheBlocks)
{
    // At 1000 samples a second the marks lie at 0 s, 1.5 s and 3 s. The first one checks that a
    // time of 0 is treated as a mark and not as "no time".
    zvotest::FillMemoryBlocks(*doc, {{1000, 60000, 0, {{0L, "Rest"}, {1500L, "Stimulus"}, {3000L, "End"}}}}, 1000);
    doc->SetDisplayStart(20);
    ASSERT_EQ(doc->SetDisplayTime(10), 0);
    wxTEST_DIALOG(Command(ID_MARKS_CLICK), ExpectDriven<CMarksDialog>([&](CMarksDialog& dialog) {
                      EXPECT_EQ(dialog.m_marks_grid->GetNumberRows(), 3);
                      // The edit is made before sorting, while row 1 is still "Stimulus" in time
                      // order. With three marks the middle row stays in the middle when the order
                      // is reversed, so the edit is looked for at index 1 of the document's marks
                      // as well.
                      dialog.m_marks_grid->SetCellValue(1, CMarkListModel::COL_MARK, wxT("Stim 2"));
                      // A label click with row -1 is how wxGrid reports a click on a column
                      // header. One click on the time column is enough to put the latest mark on
                      // top, which the check for "End" in row 0 confirms before any row is
                      // selected.
                      wxGridEvent click(dialog.m_marks_grid->GetId(), wxEVT_GRID_LABEL_LEFT_CLICK, dialog.m_marks_grid,
                                        -1, CMarkListModel::COL_TIME);
                      dialog.m_marks_grid->ProcessWindowEvent(click);
                      EXPECT_EQ(dialog.m_marks_grid->GetCellValue(0, CMarkListModel::COL_MARK), "End");
                      dialog.m_marks_grid->SelectRow(0);
                      // The second argument adds the row to the selection; without it, row 0 would
                      // be deselected and only one mark would remain. Selected now are 3 s in row
                      // 0 and 0 s in row 2, the later one first, so the display must start at 0
                      // and last 3 s.
                      dialog.m_marks_grid->SelectRow(2, true);
                      wxCommandEvent go(wxEVT_BUTTON, dialog.m_goto_button->GetId());
                      go.SetEventObject(dialog.m_goto_button);
                      dialog.m_goto_button->ProcessWindowEvent(go);
                      // Passes on the code that the go-to button's handler set, instead of a fixed
                      // wxID_OK, so the test also depends on that button closing the dialog with
                      // an answer the frame accepts.
                      return dialog.GetReturnCode();
                  }));
    EXPECT_DOUBLE_EQ(doc->DisplayStart(), 0);
    EXPECT_DOUBLE_EQ(doc->DisplayTime(), 3);
    const std::vector<MarkValueTime>& marks = doc->GetMarkTimeVector(true);
    ASSERT_EQ(marks.size(), 3u);
    EXPECT_EQ(marks[1].m_text, "Stim 2");
}

// Answers the boxes and file choosers itself and lets every other dialog run its own
// ShowModal, as a user's program would: the dialogs that are not built report so.
class LetDialogsRun : public wxModalDialogHook
{
public:
    // The hook is registered in the constructor's body, after m_answer has been initialised, and
    // unregistered before the members are destroyed. Enter therefore never meets an empty or
    // destroyed function, and the hook acts only for the lifetime of this object.
    explicit LetDialogsRun(std::function<int(wxDialog*)> answer) : m_answer(std::move(answer)) { Register(); }
    ~LetDialogsRun() override { Unregister(); }

protected:
    // wxWidgets asks this before a dialog is shown modally. wxID_NONE lets the dialog go on into
    // its own ShowModal; any other value becomes the result of ShowModal without the dialog
    // appearing.
    int Enter(wxDialog* dialog) override { return m_answer(dialog); }
    void Exit(wxDialog*) override {}

private:
    zvotest::RealModalRuns m_real_runs;
    std::function<int(wxDialog*)> m_answer;
};

// The marks dialog closed and the table sent to a journal that is not shown change nothing
// and say nothing.
TEST_F(MainFrameDialogCommands, MarksCancelAndTableToNoJournalChangeNothing)
{
    LetDialogsRun answers([&](wxDialog* dialog) {
        // Message boxes are recorded and answered with OK instead of failing on the spot, so an
        // unwanted one shows up in the check for an empty list after both commands.
        if (auto* box = dynamic_cast<wxMessageDialog*>(dialog)) {
            boxes.messages.push_back(box->GetMessage());
            boxes.captions.push_back(box->GetTitle());
            return static_cast<int>(wxID_OK);
        }
        // The user closes the marks dialog.
        if (dynamic_cast<CMarksDialog*>(dialog))
            return static_cast<int>(wxID_CANCEL);
        return static_cast<int>(wxID_NONE);
    });
    doc->DataModule().SetPresetMarksVector(wxArrayString(1, wxT("Rest")));
    for (const int id : {ID_MARKS_CLICK, ID_SEND_EEG_TABLE_TO_JOURNAL})
        Command(id);
    EXPECT_TRUE(boxes.messages.empty());
    EXPECT_TRUE(environment.chooser.requests.empty());
    EXPECT_EQ(doc->DataModule().GetPresetMarksVector(), wxArrayString(1, wxT("Rest")));
    EXPECT_DOUBLE_EQ(doc->DisplayStart(), 20);
}

// The eye-tracking export writes one file per block under the chosen name and says so; a
// file it cannot write is shown with its path, and no success is said.
TEST_F(MainFrameDialogCommands, EyeTrackingExportWritesAFilePerBlockOrNamesTheFailure)
{
    zvotest::EngineBoxesShown shown_boxes;
    zvotest::TempDir dir;
    // Two blocks of 2000 samples, 2 s each, so that the export has to write two files from one
    // chosen name.
    zvotest::FillMemoryBlocks(*doc, {{1000, 2000}, {1000, 2000, 60}}, 1000);
    for (const auto& block : CDataModuleTestPeer::m_block_list(doc->DataModule())) {
        for (const char* image : {"IMAGE:0:0:a.jpg", "IMAGE:0:0:b.jpg"}) {
            CEyeTrackingData sample;
            // The export is expected to turn this message into a row that begins with the part
            // after the last colon, "a.jpg".
            sample.m_user_data = wxString::FromUTF8(image);
            block->m_gaze_data.m_gaze_data.push_back(sample);
        }
    }
    // The answer has to be set before the command runs, because the frame asks the chooser while
    // it handles the command. From "gaze.csv" the export makes "gaze1.csv" and "gaze2.csv": the
    // block's number, counted from 1, goes before the extension.
    environment.chooser.Answer(dir.Path(), wxT("gaze.csv"));
    wxTEST_DIALOG(Command(ID_EXPORT_EYE_TRACKING_DATA), zvotest::ExpectBox(&boxes, wxOK));
    ASSERT_EQ(environment.chooser.requests.size(), 1u);
    const CMainFrame::FileChooserRequest& request = environment.chooser.requests[0];
    EXPECT_EQ(request.message, "Choose a file");
    EXPECT_EQ(request.file_name, "ExportEyeTracking Data");
    EXPECT_EQ(request.wildcard, "Comma Separated Text File (*.csv)|*.csv");
    EXPECT_EQ(boxes.messages, std::vector<wxString>{"Exported EyeTracking Data to file."});
    for (const wxChar* name : {wxT("gaze1.csv"), wxT("gaze2.csv")}) {
        wxString text;
        ASSERT_TRUE(wxFFile(dir.File(name)).ReadAll(&text, wxConvUTF8)) << name;
        // The leading line break ties the name to the start of a row after the first line, so a
        // mention elsewhere in the text would not satisfy the check.
        EXPECT_TRUE(text.Contains(wxT("\na.jpg,"))) << text;
    }

    // Clears the success message of the first export; the comparison below is with the complete
    // list of messages and would otherwise find two.
    boxes = DialogRecord();
    const wxString missing = dir.File(wxT("no/such/folder"));
    environment.chooser.Answer(missing, wxT("gaze.csv"));
    wxTEST_DIALOG(Command(ID_EXPORT_EYE_TRACKING_DATA), zvotest::ExpectBox(&boxes, wxOK));
    const wxString first = missing + wxFILE_SEP_PATH + wxT("gaze1.csv");
    const wxString second = missing + wxFILE_SEP_PATH + wxT("gaze2.csv");
    // A single box names both files, each path followed by a line break. A failure on the first
    // block must therefore not keep the export from trying the second.
    EXPECT_EQ(boxes.messages, std::vector<wxString>{CPlurimondConstants::GetError(15) + first + wxT("\n") + second +
                                                    wxT("\n")});
    EXPECT_EQ(boxes.captions, std::vector<wxString>{"Error Dialog"});
}

// The segment export: the dialog starts from the data module's record and lists the
// document's channels; after OK the file comes from the frame's chooser, and only then does
// the export ask whether to append, write and say so, keeping the dialog's settings.
TEST_F(MainFrameDialogCommands, SegmentExportGoesFromTheDialogThroughTheChooserToTheExport)
{
    zvotest::EngineBoxesShown shown_boxes;
    zvotest::TempDir dir;
    // A reference to the data module's own record, not a copy: what is written here is what the
    // dialog starts from, and the checks after each run see what the frame stored.
    CSegmentExportData& stored = doc->DataModule().GetSegmentExportData();
    stored = CSegmentExportData();
    stored.m_start_mark = wxT("Stim");
    std::map<int, wxString> titles;
    doc->GetChTitlesMap(titles);
    ASSERT_FALSE(titles.empty());
    // The folder and the stored record are shared by all runs. A run that exports leaves the file
    // and a duration of 2 behind, so the runs that stop early can meet their expectations of no
    // file and duration 0 only if they come before it.
    for (const zvotest::DialogThenChooserRun& run : zvotest::DialogThenChooserRuns()) {
        SCOPED_TRACE(testing::Message() << "dialog " << run.dialog_answer << ", chooser " << run.choose);
        environment.chooser.AnswerOnly(run.choose, dir.Path(), wxT("segments.csv"));
        DialogRecord reports;
        wxString caption;
        wxString start_prefix;
        size_t listed = 0;
        // The two boxes are optional because a run that is cancelled in the dialog or the chooser
        // shows neither. Which of them really appeared, and in what order, is settled by comparing
        // the recorded messages below.
        wxTEST_DIALOG(Command(ID_EXPORT_EEG_SEGMENTS),
                      ExpectDriven<CSegmentsExportDialog>([&](CSegmentsExportDialog& d) {
                          caption = d.GetTitle();
                          start_prefix = d.m_start_mark_text->GetValue();
                          listed = d.m_ch_combo->GetCount();
                          d.m_duration_spin->SetValue(2);
                          return run.dialog_answer;
                      }),
                      zvotest::ExpectBox(&reports, wxYES).Optional(), zvotest::ExpectBox(&reports, wxOK).Optional());
        EXPECT_EQ(caption, "CSegmentsExportDialog");
        EXPECT_EQ(start_prefix, "Stim");
        EXPECT_EQ(listed, titles.size());
        ASSERT_EQ(environment.chooser.requests.size(), run.requests);
        if (run.requests) {
            const CMainFrame::FileChooserRequest& request = environment.chooser.requests[0];
            EXPECT_EQ(request.message, "Choose a file");
            EXPECT_EQ(request.file_name, "Export Segments");
            EXPECT_EQ(request.wildcard, "Comma Separated Text File (*.csv)|*.csv");
            EXPECT_TRUE(request.style & wxFD_SAVE);
        }
        const std::vector<wxString> said = {
            "Press Yes to append to the existing file.\n Press No to overwrite the existing file.",
            "Exported Segment Data to file."};
        EXPECT_EQ(reports.messages, run.exports ? said : std::vector<wxString>{});
        EXPECT_EQ(wxFileName::FileExists(dir.File(wxT("segments.csv"))), run.exports);
        // The duration set in the dialog reaches the record only when the export goes through.
        // After OK in the dialog but no file chosen, it must still be the default 0.
        EXPECT_DOUBLE_EQ(stored.m_duration, run.exports ? 2 : 0);
        EXPECT_EQ(stored.m_start_mark, "Stim");
    }
    // The fixture does not save this record, so it is set back to its defaults here for later
    // tests.
    stored = CSegmentExportData();
}

// The toolbars' visibility is recorded before the dialog opens, also when it is cancelled;
// only OK rebuilds the views toolbar.
TEST_F(MainFrameDialogCommands, PreferencesRecordToolbarsFirstAndRebuildThemOnOk)
{
    zvotest::TraceFile trace(environment.Home() + wxT("/trace.txt"));
    wxAuiToolBar* views = frame->GetViewsToolBar();
    for (const int answer : {wxID_CANCEL, wxID_OK}) {
        SCOPED_TRACE(answer == wxID_OK ? "OK" : "Cancel");
        // Brings the toolbar in line with the view list before counting. In the second pass this
        // also takes in the view that the cancelled pass added without a rebuild, so that the
        // count grows by one again and not by two.
        frame->UpdateViewToolBar();
        const size_t tools_before = views->GetToolCount();
        // Adds a view behind the toolbar's back. The toolbar can only gain its extra tool if the
        // command rebuilds it, which makes the tool count a sign of the rebuild.
        doc->MainWindowViews().resize(doc->MainWindowViews().size() + 1);
        // The meter is not shown: recording the visibility clears its bit.
        doc->SetToolbarVisibility(doc->ToolbarVisibility() | (0x2));
        bool recorded_first = false;
        wxTEST_DIALOG(Command(wxID_PREFERENCES), ExpectDriven<CPrefDialog>([&](CPrefDialog& dialog) {
                          // Has to be read while the dialog is open; after the command it could no
                          // longer be told whether the bit was cleared before or after the dialog.
                          recorded_first = (doc->ToolbarVisibility() & 0x2) == 0;
                          EXPECT_EQ(dialog.GetTitle(), "Preferences Dialog");
                          EXPECT_EQ(dialog.GetId(), 13344);
                          // Every page asked for; the dialog clears 0x40, and 0x04 without outputs.
                          EXPECT_EQ(dialog.m_page_mask | 0x44, 255);
                          return answer;
                      }));
        EXPECT_TRUE(recorded_first);
        EXPECT_EQ(views->GetToolCount(), answer == wxID_OK ? tools_before + 1 : tools_before);
    }
    const std::string text = trace.Text();
    const size_t enter = text.find("CMainFrame::OnPreferences enter");
    const size_t before = text.find("CMainFrame::OnPreferences before the dialog");
    const size_t exit = text.find("CMainFrame::OnPreferences exit");
    // Only the last position needs this guard. A missing "enter" or "before" gives npos, the
    // largest value, and fails one of the comparisons below by itself, whereas a missing "exit"
    // would let the second comparison pass.
    ASSERT_NE(exit, std::string::npos);
    EXPECT_LT(enter, before);
    EXPECT_LT(before, exit);
}

// Edit Macro: the preferences with the macros page alone; OK hands the edited macros to the
// document and the macro toolbar shows them, Cancel changes neither.
TEST_F(MainFrameDialogCommands, EditMacroOpensTheMacrosPageAloneAndRebuildsTheMacroToolbarOnOk)
{
    // Macros are not among the things the fixture saves, so the test keeps its own copy and puts
    // it back at the end.
    const std::vector<CMacroSequence> saved_macros = doc->DataModule().GetMacroVector();
    std::vector<CMacroSequence> macros(1);
    macros[0].m_name = wxT("Warm-up");
    doc->DataModule().SetMacroVector(macros);
    frame->UpdateMacroToolBar();
    wxAuiToolBar* toolbar = frame->GetMacroToolBar();
    ASSERT_NE(toolbar, nullptr);
    // Cancel has to come first: it leaves the one macro in place, so the OK pass starts from the
    // same state. After OK there would be two, and the counts of one macro in the page and in the
    // document would no longer hold.
    for (const int answer : {wxID_CANCEL, wxID_OK}) {
        SCOPED_TRACE(answer == wxID_OK ? "OK" : "Cancel");
        bool shown = false;
        wxTEST_DIALOG(Command(ID_EDIT_MACRO), ExpectDriven<CPrefDialog>([&](CPrefDialog& dialog) {
                          shown = true;
                          EXPECT_EQ(dialog.GetTitle(), "Preferences Dialog");
                          EXPECT_EQ(dialog.GetId(), 13344);
                          EXPECT_EQ(dialog.GetSize(), wxSize(900, 700));
                          EXPECT_TRUE(dialog.HasFlag(wxRESIZE_BORDER));
                          EXPECT_EQ(dialog.m_page_mask, 0x10);
                          EXPECT_EQ(dialog.m_notebook->GetPageCount(), 1u);
                          EXPECT_EQ(dialog.m_notebook->GetPage(0), dialog.m_macros_page);
                          EXPECT_EQ(dialog.m_macros_page->m_document, doc);
                          EXPECT_EQ(dialog.m_macros_page->m_macros.size(), 1u);
                          wxCommandEvent click;
                          // A second modal dialog inside the first: the page asks for the new
                          // macro's name, and the inner expectation answers it while the
                          // preferences are still being driven. The macro is added in both passes,
                          // so with Cancel the test shows that the edit is dropped, not that there
                          // was none.
                          wxTEST_DIALOG(dialog.m_macros_page->OnMacroNewButtonClick(click),
                                        zvotest::ExpectTextEntry("Cool-down"));
                          return answer;
                      }));
        EXPECT_TRUE(shown);
        const std::vector<CMacroSequence>& stored = doc->DataModule().GetMacroVector();
        ASSERT_EQ(stored.size(), answer == wxID_OK ? 2u : 1u);
        // One tool for each macro and two more: 1 + 2 = 3 after Cancel, 2 + 2 = 4 after OK. The
        // macros' tools have consecutive ids from ID_MACRO_FIRST in the order of the list.
        ASSERT_EQ(toolbar->GetToolCount(), answer == wxID_OK ? 4u : 3u);
        EXPECT_EQ(toolbar->FindTool(ID_MACRO_FIRST)->GetLabel(), "Warm-up");
        if (answer == wxID_OK)
            EXPECT_EQ(toolbar->FindTool(ID_MACRO_FIRST + 1)->GetLabel(), "Cool-down");
    }
    doc->DataModule().SetMacroVector(saved_macros);
}

// Edit View: the preferences with the views page alone; OK hands the edited views to the
// document, rebuilds the views toolbar and saves the panes into the current view; Cancel
// leaves views, toolbar and panes as they were.
TEST_F(MainFrameDialogCommands, EditViewOpensTheViewsPageAloneAndTakesItsViewsOnOk)
{
    CMainWinChView first;
    first.m_view_name = wxT("Default");
    CMainWinChView second = first;
    second.m_view_name = wxT("Two");
    for (const int answer : {wxID_CANCEL, wxID_OK}) {
        SCOPED_TRACE(answer == wxID_OK ? "OK" : "Cancel");
        // Set anew in each pass, so that both start from exactly two views whatever the pass
        // before has left.
        doc->MainWindowViews() = {first, second};
        // The second view is made current, not the first, so that a page which simply started at
        // index 0 would be noticed.
        doc->SetCurrentViewIndex(1);
        frame->UpdateViewToolBar();
        const size_t tools_before = frame->GetViewsToolBar()->GetToolCount();
        // A marker in the current view that only saving the panes overwrites. It must survive
        // Cancel and be gone after OK; the new text depends on the pane layout, so the test asks
        // only that it differs.
        doc->MainWindowViews()[1].m_voltmeter_perspective = wxT("stale");
        bool shown = false;
        wxTEST_DIALOG(Command(ID_VIEW_EDIT), ExpectDriven<CPrefDialog>([&](CPrefDialog& dialog) {
                          shown = true;
                          EXPECT_EQ(dialog.GetTitle(), "Preferences Dialog");
                          EXPECT_EQ(dialog.GetId(), 13344);
                          EXPECT_TRUE(dialog.HasFlag(wxRESIZE_BORDER));
                          EXPECT_EQ(dialog.m_page_mask, 0x80);
                          EXPECT_EQ(dialog.m_notebook->GetPageCount(), 1u);
                          EXPECT_EQ(dialog.m_notebook->GetPage(0), dialog.m_views_page);
                          EXPECT_EQ(dialog.m_views_page->m_current_view, 1);
                          wxCommandEvent click;
                          wxTEST_DIALOG(dialog.m_views_page->OnViewNewButtonClick(click),
                                        zvotest::ExpectTextEntry("Third"));
                          return answer;
                      }));
        EXPECT_TRUE(shown);
        const std::vector<CMainWinChView>& views = doc->MainWindowViews();
        ASSERT_EQ(views.size(), answer == wxID_OK ? 3u : 2u);
        EXPECT_EQ(frame->GetViewsToolBar()->GetToolCount(), answer == wxID_OK ? tools_before + 1 : tools_before);
        if (answer == wxID_OK) {
            EXPECT_EQ(views[2].m_view_name, "Third");
            EXPECT_NE(views[1].m_voltmeter_perspective, "stale");
        } else {
            EXPECT_EQ(views[1].m_voltmeter_perspective, "stale");
        }
    }
}

} // namespace

TEST_F(MainFrameDialogCommands, CalibrateFlowHeadOpensTheCalibrationOnTheDocument)
{
    // Set only inside the driver, so the final check proves that the dialog was reached and the
    // expectations in it were evaluated.
    bool shown = false;
    wxTEST_DIALOG(Command(ID_CALIBRATE_FLOWHEAD), ExpectDriven<CFlowHeadCalDlg>([&](CFlowHeadCalDlg& dialog) {
                      shown = true;
                      EXPECT_EQ(dialog.GetTitle(), wxString("FlowHead Calibration Dialog"));
                      EXPECT_EQ(dialog.GetSize(), wxSize(800, 600));
                      EXPECT_EQ(dialog.m_document, doc);
                      EXPECT_EQ(dialog.m_volume_spin->GetValue(), 3);
                      // Cancel ends the command without accepting a calibration; the test is
                      // concerned only with how the dialog is opened.
                      return static_cast<int>(wxID_CANCEL);
                  }));
    EXPECT_TRUE(shown);
}
