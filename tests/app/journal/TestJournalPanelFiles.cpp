// The journal's files: the table as comma-separated lines and back, the editor as rich-text
// XML and back, as an OpenDocument package and as a web page.
#include "../../wx/richtextodt/OdtTestSupport.h"
#include "../frame/FrameTestSupport.h"
#include "HtmlTestSupport.h"
#include "CJournalPanel.h"
#include "JournalTableCells.h"

#include "CDataModule.h"
#include "CPlxDocument.h"
#include "PlurimondApp.h"
#include "ZvoErrorCodes.h"
#include "ZvoTestSupport.h"
#include "ZvoZipTestSupport.h"

#include <gtest/gtest.h>
#include <wx/dir.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/grid.h>
#include <wx/log.h>
#include <wx/notebook.h>
#include <wx/richtext/richtextctrl.h>

#include <string>
#include <vector>

#include <unistd.h>

namespace {

class JournalPanelFiles : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CDisplaySettings& display = wxGetApp().GetDocument()->DataModule().GetDisplaySettings();
        m_old_columns = display.m_num_journal_sheet_columns;
        display.m_num_journal_sheet_columns = 3;
        frame = new wxFrame(nullptr, wxID_ANY, wxT("Journal"));
        panel = new CJournalPanel(frame, 11193, wxGetApp().GetDocument(), wxGetApp().GetStyleSheet(),
                                  wxGetApp().GetPrinting());
    }
    void TearDown() override
    {
        frame->Destroy();
        wxGetApp().GetDocument()->DataModule().GetDisplaySettings().m_num_journal_sheet_columns = m_old_columns;
    }
    zvotest::TableCells Cells() const { return zvotest::GridCells(*panel->m_sheet); }

    zvotest::TempDir dir;
    wxFrame* frame = nullptr;
    CJournalPanel* panel = nullptr;
    long m_old_columns = 0;
};

using zvotest::TableCells;

void WriteJournalFixture(const wxString& path, const std::string& bytes)
{
    wxFFile(path, "wb").Write(bytes.data(), bytes.size());
}

TEST_F(JournalPanelFiles, TheTableGoesToCommaSeparatedLinesAndComesBack)
{
    const wxString path = dir.File(wxT("jrnl_table.txt"));
    panel->LoadJournalTableFile(dir.File(wxT("missing.txt")));
    EXPECT_EQ(panel->m_sheet->GetNumberRows(), 0);
    EXPECT_EQ(panel->m_sheet->GetNumberCols(), 3);
    ASSERT_EQ(panel->SaveJournalTable(path), 0);
    EXPECT_EQ(zvotest::FileBytes(path), "\n") << "a table without rows";
    panel->LoadJournalTableFile(path);
    EXPECT_EQ(Cells(), (TableCells{{"", "", ""}}));

    panel->m_sheet->AppendRows(1);
    panel->m_sheet->SetCellValue(0, 0, wxString::FromUTF8("HR \xe2\x99\xa5"));
    panel->m_sheet->SetCellValue(1, 2, wxT("72"));
    ASSERT_EQ(panel->SaveJournalTable(path), 0);
    EXPECT_EQ(zvotest::FileBytes(path), "HR \xe2\x99\xa5,,\n,,72\n");
    panel->LoadJournalTableFile(path);
    EXPECT_EQ(Cells(), (TableCells{{"HR \xe2\x99\xa5", "", ""}, {"", "", "72"}}));

    // A file wider than the setting widens the table; CR LF and a byte-order mark are read.
    WriteJournalFixture(dir.File(wxT("wide.txt")), "\xef\xbb\xbf"
                                                   "a,b,c,d\r\nx\r\n\r\n1,2");
    panel->LoadJournalTableFile(dir.File(wxT("wide.txt")));
    EXPECT_EQ(Cells(), (TableCells{{"a", "b", "c", "d"}, {"x", "", "", ""}, {"", "", "", ""}, {"1", "2", "", ""}}));
    EXPECT_EQ(wxGetApp().GetDocument()->DataModule().GetDisplaySettings().m_num_journal_sheet_columns, 3)
        << "the setting stays";
    EXPECT_EQ(panel->SaveJournalTable(wxString()), ERROR_INVALID_JOURNAL_FILE);

    // A file that cannot be written gives 15; what stands in its place stays.
    wxLogNull quiet;
    EXPECT_EQ(panel->SaveJournalTable(dir.File(wxT("no folder/jrnl_table.txt"))), ERROR_OPENING_FOR_WRITING);
    ASSERT_TRUE(wxMkdir(dir.File(wxT("taken"))));
    WriteJournalFixture(dir.File(wxT("taken/inside.txt")), "kept");
    EXPECT_EQ(panel->SaveJournalTable(dir.File(wxT("taken"))), ERROR_OPENING_FOR_WRITING);
    EXPECT_EQ(zvotest::FileBytes(dir.File(wxT("taken/inside.txt"))), "kept");
}

// Cells holding commas, quotes or line breaks are quoted in the file and come back whole;
// plain cells are written as they always were.
TEST_F(JournalPanelFiles, TableCellsWithCommasQuotesAndBreaksComeBackWhole)
{
    const wxString path = dir.File(wxT("jrnl_table.txt"));
    panel->LoadJournalTableFile(wxString());
    panel->m_sheet->AppendRows(2);
    panel->m_sheet->SetCellValue(0, 0, wxT("1,5"));
    panel->m_sheet->SetCellValue(0, 1, wxT("say \"hi\""));
    panel->m_sheet->SetCellValue(0, 2, wxT("two\nlines"));
    panel->m_sheet->SetCellValue(1, 0, wxT("plain"));
    panel->m_sheet->SetCellValue(1, 2, wxT("cr\rend"));
    ASSERT_EQ(panel->SaveJournalTable(path), 0);
    EXPECT_EQ(zvotest::FileBytes(path), "\"1,5\",\"say \"\"hi\"\"\",\"two\nlines\"\nplain,,\"cr\rend\"\n");
    panel->LoadJournalTableFile(wxString());
    panel->LoadJournalTableFile(path);
    EXPECT_EQ(Cells(), (TableCells{{"1,5", "say \"hi\"", "two\nlines"}, {"plain", "", "cr\rend"}}));

    // An unclosed quote of an older file is a plain character.
    WriteJournalFixture(path, "\"open,b\nc");
    panel->LoadJournalTableFile(path);
    EXPECT_EQ(Cells(), (TableCells{{"\"open", "b", ""}, {"c", "", ""}}));
}

// An older table file in another encoding reads as the same cells, and is saved in UTF-8.
TEST_F(JournalPanelFiles, TableFilesInOtherEncodingsComeBackAsTheirCells)
{
    const struct
    {
        const char* name;
        std::string bytes;
    } files[] = {
        {"Latin-1", std::string("caf\xe9,\xb5V\n")},
        {"UTF-16 with its mark", std::string("\xff\xfe"
                                             "c\0a\0f\0\xe9\0,\0\xb5\0V\0\n\0",
                                             18)},
        {"UTF-8 with its mark", std::string("\xef\xbb\xbf"
                                            "caf\xc3\xa9,\xc2\xb5V\n")},
    };
    const wxString path = dir.File(wxT("jrnl_table.txt"));
    for (const auto& file : files) {
        WriteJournalFixture(path, file.bytes);
        panel->LoadJournalTableFile(path);
        EXPECT_EQ(Cells(), (TableCells{{"caf\xc3\xa9", "\xc2\xb5V", ""}})) << file.name;
        ASSERT_EQ(panel->SaveJournalTable(path), 0);
        EXPECT_EQ(zvotest::FileBytes(path), "caf\xc3\xa9,\xc2\xb5V,\n") << file.name;
    }
}

// Rows shorter than the table keep their cells in place as columns come and go.
TEST_F(JournalPanelFiles, ColumnsComeAndGoAroundShortRows)
{
    const wxString path = dir.File(wxT("jrnl_table.txt"));
    WriteJournalFixture(path, "a,b,c,d\nx\n\n1,2\n");
    panel->LoadJournalTableFile(path);
    panel->m_sheet->DeleteCols(1, 1);
    panel->m_sheet->InsertCols(0, 1);
    panel->m_sheet->AppendCols(1);
    panel->m_sheet->SetCellValue(2, 4, wxT("e"));
    EXPECT_EQ(
        Cells(),
        (TableCells{{"", "a", "c", "d", ""}, {"", "x", "", "", ""}, {"", "", "", "", "e"}, {"", "1", "", "", ""}}));
    ASSERT_EQ(panel->SaveJournalTable(path), 0);
    EXPECT_EQ(zvotest::FileBytes(path), ",a,c,d,\n,x,,,\n,,,,e\n,1,,,\n");
}

// The file's bytes of cells as the rule writes them: each row's fields joined by commas, one
// line each.
std::string ExpectedTableFile(const TableCells& cells)
{
    std::string file;
    for (const std::vector<std::string>& row : cells) {
        for (size_t column = 0; column < row.size(); ++column)
            file += (column > 0 ? "," : "") + zvotest::ExpectedField(row[column]);
        file += '\n';
    }
    return file;
}

// A table longer than the pieces a save hands to the file: plain rows, rows with cells that
// need quotes, short rows, empty cells and empty last columns, some changed after the load so
// that plain rows need quotes and quoted ones no longer do, and columns taken out and put in.
// The file holds every field as the rule writes it.
TEST_F(JournalPanelFiles, ALongTableIsSavedFieldByFieldAfterItsCellsChanged)
{
    const std::string texts[] = {"72",         "",        "1,5",       "say \"hi\"",
                                 "two\nlines", "cr\rend", "tab\there", "\xc2\xb5V \xe2\x99\xa5",
                                 "0.125",      ",",       "\"",        "a long cell of plain words"};
    const size_t count = std::size(texts);
    TableCells cells;
    std::string fixture;
    for (size_t row = 0; row < 40000; ++row) {
        // One to three fields in the file; the table has three columns.
        const size_t fields = 1 + row % 3;
        std::vector<std::string> line;
        for (size_t column = 0; column < fields; ++column)
            line.push_back(row % 5 == 0 ? texts[(row / 5 + column) % count] : texts[(column * 4 + row) % 2 * 11]);
        fixture += ExpectedTableFile({line});
        line.resize(3);
        cells.push_back(line);
    }
    const wxString path = dir.File(wxT("jrnl_table.txt"));
    WriteJournalFixture(path, fixture);
    panel->LoadJournalTableFile(path);
    ASSERT_EQ(Cells(), cells);

    for (int row : {0, 1, 2, 5, 10, 11, 39999}) {
        for (int column = 0; column < 3; ++column) {
            const std::string& text = texts[size_t(row * 3 + column) % count];
            panel->m_sheet->SetCellValue(row, column, wxString::FromUTF8(text.data(), text.size()));
            cells[size_t(row)][size_t(column)] = text;
        }
    }
    panel->m_sheet->SetCellValue(15, 2, wxString());
    cells[15][2].clear();
    panel->m_sheet->DeleteCols(0, 1);
    panel->m_sheet->InsertCols(1, 1);
    for (std::vector<std::string>& row : cells) {
        row.erase(row.begin());
        row.insert(row.begin() + 1, std::string());
    }
    ASSERT_EQ(panel->SaveJournalTable(path), 0);
    const std::string saved = zvotest::FileBytes(path);
    ASSERT_GT(saved.size(), size_t(512 * 1024));
    EXPECT_EQ(saved, ExpectedTableFile(cells));
    CJournalBytes bytes;
    ASSERT_EQ(panel->CopyJournal(bytes), 0);
    EXPECT_EQ(bytes.table, saved) << "the data file's entry";
    panel->LoadJournalTableFile(path);
    EXPECT_EQ(Cells(), cells);
}

// A column count of 0 or less in the settings gives the default of 10 columns.
TEST_F(JournalPanelFiles, ANonPositiveColumnCountGivesTenColumns)
{
    CDisplaySettings& display = wxGetApp().GetDocument()->DataModule().GetDisplaySettings();
    for (long count : {0L, -4L}) {
        display.m_num_journal_sheet_columns = count;
        panel->LoadJournalTableFile(dir.File(wxT("missing.txt")));
        EXPECT_EQ(panel->m_sheet->GetNumberCols(), 10) << count;
        EXPECT_EQ(display.m_num_journal_sheet_columns, count);
    }
}

TEST_F(JournalPanelFiles, TheEditorGoesToRichTextXmlAndComesBack)
{
    const wxString path = dir.File(wxT("journal.xml"));
    panel->m_editor->SetValue(wxT("First line\nSecond line\nThird line"));
    ASSERT_EQ(panel->SaveJournal(path), 0);
    EXPECT_NE(zvotest::FileBytes(path).find("<richtext"), std::string::npos);
    panel->m_editor->Clear();
    panel->m_notebook->SetSelection(0);
    panel->LoadJournalFile(path);
    EXPECT_EQ(panel->m_editor->GetValue(), "First line\nSecond line\nThird line");
    EXPECT_EQ(panel->m_notebook->GetCurrentPage(), panel->m_editor->GetParent()) << "three paragraphs show the editor";

    // A missing or damaged file gives an empty journal; an empty name a blank paragraph.
    WriteJournalFixture(dir.File(wxT("bad.xml")), "<richtext><paragraph");
    for (const wxString& name : {dir.File(wxT("gone.xml")), dir.File(wxT("bad.xml")), wxString()}) {
        panel->LoadJournalFile(name);
        EXPECT_EQ(panel->m_editor->GetValue().Strip(wxString::both), "") << name;
    }
    EXPECT_EQ(panel->SaveJournal(wxString()), ERROR_INVALID_JOURNAL_FILE);
}

// An OpenDocument package replaces the file that was there and marks the editor saved.
TEST_F(JournalPanelFiles, TheEditorGoesToAnOpenDocumentPackage)
{
    zvotest::RegisterOdtHandler();
    const wxString odt = dir.File(wxT("notes.odt"));
    WriteJournalFixture(odt, "old document");
    panel->m_editor->SetValue(wxT("Notes on the run\nSecond & last"));
    panel->m_editor->MarkDirty();
    ASSERT_EQ(panel->SaveJournal(odt), 0);
    EXPECT_FALSE(panel->m_editor->IsModified());
    const zvotest::Archive package = zvotest::ReadArchive(odt);
    ASSERT_TRUE(package.readable);
    EXPECT_EQ(package.Names(),
              (std::vector<wxString>{wxT("mimetype"), wxT("content.xml"), wxT("meta.xml"), wxT("settings.xml"),
                                     wxT("styles.xml"), wxT("META-INF/manifest.xml")}));
    const zvotest::ArchiveEntry* content = package.Find(wxT("content.xml"));
    ASSERT_NE(content, nullptr);
    EXPECT_NE(content->bytes.find(">Notes on the run</text:p>"), std::string::npos);
    EXPECT_NE(content->bytes.find(">Second &amp; last</text:p>"), std::string::npos);
}

// The web page: the journal's list, table and pictures, the pictures as files in a folder
// named after the page; a picture folder that exists already is never written into.
TEST_F(JournalPanelFiles, TheEditorGoesToAWebPageWithItsPicturesBeside)
{
    wxRichTextCtrl& editor = *panel->m_editor;
    editor.Clear();
    editor.WriteText(wxT("Notes on the run & <setup>"));
    editor.Newline();
    editor.BeginNumberedBullet(1, 60, 40);
    editor.WriteText(wxT("First point"));
    editor.Newline();
    editor.WriteText(wxT("Second point"));
    editor.Newline();
    editor.EndNumberedBullet();
    wxRichTextTable* table = editor.WriteTable(2, 2);
    ASSERT_NE(table, nullptr);
    const char* cells[2][2] = {{"Pulse", "Pressure"}, {"72", "120"}};
    for (int row = 0; row < 2; ++row) {
        for (int column = 0; column < 2; ++column) {
            table->GetCell(row, column)->Clear();
            table->GetCell(row, column)->AddParagraph(cells[row][column]);
        }
    }
    editor.SetInsertionPointEnd();
    editor.Newline();
    editor.WriteImage(zvotest::SolidPicture(40, 30, 250));
    editor.WriteImage(zvotest::SolidPicture(20, 20, 10));
    editor.Newline();
    editor.WriteText(wxT("Closing"));
    editor.MarkDirty();

    const wxString html = dir.File(wxT("page.html"));
    WriteJournalFixture(html, "old page");
    const wxString cwd = wxGetCwd();
    ASSERT_EQ(panel->SaveJournal(html), 0);
    EXPECT_EQ(wxGetCwd(), cwd) << "the working folder comes back";
    EXPECT_FALSE(editor.IsModified());
    wxArrayString pictures;
    wxDir::GetAllFiles(dir.File(wxT("page_files")), &pictures);
    EXPECT_EQ(pictures.size(), 2u);
    EXPECT_TRUE(zvotest::PagePasses(html, {"--files=2", "--colour=FA28C8",
                                           "--text=Notes on the run & <setup>|First point|Second point|Pulse|"
                                           "Pressure|72|120|Closing"}));
    const std::string page = zvotest::FileBytes(html);
    EXPECT_NE(page.find("<ol type=\"1\"><li> "), std::string::npos);

    // Saving the same page again reuses its folder.
    ASSERT_EQ(panel->SaveJournal(html), 0);
    wxDir::GetAllFiles(dir.File(wxT("page_files")), &pictures);
    EXPECT_EQ(pictures.size(), 6u) << "two more pictures beside the first two";
    EXPECT_TRUE(zvotest::PagePasses(html, {"--files=2", "--colour=FA28C8"}));
    EXPECT_NE(zvotest::FileBytes(html), page) << "the page names its new pictures";
    EXPECT_EQ(wxGetCwd(), cwd);
}

// A page whose name holds characters that URLs reserve names its pictures relative to
// itself, escaped, and still shows them once page and folder have moved together.
TEST_F(JournalPanelFiles, AWebPageShowsItsPicturesAfterItAndItsFolderMoved)
{
    wxRichTextCtrl& editor = *panel->m_editor;
    editor.Clear();
    editor.WriteText(wxT("Moved page"));
    editor.Newline();
    editor.WriteImage(zvotest::SolidPicture(60, 40, 250));
    const wxString html = dir.File(wxT("run #2 at 50% & more.html"));
    ASSERT_EQ(panel->SaveJournal(html), 0);
    const int number = zvoRichTextHTMLHandler::sm_fileCounter - 1;
    const std::string page = zvotest::FileBytes(html);
    const std::string source =
        wxString::Format("<img src=\"run%%20%%232%%20at%%2050%%25%%20%%26%%20more_files/image%d.png\" />", number)
            .ToStdString();
    EXPECT_NE(page.find(source), std::string::npos) << page;
    EXPECT_TRUE(zvotest::PagePasses(html, {"--files=1", "--colour=FA28C8", "--moved", "--text=Moved page"}));
}

// A file or a link in the place of the pictures' folder is never written through; the
// page then stays as it was.
TEST_F(JournalPanelFiles, AWebPageIsNotWrittenThroughAFileOrALinkNamedLikeItsFolder)
{
    panel->m_editor->Clear();
    panel->m_editor->WriteImage(zvotest::SolidPicture(10, 10, 30));
    WriteJournalFixture(dir.File(wxT("plain_files")), "not a folder");
    const wxString outside = dir.File(wxT("outside"));
    ASSERT_TRUE(wxMkdir(outside));
    ASSERT_EQ(symlink(outside.fn_str(), dir.File(wxT("linked_files")).fn_str()), 0);
    const wxString cwd = wxGetCwd();
    wxLogNull quiet;
    for (const wxString& page : {wxString(wxT("plain.html")), wxString(wxT("linked.html"))}) {
        WriteJournalFixture(dir.File(page), "old page");
        EXPECT_EQ(panel->SaveJournal(dir.File(page)), ERROR_INVALID_JOURNAL_FILE) << page;
        EXPECT_EQ(zvotest::FileBytes(dir.File(page)), "old page") << page;
    }
    wxArrayString written;
    wxDir::GetAllFiles(outside, &written);
    EXPECT_TRUE(written.empty()) << "nothing lands behind the link";
    EXPECT_EQ(wxGetCwd(), cwd);
}

// A journal that exists but cannot be read is named once in a warning and kept beside
// itself, so the next save of the document does not lose it; a missing one is quiet. A
// journal whose table has text among its cells is one of them: the toolkit's reader would
// read past the end of its cells (the rich-text journal's fuzz harness found it).
TEST_F(JournalPanelFiles, AnUnreadableJournalIsNamedAndKept)
{
    const struct
    {
        const char* name;
        std::string bytes;
    } journals[] = {
        {"cut off", "<?xml version=\"1.0\"?><richtext><paragraph><text>Cut off"},
        {"text among a table's cells",
         "<?xml version=\"1.0\"?><richtext><paragraphlayout><paragraph><text>Before</text>"
         "<table rows=\"1\" cols=\"2\"><cell><paragraph><text>a</text></paragraph></cell>rows="
         "<cell><paragraph><text>b</text></paragraph></cell></table></paragraph></paragraphlayout></richtext>"},
    };
    for (const auto& journal : journals) {
        auto* log = new zvotest::RecordingLog;
        wxLog* old_log = wxLog::SetActiveTarget(log);
        const wxString path = dir.File(wxT("journal.xml"));
        WriteJournalFixture(path, journal.bytes);
        panel->LoadJournalFile(path);
        wxLog::FlushActive();
        const std::vector<wxString> warned = log->messages;
        log->messages.clear();
        panel->LoadJournalFile(dir.File(wxT("gone.xml")));
        wxLog::FlushActive();
        const std::vector<wxString> quiet = log->messages;
        delete wxLog::SetActiveTarget(old_log);

        EXPECT_EQ(panel->m_editor->GetValue().Strip(wxString::both), "") << journal.name;
        ASSERT_EQ(warned.size(), 1u) << journal.name;
        EXPECT_NE(warned[0].find(path), wxString::npos) << warned[0];
        EXPECT_EQ(zvotest::FileBytes(path + wxT(".bad")), journal.bytes) << journal.name;
        EXPECT_TRUE(quiet.empty()) << journal.name;
        EXPECT_FALSE(wxFileExists(dir.File(wxT("gone.xml.bad")))) << journal.name;
    }
}

// Loading a journal sends data text to the table again and shows that in the choice.
TEST_F(JournalPanelFiles, LoadingAJournalSendsDataToTheTableAgain)
{
    panel->m_send_to_journal = false;
    panel->m_send_to_file = true;
    panel->m_redirect_filename = dir.File(wxT("out.txt"));
    panel->m_redirect_choice->SetSelection(1);
    panel->m_redirect_file_text->SetValue(dir.File(wxT("out.txt")));
    panel->m_notebook->SetSelection(0);
    panel->LoadJournalFile(dir.File(wxT("gone.xml")));
    EXPECT_TRUE(panel->m_send_to_journal);
    EXPECT_FALSE(panel->m_send_to_file);
    EXPECT_TRUE(panel->m_redirect_filename.empty());
    EXPECT_EQ(panel->m_redirect_choice->GetSelection(), 0);
    EXPECT_TRUE(panel->m_redirect_file_text->GetValue().empty());
    EXPECT_EQ(panel->m_notebook->GetSelection(), 0) << "an empty journal leaves the page as it was";
}

// Before the first document's table file arrives the table has 52 columns and one row.
TEST_F(JournalPanelFiles, TheTableStartsWithOneRowOfFiftyTwoColumns)
{
    EXPECT_EQ(panel->m_sheet->GetNumberRows(), 1);
    EXPECT_EQ(panel->m_sheet->GetNumberCols(), 52);
    EXPECT_EQ(panel->m_sheet->GetRowLabelSize(), 50);
    EXPECT_EQ(panel->m_sheet->GetCornerLabelValue(), "*");
    EXPECT_EQ(panel->m_sheet->GetColMinimalAcceptableWidth(), 0);
    EXPECT_EQ(panel->m_sheet->GetColLabelValue(27), "AB");
}

// The table file as python's csv module reads it: quoted cells whole, plain cells plain.
TEST_F(JournalPanelFiles, TheTableFileReadsBackInTheWorldsCsvReader)
{
    panel->LoadJournalTableFile(wxString());
    panel->m_sheet->AppendRows(3);
    panel->m_sheet->SetCellValue(0, 0, wxT("1,5"));
    panel->m_sheet->SetCellValue(0, 1, wxT("say \"hi\""));
    panel->m_sheet->SetCellValue(0, 2, wxT("two\nlines"));
    panel->m_sheet->SetCellValue(2, 1, wxString::FromUTF8("\xc2\xb5V"));
    const wxString path = dir.File(wxT("jrnl_table.txt"));
    ASSERT_EQ(panel->SaveJournalTable(path), 0);
    const wxString expected = dir.File(wxT("expected.json"));
    WriteJournalFixture(expected, "[[\"1,5\", \"say \\\"hi\\\"\", \"two\\nlines\"], [\"\", \"\", \"\"],"
                                  " [\"\", \"\\u00b5V\", \"\"]]");
    EXPECT_TRUE(zvotest::TableFileChecks(wxT("csv"), path, expected));
}

} // namespace
