// The engine's font value.
#pragma once

#include <wx/string.h>

// A font as the toolkit's native font description text. The engine runs without the
// toolkit's GUI library, so records keep their fonts in this value type and store the
// text as it stands; the chart and application code build the toolkit's font from it
// where it is drawn. An empty description stands for the program's default font
// (12 point, sans-serif, normal style, bold, not underlined).
class CZvoFont
{
public:
    CZvoFont() = default;
    explicit CZvoFont(const wxString& native_description) : m_description(native_description) {}

    // True for the default font.
    bool IsDefault() const { return m_description.empty(); }
    void SetDefault() { m_description.clear(); }

    const wxString& GetNativeFontInfoDesc() const { return m_description; }
    void SetNativeFontInfo(const wxString& native_description) { m_description = native_description; }

    bool operator==(const CZvoFont& other) const { return m_description == other.m_description; }
    bool operator!=(const CZvoFont& other) const { return !(*this == other); }

private:
    wxString m_description;
};
