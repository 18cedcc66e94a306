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
    // A property whose value (and name) is the variant; filed under the current category.
    wbProperty(const wxString& type, const wxVariant& value, const wxString& text1, const wxString& styleGroup,
               const wxString& text2, wxLongLong_t styleBits);
    // Copies every field but the version bounds.
    wbProperty(const wbProperty& other);
    wbProperty& operator=(const wbProperty&) = delete;
    ~wbProperty() override = default;

    // Takes over the other's value with its name and every descriptive field; the version
    // bounds stay.
    void Copy(const wbProperty& other);

    // Whether the version lies within the property's bounds (both inclusive, an empty bound
    // open); the empty version and "<Any>" lie within every bounds.
    bool IsApplicableToVersion(const wxString& version) const;
    // Equal values (their names not compared) and equal descriptive fields; the version
    // bounds do not count.
    bool operator==(const wbProperty& other) const;
    bool operator!=(const wbProperty& other) const { return !(*this == other); }

    wxString GetName() const { return m_value.GetName(); }
    const wxVariant& GetValue() const { return m_value; }
    // The value changes, the name stays.
    void SetValue(const wxVariant& value);
    const wxString& GetDisplayName() const { return m_displayName; }
    const wxString& GetType() const { return m_type; }
    const wxString& GetText1() const { return m_text1; }
    const wxString& GetText2() const { return m_text2; }
    const wxString& GetStyleGroup() const { return m_styleGroup; }
    const wxString& GetCategory() const { return m_category; }
    wxLongLong_t GetStyleBits() const { return m_styleBits; }
    const wxArrayString& GetStrings() const { return m_strings; }
    wxArrayString& GetStrings() { return m_strings; }
    bool IsVisible() const { return m_visible; }
    // A hidden property is left out by the set's RemoveHiddenProperties.
    void SetVisible(bool visible) { m_visible = visible; }
    const wxString& GetMinVersion() const { return m_minVersion; }
    const wxString& GetMaxVersion() const { return m_maxVersion; }
    void SetVersions(const wxString& minVersion, const wxString& maxVersion)
    {
        m_minVersion = minVersion;
        m_maxVersion = maxVersion;
    }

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
