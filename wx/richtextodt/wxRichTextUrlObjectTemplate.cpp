#include "wxRichTextUrlObjectTemplate.h"

#include "wxRichTextUrlObject.h"

#include <wx/richtext/richtextctrl.h>

wxIMPLEMENT_ABSTRACT_CLASS(wxRichTextSpecialObjectTemplate, wxObject);

namespace {

// What a picture of the template carries: the object's URL and nothing else.
wxRichTextAttr LinkOnly(const wxString& url)
{
    wxRichTextAttr attributes;
    attributes.SetURL(url);
    return attributes;
}

} // namespace

void wxRichTextSpecialObjectTemplate::Copy(const wxRichTextSpecialObjectTemplate& other)
{
    m_name = other.m_name;
    m_text1 = other.m_text1;
    m_text2 = other.m_text2;
    m_properties.Clear();
    m_properties.Copy(other.m_properties);
    m_bitmap = other.m_bitmap;
    m_int = other.m_int;
}

wbProperty* wxRichTextSpecialObjectTemplate::AddProperty(const wxString& name, const wxString& defaultValue,
                                                         const wxString& text)
{
    return m_properties.AddProperty(
        new wbProperty(text, wxVariant(defaultValue, name), wxString(), wxString(), wxString(), 0));
}

bool wxRichTextSpecialObjectTemplate::InsertImage(wxRichTextCtrl* control, const wxRichTextRange& range,
                                                  wxRichTextSpecialObject& object)
{
    if (!object.IsValid() || !m_bitmap.IsOk() || range == wxRICHTEXT_NONE)
        return false;
    const wxString url = object.CreateURL();
    if (url.empty())
        return false;
    const long start = range.GetStart();
    control->SelectNone();
    control->SetInsertionPoint(start);
    control->WriteImage(m_bitmap.ConvertToImage(), wxBITMAP_TYPE_PNG, wxRichTextAttr());
    control->SetStyle(wxRichTextRange(start, start + 1), LinkOnly(url));
    return true;
}

bool wxRichTextSpecialObjectTemplate::AppendImage(wxRichTextCompositeObject* composite, wxRichTextSpecialObject& object)
{
    return InsertImage(composite, object, nullptr);
}

bool wxRichTextSpecialObjectTemplate::InsertImage(wxRichTextCompositeObject* composite, wxRichTextSpecialObject& object,
                                                  wxRichTextObject* before)
{
    if (!object.IsValid() || !m_bitmap.IsOk())
        return false;
    const wxString url = object.CreateURL();
    if (url.empty())
        return false;
    auto* picture = new wxRichTextImage(m_bitmap.ConvertToImage(), composite);
    picture->SetAttributes(LinkOnly(url));
    if (before)
        composite->InsertChild(picture, before);
    else
        composite->AppendChild(picture);
    return true;
}

int wxRichTextSpecialObjectTemplate::GetParseBehaviour(const wxRichTextSpecialObject&, int) const
{
    return 0;
}

bool wxRichTextSpecialObjectTemplate::CanGenerateHTML(const wxRichTextSpecialObject&) const
{
    return false;
}

bool wxRichTextSpecialObjectTemplate::CanGenerateODT(const wxRichTextSpecialObject&) const
{
    return false;
}

bool wxRichTextSpecialObjectTemplate::CanGenerateText(const wxRichTextSpecialObject&) const
{
    return false;
}

wxString wxRichTextSpecialObjectTemplate::GenerateHTMLStart(const wxRichTextSpecialObject&, int, wxRichTextBuffer*)
{
    return wxString();
}

wxString wxRichTextSpecialObjectTemplate::GenerateHTMLEnd(const wxRichTextSpecialObject&, int)
{
    return wxString();
}

wxString wxRichTextSpecialObjectTemplate::GenerateODTStart(const wxRichTextSpecialObject&, int, wxRichTextBuffer*)
{
    return wxString();
}

wxString wxRichTextSpecialObjectTemplate::GenerateODTEnd(const wxRichTextSpecialObject&, int)
{
    return wxString();
}

wxString wxRichTextSpecialObjectTemplate::GenerateTextStart(const wxRichTextSpecialObject&, int)
{
    return wxString();
}

wxString wxRichTextSpecialObjectTemplate::GenerateTextEnd(const wxRichTextSpecialObject&, int)
{
    return wxString();
}

bool wxRichTextSpecialObjectTemplate::GetBookmarks(const wxRichTextSpecialObject&, wxArrayString&)
{
    return false;
}

bool wxRichTextSpecialObjectTemplate::GetReferencePropertyNames(const wxRichTextSpecialObject&, wxArrayString&)
{
    return false;
}

bool wxRichTextSpecialObjectTemplate::ShowPropertyEditorOnLeftClick(const wxRichTextSpecialObject&) const
{
    return true;
}
