// The journal as a web page: the document walk over hand-built buffers (paragraphs, page
// breaks, indents with and without style declarations, lists, character formatting,
// tables), escaping, font sizes and the small formatting steps.
#include "HtmlTestSupport.h"

#include <gtest/gtest.h>
#include <wx/base64.h>
#include <wx/richtext/richtextbuffer.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using zvotest::HtmlPage;
using zvotest::HtmlParagraph;

// The walk writes this head and foot around a page unless NO_FRAME is set. Without them the page
// ends in one extra newline instead, so a single ordinary paragraph in a NO_FRAME row ends in
// three newlines: two from the paragraph and one from the end of the page.
const std::string HEAD = "<html><head></head><body>\n";
const std::string FOOT = "</body></html>\n";
// Handler flag under which spacing and indents are expected as style declarations. ExpectWalkRows
// also picks rows by this bit, so a row with lengths in millimetres has to carry it to be checked
// under the comma locale.
const int CSS = 0x1000;
const int NO_FRAME = 0x0080;

// Sets nothing but the alignment, so whatever else the page shows for such a paragraph comes from
// the walk's own defaults.
wxRichTextAttr Aligned(wxTextAttrAlignment alignment)
{
    wxRichTextAttr attr;
    attr.SetAlignment(alignment);
    return attr;
}

wxRichTextAttr Indented(int left, int sub, int right = 0)
{
    wxRichTextAttr attr;
    attr.SetLeftIndent(left, sub);
    // A right indent of zero is left unset rather than set to 0, so rows that don't ask for one
    // carry no such attribute at all.
    if (right)
        attr.SetRightIndent(right);
    return attr;
}

// The indent decides the depth of the list item and the style its kind. The style may be several
// wxTEXT_ATTR_BULLET_STYLE flags joined together.
wxRichTextAttr Bulleted(int indent, int bulletStyle)
{
    wxRichTextAttr attr;
    attr.SetLeftIndent(indent, 0);
    attr.SetBulletStyle(bulletStyle);
    return attr;
}

// Lets a row write an attribute with several settings inside an argument list. What the callback
// does not touch stays unset, and an unset attribute is not the same to the walk as one set to a
// default value.
wxRichTextAttr With(const std::function<void(wxRichTextAttr&)>& set)
{
    wxRichTextAttr attr;
    set(attr);
    return attr;
}

// One case of the walk: build fills an empty buffer, the handler saves it with flags, and the
// result has to equal page to the last newline. Builders are run later by ExpectWalkRows, not
// while the table is made.
struct WalkRow
{
    const char* name;
    int flags;
    // Gets a buffer without content or basic style, so a row that needs default fonts has to set
    // them itself.
    std::function<void(wxRichTextBuffer&)> build;
    std::string page;
};

// The table is built anew at each call and returned by value, so the two tests that use it share
// no state. Expected pages are written out in full because blanks and newlines are part of what is
// checked, such as the two blanks after font in a run's element.
std::vector<WalkRow> WalkRows()
{
    const wxTextAttrAlignment centre = wxTEXT_ALIGNMENT_CENTRE;
    return {
        {"an empty buffer", 0, [](wxRichTextBuffer&) {}, HEAD + FOOT},
        {"an empty buffer without head and foot", NO_FRAME, [](wxRichTextBuffer&) {}, "\n"},
        {"an empty buffer whose defaults carry a font", 0,
         [](wxRichTextBuffer& b) {
             // Defaults of the buffer become a font element around the whole body, opened after
             // the head and closed before the foot even when no paragraph lies between. 12 points
             // give size 3.
             wxRichTextAttr font;
             font.SetFontFaceName("Arial");
             font.SetFontPointSize(12);
             b.SetBasicStyle(font);
         },
         HEAD + "<font face=\"Arial\" size=\"3\" ></font>" + FOOT},
        {"ordinary paragraphs", 0,
         [](wxRichTextBuffer& b) {
             // No alignment is set here, and the page still says left.
             HtmlParagraph(b, "Heart rate");
             HtmlParagraph(b, "Centred", Aligned(wxTEXT_ALIGNMENT_CENTRE));
             HtmlParagraph(b, "Right", Aligned(wxTEXT_ALIGNMENT_RIGHT));
             HtmlParagraph(b, "Justified", Aligned(wxTEXT_ALIGNMENT_JUSTIFIED));
         },
         HEAD + "<p align=\"left\">Heart rate</p>\n\n" + "<p align=\"center\">Centred</p>\n\n" +
             "<p align=\"right\">Right</p>\n\n" + "<p align=\"justify\">Justified</p>\n\n" + FOOT},
        {"a page break", NO_FRAME,
         [](wxRichTextBuffer& b) {
             // The break belongs to the paragraph it is set on, but is written as an empty div in
             // front of it. Since the div asks for a break after itself, the paragraph's text
             // starts the next page.
             wxRichTextAttr attr;
             attr.SetPageBreak();
             HtmlParagraph(b, "Next page", attr);
         },
         "<div style=\"page-break-after:always\"></div>\n<p align=\"left\">Next page</p>\n\n\n"},
        {"paragraph spacing as declarations", NO_FRAME | CSS,
         [=](wxRichTextBuffer& b) {
             // The builder runs after WalkRows has returned, so what it takes from there must be
             // taken by value. Spacing is in tenths of a millimetre: 25 becomes 2.50mm and 40
             // becomes 4.00mm.
             wxRichTextAttr attr = Aligned(centre);
             attr.SetParagraphSpacingBefore(25);
             attr.SetParagraphSpacingAfter(40);
             HtmlParagraph(b, "Spaced", attr);
         },
         "<p align=\"center\" style=\"margin-top: 2.50mm; margin-bottom: 4.00mm; \">Spaced</p>\n\n\n"},
        {"paragraph spacing without declarations", NO_FRAME,
         [](wxRichTextBuffer& b) {
             // The same spacing without the CSS flag is dropped from the page; there is no
             // substitute as there is for indents.
             wxRichTextAttr attr;
             attr.SetParagraphSpacingBefore(25);
             HtmlParagraph(b, "Spaced", attr);
         },
         "<p align=\"left\">Spaced</p>\n\n\n"},
        {"an indent as a table", NO_FRAME,
         [](wxRichTextBuffer& b) { HtmlParagraph(b, "Indented", Indented(100, -50)); },
         "<p align=\"left\"><table border=0 cellpadding=0 cellspacing=0><tr><td width=\"12\"></td><td>"
         "&nbsp;&nbsp;&nbsp;Indented</td></tr></table></p>\n\n\n"},
        {"an indent without a hanging first line", NO_FRAME,
         [](wxRichTextBuffer& b) { HtmlParagraph(b, "Indented", Indented(80, 40)); },
         "<p align=\"left\"><table border=0 cellpadding=0 cellspacing=0><tr><td width=\"30\"></td><td>"
         "Indented</td></tr></table></p>\n\n\n"},
        {"an indent as declarations", NO_FRAME | CSS,
         [](wxRichTextBuffer& b) { HtmlParagraph(b, "Indented", Indented(100, -50)); },
         "<p align=\"left\" style=\"margin-left: 5.00mm; text-indent: 5.00mm; \">Indented</p>\n\n\n"},
        {"a right indent as a declaration", NO_FRAME | CSS,
         [](wxRichTextBuffer& b) { HtmlParagraph(b, "Indented", Indented(60, 0, 35)); },
         "<p align=\"left\" style=\"margin-left: 6.00mm; margin-right: 3.50mm; \">Indented</p>\n\n\n"},
        {"bulleted items at two depths", NO_FRAME,
         [](wxRichTextBuffer& b) {
             // The indent drives the nesting. A at 60 opens a list, B at 120 opens a second one
             // inside it, C back at 60 closes the inner list and goes on in the outer, and D,
             // which has no bullet, closes the outer before its own paragraph begins.
             HtmlParagraph(b, "A", Bulleted(60, wxTEXT_ATTR_BULLET_STYLE_STANDARD));
             HtmlParagraph(b, "B", Bulleted(120, wxTEXT_ATTR_BULLET_STYLE_STANDARD));
             HtmlParagraph(b, "C", Bulleted(60, wxTEXT_ATTR_BULLET_STYLE_STANDARD));
             HtmlParagraph(b, "D");
         },
         "<p>\n<ul><li> A\n<p>\n<ul><li> B\n</ul><li> C\n</ul><p align=\"left\">D</p>\n\n\n"},
        {"numbered lists of each kind, closed at the end", NO_FRAME,
         [](wxRichTextBuffer& b) {
             // Six growing indents open six nested lists. No ordinary paragraph follows, so the
             // end of the walk has to close them, innermost first: one ul, then five ol.
             HtmlParagraph(b, "one", Bulleted(40, wxTEXT_ATTR_BULLET_STYLE_ARABIC | wxTEXT_ATTR_BULLET_STYLE_PERIOD));
             HtmlParagraph(b, "A", Bulleted(80, wxTEXT_ATTR_BULLET_STYLE_LETTERS_UPPER));
             HtmlParagraph(b, "a", Bulleted(120, wxTEXT_ATTR_BULLET_STYLE_LETTERS_LOWER));
             HtmlParagraph(b, "I", Bulleted(160, wxTEXT_ATTR_BULLET_STYLE_ROMAN_UPPER));
             HtmlParagraph(b, "i", Bulleted(200, wxTEXT_ATTR_BULLET_STYLE_ROMAN_LOWER));
             // Arabic without the period flag is not numbered, so this level is a ul, unlike the
             // first item.
             HtmlParagraph(b, "plain", Bulleted(240, wxTEXT_ATTR_BULLET_STYLE_ARABIC));
         },
         "<p>\n<ol type=\"1\"><li> one\n<p>\n<ol type=\"A\"><li> A\n<p>\n<ol type=\"a\"><li> a\n"
         "<p>\n<ol type=\"I\"><li> I\n<p>\n<ol type=\"i\"><li> i\n<p>\n<ul><li> plain\n"
         "</ul></ol></ol></ol></ol></ol>\n"},
        {"a bullet without an indent", NO_FRAME,
         [](wxRichTextBuffer& b) { HtmlParagraph(b, "Loose", Bulleted(0, wxTEXT_ATTR_BULLET_STYLE_STANDARD)); },
         "<p align=\"left\">Loose\n\n"},
        {"bold, italic and underline", NO_FRAME,
         [](wxRichTextBuffer& b) {
             // The third argument formats the paragraph and the fourth its run of text. Weight
             // belongs to the run, so the b element stands inside the p.
             HtmlParagraph(b, "B", wxRichTextAttr(),
                           With([](wxRichTextAttr& a) { a.SetFontWeight(wxFONTWEIGHT_BOLD); }));
             // Two settings on one run nest, and close in the reverse of the order in which they
             // were opened.
             HtmlParagraph(b, "IU", wxRichTextAttr(), With([](wxRichTextAttr& a) {
                               a.SetFontStyle(wxFONTSTYLE_ITALIC);
                               a.SetFontUnderlined(true);
                           }));
         },
         "<p align=\"left\"><b>B</b></p>\n\n<p align=\"left\"><i><u>IU</u></i></p>\n\n\n"},
        {"text effects close before the elements opened earlier", NO_FRAME,
         [](wxRichTextBuffer& b) {
             HtmlParagraph(b, "x", wxRichTextAttr(), With([](wxRichTextAttr& a) {
                               a.SetFontWeight(wxFONTWEIGHT_BOLD);
                               // Effects need two calls: SetTextEffects gives the values and
                               // SetTextEffectFlags says which of the bits count. An effect
                               // missing from the flags is treated as not specified.
                               a.SetTextEffects(wxTEXT_ATTR_EFFECT_STRIKETHROUGH | wxTEXT_ATTR_EFFECT_SUPERSCRIPT);
                               a.SetTextEffectFlags(wxTEXT_ATTR_EFFECT_STRIKETHROUGH | wxTEXT_ATTR_EFFECT_SUPERSCRIPT);
                           }));
             // Subscript alone, the counterpart of the superscript above.
             HtmlParagraph(b, "2", wxRichTextAttr(), With([](wxRichTextAttr& a) {
                               a.SetTextEffects(wxTEXT_ATTR_EFFECT_SUBSCRIPT);
                               a.SetTextEffectFlags(wxTEXT_ATTR_EFFECT_SUBSCRIPT);
                           }));
         },
         "<p align=\"left\"><b><del><sup>x</sup></del></b></p>\n\n<p align=\"left\"><sub>2</sub></p>\n\n\n"},
        {"capitals", NO_FRAME,
         [](wxRichTextBuffer& b) {
             // Capitals have no element of their own; the text itself is written in upper case.
             // TheBuffersTextIsNotChangedByTheSave checks that this happens to a copy.
             HtmlParagraph(b, "Shout", wxRichTextAttr(), With([](wxRichTextAttr& a) {
                               a.SetTextEffects(wxTEXT_ATTR_EFFECT_CAPITALS);
                               a.SetTextEffectFlags(wxTEXT_ATTR_EFFECT_CAPITALS);
                           }));
         },
         "<p align=\"left\">SHOUT</p>\n\n\n"},
        {"links, plain and of objects", NO_FRAME,
         [](wxRichTextBuffer& b) {
             // The address lands inside a quoted attribute, so both the ampersand and the quotes
             // have to be escaped or the attribute would end early.
             HtmlParagraph(b, "L", wxRichTextAttr(),
                           With([](wxRichTextAttr& a) { a.SetURL("http://a/?x=1&y=\"2\""); }));
             HtmlParagraph(b, "O", wxRichTextAttr(),
                           With([](wxRichTextAttr& a) { a.SetURL("object:type='m';URL='http://b/'"); }));
             // An object without a URL part has nothing to link to, so its text is written without
             // an anchor.
             HtmlParagraph(b, "N", wxRichTextAttr(), With([](wxRichTextAttr& a) { a.SetURL("object:type='m'"); }));
         },
         "<p align=\"left\"><a href=\"http://a/?x=1&amp;y=&quot;2&quot;\">L</a></p>\n\n"
         "<p align=\"left\"><a href=\"http://b/\">O</a></p>\n\n<p align=\"left\">N</p>\n\n\n"},
        {"face, size and colours of a run", NO_FRAME,
         [](wxRichTextBuffer& b) {
             // The face name is an attribute value too and is escaped like a link; the quotes in
             // it would otherwise close the attribute.
             HtmlParagraph(b, "f", wxRichTextAttr(), With([](wxRichTextAttr& a) { a.SetFontFaceName("A&B \"x\""); }));
             // 24 points lie between the 22 that give size 5 and the 30 that give size 6 in
             // PointSizesGiveTheSevenHtmlSizes, and come out as 6.
             HtmlParagraph(b, "s", wxRichTextAttr(), With([](wxRichTextAttr& a) { a.SetFontPointSize(24); }));
             // Colour is a style declaration of the font element, which opens outside bold and
             // italic.
             HtmlParagraph(b, "c", wxRichTextAttr(), With([](wxRichTextAttr& a) {
                               a.SetTextColour(*wxRED);
                               a.SetFontWeight(wxFONTWEIGHT_BOLD);
                               a.SetFontStyle(wxFONTSTYLE_ITALIC);
                           }));
             HtmlParagraph(b, "g", wxRichTextAttr(),
                           With([](wxRichTextAttr& a) { a.SetBackgroundColour(wxColour(0, 0, 255)); }));
             // Both colours share one style attribute, text colour first, joined by a semicolon.
             HtmlParagraph(b, "cg", wxRichTextAttr(), With([](wxRichTextAttr& a) {
                               a.SetTextColour(*wxRED);
                               a.SetBackgroundColour(wxColour(0, 0, 255));
                           }));
         },
         "<p align=\"left\"><font  face=\"A&amp;B &quot;x&quot;\" >f</font></p>\n\n"
         "<p align=\"left\"><font  size=\"6\" >s</font></p>\n\n"
         "<p align=\"left\"><font  style=\"color: #FF0000\" ><b><i>c</i></b></font></p>\n\n"
         "<p align=\"left\"><font  style=\"background-color: #0000FF\" >g</font></p>\n\n"
         "<p align=\"left\"><font  style=\"color: #FF0000;background-color: #0000FF\" >cg</font></p>\n\n\n"},
        {"a run like the defaults writes no font", 0,
         [](wxRichTextBuffer& b) {
             // Face, size and colour of the defaults all go on the font element around the body.
             // 10 points give size 2, and the default colour is written as a color attribute, not
             // as a style declaration like the run colours in the row before.
             wxRichTextAttr defaults;
             defaults.SetFontFaceName("Arial");
             defaults.SetFontPointSize(10);
             defaults.SetTextColour(*wxBLACK);
             b.SetBasicStyle(defaults);
             HtmlParagraph(b, "same");
         },
         HEAD + "<font face=\"Arial\" size=\"2\" color=\"#000000\" >" +
             "<p align=\"left\"><font face=\"Arial\" size=\"2\" color=\"#000000\" >same</font></p>\n\n" + "</font>" +
             FOOT},
        {"markup and line breaks in text", NO_FRAME,
         [](wxRichTextBuffer& b) { HtmlParagraph(b, "a < b & c > \"d\"\x1dnext"); },
         "<p align=\"left\">a &lt; b &amp; c &gt; \"d\"<br>next</p>\n\n\n"},
        {"a table", NO_FRAME,
         [](wxRichTextBuffer& b) {
             wxRichTextParagraph* paragraph = zvotest::AppendParagraph(b, {});
             // AppendChild below hands the table to the paragraph, which deletes it together with
             // its other children.
             auto* table = new wxRichTextTable(paragraph);
             table->CreateTable(2, 1);
             // The literal is split because a hex escape takes every hex digit that follows:
             // "\x1dbpm" would read the b as part of the number. The character 0x1d is the line
             // break inside a paragraph and becomes br in the page.
             const char* cells[] = {"HR < 60 & low", "72\x1d"
                                                     "bpm"};
             for (int row = 0; row < 2; ++row) {
                 // Clearing first drops whatever the new cell already holds, so the text is its
                 // sole paragraph and no empty one shows up in the page.
                 table->GetCell(row, 0)->Clear();
                 table->GetCell(row, 0)->AddParagraph(cells[row]);
             }
             paragraph->AppendChild(table);
             // Appending a child directly does not renumber text positions, so the ranges are
             // worked out again before the buffer is saved.
             b.UpdateRanges();
         },
         "<p align=\"left\"><table border='1'><tr><td>HR &lt; 60 &amp; low</td></tr>\n<tr><td>72<br>bpm</td></tr>\n"
         "</table>\n</p>\n\n\n"},
    };
}

// Saves each row's buffer (only those with declarations when asked) and compares the page.
void ExpectWalkRows(bool declarationsOnly)
{
    for (const WalkRow& row : WalkRows()) {
        if (declarationsOnly && !(row.flags & CSS))
            continue;
        SCOPED_TRACE(row.name);
        // A new buffer and a new handler for each row keep basic styles, open lists and flags of
        // one row out of the next.
        wxRichTextBuffer buffer;
        row.build(buffer);
        zvoRichTextHTMLHandler handler;
        handler.SetFlags(row.flags);
        EXPECT_EQ(HtmlPage(handler, buffer), row.page);
    }
}

TEST(JournalHtmlDocument, TheWalkWritesEachKindOfParagraphAndRun)
{
    ExpectWalkRows(false);
}

// Lengths keep their decimal point under a locale that writes a comma.
TEST(JournalHtmlDocument, DeclarationsKeepTheirDecimalPointUnderEveryLocale)
{
    // Held until the end of the test so that it covers the saves below. A length formatted through
    // the C locale would come out here as 2,50mm, which is not a valid CSS length.
    zvotest::ScopedNumericLocale german("de_DE.UTF-8");
    // Without the locale the rows would pass under the point and prove nothing, so the test stops
    // here instead.
    ASSERT_TRUE(german.IsOk()) << "tools/install-deps.sh makes de_DE.UTF-8";
    ExpectWalkRows(true);
}

// The page says SHOUT, but the buffer must still say Shout afterwards: the journal stays open and
// editable after it has been saved.
TEST(JournalHtmlDocument, TheBuffersTextIsNotChangedByTheSave)
{
    wxRichTextBuffer buffer;
    wxRichTextAttr capitals;
    capitals.SetTextEffects(wxTEXT_ATTR_EFFECT_CAPITALS);
    capitals.SetTextEffectFlags(wxTEXT_ATTR_EFFECT_CAPITALS);
    HtmlParagraph(buffer, "Shout", wxRichTextAttr(), capitals);
    zvoRichTextHTMLHandler handler;
    HtmlPage(handler, buffer);
    EXPECT_EQ(buffer.GetText(), "Shout");
}

TEST(JournalHtmlDocument, TheHandlersEncodingOrElseUtf8)
{
    // The text is a-umlaut, a blank and the euro sign. In ISO-8859-15 these are single bytes, e4
    // and a4; in UTF-8 they take two and three. A name for which no encoding exists must fall back
    // to UTF-8 rather than lose the text.
    const struct
    {
        const char* encoding;
        std::string text;
    } rows[] = {
        {"", "\xc3\xa4 \xe2\x82\xac"}, {"ISO-8859-15", "\xe4 \xa4"}, {"no-such-encoding", "\xc3\xa4 \xe2\x82\xac"}};
    for (const auto& row : rows) {
        wxRichTextBuffer buffer;
        HtmlParagraph(buffer, "\xc3\xa4 \xe2\x82\xac");
        zvoRichTextHTMLHandler handler;
        handler.SetFlags(NO_FRAME);
        handler.SetEncoding(row.encoding);
        EXPECT_EQ(HtmlPage(handler, buffer), "<p align=\"left\">" + row.text + "</p>\n\n\n") << row.encoding;
    }
}

TEST(JournalHtmlDocument, PointSizesGiveTheSevenHtmlSizes)
{
    // The pairs sit at the edges of the steps: 8 and 9 part sizes 1 and 2, 17 and 18 part 4 and 5,
    // 30 and 31 part 6 and 7. Anything larger stays at 7, and 0 still gives 1.
    zvotest::OpenHtmlHandler handler;
    const struct
    {
        long points;
        int size;
    } rows[] = {{0, 1},  {8, 1},  {9, 2},  {10, 2}, {12, 3},  {13, 3}, {17, 4},
                {18, 5}, {22, 5}, {30, 6}, {31, 7}, {100, 7}, {200, 7}};
    for (const auto& row : rows)
        EXPECT_EQ(handler.PtToSize(row.points), row.size) << row.points;
}

TEST(JournalHtmlDocument, IndentEntitiesAndListKinds)
{
    zvotest::OpenHtmlHandler handler;
    // One blank stands for each started 20 tenths of a millimetre: 20 gives one, 21 gives two, 50
    // gives three. Zero and negative lengths give none.
    const struct
    {
        long length;
        const char* entities;
    } indents[] = {{-5, ""}, {0, ""}, {1, "&nbsp;"}, {20, "&nbsp;"}, {21, "&nbsp;&nbsp;"}, {50, "&nbsp;&nbsp;&nbsp;"}};
    for (const auto& row : indents)
        EXPECT_EQ(zvotest::Utf8(handler.SymbolicIndent(row.length)), row.entities) << row.length;

    // TypeOfList returns 0 for a numbered list and 1 for a bulleted one, and puts the opening tag
    // into its second argument. The combination of flags counts as a whole: arabic needs the
    // period to be numbered, while upper case letters, numbered on their own in WalkRows, become a
    // ul once the period is added.
    const struct
    {
        int bullets;
        int kind;
        const char* tag;
    } lists[] = {
        {wxTEXT_ATTR_BULLET_STYLE_ARABIC | wxTEXT_ATTR_BULLET_STYLE_PERIOD, 0, "<ol type=\"1\">"},
        {wxTEXT_ATTR_BULLET_STYLE_ARABIC, 1, "<ul>"},
        {wxTEXT_ATTR_BULLET_STYLE_LETTERS_UPPER | wxTEXT_ATTR_BULLET_STYLE_PERIOD, 1, "<ul>"},
        {wxTEXT_ATTR_BULLET_STYLE_SYMBOL, 1, "<ul>"},
        {wxTEXT_ATTR_BULLET_STYLE_BITMAP, 1, "<ul>"},
        {wxTEXT_ATTR_BULLET_STYLE_ROMAN_LOWER, 0, "<ol type=\"i\">"},
    };
    for (const auto& row : lists) {
        wxString tag;
        EXPECT_EQ(handler.TypeOfList(Bulleted(60, row.bullets), tag), row.kind) << row.bullets;
        EXPECT_EQ(zvotest::Utf8(tag), row.tag);
    }
    // An alignment left at its default has to yield a value the p element can carry.
    EXPECT_EQ(handler.GetAlignment(Aligned(wxTEXT_ALIGNMENT_DEFAULT)), "left");
}

TEST(JournalHtmlDocument, TheHandlerIsKnownByNameAndTakesOnlyWebPages)
{
    // Creation by name works only for a class entered in the wxWidgets class table, and gives null
    // otherwise. The caller owns the object.
    wxObject* made = wxCreateDynamicObject("zvoRichTextHTMLHandler");
    ASSERT_NE(made, nullptr);
    auto* handler = wxDynamicCast(made, zvoRichTextHTMLHandler);
    ASSERT_NE(handler, nullptr);
    EXPECT_EQ(handler->GetName(), "HTML");
    EXPECT_EQ(handler->GetExtension(), "html");
    EXPECT_EQ(handler->GetType(), wxRICHTEXT_TYPE_HTML);
    EXPECT_TRUE(handler->CanSave());
    EXPECT_FALSE(handler->CanLoad());
    // The extension is compared without regard to case, and a dot in a folder name is not taken
    // for it.
    for (const char* name : {"page.html", "PAGE.HTM", "/a.b/c.Html"})
        EXPECT_TRUE(handler->CanHandle(name)) << name;
    // The whole last extension has to match: xhtml merely ends in html, a bare html is a name
    // without extension, and in page.html.txt the last one is txt.
    for (const char* name : {"page.xhtml", "page", "html", "page.html.txt"})
        EXPECT_FALSE(handler->CanHandle(name)) << name;
    wxRichTextBuffer buffer;
    wxMemoryInputStream nothing("", 0);
    EXPECT_FALSE(handler->LoadFile(&buffer, nothing));
    delete made;
}

TEST(JournalHtmlDocument, TheMimeTableAndBase64)
{
    // Picture types without an entry in the table, here XPM and ICO, get image/unknown rather than
    // an empty type.
    const struct
    {
        int type;
        const char* mime;
    } types[] = {{wxBITMAP_TYPE_BMP, "image/bmp"},    {wxBITMAP_TYPE_TIFF, "image/tiff"},
                 {wxBITMAP_TYPE_GIF, "image/gif"},    {wxBITMAP_TYPE_PNG, "image/png"},
                 {wxBITMAP_TYPE_JPEG, "image/jpeg"},  {wxBITMAP_TYPE_XPM, "image/unknown"},
                 {wxBITMAP_TYPE_ICO, "image/unknown"}};
    for (const auto& row : types)
        EXPECT_EQ(zvotest::Utf8(zvoRichTextHTMLHandler::GetMimeType(row.type)), row.mime) << row.type;

    // Lengths 1, 2 and 3 cover the endings with two, one and no padding signs. The fifth input
    // gives its length of 7 because the zero byte inside would otherwise end the string, and 1000
    // bytes show that long output is not broken into lines.
    const std::string inputs[] = {"", "M", "Ma", "Man", std::string("Many\xff\x00\x80", 7), std::string(1000, '\xfe')};
    for (const std::string& input : inputs) {
        const auto* bytes = reinterpret_cast<const unsigned char*>(input.data());
        // b64enc returns a new array that the caller has to free with delete[], which the
        // unique_ptr for arrays does.
        std::unique_ptr<wchar_t[]> encoded(zvoRichTextHTMLHandler::b64enc(bytes, input.size()));
        EXPECT_EQ(wxString(encoded.get()), wxBase64Encode(input.data(), input.size())) << input.size();
    }
}

} // namespace
