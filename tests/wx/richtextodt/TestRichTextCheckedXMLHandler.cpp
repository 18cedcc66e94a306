// The journal's XML reader: documents whose tables the toolkit's reader would read past the
// end of (or allocate for without bound), or whose numbers it would cast to enumerations
// that cannot hold them, are refused whole; whole tables and values of the enumerations are
// read as the toolkit reads them.
#include "RichTextTestSupport.h"
#include "ZvoTestSupport.h"
#include "wxRichTextCheckedXMLHandler.h"

#include <gtest/gtest.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/richtext/richtextbuffer.h>
#include <wx/richtext/richtextxml.h>

#include <string>

namespace {

using zvotest::Utf8;

// A journal of one paragraph that holds the table between two runs.
std::string Document(const std::string& table)
{
    // The table goes in as raw markup with no blanks around it, so it becomes the paragraph's
    // child 1, after the run "Before" as child 0. ReadsWholeTablesAsTheToolkitDoes finds it by
    // that index.
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<richtext version=\"1.0.0.0\" xmlns=\"http://www.wxwidgets.org\">\n"
           "  <paragraphlayout>\n    <paragraph><text>Before</text>" +
           table + "<text>after</text></paragraph>\n  </paragraphlayout>\n</richtext>\n";
}

// The text is not escaped, so it must be free of markup characters.
std::string Cell(const std::string& text)
{
    return "<cell><paragraph><text>" + text + "</text></paragraph></cell>";
}

// Taking the base class by rvalue reference lets a test pass a temporary of either reader without
// slicing it, so both go through the same steps.
bool Load(wxRichTextFileHandler&& handler, const std::string& bytes, wxRichTextBuffer& buffer)
{
    // Many documents here are meant to be refused, so wx logging stays silent until the function
    // returns.
    wxLogNull quiet;
    // The stream reads the string's bytes in place, so the string must outlive the load; a
    // temporary made for the argument does.
    wxMemoryInputStream in(bytes.data(), bytes.size());
    return handler.LoadFile(&buffer, in);
}

TEST(RichTextCheckedXMLHandler, RefusesTablesTheToolkitWouldReadPastTheirCells)
{
    // Two cells fit the counts of several rows on purpose. -1 times -2 is 2, so a check of the
    // product alone would let the negative counts pass; likewise 2000000000 times 0 is 0, which
    // matches a table without cells. Those rows must fail on the counts themselves.
    const std::string two = Cell("a") + Cell("b");
    const struct
    {
        const char* name;
        std::string table;
    } rows[] = {
        // What the fuzzer found: the toolkit makes a text object of the text between the
        // cells, so that the second cell is missing from its cell table.
        {"text among the cells", "<table rows=\"1\" cols=\"2\">" + Cell("a") + "rows=" + Cell("b") + "</table>"},
        {"fewer cells than rows times columns", "<table rows=\"2\" cols=\"2\">" + two + "</table>"},
        {"more cells than rows times columns", "<table rows=\"1\" cols=\"1\">" + two + "</table>"},
        {"a paragraph among the cells",
         "<table rows=\"1\" cols=\"2\">" + Cell("a") + "<paragraph><text>p</text></paragraph>" + Cell("b") + "</table>"},
        {"negative counts", "<table rows=\"-1\" cols=\"-2\">" + two + "</table>"},
        {"a count with a sign", "<table rows=\"+1\" cols=\"2\">" + two + "</table>"},
        {"a count past the limit without cells", "<table rows=\"2000000000\" cols=\"0\"></table>"},
        {"no counts", "<table>" + two + "</table>"},
        {"a count with a blank", "<table rows=\"1 \" cols=\"2\">" + two + "</table>"},
        {"a short table inside a cell",
         "<table rows=\"1\" cols=\"1\"><cell><paragraph><table rows=\"3\" cols=\"3\">" + Cell("x") +
             "</table></paragraph></cell></table>"},
    };
    for (const auto& row : rows) {
        wxRichTextBuffer buffer;
        EXPECT_FALSE(Load(wxRichTextCheckedXMLHandler(), Document(row.table), buffer)) << row.name;
        // A refused document must leave no text behind, not even the run "Before" that stands
        // ahead of the table.
        EXPECT_EQ(Utf8(buffer.GetText()), "") << row.name;
    }
}

TEST(RichTextCheckedXMLHandler, RefusesNumbersOutsideTheEnumerationsTheToolkitCastsThemTo)
{
    // Each entry holds one bad number and is otherwise acceptable. The tables have zero rows, zero
    // columns and no cells, a shape the reader accepts, so only the attribute can cause the
    // refusal. 99999999999 is also too large for a 32-bit integer.
    const char* const runs[] = {
        // What the fuzzer found: a weight the journal's package writer read back.
        "<text fontweight=\"400350\">w</text>",
        "<text fontweight=\"-1\">w</text>",
        "<text fontstyle=\"128\">s</text>",
        "<text fontfamily=\"99999999999\">f</text>",
        "<table rows=\"0\" cols=\"0\" alignment=\"8\"></table>",
        "<table rows=\"0\" cols=\"0\" collapse-borders=\"2\"></table>",
        "<table rows=\"0\" cols=\"0\" whitespace-mode=\"-3\"></table>",
    };
    for (const char* run : runs) {
        wxRichTextBuffer buffer;
        EXPECT_FALSE(Load(wxRichTextCheckedXMLHandler(), Document(run), buffer)) << run;
    }
    // Values the toolkit writes, old and new weights among them.
    const std::string written = Document("<text fontweight=\"92\" fontstyle=\"93\" fontfamily=\"74\">a</text>"
                                         "<text fontweight=\"700\" alignment=\"2\">b</text>");
    wxRichTextBuffer buffer;
    EXPECT_TRUE(Load(wxRichTextCheckedXMLHandler(), written, buffer));
    // The runs join in document order: "Before", "a", "b", "after". The match also shows that the
    // attributes refused above are let through when their values are valid.
    EXPECT_EQ(Utf8(buffer.GetText()), "Beforeabafter");
}

TEST(RichTextCheckedXMLHandler, ReadsWholeTablesAsTheToolkitDoes)
{
    const struct
    {
        const char* name;
        std::string table;
        // These are the counts of the outer table: the row with a nested 1 by 1 table still
        // expects 1 by 2.
        int rows;
        int columns;
    } rows[] = {
        {"two by two with its properties and blanks",
         "<table rows=\"2\" cols=\"2\">\n  <properties><property name=\"Lock\" type=\"long\" value=\"3\"/></properties>\n  " +
             Cell("a") + "\n  " + Cell("b") + Cell("c") + Cell("d") + "\n</table>",
         2, 2},
        {"an empty table", "<table rows=\"0\" cols=\"0\"></table>", 0, 0},
        {"a whole table inside a cell",
         "<table rows=\"1\" cols=\"2\"><cell><paragraph><text>outer</text><table rows=\"1\" cols=\"1\">" + Cell("inner") +
             "</table></paragraph></cell>" + Cell("z") + "</table>",
         1, 2},
    };
    for (const auto& row : rows) {
        const std::string document = Document(row.table);
        wxRichTextBuffer checked;
        wxRichTextBuffer toolkit;
        // A failed load ends the test here, since the children looked up below exist only after a
        // load that worked.
        ASSERT_TRUE(Load(wxRichTextCheckedXMLHandler(), document, checked)) << row.name;
        ASSERT_TRUE(Load(wxRichTextXMLHandler(), document, toolkit)) << row.name;
        EXPECT_EQ(Utf8(checked.GetText()), Utf8(toolkit.GetText())) << row.name;
        // The texts would also be equal if both readers stopped at the table; the run behind it
        // shows that reading went on.
        EXPECT_NE(Utf8(checked.GetText()).find("after"), std::string::npos) << row.name;
        auto* paragraph = dynamic_cast<wxRichTextParagraph*>(checked.GetChild(0));
        ASSERT_NE(paragraph, nullptr) << row.name;
        auto* table = dynamic_cast<wxRichTextTable*>(paragraph->GetChild(1));
        ASSERT_NE(table, nullptr) << row.name;
        EXPECT_EQ(table->GetRowCount(), row.rows) << row.name;
        EXPECT_EQ(table->GetColumnCount(), row.columns) << row.name;
    }
}

TEST(RichTextCheckedXMLHandler, RefusesWhatTheToolkitRefuses)
{
    // The three fail for different reasons: markup that ends before its closing tags, well-formed
    // markup under another root element, and input with no bytes at all.
    const char* const documents[] = {
        "<?xml version=\"1.0\"?><richtext><paragraph><text>Cut off",
        "<?xml version=\"1.0\"?><notrichtext><paragraphlayout/></notrichtext>",
        "",
    };
    for (const char* document : documents) {
        wxRichTextBuffer buffer;
        EXPECT_FALSE(Load(wxRichTextCheckedXMLHandler(), document, buffer)) << document;
    }
}

} // namespace
