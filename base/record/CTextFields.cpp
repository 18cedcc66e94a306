#include "CTextFields.h"

#include "wxCLocaleTextInputStream.h"

bool CTextFields::LeadingInteger(const wxString& text, int64_t& value)
{
    size_t i = 0;
    const size_t n = text.length();
    while (i < n && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n' || text[i] == '\r' || text[i] == '\v' ||
                     text[i] == '\f'))
        ++i;
    bool negative = false;
    if (i < n && (text[i] == '-' || text[i] == '+')) {
        negative = text[i] == '-';
        ++i;
    }
    if (i >= n || text[i] < '0' || text[i] > '9')
        return false;
    // Accumulate as a negative number so that the lowest value fits too.
    int64_t result = 0;
    bool saturated = false;
    for (; i < n && text[i] >= '0' && text[i] <= '9'; ++i) {
        const int digit = static_cast<int>(text[i].GetValue() - '0');
        if (result < (INT64_MIN + digit) / 10)
            saturated = true;
        else
            result = result * 10 - digit;
    }
    if (saturated)
        value = negative ? INT64_MIN : INT64_MAX;
    else if (negative)
        value = result;
    else
        value = result == INT64_MIN ? INT64_MAX : -result;
    return true;
}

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

wxString CTextFields::Blanked(const wxString& text, const wxString& characters)
{
    wxString out = text;
    for (wxUniChar c : characters)
        out.Replace(wxString(c), wxT(" "));
    return out;
}
