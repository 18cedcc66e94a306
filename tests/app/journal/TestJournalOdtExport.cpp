// A journal typed into the editor with named styles, lists, links, a table
// and pictures, saved as OpenDocument Text and read back by outside tools.
#include "../../wx/richtextodt/OdtTestSupport.h"
#include "CJournalPanel.h"
#include "PlurimondApp.h"
#include "ZvoZipTestSupport.h"

#include <gtest/gtest.h>
#include <wx/frame.h>
#include <wx/richtext/richtextctrl.h>

#include <string>

namespace {

// Types a journal into a real panel's editor, saves it as an .odt file and checks the result
// twice: as a whole package against its expected entries and running text, then by searching the
// XML inside for particular markup. SetUp builds the panel in a frame and gives its editor the
// fixture's own style sheet. The helpers append one paragraph or list item at the insertion point,
// so the order of calls is the order of the document. Styles must be in the sheet before the
// editor uses them by name.
class JournalOdtExport : public ::testing::Test
{
protected:
    void SetUp() override
    {
        zvotest::RegisterOdtHandler();
        stAddDefaultParagraphStyles(&sheet, -1);
        frame = new wxFrame(nullptr, wxID_ANY, wxT("Journal"));
        panel = new CJournalPanel(frame, 11194, wxGetApp().GetDocument(), nullptr, nullptr);
        panel->m_editor->SetStyleSheet(&sheet);
    }
    void TearDown() override
    {
        // The editor holds a plain pointer to the sheet, and Destroy() may delete a top-level
        // frame only later, after the fixture and its sheet are gone, so the sheet is detached
        // first.
        panel->m_editor->SetStyleSheet(nullptr);
        frame->Destroy();
    }

    wxRichTextCtrl& Editor() { return *panel->m_editor; }
    // The closing Newline moves on to a fresh paragraph, so the next call's style leaves this one
    // alone.
    void Paragraph(const wxString& style, const wxString& text)
    {
        // As the user applies a style: to the paragraph that holds the insertion point.
        Editor().WriteText(text);
        Editor().ApplyStyle(sheet.FindParagraphStyle(style));
        Editor().Newline();
    }
    void ListItem(const wxString& text, int level)
    {
        // Taken before the text is written, so the range covers just this item. Level 0 is the
        // outer list and 1 the list nested in it.
        const long start = Editor().GetInsertionPoint();
        Editor().WriteText(text);
        Editor().SetListStyle(wxRichTextRange(start, Editor().GetInsertionPoint()), wxT("Numbered List 1"),
                              wxRICHTEXT_SETSTYLE_RENUMBER | wxRICHTEXT_SETSTYLE_SPECIFY_LEVEL, 1, level);
        Editor().Newline();
    }

    wxRichTextStyleSheet sheet;
    zvotest::OdtTempFolder temp;
    wxFrame* frame = nullptr;
    CJournalPanel* panel = nullptr;
};

TEST_F(JournalOdtExport, AFullJournalIsAPackageThatLibreOfficeReads)
{
    auto* redBold = new wxRichTextCharacterStyleDefinition(wxT("Red Bold"));
    redBold->GetStyle().SetFontWeight(wxFONTWEIGHT_BOLD);
    redBold->GetStyle().SetTextColour(*wxRED);
    // The sheet takes ownership of the definition.
    sheet.AddCharacterStyle(redBold);

    wxRichTextCtrl& editor = Editor();
    editor.Clear();
    Paragraph(wxT("Heading 1"), wxT("Session opened"));
    Paragraph(wxT("Comment"), wxT("Remark"));
    editor.BeginCharacterStyle(wxT("Red Bold"));
    editor.WriteText(wxT("Alarm"));
    editor.EndCharacterStyle();
    editor.BeginItalic();
    editor.WriteText(wxT(" slanted & <marked>"));
    editor.EndItalic();
    editor.Newline();
    ListItem(wxT("First point"), 0);
    ListItem(wxT("Inner point"), 1);
    editor.BeginURL(wxT("http://lab.example/run?a=1&b=2"));
    editor.WriteText(wxT("Run page"));
    editor.EndURL();
    editor.WriteText(wxT(" and "));
    // Only the URL inside this attribute string is expected as the link's target in content.xml.
    editor.BeginURL(wxT("object:type='ref';URL='http://lab.example/ref'"));
    editor.WriteText(wxT("reference"));
    editor.EndURL();
    editor.Newline();
    editor.WriteImage(zvotest::SolidPicture(40, 20, 200));
    editor.WriteImage(zvotest::SolidPicture(16, 16, 30));
    editor.Newline();
    Paragraph(wxT("Heading 2"), wxT("Values"));
    wxRichTextTable* table = editor.WriteTable(2, 2);
    ASSERT_NE(table, nullptr);
    const char* cells[2][2] = {{"Pulse", "Pressure"}, {"72", "120"}};
    for (int row = 0; row < 2; ++row) {
        for (int column = 0; column < 2; ++column) {
            wxRichTextCell* cell = table->GetCell(row, column);
            // Emptied first, so the added text is the cell's only paragraph.
            cell->Clear();
            cell->AddParagraph(cells[row][column]);
        }
    }
    // The cells were filled through their objects, not by typing, so the insertion point is moved
    // behind the table explicitly.
    editor.SetInsertionPointEnd();
    editor.Newline();
    editor.WriteText(wxT("Session closed"));

    const wxString path = temp.dir.File(wxT("journal.odt"));
    ASSERT_EQ(panel->SaveJournal(path), 0);
    // The counter is static and runs on across saves, so it is read after this one: if it stands
    // at 7, the two pictures are Image5.png and Image6.png.
    const int first = wxRichTextODTHandler::sm_fileCounter - 2;
    const wxString pictures = wxString::Format(",Pictures/Image%d.png,Pictures/Image%d.png", first, first + 1);
    EXPECT_TRUE(zvotest::PackagePasses(path, zvotest::PACKAGE_ENTRIES + pictures,
                                       "Session opened Remark Alarm slanted & <marked> First point Inner point "
                                       "Run page and reference Values Pulse Pressure 72 120 Session closed"));

    const zvotest::Archive package = zvotest::ReadArchive(path);
    const zvotest::ArchiveEntry* content = package.Find(wxT("content.xml"));
    ASSERT_NE(content, nullptr);
    // Style names carry a space as its hex code, so "Heading 1" becomes Heading_20_1, and the
    // ampersand in the address is escaped.
    for (const char* markup :
         {"xlink:href=\"http://lab.example/run?a=1&amp;b=2\"", "xlink:href=\"http://lab.example/ref\"",
          "<text:h text:style-name=\"Heading_20_1\">Session opened</text:h>",
          "<text:h text:style-name=\"Heading_20_2\">Values</text:h>",
          "<text:p text:style-name=\"Comment\">Remark</text:p>", "text:style-name=\"Red_20_Bold\"", "<table:table ",
          "<text:list "}) {
        EXPECT_NE(content->bytes.find(markup), std::string::npos) << markup;
    }
    const zvotest::ArchiveEntry* styles = package.Find(wxT("styles.xml"));
    ASSERT_NE(styles, nullptr);
    EXPECT_NE(styles->bytes.find("style:name=\"Red_20_Bold\" style:display-name=\"Red Bold\""), std::string::npos);
    EXPECT_TRUE(temp.Leftovers().empty());
}

} // namespace
