// Where the journal's data text goes: the table, the redirect file or both, as the choice
// above the notebook says; and how a text splits into the table's rows and cells.
#include "../frame/FrameTestSupport.h"
#include "CJournalPanel.h"
#include "JournalTableCells.h"

#include "CDataModule.h"
#include "CPlxDocument.h"
#include "PlurimondApp.h"
#include "ZvoTestSupport.h"

#include <gtest/gtest.h>
#include <wx/combobox.h>
#include <wx/ffile.h>
#include <wx/frame.h>
#include <wx/grid.h>
#include <wx/textctrl.h>

#include <string>
#include <vector>

namespace {

using zvotest::TableCells;

class JournalPanelRedirect : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CDisplaySettings& display = wxGetApp().GetDocument()->DataModule().GetDisplaySettings();
        m_old_display = display;
        display.m_num_journal_sheet_columns = 3;
        display.m_data_separator = 1;
        m_old_log = wxLog::SetActiveTarget(log = new zvotest::RecordingLog);
        CMainFrame::SetFileChooser(
            [this](wxWindow*, const CMainFrame::FileChooserRequest& request) { return chooser.Next(request); });
        frame = new wxFrame(nullptr, wxID_ANY, wxT("Journal"));
        panel = new CJournalPanel(frame, 11193, wxGetApp().GetDocument(), wxGetApp().GetStyleSheet(), nullptr);
        // The table as the first document leaves it: no rows, the configured columns.
        panel->LoadJournalTableFile(wxString());
    }
    void TearDown() override
    {
        frame->Destroy();
        CMainFrame::SetFileChooser(nullptr);
        delete wxLog::SetActiveTarget(m_old_log);
        wxGetApp().GetDocument()->DataModule().GetDisplaySettings() = m_old_display;
    }
    void Choose(int mode)
    {
        panel->m_redirect_choice->SetSelection(mode);
        wxCommandEvent event(wxEVT_COMBOBOX, panel->m_redirect_choice->GetId());
        event.SetInt(mode);
        event.SetEventObject(panel->m_redirect_choice);
        panel->m_redirect_choice->ProcessWindowEvent(event);
    }
    zvotest::TableCells Cells() const { return zvotest::GridCells(*panel->m_sheet); }

    zvotest::TempDir dir;
    zvotest::FileChooserScript chooser;
    zvotest::RecordingLog* log = nullptr;
    wxFrame* frame = nullptr;
    CJournalPanel* panel = nullptr;

private:
    CDisplaySettings m_old_display;
    wxLog* m_old_log = nullptr;
};

struct SplitCase
{
    int separator;
    const char* text;
    TableCells rows;
};

TEST_F(JournalPanelRedirect, DataTextSplitsIntoRowsAndCells)
{
    const std::vector<SplitCase> cases = {
        {1, "a\tb\nc", {{"a", "b", ""}, {"c", "", ""}}},
        {1, "a\tb\nc\n", {{"a", "b", ""}, {"c", "", ""}}},
        {1, "a\n\nb", {{"a", "", ""}, {"", "", ""}, {"b", "", ""}}},
        {1, "a\r\nb\rc", {{"a", "", ""}, {"b", "", ""}, {"c", "", ""}}},
        {1, "x, y, z", {{"x, y, z", "", ""}}},
        {1, "1\t2\t3\t4\t5", {{"1", "2", "3"}}},
        {1, "a\t", {{"a", "", ""}}},
        {1, "\t b \t", {{"", " b ", ""}}},
        {0, "1 2", {{"1", "2", ""}}},
        {2, "1,2", {{"1", "2", ""}}},
        {3, "1;2", {{"1", "2", ""}}},
        {4, "1:2\t3", {{"1", "2\t3", ""}}},
        {1, "<b>bold</b>", {{"<b>bold</b>", "", ""}}},
    };
    CDisplaySettings& display = wxGetApp().GetDocument()->DataModule().GetDisplaySettings();
    for (const SplitCase& c : cases) {
        if (panel->m_sheet->GetNumberRows() > 0)
            panel->m_sheet->DeleteRows(0, panel->m_sheet->GetNumberRows());
        display.m_data_separator = c.separator;
        panel->AddToJournal(wxString::FromUTF8(c.text));
        EXPECT_EQ(Cells(), c.rows) << c.separator << " " << c.text;
    }
    panel->AddToJournal(wxString());
    EXPECT_EQ(panel->m_sheet->GetNumberRows(), 1) << "an empty text adds nothing";
}

TEST_F(JournalPanelRedirect, EachModeSendsTheTextWhereTheChoiceSays)
{
    EXPECT_EQ(panel->m_redirect_choice->GetCount(), 3u);
    EXPECT_EQ(panel->m_redirect_choice->GetString(1), "Redirect data to  File");
    EXPECT_EQ(panel->m_redirect_choice->GetSelection(), 0);
    const wxString file = dir.File(wxT("data.txt"));
    wxFFile(file, "wb").Write(std::string("old\n").data(), 4);
    panel->m_editor->SetValue(wxString::FromUTF8("notes \xc2\xb5V"));

    chooser.Answer(dir.Path(), wxT("data.txt"));
    Choose(2);
    ASSERT_EQ(chooser.requests.size(), 1u);
    EXPECT_EQ(chooser.requests[0].message, "Choose a file");
    EXPECT_EQ(chooser.requests[0].file_name, "Redirect Journal Data");
    EXPECT_EQ(chooser.requests[0].wildcard,
              "Tab Separated Text File (*.txt)|*.txt|Comma Separated Text File (*.csv)|*.csv");
    EXPECT_EQ(panel->m_redirect_file_text->GetValue(), file);
    EXPECT_EQ(zvotest::FileBytes(file), "old\nnotes \xc2\xb5V") << "the editor's text at once, UTF-8";
    panel->AddToJournal(wxT("1\t2\n"));
    EXPECT_EQ(Cells(), (TableCells{{"1", "2", ""}}));
    EXPECT_EQ(zvotest::FileBytes(file), "old\nnotes \xc2\xb5V"
                                        "1\t2\n");

    // Mode 1 keeps the chosen file when its chooser is cancelled; the table gets nothing.
    chooser.Cancel();
    Choose(1);
    EXPECT_TRUE(panel->m_send_to_file);
    EXPECT_FALSE(panel->m_send_to_journal);
    panel->AddToJournal(wxT("3"));
    EXPECT_EQ(Cells(), (TableCells{{"1", "2", ""}}));
    EXPECT_EQ(zvotest::FileBytes(file).substr(zvotest::FileBytes(file).size() - 2), "\n3");

    Choose(0);
    EXPECT_EQ(chooser.requests.size(), 2u) << "mode 0 asks for no file";
    panel->AddToJournal(wxT("4"));
    EXPECT_EQ(panel->m_sheet->GetNumberRows(), 2);
    EXPECT_EQ(zvotest::FileBytes(file).back(), '3');

    panel->Reset();
    EXPECT_TRUE(panel->m_send_to_journal);
    EXPECT_FALSE(panel->m_send_to_file);
    EXPECT_TRUE(panel->m_redirect_filename.empty());
}

// A file mode without a file would swallow every text: the choice goes back to the table.
TEST_F(JournalPanelRedirect, CancellingTheFirstChooserKeepsTheTable)
{
    for (int mode : {1, 2}) {
        panel->Reset();
        chooser.Cancel();
        Choose(mode);
        EXPECT_EQ(panel->m_redirect_choice->GetSelection(), 0) << mode;
        EXPECT_TRUE(panel->m_send_to_journal);
        EXPECT_FALSE(panel->m_send_to_file);
    }
    panel->AddToJournal(wxT("kept"));
    EXPECT_EQ(Cells(), (TableCells{{"kept", "", ""}}));
}

// A redirect file that cannot be opened: the text goes to the table as well, and the user
// is told once per file name.
TEST_F(JournalPanelRedirect, AFileThatCannotBeOpenedLosesNoText)
{
    chooser.Answer(dir.File(wxT("no such folder")), wxT("data.txt"));
    Choose(1);
    ASSERT_TRUE(panel->m_send_to_file);
    log->messages.clear();
    panel->AddToJournal(wxT("a"));
    panel->AddToJournal(wxT("b"));
    EXPECT_EQ(Cells(), (TableCells{{"a", "", ""}, {"b", "", ""}}));
    ASSERT_EQ(log->messages.size(), 1u);
    EXPECT_NE(log->messages[0].find(panel->m_redirect_filename), wxString::npos);

    // Mode 2 with the same failing file: the table has it once.
    chooser.Answer(dir.File(wxT("no such folder")), wxT("other.txt"));
    Choose(2);
    panel->AddToJournal(wxT("c"));
    EXPECT_EQ(panel->m_sheet->GetNumberRows(), 3);
    EXPECT_EQ(log->messages.size(), 2u) << "a new file name is named again";
}

TEST_F(JournalPanelRedirect, EditCommandsForOtherWindowsAreIgnored)
{
    panel->m_editor->SetValue(wxT("words"));
    panel->m_editor->SelectAll();
    wxCommandEvent cut(wxEVT_MENU, wxID_CUT);
    panel->HandleJournalEvents(CJournalPanel::ID_JOURNAL_TABLE, cut);
    wxYield();
    EXPECT_EQ(panel->m_editor->GetValue(), "words");
    panel->HandleJournalEvents(CJournalPanel::ID_JOURNAL_EDITOR, cut);
    EXPECT_EQ(panel->m_editor->GetValue(), "words") << "queued, not yet done";
    wxYield();
    EXPECT_EQ(panel->m_editor->GetValue(), "");

    // The frame's Undo item is enabled by what the editor can do.
    wxUpdateUIEvent undo(wxID_UNDO);
    panel->UpdateJournalEvents(undo);
    EXPECT_TRUE(undo.GetEnabled());
    wxYield();
}

// The table's export: tab-separated, or ", " between cells (also for tabs inside a cell)
// under the comma filter, with two line feeds at the end.
TEST_F(JournalPanelRedirect, TheTableExportsByTheChosenFilter)
{
    panel->AddToJournal(wxT("a\tb\n\tc"));
    panel->m_sheet->SetCellValue(1, 2, wxT("x\ty"));
    chooser.Answer(dir.Path(), wxT("table.txt"), 0);
    chooser.Answer(dir.Path(), wxT("table.csv"), 1);
    wxCommandEvent command(wxEVT_MENU);
    panel->ExportTable(command);
    panel->ExportTable(command);
    ASSERT_EQ(chooser.requests.size(), 2u);
    EXPECT_EQ(chooser.requests[0].file_name, "JournalTableExport");
    EXPECT_EQ(zvotest::FileBytes(dir.File(wxT("table.txt"))), "a\tb\t\n\tc\tx\ty\n\n");
    EXPECT_EQ(zvotest::FileBytes(dir.File(wxT("table.csv"))), "a, b, \n, c, x, y\n\n");

    chooser.Cancel();
    wxRemoveFile(dir.File(wxT("table.txt")));
    panel->ExportTable(command);
    EXPECT_FALSE(wxFileExists(dir.File(wxT("table.txt"))));
}

// Cell texts and labels are data: markup in them is escaped, and no tag is left unopened.
TEST_F(JournalPanelRedirect, TheTableAsHtmlEscapesItsTexts)
{
    panel->SetNumberCols(2);
    EXPECT_EQ(panel->GetTableHTMLString(), "<h3>Journal Table</h3>\n<table border='1' style='font-size:10px;'><tr>\n"
                                           "<th>A</th><th>B</th></tr>\n</table>\n");
    panel->AddToJournal(wxT("<b>bold</b>\tR&D \"x\""));
    panel->m_sheet->SetColLabelValue(1, wxT("<i>"));
    EXPECT_EQ(panel->GetTableHTMLString(),
              "<h3>Journal Table</h3>\n<table border='1' style='font-size:10px;'><tr>\n"
              "<th>A</th><th>&lt;i&gt;</th></tr>\n"
              "<tr><td>&lt;b&gt;bold&lt;/b&gt;</td><td>R&amp;D &quot;x&quot;</td></tr>\n</table>\n");
}

// "Set Num Columns..." starts from the setting; a confirmed count cuts or adds columns at
// the right and becomes the setting, a cancelled prompt changes nothing.
TEST_F(JournalPanelRedirect, TheColumnPromptSetsTheCount)
{
    panel->SetNumberCols(5);
    panel->AddToJournal(wxT("1\t2\t3\t4\t5"));
    std::vector<long> offered;
    long answer = 3;
    CJournalPanel::SetNumberPrompt(
        [&](const wxString& message, const wxString& prompt, const wxString& caption, long value, long min, long max) {
            EXPECT_EQ(message, "Set the number of columns in the Table");
            EXPECT_EQ(prompt, "Number of Columns =");
            EXPECT_EQ(caption, "Set Number of Columns Dialog");
            EXPECT_EQ(min, 1);
            EXPECT_EQ(max, 1000);
            offered.push_back(value);
            return answer;
        });
    wxCommandEvent command(wxEVT_MENU);
    panel->OnSetNumTableColumns(command);
    EXPECT_EQ(Cells(), (TableCells{{"1", "2", "3"}}));
    answer = 8;
    panel->OnSetNumTableColumns(command);
    EXPECT_EQ(Cells(), (TableCells{{"1", "2", "3", "", "", "", "", ""}}));
    answer = -1;
    panel->OnSetNumTableColumns(command);
    CJournalPanel::SetNumberPrompt(nullptr);
    EXPECT_EQ(panel->m_sheet->GetNumberCols(), 8);
    EXPECT_EQ(offered, (std::vector<long>{5, 3, 8}));
    EXPECT_EQ(wxGetApp().GetDocument()->DataModule().GetDisplaySettings().m_num_journal_sheet_columns, 8);
}

// Cut takes only what is selected: the cells between two separate blocks stay, and only
// rows selected whole are deleted.
TEST_F(JournalPanelRedirect, CutTakesOnlyTheSelectedCells)
{
    panel->AddToJournal(wxT("a\tb\tc\nd\te\tf\ng\th\ti\nj\tk\tl"));
    panel->m_sheet->SelectBlock(0, 0, 0, 0);
    panel->m_sheet->SelectBlock(1, 2, 1, 2, true);
    panel->CutTableSelection();
    EXPECT_EQ(Cells(), (TableCells{{"", "b", "c"}, {"d", "e", ""}, {"g", "h", "i"}, {"j", "k", "l"}}));

    // A whole row and a part of another: the whole row goes, the part is emptied.
    panel->m_sheet->SelectRow(1);
    panel->m_sheet->SelectBlock(3, 0, 3, 1, true);
    panel->CutTableSelection();
    EXPECT_EQ(Cells(), (TableCells{{"", "b", "c"}, {"g", "h", "i"}, {"", "", "l"}}));

    panel->m_sheet->ClearSelection();
    panel->m_sheet->SetGridCursor(1, 1);
    panel->CutTableSelection();
    EXPECT_EQ(Cells(), (TableCells{{"", "b", "c"}, {"g", "", "i"}, {"", "", "l"}})) << "the cursor cell alone";
}

} // namespace
