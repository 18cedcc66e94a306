// A kind of special object: its name, default properties, the picture that stands for its
// objects in rich text, and what it writes or edits for an object. Concrete templates
// supply the operations marked pure.
#pragma once

#include "wbProperties.h"

#include <wx/arrstr.h>
#include <wx/bitmap.h>
#include <wx/object.h>
#include <wx/string.h>

class wxRichTextBuffer;
class wxRichTextCompositeObject;
class wxRichTextCtrl;
class wxRichTextObject;
class wxRichTextRange;
class wxRichTextSpecialObject;

class wxRichTextSpecialObjectTemplate : public wxObject
{
public:
    wxRichTextSpecialObjectTemplate() { Init(); }
    ~wxRichTextSpecialObjectTemplate() override = default;
    wxRichTextSpecialObjectTemplate(const wxRichTextSpecialObjectTemplate&) = delete;
    wxRichTextSpecialObjectTemplate& operator=(const wxRichTextSpecialObjectTemplate&) = delete;

    void Init() { m_int = 0; }
    void Copy(const wxRichTextSpecialObjectTemplate& other);

    // A new default property, appended; a property of that name already there goes and
    // its value stays with the new one.
    wbProperty* AddProperty(const wxString& name, const wxString& defaultValue, const wxString& text);

    virtual wxRichTextSpecialObjectTemplate* Clone() const = 0;
    // Writes the template's picture into the control at the range's start, linked to the
    // object's URL.
    virtual bool InsertImage(wxRichTextCtrl* control, const wxRichTextRange& range, wxRichTextSpecialObject& object);
    virtual bool AppendImage(wxRichTextCompositeObject* composite, wxRichTextSpecialObject& object);
    virtual bool InsertImage(wxRichTextCompositeObject* composite, wxRichTextSpecialObject& object,
                             wxRichTextObject* before);
    // Reserved for concrete templates; nothing in the add-on calls it.
    virtual bool ReservedOperation1() = 0;
    // Lets the user make or change an object at the range; url is the object found there,
    // or empty for a new one.
    virtual bool EditObject(wxRichTextCtrl* control, const wxString& url, const wxRichTextRange& range) = 0;
    virtual int GetParseBehaviour(const wxRichTextSpecialObject& object, int outputKind) const;
    virtual bool CanGenerateHTML(const wxRichTextSpecialObject& object) const;
    virtual bool CanGenerateODT(const wxRichTextSpecialObject& object) const;
    virtual bool CanGenerateText(const wxRichTextSpecialObject& object) const;
    virtual wxString GenerateHTMLStart(const wxRichTextSpecialObject& object, int kind, wxRichTextBuffer* buffer);
    virtual wxString GenerateHTMLEnd(const wxRichTextSpecialObject& object, int kind);
    virtual wxString GenerateODTStart(const wxRichTextSpecialObject& object, int kind, wxRichTextBuffer* buffer);
    virtual wxString GenerateODTEnd(const wxRichTextSpecialObject& object, int kind);
    virtual wxString GenerateTextStart(const wxRichTextSpecialObject& object, int kind);
    virtual wxString GenerateTextEnd(const wxRichTextSpecialObject& object, int kind);
    virtual bool GetBookmarks(const wxRichTextSpecialObject& object, wxArrayString& bookmarks);
    virtual bool GetReferencePropertyNames(const wxRichTextSpecialObject& object, wxArrayString& names);
    virtual bool ShowPropertyEditorOnLeftClick(const wxRichTextSpecialObject& object) const;
    // Reserved for concrete templates; nothing in the add-on calls it.
    virtual bool ReservedOperation2() = 0;

    const wxString& GetName() const { return m_name; }
    void SetName(const wxString& name) { m_name = name; }
    const wxString& GetText1() const { return m_text1; }
    const wxString& GetText2() const { return m_text2; }
    void SetTexts(const wxString& text1, const wxString& text2)
    {
        m_text1 = text1;
        m_text2 = text2;
    }
    wbProperties& GetProperties() { return m_properties; }
    const wbProperties& GetProperties() const { return m_properties; }
    const wxBitmap& GetBitmap() const { return m_bitmap; }
    void SetBitmap(const wxBitmap& bitmap) { m_bitmap = bitmap; }

private:
    wxString m_name;
    wxString m_text1;
    wxString m_text2;
    wbProperties m_properties;
    wxBitmap m_bitmap;
    int m_int = 0;

    wxDECLARE_ABSTRACT_CLASS(wxRichTextSpecialObjectTemplate);
};
