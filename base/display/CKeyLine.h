// One line of a key-line text record, split into its colon-separated tokens.
#pragma once

#include <wx/string.h>

#include <vector>

// The display settings block and the view record store one key per line, followed by
// its values, all separated by ':' (split as every colon-separated record line is). The
// key is the first token without the blanks around it: the writers always start a line
// with it, so a name or text holding a key never passes for that key's line.
class CKeyLine
{
public:
    explicit CKeyLine(const wxString& line);

    const wxString& GetLine() const { return m_line; }
    const wxString& GetKey() const { return m_key; }
    size_t GetCount() const { return m_tokens.size(); }
    // The number of tokens without a last one that holds only blanks: writers that put
    // ": " after every value leave such a token at the end of the line.
    size_t GetValueCount() const;
    bool Has(size_t i) const { return i < m_tokens.size(); }
    // Token i as it stands; empty when the line has no such token.
    wxString GetToken(size_t i) const { return Has(i) ? m_tokens[i] : wxString(); }
    // Token i without its leading blanks.
    wxString GetTokenNoLeadingBlanks(size_t i) const;
    // Token i as a leading decimal integer, clamped to the field's range; false, with the
    // field left alone, when the token is missing or starts with no number.
    bool GetLong(size_t i, long& value) const;
    bool GetInt(size_t i, int& value) const;
    // Token i as a decimal number with a point; 0 when missing.
    double GetDouble(size_t i) const;
    // The text after the first colon, without the one blank that writers put after it.
    wxString GetTextAfterKey() const;

private:
    wxString m_line;
    wxString m_key;
    std::vector<wxString> m_tokens;
};
