#include "CKeyLine.h"

#include <climits>

namespace {

bool IsBlank(wxUniChar c)
{
    return c == ' ' || c == '\t';
}

}  // namespace

CKeyLine::CKeyLine(const wxString& line) : m_line(line)
{
    size_t start = 0;
    for (;;) {
        const size_t colon = line.find(':', start);
        if (colon == wxString::npos) {
            if (start < line.length())
                m_tokens.push_back(line.substr(start));
            break;
        }
        m_tokens.push_back(line.substr(start, colon - start));
        start = colon + 1;
    }
    if (!m_tokens.empty()) {
        m_key = m_tokens[0];
        m_key.Trim(false);
        m_key.Trim(true);
    }
}

wxString CKeyLine::GetToken(size_t i) const
{
    return Has(i) ? m_tokens[i] : wxString();
}

wxString CKeyLine::GetTokenNoLeadingBlanks(size_t i) const
{
    wxString token = GetToken(i);
    size_t first = 0;
    while (first < token.length() && IsBlank(token[first]))
        ++first;
    return token.substr(first);
}

bool CKeyLine::GetLong(size_t i, long& value) const
{
    return Has(i) && ParseLong(m_tokens[i], value);
}

bool CKeyLine::GetInt(size_t i, int& value) const
{
    long wide = 0;
    if (!GetLong(i, wide) || wide < INT_MIN || wide > INT_MAX)
        return false;
    value = static_cast<int>(wide);
    return true;
}

wxString CKeyLine::GetTextAfterKey() const
{
    const size_t colon = m_line.find(':');
    if (colon == wxString::npos)
        return wxString();
    size_t first = colon + 1;
    if (first < m_line.length() && m_line[first] == ' ')
        ++first;
    return m_line.substr(first);
}

// Our own digits loop: no locale, no partial numbers, overflow refused.
bool CKeyLine::ParseLong(const wxString& text, long& value)
{
    size_t i = 0;
    size_t end = text.length();
    while (i < end && IsBlank(text[i]))
        ++i;
    while (end > i && IsBlank(text[end - 1]))
        --end;
    bool negative = false;
    if (i < end && (text[i] == '-' || text[i] == '+')) {
        negative = text[i] == '-';
        ++i;
    }
    if (i == end)
        return false;
    unsigned long magnitude = 0;
    const unsigned long limit = negative ? static_cast<unsigned long>(LONG_MAX) + 1 : LONG_MAX;
    for (; i < end; ++i) {
        const wxUniChar c = text[i];
        if (c < '0' || c > '9')
            return false;
        const unsigned long digit = static_cast<unsigned long>(c.GetValue() - '0');
        if (magnitude > (limit - digit) / 10)
            return false;
        magnitude = magnitude * 10 + digit;
    }
    value = negative ? static_cast<long>(0 - magnitude) : static_cast<long>(magnitude);
    return true;
}
