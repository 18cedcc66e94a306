#include "wxRichTextSpecialObject.h"

#include <cwctype>

wxIMPLEMENT_CLASS(wxRichTextSpecialObject, wxObject);

namespace {

const wxString OBJECT_PREFIX = "object:";

bool IsNameCharacter(wxUniChar c)
{
    const wchar_t w = static_cast<wchar_t>(c.GetValue());
    return std::iswalnum(static_cast<wint_t>(w)) || w == L'_' || w == L'-';
}

// Reads the entries of an object URL, one at a time, from its first character after the
// prefix.
class EntryReader
{
public:
    EntryReader(const wxString& text, size_t start) : m_text(text), m_pos(start) {}

    bool AtEnd() const { return m_pos >= m_text.length(); }
    void SkipBlanks()
    {
        while (!AtEnd() && m_text[m_pos] == ' ')
            ++m_pos;
    }
    void Skip(wxUniChar c)
    {
        if (!AtEnd() && m_text[m_pos] == c)
            ++m_pos;
    }
    wxString Name()
    {
        const size_t start = m_pos;
        while (!AtEnd() && IsNameCharacter(m_text[m_pos]))
            ++m_pos;
        return m_text.Mid(start, m_pos - start);
    }
    // A quoted value runs to the next apostrophe that no backslash escapes, or to the end.
    wxString Value()
    {
        wxString value;
        if (AtEnd() || m_text[m_pos] != '\'')
            return value;
        for (++m_pos; !AtEnd(); ++m_pos) {
            const wxUniChar c = m_text[m_pos];
            if (c == '\'') {
                ++m_pos;
                break;
            }
            if (c == '\\' && m_pos + 1 < m_text.length() && (m_text[m_pos + 1] == '\\' || m_text[m_pos + 1] == '\'')) {
                value += m_text[++m_pos];
                continue;
            }
            value += c;
        }
        return value;
    }

private:
    const wxString& m_text;
    size_t m_pos;
};

} // namespace

wxRichTextSpecialObject::wxRichTextSpecialObject(const wxString& url) : m_url(url)
{
    Init();
    Parse();
}

void wxRichTextSpecialObject::Init()
{
    m_template = nullptr;
    m_valid = true;
    m_int1 = 0;
    m_int2 = 0;
}

bool wxRichTextSpecialObject::Parse(const wxString& text)
{
    const wxString& source = text.empty() ? m_url : text;
    if (!source.StartsWith(OBJECT_PREFIX)) {
        m_valid = false;
        return false;
    }
    EntryReader reader(source, OBJECT_PREFIX.length());
    for (;;) {
        reader.SkipBlanks();
        if (reader.AtEnd())
            break;
        const wxString name = reader.Name();
        if (name.empty()) {
            m_valid = false;
            return false;
        }
        reader.SkipBlanks();
        reader.Skip('=');
        reader.SkipBlanks();
        const wxString value = reader.Value();
        reader.Skip(';');
        m_properties.SetProperty(name, value);
        if (name == "type")
            m_type = value;
        if (reader.AtEnd())
            break;
    }
    m_valid = true;
    return true;
}

wxString wxRichTextSpecialObject::GetActualURL(const wxString& url)
{
    if (!url.StartsWith(OBJECT_PREFIX))
        return url;
    wxRichTextSpecialObject object(url);
    return object.m_properties.FindPropertyValueString("URL");
}
