/*
 * Gives locked objects a grey background while they are drawn, without changing their stored
 * attributes. HasVirtualAttributes and GetVirtualAttributes both rest on IsLocked, so they agree
 * on every object. The subobject and text hooks answer zero or false and so add nothing to the
 * drawing.
 */
#include "wxRichTextEnhancedDrawingHandler.h"

wxRichTextEnhancedDrawingHandler::wxRichTextEnhancedDrawingHandler()
    : wxRichTextDrawingHandler(wxT("enhanceddrawing")), m_lock_background(220, 220, 220)
{
}

wxRichTextEnhancedDrawingHandler::~wxRichTextEnhancedDrawingHandler() = default;

bool wxRichTextEnhancedDrawingHandler::IsLocked(const wxRichTextObject* object)
{
    // The property's presence alone counts: an object whose "Lock" holds false is still locked.
    // Null is not locked.
    return object && object->GetProperties().HasProperty(LOCK_PROPERTY);
}

bool wxRichTextEnhancedDrawingHandler::HasVirtualAttributes(wxRichTextObject* obj) const
{
    return IsLocked(obj);
}

bool wxRichTextEnhancedDrawingHandler::GetVirtualAttributes(wxRichTextAttr& attr, wxRichTextObject* obj) const
{
    if (!IsLocked(obj))
        return false;
    attr.SetBackgroundColour(m_lock_background);
    return true;
}

int wxRichTextEnhancedDrawingHandler::GetVirtualSubobjectAttributesCount(wxRichTextObject*) const
{
    return 0;
}

int wxRichTextEnhancedDrawingHandler::GetVirtualSubobjectAttributes(wxRichTextObject*, wxArrayInt&,
                                                                    wxRichTextAttrArray&) const
{
    return 0;
}

bool wxRichTextEnhancedDrawingHandler::HasVirtualText(const wxRichTextPlainText*) const
{
    return false;
}

bool wxRichTextEnhancedDrawingHandler::GetVirtualText(const wxRichTextPlainText*, wxString&) const
{
    return false;
}
