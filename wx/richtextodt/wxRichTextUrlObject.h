// A rich-text item whose URL describes an object: "object:" followed by named properties
// such as its template ("type") and its link target ("URL").
#pragma once

#include "wbProperties.h"

#include <wx/object.h>
#include <wx/string.h>

class wxRichTextSpecialObjectTemplate;
class wxRichTextSpecialObjectTemplates;

class wxRichTextSpecialObject : public wxObject
{
public:
    // Parses the URL; the object is valid when it began with "object:" and read cleanly.
    explicit wxRichTextSpecialObject(const wxString& url = wxString());
    wxRichTextSpecialObject(const wxRichTextSpecialObject& other);
    wxRichTextSpecialObject& operator=(const wxRichTextSpecialObject& other);

    void Init();
    void Copy(const wxRichTextSpecialObject& other);

    // Reads the entries of text, or of the object's own URL when text is empty, into the
    // properties; entries read before a fault stay.
    bool Parse(const wxString& text = wxString());
    // "object:" and every property as name='value', separated by ";". An object with a type
    // but no "type" property gets one first.
    wxString CreateURL();

    // Gives the object the template's properties (keeping the values it has), its name as
    // type and its texts.
    bool ApplyTemplate(wxRichTextSpecialObjectTemplate* objectTemplate);
    // Applies the template of that name, or of the object's type when name is empty; an
    // object without such a template becomes invalid.
    bool FindAndApplyTemplate(const wxRichTextSpecialObjectTemplates& templates, const wxString& name = wxString());

    // The link target of a run's URL: an object URL's "URL" property (empty when it has
    // none), any other URL unchanged.
    static wxString GetActualURL(const wxString& url);
    // The run's URL with a new link target: an object URL keeps its object and changes its
    // "URL" property; any other URL becomes the target.
    static wxString SetActualURL(const wxString& url, const wxString& target);

    void SetProperty(const wxString& name, long value);
    // The property's leading decimal digits (with blanks and a sign); 0 when there are none.
    long GetPropertyLong(const wxString& name) const;

    bool IsValid() const { return m_valid; }
    const wxString& GetURL() const { return m_url; }
    const wxString& GetType() const { return m_type; }
    void SetType(const wxString& type) { m_type = type; }
    const wxString& GetText1() const { return m_text1; }
    const wxString& GetText2() const { return m_text2; }
    wbProperties& GetProperties() { return m_properties; }
    const wbProperties& GetProperties() const { return m_properties; }
    wxRichTextSpecialObjectTemplate* GetTemplate() const { return m_template; }

private:
    bool m_valid = true;
    wxString m_url;
    wxString m_type;
    wxString m_text1;
    wxString m_text2;
    wbProperties m_properties;
    wxRichTextSpecialObjectTemplate* m_template = nullptr;
    int m_int1 = 0;
    int m_int2 = 0;

    wxDECLARE_CLASS(wxRichTextSpecialObject);
};
