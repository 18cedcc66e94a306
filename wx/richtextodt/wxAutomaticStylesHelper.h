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

    // The styling commands. They are not built yet: each answers false and changes nothing.
    virtual bool SetStyle(const wxRichTextRange& range, const wxRichTextAttr& attributes, int flags);
    virtual bool SetListStyle(const wxRichTextRange& range, wxRichTextListStyleDefinition* definition, int flags,
                              int startFrom, int specifiedLevel);
    virtual bool SetListStyle(const wxRichTextRange& range, const wxString& listStyleName, int flags, int startFrom,
                              int specifiedLevel);
    virtual bool ClearListStyle(const wxRichTextRange& range, int flags);
    virtual bool NumberList(const wxRichTextRange& range, wxRichTextListStyleDefinition* definition, int flags,
                            int startFrom, int specifiedLevel);
    virtual bool NumberList(const wxRichTextRange& range, const wxString& listStyleName, int flags, int startFrom,
                            int specifiedLevel);
    virtual bool PromoteList(int promoteBy, const wxRichTextRange& range, wxRichTextListStyleDefinition* definition,
                             int flags, int specifiedLevel);
    virtual bool PromoteList(int promoteBy, const wxRichTextRange& range, const wxString& listStyleName, int flags,
                             int specifiedLevel);
    virtual bool DoNumberList(const wxRichTextRange& range, const wxRichTextRange& promotionRange, int promoteBy,
                              wxRichTextListStyleDefinition* definition, int flags, int startFrom, int specifiedLevel);
    virtual bool ApplyToSelection(const wxRichTextAttr& attributes, int flags);
    virtual bool ApplyToSelection(const wxRichTextRange& range, const wxRichTextAttr& attributes, int flags);
    virtual bool SetAndShowDefaultStyle(const wxRichTextAttr& attributes);

    // Gives every paragraph and run that carries formatting but names no style an
    // automatic style of the buffer's sheet; false without a buffer or a sheet. With the
    // toolkit's with-undo flag and a control, the change is one undoable action.
    virtual bool EnsureStylesAreNamed(int flags);

    // Not built yet: answers false and changes nothing.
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

    wxRichTextCtrl* GetRichTextCtrl() const { return m_ctrl; }
    wxRichTextBuffer* GetBuffer() const { return m_buffer; }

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
