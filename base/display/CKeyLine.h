// One line of a key-line text record, split into its colon-separated tokens.
#pragma once

#include <wx/string.h>

#include <vector>

// The display settings block and the view record store one key per line, followed by
// its values, all separated by ':'. A line splits at every colon: two colons in a row
// give an empty token, and nothing after the last colon gives no token. The key is the
// first token without the blanks around it; the writers always start a line with it.
class CKeyLine
{
public:
    explicit CKeyLine(const wxString& line);

    const wxString& GetLine() const { return m_line; }
    const wxString& GetKey() const { return m_key; }
    size_t GetCount() const { return m_tokens.size(); }
    bool Has(size_t i) const { return i < m_tokens.size(); }
    // Token i as it stands; empty when the line has no such token.
    wxString GetToken(size_t i) const;
    // Token i without its leading blanks.
    wxString GetTokenNoLeadingBlanks(size_t i) const;
    // Token i as a decimal integer (blanks around it and a sign allowed); false when the
    // token is missing, holds anything else or does not fit.
    bool GetLong(size_t i, long& value) const;
    bool GetInt(size_t i, int& value) const;
    // The text after the first colon, with the one blank that the writers put after it
    // removed.
    wxString GetTextAfterKey() const;

    static bool ParseLong(const wxString& text, long& value);

private:
    wxString m_line;
    wxString m_key;
    std::vector<wxString> m_tokens;
};
