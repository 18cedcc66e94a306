// Automatic styles: their names, finding or making them, naming a whole buffer's direct
// formatting, and removing styles nobody uses.
#include "wxAutomaticStylesHelper.h"

#include "AutomaticStyleSupport.h"
#include "wxRichTextFastStyleSheet.h"

#include <wx/colour.h>
#include <wx/gdicmn.h>
#include <wx/intl.h>
#include <wx/richtext/richtextctrl.h>

#include <set>
#include <vector>

namespace {

// Flags compared when an automatic style is looked for: the style's own name never counts,
// nor, for paragraphs, the bullet number.
const long PARAGRAPH_MATCH_MASK = 0xFFFB7FFF;
const long CHARACTER_MATCH_MASK = 0xFFFFBFFF;

wxString ColourWord(const wxColour& colour)
{
    // The database answers an empty string for a colour it has no name for, and the pointer can be
    // null before the toolkit has set it up; both cases fall back to the general word below. Pure
    // red comes out as "Red".
    wxString word = wxTheColourDatabase ? wxTheColourDatabase->FindName(colour).Lower() : wxString();
    if (word.empty())
        word = _("coloured");
    if (!word.empty())
        word = word.Left(1).Upper() + word.Mid(1);
    return word;
}

// The word only describes. Weights other than light and bold share one word, so different styles
// can ask for the same name, and UniqueName then tells them apart.
wxString WeightWord(int weight)
{
    if (weight == wxFONTWEIGHT_LIGHT)
        return "Light";
    return weight == wxFONTWEIGHT_BOLD ? "Bold" : "No Bold";
}

wxString ItalicWord(wxFontStyle style)
{
    if (style == wxFONTSTYLE_SLANT)
        return "Slant";
    return style == wxFONTSTYLE_ITALIC ? "Italic" : "No Italic";
}

wxString AlignmentWord(wxTextAttrAlignment alignment)
{
    switch (alignment) {
    case wxTEXT_ALIGNMENT_LEFT:
        return "Left Alignment";
    case wxTEXT_ALIGNMENT_CENTRE:
        return "Centre Alignment";
    case wxTEXT_ALIGNMENT_RIGHT:
        return "Right Alignment";
    case wxTEXT_ALIGNMENT_JUSTIFIED:
        return "Justification";
    // An alignment not listed adds no word, but the separator before it still puts a "+" into the
    // name.
    default:
        return wxString();
    }
}

// The words of the attributes that have no value of their own, in name order after the
// alignment.
struct FlagWord
{
    long flag;
    const char* word;
};

// The order of the rows is the order of the words in the style name.
const FlagWord PLAIN_WORDS[] = {
    {wxTEXT_ATTR_LEFT_INDENT, "Left Indent"},
    {wxTEXT_ATTR_RIGHT_INDENT, "Right Indent"},
    {wxTEXT_ATTR_PARA_SPACING_AFTER, "Spacing After"},
    {wxTEXT_ATTR_PARA_SPACING_BEFORE, "Spacing Before"},
    {wxTEXT_ATTR_LINE_SPACING, "Line Spacing"},
    {wxTEXT_ATTR_BULLET_STYLE, "Bullet Style"},
    {wxTEXT_ATTR_BULLET_NUMBER, "Bullet Number"},
    {wxTEXT_ATTR_BULLET_TEXT, "Bullet Text"},
    {wxTEXT_ATTR_BULLET_NAME, "Bullet Name"},
    {wxTEXT_ATTR_TABS, "Tabs"},
    {wxTEXT_ATTR_PAGE_BREAK, "Page Break"},
    {wxTEXT_ATTR_OUTLINE_LEVEL, "Outline Level"},
};

// The first automatic style of the list on that base whose flags under the mask and whose
// values match the attributes. Names stay out of the comparison: every automatic style
// names itself, and a name in the attributes (the base's, or that of the style they were
// read from) would keep them from matching any other.
template <typename Definition>
Definition* FindAutomaticStyle(const wxList& list, const wxRichTextAttr& attributes, const wxString& base, long mask,
                               long nameFlag)
{
    // Works on a copy, so the caller's attributes keep their name. Clearing the flag on this side
    // is enough, because the weak comparison skips an attribute that one side lacks.
    wxTextAttr text = attributes;
    text.RemoveFlag(nameFlag);
    // The weak comparison alone would let a bold style match bold italic text, since it looks only
    // at what both sides have. Demanding equal flags rules out styles with more or fewer
    // attributes.
    const long flags = attributes.GetFlags() & mask;
    Definition* found = nullptr;
    autostyle::AnyStyle<Definition>(list, [&](Definition* def) {
        if ((def->GetStyle().GetFlags() & mask) == flags && def->GetBaseStyle() == base &&
            wxAutomaticStylesHelper::IsAutomaticStyle(def->GetName()) && text.EqPartial(def->GetStyle(), true))
            found = def;
        // True ends the walk, so the earliest match in the list wins.
        return found != nullptr;
    });
    return found;
}

} // namespace

using autostyle::NamesCharacterStyle;
using autostyle::NamesParagraphStyle;

// A null control leaves both pointers null; the methods that need the buffer then give up early.
wxAutomaticStylesHelper::wxAutomaticStylesHelper(wxRichTextCtrl* ctrl)
    : m_ctrl(ctrl), m_buffer(ctrl ? &ctrl->GetBuffer() : nullptr)
{
}

wxAutomaticStylesHelper::wxAutomaticStylesHelper(wxRichTextBuffer* buffer) : m_buffer(buffer)
{
    // The control may be null for a buffer that is not shown. Styles can still be named then, but
    // without undo.
    m_ctrl = buffer ? buffer->GetRichTextCtrl() : nullptr;
}

wxString wxAutomaticStylesHelper::CreateAutoStyleName(const wxRichTextAttr& attributes, const wxString& baseStyleName,
                                                      const wxString& nameHint)
{
    // The first text that is not empty wins: hint, base, then "Current". Base "Quote" with red
    // text, 12 points and bold gives "Quote + Red Text + 12pt + Bold", in the fixed order of the
    // tests below, so equal attributes give equal names.
    wxString name = !nameHint.empty() ? nameHint : !baseStyleName.empty() ? baseStyleName : wxString("Current");
    const long flags = attributes.GetFlags();
    const wxString plus = " + ";
    if (flags & wxTEXT_ATTR_TEXT_COLOUR)
        name += plus + ColourWord(attributes.GetTextColour()) + " Text";
    if (flags & wxTEXT_ATTR_BACKGROUND_COLOUR)
        name += plus + ColourWord(attributes.GetBackgroundColour()) + " Background";
    if (flags & wxTEXT_ATTR_FONT_FACE)
        name += plus + (attributes.GetFontFaceName().empty() ? _("Face") : attributes.GetFontFaceName());
    if (flags & wxTEXT_ATTR_FONT_SIZE)
        name += plus + wxString::Format("%dpt", attributes.GetFontSize());
    if (flags & wxTEXT_ATTR_FONT_WEIGHT)
        name += plus + WeightWord(attributes.GetFontWeight());
    if (flags & wxTEXT_ATTR_FONT_ITALIC)
        name += plus + ItalicWord(attributes.GetFontStyle());
    if (flags & wxTEXT_ATTR_FONT_UNDERLINE)
        name += plus + (attributes.GetFontUnderlined() ? "Underline" : "No Underline");
    if (flags & wxTEXT_ATTR_EFFECTS)
        name += plus + "Effects";
    if (flags & wxTEXT_ATTR_ALIGNMENT)
        name += plus + AlignmentWord(attributes.GetAlignment());
    // One attribute set can match several rows; each match adds its word.
    for (const FlagWord& word : PLAIN_WORDS) {
        if (flags & word.flag)
            name += plus + word.word;
    }
    if (flags & wxTEXT_ATTR_LIST_STYLE_NAME)
        name += " + List Style";
    if (flags & wxTEXT_ATTR_URL)
        name += " + URL";
    // A name without "+" would not count as automatic: its style would never be found
    // again, and every later export would add another one.
    if (!IsAutomaticStyle(name))
        name += " + Style";
    return name;
}

// Expects a sheet that is not null, which both callers check first.
wxString wxAutomaticStylesHelper::UniqueName(wxRichTextStyleSheet* styleSheet, const wxString& name,
                                             bool paragraph) const
{
    // Names taken in a linked sheet count too.
    auto taken = [styleSheet, paragraph](const wxString& candidate) {
        // Paragraph and character styles are looked up separately, so one of each kind may share a
        // name.
        return paragraph ? autostyle::FindParagraphStyle(styleSheet, candidate) != nullptr
                         : autostyle::FindCharacterStyle(styleSheet, candidate) != nullptr;
    };
    wxString candidate = name;
    // If "Current + Bold" is taken, "Current + Bold (1)" is tried, then "(2)", until one is free.
    // The suffix keeps the "+", so the result still counts as automatic.
    for (int n = 1; taken(candidate); ++n)
        candidate = wxString::Format("%s (%d)", name, n);
    return candidate;
}

wxRichTextParagraphStyleDefinition*
wxAutomaticStylesHelper::FindOrCreateAutoParagraphStyle(wxRichTextStyleSheet* styleSheet,
                                                        const wxRichTextAttr& attributes, const wxString& baseStyleName,
                                                        bool& created, const wxString& nameHint)
{
    // The created flag is not written on this path, so a caller should set it to false beforehand.
    if (!styleSheet)
        return nullptr;
    // The search comes before any naming: a style is reused for its attributes and base, whatever
    // its name or the hint says.
    if (auto* found = FindAutomaticStyle<wxRichTextParagraphStyleDefinition>(
            autostyle::SheetLists::Paragraphs(*styleSheet), attributes, baseStyleName, PARAGRAPH_MATCH_MASK,
            wxTEXT_ATTR_PARAGRAPH_STYLE_NAME)) {
        created = false;
        return found;
    }
    const wxString name = UniqueName(styleSheet, CreateAutoStyleName(attributes, baseStyleName, nameHint), true);
    auto* def = new wxRichTextParagraphStyleDefinition(name);
    // The attributes go in first and the name after them; the other way round, the assignment
    // would overwrite the style's own name with whatever the attributes carried.
    def->GetStyle() = attributes;
    // Text that is given these attributes thereby names this style, which is how later passes
    // recognise it as named and in use.
    def->GetStyle().SetParagraphStyleName(name);
    def->SetBaseStyle(baseStyleName);
    // The sheet owns the definition from here on; the caller gets a pointer it must not delete.
    styleSheet->AddParagraphStyle(def);
    created = true;
    return def;
}

wxRichTextParagraphStyleDefinition*
wxAutomaticStylesHelper::FindOrCreateAutoParagraphStyle(const wxRichTextAttr& attributes, const wxString& baseStyleName,
                                                        bool& created, const wxString& nameHint)
{
    if (!m_buffer)
        return nullptr;
    // A buffer without a sheet passes null on, which the other overload answers with null.
    return FindOrCreateAutoParagraphStyle(m_buffer->GetStyleSheet(), attributes, baseStyleName, created, nameHint);
}

wxRichTextCharacterStyleDefinition*
wxAutomaticStylesHelper::FindOrCreateAutoCharacterStyle(wxRichTextStyleSheet* styleSheet,
                                                        const wxRichTextAttr& attributes, const wxString& baseStyleName,
                                                        bool& created, const wxString& nameHint)
{
    if (!styleSheet)
        return nullptr;
    if (auto* found = FindAutomaticStyle<wxRichTextCharacterStyleDefinition>(
            autostyle::SheetLists::Characters(*styleSheet), attributes, baseStyleName, CHARACTER_MATCH_MASK,
            wxTEXT_ATTR_CHARACTER_STYLE_NAME)) {
        created = false;
        return found;
    }
    // A character style holds the text attributes only; its box attributes stay default.
    const wxRichTextAttr textOnly(static_cast<const wxTextAttr&>(attributes));
    // The name is built from the reduced attributes too, so it describes just what the style will
    // hold.
    const wxString name = UniqueName(styleSheet, CreateAutoStyleName(textOnly, baseStyleName, nameHint), false);
    auto* def = new wxRichTextCharacterStyleDefinition(name);
    def->GetStyle() = textOnly;
    // Must follow the assignment above, which would otherwise wipe out the name.
    def->GetStyle().SetCharacterStyleName(name);
    def->SetBaseStyle(baseStyleName);
    styleSheet->AddCharacterStyle(def);
    created = true;
    return def;
}

wxRichTextCharacterStyleDefinition*
wxAutomaticStylesHelper::FindOrCreateAutoCharacterStyle(const wxRichTextAttr& attributes, const wxString& baseStyleName,
                                                        bool& created, const wxString& nameHint)
{
    if (!m_buffer)
        return nullptr;
    return FindOrCreateAutoCharacterStyle(m_buffer->GetStyleSheet(), attributes, baseStyleName, created, nameHint);
}

wxRichTextAction* wxAutomaticStylesHelper::NewAction(const wxString& name, const wxRichTextRange& range,
                                                     int flags) const
{
    // Null is also the signal to Editable and Finish that paragraphs are changed in place.
    if (!(flags & wxRICHTEXT_SETSTYLE_WITH_UNDO) || !m_ctrl)
        return nullptr;
    // The action belongs to no command yet, hence the null first argument. Until it is submitted
    // the caller owns it and has to delete it if it is not needed.
    auto* action = new wxRichTextAction(nullptr, name, wxRICHTEXT_CHANGE_STYLE, m_buffer, m_buffer, m_ctrl, false);
    action->SetRange(range);
    // The caret position is stored with the action so that it can be restored with the change.
    action->SetPosition(m_ctrl->GetCaretPosition());
    return action;
}

wxRichTextParagraph* wxAutomaticStylesHelper::Editable(wxRichTextAction* action, wxRichTextParagraph* paragraph)
{
    if (!action)
        return paragraph;
    // The buffer's own paragraph stays as it is until the action is submitted; changes go into
    // this copy.
    auto* copy = new wxRichTextParagraph(*paragraph);
    action->GetNewParagraphs().AppendChild(copy);
    // The second copy keeps the state for undo, so it must be taken before the caller changes
    // anything. Each call adds one paragraph to both lists, which keeps them in step.
    action->GetOldParagraphs().AppendChild(new wxRichTextParagraph(*paragraph));
    return copy;
}

void wxAutomaticStylesHelper::Finish(wxRichTextAction* action, bool created, wxRichTextStyleSheet* sheet)
{
    // Submitting carries out the change and records it for undo. Without an action the paragraphs
    // have already been changed in place, so the layout is only marked as out of date. The buffer
    // must not be null here.
    if (action)
        m_buffer->SubmitAction(action);
    else
        m_buffer->Invalidate(wxRICHTEXT_ALL);
    // Sent last, so that handlers see the text with its new styles.
    if (created)
        SendStyleSheetChanged(sheet);
}

void wxAutomaticStylesHelper::SendStyleSheetChanged(wxRichTextStyleSheet* sheet)
{
    wxRichTextEvent event(wxEVT_RICHTEXT_STYLESHEET_CHANGED, m_ctrl ? m_ctrl->GetId() : -1);
    event.SetEventObject(m_ctrl);
    // Old and new are the same sheet because it was extended in place, not replaced.
    event.SetOldStyleSheet(sheet);
    event.SetNewStyleSheet(sheet);
    // With true, the event goes on to all the buffer's handlers instead of stopping at the first
    // one that takes it.
    m_buffer->SendEvent(event, true);
}

bool wxAutomaticStylesHelper::EnsureStylesAreNamed(int flags)
{
    wxRichTextStyleSheet* sheet = m_buffer ? m_buffer->GetStyleSheet() : nullptr;
    if (!sheet)
        return false;
    // The range spans the whole buffer, since any paragraph in it may be changed. The action is
    // null when undo is not asked for or there is no control.
    wxRichTextAction* action =
        NewAction(_("Change Style"),
                  wxRichTextRange(m_buffer->GetOwnRange().GetStart(), m_buffer->GetOwnRange().GetEnd() + 1), flags);
    bool changed = false;
    bool created = false;
    // Only the top-level paragraphs and their direct children are named.
    for (auto node = m_buffer->GetChildren().GetFirst(); node; node = node->GetNext()) {
        auto* original = dynamic_cast<wxRichTextParagraph*>(node->GetData());
        // Paragraphs without children are passed over before any copy is made for them.
        if (!original || original->GetChildCount() == 0)
            continue;
        // Whether this paragraph will change is not known yet, so with undo it is copied in any
        // case; from here on only the answered paragraph may be changed.
        wxRichTextParagraph* paragraph = Editable(action, original);
        // A paragraph without attributes needs no style, and one that names a style already is
        // left alone, so a second run finds nothing more to name.
        if (paragraph->GetAttributes().GetFlags() != 0 && !NamesParagraphStyle(paragraph->GetAttributes())) {
            bool made = false;
            // With no base and no hint the name starts with "Current": a centred paragraph gets
            // "Current + Centre Alignment". The result is not null, because the sheet was checked
            // above.
            wxRichTextParagraphStyleDefinition* def =
                FindOrCreateAutoParagraphStyle(sheet, paragraph->GetAttributes(), wxString(), made, wxString());
            // Writes the style's name into the paragraph along with its attributes, so that the
            // paragraph now refers to the style.
            paragraph->SetAttributes(def->GetStyleMergedWithBase(sheet));
            changed = true;
            created = created || made;
        }
        // Walks the children of the copy when there is an action, so the runs in the buffer stay
        // untouched as well.
        for (auto child = paragraph->GetChildren().GetFirst(); child; child = child->GetNext()) {
            wxRichTextObject* object = child->GetData();
            const wxRichTextAttr& attr = object->GetAttributes();
            // A run that has only a link needs no style. If it has other formatting too, the link
            // goes into the style with it: a bold link gives "Current + Bold + URL".
            if ((attr.GetFlags() & ~wxTEXT_ATTR_URL) == 0 || NamesCharacterStyle(attr))
                continue;
            bool made = false;
            wxRichTextCharacterStyleDefinition* def =
                FindOrCreateAutoCharacterStyle(sheet, attr, wxString(), made, wxString());
            // The reference attr points into this object, so after this call it no longer shows
            // the old formatting.
            object->SetAttributes(def->GetStyleMergedWithBase(sheet));
            changed = true;
            created = created || made;
        }
    }
    // The copies are thrown away with the action, so no empty step lands in the undo history. The
    // result is still true, since everything was named already.
    if (!changed) {
        delete action;
        return true;
    }
    // Without an action the new attributes are already in the buffer's own paragraphs.
    if (action)
        m_buffer->SubmitAction(action);
    // Reused styles leave the sheet as it was, so they cause no event.
    if (created)
        SendStyleSheetChanged(sheet);
    return true;
}

namespace {

// Marks a style name and the chain of its bases as used; the walk ends at an empty name,
// a name without a style, or a name met before in this walk.
template <typename Find> void MarkUsed(const wxString& name, std::set<wxString>& used, const Find& find)
{
    // Guards against bases that form a ring: with A based on B and B based on A, the third step
    // meets A again and the walk stops.
    std::set<wxString> walked;
    wxString current = name;
    while (!current.empty() && walked.insert(current).second) {
        // Recorded before the lookup, so the set may also hold names that have no style; they
        // match nothing in the sheet and do no harm.
        used.insert(current);
        wxRichTextStyleDefinition* def = find(current);
        if (!def)
            break;
        // Following the base keeps it alive: text in "Quote + Bold" based on "Quote" marks both as
        // used.
        current = def->GetBaseStyle();
    }
}

} // namespace

bool wxAutomaticStylesHelper::RemoveUnusedStyles(wxRichTextBuffer* buffer, wxRichTextStyleSheet* styleSheet)
{
    // Without a buffer nothing could be seen in use: nothing is removed.
    if (!buffer || !styleSheet)
        return true;
    wxRichTextFastStyleSheet fast(styleSheet);
    auto findParagraph = [&fast](const wxString& name) { return fast.FindParagraphStyle(name); };
    auto findCharacter = [&fast](const wxString& name) { return fast.FindCharacterStyle(name); };
    // Two sets, because a paragraph style and a character style may have the same name and be used
    // independently.
    std::set<wxString> usedParagraph;
    std::set<wxString> usedCharacter;
    for (auto node = buffer->GetChildren().GetFirst(); node; node = node->GetNext()) {
        auto* paragraph = dynamic_cast<wxRichTextParagraph*>(node->GetData());
        if (!paragraph)
            continue;
        // Unlike the naming pass, this one also counts paragraphs without children, so the style
        // of such a paragraph is kept.
        if (NamesParagraphStyle(paragraph->GetAttributes()))
            MarkUsed(paragraph->GetAttributes().GetParagraphStyleName(), usedParagraph, findParagraph);
        for (auto child = paragraph->GetChildren().GetFirst(); child; child = child->GetNext()) {
            const wxRichTextAttr& attr = child->GetData()->GetAttributes();
            if (NamesCharacterStyle(attr))
                MarkUsed(attr.GetCharacterStyleName(), usedCharacter, findCharacter);
        }
    }
    // Names are collected first and removed afterwards, because removing a style during the walk
    // would change the list being walked.
    std::vector<wxString> unusedParagraph;
    autostyle::AnyParagraphStyle(*styleSheet, [&](wxRichTextParagraphStyleDefinition* def) {
        // There is no test for automatic names here: a user's own style goes too when no text
        // reaches it.
        if (!usedParagraph.count(def->GetName()))
            unusedParagraph.push_back(def->GetName());
        // False keeps the walk going through the whole list.
        return false;
    });
    for (const wxString& name : unusedParagraph) {
        // Looked up again by name, since a name that occurs twice in the list was collected twice
        // and may be gone by the second turn.
        if (wxRichTextParagraphStyleDefinition* def = fast.FindParagraphStyle(name))
            fast.RemoveParagraphStyle(def, true);
    }
    std::vector<wxString> unusedCharacter;
    // Same two steps as for paragraphs, with the set filled from the runs.
    autostyle::AnyCharacterStyle(*styleSheet, [&](wxRichTextCharacterStyleDefinition* def) {
        if (!usedCharacter.count(def->GetName()))
            unusedCharacter.push_back(def->GetName());
        return false;
    });
    for (const wxString& name : unusedCharacter) {
        if (wxRichTextCharacterStyleDefinition* def = fast.FindCharacterStyle(name))
            fast.RemoveCharacterStyle(def, true);
    }
    return true;
}

void wxAutoStyleLists::GetAutoStyles(wxRichTextCtrl* control)
{
    // Cleared before the control is checked, so a null control leaves no names from an earlier
    // call.
    m_paragraphStyles.clear();
    m_characterStyles.clear();
    if (!control)
        return;
    for (auto node = control->GetBuffer().GetChildren().GetFirst(); node; node = node->GetNext()) {
        auto* paragraph = dynamic_cast<wxRichTextParagraph*>(node->GetData());
        // Skips the same paragraphs as EnsureStylesAreNamed.
        if (!paragraph || paragraph->GetChildCount() == 0)
            continue;
        const wxRichTextAttr& attr = paragraph->GetAttributes();
        // Only the name the paragraph itself carries is taken; its bases are not followed, and
        // user styles without "+" are left out.
        if (NamesParagraphStyle(attr) && wxAutomaticStylesHelper::IsAutomaticStyle(attr.GetParagraphStyleName()))
            AddParagraphStyle(attr.GetParagraphStyleName());
        // Names end up in the order in which the text first uses them.
        for (auto child = paragraph->GetChildren().GetFirst(); child; child = child->GetNext()) {
            const wxRichTextAttr& run = child->GetData()->GetAttributes();
            if (NamesCharacterStyle(run) && wxAutomaticStylesHelper::IsAutomaticStyle(run.GetCharacterStyleName()))
                AddCharacterStyle(run.GetCharacterStyleName());
        }
    }
}

void wxAutoStyleLists::Merge(const wxAutoStyleLists& other)
{
    // Going through the adding method drops duplicates: A, B merged with B, C gives A, B, C.
    for (const wxString& name : other.m_paragraphStyles)
        AddParagraphStyle(name);
    for (const wxString& name : other.m_characterStyles)
        AddCharacterStyle(name);
}

void wxAutoStyleLists::AddParagraphStyle(const wxString& name)
{
    // The comparison is case-sensitive, so names that differ only in case are kept as two entries.
    if (m_paragraphStyles.Index(name, true) == wxNOT_FOUND)
        m_paragraphStyles.Add(name);
}

void wxAutoStyleLists::AddCharacterStyle(const wxString& name)
{
    if (m_characterStyles.Index(name, true) == wxNOT_FOUND)
        m_characterStyles.Add(name);
}
