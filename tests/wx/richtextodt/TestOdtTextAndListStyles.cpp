// The text properties of any style, character styles and list styles as OpenDocument
// elements, in the C locale and under a locale with a decimal comma.
#include "OdtTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// The expected text is what stands between the element name and its closing slash. Each attribute
// brings its own leading blank, so an empty string means an element without attributes.
struct OdtTextPropertyRow
{
    const char* name;
    std::function<void(wxRichTextAttr&)> set;
    std::string attributes;
};

// An effect counts only when its bit is set in the value and in the flags that say which bits are
// specified. Setting both alike switches exactly these effects on; the row for effects switched
// off sets the two by hand to make them differ.
void SetOdtEffects(wxRichTextAttr& attr, int effects)
{
    attr.SetTextEffects(effects);
    attr.SetTextEffectFlags(effects);
}

const std::vector<OdtTextPropertyRow>& OdtTextPropertyRows()
{
    // The table is built on the first call and kept for the rest of the run. Several rows pin down
    // what is reduced on the way: any weight other than bold becomes normal, slant becomes normal,
    // a double underline becomes a single one, and a pixel size is written with the unit pt. An
    // empty face or an invalid colour yields no attribute at all.
    static const std::vector<OdtTextPropertyRow> rows = {
        {"nothing set", [](wxRichTextAttr&) {}, ""},
        {"capitals", [](wxRichTextAttr& a) { SetOdtEffects(a, wxTEXT_ATTR_EFFECT_CAPITALS); },
         " fo:text-transform=\"uppercase\""},
        {"small capitals", [](wxRichTextAttr& a) { SetOdtEffects(a, wxTEXT_ATTR_EFFECT_SMALL_CAPITALS); },
         " fo:text-transform=\"small-caps\""},
        {"shadow", [](wxRichTextAttr& a) { SetOdtEffects(a, wxTEXT_ATTR_EFFECT_SHADOW); },
         " fo:text-shadow=\"1pt 1pt\""},
        {"outline", [](wxRichTextAttr& a) { SetOdtEffects(a, wxTEXT_ATTR_EFFECT_OUTLINE); },
         " style:text-outline=\"true\""},
        {"superscript", [](wxRichTextAttr& a) { SetOdtEffects(a, wxTEXT_ATTR_EFFECT_SUPERSCRIPT); },
         " style:text-position=\"super\""},
        {"subscript", [](wxRichTextAttr& a) { SetOdtEffects(a, wxTEXT_ATTR_EFFECT_SUBSCRIPT); },
         " style:text-position=\"sub\""},
        {"emboss", [](wxRichTextAttr& a) { SetOdtEffects(a, wxTEXT_ATTR_EFFECT_EMBOSS); },
         " style:font-relief=\"embossed\""},
        {"engrave", [](wxRichTextAttr& a) { SetOdtEffects(a, wxTEXT_ATTR_EFFECT_ENGRAVE); },
         " style:font-relief=\"engraved\""},
        {"strikethrough", [](wxRichTextAttr& a) { SetOdtEffects(a, wxTEXT_ATTR_EFFECT_STRIKETHROUGH); },
         " style:text-line-through-style=\"solid\""},
        {"double strikethrough", [](wxRichTextAttr& a) { SetOdtEffects(a, wxTEXT_ATTR_EFFECT_DOUBLE_STRIKETHROUGH); },
         " style:text-line-through-style=\"double\""},
        {"effects specified but switched off",
         [](wxRichTextAttr& a) {
             // The flag says that strikethrough is specified and the value says it is off. No
             // attribute is written for that, not even one that states "none", unlike a font that
             // is explicitly not underlined.
             a.SetTextEffects(0);
             a.SetTextEffectFlags(wxTEXT_ATTR_EFFECT_STRIKETHROUGH);
         },
         ""},
        {"both of every pair: one attribute each",
         [](wxRichTextAttr& a) {
             // The effects come in pairs that share one attribute, and an element must not carry
             // the same attribute twice. The first of each pair wins: capitals over small
             // capitals, superscript over subscript, emboss over engrave, single over double
             // strikethrough.
             SetOdtEffects(a, wxTEXT_ATTR_EFFECT_CAPITALS | wxTEXT_ATTR_EFFECT_SMALL_CAPITALS |
                                  wxTEXT_ATTR_EFFECT_SUPERSCRIPT | wxTEXT_ATTR_EFFECT_SUBSCRIPT |
                                  wxTEXT_ATTR_EFFECT_EMBOSS | wxTEXT_ATTR_EFFECT_ENGRAVE |
                                  wxTEXT_ATTR_EFFECT_STRIKETHROUGH | wxTEXT_ATTR_EFFECT_DOUBLE_STRIKETHROUGH);
         },
         " fo:text-transform=\"uppercase\" style:text-position=\"super\" style:font-relief=\"embossed\""
         " style:text-line-through-style=\"solid\""},
        {"italic", [](wxRichTextAttr& a) { a.SetFontStyle(wxFONTSTYLE_ITALIC); }, " fo:font-style=\"italic\""},
        {"slant counts as normal", [](wxRichTextAttr& a) { a.SetFontStyle(wxFONTSTYLE_SLANT); },
         " fo:font-style=\"normal\""},
        {"upright", [](wxRichTextAttr& a) { a.SetFontStyle(wxFONTSTYLE_NORMAL); }, " fo:font-style=\"normal\""},
        {"bold", [](wxRichTextAttr& a) { a.SetFontWeight(wxFONTWEIGHT_BOLD); }, " fo:font-weight=\"bold\""},
        {"heavier than bold counts as normal", [](wxRichTextAttr& a) { a.SetFontWeight(wxFONTWEIGHT_HEAVY); },
         " fo:font-weight=\"normal\""},
        {"light", [](wxRichTextAttr& a) { a.SetFontWeight(wxFONTWEIGHT_LIGHT); }, " fo:font-weight=\"normal\""},
        {"underlined", [](wxRichTextAttr& a) { a.SetFontUnderlined(true); },
         " style:text-underline-style=\"solid\" style:text-underline-width=\"auto\" "
         "style:text-underline-color=\"font-color\""},
        {"double underline", [](wxRichTextAttr& a) { a.SetFontUnderlined(wxTEXT_ATTR_UNDERLINE_DOUBLE); },
         " style:text-underline-style=\"solid\" style:text-underline-width=\"auto\" "
         "style:text-underline-color=\"font-color\""},
        {"not underlined", [](wxRichTextAttr& a) { a.SetFontUnderlined(false); },
         " style:text-underline-style=\"none\""},
        {"face", [](wxRichTextAttr& a) { a.SetFontFaceName("Liberation Serif"); },
         " style:font-name=\"Liberation Serif\""},
        {"empty face", [](wxRichTextAttr& a) { a.SetFontFaceName(""); }, ""},
        {"face with markup", [](wxRichTextAttr& a) { a.SetFontFaceName("A&B \"x\""); },
         " style:font-name=\"A&amp;B &quot;x&quot;\""},
        {"point size", [](wxRichTextAttr& a) { a.SetFontPointSize(12); }, " fo:font-size=\"12pt\""},
        {"pixel size in the same unit", [](wxRichTextAttr& a) { a.SetFontPixelSize(15); }, " fo:font-size=\"15pt\""},
        {"text colour", [](wxRichTextAttr& a) { a.SetTextColour(wxColour(255, 0, 16)); }, " fo:color=\"#FF0010\""},
        {"invalid text colour", [](wxRichTextAttr& a) { a.SetTextColour(wxColour()); }, ""},
        {"background colour", [](wxRichTextAttr& a) { a.SetBackgroundColour(wxColour(0, 128, 255)); },
         " fo:background-color=\"#0080FF\""},
        {"invalid background colour", [](wxRichTextAttr& a) { a.SetBackgroundColour(wxColour()); }, ""},
        {"the table's order whatever the order set",
         [](wxRichTextAttr& a) {
             // The setters run in a different order from the expected attributes, which are
             // shadow, style, weight, size and colour. The order in the element therefore comes
             // from the writer and not from the calls.
             a.SetFontPointSize(12);
             a.SetFontWeight(wxFONTWEIGHT_BOLD);
             a.SetFontStyle(wxFONTSTYLE_ITALIC);
             a.SetTextColour(*wxBLUE);
             SetOdtEffects(a, wxTEXT_ATTR_EFFECT_SHADOW);
         },
         " fo:text-shadow=\"1pt 1pt\" fo:font-style=\"italic\" fo:font-weight=\"bold\" fo:font-size=\"12pt\""
         " fo:color=\"#0000FF\""},
    };
    return rows;
}

TEST(OdtTextStyleProperties, EachAttributeAsItsOdtAttribute)
{
    for (const OdtTextPropertyRow& row : OdtTextPropertyRows()) {
        SCOPED_TRACE(row.name);
        // A new definition for each row keeps the attributes of earlier rows from piling up.
        wxRichTextCharacterStyleDefinition def("C");
        row.set(def.GetStyle());
        // The last argument makes no difference to any of these rows, so both values are compared
        // with the same text.
        for (bool flag : {false, true}) {
            EXPECT_EQ(zvotest::WrittenBy([&](wxRichTextODTHandler& handler, wxTextOutputStream& text) {
                          return handler.WriteTextStyleProperties(text, &def, nullptr, flag);
                      }),
                      "<style:text-properties" + row.attributes + "/>\n");
        }
    }
}

std::string OdtCharacterStyleElement(wxRichTextCharacterStyleDefinition& def)
{
    return zvotest::WrittenBy([&](wxRichTextODTHandler& handler, wxTextOutputStream& text) {
        return handler.WriteCharacterStyle(text, &def, nullptr);
    });
}

TEST(OdtCharacterStyle, NameDisplayNameParentAndProperties)
{
    // A display name is written only when encoding changes the name. "Red Bold" becomes
    // Red_20_Bold and needs one; "Strong" does not, nor does the name with the letter outside
    // ASCII, which stays as it is. An empty base gives no parent attribute. That last name is
    // split into two literals because the e after \x9f would otherwise be read as another hex
    // digit of the escape.
    const struct
    {
        const char* name;
        const char* base;
        const char* start;
    } rows[] = {
        {"Strong", "", "<style:style style:name=\"Strong\" style:family=\"text\">"},
        {"Red Bold", "",
         "<style:style style:name=\"Red_20_Bold\" style:display-name=\"Red Bold\" style:family=\"text\">"},
        {"Current + Bold", "Base Style",
         "<style:style style:name=\"Current_20_+_20_Bold\" style:display-name=\"Current + Bold\" style:family=\"text\" "
         "style:parent-style-name=\"Base_20_Style\">"},
        {"A&B \"x\"", "",
         "<style:style style:name=\"A&amp;B_20_&quot;x&quot;\" style:display-name=\"A&amp;B &quot;x&quot;\" "
         "style:family=\"text\">"},
        {"Stra\xc3\x9f"
         "e",
         "",
         "<style:style style:name=\"Stra\xc3\x9f"
         "e\" style:family=\"text\">"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        wxRichTextCharacterStyleDefinition def(wxString::FromUTF8(row.name));
        // The base names in the table are plain ASCII, so they need no UTF-8 conversion, unlike
        // the style names.
        def.SetBaseStyle(row.base);
        def.GetStyle().SetFontWeight(wxFONTWEIGHT_BOLD);
        EXPECT_EQ(OdtCharacterStyleElement(def),
                  std::string(row.start) + "\n<style:text-properties fo:font-weight=\"bold\"/>\n</style:style>\n");
    }
}

// The expected element runs from the opening tag of the first level to its end tag, including any
// indent in between.
struct OdtListLevelRow
{
    const char* name;
    std::function<void(wxRichTextAttr&)> set;
    std::string element;
};

const std::string ODT_NUMBER_END = "</text:list-level-style-number>\n";
const std::string ODT_BULLET_END = "</text:list-level-style-bullet>\n";

// The level is fixed at 1 because the rows fill only level 0 of the definition, and OpenDocument
// counts from 1. The test with ten levels puts its own number in afterwards.
std::string OdtNumberLevel(const std::string& prefix, const std::string& suffix, const std::string& format)
{
    return "<text:list-level-style-number text:level=\"1\" text:style-name=\"Numbering_20_Symbols\" "
           "style:num-prefix=\"" +
           prefix + "\" style:num-suffix=\"" + suffix + "\" style:num-format=\"" + format + "\">\n";
}

// The character and the font go in unescaped, so rows pass them ready for XML, such as "&gt;" for
// a greater-than sign. The prefix is a single blank here, as no bullet row sets parentheses.
std::string OdtBulletLevel(const std::string& character, const std::string& font, const std::string& suffix = " ")
{
    return "<text:list-level-style-bullet text:level=\"1\" text:style-name=\"Bullet_20_Symbols\" "
           "style:num-prefix=\" \" style:num-suffix=\"" +
           suffix + "\" text:bullet-char=\"" + character + "\">\n  <style:text-properties style:font-name=\"" + font +
           "\"/>\n";
}

// Both widths are given as finished text with two decimals. An empty label leaves out the label
// attribute, which differs from a label of 0.00.
std::string OdtLevelIndent(const std::string& before, const std::string& label = "")
{
    return "<style:list-level-properties text:space-before=\"" + before + "mm\"" +
           (label.empty() ? "" : " text:min-label-width=\"" + label + "mm\"") + "/>\n";
}

void SetOdtBullets(wxRichTextAttr& a, int style)
{
    a.SetBulletStyle(style);
}

const std::vector<OdtListLevelRow>& OdtListLevelRows()
{
    static const std::vector<OdtListLevelRow> rows = {
        {"arabic", [](wxRichTextAttr& a) { SetOdtBullets(a, wxTEXT_ATTR_BULLET_STYLE_ARABIC); },
         OdtNumberLevel(" ", " ", "1") + ODT_NUMBER_END},
        {"upper letters", [](wxRichTextAttr& a) { SetOdtBullets(a, wxTEXT_ATTR_BULLET_STYLE_LETTERS_UPPER); },
         OdtNumberLevel(" ", " ", "A") + ODT_NUMBER_END},
        {"lower letters", [](wxRichTextAttr& a) { SetOdtBullets(a, wxTEXT_ATTR_BULLET_STYLE_LETTERS_LOWER); },
         OdtNumberLevel(" ", " ", "a") + ODT_NUMBER_END},
        {"upper roman", [](wxRichTextAttr& a) { SetOdtBullets(a, wxTEXT_ATTR_BULLET_STYLE_ROMAN_UPPER); },
         OdtNumberLevel(" ", " ", "I") + ODT_NUMBER_END},
        {"lower roman", [](wxRichTextAttr& a) { SetOdtBullets(a, wxTEXT_ATTR_BULLET_STYLE_ROMAN_LOWER); },
         OdtNumberLevel(" ", " ", "i") + ODT_NUMBER_END},
        {"the first format wins",
         [](wxRichTextAttr& a) {
             // Two number formats at once still give one level. Letters win over roman numerals,
             // whatever the order in which the bits are combined here.
             SetOdtBullets(a, wxTEXT_ATTR_BULLET_STYLE_ROMAN_LOWER | wxTEXT_ATTR_BULLET_STYLE_LETTERS_UPPER);
         },
         OdtNumberLevel(" ", " ", "A") + ODT_NUMBER_END},
        {"period",
         [](wxRichTextAttr& a) { SetOdtBullets(a, wxTEXT_ATTR_BULLET_STYLE_ARABIC | wxTEXT_ATTR_BULLET_STYLE_PERIOD); },
         OdtNumberLevel(" ", ". ", "1") + ODT_NUMBER_END},
        {"parentheses",
         [](wxRichTextAttr& a) {
             SetOdtBullets(a, wxTEXT_ATTR_BULLET_STYLE_LETTERS_LOWER | wxTEXT_ATTR_BULLET_STYLE_PARENTHESES);
         },
         OdtNumberLevel(" (", ") ", "a") + ODT_NUMBER_END},
        {"right parenthesis with period",
         [](wxRichTextAttr& a) {
             // The period stands before the parenthesis, so the suffix is ".) ". Only a right
             // parenthesis is asked for, so the prefix stays a single blank.
             SetOdtBullets(a, wxTEXT_ATTR_BULLET_STYLE_ARABIC | wxTEXT_ATTR_BULLET_STYLE_RIGHT_PARENTHESIS |
                                  wxTEXT_ATTR_BULLET_STYLE_PERIOD);
         },
         OdtNumberLevel(" ", ".) ", "1") + ODT_NUMBER_END},
        {"symbol bullet with its first character and font",
         [](wxRichTextAttr& a) {
             // Only the first character of the bullet text is used: ">>" becomes one "&gt;". The
             // font set here replaces StarBats, which the rows without a bullet font get.
             SetOdtBullets(a, wxTEXT_ATTR_BULLET_STYLE_SYMBOL);
             a.SetBulletText(">>");
             a.SetBulletFont("Symbol");
         },
         OdtBulletLevel("&gt;", "Symbol") + ODT_BULLET_END},
        {"symbol bullet without text",
         [](wxRichTextAttr& a) {
             // An empty text leaves the bullet character empty; it does not fall back to the
             // asterisk used when no bullet style is set.
             SetOdtBullets(a, wxTEXT_ATTR_BULLET_STYLE_SYMBOL);
             a.SetBulletText("");
         },
         OdtBulletLevel("", "StarBats") + ODT_BULLET_END},
        {"standard bullet", [](wxRichTextAttr& a) { SetOdtBullets(a, wxTEXT_ATTR_BULLET_STYLE_STANDARD); },
         OdtBulletLevel("\xe2\x80\xa2", "StarBats") + ODT_BULLET_END},
        {"no bullet style", [](wxRichTextAttr&) {}, OdtBulletLevel("*", "StarBats") + ODT_BULLET_END},
        {"bullet font with markup",
         [](wxRichTextAttr& a) {
             // The period also works as a suffix for bullets. The three bytes in the expected text
             // are the bullet character U+2022 in UTF-8.
             SetOdtBullets(a, wxTEXT_ATTR_BULLET_STYLE_STANDARD | wxTEXT_ATTR_BULLET_STYLE_PERIOD);
             a.SetBulletFont("A&B");
         },
         OdtBulletLevel("\xe2\x80\xa2", "A&amp;B", ". ") + ODT_BULLET_END},
        {"indent of 6 mm without a label width",
         [](wxRichTextAttr& a) {
             // Indents are in tenths of a millimetre: 60 becomes 6.00mm, 127 becomes 12.70mm and
             // 1234 becomes 123.40mm. The second value turns into the label width only when it is
             // above zero, so both 0 and -60 leave that attribute out. A level whose indent was
             // never set has no indent element at all.
             SetOdtBullets(a, wxTEXT_ATTR_BULLET_STYLE_ARABIC);
             a.SetLeftIndent(60, 0);
         },
         OdtNumberLevel(" ", " ", "1") + OdtLevelIndent("6.00") + ODT_NUMBER_END},
        {"indent of 12.7 mm", [](wxRichTextAttr& a) { a.SetLeftIndent(127, 15); },
         OdtBulletLevel("*", "StarBats") + OdtLevelIndent("12.70", "1.50") + ODT_BULLET_END},
        {"indent of 100 mm and more", [](wxRichTextAttr& a) { a.SetLeftIndent(1000, 1234); },
         OdtBulletLevel("*", "StarBats") + OdtLevelIndent("100.00", "123.40") + ODT_BULLET_END},
        {"a negative sub-indent gives no label width", [](wxRichTextAttr& a) { a.SetLeftIndent(240, -60); },
         OdtBulletLevel("*", "StarBats") + OdtLevelIndent("24.00") + ODT_BULLET_END},
    };
    return rows;
}

TEST(OdtListStyle, EachLevelKindInEveryLocale)
{
    for (const char* locale : {"C", "de_DE.UTF-8"}) {
        zvotest::ScopedNumericLocale numbers(locale);
        // A locale that is not installed is left out. Where the German one is present it has a
        // decimal comma, and the widths must still come out as 6.00 and not 6,00.
        if (!numbers.IsOk())
            continue;
        for (const OdtListLevelRow& row : OdtListLevelRows()) {
            SCOPED_TRACE(std::string(locale) + " " + row.name);
            wxRichTextListStyleDefinition def("L");
            wxRichTextAttr level;
            row.set(level);
            // Only level 0 is set. It is written first, as level 1, directly after the start tag
            // of the list.
            def.SetLevelAttributes(0, level);
            const std::string written =
                zvotest::WrittenBy([&](wxRichTextODTHandler& handler, wxTextOutputStream& text) {
                    return handler.WriteListStyle(text, &def, nullptr);
                });
            const std::string start = "<text:list-style style:name=\"L\">\n";
            // This has to stop the test on a mismatch: with a shorter text the substr below would
            // start past its end and throw. Only the first level is compared after that, and
            // whatever follows it is left aside.
            ASSERT_EQ(written.substr(0, start.size()), start);
            EXPECT_EQ(written.substr(start.size(), row.element.size()), row.element);
        }
    }
}

TEST(OdtListStyle, TenLevelsNumberedOneToTen)
{
    wxRichTextListStyleDefinition def("Numbered List");
    // The two zeros are explicit indents, so each level has an indent element with 0.00 and no
    // label width, in contrast to a level without any indent.
    for (int level = 0; level < 10; ++level)
        def.SetAttributes(level, 0, 0, wxTEXT_ATTR_BULLET_STYLE_ARABIC | wxTEXT_ATTR_BULLET_STYLE_PERIOD);
    const std::string written = zvotest::WrittenBy([&](wxRichTextODTHandler& handler, wxTextOutputStream& text) {
        return handler.WriteListStyle(text, &def, nullptr);
    });
    std::string expected = "<text:list-style style:name=\"Numbered_20_List\" style:display-name=\"Numbered List\">\n";
    for (int level = 1; level <= 10; ++level) {
        std::string element = OdtNumberLevel(" ", ". ", "1");
        // 9 is the length of level="1" with both quotes. The replacement may be longer, as for
        // level="10", which replace allows.
        element.replace(element.find("level=\"1\""), 9, "level=\"" + std::to_string(level) + "\"");
        expected += element + OdtLevelIndent("0.00") + ODT_NUMBER_END;
    }
    EXPECT_EQ(written, expected + "</text:list-style>\n");
}

TEST(OdtListStyle, AListOfTheDefaultStylesIsWellFormedInAPackage)
{
    zvotest::OdtJournal journal;
    journal.ListItem("one", "Bullet List 1", 0);
    // A list item can sit on a deeper level, here the third, as levels count from zero.
    journal.ListItem("two", "Outline List 1", 2);
    const std::string content = zvotest::ContentXml(journal.buffer);
    EXPECT_NE(content.find("<text:list-style style:name=\"Bullet_20_List_20_1\""), std::string::npos);
    // Both widths are present at 6.00mm, which stands for 60 tenths for the left indent and 60 for
    // the sub-indent.
    EXPECT_NE(content.find("text:space-before=\"6.00mm\" text:min-label-width=\"6.00mm\""), std::string::npos);
}

} // namespace
