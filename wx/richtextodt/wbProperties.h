// An ordered set of named properties that owns them; names are compared exactly.
#pragma once

#include "wbProperty.h"

#include <wx/object.h>

#include <vector>

class wbProperties : public wxObject
{
public:
    wbProperties() = default;
    ~wbProperties() override;
    wbProperties(const wbProperties&) = delete;
    wbProperties& operator=(const wbProperties&) = delete;

    // The first property of that name, or null.
    wbProperty* FindProperty(const wxString& name) const;
    // Its value as text; empty when there is no such property.
    wxString FindPropertyValueString(const wxString& name) const;
    // The property of that name gets the text as its value; a new one is appended.
    void SetProperty(const wxString& name, const wxString& value);
    wbProperty* GetNth(size_t n) const { return n < m_properties.size() ? m_properties[n] : nullptr; }
    size_t GetCount() const { return m_properties.size(); }
    void Clear();

private:
    std::vector<wbProperty*> m_properties;

    wxDECLARE_CLASS(wbProperties);
};
