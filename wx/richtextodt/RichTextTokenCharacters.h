// The two character sets of the journal's word scanner: the delimiters that end a word
// and the apostrophes trimmed from its ends.
#pragma once

#include <algorithm>
#include <bitset>
#include <vector>

class RichTextTokenCharacters
{
public:
    // The sets, built on first use and fixed afterwards.
    static const RichTextTokenCharacters& Get();

    bool IsDelimiter(wchar_t c) const { return IsIn(c, m_asciiDelimiters, m_otherDelimiters); }
    bool IsApostrophe(wchar_t c) const
    {
        return std::find(m_apostrophes.begin(), m_apostrophes.end(), c) != m_apostrophes.end();
    }

private:
    RichTextTokenCharacters();
    static bool IsIn(wchar_t c, const std::bitset<128>& ascii, const std::vector<wchar_t>& other);

    std::bitset<128> m_asciiDelimiters;
    std::vector<wchar_t> m_otherDelimiters;
    std::vector<wchar_t> m_apostrophes;
};
