/*
 * Keeps owned property pointers in a vector whose order is the order of the set; look-ups by name
 * walk it from the front. The typed getters convert what FindProperty gives them and never add
 * anything, while the setters go through FindOrCreateProperty and so create a missing name. Names
 * stay unique because AddProperty takes out a namesake first and FindOrCreateProperty appends only
 * after a failed look-up. A pointer handed out is valid until its property is deleted, which
 * replacement, Clear and RemoveHiddenProperties also do.
 */
#include "wbProperties.h"

#include <wx/longlong.h>

#include <algorithm>
#include <memory>

wxIMPLEMENT_CLASS(wbProperties, wxObject);

wbProperties::~wbProperties()
{
    Clear();
}

wbProperty* wbProperties::AddProperty(wbProperty* property, const wxString& insertAfter)
{
    // Keeps the replaced property alive until its value has been read below, then deletes it on
    // return. The property passed in must therefore not be in the set already.
    std::unique_ptr<wbProperty> replaced;
    const auto same = std::find_if(m_properties.begin(), m_properties.end(),
                                   [&](const wbProperty* p) { return p->GetName() == property->GetName(); });
    if (same != m_properties.end()) {
        replaced.reset(*same);
        m_properties.erase(same);
    }
    // The place is looked up only after the erase, which invalidates iterators. With A, B, C in
    // the set, a new A inserted after B gives B, A, C; without insertAfter it gives B, C, A.
    auto position = m_properties.end();
    if (!insertAfter.empty()) {
        const auto after = std::find_if(m_properties.begin(), m_properties.end(),
                                        [&](const wbProperty* p) { return p->GetName() == insertAfter; });
        if (after != m_properties.end())
            position = after + 1;
    }
    m_properties.insert(position, property);
    // The old value wins over the one the new property came with, so a definition can be renewed
    // without losing what was set.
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

wbProperty* wbProperties::FindPropertyByDisplayName(const wxString& displayName) const
{
    for (wbProperty* property : m_properties) {
        const wxString& shown = property->GetDisplayName().empty() ? property->GetName() : property->GetDisplayName();
        if (shown == displayName)
            return property;
    }
    return nullptr;
}

bool wbProperties::RemoveProperty(wbProperty* property)
{
    const auto found = std::find(m_properties.begin(), m_properties.end(), property);
    if (found == m_properties.end())
        return false;
    // Only the pointer leaves the vector; the object lives on and now belongs to the caller.
    m_properties.erase(found);
    return true;
}

void wbProperties::DeleteProperty(wbProperty* property)
{
    RemoveProperty(property);
    delete property;
}

void wbProperties::DeleteProperty(size_t index)
{
    // An index past the end is ignored.
    if (index < m_properties.size())
        DeleteProperty(m_properties[index]);
}

void wbProperties::DeleteProperty(const wxString& name)
{
    if (wbProperty* property = FindProperty(name))
        DeleteProperty(property);
}

wxVariant wbProperties::FindPropertyValue(const wxString& name) const
{
    const wbProperty* property = FindProperty(name);
    return property ? property->GetValue() : wxVariant(wxString(), wxString());
}

wxString wbProperties::FindPropertyValueString(const wxString& name) const
{
    const wbProperty* property = FindProperty(name);
    return property ? property->GetValue().MakeString() : wxString();
}

// The toolkit's typed accessors assert on a value that does not convert; a value read from
// a file may be any text, so a failed conversion gives the neutral value instead.
bool wbProperties::FindPropertyValueBool(const wxString& name) const
{
    const wbProperty* property = FindProperty(name);
    bool value = false;
    if (!property || !property->GetValue().Convert(&value))
        return false;
    return value;
}

wxLongLong_t wbProperties::FindPropertyValueLong(const wxString& name) const
{
    const wbProperty* property = FindProperty(name);
    // Conversion goes to the 64-bit type, so large values are not cut to the width of a long.
    wxLongLong value;
    if (!property || !property->GetValue().Convert(&value))
        return 0;
    return value.GetValue();
}

double wbProperties::FindPropertyValueDouble(const wxString& name) const
{
    const wbProperty* property = FindProperty(name);
    double value = 0.0;
    if (!property || !property->GetValue().Convert(&value))
        return 0.0;
    return value;
}

wbProperty* wbProperties::FindOrCreateProperty(const wxString& name)
{
    wbProperty* property = FindProperty(name);
    if (!property) {
        // The name is known to be absent, so the property can be appended without the namesake
        // check of AddProperty.
        property = new wbProperty(name, wxString());
        m_properties.push_back(property);
    }
    return property;
}

void wbProperties::SetProperty(const wxString& name, const wxString& value)
{
    FindOrCreateProperty(name)->SetValue(wxVariant(value));
}

void wbProperties::SetProperty(const wxString& name, wxLongLong_t value)
{
    // Stored as wxLongLong, the type that FindPropertyValueLong converts to.
    FindOrCreateProperty(name)->SetValue(wxVariant(wxLongLong(value)));
}

void wbProperties::SetProperty(const wxString& name, double value)
{
    FindOrCreateProperty(name)->SetValue(wxVariant(value));
}

void wbProperties::SetProperty(const wxString& name, bool value)
{
    FindOrCreateProperty(name)->SetValue(wxVariant(value));
}

void wbProperties::SetProperty(const wxString& name, const wxVariant& value)
{
    FindOrCreateProperty(name)->SetValue(value);
}

wxArrayString wbProperties::GetPropertyNames() const
{
    wxArrayString names;
    for (const wbProperty* property : m_properties)
        names.Add(property->GetName());
    return names;
}

void wbProperties::Clear()
{
    for (wbProperty* property : m_properties)
        delete property;
    m_properties.clear();
}

void wbProperties::Copy(const wbProperties& other)
{
    // Going through AddProperty means that a value already here survives: if x is 1 in this set
    // and 2 in the other, the copied x moves to the end and has the value 1.
    for (const wbProperty* property : other.m_properties)
        AddProperty(new wbProperty(*property));
}

bool wbProperties::operator==(const wbProperties& other) const
{
    // Giving both ends makes sets of different length unequal, and order counts: A, B does not
    // equal B, A.
    return std::equal(m_properties.begin(), m_properties.end(), other.m_properties.begin(), other.m_properties.end(),
                      [](const wbProperty* a, const wbProperty* b) { return *a == *b; });
}

namespace {

// A value that does not convert to a bool counts as false, so its property adds nothing to the
// combined styles.
bool IsTrue(const wbProperty& property)
{
    bool value = false;
    return property.GetValue().Convert(&value) && value;
}

} // namespace

wxLongLong_t wbProperties::CombineStyles(const wxString& styleGroup, const wxString&) const
{
    wxLongLong_t bits = 0;
    for (const wbProperty* property : m_properties) {
        if (property->GetStyleGroup() == styleGroup && IsTrue(*property))
            bits |= property->GetStyleBits();
    }
    return bits;
}

wxString wbProperties::CombineStylesString(const wxString& styleGroup, const wxString& version) const
{
    wxString combined;
    // The separator goes in only before a second or later part, so one name stands alone and two
    // become a|b.
    auto append = [&combined](const wxString& text) {
        if (!combined.empty())
            combined += "|";
        combined += text;
    };
    for (const wbProperty* property : m_properties) {
        if (property->GetStyleGroup() == styleGroup && IsTrue(*property) && property->IsApplicableToVersion(version))
            append(property->GetName());
    }
    // The custom text comes last and is added whatever the version is.
    const wxString custom = FindPropertyValueString("Custom styles");
    if (styleGroup == "window-style" && !custom.empty())
        append(custom);
    return combined;
}

void wbProperties::RemoveHiddenProperties()
{
    // The survivors are gathered in a second vector in their old order, so nothing is erased from
    // the one being walked; the swap then drops the pointers to the deleted properties.
    std::vector<wbProperty*> kept;
    for (wbProperty* property : m_properties) {
        if (property->IsVisible())
            kept.push_back(property);
        else
            delete property;
    }
    m_properties.swap(kept);
}
