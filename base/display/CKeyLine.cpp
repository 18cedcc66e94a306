/*
 * Splits the line once in the constructor, and the token getters then read that result by index,
 * with the key as token 0. GetTextAfterKey goes back to the unsplit line, so colons inside the
 * text are kept.
 */
#include "CKeyLine.h"

#include "CRecordLine.h"
#include "CTextFields.h"

CKeyLine::CKeyLine(const wxString& line) : m_line(line), m_tokens(CRecordLine::SplitFields(line))
{
    if (!m_tokens.empty()) {
        m_key = m_tokens[0];
        m_key.Trim(false);
        m_key.Trim(true);
    }
}

size_t CKeyLine::GetValueCount() const
{
    // Only one blank token is dropped, so an empty value before it still counts.
    if (!m_tokens.empty() && CRecordLine::TrimLeading(m_tokens.back()).empty())
        return m_tokens.size() - 1;
    return m_tokens.size();
}

wxString CKeyLine::GetTokenNoLeadingBlanks(size_t i) const
{
    return CRecordLine::FieldText(m_tokens, i);
}

bool CKeyLine::GetLong(size_t i, long& value) const
{
    // Has comes first, so a missing token is never indexed.
    return Has(i) && CTextFields::ReadInteger(m_tokens[i], value);
}

bool CKeyLine::GetInt(size_t i, int& value) const
{
    return Has(i) && CTextFields::ReadInteger(m_tokens[i], value);
}

double CKeyLine::GetDouble(size_t i) const
{
    return CRecordLine::FieldDouble(m_tokens, i);
}

wxString CKeyLine::GetTextAfterKey() const
{
    const size_t colon = m_line.find(':');
    if (colon == wxString::npos)
        return wxString();
    size_t first = colon + 1;
    // Further blanks belong to the text and stay.
    if (first < m_line.length() && m_line[first] == ' ')
        ++first;
    return m_line.substr(first);
}
