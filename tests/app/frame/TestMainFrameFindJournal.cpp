// The frame's Find and AutoFind (journal and file targets, comma detection, appending, no
// hit, a file that cannot be opened), its add-to-journal commands and meter rows, the
// journal's text splitting and redirect file, the check marks, and the edit commands and
// keys routed by the focus.
#include "FrameTestSupport.h"

#include "../document/MemoryBlocksDocument.h"
#include "CDisplayChannel.h"
#include "CFindDialog.h"
#include "CGoToTimeDialog.h"
#include "CJournalPanel.h"
#include "CKeyStateQuery.h"
#include "CMainWinChView.h"
#include "CMark.h"
#include "CPlxDocument.h"
#include "MainFrameIds.h"
#include "wxFontToolBar.h"
#include "zvoVoltText.h"
#include "ZvoTestDisplayWindow.h"

#include <wx/checkbox.h>
#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/filename.h>
#include <wx/grid.h>
#include <wx/image.h>
#include <wx/richtext/richtextctrl.h>
#include <wx/textctrl.h>
#include <wx/textdlg.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

using zvotest::AppEnvironment;
using zvotest::ClipboardText;
using zvotest::ExpectDriven;

using Rows = std::vector<std::vector<std::string>>;

class FrameFindJournal : public ::testing::Test
{
protected:
    void SetUp() override
    {
        doc = wxGetApp().GetDocument();
        restore = std::make_unique<zvotest::DocumentBlocksRestore>(*doc);
        saved_display = doc->DataModule().GetDisplaySettings();
        saved_find = doc->DataModule().GetFindCalcData();
        saved_views = doc->MainWindowViews();
        saved_toolbars = doc->ToolbarVisibility();
        frame = zvotest::NewMainFrame(wxGetApp(), wxSize(1000, 700));
        wxGetApp().GetDocument()->SetFrame(frame);
        journal = frame->GetJournalPanel();
        // The table as the first document leaves it: no rows, the configured columns.
        journal->LoadJournalTableFile(wxString());
        doc->DataModule().GetDisplaySettings().m_data_separator = 1;
    }
    void TearDown() override
    {
        CKeyStateQuery::Set(nullptr);
        delete frame;
        frame = nullptr;
        wxGetApp().GetDocument()->SetFrame(nullptr);
        restore.reset();
        doc->DataModule().GetDisplaySettings() = saved_display;
        doc->DataModule().SetFindCalcData(saved_find);
        doc->SetViews(saved_views);
        doc->SetToolbarVisibility(saved_toolbars);
        doc->SetDisplayStart(0);
        doc->GetDisplayWindow().m_show_image_marks = true;
        TestDisplayWindow().m_lock_cursor_separation = false;
        TestDisplayWindow().m_auto_offset = false;
        zvotest::Settle();
    }
    // A minute of recording, shown from 20 s for 10 s.
    void Record()
    {
        zvotest::FillMemoryBlocks(*doc, {{1000, 60000}}, 1000);
        doc->SetDisplayStart(20);
        ASSERT_EQ(doc->SetDisplayTime(10), 0);
    }
    // Each AutoFind cycle moves cursor 1 on by a second, cursor 2 half a second after it,
    // for `hits` cycles.
    void FindEverySecond(int hits) { zvotest::FindEverySecond(doc->DataModule(), hits); }
    void Command(int id)
    {
        wxCommandEvent command(wxEVT_MENU, id);
        command.SetEventObject(frame);
        frame->ProcessWindowEvent(command);
        // The journal editor's edit commands travel through its toolbar's queue: one pass
        // of the event loop carries them out.
        if (id == wxID_COPY || id == wxID_CUT || id == wxID_PASTE || id == wxID_UNDO || id == wxID_REDO)
            wxYield();
    }
    // The dialog of AutoFind with the export flag and file as given: chosen with "Browse",
    // or named by a settings file loaded in the dialog.
    ExpectDriven<CFindDialog> AutoFindDialog(bool to_file, const wxString& file, bool loaded = false)
    {
        return ExpectDriven<CFindDialog>([to_file, file, loaded](CFindDialog& dialog) {
            EXPECT_EQ(dialog.GetTitle(), "Find Dialog");
            EXPECT_EQ(dialog.GetId(), 10000);
            EXPECT_TRUE(dialog.m_is_autofind);
            dialog.m_redirect_to_file = to_file;
            dialog.m_export_path = file;
            dialog.m_export_path_loaded = loaded;
            return wxID_OK;
        });
    }
    void AutoFind(bool to_file, const wxString& file)
    {
        wxTEST_DIALOG(Command(ID_AUTO_FIND), AutoFindDialog(to_file, file));
    }
    Rows Table() const
    {
        Rows rows;
        wxGrid* sheet = journal->m_sheet;
        for (int row = 0; row < sheet->GetNumberRows(); ++row) {
            rows.emplace_back();
            int last = sheet->GetNumberCols() - 1;
            while (last >= 0 && sheet->GetCellValue(row, last).empty())
                --last;
            for (int column = 0; column <= last; ++column)
                rows.back().push_back(std::string(sheet->GetCellValue(row, column).utf8_str()));
        }
        return rows;
    }
    bool Focus(wxWindow* window)
    {
        frame->Show();
        frame->GetAuiManager().GetPane(journal).Show();
        frame->GetAuiManager().Update();
        window->SetFocus();
        for (int k = 0; k < 20 && wxWindow::FindFocus() != window; ++k)
            wxYield();
        return wxWindow::FindFocus() == window;
    }

    AppEnvironment environment;
    zvotest::TempDir dir;
    CPlxDocument* doc = nullptr;
    CMainFrame* frame = nullptr;
    CJournalPanel* journal = nullptr;
    std::unique_ptr<zvotest::DocumentBlocksRestore> restore;
    CDisplaySettings saved_display;
    CFindCalculation saved_find;
    std::vector<CMainWinChView> saved_views;
    uint64_t saved_toolbars = 0;
};

// Without recorded data neither command opens its dialog.
TEST_F(FrameFindJournal, FindWithoutRecordedDataDoesNothing)
{
    auto commands = [this] {
        Command(wxID_FIND);
        Command(ID_AUTO_FIND);
        Command(ID_GO_TO_TIME);
    };
    wxTEST_DIALOG(commands(), ExpectDriven<wxDialog>([](wxDialog& dialog) {
                                  ADD_FAILURE() << dialog.GetTitle();
                                  return wxID_CANCEL;
                              }).Optional());
    EXPECT_TRUE(Table().empty());
}

TEST_F(FrameFindJournal, AutoFindToTheJournalWritesTheTitleAndOneRowPerHit)
{
    Record();
    FindEverySecond(3);
    const wxString title = doc->OnAddTitleToJournal(0, true);
    ASSERT_EQ(title.Freq(wxT('\n')), 1);
    AutoFind(false, wxString());
    const Rows rows = Table();
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0].front(), std::string(title.BeforeFirst(wxT('\t')).utf8_str()));
    EXPECT_EQ(doc->DataModule().GetDisplaySettings().m_data_separator, 1);
}

// A ".csv" after the first character makes the rows comma-separated for the run only; the
// file is appended to, so a second run adds a second title; no hit writes the title alone;
// a ".csv" only at the start keeps the user's tab.
TEST_F(FrameFindJournal, AutoFindToAFileAppendsAndChoosesTheSeparatorByName)
{
    Record();
    const wxString csv = dir.File(wxT("hits.csv"));
    FindEverySecond(2);
    AutoFind(true, csv);
    AutoFind(true, csv);
    const std::string comma = zvotest::FileBytes(csv);
    EXPECT_EQ(std::count(comma.begin(), comma.end(), '\n'), 6);
    EXPECT_NE(comma.find(", "), std::string::npos);
    EXPECT_EQ(comma.find('\t'), std::string::npos);
    EXPECT_EQ(doc->DataModule().GetDisplaySettings().m_data_separator, 1);
    EXPECT_TRUE(Table().empty());

    wxSetWorkingDirectory(dir.Path());
    FindEverySecond(0);
    AutoFind(true, wxT(".csv-hits.txt"));
    const std::string tabbed = zvotest::FileBytes(dir.File(wxT(".csv-hits.txt")));
    EXPECT_EQ(std::count(tabbed.begin(), tabbed.end(), '\n'), 1);
    EXPECT_NE(tabbed.find('\t'), std::string::npos);
}

// A file named by a loaded settings file was not chosen in this run: AutoFind asks before
// appending to it, and a No leaves it as it was.
TEST_F(FrameFindJournal, AutoFindAsksBeforeAppendingToAFileNamedByLoadedSettings)
{
    Record();
    const wxString file = dir.File(wxT("earlier.txt"));
    wxFFile earlier(file, wxT("wb"));
    earlier.Write(wxString(wxT("earlier run\n")));
    earlier.Close();
    FindEverySecond(2);
    zvotest::DialogRecord boxes;
    wxTEST_DIALOG(Command(ID_AUTO_FIND), AutoFindDialog(true, file, true), zvotest::ExpectBox(&boxes, wxNO));
    ASSERT_EQ(boxes.messages.size(), 1u);
    EXPECT_TRUE(boxes.messages[0].Contains(file));
    EXPECT_EQ(zvotest::FileBytes(file), "earlier run\n");
    EXPECT_TRUE(Table().empty());

    wxTEST_DIALOG(Command(ID_AUTO_FIND), AutoFindDialog(true, file, true), zvotest::ExpectBox(&boxes, wxYES));
    const std::string appended = zvotest::FileBytes(file);
    EXPECT_EQ(appended.rfind("earlier run\n", 0), 0u);
    EXPECT_EQ(std::count(appended.begin(), appended.end(), '\n'), 4);
    // A new file, and a file chosen with "Browse", are written without a question.
    AutoFind(true, file);
    wxTEST_DIALOG(Command(ID_AUTO_FIND), AutoFindDialog(true, dir.File(wxT("new.txt")), true));
    EXPECT_EQ(boxes.messages.size(), 2u);
    // With the flag set but no file the rows go to the journal rather than nowhere.
    AutoFind(true, wxString());
    EXPECT_EQ(Table().size(), 3u);
}

// A file that cannot be opened is named once before the search; the search still places
// the cursors on every hit, and the separator comes back.
TEST_F(FrameFindJournal, AutoFindSaysOnceWhenItsFileCannotBeOpened)
{
    Record();
    FindEverySecond(3);
    const wxString file = dir.File(wxT("missing/hits.csv"));
    environment.log->messages.clear();
    AutoFind(true, file);
    ASSERT_EQ(environment.log->messages.size(), 1u);
    EXPECT_TRUE(environment.log->messages[0].Contains(file));
    // Three hits and the step that ends the search.
    EXPECT_EQ(doc->DataModule().GetFindCalcData().m_find_count, 4);
    EXPECT_EQ(doc->DataModule().GetDisplaySettings().m_data_separator, 1);
    EXPECT_FALSE(wxFileName::FileExists(file));
    EXPECT_TRUE(Table().empty());
}

// Data text is split into rows at every line break and into cells at the separator
// character; the redirect file receives it unchanged; an empty text adds nothing.
TEST_F(FrameFindJournal, JournalSplitsTextIntoRowsAndAppendsToTheRedirectFile)
{
    frame->SetNumColumns(3);
    EXPECT_EQ(frame->GetNumColumns(), 3);
    EXPECT_EQ(doc->DataModule().GetDisplaySettings().m_num_journal_sheet_columns, 3);
    const wxString text = wxT("a\tb\tc\td\nx\r\ny\rz\t\t<b>\n");
    frame->AddtoJournal(wxString());
    frame->AddtoJournal(text);
    EXPECT_EQ(Table(), (Rows{{"a", "b", "c"}, {"x"}, {"y"}, {"z", "", "<b>"}}));
    const wxString redirect = dir.File(wxT("redirect.txt"));
    journal->m_redirect_filename = redirect;
    journal->m_send_to_file = true;
    journal->m_send_to_journal = false;
    frame->AddtoJournal(text);
    frame->AddtoJournal(wxString::FromUTF8("µ;1\n"));
    EXPECT_EQ(Table().size(), 4u);
    EXPECT_EQ(zvotest::FileBytes(redirect), std::string(text.utf8_str()) + "µ;1\n");
    journal->m_redirect_filename = dir.File(wxT("missing/redirect.txt"));
    journal->m_send_to_journal = true;
    frame->AddtoJournal(wxT("q\n"));
    EXPECT_EQ(Table().size(), 5u);
}

// Meter rows use the separator character alone; a meter without a display channel is left
// out everywhere, one with a negative index only from the titles; the data row holds at
// most the 32 tiles' texts.
TEST_F(FrameFindJournal, MeterRowsFollowTheMetersOfTheCurrentView)
{
    Record();
    frame->SetNumColumns(40);
    doc->DataModule().GetDisplaySettings().m_data_separator = 2;
    std::vector<CDisplayChannel*> channels = doc->GetDisplayChPointerVector();
    ASSERT_FALSE(channels.empty());
    CDisplayChannel* channel = channels.front();
    CMainWinChView& view = doc->GetCurrentView();
    view.m_voltmeter_channels.clear();
    Dspl_Channel_info meter(0);
    meter.m_p_dspl_channel = channel;
    meter.m_meter_function = 5;
    view.m_voltmeter_channels.push_back(meter);
    Dspl_Channel_info absent(0);
    view.m_voltmeter_channels.push_back(absent);
    Dspl_Channel_info negative(-1);
    negative.m_p_dspl_channel = channel;
    view.m_voltmeter_channels.push_back(negative);
    for (int k = 0; k < 3; ++k)
        frame->GetMeterTile(k)->m_text = wxString::Format(wxT("v%d"), k);
    Command(ID_ADD_METER_TITLE_TO_JOURNAL);
    Command(ID_ADD_METER_DATA_TO_JOURNAL);
    const std::string title(channel->GetTitle().utf8_str());
    const std::string units(channel->m_units.utf8_str());
    wxString t1, t2, diff;
    doc->DataModule().GetCursorTimeValues(t1, t2, diff);
    const Rows rows = Table();
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0], (std::vector<std::string>{"Time1", "Time2", "Time Diff", title}));
    EXPECT_EQ(rows[1], (std::vector<std::string>{"-", "-", "-", "Mean"}));
    EXPECT_EQ(rows[2][2], "sec");
    EXPECT_EQ(rows[2].size(), units.empty() ? 3u : 4u);
    EXPECT_EQ(rows[3], (std::vector<std::string>{std::string(t1.utf8_str()), std::string(t2.utf8_str()),
                                                 std::string(diff.utf8_str()), "v0", "v2"}));

    view.m_voltmeter_channels.assign(33, meter);
    Command(ID_ADD_METER_TITLE_TO_JOURNAL);
    Command(ID_ADD_METER_DATA_TO_JOURNAL);
    const Rows more = Table();
    EXPECT_EQ(more[4].size(), 36u);
    EXPECT_EQ(more[7].size(), 35u);

    view.m_voltmeter_channels.clear();
    Command(ID_ADD_METER_TITLE_TO_JOURNAL);
    const Rows none = Table();
    EXPECT_EQ(none[8], (std::vector<std::string>{"Time1", "Time2", "Time Diff"}));
    EXPECT_EQ(none[9], (std::vector<std::string>{"-", "-", "-"}));
    EXPECT_EQ(none[10], (std::vector<std::string>{"-", "-", "sec"}));
}

// The document's builders use the separator string: with "Comma" a cell of the title row
// starts with the blank after the comma. Empty builder texts add nothing.
TEST_F(FrameFindJournal, TitleDataAndValueBarEntriesAddTheirBuildersText)
{
    Record();
    doc->DataModule().GetDisplaySettings().m_data_separator = 2;
    const wxString title = doc->OnAddTitleToJournal(0, false);
    Command(ID_ADD_TITLE_TO_JOURNAL);
    Command(ID_ADD_ALL_DATA_TO_JOURNAL);
    const Rows rows = Table();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].front(), std::string(title.BeforeFirst(wxT(',')).utf8_str()));
    frame->OnAddOnlineBPDataToJournal(9);
    frame->OnTestReportDataToJournal();
    EXPECT_EQ(Table().size(), 2u);
}

TEST_F(FrameFindJournal, CheckMarksFollowTheirFlags)
{
    auto checked = [this](int id) {
        wxUpdateUIEvent update(id);
        update.SetEventObject(frame);
        frame->ProcessWindowEvent(update);
        return update.GetChecked();
    };
    TestDisplayWindow().m_lock_cursor_separation = true;
    // Without a display channel the item stays unchecked whatever the flag.
    if (doc->GetDisplayChPointerVector().empty())
        EXPECT_FALSE(checked(ID_LOCK_CURSORS));
    Record();
    EXPECT_TRUE(checked(ID_LOCK_CURSORS));
    Command(ID_LOCK_CURSORS);
    EXPECT_FALSE(TestDisplayWindow().m_lock_cursor_separation);
    Command(ID_AUTO_OFFSET_ALL);
    EXPECT_TRUE(checked(ID_AUTO_OFFSET_ALL));
    Command(ID_AUTO_OFFSET_ALL);
    EXPECT_FALSE(checked(ID_AUTO_OFFSET_ALL));
    Command(11674);
    EXPECT_TRUE(checked(11674));
    EXPECT_FALSE(doc->GetDisplayWindow().m_show_image_marks);
    EXPECT_EQ(doc->ToolbarVisibility() & 0x1000, 0x1000u);
    Command(11674);
    EXPECT_TRUE(doc->GetDisplayWindow().m_show_image_marks);
}

// Copy by focus: the editor copies its selection, a table cell the selected cells, a
// chart a picture of the shown window. Paste outside the journal is disabled.
TEST_F(FrameFindJournal, EditCommandsGoWhereTheFocusIs)
{
    Record();
    frame->SetNumColumns(3);
    frame->AddtoJournal(wxT("a\tb\tc\nd\te\tf\n"));
    ASSERT_TRUE(Focus(journal->m_editor));
    journal->m_editor->SetValue(wxT("journal words"));
    journal->m_editor->SelectAll();
    Command(wxID_COPY);
    EXPECT_EQ(ClipboardText(), "journal words");
    Command(wxID_CUT);
    EXPECT_TRUE(journal->m_editor->GetValue().empty());
    Command(wxID_UNDO);
    EXPECT_EQ(journal->m_editor->GetValue(), "journal words");

    journal->m_notebook->SetSelection(0);
    // The table's focus is the table or its cell window, by the toolkit.
    for (int k = 0; k < 5; ++k)
        wxYield();
    Focus(journal->m_sheet->GetGridWindow());
    wxWindow* cells = wxWindow::FindFocus();
    ASSERT_TRUE(cells == journal->m_sheet || (cells && cells->GetParent() == journal->m_sheet));
    journal->m_sheet->SelectBlock(0, 1, 1, 2);
    Command(wxID_COPY);
    EXPECT_EQ(ClipboardText(), "b\tc\ne\tf\n");
    Command(wxID_CUT);
    EXPECT_EQ(Table(), (Rows{{"a"}, {"d"}}));
    journal->m_sheet->SelectRow(1);
    Command(wxID_CUT);
    EXPECT_EQ(Table(), (Rows{{"a"}}));

    // The mark selector is no journal window: Copy takes the picture.
    ASSERT_TRUE(Focus(frame->FindWindow(13305)));
    const wxSize shown = frame->GetMainWindow()->GetClientSize();
    ASSERT_TRUE(frame->GetMainWindow()->GetScreenBitmap().IsOk());
    if (!wxImage::FindHandler(wxBITMAP_TYPE_PNG))
        wxImage::AddHandler(new wxPNGHandler);
    Command(wxID_COPY);
    EXPECT_EQ(ClipboardText(), "<none>");
    {
        wxClipboardLocker locker;
        ASSERT_FALSE(!locker);
        wxBitmapDataObject picture;
        ASSERT_TRUE(wxTheClipboard->GetData(picture));
        EXPECT_EQ(picture.GetBitmap().GetSize(), shown);
    }
    wxUpdateUIEvent paste(wxID_PASTE);
    paste.SetEventObject(frame);
    frame->ProcessWindowEvent(paste);
    EXPECT_FALSE(paste.GetEnabled());
    frame->Hide();
}

// The editor's commands reach it through its toolbar once each: nothing comes back up to
// the frame to be done a second time.
TEST_F(FrameFindJournal, EditorCommandsActOnceThroughTheToolbar)
{
    ASSERT_TRUE(Focus(journal->m_editor));
    journal->m_editor->SetValue(wxT("once"));
    journal->m_editor->SelectAll();
    Command(wxID_CUT);
    EXPECT_EQ(journal->m_editor->GetValue(), "");
    Command(wxID_UNDO);
    EXPECT_EQ(journal->m_editor->GetValue(), "once");
    Command(wxID_REDO);
    EXPECT_EQ(journal->m_editor->GetValue(), "");
    // The clipboard may hold the cut as rich text, paragraph end included.
    Command(wxID_PASTE);
    EXPECT_EQ(journal->m_editor->GetValue().Strip(wxString::both).Freq(wxT('o')), 1);
    Command(wxID_PASTE);
    EXPECT_EQ(journal->m_editor->GetValue().Freq(wxT('o')), 2);

    // The frame's Undo stays enabled by what the editor can do.
    wxUpdateUIEvent undo(wxID_UNDO);
    undo.SetEventObject(frame);
    frame->ProcessWindowEvent(undo);
    EXPECT_TRUE(undo.GetEnabled());
    frame->Hide();
}

// The toolbar's Print tool carries the frame's "Print Journal" command up the window chain.
TEST_F(FrameFindJournal, ThePrintToolReachesPrintJournal)
{
    zvotest::TraceFile trace(dir.File(wxT("trace.log")));
    wxCommandEvent print(wxEVT_TOOL, ID_PRINT_JOURNAL);
    print.SetEventObject(journal->m_font_toolbar);
    journal->m_font_toolbar->ProcessWindowEvent(print);
    EXPECT_TRUE(trace.Holds("CMainFrame::OnPrintJournal enter"));
    zvotest::Settle();
}

// The arrow keys move the last-moved cursor by 1, 6, 11 or 16 points by the keys held.
TEST_F(FrameFindJournal, ArrowKeysStepByTheModifiersHeld)
{
    Record();
    // On the mark selector the keys move the mark cursor and the data cursor both.
    ASSERT_TRUE(Focus(frame->FindWindow(13305)));
    struct Step
    {
        bool shift;
        bool ctrl;
        int id;
        int moved;
    };
    TestDisplayWindow().m_last_cursor_moved = 2;
    const Step steps[] = {{false, false, ID_KEY_RIGHT, 1},
                          {true, false, ID_KEY_RIGHT, 6},
                          {false, true, ID_KEY_LEFT, -11},
                          {true, true, ID_KEY_RIGHT, 16},
                          {false, false, ID_KEY_LEFT, -1}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.moved);
        CKeyStateQuery::Set(
            [step](wxKeyCode key) { return (key == WXK_SHIFT && step.shift) || (key == WXK_CONTROL && step.ctrl); });
        const int c1 = TestDisplayWindow().m_cursor1_point_index;
        const int c2 = TestDisplayWindow().m_cursor2_point_index;
        Command(step.id);
        const int moved =
            (TestDisplayWindow().m_cursor1_point_index - c1) + (TestDisplayWindow().m_cursor2_point_index - c2);
        EXPECT_EQ(moved, step.moved);
    }
    frame->Hide();
}

// Add Mark asks for the text; Cancel adds nothing.
TEST_F(FrameFindJournal, AddMarkAsksForItsText)
{
    Record();
    const size_t before = doc->GetMarkTimeVector(true).size();
    wxTEST_DIALOG(Command(ID_MARKS_ADD), ExpectDriven<wxTextEntryDialog>([](wxTextEntryDialog& dialog) {
                      EXPECT_EQ(dialog.GetTitle(), "Add Mark Dialog");
                      EXPECT_EQ(dialog.GetValue(), "mark");
                      return wxID_CANCEL;
                  }));
    EXPECT_EQ(doc->GetMarkTimeVector(true).size(), before);
}

} // namespace

namespace {

// Return in the journal editor is a new paragraph there; Go To Time centres the display on
// the time the dialog gives, and Cancel leaves it.
TEST_F(FrameFindJournal, ReturnInTheEditorAndGoToTime)
{
    Record();
    ASSERT_TRUE(Focus(journal->m_editor));
    journal->m_editor->SetValue(wxT("one"));
    journal->m_editor->SetInsertionPointEnd();
    const int lines = journal->m_editor->GetNumberOfLines();
    Command(ID_KEY_RETURN);
    EXPECT_EQ(journal->m_editor->GetNumberOfLines(), lines + 1);
    frame->Hide();

    for (const int answer : {wxID_CANCEL, wxID_OK}) {
        wxTEST_DIALOG(Command(ID_GO_TO_TIME), ExpectDriven<CGoToTimeDialog>([answer](CGoToTimeDialog& dialog) {
                          EXPECT_EQ(dialog.GetTitle(), "GoToTime Dialog");
                          EXPECT_EQ(dialog.GetId(), 10524);
                          dialog.m_seconds_text->SetValue(wxT("30"));
                          return answer;
                      }));
        EXPECT_DOUBLE_EQ(doc->DisplayStart(), answer == wxID_OK ? 25 : 20);
    }
}

} // namespace

namespace {

int JournalPictureCount(wxRichTextCtrl& editor)
{
    int pictures = 0;
    for (wxRichTextObject* paragraph : editor.GetBuffer().GetChildren()) {
        auto* box = wxDynamicCast(paragraph, wxRichTextCompositeObject);
        if (!box)
            continue;
        for (wxRichTextObject* child : box->GetChildren())
            pictures += wxDynamicCast(child, wxRichTextImage) ? 1 : 0;
    }
    return pictures;
}

// The picture of the shown window goes into the editor, followed by a line feed.
TEST_F(FrameFindJournal, ImageGoesIntoTheEditor)
{
    Record();
    frame->Show();
    zvotest::Settle();
    const int before = JournalPictureCount(*journal->m_editor);
    Command(ID_ADD_IMAGE_TO_JOURNAL);
    EXPECT_EQ(JournalPictureCount(*journal->m_editor), before + 1);
    EXPECT_TRUE(journal->m_editor->GetValue().EndsWith(wxT("\n")));
    EXPECT_TRUE(Table().empty());
    frame->Hide();
}

} // namespace
