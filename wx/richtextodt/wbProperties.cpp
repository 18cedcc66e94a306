#include "wbProperties.h"

#include <algorithm>
#include <memory>

wxIMPLEMENT_CLASS(wbProperties, wxObject);

wbProperties::~wbProperties()
{
    Clear();
}

wbProperty* wbProperties::AddProperty(wbProperty* property, const wxString& insertAfter)
{
    std::unique_ptr<wbProperty> replaced;
    const auto same = std::find_if(m_properties.begin(), m_properties.end(),
                                   [&](const wbProperty* p) { return p->GetName() == property->GetName(); });
    if (same != m_properties.end()) {
        replaced.reset(*same);
        m_properties.erase(same);
    }
    auto position = m_properties.end();
    if (!insertAfter.empty()) {
        const auto after = std::find_if(m_properties.begin(), m_properties.end(),
                                        [&](const wbProperty* p) { return p->GetName() == insertAfter; });
        if (after != m_properties.end())
            position = after + 1;
    }
    m_properties.insert(position, property);
    if (replaced)
        property->SetValue(replaced->GetValue());
    return property;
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
    return property ? property->GetValue().MakeString() : wxString();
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

void wbProperties::Copy(const wbProperties& other)
{
    for (const wbProperty* property : other.m_properties)
        AddProperty(new wbProperty(*property));
}
