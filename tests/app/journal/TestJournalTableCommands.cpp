// The journal table's pop-up menus and commands: deleting rows and columns, copy and cut
// as text, the copy of a block into the editor, and the table as an HTML fragment.
#include "../frame/FrameTestSupport.h"
#include "CJournalPanel.h"
#include "JournalTableCells.h"

#include "CDataModule.h"
#include "CPlxDocument.h"
#include "CZvoQuestionHook.h"
#include "PlurimondApp.h"
#include "ZvoTestSupport.h"

#include <gtest/gtest.h>
#include <wx/clipbrd.h>
#include <wx/dataobj.h>
#include <wx/ffile.h>
#include <wx/frame.h>
#include <wx/grid.h>
#include <wx/menu.h>
#include <wx/richtext/richtextctrl.h>
#include <wx/uiaction.h>

#include <chrono>
#include <string>
#include <vector>

namespace {

using zvotest::ClipboardText;
using zvotest::TableCells;
using Labels = std::vector<std::string>;

Labels MenuLabels(const wxMenu& menu)
{
    Labels labels;
    for (const wxMenuItem* item : menu.GetMenuItems())
        labels.push_back(std::string(item->GetItemLabelText().utf8_str()));
    return labels;
}

class JournalTableCommands : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CDisplaySettings& display = wxGetApp().GetDocument()->DataModule().GetDisplaySettings();
        m_old_display = display;
        display.m_num_journal_sheet_columns = 5;
        display.m_data_separator = 1;
        frame = new wxFrame(nullptr, wxID_ANY, wxT("Journal"), wxDefaultPosition, wxSize(700, 500));
        panel = new CJournalPanel(frame, 11193, wxGetApp().GetDocument(), wxGetApp().GetStyleSheet(), nullptr);
        panel->LoadJournalTableFile(wxString());
        // Each shown menu is recorded, and its chosen item is sent as the menu would.
        CJournalPanel::SetMenuShower([this](wxWindow& window, wxMenu& menu, const wxPoint&) {
            shown.push_back(MenuLabels(menu));
            if (pick == wxID_NONE)
                return;
            wxCommandEvent command(wxEVT_MENU, pick);
            window.GetEventHandler()->ProcessEvent(command);
        });
        CZvoQuestionHook::Set([this](const wxString& title, const wxString& text, bool) {
            questions.push_back(std::string((title + wxT("|") + text).utf8_str()));
            return reply;
        });
    }
    void TearDown() override
    {
        CJournalPanel::SetMenuShower(nullptr);
        CZvoQuestionHook::Set(nullptr);
        frame->Destroy();
        wxGetApp().GetDocument()->DataModule().GetDisplaySettings() = m_old_display;
    }
    // Rows of five cells "r<row>c<column>".
    void Fill(int rows)
    {
        wxString text;
        for (int row = 0; row < rows; ++row) {
            for (int column = 0; column < 5; ++column)
                text += wxString::Format(column ? wxT("\tr%dc%d") : wxT("r%dc%d"), row, column);
            text += wxT("\n");
        }
        panel->AddToJournal(text);
    }
    void LabelClick(int row, int column)
    {
        wxGridEvent click(panel->m_sheet->GetId(), wxEVT_GRID_LABEL_LEFT_CLICK, panel->m_sheet, row, column);
        panel->m_sheet->GetEventHandler()->ProcessEvent(click);
    }
    void CellRightClick(int row, int column)
    {
        wxGridEvent click(panel->m_sheet->GetId(), wxEVT_GRID_CELL_RIGHT_CLICK, panel->m_sheet, row, column);
        panel->m_sheet->GetEventHandler()->ProcessEvent(click);
    }
    void Command(int id)
    {
        wxCommandEvent command(wxEVT_MENU, id);
        panel->GetEventHandler()->ProcessEvent(command);
    }
    TableCells Cells() const { return zvotest::GridCells(*panel->m_sheet); }

    zvotest::TempDir dir;
    wxFrame* frame = nullptr;
    CJournalPanel* panel = nullptr;
    std::vector<Labels> shown;
    int pick = wxID_NONE;
    std::vector<std::string> questions;
    CZvoQuestionHook::Reply reply = CZvoQuestionHook::Reply::No;

private:
    CDisplaySettings m_old_display;
};

const Labels CELL_MENU = {"Delete Selected Rows", "Delete Selected Columns", "Copy Selection to Editor",
                          "Copy Selection",       "Export Table...",         "Set Num Columns..."};
const Labels ROW_LABEL_MENU = {"Delete Row", "Delete Selected Rows", "Export Table...", "Set Num Columns..."};
const Labels COLUMN_LABEL_MENU = {"Delete Selected Rows", "Export Table...", "Set Num Columns..."};

// Each place of a click opens its own menu; a label click leaves the selection alone and
// remembers a row label's row (none for the corner).
TEST_F(JournalTableCommands, EachPlaceOpensItsMenuAndLabelClicksKeepTheSelection)
{
    Fill(6);
    panel->m_sheet->SelectBlock(1, 1, 2, 3);
    struct Case
    {
        int row, column;
        bool label;
        Labels items;
        int row_to_delete;
    };
    const Case cases[] = {
        {2, 3, false, CELL_MENU, -1},       {4, -1, true, ROW_LABEL_MENU, 4}, {-1, 2, true, COLUMN_LABEL_MENU, -1},
        {-1, -1, true, ROW_LABEL_MENU, -1}, {0, -1, true, ROW_LABEL_MENU, 0},
    };
    for (const Case& c : cases) {
        shown.clear();
        panel->m_row_to_delete = 17;
        if (c.label)
            LabelClick(c.row, c.column);
        else
            CellRightClick(c.row, c.column);
        ASSERT_EQ(shown.size(), 1u) << c.row << "," << c.column;
        EXPECT_EQ(shown[0], c.items) << c.row << "," << c.column;
        if (c.label)
            EXPECT_EQ(panel->m_row_to_delete, c.row_to_delete) << c.row << "," << c.column;
        EXPECT_TRUE(panel->m_sheet->IsInSelection(1, 1) && panel->m_sheet->IsInSelection(2, 3));
        EXPECT_FALSE(panel->m_sheet->IsInSelection(4, 0));
    }
    EXPECT_EQ(MenuLabels(*CJournalPanel::CreateTableMenu(CJournalPanel::TableMenuPlace::CELL)), CELL_MENU);
}

// A real click on a row label opens the menu instead of selecting the row.
TEST_F(JournalTableCommands, AMouseClickOnARowLabelOpensTheMenu)
{
    Fill(4);
    frame->Show();
    zvotest::Settle();
    panel->m_sheet->SelectBlock(0, 0, 0, 1);
    wxWindow* labels = panel->m_sheet->GetGridRowLabelWindow();
    const wxRect row = panel->m_sheet->CellToRect(2, 0);
    const wxPoint at = labels->ClientToScreen(wxPoint(labels->GetClientSize().x / 2, row.y + row.height / 2));
    wxUIActionSimulator user;
    user.MouseMove(at);
    user.MouseClick();
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    while (shown.empty() && std::chrono::steady_clock::now() < end) {
        wxYield();
        wxMilliSleep(5);
    }
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], ROW_LABEL_MENU);
    EXPECT_EQ(panel->m_row_to_delete, 2);
    EXPECT_FALSE(panel->m_sheet->IsInSelection(2, 0)) << "the row is not selected";
    EXPECT_TRUE(panel->m_sheet->IsInSelection(0, 1));
}

// "Delete Row" takes the clicked row at once; the corner gives the item without effect.
TEST_F(JournalTableCommands, DeleteRowTakesTheClickedRow)
{
    Fill(6);
    pick = CJournalPanel::ID_TABLE_DELETE_ROW;
    LabelClick(4, -1);
    EXPECT_EQ(panel->m_sheet->GetNumberRows(), 5);
    EXPECT_EQ(panel->m_sheet->GetCellValue(4, 0), "r5c0");
    EXPECT_EQ(panel->m_row_to_delete, -1);
    LabelClick(-1, -1);
    EXPECT_EQ(panel->m_sheet->GetNumberRows(), 5);
    EXPECT_TRUE(questions.empty()) << "Delete Row never asks";
}

// The bounding block's rows or columns go after a Yes; the question names them 1-based.
TEST_F(JournalTableCommands, DeletingSelectedRowsAndColumnsAsksFirst)
{
    Fill(8);
    panel->m_sheet->SelectBlock(2, 1, 4, 1);
    panel->m_sheet->SelectBlock(6, 3, 6, 3, true);
    Command(CJournalPanel::ID_TABLE_DELETE_ROWS);
    EXPECT_EQ(panel->m_sheet->GetNumberRows(), 8) << "No keeps the rows";
    reply = CZvoQuestionHook::Reply::Yes;
    Command(CJournalPanel::ID_TABLE_DELETE_ROWS);
    ASSERT_EQ(panel->m_sheet->GetNumberRows(), 3);
    EXPECT_EQ(panel->m_sheet->GetCellValue(2, 0), "r7c0");

    panel->m_sheet->ClearSelection();
    panel->m_sheet->SelectBlock(0, 1, 1, 2);
    reply = CZvoQuestionHook::Reply::No;
    Command(CJournalPanel::ID_TABLE_DELETE_COLS);
    EXPECT_EQ(panel->m_sheet->GetNumberCols(), 5);
    reply = CZvoQuestionHook::Reply::Yes;
    panel->m_row_to_delete = 1;
    Command(CJournalPanel::ID_TABLE_DELETE_COLS);
    EXPECT_EQ(Cells(), (TableCells{{"r0c0", "r0c3", "r0c4"}, {"r1c0", "r1c3", "r1c4"}, {"r7c0", "r7c3", "r7c4"}}));
    EXPECT_EQ(panel->m_row_to_delete, 1) << "deleting columns leaves the row alone";
    EXPECT_EQ(questions,
              (std::vector<std::string>{"Delete Rows|Delete Rows 3 through 7?", "Delete Rows|Delete Rows 3 through 7?",
                                        "Delete Columns|Delete Columns 2 through 3?",
                                        "Delete Columns|Delete Columns 2 through 3?"}));

    // Nothing selected: nothing asked, nothing deleted.
    panel->m_sheet->ClearSelection();
    questions.clear();
    Command(CJournalPanel::ID_TABLE_DELETE_ROWS);
    Command(CJournalPanel::ID_TABLE_DELETE_COLS);
    EXPECT_TRUE(questions.empty());
    EXPECT_EQ(panel->m_sheet->GetNumberRows(), 3);

    // The column setting stays: the table file brings the configured count back.
    const wxString path = dir.File(wxT("jrnl_table.txt"));
    ASSERT_EQ(panel->SaveJournalTable(path), 0);
    panel->LoadJournalTableFile(dir.File(wxT("missing.txt")));
    EXPECT_EQ(panel->m_sheet->GetNumberCols(), 5);
}

struct CopyCase
{
    const char* name;
    std::vector<wxGridBlockCoords> blocks;
    int cursor_row, cursor_column;
    const char* text;
};

// The clipboard text: tab-separated lines from the first to the last selected row, each
// from the leftmost selected column to its own last selected cell, unselected cells empty.
TEST_F(JournalTableCommands, CopyWritesTheSelectedCellsAsTabSeparatedLines)
{
    Fill(5);
    const CopyCase cases[] = {
        {"one block", {{1, 1, 2, 2}}, 0, 0, "r1c1\tr1c2\nr2c1\tr2c2\n"},
        {"a gap in a row", {{0, 0, 0, 0}, {0, 2, 0, 2}}, 0, 0, "r0c0\t\tr0c2\n"},
        {"rows apart", {{0, 1, 0, 1}, {3, 3, 3, 4}}, 0, 0, "r0c1\n\n\n\t\tr3c3\tr3c4\n"},
        {"the cursor cell alone", {}, 2, 3, "r2c3\n"},
    };
    for (const CopyCase& c : cases) {
        panel->m_sheet->ClearSelection();
        panel->m_sheet->SetGridCursor(c.cursor_row, c.cursor_column);
        for (const wxGridBlockCoords& block : c.blocks)
            panel->m_sheet->SelectBlock(block.GetTopRow(), block.GetLeftCol(), block.GetBottomRow(),
                                        block.GetRightCol(), true);
        Command(CJournalPanel::ID_TABLE_COPY_SELECTION);
        EXPECT_EQ(ClipboardText(), c.text) << c.name;
        {
            wxClipboardLocker locker;
            wxTheClipboard->Clear();
        }
        panel->CopyTableSelectionToClipboard();
        EXPECT_EQ(ClipboardText(), c.text) << c.name;
    }
}

// The first selected block becomes a bordered table of its size at the caret, filled with
// the cells' texts, between two new paragraphs.
TEST_F(JournalTableCommands, CopySelectionToEditorInsertsABorderedTable)
{
    Fill(4);
    wxRichTextCtrl& editor = *panel->m_editor;
    editor.Clear();
    editor.WriteText(wxT("Before"));
    Command(CJournalPanel::ID_TABLE_COPY_TO_EDITOR);
    EXPECT_EQ(editor.GetValue(), "Before") << "a cursor cell only copies nothing";

    panel->m_sheet->SelectBlock(1, 2, 2, 4);
    panel->m_sheet->SelectBlock(3, 0, 3, 0, true);
    Command(CJournalPanel::ID_TABLE_COPY_TO_EDITOR);
    wxRichTextTable* table = nullptr;
    for (wxRichTextObject* child : editor.GetBuffer().GetChildren()) {
        auto* paragraph = wxDynamicCast(child, wxRichTextParagraph);
        for (wxRichTextObject* object : paragraph ? paragraph->GetChildren() : wxRichTextObjectList())
            if (!table)
                table = wxDynamicCast(object, wxRichTextTable);
    }
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->GetRowCount(), 2);
    ASSERT_EQ(table->GetColumnCount(), 3);
    for (int row = 0; row < 2; ++row)
        for (int column = 0; column < 3; ++column)
            EXPECT_EQ(table->GetCell(row, column)->GetText(), wxString::Format(wxT("r%dc%d"), row + 1, column + 2));
    wxRichTextObject* const boxes[] = {table, table->GetCell(1, 2)};
    for (wxRichTextObject* object : boxes) {
        SCOPED_TRACE(object == table ? "the table" : "a cell");
        const wxRichTextAttr& attributes = object->GetAttributes();
        const wxTextAttrBorder& left = attributes.GetTextBoxAttr().GetBorder().GetLeft();
        EXPECT_EQ(left.GetStyle(), wxTEXT_BOX_ATTR_BORDER_SOLID);
        EXPECT_EQ(left.GetWidth().GetValue(), 1);
        EXPECT_EQ(left.GetWidth().GetUnits(), wxTEXT_ATTR_UNITS_PIXELS);
        EXPECT_EQ(wxColour(left.GetColour()), *wxBLACK);
        EXPECT_EQ(attributes.GetTextBoxAttr().GetBorder().GetBottom().GetStyle(), wxTEXT_BOX_ATTR_BORDER_SOLID);
        EXPECT_EQ(attributes.GetTextBoxAttr().GetMargins().GetTop().GetValue(), 2);
        EXPECT_EQ(attributes.GetTextBoxAttr().GetPadding().GetRight().GetValue(), 2);
    }
    EXPECT_EQ(editor.GetFocusObject(), &editor.GetBuffer());
    EXPECT_EQ(editor.GetBuffer().GetParagraphCount(), 3) << "the text, the table and the line after it";
    EXPECT_TRUE(editor.GetValue().StartsWith(wxT("Before\n")));
}

// The fragment as html.parser reads it: every tag closed in order, markup in cells and
// labels kept as text.
TEST_F(JournalTableCommands, TheHtmlFragmentReadsBackInTheWorldsParser)
{
    panel->SetNumberCols(3);
    panel->AddToJournal(wxT("<b>bold</b>\tR&D \"x\"\t</table>\n\t\t5 < 6"));
    panel->m_sheet->SetColLabelValue(2, wxT("<i>"));
    const wxString page = dir.File(wxT("fragment.html"));
    const wxString fragment = panel->GetTableHTMLString();
    const wxScopedCharBuffer bytes = fragment.utf8_str();
    wxFFile(page, "wb").Write(bytes.data(), bytes.length());
    const wxString expected = dir.File(wxT("expected.json"));
    const std::string json = R"({"headers": ["A", "B", "<i>"],
        "rows": [["<b>bold</b>", "R&D \"x\"", "</table>"], ["", "", "5 < 6"]]})";
    wxFFile(expected, "wb").Write(json.data(), json.size());
    EXPECT_TRUE(zvotest::TableFileChecks(wxT("html"), page, expected));
}

} // namespace
