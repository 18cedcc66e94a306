#include "CTextFields.h"

#include "wxCLocaleTextInputStream.h"

bool CTextFields::HasDigit(const wxString& text)
{
    for (wxUniChar c : text)
        if (c >= '0' && c <= '9')
            return true;
    return false;
}

bool CTextFields::ReadDecimal(const wxString& text, double& field)
{
    if (!HasDigit(text))
        return false;
    field = wxCLocaleTextInputStream::String2Double(text, '.');
    return true;
}

bool CTextFields::ReadDecimal(const wxString& text, float& field)
{
    double value = field;
    if (!ReadDecimal(text, value))
        return false;
    field = static_cast<float>(value);
    return true;
}

bool CTextFields::ReadLeadingDecimal(const wxString& text, double& field)
{
    size_t i = 0;
    while (i < text.length() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    if (i < text.length() && (text[i] == '-' || text[i] == '+'))
        ++i;
    if (i < text.length() && text[i] == '.')
        ++i;
    if (i >= text.length() || text[i] < '0' || text[i] > '9')
        return false;
    field = wxCLocaleTextInputStream::String2Double(text, '.');
    return true;
}

bool CTextFields::ReadLeadingDecimal(const wxString& text, float& field)
{
    double value = field;
    if (!ReadLeadingDecimal(text, value))
        return false;
    field = static_cast<float>(value);
    return true;
}

wxString CTextFields::Blanked(const wxString& text, const wxString& characters)
{
    wxString out = text;
    for (wxUniChar c : characters)
        out.Replace(wxString(c), wxT(" "));
    return out;
}

wxString CTextFields::LineEndsMarked(const wxString& text)
{
    wxString out;
    out.reserve(text.length());
    for (size_t i = 0; i < text.length(); ++i) {
        const wxUniChar c = text[i];
        if (c == '\r' && i + 1 < text.length() && text[i + 1] == '\n')
            continue;
        out += (c == '\r' || c == '\n') ? LINE_END_MARK : c;
    }
    return out;
}

wxString CTextFields::LineEndsRestored(const wxString& text)
{
    wxString out(text);
    out.Replace(wxString(LINE_END_MARK), wxT("\n"));
    return out;
}
