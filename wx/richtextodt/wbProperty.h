// One named value of the rich-text add-on's property model, with its descriptive fields.
#pragma once

#include <wx/arrstr.h>
#include <wx/object.h>
#include <wx/string.h>
#include <wx/variant.h>

class wbProperty : public wxObject
{
public:
    // A text property: its value is a string variant named name.
    wbProperty(const wxString& name, const wxString& value);
    ~wbProperty() override = default;

    wxString GetName() const { return m_value.GetName(); }
    const wxVariant& GetValue() const { return m_value; }
    void SetValue(const wxString& value);
    const wxString& GetDisplayName() const { return m_displayName; }

private:
    wxVariant m_value;
    wxString m_displayName;
    wxString m_text1;
    wxString m_styleGroup;
    wxString m_category;
    wxString m_text2;
    wxLongLong_t m_styleBits = 0;
    wxArrayString m_strings;
    wxString m_type;
    wxString m_minVersion;
    wxString m_maxVersion;
    bool m_visible = true;

    wxDECLARE_CLASS(wbProperty);
};
