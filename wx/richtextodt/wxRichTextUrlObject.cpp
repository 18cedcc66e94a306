#include "wxRichTextUrlObject.h"

#include "wxRichTextUrlObjectTemplate.h"
#include "wxRichTextUrlObjectTemplates.h"

#include <cstdlib>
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

// A value as it stands between the apostrophes of an entry.
wxString QuotedValue(const wxString& value)
{
    wxString quoted = value;
    quoted.Replace("\\", "\\\\");
    quoted.Replace("'", "\\'");
    return quoted;
}

} // namespace

wxRichTextSpecialObject::wxRichTextSpecialObject(const wxString& url) : m_url(url)
{
    Init();
    Parse();
}

wxRichTextSpecialObject::wxRichTextSpecialObject(const wxRichTextSpecialObject& other) : wxObject()
{
    Init();
    Copy(other);
}

wxRichTextSpecialObject& wxRichTextSpecialObject::operator=(const wxRichTextSpecialObject& other)
{
    if (this != &other)
        Copy(other);
    return *this;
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

void wxRichTextSpecialObject::Copy(const wxRichTextSpecialObject& other)
{
    m_template = other.m_template;
    m_url = other.m_url;
    m_type = other.m_type;
    m_text1 = other.m_text1;
    m_text2 = other.m_text2;
    m_properties.Clear();
    m_properties.Copy(other.m_properties);
    m_valid = other.m_valid;
    m_int1 = other.m_int1;
    m_int2 = other.m_int2;
}

wxString wxRichTextSpecialObject::CreateURL()
{
    if (!m_properties.FindProperty("type") && !m_type.empty())
        m_properties.SetProperty("type", m_type);
    wxString url = OBJECT_PREFIX;
    for (size_t i = 0; i < m_properties.GetCount(); ++i) {
        const wbProperty* property = m_properties.GetNth(i);
        if (i > 0)
            url += ";";
        url += property->GetName() + "='" + QuotedValue(property->GetValue().MakeString()) + "'";
    }
    return url;
}

bool wxRichTextSpecialObject::ApplyTemplate(wxRichTextSpecialObjectTemplate* objectTemplate)
{
    const wbProperties& defaults = objectTemplate->GetProperties();
    for (size_t i = 0; i < defaults.GetCount(); ++i) {
        const wbProperty* record = defaults.GetNth(i);
        if (wbProperty* own = m_properties.FindProperty(record->GetName())) {
            const wxVariant value = own->GetValue();
            own->Copy(*record);
            own->SetValue(value);
        } else {
            m_properties.AddProperty(new wbProperty(*record));
        }
    }
    m_type = objectTemplate->GetName();
    m_text1 = objectTemplate->GetText1();
    m_text2 = objectTemplate->GetText2();
    m_template = objectTemplate;
    m_valid = true;
    return true;
}

bool wxRichTextSpecialObject::FindAndApplyTemplate(const wxRichTextSpecialObjectTemplates& templates,
                                                   const wxString& name)
{
    const wxString wanted = name.empty() ? m_type : name;
    if (wanted.empty())
        return false;
    m_type = wanted;
    if (wxRichTextSpecialObjectTemplate* found = templates.FindObjectTemplate(wanted))
        return ApplyTemplate(found);
    m_valid = false;
    return false;
}

void wxRichTextSpecialObject::SetProperty(const wxString& name, long value)
{
    m_properties.SetProperty(name, wxString::Format("%ld", value));
}

long wxRichTextSpecialObject::GetPropertyLong(const wxString& name) const
{
    const wxString text = m_properties.FindPropertyValueString(name);
    if (text.empty())
        return 0;
    return std::strtol(text.mb_str(), nullptr, 10);
}

wxString wxRichTextSpecialObject::SetActualURL(const wxString& url, const wxString& target)
{
    if (!url.StartsWith(OBJECT_PREFIX))
        return target;
    wxRichTextSpecialObject object(url);
    object.m_properties.SetProperty("URL", target);
    return object.CreateURL();
}

wxString wxRichTextSpecialObject::GetActualURL(const wxString& url)
{
    if (!url.StartsWith(OBJECT_PREFIX))
        return url;
    wxRichTextSpecialObject object(url);
    return object.m_properties.FindPropertyValueString("URL");
}
