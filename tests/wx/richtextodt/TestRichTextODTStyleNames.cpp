// Style names and text as OpenDocument writes them, and the paragraph style element.
#include "OdtTestSupport.h"

#include <gtest/gtest.h>
#include <wx/sstream.h>
#include <wx/txtstrm.h>

#include <functional>

namespace {

using zvotest::Utf8;

// Each blank is encoded separately, so two in a row give "_20__20_" and a leading one is kept.
// Plus signs, brackets and letters outside ASCII pass unchanged, while markup characters become
// entities, so the result can go straight into an attribute.
TEST(RichTextODTStyleNames, BlanksAreEncodedAndMarkupCharactersEscaped)
{
    const struct
    {
        const char* name;
        const char* odt;
    } rows[] = {
        {"Normal", "Normal"},
        {"Heading 1", "Heading_20_1"},
        {"a  b", "a_20__20_b"},
        {" lead", "_20_lead"},
        {"Current + Bold (1)", "Current_20_+_20_Bold_20_(1)"},
        {"A&B \"x\" <y>", "A&amp;B_20_&quot;x&quot;_20_&lt;y&gt;"},
        {"Grüße", "Grüße"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(Utf8(wxRichTextODTHandler::GetODTStyleName(wxString::FromUTF8(row.name))), row.odt) << row.name;
    // The style is judged by its name alone; no style sheet is passed in.
    EXPECT_TRUE(wxRichTextODTHandler::IsAutomaticStyle("Normal + Bold"));
    EXPECT_FALSE(wxRichTextODTHandler::IsAutomaticStyle("Normal"));
}

// Text that looks escaped is treated as raw, so "&amp;" gains a second "amp;". 0x13 becomes a
// blank where other controls vanish. Tab, line ends and 0x1d come through unchanged, and U+FFFD is
// kept although its neighbours U+FFFE and U+FFFF are dropped.
TEST(RichTextODTStyleNames, TextIsEscapedOnceAndCharactersXmlCannotHoldAreDropped)
{
    const struct
    {
        // Some literals are split after a hex escape because the next letter, b or c, would be
        // read as another hex digit.
        const wchar_t* text;
        const char* escaped;
    } rows[] = {
        {L"a & b", "a &amp; b"},
        {L"&amp;", "&amp;amp;"},
        {L"<p class=\"x\">", "&lt;p class=&quot;x&quot;&gt;"},
        {L"it's", "it's"},
        {L"a\x0b"
         L"b\x13"
         L"c",
         "ab c"},
        {L"\x01\x08\x0c\x1f|\t\n\r|\x1d", "|\t\n\r|\x1d"},
        {L"\xfffe\xffff\xfffd", "\xef\xbf\xbd"},
        {L"\U0001F600 \x00b5", "\xf0\x9f\x98\x80 \xc2\xb5"},
    };
    for (const auto& row : rows)
        EXPECT_EQ(Utf8(wxRichTextODTHandler::ProcessText(row.text)), row.escaped);
}

// Returns the markup of one style definition as the handler writes it, using a handler and stream
// that WrittenBy supplies.
std::string ParagraphStyleElement(wxRichTextParagraphStyleDefinition& def, bool asDefault)
{
    return zvotest::WrittenBy([&](wxRichTextODTHandler& handler, wxTextOutputStream& text) {
        return handler.WriteParagraphStyle(text, &def, nullptr, asDefault);
    });
}

// `set` changes a new definition that bears `name`. Only the start tag and the paragraph
// properties vary; the test adds the empty text properties and the end tag.
struct OdtParagraphStyleRow
{
    const char* name;
    std::function<void(wxRichTextParagraphStyleDefinition&)> set;
    const char* start;
    const char* properties;
};

// A display name is expected only where encoding changes the name: "Plain" has none, "Two Words"
// has one.
const std::vector<OdtParagraphStyleRow>& OdtParagraphStyleRows()
{
    static const std::vector<OdtParagraphStyleRow> rows = {
        {"Plain", [](wxRichTextParagraphStyleDefinition&) {},
         "<style:style style:name=\"Plain\" style:family=\"paragraph\">", "<style:paragraph-properties/>"},
        {"Two Words",
         [](wxRichTextParagraphStyleDefinition& d) {
             // Indents and spacing are held in tenths of a millimetre, so 100 becomes 10mm and 50
             // becomes 5mm.
             d.SetBaseStyle("Normal");
             d.GetStyle().SetLeftIndent(100, 0);
             d.GetStyle().SetParagraphSpacingAfter(50);
             d.GetStyle().SetAlignment(wxTEXT_ALIGNMENT_CENTRE);
         },
         "<style:style style:name=\"Two_20_Words\" style:display-name=\"Two Words\" style:family=\"paragraph\" "
         "style:parent-style-name=\"Normal\">",
         "<style:paragraph-properties fo:margin-left=\"10mm\" fo:text-indent=\"0mm\" fo:margin-bottom=\"5mm\" "
         "fo:text-align=\"center\"/>"},
        {"Hanging",
         [](wxRichTextParagraphStyleDefinition& d) {
             // The margin is the sum of both indents, 100 + 35 = 135, and the first line goes back
             // by 35. Values are cut to whole millimetres towards zero: 13mm, -3mm, 2mm from 25
             // and 1mm from 19. A line spacing of 15 means 150%.
             d.SetNextStyle("Next One");
             d.GetStyle().SetLeftIndent(100, 35);
             d.GetStyle().SetRightIndent(25);
             d.GetStyle().SetParagraphSpacingBefore(19);
             d.GetStyle().SetLineSpacing(15);
             d.GetStyle().SetPageBreak();
             d.GetStyle().SetAlignment(wxTEXT_ALIGNMENT_JUSTIFIED);
         },
         "<style:style style:name=\"Hanging\" style:family=\"paragraph\" style:next-style-name=\"Next_20_One\">",
         "<style:paragraph-properties fo:margin-left=\"13mm\" fo:text-indent=\"-3mm\" fo:margin-right=\"2mm\" "
         "fo:margin-top=\"1mm\" fo:line-height=\"150%\" fo:break-before=\"page\" fo:text-align=\"justify\"/>"},
        {"Listed",
         [](wxRichTextParagraphStyleDefinition& d) {
             // A style with a list style leaves its indents out of the paragraph properties. Line
             // spacing 10, which is single, and the default alignment write nothing either, so the
             // element is empty.
             d.GetStyle().SetListStyleName("Bullet List 1");
             d.GetStyle().SetLeftIndent(100, 35);
             d.GetStyle().SetLineSpacing(10);
             d.GetStyle().SetAlignment(wxTEXT_ALIGNMENT_DEFAULT);
         },
         "<style:style style:name=\"Listed\" style:family=\"paragraph\" style:list-style-name=\"Bullet_20_List_20_1\">",
         "<style:paragraph-properties/>"},
        {"Sides", [](wxRichTextParagraphStyleDefinition& d) { d.GetStyle().SetAlignment(wxTEXT_ALIGNMENT_RIGHT); },
         "<style:style style:name=\"Sides\" style:family=\"paragraph\">",
         "<style:paragraph-properties fo:text-align=\"end\"/>"},
        {"A&B \"x\"", [](wxRichTextParagraphStyleDefinition&) {},
         "<style:style style:name=\"A&amp;B_20_&quot;x&quot;\" style:display-name=\"A&amp;B &quot;x&quot;\" "
         "style:family=\"paragraph\">",
         "<style:paragraph-properties/>"},
    };
    return rows;
}

TEST(RichTextODTStyleNames, ParagraphStyleElementsInEveryLocale)
{
    // The expected text is the same in both locales, so no number may follow the German format.
    for (const char* locale : {"C", "de_DE.UTF-8"}) {
        zvotest::ScopedNumericLocale numbers(locale);
        if (!numbers.IsOk())
            continue;
        for (const OdtParagraphStyleRow& row : OdtParagraphStyleRows()) {
            SCOPED_TRACE(std::string(locale) + " " + row.name);
            // Built anew for each row and locale, as `set` changes it.
            wxRichTextParagraphStyleDefinition def(wxString::FromUTF8(row.name));
            row.set(def);
            EXPECT_EQ(ParagraphStyleElement(def, false),
                      std::string(row.start) + "\n" + row.properties + "\n<style:text-properties/>\n</style:style>\n");
        }
    }
}

TEST(RichTextODTStyleNames, TheDefaultStyleHasNoNameAndItsOwnEndTag)
{
    wxRichTextParagraphStyleDefinition def("Normal");
    // Set only to show that it is left out: the default style writes neither its own name nor its
    // parent.
    def.SetBaseStyle("Base");
    def.GetStyle().SetParagraphSpacingAfter(40);
    // The font size goes to the text properties, apart from the spacing, where 40 tenths become
    // 4mm.
    def.GetStyle().SetFontPointSize(11);
    EXPECT_EQ(ParagraphStyleElement(def, true),
              "<style:default-style style:family=\"paragraph\">\n"
              "<style:paragraph-properties fo:margin-bottom=\"4mm\"/>\n"
              "<style:text-properties fo:font-size=\"11pt\"/>\n</style:default-style>\n");
}

} // namespace
