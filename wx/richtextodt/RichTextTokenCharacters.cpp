#include "RichTextTokenCharacters.h"

#include <algorithm>

namespace {

// The delimiters: blanks and line ends, punctuation, brackets, symbols and the digits,
// then the typographic quotes, dashes and the ellipsis. Apostrophes are not among them,
// so that a word such as "don't" stays whole.
const wchar_t strDelimiters[] = L" \t\r\n.,?!@#$%^&*()-=_+[]{}\\|;:\"<>/~0123456789"
                                L"\u201C\u201D\u201E\u201A\u00BB\u2013\u2039\u203A\u00AB\u2012\u2014\u2015\u2053\u2026";

const wchar_t apostrophes[] = L"'\u2018\u2019";

} // namespace

const RichTextTokenCharacters& RichTextTokenCharacters::Get()
{
    static const RichTextTokenCharacters sets;
    return sets;
}

RichTextTokenCharacters::RichTextTokenCharacters()
{
    for (const wchar_t* c = strDelimiters; *c; ++c) {
        if (*c < 128)
            m_asciiDelimiters.set(static_cast<size_t>(*c));
        else
            m_otherDelimiters.push_back(*c);
    }
    std::sort(m_otherDelimiters.begin(), m_otherDelimiters.end());
    m_apostrophes.assign(apostrophes, apostrophes + sizeof(apostrophes) / sizeof(apostrophes[0]) - 1);
}

bool RichTextTokenCharacters::IsIn(wchar_t c, const std::bitset<128>& ascii, const std::vector<wchar_t>& other)
{
    if (c >= 0 && c < 128)
        return ascii.test(static_cast<size_t>(c));
    return std::binary_search(other.begin(), other.end(), c);
}
