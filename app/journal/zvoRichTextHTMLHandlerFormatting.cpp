// Paragraph, list and character attributes as HTML elements.
#include "zvoRichTextHTMLHandler.h"

#include "OdtNumberText.h"
#include "wxRichTextUrlObject.h"

namespace {

// Kind codes kept in m_listKinds, one for each open list; CloseLists reads them back to pick the
// end tag that matches the start tag from TypeOfList.
const int NUMBERED_LIST = 0;
const int BULLETED_LIST = 1;

// A length of the toolkit's (tenths of a millimetre) as a CSS declaration in millimetres,
// with a decimal point whatever the locale.
wxString Millimetres(const wxString& property, float millimetres)
{
    // The trailing semicolon and space let declarations be joined one after another in a single
    // style attribute.
    return property + wxS(": ") + OdtNumberText(millimetres, 2) + wxS("mm; ");
}

wxString HtmlColour(const wxColour& colour)
{
    // An invalid colour gives an empty text, since it has no components to write.
    return colour.IsOk() ? colour.GetAsString(wxC2S_HTML_SYNTAX) : wxString();
}

// The target of a run's link: an object's "URL" property, any other link as it is.
wxString LinkTarget(const wxRichTextAttr& style)
{
    // An empty result means no link. The start and the end of a run both test it, so the anchor
    // element is opened and closed under the same condition.
    return style.HasURL() ? wxRichTextSpecialObject::GetActualURL(style.GetURL()) : wxString();
}

bool HasEffect(const wxRichTextAttr& style, int effect)
{
    // The effect bits count only when the style says that it carries effects at all.
    return style.HasTextEffects() && (style.GetTextEffects() & effect);
}

} // namespace

// The size is the position, from 1, of the first threshold that is not below the points, so the
// thresholds must ascend. With thresholds of 8 and 10, for example, 9 points would give size 2.
// Text larger than the last threshold gets 7, the largest HTML font size.
int zvoRichTextHTMLHandler::PtToSize(long points) const
{
    for (size_t i = 0; i < m_fontSizeThresholds.GetCount(); ++i) {
        if (m_fontSizeThresholds[i] >= points)
            return static_cast<int>(i) + 1;
    }
    return 7;
}

// Opens the paragraph's own font element. EndParagraphFormatting closes it on the same HasFont
// test, so the two conditions must stay alike. The colour is only an attribute of this element: a
// style with a colour but no font writes nothing here.
void zvoRichTextHTMLHandler::OutputFont(const wxRichTextAttr& style, wxTextOutputStream& stream)
{
    if (!style.HasFont())
        return;
    wxString font = wxString::Format("<font face=\"%s\" size=\"%ld\"", EscapeAttribute(style.GetFontFaceName()),
                                     static_cast<long>(PtToSize(style.GetFontSize())));
    if (style.GetTextColour().IsOk() && style.HasTextColour())
        font += wxString::Format(" color=\"%s\"", HtmlColour(style.GetTextColour()));
    font += wxS(" >");
    stream << font;
}

wxString zvoRichTextHTMLHandler::GetAlignment(const wxRichTextAttr& style) const
{
    switch (style.GetAlignment()) {
    case wxTEXT_ALIGNMENT_CENTRE:
        return wxS("center");
    case wxTEXT_ALIGNMENT_RIGHT:
        return wxS("right");
    case wxTEXT_ALIGNMENT_JUSTIFIED:
        return wxS("justify");
    default:
        return wxS("left");
    }
}

// Compares the whole bullet style, not single bits: Arabic numbers are matched together with their
// period flag, and a combination without a case of its own becomes a bulleted list. The start tag
// comes back through tag, the kind as the result.
int zvoRichTextHTMLHandler::TypeOfList(const wxRichTextAttr& style, wxString& tag) const
{
    switch (style.GetBulletStyle()) {
    case wxTEXT_ATTR_BULLET_STYLE_ARABIC | wxTEXT_ATTR_BULLET_STYLE_PERIOD:
        tag = "<ol type=\"1\">";
        return NUMBERED_LIST;
    case wxTEXT_ATTR_BULLET_STYLE_LETTERS_UPPER:
        tag = "<ol type=\"A\">";
        return NUMBERED_LIST;
    case wxTEXT_ATTR_BULLET_STYLE_LETTERS_LOWER:
        tag = "<ol type=\"a\">";
        return NUMBERED_LIST;
    case wxTEXT_ATTR_BULLET_STYLE_ROMAN_UPPER:
        tag = "<ol type=\"I\">";
        return NUMBERED_LIST;
    case wxTEXT_ATTR_BULLET_STYLE_ROMAN_LOWER:
        tag = "<ol type=\"i\">";
        return NUMBERED_LIST;
    default:
        tag = "<ul>";
        return BULLETED_LIST;
    }
}

// One space for each 20 units begun, that is 2 mm: 50 gives three (50, 30, 10), and zero or less
// gives none.
wxString zvoRichTextHTMLHandler::SymbolicIndent(long length) const
{
    wxString indent;
    for (; length > 0; length -= 20)
        indent += wxS("&nbsp;");
    return indent;
}

// Ends the lists indented deeper than limit, innermost first. With lists open at 50, 100 and 150,
// a limit of 100 ends only the last; the list at 100 stays open to take the next item. Both arrays
// shrink together, because they describe the same stack.
void zvoRichTextHTMLHandler::CloseLists(int limit, wxTextOutputStream& stream)
{
    while (!m_listIndents.IsEmpty() && m_listIndents.Last() > limit) {
        stream << (m_listKinds.Last() == NUMBERED_LIST ? wxS("</ol>") : wxS("</ul>"));
        m_listIndents.RemoveAt(m_listIndents.GetCount() - 1);
        m_listKinds.RemoveAt(m_listKinds.GetCount() - 1);
    }
}

// Chooses among three forms: a plain paragraph, a list item, and an indented paragraph without a
// bullet. The first and the last end all lists by passing -1. Without the CSS flag no spacing or
// margins are declared, and an indent is imitated with a table.
void zvoRichTextHTMLHandler::BeginParagraphFormatting(const wxRichTextAttr&, const wxRichTextAttr& paragraphStyle,
                                                      wxTextOutputStream& stream)
{
    const bool css = (GetFlags() & wxRICHTEXT_HANDLER_USE_CSS) != 0;
    const wxRichTextAttr& style = paragraphStyle;
    wxString declarations;
    auto spacing = [&]() {
        if (css && style.HasParagraphSpacingBefore())
            declarations += Millimetres(wxS("margin-top"), style.GetParagraphSpacingBefore() / 10.0f);
        if (css && style.HasParagraphSpacingAfter())
            declarations += Millimetres(wxS("margin-bottom"), style.GetParagraphSpacingAfter() / 10.0f);
    };
    // Also writes the bracket that ends the paragraph's start tag, so it must run once after the
    // declarations have been gathered, even when there are none.
    auto styleAttribute = [&]() {
        if (!declarations.empty())
            stream << wxS(" style=\"") << declarations << wxS("\"");
        stream << wxS(">");
    };

    // The empty block comes before the paragraph, so the break after it moves this paragraph to a
    // new page.
    if (style.HasPageBreak())
        stream << wxS("<div style=\"page-break-after:always\"></div>\n");
    if (!style.HasLeftIndent() || style.GetLeftIndent() == 0) {
        CloseLists(-1, stream);
        stream << wxS("<p align=\"") << GetAlignment(style) << wxS("\"");
        spacing();
        styleAttribute();
    } else if (style.HasBulletStyle()) {
        const int indent = style.GetLeftIndent();
        // Deeper lists end first, so the innermost one left is at this indent or a smaller one,
        // and only a smaller one calls for a new list. Items at 60, 120 and 60 open a list, nest a
        // second in it, then end the second and go on with the first.
        CloseLists(indent, stream);
        if (m_listIndents.IsEmpty() || m_listIndents.Last() < indent) {
            wxString tag;
            m_listIndents.Add(indent);
            m_listKinds.Add(TypeOfList(style, tag));
            stream << wxS("<p>\n") << tag;
        }
        stream << wxS("<li> ");
    } else {
        CloseLists(-1, stream);
        stream << wxS("<p align=\"") << GetAlignment(style) << wxS("\"");
        spacing();
        // The toolkit counts the sub-indent from the left indent, so their sum is where the lines
        // after the first begin. A left indent of 100 with a sub-indent of -40 gives a margin of 6
        // mm and a text indent of 4 mm, which puts the first line at 10 mm.
        const float margin = (style.GetLeftIndent() + style.GetLeftSubIndent()) / 10.0f;
        if (css && margin > 0)
            declarations += Millimetres(wxS("margin-left"), margin);
        if (css && style.HasRightIndent() && style.GetRightIndent() / 10.0f > 0)
            declarations += Millimetres(wxS("margin-right"), style.GetRightIndent() / 10.0f);
        if (css && -style.GetLeftSubIndent() / 10.0f > 0)
            declarations += Millimetres(wxS("text-indent"), -style.GetLeftSubIndent() / 10.0f);
        styleAttribute();
        if (!css) {
            // The empty first cell stands in for the margin, with a quarter of the tenths of a
            // millimetre as its width: a margin of 6 mm gives 15.
            stream << wxString::Format("<table border=0 cellpadding=0 cellspacing=0><tr><td width=\"%d\"></td><td>",
                                       static_cast<int>(margin * 10.0f * 0.25f));
            m_inIndentTable = true;
            if (style.GetLeftSubIndent() < 0)
                stream << SymbolicIndent(-style.GetLeftSubIndent());
        }
    }
    // The font is opened last, inside the paragraph, item or cell, and so must be closed first.
    OutputFont(style, stream);
}

// A list item gets no end tag, which HTML allows; its list stays open until CloseLists meets a
// paragraph with a smaller indent or without a bullet.
void zvoRichTextHTMLHandler::EndParagraphFormatting(const wxRichTextAttr&, const wxRichTextAttr& paragraphStyle,
                                                    wxTextOutputStream& stream)
{
    if (paragraphStyle.HasFont())
        stream << wxS("</font>");
    // The flag set at the start of the paragraph decides this, and is cleared so that the next
    // paragraph is not ended as a table.
    if (m_inIndentTable) {
        stream << wxS("</td></tr></table></p>\n");
        m_inIndentTable = false;
    } else if (!paragraphStyle.HasBulletStyle()) {
        stream << wxS("</p>\n");
    }
}

// Face, size and colours are written only where the run differs from the current style, whereas
// bold, italic, underline, link and effects are written whenever the run has them.
// EndCharacterFormatting repeats these tests, so a new element needs the same condition in both
// methods.
void zvoRichTextHTMLHandler::BeginCharacterFormatting(const wxRichTextAttr& currentStyle,
                                                      const wxRichTextAttr& runStyle, const wxRichTextAttr&,
                                                      wxTextOutputStream& stream)
{
    wxString font;
    if (runStyle.GetFontFaceName() != currentStyle.GetFontFaceName())
        font += wxS(" face=\"") + EscapeAttribute(runStyle.GetFontFaceName()) + wxS("\"");
    if (runStyle.GetFontSize() != currentStyle.GetFontSize())
        font += wxString::Format(" size=\"%ld\"", static_cast<long>(PtToSize(runStyle.GetFontSize())));
    const bool textColour = runStyle.GetTextColour() != currentStyle.GetTextColour();
    const bool background = runStyle.GetBackgroundColour() != currentStyle.GetBackgroundColour();
    if (textColour || background) {
        font += wxS(" style=\"");
        if (textColour)
            font += wxS("color: ") + HtmlColour(runStyle.GetTextColour());
        // The semicolon is needed only between two declarations: red on yellow gives "color:
        // #FF0000;background-color: #FFFF00".
        if (textColour && background)
            font += wxS(";");
        if (background)
            font += wxS("background-color: ") + HtmlColour(runStyle.GetBackgroundColour());
        font += wxS("\"");
    }
    wxString html;
    if (!font.empty()) {
        html << wxS("<font ") << font << wxS(" >");
        // Remembered for the end of the run, which does not repeat the comparison with the current
        // style.
        m_fontOpen = true;
    }
    if (runStyle.GetFontWeight() == wxFONTWEIGHT_BOLD)
        html << wxS("<b>");
    if (runStyle.GetFontStyle() == wxFONTSTYLE_ITALIC)
        html << wxS("<i>");
    if (runStyle.GetUnderlineType() != wxTEXT_ATTR_UNDERLINE_NONE)
        html << wxS("<u>");
    const wxString link = LinkTarget(runStyle);
    if (!link.empty())
        html << wxS("<a href=\"") << EscapeAttribute(link) << wxS("\">");
    if (HasEffect(runStyle, wxTEXT_ATTR_EFFECT_STRIKETHROUGH))
        html << wxS("<del>");
    if (HasEffect(runStyle, wxTEXT_ATTR_EFFECT_SUPERSCRIPT))
        html << wxS("<sup>");
    if (HasEffect(runStyle, wxTEXT_ATTR_EFFECT_SUBSCRIPT))
        html << wxS("<sub>");
    stream << html;
}

// Elements close in the reverse order of their opening, so that the page nests properly.
void zvoRichTextHTMLHandler::EndCharacterFormatting(const wxRichTextAttr&, const wxRichTextAttr& runStyle,
                                                    const wxRichTextAttr&, wxTextOutputStream& stream)
{
    wxString html;
    if (HasEffect(runStyle, wxTEXT_ATTR_EFFECT_SUBSCRIPT))
        html << wxS("</sub>");
    if (HasEffect(runStyle, wxTEXT_ATTR_EFFECT_SUPERSCRIPT))
        html << wxS("</sup>");
    if (HasEffect(runStyle, wxTEXT_ATTR_EFFECT_STRIKETHROUGH))
        html << wxS("</del>");
    if (!LinkTarget(runStyle).empty())
        html << wxS("</a>");
    if (runStyle.GetUnderlineType() != wxTEXT_ATTR_UNDERLINE_NONE)
        html << wxS("</u>");
    if (runStyle.GetFontStyle() == wxFONTSTYLE_ITALIC)
        html << wxS("</i>");
    if (runStyle.GetFontWeight() == wxFONTWEIGHT_BOLD)
        html << wxS("</b>");
    // The font element was opened first, so it closes last. Clearing the flag keeps a later run
    // without a font element from writing a stray end tag.
    if (m_fontOpen) {
        m_fontOpen = false;
        html << wxS("</font>");
    }
    stream << html;
}
