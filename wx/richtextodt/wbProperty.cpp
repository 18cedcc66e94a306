/*
 * Builds, copies, compares and version-checks one named value. The variant carries the name, from
 * which the two building constructors derive the translated display name once. Copy and equality
 * both pass over the version bounds, which only IsApplicableToVersion reads.
 */
#include "wbProperty.h"

#include "wbPropertyCategory.h"
#include "wbVersion.h"

#include <wx/intl.h>

wxIMPLEMENT_CLASS(wbProperty, wxObject);

// Type, category and both texts stay empty here, and the style bits 0.
wbProperty::wbProperty(const wxString& name, const wxString& value)
    : m_value(value, name), m_displayName(wxGetTranslation(name))
{
}

wbProperty::wbProperty(const wxString& type, const wxVariant& value, const wxString& text1, const wxString& styleGroup,
                       const wxString& text2, wxLongLong_t styleBits)
    : m_value(value), m_displayName(wxGetTranslation(value.GetName())), m_text1(text1), m_styleGroup(styleGroup),
      m_category(wbPropertyCategory::sm_category), m_text2(text2), m_styleBits(styleBits), m_type(type)
{
}

wbProperty::wbProperty(const wbProperty& other) : wxObject()
{
    // The version bounds start empty, so the new object applies to every version until SetVersions
    // is called.
    Copy(other);
}

void wbProperty::Copy(const wbProperty& other)
{
    m_value = other.m_value;
    m_type = other.m_type;
    m_text1 = other.m_text1;
    m_text2 = other.m_text2;
    m_styleGroup = other.m_styleGroup;
    m_styleBits = other.m_styleBits;
    m_category = other.m_category;
    m_displayName = other.m_displayName;
    m_strings = other.m_strings;
    m_visible = other.m_visible;
}

void wbProperty::SetValue(const wxVariant& value)
{
    // Assigning a variant brings its name along, so the old name is saved first and put back.
    const wxString name = m_value.GetName();
    m_value = value;
    m_value.SetName(name);
}

bool wbProperty::IsApplicableToVersion(const wxString& version) const
{
    if (wbVersionAny(version))
        return true;
    // With a minimum of 1.2, version 1.1.9 fails here and 1.2.0 passes.
    if (!m_minVersion.empty() && !wbVersionGe(version, m_minVersion))
        return false;
    return m_maxVersion.empty() || !wbVersionGt(version, m_maxVersion);
}

bool wbProperty::operator==(const wbProperty& other) const
{
    return m_value == other.m_value && m_styleGroup == other.m_styleGroup && m_category == other.m_category &&
           m_text2 == other.m_text2 && m_styleBits == other.m_styleBits && m_text1 == other.m_text1 &&
           m_type == other.m_type && m_visible == other.m_visible && m_displayName == other.m_displayName &&
           m_strings == other.m_strings;
}
