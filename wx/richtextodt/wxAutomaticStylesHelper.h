// Names direct formatting: every formatted paragraph and text run of a buffer gets an
// automatic style (a name holding "+") in the buffer's style sheet, so that a document
// format without anonymous formatting can refer to it.
#pragma once

#include <wx/richtext/richtextbuffer.h>
#include <wx/richtext/richtextstyles.h>
#include <wx/string.h>

class wxRichTextCtrl;

class wxAutomaticStylesHelper
{
public:
    // Works on the buffer and on the control that shows it, when there is one.
    explicit wxAutomaticStylesHelper(wxRichTextBuffer* buffer);
    virtual ~wxAutomaticStylesHelper() = default;

    // Gives every paragraph and run that carries formatting but names no style an
    // automatic style of the buffer's sheet; false without a buffer or a sheet.
    virtual bool EnsureStylesAreNamed(int flags);

    // The name of a new automatic style: the hint, else the base, else "Current", then one
    // word per attribute set.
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

private:
    wxString UniqueName(wxRichTextStyleSheet* styleSheet, const wxString& name, bool paragraph) const;

    wxRichTextCtrl* m_ctrl = nullptr;
    wxRichTextBuffer* m_buffer = nullptr;
};
