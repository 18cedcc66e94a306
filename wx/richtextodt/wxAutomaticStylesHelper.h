// Names direct formatting: every formatted paragraph and text run of a buffer gets an
// automatic style (a name holding "+") in the buffer's style sheet, so that a document
// format without anonymous formatting can refer to it.
#pragma once

#include <wx/arrstr.h>
#include <wx/richtext/richtextbuffer.h>
#include <wx/richtext/richtextstyles.h>
#include <wx/string.h>

class wxRichTextCtrl;

class wxAutomaticStylesHelper
{
public:
    // On a control and its own buffer.
    explicit wxAutomaticStylesHelper(wxRichTextCtrl* ctrl);
    // On a buffer and the control that shows it, when there is one.
    explicit wxAutomaticStylesHelper(wxRichTextBuffer* buffer);
    virtual ~wxAutomaticStylesHelper() = default;

    // The helper's own flag beside the toolkit's set-style flags: the range loses its links
    // (a special object keeps its object and loses its "URL" property).
    static const int SETSTYLE_CLEAR_LINKS = 0x100;

    // Formats the range (end excluded) so that no formatting stays anonymous: paragraphs and
    // runs get automatic styles based on the user styles they had. Attributes naming a
    // character style are handed to the toolkit. False without a buffer or a sheet.
    virtual bool SetStyle(const wxRichTextRange& range, const wxRichTextAttr& attributes,
                          int flags = wxRICHTEXT_SETSTYLE_WITH_UNDO);
    // Puts the paragraphs of the range (end excluded) into the list style, their formatting
    // kept in automatic styles; a null definition takes them out of their lists.
    virtual bool SetListStyle(const wxRichTextRange& range, wxRichTextListStyleDefinition* definition,
                              int flags = wxRICHTEXT_SETSTYLE_WITH_UNDO, int startFrom = 1, int specifiedLevel = -1);
    // False when the sheet has no list style of that name.
    virtual bool SetListStyle(const wxRichTextRange& range, const wxString& listStyleName,
                              int flags = wxRICHTEXT_SETSTYLE_WITH_UNDO, int startFrom = 1, int specifiedLevel = -1);
    virtual bool ClearListStyle(const wxRichTextRange& range, int flags = wxRICHTEXT_SETSTYLE_WITH_UNDO);
    // Numbers the list paragraphs of the range (end included).
    virtual bool NumberList(const wxRichTextRange& range, wxRichTextListStyleDefinition* definition = nullptr,
                            int flags = wxRICHTEXT_SETSTYLE_WITH_UNDO, int startFrom = 1, int specifiedLevel = -1);
    // An empty or unknown name numbers each paragraph in its own list style.
    virtual bool NumberList(const wxRichTextRange& range, const wxString& listStyleName,
                            int flags = wxRICHTEXT_SETSTYLE_WITH_UNDO, int startFrom = 1, int specifiedLevel = -1);
    // Moves the list paragraphs of the range (end included) promoteBy levels towards level
    // 0 (deeper when negative) and numbers them.
    virtual bool PromoteList(int promoteBy, const wxRichTextRange& range,
                             wxRichTextListStyleDefinition* definition = nullptr,
                             int flags = wxRICHTEXT_SETSTYLE_WITH_UNDO, int specifiedLevel = -1);
    virtual bool PromoteList(int promoteBy, const wxRichTextRange& range, const wxString& listStyleName,
                             int flags = wxRICHTEXT_SETSTYLE_WITH_UNDO, int specifiedLevel = -1);
    virtual bool DoNumberList(const wxRichTextRange& range, const wxRichTextRange& promotionRange, int promoteBy,
                              wxRichTextListStyleDefinition* definition, int flags = wxRICHTEXT_SETSTYLE_WITH_UNDO,
                              int startFrom = 1, int specifiedLevel = -1);
    // SetStyle on the control's selection, or else on the paragraph at the caret.
    virtual bool ApplyToSelection(const wxRichTextAttr& attributes, int flags = wxRICHTEXT_SETSTYLE_WITH_UNDO);
    virtual bool ApplyToSelection(const wxRichTextRange& range, const wxRichTextAttr& attributes,
                                  int flags = wxRICHTEXT_SETSTYLE_WITH_UNDO);
    // Makes the typing style at the caret show the attributes, through an automatic
    // character style; true only when they showed already. False without a control, with
    // a selection, or when the control's buffer has no sheet.
    virtual bool SetAndShowDefaultStyle(const wxRichTextAttr& attributes);

    // Gives every paragraph and run that carries formatting but names no style an
    // automatic style of the buffer's sheet; false without a buffer or a sheet. With the
    // toolkit's with-undo flag and a control, the change is one undoable action.
    virtual bool EnsureStylesAreNamed(int flags);

    // Gives every paragraph and run that names a style of the sheet that style's current
    // attributes, keeping list numbers, levels and links; true when a paragraph, list or
    // basic style was found. Makes no automatic styles.
    virtual bool ApplyStyleSheet(wxRichTextStyleSheet* styleSheet);

    // The name of a new automatic style: the hint, else the base, else "Current", then one
    // word per attribute set; " + Style" when that gave a name without "+".
    virtual wxString CreateAutoStyleName(const wxRichTextAttr& attributes, const wxString& baseStyleName,
                                         const wxString& nameHint);

    // An automatic style of the sheet with these attributes and base, made when there is
    // none; null without a sheet.
    wxRichTextParagraphStyleDefinition* FindOrCreateAutoParagraphStyle(wxRichTextStyleSheet* styleSheet,
                                                                       const wxRichTextAttr& attributes,
                                                                       const wxString& baseStyleName, bool& created,
                                                                       const wxString& nameHint);
    wxRichTextParagraphStyleDefinition* FindOrCreateAutoParagraphStyle(const wxRichTextAttr& attributes,
                                                                       const wxString& baseStyleName, bool& created,
                                                                       const wxString& nameHint);
    wxRichTextCharacterStyleDefinition* FindOrCreateAutoCharacterStyle(wxRichTextStyleSheet* styleSheet,
                                                                       const wxRichTextAttr& attributes,
                                                                       const wxString& baseStyleName, bool& created,
                                                                       const wxString& nameHint);
    wxRichTextCharacterStyleDefinition* FindOrCreateAutoCharacterStyle(const wxRichTextAttr& attributes,
                                                                       const wxString& baseStyleName, bool& created,
                                                                       const wxString& nameHint);

    static bool IsAutomaticStyle(const wxString& name) { return name.Contains("+"); }

    // Removes every paragraph and character style that no top-level paragraph or its runs
    // name, directly or as a base; list and box styles stay.
    static bool RemoveUnusedStyles(wxRichTextBuffer* buffer, wxRichTextStyleSheet* styleSheet);

    // The control's selection, else the paragraph at the caret (end + 1), else 0 to 0; the
    // null range without a control.
    wxRichTextRange GetSelectionOrParagraphRange() const;
    // The neighbouring paragraphs in the list style of the paragraph at the position (end
    // included); (-1, -1) when it is in no list. isNumbered: that paragraph has a number.
    wxRichTextRange FindRangeForList(long position, bool& isNumbered) const;

    wxRichTextCtrl* GetRichTextCtrl() const { return m_ctrl; }
    wxRichTextBuffer* GetBuffer() const { return m_buffer; }

protected:
    // A new undoable action on the buffer for the control, or null without undo.
    wxRichTextAction* NewAction(const wxString& name, const wxRichTextRange& range, int flags) const;
    // Adds copies of the paragraph to the action and answers the one to change; without an
    // action, the paragraph itself.
    static wxRichTextParagraph* Editable(wxRichTextAction* action, wxRichTextParagraph* paragraph);
    // Submits the action (when there is one) and says that the sheet changed when a style
    // was created.
    void Finish(wxRichTextAction* action, bool created, wxRichTextStyleSheet* sheet);
    void SendStyleSheetChanged(wxRichTextStyleSheet* sheet);

private:
    wxString UniqueName(wxRichTextStyleSheet* styleSheet, const wxString& name, bool paragraph) const;

    wxRichTextCtrl* m_ctrl = nullptr;
    wxRichTextBuffer* m_buffer = nullptr;
};

// The automatic style names that a control's text uses, each once.
class wxAutoStyleLists
{
public:
    // Both lists from the top-level paragraphs of the control's buffer and their runs;
    // without a control both stay empty.
    void GetAutoStyles(wxRichTextCtrl* control);
    // Adds the other's names that these lists lack, in the other's order.
    void Merge(const wxAutoStyleLists& other);
    void AddParagraphStyle(const wxString& name);
    void AddCharacterStyle(const wxString& name);

    wxArrayString m_paragraphStyles;
    wxArrayString m_characterStyles;
};
