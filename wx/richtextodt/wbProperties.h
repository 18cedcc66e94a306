// An ordered set of named properties that owns them; names are compared exactly and every
// look-up answers the first match.
#pragma once

#include "wbProperty.h"

#include <wx/arrstr.h>
#include <wx/object.h>
#include <wx/variant.h>

#include <vector>

class wbProperties : public wxObject
{
public:
    wbProperties() = default;
    ~wbProperties() override;
    wbProperties(const wbProperties&) = delete;
    wbProperties& operator=(const wbProperties&) = delete;

    // Takes the property into the set, right after the one named insertAfter when that is
    // in the set, else at the end. A property of the same name already in the set goes, and
    // its value stays with the new one.
    wbProperty* AddProperty(wbProperty* property, const wxString& insertAfter = wxString());
    // The first property of that name, or null.
    wbProperty* FindProperty(const wxString& name) const;
    // By its display name, or by its name when it has none.
    wbProperty* FindPropertyByDisplayName(const wxString& displayName) const;
    // Takes the property out without deleting it (the caller owns it then); false when it
    // was not in the set.
    bool RemoveProperty(wbProperty* property);
    // Takes the property out when it is in the set and deletes it in any case.
    void DeleteProperty(wbProperty* property);
    void DeleteProperty(size_t index);
    void DeleteProperty(const wxString& name);

    // A copy of the value; an empty, unnamed string value when there is no such property.
    wxVariant FindPropertyValue(const wxString& name) const;
    // The value in that form; the empty text, false, 0 or 0.0 when there is no such
    // property or its value does not convert (a text read from a file, say).
    wxString FindPropertyValueString(const wxString& name) const;
    bool FindPropertyValueBool(const wxString& name) const;
    wxLongLong_t FindPropertyValueLong(const wxString& name) const;
    double FindPropertyValueDouble(const wxString& name) const;

    // The property of that name, appended with an empty text value when there is none.
    wbProperty* FindOrCreateProperty(const wxString& name);
    // The property of that name (made when missing) takes the value. A variant's own name
    // is not taken over: the property keeps its name, so that names stay unique in the set.
    void SetProperty(const wxString& name, const wxString& value);
    void SetProperty(const wxString& name, const char* value) { SetProperty(name, wxString(value)); }
    void SetProperty(const wxString& name, wxLongLong_t value);
    void SetProperty(const wxString& name, double value);
    void SetProperty(const wxString& name, bool value);
    void SetProperty(const wxString& name, const wxVariant& value);

    wbProperty* GetNth(size_t n) const { return n < m_properties.size() ? m_properties[n] : nullptr; }
    size_t GetCount() const { return m_properties.size(); }
    wxArrayString GetPropertyNames() const;
    void Clear();
    // Adds a copy of each of the other's properties, in order, as AddProperty does.
    void Copy(const wbProperties& other);
    bool operator==(const wbProperties& other) const;
    bool operator!=(const wbProperties& other) const { return !(*this == other); }

    // The style bits of the group's properties whose value is true; the version is not
    // read.
    wxLongLong_t CombineStyles(const wxString& styleGroup, const wxString& version) const;
    // The names of the group's true properties that apply to the version, joined by "|";
    // for "window-style" the "Custom styles" text too.
    wxString CombineStylesString(const wxString& styleGroup, const wxString& version) const;
    void RemoveHiddenProperties();

private:
    std::vector<wbProperty*> m_properties;

    wxDECLARE_CLASS(wbProperties);
};
