// Draws objects that carry the "Lock" property on a light grey background.
#pragma once

#include <wx/colour.h>
#include <wx/richtext/richtextbuffer.h>

class wxRichTextEnhancedDrawingHandler : public wxRichTextDrawingHandler
{
public:
    wxRichTextEnhancedDrawingHandler();
    ~wxRichTextEnhancedDrawingHandler() override;

    // The property that marks content the user can neither delete nor split.
    static constexpr const wxChar* LOCK_PROPERTY = wxT("Lock");
    static bool IsLocked(const wxRichTextObject* object);

    bool HasVirtualAttributes(wxRichTextObject* obj) const override;
    bool GetVirtualAttributes(wxRichTextAttr& attr, wxRichTextObject* obj) const override;
    int GetVirtualSubobjectAttributesCount(wxRichTextObject* obj) const override;
    int GetVirtualSubobjectAttributes(wxRichTextObject* obj, wxArrayInt& positions,
                                      wxRichTextAttrArray& attributes) const override;
    bool HasVirtualText(const wxRichTextPlainText* obj) const override;
    bool GetVirtualText(const wxRichTextPlainText* obj, wxString& text) const override;

private:
    wxColour m_lock_background;
};
