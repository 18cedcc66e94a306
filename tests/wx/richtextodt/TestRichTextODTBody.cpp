// The body of content.xml for journals built by hand, compared with the markup that
// each kind of paragraph, list, bookmark, link, table and run is written as.
#include "OdtTestSupport.h"
#include "ZvoZipTestSupport.h"

#include <gtest/gtest.h>
#include <wx/richtext/richtextbuffer.h>

#include <functional>
#include <string>

namespace {

using zvotest::OdtJournal;

// Works on a copy of the run's attributes and writes the whole copy back, so anything set on the
// run before stays and only the URL changes. The tests hand bookmarks and object links to the
// writer through this same URL attribute, told apart by their prefix.
void SetUrl(wxRichTextObject* run, const wxString& url)
{
    wxRichTextAttr attr = run->GetAttributes();
    attr.SetURL(url);
    run->SetAttributes(attr);
}

// One case: `build` fills an empty journal and `body` is the exact markup expected from it. `body`
// leaves out the last line end, which the test adds for each row.
struct BodyRow
{
    const char* name;
    std::function<void(OdtJournal&)> build;
    std::string body;
};

// A std::string and not a literal, so that the rows can join it to literals with +.
const std::string END = "</text:p>\n\n";

// The table is a static inside the function, so it is built on the first call from a running test,
// when END has already been constructed. As a namespace-level table it would depend on standing
// below END.
const std::vector<BodyRow>& BodyRows()
{
    static const std::vector<BodyRow> rows = {
        {"an empty journal", [](OdtJournal& j) { j.Paragraph({}, ""); }, "<text:p text:style-name=\"Normal\">" + END},
        {"escaped text and dropped controls",
         [](OdtJournal& j) {
             // Two runs that come out joined with nothing between them. In the second one 0x01,
             // 0x0B and U+FFFE vanish while 0x13 turns into a blank, which gives "xyz w!". The
             // apostrophes stay as they are, unlike the double quotes.
             j.Paragraph({"a < b & \"c\" 'd'", "x\x01y\x0Bz\x13w\xEF\xBF\xBE!"});
         },
         "<text:p text:style-name=\"Normal\">a &lt; b &amp; &quot;c&quot; 'd'xyz w!" + END},
        {"a heading", [](OdtJournal& j) { j.Styled({"Results"}, "Heading 2"); },
         "<text:h text:style-name=\"Heading_20_2\">Results</text:h>\n\n"},
        {"tabs and line breaks",
         [](OdtJournal& j) {
             // 0x1d is the line break character of wxRichText. The literal is split after it
             // because "c" is a hex digit and would otherwise be read as part of the escape.
             j.Paragraph({"a\tb\x1d"
                          "c"});
         },
         "<text:p text:style-name=\"Normal\">a<text:tab/>b<text:line-break/>c" + END},
        {"a paragraph of the HTML style is left out",
         [](OdtJournal& j) {
             // The paragraph disappears with its tags, so not even an empty text:p stands before
             // "kept".
             j.Paragraph({"<b>raw</b>"}, "HTML");
             j.Paragraph({"kept"});
         },
         "<text:p text:style-name=\"Normal\">kept" + END},
        {"a page break", [](OdtJournal& j) { j.Paragraph({"next page"})->GetAttributes().SetPageBreak(); },
         "<text:p text:style-name=\"Normal_20_+_20_Page_20_Break\">next page" + END},
        {"a list through its levels",
         [](OdtJournal& j) {
             // Going down to level 1 opens a list inside the item of "one", which is still open;
             // that inner list has no style name of its own. Going back to level 0 closes the
             // inner item, the inner list and the outer item before "three" opens a new one. The
             // plain paragraph then closes what is left.
             j.ListItem("one", "Numbered List 1", 0);
             j.ListItem("two", "Numbered List 1", 1);
             j.ListItem("three", "Numbered List 1", 0);
             j.Paragraph({"after"});
         },
         "<text:list text:style-name=\"Numbered_20_List_20_1\">\n<text:list-item>\n"
         "<text:p text:style-name=\"Normal_20_+_20_List_20_Style\">one" +
             END +
             "<text:list>\n<text:list-item>\n"
             "<text:p text:style-name=\"Normal_20_+_20_List_20_Style\">two" +
             END +
             "</text:list-item>\n</text:list>\n</text:list-item>\n<text:list-item>\n"
             "<text:p text:style-name=\"Normal_20_+_20_List_20_Style\">three" +
             END + "</text:list-item>\n</text:list>\n<text:p text:style-name=\"Normal\">after" + END},
        {"a change of list style opens a new list",
         [](OdtJournal& j) {
             // Starting at level 1 still needs both levels, so the outer item holds just the inner
             // list. The new list style closes both levels before the next list opens. The name
             // "Normal + List Style" already belongs to the first item's formatting, so the second
             // gets " (1)"; in the row above, three items of one list style share the name.
             j.ListItem("a", "Bullet List 1", 1);
             j.ListItem("b", "Numbered List 1", 0);
         },
         "<text:list text:style-name=\"Bullet_20_List_20_1\">\n<text:list-item>\n<text:list>\n<text:list-item>\n"
         "<text:p text:style-name=\"Normal_20_+_20_List_20_Style\">a" +
             END +
             "</text:list-item>\n</text:list>\n</text:list-item>\n</text:list>\n"
             "<text:list text:style-name=\"Numbered_20_List_20_1\">\n<text:list-item>\n"
             "<text:p text:style-name=\"Normal_20_+_20_List_20_Style_20_(1)\">b" +
             END + "</text:list-item>\n</text:list>\n"},
        {"bookmarks: spanning runs, once per document, empty names",
         [](OdtJournal& j) {
             // Runs 0 and 1 have the same bookmark next to each other, so one start and one end
             // enclose "marked". Run 3 repeats the name later and is written as plain text, since
             // a name may mark one place in the document.
             wxRichTextParagraph* p = j.Paragraph({"mark", "ed", " plain", "again"});
             SetUrl(OdtJournal::Run(p, 0), "bookmark:here");
             SetUrl(OdtJournal::Run(p, 1), "bookmark:here");
             SetUrl(OdtJournal::Run(p, 3), "bookmark:here");
             wxRichTextParagraph* q = j.Paragraph({"none"});
             // Nothing follows the prefix, so no bookmark is written and the text stays.
             SetUrl(OdtJournal::Run(q, 0), "bookmark:");
         },
         "<text:p text:style-name=\"Normal\"><text:bookmark-start text:name=\"here\"/>\nmarked"
         "<text:bookmark-end text:name=\"here\"/>\n plainagain" +
             END + "<text:p text:style-name=\"Normal\">none" + END},
        {"links, also through objects",
         [](OdtJournal& j) {
             // Run 1 shows that the & in an address is escaped inside the attribute. Run 3 gets
             // its address from the quoted URL value of the object text. Run 5 is an object
             // without a URL, so "bare" is written without a link.
             wxRichTextParagraph* p = j.Paragraph({"see ", "site", " and ", "object", " and ", "bare"});
             SetUrl(OdtJournal::Run(p, 1), "http://lab.example/?a=1&b=2");
             SetUrl(OdtJournal::Run(p, 3), "object:type='link';URL='http://lab.example/o'");
             SetUrl(OdtJournal::Run(p, 5), "object:type='marker'");
         },
         "<text:p text:style-name=\"Normal\">see "
         "<text:a xlink:type=\"simple\" xlink:href=\"http://lab.example/?a=1&amp;b=2\">site</text:a> and "
         "<text:a xlink:type=\"simple\" xlink:href=\"http://lab.example/o\">object</text:a> and bare" +
             END},
    };
    return rows;
}

TEST(RichTextODTBody, EachKindOfContentIsWrittenAsItsMarkup)
{
    for (const BodyRow& row : BodyRows()) {
        SCOPED_TRACE(row.name);
        // A new journal for each row keeps the rows independent: style names made by one list row
        // would otherwise give the next row a numbered suffix.
        OdtJournal journal;
        row.build(journal);
        const std::string content = zvotest::ContentXml(journal.buffer);
        // One more line end follows the last block, so the empty journal ends in three of them:
        // two from END and this one.
        EXPECT_EQ(zvotest::ContentBody(content), row.body + "\n");
        const std::string foot = "</office:text>\n</office:body>\n</office:document-content>\n";
        // Must stop the test here: with content shorter than the foot, the unsigned subtraction
        // below would wrap and substr would throw.
        ASSERT_GE(content.size(), foot.size());
        EXPECT_EQ(content.substr(content.size() - foot.size()), foot);
    }
}

// The table markup of two rows and three columns, opened after the holding element.
std::string TableMarkup(const std::string& reopened)
{
    // The table name is fixed, because the writer calls each table Table1, even the second one in
    // a journal.
    std::string markup = "<table:table table:name='Table1' table:style-name='Table1'>\n"
                         "<table:table-column table:style-name='Table1.A' table:number-columns-repeated='3'/>\n";
    // The same cells as in AppendTable, but already escaped: "BP & MAP" there is "BP &amp; MAP"
    // here. Change both together.
    const char* cells[2][3] = {{"HR", "BP &amp; MAP", "T"}, {"72", "120", "36.5"}};
    for (auto& row : cells) {
        markup += "<table:table-row>";
        for (const char* cell : row)
            markup += std::string("<table:table-cell  office:value-type='string'><text:p text:style-name='P1'>") +
                      cell + "</text:p></table:table-cell>";
        markup += "</table:table-row>\n";
    }
    // `reopened` is the start tag with which the holding paragraph or heading goes on after the
    // table.
    return markup + "</table:table>\n" + reopened + "\n";
}

// Puts a filled table into the paragraph as a child object, and the paragraph owns it from then
// on. The ranges of the buffer are not brought up to date here, so the caller has to call
// UpdateRanges before saving.
wxRichTextTable* AppendTable(wxRichTextParagraph* paragraph)
{
    auto* table = new wxRichTextTable(paragraph);
    table->CreateTable(2, 3);
    const char* cells[2][3] = {{"HR", "BP & MAP", "T"}, {"72", "120", "36.5"}};
    for (int row = 0; row < 2; ++row) {
        for (int column = 0; column < 3; ++column) {
            wxRichTextCell* cell = table->GetCell(row, column);
            // Emptied first so that the cell ends up with exactly one paragraph, as the expected
            // markup has one text:p in each cell.
            cell->Clear();
            cell->AddParagraph(cells[row][column]);
        }
    }
    paragraph->AppendChild(table);
    return table;
}

TEST(RichTextODTBody, ATableClosesAndReopensTheParagraphOrHeadingThatHoldsIt)
{
    OdtJournal journal;
    AppendTable(journal.Paragraph({"before "}));
    AppendTable(journal.Styled({"Values "}, "Heading 1"));
    // Once is enough for both tables, but it has to come after the last one is appended.
    journal.buffer.UpdateRanges();
    const std::string body = zvotest::ContentBody(zvotest::ContentXml(journal.buffer));
    // The text before each table is closed with a single line end, and the reopened element stays
    // empty and is closed after the table. The quotes differ on purpose: the paragraph is reopened
    // with single quotes and the heading with double ones, and the comparison is exact.
    EXPECT_EQ(body, "<text:p text:style-name=\"Normal\">before </text:p>\n" +
                        TableMarkup("<text:p text:style-name='Normal'>") + END +
                        "<text:h text:style-name=\"Heading_20_1\">Values </text:h>\n" +
                        TableMarkup("<text:h text:style-name=\"Heading_20_1\">") + "</text:h>\n\n\n");
}

TEST(RichTextODTBody, DirectFormattingIsNamedAndWrittenAsSpans)
{
    OdtJournal journal;
    // Two separate runs get the same formatting, to show that they share one style.
    wxRichTextParagraph* p = journal.Paragraph({"plain ", "bold", " and ", "bold"});
    wxRichTextAttr bold;
    bold.SetFontWeight(wxFONTWEIGHT_BOLD);
    OdtJournal::Run(p, 1)->SetAttributes(bold);
    OdtJournal::Run(p, 3)->SetAttributes(bold);
    // With an empty style name the generated name starts from "Current", where a named style would
    // give its own name.
    wxRichTextParagraph* centred = journal.Paragraph({"middle"}, "");
    centred->GetAttributes().SetAlignment(wxTEXT_ALIGNMENT_CENTRE);
    const std::string content = zvotest::ContentXml(journal.buffer);
    EXPECT_EQ(zvotest::ContentBody(content),
              "<text:p text:style-name=\"Normal\">plain <text:span text:style-name=\"Current_20_+_20_Bold\">bold"
              "</text:span> and <text:span text:style-name=\"Current_20_+_20_Bold\">bold</text:span>" +
                  END + "<text:p text:style-name=\"Current_20_+_20_Centre_20_Alignment\">middle" + END + "\n");
    // The styles made stay in the journal's sheet. The head is written before the body
    // names anything, so they appear among the automatic styles from the next save on.
    EXPECT_NE(journal.sheet.FindCharacterStyle("Current + Bold"), nullptr);
    EXPECT_NE(journal.sheet.FindParagraphStyle("Current + Centre Alignment"), nullptr);
    const std::string characterStyle = "<style:style style:name=\"Current_20_+_20_Bold\" "
                                       "style:display-name=\"Current + Bold\" style:family=\"text\">";
    const std::string paragraphStyle = "<style:style style:name=\"Current_20_+_20_Centre_20_Alignment\" "
                                       "style:display-name=\"Current + Centre Alignment\" style:family=\"paragraph\">";
    EXPECT_EQ(content.find(characterStyle), std::string::npos);
    // The same buffer is saved again without any change, now with the styles of the first save in
    // its sheet.
    const std::string again = zvotest::ContentXml(journal.buffer);
    EXPECT_NE(again.find(characterStyle), std::string::npos);
    EXPECT_NE(again.find(paragraphStyle), std::string::npos);
    // Equal bodies mean that the second save found the existing names again and did not make "(1)"
    // variants.
    EXPECT_EQ(zvotest::ContentBody(again), zvotest::ContentBody(content));
    // Two bold runs and two saves still leave a single character style.
    EXPECT_EQ(journal.sheet.GetCharacterStyleCount(), 1u);
}

// The picture sits in a paragraph of its own, which is still written, but empty and without a
// draw:frame. The writer gets no folder here because the content is written without a whole
// package being saved.
TEST(RichTextODTBody, WithoutAPictureFolderAPictureWritesNothing)
{
    OdtJournal journal;
    journal.Paragraph({"a"});
    journal.buffer.AddImage(zvotest::SolidPicture(8, 8, 200));
    EXPECT_EQ(zvotest::ContentBody(zvotest::ContentXml(journal.buffer)),
              "<text:p text:style-name=\"Normal\">a" + END + "<text:p text:style-name=\"Normal\">" + END + "\n");
}

} // namespace

namespace {

// German numbers use a decimal comma, which would make the lengths in the markup invalid. The C
// locale gives the same expected text as a baseline.
TEST(RichTextODTBody, PictureFrameSizesHaveADecimalPointInEveryLocale)
{
    for (const char* locale : {"C", "de_DE.UTF-8"}) {
        zvotest::ScopedNumericLocale numbers(locale);
        // A system without the German locale skips that pass; the C locale always exists.
        if (!numbers.IsOk())
            continue;
        SCOPED_TRACE(locale);
        wxRichTextODTHandler handler;
        // 3688 pixels are 100 cm, so 100 pixels are 2.711497 cm, written with six significant
        // digits as 2.7115. Half of it, 1.355748, becomes 1.35575.
        const double width = handler.PixelsToCm(100);
        EXPECT_EQ(zvotest::WrittenBy([&](wxRichTextODTHandler& writer, wxTextOutputStream& text) {
                      return writer.AddImage(text, "fr1", "Image3", "Pictures/Image3.png", width, width / 2);
                  }),
                  "<draw:frame draw:style-name=\"fr1\" draw:name=\"Image3\" text:anchor-type=\"char\" "
                  "svg:width=\"2.7115cm\" svg:height=\"1.35575cm\" draw:z-index=\"0\">\n"
                  "<draw:image xlink:href=\"Pictures/Image3.png\" xlink:type=\"simple\" xlink:show=\"embed\" "
                  "xlink:actuate=\"onLoad\"/>\n</draw:frame>\n");
    }
}

} // namespace
