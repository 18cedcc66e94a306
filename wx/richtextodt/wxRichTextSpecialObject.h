// A rich-text item whose URL describes an object: "object:" followed by named properties
// such as its template ("type") and its link target ("URL").
#pragma once

#include "wbProperties.h"

#include <wx/object.h>
#include <wx/string.h>

class wxRichTextSpecialObjectTemplate;

class wxRichTextSpecialObject : public wxObject
{
public:
    // Parses the URL; the object is valid when it began with "object:" and read cleanly.
    explicit wxRichTextSpecialObject(const wxString& url);

    void Init();

    // Reads the entries of text, or of the object's own URL when text is empty, into the
    // properties; entries read before a fault stay.
    bool Parse(const wxString& text = wxString());

    bool IsValid() const { return m_valid; }
    const wxString& GetType() const { return m_type; }
    wbProperties& GetProperties() { return m_properties; }

    // The link target of a run's URL: an object URL's "URL" property (empty when it has
    // none), any other URL unchanged.
    static wxString GetActualURL(const wxString& url);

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
