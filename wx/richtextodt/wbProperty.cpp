#include "wbProperty.h"

#include <wx/intl.h>

wxIMPLEMENT_CLASS(wbProperty, wxObject);

wbProperty::wbProperty(const wxString& name, const wxString& value)
    : m_value(value, name), m_displayName(wxGetTranslation(name))
{
}

void wbProperty::SetValue(const wxString& value)
{
    const wxString name = m_value.GetName();
    m_value = value;
    m_value.SetName(name);
}
