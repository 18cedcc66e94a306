// The marks dialog as a user works it: the grid's rows, sorting by a label click, cell edits
// and a cell still being edited, Delete and Go To with their boxes, the label menus, the
// preset page, the export file and the printed tables.
#include "../../gui/RealModalRuns.h"
#include "../frame/FrameTestSupport.h"

#include "CMarksDialog.h"
#include "ZvoDialogPicture.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/ffile.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/grid.h>
#include <wx/menu.h>
#include <wx/notebook.h>
#include <wx/textctrl.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

using zvotest::DialogRecord;
using zvotest::ExpectBox;
using zvotest::ExpectChoice;
using Model = CMarkListModel;

// Time zero of every mark the tests build, so a mark at 5 s shows as 10:00:05.000 in the time
// column.
const wxDateTime MARKS_START(1, wxDateTime::Mar, 2024, 10, 0, 0, 0);

// Channel -1 is a mark on all channels. The display length is the text's length in characters, and
// since 0 is how a hidden mark is stored, an empty text would make a mark that is not shown.
MarkValueTime MarkAt(double time, const char* text, int channel = -1)
{
    MarkValueTime entry;
    entry.m_time = time;
    entry.m_text = wxString::FromUTF8(text);
    entry.m_channel = channel;
    entry.m_display_length = static_cast<int32_t>(entry.m_text.length());
    entry.m_time_of_day = MARKS_START + wxTimeSpan::Milliseconds(static_cast<long>(time * 1000));
    // Tenths of a second as the id: 5 s gives 50. Marks less than 0.1 s apart could get the same
    // id.
    entry.m_mark_id = static_cast<int64_t>(time * 10);
    return entry;
}

std::vector<std::string> Texts(const wxArrayString& list)
{
    std::vector<std::string> texts;
    for (const wxString& text : list)
        texts.push_back(std::string(text.utf8_str()));
    return texts;
}

// Each test opens the dialog through Open, drives it with events sent by hand, and reads the
// outcome from the grid cells, from GetMarksFromDialog or from the collected boxes and pages.
class MarksDialogTest : public ::testing::Test
{
protected:
    ~MarksDialogTest() override
    {
        // The dialog has to go first: its print function holds this fixture and writes to printed,
        // and by declaration order printed would be destroyed before the dialog.
        dialog.reset();
        zvotest::Settle();
    }
    // Marks at 5 s "a" on A3, 1 s "b" on all, 3 s "c" on C1, and the given presets.
    CMarksDialog& Open(std::vector<MarkValueTime> marks = {MarkAt(5, "a", 2), MarkAt(1, "b"), MarkAt(3, "c", 128)},
                       const wxArrayString& presets = wxArrayString())
    {
        // Opening again replaces the dialog. The new one is built before the old one is destroyed,
        // and any grid reference taken from the old one is dead afterwards, so tests fetch their
        // grids again after each Open.
        dialog = std::make_unique<CMarksDialog>(nullptr, 10000, wxT("Marks Dialog"), wxDefaultPosition,
                                                wxSize(800, 600), wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
        // Titles are keyed by channel number: 2 appears as "A3:ECG" and 128 as "C1:Rate". The
        // angle brackets in the file name are there for the print test, which expects them
        // escaped.
        dialog->UpdateDialogWithMarks(marks, {{2, wxT("ECG")}, {128, wxT("Rate")}}, MARKS_START, presets,
                                      wxT("/data/run <1>.zvodata"));
        // Pages to print arrive here as HTML and are kept in order, so a test can compare the text
        // of each one.
        dialog->SetPrintFunction([this](const wxString& html) { printed.push_back(html); });
        return *dialog;
    }
    wxGrid& Grid() { return *dialog->m_marks_grid; }
    // Joins a column from top to bottom with a space after each cell, the last one included. One
    // string such as "b c a " therefore checks the number of rows and their order together.
    std::string Column(int column)
    {
        std::string texts;
        for (int row = 0; row < Grid().GetNumberRows(); ++row)
            texts += Grid().GetCellValue(row, column).utf8_str().data() + std::string(" ");
        return texts;
    }
    // The handler has run by the time this returns. Row -1 marks a click on the column labels;
    // column -1 as well stands for a click outside them.
    void ClickLabel(int column)
    {
        wxGridEvent click(Grid().GetId(), wxEVT_GRID_LABEL_LEFT_CLICK, &Grid(), -1, column);
        Grid().ProcessWindowEvent(click);
    }
    // A command event travels from the button up to the dialog, so handlers bound at either place
    // run. It is handled before the call returns, which is why clicks that open a box must sit
    // inside wxTEST_DIALOG.
    static void Click(wxButton* button)
    {
        wxCommandEvent click(wxEVT_BUTTON, button->GetId());
        click.SetEventObject(button);
        button->ProcessWindowEvent(click);
    }
    // Sends the chosen item's id straight to the dialog, so no menu has to pop up and wait for a
    // mouse.
    void Menu(int id)
    {
        wxCommandEvent item(wxEVT_MENU, id);
        dialog->ProcessWindowEvent(item);
    }
    // Gives wxNOT_FOUND when no item has that label, so a renamed item makes the test's next
    // expectation fail.
    static int MenuId(wxMenu& menu, const char* label) { return menu.FindItem(wxString::FromUTF8(label)); }
    // Reads the marks as the caller of the dialog gets them. Deleted marks are still in the list,
    // told apart by an invalid time of day, so its size does not shrink with the grid.
    std::vector<MarkValueTime> Result()
    {
        std::vector<MarkValueTime> marks;
        std::map<int, wxString> titles;
        wxArrayString presets;
        dialog->GetMarksFromDialog(marks, titles, presets);
        return marks;
    }
    // Each preset comes back as one string: the text alone for all channels, otherwise the text, a
    // '^' and the channel.
    wxArrayString Presets()
    {
        std::vector<MarkValueTime> marks;
        std::map<int, wxString> titles;
        wxArrayString presets;
        dialog->GetMarksFromDialog(marks, titles, presets);
        return presets;
    }

    std::unique_ptr<CMarksDialog> dialog;
    std::vector<wxString> printed;
    // Messages and captions pile up over all the boxes of a test, so counts and indexes refer to
    // the whole test unless the record is reset.
    DialogRecord boxes;
    zvotest::TempDir folder;
};

TEST_F(MarksDialogTest, RowsOpenSortedByTimeWithTheTimeOfDayShown)
{
    Open();
    EXPECT_EQ(Grid().GetNumberRows(), 3);
    EXPECT_EQ(Column(Model::COL_MARK), "b c a ");
    EXPECT_EQ(Column(Model::COL_TIME), "10:00:01.000 10:00:03.000 10:00:05.000 ");
    // The numbers count from 0 and the labels from 1, so 2 is A3; 128 is C1, the first of the
    // computed channels.
    EXPECT_EQ(Column(Model::COL_CHANNEL), "All C1:Rate A3:ECG ");
    EXPECT_EQ(Column(Model::COL_SHOW), "1 1 1 ");
    EXPECT_EQ(Grid().GetColLabelValue(Model::COL_VALUE), "Channel Value");
    EXPECT_GT(Grid().GetColSize(Model::COL_TIME), 0);
    // The file time column exists in the grid but has no width. Showing the other kind of time is
    // a matter of swapping widths.
    EXPECT_EQ(Grid().GetColSize(Model::COL_FILE_TIME), 0);
    EXPECT_TRUE(Grid().IsReadOnly(0, Model::COL_TIME));
    EXPECT_FALSE(Grid().IsReadOnly(0, Model::COL_MARK));
    // "All", A3 and C1, in that order. The preset test picks entries by these positions.
    ASSERT_EQ(dialog->m_preset_channel->GetCount(), 3u);
    EXPECT_EQ(dialog->m_preset_channel->GetString(2), "C1:Rate");
    EXPECT_EQ(dialog->m_notebook->GetPageText(1), "Preset Marks");
}

TEST_F(MarksDialogTest, LabelClicksSortAndFlip)
{
    Open();
    // The rows already stand in ascending time order, so the first click on this label turns them
    // round.
    ClickLabel(Model::COL_TIME);
    EXPECT_EQ(Column(Model::COL_MARK), "a c b ");
    ClickLabel(Model::COL_TIME);
    EXPECT_EQ(Column(Model::COL_MARK), "b c a ");
    // Channels sort by number, -1, 2, 128, which gives b a c. Sorted by their labels, "A3:ECG"
    // would come before "All" and the result would be a b c.
    ClickLabel(Model::COL_CHANNEL);
    EXPECT_EQ(Column(Model::COL_MARK), "b a c ");
    ClickLabel(Model::COL_SHOW);
    // Coming back from another column starts ascending again. Had the time column remembered its
    // last direction and flipped it, this would give a c b.
    ClickLabel(Model::COL_TIME);
    EXPECT_EQ(Column(Model::COL_MARK), "b c a ");
    // A click on the row labels sorts nothing.
    ClickLabel(-1);
    EXPECT_EQ(Column(Model::COL_MARK), "b c a ");
}

// The check box, the channel choice and the text, each through the grid's own editor, and a
// text still being edited when the dialog is read back.
TEST_F(MarksDialogTest, CellEditsAndAnOpenEditorReachTheMarks)
{
    Open();
    dialog->Show();
    zvotest::Settle();
    // The check box cell holds "0" or "1"; unchecked, the mark comes back with display length 0.
    Grid().SetCellValue(0, Model::COL_SHOW, wxT("0"));
    Grid().SetCellValue(1, Model::COL_CHANNEL, wxT("A3:ECG"));
    // This text names no channel, so the mark in that row keeps the one it had, channel 2.
    Grid().SetCellValue(2, Model::COL_CHANNEL, wxT("typed"));
    // The cursor must be on the cell first, because the grid opens its editor at the cursor.
    Grid().SetGridCursor(2, Model::COL_MARK);
    Grid().EnableCellEditControl();
    ASSERT_TRUE(Grid().IsCellEditControlEnabled());
    wxGridCellEditor* editor = Grid().GetCellEditor(2, Model::COL_MARK);
    auto* text = wxDynamicCast(editor->GetControl(), wxTextCtrl);
    ASSERT_NE(text, nullptr);
    // Changes the editor's control only; the cell still holds "a". Reading the dialog back has to
    // close the editor and take its text, or "edited" would be lost.
    text->SetValue(wxT("edited"));
    // GetCellEditor hands out a counted reference, which the caller has to release.
    editor->DecRef();
    const std::vector<MarkValueTime> marks = Result();
    ASSERT_EQ(marks.size(), 3u);
    EXPECT_EQ(marks[0].m_display_length, 0);
    EXPECT_EQ(marks[1].m_channel, 2);
    EXPECT_EQ(marks[2].m_text, "edited");
    // The display length follows the new text: six characters where "a" had one.
    EXPECT_EQ(marks[2].m_display_length, 6);
    EXPECT_EQ(marks[2].m_channel, 2);
}

TEST_F(MarksDialogTest, DeleteAsksAndRemovesWholeRowsOnly)
{
    Open();
    Grid().SelectRow(0);
    Grid().SelectRow(2, true);
    // Answering No must leave all three rows in place.
    wxTEST_DIALOG(Click(dialog->m_mark_delete_button), ExpectBox(&boxes, wxNO));
    EXPECT_EQ(Grid().GetNumberRows(), 3);
    Grid().ClearSelection();
    // A block of one cell, row 0 and column 2. The question is still asked, but Yes removes
    // nothing because no whole row is selected.
    Grid().SelectBlock(0, 2, 0, 2);
    wxTEST_DIALOG(Click(dialog->m_mark_delete_button), ExpectBox(&boxes, wxYES));
    EXPECT_EQ(Grid().GetNumberRows(), 3);
    // Rows 0 and 2 are b and a, so c is left. Removing two rows that are not neighbours shows that
    // the first removal does not shift the second onto the wrong row.
    Grid().SelectRow(0);
    Grid().SelectRow(2, true);
    wxTEST_DIALOG(Click(dialog->m_mark_delete_button), ExpectBox(&boxes, wxYES));
    EXPECT_EQ(Column(Model::COL_MARK), "c ");
    ASSERT_EQ(boxes.messages.size(), 3u);
    EXPECT_EQ(boxes.messages[0], "Are you sure you want to delete the selected Marks?");
    EXPECT_EQ(boxes.captions[0], "Delete Marks");
    const std::vector<MarkValueTime> marks = Result();
    // All three marks return in time order, b c a, and the two deleted ones carry an invalid time
    // of day. A caller must check that before using a mark.
    ASSERT_EQ(marks.size(), 3u);
    EXPECT_FALSE(marks[0].m_time_of_day.IsValid());
    EXPECT_TRUE(marks[1].m_time_of_day.IsValid());
    EXPECT_FALSE(marks[2].m_time_of_day.IsValid());
}

// Go To with no whole row keeps the dialog open with its message; with rows it ends the
// modal run with OK and the first and last selected rows' times.
TEST_F(MarksDialogTest, GoToWithNoneOneAndThreeRows)
{
    struct Case
    {
        std::vector<int> rows;
        int result;
        // -1 means no time was set. One selected row sets just the start, 3 s for row 1; rows 0 to
        // 2 set 1 s and 5 s.
        double start, end;
    } cases[] = {{{}, wxID_CANCEL, -1, -1}, {{1}, wxID_OK, 3, -1}, {{0, 1, 2}, wxID_OK, 1, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rows.size());
        Open();
        // Queued before ShowModal, which blocks, so it runs inside the modal loop. Capturing by
        // reference works because ShowModal returns before the round's variables go out of scope.
        dialog->CallAfter([&] {
            for (const int row : c.rows)
                Grid().SelectRow(row, true);
            if (c.rows.empty()) {
                wxTEST_DIALOG(Click(dialog->m_goto_button), ExpectBox(&boxes, wxOK));
                EXPECT_EQ(boxes.messages.back(), "Please Select the complete mark row to GoTo a Mark");
                // The message leaves the dialog open, so the test has to end the modal run itself
                // or ShowModal would not return.
                dialog->EndModal(wxID_CANCEL);
            } else {
                Click(dialog->m_goto_button);
            }
        });
        zvotest::RealModalRuns real_run;
        EXPECT_EQ(dialog->ShowModal(), c.result);
        EXPECT_EQ(dialog->m_goto_start, c.start);
        EXPECT_EQ(dialog->m_goto_end, c.end);
    }
}

TEST_F(MarksDialogTest, LabelMenus)
{
    Open();
    // A column without a menu yields a null pointer, which has to be checked before use.
    EXPECT_EQ(dialog->LabelMenu(Model::COL_MARK), nullptr);
    std::unique_ptr<wxMenu> show = dialog->LabelMenu(Model::COL_SHOW);
    ASSERT_NE(show, nullptr);
    Menu(MenuId(*show, "Hide All"));
    EXPECT_EQ(Column(Model::COL_SHOW), "0 0 0 ");
    Menu(MenuId(*show, "Show All"));
    EXPECT_EQ(Column(Model::COL_SHOW), "1 1 1 ");
    for (const int column : {Model::COL_TIME, Model::COL_FILE_TIME}) {
        std::unique_ptr<wxMenu> time = dialog->LabelMenu(column);
        ASSERT_NE(time, nullptr);
        // The check mark goes by the column whose menu was asked for, not by the one on view: the
        // file time column is still hidden here, yet its menu has "Time of File" checked.
        EXPECT_EQ(time->IsChecked(MenuId(*time, "Time Of Day")), column == Model::COL_TIME);
        EXPECT_EQ(time->IsChecked(MenuId(*time, "Time of File")), column == Model::COL_FILE_TIME);
    }
    std::unique_ptr<wxMenu> time = dialog->LabelMenu(Model::COL_TIME);
    Menu(MenuId(*time, "Time of File"));
    // Exactly one of the two time columns has a width at any point here; choosing one collapses
    // the other.
    EXPECT_EQ(Grid().GetColSize(Model::COL_TIME), 0);
    EXPECT_GT(Grid().GetColSize(Model::COL_FILE_TIME), 0);
    Menu(MenuId(*time, "Time Of Day"));
    EXPECT_GT(Grid().GetColSize(Model::COL_TIME), 0);
    EXPECT_EQ(Grid().GetColSize(Model::COL_FILE_TIME), 0);
}

TEST_F(MarksDialogTest, PresetRowsAddDeleteAndReadBack)
{
    wxArrayString presets;
    // A preset splits at its first '^', so "a^b^c" is text "a" and channel "b^c". With nothing
    // after the '^', as in "Rest^", the whole string is the text and the channel is "All".
    for (const char* preset : {"Rest", "Test^C2", "a^b^c", "Rest^"})
        presets.Add(preset);
    Open({}, presets);
    wxGrid& grid = *dialog->m_preset_grid;
    ASSERT_EQ(grid.GetNumberRows(), 4);
    EXPECT_EQ(grid.GetRowLabelValue(0), "F1");
    EXPECT_EQ(grid.GetCellValue(1, 0), "Test");
    EXPECT_EQ(grid.GetCellValue(1, 1), "C2");
    EXPECT_EQ(grid.GetCellValue(2, 1), "b^c");
    EXPECT_EQ(grid.GetCellValue(3, 0), "Rest^");
    EXPECT_EQ(grid.GetCellValue(3, 1), "All");
    // An edit in the grid stays through Add.
    grid.SetCellValue(0, 1, wxT("all"));
    dialog->m_preset_text->SetValue(wxT("Stim"));
    // The entry is "A3:ECG" but the preset stores only "A3", without the title. Entry 0 is "All"
    // and adds no channel part.
    dialog->m_preset_channel->SetSelection(1);
    Click(dialog->m_preset_add_button);
    dialog->m_preset_channel->SetSelection(0);
    Click(dialog->m_preset_add_button);
    // The text box keeps its text; an empty one adds an empty preset.
    EXPECT_EQ(dialog->m_preset_text->GetValue(), "Stim");
    dialog->m_preset_text->SetValue(wxEmptyString);
    Click(dialog->m_preset_add_button);
    // Four rows from the start and three from the clicks, duplicates and the empty one included.
    EXPECT_EQ(grid.GetNumberRows(), 7);
    EXPECT_EQ(grid.GetCellValue(4, 1), "A3");
    EXPECT_EQ(grid.GetRowLabelValue(5), "F6");
    EXPECT_EQ(Texts(Presets()),
              (std::vector<std::string>{"Rest^all", "Test^C2", "a^b^c", "Rest^", "Stim^A3", "Stim", ""}));
}

TEST_F(MarksDialogTest, PresetDeleteNeedsAWholeRow)
{
    Open({}, wxArrayString());
    // With no rows at all there is nothing to select, so the hint appears and the grid is left
    // alone.
    wxTEST_DIALOG(Click(dialog->m_preset_delete_button), ExpectBox(&boxes, wxOK));
    ASSERT_EQ(boxes.messages.size(), 1u);
    EXPECT_EQ(boxes.messages[0], "Please select a row, by clicking on the first column.");
    wxArrayString presets;
    for (const char* preset : {"p0", "p1", "p2", "p3", "p4"})
        presets.Add(preset);
    Open({}, presets);
    wxGrid& grid = *dialog->m_preset_grid;
    grid.SelectRow(3);
    Click(dialog->m_preset_delete_button);
    // One selected row, number 2: after row 3 is deleted the selection moves to the row before it,
    // so repeated clicks go on upwards.
    EXPECT_EQ(grid.GetSelectedRows(), wxArrayInt(1, 2));
    grid.ClearSelection();
    grid.SelectRow(0);
    Click(dialog->m_preset_delete_button);
    // Row 0 has none before it, so nothing stays selected. The labels are numbered anew, and the
    // old second row becomes F1.
    EXPECT_TRUE(grid.GetSelectedRows().empty());
    EXPECT_EQ(grid.GetRowLabelValue(0), "F1");
    EXPECT_EQ(Texts(Presets()), (std::vector<std::string>{"p1", "p2", "p4"}));
}

// The two export dialogs answered: which marks, then the file and its filter.
class ExportAnswers
{
public:
    ExportAnswers(int choice, const wxString& path, int filter) : m_choice(choice), m_path(path), m_filter(filter) {}
    // The answer copies the path and the filter, but writes through seen, so that vector must
    // outlive the dialog run.
    zvotest::ExpectDriven<wxFileDialog> Chooser(std::vector<wxString>* seen) const
    {
        const wxString path = m_path;
        const int filter = m_filter;
        return zvotest::ExpectDriven<wxFileDialog>([path, filter, seen](wxFileDialog& chooser) {
            // Recorded before anything is changed, in a fixed order: title, wildcard, default file
            // name. The tests index into this.
            seen->push_back(chooser.GetMessage());
            seen->push_back(chooser.GetWildcard());
            seen->push_back(chooser.GetFilename());
            chooser.SetPath(path);
            const wxStopWatch waited;
            // The chooser may take up the path and filter only as its events are handled, so this
            // repeats until both read back as set. After 30 seconds it gives up and answers OK
            // anyway, leaving the test's expectations to fail instead of hanging.
            while ((chooser.GetPath() != path || chooser.GetFilterIndex() != filter) && waited.Time() < 30000) {
                chooser.SetFilterIndex(filter);
                wxYield();
                wxMilliSleep(5);
            }
            return static_cast<int>(wxID_OK);
        });
    }
    int m_choice;
    wxString m_path;
    int m_filter;
};

// A file that cannot be opened or read gives "<missing>", which differs from an empty file's text.
// Binary mode keeps line ends exactly as written.
std::string FileText(const wxString& path)
{
    wxFFile file(path, "rb");
    wxString text;
    if (!file.IsOpened() || !file.ReadAll(&text, wxConvUTF8))
        return "<missing>";
    return std::string(text.utf8_str());
}

TEST_F(MarksDialogTest, ExportWritesTheChosenRowsAndKind)
{
    struct Case
    {
        // 1 exports all marks and 0 only the selected rows.
        int choice;
        const char* name;
        int filter;
        // The name the file really gets. An extension that is not offered is replaced by the
        // filter's, "sel.dat" becoming "sel.txt", and a name with none gets one, "none" becoming
        // "none.csv".
        const char* written;
        const char* text;
    } cases[] = {
        {1, "all.csv", 1, "all.csv",
         "MarkValue, File Time, Real Time, Channel, Ch Value, \n"
         "b, 1.000000, 10:00:01.000, All, 0.000000, \n"
         "c, 3.000000, 10:00:03.000, C1:Rate, 0.000000, \n"
         "a, 5.000000, 10:00:05.000, A3:ECG, 0.000000, \n"},
        {0, "sel.dat", 0, "sel.txt",
         "MarkValue\tFile Time\tReal Time\tChannel\tCh Value\t\n"
         "c\t3.000000\t10:00:03.000\tC1:Rate\t0.000000\t\n"},
        // An offered extension typed decides the format whatever the filter.
        {0, "typed.txt", 1, "typed.txt", "MarkValue\tFile Time\tReal Time\tChannel\tCh Value\t\n"},
        {0, "none", 1, "none.csv", "MarkValue, File Time, Real Time, Channel, Ch Value, \n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Open();
        // The time column hidden: the export still carries both.
        Menu(MenuId(*dialog->LabelMenu(Model::COL_TIME), "Time of File"));
        // Only the "sel.dat" case selects a row, the mark c at 3 s. The last two cases ask for
        // selected rows with none selected, so their files hold just the header line.
        if (c.filter == 0)
            Grid().SelectRow(1);
        const ExportAnswers answers(c.choice, folder.File(wxString::FromUTF8(c.name)), c.filter);
        std::vector<wxString> seen;
        boxes = DialogRecord();
        // The answers are used in the order the dialogs appear: which marks, the file, then the
        // completion message.
        wxTEST_DIALOG(Click(dialog->m_export_button), ExpectChoice(&boxes, c.choice), answers.Chooser(&seen),
                      ExpectBox(&boxes, wxOK));
        EXPECT_EQ(FileText(folder.File(wxString::FromUTF8(c.written))), c.text);
        ASSERT_EQ(seen.size(), 3u);
        EXPECT_EQ(seen[0], "Marks Export File");
        EXPECT_EQ(seen[1], "Tab Separated Text File (*.txt)|*.txt|Comma Separated Text File (*.csv)|*.csv");
        // The default name shown carries the extension of the filter selected.
        EXPECT_EQ(seen[2], "MarksData.txt");
        EXPECT_EQ(boxes.messages.back(), "Marks Export Completed.");
    }
}

// A changed extension that names a file that exists asks before replacing it; a file that
// cannot be written is reported instead of the completion message.
TEST_F(MarksDialogTest, ExportAsksBeforeReplacingAndReportsAFailure)
{
    Open();
    const wxString existing = folder.File(wxT("x.txt"));
    {
        // The inner block closes the file, so its content is on disk before the export looks at
        // it.
        wxFFile keep(existing, "wb");
        keep.Write(wxT("keep"));
    }
    std::vector<wxString> seen;
    // The chooser sees "x.dat", which does not exist, so it has no cause to ask. Only after the
    // extension becomes .txt does the name meet the existing file, and the export has to ask
    // itself.
    const ExportAnswers answers(1, folder.File(wxT("x.dat")), 0);
    wxTEST_DIALOG(Click(dialog->m_export_button), ExpectChoice(&boxes, 1), answers.Chooser(&seen),
                  ExpectBox(&boxes, wxNO));
    EXPECT_EQ(FileText(existing), "keep");
    EXPECT_TRUE(boxes.messages.back().Contains(wxT("x.txt")));
    // A folder where the file should go: it cannot be opened for writing.
    ASSERT_TRUE(wxFileName::Mkdir(folder.File(wxT("where.csv"))));
    const ExportAnswers missing(1, folder.File(wxT("where.csv")), 1);
    wxTEST_DIALOG(Click(dialog->m_export_button), ExpectChoice(&boxes, 1), missing.Chooser(&seen),
                  ExpectBox(&boxes, wxOK));
    EXPECT_NE(boxes.messages.back(), "Marks Export Completed.");
    EXPECT_TRUE(boxes.messages.back().Contains(wxT("where.csv")));
    // Cancel in the first dialog writes nothing.
    const size_t asked = boxes.messages.size();
    wxTEST_DIALOG(Click(dialog->m_export_button), ExpectChoice(&boxes, -1));
    // One more entry for the first dialog alone; no file dialog and no message follow a cancel.
    EXPECT_EQ(boxes.messages.size(), asked + 1);
}

TEST_F(MarksDialogTest, PrintsThePageShown)
{
    wxArrayString presets;
    presets.Add(wxT("Rest & <b>"));
    Open({MarkAt(1, "x<y")}, presets);
    Click(dialog->m_marks_print_button);
    dialog->m_notebook->SetSelection(1);
    // The marks page's print button, clicked with the preset page on view, prints the presets,
    // just as that page's own button does.
    Click(dialog->m_marks_print_button);
    Click(dialog->m_preset_print_button);
    ASSERT_EQ(printed.size(), 3u);
    // The file name and the mark's text are escaped. File time and value are taken from the grid,
    // so the printed table must show the same text as the cells.
    EXPECT_EQ(printed[0], "<html><body>\n<h2>/data/run &lt;1&gt;.zvodata</h2><table border='1'>"
                          "<tr><th>MarkValue</th><th>File Time</th><th>Real Time</th><th>Channel</th><th>Ch "
                          "Value</th></tr>\n<tr><td>x&lt;y</td><td>" +
                              Grid().GetCellValue(0, Model::COL_FILE_TIME) +
                              "</td><td>10:00:01.000</td><td>All</td><td>" + Grid().GetCellValue(0, Model::COL_VALUE) +
                              "</td></tr>\n</table>\n</body>\n</html>\n");
    EXPECT_EQ(printed[1], printed[2]);
    EXPECT_TRUE(printed[1].Contains(wxT("<tr><th>Fn Key</th><th>Preset Mark Text</th></tr>\n"
                                        "<tr><td>F1</td><td>Rest &amp; &lt;b&gt;</td></tr>\n")));
}

// Pictures of both pages as the user sees them, taken when asked for (ZVO_DIALOG_SCREENSHOT_DIR).
TEST_F(MarksDialogTest, ScreenshotOfBothPages)
{
    // Without the variable the test is skipped and writes no picture.
    const char* pictures = std::getenv("ZVO_DIALOG_SCREENSHOT_DIR");
    if (!pictures)
        GTEST_SKIP() << "no screenshot asked for";
    wxArrayString presets;
    for (const char* preset : {"Rest", "Test^C2", "Drug A^A3"})
        presets.Add(preset);
    // A text with a line break shows how the grid draws a mark of more than one line.
    MarkValueTime two_lines = MarkAt(7, "two\nlines", 2);
    Open({MarkAt(5, "a", 2), MarkAt(1, "Baseline"), MarkAt(3, "c", 128), two_lines}, presets);
    dialog->Show();
    Grid().SelectRow(1);
    zvotest::SaveDialogPicture(*dialog, wxString(pictures) + wxT("/marks-dialog.png"));
    dialog->m_notebook->SetSelection(1);
    zvotest::SaveDialogPicture(*dialog, wxString(pictures) + wxT("/marks-presets.png"));
}

} // namespace
