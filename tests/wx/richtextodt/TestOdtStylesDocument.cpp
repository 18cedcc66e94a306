// styles.xml and the head of content.xml as the export writes them: the whole documents for
// a small sheet, then the page set-up, header and footer, font faces and the automatic
// styles of the head; and the small members that tidy up after an export.
#include "OdtTestSupport.h"

#include <gtest/gtest.h>
#include <wx/ffile.h>
#include <wx/filename.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using zvotest::Utf8;

// The list ends in a blank so that the next attribute can follow directly. The two root elements
// below are built from it during start-up, and constants in one source file are initialised in the
// order they are defined, so it has to stay above them.
const std::string ODT_NAMESPACES =
    "xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
    "xmlns:style=\"urn:oasis:names:tc:opendocument:xmlns:style:1.0\" "
    "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\" "
    "xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\" "
    "xmlns:draw=\"urn:oasis:names:tc:opendocument:xmlns:drawing:1.0\" "
    "xmlns:fo=\"urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0\" "
    "xmlns:xlink=\"http://www.w3.org/1999/xlink\" xmlns:dc=\"http://purl.org/dc/elements/1.1/\" "
    "xmlns:meta=\"urn:oasis:names:tc:opendocument:xmlns:meta:1.0\" "
    "xmlns:number=\"urn:oasis:names:tc:opendocument:xmlns:datastyle:1.0\" "
    "xmlns:svg=\"urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0\" "
    "xmlns:chart=\"urn:oasis:names:tc:opendocument:xmlns:chart:1.0\" "
    "xmlns:dr3d=\"urn:oasis:names:tc:opendocument:xmlns:dr3d:1.0\" "
    "xmlns:math=\"http://www.w3.org/1998/Math/MathML\" "
    "xmlns:form=\"urn:oasis:names:tc:opendocument:xmlns:form:1.0\" "
    "xmlns:script=\"urn:oasis:names:tc:opendocument:xmlns:script:1.0\" "
    "xmlns:ooo=\"http://openoffice.org/2004/office\" xmlns:ooow=\"http://openoffice.org/2004/writer\" "
    "xmlns:oooc=\"http://openoffice.org/2004/calc\" xmlns:dom=\"http://www.w3.org/2001/xml-events\" ";

const std::string ODT_STYLES_ROOT = "<office:document-styles " + ODT_NAMESPACES + "office:version=\"1.0\">\n";

// Three more namespaces stand between the shared list and the version here, which the root of the
// styles document does not have.
const std::string ODT_CONTENT_ROOT =
    "<office:document-content " + ODT_NAMESPACES +
    "xmlns:xforms=\"http://www.w3.org/2002/xforms\" xmlns:xsd=\"http://www.w3.org/2001/XMLSchema\" "
    "xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" office:version=\"1.0\">\n";

// This face has no fo:font-family and no quotes around its family name, so OdtFontFace cannot
// build it. It comes first in each expected declaration block, ahead of the faces taken from the
// sheet.
const std::string ODT_STARBATS =
    "  <style:font-face style:name=\"StarBats\" svg:font-family=\"StarBats\" style:font-charset=\"x-symbol\"/>\n";

// The name goes in as it is, so a caller passes it already escaped, as in "A&amp;B &quot;x&quot;".
// It is bare in style:name and wrapped in &apos; in both family attributes: Arial gives
// style:name="Arial" and fo:font-family="&apos;Arial&apos;".
std::string OdtFontFace(const std::string& name)
{
    return "  <style:font-face style:name=\"" + name + "\" fo:font-family=\"&apos;" + name +
           "&apos;\" svg:font-family=\"&apos;" + name + "&apos;\"/>\n";
}

// These styles are expected even for a sheet that has neither tables nor pictures. The comparison
// is byte for byte, so the uneven line breaks count: the first three styles follow each other
// without a break after the closing tag, the later ones start on a new line.
const std::string ODT_FIXED_AUTOMATIC =
    "<style:style style:name=\"Table1\" style:family=\"table\">\n"
    "<style:properties style:width=\"16.999cm\" table:align=\"margins\"/>\n"
    "</style:style><style:style style:name=\"Table1.A\" style:family=\"table-column\">\n"
    "<style:properties style:column-width=\"3.399cm\" style:rel-column-width=\"13107*\"/>\n"
    "</style:style><style:style style:name=\"Table1.A1\" style:family=\"table-cell\">\n"
    "<style:properties fo:padding=\"0.097cm\" fo:border-left=\"0.002cm solid #000000\" fo:border-right=\"none\" "
    "fo:border-top=\"0.002cm solid #000000\" fo:border-bottom=\"0.002cm solid #000000\"/>\n"
    "</style:style>\n"
    "<style:style style:name=\"Table1.E1\" style:family=\"table-cell\">\n"
    "<style:properties fo:padding=\"0.097cm\" fo:border=\"0.002cm solid #000000\"/>\n"
    "</style:style>\n"
    "<style:style style:name=\"Table1.A2\" style:family=\"table-cell\">\n"
    "<style:properties fo:padding=\"0.097cm\" fo:border-left=\"0.002cm solid #000000\" fo:border-right=\"none\" "
    "fo:border-top=\"none\" fo:border-bottom=\"0.002cm solid #000000\"/>\n"
    "</style:style>\n"
    "<style:style style:name=\"Table1.E2\" style:family=\"table-cell\">\n"
    "<style:properties fo:padding=\"0.097cm\" fo:border-left=\"0.002cm solid #000000\" "
    "fo:border-right=\"0.002cm solid #000000\" fo:border-top=\"none\" fo:border-bottom=\"0.002cm solid #000000\"/>\n"
    "</style:style>\n"
    "<style:style style:name=\"fr1\" style:family=\"graphics\" style:parent-style-name=\"Graphics\">\n"
    "<style:properties style:horizontal-pos=\"center\" style:horizontal-rel=\"paragraph\" style:mirror=\"none\" "
    "fo:clip=\"rect(0cm 0cm 0cm 0cm)\" draw:luminance=\"0%\" draw:contrast=\"0%\" draw:red=\"0%\" "
    "draw:green=\"0%\" draw:blue=\"0%\" draw:gamma=\"1\" draw:color-inversion=\"false\" "
    "draw:transparency=\"0%\" draw:color-mode=\"standard\"/>\n"
    "</style:style>\n";

// The page layout and master page of a document without header and footer and with the
// fixed margins.
const std::string ODT_PLAIN_PAGE =
    "  <style:page-layout style:name=\"pm1\">\n"
    "   <style:page-layout-properties fo:page-width=\"20.999cm\" fo:page-height=\"29.699cm\" "
    "style:num-format=\"1\" style:print-orientation=\"portrait\" fo:margin-top=\"2cm\" fo:margin-bottom=\"2cm\" "
    "fo:margin-left=\"2cm\" fo:margin-right=\"2cm\" style:footnote-max-height=\"0cm\">\n"
    "    <style:footnote-sep style:width=\"0.018cm\" style:distance-before-sep=\"0.101cm\" "
    "style:distance-after-sep=\"0.101cm\" style:adjustment=\"left\" style:rel-width=\"25%\" "
    "style:color=\"#000000\"/>\n"
    "   </style:page-layout-properties>\n"
    "  </style:page-layout>\n"
    " </office:automatic-styles>\n"
    " <office:master-styles>\n"
    "  <style:master-page style:name=\"Standard\" style:page-layout-name=\"pm1\">\n"
    "  </style:master-page>\n"
    " </office:master-styles>\n"
    "</office:document-styles>\n";

// googletest builds a new fixture for each test, so every test starts with its own temporary
// folder and no styles.xml left by another one.
class OdtStylesDocument : public ::testing::Test
{
protected:
    // The document goes through a real file because WriteStyles takes a path. Each call writes the
    // same styles.xml, so the returned bytes belong to the latest call. The checks are EXPECT and
    // not ASSERT because ASSERT cannot be used in a function that returns a value.
    std::string Styles(wxRichTextStyleSheet* sheet, const wxODTDocumentProperties& properties)
    {
        const wxString path = dir.File("styles.xml");
        wxRichTextODTHandler handler;
        EXPECT_TRUE(handler.WriteStyles(path, sheet, properties));
        EXPECT_TRUE(zvotest::XmlLintAccepts(path));
        return zvotest::FileBytes(path);
    }
    // The head is only compared as text and not given to the XML check: taken alone it is not well
    // formed, since it leaves the root, body and text elements open for WriteFoot to close.
    std::string Head(wxRichTextStyleSheet* sheet)
    {
        return zvotest::WrittenBy([sheet](wxRichTextODTHandler& handler, wxTextOutputStream& text) {
            return handler.WriteHead(text, sheet, "UTF-8");
        });
    }
    zvotest::TempDir dir;
};

TEST_F(OdtStylesDocument, TheWholeStylesDocumentOfASmallSheet)
{
    // "Normal" sets nothing, which shows what the export adds by itself: the fallback face Arial,
    // the Standard style and the two symbol styles for bullets and numbering.
    wxRichTextStyleSheet sheet;
    sheet.AddParagraphStyle(new wxRichTextParagraphStyleDefinition("Normal"));
    auto* emphasis = new wxRichTextCharacterStyleDefinition("Strong Words");
    emphasis->GetStyle().SetFontWeight(wxFONTWEIGHT_BOLD);
    sheet.AddCharacterStyle(emphasis);
    // A style without attributes still gets both property elements. The same pair is expected
    // twice, once in the default style, which takes its content from "Normal", and once in
    // "Normal" itself.
    const std::string normal = "<style:paragraph-properties/>\n<style:text-properties/>\n";
    EXPECT_EQ(Styles(&sheet, wxODTDocumentProperties()),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" + ODT_STYLES_ROOT + " <office:font-face-decls>\n" +
                  ODT_STARBATS + OdtFontFace("Arial") + " </office:font-face-decls>\n <office:styles>\n" +
                  "<style:default-style style:family=\"paragraph\">\n" + normal + "</style:default-style>\n" +
                  "<style:style style:name=\"Standard\" style:family=\"paragraph\" style:class=\"text\"/>\n" +
                  "<style:style style:name=\"Normal\" style:family=\"paragraph\">\n" + normal + "</style:style>\n" +
                  "<style:style style:name=\"Strong_20_Words\" style:display-name=\"Strong Words\" "
                  "style:family=\"text\">\n<style:text-properties fo:font-weight=\"bold\"/>\n</style:style>\n" +
                  "<style:style style:name=\"Bullet_20_Symbols\" style:display-name=\"Bullet Symbols\" "
                  "style:family=\"text\">\n</style:style>\n" +
                  "<style:style style:name=\"Numbering_20_Symbols\" style:display-name=\"Numbering Symbols\" "
                  "style:family=\"text\"/>\n" +
                  " </office:styles>\n <office:automatic-styles>\n" + ODT_FIXED_AUTOMATIC + ODT_PLAIN_PAGE);
}

TEST_F(OdtStylesDocument, TheDefaultStyleIsWrittenOnlyWhenTheSheetHasIt)
{
    // The name has to match exactly, including case: "normal" finds nothing although the sheet has
    // "Normal". An empty name finds nothing either. In both cases the default style is left out
    // without the write failing, and Standard is still there.
    const struct
    {
        const char* defaultName;
        bool written;
    } rows[] = {{"Normal", true}, {"normal", false}, {"Body", true}, {"", false}};
    wxRichTextStyleSheet sheet;
    sheet.AddParagraphStyle(new wxRichTextParagraphStyleDefinition("Normal"));
    sheet.AddParagraphStyle(new wxRichTextParagraphStyleDefinition("Body"));
    for (const auto& row : rows) {
        SCOPED_TRACE(row.defaultName);
        wxODTDocumentProperties properties;
        properties.m_defaultStyleName = row.defaultName;
        const std::string styles = Styles(&sheet, properties);
        EXPECT_EQ(styles.find("<style:default-style") != std::string::npos, row.written);
        EXPECT_NE(styles.find("<style:style style:name=\"Standard\""), std::string::npos);
    }
    // With a null sheet the Standard style follows the opening tag directly, which leaves no room
    // for a default style even though the properties still ask for "Normal".
    EXPECT_NE(Styles(nullptr, wxODTDocumentProperties()).find(" <office:styles>\n<style:style style:name=\"Standard\""),
              std::string::npos)
        << "a buffer without a sheet still gets a document";
}

// The function changes a properties object that starts at its defaults. Each text in present has
// to occur somewhere in the styles document and no text in absent may occur, so an absent text
// must be one that the fixed parts do not contain either.
struct OdtPageRow
{
    const char* name;
    std::function<void(wxODTDocumentProperties&)> set;
    std::vector<std::string> present;
    std::vector<std::string> absent;
};

TEST_F(OdtStylesDocument, MarginsHeaderAndFooterFollowTheProperties)
{
    const std::string pageNumber = "<text:page-number text:select-page=\"current\">?</text:page-number>";
    const std::string pageCount = "<text:page-count>?</text:page-count>";
    // The switch for custom margins also changes the unit. The default value 2 is not used while
    // the switch is off, where the fixed 2cm is written; with the switch on, the same 2 comes out
    // as 2mm.
    const OdtPageRow rows[] = {
        {"fixed margins whatever the fields hold",
         [](wxODTDocumentProperties& p) {
             // The values are set with the switch left off. The digits 11 and 33 occur nowhere
             // else in the document, so searching the whole text for them is enough to show that
             // the fields were ignored.
             p.m_topMargin = 11;
             p.m_leftMargin = 33;
         },
         {"fo:margin-top=\"2cm\" fo:margin-bottom=\"2cm\" fo:margin-left=\"2cm\" fo:margin-right=\"2cm\" "},
         {"mm\"", "11", "33"}},
        {"custom margins at their defaults",
         [](wxODTDocumentProperties& p) { p.m_customMargins = true; },
         {"fo:margin-top=\"2mm\" fo:margin-bottom=\"2mm\" fo:margin-left=\"2mm\" fo:margin-right=\"2mm\" "},
         {"2cm\""}},
        {"custom margins top, bottom, left, right",
         [](wxODTDocumentProperties& p) {
             // Four different values make a swap of two sides visible. The negative margin is
             // written as it stands and not cut off at zero.
             p.m_customMargins = true;
             p.m_topMargin = 11;
             p.m_bottomMargin = 22;
             p.m_leftMargin = 33;
             p.m_rightMargin = -4;
         },
         {"fo:margin-top=\"11mm\" fo:margin-bottom=\"22mm\" fo:margin-left=\"33mm\" fo:margin-right=\"-4mm\" "},
         {}},
        {"a header with both fields and typed markup",
         [](wxODTDocumentProperties& p) {
             // Typed markup comes out escaped while the page fields come out as real elements.
             // $PAGENUM$ appears twice because each occurrence has to be replaced, not just the
             // first. The style name is encoded like any other: "Page Head" becomes Page_20_Head.
             p.m_hasHeader = true;
             p.m_headerStyleName = "Page Head";
             p.m_headerText = "<b>Run</b> $PAGENUM$ of $PAGECOUNT$, $PAGENUM$ & \"more\"";
         },
         {"   <style:header-style>\n    <style:properties fo:min-height=\"0cm\" fo:margin-bottom=\"0.499cm\"/>\n"
          "   </style:header-style>\n  </style:page-layout>\n",
          "  <style:master-page style:name=\"Standard\" style:page-layout-name=\"pm1\">\n   <style:header>\n"
          "    <text:p text:style-name=\"Page_20_Head\">&lt;b&gt;Run&lt;/b&gt; " +
              pageNumber + " of " + pageCount + ", " + pageNumber +
              " &amp; &quot;more&quot;</text:p>\n   </style:header>\n  </style:master-page>\n"},
         {"style:footer"}},
        {"a footer with an empty style name",
         [](wxODTDocumentProperties& p) {
             // An empty style name leaves an empty attribute instead of dropping it. The footer's
             // spacing is a top margin, where the header has the same 0.499cm as a bottom margin,
             // so both face the body text.
             p.m_hasFooter = true;
             p.m_footerText = "Page $PAGENUM$";
         },
         {"   <style:footer-style>\n    <style:properties fo:min-height=\"0cm\" fo:margin-top=\"0.499cm\"/>\n"
          "   </style:footer-style>\n",
          "   <style:footer>\n    <text:p text:style-name=\"\">Page " + pageNumber + "</text:p>\n   </style:footer>\n"},
         {"style:header"}},
        {"header text without the header switch",
         [](wxODTDocumentProperties& p) {
             // The texts alone switch nothing on: without the flags neither the layout part nor
             // the master page mentions a header or footer.
             p.m_headerText = "never";
             p.m_footerText = "never";
         },
         {},
         {"style:header", "style:footer", "never"}},
        {"header and footer together",
         [](wxODTDocumentProperties& p) {
             // Both expected texts run across the point where the header ends and the footer
             // begins, so they fix the order, header first, in the page layout and again in the
             // master page, with nothing in between.
             p.m_hasHeader = p.m_hasFooter = true;
             p.m_headerText = "H";
             p.m_footerText = "F";
         },
         {"   </style:header-style>\n   <style:footer-style>\n",
          "\">H</text:p>\n   </style:header>\n   <style:footer>\n    <text:p text:style-name=\"\">F</text:p>\n"},
         {}},
    };
    // The sheet is null throughout, so differences between the rows come from the properties
    // alone. New properties for each row keep one row's settings out of the next.
    for (const OdtPageRow& row : rows) {
        SCOPED_TRACE(row.name);
        wxODTDocumentProperties properties;
        row.set(properties);
        const std::string styles = Styles(nullptr, properties);
        for (const std::string& text : row.present)
            EXPECT_NE(styles.find(text), std::string::npos) << text << "\n" << styles;
        for (const std::string& text : row.absent)
            EXPECT_EQ(styles.find(text), std::string::npos) << text;
    }
}

TEST_F(OdtStylesDocument, FontFacesComeFromParagraphStylesInFirstSeenOrder)
{
    // The expected block lists each face once, at the place where a paragraph style first brings
    // it in. A style without a face brings in Arial: null, Courier, null gives Arial and then
    // Courier, and the last null adds nothing. Faces compare with case, so Times, times, Times
    // gives two. Without any paragraph style not even Arial is declared.
    const struct
    {
        const char* name;
        std::vector<const char*> faces; // null: the style sets no face
        std::string declared;
    } rows[] = {
        {"no face flags", {nullptr, nullptr}, OdtFontFace("Arial")},
        {"faces differing in case", {"Times", "times", "Times"}, OdtFontFace("Times") + OdtFontFace("times")},
        {"a face and the fallback", {nullptr, "Courier", nullptr}, OdtFontFace("Arial") + OdtFontFace("Courier")},
        {"an empty face counts", {"", nullptr}, OdtFontFace("") + OdtFontFace("Arial")},
        {"markup in a face name", {"A&B \"x\""}, OdtFontFace("A&amp;B &quot;x&quot;")},
        {"letters outside ASCII", {"Schrift \xc3\xa4"}, OdtFontFace("Schrift \xc3\xa4")},
        {"no paragraph styles", {}, ""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        wxRichTextStyleSheet sheet;
        int n = 0;
        // The styles are called P0, P1 and so on, in the order of the faces, because that order
        // decides the order of the declarations.
        for (const char* face : row.faces) {
            auto* def = new wxRichTextParagraphStyleDefinition(wxString::Format("P%d", n++));
            // A null face must skip the setter altogether. Setting an empty name would mark the
            // face as given, and an empty given face is declared under its empty name instead of
            // falling back to Arial.
            if (face)
                def->GetStyle().SetFontFaceName(wxString::FromUTF8(face));
            sheet.AddParagraphStyle(def);
        }
        // Faces of character styles are not declared. The exact comparison below would fail if
        // this one showed up in the block.
        auto* character = new wxRichTextCharacterStyleDefinition("C");
        character->GetStyle().SetFontFaceName("Never Declared");
        sheet.AddCharacterStyle(character);
        const std::string declarations =
            zvotest::WrittenBy([&](wxRichTextODTHandler& handler, wxTextOutputStream& text) {
                return handler.WriteFontFaceDeclarations(text, &sheet);
            });
        EXPECT_EQ(declarations,
                  " <office:font-face-decls>\n" + ODT_STARBATS + row.declared + " </office:font-face-decls>\n");
        // The styles document has to contain the very same block, so both ways of reaching the
        // declarations agree.
        EXPECT_NE(Styles(&sheet, wxODTDocumentProperties()).find(declarations), std::string::npos);
    }
}

TEST_F(OdtStylesDocument, TheHeadListsAutomaticStylesAndEveryListStyle)
{
    // The sheet holds pairs, one name with " + " and one without. For paragraph and character
    // styles only the name with " + " counts as automatic and goes into the head; list styles are
    // written there either way, which is why both "Steps" and "Steps + More" are expected.
    wxRichTextStyleSheet sheet;
    sheet.AddParagraphStyle(new wxRichTextParagraphStyleDefinition("Normal"));
    sheet.AddParagraphStyle(new wxRichTextParagraphStyleDefinition("Normal + Bold"));
    sheet.AddCharacterStyle(new wxRichTextCharacterStyleDefinition("Emphasis"));
    sheet.AddCharacterStyle(new wxRichTextCharacterStyleDefinition("Current + Italic"));
    sheet.AddListStyle(new wxRichTextListStyleDefinition("Steps"));
    sheet.AddListStyle(new wxRichTextListStyleDefinition("Steps + More"));
    const std::string head = Head(&sheet);
    const std::string automatic = " <office:automatic-styles>\n";
    // The expected start runs up to the first automatic style. "Normal" comes before "Normal +
    // Bold" in the sheet, so writing it here by mistake would already break this comparison.
    const std::string start = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" + ODT_CONTENT_ROOT +
                              " <office:scripts/>\n" + " <office:font-face-decls>\n" + ODT_STARBATS +
                              OdtFontFace("Arial") + " </office:font-face-decls>\n" + automatic +
                              "<style:style style:name=\"Normal_20_+_20_Bold\" "
                              "style:display-name=\"Normal + Bold\" style:family=\"paragraph\">\n";
    EXPECT_EQ(head.substr(0, start.size()), start);
    const std::string end = " </office:automatic-styles>\n <office:body>\n <office:text>\n  <text:sequence-decls>\n"
                            "   <text:sequence-decl text:display-outline-level=\"0\" text:name=\"Illustration\"/>\n"
                            "   <text:sequence-decl text:display-outline-level=\"0\" text:name=\"Table\"/>\n"
                            "   <text:sequence-decl text:display-outline-level=\"0\" text:name=\"Text\"/>\n"
                            "   <text:sequence-decl text:display-outline-level=\"0\" text:name=\"Drawing\"/>\n"
                            "  </text:sequence-decls>\n";
    // The sizes are unsigned. If the head were shorter than the expected end, the subtraction
    // below would wrap to a huge position and substr would throw, so the test stops here instead.
    ASSERT_GE(head.size(), end.size());
    EXPECT_EQ(head.substr(head.size() - end.size()), end);
    // The closing quote belongs to the search text. Without it the search would also hit
    // Normal_20_+_20_Bold, which has to be there.
    EXPECT_EQ(head.find("style:name=\"Normal\""), std::string::npos);
    EXPECT_EQ(head.find("style:name=\"Emphasis\""), std::string::npos);
    EXPECT_NE(head.find("<style:style style:name=\"Current_20_+_20_Italic\""), std::string::npos);
    // Positions in the text stand for order: paragraph styles, then character styles, then list
    // styles. A missing text gives npos, the largest size_t, so a comparison with a missing text
    // on its left side fails.
    EXPECT_LT(head.find("Normal_20_+_20_Bold"), head.find("Current_20_+_20_Italic"));
    EXPECT_LT(head.find("Current_20_+_20_Italic"), head.find("<text:list-style style:name=\"Steps\">"));
    EXPECT_LT(head.find("<text:list-style style:name=\"Steps\">"),
              head.find("<text:list-style style:name=\"Steps_20_+_20_More\""));
    // The foot closes what the head leaves open, innermost first: text, body and then the root
    // element.
    EXPECT_EQ(zvotest::WrittenBy(
                  [](wxRichTextODTHandler& handler, wxTextOutputStream& text) { return handler.WriteFoot(text); }),
              "</office:text>\n</office:body>\n</office:document-content>\n");
}

TEST_F(OdtStylesDocument, AStylesPathThatCannotBeWrittenFails)
{
    wxRichTextODTHandler handler;
    // The parent folder does not exist, and the writer has to report that with false rather than
    // create the folder or leave a file behind.
    EXPECT_FALSE(handler.WriteStyles(dir.File("missing/styles.xml"), nullptr, wxODTDocumentProperties()));
    EXPECT_FALSE(wxFileExists(dir.File("missing/styles.xml")));
}

TEST(OdtHandlerMembers, DocumentPropertiesDefaultsInitAndCopy)
{
    wxODTDocumentProperties properties;
    EXPECT_FALSE(properties.m_customMargins);
    // Four margins of 2 each add up to 8.
    EXPECT_EQ(properties.m_leftMargin + properties.m_rightMargin + properties.m_topMargin + properties.m_bottomMargin,
              8);
    EXPECT_FALSE(properties.m_hasHeader || properties.m_hasFooter);
    EXPECT_EQ(properties.m_defaultStyleName, "Normal");
    EXPECT_EQ(properties.m_language, "en-GB");
    EXPECT_TRUE(properties.m_headerText.empty() && properties.m_generator.empty());
    properties.m_customMargins = properties.m_hasHeader = properties.m_hasFooter = true;
    properties.m_leftMargin = 9;
    properties.m_defaultStyleName = "Body";
    properties.m_language = "de-DE";
    properties.m_headerText = "H";
    properties.m_footerText = "F";
    properties.m_headerStyleName = "HS";
    properties.m_footerStyleName = "FS";
    properties.m_generator = "G";
    wxODTDocumentProperties copy;
    copy.Copy(properties);
    // Copying an object onto itself must leave its values alone. The checks that follow look at
    // the result of both copies.
    copy.Copy(copy);
    EXPECT_TRUE(copy.m_customMargins && copy.m_hasHeader && copy.m_hasFooter);
    EXPECT_EQ(copy.m_leftMargin, 9);
    // One joined string covers seven texts. Their values differ, so two fields exchanged by Copy
    // would change the result: Body, de-DE, H, F, HS, FS, G.
    EXPECT_EQ(copy.m_defaultStyleName + copy.m_language + copy.m_headerText + copy.m_footerText +
                  copy.m_headerStyleName + copy.m_footerStyleName + copy.m_generator,
              "Bodyde-DEHFHSFSG");
    // Init: the switches, margins, default style and language come back; the other texts stay.
    copy.Init();
    EXPECT_FALSE(copy.m_customMargins || copy.m_hasHeader || copy.m_hasFooter);
    EXPECT_EQ(copy.m_leftMargin, 2);
    EXPECT_EQ(copy.m_defaultStyleName + "|" + copy.m_language, "Normal|en-GB");
    // These five texts still have their copied values, so calling Init on a used object does not
    // bring back the state of a new one, whose header text and generator are empty.
    EXPECT_EQ(copy.m_headerText + copy.m_footerText + copy.m_headerStyleName + copy.m_footerStyleName +
                  copy.m_generator,
              "HFHSFSG");
}

TEST(OdtHandlerMembers, PixelsToCentimetres)
{
    // The factor is 36.88 pixels to the centimetre: 3688 pixels give 100 cm and 100 pixels about
    // 2.71 cm. The sign is kept and nothing is rounded to whole units.
    wxRichTextODTHandler handler;
    const struct
    {
        int pixels;
        double cm;
    } rows[] = {{0, 0.0}, {3688, 100.0}, {-3688, -100.0}, {100, 100 / 36.88}};
    for (const auto& row : rows)
        EXPECT_DOUBLE_EQ(handler.PixelsToCm(row.pixels), row.cm) << row.pixels;
}

TEST(OdtHandlerMembers, PurgeRemovesTheRecordedStylesFoundAndForgetsAllNames)
{
    // Each row starts from two paragraph styles, one character style and one list style. The
    // result counts styles removed, not names recorded: in the last row four names remove three
    // styles, since the second "Normal + Bold" finds nothing any more, leaving one paragraph style
    // and no others. An unknown name is skipped.
    const struct
    {
        std::vector<const char*> names;
        int removed;
        size_t paragraphs, characters, lists;
    } rows[] = {
        {{"Normal + Bold", "No Such Style"}, 1, 1, 1, 1},
        {{}, 0, 2, 1, 1},
        {{"Current + Italic", "Steps", "Normal + Bold", "Normal + Bold"}, 3, 1, 0, 0},
    };
    for (const auto& row : rows) {
        wxRichTextStyleSheet sheet;
        sheet.AddParagraphStyle(new wxRichTextParagraphStyleDefinition("Normal"));
        sheet.AddParagraphStyle(new wxRichTextParagraphStyleDefinition("Normal + Bold"));
        sheet.AddCharacterStyle(new wxRichTextCharacterStyleDefinition("Current + Italic"));
        sheet.AddListStyle(new wxRichTextListStyleDefinition("Steps"));
        // The list of names is static and shared by all handlers, so names recorded by an earlier
        // save in the same run could still be in it and would distort the count.
        wxRichTextODTHandler::sm_automaticStyles.clear();
        for (const char* name : row.names)
            wxRichTextODTHandler::sm_automaticStyles.Add(name);
        EXPECT_EQ(wxRichTextODTHandler::PurgeAutomaticStyles(&sheet), row.removed);
        EXPECT_TRUE(wxRichTextODTHandler::sm_automaticStyles.empty());
        EXPECT_EQ(sheet.GetParagraphStyleCount(), row.paragraphs);
        EXPECT_EQ(sheet.GetCharacterStyleCount(), row.characters);
        EXPECT_EQ(sheet.GetListStyleCount(), row.lists);
    }
    // Without a sheet there is nothing to remove, but the names are forgotten all the same, so
    // they cannot be applied to a later sheet.
    wxRichTextODTHandler::sm_automaticStyles.Add("x");
    EXPECT_EQ(wxRichTextODTHandler::PurgeAutomaticStyles(nullptr), 0);
    EXPECT_TRUE(wxRichTextODTHandler::sm_automaticStyles.empty());
}

TEST(OdtHandlerMembers, TemporaryPicturesThatExistAreDeleted)
{
    zvotest::TempDir dir;
    wxArrayString files;
    for (const char* name : {"Image1.png", "Image2.jpg"}) {
        files.Add(dir.File(name));
        // The temporary file object ends with the statement and closes the file, so the file is
        // not held open when the deletion comes.
        wxFFile(dir.File(name), "wb").Write("x", 1);
    }
    // This file is never created. A picture that is already gone does not turn the result into a
    // failure.
    files.Add(dir.File("gone.png"));
    EXPECT_TRUE(wxRichTextODTHandler::DeleteTemporaryImages(0x20, files));
    for (const wxString& file : files)
        EXPECT_FALSE(wxFileExists(file)) << file;
    EXPECT_EQ(files.size(), 3u) << "the list itself stays";
    wxRichTextODTHandler handler;
    // This overload takes no list and works for a handler that has not saved anything, where there
    // is nothing to delete and the answer is still true.
    EXPECT_TRUE(handler.DeleteTemporaryImages()) << "nothing saved yet";
}

} // namespace
