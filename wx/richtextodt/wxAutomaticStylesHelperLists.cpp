// Lists through automatic styles: putting paragraphs into list styles and out of them,
// numbering, promoting, and the extent of a list.
#include "wxAutomaticStylesHelper.h"

#include "AutomaticStyleSupport.h"

#include <wx/intl.h>
#include <wx/richtext/richtextctrl.h>

#include <vector>

using namespace autostyle;

namespace {

// The paragraphs of a range, in order: from the first that does not end before the start
// to the last that starts before (end excluded) or at (end included) the range's end.
template <typename Visit> void ForEachParagraph(wxRichTextBuffer& buffer, long start, long last, const Visit& visit)
{
    // Paragraph starts rise through the children, so the walk can end at the first paragraph that
    // starts past the last position. Children that are not paragraphs, and paragraphs with nothing
    // in them, are passed over.
    for (auto node = buffer.GetChildren().GetFirst(); node; node = node->GetNext()) {
        auto* paragraph = dynamic_cast<wxRichTextParagraph*>(node->GetData());
        if (!paragraph || paragraph->GetChildCount() == 0)
            continue;
        if (paragraph->GetRange().GetStart() > last)
            break;
        if (paragraph->GetRange().GetEnd() < start)
            continue;
        visit(paragraph);
    }
}

// A level set outright wins over the one derived from the indent. The result is not bounded here:
// callers pass it through ClampLevel before they use it to pick a level.
int LevelOf(const wxRichTextAttr& attr, wxRichTextListStyleDefinition* definition)
{
    return attr.HasOutlineLevel() ? attr.GetOutlineLevel() : definition->FindLevelForIndent(attr.GetLeftIndent());
}

// A paragraph that the toolkit's own list commands put into a list carries its level's
// indent directly; taken as it stands into an automatic style, that indent would come on
// top of the new level's a second time.
void WithoutListIndent(wxRichTextAttr& attr, wxRichTextStyleSheet* sheet)
{
    wxRichTextListStyleDefinition* list = HasListStyle(attr) ? FindListStyle(sheet, attr.GetListStyleName()) : nullptr;
    if (!list || !attr.HasLeftIndent())
        return;
    // A paragraph indented by 160 in a level indented by 100 keeps 60 of its own. When the level's
    // indent is the larger one, the paragraph's indent cannot contain it and is left alone, so the
    // difference does not turn negative. The sub-indent stays as it was.
    const int listIndent = list->GetCombinedStyleForLevel(ClampLevel(LevelOf(attr, list)), sheet).GetLeftIndent();
    if (listIndent <= attr.GetLeftIndent())
        attr.SetLeftIndent(attr.GetLeftIndent() - listIndent, attr.GetLeftSubIndent());
}

} // namespace

// With a definition, each visited paragraph gets its paragraph formatting, then the level's style,
// then list name, level and number; with null, paragraphs that name a list are taken out of it.
// False means that there is no buffer or no sheet; a range that touches no paragraph still gives
// true.
bool wxAutomaticStylesHelper::SetListStyle(const wxRichTextRange& range, wxRichTextListStyleDefinition* definition,
                                           int flags, int startFrom, int specifiedLevel)
{
    wxRichTextStyleSheet* sheet = m_buffer ? m_buffer->GetStyleSheet() : nullptr;
    if (!sheet)
        return false;
    wxRichTextAction* action =
        NewAction(_("Change List Style"), wxRichTextRange(range.GetStart(), range.GetEnd() - 1), flags);
    bool created = false;
    int number = startFrom;
    // The end of the range is left out: for a range of 0 to 10 the last position is 9, and a
    // paragraph starting at 10 is not touched. DoNumberList would include it.
    ForEachParagraph(*m_buffer, range.GetStart(), range.GetEnd() - 1, [&](wxRichTextParagraph* original) {
        if (!definition) {
            if (original->GetAttributes().GetListStyleName().empty())
                return;
            wxRichTextParagraph* paragraph = Editable(action, original);
            wxRichTextAttr& attr = paragraph->GetAttributes();
            attr.SetFlags(attr.GetFlags() & wxTEXT_ATTR_LIST_STYLE_NAME);
            attr.SetListStyleName(wxString());
            if (wxRichTextParagraphStyleDefinition* stored = FindParagraphStyle(sheet, attr.GetParagraphStyleName()))
                paragraph->SetAttributes(Merged(stored, sheet));
            return;
        }
        wxRichTextParagraph* paragraph = Editable(action, original);
        const wxRichTextAttr before = paragraph->GetAttributes();
        const wxString name = NamesParagraphStyle(before) ? before.GetParagraphStyleName() : wxString();
        wxRichTextParagraphStyleDefinition* style = FindParagraphStyle(sheet, name);
        // An automatic style hands on its own base, so that a new automatic style rests on the
        // user style and not on another automatic one. A style name that the sheet does not know
        // gives no base.
        const wxString base = !style ? wxString() : IsAutomaticStyle(name) ? style->GetBaseStyle() : name;
        const int level =
            ClampLevel((flags & wxRICHTEXT_SETSTYLE_SPECIFY_LEVEL) ? specifiedLevel : LevelOf(before, definition));
        const wxRichTextAttr levelStyle = definition->GetCombinedStyleForLevel(level, sheet);
        wxRichTextAttr attr;
        if (!name.empty() && !IsAutomaticStyle(name)) {
            // A user style stays the paragraph's style.
            if (style)
                attr = Merged(style, sheet);
            // Read before the level goes on top, because the level's left indent overwrites it: a
            // style indent of 50 and a level indent of 100 give 150.
            const int indent = style ? attr.GetLeftIndent() : 0;
            wxRichTextApplyStyle(attr, levelStyle);
            SetLeftIndentOnly(attr, indent + levelStyle.GetLeftIndent());
        } else {
            // Formatting comes from the automatic style, or from the paragraph itself when it
            // names no style or an automatic one that is gone. In that second case a list indent
            // may be mixed in and is taken off first.
            wxRichTextAttr formatting = style ? Merged(style, sheet) : before;
            if (!style)
                WithoutListIndent(formatting, sheet);
            // The automatic style has to describe the paragraph without its list. A list name or
            // bullet left in here would be stored in the style and come back through it after the
            // paragraph has left the list.
            formatting.SetParagraphStyleName(wxString());
            formatting.RemoveFlag(wxTEXT_ATTR_PARAGRAPH_STYLE_NAME);
            formatting.SetListStyleName(wxString());
            formatting.SetFlags(formatting.GetFlags() & WITHOUT_BULLETS);
            bool made = false;
            attr = Merged(FindOrCreateAutoParagraphStyle(sheet, formatting, base, made, wxString()), sheet);
            // The flag made speaks for one paragraph; created keeps it for the whole range, so
            // that Finish learns whether the sheet gained a style.
            created = created || made;
            const int indent = attr.GetLeftIndent();
            wxRichTextApplyStyle(attr, levelStyle);
            SetLeftIndentOnly(attr, indent + levelStyle.GetLeftIndent());
        }
        // Name and level are set after the level's style, so nothing in that style can replace
        // them.
        attr.SetListStyleName(definition->GetName());
        attr.SetOutlineLevel(level);
        // An existing number survives the change of list; the renumbering that follows overrides
        // it when asked for.
        if (before.HasBulletNumber())
            attr.SetBulletNumber(before.GetBulletNumber());
        if (flags & wxRICHTEXT_SETSTYLE_RENUMBER)
            attr.SetBulletNumber(number);
        // The count moves on for each paragraph put into the list, written or not. When
        // renumbering from 3, three paragraphs get 3, 4 and 5.
        ++number;
        paragraph->SetAttributes(attr);
    });
    Finish(action, created, sheet);
    return true;
}

bool wxAutomaticStylesHelper::SetListStyle(const wxRichTextRange& range, const wxString& listStyleName, int flags,
                                           int startFrom, int specifiedLevel)
{
    wxRichTextStyleSheet* sheet = m_buffer ? m_buffer->GetStyleSheet() : nullptr;
    wxRichTextListStyleDefinition* definition = sheet ? FindListStyle(sheet, listStyleName) : nullptr;
    // An unknown name has to fail here: passed on as null, it would take the paragraphs out of
    // their lists instead.
    if (!definition)
        return false;
    return SetListStyle(range, definition, flags, startFrom, specifiedLevel);
}

bool wxAutomaticStylesHelper::ClearListStyle(const wxRichTextRange& range, int flags)
{
    // The null definition selects removal. Start number and level have no effect, since that
    // branch returns before it uses either.
    return SetListStyle(range, static_cast<wxRichTextListStyleDefinition*>(nullptr), flags, 1, -1);
}

bool wxAutomaticStylesHelper::NumberList(const wxRichTextRange& range, wxRichTextListStyleDefinition* definition,
                                         int flags, int startFrom, int specifiedLevel)
{
    return DoNumberList(range, range, 0, definition, flags, startFrom, specifiedLevel);
}

bool wxAutomaticStylesHelper::NumberList(const wxRichTextRange& range, const wxString& listStyleName, int flags,
                                         int startFrom, int specifiedLevel)
{
    wxRichTextStyleSheet* sheet = m_buffer ? m_buffer->GetStyleSheet() : nullptr;
    if (!sheet)
        return false;
    // Unlike in SetListStyle, a name that is not found goes on as null, and each paragraph is then
    // numbered by the list it names itself.
    return NumberList(range, FindListStyle(sheet, listStyleName), flags, startFrom, specifiedLevel);
}

bool wxAutomaticStylesHelper::PromoteList(int promoteBy, const wxRichTextRange& range,
                                          wxRichTextListStyleDefinition* definition, int flags, int specifiedLevel)
{
    // Counting starts at 1. Promoted paragraphs get their number written even without the renumber
    // flag.
    return DoNumberList(range, range, promoteBy, definition, flags, 1, specifiedLevel);
}

bool wxAutomaticStylesHelper::PromoteList(int promoteBy, const wxRichTextRange& range, const wxString& listStyleName,
                                          int flags, int specifiedLevel)
{
    wxRichTextStyleSheet* sheet = m_buffer ? m_buffer->GetStyleSheet() : nullptr;
    if (!sheet)
        return false;
    return PromoteList(promoteBy, range, FindListStyle(sheet, listStyleName), flags, specifiedLevel);
}

bool wxAutomaticStylesHelper::DoNumberList(const wxRichTextRange& range, const wxRichTextRange& promotionRange,
                                           int promoteBy, wxRichTextListStyleDefinition* definition, int flags,
                                           int startFrom, int specifiedLevel)
{
    wxRichTextStyleSheet* sheet = m_buffer ? m_buffer->GetStyleSheet() : nullptr;
    if (!sheet)
        return false;
    // Each level has a counter holding the last number given. A startFrom of 5 stores 4, so the
    // level's first paragraph gets 5. With startFrom -1, renumbering stores 0 and begins at 1;
    // without it, the first paragraph's own number, or 1 if it has none, sets the count.
    const bool renumber = (flags & wxRICHTEXT_SETSTYLE_RENUMBER) != 0;
    // -1: the level's next paragraph keeps the number it has.
    std::vector<int> counters(LEVELS, startFrom != -1 ? startFrom - 1 : renumber ? 0 : -1);
    // Until a first list paragraph is met there is no level to compare with, so a range that
    // begins at a deeper level still honours startFrom.
    int current = -1;
    wxRichTextAction* action = NewAction(_("Renumber List"), range, flags);
    ForEachParagraph(*m_buffer, range.GetStart(), range.GetEnd(), [&](wxRichTextParagraph* original) {
        const wxRichTextAttr& before = original->GetAttributes();
        wxRichTextListStyleDefinition* list = definition;
        if (!list && !before.GetListStyleName().empty())
            list = FindListStyle(sheet, before.GetListStyleName());
        // Paragraphs without a list leave counters and level alone, so the numbering runs on
        // across them.
        if (!list)
            return;
        int level = ClampLevel(specifiedLevel != -1 ? specifiedLevel : LevelOf(before, list));
        const bool promoted = promoteBy != 0 && !original->GetRange().IsOutside(promotionRange);
        // Promotion moves outwards: by 1, level 2 becomes level 1. The clamp keeps the result a
        // valid index into the counters.
        if (promoted)
            level = ClampLevel(level - promoteBy);
        // Going deeper restarts the levels entered, while coming back out continues the outer
        // count. Renumbered from 1, paragraphs at levels 0, 1, 1, 0, 1 get 1, 1, 2, 2, 1.
        if (current != -1 && level > current) {
            for (int deeper = current + 1; deeper <= level; ++deeper)
                counters[deeper] = 0;
        }
        current = level;
        const int number = counters[current] != -1    ? counters[current] + 1
                           : before.HasBulletNumber() ? before.GetBulletNumber()
                                                      : 1;
        counters[current] = number;

        wxRichTextParagraph* paragraph = Editable(action, original);
        wxRichTextParagraphStyleDefinition* style =
            NamesParagraphStyle(before) ? FindParagraphStyle(sheet, before.GetParagraphStyleName()) : nullptr;
        wxRichTextAttr attr = style ? Merged(style, sheet) : before;
        const wxRichTextAttr levelStyle = list->GetCombinedStyleForLevel(level, sheet);
        wxRichTextApplyStyle(attr, levelStyle);
        // The counters advance for every list paragraph, but the computed number is written just
        // for promoted or renumbered ones. The others get their own number back, or lose one that
        // the styles brought in.
        if (promoted || renumber)
            attr.SetBulletNumber(number);
        else if (before.HasBulletNumber())
            attr.SetBulletNumber(before.GetBulletNumber());
        else
            attr.RemoveFlag(wxTEXT_ATTR_BULLET_NUMBER);
        attr.SetListStyleName(list->GetName());
        attr.SetOutlineLevel(level);
        // Outline bullets show the whole path: counters of 2, 1 and 3 at level 2 give "2.1.3".
        if (levelStyle.GetBulletStyle() & wxTEXT_ATTR_BULLET_STYLE_OUTLINE) {
            wxString text;
            for (int outer = 0; outer <= current; ++outer)
                text += wxString::Format(outer == 0 ? "%d" : ".%d", counters[outer]);
            attr.SetBulletText(text);
        }
        paragraph->SetAttributes(attr);
    });
    Finish(action, false, sheet);
    return true;
}

wxRichTextRange wxAutomaticStylesHelper::FindRangeForList(long position, bool& isNumbered) const
{
    wxRichTextParagraph* found = m_buffer ? m_buffer->GetParagraphAtPosition(position, false) : nullptr;
    // Without a list at the position the range is -1 to -1 and isNumbered keeps the caller's
    // value.
    if (!found || !HasListStyle(found->GetAttributes()))
        return wxRichTextRange(-1, -1);
    const wxString listName = found->GetAttributes().GetListStyleName();
    // Numbering is judged by the paragraph at the position alone, not by the rest of the list.
    isNumbered = found->GetAttributes().HasBulletNumber();
    auto sameList = [&listName](const wxRichTextParagraph* paragraph) {
        const wxRichTextAttr& attr = paragraph->GetAttributes();
        return HasListStyle(attr) && attr.GetListStyleName() == listName;
    };
    // The farthest paragraph of the list one way, before a paragraph of another list or
    // of none; other objects are passed over.
    auto farthest = [&](wxRichTextObjectList::compatibility_iterator node, bool forward) {
        // Starting from the found paragraph makes it the answer when the neighbour already belongs
        // elsewhere or there is none.
        wxRichTextParagraph* last = found;
        for (; node; node = forward ? node->GetNext() : node->GetPrevious()) {
            auto* paragraph = dynamic_cast<wxRichTextParagraph*>(node->GetData());
            if (!paragraph)
                continue;
            if (!sameList(paragraph))
                break;
            last = paragraph;
        }
        return last;
    };
    const wxRichTextObjectList::compatibility_iterator at = m_buffer->GetChildren().Find(found);
    // A paragraph that is not a direct child of the buffer has no neighbours to walk through here,
    // so its own range is returned.
    if (!at)
        return found->GetRange();
    // The end is the last paragraph's own end position, not one past it.
    return wxRichTextRange(farthest(at->GetPrevious(), false)->GetRange().GetStart(),
                           farthest(at->GetNext(), true)->GetRange().GetEnd());
}
