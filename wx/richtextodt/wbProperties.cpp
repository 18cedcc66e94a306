#include "wbProperties.h"

wxIMPLEMENT_CLASS(wbProperties, wxObject);

wbProperties::~wbProperties()
{
    Clear();
}

wbProperty* wbProperties::FindProperty(const wxString& name) const
{
    for (wbProperty* property : m_properties) {
        if (property->GetName() == name)
            return property;
    }
    return nullptr;
}

wxString wbProperties::FindPropertyValueString(const wxString& name) const
{
    const wbProperty* property = FindProperty(name);
    return property ? property->GetValue().GetString() : wxString();
}

void wbProperties::SetProperty(const wxString& name, const wxString& value)
{
    wbProperty* property = FindProperty(name);
    if (!property) {
        property = new wbProperty(name, wxString());
        m_properties.push_back(property);
    }
    property->SetValue(value);
}

void wbProperties::Clear()
{
    for (wbProperty* property : m_properties)
        delete property;
    m_properties.clear();
}
