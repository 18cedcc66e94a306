// Character and paragraph formatting through automatic styles, links of runs and special
// objects, the selection commands and the typing style.
#include "wxAutomaticStylesHelper.h"

#include "AutomaticStyleSupport.h"
#include "wxRichTextUrlObject.h"

#include <wx/intl.h>
#include <wx/richtext/richtextctrl.h>

using namespace autostyle;

namespace {

// A run's URL with this prefix describes a special object rather than a plain link; LinkRun relies
// on it to tell the two apart.
const wxString OBJECT_URL_PREFIX = "object:";

// Setting the URL also sets its flag, so the flag has to be removed after the string is emptied.
void ClearURL(wxRichTextAttr& attr)
{
    attr.SetURL(wxString());
    attr.RemoveFlag(wxTEXT_ATTR_URL);
}

// One SetStyle call: what is applied, how, and what the buffer's sheet gained.
class StylingPass
{
public:
    // Prepares what is the same for every paragraph and run of the call. The given attributes are
    // kept by reference and must outlive the pass; the applied ones are copied.
    StylingPass(wxAutomaticStylesHelper& helper, wxRichTextBuffer& buffer, wxRichTextStyleSheet* sheet,
                const wxRichTextAttr& given, const wxRichTextAttr& applied, int flags)
        : m_helper(helper), m_buffer(buffer), m_sheet(sheet), m_given(given), m_w(applied), m_flags(flags)
    {
        // Naming a paragraph or list style counts as a reset: existing automatic formatting is
        // then replaced instead of being merged with the new values.
        m_reset = NamesParagraphStyle(m_w) || HasListStyle(m_w) || (flags & wxRICHTEXT_SETSTYLE_RESET);
        m_remove = (flags & wxRICHTEXT_SETSTYLE_REMOVE) != 0;
        m_clearLinks = (flags & wxAutomaticStylesHelper::SETSTYLE_CLEAR_LINKS) != 0;
        // The named paragraph style goes over the given attributes and wins where both set a
        // value. For a removal it is not expanded, so that just the values the caller listed are
        // taken away.
        m_whole = m_w;
        if (!m_remove && NamesParagraphStyle(m_w)) {
            if (wxRichTextParagraphStyleDefinition* def = FindParagraphStyle(m_sheet, m_w.GetParagraphStyleName()))
                wxRichTextApplyStyle(m_whole, Merged(def, m_sheet));
        }
        // Runs get the character part alone, including what the paragraph style contributes.
        // Paragraph values left in would end up in automatic character styles.
        m_chars = wxRichTextAttr(static_cast<const wxTextAttr&>(m_whole));
        m_chars.SetFlags(m_whole.GetFlags() & CHARACTER_FLAGS_NO_URL);
        if (!m_remove) {
            if (NamesCharacterStyle(m_chars)) {
                if (wxRichTextCharacterStyleDefinition* def =
                        FindCharacterStyle(m_sheet, m_chars.GetCharacterStyleName()))
                    wxRichTextApplyStyle(m_chars, Merged(def, m_sheet));
            }
            // A character style may bring a URL with it. Links are settled run by run in LinkRun,
            // so it is dropped here.
            if (m_chars.HasURL())
                ClearURL(m_chars);
        }
    }

    // Attributes with paragraph values start this step by themselves, and the paragraphs-only flag
    // forces it. The characters-only flag rules it out, just as the paragraphs-only flag rules out
    // the character step; with both flags set neither step runs.
    bool RunsParagraphStep() const
    {
        return ((m_w.GetFlags() & PARAGRAPH_FLAGS) || (m_flags & wxRICHTEXT_SETSTYLE_PARAGRAPHS_ONLY)) &&
               !(m_flags & wxRICHTEXT_SETSTYLE_CHARACTERS_ONLY);
    }
    bool RunsCharacterStep() const
    {
        return !(m_flags & wxRICHTEXT_SETSTYLE_PARAGRAPHS_ONLY) &&
               ((m_w.GetFlags() & CHARACTER_FLAGS) || (m_flags & wxRICHTEXT_SETSTYLE_CHARACTERS_ONLY));
    }
    bool Created() const { return m_created; }

    void ParagraphStep(wxRichTextParagraph& paragraph);
    void CharacterStep(wxRichTextParagraph& paragraph, const wxRichTextRange& range);

private:
    // The list values of a paragraph, put back on top of its new style.
    struct ListValues
    {
        // These values are read before the paragraph is restyled, since SetAttributes replaces
        // them together with everything else.
        wxString name;
        // Null when the paragraph names no list or the sheet lacks it. A paragraph can therefore
        // count as being in a list and still have no definition.
        wxRichTextListStyleDefinition* definition = nullptr;
        bool inList = false;
        int level = 0;
        bool numbered = false;
        int number = 0;

        // Belongs after all styles are applied, so that the paragraph's own level and number win
        // over those of a style. The number is written back if the paragraph had one.
        void RestoreOn(wxRichTextAttr& attr) const
        {
            attr.SetListStyleName(name);
            attr.SetOutlineLevel(level);
            if (numbered)
                attr.SetBulletNumber(number);
        }
    };
    // Collects the list name, definition, level and number that the paragraph steps put back
    // later.
    ListValues ListValuesOf(const wxRichTextAttr& attr) const;
    // The level's combined style of the paragraph's list, put over the attributes with the
    // level's indent added to the given one.
    void ApplyLevel(wxRichTextAttr& attr, const ListValues& list, int indent) const;
    // Takes its values from m_whole, not from the attributes ParagraphStep works out, as a named
    // style is applied entire.
    void UserParagraphStyle(wxRichTextParagraph& paragraph, const ListValues& list);
    void AutomaticParagraphStyle(wxRichTextParagraph& paragraph, const wxRichTextAttr& p,
                                 wxRichTextParagraphStyleDefinition* style, const ListValues& list);
    void OtherParagraph(wxRichTextParagraph& paragraph, const wxRichTextAttr& p, wxString name,
                        wxRichTextParagraphStyleDefinition* style, const ListValues& list);

    void StyleRun(wxRichTextObject& run, const wxRichTextAttr& paragraph);
    void StyleRunOfAutomaticStyle(wxRichTextObject& run, const wxRichTextAttr& c, const wxRichTextAttr& paragraph,
                                  wxRichTextCharacterStyleDefinition* style);
    void StyleRunFrom(wxRichTextObject& run, const wxRichTextAttr& c, const wxRichTextAttr& shown,
                      const wxString& base);
    void LinkRun(wxRichTextObject& run, const wxString& oldURL, const wxString& newURL);

    wxRichTextAttr Basic() const { return m_buffer.GetBasicStyle(); }
    // Finds or adds the automatic style for these values on that base. The result for one call is
    // folded into m_created, which stays true once a style has been added.
    wxRichTextParagraphStyleDefinition* AutoParagraph(const wxRichTextAttr& attr, const wxString& base)
    {
        bool made = false;
        wxRichTextParagraphStyleDefinition* def =
            m_helper.FindOrCreateAutoParagraphStyle(m_sheet, attr, base, made, wxString());
        m_created = m_created || made;
        return def;
    }
    wxRichTextCharacterStyleDefinition* AutoCharacter(const wxRichTextAttr& attr, const wxString& base)
    {
        bool made = false;
        wxRichTextCharacterStyleDefinition* def =
            m_helper.FindOrCreateAutoCharacterStyle(m_sheet, attr, base, made, wxString());
        m_created = m_created || made;
        return def;
    }

    wxAutomaticStylesHelper& m_helper;
    wxRichTextBuffer& m_buffer;
    wxRichTextStyleSheet* m_sheet;
    // Kept beside m_w because SetStyle may have swapped an automatic style's name for its
    // formatting; LinkRun asks whether the caller itself passed a URL.
    const wxRichTextAttr& m_given;
    // The attributes to apply or, in a removal, to take away.
    wxRichTextAttr m_w;
    // The attributes with the named paragraph style merged in.
    wxRichTextAttr m_whole;
    // The character part of m_whole, without a link.
    wxRichTextAttr m_chars;
    int m_flags;
    bool m_reset = false;
    bool m_remove = false;
    bool m_clearLinks = false;
    bool m_created = false;
};

StylingPass::ListValues StylingPass::ListValuesOf(const wxRichTextAttr& attr) const
{
    ListValues list;
    list.name = attr.GetListStyleName();
    if (HasListStyle(attr))
        list.definition = FindListStyle(m_sheet, list.name);
    // Being in a list takes a bullet style as well as a list name, whereas the definition is
    // looked up by name alone. UserParagraphStyle goes by the former, the other paragraph steps by
    // the latter.
    list.inList = attr.HasBulletStyle() && HasListStyle(attr);
    list.level = attr.GetOutlineLevel();
    // Without a stored level the indent decides, provided that the list is known.
    if (!attr.HasOutlineLevel() && list.definition && list.inList)
        list.level = list.definition->FindLevelForIndent(attr.GetLeftIndent());
    list.level = ClampLevel(list.level);
    list.numbered = attr.HasBulletNumber();
    list.number = attr.GetBulletNumber();
    return list;
}

// The list must have a definition; callers check that. The indent is handed in because applying
// the level overwrites the one in the attributes: 40 from the paragraph and 100 from the level
// give 140.
void StylingPass::ApplyLevel(wxRichTextAttr& attr, const ListValues& list, int indent) const
{
    const wxRichTextAttr level = list.definition->GetCombinedStyleForLevel(list.level, m_sheet);
    wxRichTextApplyStyle(attr, level);
    SetLeftIndentOnly(attr, indent + level.GetLeftIndent());
}

// Chooses one of three ways. Attributes that name a style apply it whole; a paragraph with a known
// automatic style has that style reworked; the rest get a new automatic style on top of what they
// have. The list values are copied first, since each way may replace the paragraph's attributes.
void StylingPass::ParagraphStep(wxRichTextParagraph& paragraph)
{
    const wxRichTextAttr& own = paragraph.GetAttributes();
    const wxString name = NamesParagraphStyle(own) ? own.GetParagraphStyleName() : wxString();
    wxRichTextParagraphStyleDefinition* style = FindParagraphStyle(m_sheet, name);
    const ListValues list = ListValuesOf(own);
    wxRichTextAttr p = m_w;
    // For a removal, p is what remains of the style's own values, or of the paragraph's if it has
    // no style. Dropping the style name keeps the removal out of the branch for named styles.
    if (m_remove) {
        p = style ? style->GetStyle() : own;
        wxRichTextRemoveStyle(p, m_w);
        p.RemoveFlag(wxTEXT_ATTR_PARAGRAPH_STYLE_NAME);
    }
    if (NamesParagraphStyle(p))
        UserParagraphStyle(paragraph, list);
    else if (style && wxAutomaticStylesHelper::IsAutomaticStyle(name))
        AutomaticParagraphStyle(paragraph, p, style, list);
    else
        OtherParagraph(paragraph, p, name, style, list);
}

// A user paragraph style is applied whole; a list paragraph keeps its list values and
// gets the style's indent plus its level's.
void StylingPass::UserParagraphStyle(wxRichTextParagraph& paragraph, const ListValues& list)
{
    if (!list.inList) {
        paragraph.SetAttributes(m_whole);
        return;
    }
    wxRichTextAttr attr = m_whole;
    // The style's indent is set aside before the list goes on top. With 30 from the style and 100
    // from the level the paragraph ends at 130; when the list definition is gone, the 30 stands
    // alone.
    int indent = m_whole.GetLeftIndent();
    if (list.definition) {
        wxRichTextApplyStyle(attr, Merged(list.definition, m_sheet));
        wxRichTextApplyStyle(attr, list.definition->GetCombinedStyleForLevel(list.level, m_sheet));
        indent += attr.GetLeftIndent();
    }
    SetLeftIndentOnly(attr, indent);
    list.RestoreOn(attr);
    paragraph.SetAttributes(attr);
}

void StylingPass::AutomaticParagraphStyle(wxRichTextParagraph& paragraph, const wxRichTextAttr& p,
                                          wxRichTextParagraphStyleDefinition* style, const ListValues& list)
{
    const wxString base = style->GetBaseStyle();
    wxRichTextParagraphStyleDefinition* baseStyle = FindParagraphStyle(m_sheet, base);
    // Here x is what the automatic style itself adds, or nothing after a reset, and y is what the
    // paragraph would show without it: the basic style with the base style on top.
    wxRichTextAttr x = m_reset ? wxRichTextAttr() : style->GetStyle();
    wxRichTextAttr y = Basic();
    if (baseStyle)
        wxRichTextApplyStyle(y, Merged(baseStyle, m_sheet));
    // Nothing would be added or taken away, so the paragraph keeps its style and list untouched.
    if (x == p)
        return;
    if (m_remove)
        wxRichTextRemoveStyle(x, m_w);
    else
        wxRichTextApplyStyle(x, p);
    // List values have to leave x before a style is made from it, as they are applied again below.
    // An indent of 160 that includes a level's 100 is cut to 60; otherwise the 100 would be
    // counted twice.
    if (list.definition) {
        const wxRichTextAttr level = list.definition->GetCombinedStyleForLevel(list.level, m_sheet);
        if (x.HasLeftIndent() && HasListStyle(x) && level.GetLeftIndent() <= x.GetLeftIndent())
            SetLeftIndentOnly(x, x.GetLeftIndent() - level.GetLeftIndent());
        x.SetListStyleName(wxString());
        x.SetFlags(x.GetFlags() & WITHOUT_LIST);
    }
    if ((x.GetFlags() & ~wxTEXT_ATTR_PARAGRAPH_STYLE_NAME) == 0 || Shows(y, x)) {
        // Nothing is left that the base does not show: the paragraph falls back to it.
        if (!base.empty()) {
            // The name is set even if the sheet lacks the base style; the merged attributes
            // replace the rest when it is there.
            paragraph.GetAttributes().SetParagraphStyleName(base);
            if (baseStyle)
                paragraph.SetAttributes(Merged(baseStyle, m_sheet));
        } else {
            paragraph.SetAttributes(wxRichTextAttr());
        }
    } else {
        // The changed values become an automatic style on the same base, so the link to the user
        // style is kept.
        paragraph.SetAttributes(Merged(AutoParagraph(x, base), m_sheet));
    }
    // Whichever branch ran, the paragraph now carries no list. The list's style, the level and the
    // saved values go back in this order, so that the paragraph's own level and number come out on
    // top.
    if (list.definition) {
        wxRichTextAttr attr = Applied(paragraph.GetAttributes(), Merged(list.definition, m_sheet));
        ApplyLevel(attr, list, attr.GetLeftIndent());
        list.RestoreOn(attr);
        paragraph.SetAttributes(attr);
    }
}

// The name is taken by value because it may be replaced by the user style's name, which then
// serves as the base.
void StylingPass::OtherParagraph(wxRichTextParagraph& paragraph, const wxRichTextAttr& p, wxString name,
                                 wxRichTextParagraphStyleDefinition* style, const ListValues& list)
{
    // An automatic style that is gone: the paragraph goes back to the user style its name
    // began with, when that still exists.
    if (wxAutomaticStylesHelper::IsAutomaticStyle(name) && !style) {
        // A name such as "Quote +x" gives "Quote": the part before the plus sign, without the
        // trailing blank.
        const wxString user = name.BeforeFirst('+').Trim(true);
        style = FindParagraphStyle(m_sheet, user);
        name = style ? user : wxString();
        paragraph.GetAttributes().SetParagraphStyleName(name);
        // Setting an empty name still raises the flag, so it is cleared to leave the paragraph
        // without a named style.
        if (name.empty())
            paragraph.GetAttributes().RemoveFlag(wxTEXT_ATTR_PARAGRAPH_STYLE_NAME);
    }
    // What the paragraph shows now, on top of the basic style; compared below with what is wanted.
    const wxRichTextAttr x = Applied(Basic(), style ? Merged(style, m_sheet) : paragraph.GetAttributes());
    wxRichTextAttr z = p;
    // Asked before the list name is cleared: an indent is reduced by the level's just when it
    // arrived together with a list.
    const bool hadList = HasListStyle(z);
    z.SetListStyleName(wxString());
    z.SetFlags(z.GetFlags() & WITHOUT_LIST);
    if (list.definition && hadList && z.HasLeftIndent()) {
        const int levelIndent = list.definition->GetCombinedStyleForLevel(list.level, m_sheet).GetLeftIndent();
        if (levelIndent <= z.GetLeftIndent())
            SetLeftIndentOnly(z, z.GetLeftIndent() - levelIndent);
    }
    // Everything wanted is already visible, so no style is added to the sheet.
    if (Shows(x, z))
        return;
    paragraph.SetAttributes(Merged(AutoParagraph(z, name), m_sheet));
    if (list.definition) {
        wxRichTextAttr attr = Applied(paragraph.GetAttributes(), Merged(list.definition, m_sheet));
        ApplyLevel(attr, list, z.HasLeftIndent() ? z.GetLeftIndent() : 0);
        list.RestoreOn(attr);
        paragraph.SetAttributes(attr);
    }
}

// Cuts the paragraph's runs at both ends of the range, so that the objects from first to last
// cover just the selected text, and styles them one by one. A range that reaches beyond the
// paragraph is limited to it.
void StylingPass::CharacterStep(wxRichTextParagraph& paragraph, const wxRichTextRange& range)
{
    const wxRichTextRange own = paragraph.GetRange();
    const long start = std::max(range.GetStart(), own.GetStart());
    const long end = std::min(range.GetEnd(), own.GetEnd());
    wxRichTextObject* first = start == own.GetStart() && paragraph.GetChildCount() > 0
                                  ? paragraph.GetChildren().GetFirst()->GetData()
                                  : paragraph.SplitAt(start);
    // The end is inclusive, so the cut falls one position later. In a paragraph from 0 to 20, a
    // range of 5 to 9 is cut at 5 and at 10. If the cut would fall on the paragraph's end
    // position, the last object is taken without splitting.
    const long split = end == own.GetEnd() ? own.GetEnd() : end + 1;
    wxRichTextObject* last = nullptr;
    if (split == own.GetEnd())
        last = paragraph.GetChildCount() > 0 ? paragraph.GetChildren().GetLast()->GetData() : nullptr;
    else
        paragraph.SplitAt(split, &last);
    if (!first || !last)
        return;
    wxRichTextObjectList::compatibility_iterator node = paragraph.GetChildren().Find(first);
    if (!node)
        return;
    // Taken after the paragraph step, so runs are compared with the paragraph's new look.
    const wxRichTextAttr paragraphAttr = paragraph.GetAttributes();
    for (; node; node = node->GetNext()) {
        StyleRun(*node->GetData(), paragraphAttr);
        // The last object is styled before the walk stops, as it still belongs to the range.
        if (node->GetData() == last)
            break;
    }
}

// The link is taken off the run first, the formatting is settled without it, and LinkRun puts a
// link back at the end. That way a URL does not count as a difference in formatting and does not
// get into an automatic style.
void StylingPass::StyleRun(wxRichTextObject& run, const wxRichTextAttr& paragraph)
{
    const wxString oldURL = run.GetAttributes().HasURL() ? run.GetAttributes().GetURL() : wxString();
    // The old link stays unless the attributes carry one, which replaces it or, in a removal,
    // empties it.
    wxString newURL = oldURL;
    if (m_w.HasURL())
        newURL = m_remove ? wxString() : m_w.GetURL();
    ClearURL(run.GetAttributes());

    // What the run should get; for a removal, the run's own attributes less those to be taken
    // away.
    wxRichTextAttr c = m_chars;
    if (m_remove) {
        c = run.GetAttributes();
        wxRichTextRemoveStyle(c, m_chars);
    }
    if (!(c == run.GetAttributes())) {
        // No character values are left: a reset or removal strips the run bare, while a plain call
        // leaves its formatting alone.
        if (c.GetFlags() == 0) {
            if (m_reset || m_remove)
                run.SetAttributes(wxRichTextAttr());
        } else {
            const wxRichTextAttr& attr = run.GetAttributes();
            const wxString name = NamesCharacterStyle(attr) ? attr.GetCharacterStyleName() : wxString();
            wxRichTextCharacterStyleDefinition* style = FindCharacterStyle(m_sheet, name);
            if (style && wxAutomaticStylesHelper::IsAutomaticStyle(name)) {
                StyleRunOfAutomaticStyle(run, c, paragraph, style);
            } else if (style) {
                StyleRunFrom(run, c, Applied(Applied(Basic(), paragraph), Merged(style, m_sheet)), name);
            } else {
                // The automatic style is no longer in the sheet. Its name is dropped and not used
                // as a base; the run's direct attributes count as what it shows.
                if (wxAutomaticStylesHelper::IsAutomaticStyle(name)) {
                    run.GetAttributes().SetCharacterStyleName(wxString());
                    run.GetAttributes().RemoveFlag(wxTEXT_ATTR_CHARACTER_STYLE_NAME);
                }
                const wxString base = wxAutomaticStylesHelper::IsAutomaticStyle(name) ? wxString() : name;
                StyleRunFrom(run, c, Applied(Applied(Basic(), paragraph), run.GetAttributes()), base);
            }
        }
    }
    // This has to come last, because SetAttributes above replaces all of the run's attributes.
    if (!oldURL.empty() || m_remove || !newURL.empty())
        LinkRun(run, oldURL, newURL);
}

// Reworks the style's own values and looks for a style with the result. If the base, seen within
// this paragraph, already shows all of it, the run falls back to the base, or to no attributes
// when there is none.
void StylingPass::StyleRunOfAutomaticStyle(wxRichTextObject& run, const wxRichTextAttr& c,
                                           const wxRichTextAttr& paragraph, wxRichTextCharacterStyleDefinition* style)
{
    const wxString base = style->GetBaseStyle();
    wxRichTextCharacterStyleDefinition* baseStyle = FindCharacterStyle(m_sheet, base);
    wxRichTextAttr x = m_reset ? wxRichTextAttr() : style->GetStyle();
    wxRichTextAttr y = Applied(Basic(), paragraph);
    if (baseStyle)
        wxRichTextApplyStyle(y, Merged(baseStyle, m_sheet));
    if (x == c)
        return;
    // For a removal, c already is the remainder and replaces x; applying it over x would leave the
    // removed values in place.
    if (m_remove)
        x = c;
    else
        wxRichTextApplyStyle(x, c);
    if (Shows(y, x)) {
        if (base.empty()) {
            run.SetAttributes(wxRichTextAttr());
            return;
        }
        run.GetAttributes().SetCharacterStyleName(base);
        if (baseStyle)
            run.SetAttributes(Merged(baseStyle, m_sheet));
        return;
    }
    run.SetAttributes(Merged(AutoCharacter(x, base), m_sheet));
}

// A run of a user style or of none: an automatic style on that base, unless merging
// changes nothing that shows.
void StylingPass::StyleRunFrom(wxRichTextObject& run, const wxRichTextAttr& c, const wxRichTextAttr& shown,
                               const wxString& base)
{
    // A merge puts the new values over the run's own. After a reset c stands alone, and for a
    // removal c is already the remainder, so neither may be mixed with the old attributes.
    const bool merge = !m_reset && !m_remove;
    // Bold applied where the paragraph already shows bold, for instance, makes no new style.
    if (merge && Shows(shown, c))
        return;
    const wxRichTextAttr source = merge ? Applied(run.GetAttributes(), c) : c;
    run.SetAttributes(Merged(AutoCharacter(source, base), m_sheet));
}

// A special object keeps its object: its link is its "URL" property. Clearing links
// empties that property and keeps the object with all its other properties.
void StylingPass::LinkRun(wxRichTextObject& run, const wxString& oldURL, const wxString& newURL)
{
    // Reached when an object's link is changed, removed or cleared. If the call does not touch
    // links, newURL equals oldURL, still has the prefix, and is simply put back below. A new
    // object URL replaces the old object unless links are being cleared.
    if (oldURL.StartsWith(OBJECT_URL_PREFIX) && (!newURL.StartsWith(OBJECT_URL_PREFIX) || m_clearLinks)) {
        wxRichTextSpecialObject object(oldURL);
        object.GetProperties().SetProperty("URL", m_remove || m_clearLinks ? wxString() : newURL);
        // The run's URL holds the object's description, so it has to be built anew for the changed
        // property to take effect.
        run.GetAttributes().SetURL(object.CreateURL());
        return;
    }
    // StyleRun has already taken the URL off, so returning here leaves a plain run without a link.
    if ((m_remove && m_given.HasURL()) || m_clearLinks)
        return;
    if (!newURL.empty())
        run.GetAttributes().SetURL(newURL);
}

} // namespace

// Applies attributes to a range, end excluded, through automatic styles. Each paragraph is
// restyled before its runs, and one pass object gathers whether the sheet gained styles. False
// means that there is no buffer or no sheet, or comes from the buffer's own SetStyle.
bool wxAutomaticStylesHelper::SetStyle(const wxRichTextRange& range, const wxRichTextAttr& attributes, int flags)
{
    wxRichTextStyleSheet* sheet = m_buffer ? m_buffer->GetStyleSheet() : nullptr;
    if (!sheet)
        return false;
    // An automatic paragraph style in the attributes stands for its formatting, never for
    // its name.
    wxRichTextAttr w = attributes;
    if (NamesParagraphStyle(w) && IsAutomaticStyle(w.GetParagraphStyleName())) {
        // If the style is gone, the other given attributes stay and just the name is dropped.
        if (wxRichTextParagraphStyleDefinition* def = FindParagraphStyle(sheet, w.GetParagraphStyleName()))
            w = def->GetStyle();
        w.SetParagraphStyleName(wxString());
        w.RemoveFlag(wxTEXT_ATTR_PARAGRAPH_STYLE_NAME);
    }
    // A range of 5 to 10 becomes 5 to 9; from here on the end is included.
    const wxRichTextRange inner(range.GetStart(), range.GetEnd() - 1);
    // A named character style is applied by the buffer itself with a reset, so no automatic style
    // is made for it.
    if (NamesCharacterStyle(w))
        return m_buffer->SetStyle(inner, w, flags | wxRICHTEXT_SETSTYLE_RESET);

    StylingPass pass(*this, *m_buffer, sheet, attributes, w, flags);
    const bool paragraphs = pass.RunsParagraphStep();
    const bool characters = pass.RunsCharacterStep();
    wxRichTextAction* action = NewAction(_("Change Style"), inner, flags);
    for (auto node = m_buffer->GetChildren().GetFirst(); node; node = node->GetNext()) {
        auto* original = dynamic_cast<wxRichTextParagraph*>(node->GetData());
        if (!original || original->GetChildCount() == 0)
            continue;
        if (original->GetRange().GetStart() > inner.GetEnd())
            break;
        if (original->GetRange().GetEnd() < inner.GetStart())
            continue;
        // The steps change the paragraph that Editable returns; the original serves for the range
        // tests.
        wxRichTextParagraph* paragraph = Editable(action, original);
        // The paragraph goes first, since runs are judged against the attributes it ends up with.
        if (paragraphs)
            pass.ParagraphStep(*paragraph);
        // If the range begins at the paragraph's end position, it touches no text there, and no
        // run is restyled.
        if (characters && paragraph->GetRange().GetEnd() != inner.GetStart())
            pass.CharacterStep(*paragraph, inner);
    }
    Finish(action, pass.Created(), sheet);
    return true;
}

wxRichTextRange wxAutomaticStylesHelper::GetSelectionOrParagraphRange() const
{
    if (!m_ctrl)
        return wxRICHTEXT_NONE;
    if (m_ctrl->HasSelection())
        return m_ctrl->GetSelectionRange();
    // The caret stands before the next character, hence the one added to it; at the start of the
    // text it is -1, which gives position 0. The end is raised by one as well, because SetStyle
    // leaves the end out.
    if (wxRichTextParagraph* paragraph = m_buffer->GetParagraphAtPosition(m_ctrl->GetCaretPosition() + 1, false))
        return wxRichTextRange(paragraph->GetRange().GetStart(), paragraph->GetRange().GetEnd() + 1);
    return wxRichTextRange(0, 0);
}

bool wxAutomaticStylesHelper::ApplyToSelection(const wxRichTextAttr& attributes, int flags)
{
    if (!m_buffer || !m_ctrl)
        return false;
    return SetStyle(GetSelectionOrParagraphRange(), attributes, flags);
}

bool wxAutomaticStylesHelper::ApplyToSelection(const wxRichTextRange& range, const wxRichTextAttr& attributes,
                                               int flags)
{
    return SetStyle(range, attributes, flags);
}

// Prepares the style for text typed next at the caret. True means that the attributes already show
// there; after a new default style has been set the result is false, as it is when there is a
// selection or no sheet.
bool wxAutomaticStylesHelper::SetAndShowDefaultStyle(const wxRichTextAttr& attributes)
{
    wxRichTextStyleSheet* sheet = m_ctrl ? m_ctrl->GetBuffer().GetStyleSheet() : nullptr;
    if (!sheet || m_ctrl->HasSelection())
        return false;
    const long position = m_ctrl->GetAdjustedCaretPosition(m_ctrl->GetCaretPosition());
    wxRichTextAttr uncombined;
    // The flags ask for all character values of the text at the caret.
    uncombined.SetFlags(CHARACTER_FLAGS);
    if (!m_ctrl->GetUncombinedStyle(position, uncombined))
        return false;
    wxRichTextAttr shown;
    m_ctrl->GetStyle(position, shown);
    // A default style that is already pending counts as shown, because typed text would get it.
    wxRichTextApplyStyle(shown, m_ctrl->GetDefaultStyleEx());
    if (Shows(shown, attributes))
        return true;

    wxRichTextAttr typed;
    // From the pending default style, just the values that differ from the text at the caret are
    // taken; the new attributes then go on top.
    wxRichTextApplyStyle(typed, m_ctrl->GetDefaultStyleEx(), &uncombined);
    wxRichTextApplyStyle(typed, attributes);
    const wxString name = NamesCharacterStyle(uncombined) ? uncombined.GetCharacterStyleName() : wxString();
    wxRichTextCharacterStyleDefinition* style = FindCharacterStyle(sheet, name);
    // With no style or an automatic one, the new style must hold the text's own values as well as
    // the typed ones. On a user style the typed values are enough, as the base supplies the rest.
    wxRichTextAttr source = Applied(uncombined, typed);
    wxString base;
    if (style && !IsAutomaticStyle(name)) {
        source = typed;
        base = name;
    } else if (style) {
        base = style->GetBaseStyle();
    }
    bool created = false;
    wxRichTextCharacterStyleDefinition* def = FindOrCreateAutoCharacterStyle(sheet, source, base, created, wxString());
    m_ctrl->SetDefaultStyle(def->GetStyle());
    // Ties the default style to the present caret position, where it is to show.
    m_ctrl->SetCaretPositionForDefaultStyle(m_ctrl->GetCaretPosition());
    // Listeners are told just when the sheet gained a style; one that was found again changes
    // nothing in it.
    if (created)
        SendStyleSheetChanged(sheet);
    return false;
}
