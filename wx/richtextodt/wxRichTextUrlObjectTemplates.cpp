#include "wxRichTextUrlObjectTemplates.h"

#include "wxRichTextUrlObject.h"
#include "wxRichTextUrlObjectTemplate.h"

#include <wx/richtext/richtextctrl.h>

wxIMPLEMENT_CLASS(wxRichTextSpecialObjectTemplates, wxObject);

wxRichTextSpecialObjectTemplates::~wxRichTextSpecialObjectTemplates()
{
    Clear();
}

void wxRichTextSpecialObjectTemplates::Add(wxRichTextSpecialObjectTemplate* objectTemplate)
{
    m_templates.push_back(objectTemplate);
}

wxRichTextSpecialObjectTemplate* wxRichTextSpecialObjectTemplates::FindObjectTemplate(const wxString& name) const
{
    for (wxRichTextSpecialObjectTemplate* objectTemplate : m_templates) {
        if (objectTemplate->GetName() == name)
            return objectTemplate;
    }
    return nullptr;
}

bool wxRichTextSpecialObjectTemplates::InsertObject(wxRichTextCtrl* control, const wxString& name)
{
    wxRichTextSpecialObjectTemplate* objectTemplate = FindObjectTemplate(name);
    if (!objectTemplate)
        return false;
    const long caret = control->GetInsertionPoint();
    const wxRichTextRange range =
        control->HasSelection() ? control->GetSelectionRange() : wxRichTextRange(caret, caret);
    wxString url;
    wxRichTextAttr style;
    if (control->GetStyle(range.GetStart(), style) && style.HasURL() && style.GetURL().StartsWith("object:")) {
        const wxRichTextSpecialObject existing(style.GetURL());
        if (existing.GetType() == objectTemplate->GetName())
            url = style.GetURL();
    }
    return objectTemplate->EditObject(control, url, range);
}

void wxRichTextSpecialObjectTemplates::Copy(const wxRichTextSpecialObjectTemplates& other)
{
    Clear();
    for (const wxRichTextSpecialObjectTemplate* objectTemplate : other.m_templates)
        m_templates.push_back(objectTemplate->Clone());
}

void wxRichTextSpecialObjectTemplates::Clear()
{
    for (wxRichTextSpecialObjectTemplate* objectTemplate : m_templates)
        delete objectTemplate;
    m_templates.clear();
}
