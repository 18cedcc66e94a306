#include "RichTextDefaultStyles.h"

#include <wx/intl.h>
#include <wx/richtext/richtextctrl.h>
#include <wx/richtext/richtextstyles.h>

namespace {

// Paragraph spacing after most default paragraphs, in tenths of a millimetre.
const int SPACING_AFTER = 40;
const int LIST_LEVELS = 10;

wxRichTextParagraphStyleDefinition* NewParagraphStyle(const wxString& name, const wxString& description)
{
    auto* def = new wxRichTextParagraphStyleDefinition(name);
    def->SetDescription(description);
    return def;
}

wxRichTextParagraphStyleDefinition* NewHeading(const wxString& name, const wxString& description, int points,
                                               int outlineLevel)
{
    wxRichTextParagraphStyleDefinition* def = NewParagraphStyle(name, description);
    def->SetBaseStyle("Normal");
    wxRichTextAttr& attr = def->GetStyle();
    attr.SetFontWeight(wxFONTWEIGHT_BOLD);
    attr.SetFontPointSize(points);
    attr.SetOutlineLevel(outlineLevel);
    attr.SetParagraphSpacingAfter(SPACING_AFTER);
    return def;
}

wxRichTextParagraphStyleDefinition* NewAligned(const wxString& name, const wxString& description,
                                               wxTextAttrAlignment alignment, bool spacingAfter)
{
    wxRichTextParagraphStyleDefinition* def = NewParagraphStyle(name, description);
    def->SetBaseStyle("Normal");
    def->GetStyle().SetAlignment(alignment);
    if (spacingAfter)
        def->GetStyle().SetParagraphSpacingAfter(SPACING_AFTER);
    return def;
}

void AddParagraphStyles(wxRichTextStyleSheet* sheet, int size)
{
    wxRichTextParagraphStyleDefinition* normal = NewParagraphStyle("Normal", _("Style for normal text."));
    normal->GetStyle().SetFontFaceName("Times Roman");
    if (size != -1)
        normal->GetStyle().SetFontPointSize(size);
    normal->GetStyle().SetParagraphSpacingAfter(SPACING_AFTER);
    sheet->AddParagraphStyle(normal);

    wxRichTextParagraphStyleDefinition* title =
        NewAligned("Title", _("Style for titles."), wxTEXT_ALIGNMENT_CENTRE, true);
    title->GetStyle().SetFontPointSize(16);
    title->GetStyle().SetFontWeight(wxFONTWEIGHT_BOLD);
    sheet->AddParagraphStyle(title);

    sheet->AddParagraphStyle(NewHeading("Heading 1", _("Style for arbitrary document headings, level 1."), 16, 2));
    sheet->AddParagraphStyle(NewHeading("Heading 2", _("Style for arbitrary document headings, level 2."), 14, 3));
    sheet->AddParagraphStyle(NewHeading("Heading 3", _("Style for arbitrary document headings, level 3."), 12, 4));

    wxRichTextParagraphStyleDefinition* comment = NewParagraphStyle("Comment", _("Style for comment text."));
    comment->SetBaseStyle("Normal");
    comment->SetNextStyle("Comment");
    comment->GetStyle().SetParagraphSpacingAfter(SPACING_AFTER);
    sheet->AddParagraphStyle(comment);

    sheet->AddParagraphStyle(NewAligned("Headers", _("Style for headers."), wxTEXT_ALIGNMENT_CENTRE, false));
    sheet->AddParagraphStyle(NewAligned("Footers", _("Style for footers."), wxTEXT_ALIGNMENT_RIGHT, false));
    sheet->AddParagraphStyle(NewAligned("Centre", _("Style for centring text."), wxTEXT_ALIGNMENT_CENTRE, true));
    sheet->AddParagraphStyle(NewAligned("Right", _("Style for right-justifying text."), wxTEXT_ALIGNMENT_RIGHT, true));
}

int NumberedBulletStyle(int level)
{
    const int inParentheses = wxTEXT_ATTR_BULLET_STYLE_PARENTHESES | wxTEXT_ATTR_BULLET_STYLE_ALIGN_RIGHT;
    switch (level) {
    case 1:
        return wxTEXT_ATTR_BULLET_STYLE_LETTERS_LOWER | inParentheses;
    case 2:
        return wxTEXT_ATTR_BULLET_STYLE_ROMAN_LOWER | inParentheses;
    case 3:
        return wxTEXT_ATTR_BULLET_STYLE_ROMAN_UPPER | inParentheses;
    default:
        return wxTEXT_ATTR_BULLET_STYLE_ARABIC | wxTEXT_ATTR_BULLET_STYLE_PERIOD | wxTEXT_ATTR_BULLET_STYLE_ALIGN_RIGHT;
    }
}

void AddListStyles(wxRichTextStyleSheet* sheet)
{
    auto* bullets = new wxRichTextListStyleDefinition("Bullet List 1");
    for (int level = 0; level < LIST_LEVELS; ++level) {
        const wxString name = (level == 1 || level == 3) ? "standard/square" : "standard/circle";
        bullets->SetAttributes(level, (level + 1) * 60, 60, wxTEXT_ATTR_BULLET_STYLE_STANDARD, name);
    }
    sheet->AddListStyle(bullets);

    auto* numbers = new wxRichTextListStyleDefinition("Numbered List 1");
    for (int level = 0; level < LIST_LEVELS; ++level)
        numbers->SetAttributes(level, (level + 1) * 60, 60, NumberedBulletStyle(level));
    sheet->AddListStyle(numbers);

    auto* outline = new wxRichTextListStyleDefinition("Outline List 1");
    for (int level = 0; level < LIST_LEVELS; ++level) {
        const int style = level < 4 ? (wxTEXT_ATTR_BULLET_STYLE_OUTLINE | wxTEXT_ATTR_BULLET_STYLE_PERIOD)
                                    : (wxTEXT_ATTR_BULLET_STYLE_ARABIC | wxTEXT_ATTR_BULLET_STYLE_PERIOD);
        outline->SetAttributes(level, (level + 1) * 120, 120, style);
    }
    sheet->AddListStyle(outline);
}

struct FlagName
{
    const char* name;
    long mask;
};

const FlagName FLAG_NAMES[] = {
    {"wxTEXT_ATTR_TEXT_COLOUR", wxTEXT_ATTR_TEXT_COLOUR},
    {"wxTEXT_ATTR_BACKGROUND_COLOUR", wxTEXT_ATTR_BACKGROUND_COLOUR},
    {"wxTEXT_ATTR_FONT_FACE", wxTEXT_ATTR_FONT_FACE},
    {"wxTEXT_ATTR_FONT_SIZE", wxTEXT_ATTR_FONT_SIZE},
    {"wxTEXT_ATTR_FONT_WEIGHT", wxTEXT_ATTR_FONT_WEIGHT},
    {"wxTEXT_ATTR_FONT_ITALIC", wxTEXT_ATTR_FONT_ITALIC},
    {"wxTEXT_ATTR_FONT_UNDERLINE", wxTEXT_ATTR_FONT_UNDERLINE},
    {"wxTEXT_ATTR_ALIGNMENT", wxTEXT_ATTR_ALIGNMENT},
    {"wxTEXT_ATTR_LEFT_INDENT", wxTEXT_ATTR_LEFT_INDENT},
    {"wxTEXT_ATTR_RIGHT_INDENT", wxTEXT_ATTR_RIGHT_INDENT},
    {"wxTEXT_ATTR_TABS", wxTEXT_ATTR_TABS},
    {"wxTEXT_ATTR_PARA_SPACING_AFTER", wxTEXT_ATTR_PARA_SPACING_AFTER},
    {"wxTEXT_ATTR_PARA_SPACING_BEFORE", wxTEXT_ATTR_PARA_SPACING_BEFORE},
    {"wxTEXT_ATTR_LINE_SPACING", wxTEXT_ATTR_LINE_SPACING},
    {"wxTEXT_ATTR_CHARACTER_STYLE_NAME", wxTEXT_ATTR_CHARACTER_STYLE_NAME},
    {"wxTEXT_ATTR_PARAGRAPH_STYLE_NAME", wxTEXT_ATTR_PARAGRAPH_STYLE_NAME},
    {"wxTEXT_ATTR_LIST_STYLE_NAME", wxTEXT_ATTR_LIST_STYLE_NAME},
    {"wxTEXT_ATTR_BULLET_STYLE", wxTEXT_ATTR_BULLET_STYLE},
    {"wxTEXT_ATTR_BULLET_NUMBER", wxTEXT_ATTR_BULLET_NUMBER},
    {"wxTEXT_ATTR_BULLET_TEXT", wxTEXT_ATTR_BULLET_TEXT},
    {"wxTEXT_ATTR_BULLET_NAME", wxTEXT_ATTR_BULLET_NAME},
    {"wxTEXT_ATTR_URL", wxTEXT_ATTR_URL},
    {"wxTEXT_ATTR_PAGE_BREAK", wxTEXT_ATTR_PAGE_BREAK},
    {"wxTEXT_ATTR_EFFECTS", wxTEXT_ATTR_EFFECTS},
    {"wxTEXT_ATTR_OUTLINE_LEVEL", wxTEXT_ATTR_OUTLINE_LEVEL},
};

bool FontAttributesEq(const wxTextAttr& a, const wxRichTextAttr& b, long flags)
{
    if (!(flags & (wxTEXT_ATTR_FONT_SIZE | wxTEXT_ATTR_FONT_ITALIC | wxTEXT_ATTR_FONT_WEIGHT | wxTEXT_ATTR_FONT_FACE |
                   wxTEXT_ATTR_FONT_UNDERLINE)))
        return true;
    const wxFont font = a.GetFont();
    // A font built from a pixel size answers in points converted for the screen, never the
    // pixel count itself: a size in pixels is compared as it is held.
    const int aSize = (flags & wxTEXT_ATTR_FONT_POINT_SIZE) ? font.GetPointSize() : a.GetFontSize();
    if ((flags & wxTEXT_ATTR_FONT_SIZE) && aSize != b.GetFontSize())
        return false;
    if ((flags & wxTEXT_ATTR_FONT_ITALIC) && font.GetStyle() != b.GetFontStyle())
        return false;
    if ((flags & wxTEXT_ATTR_FONT_WEIGHT) && font.GetWeight() != b.GetFontWeight())
        return false;
    if ((flags & wxTEXT_ATTR_FONT_FACE) && font.GetFaceName() != b.GetFontFaceName())
        return false;
    if ((flags & wxTEXT_ATTR_FONT_UNDERLINE) && font.GetUnderlined() != b.GetFontUnderlined())
        return false;
    return true;
}

bool ParagraphAttributesEq(const wxTextAttr& a, const wxRichTextAttr& b, long flags)
{
    if ((flags & wxTEXT_ATTR_ALIGNMENT) && a.GetAlignment() != b.GetAlignment())
        return false;
    if ((flags & wxTEXT_ATTR_LEFT_INDENT) &&
        (a.GetLeftIndent() != b.GetLeftIndent() || a.GetLeftSubIndent() != b.GetLeftSubIndent()))
        return false;
    if ((flags & wxTEXT_ATTR_RIGHT_INDENT) && a.GetRightIndent() != b.GetRightIndent())
        return false;
    if ((flags & wxTEXT_ATTR_TABS) && !wxRichTextTabsEq(a.GetTabs(), b.GetTabs()))
        return false;
    if ((flags & wxTEXT_ATTR_LINE_SPACING) && a.GetLineSpacing() != b.GetLineSpacing())
        return false;
    if ((flags & wxTEXT_ATTR_PARA_SPACING_AFTER) && a.GetParagraphSpacingAfter() != b.GetParagraphSpacingAfter())
        return false;
    if ((flags & wxTEXT_ATTR_PARA_SPACING_BEFORE) && a.GetParagraphSpacingBefore() != b.GetParagraphSpacingBefore())
        return false;
    if ((flags & wxTEXT_ATTR_OUTLINE_LEVEL) && a.GetOutlineLevel() != b.GetOutlineLevel())
        return false;
    return true;
}

bool BulletAttributesEq(const wxTextAttr& a, const wxRichTextAttr& b, long flags)
{
    if ((flags & wxTEXT_ATTR_BULLET_STYLE) &&
        (a.GetBulletStyle() != b.GetBulletStyle() || a.GetBulletFont() != b.GetBulletFont()))
        return false;
    if ((flags & wxTEXT_ATTR_BULLET_NUMBER) && a.GetBulletNumber() != b.GetBulletNumber())
        return false;
    if ((flags & wxTEXT_ATTR_BULLET_TEXT) && a.GetBulletText() != b.GetBulletText())
        return false;
    if ((flags & wxTEXT_ATTR_BULLET_NAME) && a.GetBulletName() != b.GetBulletName())
        return false;
    return true;
}

bool NamesEq(const wxTextAttr& a, const wxRichTextAttr& b, long flags)
{
    if ((flags & wxTEXT_ATTR_CHARACTER_STYLE_NAME) && a.GetCharacterStyleName() != b.GetCharacterStyleName())
        return false;
    if ((flags & wxTEXT_ATTR_PARAGRAPH_STYLE_NAME) && a.GetParagraphStyleName() != b.GetParagraphStyleName())
        return false;
    if ((flags & wxTEXT_ATTR_LIST_STYLE_NAME) && a.GetListStyleName() != b.GetListStyleName())
        return false;
    if ((flags & wxTEXT_ATTR_URL) && a.GetURL() != b.GetURL())
        return false;
    return true;
}

} // namespace

void stAddDefaultParagraphStyles(wxRichTextStyleSheet* sheet, int size)
{
    if (!sheet)
        return;
    AddParagraphStyles(sheet, size);
    AddListStyles(sheet);
}

wxString stGetRichTextAttrFlagsString(const wxRichTextAttr& attr)
{
    wxString names;
    for (const FlagName& flag : FLAG_NAMES) {
        if (!(attr.GetFlags() & flag.mask))
            continue;
        if (!names.empty())
            names += ", ";
        names += flag.name;
    }
    return names;
}

bool stTextAttrEq(const wxTextAttr& a, const wxRichTextAttr& b)
{
    const long flags = a.GetFlags();
    if (flags != b.GetFlags())
        return false;
    if ((flags & wxTEXT_ATTR_TEXT_COLOUR) && a.GetTextColour() != b.GetTextColour())
        return false;
    if ((flags & wxTEXT_ATTR_BACKGROUND_COLOUR) && a.GetBackgroundColour() != b.GetBackgroundColour())
        return false;
    if (!FontAttributesEq(a, b, flags))
        return false;
    if ((flags & wxTEXT_ATTR_EFFECTS) &&
        (a.GetTextEffects() != b.GetTextEffects() || a.GetTextEffectFlags() != b.GetTextEffectFlags()))
        return false;
    return ParagraphAttributesEq(a, b, flags) && BulletAttributesEq(a, b, flags) && NamesEq(a, b, flags);
}

bool stHasSameAttributes(const wxRichTextAttr& a, const wxRichTextAttr& b)
{
    wxRichTextAttr shared(a);
    shared.SetFlags(a.GetFlags() & b.GetFlags());
    return stTextAttrEq(shared, b);
}

wxRichTextRange stGetRangeWithSameAttributes(wxRichTextCtrl* ctrl, long pos, const wxRichTextAttr& attr)
{
    auto matches = [ctrl, &attr](long position) {
        wxRichTextAttr style;
        style.SetFlags(attr.GetFlags());
        ctrl->GetStyle(position, style);
        return stHasSameAttributes(style, attr);
    };
    long start = pos;
    while (start > 0 && matches(start - 1))
        --start;
    long end = pos;
    while (end < ctrl->GetLastPosition() && matches(end + 1))
        ++end;
    return wxRichTextRange(start, end);
}

bool stFixFaceName(wxString& name)
{
    static const struct
    {
        const char* from;
        const char* to;
    } FACES[] = {{"Times New Roman", "Times"}, {"Arial", "Helvetica"}, {"Courier New", "Courier"}};
    for (const auto& face : FACES) {
        if (name == face.from) {
            name = face.to;
            return true;
        }
    }
    return false;
}
