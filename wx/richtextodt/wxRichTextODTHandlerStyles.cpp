// Style names, text escaping and the style writers: the head and foot of content.xml,
// styles.xml, and the paragraph, character, list and text-property style elements.
#include "wxRichTextODTHandler.h"

#include "OdtNumberText.h"
#include "wxAutomaticStylesHelper.h"

#include <wx/colour.h>
#include <wx/font.h>

namespace {

// One row of the namespace table. A prefix used by the writers below has to have a row here, or a
// namespace-aware XML parser rejects the element or attribute that carries it.
struct Namespace
{
    const char* prefix;
    const char* name;
    // When true, the row is declared for content.xml and left out of the styles.xml root.
    bool contentOnly;
};

// The namespaces of both root elements, as OpenDocument 1.0 documents declare them.
const Namespace NAMESPACES[] = {
    {"office", "urn:oasis:names:tc:opendocument:xmlns:office:1.0", false},
    {"style", "urn:oasis:names:tc:opendocument:xmlns:style:1.0", false},
    {"text", "urn:oasis:names:tc:opendocument:xmlns:text:1.0", false},
    {"table", "urn:oasis:names:tc:opendocument:xmlns:table:1.0", false},
    {"draw", "urn:oasis:names:tc:opendocument:xmlns:drawing:1.0", false},
    {"fo", "urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0", false},
    {"xlink", "http://www.w3.org/1999/xlink", false},
    {"dc", "http://purl.org/dc/elements/1.1/", false},
    {"meta", "urn:oasis:names:tc:opendocument:xmlns:meta:1.0", false},
    {"number", "urn:oasis:names:tc:opendocument:xmlns:datastyle:1.0", false},
    {"svg", "urn:oasis:names:tc:opendocument:xmlns:svg-compatible:1.0", false},
    {"chart", "urn:oasis:names:tc:opendocument:xmlns:chart:1.0", false},
    {"dr3d", "urn:oasis:names:tc:opendocument:xmlns:dr3d:1.0", false},
    {"math", "http://www.w3.org/1998/Math/MathML", false},
    {"form", "urn:oasis:names:tc:opendocument:xmlns:form:1.0", false},
    {"script", "urn:oasis:names:tc:opendocument:xmlns:script:1.0", false},
    {"ooo", "http://openoffice.org/2004/office", false},
    {"ooow", "http://openoffice.org/2004/writer", false},
    {"oooc", "http://openoffice.org/2004/calc", false},
    {"dom", "http://www.w3.org/2001/xml-events", false},
    {"xforms", "http://www.w3.org/2002/xforms", true},
    {"xsd", "http://www.w3.org/2001/XMLSchema", true},
    {"xsi", "http://www.w3.org/2001/XMLSchema-instance", true},
};

// Writes the start tag of a root element and leaves the element open. WriteFoot closes the content
// root and WriteMasterPage the styles root, so the names there must match the ones passed in here.
void WriteRootStart(wxTextOutputStream& stream, const char* element, bool content)
{
    stream << "<" << element << " ";
    for (const Namespace& ns : NAMESPACES) {
        if (ns.contentOnly && !content)
            continue;
        // The trailing blank separates this declaration from the next one, and the last one from
        // office:version.
        stream << "xmlns:" << ns.prefix << "=\"" << ns.name << "\" ";
    }
    stream << "office:version=\"1.0\">\n";
}

// A character XML 1.0 can hold; the line-break character stays for the body to map.
bool IsXmlCharacter(unsigned long c)
{
    // These four control values have to be accepted before the test below, which refuses the rest
    // of the range under 0x20.
    if (c == 0x9 || c == 0xA || c == 0xD || c == 0x1D)
        return true;
    if (c < 0x20)
        return false;
    // Surrogate code points are not characters by themselves, and XML 1.0 excludes them.
    if (c >= 0xD800 && c <= 0xDFFF)
        return false;
    return c != 0xFFFE && c != 0xFFFF && c <= 0x10FFFF;
}

// Whole numbers of the style elements, divided with truncation toward zero.
wxString Whole(long value)
{
    // The callers divide before the call, so the fraction is already gone here: 25 / 10 arrives as
    // 2.
    return wxString::Format("%ld", value);
}

// Maps an alignment to its fo:text-align word. An alignment with no case here gives an empty
// string, which WriteParagraphStyle takes as a sign to leave the attribute out.
wxString TextAlign(wxTextAttrAlignment alignment)
{
    switch (alignment) {
    case wxTEXT_ALIGNMENT_CENTRE:
        return "center";
    case wxTEXT_ALIGNMENT_LEFT:
        return "start";
    case wxTEXT_ALIGNMENT_RIGHT:
        return "end";
    case wxTEXT_ALIGNMENT_JUSTIFIED:
        return "justify";
    default:
        return wxString();
    }
}

// Effects: of two effects that set one attribute, the first named wins.
void WriteEffects(wxTextOutputStream& stream, int effects)
{
    // The else-if pairs keep an attribute from appearing twice in one tag, which XML forbids. The
    // groups are independent of each other: capitals, shadow and superscript together give three
    // attributes.
    if (effects & wxTEXT_ATTR_EFFECT_CAPITALS)
        stream << " fo:text-transform=\"uppercase\"";
    else if (effects & wxTEXT_ATTR_EFFECT_SMALL_CAPITALS)
        stream << " fo:text-transform=\"small-caps\"";
    if (effects & wxTEXT_ATTR_EFFECT_SHADOW)
        stream << " fo:text-shadow=\"1pt 1pt\"";
    if (effects & wxTEXT_ATTR_EFFECT_OUTLINE)
        stream << " style:text-outline=\"true\"";
    if (effects & wxTEXT_ATTR_EFFECT_SUPERSCRIPT)
        stream << " style:text-position=\"super\"";
    else if (effects & wxTEXT_ATTR_EFFECT_SUBSCRIPT)
        stream << " style:text-position=\"sub\"";
    if (effects & wxTEXT_ATTR_EFFECT_EMBOSS)
        stream << " style:font-relief=\"embossed\"";
    else if (effects & wxTEXT_ATTR_EFFECT_ENGRAVE)
        stream << " style:font-relief=\"engraved\"";
    if (effects & wxTEXT_ATTR_EFFECT_STRIKETHROUGH)
        stream << " style:text-line-through-style=\"solid\"";
    else if (effects & wxTEXT_ATTR_EFFECT_DOUBLE_STRIKETHROUGH)
        stream << " style:text-line-through-style=\"double\"";
}

// Lengths of list levels in millimetres, with a point whatever the locale.
wxString Millimetres(int tenths)
{
    // Dividing by 10.0 keeps the fraction, unlike the integer division used for paragraph margins:
    // 25 tenths stay 2.5 mm here but become 2 mm there.
    return OdtNumberText(tenths / 10.0, 2) + "mm";
}

// Expects a style with at least one numbering bit set, as WriteListLevel checks first. The last
// return therefore needs no test: once the other four kinds are ruled out, lower-case Roman
// remains. If several bits are set, the earliest test decides.
wxString ListNumberFormat(int bullets)
{
    if (bullets & wxTEXT_ATTR_BULLET_STYLE_ARABIC)
        return "1";
    if (bullets & wxTEXT_ATTR_BULLET_STYLE_LETTERS_UPPER)
        return "A";
    if (bullets & wxTEXT_ATTR_BULLET_STYLE_LETTERS_LOWER)
        return "a";
    if (bullets & wxTEXT_ATTR_BULLET_STYLE_ROMAN_UPPER)
        return "I";
    return "i";
}

// Chooses the bullet of a level without numbering. A symbol bullet goes before the standard one,
// and a level with neither bit, such as a default-constructed attribute, gets an asterisk. The
// result is not escaped, so the caller passes it through ProcessText. Cutting to one character has
// to happen before that, since the first character of an escaped ampersand is not the whole
// entity.
wxString BulletCharacter(const wxRichTextAttr& level)
{
    const int bullets = level.GetBulletStyle();
    if (bullets & wxTEXT_ATTR_BULLET_STYLE_SYMBOL)
        return level.GetBulletText().Left(1);
    if (bullets & wxTEXT_ATTR_BULLET_STYLE_STANDARD)
        return wxString(wxUniChar(0x2022));
    return "*";
}

// Writes one level of a list style as a number or a bullet element. The number is counted from 1,
// while the style definition counts its levels from 0. The start tag is built in pieces: the
// shared attributes come first, then the branch for the kind adds its own and closes the tag.
void WriteListLevel(wxTextOutputStream& stream, const wxRichTextAttr& level, int number)
{
    const int bullets = level.GetBulletStyle();
    // The mask covers the low five bits of the bullet style, the Arabic, letter and Roman kinds.
    // This flag also picks the end tag at the bottom, so it must not change in between.
    const bool numbered = (bullets & 0x1F) != 0;
    stream << (numbered ? "<text:list-level-style-number" : "<text:list-level-style-bullet");
    stream << " text:level=\"" << number << "\"";
    stream << " text:style-name=\"" << (numbered ? "Numbering_20_Symbols" : "Bullet_20_Symbols") << "\"";
    // Prefix and suffix surround the label. Arabic with parentheses gives " (" and ") ", so the
    // first item reads " (1) ". Arabic with a period gives " " and ". ". A period together with a
    // right parenthesis gives ".) ", as the period is added first.
    wxString prefix = " ";
    if (bullets & wxTEXT_ATTR_BULLET_STYLE_PARENTHESES)
        prefix += "(";
    wxString suffix;
    if (bullets & wxTEXT_ATTR_BULLET_STYLE_PERIOD)
        suffix += ".";
    // Both parenthesis styles close with the same character; testing them together adds it once
    // even if both bits are set.
    if (bullets & (wxTEXT_ATTR_BULLET_STYLE_PARENTHESES | wxTEXT_ATTR_BULLET_STYLE_RIGHT_PARENTHESIS))
        suffix += ")";
    suffix += " ";
    stream << " style:num-prefix=\"" << prefix << "\" style:num-suffix=\"" << suffix << "\"";
    if (numbered) {
        stream << " style:num-format=\"" << ListNumberFormat(bullets) << "\">\n";
    } else {
        // The fallback font can be named without looking at the style sheet, because
        // WriteFontFaceDeclarations declares it in each document.
        const wxString font = level.GetBulletFont().empty() ? wxString("StarBats") : level.GetBulletFont();
        stream << " text:bullet-char=\"" << wxRichTextODTHandler::ProcessText(BulletCharacter(level)) << "\">\n";
        stream << "  <style:text-properties style:font-name=\"" << wxRichTextODTHandler::ProcessText(font) << "\"/>\n";
    }
    // A level without a left indent gets no properties element at all. With an indent of 50 and a
    // sub-indent of 60, the space before the label is 5 mm and the label is at least 6 mm wide. A
    // sub-indent of zero or less writes no width.
    if (level.HasLeftIndent()) {
        stream << "<style:list-level-properties text:space-before=\"" << Millimetres(level.GetLeftIndent()) << "\"";
        if (level.GetLeftSubIndent() > 0)
            stream << " text:min-label-width=\"" << Millimetres(level.GetLeftSubIndent()) << "\"";
        stream << "/>\n";
    }
    stream << (numbered ? "</text:list-level-style-number>\n" : "</text:list-level-style-bullet>\n");
}

} // namespace

// Turns a style name into the form used in style:name and in the attributes that refer to it; both
// sides must use this method or the references do not match. "Heading 1" becomes "Heading_20_1".
// The result is already escaped, so passing it through ProcessText again would turn "&amp;" into
// "&amp;amp;".
wxString wxRichTextODTHandler::GetODTStyleName(const wxString& name)
{
    wxString mapped = ProcessText(name);
    // Blanks are replaced after escaping because ProcessText can itself produce one, from
    // character 0x13.
    mapped.Replace(" ", "_20_");
    return mapped;
}

bool wxRichTextODTHandler::IsAutomaticStyle(const wxString& name)
{
    return wxAutomaticStylesHelper::IsAutomaticStyle(name);
}

// Escapes text for element content and for attribute values in double quotes. Apostrophes pass
// unchanged, so a value placed in single quotes would need more. The text is read once, character
// by character, so the ampersand of an entity just added is not escaped a second time: a<b & c
// becomes a&lt;b &amp; c.
wxString wxRichTextODTHandler::ProcessText(const wxString& text)
{
    wxString escaped;
    escaped.reserve(text.length());
    for (wxString::const_iterator it = text.begin(); it != text.end(); ++it) {
        const unsigned long c = (*it).GetValue();
        switch (c) {
        case '&':
            escaped += "&amp;";
            break;
        case '>':
            escaped += "&gt;";
            break;
        case '<':
            escaped += "&lt;";
            break;
        case '"':
            escaped += "&quot;";
            break;
        // This case has to stand before the default, where IsXmlCharacter would refuse the
        // character and the words on either side of it would run together.
        case 0x13:
            escaped += ' ';
            break;
        default:
            // Characters that XML cannot hold are dropped without a replacement or an error, so
            // the result can be shorter than the input.
            if (IsXmlCharacter(c))
                escaped += *it;
        }
    }
    return escaped;
}

// Writes a paragraph style either as a named style or, with asDefault, as the default of the
// paragraph family, which carries no name, parent, next style or list. The definition must not be
// null. The result is true in all cases and says nothing about the state of the stream.
bool wxRichTextODTHandler::WriteParagraphStyle(wxTextOutputStream& stream, wxRichTextParagraphStyleDefinition* def,
                                               wxRichTextStyleSheet* styleSheet, bool asDefault)
{
    const wxRichTextAttr& attr = def->GetStyle();
    // Either the flag or a non-empty name makes this a list paragraph. Besides the list reference,
    // this decides whether the indents below are written.
    const bool list = attr.HasListStyleName() || !attr.GetListStyleName().empty();
    if (asDefault) {
        stream << "<style:default-style style:family=\"paragraph\">\n";
    } else {
        const wxString name = GetODTStyleName(def->GetName());
        stream << "<style:style style:name=\"" << name << "\"";
        // The mapped name differs from the real one when it held a blank or a character that was
        // escaped or dropped. The display name then keeps the readable form: "Heading_20_1" is
        // shown as "Heading 1".
        if (name != def->GetName())
            stream << " style:display-name=\"" << ProcessText(def->GetName()) << "\"";
        stream << " style:family=\"paragraph\"";
        if (!def->GetNextStyle().empty())
            stream << " style:next-style-name=\"" << GetODTStyleName(def->GetNextStyle()) << "\"";
        if (!def->GetBaseStyle().empty())
            stream << " style:parent-style-name=\"" << GetODTStyleName(def->GetBaseStyle()) << "\"";
        if (list)
            stream << " style:list-style-name=\"" << GetODTStyleName(attr.GetListStyleName()) << "\"";
        stream << ">\n";
    }
    stream << "<style:paragraph-properties";
    // List paragraphs skip their own indents, since WriteListLevel writes indents for the levels
    // of the list.
    if (attr.HasLeftIndent() && !list) {
        // The sub-indent applies to the lines after the first, while ODT measures the first line
        // from the margin. With an indent of 100 and a sub-indent of 60, the margin is 16 mm and
        // the first line moves by -6 mm, so it starts at 10 mm, the plain left indent.
        stream << " fo:margin-left=\"" << Whole((attr.GetLeftIndent() + attr.GetLeftSubIndent()) / 10) << "mm\"";
        stream << " fo:text-indent=\"" << Whole(attr.GetLeftSubIndent() / -10) << "mm\"";
    }
    // Tenths of a millimetre become whole millimetres here and in the two spacings below: 25 gives
    // 2mm, and 5 gives 0mm.
    if (attr.HasRightIndent())
        stream << " fo:margin-right=\"" << Whole(attr.GetRightIndent() / 10) << "mm\"";
    if (attr.HasParagraphSpacingBefore())
        stream << " fo:margin-top=\"" << Whole(attr.GetParagraphSpacingBefore() / 10) << "mm\"";
    if (attr.HasParagraphSpacingAfter())
        stream << " fo:margin-bottom=\"" << Whole(attr.GetParagraphSpacingAfter() / 10) << "mm\"";
    // Line spacing counts in tenths of a line, so 15 gives 150%. The value 10 is single spacing
    // and writes nothing.
    if (attr.HasLineSpacing() && attr.GetLineSpacing() != 10)
        stream << " fo:line-height=\"" << Whole(attr.GetLineSpacing() * 10) << "%\"";
    if (attr.HasPageBreak())
        stream << " fo:break-before=\"page\"";
    if (attr.HasAlignment() && !TextAlign(attr.GetAlignment()).empty())
        stream << " fo:text-align=\"" << TextAlign(attr.GetAlignment()) << "\"";
    stream << "/>\n";
    // The text properties belong inside the style element, so this call has to come before the end
    // tag.
    WriteTextStyleProperties(stream, def, styleSheet, asDefault);
    stream << (asDefault ? "</style:default-style>\n" : "</style:style>\n");
    return true;
}

// Writes the character formatting shared by paragraph and character styles, which is why it takes
// their common base class. An attribute is written when its flag is set in the definition; what is
// left out can still come from the parent style. With nothing set, an empty element results, which
// is valid.
bool wxRichTextODTHandler::WriteTextStyleProperties(wxTextOutputStream& stream, wxRichTextStyleDefinition* def,
                                                    wxRichTextStyleSheet*, bool)
{
    const wxRichTextAttr& attr = def->GetStyle();
    stream << "<style:text-properties";
    if (attr.HasTextEffects())
        WriteEffects(stream, attr.GetTextEffects());
    // A set flag with a non-italic style writes "normal" instead of nothing, so that a style can
    // switch off the italics of its parent. Weight and underline below work the same way.
    if (attr.HasFontItalic())
        stream << " fo:font-style=\"" << (attr.GetFontStyle() == wxFONTSTYLE_ITALIC ? "italic" : "normal") << "\"";
    // Just the exact bold weight counts as bold; lighter and heavier weights are written as
    // normal.
    if (attr.HasFontWeight())
        stream << " fo:font-weight=\"" << (attr.GetFontWeight() == wxFONTWEIGHT_BOLD ? "bold" : "normal") << "\"";
    if (attr.HasFontUnderlined()) {
        if (attr.GetFontUnderlined())
            stream << " style:text-underline-style=\"solid\" style:text-underline-width=\"auto\" "
                      "style:text-underline-color=\"font-color\"";
        else
            stream << " style:text-underline-style=\"none\"";
    }
    if (attr.HasFontFaceName() && !attr.GetFontFaceName().empty())
        stream << " style:font-name=\"" << ProcessText(attr.GetFontFaceName()) << "\"";
    if (attr.HasFontPointSize() || attr.HasFontPixelSize())
        stream << " fo:font-size=\"" << wxString::Format("%dpt", attr.GetFontSize()) << "\"";
    // A flag can be set while the colour itself is invalid, so both are tested. The HTML syntax
    // gives the form #RRGGBB, with pure red as #FF0000.
    if (attr.HasTextColour() && attr.GetTextColour().IsOk())
        stream << " fo:color=\"" << attr.GetTextColour().GetAsString(wxC2S_HTML_SYNTAX) << "\"";
    if (attr.HasBackgroundColour() && attr.GetBackgroundColour().IsOk())
        stream << " fo:background-color=\"" << attr.GetBackgroundColour().GetAsString(wxC2S_HTML_SYNTAX) << "\"";
    stream << "/>\n";
    return true;
}

// The counterpart of WriteParagraphStyle for the text family. It uses the same name mapping and
// display-name rule but has no next style, list or paragraph properties.
bool wxRichTextODTHandler::WriteCharacterStyle(wxTextOutputStream& stream, wxRichTextCharacterStyleDefinition* def,
                                               wxRichTextStyleSheet* styleSheet)
{
    const wxString name = GetODTStyleName(def->GetName());
    stream << "<style:style style:name=\"" << name << "\"";
    if (name != def->GetName())
        stream << " style:display-name=\"" << ProcessText(def->GetName()) << "\"";
    stream << " style:family=\"text\"";
    if (!def->GetBaseStyle().empty())
        stream << " style:parent-style-name=\"" << GetODTStyleName(def->GetBaseStyle()) << "\"";
    stream << ">\n";
    WriteTextStyleProperties(stream, def, styleSheet, false);
    stream << "</style:style>\n";
    return true;
}

// Writes ten levels whatever the definition holds. Its name goes through the same mapping as the
// list reference in WriteParagraphStyle, which is what connects the two.
bool wxRichTextODTHandler::WriteListStyle(wxTextOutputStream& stream, wxRichTextListStyleDefinition* def,
                                          wxRichTextStyleSheet*)
{
    const wxString name = GetODTStyleName(def->GetName());
    stream << "<text:list-style style:name=\"" << name << "\"";
    if (name != def->GetName())
        stream << " style:display-name=\"" << ProcessText(def->GetName()) << "\"";
    stream << ">\n";
    for (int level = 0; level < 10; ++level) {
        const wxRichTextAttr* attr = def->GetLevelAttributes(level);
        // A level without attributes falls back to default ones: a bullet level with an asterisk
        // and no indents.
        WriteListLevel(stream, attr ? *attr : wxRichTextAttr(), level + 1);
    }
    stream << "</text:list-style>\n";
    return true;
}

// Declares the fonts that style:font-name refers to. Both content.xml and styles.xml call this,
// since each document needs its own declarations. The names are collected from the paragraph
// styles, and a null style sheet leaves just the StarBats entry.
bool wxRichTextODTHandler::WriteFontFaceDeclarations(wxTextOutputStream& stream, wxRichTextStyleSheet* styleSheet)
{
    stream << " <office:font-face-decls>\n";
    wxArrayString faces;
    for (size_t i = 0; styleSheet && i < styleSheet->GetParagraphStyleCount(); ++i) {
        const wxRichTextAttr& attr = styleSheet->GetParagraphStyle(i)->GetStyle();
        // A style without a face name adds Arial to the list.
        const wxString face = attr.HasFontFaceName() ? attr.GetFontFaceName() : wxString("Arial");
        // The search is case-sensitive and keeps the first occurrence, so ten styles in one font
        // give one declaration.
        if (faces.Index(face, true) == wxNOT_FOUND)
            faces.Add(face);
    }
    stream << "  <style:font-face style:name=\"StarBats\" svg:font-family=\"StarBats\" "
              "style:font-charset=\"x-symbol\"/>\n";
    for (const wxString& face : faces) {
        const wxString escaped = ProcessText(face);
        // The family name stands in apostrophes inside the attribute because it may contain
        // blanks. The style:name part is escaped exactly as in WriteTextStyleProperties, so the
        // two agree.
        stream << "  <style:font-face style:name=\"" << escaped << "\" fo:font-family=\"&apos;" << escaped
               << "&apos;\" svg:font-family=\"&apos;" << escaped << "&apos;\"/>\n";
    }
    stream << " </office:font-face-decls>\n";
    return true;
}

// Writes content.xml up to the point where the body text begins and leaves three elements open:
// the root, office:body and office:text. The body must follow, then WriteFoot. The encoding is
// just printed in the declaration, so the caller's stream has to produce that same encoding.
bool wxRichTextODTHandler::WriteHead(wxTextOutputStream& stream, wxRichTextStyleSheet* styleSheet,
                                     const wxString& encoding)
{
    stream << "<?xml version=\"1.0\" encoding=\"" << encoding << "\"?>\n";
    WriteRootStart(stream, "office:document-content", true);
    stream << " <office:scripts/>\n";
    WriteFontFaceDeclarations(stream, styleSheet);
    stream << " <office:automatic-styles>\n";
    // Testing the sheet inside the loop condition lets a null style sheet pass as an empty one,
    // here and in the other loops over styles.
    for (size_t i = 0; styleSheet && i < styleSheet->GetParagraphStyleCount(); ++i) {
        // Only styles with an automatic name go into this section; WriteStyles applies no such
        // test.
        if (IsAutomaticStyle(styleSheet->GetParagraphStyle(i)->GetName()))
            WriteParagraphStyle(stream, styleSheet->GetParagraphStyle(i), styleSheet, false);
    }
    for (size_t i = 0; styleSheet && i < styleSheet->GetCharacterStyleCount(); ++i) {
        if (IsAutomaticStyle(styleSheet->GetCharacterStyle(i)->GetName()))
            WriteCharacterStyle(stream, styleSheet->GetCharacterStyle(i), styleSheet);
    }
    // List styles are written without a test on their names.
    for (size_t i = 0; styleSheet && i < styleSheet->GetListStyleCount(); ++i)
        WriteListStyle(stream, styleSheet->GetListStyle(i), styleSheet);
    stream << " </office:automatic-styles>\n <office:body>\n <office:text>\n";
    stream << "  <text:sequence-decls>\n";
    for (const char* name : {"Illustration", "Table", "Text", "Drawing"})
        stream << "   <text:sequence-decl text:display-outline-level=\"0\" text:name=\"" << name << "\"/>\n";
    stream << "  </text:sequence-decls>\n";
    return true;
}

// Closes what WriteHead left open, innermost first. Nothing may be written to the document after
// it.
bool wxRichTextODTHandler::WriteFoot(wxTextOutputStream& stream)
{
    stream << "</office:text>\n</office:body>\n</office:document-content>\n";
    return true;
}

namespace {

// Header and footer texts as markup: escaped, then the page fields as elements.
wxString PageText(const wxString& text)
{
    // Escaping must come first: done afterwards, it would turn the inserted elements into visible
    // text. The dollar signs and letters of the field marks pass through ProcessText unchanged, so
    // "Page $PAGENUM$ & more" keeps its mark and gets "&amp;". The question mark is the content
    // shown until an application fills in the field.
    wxString markup = wxRichTextODTHandler::ProcessText(text);
    markup.Replace("$PAGENUM$", "<text:page-number text:select-page=\"current\">?</text:page-number>");
    markup.Replace("$PAGECOUNT$", "<text:page-count>?</text:page-count>");
    return markup;
}

// Fixed markup written in array order, one entry per line. Some entries close one style and open
// the next, so moving or removing a single entry can break the nesting. Neighbouring literals
// without a comma between them form one entry.
const char* const FIXED_AUTOMATIC_STYLES[] = {
    "<style:style style:name=\"Table1\" style:family=\"table\">",
    "<style:properties style:width=\"16.999cm\" table:align=\"margins\"/>",
    "</style:style><style:style style:name=\"Table1.A\" style:family=\"table-column\">",
    "<style:properties style:column-width=\"3.399cm\" style:rel-column-width=\"13107*\"/>",
    "</style:style><style:style style:name=\"Table1.A1\" style:family=\"table-cell\">",
    "<style:properties fo:padding=\"0.097cm\" fo:border-left=\"0.002cm solid #000000\" fo:border-right=\"none\" "
    "fo:border-top=\"0.002cm solid #000000\" fo:border-bottom=\"0.002cm solid #000000\"/>",
    "</style:style>",
    "<style:style style:name=\"Table1.E1\" style:family=\"table-cell\">",
    "<style:properties fo:padding=\"0.097cm\" fo:border=\"0.002cm solid #000000\"/>",
    "</style:style>",
    "<style:style style:name=\"Table1.A2\" style:family=\"table-cell\">",
    "<style:properties fo:padding=\"0.097cm\" fo:border-left=\"0.002cm solid #000000\" fo:border-right=\"none\" "
    "fo:border-top=\"none\" fo:border-bottom=\"0.002cm solid #000000\"/>",
    "</style:style>",
    "<style:style style:name=\"Table1.E2\" style:family=\"table-cell\">",
    "<style:properties fo:padding=\"0.097cm\" fo:border-left=\"0.002cm solid #000000\" fo:border-right=\"0.002cm "
    "solid #000000\" fo:border-top=\"none\" fo:border-bottom=\"0.002cm solid #000000\"/>",
    "</style:style>",
    "<style:style style:name=\"fr1\" style:family=\"graphics\" style:parent-style-name=\"Graphics\">",
    "<style:properties style:horizontal-pos=\"center\" style:horizontal-rel=\"paragraph\" style:mirror=\"none\" "
    "fo:clip=\"rect(0cm 0cm 0cm 0cm)\" draw:luminance=\"0%\" draw:contrast=\"0%\" draw:red=\"0%\" draw:green=\"0%\" "
    "draw:blue=\"0%\" draw:gamma=\"1\" draw:color-inversion=\"false\" draw:transparency=\"0%\" "
    "draw:color-mode=\"standard\"/>",
    "</style:style>",
};

// Writes the page layout "pm1", the name WriteMasterPage refers to. The page size is fixed, while
// the margins come from the properties as a set of four in millimetres or are all 2 cm.
void WritePageLayout(wxTextOutputStream& stream, const wxODTDocumentProperties& properties)
{
    stream << "  <style:page-layout style:name=\"pm1\">\n";
    stream << "   <style:page-layout-properties fo:page-width=\"20.999cm\" fo:page-height=\"29.699cm\" "
              "style:num-format=\"1\" style:print-orientation=\"portrait\" ";
    if (properties.m_customMargins)
        stream << "fo:margin-top=\"" << properties.m_topMargin << "mm\" fo:margin-bottom=\""
               << properties.m_bottomMargin << "mm\" fo:margin-left=\"" << properties.m_leftMargin
               << "mm\" fo:margin-right=\"" << properties.m_rightMargin << "mm\" ";
    else
        stream << "fo:margin-top=\"2cm\" fo:margin-bottom=\"2cm\" fo:margin-left=\"2cm\" fo:margin-right=\"2cm\" ";
    // Ends the start tag begun above; the margin attributes have to be written before it.
    stream << "style:footnote-max-height=\"0cm\">\n";
    stream << "    <style:footnote-sep style:width=\"0.018cm\" style:distance-before-sep=\"0.101cm\" "
              "style:distance-after-sep=\"0.101cm\" style:adjustment=\"left\" style:rel-width=\"25%\" "
              "style:color=\"#000000\"/>\n";
    stream << "   </style:page-layout-properties>\n";
    // WriteMasterPage tests the same two flags, so a header or footer gets its layout style
    // exactly when its text is written.
    if (properties.m_hasHeader)
        stream << "   <style:header-style>\n    <style:properties fo:min-height=\"0cm\" "
                  "fo:margin-bottom=\"0.499cm\"/>\n   </style:header-style>\n";
    if (properties.m_hasFooter)
        stream << "   <style:footer-style>\n    <style:properties fo:min-height=\"0cm\" "
                  "fo:margin-top=\"0.499cm\"/>\n   </style:footer-style>\n";
    stream << "  </style:page-layout>\n";
}

// Writes the page that uses the layout, with header and footer if present, and also closes the
// root element. It must therefore be the last call for styles.xml.
void WriteMasterPage(wxTextOutputStream& stream, const wxODTDocumentProperties& properties)
{
    stream << " <office:master-styles>\n  <style:master-page style:name=\"Standard\" style:page-layout-name=\"pm1\">\n";
    if (properties.m_hasHeader)
        stream << "   <style:header>\n    <text:p text:style-name=\""
               << wxRichTextODTHandler::GetODTStyleName(properties.m_headerStyleName) << "\">"
               << PageText(properties.m_headerText) << "</text:p>\n   </style:header>\n";
    if (properties.m_hasFooter)
        stream << "   <style:footer>\n    <text:p text:style-name=\""
               << wxRichTextODTHandler::GetODTStyleName(properties.m_footerStyleName) << "\">"
               << PageText(properties.m_footerText) << "</text:p>\n   </style:footer>\n";
    stream << "  </style:master-page>\n </office:master-styles>\n</office:document-styles>\n";
}

} // namespace

// Builds styles.xml in a fixed sequence: fonts, named styles, automatic styles, master page. The
// result is that of WriteXmlText; the return values of the style writers are not looked at.
bool wxRichTextODTHandler::WriteStyles(const wxString& path, wxRichTextStyleSheet* styleSheet,
                                       const wxODTDocumentProperties& properties)
{
    return WriteXmlText(path, [&](wxTextOutputStream& stream) {
        stream << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
        WriteRootStart(stream, "office:document-styles", false);
        WriteFontFaceDeclarations(stream, styleSheet);
        stream << " <office:styles>\n";
        if (styleSheet) {
            // The second argument keeps the search to this sheet, without the sheets linked to it.
            // If no style has the name, no default style is written. A style that is found appears
            // twice, here without a name and again under its name in the loop below.
            if (wxRichTextParagraphStyleDefinition* def =
                    styleSheet->FindParagraphStyle(properties.m_defaultStyleName, false))
                WriteParagraphStyle(stream, def, styleSheet, true);
        }
        stream << "<style:style style:name=\"Standard\" style:family=\"paragraph\" style:class=\"text\"/>\n";
        for (size_t i = 0; styleSheet && i < styleSheet->GetParagraphStyleCount(); ++i)
            WriteParagraphStyle(stream, styleSheet->GetParagraphStyle(i), styleSheet, false);
        for (size_t i = 0; styleSheet && i < styleSheet->GetCharacterStyleCount(); ++i)
            WriteCharacterStyle(stream, styleSheet->GetCharacterStyle(i), styleSheet);
        // WriteListLevel names this style and the next one in its levels, so both are written even
        // without a style sheet.
        stream << "<style:style style:name=\"Bullet_20_Symbols\" style:display-name=\"Bullet Symbols\" "
                  "style:family=\"text\">\n</style:style>\n";
        stream << "<style:style style:name=\"Numbering_20_Symbols\" style:display-name=\"Numbering Symbols\" "
                  "style:family=\"text\"/>\n";
        stream << " </office:styles>\n";
        stream << " <office:automatic-styles>\n";
        for (const char* line : FIXED_AUTOMATIC_STYLES)
            stream << line << "\n";
        WritePageLayout(stream, properties);
        stream << " </office:automatic-styles>\n";
        WriteMasterPage(stream, properties);
    });
}
